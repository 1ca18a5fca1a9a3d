#include "platform/print/PrintSystem.h"

#include "platform/print/CupsDestination.h"
#include "platform/print/PrinterDescription.h"

#include <QFile>
#include <QFileInfo>

namespace {

// How long a subscription lasts past the last look at its job: a job followed keeps it, one
// nobody follows any more leaves none behind on the scheduler for long.
constexpr int kSubscriptionLeaseSeconds = 300;

// The print system's values of the setting for a queue without a description, in the queue's
// words where it has them, and the queue's default.
void PrintSystemChoice(const TCupsDestination &dest, const TAllowedSetting &allowed, TPrinterChoice &choice)
{
    choice.Name = choice.Option;
    ipp_attribute_t *supported = cupsFindDestSupported(dest.Http(), dest.Dest(), dest.Info(), allowed.Name);
    for (int i = 0; supported && i < ippGetCount(supported); ++i) {
        const QString value = ValueText(supported, i);
        if (!IsOneWord(value) || choice.Values.contains(value))
            continue;
        const QByteArray raw = value.toUtf8();
        const char *own = cupsLocalizeDestValue(dest.Http(), dest.Dest(), dest.Info(), allowed.Name, raw.constData());
        choice.Values << value;
        choice.Labels << ValueLabel(choice.Option, value, own ? QString::fromUtf8(own) : QString());
    }
    if (ipp_attribute_t *def = cupsFindDestDefault(dest.Http(), dest.Dest(), dest.Info(), allowed.Name);
        def && ippGetCount(def) > 0 && choice.Values.contains(ValueText(def, 0)))
        choice.Default = ValueText(def, 0);
}

} // namespace

std::vector<TPrinterChoice> QueryPrinterChoices(const TCupsDestination &printer)
{
    std::vector<TPrinterChoice> choices;
    const auto description =
        TPrinterDescription::Fetch(printer.Http(), printer.Printer(), DescriptionPath(printer.Uri()));
    for (const auto &allowed : AllowedSettings()) {
        TPrinterChoice choice;
        choice.Option = QString::fromLatin1(allowed.Name);
        choice.Caption = QString::fromUtf8(allowed.Caption);
        if (description) {
            ipp_attribute_t *def = cupsFindDestDefault(printer.Http(), printer.Dest(), printer.Info(), allowed.Name);
            if (!description->Choice(allowed, def && ippGetCount(def) > 0, choice))
                continue;
        } else {
            PrintSystemChoice(printer, allowed, choice);
        }
        // The user's own default for the queue (lpoptions) comes before the queue's.
        if (const char *own = printer.Option(choice.Name.toLatin1().constData())) {
            for (const QString &value : std::as_const(choice.Values)) {
                if (value.compare(QString::fromUtf8(own), Qt::CaseInsensitive) == 0)
                    choice.Default = value;
            }
        }
        // A printer with one way of doing it offers no choice.
        if (choice.Values.size() > 1)
            choices.push_back(std::move(choice));
    }
    return choices;
}

namespace {

// What the print system tells of a printer or class for the check: its defaults ("name-default"
// attributes, by name without the suffix), its type and its members.
struct TPrinterSettings
{
    TJobOptions Defaults;
    bool IsClass = false;
    QStringList MemberUris;
    QStringList MemberNames;
};

TPrinterSettings SettingsOf(http_t *http, const QString &printer, const QString &uri)
{
    ipp_t *request = PrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri);
    RequestAttributes(request, {"printer-defaults", "printer-type", "member-uris", "member-names"});
    const TIppPtr answer = Answer(http, request);
    if (!answer)
        throw EPrinterError(QStringLiteral("system druku nie podaje ustawień drukarki \"%1\": %2")
                                .arg(printer, LastPrintSystemError()));
    TPrinterSettings settings;
    settings.IsClass = (IntegerOf(answer.get(), "printer-type", 0) & CUPS_PRINTER_CLASS) != 0;
    settings.MemberUris = KeywordsOf(answer.get(), "member-uris");
    settings.MemberNames = KeywordsOf(answer.get(), "member-names");
    const QLatin1String suffix("-default");
    for (ipp_attribute_t *attr = ippFirstAttribute(answer.get()); attr; attr = ippNextAttribute(answer.get())) {
        const QString name = QString::fromUtf8(ippGetName(attr));
        const ipp_tag_t tag = ippGetValueTag(attr);
        if (!name.endsWith(suffix) || ippGetCount(attr) < 1 || tag == IPP_TAG_BEGIN_COLLECTION ||
            tag == IPP_TAG_NOVALUE || tag == IPP_TAG_NOTSETTABLE)
            continue;
        settings.Defaults.emplace_back(name.chopped(suffix.size()), ValueText(attr, 0));
    }
    return settings;
}

