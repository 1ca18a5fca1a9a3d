// The printed form of a blank: cut lines, ruling, medicine lines, labels and footer,
// checked on a nominal blank 2100 units high and 990 wide at (0, 0).

#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/util/vmPictureStreamer.h"
#include "tests/support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

using Call = RecordingCanvas::Call;

// Each call builds a separate recipe at the 2100 × 990 size, so the cases of a loop share no
// fields.
std::unique_ptr<TRecipe> NominalBlank()
{
    auto recipe = std::make_unique<TRecipe>();
    recipe->SetHeight(2100);
    recipe->SetWidth(990);
    return recipe;
}

// 22-digit numbers of kind 5 whose availability digit makes an Rp or an Rpw blank.
const QString RpNumber = AppendCheckDigit(QStringLiteral("031234567800000000018"));
const QString RpwNumber = AppendCheckDigit(QStringLiteral("031234567800000000019"));

// Kept in drawing order, so vector equality also checks the order of the strokes.
std::vector<TRect> LinesOf(const RecordingCanvas &canvas)
{
    std::vector<TRect> lines;
    for (const Call &c : canvas.Of(RecordingCanvas::Line))
        lines.push_back(c.rect);
    return lines;
}

} // namespace

TEST(RecipeFormTest, RulingOfTheNominalBlank)
{
    auto recipe = NominalBlank();
    // LinieCiecia 0 turns the cut marks off and leaves only the ruling.
    recipe->LinieCiecia = 0;
    RecordingCanvas canvas;
    recipe->DrawForm(canvas);

    // w = 6, m = 101: the lines end at 990 - 6 - 101 = 883.
    const std::vector<TRect> expected = {
        {101, 462, 883, 462},   {101, 785, 883, 785}, {101, 1764, 883, 1764}, // 0.22, 0.374, 0.84
        {727, 462, 727, 785},                                                 // patient | branch boxes
        {727, 630, 883, 630},                                                 // branch | entitlements (0.3)
        {483, 1764, 483, 2033},                                               // dates | prescriber
        {101, 1911, 483, 1911},                                               // under the realisation date
    };
    // As worked numbers: 0.22 × 2100 = 462, 0.374 × 2100 ≈ 785, 0.84 × 2100 = 1764, and the box
    // divider 727 ≈ 0.346 × 2100. The lines are compared in exactly this order.
    EXPECT_EQ(LinesOf(canvas), expected);
    for (const Call &c : canvas.Of(RecordingCanvas::Line)) {
        EXPECT_EQ(c.pen.Width, 6);
        EXPECT_EQ(c.pen.Style, psSolid);
    }
    // The ruling is made of lines only, with no rectangles.
    EXPECT_TRUE(canvas.Of(RecordingCanvas::Rect).empty());
    // The font is left at 0.018 of H, plain, Central European.
    EXPECT_EQ(canvas.Font.Name, QStringLiteral("Liberation Sans"));
    // 38 is 0.018 × 2100 rounded.
    EXPECT_EQ(canvas.Font.Height, 38);
    EXPECT_EQ(canvas.Font.Style & fsBold, 0);
    EXPECT_EQ(canvas.Font.Charset, EASTEUROPE_CHARSET);
}

TEST(RecipeFormTest, LabelsOfAnRpBlank)
{
    auto recipe = NominalBlank();
    // An Rp number, so the labels are those of the Rp blank.
    recipe->Numer = RpNumber;
    RecordingCanvas canvas;
    recipe->DrawForm(canvas);

    struct Label
    {
        const char16_t *text;
        int x, y, height;
    } labels[] = {
        {u"Recepta", 126, 20, 52}, // distance from the top set by font 4
        {u"Świadczeniodawca", 126, 403, 42},
        {u"Pacjent", 126, 479, 42},
        {u"PESEL", 126, 739, 42},
        {u"Rp", 126, 790, 42},
        {u"Odpłatność", 699, 790, 42},
        {u"Data wystawienia:", 126, 1768, 25},
        {u"Data realizacji „od dnia”:", 126, 1915, 25},
        {u"Dane i podpis osoby uprawnionej", 504, 1781, 25},
        {u"Oddział NFZ", 728, 466, 29},
        {u"Uprawnienia", 728, 634, 29},
        {u"dodatkowe", 728, 669, 29}, // one pen width and one font height lower, same x
    };
    // The label list must equal the drawn texts in count, so no other text may appear.
    ASSERT_EQ(canvas.Texts().size(), std::size(labels));
    for (const Label &l : labels) {
        const Call *c = canvas.FindText(QString::fromUtf16(l.text));
        ASSERT_NE(c, nullptr) << QString::fromUtf16(l.text).toStdString();
        EXPECT_EQ(c->rect.Left, l.x) << QString::fromUtf16(l.text).toStdString();
        EXPECT_EQ(c->rect.Top, l.y) << QString::fromUtf16(l.text).toStdString();
        EXPECT_EQ(c->font.Height, l.height) << QString::fromUtf16(l.text).toStdString();
        EXPECT_EQ(c->font.Charset, EASTEUROPE_CHARSET);
    }
}

