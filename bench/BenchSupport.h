#pragma once

// What the benchmark programs share: the sqlite3 handle of the program's database connection,
// the forward-only reads a grid is measured against, generated providers and profiles, a
// do-nothing main window, and a main that runs the benchmarks under a widget application
// (offscreen unless a platform is given in QT_QPA_PLATFORM).

#include "app/common/bkMainShell.h"
#include "engine/records/bkDB.h"

#include "platform/sql/SqlConnection.h"

#include <QApplication>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QWidget>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

inline sqlite3 *SqliteHandle()
{
    const QVariant handle = Connection().Database().driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

inline int RunWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// The benchmark's measure of a grid: the same SQL read forward-only through QSqlQuery, every
// value of every row; an error when it does not give expectedRows rows.
inline void ReadForwardOnly(benchmark::State &state, const QString &sql, int expectedRows)
{
    for (auto _ : state) {
        QSqlQuery query(Connection().Database());
        query.setForwardOnly(true);
        query.exec(sql);
        const int columns = query.record().count();
        int rows = 0;
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(query.value(c));
            ++rows;
        }
        if (rows != expectedRows)
            state.SkipWithError("wrong count");
    }
}

// The same SQL through the sqlite3 C API, every value read as SQLite keeps it (an integer as
// such, any other as UTF-16 text, as Qt SQL takes it); an error when it does not give
// expectedRows rows.
inline void ReadForwardOnlySqliteApi(benchmark::State &state, const QString &sql, int expectedRows)
{
    const QByteArray text = sql.toUtf8();
    sqlite3 *db = SqliteHandle();
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, text.constData(), -1, &statement, nullptr);
        const int columns = sqlite3_column_count(statement);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_INTEGER)
                    benchmark::DoNotOptimize(sqlite3_column_int64(statement, c));
                else
                    benchmark::DoNotOptimize(sqlite3_column_text16(statement, c));
            }
            ++rows;
        }
        sqlite3_finalize(statement);
        if (rows != expectedRows)
            state.SkipWithError("wrong count");
    }
}

// Providers 1..providers and profiles 1..profiles, each profile of a provider, with Polish names.
inline void AddProvidersAndProfiles(TSqlConnection &db, int providers, int profiles)
{
    for (int i = 1; i <= providers; ++i)
        db.Exec(QStringLiteral("INSERT INTO data_203 (id, idUstaw, akronim) VALUES (?, 1, ?)"),
                {i, QStringLiteral("Świadczeniodawca %1").arg(i)});
    for (int i = 1; i <= profiles; ++i)
        db.Exec(QStringLiteral("INSERT INTO data_202 (id, idSwiadcz, idUstaw, nazwa) VALUES (?, ?, 1, ?)"),
                {i, 1 + i % providers, QStringLiteral("Łukasz Żółkiewski %1").arg(profiles - i)});
}

// A main window for the pages a benchmark shows: an owner for their dialogs, and nothing else.
class TQuietShell : public IMainShell
{
public:
    QWidget *Window() override { return &m_window; }
    void PrintProgress(int, int) override {}
    void SetPrintRunning(bool) override {}
    bool PrintRunning() const override { return false; }
    void ReloadGrids() override {}

private:
    QWidget m_window;
};
