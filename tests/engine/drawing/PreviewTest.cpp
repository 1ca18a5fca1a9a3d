/*
 * Drives the print preview control end to end. Each test builds a fixture, places the sheet on an
 * A4 page with 5 mm strips, and inspects either the rendered image or the text calls of a
 * recording canvas. The numbering setting read at construction chooses per-position or sequential
 * numbering. A numerator of pads supplies the numbers, and with title sheets shown each pad's
 * first and last numbers appear. Painting must not consume numbers, must draw nothing between
 * BeginUpdate and EndUpdate, and must report a failure only once however often it repaints.
 */
#include "engine/drawing/bkPreview.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/PrintFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// A preview of an A4 page with 5 mm strips, as the print page places it.
void PlaceOnA4(TBKPreview &preview, int width, int height)
{
    // The sheet is placed at (5, 15) in the control with the given size in pixels. The page and
    // the print area are given in millimetres.
    preview.PlaceSheet(5, 15, width, height);
    preview.SetPageSize(TRect{0, 0, 210, 297});
    preview.SetPrintArea(TRect{5, 5, 205, 292});
    preview.SetLiczbaRecept(-1);
}

// What the control paints, on a red ground so that untouched pixels show.
QImage Render(TBKPreview &preview)
{
    // Rendering with DrawChildren alone leaves out the widget background, so every pixel the
    // control does not paint stays red.
    QImage image(preview.size(), QImage::Format_RGB32);
    image.fill(Qt::red);
    preview.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// True when every pixel of the rectangle has the colour.
bool AllOf(const QImage &image, const TRect &r, QColor colour)
{
    // Right and Bottom are exclusive, and an empty rectangle passes.
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

QString N(std::int64_t serial)
{
    return PrintFixture::Number(1, serial);
}

} // namespace

TEST(Preview, TakesItsNumberingModeFromTheSettingWhenMade)
{
    PrintFixture fixture;
    {
        // Missing: written as 1, numbering per position with no positions: the page only.
        TBKPreview preview;
        // Constructing the preview has written the missing setting back as "1".
        EXPECT_EQ(TIniFile().ReadString(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), QString()),
                  QStringLiteral("1"));
        EXPECT_EQ(preview.Sheet().Kind(), TBKDrawSheet::TNumbering::PerPosition);
        PlaceOnA4(preview, 320, 420);
        const QImage image = Render(preview);
        const TRect page = preview.Sheet().SheetRect();
        EXPECT_EQ(image.pixelColor(page.Right + 1, page.Bottom + 1), QColor(0xc0, 0xc0, 0xc0)); // shadow
        EXPECT_TRUE(AllOf(image, preview.GetPrintArea(), Qt::white));
        EXPECT_TRUE(AllOf(image, TRect{0, 0, 320, 5}, Qt::white));
    }
    {
        // Any other value: the sample source, its one number on every blank; no title sheets.
        fixture.SetNumberingSetting(0);
        TUstawienia::Instance().Load(1); // the program loads the default scheme at start
        TBKPreview preview;
        EXPECT_EQ(preview.Sheet().Kind(), TBKDrawSheet::TNumbering::Sequential);
        PlaceOnA4(preview, 320, 420);
        RecordingCanvas canvas;
        preview.Sheet().SetCanvas(&canvas);
        preview.Sheet().Paint(false);
        const QStringList blanks = SheetContent(canvas);
        ASSERT_EQ(blanks.size(), 2);
        EXPECT_EQ(blanks[0], preview.Sheet().NumberSource()->Sample());
        EXPECT_EQ(blanks[1], blanks[0]);
        canvas.Clear();
        preview.Sheet().Paint(true);
        EXPECT_TRUE(SheetContent(canvas).isEmpty());
        // The canvas is a local declared after the preview, so it is destroyed first; the sheet is
        // detached from it before that happens.
        preview.Sheet().SetCanvas(nullptr);
    }
}