TEST(RecipeFormTest, NumberMakesAnRpOrAnRpwBlank)
{
    struct Case
    {
        QString number;
        bool rpw;
    } cases[] = {
        {RpNumber, false},
        {RpwNumber, true},
        {QString(), false},                         // no number: Rp
        {RpwNumber + QStringLiteral("123"), false}, // no number of a known kind: Rp
    };
    // A number of no known kind, whether empty or 25 characters long, falls back to Rp.
    for (const Case &c : cases) {
        auto recipe = NominalBlank();
        recipe->Numer = c.number;
        RecordingCanvas canvas;
        recipe->DrawForm(canvas);
        const QStringList texts = canvas.Texts();
        const std::string label = c.number.toStdString();
        // contains() compares whole strings, so "Rp" does not match "Rpw".
        EXPECT_EQ(texts.contains(QStringLiteral("Rpw")), c.rpw) << label;
        EXPECT_EQ(texts.contains(QStringLiteral("Rp")), !c.rpw) << label;
        EXPECT_EQ(texts.contains(QStringLiteral("Dane i podpis lekarza")), c.rpw) << label;
        EXPECT_EQ(texts.contains(QStringLiteral("Dane i podpis osoby uprawnionej")), !c.rpw) << label;
        EXPECT_EQ(texts.contains(QStringLiteral("Data realizacji „od dnia”:")), !c.rpw) << label;
        const std::vector<TRect> lines = LinesOf(canvas);
        // The Rpw blank also drops the line under the realisation date at 1911.
        const bool dateLine = std::find(lines.begin(), lines.end(), TRect{101, 1911, 483, 1911}) != lines.end();
        EXPECT_EQ(dateLine, !c.rpw) << label;
    }
}

TEST(RecipeFormTest, CutLines)
{
    // Another model draws the cut lines only.
    auto recipe = NominalBlank();
    // With another model text, the form body is skipped and only the cut marks remain.
    recipe->WzorRecepty = QStringLiteral("2007-05-17");

    recipe->LinieCiecia = 1;
    RecordingCanvas marks;
    recipe->DrawForm(marks);
    // Two strokes at each corner, each running from 42 to 84 units away from the corner along an
    // edge; 42 is 0.02 × 2100.
    const std::vector<TRect> strokes = {
        {0, 42, 0, 84},     {42, 0, 84, 0},       {990, 42, 990, 84},     {948, 0, 906, 0},
        {0, 2058, 0, 2016}, {42, 2100, 84, 2100}, {990, 2058, 990, 2016}, {948, 2100, 906, 2100},
    };
    EXPECT_EQ(LinesOf(marks), strokes);
    for (const Call &c : marks.Calls()) {
        EXPECT_EQ(c.pen.Style, psSolid);
        EXPECT_EQ(c.pen.Width, 0);
    }

    recipe->LinieCiecia = 2;
    RecordingCanvas frame;
    recipe->DrawForm(frame);
    // Mode 2 is a single dotted frame around the whole blank instead of the strokes.
    ASSERT_EQ(frame.Calls().size(), 1u);
    EXPECT_EQ(frame.Calls()[0].kind, RecordingCanvas::Rect);
    EXPECT_EQ(frame.Calls()[0].rect, (TRect{0, 0, 990, 2100}));
    EXPECT_EQ(frame.Calls()[0].pen.Style, psDot);

    // 0 and 3 draw no marks, and the other model draws no ruling, so nothing is drawn at all.
    for (int none : {0, 3}) {
        recipe->LinieCiecia = none;
        RecordingCanvas canvas;
        recipe->DrawForm(canvas);
        EXPECT_TRUE(canvas.Calls().empty()) << none;
        EXPECT_EQ(canvas.Font.Charset, EASTEUROPE_CHARSET);
    }
}

