// A complete blank and a pad's title sheet rendered into an image, their bars read back by
// zbarimg, an independent barcode reader.

#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkActiveRecord.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/util/vmPictureStreamer.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/settings/IniFile.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/PaintImage.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The symbols zbarimg reads in the picture, as "TYPE:data", sorted.
QStringList ReadSymbols(const QImage &image)
{
    QStringList symbols = ReadBarcodes(image, true);
    // Sorting makes the comparison independent of the order in which the reader reports symbols.
    // The expected lists below are therefore written already sorted, with CODE-128 before I2/5.
    symbols.sort();
    return symbols;
}

// Renders with a canvas over a white picture of the blank's size.
template <class DrawFn> QImage Render(const TRecipe &recipe, DrawFn draw)
{
    // The picture is exactly Width by Height pixels (990 by 2100 in this fixture), so the recipe's
    // own coordinates land on pixels one to one. Only the size is taken from the recipe.
    return PaintOnWhite(QSize(recipe.Width, recipe.Height), draw);
}

} // namespace

class RecipeRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This runs both before the ini redirect here and in TearDown, so the edits to
        // TSwiadcz::Instance() at the end of SetUp are bracketed by it on both sides.
        ShutdownSharedInstances();
        m_ini = std::make_unique<IniFileRedirect>(dir.filePath(QStringLiteral("bralkorpro.ini")));
        recipe.SetHeight(2100);
        recipe.SetWidth(990);
        // The sizes a new settings scheme gives its ten text groups.
        const int sizes[10] = {25, 12, 14, 14, 18, 18, 18, 12, 18, 18};
        for (int i = 0; i < 10; ++i)
            recipe.Fonts[i].Size = sizes[i];
        // This runs after all ten sizes are assigned, so the recalculation sees the new sizes
        // rather than the earlier ones.
        recipe.RecalcFonts();
        QImage logoImage(120, 90, QImage::Format_RGB32);
        logoImage.fill(Qt::white);
        QPainter logoPainter(&logoImage);
        logoPainter.setBrush(Qt::darkGreen);
        logoPainter.drawEllipse(5, 5, 110, 80);
        // The painter is ended before SetImage, so the ellipse is finished on the image before the
        // picture takes it.
        logoPainter.end();
        logo.SetImage(logoImage);
        // The recipe keeps a pointer to the fixture's logo. Because logo is declared before
        // recipe, it is destroyed after it.
        recipe.Logotyp = &logo;
        recipe.Swiadczeniodawca =
            QStringList{QStringLiteral("Przychodnia Zdrowie Sp. z o.o."),
                        QStringLiteral("ul. Źródlana 12, 30-001 Kraków"), QStringLiteral("tel. 12 345 67 89")};
        recipe.DaneId = QStringLiteral("lek. Jan Kowalski");
        recipe.DrDaneId = 1;
        recipe.DaneId1 = QStringLiteral("choroby wewnętrzne, pediatria");
        recipe.DrDaneId1 = 1;
        recipe.DaneId2 = QStringLiteral("1234567");
        recipe.PodpisTekst = QStringLiteral("Dane podmiotu drukującego");
        TSwiadcz::Instance().regon = QStringLiteral("123456785");
        TSwiadcz::Instance().pogrubienie = QStringLiteral("T");
    }
    void TearDown() override { ShutdownSharedInstances(); }

    QTemporaryDir dir;
    TPicture logo;
    TRecipe recipe;

private:
    // Declared after dir, so the redirect is destroyed before the temporary directory holding its
    // file is removed.
    std::unique_ptr<IniFileRedirect> m_ini;
};

TEST_F(RecipeRenderTest, BlankBarcodesReadBack)
{
    // Appending the check digit to these 21 digits gives the 22-digit number that the CODE-128
    // symbol must carry.
    const QString number = AppendCheckDigit(QStringLiteral("031234567800000000018"));
    recipe.Numer = number;
    recipe.SymbolNFZ = QStringLiteral("06");
    recipe.Uprawnienia = QStringLiteral("X");
    recipe.Data = QStringLiteral("2024-05-06");
    recipe.regonDrukuj = 2;
    recipe.nrPrawaDrukuj = 2;
    const bool savedKreski = Kreski;
    // Kreski is global, so it is switched on only around this render and restored afterwards.
    // Other tests then see the value they started with.
    Kreski = true;
    const QImage image = Render(recipe, [&](TCanvas &canvas) { recipe.Draw(canvas); });
    Kreski = savedKreski;

    EXPECT_EQ(ReadSymbols(image),
              (QStringList{QStringLiteral("CODE-128:") + number, QStringLiteral("I2/5:21234567850005"),
                           QStringLiteral("I2/5:3012345677")}));
}

TEST_F(RecipeRenderTest, TitleSheetBarcodesReadBack)
{
    // A 21-digit first number is encoded with a leading 0.
    recipe.Start = QStringLiteral("003123456780000000011");
    // Stop is also 21 digits, so it is read back with the same leading 0 as Start.
    recipe.Stop = QStringLiteral("003123456780000000994");
    recipe.Opis = QStringLiteral("pula z importu");
    const QImage image = Render(recipe, [&](TCanvas &canvas) { recipe.DrawTitleSheet(canvas); });

    EXPECT_EQ(ReadSymbols(image), (QStringList{QStringLiteral("CODE-128:0003123456780000000011"),
                                               QStringLiteral("CODE-128:0003123456780000000994")}));
}
