// The printed data of a blank: number and bars, boxes, date, stamp, right-to-practise and
// REGON bars, provider header, marking and medicines, on a nominal blank 2100 x 990 at (0, 0).

#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkActiveRecord.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/util/vmPictureStreamer.h"
#include "platform/barcode/Barcode.h"
#include "platform/settings/IniFile.h"
#include "tests/support/RecordingCanvas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Call = RecordingCanvas::Call;

// The blank number shared by the tests: 21 digits plus the check digit that AppendCheckDigit adds,
// 22 characters in all, which is the length DrawData keeps.
const QString Number22 = AppendCheckDigit(QStringLiteral("031234567800000000018"));

// The rectangles filled white: the backgrounds of the barcodes, in drawing order.
std::vector<TRect> BarcodeAreas(const RecordingCanvas &canvas)
{
    // Drawing order is kept, so comparing against a vector also checks the count and the order of
    // the barcodes; fills of any other colour are skipped.
    std::vector<TRect> areas;
    for (const Call &c : canvas.Of(RecordingCanvas::Fill))
        if (c.brush.Color == QColor(Qt::white))
            areas.push_back(c.rect);
    return areas;
}

bool Contains(const std::vector<TRect> &rects, const TRect &r)
{
    // Needs all four edges to be equal, so a barcode placed one unit off counts as absent.
    return std::find(rects.begin(), rects.end(), r) != rects.end();
}

} // namespace

// A blank at the nominal size with a fresh current provider and no header font sizes.
class RecipeDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Called in both SetUp and TearDown, so that shared instances a test writes to, such as
        // the regon and the styles in TSwiadcz::Instance(), neither come in from an earlier test
        // nor carry over to a later one.
        ShutdownSharedInstances();
        // The ini file is redirected into the temporary directory. m_dir is declared before m_ini,
        // so the directory exists when the redirect is built and is removed only after the
        // redirect is destroyed.
        m_ini = std::make_unique<IniFileRedirect>(m_dir.filePath(QStringLiteral("bralkorpro.ini")));
        // NapisRegon is a global that RegonPrintModes changes; it is saved here and put back in
        // TearDown.
        m_napisRegon = NapisRegon;
        // Every expected coordinate below assumes this 2100 x 990 size; for example, the left
        // margin 126 is 0.06 × 2100.
        recipe.SetHeight(2100);
        recipe.SetWidth(990);
    }
    void TearDown() override
    {
        NapisRegon = m_napisRegon;
        ShutdownSharedInstances();
    }

    RecordingCanvas Draw()
    {
        // A fresh canvas for each call, so its recorded calls come from a single DrawData pass and
        // a test may draw several times.
        RecordingCanvas canvas;
        recipe.DrawData(canvas);
        return canvas;
    }

    TRecipe recipe;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<IniFileRedirect> m_ini;
    bool m_napisRegon = true;
};

TEST_F(RecipeDataTest, NumberTextAndBars)
{
    recipe.Numer = Number22;
    const RecordingCanvas canvas = Draw();

    const std::vector<Call> texts = canvas.Of(RecordingCanvas::Text);
    // Two texts: the number at the top and the digits printed under the bars.
    ASSERT_EQ(texts.size(), 2u);
    // The text ends at 0.409 of H, at the height of font 4 below the top.
    EXPECT_EQ(texts[0].text, Number22);
    // The right edge 859 is 0.409 × 2100 rounded; the left edge 441 lies 418 units before it, the
    // width of the 22 characters.
    EXPECT_EQ(texts[0].rect, (TRect{441, 34, 859, 34 + 38}));
    // The bars of 22 digits fill (149, 1644)-(840, 1718), the digits the band down to 1755.
    EXPECT_EQ(BarcodeAreas(canvas), (std::vector<TRect>{{149, 1644, 840, 1718}}));
    EXPECT_EQ(texts[1].text, Number22);
    // The digits sit in the band from the bars' bottom edge 1718 down to 1755 and stay within the
    // width of the bars.
    EXPECT_EQ(texts[1].rect.Top, 1718);
    EXPECT_EQ(texts[1].rect.Bottom, 1755);
    EXPECT_GE(texts[1].rect.Left, 149);
    EXPECT_LE(texts[1].rect.Right, 840);
}

