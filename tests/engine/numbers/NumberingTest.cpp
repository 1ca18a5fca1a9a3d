// Numbering per position: position lists, dealing pools over positions, generators, and
// the sheet statistics checked against what the sheet drawing consumes.

#include "engine/numbers/bkGlobals.h"
#include "engine/numbers/bkNumbering.h"
#include "platform/rtl/Exception.h"
#include "tests/engine/numbers/SerialNumbers.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A generator that needs no records.
std::unique_ptr<TNumGen> Gen(std::int64_t first, std::int64_t last, int series = 0)
{
    return std::make_unique<TNumGen>(Num(first, series), Num(last, series), TRecordIds{});
}

// The ranges of a position's list as "first-last" serials.
QStringList Ranges(const TNumerator &numerator, int position)
{
    QStringList out;
    for (const TNumGen *g : *numerator.PositionList(position))
        out << QStringLiteral("%1-%2").arg(RecipeSerialPart(g->Start())).arg(RecipeSerialPart(g->Stop()));
    return out;
}

// What a run prints when the sheet drawing consumes the numerator (print loop: numbers
// advance), sheet after sheet until a sheet has nothing to draw.
struct DrawnRun
{
    int sheets = 0;
    int emptySlots = 0;
    QStringList numbers;
};

DrawnRun Draw(TNumerator &numerator, bool withTitleSheets)
{
    DrawnRun run;
    for (;;) {
        int drawn = 0;
        for (int i = 1; i <= numerator.PositionCount(); ++i) {
            TNumGen *g = numerator.ActiveGenerator(i);
            if (!g)
                continue;
            ++drawn;
            if (withTitleSheets && g->IsPoolStart())
                continue;
            run.numbers << g->Current();
            g->Advance();
        }
        if (drawn == 0)
            return run;
        ++run.sheets;
        run.emptySlots += numerator.PositionCount() - drawn;
    }
}

} // namespace

