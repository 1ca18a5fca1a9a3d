#pragma once

// The wait for a job sent to the print system, until the question about its printout may be
// asked. While the job waits in a running queue or prints, the operator sees it in a small
// window that stays live (its number, its state, the sheets done) and may cancel it there; a
// box asks to wait or cancel only for a job that is stopped, held, on a paused queue or in a
// state the program does not know, and Escape or its close button wait. Requests go to the
// print system off the window's thread; one that fails is retried quietly for a while first.

#include "platform/print/PrintSystem.h"

#include <QString>

#include <memory>

class QWidget;

// What the wait asks of the print system about its one job. Each call may run off the window's
// thread and raises EPrinterError when its request fails.
class IJobRequests
{
public:
    virtual ~IJobRequests() = default;
    virtual TJobStatus Status() = 0;
    // A job that has already ended is left as it is; Status() then tells how it ended.
    virtual void Cancel() = 0;
};

// The requests about a job sent to the print system.
std::unique_ptr<IJobRequests> SystemJobRequests(const TSentJob &job);

// The waits of the wait, in milliseconds.
struct TJobWaitTimes
{
    int PollMs = 1000;       // between two reads of the job's state
    int QuietRetryMs = 5000; // how long requests that fail are retried before the operator is asked
};
TJobWaitTimes JobWaitTimes();
// Sets the waits in use; answers the ones replaced.
TJobWaitTimes SetJobWaitTimes(const TJobWaitTimes &times);

// Where a job stands for the wait.
enum class TJobStand {
    OnItsWay, // pending or printing on a running queue: watched, no box
    Blocked,  // stopped, held, on a paused queue or unknown: the box asks to wait or cancel
    Done,     // completed
    Lost,     // the print system no longer knows how it ended
    Dropped,  // cancelled or aborted: it prints nothing more
};
TJobStand StandOf(const TJobStatus &status);

// Whether the job may already have put sheets on paper: it has been processed, or the print
// system reports sheets done.
bool MayHavePrinted(const TJobStatus &status);

// Where the job stands, in the operator's words ("jest drukowane (...)").
QString JobStateText(const TJobStatus &status);

// How the wait ended.
enum class TJobEnd {
    Completed,  // printed whole: the question about the printout follows
    Unknown,    // the print system does not know how it ended: the printout tells
    Partly,     // cancelled or aborted after it started printing: sheets may be out
    NothingOut, // cancelled or aborted before it printed anything
};

struct TJobOutcome
{
    TJobEnd End = TJobEnd::Completed;
    int SheetsDone = -1; // sheets the print system reported done; -1 when it did not
    QString State;       // how the job ended, in the operator's words
};

// What the operator is told of the job.
struct TJobWaitInfo
{
    int Id = 0;
    QString Printer;
    int Sheets = 0; // sheets of the job
};

// The job as the operator reads it: "Zadanie wydruku nr 23 na drukarce "queue"".
QString JobName(const TJobWaitInfo &info);

// Waits for the job until it ends; the window shows it meanwhile (owner: the window it stands
// over). Returns only once the job prints nothing more, or once the print system no longer
// knows it.
TJobOutcome AwaitPrintJob(IJobRequests &requests, const TJobWaitInfo &info, QWidget *owner);
