/*
 * Tests TPrintGrid, the row store for unprinted prescription pools, and TPrintGridModel, the Qt
 * model over it, against a database built by PrintRoadFixture. Each test first adds pools through
 * the fixture, sometimes edits them with raw SQL through Connection(), and only then loads the
 * grid from a query over unprinted pools. The checks cover settings kept by pool id across
 * reloads, import-time text, forward-only queries, stack heights and position lists, and sheet
 * totals in both numbering modes, compared with what the numerator deals. They also cover flagged
 * pools that cannot be printed, and the model's reset signalling, including a load whose query
 * fails.
 */
#include "app/print/bkPrintGrid.h"
#include "engine/records/bkDB.h"
#include "platform/sql/SqlForwardQuery.h"
#include "platform/sql/SqlQuery.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TimeZone.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStringList>

#include <tuple>

#include <gtest/gtest.h>

namespace {

// Loads the grid from the unprinted-pool query in ascending start order. The query is destroyed
// when this returns, yet the tests read rows afterwards, so the grid holds its own copies of the
// values.
void Reload(TPrintGrid &grid, int perSheet)
{
    auto query = TPula::Instance().QueryUnprinted(QStringLiteral("start ASC"));
    grid.Load(*query, perSheet);
}

} // namespace

// Row settings (stack switch, height, position list, selection) follow the pool id, not the row
// index or the number range.
TEST(PrintGrid, ReloadKeepsEveryPoolsSettingsByItsId)
{
    PrintRoadFixture db;
    const qint64 a = db.AddPool(1, 100);
    const qint64 b = db.AddPool(1001, 1008);
    TPrintGrid grid;
    Reload(grid, 4);
    ASSERT_EQ(grid.RowCount(), 2);
    const TPrintGridRow &first = grid.Row(grid.FindRow(a));
    EXPECT_TRUE(first.StosOn);
    EXPECT_EQ(first.Stos, 25); // all sheets of 100 numbers at 4 a sheet
    EXPECT_EQ(first.ListaPol, QString());
    EXPECT_EQ(first.Count, 100);
    EXPECT_EQ(first.Profil, QStringLiteral("dr Anna Nowak"));
    EXPECT_EQ(first.Swiadcz, QStringLiteral("PRZYCHODNIA"));
    EXPECT_EQ(first.TimeImport, QStringLiteral("2026-03-01 08:30:00"));

    const int rowB = grid.FindRow(b);
    // After the load the switch is on, so this turns it off. The height of 7 set next is stored
    // but counts as 0 while the switch is off.
    grid.ToggleStack(rowB, 4);
    grid.SetStackAndList(rowB, 7, QStringLiteral("1,3"));
    // ToggleSelected returns whether the row ended up selected; for flagged rows it returns false.
    ASSERT_TRUE(grid.ToggleSelected(rowB));
    // A pool stored since, and one with the same range as another: rows of their own.
    const qint64 c = db.AddPool(500, 509);
    // Same range as b but a new id: it must get default settings, not b's.
    const qint64 twin = db.AddPool(1001, 1008);
    Reload(grid, 4);
    ASSERT_EQ(grid.RowCount(), 4);
    const TPrintGridRow &kept = grid.Row(grid.FindRow(b));
    EXPECT_FALSE(kept.StosOn);
    EXPECT_EQ(kept.Stos, 0); // the height only counts with the switch on
    EXPECT_EQ(kept.ListaPol, QStringLiteral("1,3"));
    EXPECT_TRUE(kept.Selected);
    for (const qint64 fresh : {c, twin}) {
        const TPrintGridRow &row = grid.Row(grid.FindRow(fresh));
        EXPECT_TRUE(row.StosOn);
        EXPECT_EQ(row.ListaPol, QString());
        EXPECT_FALSE(row.Selected);
        // Fresh rows get all their sheets as one stack: c has 10 numbers, ceil(10/4) = 3; twin has
        // 8 numbers, 8/4 = 2.
        EXPECT_EQ(row.Stos, fresh == c ? 3 : 2);
    }
    // Only b was selected; the two fresh rows start unselected, so the text reads 1 of 4 rows.
    EXPECT_EQ(grid.SelectedCount(), 1);
    EXPECT_EQ(SelectionText(grid.SelectedCount(), grid.RowCount()),
              QStringLiteral("liczba wybranych do druku pul: 1/4"));

    // A printed pool leaves the grid at the next load; the others keep their settings.
    TPula pool;
    // Marking the pool printed through TPula removes it from the unprinted query, and FindRow then
    // answers -1.
    pool.Load(a);
    pool.printed = true;
    pool.Save();
    Reload(grid, 4);
    EXPECT_EQ(grid.FindRow(a), -1);
    EXPECT_EQ(grid.Row(grid.FindRow(b)).ListaPol, QStringLiteral("1,3"));
}