TEST(NumberingTest, PositionLists)
{
    struct Case
    {
        const char *list;
        int n;
        const char *filtered;
        int items;
    };
    const Case cases[] = {
        {"", 4, "1,2,3,4", 0}, {"2,7,3", 4, "2,3", 3}, {"", 0, "", 0},   {" ", 2, "1,2", 1},
        {"1,,3", 4, "1", 3},   {"3,1,", 4, "3,1", 2},  {",1", 4, "", 2}, {"x,2", 4, "x,2", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(TNumerator::FilterPositions(QString::fromUtf8(c.list), c.n), QString::fromUtf8(c.filtered));
        EXPECT_EQ(TNumerator::CountPositions(QString::fromUtf8(c.list)), c.items);
    }
}

// A pool whose list names no position of the sheet would never print: it goes to all positions.
TEST(NumberingTest, ListWithoutUsablePositionStandsForAllPositions)
{
    for (const char *list : {"", "4,7", "0", "x"}) {
        SCOPED_TRACE(list);
        TNumerator shared(3);
        TNumGen *g = shared.AddGenerator(QString::fromLatin1(list), Gen(1, 5));
        for (int position = 1; position <= 3; ++position)
            EXPECT_EQ(*shared.PositionList(position), (TNumerator::GeneratorList{g}));

        TNumerator pads(3);
        pads.SplitRange(QString::fromLatin1(list), Num(1), Num(6), 2, TRecordIds{});
        for (int position = 1; position <= 3; ++position)
            EXPECT_EQ(pads.PositionList(position)->size(), 1u) << position;
    }
}

TEST(NumberingTest, AddGeneratorListsEveryNamedPosition)
{
    TNumerator numerator(3);
    TNumGen *g = numerator.AddGenerator(QStringLiteral("1,3,1,0,4"), Gen(1, 5));
    EXPECT_EQ(*numerator.PositionList(1), (TNumerator::GeneratorList{g, g}));
    EXPECT_TRUE(numerator.PositionList(2)->empty());
    EXPECT_EQ(*numerator.PositionList(3), (TNumerator::GeneratorList{g}));
    EXPECT_EQ(numerator.PositionList(0), nullptr);
    EXPECT_EQ(numerator.PositionList(4), nullptr);

    int rank = -1;
    EXPECT_EQ(numerator.HolderCount(g, 2, rank), 2);
    EXPECT_EQ(rank, 1);
    EXPECT_EQ(numerator.HolderCount(g, 3, rank), 2);
    EXPECT_EQ(rank, 2);
}

TEST(NumberingTest, SplitRangeDealsPadsInTurn)
{
    struct Case
    {
        const char *positions;
        int count, padSize;
        std::vector<QStringList> expected; // per position 1..3
    };
    const std::vector<Case> cases = {
        {"1,2", 25, 10, {{"1-10", "11-20"}, {"21-25"}, {}}},
        {"1,2,3", 5, 10, {{"1-5"}, {}, {}}},
        {"1,2", 25, 0, {{}, {}, {}}},
        // Only existing positions share the pads, so none is left undealt.
        {"9,2,0,3", 30, 10, {{}, {"1-10", "11-20"}, {"21-30"}}},
        {"3,3", 3, 1, {{}, {}, {"1-1", "2-2", "3-3"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.positions);
        TNumerator numerator(3);
        numerator.SplitRange(QString::fromUtf8(c.positions), Num(1), Num(c.count), c.padSize, TRecordIds{});
        for (int p = 1; p <= 3; ++p)
            EXPECT_EQ(Ranges(numerator, p), c.expected[static_cast<std::size_t>(p - 1)]) << "position " << p;
    }
}

TEST(NumberingTest, GeneratorWalksItsRangeOnce)
{
    TNumerator numerator(1);
    TNumGen *first = numerator.AddGenerator(QStringLiteral("1"), Gen(7, 8));
    TNumGen *second = numerator.AddGenerator(QStringLiteral("1"), Gen(20, 20));

    EXPECT_TRUE(first->IsPoolStart());
    EXPECT_FALSE(first->IsPoolStart());
    EXPECT_FALSE(second->StartReported());
    EXPECT_EQ(first->Count(), 2);
    EXPECT_EQ(first->Remaining(), 2);

    EXPECT_EQ(numerator.ActiveGenerator(1), first);
    first->Advance();
    EXPECT_EQ(first->Current(), Num(8));
    first->Advance(); // past Stop
    EXPECT_TRUE(first->Current().isEmpty());
    EXPECT_EQ(first->Remaining(), 0);
    EXPECT_EQ(numerator.ActiveGenerator(1), second);
    EXPECT_EQ(*numerator.PositionList(1), (TNumerator::GeneratorList{second}));

    // A generator that already handed out its start has no title sheet.
    second->Advance();
    EXPECT_EQ(numerator.ActiveGenerator(1), nullptr);
    auto moved = Gen(1, 3);
    moved->Advance();
    EXPECT_FALSE(moved->IsPoolStart());

    // The last serial of a series ends the range whatever Stop says.
    auto top = Gen(9999999999, 9999999999);
    EXPECT_EQ(top->Remaining(), 1);
    top->Advance();
    EXPECT_TRUE(top->Current().isEmpty());
}

TEST(NumberingTest, CountsBeyond32BitsRaiseRangeError)
{
    TNumGen huge(Num(0), Num(5000000000), TRecordIds{});
    EXPECT_THROW(huge.Count(), ERangeError);

    TNumerator numerator(2);
    EXPECT_THROW(numerator.SplitRange(QStringLiteral("1"), Num(0), Num(5000000000), 10, TRecordIds{}), ERangeError);

    // The statistics of such a range are worked out without walking it, and then refused.
    numerator.AddGenerator(QStringLiteral("1"), Gen(0, 5000000000));
    EXPECT_THROW(numerator.SheetStatistics(false), ERangeError);
}

TEST(NumberingTest, CreateRandomGivesASampleOfAKnownKind)
{
    QRandomGenerator random(2024);
    for (int i = 0; i < 300; ++i) {
        const auto g = TNumGen::CreateRandom(random);
        ASSERT_NE(RecipeNumberKind(g->Start()), 0) << g->Start().toStdString();
        EXPECT_TRUE(RecipeCheckDigitOk(g->Current()));
        EXPECT_LE(RecipeSerialPart(g->Start()), 999);
        EXPECT_GE(RecipeSerialPart(g->Current()), 1000);
        EXPECT_LE(RecipeSerialPart(g->Current()), 1999);
        EXPECT_GE(RecipeSerialPart(g->Stop()), 2200);
        EXPECT_LE(RecipeSerialPart(g->Stop()), 12199);
        EXPECT_TRUE(g->Stop().startsWith(g->Start().left(10)));
        EXPECT_EQ(g->IdUstaw() + g->IdSwiadcz() + g->IdProfil(), 0);
        EXPECT_FALSE(g->IsPoolStart()); // the sample starts past its start
    }
}

// A numerator described as rows of (positions, count, shared or pads of padSize).
struct Row
{
    const char *positions;
    int count;
    int padSize = 0; // 0: one range shared by the positions
};

TNumerator Build(int positions, const std::vector<Row> &rows)
{
    TNumerator numerator(positions);
    int series = 0;
    for (const Row &row : rows) {
        const QString list = TNumerator::FilterPositions(QString::fromUtf8(row.positions), positions);
        if (row.padSize > 0)
            numerator.SplitRange(list, Num(1, series), Num(row.count, series), row.padSize, TRecordIds{});
        else
            numerator.AddGenerator(list, Gen(1, row.count, series));
        ++series;
    }
    return numerator;
}

TEST(NumberingTest, SheetStatisticsMatchWhatIsDrawn)
{
    struct Case
    {
        const char *name;
        int positions;
        std::vector<Row> rows;
        bool titles;
        TSheetStatistics expected;
    };
    const std::vector<Case> cases = {
        {"one range shared by three", 3, {{"1,2,3", 10}}, false, {4, 0, 17}},
        {"shared range, title in the deal", 3, {{"1,2,3", 10}}, true, {4, 0, 8}},
        {"two own ranges with titles", 2, {{"1", 10}, {"2", 10}}, true, {10, 1, 0}},
        // A position reaches a shared range late: the range goes to the others meanwhile.
        {"shared range met late", 2, {{"2", 10}, {"1,2", 10}, {"1", 10}}, false, {20, 0, 25}},
        {"pads with titles", 2, {{"1,2", 25, 10}}, true, {20, 2, 36}},
        {"waste 12.5 rounds to 12", 8, {{"1,2,3,4,5,6,7", 7}}, false, {1, 0, 12}},
        {"waste 37.5 rounds to 38", 8, {{"1,2,3,4,5", 5}}, false, {1, 0, 38}},
        {"nothing to print", 3, {}, true, {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TNumerator numerator = Build(c.positions, c.rows);
        const TSheetStatistics stats = numerator.SheetStatistics(c.titles);
        EXPECT_EQ(stats.Sheets, c.expected.Sheets);
        EXPECT_EQ(stats.TitleSheets, c.expected.TitleSheets);
        EXPECT_EQ(stats.WastePercent, c.expected.WastePercent);
        EXPECT_EQ(Draw(numerator, c.titles).sheets, stats.Sheets + stats.TitleSheets);
    }
}

TEST(NumberingTest, SheetStatisticsStartFromThePresentState)
{
    TNumerator numerator(1);
    TNumGen *g = numerator.AddGenerator(QStringLiteral("1"), Gen(1, 5));
    const TSheetStatistics fresh = numerator.SheetStatistics(true);
    EXPECT_EQ(fresh.Sheets + fresh.TitleSheets, 6);
    EXPECT_EQ(numerator.SheetStatistics(true).Sheets, fresh.Sheets); // left unchanged
    EXPECT_EQ(g->Current(), Num(1));
    EXPECT_FALSE(g->StartReported());

    g->Advance(); // started: no title sheet any more
    const TSheetStatistics started = numerator.SheetStatistics(true);
    EXPECT_EQ(started.Sheets, 4);
    EXPECT_EQ(started.TitleSheets, 0);
}

// Random selections as the print grid makes them: every number of every pool that has a
// position is drawn exactly once, and the run has the sheets the statistics announce.
TEST(NumberingTest, EveryNumberIsDrawnOnceInTheAnnouncedSheets)
{
    QRandomGenerator random(5);
    for (int round = 0; round < 400; ++round) {
        const int n = random.bounded(1, 7);
        const int rows = random.bounded(1, 5);
        const bool titles = random.bounded(2) == 1;
        TNumerator numerator(n);
        QStringList expected;
        QString trace;
        for (int row = 0; row < rows; ++row) {
            QStringList items;
            const int itemCount = random.bounded(4); // 0: all positions
            for (int i = 0; i < itemCount; ++i)
                items << QString::number(random.bounded(0, n + 2)); // 0 and n + 1 do not exist
            const QString positions = TNumerator::FilterPositions(items.join(u','), n);
            const int first = random.bounded(0, 1000);
            const int count = random.bounded(1, 40);
            const int padSize = random.bounded(2) == 1 ? random.bounded(1, 15) : 0;
            trace += QStringLiteral("[%1] %2 numbers, pads %3; ").arg(positions).arg(count).arg(padSize);

            if (padSize > 0)
                numerator.SplitRange(positions, Num(first, row), Num(first + count - 1, row), padSize, TRecordIds{});
            else
                numerator.AddGenerator(positions, Gen(first, first + count - 1, row));
            // A list without a valid position stands for all positions: every number is drawn.
            for (int k = 0; k < count; ++k)
                expected << Num(first + k, row);
        }
        SCOPED_TRACE(QStringLiteral("round %1, %2 positions, titles %3: %4")
                         .arg(round)
                         .arg(n)
                         .arg(titles)
                         .arg(trace)
                         .toStdString());

        const TSheetStatistics stats = numerator.SheetStatistics(titles);
        DrawnRun run = Draw(numerator, titles);
        run.numbers.sort();
        expected.sort();
        ASSERT_EQ(run.numbers, expected);
        ASSERT_EQ(run.sheets, stats.Sheets + stats.TitleSheets);
        const int places = n * run.sheets;
        const double waste = places == 0 ? 0.0 : 100.0 * run.emptySlots / places;
        ASSERT_NEAR(stats.WastePercent, waste, 0.5);
    }
}
