#include "engine/drawing/bkDrawSheet.h"
#include "tests/support/PrintFixture.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

using Sheet = std::unique_ptr<TBKDrawSheet>;

// An A4 page drawn at 2 units per millimetre with no border: two nominal blanks side by side.
void PlaceOnA4(TBKDrawSheet &sheet)
{
    sheet.AreaWidth = 420;
    sheet.AreaHeight = 594;
    sheet.SetPageSize(TRect{0, 0, 210, 297});
    sheet.SetPrintArea(TRect{});
    sheet.SetRecipeCount(-1);
}

Sheet NumberedSheet(TCanvas &canvas, std::unique_ptr<TNumerator> numerator, bool advance)
{
    auto sheet = TBKDrawSheet::CreateNumbered(&canvas, std::move(numerator), 0, advance);
    sheet->SetFollowSetting(false);
    PlaceOnA4(*sheet);
    return sheet;
}

Sheet SequentialSheet(TCanvas &canvas, std::unique_ptr<TBKNumGen> source)
{
    auto sheet = TBKDrawSheet::CreateSequential(&canvas, std::move(source), 0);
    sheet->SetFollowSetting(false);
    PlaceOnA4(*sheet);
    return sheet;
}

// What one paint of the sheet draws.
QStringList PaintOnce(TBKDrawSheet &sheet, RecordingCanvas &canvas, bool titleMode = false)
{
    canvas.Clear();
    sheet.Paint(titleMode);
    return SheetContent(canvas);
}

QString N(std::int64_t serial, int series = 1)
{
    return PrintFixture::Number(series, serial);
}

QString Title(std::int64_t first, std::int64_t last, int series = 1)
{
    return QStringLiteral("T:") + N(first, series) + u'-' + N(last, series);
}

} // namespace

TEST(DrawSheet, FitsThePageAndItsPrintableAreaIntoTheDrawingArea)
{
    auto dialogs = ScriptedDialogs::Install();
    RecordingCanvas canvas;
    auto sheet = TBKDrawSheet::CreateNumbered(&canvas, std::make_unique<TNumerator>(0), 10, false);
    sheet->AreaWidth = 320;
    sheet->AreaHeight = 420;

    // Portrait A4 is limited by the height: 400 high, Round(400 x 210 / 297) = 283 wide, centred.
    sheet->SetPageSize(TRect{0, 0, 210, 297});
    EXPECT_EQ(sheet->SheetRect(), (TRect{18, 10, 301, 410}));
    // 5 mm strips at 283 / 210 units per mm; the top-left strip rounds to 7 units.
    sheet->SetPrintArea(TRect{5, 5, 205, 292});
    EXPECT_EQ(sheet->PrintAreaRect(), (TRect{25, 17, 295, 404}));
    // An area reaching the paper's edge stays one unit inside the page.
    sheet->SetPrintArea(TRect{0, 0, 210, 297});
    EXPECT_EQ(sheet->PrintAreaRect(), (TRect{19, 11, 300, 409}));

    // Landscape is limited by the width: 300 wide, Round(300 x 210 / 297) = 212 high.
    sheet->SetOrientation(true);
    EXPECT_EQ(sheet->SheetRect(), (TRect{10, 104, 310, 316}));
    EXPECT_TRUE(dialogs->Messages().empty());

    // A page without width cannot be fitted: a warning, and the sheet keeps its place.
    dialogs->Answer(mbOK);
    sheet->SetPageSize(TRect{0, 0, 0, 297});
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("nieprawidłowy rozmiar strony"));
    EXPECT_EQ(dialogs->Messages()[0].request.icon, MsgIcon::Warning);
    EXPECT_EQ(sheet->SheetRect(), (TRect{10, 104, 310, 316}));

    // An area of zeros means "printer": accepted silently, the previous rectangle unused.
    sheet->SetPageSize(TRect{0, 0, 210, 297});
    dialogs->Clear();
    sheet->SetPrintArea(TRect{});
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST(DrawSheet, LargestCountAndAutomaticOrientation)
{
    RecordingCanvas canvas;
    auto sheet = TBKDrawSheet::CreateNumbered(&canvas, std::make_unique<TNumerator>(0), 0, false);
    sheet->AreaWidth = 420;
    sheet->AreaHeight = 594;
    sheet->SetPageSize(TRect{0, 0, 210, 297});

    RecipeHeight = 100; // four 100 x 100 mm blanks to an A4 page in either orientation
    RecipeWidth = 100;
    const struct
    {
        int count;
        int max;
    } cases[] = {{-1, 4}, {3, 3}, {4, 4}, {9, 4}, {0, 0}};
    for (const auto &c : cases) {
        sheet->SetRecipeCount(c.count);
        EXPECT_EQ(sheet->MaxRecipes(), c.max) << c.count;
        EXPECT_TRUE(sheet->Positions().empty());
    }

    // A tie keeps portrait; alignment and spacing go back to centred and plain.
    sheet->HAlign = 0;
    sheet->EqSpaceH = true;
    sheet->SetOrientation(true);
    sheet->SetAuto(true);
    EXPECT_FALSE(sheet->Orientation());
    EXPECT_EQ(sheet->HAlign, 1);
    EXPECT_FALSE(sheet->EqSpaceH);
    EXPECT_EQ(sheet->RecipeCount(), 0);

    // The nominal 99 x 210 mm blank: two in portrait, three in landscape.
    RecipeHeight = 210;
    RecipeWidth = 99;
    sheet->SetAuto(true);
    EXPECT_TRUE(sheet->Orientation());
    sheet->SetRecipeCount(-1);
    EXPECT_EQ(sheet->MaxRecipes(), 3);
}

