/*
 * Tests TQueryModel, a Qt item model filled from a TDataSet query, under QAbstractItemModelTester
 * in fatal mode. Each column gives a field name, a header and an optional function that makes the
 * cell text from the row. The tests check ids and rows, that far rows are read only when asked for
 * and cached once read, that the query keeps its current row through loads and reads, and how a
 * failing read or format is handled.
 */
#include "app/common/bkQueryModel.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkSwiadcz.h"
#include "platform/rtl/Exception.h"
#include "platform/sql/SqlQuery.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"
#include "tests/support/TempDatabase.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

TEST(QueryModel, KeepsTheModelContractAndItsRowsWhenAReadFails)
{
    TempDatabase db;
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    bool failing = false;
    // Column 0 shows the field, and column 1 computes the first letter. failing is captured by
    // reference so the test can later make column 1 throw.
    TQueryModel model({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")},
                       {QString(), QStringLiteral("znak"), [&failing](TDataSet &row) {
                            if (failing)
                                throw Exception(QStringLiteral("nie można odczytać wiersza"));
                            return row.FieldByName(QStringLiteral("akronim")).AsString().left(1);
                        }}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    // The query from QueryList stands on Beta's row, which is checked again after each load.
    auto query = TSwiadcz::Instance().QueryList(beta, QString());
    model.Load(query.get());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("Beta"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("B"));
    // Alfa comes first, then Beta.
    EXPECT_EQ(model.RowOfId(alfa), 0);
    EXPECT_EQ(model.IdAt(1), beta);
    EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), beta); // the query stays on its row

    // A row that cannot be read: the load fails and the rows shown stay, the query on its row.
    failing = true;
    // The failed load keeps the earlier rows and their computed text, and leaves the query on
    // Beta.
    EXPECT_THROW(model.Load(query.get()), Exception);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), beta);

    failing = false;
    // After Clear, the column set is replaced with a single column and the same query is loaded
    // again.
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    model.SetColumns({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")}});
    model.Load(query.get());
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}

TEST(QueryModel, ReadsTheRowsItShowsWhenAskedAndKeepsTheQueryOnItsRow)
{
    TempDatabase db;
    constexpr int kRows = 300;
    Connection().StartTransaction();
    for (int i = 0; i < kRows; ++i)
        AddProvider(QStringLiteral("Świadczeniodawca %1").arg(i, 3, 10, QLatin1Char('0')));
    Connection().Commit();
    int reads = 0;
    // -1 matches no name, since every name ends in three digits.
    int failingRow = -1;
    // A computed column: a row whose text it cannot make cannot be shown.
    TQueryModel model({{QString(), QStringLiteral("skrót nazwy"), [&](TDataSet &row) {
                            ++reads;
                            const QString text = row.FieldByName(QStringLiteral("akronim")).AsString();
                            if (text.endsWith(QString::number(failingRow)))
                                throw Exception(QStringLiteral("nie można odczytać wiersza"));
                            return text;
                        }}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto query = TSwiadcz::Instance().QueryList(0, QString());
    // The query starts on row 7 so the test can see that the model puts it back there.
    query->SetRecNo(7);
    model.Load(query.get());
    ASSERT_EQ(model.rowCount(), kRows);
    EXPECT_LT(reads, kRows / 2); // not every row at load
    EXPECT_EQ(model.RowOfId(model.IdAt(kRows - 1)), kRows - 1);

    // A far row is read when asked for, once; the query comes back to its row.
    const int readsBefore = reads;
    EXPECT_EQ(model.index(250, 0).data().toString(), QStringLiteral("Świadczeniodawca 250"));
    EXPECT_EQ(model.index(250, 0).data().toString(), QStringLiteral("Świadczeniodawca 250"));
    // Two requests for row 250 made one read, so the read row is kept.
    EXPECT_EQ(reads, readsBefore + 1);
    EXPECT_EQ(query->RecNo(), 7);

    // A far row that cannot be read shows nothing and is tried again when next asked for.
    failingRow = 260;
    // The failed read shows an empty string and is not kept, so the next request reads the row
    // again.
    EXPECT_EQ(model.index(260, 0).data().toString(), QString());
    EXPECT_EQ(query->RecNo(), 7);
    failingRow = -1;
    EXPECT_EQ(model.index(260, 0).data().toString(), QStringLiteral("Świadczeniodawca 260"));
}

TEST(QueryModel, AFormattedCellThatCannotBeMadeShowsItsFieldAsStored)
{
    TempDatabase db;
    constexpr int kRows = 150; // past the rows read at load
    Connection().StartTransaction();
    for (int i = 0; i < kRows; ++i)
        AddProvider(QStringLiteral("Świadczeniodawca %1").arg(i, 3, 10, QLatin1Char('0')));
    Connection().Commit();
    // Names ending in 7 fail to format. Of the rows checked, 7 and 137 fail and 8 does not.
    const auto failsOn = [](const QString &text) { return text.endsWith(u'7'); };
    TQueryModel model({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy"),
                        [&](TDataSet &row) {
                            const QString text = row.FieldByName(QStringLiteral("akronim")).AsString();
                            if (failsOn(text))
                                throw Exception(QStringLiteral("nie można sformatować"));
                            return text.toUpper();
                        }},
                       {QString(), QStringLiteral("długość"), [](TDataSet &row) {
                            return QString::number(row.FieldByName(QStringLiteral("akronim")).AsString().size());
                        }}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    auto query = TSwiadcz::Instance().QueryList(0, QString());
    model.Load(query.get());
    ASSERT_EQ(model.rowCount(), kRows);
    for (const int row : {7, 8, 137}) { // among the first rows and far ones
        const QString stored = QStringLiteral("Świadczeniodawca %1").arg(row, 3, 10, QLatin1Char('0'));
        // Column 0 has a field, so a failed format falls back to the stored text: row 7 shows
        // "Świadczeniodawca 007" and row 8 shows it in upper case.
        EXPECT_EQ(model.index(row, 0).data().toString(), failsOn(stored) ? stored : stored.toUpper()) << row;
        // Column 1 never fails. Each name is 20 characters long: 16 letters, a space and three
        // digits.
        EXPECT_EQ(model.index(row, 1).data().toString(), QString::number(stored.size())) << row;
    }
}
