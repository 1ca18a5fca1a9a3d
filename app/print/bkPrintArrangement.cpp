#include "app/print/bkPrintArrangement.h"

#include "app/common/bkGlobalSettings.h"
#include "platform/print/Printer.h"
#include "platform/rtl/Numeric.h"

#include <QComboBox>

namespace {

int MillimetresOf(int dots, int dpi)
{
    return CheckedNarrow(Round(double(dots) / double(dpi) * 25.4));
}

} // namespace

TAlignment AlignmentOfButton(int index)
{
    return TAlignment{std::uint8_t(index % 3), std::uint8_t(index / 3)};
}

TPrinterPage MeasurePrinterPage(TPrinter &printer)
{
    const bool landscape = printer.Landscape();
    printer.SetLandscape(false);
    const PrinterCaps caps = printer.Caps();
    printer.SetLandscape(landscape);
    if (caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        throw EPrinterError(
            QStringLiteral("drukarka \"%1\" nie podaje swojej rozdzielczości (0 punktów na cal); wybierz inną "
                           "drukarkę")
                .arg(printer.PrinterName()));
    const int offsetX = MillimetresOf(caps.PhysicalOffsetX, caps.LogPixelsX);
    const int offsetY = MillimetresOf(caps.PhysicalOffsetY, caps.LogPixelsY);
    TPrinterPage measured;
    measured.Area = TRect{offsetX, offsetY, caps.HorzSize + offsetX, caps.VertSize + offsetY};
    measured.Page = TRect{0, 0, MillimetresOf(caps.PhysicalWidth, caps.LogPixelsX),
                          MillimetresOf(caps.PhysicalHeight, caps.LogPixelsY)};
    return measured;
}

void FillPrinterList(QComboBox &list, const QString &current)
{
    list.clear();
    list.addItems(PrinterNames());
    list.setCurrentIndex(list.findText(current, Qt::MatchExactly));
}

void FillPaperList(QComboBox &list, const QStringList &papers, bool selectFirst)
{
    list.clear();
    list.addItems(papers);
    list.setCurrentIndex(selectFirst && list.count() > 0 ? 0 : -1);
    const QString paper = TGlobalSettings::PaperFormat();
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemText(i).compare(paper, Qt::CaseInsensitive) == 0) {
            list.setCurrentIndex(i);
            break;
        }
    }
}