TEST(RecipeFormTest, OnlyTheExactModelTextHasAForm)
{
    auto recipe = NominalBlank();
    recipe->LinieCiecia = 0;
    // The model text is compared exactly: the trailing blank alone makes it unknown, and the form
    // is skipped.
    recipe->WzorRecepty = QStringLiteral("2011-12-23 ");
    RecordingCanvas canvas;
    recipe->DrawForm(canvas);
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(RecipeFormTest, MedicineLines)
{
    struct Case
    {
        bool ramkiLeki, kreski, rpw;
        int dashedRows;      // distinct rows of horizontal dashes
        bool dashedColumn;   // dashes down the payment column
        bool solidSeparator; // the Rpw separator
    } cases[] = {
        {true, true, false, 6, true, false},   {true, true, true, 0, true, true},
        {true, false, true, 0, false, true},   {true, false, false, 0, false, false},
        {false, true, false, 0, false, false}, {false, true, true, 0, false, false},
    };
    // Kreski is a global. It is restored after the loop, which uses only EXPECT, so no failure
    // skips the restore.
    const bool savedKreski = Kreski;
    for (const Case &c : cases) {
        auto recipe = NominalBlank();
        recipe->LinieCiecia = 0;
        recipe->RamkiLekiWl = c.ramkiLeki;
        recipe->Numer = c.rpw ? RpwNumber : RpNumber;
        Kreski = c.kreski;
        RecordingCanvas canvas;
        recipe->DrawForm(canvas);

        // Collects the distinct y values of the horizontal dashes.
        std::set<int> rows;
        bool column = false, separator = false;
        for (const Call &l : canvas.Of(RecordingCanvas::Line)) {
            const bool dash = l.pen.Width == 0; // RamkiWewnPrzeryw 0: the medicine pen is the thinnest
            if (dash && l.rect.Top == l.rect.Bottom) {
                rows.insert(l.rect.Top);
                EXPECT_GE(l.rect.Left, 101);
                // 889 is 990 − 101, the inner right margin.
                EXPECT_LE(l.rect.Right, 889);
            }
            if (dash && l.rect.Left == 727 && l.rect.Right == 727)
                column = true;
            // The Rpw separator is a solid line down the box divider 727, starting at the top of
            // the medicine area at 785.
            if (!dash && l.rect.Left == 727 && l.rect.Top == 785)
                separator = true;
        }
        const std::string label = std::to_string(c.ramkiLeki) + std::to_string(c.kreski) + std::to_string(c.rpw);
        // Six dashed rows appear only with both RamkiLekiWl and Kreski on an Rp blank. An Rpw
        // blank keeps only the dashed column, and without RamkiLekiWl none of these lines is
        // drawn.
        EXPECT_EQ(int(rows.size()), c.dashedRows) << label;
        if (c.dashedRows) {
            EXPECT_EQ(*rows.begin(), 830) << label; // 0.395 of H
        }
        EXPECT_EQ(column, c.dashedColumn) << label;
        EXPECT_EQ(separator, c.solidSeparator) << label;
    }
    Kreski = savedKreski;
}

TEST(RecipeFormTest, FooterText)
{
    struct Case
    {
        const char16_t *text;
        std::vector<std::pair<const char16_t *, int>> lines; // text and top
    } cases[] = {
        {u"Pierwsza|Druga", {{u"Druga", 2050}, {u"Pierwsza", 2008}}}, // last line 50 above the bottom
        {u"|  Jedna", {{u"Jedna", 2050}}},                            // leading "|" and blanks dropped
        {u"Raz\r\nDwa", {{u"Dwa", 2050}, {u"Raz", 2008}}},            // line breaks cut too
        {u"\"A|B\" C|D", {{u"D", 2050}, {u"\"A|B\" C", 2008}}},       // quoted "|" is not cut
    };
    // Footer text is cut at "|" and at line breaks, except inside double quotes; empty leading
    // pieces and blanks are dropped.
    for (const auto &c : cases) {
        auto recipe = NominalBlank();
        recipe->PodpisTekst = QString::fromUtf16(c.text);
        RecordingCanvas canvas;
        recipe->DrawForm(canvas);
        const std::vector<Call> texts = canvas.Of(RecordingCanvas::Text);
        ASSERT_GE(texts.size(), c.lines.size());
        // The footer is drawn last, its last line first.
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            // The footer lines are the last texts drawn, so they are indexed from the end of the
            // list.
            const Call &t = texts[texts.size() - c.lines.size() + i];
            EXPECT_EQ(t.text, QString::fromUtf16(c.lines[i].first));
            // Tops step up by the font height: 2050 is 2100 − 50, and 2008 is 2050 − 42.
            EXPECT_EQ(t.rect.Top, c.lines[i].second) << t.text.toStdString();
            EXPECT_EQ(t.rect.Right, 990 - 101) << t.text.toStdString(); // right-aligned at the inner margin
            EXPECT_EQ(t.font.Height, 42);
        }
    }
}

