/*
 * Checks that BlanksOutsidePrintableArea names the zero-based positions of blanks that cross a
 * printer's unprintable strips, and that PrintableAreaWarning turns such a list into the user's
 * message. CapsOf builds printer measures and LayoutOf builds an arrangement, so each case is one
 * row of numbers. The global blank size is set before the cases because the arrangement is
 * computed from it.
 */
#include "app/print/bkPrintArrangement.h"
#include "app/print/bkSerialPrint.h"
#include "engine/drawing/bkRecipe.h"
#include "platform/print/Printer.h"

#include <gtest/gtest.h>

namespace {

// A printer's measures at 254 dots per inch, so that a dot is a tenth of a millimetre: the
// paper as the printer holds it and the unprintable strips at its left, top, right and bottom.
PrinterCaps CapsOf(int width, int height, int left, int top, int right, int bottom)
{
    PrinterCaps caps;
    caps.LogPixelsX = caps.LogPixelsY = 254;
    caps.PhysicalWidth = width;
    caps.PhysicalHeight = height;
    caps.PhysicalOffsetX = left;
    caps.PhysicalOffsetY = top;
    // The printable width is the paper less both strips: a turned A4 of 2970 dots with 250-dot
    // strips leaves 2470.
    caps.HorzRes = width - left - right;
    caps.VertRes = height - top - bottom;
    // Sizes come out in whole millimetres by integer division, so 2470 dots give 247.
    caps.HorzSize = caps.HorzRes / 10;
    caps.VertSize = caps.VertRes / 10;
    return caps;
}

// Vertical alignment is fixed at 1 in every case, so only the horizontal alignment, count,
// orientation and spreading vary.
TPrintLayout LayoutOf(int perSheet, bool landscape, bool autoLayout, std::uint8_t hAlign, bool eqSpaceH = false)
{
    TPrintLayout layout;
    layout.PerSheet = perSheet;
    layout.Landscape = landscape;
    layout.AutoLayout = autoLayout;
    layout.HAlign = hAlign;
    layout.VAlign = 1;
    layout.EqSpaceH = eqSpaceH;
    return layout;
}

TEST(PrintArrangement, BlanksOutsideThePrintableAreaAreThoseThePrinterCuts)
{
    // The case labels read these as a 99 by 210 mm blank.
    RecipeWidth = 99;
    RecipeHeight = 210;
    // A4 as the printer holds it in each orientation; a printer keeps its strips' sides when turned.
    const int w = 2100;
    const int h = 2970;
    struct Case
    {
        const char *what;
        PrinterCaps caps;
        TPrintLayout layout;
        // Selects the per-position job rather than the sequential one. The spreading cases give
        // different answers for the two.
        bool perPosition;
        // Expected zero-based positions, in ascending order.
        std::vector<int> outside;
    };
    // Second case: three 99 mm blanks span 0 to 297 mm of the turned page, and the printable band
    // is 25 to 272 mm, so blanks 0 and 2 cross it. Third case: the turned page is 210 mm tall, so
    // every 210 mm blank meets the 12.7 mm strips. The last case expects an empty list, because
    // the arrangement is refused rather than reported.
    const Case cases[] = {
        {"no margins, automatic: three blanks fill the turned page",
         CapsOf(h, w, 0, 0, 0, 0),
         LayoutOf(3, true, true, 1),
         true,
         {}},
        {"25 mm side strips, automatic: the outer blanks",
         CapsOf(h, w, 250, 0, 250, 0),
         LayoutOf(3, true, true, 1),
         true,
         {0, 2}},
        {"12.7 mm top and bottom, turned: every 210 mm blank",
         CapsOf(h, w, 64, 127, 64, 127),
         LayoutOf(3, true, true, 1),
         false,
         {0, 1, 2}},
        {"12.7 mm top and bottom, upright: one blank stands clear",
         CapsOf(w, h, 64, 127, 64, 127),
         LayoutOf(1, false, false, 1),
         true,
         {}},
        {"6.4 mm side strips, upright: two centred blanks leave 6 mm each",
         CapsOf(w, h, 64, 127, 64, 127),
         LayoutOf(2, false, false, 1),
         true,
         {0, 1}},
        {"turned, two centred blanks clear of 25 mm side strips",
         CapsOf(h, w, 250, 0, 250, 0),
         LayoutOf(2, true, false, 1),
         true,
         {}},
        {"turned, a strip on the right only: the right-hand blank",
         CapsOf(h, w, 0, 0, 250, 0),
         LayoutOf(2, true, false, 2),
         true,
         {1}},
        // Automatic arrangement prints from the left edge, where the preview centres.
        {"A5 automatic: the blank prints at the left strip",
         CapsOf(1480, w, 64, 0, 64, 0),
         LayoutOf(1, false, true, 1),
         true,
         {0}},
        // Spreading evenly holds for the per-position job only.
        {"spread, per position: the second blank reaches the right strip",
         CapsOf(w, h, 0, 0, 64, 0),
         LayoutOf(2, false, false, 0, true),
         true,
         {1}},
        {"spread, sequential: not spread, clear",
         CapsOf(w, h, 0, 0, 64, 0),
         LayoutOf(2, false, false, 0, true),
         false,
         {}},
        {"more blanks than the page holds: the run refuses the sheet",
         CapsOf(w, h, 250, 250, 250, 250),
         LayoutOf(3, false, false, 1),
         true,
         {}},
    };
    // Each case's label is printed with any failure.
    for (const Case &c : cases)
        EXPECT_EQ(BlanksOutsidePrintableArea(c.caps, c.layout, c.perPosition), c.outside) << c.what;
}

TEST(PrintArrangement, TheWarningNamesThePlacesOnTheSheet)
{
    // No positions give an empty string, meaning no warning.
    EXPECT_EQ(PrintableAreaWarning({}), QString());
    // Positions come in zero-based and are shown one-based. A single position takes the singular
    // wording and several take the plural with a comma-separated list.
    EXPECT_EQ(PrintableAreaWarning({2}),
              QStringLiteral("Fragment recepty na pozycji 3 wypada poza obszar drukowania drukarki i nie zostanie "
                             "wydrukowany. Aby recepty wydrukowały się w całości, zmień liczbę recept, orientację lub "
                             "wyrównanie, papier albo drukarkę."));
    EXPECT_EQ(PrintableAreaWarning({0, 2}),
              QStringLiteral("Fragmenty recept na pozycjach 1, 3 wypadają poza obszar drukowania drukarki i nie "
                             "zostaną wydrukowane. Aby recepty wydrukowały się w całości, zmień liczbę recept, "
                             "orientację lub wyrównanie, papier albo drukarkę."));
}

} // namespace
