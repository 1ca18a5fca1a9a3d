/*
 * Tests the runtime helpers. Round sends halves to the even neighbour and throws when out of
 * range. Narrowing, division and remainder are checked and throw instead of overflowing.
 * TLocalTimes::FromStored turns stored date-time texts into QDateTimes in a fixed time zone,
 * across both clock changes, with a second pass run from the offsets it has kept.
 */
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Numeric.h"
#include "tests/support/TimeZone.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Round, HalvesGoToTheEvenNeighbour)
{
    const struct
    {
        double in;
        std::int64_t out;
    } cases[] = {
        {0.5, 0},   {1.5, 2},   {2.5, 2},    {3.5, 4},    {-0.5, 0},
        {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {1e15 + 0.5, 1000000000000000},
    };
    // Halves go to the even neighbour and everything else to the nearest: 2.5 gives 2, 3.5 gives 4
    // and 2.5001 gives 3. 1e15 + 0.5 is still exact in a double, so it tests a half at large
    // magnitude.
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.in), c.out) << c.in;
    // 1e30 lies beyond a 64-bit integer, so Round throws.
    EXPECT_THROW(Round(1e30), ERangeError);
}

TEST(CheckedArithmetic, NarrowingAndDivisionAreChecked)
{
    EXPECT_EQ(CheckedNarrow(2147483647), 2147483647);
    EXPECT_THROW(CheckedNarrow(2147483648LL), ERangeError);
    EXPECT_THROW(CheckedNarrow(-2147483649LL), ERangeError);
    // Division truncates toward zero: −7 / 2 is −3, and the remainder −1 takes the dividend's
    // sign.
    EXPECT_EQ(CheckedDiv(-7, 2), -3);
    EXPECT_EQ(CheckedMod(-7, 2), -1);
    EXPECT_THROW(CheckedDiv(1, 0), EDivByZero);
    EXPECT_THROW(CheckedMod(1, 0), EDivByZero);
    // The smallest int64 divided by −1 has no representable result and throws, while its remainder
    // is simply 0.
    EXPECT_THROW(CheckedDiv(std::numeric_limits<std::int64_t>::min(), -1), ERangeError);
    EXPECT_EQ(CheckedMod(std::numeric_limits<std::int64_t>::min(), -1), 0);
}

TEST(LocalTimes, StoredDateTimesAsTheSystemMakesThemAcrossClockChanges)
{
    // The zone is fixed for the test's lifetime, so the clock changes fall where the cases expect
    // them.
    const ScopedTimeZone zone("Europe/Warsaw");
    TLocalTimes times;
    const struct
    {
        const char *text;
        QDate date;
        QTime time;
        QTime skippedTo = {}; // a wall time the clock skipped: the local time of its instant
    } cases[] = {
        {"2026-03-01 08:30:00", {2026, 3, 1}, {8, 30}},
        {"2026-03-01 08:59:59.250", {2026, 3, 1}, {8, 59, 59, 250}},
        {"2026-03-01T23:00:01", {2026, 3, 1}, {23, 0, 1}},
        {"2026-07-15 12:00:00", {2026, 7, 15}, {12, 0}},                            // summer time
        {"2026-03-29 02:30:00", {2026, 3, 29}, {2, 30}, {3, 30}},                   // the hour skipped in spring
        {"2024-03-31 02:00:00.500", {2024, 3, 31}, {2, 0, 0, 500}, {3, 0, 0, 500}}, // its first moment
        {"2026-10-25 02:30:00", {2026, 10, 25}, {2, 30}},                           // the hour met twice in autumn
        {"2026-10-25 03:30:00", {2026, 10, 25}, {3, 30}},
    };
    for (int pass = 0; pass < 2; ++pass) { // the second pass from the kept offsets
        for (const auto &c : cases) {
            const QDateTime made = times.FromStored(QString::fromLatin1(c.text));
            if (c.skippedTo.isValid()) {
                // Read as stored, at the instant the same wall time moved past the gap names.
                ASSERT_TRUE(made.isValid()) << c.text;
                EXPECT_EQ(made.date(), c.date) << c.text;
                EXPECT_EQ(made.time(), c.time) << c.text;
                EXPECT_EQ(made, QDateTime(c.date, c.skippedTo)) << c.text;
                EXPECT_EQ(made.toLocalTime().time(), c.skippedTo) << c.text;
                continue;
            }
            // Every other case must equal what QDateTime itself builds from the same date and
            // time, to the millisecond. In the hour met twice in autumn, that means the same one
            // of the two instants the system picks.
            const QDateTime system(c.date, c.time);
            EXPECT_EQ(made, system) << c.text;
            EXPECT_EQ(made.toMSecsSinceEpoch(), system.toMSecsSinceEpoch()) << c.text;
            // Date and time are compared only when the system keeps the wall time as given.
            if (system.isValid() && system.time() == c.time) {
                EXPECT_EQ(made.date(), c.date) << c.text;
                EXPECT_EQ(made.time(), c.time) << c.text;
            }
        }
    }
    // Each text must give an invalid result: empty, date only, month 13, no seconds, a one-digit
    // hour with trailing text, and letters in the year.
    for (const char *bad :
         {"", "2026-03-01", "2026-13-01 08:30:00", "2026-03-01 08:30", "2026-03-01 8:30:00x", "abcd-03-01 08:30:00"})
        EXPECT_FALSE(times.FromStored(QString::fromLatin1(bad)).isValid()) << bad;
}
