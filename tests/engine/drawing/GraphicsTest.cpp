/*
 * Checks the text-drawing helpers against a recording canvas that logs each text call with its
 * rectangle and font, and once against a real image. DrawFittedText sizes a single string to a
 * rectangle, optionally under a height cap, and then aligns it. DrawTextBlock stacks lines in one
 * of two ways: at given per-line heights, or at one common height found from the rectangle and the
 * cap. Several tests also check that the canvas font is the same after the call as it was before.
 */
#include "engine/drawing/bkGraphics.h"
#include "platform/canvas/PainterCanvas.h"
#include "tests/support/RecordingCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

// The recording canvas measures a text as (characters x height) div 2 wide and one height high.

TEST(GraphicsTest, CenterOffsetAndRectIsZero)
{
    // The expected values are the first bound plus (second bound − first − size), divided with
    // truncation. For example 0 + (10 − 4) / 2 = 3, and for size 15 the spare of −5 gives −2, so
    // an oversized item starts before the low bound.
    EXPECT_EQ(CenterOffset(4, 0, 10), 3);
    EXPECT_EQ(CenterOffset(3, 0, 10), 3); // odd spare: toward the low bound
    EXPECT_EQ(CenterOffset(15, 0, 10), -2);
    // With the bounds reversed the result is 11 + (0 − 11 − 4) / 2 = 11 − 7 = 4 rather than 3, so
    // the order of the bounds changes the result.
    EXPECT_EQ(CenterOffset(4, 11, 0), 4); // bounds given high first
    EXPECT_EQ(CenterOffset(10, 100, 200), 145);

    // Only the all-zero rectangle counts as zero; setting any single field, even to a negative
    // bottom, makes it non-zero.
    EXPECT_TRUE(RectIsZero(TRect{}));
    for (const TRect &r : {TRect{1, 0, 0, 0}, TRect{0, 1, 0, 0}, TRect{0, 0, 1, 0}, TRect{0, 0, 0, -1}})
        EXPECT_FALSE(RectIsZero(r));
}

TEST(GraphicsTest, FittedTextStartsAtRectangleOrCap)
{
    struct Case
    {
        int maxHeight, expected;
    } cases[] = {{30, 30}, {60, 50}, {0, 50}, {-5, 50}};
    // The rectangle is 50 high, and "Rp" at height 50 is only 50 wide, so width never limits here.
    // A cap of 30 wins, a cap of 60 is larger than the rectangle so 50 wins, and a zero or
    // negative cap means no cap.
    for (const Case &c : cases) {
        RecordingCanvas canvas;
        DrawFittedText(canvas, TRect{0, 0, 1000, 50}, QStringLiteral("Rp"), c.maxHeight, 0, 0);
        ASSERT_EQ(canvas.Of(RecordingCanvas::Text).size(), 1u);
        EXPECT_EQ(canvas.Calls()[0].font.Height, c.expected) << c.maxHeight;
    }
}

TEST(GraphicsTest, FittedTextShrinksToTheWidthAndRestoresTheFont)
{
    RecordingCanvas canvas;
    canvas.Font = TCanvasFont{QStringLiteral("Arial"), 17, fsItalic, EASTEUROPE_CHARSET, Qt::black};
    // The height starts at the rectangle's 50 and drops until the text fits. Eight characters at
    // height h are 4h wide, so the largest height that fits in 100 is 25.
    DrawFittedText(canvas, TRect{0, 0, 100, 50}, QStringLiteral("abcdefgh"), 0, 0, 0); // 4 x height <= 100
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].font.Height, 25);
    // The drawn text keeps the caller's italic style. Afterwards the canvas has the height, name
    // and style it had before the call.
    EXPECT_EQ(canvas.Calls()[0].font.Style, fsItalic);
    EXPECT_EQ(canvas.Font.Height, 17);
    EXPECT_EQ(canvas.Font.Name, QStringLiteral("Arial"));
    EXPECT_EQ(canvas.Font.Style, fsItalic);
}

TEST(GraphicsTest, FittedTextThatCannotBeSizedDrawsNothing)
{
    const TRect cases[] = {
        {0, 10, 100, 10}, // zero height
        {0, 10, 100, 5},  // negative height
        {0, 0, 0, 20},    // no width: not even height 1 fits
    };
    // Each case gives up before drawing: either the rectangle offers no positive start height, or,
    // with zero width, even height 1 makes "abc" 3 × 1 / 2 = 1 wide. Either way the canvas height
    // of 12 is left untouched.
    for (const TRect &r : cases) {
        RecordingCanvas canvas;
        canvas.Font.Height = 12;
        DrawFittedText(canvas, r, QStringLiteral("abc"), 0, 1, 1);
        EXPECT_TRUE(canvas.Calls().empty());
        EXPECT_EQ(canvas.Font.Height, 12);
    }
}