// An invalid QDateTime gives empty text; any valid one, including years below 1000 and above 9999,
// must read exactly as QDateTime::toString with this format.
TEST(PrintGrid, ImportTimesReadAsQtWritesThem)
{
    EXPECT_EQ(ImportTimeText(QDateTime()), QString());
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    for (const QDateTime &time :
         {QDateTime(QDate(2026, 3, 1), QTime(8, 30, 0)), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
          QDateTime(QDate(2024, 10, 27), QTime(2, 30, 5)), QDateTime(QDate(1000, 1, 1), QTime(0, 0, 0)),
          QDateTime(QDate(9999, 12, 31), QTime(0, 0, 1)), QDateTime(QDate(999, 5, 6), QTime(7, 8, 9)),
          QDateTime(QDate(12345, 1, 2), QTime(3, 4, 5))})
        EXPECT_EQ(ImportTimeText(time), time.toString(format)) << time.toString(format).toStdString();
}

TEST(PrintGrid, StoredImportTimesShowAsTheirDateTimeAndAReloadShowsWhatChanged)
{
    // Warsaw has daylight saving, so the autumn, spring and skipped-hour cases fall on real clock
    // changes of that zone.
    const ScopedTimeZone zone("Europe/Warsaw");
    PrintRoadFixture db;
    // Each case holds the text written to timeImport and the time the row must show for it. A null
    // pointer writes SQL NULL and expects an invalid QDateTime, which gives empty text.
    const struct
    {
        const char *stored; // nullptr: NULL
        QDateTime time;
    } cases[] = {
        {"2026-03-01 08:30:00", {{2026, 3, 1}, {8, 30}}},
        {"2026-07-15 12:00:59", {{2026, 7, 15}, {12, 0, 59}}},
        {"2026-03-01T08:30:00", {{2026, 3, 1}, {8, 30}}},
        {"2026-03-01 08:30:00.250", {{2026, 3, 1}, {8, 30}}},
        {" 2026-03-01 08:30:00 ", {{2026, 3, 1}, {8, 30}}},
        {"2026-10-25 02:30:00", {{2026, 10, 25}, {2, 30}}}, // the hour met twice in autumn
        {"2026-03-29 03:30:00", {{2026, 3, 29}, {3, 30}}},  // the hour after the one skipped
        // The hour the clock skipped (a database written under another time zone): as stored.
        {"2024-03-31 02:30:00", {{2024, 3, 31}, {2, 30}, Qt::UTC}},
        {"2024-03-31T02:00:00.250", {{2024, 3, 31}, {2, 0}, Qt::UTC}},
        {"0999-05-06 07:08:09", {{999, 5, 6}, {7, 8, 9}}},
        {nullptr, {}},
    };
    std::vector<qint64> ids;
    for (const auto &c : cases) {
        // Pool i spans 1+1000i to 100+1000i, so ranges never overlap and every case gets a pool of
        // its own.
        ids.push_back(db.AddPool(1 + 1000 * std::int64_t(ids.size()), 100 + 1000 * std::int64_t(ids.size())));
        Connection().Exec(QStringLiteral("update data_201 set timeImport=? where id=?"),
                          {c.stored ? QVariant(QString::fromLatin1(c.stored)) : QVariant(), ids.back()});
    }
    TPrintGrid grid;
    for (int pass = 0; pass < 2; ++pass) { // the second pass a reload over the rows shown
        Reload(grid, 4);
        ASSERT_EQ(grid.RowCount(), int(std::size(cases)));
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const TPrintGridRow &row = grid.Row(grid.FindRow(ids[i]));
            EXPECT_EQ(row.TimeImport, ImportTimeText(cases[i].time)) << cases[i].stored;
            EXPECT_EQ(row.Flag, QString()) << cases[i].stored; // every pool prints
        }
    }
    // Values of a row already shown must be read again at the next load, unlike the user's
    // settings, which are kept.
    Connection().Exec(QStringLiteral("update data_201 set timeImport='2026-04-02 10:00:00', opis='druga' where id=?"),
                      {ids[0]});
    Reload(grid, 4);
    EXPECT_EQ(grid.Row(grid.FindRow(ids[0])).TimeImport, QStringLiteral("2026-04-02 10:00:00"));
    EXPECT_EQ(grid.Row(grid.FindRow(ids[0])).Opis, QStringLiteral("druga"));
}

