// The import window's grid model without the window: when it takes a change of the importer's
// rows.

#include "app/import/bkPoolImport.h"
#include "app/import/bkPoolImportModel.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempDatabase.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TPoolImportRow Row(const QString &start, const QString &stop, const QString &komunikat = {})
{
    TPoolImportRow row;
    row.start = start;
    row.stop = stop;
    row.profil = row.swiadcz = SNowy.toString();
    row.komunikat = komunikat;
    return row;
}

} // namespace

TEST(PoolImportModel, TakesTheRowsOnlyInItsReset)
{
    TempDatabase db;
    TPoolImport import;
    TPoolImportModel model(import, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // Rows listed while the grid shows none stay out of it until the reset.
    import.Rows.push_back(Row(QStringLiteral("0000000001"), QStringLiteral("0000000010")));
    import.Rows.push_back(Row(QStringLiteral("0000000021"), QStringLiteral("0000000020"), QStringLiteral("zakres")));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(model.data(model.index(0, colStart), Qt::DisplayRole).isValid());
    model.Reload();
    EXPECT_EQ(resets.count(), 1);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, colStart).data().toString(), QStringLiteral("0000000001"));
    EXPECT_EQ(model.index(1, colOk).data(Qt::ToolTipRole).toString(), QStringLiteral("zakres"));

    // Rows gone from the importer are not read, even before the grid hears of it.
    import.Rows.pop_back();
    EXPECT_FALSE(model.index(1, colStart).data().isValid());
    EXPECT_FALSE(model.setData(model.index(1, colWybor), Qt::Checked, Qt::CheckStateRole));
    model.Reload();
    EXPECT_EQ(model.rowCount(), 1);
}
