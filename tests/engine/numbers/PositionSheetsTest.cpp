// The sheets of a run numbered per position, counted from the pools without dealing them,
// against the statistics of the distributor that deals the same pools.

#include "engine/numbers/bkGlobals.h"
#include "engine/numbers/bkNumbering.h"
#include "engine/numbers/bkPositionSheets.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 22-digit prescription number of the series (0..9) with the given serial.
QString Number(int series, std::int64_t serial)
{
    // Substituting the series digit into the 22-digit pattern gives a template with a zero serial
    // field, and BuildRecipeNumber writes the serial into that field.
    return BuildRecipeNumber(QStringLiteral("01000000%10000000000000").arg(series), serial);
}

// A pool of a totals case: its ends, stack switch and height, position list.
struct TotalsPool
{
    QString Start;
    QString Stop;
    // StosOn picks the dealing style: when true the pool goes to SplitRange in stacks of Stos
    // numbers, and when false it becomes one shared range and Stos is not read.
    bool StosOn = true;
    int Stos = 0;
    // The list is handed unparsed to both sides, so the malformed lists in the cases only check
    // that the numerator and TPositionSheets read them alike.
    QString ListaPol;
};

// The figures TPositionSheets counts against the statistics of the distributor fed alike:
// stacks as pads per position, otherwise one range shared by the listed positions.
void ExpectTotalsOfTheDealtRun(const std::vector<TotalsPool> &pools, int perSheet, const std::string &what)
{
    // Both statistics take the title-sheet flag, so every pool set is compared twice, once for
    // each setting.
    for (const bool titles : {false, true}) {
        // Only the numerator gets perSheet clamped to zero or above, while TPositionSheets gets
        // the value as given.
        TNumerator numerator(std::max(perSheet, 0));
        TPositionSheets run(perSheet, titles);
        for (const TotalsPool &pool : pools) {
            if (pool.StosOn) {
                // The numerator is fed an empty TRecordIds, since only the sheet counts are
                // compared and no records are needed.
                numerator.SplitRange(pool.ListaPol, pool.Start, pool.Stop, pool.Stos, TRecordIds{});
                run.SplitRange(pool.ListaPol, pool.Start, pool.Stop, pool.Stos);
            } else {
                numerator.AddGenerator(pool.ListaPol, std::make_unique<TNumGen>(pool.Start, pool.Stop, TRecordIds{}));
                run.AddRange(pool.ListaPol, pool.Start, pool.Stop);
            }
        }
        // The numerator's figures come from actually dealing the pools, and TPositionSheets must
        // reach the same figures by counting alone.
        const TSheetStatistics dealt = numerator.SheetStatistics(titles);
        const TSheetStatistics counted = run.Statistics();
        const std::string where = what + (titles ? ", title sheets" : ", no title sheets");
        // All three figures, WastePercent included, are compared with exact equality, so both
        // sides must compute them the same way and not just come close.
        EXPECT_EQ(counted.Sheets, dealt.Sheets) << where;
        EXPECT_EQ(counted.TitleSheets, dealt.TitleSheets) << where;
        EXPECT_EQ(counted.WastePercent, dealt.WastePercent) << where;
    }
}

} // namespace

TEST(PositionSheets, CountsTheFiguresOfTheDealtRun)
{
    const auto n = [](std::int64_t serial) { return Number(1, serial); };
    struct Case
    {
        const char *what;
        int perSheet;
        std::vector<TotalsPool> pools;
    };
    // The cases cover stack edges (height 0, a stack as big as the pool, fewer stacks than
    // positions), odd pool ends (one number, stop before start, two series, a 22-digit start with
    // a 20-digit stop) and odd position lists (repeats, positions off the sheet, items that are
    // not numbers).
    const std::vector<Case> cases = {
        {"one pool in stacks of one sheet", 4, {{n(1), n(1000), true, 1, {}}}},
        {"stacks that leave a short one", 4, {{n(1), n(100), true, 7, {}}, {n(201), n(210), true, 3, {}}}},
        {"fewer stacks than positions", 6, {{n(1), n(10), true, 4, {}}}},
        {"a stack of all sheets", 4, {{n(1), n(100), true, 25, {}}}},
        {"stack height 0 deals nothing", 4, {{n(1), n(100), true, 0, {}}, {n(201), n(209), true, 2, {}}}},
        {"one number", 3, {{n(5), n(5), true, 1, {}}, {n(7), n(7), false, 0, {}}}},
        {"a stop before the start", 4, {{n(50), n(10), true, 2, {}}, {n(60), n(40), false, 0, {}}}},
        {"ends in two series", 4, {{n(1), Number(2, 9), true, 2, {}}, {n(1), Number(2, 9), false, 0, {}}}},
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
        {"a list with items that are no position",
         4,
         {{n(1), n(21), true, 2, QStringLiteral("0,2,x,3")}, {n(101), n(111), false, 0, QStringLiteral("-1,4")}}},
        {"one position a sheet", 1, {{n(1), n(30), true, 4, {}}, {n(101), n(110), false, 0, {}}}},
        {"no position on the sheet", 0, {{n(1), n(30), true, 4, {}}, {n(101), n(110), false, 0, {}}}},
        {"many positions", 12, {{n(1), n(1000), true, 1, {}}, {n(2001), n(2500), false, 0, {}}}},
    };
    for (const Case &c : cases)
        ExpectTotalsOfTheDealtRun(c.pools, c.perSheet, c.what);

    // Varied pools, stack heights and lists, from a fixed seed.
    QRandomGenerator random(24);
    const QStringList lists{{},
                            QStringLiteral("1"),
                            QStringLiteral("2,1"),
                            QStringLiteral("1,1,3"),
                            QStringLiteral("3,5"),
                            QStringLiteral("9"),
                            QStringLiteral("2,4,6")};
    for (int round = 0; round < 300; ++round) {
        std::vector<TotalsPool> pools;
        const int poolCount = 1 + random.bounded(6);
        for (int i = 0; i < poolCount; ++i) {
            // Each pool starts at serial 1000, 2000, and so on, and spans at most 79 more numbers,
            // so pools in one round never overlap; for example, pool 3 lies within serials 3000 to
            // 3079.
            const std::int64_t first = 1000 * (i + 1);
            // A braced initializer evaluates left to right, so the draws come in a fixed order:
            // the stop offset, then stacks on (two chances in three), then a height from 0 to 12
            // (0 deals nothing), then a list.
            TotalsPool pool{n(first), n(first + random.bounded(80)), random.bounded(3) != 0, random.bounded(13),
                            lists[random.bounded(int(lists.size()))]};
            pools.push_back(pool);
        }
        // The sheet takes 1 to 8 positions, which puts lists such as "9" or "3,5" off the sheet in
        // some rounds.
        ExpectTotalsOfTheDealtRun(pools, 1 + random.bounded(8), "round " + std::to_string(round));
    }
}