TEST_F(RecipeDataTest, LongNumberIsCutTo22Characters)
{
    recipe.Numer = Number22 + QStringLiteral("123");
    const RecordingCanvas canvas = Draw();
    // DrawData cuts the field itself, not only the printed text, so recipe.Numer reads back as 22
    // characters afterwards.
    EXPECT_EQ(recipe.Numer, Number22);
    EXPECT_EQ(canvas.Texts(), (QStringList{Number22, Number22}));
}

TEST_F(RecipeDataTest, NumberShrinksToKeepClearOfTheWordRecepta)
{
    recipe.Numer = Number22;
    recipe.Fonts[4].Size = 40; // 84 units: far too wide for the room after "Recepta"
    // RecalcFonts recomputes the derived heights from the new size; without it the old height
    // would be drawn.
    recipe.RecalcFonts();
    const RecordingCanvas canvas = Draw();
    const Call text = canvas.Of(RecordingCanvas::Text).at(0);
    const int h = text.font.Height;
    EXPECT_LT(h, 84);
    // Leftmost start: 0.06 of H + width of "Recepta" + 0.01 of H, in the shrunk font.
    EXPECT_GE(text.rect.Left, 126 + RecordingCanvas::FixedWidth(QStringLiteral("Recepta"), h) + 21);
    // One unit taller, the number's left edge would fall before the end of "Recepta", so the
    // height chosen is the largest that fits.
    EXPECT_LT(859 - RecordingCanvas::FixedWidth(Number22, h + 1),
              126 + RecordingCanvas::FixedWidth(QStringLiteral("Recepta"), h + 1) + 21);
    // Shrinking keeps the right edge at 859 and moves only the left edge.
    EXPECT_EQ(text.rect.Right, 859);
}

TEST_F(RecipeDataTest, NonNumericNumberStopsTheDrawing)
{
    recipe.Numer = QStringLiteral("03123456780000000001A8");
    // With SymbolNFZ set, a cross would be drawn after the bars; the empty line list below shows
    // that drawing stopped at the exception.
    recipe.SymbolNFZ = QStringLiteral("X");
    RecordingCanvas canvas;
    try {
        recipe.DrawData(canvas);
        // Reached only if DrawData returns normally.
        FAIL() << "no error";
    } catch (const EBarcodeError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Barcode must be numeric"));
    }
    // The number's text stands; neither bars nor anything after them were drawn.
    EXPECT_EQ(canvas.Texts(), QStringList{recipe.Numer});
    EXPECT_TRUE(canvas.Of(RecordingCanvas::Fill).empty());
    EXPECT_TRUE(canvas.Of(RecordingCanvas::Line).empty());
}

TEST_F(RecipeDataTest, OtherModelDrawsNothing)
{
    // A model text other than the expected one makes DrawData draw nothing, even with a number, a
    // date and a marking set.
    recipe.WzorRecepty = QStringLiteral("2007-05-17");
    recipe.Numer = Number22;
    recipe.Data = QStringLiteral("2024-01-02");
    recipe.Specjalny = 1;
    const RecordingCanvas canvas = Draw();
    EXPECT_TRUE(canvas.Calls().empty());
    // The charset is still set on the canvas font when nothing is drawn.
    EXPECT_EQ(canvas.Font.Charset, EASTEUROPE_CHARSET);
}

