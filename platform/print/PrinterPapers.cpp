/*
 * Builds the list of papers a print queue offers and turns a chosen paper and orientation into a
 * page layout and device measures. QueryPrinterPapers asks the print system's destination
 * interface for each media size, merges entries that share a name, and picks the default paper and
 * the resolution. It also asks the printer description which way landscape pages turn, and falls
 * back to the standard list when the queue reports no papers. PageTurn, TurnedMargins,
 * PageLayoutOf and CapsOfPaper then chain: the turn sets the orientation and rotates the upright
 * margins, and CapsOfPaper measures the resulting layout in pixels.
 */
#include "platform/print/PrinterPapers.h"

#include "platform/print/CupsDestination.h"
#include "platform/print/PrintSystem.h"
#include "platform/print/Printer.h"
#include "platform/print/PrinterDescription.h"
#include "platform/rtl/Numeric.h"

#include <QRect>
#include <QSizeF>

#include <cups/cups.h>

#include <algorithm>

namespace {

// The standard papers, A4 first: those the PDF file and a queue that reports none offer.
const QPageSize::PageSizeId kStandardPapers[] = {
    QPageSize::A4, QPageSize::A3,     QPageSize::A5,    QPageSize::A6,
    QPageSize::B5, QPageSize::Letter, QPageSize::Legal, QPageSize::Executive,
};

std::vector<TPaper> Standard()
{
    std::vector<TPaper> papers;
    for (const auto id : kStandardPapers) {
        const QPageSize size(id);
        const QSizeF mm = size.size(QPageSize::Millimeter);
        // The print system's own name of the size, which every queue understands.
        const pwg_media_t *pwg = pwgMediaForSize(int(Round(mm.width() * 100)), int(Round(mm.height() * 100)));
        // Null margins make every standard paper borderless; when pwgMediaForSize knows no name
        // for the size, the Qt key is used as the job's name.
        papers.push_back(TPaper{size.name(), pwg ? QString::fromLatin1(pwg->pwg) : size.key(), size, QMarginsF()});
    }
    return papers;
}

// Every later step matches papers by this name, which comes from a fuzzy match of Qt's sizes, so
// 21000 x 29700 (210 x 297 mm) is named like A4.
TPaper PaperOf(const cups_size_t &size)
{
    // Sizes and margins come in hundredths of a millimetre.
    const QSizeF mm(size.width / 100.0, size.length / 100.0);
    const QPageSize page(mm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    return TPaper{page.name(), QString::fromLatin1(size.media), page,
                  QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0)};
}

bool Borderless(const QMarginsF &margins)
{
    return margins.isNull();
}

} // namespace

TPrinterPapers StandardPapers(int dpi)
{
    TPrinterPapers papers;
    papers.Papers = Standard();
    papers.Dpi = dpi;
    return papers;
}