// Loading from a TForwardQuery must give the same rows, in the same order, as loading from the
// kept query built on the same SQL.
TEST(PrintGrid, AForwardQueryGivesTheRowsOfTheKeptQuery)
{
    PrintRoadFixture db;
    db.AddPool(1, 100, -1, QStringLiteral("pierwsza"));
    db.AddPool(1001, 1008);
    const qint64 orphan = db.AddPool(2001, 2010);
    // A pool whose profile id matches no profile still appears as a row, which makes three rows in
    // all.
    Connection().Exec(QStringLiteral("update data_201 set idProfil=9999 where id=%1").arg(orphan));
    const QString order = QStringLiteral("start DESC");
    TPrintGrid kept;
    kept.Load(*TPula::Instance().QueryUnprinted(order), 4);
    TForwardQuery forward(Connection(), TPula::UnprintedSql(order));
    forward.Open();
    EXPECT_FALSE(forward.IsEmpty());
    TPrintGrid read;
    read.Load(forward, 4);
    ASSERT_EQ(read.RowCount(), 3);
    for (int row = 0; row < read.RowCount(); ++row) {
        const TPrintGridRow &a = read.Row(row);
        const TPrintGridRow &b = kept.Row(row);
        EXPECT_EQ(std::tie(a.Id, a.Profil, a.Swiadcz, a.Start, a.Stop, a.TimeImport, a.Opis, a.IdProfil, a.IdSwiadcz,
                           a.Flag, a.Count, a.Stos),
                  std::tie(b.Id, b.Profil, b.Swiadcz, b.Start, b.Stop, b.TimeImport, b.Opis, b.IdProfil, b.IdSwiadcz,
                           b.Flag, b.Count, b.Stos));
    }
    // Its rows are read once.
    EXPECT_TRUE(forward.Eof());
    // Once read to the end, the forward query cannot go back to its first row and raises.
    EXPECT_THROW(forward.First(), EDatabaseError);
    // Appending " and 1=0" assumes the SQL ends inside a where clause; the result has no rows, so
    // right after Open it is both empty and at its end.
    TForwardQuery none(Connection(), TPula::UnprintedSql(QString()) + QStringLiteral(" and 1=0"));
    none.Open();
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_TRUE(none.Eof());
}

// EffectiveList keeps only positions that exist on a sheet of the given size. An empty list, or
// one with no position on the sheet, means every position.
TEST(PrintGrid, PositionsStacksAndTheirReset)
{
    PrintRoadFixture db;
    db.AddPool(1, 100);
    TPrintGrid grid;
    Reload(grid, 4);
    EXPECT_EQ(TPrintGrid::EffectiveList(QString(), 4), QStringLiteral("1,2,3,4"));
    EXPECT_EQ(TPrintGrid::EffectiveList(QStringLiteral("1,3"), 2), QStringLiteral("1"));
    // With no positions on the sheet there is nothing to list.
    EXPECT_EQ(TPrintGrid::EffectiveList(QString(), 0), QString());
    EXPECT_EQ(TPrintGrid::EffectiveList(QStringLiteral("5,6"), 4), QStringLiteral("1,2,3,4")); // none on the sheet

    grid.SetStackAndList(0, 10, QStringLiteral("1,3"));
    EXPECT_EQ(grid.RowSheets(0, 4), 50);  // two positions
    EXPECT_EQ(grid.RowSheets(0, 2), 100); // position 3 is off the sheet
    // No positions means no sheets, whatever the list.
    EXPECT_EQ(grid.RowSheets(0, 0), 0);

    // The switch off: height 0; on again: the sheets of the row's positions.
    grid.ToggleStack(0, 4);
    EXPECT_FALSE(grid.Row(0).StosOn);
    EXPECT_EQ(grid.Row(0).Stos, 0);
    grid.ToggleStack(0, 4);
    EXPECT_TRUE(grid.Row(0).StosOn);
    // Switching back on restores the height from the row's list "1,3": 100 numbers over two
    // positions is 50 sheets each.
    EXPECT_EQ(grid.Row(0).Stos, 50);

    // ResetStacks clears the list and turns the switch on. Height is all sheets over all
    // positions: ceil(100/3) = 34.
    grid.ResetStacks(3);
    EXPECT_EQ(grid.Row(0).Stos, 34);
    EXPECT_EQ(grid.Row(0).ListaPol, QString());
    EXPECT_TRUE(grid.Row(0).StosOn);
}

