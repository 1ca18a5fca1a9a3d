/*
 * Tests the painter-backed canvas pixel by pixel on white images. It checks which pixels lines,
 * rectangles, fills and frames cover, and how clipping and pen and brush styles apply. It also
 * checks how fonts are measured and drawn, and how images and pictures are stretched. Ink and
 * InkBounds turn a painted image into its non-white pixels or their bounding box, so expected
 * shapes are written as coordinates. Rectangles are TRect values with right and bottom outside, as
 * the canvas calls take them.
 */
#include "platform/canvas/PainterCanvas.h"
#include "tests/support/PaintImage.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QTemporaryDir>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Paints on a white 60 x 40 image through the canvas and returns the image.
QImage Paint(const std::function<void(TCanvas &)> &draw, QSize size = QSize(60, 40))
{
    // Every test paints through the shared helper, so each starts from the same white image.
    return PaintOnWhite(size, draw);
}

// A canvas over a small image, for measuring text.
struct MeasuringCanvas
{
    // Members are built in declaration order and destroyed in reverse, so the painter ends before
    // the image it paints on is freed, and the canvas goes before the painter.
    QImage image{10, 10, QImage::Format_RGB32};
    QPainter painter{&image};
    TPainterCanvas canvas{painter};
};

// The pixels that are not white.
Pixels Ink(const QImage &image)
{
    Pixels ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink.insert({x, y});
    return ink;
}

// The bounding box of the ink as (left, top, right, bottom), right and bottom outside.
TRect InkBounds(const QImage &image)
{
    // Starts inverted, so an image with no ink yields left and top at the image size and right and
    // bottom at 0.
    TRect r{image.width(), image.height(), 0, 0};
    for (const auto &[x, y] : Ink(image)) {
        r.Left = std::min(r.Left, x);
        r.Top = std::min(r.Top, y);
        r.Right = std::max(r.Right, x + 1);
        r.Bottom = std::max(r.Bottom, y + 1);
    }
    return r;
}

} // namespace

