#include "engine/printing/bkPrinting.h"

#include "platform/canvas/PainterCanvas.h"
#include "platform/rtl/Numeric.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Sheets a job adds to the run.
std::int64_t JobSheets(const TPrintingData &job)
{
    const std::int64_t sheets = std::max(job.SheetCount, 0);
    if (job.Pools && !job.Numerator && job.TitleSheet)
        return sheets + 1;
    return sheets;
}

// The text of the exception being handled, for the operator.
QString CurrentExceptionText()
{
    return CurrentExceptionMessage(QStringLiteral("nieznany błąd wydruku"));
}

int MillimetresOf(int dots, int dpi)
{
    return CheckedNarrow(Round(double(dots) / double(dpi) * 25.4));
}

// Why a job's page cannot carry its blanks, or an empty text: a paper without size, a blank
// larger than the page, no blank per sheet, or more blanks per sheet than the page holds.
// Such a run would print pages without numbers and end as if it had printed.
QString LayoutRefusal(const TPrintingData &job)
{
    const PrinterCaps caps = job.Printer->Caps();
    if (caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        return QStringLiteral("drukarka nie podaje swojej rozdzielczości");
    const int acrossMM = MillimetresOf(caps.PhysicalWidth, caps.LogPixelsX);
    const int downMM = MillimetresOf(caps.PhysicalHeight, caps.LogPixelsY);
    if (acrossMM <= 0 || downMM <= 0)
        return QStringLiteral("drukarka podaje papier o rozmiarze %1 x %2 mm, na którym nie zmieści się żadna recepta")
            .arg(acrossMM)
            .arg(downMM);
    if (job.RecipeCount == 0)
        return QStringLiteral("liczba recept na arkuszu wynosi 0");
    // The job's page as the run will lay it out, without its numbers.
    auto sheet = TBKDrawSheet::CreateNumbered(nullptr, nullptr, 0, false);
    SetupSheetForPrinter(*sheet, caps, job.Printer->Landscape(), job);
    sheet->SetRecipeCount(-1);
    const int capacity = sheet->MaxRecipes();
    const TRect page = sheet->PageRect();
    if (capacity <= 0)
        return QStringLiteral("na stronie %1 x %2 mm nie mieści się ani jedna recepta %3 x %4 mm")
            .arg(page.Width())
            .arg(page.Height())
            .arg(RecipeWidth)
            .arg(RecipeHeight);
    const int positions = job.Numerator ? job.Numerator->PositionCount() : job.PositionsPerSheet;
    const int wanted = std::max(job.RecipeCount, positions);
    if (wanted > capacity)
        return QStringLiteral("na arkuszu ma być %1 recept, a na stronie mieści się najwyżej %2")
            .arg(wanted)
            .arg(capacity);
    return QString();
}

} // namespace