TEST(GraphicsTest, FittedTextAlignment)
{
    // Text "ab" at height 4 is 4 wide and 4 high in the rectangle (10, 0)-(110, 11).
    struct Case
    {
        int hAlign, vAlign, x, y;
    } cases[] = {
        {0, 0, 10, 0}, {1, 0, 58, 0}, {2, 0, 106, 0}, {0, 1, 10, 4}, // odd spare height: extra unit above
        {0, 2, 10, 7},
    };
    // Centring across gives 10 + (100 − 4) / 2 = 58, and right alignment gives 110 − 4 = 106.
    // Centring down splits the spare 7 as 4 above and 3 below, and bottom alignment gives 11 − 4 =
    // 7.
    for (const Case &c : cases) {
        RecordingCanvas canvas;
        DrawFittedText(canvas, TRect{10, 0, 110, 11}, QStringLiteral("ab"), 4, c.hAlign, c.vAlign);
        ASSERT_EQ(canvas.Calls().size(), 1u);
        EXPECT_EQ(canvas.Calls()[0].rect.Left, c.x) << c.hAlign << "/" << c.vAlign;
        EXPECT_EQ(canvas.Calls()[0].rect.Top, c.y) << c.hAlign << "/" << c.vAlign;
    }
}

TEST(GraphicsTest, TextBlockWithLineHeights)
{
    RecordingCanvas canvas;
    canvas.Font.Height = 9;
    canvas.Font.Style = fsUnderline;
    const QStringList lines{QStringLiteral("ab"), QStringLiteral("hidden"), QStringLiteral("negative"),
                            QStringLiteral("abcd"), QStringLiteral("abcdefghij")};
    // Line 2 has height 0 (no space), line 3 a negative height (not drawn, yet counted).
    DrawTextBlock(canvas, TRect{0, 0, 100, 200}, lines, {fsBold, 0, fsItalic, fsItalic, 0}, 5, {10, 0, -10, 20, 40});
    // total = 11 + 0 + 11 + 22 + 43 = 87; first line at (200 - 87) div 2 = 56
    const auto texts = canvas.Of(RecordingCanvas::Text);
    // Only three texts are drawn, because the zero-height and negative-height lines are skipped.
    // "abcd" starts at 67 = 56 + 11, right after the first line. So the negative line adds to the
    // total used for centring but takes no place between the drawn lines.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, QStringLiteral("ab"));
    EXPECT_EQ(texts[0].rect, (TRect{45, 56, 55, 66}));
    // The line's own style replaces the canvas underline instead of adding to it. Widths follow
    // the recording rule: 10 at height 10 is centred as 45..55, and 40 at height 20 as 30..70.
    EXPECT_EQ(texts[0].font.Style, fsBold);
    EXPECT_EQ(texts[1].text, QStringLiteral("abcd"));
    EXPECT_EQ(texts[1].rect, (TRect{30, 67, 70, 87}));
    EXPECT_EQ(texts[1].font.Style, fsItalic);
    // Wider than the rectangle: full size, centred, overhanging both sides (MaxHeight unused).
    EXPECT_EQ(texts[2].rect, (TRect{-50, 89, 150, 129}));
    EXPECT_EQ(canvas.Font.Height, 9);
    EXPECT_EQ(canvas.Font.Style, fsUnderline);
}

