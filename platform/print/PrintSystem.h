#pragma once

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

// The settings a run may choose beside the paper and the orientation, by the print system's
// names, in the order the properties window shows them.
const QStringList &AllowedPrinterOptions();
// Whether name sets one of them: a name of AllowedPrinterOptions() or the printer description's
// option that realises it. The print system reads names without regard to letter case, and so
// does this.
bool IsAllowedPrinterOption(const QString &name);

// What the print system reports of the queue's allowed settings; a setting the printer does
// not offer (a queue with a description: one its description has no option for) is left out.
// Raises EPrinterError when the queue has a printer description that cannot be read.
std::vector<TPrinterChoice> QueryPrinterChoices(const QString &queue);

// Whether the print system turns a landscape page onto the queue's upright paper a quarter
// clockwise, as the queue's printer description asks ("LandscapeOrientation: Minus90"); else it
// turns it a quarter anticlockwise, the rule of the print system. A description that cannot be
// read counts as none.
bool TurnsLandscapeClockwise(const QString &queue);

// Name and value pairs of a job, in the order they are sent.
using TJobOptions = std::vector<std::pair<QString, QString>>;

// Everything a run tells the print system: the paper (its print-system key), the orientation,
// the allowed settings chosen (any other name, an empty value and a value that is not one word
// are dropped; a media source or type by the print system's names goes inside media-col, where
// it reaches a queue's description too), and the options that decide sheets at
// their one-sheet-once values, so that no default of the queue or its description prints a
// sheet twice, leaves one out, shrinks it, puts two on a side or holds the job.
TJobOptions RunJobOptions(const QString &paperKey, bool landscape, const TJobOptions &chosen);

// Raises EPrinterError when the queue may print every page more than once through its printer
// description: an option of the description that counts copies ("copies" or "JCLQty", in any
// letter case) set to more than one by the description or by the queue's own defaults. No option
// of a job can undo that, so such a queue must not print a run. A description the print system
// cannot deliver or that cannot be read refuses the run too; only a queue the print system
// reports as having none passes without one.
void CheckQueuePrintsOnce(const QString &queue);

// Sends the PDF file to the queue as one job under title; answers the job's id. Raises
// EPrinterError with the print system's reason when the job is refused.
int SubmitPrintJob(const QString &queue, const QString &fileName, const QString &title, const TJobOptions &options);

// Where a job sent to the print system stands.
enum class TJobState {
    Waiting,   // queued or held: nothing printed yet
    Printing,  // being printed
    Stopped,   // stopped by the print system, e.g. after a printer error
    Cancelled, // cancelled: it prints nothing more
    Aborted,   // aborted by the print system
    Completed, // printed whole
    Ended,     // ended, but the print system keeps no record of how (no job history)
    Unknown,   // the print system cannot tell
};

struct TJobStatus
{
    TJobState State = TJobState::Unknown;
    bool QueuePaused = false; // the queue is stopped: nothing of it prints until it is resumed
    QString Reason;           // what the print system says of the job or its queue; may be empty
};

// What the print system reports of job on queue.
TJobStatus PrintJobStatus(const QString &queue, int job);

// Cancels job on queue, so that nothing more of it prints; raises EPrinterError when the print
// system refuses. A job that has already ended is left as it is.
void CancelPrintJob(const QString &queue, int job);
