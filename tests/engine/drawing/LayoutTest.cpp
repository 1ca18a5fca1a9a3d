/*
 * Checks ComputeLayout, which places a number of equal blanks on a page in rows and columns.
 * Alignment values 0, 1 and 2 mean low, centre and high, each way. The spare space can optionally
 * be spread evenly. Positions come back row by row, and a count of 0 asks for as many blanks as
 * fit. A layout that cannot be met returns an empty list: sizes that cannot be used at all are
 * reported in one error box, while other empty results stay silent.
 */
#include "engine/drawing/bkLayout.h"
#include "tests/support/ScriptedDialogs.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct LayoutCase
{
    const char *name;
    std::uint8_t hAlign, vAlign;
    int pageHeight, pageWidth, blankHeight, blankWidth, count;
    bool eqSpaceH, eqSpaceV;
    TPositionList expected;
};

// The positions as text, for readable failures.
std::string Text(const TPositionList &positions)
{
    std::string text;
    for (const TPosition &p : positions)
        text += "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
    return text;
}

} // namespace

// Centred, the odd spare of 111 across puts 56 before the blank, while the odd spare of 87 down
// puts 43 above it. Spread across, the spare 12 becomes three gaps of 4 when centred, and two gaps
// of 6 when left or right aligned. Spread down, the spare 99 gives gaps of 33 when centred, or 49
// between the blanks and 50 at the far end when top or bottom aligned.
TEST(LayoutTest, PlacesBlanks)
{
    // An A4 page (210 x 297) with blanks of 99 x 210, and pages where three blanks fit in a row.
    const LayoutCase cases[] = {
        {"left/top", 0, 0, 297, 210, 210, 99, 2, false, false, {{0, 0}, {99, 0}}},
        {"as many as fit", 0, 0, 297, 210, 210, 99, 0, false, false, {{0, 0}, {99, 0}}},
        {"one more than fits", 0, 0, 297, 210, 210, 99, 3, false, false, {}},
        {"centred", 1, 1, 297, 210, 210, 99, 1, false, false, {{56, 43}}},
        {"centred, spread across", 1, 1, 297, 210, 210, 99, 2, true, false, {{4, 43}, {107, 43}}},
        {"left, spread across", 0, 0, 297, 210, 210, 99, 2, true, false, {{0, 0}, {105, 0}}},
        {"right, spread across", 2, 0, 297, 210, 210, 99, 2, true, false, {{6, 0}, {111, 0}}},
        // Three columns, five blanks: the short last row keeps right, or is centred on its own.
        {"right", 2, 0, 200, 300, 100, 100, 5, false, false, {{0, 0}, {100, 0}, {200, 0}, {100, 100}, {200, 100}}},
        {"centre", 1, 0, 200, 300, 100, 100, 5, false, false, {{0, 0}, {100, 0}, {200, 0}, {50, 100}, {150, 100}}},
        {"top, spread down", 0, 0, 297, 210, 99, 210, 2, false, true, {{0, 0}, {0, 148}}},
        {"centre, spread down", 0, 1, 297, 210, 99, 210, 2, false, true, {{0, 33}, {0, 165}}},
        {"bottom, spread down", 0, 2, 297, 210, 99, 210, 2, false, true, {{0, 50}, {0, 198}}},
        {"bottom", 0, 2, 297, 210, 99, 210, 2, false, false, {{0, 99}, {0, 198}}},
        {"blank wider than the page", 0, 0, 297, 210, 210, 211, 0, false, false, {}},
        {"blank higher than the page", 0, 0, 297, 210, 298, 99, 1, false, false, {}},
        {"zero page", 1, 1, 0, 0, 210, 99, 0, true, true, {}},
        {"negative count", 1, 1, 297, 210, 210, 99, -1, true, true, {}},
    };
    auto dialogs = ScriptedDialogs::Install(); // any message box fails the test
    // No case may show a box. So a blank larger than the page, a zero page or a negative count
    // each yield an empty list silently.
    for (const LayoutCase &c : cases) {
        EXPECT_EQ(Text(ComputeLayout(c.hAlign, c.vAlign, c.pageHeight, c.pageWidth, c.blankHeight, c.blankWidth,
                                     c.count, c.eqSpaceH, c.eqSpaceV)),
                  Text(c.expected))
            << c.name;
    }
}

TEST(LayoutTest, ManyBlanksSortRowByRow)
{
    // 3 columns and 4 rows, centred both ways with even spacing:
    // gapH = (700 - 600) div 4 = 25, gapV = (900 - 800) div 5 = 20.
    const TPositionList positions = ComputeLayout(1, 1, 900, 700, 200, 200, 0, true, true);
    // Indexes 0 to 2 form the first row, so index 3 starts the second row at y = 20 + 200 + 20 =
    // 240. The last blank is at x = 25 + 2 × 225 = 475 and y = 20 + 3 × 220 = 680.
    ASSERT_EQ(positions.size(), 12u);
    EXPECT_EQ(positions[0], (TPosition{25, 20}));
    EXPECT_EQ(positions[1], (TPosition{250, 20}));
    EXPECT_EQ(positions[3], (TPosition{25, 240}));
    EXPECT_EQ(positions[11], (TPosition{475, 680}));
}

TEST(LayoutTest, UnusableSizesAreReported)
{
    struct Case
    {
        const char *name;
        int pageHeight, pageWidth, blankHeight, blankWidth;
    } cases[] = {
        {"zero blank width", 297, 210, 210, 0},
        {"zero blank height", 297, 210, 0, 99},
        {"negative blank", 297, 210, -210, 99},
        {"negative page", -297, 210, 210, 99},
        {"capacity beyond 32 bits", 2000000000, 2000000000, 1, 1},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh dialog script that answers the single OK box, and the message
        // count shows each case is reported exactly once. A negative page is reported here, while
        // a zero page in the other test stays silent. A page of 2,000,000,000 by 2,000,000,000
        // with unit blanks has a capacity too large for 32 bits.
        auto dialogs = ScriptedDialogs::Install();
        dialogs->Answer(mbOK);
        EXPECT_TRUE(ComputeLayout(1, 1, c.pageHeight, c.pageWidth, c.blankHeight, c.blankWidth, 0, true, true).empty())
            << c.name;
        ASSERT_EQ(dialogs->Messages().size(), 1u) << c.name;
        const MessageRequest &box = dialogs->Messages()[0].request;
        EXPECT_EQ(box.caption, QStringLiteral("Uwaga"));
        EXPECT_EQ(box.icon, MsgIcon::Error);
        EXPECT_EQ(box.buttons, MsgButtons(mbOK));
        EXPECT_FALSE(box.text.isEmpty());
    }
}
