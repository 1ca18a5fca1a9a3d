// The title sheet of a numbered pad on a nominal blank 2100 x 990 at (0, 0).

#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkActiveRecord.h"
#include "platform/settings/IniFile.h"
#include "tests/support/RecordingCanvas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Call = RecordingCanvas::Call;

// First and last number of a pad of 100 (kind 5, serials 1 to 100).
const QString PadStart = AppendCheckDigit(QStringLiteral("031234567800000000018"));
const QString PadStop = AppendCheckDigit(QStringLiteral("031234567800000001008"));

} // namespace

// A title sheet with a fresh ini file (no header font sizes unless a test writes them).
class TitleSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // As in the render fixture, this runs before the fresh ini redirect and again in TearDown.
        ShutdownSharedInstances();
        m_ini = std::make_unique<IniFileRedirect>(IniPath());
        recipe.SetHeight(2100);
        recipe.SetWidth(990);
        // Cut lines are off by default, so the other tests see no Rect calls.
        // CutLinesWhateverTheFormSwitch turns them on with 2 and then expects exactly one dotted
        // rectangle.
        recipe.LinieCiecia = 0;
        recipe.Start = PadStart;
        recipe.Stop = PadStop;
    }
    void TearDown() override { ShutdownSharedInstances(); }

    // The same path feeds both the redirect and the TIniFile written in
    // HeaderFontSizesFromTheIniFile, so values written there are the ones the drawing can read.
    QString IniPath() const { return m_dir.filePath(QStringLiteral("bralkorpro.ini")); }

    // Each call makes a fresh RecordingCanvas, so a test that draws twice compares separate
    // recordings rather than an accumulated one.
    RecordingCanvas Draw()
    {
        RecordingCanvas canvas;
        recipe.DrawTitleSheet(canvas);
        return canvas;
    }

    TRecipe recipe;

private:
    QTemporaryDir m_dir;
    // Declared after m_dir, so the redirect is destroyed before its directory is removed.
    std::unique_ptr<IniFileRedirect> m_ini;
};

TEST_F(TitleSheetTest, Blocks)
{
    recipe.Opis = QStringLiteral("pula A");
    const RecordingCanvas canvas = Draw();

    // Centred labels start at 495, half the 990 width, minus half the text width in integer
    // division: 495 - 513 / 2 = 239. Left-aligned labels start at 126, and the description text is
    // indented to 189.
    struct Label
    {
        const char16_t *text;
        int x, y;
    } labels[] = {
        {u"Bloczek recept numerowanych", 495 - 513 / 2, 126}, // centred
        {u"Świadczeniodawca", 126, 273},
        {u"Pielęgniarka", 126, 630},
        {u"Zakres numerów recept", 495 - 399 / 2, 945},
        {u"(liczba sztuk: 100)", 495 - 361 / 2, 987},
        {u"Początkowy numer recepty", 126, 1050},
        {u"Końcowy numer recepty", 126, 1218},
        {u"Opis", 126, 1470},
        {u"pula A", 189, 1533},
    };
    for (const Label &l : labels) {
        const Call *c = canvas.FindText(QString::fromUtf16(l.text));
        ASSERT_NE(c, nullptr) << QString::fromUtf16(l.text).toStdString();
        EXPECT_EQ(c->rect.Left, l.x) << QString::fromUtf16(l.text).toStdString();
        EXPECT_EQ(c->rect.Top, l.y) << QString::fromUtf16(l.text).toStdString();
        // 38 is 0.018 x 2100 = 37.8 rounded. Every entry checked here, labels, count line and
        // description alike, uses this one plain east-European font.
        EXPECT_EQ(c->font.Height, 38); // 0.018 of H
        EXPECT_EQ(c->font.Style, 0);
        EXPECT_EQ(c->font.Charset, EASTEUROPE_CHARSET);
    }

    // Bars 0.035 of H high from 0.52 and 0.6 of H, as wide as for a blank's number.
    std::vector<TRect> bars;
    // The bar rectangles are the white fills. Their tops are 1092 = 0.52 x 2100 and 1260 = 0.6 x
    // 2100, and each is 74 high (0.035 x 2100 = 73.5).
    for (const Call &c : canvas.Of(RecordingCanvas::Fill))
        if (c.brush.Color == QColor(Qt::white))
            bars.push_back(c.rect);
    EXPECT_EQ(bars, (std::vector<TRect>{{149, 1092, 840, 1166}, {149, 1260, 840, 1334}}));
    // Each number under its bars.
    const std::vector<Call> texts = canvas.Of(RecordingCanvas::Text);
    // Each number's text box starts where its bars end (1166 and 1334) and is 37 high.
    for (const auto &[number, top] : {std::pair{PadStart, 1166}, std::pair{PadStop, 1334}}) {
        auto it = std::find_if(texts.begin(), texts.end(), [&](const Call &c) { return c.text == number; });
        ASSERT_NE(it, texts.end());
        EXPECT_EQ(it->rect.Top, top);
        EXPECT_EQ(it->rect.Bottom, top + 37);
    }
}