TEST_F(RecipeDataTest, BranchAndEntitlementBoxes)
{
    struct Case
    {
        const char16_t *nfz, *entitlements;
        std::vector<TRect> crosses;
        QStringList texts;
    } cases[] = {
        {u"x", u"", {{769, 512, 816, 559}, {816, 512, 769, 559}}, {}},    // lower-case x: a cross
        {u"", u"X ", {{769, 706, 816, 753}, {816, 706, 769, 753}}, {}},   // trailing blank trimmed
        {u"XX", u"IB", {}, {QStringLiteral("XX"), QStringLiteral("IB")}}, // codes as text
        {u"  ", u"\t", {}, {}},                                           // blanks: nothing
    };
    // Per case: lower-case "x" and "X " each give a cross of two diagonals over a 47-unit square,
    // in the NFZ box at y 512 or in the entitlements box at y 706; two-letter codes are drawn as
    // text; strings of blanks draw nothing.
    for (const auto &c : cases) {
        recipe.SymbolNFZ = QString::fromUtf16(c.nfz);
        recipe.Uprawnienia = QString::fromUtf16(c.entitlements);
        const RecordingCanvas canvas = Draw();
        std::vector<TRect> lines;
        for (const Call &l : canvas.Of(RecordingCanvas::Line)) {
            lines.push_back(l.rect);
            EXPECT_EQ(l.pen.Width, 7); // RamkiWewn 3 / 900 of H
        }
        // Compared in drawing order: top-left to bottom-right first, then top-right to
        // bottom-left.
        EXPECT_EQ(lines, c.crosses) << QString::fromUtf16(c.nfz).toStdString();
        EXPECT_EQ(canvas.Texts(), c.texts);
    }
    // A code is fitted into the box's square band between 0.346 and 0.409 of H.
    recipe.SymbolNFZ = QStringLiteral("XX");
    recipe.Uprawnienia.clear();
    const RecordingCanvas fitted = Draw();
    const Call *text = fitted.FindText(QStringLiteral("XX"));
    ASSERT_NE(text, nullptr);
    // The square 769..816 is centred in the band 727..859 named above; both have their midpoint at
    // 793.
    EXPECT_EQ(text->rect, (TRect{769, 512, 769 + 47, 512 + 47}));
}

TEST_F(RecipeDataTest, DateIsNeverBold)
{
    recipe.Data = QStringLiteral("2024-01-02");
    // Font 5 is set bold to show that the date ignores the flag.
    recipe.Fonts[5].Bold = true;
    const RecordingCanvas canvas = Draw();
    const Call *date = canvas.FindText(recipe.Data);
    ASSERT_NE(date, nullptr);
    // 126 is the left margin, 0.06 × 2100.
    EXPECT_EQ(date->rect.Left, 126);
    EXPECT_EQ(date->rect.Top, 1835); // 0.84 + 0.018 + 0.016 of H
    EXPECT_EQ(date->font.Height, 42);
    EXPECT_EQ(date->font.Style & fsBold, 0);
}

TEST_F(RecipeDataTest, StampLines)
{
    recipe.DaneId = QStringLiteral("Jan Kowalski");
    recipe.DrDaneId = 3;
    // DaneId1 is split at commas. The empty pieces from ",," and from the trailing comma are
    // dropped, while the blank before "beta" is kept.
    recipe.DaneId1 = QStringLiteral("alfa, beta,,gamma,");
    recipe.DrDaneId1 = 1;
    recipe.DaneId2 = QStringLiteral("1234567");
    // nrPrawaDrukuj 1 adds the "prawo wyk. zawodu: " line, and DrNrTelefonu 1 adds two fixed
    // lines, the second of which ends in a blank.
    recipe.nrPrawaDrukuj = 1;
    recipe.DrNrTelefonu = 1;
    const RecordingCanvas canvas = Draw();
    EXPECT_EQ(canvas.Texts(),
              (QStringList{QStringLiteral("Jan Kowalski"), QStringLiteral("alfa"), QStringLiteral(" beta"),
                           QStringLiteral("gamma"), QStringLiteral("prawo wyk. zawodu: 1234567"),
                           QStringLiteral("numer tel. do bezpośredniego kontaktu"),
                           QStringLiteral("z osobą wystawiającą receptę ")}));
    // One common height, at most that of font 2, inside (504, 1789)-(864, 2087).
    const std::vector<Call> texts = canvas.Of(RecordingCanvas::Text);
    // 25 is the height of font 2; every line shares the first line's height and has no style.
    for (const Call &t : texts) {
        EXPECT_EQ(t.font.Height, texts[0].font.Height);
        EXPECT_LE(t.font.Height, 25);
        EXPECT_EQ(t.font.Style, 0);
        EXPECT_GE(t.rect.Left, 504);
        EXPECT_LE(t.rect.Right, 864);
        EXPECT_GE(t.rect.Top, 1789);
        EXPECT_LE(t.rect.Bottom, 2087);
    }
}