// Checks the printer at uri, or each printer of the class at uri; classDefaults are the defaults
// of the class the printer prints for.
void CheckPrintsOnce(http_t *http, const QString &printer, const QString &uri, const TJobOptions &classDefaults,
                     int depth)
{
    const TPrinterSettings settings = SettingsOf(http, printer, uri);
    if (!settings.IsClass) {
        const auto description = TPrinterDescription::Fetch(http, printer, DescriptionPath(uri));
        if (!description)
            return; // a printer without a description has no options of its own
        description->CheckPrintsOnce(printer, settings.Defaults);
        if (!classDefaults.empty())
            description->CheckPrintsOnce(printer, classDefaults);
        return;
    }
    // A class within classes this deep is one the check does not follow.
    constexpr int kDeepestClass = 4;
    if (settings.MemberUris.isEmpty() || settings.MemberUris.size() != settings.MemberNames.size() ||
        depth >= kDeepestClass)
        throw EPrinterError(QStringLiteral("system druku nie podaje, na których drukarkach drukuje klasa \"%1\"; "
                                           "wybierz jedną z jej drukarek")
                                .arg(printer));
    TJobOptions defaults = classDefaults;
    defaults.insert(defaults.end(), settings.Defaults.begin(), settings.Defaults.end());
    for (qsizetype i = 0; i < settings.MemberUris.size(); ++i) {
        try {
            CheckPrintsOnce(http, settings.MemberNames[i], settings.MemberUris[i], defaults, depth + 1);
        } catch (const EPrinterError &e) {
            throw EPrinterError(QStringLiteral("klasa drukarek \"%1\" może drukować na każdej ze swoich drukarek, "
                                               "a jednej z nich nie można użyć: %2")
                                    .arg(printer, e.Message()));
        }
    }
}

} // namespace

void CheckQueuePrintsOnce(const TCupsDestination &queue)
{
    CheckPrintsOnce(queue.Http(), queue.Printer(), queue.Uri(), {}, 0);
}

namespace {

// A request about the job.
ipp_t *JobRequest(ipp_op_t operation, const TSentJob &job)
{
    ipp_t *request = PrinterRequest(operation, job.PrinterUri);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job.Id);
    return request;
}

// A request about the subscription.
ipp_t *SubscriptionRequest(ipp_op_t operation, const QString &printerUri, int subscription)
{
    ipp_t *request = PrinterRequest(operation, SchedulerUri(printerUri));
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-id", subscription);
    return request;
}

// Subscribes to the ends of the scheduler's jobs, to be read when asked (none when the scheduler
// refuses): a scheduler that keeps no job history forgets a job as soon as it ends, but not the
// event of its end.
int SubscribeToJobEnds(http_t *http, const QString &printerUri)
{
    ipp_t *request = PrinterRequest(IPP_OP_CREATE_PRINTER_SUBSCRIPTIONS, SchedulerUri(printerUri));
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-pull-method", nullptr, "ippget");
    ippAddString(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_KEYWORD, "notify-events", nullptr, "job-completed");
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", kSubscriptionLeaseSeconds);
    const TIppPtr answer = Answer(http, request);
    return answer ? IntegerOf(answer.get(), "notify-subscription-id", 0) : 0;
}

void RenewSubscription(http_t *http, const TSentJob &job)
{
    ipp_t *request = SubscriptionRequest(IPP_OP_RENEW_SUBSCRIPTION, job.PrinterUri, job.Subscription);
    ippAddInteger(request, IPP_TAG_SUBSCRIPTION, IPP_TAG_INTEGER, "notify-lease-duration", kSubscriptionLeaseSeconds);
    Answer(http, request);
}

void CancelSubscription(http_t *http, const QString &printerUri, int subscription)
{
    if (subscription > 0)
        Answer(http, SubscriptionRequest(IPP_OP_CANCEL_SUBSCRIPTION, printerUri, subscription));
}

TJobState StateOf(int state)
{
    switch (state) {
    case IPP_JSTATE_PENDING:
        return TJobState::Pending;
    case IPP_JSTATE_HELD:
        return TJobState::Held;
    case IPP_JSTATE_PROCESSING:
        return TJobState::Printing;
    case IPP_JSTATE_STOPPED:
        return TJobState::Stopped;
    case IPP_JSTATE_CANCELED:
        return TJobState::Cancelled;
    case IPP_JSTATE_ABORTED:
        return TJobState::Aborted;
    case IPP_JSTATE_COMPLETED:
        return TJobState::Completed;
    default:
        return TJobState::Unknown;
    }
}

