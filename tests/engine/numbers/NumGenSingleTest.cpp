// Sequential number sources: one pool, the stack source that deals a job's pools over the
// positions of a stack of sheets, and its pads.

#include "engine/numbers/bkGlobals.h"
#include "engine/numbers/bkNumGenSingle.h"
#include "platform/rtl/Exception.h"
#include "tests/engine/numbers/SerialNumbers.h"

#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::unique_ptr<TBKNumGenSingle> Pool(std::int64_t first, std::int64_t last, int series = 0)
{
    // Each pool is a TBKNumGenSingle over serials first to last of one series. Its record ids are
    // empty, so no records are needed.
    return std::make_unique<TBKNumGenSingle>(Num(first, series), Num(last, series), TRecordIds{});
}

TBKNumGenUniversal Stack(std::vector<std::int64_t> counts, int positionsPerSheet, int padLength)
{
    // Each count becomes a pool of serials 1 to count in the next series (0, 1, ...). All the
    // pools go to one stack source with the given positions per sheet and pad length.
    TBKPoolList pools;
    int series = 0;
    for (std::int64_t count : counts) {
        pools.push_back(Pool(1, count, series));
        ++series;
    }
    return TBKNumGenUniversal(std::move(pools), positionsPerSheet, padLength);
}

// One sheet as the sheet drawing takes it: up to `places` numbers, stopping at the first
// empty one, then the end of the sheet.
QStringList TakeSheet(TBKNumGen &source, int places)
{
    QStringList numbers;
    for (int k = 0; k < places; ++k) {
        const QString number = source.NextNumber();
        // An empty number ends the sheet early, and its remaining places stay blank.
        if (number.isEmpty())
            break;
        numbers << number;
    }
    // EndSheet is called even when nothing was taken, as after every drawn sheet.
    source.EndSheet();
    return numbers;
}

// A title sheet: the pads of the positions that have one.
QStringList TakeTitleSheet(TBKNumGen &source, int places)
{
    QStringList pads;
    // The first pool is activated before the pads are read. Positions without a pad are skipped
    // rather than kept as empty entries.
    source.ActivateFirstPool();
    for (int k = 0; k < places; ++k) {
        QString first, last;
        if (source.PadRange(k, first, last))
            pads << first + u'-' + last;
    }
    source.EndSheet();
    return pads;
}

QStringList Nums(std::initializer_list<std::int64_t> serials, int series = 0)
{
    QStringList out;
    for (std::int64_t s : serials)
        out << Num(s, series);
    return out;
}

} // namespace

TEST(NumGenSingleTest, StackSourceDealsPadsOverPositions)
{
    // With 7 numbers, 3 positions and pads of 3, position k gets serials 3k+1 to 3k+3, and the
    // last pad is just 7. Each sheet deals one number per position: 1,4,7, then 2,5, then 3,6.
    TBKNumGenUniversal source = Stack({7}, 3, 3);
    EXPECT_EQ(TakeTitleSheet(source, 3),
              (QStringList{Num(1) + u'-' + Num(3), Num(4) + u'-' + Num(6), Num(7) + u'-' + Num(7)}));
    EXPECT_EQ(source.Sheet(), 1); // pads move nothing
    EXPECT_EQ(TakeSheet(source, 3), Nums({1, 4, 7}));
    EXPECT_EQ(TakeSheet(source, 3), Nums({2, 5}));
    EXPECT_EQ(TakeSheet(source, 3), Nums({3, 6}));
    EXPECT_TRUE(source.NextNumber().isEmpty()); // the stack is done
    EXPECT_TRUE(source.NextNumber().isEmpty());

    // Both strings are preset to x, so the check below shows that PadRange clears them when it
    // fails.
    QString first = QStringLiteral("x"), last = QStringLiteral("x");
    EXPECT_FALSE(source.PadRange(3, first, last)); // past the last pad: no title
    EXPECT_TRUE(first.isEmpty() && last.isEmpty());
    EXPECT_FALSE(source.PadRange(-1, first, last));
}

TEST(NumGenSingleTest, ShortSheetDoesNotSkipNumbers)
{
    // The last stack of a 31-number pool printed 10 to a sheet in stacks of 2: numbers 21..31.
    TBKPoolList pools;
    // Serials 21 to 31 are 11 numbers. With 10 positions and pads of 2, only six positions get a
    // pad: 21-22, 23-24, ... 29-30 and 31-31.
    pools.push_back(Pool(21, 31));
    TBKNumGenUniversal source(std::move(pools), 10, 2);
    EXPECT_EQ(TakeTitleSheet(source, 10).size(), 6); // pads 21-22 ... 31-31, no empty titles
    EXPECT_EQ(TakeSheet(source, 10), Nums({21, 23, 25, 27, 29, 31}));
    // After the first sheet the position is back at 0 and the sheet count is 2, with the title
    // sheet counting as one.
    EXPECT_EQ(source.Position(), 0);
    EXPECT_EQ(source.Sheet(), 2);
    EXPECT_EQ(TakeSheet(source, 10), Nums({22, 24, 26, 28, 30}));
}

