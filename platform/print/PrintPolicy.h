#pragma once

// What the program lets a run tell the print system, and how it speaks of the print system's
// choices and states to the operator: its own rules, apart from the calls that reach the print
// system.

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// One setting a run may choose: the print system's name, the printer description's option that
// realises it, how the properties window calls it, and whether the print system carries it inside
// media-col.
struct TAllowedSetting
{
    const char *Name;
    const char *Description;
    const char *Caption;
    bool InMediaCol;
};

// The settings a run may choose beside the paper and the orientation, in the order the properties
// window shows them.
const std::vector<TAllowedSetting> &AllowedSettings();

// The settings a run may choose, by the print system's names.
const QStringList &AllowedPrinterOptions();
// Whether name sets one of them: a name of AllowedPrinterOptions() or the printer description's
// option that realises it. The print system reads names without regard to letter case, and so
// does this.
bool IsAllowedPrinterOption(const QString &name);

// A value a job can carry as it is: one word, nothing that would start another option, value or
// member of media-col.
bool IsOneWord(const QString &value);

// Name and value pairs of a job, in the order they are sent.
using TJobOptions = std::vector<std::pair<QString, QString>>;

// Everything a run tells the print system: the paper (its print-system key), the orientation,
// the allowed settings chosen (any other name, an empty value and a value that is not one word
// are dropped; a media source or type by the print system's names goes inside media-col, where
// it reaches a queue's description too), and the options that decide sheets at
// their one-sheet-once values, so that no default of the queue or its description prints a
// sheet twice, leaves one out, shrinks it, puts two on a side or holds the job.
TJobOptions RunJobOptions(const QString &paperKey, bool landscape, const TJobOptions &chosen);

// Whether an option of a printer description counts copies ("copies" or "JCLQty", in any letter
// case): set to more than one, it prints every page more than once whatever the job says.
bool CountsCopies(const QString &option);

// What the properties window shows for a value of a queue without a printer description: for a
// tray or a media type the queue's own words (localized) where it has them, else ours; our words
// for the codes of the others. Never the print system's keyword itself.
QString ValueLabel(const QString &option, const QString &value, const QString &localized);

// What the print system reports of a job and its queue, in its own terms.
struct TStateReport
{
    QStringList JobReasons;     // job-state-reasons
    QStringList PrinterReasons; // printer-state-reasons, with or without their -error, -warning, -report
    bool Accepting = true;      // printer-is-accepting-jobs
    bool PrinterKnown = true;   // the print system still knows the job's printer
    QString Message;            // the print system's own text of the job or the printer
};

// The report in the operator's words: Polish phrases joined by "; ", empty when nothing is worth
// saying. A text of the print system that has no Polish words of ours follows a Polish phrase
// that says where it comes from, never alone.
QString StateReasonWords(const TStateReport &report);

// Why the print system refused a request, for the IPP status it answered ("client-error-not-found",
// "server-error-not-accepting-jobs", ...): a Polish phrase, with the print system's own text after
// it where it has one.
QString RefusalWords(const QString &status, const QString &systemText);