// The first flag of CountTotalSheets chooses per-position numbering (true) or sequential
// numbering; the second adds title sheets.
TEST(PrintGrid, TotalsFollowTheNumberingMode)
{
    PrintRoadFixture db;
    db.AddPool(1, 100);
    db.AddPool(1001, 1010);
    TPrintGrid grid;
    Reload(grid, 4);
    EXPECT_EQ(grid.CountTotalSheets(true, true, 4).Total(), 0); // nothing selected
    grid.ToggleSelected(0);
    grid.ToggleSelected(1);

    // Per position: the statistics of the distributor of the selection.
    for (const bool titles : {false, true}) {
        // NumeratorForSelection builds the numerator for the selected rows. Its statistics are the
        // reference the grid's own counts must match.
        const TSheetStatistics statistics = grid.NumeratorForSelection(4)->SheetStatistics(titles);
        const TSheetTotals totals = grid.CountTotalSheets(true, titles, 4);
        EXPECT_EQ(totals.Sheets, statistics.Sheets);
        EXPECT_EQ(totals.TitleSheets, statistics.TitleSheets);
    }
    // 100 numbers in 4 pads of 25 sheets, then 10 numbers in 4 pads of 3, 3, 2, 2 sheets.
    EXPECT_EQ(grid.CountTotalSheets(true, false, 4).Sheets, 28);

    // Sequentially: per pool, a title sheet per stack; a stack height of 0 adds none.
    grid.SetStackAndList(0, 10, QString());
    // The 100-number pool has 25 sheets in stacks of 10, giving ceil(25/10) = 3 title sheets. The
    // 10-number pool keeps its default single stack of 3 sheets, giving 1. That makes 28+4.
    EXPECT_EQ(TotalsText(grid.CountTotalSheets(false, true, 4)), QStringLiteral("28+4"));
    grid.SetStackAndList(0, 0, QString());
    // Height 0 gives the first pool no title sheets, leaving only the second pool's 1.
    EXPECT_EQ(TotalsText(grid.CountTotalSheets(false, true, 4)), QStringLiteral("28+1"));
    // Without title sheets the text shows the sheets alone.
    EXPECT_EQ(TotalsText(grid.CountTotalSheets(false, false, 4)), QStringLiteral("28"));

    // A large pool in stacks of one sheet is counted at once.
    const qint64 big = db.AddPool(20000, 29999);
    // Reloading at one blank a sheet keeps earlier settings: both old rows stay selected, the
    // first pool keeps height 0 and the 10-number pool keeps height 3.
    Reload(grid, 1);
    grid.ToggleSelected(grid.FindRow(big));
    grid.SetStackAndList(grid.FindRow(big), 1, QString());
    // Its 10,000 pads of one number each with a title sheet; the 10 numbers in pads of 3 with
    // theirs; the first pool's stack height of 0 deals nothing.
    EXPECT_EQ(grid.CountTotalSheets(true, true, 1).Total(), 10000 + 10000 + 10 + 4);
}

namespace {

// A selected pool of a totals case: its ends, stack switch and height, position list.
struct TotalsPool
{
    QString Start;
    QString Stop;
    bool StosOn = true;
    int Stos = 0;
    QString ListaPol;
};

// The grid's per-position totals against the statistics of the distributor it deals.
void ExpectTotalsOfTheDealtRun(const PrintRoadFixture &db, const std::vector<TotalsPool> &pools, int perSheet,
                               const std::string &what)
{
    // Rows are built in memory and handed to SetRows, so no query or database rows are involved.
    // Each selected row is followed by an unselected copy with id + 1000.
    std::vector<TPrintGridRow> rows;
    for (const TotalsPool &pool : pools) {
        TPrintGridRow row;
        row.Id = int(rows.size()) + 1;
        row.IdProfil = db.DoctorId;
        row.IdSwiadcz = db.ProviderId;
        row.Start = pool.Start;
        row.Stop = pool.Stop;
        // RecipeCountInRange can come out negative, for a stop before the start or ends that do
        // not match. The count is held at 0 then.
        row.Count = std::max<std::int64_t>(RecipeCountInRange(pool.Start, pool.Stop), 0);
        row.StosOn = pool.StosOn;
        row.Stos = pool.Stos;
        row.ListaPol = pool.ListaPol;
        row.Selected = true;
        rows.push_back(row);
        // An unselected pool between them changes nothing.
        row.Id += 1000;
        row.Selected = false;
        rows.push_back(row);
    }
    TPrintGrid grid;
    grid.SetRows(std::move(rows));
    for (const bool titles : {false, true}) {
        const TSheetStatistics dealt = grid.NumeratorForSelection(perSheet)->SheetStatistics(titles);
        // SelectionStatistics computes the figures without dealing. Sheets, title sheets and waste
        // percent must all equal those of the dealt run.
        const TSheetStatistics counted = grid.SelectionStatistics(perSheet, titles);
        const std::string where = what + (titles ? ", title sheets" : ", no title sheets");
        EXPECT_EQ(counted.Sheets, dealt.Sheets) << where;
        EXPECT_EQ(counted.TitleSheets, dealt.TitleSheets) << where;
        EXPECT_EQ(counted.WastePercent, dealt.WastePercent) << where;
        // The per-position totals used for display must agree with the dealt run as well.
        const TSheetTotals totals = grid.CountTotalSheets(true, titles, perSheet);
        EXPECT_EQ(totals.Sheets, dealt.Sheets) << where;
        EXPECT_EQ(totals.TitleSheets, dealt.TitleSheets) << where;
    }
}

} // namespace