TEST(NumGenSingleTest, StackSourceRunsOnAcrossPools)
{
    // Ten numbers are dealt over 2 positions in pads of 5. Position 0 takes serials 1..4 of series
    // 0 and runs on into serial 1 of series 1, while position 1 takes serials 2..6 of series 1.
    TBKNumGenUniversal source = Stack({4, 6}, 2, 5);
    EXPECT_EQ(source.TotalCount(), 10);
    QStringList position0, position1;
    std::vector<int> activePools;
    for (int sheet = 0; sheet < 5; ++sheet) {
        position0 << source.NextNumber();
        activePools.push_back(source.ActivePool());
        position1 << source.NextNumber();
        activePools.push_back(source.ActivePool());
        source.EndSheet();
    }
    EXPECT_EQ(position0, (QStringList{Num(1, 0), Num(2, 0), Num(3, 0), Num(4, 0), Num(1, 1)}));
    EXPECT_EQ(position1, Nums({2, 3, 4, 5, 6}, 1));
    // The active pool follows the number just dealt. It is pool 0 for position 0 until that pool
    // runs out on the fifth sheet, and pool 1 otherwise.
    EXPECT_EQ(activePools, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 1, 1}));
    // NumberAt counts from 1, so 0 and 11 fall outside the ten numbers.
    EXPECT_EQ(source.NumberAt(0), QString());
    EXPECT_EQ(source.NumberAt(11), QString());
}

TEST(NumGenSingleTest, SinglePoolSource)
{
    TBKNumGenSingle one(Num(5), Num(5), TRecordIds{});
    EXPECT_EQ(one.NextNumber(), Num(5));
    // After its only number the source stays empty, yet Current still reports the last number
    // dealt.
    EXPECT_EQ(one.NextNumber(), QString());
    EXPECT_EQ(one.NextNumber(), QString());
    EXPECT_EQ(one.Current(), Num(5));

    // The range 9999999997 to 9999999999 ends on its series' last serial, and NumberAt counts from
    // 1 here as well.
    TBKNumGenSingle three(Num(9999999997), Num(9999999999), TRecordIds{});
    EXPECT_EQ(three.Count(), 3);
    EXPECT_EQ(three.NumberAt(0), QString());
    EXPECT_EQ(three.NumberAt(3), Num(9999999999));
    EXPECT_EQ(three.NumberAt(4), QString());
    EXPECT_EQ(three.NextNumber(), Num(9999999997));
    EXPECT_EQ(three.NextNumber(), Num(9999999998));
    EXPECT_EQ(three.NextNumber(), Num(9999999999));
    EXPECT_EQ(three.NextNumber(), QString()); // the series' last serial ends it
    EXPECT_TRUE(three.Sample().isEmpty());
    QString first, last;
    EXPECT_FALSE(three.PadRange(0, first, last)); // a single pool has no pads
}

TEST(NumGenSingleTest, CountsBeyond32BitsRaiseRangeError)
{
    // 0 to 3000000000 is 3000000001 numbers, which exceeds 32 bits. Each 2000000000 pool fits on
    // its own, but their 4000000000 total does not, so TotalCount throws.
    EXPECT_THROW(Pool(0, 3000000000)->Count(), ERangeError);
    TBKNumGenUniversal source = Stack({2000000000, 2000000000}, 1, 1);
    EXPECT_THROW(source.TotalCount(), ERangeError);
}

TEST(NumGenSingleTest, SampleSourceAnswersOneNumber)
{
    // A fixed seed keeps the sampled number the same on every run.
    QRandomGenerator random(7);
    TBKNumGen sample(random);
    const QString number = sample.NextNumber();
    EXPECT_EQ(number.size(), 22);
    EXPECT_TRUE(std::all_of(number.begin(), number.end(), [](QChar c) { return c.isDigit(); }));
    // The sample source repeats its one number at every place and has no pads for a title sheet.
    EXPECT_EQ(TakeSheet(sample, 3), (QStringList{number, number, number}));
    EXPECT_TRUE(TakeTitleSheet(sample, 3).isEmpty());
}

