/*
 * Waits on a sent print job with its window open, reads its state from the print system off the
 * GUI thread, and turns how it ends into an outcome. AwaitPrintJob polls Status through
 * IJobRequests, maps each answer with StandOf, and asks the operator at a box when the job is
 * blocked or status requests keep failing. It cancels through the same interface. OffThread and
 * Pause keep the window live during and between requests by handling events until a flag is set.
 * g_times holds the poll interval and the quiet retry time for every wait.
 */
#include "app/print/bkPrintJobWait.h"

#include "app/print/bkPrintJobWindow.h"
#include "platform/ui/DialogService.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <exception>
#include <functional>
#include <optional>

namespace {

// Read at each round of AwaitPrintJob; SetJobWaitTimes swaps it and hands back the previous times,
// so a caller can restore them.
TJobWaitTimes g_times;

class TSystemJobRequests : public IJobRequests
{
public:
    explicit TSystemJobRequests(TSentJob job) : m_job(std::move(job)) {}
    TJobStatus Status() override { return PrintJobStatus(m_job); }
    void Cancel() override { CancelPrintJob(m_job); }

private:
    const TSentJob m_job;
};

// Handles the program's events, waiting for them without spinning, until done is set.
void LiveUntil(const bool &done)
{
    // WaitForMoreEvents blocks until an event arrives, so the loop sleeps; done is set by a slot
    // that runs inside processEvents.
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs request on a thread of its own; the window stays live until it answers. What it raises
// is raised here.
void OffThread(const std::function<void()> &request)
{
    std::exception_ptr error;
    // The lambda captures request and error by reference; this holds because the function waits
    // for the thread before it returns.
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            request();
        } catch (...) {
            error = std::current_exception();
        }
    }));
    bool done = false;
    // The receiver is the thread object, which lives in the calling thread, so the slot runs there
    // from the event loop of LiveUntil and wakes it.
    QObject::connect(thread.get(), &QThread::finished, thread.get(), [&done] { done = true; });
    thread->start();
    LiveUntil(done);
    // finished comes before the thread has fully ended; wait joins it before the unique_ptr
    // destroys the QThread.
    thread->wait();
    // The error is raised again on the caller's thread, so AwaitPrintJob catches EPrinterError as
    // if it had called Status itself.
    if (error)
        std::rethrow_exception(error);
}

// Lets the window live for ms, or until the operator asks to cancel the job.
void Pause(int ms, TFormPrintJob &window)
{
    bool done = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &window, [&done] { done = true; });
    const QMetaObject::Connection cancel =
        QObject::connect(&window, &TFormPrintJob::CancelAsked, &window, [&done] { done = true; });
    timer.start(ms);
    LiveUntil(done);
    // The window outlives this call, so the cancel connection is dropped here; otherwise a later
    // CancelAsked would write to a dead done. The timer's connection ends with the timer.
    QObject::disconnect(cancel);
}

// The print system's message (it names the job and its printer) as a sentence of its own.
QString Sentence(const QString &message)
{
    QString text = message;
    // An empty message becomes just ".".
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text.endsWith(u'.') ? text : text + u'.';
}

// The box for a job that does not go on by itself: true to cancel the job, false to wait.
// Escape and closing the box wait.
bool AskToCancel(const QString &text)
{
    MessageRequest request;
    request.caption = QStringLiteral("Wydruk nie jest zakończony");
    request.text = text + QStringLiteral("\r\rCzekaj: zadanie zostaje w systemie druku, a program czeka na nie dalej."
                                         "\rAnuluj zadanie: system druku przerywa zadanie; arkusze, które drukarka "
                                         "już wydrukowała, zostają.");
    request.icon = MsgIcon::Warning;
    // Retry and Abort carry the texts Czekaj and Anuluj zadanie; Retry is both the default and the
    // escape button, so only an explicit Anuluj zadanie cancels.
    request.buttons = mbRetry | mbAbort;
    request.defaultButton = mbRetry;
    request.escapeButton = mbRetry;
    request.buttonTexts = {{mbRetry, QStringLiteral("Czekaj")}, {mbAbort, QStringLiteral("Anuluj zadanie")}};
    return Dialogs().MessageBox(request) == mbAbort;
}