TEST(PrintGrid, PerPositionTotalsAreThoseOfTheDealtRun)
{
    // TPositionSheets counts what the distributor deals (its own test); here the grid feeds
    // both alike, through its effective lists and past the rows that are not selected.
    PrintRoadFixture db;
    // Builds numbers of series 1, so every pool below shares its fixed part unless a case says
    // otherwise.
    const auto n = [](std::int64_t serial) { return PrintRoadFixture::Number(1, serial); };
    struct Case
    {
        const char *what;
        int perSheet;
        std::vector<TotalsPool> pools;
    };
    // Each case names what it covers: short last stacks, height 0, ranges shared across positions
    // (switch off), lists that are duplicated, out of range or not numeric, and sheets with 0, 1
    // or 12 positions.
    const std::vector<Case> cases = {
        {"one pool in stacks of one sheet", 4, {{n(1), n(1000), true, 1, {}}}},
        {"stacks that leave a short one", 4, {{n(1), n(100), true, 7, {}}, {n(201), n(210), true, 3, {}}}},
        {"fewer stacks than positions", 6, {{n(1), n(10), true, 4, {}}}},
        {"a stack of all sheets", 4, {{n(1), n(100), true, 25, {}}}},
        {"stack height 0 deals nothing", 4, {{n(1), n(100), true, 0, {}}, {n(201), n(209), true, 2, {}}}},
        {"one number", 3, {{n(5), n(5), true, 1, {}}, {n(7), n(7), false, 0, {}}}},
        {"a stop before the start", 4, {{n(50), n(10), true, 2, {}}, {n(60), n(40), false, 0, {}}}},
        {"ends in two series",
         4,
         {{n(1), PrintRoadFixture::Number(2, 9), true, 2, {}}, {n(1), PrintRoadFixture::Number(2, 9), false, 0, {}}}},
        {"ends in two formats",
         4,
         {{n(1), BuildRecipeNumber(QStringLiteral("01000000100000000000"), 30), true, 3, QStringLiteral("2,3")},
          {n(101), BuildRecipeNumber(QStringLiteral("01000000100000000000"), 120), false, 0, {}}}},
        {"one range shared by all positions", 4, {{n(1), n(101), false, 0, {}}}},
        {"shared ranges of unequal positions",
         4,
         {{n(1), n(30), false, 0, QStringLiteral("1,2")},
          {n(101), n(117), false, 0, QStringLiteral("2,3,4")},
          {n(201), n(205), false, 0, {}}}},
        {"stacks before a shared range",
         4,
         {{n(1), n(37), true, 5, QStringLiteral("1,3")},
          {n(101), n(160), false, 0, {}},
          {n(201), n(230), true, 4, QStringLiteral("4")}}},
        {"a shared range that runs out within a sheet",
         3,
         {{n(1), n(2), false, 0, {}}, {n(11), n(14), false, 0, QStringLiteral("3,1")}, {n(21), n(22), true, 1, {}}}},
        {"a position named twice",
         4,
         {{n(1), n(40), true, 3, QStringLiteral("1,1,3")},
          {n(101), n(120), false, 0, QStringLiteral("2,2")},
          {n(201), n(230), false, 0, QStringLiteral("4,2,4")}}},
        {"a list off the sheet: all positions",
         2,
         {{n(1), n(21), true, 2, QStringLiteral("3,4")}, {n(101), n(111), false, 0, QStringLiteral("5")}}},
        {"a list partly off the sheet",
         4,
         {{n(1), n(21), true, 2, QStringLiteral("3,5")}, {n(101), n(111), false, 0, QStringLiteral("2,4,6")}}},
        {"a list with items that are no position",
         4,
         {{n(1), n(21), true, 2, QStringLiteral("0,2,x,3")}, {n(101), n(111), false, 0, QStringLiteral("-1,4")}}},
        {"one position a sheet", 1, {{n(1), n(30), true, 4, {}}, {n(101), n(110), false, 0, {}}}},
        {"no position on the sheet", 0, {{n(1), n(30), true, 4, {}}, {n(101), n(110), false, 0, {}}}},
        {"many positions", 12, {{n(1), n(1000), true, 1, {}}, {n(2001), n(2500), false, 0, {}}}},
    };
    for (const Case &c : cases)
        ExpectTotalsOfTheDealtRun(db, c.pools, c.perSheet, c.what);

    // Varied pools, stack heights and lists, from a fixed seed.
    QRandomGenerator random(24);
    // The lists mix empty, duplicated ("1,1,3"), wholly off-sheet ("9") and partly off-sheet
    // entries, so random rounds hit the same paths as the fixed cases.
    const QStringList lists{{},
                            QStringLiteral("1"),
                            QStringLiteral("2,1"),
                            QStringLiteral("1,1,3"),
                            QStringLiteral("3,5"),
                            QStringLiteral("9"),
                            QStringLiteral("2,4,6")};
    for (int round = 0; round < 300; ++round) {
        std::vector<TotalsPool> pools;
        // Between one and six pools a round.
        const int poolCount = 1 + random.bounded(6);
        for (int i = 0; i < poolCount; ++i) {
            // Each pool starts at the next thousand and holds 1 to 80 numbers, so ranges never
            // overlap. The switch is on two times in three, and the height runs from 0 to 12.
            const std::int64_t first = 1000 * (i + 1);
            TotalsPool pool{n(first), n(first + random.bounded(80)), random.bounded(3) != 0, random.bounded(13),
                            lists[random.bounded(int(lists.size()))]};
            pools.push_back(pool);
        }
        // Sheets of 1 to 8 positions.
        ExpectTotalsOfTheDealtRun(db, pools, 1 + random.bounded(8), "round " + std::to_string(round));
    }
}