TEST(RecipeFormTest, FooterPictureOnlyWithoutText)
{
    // A 200 × 100 image, so its drawn width is twice its drawn height.
    TPicture picture;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::black);
    picture.SetImage(image);

    auto recipe = NominalBlank();
    recipe->Signpict = &picture;
    RecordingCanvas canvas;
    recipe->DrawForm(canvas);
    const auto pictures = canvas.Of(RecordingCanvas::Picture);
    // As worked numbers: 0.008 × 2100 = 16.8, so the top is 2100 − 100.8 ≈ 1999 and the height 2.5
    // × 16.8 = 42; the left is 3 × 21 = 63 and the width 42 × 200 / 100 = 84.
    ASSERT_EQ(pictures.size(), 1u);
    // Left 3 x 0.01 of H, top 6 x 0.008 above the bottom, 2.5 x 0.008 high, width in proportion.
    EXPECT_EQ(pictures[0].rect, (TRect{63, 1999, 63 + 84, 1999 + 42}));

    // Once footer text is set, the picture is not drawn and the text takes its place.
    recipe->PodpisTekst = QStringLiteral("Drukarnia");
    RecordingCanvas withText;
    recipe->DrawForm(withText);
    EXPECT_TRUE(withText.Of(RecordingCanvas::Picture).empty());
    EXPECT_NE(withText.FindText(QStringLiteral("Drukarnia")), nullptr);
}