TEST(CanvasTest, ThinLineLeavesOutItsEndPoint)
{
    // Each case lists exactly the pixels a thin line covers. The start point is drawn and the end
    // point is not, in either direction, horizontally, vertically and diagonally. A line to its
    // own start draws nothing.
    struct Case
    {
        QPoint from, to;
        Pixels expected;
    } cases[] = {
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {{6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {{4, 2}, {4, 5}, {{4, 2}, {4, 3}, {4, 4}}},
        {{4, 5}, {4, 2}, {{4, 5}, {4, 4}, {4, 3}}},
        {{10, 10}, {14, 14}, {{10, 10}, {11, 11}, {12, 12}, {13, 13}}},
        {{14, 14}, {10, 10}, {{14, 14}, {13, 13}, {12, 12}, {11, 11}}},
        {{10, 14}, {13, 11}, {{10, 14}, {11, 13}, {12, 12}}},
        {{7, 7}, {8, 7}, {{7, 7}}},
        {{7, 7}, {7, 7}, {}},
    };
    // Widths 0 and 1 must both draw the thin line.
    for (int width : {0, 1}) {
        for (const Case &c : cases) {
            const QImage image = Paint([&](TCanvas &canvas) {
                canvas.Pen = TCanvasPen{Qt::black, width, psSolid};
                canvas.MoveTo(c.from.x(), c.from.y());
                canvas.LineTo(c.to.x(), c.to.y());
                // The pen position moves to the end point even though that pixel is not drawn.
                EXPECT_EQ(canvas.PenPos(), c.to);
            });
            EXPECT_EQ(Ink(image), c.expected) << "width " << width << " from " << c.from.x() << "," << c.from.y()
                                              << " to " << c.to.x() << "," << c.to.y();
        }
    }
}

TEST(CanvasTest, WidePenIsCentredOnTheLine)
{
    const QImage image = Paint([](TCanvas &canvas) {
        canvas.Pen = TCanvasPen{Qt::black, 6, psDot}; // styles other than solid are drawn solid when wide
        canvas.MoveTo(10, 20);
        canvas.LineTo(40, 20);
    });
    const TRect bounds = InkBounds(image);
    EXPECT_EQ(bounds.Height(), 6);
    // A 6-unit pen over y = 20 covers rows such as 17 to 22 or 18 to 23. With bottom outside, the
    // midpoint of top and bottom is 20 or 21.
    EXPECT_NEAR((bounds.Top + bounds.Bottom) / 2.0, 20.5, 0.5);
    EXPECT_EQ(image.pixel(25, 18), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(26, 18), qRgb(0, 0, 0)); // no dots
}

TEST(CanvasTest, DottedThinPenLeavesGaps)
{
    const QImage image = Paint([](TCanvas &canvas) {
        canvas.Pen = TCanvasPen{Qt::black, 0, psDot};
        canvas.MoveTo(0, 5);
        canvas.LineTo(60, 5);
    });
    // Between a third and two thirds of the 60 pixels are inked, which allows for the exact dot
    // pattern.
    const int inked = int(Ink(image).size());
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, 40);
}

TEST(CanvasTest, RectangleLeavesOutRightAndBottomEdges)
{
    const QImage image = Paint([](TCanvas &canvas) {
        canvas.Brush = TCanvasBrush{Qt::blue, bsSolid};
        canvas.Pen = TCanvasPen{Qt::red, 0, psSolid};
        canvas.Rectangle(2, 3, 8, 7);
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(TRect{20, 3, 26, 7});
        canvas.Pen.Style = psClear;
        canvas.Brush = TCanvasBrush{Qt::green, bsSolid};
        canvas.Rectangle(TRect{40, 3, 46, 7});
    });
    // The outline of 2,3..8,7 covers columns 2 to 7 and rows 3 to 6, so (7,6) is its last pen
    // pixel.
    EXPECT_EQ(InkBounds(image.copy(0, 0, 15, 40)), (TRect{2, 3, 8, 7}));
    EXPECT_EQ(image.pixel(2, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(7, 6), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(4, 5), qRgb(0, 0, 255));      // inside: the brush
    EXPECT_EQ(image.pixel(22, 5), qRgb(255, 255, 255)); // clear brush: inside untouched
    EXPECT_EQ(image.pixel(25, 6), qRgb(255, 0, 0));
    // 6 x 4 = 24 pixels: the rectangle keeps its full size when the pen is clear.
    EXPECT_EQ(Ink(image.copy(40, 0, 20, 40)).size(), 24u); // clear pen: the brush fills 6 x 4
}

TEST(CanvasTest, FillFrameAndClip)
{
    // FrameRect draws a one-pixel border in the brush colour inside the rectangle, and the clip
    // limits the large fill to 3 x 2 pixels. After ClearClipRect a fill reaches anywhere again,
    // and a clear brush makes FillRect draw nothing.
    const QImage image = Paint([](TCanvas &canvas) {
        canvas.Brush = TCanvasBrush{Qt::black, bsSolid};
        canvas.FillRect(TRect{1, 1, 4, 3});
        canvas.FrameRect(TRect{10, 10, 15, 14});
        canvas.SetClipRect(TRect{30, 30, 33, 32});
        canvas.FillRect(TRect{20, 20, 60, 40});
        canvas.ClearClipRect();
        canvas.FillRect(TRect{50, 1, 51, 2});
        canvas.Brush.Style = bsClear;
        canvas.FillRect(TRect{40, 1, 45, 5});
    });
    Pixels expected;
    for (int x = 1; x < 4; ++x)
        for (int y = 1; y < 3; ++y)
            expected.insert({x, y});
    // The frame of 10,10..15,14 is the border of columns 10 to 14 and rows 10 to 13.
    for (int x = 10; x < 15; ++x)
        for (int y = 10; y < 14; ++y)
            if (x == 10 || x == 14 || y == 10 || y == 13)
                expected.insert({x, y});
    for (int x = 30; x < 33; ++x)
        for (int y = 30; y < 32; ++y)
            expected.insert({x, y});
    expected.insert({50, 1});
    EXPECT_EQ(Ink(image), expected);
}

TEST(CanvasTest, FillRectsFillsAsFillRectDoes)
{
    // Filled one by one and in one go, on an image and through a recorded picture (the
    // path of printers and PDF files): the same units, the painter's own pen and brush kept.
    const std::vector<TRect> rects = {{1, 1, 4, 3}, {20, 5, 10, 9}, {30, 30, 30, 35}, {40, 2, 58, 38}};
    const auto draw = [&](TCanvas &canvas, bool together) {
        canvas.Brush = TCanvasBrush{Qt::blue, bsSolid};
        if (together)
            canvas.FillRects(rects);
        else
            for (const TRect &r : rects)
                canvas.FillRect(r);
        canvas.Brush.Style = bsClear;
        // A clear brush leaves the image untouched even for a rectangle covering all of it.
        canvas.FillRects(std::vector<TRect>{{0, 0, 60, 40}});
    };
    std::vector<QImage> images;
    for (bool together : {false, true}) {
        images.push_back(Paint([&](TCanvas &canvas) { draw(canvas, together); }));
        QPicture picture;
        QPainter recorder(&picture);
        // The recorder's own pen and brush must be back once the canvas is destroyed.
        recorder.setPen(Qt::red);
        recorder.setBrush(Qt::green);
        {
            TPainterCanvas canvas(recorder);
            draw(canvas, together);
        }
        EXPECT_EQ(recorder.pen().color(), QColor(Qt::red));
        EXPECT_EQ(recorder.brush().color(), QColor(Qt::green));
        recorder.end();
        // Replays the picture onto a white image through the canvas's painter, so it can be
        // compared pixel for pixel with direct painting.
        images.push_back(Paint(
            [&](TCanvas &canvas) { static_cast<TPainterCanvas &>(canvas).Painter().drawPicture(0, 0, picture); }));
    }
    EXPECT_EQ(Ink(images[0]).size(), 6u + 40u + 18u * 36u);
    EXPECT_EQ(InkBounds(images[0].copy(0, 0, 30, 40)), (TRect{1, 1, 20, 9}));
    // All four images, one by one or together and direct or replayed, must be equal.
    for (std::size_t i = 1; i < images.size(); ++i)
        EXPECT_EQ(images[i], images[0]) << i;
}

TEST(CanvasTest, TextFollowsEveryChangeOfFont)
{
    // One canvas going back and forth between fonts measures and draws as a new canvas
    // does in each of them, also after the painter's font was changed behind its back.
    struct State
    {
        const char *face;
        int height;
        TFontStyles style;
    } states[] = {
        {"Liberation Sans", 40, 0},        {"Liberation Sans", 40, fsBold},
        {"Liberation Sans", 40, fsItalic}, {"Liberation Serif", 40, 0},
        {"Liberation Sans", 41, 0},        {"Liberation Sans", -40, 0},
        {"DejaVu Sans", 12, fsBold},       {"Liberation Sans", 40, fsBold | fsUnderline},
    };
    // An empty text is measured too.
    const QString texts[] = {QStringLiteral("Świadczeniodawca"), QStringLiteral("0312345678000000000184"), QString()};
    const auto use = [](TCanvas &canvas, const State &state) {
        canvas.Font.Name = QString::fromLatin1(state.face);
        canvas.Font.Height = state.height;
        canvas.Font.Style = state.style;
    };
    const auto drawnAnew = [&](const State &state) {
        return Paint(
            [&](TCanvas &canvas) {
                use(canvas, state);
                canvas.TextOut(5, 5, QStringLiteral("Rp Ąg"));
            },
            QSize(200, 80));
    };

    // warm is reused across all states and both passes, while each comparison builds a fresh
    // canvas.
    QImage target(200, 80, QImage::Format_RGB32);
    QPainter painter(&target);
    TPainterCanvas warm(painter);
    for (int pass = 0; pass < 2; ++pass) {
        for (const State &state : states) {
            for (const QString &text : texts) {
                MeasuringCanvas fresh;
                use(fresh.canvas, state);
                use(warm, state);
                EXPECT_EQ(warm.TextExtent(text), fresh.canvas.TextExtent(text)) << state.face << " " << state.height;
            }
            // The first draw is wiped by the fill, so only the second draw is compared.
            warm.TextOut(5, 5, QStringLiteral("Rp Ąg"));
            painter.fillRect(target.rect(), Qt::white);
            // The painter's font is changed behind the canvas, and the next TextOut must still use
            // the canvas's own font.
            painter.setFont(QFont(QStringLiteral("DejaVu Serif"), 30));
            warm.TextOut(5, 5, QStringLiteral("Rp Ąg"));
            EXPECT_EQ(target.copy(), drawnAnew(state)) << state.face << " " << state.height;
        }
    }
}

TEST(CanvasTest, ManyFontsAndTextsMeasureAlike)
{
    // A run measures texts in many heights (fitting) and many texts (every number printed);
    // what the canvas keeps of them is bounded and measures the same before and after.
    MeasuringCanvas measuring;
    TCanvas &canvas = measuring.canvas;
    canvas.Font.Height = 30;
    const QString label = QStringLiteral("Recepta");
    const int before = canvas.TextWidth(label);
    // Fonts for 600 heights and then 9000 distinct texts are measured on one canvas before the
    // label is measured again.
    for (int height = 1; height <= 600; ++height) {
        canvas.Font.Height = height;
        canvas.TextWidth(label);
    }
    canvas.Font.Height = 30;
    for (int i = 0; i < 9000; ++i)
        canvas.TextWidth(QString::number(i));
    EXPECT_EQ(canvas.TextWidth(label), before);
    // Equal widths for 8999 and 1234 rely on all digits having one width in the default face.
    EXPECT_EQ(canvas.TextWidth(QStringLiteral("8999")), canvas.TextWidth(QStringLiteral("1234")));
}

TEST(CanvasTest, FontHeightIsTheCellAndTextHangsFromItsTop)
{
    // TextHeight gives the cell height, within one unit of Font.Height, for any text, empty
    // included. TextOut's y is the cell's top.
    for (const char *face : {"Liberation Sans", "Arial", "Liberation Serif"}) {
        for (int height : {12, 25, 37, 100}) {
            int cell = 0;
            const QImage image = Paint(
                [&](TCanvas &canvas) {
                    canvas.Font.Name = QString::fromLatin1(face);
                    canvas.Font.Height = height;
                    cell = canvas.TextHeight(QStringLiteral("x"));
                    EXPECT_EQ(canvas.TextHeight(QString()), cell);
                    canvas.TextOut(10, 20, QStringLiteral("ÉgŻ"));
                },
                QSize(300, 160));
            EXPECT_NEAR(cell, height, 1) << face;
            // Ink from the accent near the cell's top to the descender near its bottom.
            const TRect ink = InkBounds(image);
            EXPECT_GE(ink.Top, 20) << face << " " << height;
            // The accent on É starts within about a fifth of the height, plus two units, below the
            // top. The descender of g ends in the last fifth of the cell.
            EXPECT_LT(ink.Top, 20 + height / 5 + 2) << face << " " << height;
            EXPECT_LE(ink.Bottom, 20 + cell + 1) << face << " " << height;
            EXPECT_GT(ink.Bottom, 20 + cell * 4 / 5) << face << " " << height;
            EXPECT_GE(ink.Left, 10);
        }
    }
}

TEST(CanvasTest, FacesResolveAndStylesMeasure)
{
    MeasuringCanvas measuring;
    TCanvas &canvas = measuring.canvas;
    canvas.Font.Height = 50;
    const QString text = QStringLiteral("Świadczeniodawca");
    canvas.Font.Name = QStringLiteral("Liberation Sans");
    const int plain = canvas.TextWidth(text);
    canvas.Font.Name = QStringLiteral("Arial"); // metric-compatible stand-in
    EXPECT_EQ(canvas.TextWidth(text), plain);
    canvas.Font.Style = fsBold;
    EXPECT_GT(canvas.TextWidth(text), plain);
    canvas.Font.Style = 0;
    canvas.Font.Height = 100;
    // Width scales with height, within 3 units when the height doubles.
    EXPECT_NEAR(canvas.TextWidth(text), 2 * plain, 3);
    canvas.Font.Height = -50; // em size: larger than a cell of 50
    EXPECT_GT(canvas.TextWidth(text), plain);
    // A zero height measures as an empty extent.
    canvas.Font.Height = 0;
    EXPECT_EQ(canvas.TextExtent(text), QSize(0, 0));
}

TEST(CanvasTest, ZeroHeightFontDrawsNothing)
{
    const QImage image = Paint([](TCanvas &canvas) {
        // Height 0 also draws no ink.
        canvas.Font.Height = 0;
        canvas.TextOut(5, 5, QStringLiteral("Recepta"));
    });
    EXPECT_TRUE(Ink(image).empty());
}

TEST(CanvasTest, MeasuresInPrinterDots)
{
    // A 1200 dpi PDF page: a cell height is in the device's own units, and a text
    // measures the same number of units there as on an image.
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("canvas.pdf")));
    // The canvas measures in device units, so on a 1200 dpi writer a height of 200 is 200 dots.
    pdf.setResolution(1200);
    QPainter painter(&pdf);
    TPainterCanvas canvas(painter);
    canvas.Font.Height = 200;
    EXPECT_NEAR(canvas.TextHeight(QStringLiteral("Rp")), 200, 1);
    const int onPdf = canvas.TextWidth(QStringLiteral("Rp"));
    canvas.TextOut(100, 100, QStringLiteral("Rp"));
    painter.end();

    MeasuringCanvas onImage;
    onImage.canvas.Font.Height = 200;
    // About the same width on an image shows measuring does not depend on the device's resolution.
    EXPECT_NEAR(onImage.canvas.TextWidth(QStringLiteral("Rp")), onPdf, 2);
}