TEST_F(RecipeDataTest, StampSwitches)
{
    struct Case
    {
        int drDaneId, drDaneId1;
        QStringList expected;
    } cases[] = {
        {1, 1, {QStringLiteral("Jan"), QStringLiteral("alfa")}},
        {2, 0, {}}, // "above the dates" has no place of its own
        {0, 3, {QStringLiteral("alfa")}},
    };
    // A 0 in either switch leaves its text out and 1 or 3 draws it, while DrDaneId 2 draws nothing
    // in this stamp.
    for (const Case &c : cases) {
        recipe.DaneId = QStringLiteral("Jan");
        recipe.DaneId1 = QStringLiteral("alfa");
        recipe.DrDaneId = c.drDaneId;
        recipe.DrDaneId1 = c.drDaneId1;
        EXPECT_EQ(Draw().Texts(), c.expected) << c.drDaneId << c.drDaneId1;
    }
}

TEST_F(RecipeDataTest, StampOfMoreThanTenLinesDrawsThemAllPlain)
{
    recipe.DaneId1 = QStringLiteral("a,b,c,d,e,f,g,h,i,j,k,l");
    recipe.DrDaneId1 = 1;
    const std::vector<Call> texts = Draw().Of(RecordingCanvas::Text);
    // Twelve pieces give twelve texts: no limit cuts the list, and none of them is bold or italic.
    ASSERT_EQ(texts.size(), 12u);
    for (const Call &t : texts)
        EXPECT_EQ(t.font.Style, 0);
}

TEST_F(RecipeDataTest, RightToPractisePrintModes)
{
    // The white background of the right-to-practise bars.
    const TRect bars{525, 1979, 864, 2016};
    struct Case
    {
        int mode;
        bool stampLine, barcode, code;
    } cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, true, true, true},
        {3, true, true, false},   {4, false, true, false}, {5, false, true, true},
    };
    recipe.DaneId2 = QStringLiteral("1234567");
    // Modes by case: 0 draws nothing; 1 the stamp line only; 2 the stamp line, bars and code; 3
    // the stamp line and bars; 4 the bars only; 5 the bars and code.
    for (const Case &c : cases) {
        recipe.nrPrawaDrukuj = c.mode;
        const RecordingCanvas canvas = Draw();
        EXPECT_EQ(canvas.FindText(QStringLiteral("prawo wyk. zawodu: 1234567")) != nullptr, c.stampLine) << c.mode;
        EXPECT_EQ(Contains(BarcodeAreas(canvas), bars), c.barcode) << c.mode;
        // 3012345677 is RightToPractiseCode("1234567"), as traced in RecipeCodesTest.
        const Call *code = canvas.FindText(QStringLiteral("3012345677"));
        // An ASSERT inside the loop ends the whole test on a mismatch, so later modes go unchecked
        // after a failure.
        ASSERT_EQ(code != nullptr, c.code) << c.mode;
        if (code) {
            // Right-aligned with the bars, 2 units under them, bold in the height of font 3.
            EXPECT_EQ(code->rect.Right, 864);
            // 2018 is the bars' bottom 2016 plus 2.
            EXPECT_EQ(code->rect.Top, 2018);
            EXPECT_EQ(code->font.Height, 29);
            EXPECT_NE(code->font.Style & fsBold, 0);
        }
    }
}

TEST_F(RecipeDataTest, RightToPractiseNumberWithoutDigitsHasNoBars)
{
    recipe.DaneId2 = QStringLiteral("brak");
    recipe.nrPrawaDrukuj = 2;
    const RecordingCanvas canvas = Draw();
    // The code of a number without digits is empty, so even mode 2 draws no bars and no code,
    // while the stamp line still shows the text as typed.
    EXPECT_TRUE(canvas.Of(RecordingCanvas::Fill).empty());
    EXPECT_EQ(canvas.Texts(), QStringList{QStringLiteral("prawo wyk. zawodu: brak")});
}