TEST(DrawSheet, SharedRangeGivesConsecutiveNumbersWhenPrintingAndTheSameInThePreview)
{
    PrintFixture fixture;
    for (const bool advance : {true, false}) {
        auto numerator = std::make_unique<TNumerator>(2);
        numerator->AddGenerator(QStringLiteral("1,2"),
                                TNumGen::Create(N(1), N(5), fixture.DoctorId, fixture.ProviderId));
        RecordingCanvas canvas;
        auto sheet = NumberedSheet(canvas, std::move(numerator), advance);
        if (advance) {
            EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(1), N(2)}));
            EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(3), N(4)}));
            EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(5)}));
            EXPECT_EQ(PaintOnce(*sheet, canvas), QStringList());
        } else {
            EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(1), N(1)}));
            EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(1), N(1)}));
        }
    }
}

TEST(DrawSheet, TitleSheetOpensThePadAndItsFirstNumberFollows)
{
    PrintFixture fixture;
    auto make = [&] {
        auto numerator = std::make_unique<TNumerator>(2);
        numerator->AddGenerator(QStringLiteral("1"), TNumGen::Create(N(1), N(3), fixture.DoctorId, fixture.ProviderId,
                                                                     TPoolInfo{1, QStringLiteral("pula A")}));
        numerator->AddGenerator(QStringLiteral("2"), TNumGen::Create(N(10), N(12), fixture.DoctorId, fixture.ProviderId,
                                                                     TPoolInfo{2, QString()}));
        return numerator;
    };
    RecordingCanvas canvas;

    auto printed = NumberedSheet(canvas, make(), true);
    EXPECT_EQ(PaintOnce(*printed, canvas, true), (QStringList{Title(1, 3), Title(10, 12)}));
    // Each title sheet shows its own pool's description, and only a pool that has one.
    EXPECT_EQ(canvas.Texts().count(QStringLiteral("pula A")), 1);
    EXPECT_EQ(canvas.Texts().count(QStringLiteral("Opis")), 1);
    EXPECT_EQ(PaintOnce(*printed, canvas, true), (QStringList{N(1), N(10)}));
    EXPECT_EQ(PaintOnce(*printed, canvas, true), (QStringList{N(2), N(11)}));

    // The preview shows the same picture at every repaint.
    auto preview = NumberedSheet(canvas, make(), false);
    for (int paint = 0; paint < 3; ++paint)
        EXPECT_EQ(PaintOnce(*preview, canvas, true), (QStringList{Title(1, 3), Title(10, 12)})) << paint;
}