TEST(CanvasTest, PicturesStretchIntoTheRectangle)
{
    // Each pixel of the 2 x 2 image has its own colour. Stretched to 20 x 10, each colour fills a
    // 10 x 5 quarter, sampled at one pixel inside it.
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(0, 0, 0));
    QPicture recorded;
    {
        QPainter painter(&recorded);
        // The picture's bounds are this 10 x 10 square, which StretchDraw maps onto 10 x 30 at
        // 40,5.
        painter.fillRect(QRect(0, 0, 10, 10), Qt::black);
    }
    const QImage image = Paint([&](TCanvas &canvas) {
        canvas.StretchDraw(TRect{10, 10, 30, 20}, source);
        canvas.StretchDraw(TRect{40, 5, 50, 35}, recorded);
    });
    EXPECT_EQ(InkBounds(image.copy(0, 0, 35, 40)), (TRect{10, 10, 30, 20}));
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(27, 12), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(12, 18), qRgb(0, 0, 255));
    const QImage right = image.copy(35, 0, 25, 40);
    EXPECT_EQ(InkBounds(right), (TRect{5, 5, 15, 35}));
    // 10 x 30 = 300 pixels: the picture fills the target exactly, with no gap or overflow.
    EXPECT_EQ(Ink(right).size(), 300u);
}