// Pools that cannot be printed get a Flag text and then ignore selection and stack edits. The
// remaining pools are still counted normally.
TEST(PrintGrid, PoolsThatCannotBePrintedAreFlaggedAndTheOthersPrint)
{
    PrintRoadFixture db;
    const qint64 good = db.AddPool(1, 10);
    const qint64 orphan = db.AddPool(101, 110);
    const qint64 huge = db.AddPool(0, 9999999999); // stored by hand: more numbers than a run counts
    // The largest pool whose count is accepted, so it must not be flagged.
    const qint64 lastCounted = db.AddPool(7000000000, 7000000000 + LargestPrintablePool - 1);
    const qint64 unreadable = db.AddPool(201, 210);
    // The profile of one pool is gone; the import time of another is no date.
    Connection().Exec(QStringLiteral("update data_201 set idProfil=9999 where id=?"), {orphan});
    Connection().Exec(QStringLiteral("update data_201 set timeImport='wczoraj' where id=?"), {unreadable});
    // Ends stored by hand that the entry check refuses.
    const auto n = [](std::int64_t serial) { return PrintRoadFixture::Number(1, serial); };
    QString wrongDigit = n(301);
    // Moves the last digit of a valid number to the next digit (9 wraps to 0), so only the check
    // digit is wrong.
    wrongDigit.back() = QChar(u'0' + (wrongDigit.back().digitValue() + 1) % 10);
    const struct
    {
        QString start;
        QString stop;
        QString flag;
    } refused[] = {
        {wrongDigit, n(310), QStringLiteral("nieprawidłowy numer; zła cyfra kontrolna w numerze początkowym")},
        {QString(), QString(), QStringLiteral("nieprawidłowy numer początkowy")},
        {n(401), QString(), QStringLiteral("nieprawidłowy numer końcowy")},
        {n(520), n(510), QStringLiteral("numer początkowy jest większy niż końcowy")},
        {n(601), PrintRoadFixture::Number(2, 610), QStringLiteral("niezgodność stałych części numerów")},
        {QStringLiteral(" ") + n(701), n(710), QStringLiteral("nieprawidłowy numer początkowy")},
    };
    std::vector<qint64> refusedIds;
    for (const auto &r : refused) {
        // Each refused pool is added as a valid one-number pool, then its ends are overwritten
        // with SQL.
        refusedIds.push_back(db.AddPool(1, 1));
        Connection().Exec(QStringLiteral("update data_201 set start=?, stop=? where id=?"),
                          {r.start, r.stop, refusedIds.back()});
    }
    // An id past 32 bits is a pool like any other.
    Connection().Exec(QStringLiteral("update data_201 set id=3000000000 where id=?"), {db.AddPool(801, 810)});
    TPrintGrid grid;
    // The model is given a constant positions-per-sheet function; the loads below pass their own
    // count.
    TPrintGridModel model(grid, [] { return 2; });
    for (const int perSheet : {1, 2}) { // at one blank a sheet, a pool's sheets are its numbers
        auto query = TPula::Instance().QueryUnprinted(QStringLiteral("start ASC"));
        model.Load(*query, perSheet);
        // Five pools added above, the refused ones, and the pool with the id past 32 bits.
        ASSERT_EQ(grid.RowCount(), 5 + int(std::size(refused)) + 1);
        EXPECT_FALSE(grid.Row(grid.FindRow(good)).Flagged());
        EXPECT_FALSE(grid.Row(grid.FindRow(lastCounted)).Flagged());
        EXPECT_FALSE(grid.Row(grid.FindRow(3000000000)).Flagged());
        struct Flagged
        {
            qint64 id;
            QString flag;
        };
        std::vector<Flagged> flagged = {
            {orphan, QStringLiteral("pula bez profilu lub świadczeniodawcy - nie można jej drukować")},
            {huge, QStringLiteral("pula ") + PrintRoadFixture::Number(1, 0) + QStringLiteral(" - ") +
                       PrintRoadFixture::Number(1, 9999999999) +
                       QStringLiteral(" jest za duża do wydruku: liczy 10000000000 numerów recept, a jedna pula "
                                      "może liczyć najwyżej 2147483647")},
            {unreadable, QStringLiteral("nie można odczytać daty wczytania puli ") + PrintRoadFixture::Number(1, 201) +
                             QStringLiteral(" - ") + PrintRoadFixture::Number(1, 210) +
                             QStringLiteral(" ('wczoraj' nie jest poprawną wartością typu DateTime) - nie można "
                                            "jej drukować")},
        };
        for (std::size_t i = 0; i < std::size(refused); ++i)
            flagged.push_back({refusedIds[i], refused[i].flag});
        for (const auto &f : flagged) {
            const int row = grid.FindRow(f.id);
            ASSERT_GE(row, 0) << f.flag.toStdString();
            EXPECT_EQ(grid.Row(row).Flag, f.flag);
            EXPECT_EQ(grid.Row(row).Stos, 0);
            // A flagged row cannot be selected, and toggling or setting its stack leaves height 0
            // and an empty list.
            EXPECT_FALSE(grid.ToggleSelected(row));
            grid.ToggleStack(row, perSheet);
            grid.SetStackAndList(row, 5, QStringLiteral("1"));
            EXPECT_EQ(grid.Row(row).Stos, 0);
            EXPECT_EQ(grid.Row(row).ListaPol, QString());
            // The model shows "!" in the choice column, the flag as its tooltip, no check boxes,
            // and "-" for height and sheets.
            EXPECT_EQ(model.index(row, colWybor).data().toString(), QStringLiteral("!"));
            EXPECT_EQ(model.index(row, colWybor).data(Qt::ToolTipRole).toString(), f.flag);
            EXPECT_FALSE(model.index(row, colWybor).data(Qt::CheckStateRole).isValid());
            EXPECT_FALSE(model.index(row, colStosOn).data(Qt::CheckStateRole).isValid());
            EXPECT_EQ(model.index(row, colStos).data().toString(), QStringLiteral("-"));
            EXPECT_EQ(model.index(row, colArkusze).data().toString(), QStringLiteral("-"));
            // Its preview shows sample numbers; nothing raises.
            EXPECT_EQ(grid.NumeratorForRow(row, perSheet)->PositionCount(), perSheet);
        }
        // The count is shown in full even though it exceeds the range of a 32-bit int.
        EXPECT_EQ(model.index(grid.FindRow(huge), colIle).data().toString(), QStringLiteral("10000000000"));
        // An import time that cannot be read is shown as the stored text.
        EXPECT_EQ(model.index(grid.FindRow(unreadable), colTimeImport).data().toString(), QStringLiteral("wczoraj"));
        grid.ResetStacks(perSheet);
        // ResetStacks gives the largest pool all its sheets in one stack.
        EXPECT_EQ(grid.Row(grid.FindRow(lastCounted)).Stos, SheetsForCount(LargestPrintablePool, perSheet));
        // The other pools are chosen and counted in both numbering modes.
        grid.ToggleSelected(grid.FindRow(good));
        // The good pool has 10 numbers: 10 sheets at one a sheet, 5 at two. Flagged rows add
        // nothing in either mode.
        EXPECT_EQ(grid.CountTotalSheets(true, false, perSheet).Sheets, 10 / perSheet);
        EXPECT_EQ(grid.CountTotalSheets(false, false, perSheet).Sheets, 10 / perSheet);
        // Deselected again so the next pass starts with nothing chosen.
        grid.ToggleSelected(grid.FindRow(good));
    }
    // The largest pool prints at one blank a sheet; with a title sheet the run is one sheet
    // too long to be counted, and says so.
    grid.ResetStacks(1);
    grid.ToggleSelected(grid.FindRow(lastCounted));
    // At one blank a sheet its sheets equal its numbers in both modes.
    EXPECT_EQ(grid.CountTotalSheets(false, false, 1).Total(), LargestPrintablePool);
    EXPECT_EQ(grid.CountTotalSheets(true, false, 1).Total(), LargestPrintablePool);
    for (const bool perPosition : {false, true}) {
        try {
            // Adding one title sheet makes LargestPrintablePool + 1 sheets, shown as 2147483648 in
            // the message, and Total() raises ERangeError. Reaching the next line means it did not
            // raise.
            grid.CountTotalSheets(perPosition, true, 1).Total();
            ADD_FAILURE() << perPosition;
        } catch (const ERangeError &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Liczba arkuszy (2147483648) przekracza dopuszczalny zakres"));
        }
    }
}

