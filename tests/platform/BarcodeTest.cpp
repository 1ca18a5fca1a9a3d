#include "platform/barcode/Barcode.h"
#include "platform/canvas/PainterCanvas.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/PaintImage.h"
#include "tests/support/RecordingCanvas.h"

#include <QImage>
#include <QPainter>

#include <cmath>

#include <gtest/gtest.h>

namespace {

constexpr int kMargin = 40; // quiet zone around the bars for the reader

// Draws the barcode into a target of the given size on a white image with a margin
// and reads it back.
QStringList DrawAndRead(TBarcodeType type, const QString &text, int width, int height = 60)
{
    return ReadBarcodes(PaintOnWhite(QSize(width + 2 * kMargin, height + 2 * kMargin), [&](TCanvas &canvas) {
        DrawBarcode(canvas, TRect{kMargin, kMargin, kMargin + width, kMargin + height}, type, text);
    }));
}

QString Pairs00To99()
{
    QString digits;
    for (int i = 0; i < 100; ++i)
        digits += QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return digits;
}

} // namespace

TEST(BarcodeTest, OnlyDigitsAreAccepted)
{
    for (const char *text : {"12a4", "12 34", "-123", "١٢٣", "12.0"}) {
        for (TBarcodeType type : {bcCode128C, bcCode_2_5_interleaved}) {
            try {
                EncodeBarcode(type, QString::fromUtf8(text));
                ADD_FAILURE() << "accepted " << text;
            } catch (const Exception &e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Barcode must be numeric")) << text;
            }
        }
    }
    // Blanks at either end are trimmed before the check.
    EXPECT_EQ(EncodeCode128C(QStringLiteral(" 1234\t\r\n")).Elements, EncodeCode128C(QStringLiteral("1234")).Elements);
    EXPECT_EQ(EncodeInterleaved2of5(QStringLiteral("  1234 ")).Elements,
              EncodeInterleaved2of5(QStringLiteral("1234")).Elements);
}

TEST(BarcodeTest, NaturalWidths)
{
    struct Case
    {
        const char *text;
        int code128;     // start, one symbol per pair, check, stop (13)
        int interleaved; // start 4, 14 per complete pair, stop 4
    } cases[] = {
        {"", 11 * 2 + 13, 8},
        {"7", 11 * 3 + 13, 8},
        {"12", 11 * 3 + 13, 8 + 14},
        {"123456785", 11 * 7 + 13, 8 + 4 * 14},
        {"0123456789012345678901", 11 * 13 + 13, 8 + 11 * 14},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EncodeCode128C(QString::fromLatin1(c.text)).Width(), c.code128) << c.text;
        EXPECT_EQ(EncodeInterleaved2of5(QString::fromLatin1(c.text)).Width(), c.interleaved) << c.text;
    }
}

TEST(BarcodeTest, OddDigitCounts)
{
    // Code 128 C reads an odd count with a leading zero; Interleaved 2 of 5 drops the last digit.
    EXPECT_EQ(EncodeCode128C(QStringLiteral("12345")).Elements, EncodeCode128C(QStringLiteral("012345")).Elements);
    EXPECT_EQ(EncodeInterleaved2of5(QStringLiteral("1234567")).Elements,
              EncodeInterleaved2of5(QStringLiteral("123456")).Elements);
}

TEST(BarcodeTest, ReaderDecodesCode128C)
{
    struct Case
    {
        QString text;
        QString decoded;
        int width;
    } cases[] = {
        {QStringLiteral("0123456789012345678901"), QStringLiteral("0123456789012345678901"), 3 * 156},
        {QStringLiteral("480123456789012345678"), QStringLiteral("0480123456789012345678"),
         400}, // odd, unequal modules
        {QStringLiteral("12345"), QStringLiteral("012345"), 2 * 79},
        {Pairs00To99(), Pairs00To99(), 2 * (11 * 102 + 13)}, // every symbol value of the set
    };
    for (const Case &c : cases)
        EXPECT_EQ(DrawAndRead(bcCode128C, c.text, c.width), QStringList{c.decoded}) << c.text.toStdString();
}

TEST(BarcodeTest, ReaderDecodesInterleaved2of5)
{
    struct Case
    {
        QString text;
        QString decoded;
        int width;
    } cases[] = {
        {QStringLiteral("21234567850005"), QStringLiteral("21234567850005"), 3 * 106},
        {QStringLiteral("3012345677"), QStringLiteral("3012345677"), 250}, // unequal modules
        {QStringLiteral("123456785"), QStringLiteral("12345678"), 3 * 64}, // odd: last digit has no bars
        {QStringLiteral("01234567899876543210"), QStringLiteral("01234567899876543210"), 2 * 148},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DrawAndRead(bcCode_2_5_interleaved, c.text, c.width), QStringList{c.decoded}) << c.text.toStdString();
}

TEST(BarcodeTest, BarsFillTheTargetExactly)
{
    // A white background over the whole target, then black bars from its left edge to
    // its right edge, scaled by 203 / 90 (not a whole number of units per module).
    RecordingCanvas canvas;
    canvas.Brush = TCanvasBrush{Qt::red, bsClear};
    const TRect target{10, 20, 213, 50};
    const TBarcodePattern pattern = EncodeInterleaved2of5(QStringLiteral("123456"));
    ASSERT_EQ(pattern.Width(), 50);
    DrawBarcode(canvas, target, pattern);

    const auto fills = canvas.Of(RecordingCanvas::Fill);
    ASSERT_EQ(fills.size(), 1u + pattern.Elements.size() / 2 + 1);
    EXPECT_EQ(fills[0].rect, target);
    EXPECT_EQ(fills[0].brush.Color, QColor(Qt::white));
    // Each bar stands within half a unit of its exact place: no drift along the code.
    const double unit = 203.0 / pattern.Width();
    int module = 0;
    std::size_t bar = 1;
    for (std::size_t i = 0; i < pattern.Elements.size(); ++i) {
        if (i % 2 == 0) {
            ASSERT_LT(bar, fills.size());
            EXPECT_EQ(fills[bar].brush.Color, QColor(Qt::black));
            EXPECT_EQ(fills[bar].rect.Top, target.Top);
            EXPECT_EQ(fills[bar].rect.Bottom, target.Bottom);
            EXPECT_LE(std::abs(fills[bar].rect.Left - (target.Left + module * unit)), 0.5);
            EXPECT_LE(std::abs(fills[bar].rect.Right - (target.Left + (module + pattern.Elements[i]) * unit)), 0.5);
            ++bar;
        }
        module += pattern.Elements[i];
    }
    EXPECT_EQ(fills[1].rect.Left, target.Left);
    EXPECT_EQ(fills.back().rect.Right, target.Right);
    // The caller's brush is left as it was.
    EXPECT_EQ(canvas.Brush.Color, QColor(Qt::red));
    EXPECT_EQ(canvas.Brush.Style, bsClear);
}

TEST(BarcodeTest, NonNumericDataDrawsNothing)
{
    RecordingCanvas canvas;
    EXPECT_THROW(DrawBarcode(canvas, TRect{0, 0, 100, 10}, bcCode128C, QStringLiteral("12X4")), EBarcodeError);
    EXPECT_TRUE(canvas.Calls().empty());
}