TPrinterPapers QueryPrinterPapers(const TCupsDestination &printer)
{
    TPrinterPapers result;
    cups_dest_t *dest = printer.Dest();
    cups_dinfo_t *info = printer.Info();
    const int count = cupsGetDestMediaCount(printer.Http(), dest, info, 0);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        // A size the print system cannot give, or one with no width or length, is left out.
        if (!cupsGetDestMediaByIndex(printer.Http(), dest, info, i, 0, &size) || size.width <= 0 || size.length <= 0)
            continue;
        TPaper paper = PaperOf(size);
        // Papers are merged by name, not by media key, so A4 with margins and a borderless A4 keep
        // one entry; the one with margins replaces a borderless one whichever comes first.
        auto same = std::find_if(result.Papers.begin(), result.Papers.end(),
                                 [&paper](const TPaper &listed) { return listed.Name == paper.Name; });
        if (same == result.Papers.end())
            result.Papers.push_back(std::move(paper));
        else if (Borderless(same->Margins) && !Borderless(paper.Margins))
            *same = std::move(paper);
    }
    // The default is looked up by name among the merged papers; with no match, Default stays 0.
    if (cups_size_t size{}; cupsGetDestMediaDefault(printer.Http(), dest, info, 0, &size)) {
        const TPaper paper = PaperOf(size);
        for (std::size_t i = 0; i < result.Papers.size(); ++i) {
            if (result.Papers[i].Name == paper.Name)
                result.Default = i;
        }
    }
    if (ipp_attribute_t *dpi = cupsFindDestDefault(printer.Http(), dest, info, "printer-resolution")) {
        ipp_res_t units = IPP_RES_PER_INCH;
        int y = 0;
        const int x = ippGetResolution(dpi, 0, &y, &units);
        // Only a positive resolution in dots per inch is taken; otherwise the struct's 600 stands.
        if (x > 0 && units == IPP_RES_PER_INCH)
            result.Dpi = x;
    }
    try {
        const auto description =
            TPrinterDescription::Fetch(printer.Http(), printer.Printer(), DescriptionPath(printer.Uri()));
        // Fetch returns null for a printer without a description, which leaves the turn
        // anticlockwise.
        result.TurnsClockwise = description && description->TurnsLandscapeClockwise();
    } catch (const EPrinterError &) {
        // A description that cannot be read refuses the run at its check; until then it turns
        // nothing.
    }
    // An empty list here would break the never-empty rule of Papers, so the standard papers
    // replace it with A4 as the default.
    if (result.Papers.empty()) {
        result.Papers = Standard();
        result.Default = 0;
    }
    return result;
}

TPageTurn PageTurn(bool landscape, bool clockwise)
{
    if (!landscape)
        return TPageTurn::Upright;
    return clockwise ? TPageTurn::Clockwise : TPageTurn::Anticlockwise;
}

// Example: upright margins left 5, top 3, right 5, bottom 12; anticlockwise, the page's left is
// the paper's bottom, giving left 12, top 5, right 3, bottom 5.
QMarginsF TurnedMargins(const QMarginsF &upright, TPageTurn turn)
{
    switch (turn) {
    case TPageTurn::Upright:
        break;
    case TPageTurn::Anticlockwise:
        return QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right());
    case TPageTurn::Clockwise:
        return QMarginsF(upright.top(), upright.right(), upright.bottom(), upright.left());
    }
    // Upright leaves the switch by break and keeps the margins unchanged.
    return upright;
}

QPageLayout PageLayoutOf(const TPaper &paper, TPageTurn turn)
{
    // Zero minimum margins let the turned printer margins stand exactly as given.
    return QPageLayout(paper.Size, turn == TPageTurn::Upright ? QPageLayout::Portrait : QPageLayout::Landscape,
                       TurnedMargins(paper.Margins, turn), QPageLayout::Millimeter, QMarginsF());
}

PrinterCaps CapsOfPaper(const TPaper &paper, TPageTurn turn, int dpi)
{
    const QPageLayout layout = PageLayoutOf(paper, turn);
    const QRect full = layout.fullRectPixels(dpi);
    const QRect page = layout.paintRectPixels(dpi);
    const QRectF pageMM = layout.paintRect(QPageLayout::Millimeter);
    PrinterCaps caps;
    caps.LogPixelsX = dpi;
    caps.LogPixelsY = dpi;
    caps.PhysicalWidth = full.width();
    caps.PhysicalHeight = full.height();
    // Offsets are measured from the full rectangle; a 5 mm left margin at 600 dpi gives about 118
    // pixels (5 / 25.4 * 600).
    caps.PhysicalOffsetX = page.left() - full.left();
    caps.PhysicalOffsetY = page.top() - full.top();
    caps.HorzRes = page.width();
    caps.VertRes = page.height();
    // Millimetre sizes are rounded halves to even, and a value that does not fit 32 bits raises
    // ERangeError.
    caps.HorzSize = CheckedNarrow(Round(pageMM.width()));
    caps.VertSize = CheckedNarrow(Round(pageMM.height()));
    return caps;
}