void SetupSheetForPrinter(TBKDrawSheet &sheet, const PrinterCaps &caps, bool printerLandscape, const TPrintingData &job)
{
    if (caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        throw EPrinterError(QStringLiteral("drukarka nie podaje swojej rozdzielczości"));
    // The paper in portrait terms, whichever way the printer holds it.
    const int acrossMM = MillimetresOf(caps.PhysicalWidth, caps.LogPixelsX);
    const int downMM = MillimetresOf(caps.PhysicalHeight, caps.LogPixelsY);
    const TRect page = printerLandscape ? TRect{0, 0, downMM, acrossMM} : TRect{0, 0, acrossMM, downMM};
    // The printer draws from the corner of its printable area.
    sheet.OriginX = -caps.PhysicalOffsetX;
    sheet.OriginY = -caps.PhysicalOffsetY;
    sheet.AreaWidth = caps.PhysicalWidth;
    sheet.AreaHeight = caps.PhysicalHeight;
    sheet.SetPageSize(page);
    sheet.SetPrintArea(TRect{});
    sheet.SetOrientation(job.Landscape);
    sheet.HAlign = job.HAlign;
    sheet.VAlign = job.VAlign;
    sheet.EqSpaceH = job.EqSpaceH;
    sheet.EqSpaceV = job.EqSpaceV;
    sheet.SetDrNumer(true);
    sheet.SetRecipeCount(job.RecipeCount);
    sheet.SetAuto(job.Auto);
}

TBKPrinting::TBKPrinting(TPrintJobs jobs, TPrintProgress progress)
    : m_jobs(std::move(jobs)), m_progress(std::move(progress))
{
}

TBKPrinting::~TBKPrinting() = default;

int TBKPrinting::RunSheetCount() const
{
    std::int64_t total = 0;
    for (const auto &job : m_jobs)
        total += JobSheets(*job);
    return CheckedNarrow(total);
}

QString TBKPrinting::Refusal(int first, int last) const
{
    if (m_jobs.empty())
        return QStringLiteral("brak zadań do wydrukowania");
    for (const auto &job : m_jobs) {
        if (!job || !job->Printer)
            return QStringLiteral("zadanie wydruku nie ma drukarki");
        if (bool(job->Numerator) == job->Pools.has_value())
            return QStringLiteral("zadanie wydruku nie ma jednoznacznego źródła numerów recept");
    }
    if (first < 1)
        return QStringLiteral("arkusze wydruku są liczone od 1, a zakres zaczyna się od %1").arg(first);
    if (first > last)
        return QStringLiteral("pierwszy arkusz zakresu (%1) leży za ostatnim (%2)").arg(first).arg(last);
    const int sheets = RunSheetCount();
    if (sheets == 0)
        return QStringLiteral("wydruk nie ma żadnego arkusza");
    for (const auto &job : m_jobs) {
        const QString refusal = LayoutRefusal(*job);
        if (!refusal.isEmpty())
            return refusal;
    }
    if (first > sheets)
        return QStringLiteral("zakres arkuszy %1-%2 leży poza wydrukiem, który ma %3 ark.")
            .arg(first)
            .arg(last)
            .arg(sheets);
    return QString();
}

void TBKPrinting::ProcessMessages()
{
    QCoreApplication::processEvents();
}

void TBKPrinting::MakeSheet(TPrintingData &job, TCanvas &canvas)
{
    m_universal = nullptr;
    m_sheet.reset();
    if (job.Numerator) {
        m_sheet = TBKDrawSheet::CreateNumbered(&canvas, std::move(job.Numerator), 0, true);
    } else {
        auto source = std::make_unique<TBKNumGenUniversal>(std::move(*job.Pools), job.PositionsPerSheet, job.PadLength);
        job.Pools.reset();
        m_universal = source.get();
        m_sheet = TBKDrawSheet::CreateSequential(&canvas, std::move(source), 0);
    }
    // The job says how it numbers; the setting is not read again in the middle of a run.
    m_sheet->SetFollowSetting(false);
    SetupSheetForPrinter(*m_sheet, job.Printer->Caps(), job.Printer->Landscape(), job);
}

void TBKPrinting::Print(int first, int last)
{
    m_failed = false;
    m_errorMessage.clear();
    auto fail = [this](const QString &reason) {
        m_failed = true;
        m_errorMessage = reason;
    };
    int lastSheet = 0;
    try {
        const QString refusal = Refusal(first, last);
        if (!refusal.isEmpty()) {
            fail(refusal);
            return;
        }
        // Sheets before first are skipped, those after the run's last one do not exist.
        lastSheet = std::min(last, RunSheetCount());
    } catch (...) {
        fail(CurrentExceptionText());
        return;
    }
    const int total = lastSheet - first + 1;
    TPrinter &printer = *m_jobs.front()->Printer;

    bool begun = false;
    try {
        ProcessMessages();
        printer.SetLandscape(m_jobs.front()->Landscape);
        printer.BeginDoc();
        begun = true;
        ProcessMessages();
        TPainterCanvas canvas(printer.Canvas());

        int sheet = 1; // 1-based index of the sheet over the whole run
        int done = 0;
        auto handleSheet = [&](bool titleMode) {
            if (sheet >= first) {
                ++done;
                if (m_progress)
                    m_progress(done, total);
                if (done > 1)
                    printer.NewPage();
                m_sheet->Paint(titleMode);
                ProcessMessages();
            } else {
                m_sheet->SkipSheet(titleMode);
            }
            ++sheet;
        };
        for (auto &job : m_jobs) {
            if (sheet > lastSheet)
                break;
            MakeSheet(*job, canvas);
            const bool sequential = m_universal != nullptr;
            if (sequential && job->TitleSheet && sheet <= lastSheet)
                handleSheet(true);
            for (int k = 0; k < job->SheetCount && sheet <= lastSheet; ++k)
                handleSheet(!sequential && job->TitleSheet);
        }
    } catch (...) {
        fail(CurrentExceptionText());
    }

    // The canvas of the document is gone; the drawing object keeps no pointer to it.
    if (m_sheet)
        m_sheet->SetCanvas(nullptr);
    if (!begun)
        return;
    // A run is one document: one that failed is dropped whole, so that no sheet of it prints.
    if (m_failed) {
        printer.AbortDoc();
        return;
    }
    try {
        printer.EndDoc();
    } catch (...) {
        fail(CurrentExceptionText());
    }
}