// Appended to every box text, since the pools are not marked while the job is unfinished.
const QString kNotMarked = QStringLiteral("\rPule zostaną oznaczone jako wydrukowane dopiero po wydrukowaniu zadania.");

} // namespace

std::unique_ptr<IJobRequests> SystemJobRequests(const TSentJob &job)
{
    return std::make_unique<TSystemJobRequests>(job);
}

QString JobName(const TJobWaitInfo &info)
{
    return QStringLiteral("Zadanie wydruku nr %1 na drukarce \"%2\"").arg(info.Id).arg(info.Printer);
}

TJobWaitTimes JobWaitTimes()
{
    return g_times;
}

TJobWaitTimes SetJobWaitTimes(const TJobWaitTimes &times)
{
    return std::exchange(g_times, times);
}

TJobStand StandOf(const TJobStatus &status)
{
    switch (status.State) {
    case TJobState::Pending:
    case TJobState::Printing:
        // A pending or printing job goes on by itself unless its queue is paused; then it counts
        // as blocked, like a held one.
        return status.QueuePaused ? TJobStand::Blocked : TJobStand::OnItsWay;
    case TJobState::Held:
    case TJobState::Stopped:
    case TJobState::Unknown:
        return TJobStand::Blocked;
    case TJobState::Cancelled:
    case TJobState::Aborted:
        return TJobStand::Dropped;
    case TJobState::Completed:
        return TJobStand::Done;
    case TJobState::Forgotten:
        return TJobStand::Lost;
    }
    // A state value outside the listed cases also counts as blocked.
    return TJobStand::Blocked;
}

bool MayHavePrinted(const TJobStatus &status)
{
    // Tells TJobEnd::Partly from NothingOut once a job is dropped.
    return status.State == TJobState::Printing || status.State == TJobState::Stopped || status.SheetsDone > 0;
}

QString JobStateText(const TJobStatus &status)
{
    QString text;
    switch (status.State) {
    case TJobState::Pending:
        text = status.QueuePaused ? QStringLiteral("czeka w kolejce wstrzymanej drukarki")
                                  : QStringLiteral("czeka w kolejce");
        break;
    case TJobState::Held:
        text = QStringLiteral("jest wstrzymane: wydrukuje się dopiero po zwolnieniu");
        break;
    case TJobState::Printing:
        text =
            status.QueuePaused ? QStringLiteral("stoi, bo drukarka jest wstrzymana") : QStringLiteral("jest drukowane");
        break;
    case TJobState::Stopped:
        text = QStringLiteral("zostało zatrzymane przez system druku");
        break;
    case TJobState::Cancelled:
        text = QStringLiteral("zostało anulowane");
        break;
    case TJobState::Aborted:
        text = QStringLiteral("zostało przerwane przez system druku");
        break;
    case TJobState::Completed:
        text = QStringLiteral("zostało wydrukowane");
        break;
    case TJobState::Forgotten:
        text = QStringLiteral("zakończyło się, ale system druku nie podaje, jak");
        break;
    case TJobState::Unknown:
        text = QStringLiteral("jest w stanie, którego program nie rozpoznaje");
        break;
    }
    if (!status.Reason.isEmpty())
        text += QStringLiteral(" (%1)").arg(status.Reason);
    return text;
}