TEST(Preview, RepaintsTheSamePictureTitleSheetsIncluded)
{
    PrintFixture fixture;
    TBKPreview preview;
    PlaceOnA4(preview, 1200, 1600);
    // Two pads are set up, N(1)..N(5) and N(11)..N(15). The first pad is kept so its state can be
    // checked after painting.
    auto numerator = std::make_unique<TNumerator>(2);
    TNumGen *pad =
        numerator->AddGenerator(QStringLiteral("1"), TNumGen::Create(N(1), N(5), fixture.DoctorId, fixture.ProviderId));
    numerator->AddGenerator(QStringLiteral("2"), TNumGen::Create(N(11), N(15), fixture.DoctorId, fixture.ProviderId));
    preview.SetNumerator(std::move(numerator));
    preview.SetShowTitleSheet(1);

    const QImage first = Render(preview);
    const QImage second = Render(preview);
    // Two renders must give identical images, which shows that painting did not advance any pad.
    // The barcodes found are each pad's first and last numbers.
    EXPECT_TRUE(first == second);
    QStringList codes = ReadBarcodes(second);
    codes.sort();
    QStringList titles{N(1), N(5), N(11), N(15)};
    titles.sort();
    EXPECT_EQ(codes, titles);
    // After both paints the pad has neither reported its start nor moved past N(1).
    EXPECT_FALSE(pad->StartReported());
    EXPECT_EQ(pad->Current(), N(1));

    // Without title sheets the same pads show their first numbers.
    preview.SetShowTitleSheet(0);
    codes = ReadBarcodes(Render(preview));
    codes.sort();
    EXPECT_EQ(codes, (QStringList{N(1), N(11)}));
}

TEST(Preview, PaintsNothingBetweenBeginAndEndUpdate)
{
    PrintFixture fixture;
    TBKPreview preview;
    PlaceOnA4(preview, 320, 420);
    preview.BeginUpdate();
    EXPECT_FALSE(preview.Painting());
    // While updates are held, not even the white page or its shadow is drawn.
    EXPECT_TRUE(AllOf(Render(preview), TRect{0, 0, 320, 420}, Qt::red));
    preview.EndUpdate();
    EXPECT_TRUE(preview.Painting());
    EXPECT_TRUE(AllOf(Render(preview), preview.GetPrintArea(), Qt::white));
}

TEST(Preview, PaintErrorShowsThePageAndIsReportedOnce)
{
    PrintFixture fixture;
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    TBKPreview preview;
    PlaceOnA4(preview, 320, 420);
    auto numerator = std::make_unique<TNumerator>(1);
    // The number contains letters, so every paint fails, yet the print area is still painted
    // white.
    numerator->AddGenerator(QStringLiteral("1"), TNumGen::Create(QStringLiteral("01000000000000000000AB"),
                                                                 QStringLiteral("01000000000000000000AB"),
                                                                 fixture.DoctorId, fixture.ProviderId));
    preview.SetNumerator(std::move(numerator));

    for (int paint = 0; paint < 3; ++paint) {
        const QImage image = Render(preview);
        // Pending events are processed after each paint so that a report delivered through the
        // event loop would also be counted. Three paints still yield one message.
        QCoreApplication::processEvents();
        EXPECT_TRUE(AllOf(image, preview.GetPrintArea(), Qt::white)) << paint;
    }
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("Barcode must be numeric"));
    EXPECT_EQ(dialogs->Messages()[0].request.icon, MsgIcon::Error);
}

TEST(Preview, BlankWithoutSizeIsReportedOnce)
{
    PrintFixture fixture;
    fixture.SetNumberingSetting(0);
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    TBKPreview preview;
    PlaceOnA4(preview, 320, 420);
    // The global height is zeroed after the preview is built and placed, so only painting sees it.
    // The message gives the width first, then the height.
    RecipeHeight = 0;
    for (int paint = 0; paint < 3; ++paint) {
        Render(preview);
        QCoreApplication::processEvents();
    }
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("nieprawidłowy rozmiar recepty: 99 x 0 mm"));
}
