// The profiles page with 100,000 stored pools, two of its profiles holding 10,000 each.
//
// Generated data, in a database file of its own: 500 profiles of one provider; the first two
// in name order ("Adamski Jan", "Adamski Piotr") hold 10,000 unprinted pools each, the other
// 80,000 pools are dealt over the rest in turn. Measured against a forward-only read of the
// same rows (the pool grid's own SQL): the pool grid loading one profile's pools and painting
// what it shows, and the page changing its profile row (profile, editor, pool grid) with the
// pool tab hidden (the page's default tab) and with it shown and painted.

#include "app/profiles/bkPagePulaNumerow.h"
#include "app/profiles/bkPoolGrid.h"
#include "bench/BenchSupport.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkPula.h"
#include "platform/sql/SqlQuery.h"

#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

namespace {

constexpr int kPools = 100000;
constexpr int kProfiles = 500;
constexpr int kHeavyPools = 10000; // pools of each of profiles 1 and 2
constexpr std::int64_t kPoolSize = 100;

struct TData
{
    QTemporaryDir Dir;

    TData()
    {
        SetDatabaseFile(Dir.filePath(QString::fromLatin1(DatabaseFileName)));
        TSqlConnection &db = Connection();
        db.Open();
        db.StartTransaction();
        db.Exec(QStringLiteral("INSERT INTO data_203 (id, idUstaw, akronim) VALUES (1, 1, 'POZ Zdrowie')"), {});
        for (int i = 1; i <= kProfiles; ++i) {
            const QString name = i == 1   ? QStringLiteral("Adamski Jan")
                                 : i == 2 ? QStringLiteral("Adamski Piotr")
                                          : QStringLiteral("Żółkiewski %1").arg(i, 3, 10, QLatin1Char('0'));
            db.Exec(QStringLiteral("INSERT INTO data_202 (id, idSwiadcz, idUstaw, nazwa) VALUES (?, 1, 1, ?)"),
                    {i, name});
        }
        for (int i = 0; i < kPools; ++i) {
            const int profile = i < 2 * kHeavyPools ? 1 + i / kHeavyPools : 3 + i % (kProfiles - 2);
            const std::int64_t start = 1000 + std::int64_t(i) * 2 * kPoolSize;
            db.Exec(QStringLiteral("INSERT INTO data_201 (idProfil, start, stop, timeImport, printed, rodzaj, opis) "
                                   "VALUES (?, ?, ?, '2024-01-01 10:00:00', 0, 5, ?)"),
                    {profile, Number(start), Number(start + kPoolSize - 1), QStringLiteral("gabinet %1").arg(i % 7)});
        }
        db.Commit();
    }
    ~TData() { ShutdownDatabase(); }

    static QString Number(std::int64_t serial)
    {
        return BuildRecipeNumber(QStringLiteral("020700000100000000008"), serial);
    }
};

TData &Database()
{
    static TData data;
    return data;
}

// The pool grid's SQL for profile 1's unprinted pools.
QString PoolGridSql()
{
    return TPula::Instance().QueryForProfile(1, 0, 2, QString())->SqlText();
}

// The same SQL through a forward-only QSqlQuery, every value of every row read.
void ForwardReadQSqlQuery(benchmark::State &state)
{
    Database();
    const QString sql = PoolGridSql();
    ReadForwardOnly(state, sql, kHeavyPools);
}
BENCHMARK(ForwardReadQSqlQuery)->Unit(benchmark::kMillisecond);

// The same SQL stepped through the sqlite3 C API.
void ForwardReadSqliteApi(benchmark::State &state)
{
    Database();
    ReadForwardOnlySqliteApi(state, PoolGridSql(), kHeavyPools);
}
BENCHMARK(ForwardReadSqliteApi)->Unit(benchmark::kMillisecond);

// The pool grid as the page holds it (560 by 330 pixels): profile 1's pools loaded, the
// columns sized and the grid painted.
void PoolGridLoad(benchmark::State &state)
{
    Database();
    QTableView view;
    view.resize(560, 330);
    view.show();
    TPoolGrid grid(view, nullptr);
    for (auto _ : state) {
        grid.Load(1, false);
        view.viewport()->repaint();
        if (grid.RowCount() != kHeavyPools)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(PoolGridLoad)->Unit(benchmark::kMillisecond);

// The page at its default size: a row change between the two profiles of 10,000 pools (the
// profile loaded, the editor filled, the pool grid loaded, and painted when shown). Argument:
// the page's tab, 0 "ustawienia profilu" (the default, the pool grid hidden) or 1 "pule numerów".
void ProfileRowChange(benchmark::State &state)
{
    Database();
    TQuietShell shell;
    TProfil::Instance().Load(1);
    TPagePulaNumerow page(shell);
    page.resize(820, 560);
    page.show();
    page.PrepareShow();
    page.findChild<QTabWidget *>(QStringLiteral("PCProfil"))->setCurrentIndex(int(state.range(0)));
    auto *profiles = page.findChild<QTableView *>(QStringLiteral("GProfil"));
    auto *pools = page.findChild<QTableView *>(QStringLiteral("GPula"));
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        profiles->selectRow(row);
        pools->viewport()->repaint();
        if (pools->model()->rowCount() != kHeavyPools || TProfil::Instance().GetId() != row + 1)
            state.SkipWithError("wrong profile");
    }
}
BENCHMARK(ProfileRowChange)->ArgName("tab")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
