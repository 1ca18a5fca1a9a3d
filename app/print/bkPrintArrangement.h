#pragma once

// The rules behind the print page's printer, paper and arrangement controls: the alignment
// pair of each of the nine alignment buttons, the page and print area the printer reports,
// the blanks the printer cannot print whole, the lists of printers and papers and the paper
// the ini file names.

#include "platform/canvas/Canvas.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class QComboBox;
class TPrinter;
struct PrinterCaps;
struct TPrintLayout;

// The alignment pair of a button of the 3 × 3 block (HAlign 0 left, 1 centre, 2 right; VAlign
// 0 top, 1 middle, 2 bottom), in the order of the block: left to right, top to bottom.
struct TAlignment
{
    std::uint8_t HAlign = 0;
    std::uint8_t VAlign = 0;
};
inline constexpr int kAlignButtonCount = 9;
TAlignment AlignmentOfButton(int index);

// The printer's page and print area in millimetres, measured in portrait (the printer's
// orientation is put back), and the way the printer turns a landscape sheet onto its paper.
// Raises EPrinterError for a printer without a resolution.
struct TPrinterPage
{
    TRect Page;
    TRect Area;
    bool TurnsClockwise = false;
};
TPrinterPage MeasurePrinterPage(TPrinter &printer);

// The blanks of a printed sheet that reach outside the printer's printable area, so that the
// printer cuts them: their places on the sheet, 0-based, top-left first, row after row. The
// sheet is laid out as the run lays it out (the job of the numbering mode, from the page's
// arrangement), on the page and printable area that caps measure in the run's orientation.
// A sheet whose blanks do not fit the page has none (the run refuses it).
std::vector<int> BlanksOutsidePrintableArea(const PrinterCaps &caps, const TPrintLayout &layout, bool perPosition);
// The same on the printer, measured in the arrangement's orientation (the printer's own is put back).
std::vector<int> BlanksOutsidePrintableArea(TPrinter &printer, const TPrintLayout &layout, bool perPosition);
// What the print page says of such blanks (places as above); empty when there are none.
QString PrintableAreaWarning(const std::vector<int> &outside);

// The system's printers, current chosen (none when it is not among them).
void FillPrinterList(QComboBox &list, const QString &current);
// The papers; chosen: the one PAPIERFORMAT of section MAIN names regardless of letter case
// ("A4", written, when the key is missing), else the first one when selectFirst, else none.
void FillPaperList(QComboBox &list, const QStringList &papers, bool selectFirst);
