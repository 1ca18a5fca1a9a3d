#include "app/common/bkQueryModel.h"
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
    const int alfa = AddProvider(QStringLiteral("Alfa"));
    const int beta = AddProvider(QStringLiteral("Beta"));
    bool failing = false;
    TQueryModel model({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")},
                       {QString(), QStringLiteral("znak"), [&failing](TDataSet &row) {
                            if (failing)
                                throw Exception(QStringLiteral("nie można odczytać wiersza"));
                            return row.FieldByName(QStringLiteral("akronim")).AsString().left(1);
                        }}});
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    auto query = TSwiadcz::Instance().QueryList(beta, QString());
    model.Load(query.get());
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(1, 0).data().toString(), QStringLiteral("Beta"));
    EXPECT_EQ(model.index(1, 1).data().toString(), QStringLiteral("B"));
    EXPECT_EQ(model.RowOfId(alfa), 0);
    EXPECT_EQ(model.IdAt(1), beta);
    EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), beta); // the query stays on its row

    // A row that cannot be read: the load fails and the rows shown stay, the query on its row.
    failing = true;
    EXPECT_THROW(model.Load(query.get()), Exception);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), beta);

    failing = false;
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    model.SetColumns({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")}});
    model.Load(query.get());
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.rowCount(), 2);
}
