#include "engine/printing/bkPrinting.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace {

// A4 at 300 dpi as the printer reports it, held upright or turned, with unprintable strips.
PrinterCaps A4Caps(bool landscape, int offsetX, int offsetY)
{
    PrinterCaps caps;
    caps.LogPixelsX = 300;
    caps.LogPixelsY = 300;
    caps.PhysicalWidth = landscape ? 3508 : 2480;
    caps.PhysicalHeight = landscape ? 2480 : 3508;
    caps.PhysicalOffsetX = offsetX;
    caps.PhysicalOffsetY = offsetY;
    return caps;
}

} // namespace

// The drawing object of a job takes the whole paper as its area, the paper in portrait
// terms whichever way the printer holds it, and shifts its blanks to where the printer's
// printable area begins.
TEST(SheetSetup, FromThePrinterAndTheJob)
{
    auto dialogs = ScriptedDialogs::Install();
    RecipeHeight = 210;
    RecipeWidth = 99;
    const struct
    {
        const char *name;
        bool printerLandscape;
        bool jobLandscape;
        bool autoOrientation;
        TRect sheet;
        bool orientation;
        int maxRecipes;
    } cases[] = {
        {"portrait", false, false, false, TRect{0, 0, 2480, 3508}, false, 2},
        {"landscape", true, true, false, TRect{0, 0, 3508, 2480}, true, 3},
        {"automatic on upright paper", false, false, true, TRect{0, 877, 2480, 2631}, true, 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas;
        auto sheet = TBKDrawSheet::CreateNumbered(&canvas, std::make_unique<TNumerator>(0), 0, true);
        TPrintingData job;
        job.Landscape = c.jobLandscape;
        job.Auto = c.autoOrientation;
        job.RecipeCount = 5;
        job.HAlign = 0;
        job.VAlign = 2;
        job.EqSpaceH = true;
        SetupSheetForPrinter(*sheet, A4Caps(c.printerLandscape, 50, 60), c.printerLandscape, job);

        EXPECT_EQ(sheet->PageRect(), (TRect{0, 0, 210, 297}));
        EXPECT_EQ(sheet->AreaWidth, c.printerLandscape ? 3508 : 2480);
        EXPECT_EQ(sheet->AreaHeight, c.printerLandscape ? 2480 : 3508);
        EXPECT_EQ(sheet->OriginX, -50);
        EXPECT_EQ(sheet->OriginY, -60);
        EXPECT_TRUE(RectIsZero(sheet->PrintAreaMM()));
        EXPECT_EQ(sheet->Orientation(), c.orientation);
        EXPECT_EQ(sheet->SheetRect(), c.sheet);
        EXPECT_EQ(sheet->RecipeCount(), 5);
        EXPECT_EQ(sheet->MaxRecipes(), c.maxRecipes);
        EXPECT_TRUE(sheet->DrNumer());
        // Automatic orientation centres the blanks and drops the spacing.
        EXPECT_EQ(sheet->HAlign, c.autoOrientation ? 1 : 0);
        EXPECT_EQ(sheet->VAlign, c.autoOrientation ? 1 : 2);
        EXPECT_EQ(sheet->EqSpaceH, !c.autoOrientation);
    }
    EXPECT_TRUE(dialogs->Messages().empty());

    // A printer that does not say its resolution cannot be drawn on.
    RecordingCanvas canvas;
    auto sheet = TBKDrawSheet::CreateNumbered(&canvas, std::make_unique<TNumerator>(0), 0, true);
    EXPECT_THROW(SetupSheetForPrinter(*sheet, PrinterCaps{}, false, TPrintingData{}), EPrinterError);
}
