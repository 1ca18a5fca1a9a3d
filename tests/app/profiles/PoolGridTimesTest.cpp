#include "app/profiles/bkPoolCommands.h"
#include "app/profiles/bkPoolGrid.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkPula.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/TimeZone.h"

#include <QTableView>

#include <gtest/gtest.h>

// A profile's pools whose stored import times cannot be read as written (a database written
// under another time zone, or by hand) are listed with their ranges and those times as stored,
// among the first rows of the grid and past them.
TEST(PoolGrid, ImportTimesTheClockSkippedOrNoDateShowAsStored)
{
    const ScopedTimeZone zone("Europe/Warsaw");
    TempDatabase db;
    const qint64 profile = AddProfile(QStringLiteral("dr Anna Nowak"), AddProvider(QStringLiteral("POZ")));
    const QString templ = QStringLiteral("071234567800000000008");
    constexpr int kPools = 130;
    Connection().StartTransaction();
    for (int i = 0; i < kPools; ++i)
        AddPoolByHand(profile, BuildRecipeNumber(templ, 100 * i + 1), BuildRecipeNumber(templ, 100 * i + 100), {});
    Connection().Commit();
    const struct
    {
        int row;
        const char *stored;
        const char *shown;
    } cases[] = {
        {3, "2024-03-31 02:30:00", "2024-03-31 02:30:00"},
        {5, "wczoraj", "wczoraj"},
        {120, "2024-03-31 02:15:00.000", "2024-03-31 02:15:00"},
        {125, "31.03.2024", "31.03.2024"},
    };
    for (const auto &c : cases)
        Connection().Exec(QStringLiteral("update data_201 set timeImport=? where start=?"),
                          {QString::fromLatin1(c.stored), BuildRecipeNumber(templ, 100 * c.row + 1)});
    QTableView view;
    QObject owner;
    TPoolGrid grid(view, &owner);
    grid.Load(profile, false);
    ASSERT_EQ(grid.RowCount(), kPools);
    const QAbstractItemModel &model = *view.model();
    for (const auto &c : cases) {
        EXPECT_EQ(model.index(c.row, 0).data().toString(), BuildRecipeNumber(templ, 100 * c.row + 1)) << c.stored;
        EXPECT_EQ(model.index(c.row, 1).data().toString(), BuildRecipeNumber(templ, 100 * c.row + 100)) << c.stored;
        EXPECT_EQ(model.index(c.row, 3).data().toString(), QString::fromLatin1(c.shown)) << c.stored;
    }
}