TEST(DrawSheet, PositionWithoutNumbersStaysEmpty)
{
    PrintFixture fixture;
    auto numerator = std::make_unique<TNumerator>(2);
    numerator->AddGenerator(QStringLiteral("1"), TNumGen::Create(N(1), N(1), fixture.DoctorId, fixture.ProviderId));
    numerator->AddGenerator(QStringLiteral("2"), TNumGen::Create(N(5), N(7), fixture.DoctorId, fixture.ProviderId));
    RecordingCanvas canvas;
    auto sheet = NumberedSheet(canvas, std::move(numerator), true);
    EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(1), N(5)}));
    EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(6)}));
    // The one blank stands at the second position.
    ASSERT_EQ(sheet->Positions().size(), 2u);
    const auto *number = canvas.FindText(QStringLiteral("Recepta"));
    ASSERT_NE(number, nullptr);
    EXPECT_GE(number->rect.Left, sheet->SheetRect().Left + sheet->Positions()[1].x);
}

TEST(DrawSheet, NoNumberIsTakenForPositionsThePageCannotHold)
{
    PrintFixture fixture;
    auto numerator = std::make_unique<TNumerator>(3); // the page holds two
    TNumGen *generator = numerator->AddGenerator(QStringLiteral("1,2,3"),
                                                 TNumGen::Create(N(1), N(9), fixture.DoctorId, fixture.ProviderId));
    RecordingCanvas canvas;
    auto sheet = NumberedSheet(canvas, std::move(numerator), true);
    EXPECT_EQ(PaintOnce(*sheet, canvas), QStringList());
    EXPECT_TRUE(sheet->Positions().empty());
    sheet->SkipSheet(false);
    EXPECT_EQ(generator->Current(), N(1));
}

TEST(DrawSheet, SkippingASheetConsumesWhatPaintingItWould)
{
    PrintFixture fixture;
    auto numerator = [&] {
        auto n = std::make_unique<TNumerator>(2);
        n->SplitRange(QStringLiteral("1,2"), N(1), N(8), 2, fixture.DoctorId, fixture.ProviderId);
        n->AddGenerator(QStringLiteral("2"), TNumGen::Create(N(20), N(22), fixture.DoctorId, fixture.ProviderId));
        return n;
    };
    auto source = [&] {
        TBKPoolList pools;
        pools.push_back(TBKNumGenSingle::Create(N(1), N(7), fixture.DoctorId, fixture.ProviderId));
        return std::make_unique<TBKNumGenUniversal>(std::move(pools), 2, 3);
    };
    // Sheets 1 and 2 with title sheets, per position and sequentially (a title sheet, then the stack).
    struct Case
    {
        const char *name;
        std::function<Sheet(TCanvas &)> make;
        bool firstTitle;
        bool secondTitle;
    };
    const Case cases[] = {
        {"per position", [&](TCanvas &c) { return NumberedSheet(c, numerator(), true); }, true, true},
        {"sequential", [&](TCanvas &c) { return SequentialSheet(c, source()); }, true, false},
        {"sequential, no title", [&](TCanvas &c) { return SequentialSheet(c, source()); }, false, false},
    };
    for (const Case &c : cases) {
        RecordingCanvas painted;
        auto both = c.make(painted);
        both->Paint(c.firstTitle);
        const QStringList expected = PaintOnce(*both, painted, c.secondTitle);
        EXPECT_FALSE(expected.isEmpty()) << c.name;

        RecordingCanvas skipped;
        auto one = c.make(skipped);
        one->SkipSheet(c.firstTitle);
        EXPECT_TRUE(skipped.Calls().empty()) << c.name;
        EXPECT_EQ(PaintOnce(*one, skipped, c.secondTitle), expected) << c.name;
    }
}