TEST(RecipeCodesTest, BarcodeData)
{
    struct Case
    {
        const char16_t *input;
        const char16_t *code;
    } rightToPractise[] = {
        {u"1234567", u"3012345677"},
        {u"ab-12/34", u"3000012349"},  // digits only, padded to 7
        {u"12345678", u"30123456787"}, // more than 7 digits used whole; check over the first 9
        {u"x", u""},
        {u"", u""},
    };
    // A code is "30", then the digits padded with leading zeros to seven, then the check digit of
    // its first nine characters. For example, "ab-12/34" keeps 1234, pads it to 0001234, and the
    // check over "300001234" gives the final 9. Input without digits gives an empty code.
    for (const auto &c : rightToPractise)
        EXPECT_EQ(RightToPractiseCode(QString::fromUtf16(c.input)), QString::fromUtf16(c.code))
            << QString::fromUtf16(c.input).toStdString();

    // A 9-digit and a 14-digit regon give the same 14-character code, so only the first nine
    // digits are used; fewer than nine give an empty string.
    EXPECT_EQ(RegonCode(QStringLiteral("123456785")), QStringLiteral("21234567850005"));
    EXPECT_EQ(RegonCode(QStringLiteral("12345678512347")), QStringLiteral("21234567850005"));
    EXPECT_EQ(RegonCode(QStringLiteral("12345678")), QString());
    EXPECT_EQ(BarcodeCheckDigit(QStringLiteral("301234567"), 9), 7);
    EXPECT_EQ(BarcodeCheckDigit(QStringLiteral("30"), 9), 1); // short data: only what is there
}

TEST_F(RecipeDataTest, RegonPrintModes)
{
    // Where the regon bars stand: 270..719 across, 373..410 down.
    const TRect bars{270, 373, 719, 410};
    struct Case
    {
        int mode;
        bool word;
        bool barcode;
        const char16_t *text; // above the bars (or in their place for mode 1)
        bool code;            // 14 digits under the bars
    } cases[] = {
        {0, true, false, nullptr, false},
        {1, true, false, u"REGON: 123456785", false},
        {1, false, false, u"123456785", false},
        {2, true, true, u"REGON: 123456785", true},
        {3, true, true, u"REGON: 123456785", false},
        {3, false, true, u"123456785", false},
    };
    // Written once for all cases; ShutdownSharedInstances in the fixture clears it for the next
    // test.
    TSwiadcz::Instance().regon = QStringLiteral("123456785");
    // Modes: 0 draws nothing; 1 the text only, in the place of the bars; 2 the text, bars and
    // code; 3 the text and bars. NapisRegon decides only the "REGON: " prefix.
    for (const Case &c : cases) {
        recipe.regonDrukuj = c.mode;
        NapisRegon = c.word;
        const RecordingCanvas canvas = Draw();
        const std::string label = std::to_string(c.mode) + (c.word ? " word" : "");
        EXPECT_EQ(Contains(BarcodeAreas(canvas), bars), c.barcode) << label;
        const Call *code = canvas.FindText(QStringLiteral("21234567850005"));
        ASSERT_EQ(code != nullptr, c.code) << label;
        if (code) {
            // The code is right-aligned with the bars at 719, six units below their bottom at 410,
            // at the font height of 29.
            EXPECT_EQ(code->rect, (TRect{516, 416, 719, 416 + 29})) << label;
        }
        // Only the regon text and the code are drawn as text, so the count is one for the text
        // plus one when the code shows.
        EXPECT_EQ(canvas.Texts().size(), std::size_t(c.text != nullptr) + std::size_t(c.code)) << label;
        if (!c.text)
            continue;
        const Call *text = canvas.FindText(QString::fromUtf16(c.text));
        ASSERT_NE(text, nullptr) << label;
        EXPECT_EQ(text->rect.Left, 270) << label;
        EXPECT_NE(text->font.Style & fsBold, 0) << label;
        EXPECT_EQ(text->font.Height, 29) << label;
        // Above the bars, or centred where they would stand.
        EXPECT_EQ(text->rect.Top, c.mode == 1 ? 377 : 342) << label;
    }
}