// Only a 22-digit number of branch 03 gets the nurse title. A 22-digit number of 01 and a 20-digit
// number of 03 both get Lekarz.
TEST_F(TitleSheetTest, NurseOnlyFor22DigitNumbersOf03)
{
    struct Case
    {
        QString start;
        const char16_t *title;
    } cases[] = {
        {PadStart, u"Pielęgniarka"},
        {QStringLiteral("0112345678000000000189"), u"Lekarz"},
        {QStringLiteral("03123456780000000018"), u"Lekarz"}, // 20 digits of branch 03
    };
    for (const Case &c : cases) {
        recipe.Start = c.start;
        const RecordingCanvas canvas = Draw();
        const QStringList texts = canvas.Texts();
        EXPECT_TRUE(texts.contains(QString::fromUtf16(c.title))) << c.start.toStdString();
        // Adding the two bools counts the titles present, so exactly one of Pielęgniarka and
        // Lekarz must appear in each case.
        EXPECT_EQ(texts.contains(QStringLiteral("Pielęgniarka")) + texts.contains(QStringLiteral("Lekarz")), 1);
    }
}

TEST_F(TitleSheetTest, ProviderAndPrescriberBlocks)
{
    // Header lines in the provider block (0.175 to 0.275 of H), plain, trailing blank lines dropped.
    recipe.Swiadczeniodawca =
        QStringList{QStringLiteral("Przychodnia"), QStringLiteral("ul. Długa 1"), QStringLiteral(" ")};
    recipe.DaneId = QStringLiteral("Jan Kowalski");
    recipe.DaneId1 = QStringLiteral("interna,,pediatria,");
    recipe.DaneId2 = QStringLiteral("1234567");
    const RecordingCanvas canvas = Draw();
    const QStringList texts = canvas.Texts();
    const qsizetype first = texts.indexOf(QStringLiteral("Przychodnia"));
    ASSERT_GE(first, 0);
    // The blank third provider line is dropped and the empty items of "interna,,pediatria," are
    // skipped. That leaves six lines in order: two provider lines, the name, two specialties and
    // the number.
    EXPECT_EQ(texts.mid(first, 6),
              (QStringList{QStringLiteral("Przychodnia"), QStringLiteral("ul. Długa 1"), QStringLiteral("Jan Kowalski"),
                           QStringLiteral("interna"), QStringLiteral("pediatria"), QStringLiteral("1234567")}));
    // The first two are the provider header lines, checked against the provider block. The next
    // four are the prescriber lines, checked against their own block.
    for (const QString &line : texts.mid(first, 2)) {
        const Call *c = canvas.FindText(line);
        EXPECT_GE(c->rect.Top, 367);
        EXPECT_LE(c->rect.Bottom, 579);
        EXPECT_LE(c->font.Height, 29); // capped at font 4
        EXPECT_EQ(c->font.Style, 0);
    }
    for (const QString &line : texts.mid(first + 2, 4)) {
        const Call *c = canvas.FindText(line);
        EXPECT_GE(c->rect.Top, 682);
        EXPECT_LE(c->rect.Bottom, 873);
        EXPECT_LE(c->font.Height, 38); // capped at the sheet's text size
    }
}

TEST_F(TitleSheetTest, BracketedNamesStandInForEmptyBlocks)
{
    // A null and a blank line leave the provider block empty, so the Akronim stands in, bracketed.
    // ProfilNazwa does the same for the prescriber block.
    recipe.Swiadczeniodawca = QStringList{QString(), QStringLiteral("  ")};
    recipe.Akronim = QStringLiteral("POZ");
    recipe.ProfilNazwa = QStringLiteral("dr Nowak");
    const QStringList texts = Draw().Texts();
    EXPECT_TRUE(texts.contains(QStringLiteral("[POZ]")));
    EXPECT_TRUE(texts.contains(QStringLiteral("[dr Nowak]")));

    recipe.Akronim.clear();
    recipe.ProfilNazwa = QStringLiteral(" ");
    const QStringList bare = Draw().Texts();
    EXPECT_EQ(bare.filter(QStringLiteral("[")).size(), 0);
    // Six labels, the count line and the two numbers make nine. No Opis pair appears, since Opis
    // is empty.
    EXPECT_EQ(bare.size(), 9); // the labels, the count and the two numbers only
}

