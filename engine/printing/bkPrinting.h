#pragma once

// Print jobs and the print loop: a list of jobs becomes one printed document. Each job
// describes a run of sheets on one printer (where its numbers come from, title sheets,
// its sheet count and the arrangement of its blanks); the loop draws the sheets that fall
// inside the range the operator chose and only moves the numbering on for the others, so
// that a printed range carries exactly the numbers it has in a full run.

#include "engine/drawing/bkDrawSheet.h"
#include "engine/numbers/bkNumGenSingle.h"
#include "engine/numbers/bkNumbering.h"
#include "platform/print/Printer.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One print job. Its numbering mode is its own: a distributor numbers per position, a
// pool list sequentially (exactly one of the two is set).
struct TPrintingData
{
    TPrinter *Printer = nullptr;           // not owned; its title and orientation set by the caller
    std::unique_ptr<TNumerator> Numerator; // per position: the distributor of the whole run
    std::optional<TBKPoolList> Pools;      // sequential: this job's pools (one pool, or one stack of it)
    bool TitleSheet = false;               // print title sheets
    int PositionsPerSheet = 0;             // sequential: blanks per sheet
    int PadLength = 0;                     // sequential: sheets per stack, numbers per pad
    int SheetCount = 0;                    // sheets; per position with the title sheets, sequential without
    int RecipeCount = 0;                   // blanks per sheet for the layout
    bool Auto = false;                     // choose the orientation that holds more blanks
    bool Landscape = false;
    std::uint8_t HAlign = 0;
    std::uint8_t VAlign = 0;
    bool EqSpaceH = false;
    bool EqSpaceV = false;
};

using TPrintJobs = std::vector<std::unique_ptr<TPrintingData>>;

// Called before each printed sheet: the sheets printed so far including this one (1..Total)
// and the sheets the run prints.
using TPrintProgress = std::function<void(int Current, int Total)>;

// The print loop over a list of jobs, for one run: made with the jobs, Print called
// once, Failed read.
class TBKPrinting
{
public:
    // Takes the jobs over, with whatever distributors and pool lists they hold.
    TBKPrinting(TPrintJobs jobs, TPrintProgress progress);
    ~TBKPrinting();
    TBKPrinting(const TBKPrinting &) = delete;
    TBKPrinting &operator=(const TBKPrinting &) = delete;

    // Prints sheets first..last, counted from 1 over the whole run (all jobs, title sheets
    // included), in one document on the first job's printer. Sheets before first are
    // skipped, consuming their numbers; nothing after the last sheet of the range is walked.
    // A run that cannot print a sheet (no job, a job without printer or numbers, first
    // after last, a range outside the run's sheets, a page that cannot hold one blank, no
    // blank per sheet, more blanks or positions per sheet than the page holds) is refused
    // before any document is opened. A refusal or an exception during the run sets Failed
    // with its reason; a run that fails after its document was begun is dropped whole
    // (AbortDoc), so that a failed run prints no sheet at all.
    void Print(int first, int last);

    // The last Print was refused or stopped on an exception.
    bool Failed() const { return m_failed; }
    // Why: the refusal or the exception's own text; empty when the run did not fail.
    const QString &ErrorMessage() const { return m_errorMessage; }

    // The sheets of the whole run: every job's sheets, a sequential job's title sheet included.
    // A count beyond 32 bits raises ERangeError.
    int RunSheetCount() const;

    // The drawing object of the job being (or last) printed and its sequential source.
    TBKDrawSheet *Sheet() const { return m_sheet.get(); }
    TBKNumGenUniversal *Universal() const { return m_universal; }

private:
    // The refusal of a range, or an empty text when it can be printed.
    QString Refusal(int first, int last) const;
    // The drawing object of a job, numbering as the job does, set up from its printer.
    void MakeSheet(TPrintingData &job, TCanvas &canvas);
    static void ProcessMessages();

    TPrintJobs m_jobs;
    TPrintProgress m_progress;
    std::unique_ptr<TBKDrawSheet> m_sheet;
    TBKNumGenUniversal *m_universal = nullptr; // owned through m_sheet
    bool m_failed = false;
    QString m_errorMessage;
};

// Sets a job's drawing object up from its printer's device values and the job's layout:
// the whole paper as drawing area, no printable area (positions shift to the printer's
// printable area instead), the job's orientation, alignment, spacing, count and Auto.
void SetupSheetForPrinter(TBKDrawSheet &sheet, const PrinterCaps &caps, bool printerLandscape,
                          const TPrintingData &job);
