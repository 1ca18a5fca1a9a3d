/*
 * Builds the print jobs for the selected pools, runs them and, when the run reaches its last
 * sheet, waits for the job the print system took. It then asks the operator whether the printout
 * is right and marks the pools printed only on Yes. Under per-position numbering one job draws
 * numbers for the whole selection; otherwise each selected row gives one job, or one job per stack
 * when stacks are on. RunSerialPrint sets the order: sheet count, warning and range dialogs,
 * output file, printing, then the wait and the question. TPrintRunLock disables the given widgets
 * for as long as it lives and calls its callback when it goes.
 */
#include "app/print/bkSerialPrint.h"

#include "app/common/bkMainShell.h"
#include "app/print/bkDrukowanie.h"
#include "app/print/bkPrintJobWait.h"
#include "app/print/bkWasteWarning.h"
#include "engine/drawing/bkDrawSheet.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/print/Printer.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QWidget>

#include <algorithm>

std::unique_ptr<TPrintingData> BaseJob(TPrinter *printer, const TPrintLayout &layout)
{
    auto job = std::make_unique<TPrintingData>();
    job->Printer = printer;
    job->TitleSheet = layout.TitleSheet;
    job->RecipeCount = layout.PerSheet;
    job->Landscape = layout.Landscape;
    job->HAlign = layout.AutoLayout ? 0 : layout.HAlign;
    job->VAlign = layout.VAlign;
    // The job's Auto is always off; the count, orientation and alignment come from the layout as
    // it stands.
    job->Auto = false;
    return job;
}

std::unique_ptr<TPrintingData> PerPositionJob(TPrinter *printer, const TPrintLayout &layout,
                                              std::unique_ptr<TNumerator> numerator)
{
    auto job = BaseJob(printer, layout);
    // The statistics are read before the numerator is moved into the job, since after the move the
    // local pointer is empty.
    const TSheetStatistics statistics = numerator->SheetStatistics(layout.TitleSheet);
    job->SheetCount = statistics.Sheets + statistics.TitleSheets;
    job->Numerator = std::move(numerator);
    job->EqSpaceH = layout.EqSpaceH;
    job->EqSpaceV = layout.EqSpaceV;
    return job;
}

std::vector<TStackRange> PoolStacks(const QString &start, const QString &stop, int height, int perSheet)
{
    std::vector<TStackRange> stacks;
    // A non-positive stack height or count per sheet gives no stacks at all.
    if (height < 1 || perSheet < 1)
        return stacks;
    // A stack holds height sheets of perSheet numbers; the last one the sheets its numbers need.
    for (const TRecipeStack &stack : RecipeStacks(start, stop, std::int64_t(height) * perSheet))
        stacks.push_back({stack.First, stack.Last, SheetsForCount(stack.Count, perSheet)});
    return stacks;
}

bool AppendSequentialJobs(TPrintJobs &jobs, TPrinter *printer, const TPrintLayout &layout, const TPrintGridRow &row)
{
    // A flagged row, or a row without numbers, adds no job; false tells the caller not to mark
    // that row's pool printed.
    if (row.Flagged() || row.Count <= 0)
        return false;
    // The records are loaded once per row and shared by all of the row's stack jobs.
    const TRecordIds ids = LoadRangeRecords(row.IdProfil, row.IdSwiadcz);
    if (row.StosOn) {
        const auto stacks = PoolStacks(row.Start, row.Stop, row.Stos, layout.PerSheet);
        for (const TStackRange &stack : stacks) {
            auto job = BaseJob(printer, layout);
            job->Pools.emplace();
            job->Pools->push_back(std::make_unique<TBKNumGenSingle>(stack.First, stack.Last, ids));
            job->PositionsPerSheet = layout.PerSheet;
            // Each stack job is padded to its own sheet count.
            job->PadLength = stack.Sheets;
            job->SheetCount = stack.Sheets;
            jobs.push_back(std::move(job));
        }
        return !stacks.empty();
    }
    auto job = BaseJob(printer, layout);
    job->Pools.emplace();
    job->Pools->push_back(std::make_unique<TBKNumGenSingle>(row.Start, row.Stop, ids));
    // Without stacks, one job covers the whole range, with PadLength taken from the range count
    // and its sheets from the count and perSheet.
    job->PositionsPerSheet = 1;
    job->PadLength = CheckedRangeCount(row.Count, row.Start, row.Stop);
    job->SheetCount = SheetsForCount(row.Count, layout.PerSheet);
    // The job is appended even when it has no sheets, but the row then counts as not printed.
    const bool prints = job->SheetCount > 0;
    jobs.push_back(std::move(job));
    return prints;
}