TEST_F(TitleSheetTest, NoDescriptionNoOpis)
{
    const QStringList texts = Draw().Texts();
    // Opis is never set in this fixture, so the Opis label is absent as well.
    EXPECT_FALSE(texts.contains(QStringLiteral("Opis")));
}

TEST_F(TitleSheetTest, OddLengthNumberKeepsItsTextUnderPaddedBars)
{
    // Start now has 21 digits while Stop keeps its 22.
    recipe.Start = QStringLiteral("003123456780000000001");
    const RecordingCanvas canvas = Draw();
    std::vector<Call> bars;
    for (const Call &c : canvas.Of(RecordingCanvas::Fill))
        if (c.brush.Color == QColor(Qt::white))
            bars.push_back(c);
    ASSERT_EQ(bars.size(), 2u);
    // The bars run from 165 to 824, so their centre (165 + 824) / 2 = 494.5 matches that of the
    // 22-digit bars in Blocks, (149 + 840) / 2.
    EXPECT_EQ(bars[0].rect, (TRect{165, 1092, 165 + 659, 1166})); // 21 / 20 of the 20-digit width
    // The text is found as Start itself, without the leading 0 the bars carry.
    EXPECT_NE(canvas.FindText(recipe.Start), nullptr);
}

TEST_F(TitleSheetTest, CutLinesWhateverTheFormSwitch)
{
    recipe.LinieCiecia = 2;
    recipe.RamkiWewnWl = false;
    const RecordingCanvas title = Draw();
    // The title sheet still draws its single dotted cut rectangle with RamkiWewnWl false, while
    // the blank drawn with the same settings draws none.
    ASSERT_EQ(title.Of(RecordingCanvas::Rect).size(), 1u);
    EXPECT_EQ(title.Of(RecordingCanvas::Rect)[0].pen.Style, psDot);

    RecordingCanvas blank;
    recipe.Draw(blank);
    EXPECT_TRUE(blank.Of(RecordingCanvas::Rect).empty());

    // Without a first or last number only the cut lines are drawn.
    recipe.Stop = QStringLiteral(" ");
    const RecordingCanvas empty = Draw();
    ASSERT_EQ(empty.Calls().size(), 1u);
    EXPECT_EQ(empty.Calls()[0].kind, RecordingCanvas::Rect);
}

TEST_F(TitleSheetTest, HeaderFontSizesFromTheIniFile)
{
    {
        // The braces end the writer's life before Draw runs.
        TIniFile ini(IniPath());
        ini.WriteInteger(QStringLiteral("SWDFONTSIZE"), QStringLiteral("LINE1"), 33);
    }
    recipe.Swiadczeniodawca = QStringList{QStringLiteral("Przychodnia"), QStringLiteral("ukryta")};
    const RecordingCanvas canvas = Draw();
    ASSERT_NE(canvas.FindText(QStringLiteral("Przychodnia")), nullptr);
    // The height is 33, taken straight from LINE1 rather than derived from the sheet height.
    EXPECT_EQ(canvas.FindText(QStringLiteral("Przychodnia"))->font.Height, 33);
    EXPECT_EQ(canvas.FindText(QStringLiteral("ukryta")), nullptr); // LINE2 missing: size 0
}

TEST_F(TitleSheetTest, FooterKeepsThePlainStyle)
{
    recipe.PodpisTekst = QStringLiteral("Drukarnia");
    // Bold is set on the eighth font group, yet the footer stays at style 0.
    recipe.Fonts[7].Bold = true;
    const RecordingCanvas canvas = Draw();
    const Call *footer = canvas.FindText(QStringLiteral("Drukarnia"));
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->font.Style, 0);
    EXPECT_EQ(footer->font.Height, 42);
    // The footer sits at 2050, 50 above the 2100 bottom, and ends at 889 on the right.
    EXPECT_EQ(footer->rect.Top, 2050);
    EXPECT_EQ(footer->rect.Right, 889);
}