TJobOutcome AwaitPrintJob(IJobRequests &requests, const TJobWaitInfo &info, QWidget *owner)
{
    TFormPrintJob window(owner, info);
    window.show();
    // Sticky across polls: once any answer showed the job might have printed, a later drop ends as
    // Partly.
    bool mayHavePrinted = false;
    // After a successful cancel, blocked states bring no box again; the job is polled until it
    // ends.
    bool cancelled = false;
    // The blocked state (or failing requests) the operator chose to wait on at its box: the box
    // comes again only for another one. After a cancel that failed the operator still wants the
    // job gone, so the box comes again for whatever holds the job next.
    constexpr int kNone = -1;
    constexpr int kFailing = -2;
    int waitedOn = kNone;
    // Started at the first failing request of a run and invalidated by any answer; the failing box
    // comes only after QuietRetryMs of failures.
    QElapsedTimer failing;
    for (;;) {
        bool cancel = false;
        std::optional<TJobStatus> status;
        QString problem;
        try {
            OffThread([&] { status = requests.Status(); });
        } catch (const EPrinterError &e) {
            problem = e.Message();
        }
        if (status) {
            failing.invalidate();
            mayHavePrinted = mayHavePrinted || MayHavePrinted(*status);
            window.ShowStatus(*status);
            const TJobStand stand = StandOf(*status);
            // Completed is kept only for Done; the other ends copy its sheet count and state text.
            const TJobOutcome ended{TJobEnd::Completed, status->SheetsDone, JobStateText(*status)};
            switch (stand) {
            case TJobStand::Done:
                return ended;
            case TJobStand::Lost:
                return {TJobEnd::Unknown, ended.SheetsDone, ended.State};
            case TJobStand::Dropped:
                return {mayHavePrinted ? TJobEnd::Partly : TJobEnd::NothingOut, ended.SheetsDone, ended.State};
            case TJobStand::OnItsWay:
                // A job that goes on again clears the waited-on state, so the same block later
                // asks again.
                waitedOn = kNone;
                break;
            case TJobStand::Blocked: {
                // Each pair of state and pause flag gets its own key: state 3 gives 6 when
                // unpaused and 7 when paused. For non-negative state values this never meets kNone
                // or kFailing.
                const int key = int(status->State) * 2 + (status->QueuePaused ? 1 : 0);
                if (!cancelled && waitedOn != key) {
                    cancel = AskToCancel(JobName(info) + QStringLiteral(" ") + ended.State + QStringLiteral(".") +
                                         kNotMarked);
                    if (!cancel)
                        waitedOn = key;
                }
                break;
            }
            }
        } else {
            window.ShowProblem(problem);
            if (!failing.isValid())
                failing.start();
            // After requests recover and then fail again, the box returns once QuietRetryMs of new
            // failures have passed.
            if (failing.elapsed() >= g_times.QuietRetryMs && waitedOn != kFailing) {
                cancel =
                    AskToCancel(Sentence(problem) + QStringLiteral("\rZadanie może być nadal drukowane.") + kNotMarked);
                if (!cancel)
                    waitedOn = kFailing;
            }
        }
        // A cancel asked for in the window is confirmed at a question box whose default is No,
        // unless a box in this round already chose to cancel.
        if (window.TakeCancel() && !cancel)
            cancel = MessageDlg(QStringLiteral("Anulowanie wydruku"),
                                QStringLiteral("Anulować zadanie wydruku nr %1?\rArkusze, które drukarka już "
                                               "wydrukowała, zostają; program powie, co dalej.")
                                    .arg(info.Id),
                                MsgIcon::Question, mbYesNo, mbNo) == mbYes;
        bool justCancelled = false;
        // Repeats while the operator keeps choosing to cancel after each failed attempt.
        while (cancel) {
            try {
                OffThread([&] { requests.Cancel(); });
                cancelled = justCancelled = true;
                cancel = false;
            } catch (const EPrinterError &e) {
                // The job may still print: the operator stays with it.
                cancel = AskToCancel(Sentence(e.Message()) +
                                     QStringLiteral("\rZadanie może jeszcze zostać wydrukowane, także później, gdy "
                                                    "system druku znów zadziała.") +
                                     kNotMarked);
                if (!cancel)
                    waitedOn = kNone;
            }
        }
        // After a cancel the job's state is read again at once.
        if (!justCancelled)
            Pause(g_times.PollMs, window);
    }
}