// Random pools printed as the print action makes its sequential jobs (one job per stack of
// sheets, or one per pool): every number is printed exactly once, and each pad's title
// names exactly the numbers piled at its position.
TEST(NumGenSingleTest, EveryNumberIsPrintedOnceAndPadsMatchTheirTitles)
{
    QRandomGenerator random(11);
    for (int round = 0; round < 500; ++round) {
        const int count = random.bounded(1, 90);
        const int perSheet = random.bounded(1, 9);
        // Half the rounds use height 0, meaning no stacks, and the others pile 1 to 6 sheets per
        // stack.
        const int height = random.bounded(2) == 1 ? random.bounded(1, 7) : 0; // 0: no stacks
        const bool titles = random.bounded(2) == 1;
        const int base = random.bounded(0, 1000);
        SCOPED_TRACE(QStringLiteral("%1 numbers, %2 per sheet, stacks of %3, titles %4")
                         .arg(count)
                         .arg(perSheet)
                         .arg(height)
                         .arg(titles)
                         .toStdString());

        struct Job
        {
            int firstOffset, lastOffset, positions, padLength, sheets;
        };
        std::vector<Job> jobs;
        // Sheets are rounded up: 25 numbers at 4 per sheet need (25 + 3) / 4 = 7.
        const int sheets = (count + perSheet - 1) / perSheet;
        if (height == 0) {
            // Without stacks there is one job: one position whose single pad covers the whole
            // range.
            jobs.push_back({0, count - 1, 1, count, sheets});
        } else {
            // Each stack covers height x perSheet numbers. With 25 numbers, 4 per sheet and stacks
            // of 3, stacks = (7 + 2) / 3 = 3, covering offsets 0-11, 12-23 and 24.
            const int stacks = (sheets + height - 1) / height;
            for (int k = 1; k <= stacks; ++k) {
                const int firstOffset = (k - 1) * height * perSheet;
                int lastOffset = k * height * perSheet - 1;
                int stackSheets = height;
                if (lastOffset >= count) {
                    lastOffset = count - 1;
                    // A short last stack is clipped to the range and its sheets rounded up, so
                    // offsets 24 to 24 give (24 - 24 + 4) / 4 = 1 sheet.
                    stackSheets = (lastOffset - firstOffset + perSheet) / perSheet;
                }
                // A stack job has one position per place and pads as long as its sheet count, so
                // each position's pad is the pile under it.
                jobs.push_back({firstOffset, lastOffset, perSheet, stackSheets, stackSheets});
            }
        }

        QStringList printed;
        for (const Job &job : jobs) {
            TBKPoolList pools;
            pools.push_back(Pool(base + job.firstOffset, base + job.lastOffset));
            TBKNumGenUniversal source(std::move(pools), job.positions, job.padLength);
            // The title sheet is taken first, ahead of the number sheets, in the order it would be
            // printed.
            const QStringList pads = titles ? TakeTitleSheet(source, perSheet) : QStringList();
            std::vector<QStringList> piles(static_cast<std::size_t>(perSheet));
            for (int s = 0; s < job.sheets; ++s) {
                const QStringList numbers = TakeSheet(source, perSheet);
                for (qsizetype k = 0; k < numbers.size(); ++k)
                    piles[static_cast<std::size_t>(k)] << numbers[k];
                printed << numbers;
            }
            if (!titles)
                continue;
            if (job.positions == 1) { // one pool, one pad
                ASSERT_EQ(pads, QStringList{Num(base + job.firstOffset) + u'-' + Num(base + job.lastOffset)});
                continue;
            }
            for (qsizetype k = 0; k < perSheet; ++k) {
                const QStringList &pile = piles[static_cast<std::size_t>(k)];
                // Pads list only positions that have one, so the non-empty piles must be exactly
                // the first pads.size() positions.
                ASSERT_EQ(k < pads.size(), !pile.isEmpty()) << "position " << k;
                for (qsizetype i = 0; i < pile.size(); ++i)
                    ASSERT_EQ(RecipeSerialPart(pile[i]), RecipeSerialPart(pile.front()) + i) << "position " << k;
                if (!pile.isEmpty()) {
                    ASSERT_EQ(pads[k], pile.front() + u'-' + pile.back()) << "position " << k;
                }
            }
        }
        QStringList expected;
        for (int i = 0; i < count; ++i)
            expected << Num(base + i);
        printed.sort();
        // Sorting and comparing with base..base+count-1 shows every number printed once and
        // nothing else printed.
        ASSERT_EQ(printed, expected);
    }
}