// Whether the job has ended, one way or another.
bool Ended(TJobState state)
{
    return state == TJobState::Completed || state == TJobState::Cancelled || state == TJobState::Aborted;
}

// How the job ended by the events of its subscription; Forgotten when they do not tell.
TJobState EndByEvents(http_t *http, const TSentJob &job)
{
    ipp_t *request = PrinterRequest(IPP_OP_GET_NOTIFICATIONS, SchedulerUri(job.PrinterUri));
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "notify-subscription-ids", job.Subscription);
    ippAddBoolean(request, IPP_TAG_OPERATION, "notify-wait", 0);
    const TIppPtr answer = Answer(http, request);
    int jobId = 0;
    int state = 0;
    TJobState end = TJobState::Forgotten;
    for (ipp_attribute_t *attr = answer ? ippFirstAttribute(answer.get()) : nullptr;;
         attr = ippNextAttribute(answer.get())) {
        // Each event is a group of its own; its job and state are known at its end.
        const char *name = attr ? ippGetName(attr) : nullptr;
        if (!name) {
            if (const TJobState ended = StateOf(state); jobId == job.Id && Ended(ended))
                end = ended;
            jobId = state = 0;
            if (!attr)
                break;
        } else if (ippGetGroupTag(attr) == IPP_TAG_EVENT_NOTIFICATION && qstrcmp(name, "notify-job-id") == 0) {
            jobId = ippGetInteger(attr, 0);
        } else if (ippGetGroupTag(attr) == IPP_TAG_EVENT_NOTIFICATION && qstrcmp(name, "job-state") == 0) {
            state = ippGetInteger(attr, 0);
        }
    }
    return end;
}

// A connection for a request about the job; raises EPrinterError, saying what could not be done,
// when none can be made.
THttpPtr ConnectFor(const QString &undone)
{
    try {
        return ConnectToPrintSystem(PrintRequestTimeout());
    } catch (const EPrinterError &e) {
        throw EPrinterError(undone + QStringLiteral(": ") + e.Message());
    }
}