namespace {

// Collects what Qt's model tester reports while it lives.
class ModelTesterMessages
{
public:
    // Installs the collector and keeps the previous handler; the destructor puts that handler
    // back.
    ModelTesterMessages() { s_previous = qInstallMessageHandler(&Collect); }
    ~ModelTesterMessages() { qInstallMessageHandler(s_previous); }
    static QStringList &Messages()
    {
        // A function-local static, so messages outlive each collector and tests must clear them
        // first.
        static QStringList messages;
        return messages;
    }

private:
    static void Collect(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Only warnings and worse are kept. A null category becomes an empty prefix.
        if (type != QtDebugMsg && type != QtInfoMsg)
            Messages() << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") +
                              message;
    }
    static inline QtMessageHandler s_previous = nullptr;
};

void LoadModel(TPrintGridModel &model, const QString &order, int perSheet)
{
    auto query = TPula::Instance().QueryUnprinted(order);
    model.Load(*query, perSheet);
}

} // namespace

// QAbstractItemModelTester watches the model through loads, a value change, a sort and a clearing.
// Each load must be one reset.
TEST(PrintGridModel, KeepsQtsModelRulesThroughLoadsSortsAndClearing)
{
    PrintRoadFixture db;
    const qint64 a = db.AddPool(1, 100);
    db.AddPool(1001, 1008);
    TPrintGrid grid;
    int perSheet = 4;
    TPrintGridModel model(grid, [&perSheet] { return perSheet; });
    // Cleared before the collector starts, since the list keeps earlier tests' messages.
    ModelTesterMessages::Messages().clear();
    ModelTesterMessages messages;
    // In Warning mode the tester reports rule breaks as warnings, which the collector gathers,
    // instead of stopping the run.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    // While a reset begins, views may still read the rows they show: the old ones.
    std::vector<int> rowsAtResetStart;
    // Records the row count each time a reset begins, to show the old rows are still visible then.
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset,
                     [&] { rowsAtResetStart.push_back(model.rowCount()); });

    LoadModel(model, QStringLiteral("start ASC"), perSheet);
    ASSERT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, colIle).data().toString(), QStringLiteral("100"));

    // A reload with a pool more and another count per sheet; a change of values.
    db.AddPool(500, 509);
    perSheet = 2;
    LoadModel(model, QStringLiteral("start ASC"), perSheet);
    ASSERT_EQ(model.rowCount(), 3);
    grid.ToggleStack(0, perSheet);
    // RowsChanged announces value changes of existing rows; the final counts show it emits no
    // reset.
    model.RowsChanged();
    // With the switch off the height column shows "-".
    EXPECT_EQ(model.index(0, colStos).data().toString(), QStringLiteral("-"));

    // Sorted the other way.
    LoadModel(model, QStringLiteral("start DESC"), perSheet);
    // In descending order the first row is no longer a, the pool with the lowest start.
    EXPECT_EQ(model.index(0, colStart).data().toString(), grid.Row(0).Start);
    EXPECT_NE(grid.Row(0).Id, a);

    // Every pool printed: the grid is cleared by the next load.
    Connection().Exec(QStringLiteral("update data_201 set printed=true"));
    LoadModel(model, QStringLiteral("start ASC"), perSheet);
    EXPECT_EQ(model.rowCount(), 0);
    model.RowsChanged();

    EXPECT_EQ(aboutToReset.count(), 4);
    EXPECT_EQ(reset.count(), 4);
    // Four loads give four resets. At each start the old count is seen: 0 before the first, 2 and
    // 3 for the next two, then 3 again before the clearing.
    EXPECT_EQ(rowsAtResetStart, (std::vector<int>{0, 2, 3, 3}));
    EXPECT_EQ(ModelTesterMessages::Messages(), QStringList());
}

// Load must leave rows and settings untouched when reading fails, and must not leave a view
// between the reset signals.
TEST(PrintGridModel, AQueryThatFailsLeavesRowsAndViewsAsTheyWere)
{
    PrintRoadFixture db;
    const qint64 pool = db.AddPool(1, 100);
    TPrintGrid grid;
    TPrintGridModel model(grid, [] { return 4; });
    LoadModel(model, QString(), 4);
    ASSERT_TRUE(grid.ToggleSelected(0));
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // A query without the columns of the grid raises on its first row.
    db.AddPool(200, 300);
    // This select lacks most of the grid's columns, so Load raises on the first row it reads.
    TSqlQuery query(&Connection(), QStringLiteral("query1"));
    query.SetSql(QStringLiteral("select id, start, stop from data_201"));
    query.Open();
    EXPECT_THROW(model.Load(query, 4), EDatabaseError);

    EXPECT_EQ(aboutToReset.count(), reset.count()); // no view left inside a reset
    // The pool added before the failed load is absent, and the old row keeps its id and its
    // selection.
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(grid.Row(0).Id, pool);
    EXPECT_TRUE(grid.Row(0).Selected);
}