TEST(DrawSheet, SequentialSheetDealsAStackAndLaysOutOnlyTheNumbersItGot)
{
    PrintFixture fixture;
    TBKPoolList pools;
    pools.push_back(TBKNumGenSingle::Create(N(1), N(3), fixture.DoctorId, fixture.ProviderId));
    RecordingCanvas canvas;
    // Two blanks per sheet, stacks of two sheets: pad 1 holds numbers 1-2, pad 2 number 3.
    auto sheet = SequentialSheet(canvas, std::make_unique<TBKNumGenUniversal>(std::move(pools), 2, 2));
    EXPECT_EQ(PaintOnce(*sheet, canvas, true), (QStringList{Title(1, 2), Title(3, 3)}));
    EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(1), N(3)}));
    EXPECT_EQ(sheet->Positions().size(), 2u);
    // The second sheet gets one number: a layout of one blank, centred on the page.
    EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(2)}));
    ASSERT_EQ(sheet->Positions().size(), 1u);
    EXPECT_EQ(sheet->Positions()[0].x, (420 - 198) / 2);
    EXPECT_EQ(PaintOnce(*sheet, canvas), QStringList());
}

TEST(DrawSheet, EveryBlankShowsItsOwnPrescriberAndTown)
{
    PrintFixture fixture;
    const qint64 krakow = PrintFixture::AddScheme(QStringLiteral("Kraków"), QStringLiteral("Kraków"));
    const qint64 plain = PrintFixture::AddScheme(QStringLiteral("bez miasta"), QString());
    const qint64 nowak = PrintFixture::AddProfile(QStringLiteral("dr Ewa Nowak"), fixture.ProviderId, krakow);
    const qint64 kowalski = PrintFixture::AddProfile(QStringLiteral("dr Jan Kowalski"), fixture.ProviderId, plain);

    // Texts of the blank that carries a number, in drawing order from its number on.
    auto blankTexts = [](const RecordingCanvas &canvas, const QString &number) {
        const QStringList texts = canvas.Texts();
        const qsizetype from = texts.indexOf(number);
        qsizetype to = texts.indexOf(QStringLiteral("Recepta"), from);
        return texts.mid(from, to < 0 ? -1 : to - from);
    };

    // Per position, and sequentially from two pools dealt over one sheet.
    auto numerator = std::make_unique<TNumerator>(2);
    numerator->AddGenerator(QStringLiteral("1"), TNumGen::Create(N(1), N(4), nowak, fixture.ProviderId));
    numerator->AddGenerator(QStringLiteral("2"), TNumGen::Create(N(1, 2), N(4, 2), kowalski, fixture.ProviderId));
    TBKPoolList pools;
    pools.push_back(TBKNumGenSingle::Create(N(1), N(1), nowak, fixture.ProviderId));
    pools.push_back(TBKNumGenSingle::Create(N(1, 2), N(1, 2), kowalski, fixture.ProviderId));
    RecordingCanvas canvas;
    Sheet sheets[] = {NumberedSheet(canvas, std::move(numerator), true),
                      SequentialSheet(canvas, std::make_unique<TBKNumGenUniversal>(std::move(pools), 2, 1))};
    for (auto &sheet : sheets) {
        EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(1), N(1, 2)}));
        const QStringList first = blankTexts(canvas, N(1));
        const QStringList second = blankTexts(canvas, N(1, 2));
        EXPECT_TRUE(first.contains(QStringLiteral("dr Ewa Nowak"))) << first.join(u'|').toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("Kraków")));
        EXPECT_TRUE(second.contains(QStringLiteral("dr Jan Kowalski"))) << second.join(u'|').toStdString();
        EXPECT_FALSE(second.contains(QStringLiteral("Kraków")));
    }
}

