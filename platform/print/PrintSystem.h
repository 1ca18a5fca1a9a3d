#pragma once

#include "platform/print/PrintPolicy.h"
#include "platform/rtl/Exception.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A printer that cannot start, continue or end a document, or a job the print system refused.
class EPrinterError : public Exception
{
public:
    using Exception::Exception;
};

// One setting of a system printer that the operator may choose for a run. Only settings that
// change how a sheet looks (tray, media type, quality, resolution, colour) are ever offered:
// none of them changes which sheets print, how often, at what size or when. On a queue with a
// printer description each is the description's own option (InputSlot, MediaType,
// cupsPrintQuality, Resolution, ColorModel) with its choices and texts, since only those reach
// the printer there; on a queue without one it is the print system's own (media-source, ...).
struct TPrinterChoice
{
    QString Option;     // the setting, by the print system's name ("media-source")
    QString Name;       // the option a job sets it by: the description's own ("InputSlot") or Option
    QString Caption;    // what the properties window calls it
    QStringList Values; // the values the printer supports, as the job sends them
    QStringList Labels; // the queue's own words for each value
    QString Default;    // the user's default for the queue, else the queue's; empty when neither is
                        // known: the printer's own setting stands and nothing is sent
};

// The printer of the list as the print system resolved it (CupsDestination.h): one resolution
// serves the printer's papers, its choices, the check and the job.
class TCupsDestination;

// What the print system reports of the printer's allowed settings; a setting the printer does
// not offer (a queue with a description: one its description has no option for) is left out.
// Raises EPrinterError when the printer has a printer description that cannot be read.
std::vector<TPrinterChoice> QueryPrinterChoices(const TCupsDestination &printer);

// Raises EPrinterError when the queue may print every page more than once through its printer
// description: an option of the description that counts copies ("copies" or "JCLQty", in any
// letter case) set to more than one by the description or by the queue's own defaults. No option
// of a job can undo that, so such a queue must not print a run. A description the print system
// cannot deliver or that cannot be read refuses the run too; only a queue the print system
// reports as having none passes without one. A class of printers prints on any of its printers,
// so each of them is checked so (with its own defaults and with the class's); a class whose
// printers the print system does not tell is refused.
void CheckQueuePrintsOnce(const TCupsDestination &queue);

// A job sent to the print system, with the destination it was resolved to once.
struct TSentJob
{
    QString Printer;      // the printer as the list names it ("queue" or "queue/instance")
    QString PrinterUri;   // the address the job went to: the destination's printer-uri-supported
    int Id = 0;           // the print system's job id
    int Subscription = 0; // the pull subscription made with the job (0: the print system made none)
};

// A job the print system took in part and that could not be withdrawn: it may still print.
class EJobNotWithdrawn : public EPrinterError
{
public:
    EJobNotWithdrawn(const QString &message, TSentJob job) : EPrinterError(message), m_job(std::move(job)) {}
    const TSentJob &Job() const { return m_job; }

private:
    TSentJob m_job;
};

// Sends the PDF file as one job to the destination the print system resolved for the printer
// (its own address, or the temporary queue the library made for a network printer). Raises
// EPrinterError, in Polish, when the job is refused: a job the print system created but did not
// take whole is withdrawn (cancelled over a connection of its own), and when that fails too,
// EJobNotWithdrawn says so.
TSentJob SubmitPrintJob(const TCupsDestination &printer, const QString &fileName, const QString &title,
                        const TJobOptions &options);

// Where a job sent to the print system stands.
enum class TJobState {
    Pending,   // waiting in its queue (pending)
    Held,      // held: prints only when released
    Printing,  // being printed (processing)
    Stopped,   // stopped by the print system (processing-stopped), e.g. after a printer error
    Cancelled, // cancelled: it prints nothing more
    Aborted,   // aborted by the print system
    Completed, // printed whole
    Forgotten, // the print system no longer knows the job and its subscription does not tell how it ended
    Unknown,   // a state the program does not know
};

struct TJobStatus
{
    TJobState State = TJobState::Unknown;
    bool QueuePaused = false; // the queue is stopped: nothing of it prints until it is resumed
    int SheetsDone = -1;      // sheets the print system reports done (job-media-sheets-completed,
                              // else job-impressions-completed); -1 when it reports neither
    QString Reason;           // in Polish: what the print system says of the job or its queue beyond
                              // QueuePaused (offline, out of paper, not accepting jobs, ...); an
                              // unknown text of the print system may only follow a Polish sentence
};

// What the print system reports of job now. Each call uses a connection of its own on which each
// request gives up after the request timeout (SetPrintRequestTimeout); a call makes up to four
// requests (the job, the end its subscription saw or the subscription's renewal, the queue). It is
// safe to call off the window's thread. Raises EPrinterError when a request fails (scheduler down,
// stalled, timed out).
TJobStatus PrintJobStatus(const TSentJob &job);

// Asks the print system to cancel job. Same connection rules. Raises EPrinterError when the
// request fails (scheduler down): the job may then still print. A job that has already ended is
// left as it is and the call returns normally: the caller reads the job's state again to learn
// how it ended.
void CancelPrintJob(const TSentJob &job);

// Ends what the print system keeps to follow job (its subscription), once nobody follows it;
// the job itself is left as it is. Nothing is raised: a subscription left behind ends by itself.
void ForgetSentJob(const TSentJob &job);

// How long one request about a printer (its measure, its check) or a job may take before it
// counts as failed:
// a few seconds, unless a test sets it.
void SetPrintRequestTimeout(int msec);