TEST_F(RecipeDataTest, RegonShortLongAndNonNumeric)
{
    recipe.regonDrukuj = 2;
    TSwiadcz::Instance().regon = QStringLiteral("12345678");
    RecordingCanvas shortRegon = Draw();
    // With eight digits the code is empty, so mode 2 draws no bars but still prints the regon as
    // text.
    EXPECT_TRUE(shortRegon.Of(RecordingCanvas::Fill).empty());
    EXPECT_EQ(shortRegon.Texts(), QStringList{QStringLiteral("REGON: 12345678")});

    TSwiadcz::Instance().regon = QStringLiteral("12345678512347");
    RecordingCanvas longRegon = Draw();
    // The code is drawn before the text above the bars.
    EXPECT_EQ(longRegon.Texts(),
              (QStringList{QStringLiteral("21234567850005"), QStringLiteral("REGON: 12345678512347")}));

    TSwiadcz::Instance().regon = QStringLiteral("12345678X");
    RecordingCanvas canvas;
    // A letter among the first nine digits makes the bar encoder throw out of DrawData.
    EXPECT_THROW(recipe.DrawData(canvas), EBarcodeError);
}

TEST_F(RecipeDataTest, ProviderHeaderBesideTheLogo)
{
    TPicture logo;
    // A 300 × 100 image, so its drawn height follows from its width at 3 : 1.
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    logo.SetImage(image);
    recipe.Swiadczeniodawca = QStringList{QStringLiteral("Przychodnia")};

    // Without a logo the line is centred between the margins: (126 + 864 - 159) / 2.
    const RecordingCanvas withoutLogo = Draw();
    const Call *plain = withoutLogo.FindText(QStringLiteral("Przychodnia"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->rect.Left, 415);

    // The header area (109 to 399) takes the logo 0.8 of its height wide, centred in height;
    // the line is centred between the logo (plus 0.006 of H) and the right margin.
    recipe.Logotyp = &logo;
    const RecordingCanvas canvas = Draw();
    const auto pictures = canvas.Of(RecordingCanvas::Picture);
    ASSERT_EQ(pictures.size(), 1u);
    // The area 109..399 is 290 high. The width is 0.8 × 290 = 232, the height 232 × 100 / 300 ≈
    // 77, and the top 109 + (290 − 77) / 2 = 215 after rounding down.
    EXPECT_EQ(pictures[0].rect, (TRect{126, 215, 126 + 232, 215 + 77}));
    const Call *line = canvas.FindText(QStringLiteral("Przychodnia"));
    ASSERT_NE(line, nullptr);
    // The text area starts at 126 + 232 + 13 (0.006 × 2100 rounded) = 371, so the left edge is
    // (371 + 864 − 159) / 2 = 538.
    EXPECT_EQ(line->rect.Left, 538);

    // An empty picture is no logo.
    TPicture empty;
    recipe.Logotyp = &empty;
    const RecordingCanvas noLogo = Draw();
    EXPECT_TRUE(noLogo.Of(RecordingCanvas::Picture).empty());
    EXPECT_EQ(noLogo.FindText(QStringLiteral("Przychodnia"))->rect.Left, 415);
}

TEST_F(RecipeDataTest, HeaderLinesTakeTheProviderStyles)
{
    TSwiadcz &provider = TSwiadcz::Instance();
    // Character i of each string applies to header line i, and "T" turns the style on. "Jeden"
    // gets N for bold and T for italic; "Dwa" gets T for bold and, being past the end of "T", no
    // italic.
    provider.pogrubienie = QStringLiteral("NT");
    provider.italic = QStringLiteral("T");
    recipe.Swiadczeniodawca = QStringList{QStringLiteral("Jeden"), QStringLiteral("Dwa")};
    const RecordingCanvas canvas = Draw();
    EXPECT_EQ(canvas.FindText(QStringLiteral("Jeden"))->font.Style, fsItalic);
    EXPECT_EQ(canvas.FindText(QStringLiteral("Dwa"))->font.Style, fsBold);
}

TEST_F(RecipeDataTest, SpecialMarking)
{
    struct Case
    {
        int value;
        const char16_t *text;
    } cases[] = {{1, u"pro familia"}, {2, u"pro auctore"}, {3, nullptr}, {0, nullptr}};
    // 1 and 2 choose the two fixed texts; 3 and 0 draw nothing.
    for (const Case &c : cases) {
        recipe.Specjalny = c.value;
        const RecordingCanvas canvas = Draw();
        if (!c.text) {
            EXPECT_TRUE(canvas.Texts().isEmpty()) << c.value;
            continue;
        }
        ASSERT_EQ(canvas.Texts(), QStringList{QString::fromUtf16(c.text)});
        // The marking is the last call DrawData makes here.
        const Call &t = canvas.Calls().back();
        EXPECT_EQ(t.rect.Left, 126);
        EXPECT_EQ(t.rect.Top, 731);
        EXPECT_EQ(t.font.Height, 38);
        EXPECT_EQ(t.font.Style, fsItalic);
        // The italic applies to the marking alone; the canvas font is left without it afterwards.
        EXPECT_EQ(canvas.Font.Style & fsItalic, 0);
    }
}

TEST_F(RecipeDataTest, PatientTownUnderThePatientLabel)
{
    recipe.Miasto = QStringList{QStringLiteral("Kraków")};
    const RecordingCanvas canvas = Draw();
    const Call *town = canvas.FindText(QStringLiteral("Kraków"));
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(town->rect.Top, 525); // 0.016 + 0.22 + 0.014 of H
    EXPECT_EQ(town->font.Height, 29);
    EXPECT_GE(town->rect.Left, 126);
    EXPECT_LE(town->rect.Right, 601);
}

TEST_F(RecipeDataTest, Medicines)
{
    // Each entry is owned by the recipe's list through unique_ptr, and its quantity prints as "1,5
    // op.", with a decimal comma.
    auto entry = [](const QString &name) {
        auto m = std::make_unique<TMedicine>();
        m->Name = name;
        m->Quantity = 1.5;
        m->QuantityUnit = QStringLiteral("op.");
        return m;
    };
    RecordingCanvas canvas;
    // With no medicines the height is 42, that is 0.02 × 2100.
    EXPECT_EQ(recipe.MedicineFontHeight(canvas), 42); // empty list: 0.02 of H

    for (int i = 1; i <= 7; ++i)
        recipe.Medicines.push_back(entry(QStringLiteral("Lek %1").arg(i)));
    const QStringList texts = Draw().Texts();
    // Seven entries are given but only five are drawn, Lek 1 to Lek 5, each with its quantity
    // line, and four "#" texts appear among them.
    EXPECT_EQ(texts.count(QStringLiteral("#")), 4);
    EXPECT_TRUE(texts.contains(QStringLiteral("Lek 5")));
    EXPECT_FALSE(texts.contains(QStringLiteral("Lek 6")));
    EXPECT_EQ(texts.count(QStringLiteral("1,5 op.")), 5);
}

TEST_F(RecipeDataTest, MedicineMarksPushTheLowerTextDown)
{
    TMedicine entry;
    entry.Name = QStringLiteral("Lek");
    entry.LowerText = QStringLiteral("D.S. 1x1");
    RecordingCanvas canvas;
    const int k = 40;
    // Drawn straight onto a canvas, without DrawData, so only this entry's calls are recorded.
    recipe.DrawMedicine(canvas, entry, 100, 1000, 800, k);
    const Call *lower = canvas.FindText(entry.LowerText);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(lower->rect.Top, 1000 + k + 4); // on the quantity line: 0.002 of H below the first
    // The lower text starts at the entry's x.
    EXPECT_EQ(lower->rect.Left, 100);

    entry.Cito = true;
    entry.NieZamieniac = true;
    RecordingCanvas marked;
    recipe.DrawMedicine(marked, entry, 100, 1000, 800, k);
    // Both marks share one italic line, joined by " | ".
    const Call *marks = marked.FindText(QStringLiteral("cito | nie zamieniać"));
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->font.Style, fsItalic);
    EXPECT_EQ(marked.FindText(entry.LowerText)->rect.Top, 1000 + k + 4 + 30 + 4); // one small line lower
}