TEST(GraphicsTest, TextBlockWithCommonHeight)
{
    RecordingCanvas canvas;
    const QStringList lines{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // h = Round(100 / 2.92) = 34, gap = Round(-1.36) = -1, block 100 high
    DrawTextBlock(canvas, TRect{0, 20, 200, 120}, lines, {0, fsBold, 0}, 50);
    const auto texts = canvas.Of(RecordingCanvas::Text);
    ASSERT_EQ(texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The tops advance by 33, which is the common height 34 plus the gap of −1. Since 3 × 34 −
        // 2 = 100 fills the rectangle exactly, the block starts at its top, 20. Each one-letter
        // line is 17 wide.
        EXPECT_EQ(texts[i].rect.Top, 20 + 33 * i);
        EXPECT_EQ(texts[i].font.Height, 34);
        EXPECT_EQ(texts[i].rect.Left, CenterOffset(17, 0, 200));
    }
    EXPECT_EQ(texts[1].font.Style, fsBold);
    // The third line is plain again, so a bold entry applies to its own line only.
    EXPECT_EQ(texts[2].font.Style, 0);
}

TEST(GraphicsTest, TextBlockCommonHeightFitsEveryLine)
{
    RecordingCanvas canvas;
    // Start at Round(100 / 1.96) = 51; "aaaa" fits at 50, the long line only at 20,
    // and that height carries: both lines at 20, gap -1, block 39 high centred.
    DrawTextBlock(canvas, TRect{0, 0, 100, 100}, {QStringLiteral("aaaa"), QStringLiteral("aaaaaaaaaa")}, {0, 0}, 100);
    const auto texts = canvas.Of(RecordingCanvas::Text);
    ASSERT_EQ(texts.size(), 2u);
    // The block is 39 high, so its top is (100 − 39) / 2 = 30. "aaaa" at height 20 is 40 wide and
    // is centred as 30..70. The second line starts at 50 − 1 = 49, and its width of 100 fills the
    // rectangle.
    EXPECT_EQ(texts[0].rect, (TRect{30, 30, 70, 50}));
    EXPECT_EQ(texts[1].rect, (TRect{0, 49, 100, 69}));

    canvas.Clear();
    // A single line has no gap, so the start height is the full 100 and the cap of 30 wins.
    DrawTextBlock(canvas, TRect{0, 0, 100, 100}, {QStringLiteral("a")}, {0}, 30); // cap applies
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].font.Height, 30);
}

TEST(GraphicsTest, TextBlockThatCannotBeSizedDrawsNothing)
{
    struct Case
    {
        TRect r;
        int maxHeight;
        QStringList lines;
    } cases[] = {
        {{0, 50, 100, 50}, 20, {QStringLiteral("a")}},
        {{0, 50, 100, 40}, 20, {QStringLiteral("a")}},
        {{0, 0, 100, 100}, 0, {QStringLiteral("a")}},
        {{0, 0, 100, 100}, -3, {QStringLiteral("a")}},
        {{0, 0, 100, 100}, 20, {}},
    };
    for (const Case &c : cases) {
        RecordingCanvas canvas;
        canvas.Font.Height = 12;
        // In this mode a cap of zero or below draws nothing, unlike DrawFittedText, where such a
        // cap means no cap at all. An empty list of lines also draws nothing.
        DrawTextBlock(canvas, c.r, c.lines, {0}, c.maxHeight);
        EXPECT_TRUE(canvas.Calls().empty());
        EXPECT_EQ(canvas.Font.Height, 12);
    }
}

TEST(GraphicsTest, TextBlockWithShortStyleAndHeightLists)
{
    // Missing entries read as plain style and height 0; nothing past the ends is read.
    RecordingCanvas canvas;
    DrawTextBlock(canvas, TRect{0, 0, 100, 100}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                  {fsBold}, 30, {10, 12});
    const auto texts = canvas.Of(RecordingCanvas::Text);
    // The third line has no height entry, so it reads as 0 and is not drawn. The second line has
    // no style entry, so it reads as plain.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].font.Style, fsBold);
    EXPECT_EQ(texts[1].font.Style, 0);

    canvas.Clear();
    DrawTextBlock(canvas, TRect{0, 0, 100, 100}, {QStringLiteral("a"), QStringLiteral("b")}, {}, 30);
    // With no height list the block uses a common height, and an empty style list still lets both
    // lines be drawn.
    EXPECT_EQ(canvas.Of(RecordingCanvas::Text).size(), 2u);
}

TEST(GraphicsTest, FittedTextOnARealDeviceStaysInside)
{
    QImage image(400, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    const TRect r{20, 30, 220, 70};
    {
        // The painter ends when this scope closes, so the pixels are read only after all drawing
        // has reached the image.
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        DrawFittedText(canvas, r, QStringLiteral("Dane i podpis osoby uprawnionej"), 0, 1, 1);
    }
    // This finds the bounding box of every non-white pixel, with right and bottom exclusive. If
    // nothing were drawn, left would stay above right and the width check would fail.
    int left = image.width(), right = 0, top = image.height(), bottom = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x);
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
    EXPECT_GE(left, r.Left);
    EXPECT_LE(right, r.Right);
    // The rectangle is 200 wide, so the ink must span more than 180 pixels.
    EXPECT_GT(right - left, r.Width() * 9 / 10); // shrunk only as far as needed
    EXPECT_GE(top, r.Top);
    EXPECT_LE(bottom, r.Bottom);
}
