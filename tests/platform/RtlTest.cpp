#include "platform/rtl/Numeric.h"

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
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.in), c.out) << c.in;
    EXPECT_THROW(Round(1e30), ERangeError);
}

TEST(CheckedArithmetic, NarrowingAndDivisionAreChecked)
{
    EXPECT_EQ(CheckedNarrow(2147483647), 2147483647);
    EXPECT_THROW(CheckedNarrow(2147483648LL), ERangeError);
    EXPECT_THROW(CheckedNarrow(-2147483649LL), ERangeError);
    EXPECT_EQ(CheckedDiv(-7, 2), -3);
    EXPECT_EQ(CheckedMod(-7, 2), -1);
    EXPECT_THROW(CheckedDiv(1, 0), EDivByZero);
    EXPECT_THROW(CheckedMod(1, 0), EDivByZero);
    EXPECT_THROW(CheckedDiv(std::numeric_limits<std::int64_t>::min(), -1), ERangeError);
    EXPECT_EQ(CheckedMod(std::numeric_limits<std::int64_t>::min(), -1), 0);
}