// Sends the file as the job's one document; why the print system did not take it whole, empty
// when it did.
QString SendDocument(http_t *http, const TCupsDestination &dest, int job, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("nie można odczytać pliku wydruku (%1)").arg(file.errorString());
    const QByteArray name = QFileInfo(fileName).fileName().toUtf8();
    if (cupsStartDestDocument(http, dest.Dest(), dest.Info(), job, name.constData(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
        HTTP_STATUS_CONTINUE)
        return LastPrintSystemError();
    bool written = true;
    while (written && !file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        written = !chunk.isEmpty() &&
                  cupsWriteRequestData(http, chunk.constData(), std::size_t(chunk.size())) == HTTP_STATUS_CONTINUE;
    }
    // The print system's answer comes even to a document sent short.
    const ipp_status_t finished = cupsFinishDestDocument(http, dest.Dest(), dest.Info());
    return written && finished <= IPP_STATUS_OK_CONFLICTING ? QString() : LastPrintSystemError();
}

} // namespace

TSentJob SubmitPrintJob(const TCupsDestination &dest, const QString &fileName, const QString &title,
                        const TJobOptions &options)
{
    const THttpPtr http = ConnectToPrintSystem(0);
    TSentJob sent;
    sent.Printer = dest.Printer();
    sent.PrinterUri = dest.Uri();
    // Made before the job, so that no end of it can pass unseen.
    sent.Subscription = SubscribeToJobEnds(http.get(), sent.PrinterUri);
    int count = 0;
    cups_option_t *list = nullptr;
    for (const auto &[name, value] : options)
        count = cupsAddOption(name.toUtf8().constData(), value.toUtf8().constData(), count, &list);
    const ipp_status_t created =
        cupsCreateDestJob(http.get(), dest.Dest(), dest.Info(), &sent.Id, title.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    const QString refusal = created > IPP_STATUS_OK_CONFLICTING || sent.Id <= 0
                                ? LastPrintSystemError()
                                : SendDocument(http.get(), dest, sent.Id, fileName);
    if (refusal.isEmpty())
        return sent;
    const QString refused = QStringLiteral("drukarka \"%1\" nie przyjęła wydruku: %2").arg(sent.Printer, refusal);
    ForgetSentJob(sent);
    if (sent.Id <= 0)
        throw EPrinterError(refused);
    // The connection that failed may be of no more use: the job is withdrawn over a new one.
    try {
        CancelPrintJob(sent);
    } catch (const EPrinterError &e) {
        throw EJobNotWithdrawn(refused + QStringLiteral("; %1, więc zadanie nr %2 może jeszcze zostać wydrukowane, "
                                                        "w całości albo w części")
                                             .arg(e.Message())
                                             .arg(sent.Id),
                               sent);
    }
    throw EPrinterError(refused);
}

TJobStatus PrintJobStatus(const TSentJob &job)
{
    const QString undone =
        QStringLiteral("nie można odczytać stanu zadania nr %1 drukarki \"%2\"").arg(job.Id).arg(job.Printer);
    const THttpPtr http = ConnectFor(undone);
    ipp_t *request = JobRequest(IPP_OP_GET_JOB_ATTRIBUTES, job);
    RequestAttributes(request, {"job-state", "job-state-reasons", "job-printer-state-message",
                                "job-media-sheets-completed", "job-impressions-completed"});
    const TIppPtr answer = Answer(http.get(), request);
    TJobStatus status;
    if (!answer && cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        status.State = job.Subscription > 0 ? EndByEvents(http.get(), job) : TJobState::Forgotten;
        return status;
    }
    if (!answer)
        throw EPrinterError(undone + QStringLiteral(": ") + LastPrintSystemError());
    status.State = StateOf(IntegerOf(answer.get(), "job-state", 0));
    status.SheetsDone =
        IntegerOf(answer.get(), "job-media-sheets-completed", IntegerOf(answer.get(), "job-impressions-completed", -1));
    TStateReport report;
    report.JobReasons = KeywordsOf(answer.get(), "job-state-reasons");
    report.Message = TextOf(answer.get(), "job-printer-state-message");
    // The queue's state matters only to a job that has not ended.
    if (!Ended(status.State)) {
        if (job.Subscription > 0)
            RenewSubscription(http.get(), job);
        ipp_t *queueRequest = PrinterRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, job.PrinterUri);
        RequestAttributes(queueRequest, {"printer-state", "printer-state-reasons", "printer-state-message",
                                         "printer-is-accepting-jobs"});
        const TIppPtr queue = Answer(http.get(), queueRequest);
        if (!queue && cupsLastError() != IPP_STATUS_ERROR_NOT_FOUND)
            throw EPrinterError(QStringLiteral("nie można odczytać stanu drukarki \"%1\": %2")
                                    .arg(job.Printer, LastPrintSystemError()));
        report.PrinterKnown = queue != nullptr;
        if (queue) {
            status.QueuePaused = IntegerOf(queue.get(), "printer-state", 0) == IPP_PSTATE_STOPPED;
            report.PrinterReasons = KeywordsOf(queue.get(), "printer-state-reasons");
            // A paused queue is said by QueuePaused; its reasons would only say it again.
            if (status.QueuePaused) {
                report.PrinterReasons.removeAll(QStringLiteral("paused"));
                report.JobReasons.removeAll(QStringLiteral("printer-stopped"));
            }
            ipp_attribute_t *accepting = ippFindAttribute(queue.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
            report.Accepting = !accepting || ippGetBoolean(accepting, 0);
            if (report.Message.isEmpty())
                report.Message = TextOf(queue.get(), "printer-state-message");
        }
    }
    status.Reason = StateReasonWords(report);
    return status;
}

void CancelPrintJob(const TSentJob &job)
{
    const QString undone =
        QStringLiteral("nie można anulować zadania nr %1 drukarki \"%2\"").arg(job.Id).arg(job.Printer);
    const THttpPtr http = ConnectFor(undone);
    const TIppPtr answer(cupsDoRequest(http.get(), JobRequest(IPP_OP_CANCEL_JOB, job), "/jobs/"));
    const ipp_status_t status = cupsLastError();
    // "Not possible": the job has ended; "not found": it ended and was forgotten.
    if (answer && (status <= IPP_STATUS_OK_CONFLICTING || status == IPP_STATUS_ERROR_NOT_POSSIBLE ||
                   status == IPP_STATUS_ERROR_NOT_FOUND))
        return;
    throw EPrinterError(undone + QStringLiteral(": ") + LastPrintSystemError());
}

void ForgetSentJob(const TSentJob &job)
{
    if (job.Subscription <= 0)
        return;
    try {
        CancelSubscription(ConnectToPrintSystem(PrintRequestTimeout()).get(), job.PrinterUri, job.Subscription);
    } catch (const EPrinterError &) {
        // Its lease ends it soon enough.
    }
}
