#pragma once

// The serial print: the pools selected in the print grid become print jobs, the print loop
// runs them on the chosen printer, and after a complete run that the operator confirms the
// pools are marked printed.
//
// DRUKNAPOLACH = 1 (the default) numbers per position: one job whose distributor gives every
// position its own pools (stacks as pads of consecutive numbers). Any other value numbers
// sequentially: one job per pool, or per stack of a pool, each from its own number source.

#include "app/print/bkPrintGrid.h"
#include "app/print/bkPrintJobWait.h"
#include "engine/printing/bkPrinting.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class IMainShell;
class QWidget;
class TPrinter;

// The question after a run.
inline constexpr QStringView SPrintConfirm =
    u"Zaczekaj, aż wszystkie strony zostaną wydrukowane i odpowiedz na pytanie\rczy wydruk jest poprawny ?";

// The arrangement the print page shows.
struct TPrintLayout
{
    int PerSheet = 0; // blanks per sheet
    bool TitleSheet = false;
    bool Landscape = false;
    bool AutoLayout = false; // automatic arrangement: jobs align left
    std::uint8_t HAlign = 0;
    std::uint8_t VAlign = 0;
    bool EqSpaceH = false;
    bool EqSpaceV = false;
    QString PaperName; // shown by the range dialog
};

// A job with the fields every kind of job shares.
std::unique_ptr<TPrintingData> BaseJob(TPrinter *printer, const TPrintLayout &layout);
// The one job of a per-position run over the distributor of the selection.
std::unique_ptr<TPrintingData> PerPositionJob(TPrinter *printer, const TPrintLayout &layout,
                                              std::unique_ptr<TNumerator> numerator);

// One stack of a pool: its first and last number and its sheets.
struct TStackRange
{
    QString First;
    QString Last;
    int Sheets = 0;
};
// The stacks of a pool of count numbers cut at height sheets of perSheet blanks, in order;
// the last one ends at the pool's stop. None for a height below 1 or no blank per sheet.
std::vector<TStackRange> PoolStacks(const QString &start, const QString &stop, int height, int perSheet);

// The jobs of one pool in the sequential mode: one per stack with the stack switch on,
// else one for the whole pool. Answers whether any job was added.
bool AppendSequentialJobs(TPrintJobs &jobs, TPrinter *printer, const TPrintLayout &layout, const TPrintGridRow &row);

// Whether the question (and the marking) follows a run that did not fail: only one that printed up
// to the run's last sheet.
bool ConfirmationDue(int last, int runSheets);

// After the run's job ended, however it ended: the question about the printout in the words its
// end calls for, true when the operator confirms it (the pools are then marked); false without a
// question when nothing was printed (the operator is told). first and runSheets: the run's first
// and last sheet.
bool ConfirmEndedJob(const TJobOutcome &outcome, const TJobWaitInfo &job, int first, int runSheets);

// Marks the pools printed at the given time, all of them or none.
void MarkPoolsPrinted(const std::vector<qint64> &ids, const QDateTime &when);

enum class TSerialPrintResult {
    Cancelled,    // the operator stopped before printing
    Refused,      // nothing to print; the operator was told
    Failed,       // the run failed or its job was withdrawn; the operator was told
    NotAsked,     // printed, but not to the last sheet: nothing marked
    NotConfirmed, // printed, the operator said the printout is not correct
    Marked,       // printed, confirmed and the pools marked printed
};

// The whole serial print over the grid's selection: statistics and waste warning (per
// position), range dialog, the output file for the PDF printer, the print run with its
// progress, the question and the marking. Exceptions while the jobs are built pass to the
// caller; nothing is printed then.
TSerialPrintResult RunSerialPrint(QWidget *owner, TPrinter &printer, const TPrintGrid &grid, const TPrintLayout &layout,
                                  const TPrintProgress &progress);

// While it lives a print run is under way: the shell knows it and the locked controls take no
// command. At its end they take commands again and after runs (the controls that depend on
// the selection set themselves again).
class TPrintRunLock
{
public:
    TPrintRunLock(IMainShell &shell, std::vector<QWidget *> locked, std::function<void()> after);
    ~TPrintRunLock();
    TPrintRunLock(const TPrintRunLock &) = delete;
    TPrintRunLock &operator=(const TPrintRunLock &) = delete;

private:
    IMainShell &m_shell;
    std::vector<QWidget *> m_locked; // not owned
    std::function<void()> m_after;
};
