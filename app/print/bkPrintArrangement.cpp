/*
 * Turns what a printer reports into the print page's millimetre page, the places of blanks the
 * printer would cut and the warning about them, and fills the printer and paper lists. Every read
 * of the printer's measures goes through CapsIn, which switches the orientation only for that read
 * and then restores it. BlanksOutsidePrintableArea builds the run's job and a sheet without
 * numbers from the layout, then asks the sheet which places cross the printable rectangle.
 * PrintableAreaWarning turns those places into the page's text.
 */
#include "app/print/bkPrintArrangement.h"

#include "app/common/bkGlobalSettings.h"
#include "app/print/bkSerialPrint.h"
#include "engine/drawing/bkDrawSheet.h"
#include "engine/printing/bkPrinting.h"
#include "platform/print/Printer.h"
#include "platform/rtl/Numeric.h"

#include <QComboBox>

namespace {

int MillimetresOf(int dots, int dpi)
{
    // Dots over dots per inch gives inches, and 25.4 turns them into millimetres: 600 dots at 300
    // dpi is 2 inches, 50.8 mm, rounded to 51.
    return CheckedNarrow(Round(double(dots) / double(dpi) * 25.4));
}

// The printer's measures in an orientation; its own orientation is put back.
PrinterCaps CapsIn(TPrinter &printer, bool landscape)
{
    const bool own = printer.Landscape();
    printer.SetLandscape(landscape);
    const PrinterCaps caps = printer.Caps();
    // Restored so that measuring in one orientation does not change the orientation the printer
    // prints in.
    printer.SetLandscape(own);
    return caps;
}

} // namespace

TAlignment AlignmentOfButton(int index)
{
    return TAlignment{std::uint8_t(index % 3), std::uint8_t(index / 3)};
}

TPrinterPage MeasurePrinterPage(TPrinter &printer)
{
    const PrinterCaps caps = CapsIn(printer, false);
    // Checked before any conversion, because MillimetresOf divides by the resolution.
    if (caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        throw EPrinterError(
            QStringLiteral("drukarka \"%1\" nie podaje swojej rozdzielczości (0 punktów na cal); wybierz inną "
                           "drukarkę")
                .arg(printer.PrinterName()));
    const int offsetX = MillimetresOf(caps.PhysicalOffsetX, caps.LogPixelsX);
    const int offsetY = MillimetresOf(caps.PhysicalOffsetY, caps.LogPixelsY);
    TPrinterPage measured;
    // The area starts at the physical offsets and spans HorzSize and VertSize from there. The
    // page's corner stays at 0, 0.
    measured.Area = TRect{offsetX, offsetY, caps.HorzSize + offsetX, caps.VertSize + offsetY};
    measured.Page = TRect{0, 0, MillimetresOf(caps.PhysicalWidth, caps.LogPixelsX),
                          MillimetresOf(caps.PhysicalHeight, caps.LogPixelsY)};
    measured.TurnsClockwise = printer.TurnsLandscapeClockwise();
    return measured;
}

std::vector<int> BlanksOutsidePrintableArea(const PrinterCaps &caps, const TPrintLayout &layout, bool perPosition)
{
    // The job the run would make, without numbers: only its arrangement is read.
    const auto job =
        perPosition ? PerPositionJob(nullptr, layout, std::make_unique<TNumerator>(0)) : BaseJob(nullptr, layout);
    const auto sheet = TBKDrawSheet::CreateNumbered(nullptr, nullptr, 0, false);
    // The sheet takes the page and margins from caps in the layout's orientation, so the places it
    // tests are the ones the printer would print.
    SetupSheetForPrinter(*sheet, caps, layout.Landscape, *job);
    // The paper's corner is the origin of the drawing area; the printable area lies at the offsets.
    const TRect printable{caps.PhysicalOffsetX, caps.PhysicalOffsetY, caps.PhysicalOffsetX + caps.HorzRes,
                          caps.PhysicalOffsetY + caps.VertRes};
    // A sequential sheet with fewer numbers lays them out within the places of a full one.
    return sheet->BlanksOutside(printable, layout.PerSheet);
}

std::vector<int> BlanksOutsidePrintableArea(TPrinter &printer, const TPrintLayout &layout, bool perPosition)
{
    return BlanksOutsidePrintableArea(CapsIn(printer, layout.Landscape), layout, perPosition);
}

QString PrintableAreaWarning(const std::vector<int> &outside)
{
    if (outside.empty())
        return QString();
    QStringList places;
    // Places are 0-based, but the operator sees them 1-based: place 0 is shown as "1".
    for (const int place : outside)
        places.append(QString::number(place + 1));
    const QString avoid = QStringLiteral(" Aby recepty wydrukowały się w całości, zmień liczbę recept, orientację lub "
                                         "wyrównanie, papier albo drukarkę.");
    // A single place takes the singular sentence. Any other count joins the places with commas in
    // the plural one.
    if (outside.size() == 1)
        return QStringLiteral("Fragment recepty na pozycji %1 wypada poza obszar drukowania drukarki i nie zostanie "
                              "wydrukowany.")
                   .arg(places.front()) +
               avoid;
    return QStringLiteral("Fragmenty recept na pozycjach %1 wypadają poza obszar drukowania drukarki i nie zostaną "
                          "wydrukowane.")
               .arg(places.join(QStringLiteral(", "))) +
           avoid;
}

void FillPrinterList(QComboBox &list, const QString &current)
{
    list.clear();
    list.addItems(PrinterNames());
    // findText gives -1 for a name that is not listed, which leaves the list with no choice.
    list.setCurrentIndex(list.findText(current, Qt::MatchExactly));
}

void FillPaperList(QComboBox &list, const QStringList &papers, bool selectFirst)
{
    list.clear();
    list.addItems(papers);
    // This is only the fallback. The paper named in the settings overrides it below, and the first
    // case-insensitive match wins.
    list.setCurrentIndex(selectFirst && list.count() > 0 ? 0 : -1);
    const QString paper = TGlobalSettings::PaperFormat();
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i).compare(paper, Qt::CaseInsensitive) == 0) {
            list.setCurrentIndex(i);
            break;
        }
    }
}