TEST(RecipeFormTest, FontOfSizeZeroLeavesOutItsLabelsOnly)
{
    auto recipe = NominalBlank();
    recipe->LinieCiecia = 0;
    // Size 0 hides only the labels in font 9; the labels in other fonts and all seven ruling lines
    // remain.
    recipe->Fonts[9].Size = 0;
    // Recomputes the derived fonts after the size change.
    recipe->RecalcFonts();
    RecordingCanvas canvas;
    recipe->DrawForm(canvas);
    const QStringList texts = canvas.Texts();
    EXPECT_FALSE(texts.contains(QStringLiteral("Świadczeniodawca")));
    EXPECT_FALSE(texts.contains(QStringLiteral("PESEL")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Recepta")));
    EXPECT_EQ(LinesOf(canvas).size(), 7u);
}

TEST(RecipeFormTest, BlankThatCannotBeSizedDrawsNothing)
{
    // Zero or negative values in either dimension.
    const QSize sizes[] = {{0, 0}, {990, 0}, {0, 2100}, {-990, -2100}};
    for (const QSize &size : sizes) {
        TRecipe recipe;
        recipe.SetWidth(size.width());
        recipe.SetHeight(size.height());
        recipe.Numer = RpNumber;
        recipe.Start = RpNumber;
        recipe.Stop = RpNumber;
        recipe.PodpisTekst = QStringLiteral("Drukarnia");
        recipe.SymbolNFZ = QStringLiteral("X");
        RecordingCanvas canvas;
        // Both Draw and DrawTitleSheet run on the same canvas with a number, range, footer and NFZ
        // code set, so output from either would show.
        recipe.Draw(canvas);
        recipe.DrawTitleSheet(canvas);
        EXPECT_TRUE(canvas.Calls().empty()) << size.width() << "x" << size.height();
        EXPECT_EQ(canvas.Font.Charset, EASTEUROPE_CHARSET);
    }
}

TEST(RecipeFormTest, DashedLines)
{
    struct Case
    {
        int penWidth;
        TRect line;
        std::vector<TRect> dashes;
    } cases[] = {
        {1, {0, 0, 45, 0}, {{0, 0, 10, 0}, {20, 0, 30, 0}, {40, 0, 45, 0}}}, // last dash cut at the end
        {1, {45, 0, 0, 0}, {{45, 0, 35, 0}, {25, 0, 15, 0}, {5, 0, 0, 0}}},  // drawn from its first point
        {1, {7, 10, 7, 35}, {{7, 10, 7, 20}, {7, 30, 7, 35}}},               // downwards
        {0, {0, 5, 22, 5}, {{0, 5, 5, 5}, {10, 5, 15, 5}, {20, 5, 22, 5}}},  // thinnest pen: dashes of 5
        {3, {0, 0, 50, 0}, {{0, 0, 20, 0}, {40, 0, 50, 0}}},                 // width 3: dashes of 20
        {1, {3, 3, 3, 3}, {}},                                               // no length, no dash
    };
    auto recipe = NominalBlank();
    // A dash is as long as the gap after it, and both depend on the pen width: 5 for width 0, 10
    // for width 1, 20 for width 3. The last dash is cut at the end point, as in 40..45 on the
    // 45-unit line.
    for (const Case &c : cases) {
        RecordingCanvas canvas;
        // The psDot style set here must be back on the canvas afterwards, while each dash is drawn
        // solid.
        canvas.Pen.Style = psDot;
        canvas.Pen.Width = c.penWidth;
        recipe->DrawDashedLine(canvas, c.line.Left, c.line.Top, c.line.Right, c.line.Bottom);
        EXPECT_EQ(LinesOf(canvas), c.dashes) << c.line.Left << "," << c.line.Top << " " << c.line.Right;
        for (const Call &l : canvas.Calls())
            EXPECT_EQ(l.pen.Style, psSolid);
        EXPECT_EQ(canvas.Pen.Style, psDot);
    }
}

TEST(RecipeFormTest, LineGeometry)
{
    struct Case
    {
        int x1, y1, x2, y2;
        double angle;
    } cases[] = {
        {0, 0, 10, 10, 45}, {0, 0, -10, 10, 135}, {0, 0, -10, -10, 225}, {0, 0, 10, -10, 315},
        {0, 0, 0, 10, 90},  {0, 0, 0, -10, 270},  {0, 0, -10, 0, 180},   {5, 5, 5, 5, 0},
    };
    // Angles are in degrees, from the positive x axis towards positive y on the raw coordinates,
    // so (0, 10) gives 90; a line of zero length gives 0.
    for (const Case &c : cases)
        EXPECT_NEAR(LineAngle(c.x1, c.y1, c.x2, c.y2), c.angle, 1e-4) << c.x2 << "," << c.y2;
    // Due right lies just below a full turn, and still steps along the line.
    const double right = LineAngle(0, 0, 10, 0);
    EXPECT_NEAR(PolarX(10, right), 10, 1e-6);
    EXPECT_NEAR(PolarY(10, right), 0, 1e-6);

    EXPECT_DOUBLE_EQ(LineLength(0, 0, 3, 4), 5);
    EXPECT_DOUBLE_EQ(LineLength(2, 2, 2, 2), 0);
    // Wraps into the range from 0 up to but not including 360: −30 becomes 330 and 720 becomes 0.
    EXPECT_DOUBLE_EQ(NormalizeAngle(-30), 330);
    EXPECT_DOUBLE_EQ(NormalizeAngle(720), 0);
    EXPECT_DOUBLE_EQ(NormalizeAngle(359.5), 359.5);
}

TEST(RecipeFormTest, FormConstantsFollowTheNominalSizeAndFontScale)
{
    // The globals RecipeHeight and RecipeWidth are set before the TRecipe is built and restored at
    // the end; only EXPECT is used, so the restore always runs.
    const int savedHeight = RecipeHeight, savedWidth = RecipeWidth;
    RecipeHeight = 420;
    RecipeWidth = 198;
    TRecipe recipe;
    // With the size set to 420 × 198, each constant comes out at twice the fraction used on the
    // 2100 × 990 blank: 0.44, 0.692 and 0.036 against 0.22, 0.346 and 0.018.
    EXPECT_DOUBLE_EQ(recipe.Constants().kH220, 0.44);
    EXPECT_DOUBLE_EQ(recipe.Constants().kW346, 0.692);
    EXPECT_DOUBLE_EQ(recipe.Constants().kTxt018, 0.036);
    EXPECT_DOUBLE_EQ(recipe.Fonts[0].Scaled, 0.05);
    // SetFontScale stores the percentage and multiplies the text constant by it, here 0.8.
    recipe.SetFontScale(80);
    EXPECT_EQ(recipe.CzcionkaRozmiar, 80);
    EXPECT_DOUBLE_EQ(recipe.Constants().kTxt018, 0.018 * 2 * 0.8);
    RecipeHeight = savedHeight;
    RecipeWidth = savedWidth;
}