TEST(DrawSheet, SheetOfTheOtherNumberingModeDrawsThePageOnly)
{
    PrintFixture fixture;
    auto numerator = std::make_unique<TNumerator>(2);
    TNumGen *generator = numerator->AddGenerator(QStringLiteral("1,2"),
                                                 TNumGen::Create(N(1), N(9), fixture.DoctorId, fixture.ProviderId));
    RecordingCanvas canvas;
    auto sheet = TBKDrawSheet::CreateNumbered(&canvas, std::move(numerator), 10, true);
    sheet->AreaWidth = 320;
    sheet->AreaHeight = 420;
    sheet->SetPageSize(TRect{0, 0, 210, 297});
    sheet->SetPrintArea(TRect{5, 5, 205, 292});
    sheet->SetRecipeCount(-1);

    // The setting is written as 1 when missing, and numbers per position.
    sheet->Paint(false);
    EXPECT_EQ(TIniFile().ReadString(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), QString()),
              QStringLiteral("1"));
    EXPECT_EQ(SheetContent(canvas), (QStringList{N(1), N(2)}));

    fixture.SetNumberingSetting(0);
    canvas.Clear();
    sheet->Paint(false);
    sheet->SkipSheet(false);
    EXPECT_TRUE(canvas.Texts().isEmpty());
    EXPECT_EQ(canvas.Of(RecordingCanvas::Rect).size(), 3u); // area, shadow, page
    EXPECT_EQ(generator->Current(), N(3));

    // Pinned to its own mode, the sheet no longer follows the setting.
    sheet->SetFollowSetting(false);
    EXPECT_EQ(PaintOnce(*sheet, canvas), (QStringList{N(3), N(4)}));
}

// A pad of a sequential run may run from one pool into the next: its title sheet counts the
// pad's own numbers; a position past the last pad still gets its cut lines.
TEST(DrawSheet, SequentialTitleSheetsCountThePadAndMarkEveryPosition)
{
    PrintFixture fixture;
    Connection().Exec(QStringLiteral("UPDATE data_209 SET linieciecia = 2"));
    TBKPoolList pools;
    pools.push_back(TBKNumGenSingle::Create(N(1), N(3), fixture.DoctorId, fixture.ProviderId));
    pools.push_back(TBKNumGenSingle::Create(N(50), N(52), fixture.DoctorId, fixture.ProviderId));
    RecordingCanvas canvas;
    // Two blanks per sheet, pads of six: the one pad holds all six numbers of both pools.
    auto sheet = SequentialSheet(canvas, std::make_unique<TBKNumGenUniversal>(std::move(pools), 2, 6));
    EXPECT_EQ(PaintOnce(*sheet, canvas, true), (QStringList{Title(1, 52)}));
    EXPECT_TRUE(canvas.Texts().contains(QStringLiteral("(liczba sztuk: 6)")))
        << canvas.Texts().join(u'|').toStdString();
    ASSERT_EQ(sheet->Positions().size(), 2u);
    const int secondLeft = sheet->Positions()[1].x;
    bool marked = false;
    for (const auto &call : canvas.Calls())
        marked = marked || (call.kind != RecordingCanvas::Text && call.rect.Left >= secondLeft);
    EXPECT_TRUE(marked) << "cut lines of the second position";
}

TEST(DrawSheet, BlankWithoutSizeRaisesInsteadOfAskingTheLayout)
{
    PrintFixture fixture;
    auto dialogs = ScriptedDialogs::Install(); // any box fails the test
    RecordingCanvas canvas;
    auto sheet = SequentialSheet(canvas, std::make_unique<TBKNumGen>());
    RecipeWidth = 0;
    EXPECT_EQ(sheet->MaxRecipes(), 0);
    EXPECT_THROW(sheet->Paint(false), Exception);
    EXPECT_TRUE(dialogs->Messages().empty());
}