bool ConfirmationDue(int last, int runSheets)
{
    // The question is due only when the run reaches its last sheet: for a 12-sheet run, a range
    // ending at 12 asks, one ending at 8 does not, and a run of 0 sheets never asks.
    return runSheets > 0 && last >= runSheets;
}

void MarkPoolsPrinted(const std::vector<qint64> &ids, const QDateTime &when)
{
    // All the pools are marked in one transaction; any failure rolls back every mark and rethrows,
    // so either all of the ids are marked or none are.
    TSqlConnection &connection = Connection();
    TPula &pool = TPula::Instance();
    connection.StartTransaction();
    try {
        for (const qint64 id : ids) {
            // The one pool object is loaded afresh for each id before its fields are set.
            pool.Load(id);
            pool.timePrint = when;
            pool.printed = true;
            pool.Save();
        }
        connection.Commit();
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

namespace {

void ShowError(const QString &text)
{
    MessageDlg(QStringLiteral("Błąd"), text, MsgIcon::Error, mbOK);
}

// The PDF printer writes to a file the operator names now; false when none was named.
bool ChooseOutputFile(TPrinter &printer)
{
    // Any other printer needs no file.
    if (!printer.IsPdf())
        return true;
    FileDialogRequest request;
    request.caption = QStringLiteral("Zapisz wydruk recept do pliku PDF");
    // The dialog opens in the folder of the last file, or in the home folder when none was set.
    request.directory =
        printer.OutputFileName().isEmpty() ? QDir::homePath() : QFileInfo(printer.OutputFileName()).absolutePath();
    request.filter = QStringLiteral("Pliki PDF (*.pdf)");
    request.fileName = QStringLiteral("recepty.pdf");
    QString fileName = Dialogs().SaveFileName(request);
    if (fileName.isEmpty())
        return false;
    // A name like "recepty.PDF" is kept as it is; "recepty" becomes "recepty.pdf".
    if (!fileName.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        fileName += QStringLiteral(".pdf");
    printer.SetOutputFileName(fileName);
    return true;
}

// Asks the question after a run (text) with Yes and No; answers whether the operator said Yes.
bool Confirmed(const QString &text, MsgButton defaultButton = mbNone)
{
    return MessageDlg(QStringLiteral("Pytanie"), text, MsgIcon::Question, mbYesNo, defaultButton) == mbYes;
}

const QString kMarksOnYes =
    QStringLiteral("\rTak: pule zostaną oznaczone jako wydrukowane. Nie: pule pozostaną na liście do druku.");

} // namespace

bool ConfirmEndedJob(const TJobOutcome &outcome, const TJobWaitInfo &job, int first, int runSheets)
{
    const QString named = JobName(job);
    switch (outcome.End) {
    case TJobEnd::Completed:
        return Confirmed(SPrintConfirm.toString());
    case TJobEnd::Unknown:
        // Defaults to No: the operator has to look at the paper before answering.
        return Confirmed(
            named +
                QStringLiteral(" zakończyło się, ale system druku nie podaje wyniku: mogło zostać wydrukowane "
                               "całe, w części albo wcale.\rSprawdź wydruk, zanim odpowiesz.\r\r"
                               "Czy wydrukowano wszystkie arkusze i wydruk jest poprawny?") +
                kMarksOnYes,
            mbNo);
    case TJobEnd::Partly: {
        QString text = named + QStringLiteral(" ") + outcome.State +
                       QStringLiteral(", ale drukarka mogła już wydrukować część arkuszy.");
        // The sheets reported done are added only when the print system gave a number.
        if (outcome.SheetsDone >= 0)
            text += QStringLiteral(" System druku podaje %1 z %2 arkuszy jako wykonane (to arkusze przekazane "
                                   "drukarce, nie zawsze wydrukowane).")
                        .arg(outcome.SheetsDone)
                        .arg(job.Sheets);
        text += QStringLiteral("\rPule nie zostały oznaczone jako wydrukowane.\r"
                               "Aby wydrukować tylko resztę, sprawdź, który arkusz wydrukował się ostatni, i wybierz "
                               "zakres od następnego do arkusza %1: gdy ten wydruk dojdzie do ostatniego arkusza, "
                               "pule zostaną oznaczone jako wydrukowane.")
                    .arg(runSheets);
        // Suggests where to resume: with first 5 and 3 sheets done, the range starts at sheet 8.
        // Nothing is suggested when none or all of the sheets were reported done.
        if (outcome.SheetsDone > 0 && outcome.SheetsDone < job.Sheets)
            text +=
                QStringLiteral(" Według systemu druku byłby to zakres od arkusza %1.").arg(first + outcome.SheetsDone);
        return Confirmed(text +
                             QStringLiteral("\r\rSprawdź wydruk. Czy mimo to wydrukowano wszystkie arkusze i "
                                            "wydruk jest poprawny?") +
                             kMarksOnYes,
                         mbNo);
    }
    case TJobEnd::NothingOut:
        ShowError(named + QStringLiteral(" ") + outcome.State +
                  QStringLiteral(" przed wydrukowaniem pierwszego arkusza.\rPule nie zostały oznaczone jako "
                                 "wydrukowane."));
        return false;
    }
    // Reached only for a value outside the enumeration, and answers No.
    return false;
}

TSerialPrintResult RunSerialPrint(QWidget *owner, TPrinter &printer, const TPrintGrid &grid, const TPrintLayout &layout,
                                  const TPrintProgress &progress)
{
    const bool perPosition = PerPositionNumbering();
    const QString nothingToPrint = QStringLiteral("Wybrane pule nie dają żadnego arkusza do wydrukowania (sprawdź "
                                                  "liczbę recept na stronie, pola druku i liczby w stosie).");
    // A sheet that holds no blanks makes no print, so the run is refused before any dialog opens.
    if (layout.PerSheet < 1) {
        ShowError(nothingToPrint);
        return TSerialPrintResult::Refused;
    }
    TPrintJobs jobs;
    std::vector<qint64> printedIds;
    int totalSheets = 0;
    int first = 1;
    int last = 1;
    std::unique_ptr<TFormWasteWarning> warning;
    if (perPosition) {
        const TSheetStatistics statistics = grid.SelectionStatistics(layout.PerSheet, layout.TitleSheet);
        totalSheets = statistics.Sheets + statistics.TitleSheets;
        if (totalSheets == 0) {
            ShowError(nothingToPrint);
            return TSerialPrintResult::Refused;
        }
        warning = std::make_unique<TFormWasteWarning>(owner, statistics.WastePercent);
        if (!warning->Execute())
            return TSerialPrintResult::Cancelled;
        if (!ShowDlgDrukowanie(owner, totalSheets, layout.PerSheet, layout.PaperName, first, last))
            return TSerialPrintResult::Cancelled;
        // printedIds is handed to the numerator together with the selection's count per sheet.
        jobs.push_back(PerPositionJob(&printer, layout, grid.NumeratorForSelection(layout.PerSheet, &printedIds)));
    } else {
        for (const int row : grid.SelectedRows()) {
            // Only rows that give sheets go into printedIds, so only they can be marked later.
            if (AppendSequentialJobs(jobs, &printer, layout, grid.Row(row)))
                printedIds.push_back(grid.Row(row).Id);
        }
        // Summed in 64 bits, with negative counts taken as 0 and one extra sheet for each title
        // sheet, then checked into an int.
        std::int64_t sheets = 0;
        for (const auto &job : jobs)
            sheets += std::max(job->SheetCount, 0) + (job->TitleSheet ? 1 : 0);
        totalSheets = CheckedSheetCount(sheets);
        if (totalSheets == 0) {
            ShowError(nothingToPrint);
            return TSerialPrintResult::Refused;
        }
        if (!ShowDlgDrukowanie(owner, totalSheets, layout.PerSheet, layout.PaperName, first, last))
            return TSerialPrintResult::Cancelled;
    }
    // Cancelling the PDF file dialog stops the run before anything prints.
    if (!ChooseOutputFile(printer))
        return TSerialPrintResult::Cancelled;
    printer.SetTitle(ApplicationTitle());
    printer.SetLandscape(layout.Landscape);

    TBKPrinting printing(std::move(jobs), progress);
    const int runSheets = printing.RunSheetCount();
    printing.Print(first, last);
    // The progress callback gets 0, 0 once printing ends.
    if (progress)
        progress(0, 0);
    const std::optional<TSentJob> &sent = printer.LastJob();
    if (printing.Failed()) {
        // A job refused in part that could not be withdrawn may still print: the error says so.
        const QString outcome =
            printer.IsPdf() ? QStringLiteral("Nic nie zostało wydrukowane: plik PDF nie został zapisany.")
            : sent          ? QStringLiteral("Pule nie zostały oznaczone jako wydrukowane.")
                            : QStringLiteral("Nic nie zostało wydrukowane: do drukarki nie wysłano żadnej strony.");
        ShowError(printing.ErrorMessage() + QStringLiteral("\r\r") + outcome);
        return TSerialPrintResult::Failed;
    }
    // A range that stops before the run's end asks nothing and marks nothing; the sent job is
    // forgotten without being waited for.
    if (!ConfirmationDue(last, runSheets)) {
        if (sent)
            ForgetSentJob(*sent);
        return TSerialPrintResult::NotAsked;
    }
    // The PDF file is written whole; a system printer's job is waited for.
    TJobOutcome outcome;
    // The job's sheets run from first to the run's end, because the question is due only when last
    // reaches it: a 20-sheet run printed from sheet 6 gives 15.
    const TJobWaitInfo job{sent ? sent->Id : 0, sent ? sent->Printer : QString(), runSheets - first + 1};
    if (sent) {
        outcome = AwaitPrintJob(*SystemJobRequests(*sent), job, owner);
        ForgetSentJob(*sent);
    }
    if (!ConfirmEndedJob(outcome, job, first, runSheets))
        return outcome.End == TJobEnd::NothingOut ? TSerialPrintResult::Failed : TSerialPrintResult::NotConfirmed;
    MarkPoolsPrinted(printedIds, QDateTime::currentDateTime());
    return TSerialPrintResult::Marked;
}

TPrintRunLock::TPrintRunLock(IMainShell &shell, std::vector<QWidget *> locked, std::function<void()> after)
    : m_shell(shell), m_locked(std::move(locked)), m_after(std::move(after))
{
    // Each step here is undone by the destructor.
    m_shell.SetPrintRunning(true);
    for (QWidget *w : m_locked)
        w->setEnabled(false);
}

TPrintRunLock::~TPrintRunLock()
{
    m_shell.SetPrintRunning(false);
    for (QWidget *w : m_locked)
        w->setEnabled(true);
    // The widgets are enabled again before the callback runs.
    m_after();
}
