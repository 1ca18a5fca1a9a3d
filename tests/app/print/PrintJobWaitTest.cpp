// The wait for a run's job over a print system scripted read by read: which job states bring the
// box, what Escape and a failed request do, and how the wait ends after a cancel.

#include "app/print/bkPrintJobWait.h"
#include "app/print/bkPrintJobWindow.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

namespace {

using TRead = std::optional<TJobStatus>; // no status: the request fails

// Builds one read that holds a status; a sheet count of -1, the default, is what the cases below
// expect as the outcome's SheetsDone when no read gave a count.
TRead S(TJobState state, int sheets = -1, bool paused = false)
{
    TJobStatus status;
    status.State = state;
    status.SheetsDone = sheets;
    status.QueuePaused = paused;
    return status;
}
// An empty read: when Status reaches it, it throws EPrinterError instead of returning, which is
// how the cases script a failed request.
const TRead kFails;

// A job whose reads answer in turn, the last one for ever after; after a cancel that succeeded
// the reads of afterCancel answer instead. Each cancel takes the next of cancels (false: the
// request fails).
class ScriptedJob : public IJobRequests
{
public:
    // The vectors are copied into deques so that Status and Cancel can consume each script from
    // its front.
    ScriptedJob(std::vector<TRead> reads, std::vector<TRead> afterCancel, std::vector<bool> cancels)
        : m_reads(reads.begin(), reads.end()), m_afterCancel(afterCancel.begin(), afterCancel.end()),
          m_cancels(cancels.begin(), cancels.end())
    {
    }
    // Reads come from afterCancel once a cancel has succeeded. A read is popped only while more
    // than one is left, so the last read repeats for every later call: with reads {Held,
    // Completed}, the first call gives Held and every call after it gives Completed.
    TJobStatus Status() override
    {
        std::deque<TRead> &reads = m_cancelled ? m_afterCancel : m_reads;
        const TRead read = reads.front();
        if (reads.size() > 1)
            reads.pop_front();
        if (!read)
            throw EPrinterError(QStringLiteral("nie można odczytać stanu zadania nr 23: Bad file descriptor"));
        return *read;
    }
    // Every request is counted, failed ones included. With cancels empty, or once it is used up,
    // each cancel fails.
    void Cancel() override
    {
        ++cancelRequests;
        const bool succeeds = !m_cancels.empty() && m_cancels.front();
        if (!m_cancels.empty())
            m_cancels.pop_front();
        // A failed cancel throws before m_cancelled is set, so the reads carry on from m_reads as
        // if no cancel was asked.
        if (!succeeds)
            throw EPrinterError(QStringLiteral("nie można anulować zadania nr 23: Bad file descriptor"));
        // The switch to afterCancel takes effect at the next Status call, so the wait has to read
        // again after a cancel to learn how the job ended.
        m_cancelled = true;
    }
    int cancelRequests = 0;

private:
    std::deque<TRead> m_reads;
    std::deque<TRead> m_afterCancel;
    std::deque<bool> m_cancels;
    bool m_cancelled = false;
};

// Sets the wait times to {1, quietMs} for its own lifetime and puts back the times SetJobWaitTimes
// returned when it is destroyed. This keeps one case's quiet wait from reaching the cases and
// tests after it.
class WaitTimes
{
public:
    explicit WaitTimes(int quietMs) : m_previous(SetJobWaitTimes({1, quietMs})) {}
    ~WaitTimes() { SetJobWaitTimes(m_previous); }

private:
    TJobWaitTimes m_previous;
};

// The job number 23 is the one every box text is checked for, and 18 is the total the window shows
// as "5 z 18".
const TJobWaitInfo kJob{23, QStringLiteral("bkkolejka"), 18};

TEST(PrintJobWait, OnlyAJobThatDoesNotGoOnBringsTheBoxAndEveryCancelIsReadBack)
{
    // The box offers exactly these two buttons, so mbRetry is the answer that waits and mbAbort
    // the one that cancels.
    const ModalResult wait = mbRetry;
    const ModalResult cancel = mbAbort;
    struct Case
    {
        const char *name;
        std::vector<TRead> reads;
        std::vector<TRead> afterCancel;
        std::vector<bool> cancels;
        int quietMs;
        std::vector<ModalResult> answers; // the boxes, in order
        QStringList boxSays;              // what each box's text holds
        TJobEnd end;
        int sheets;
    };
    // Compare the two failing-request cases. With a quiet wait of 60000 ms, a single failure is
    // read past with no box. With a quiet wait of 0, three failures bring one box before
    // Completed. In the failed-cancel case, cancels {false, true} make the first cancel throw,
    // which brings a second box; the second cancel succeeds and its Cancelled read ends as
    // NothingOut.
    const Case cases[] = {
        {"pending, printing, completed",
         {S(TJobState::Pending), S(TJobState::Printing, 3), S(TJobState::Completed, 6)},
         {},
         {},
         0,
         {},
         {},
         TJobEnd::Completed,
         6},
        {"held: waited for once",
         {S(TJobState::Held), S(TJobState::Held), S(TJobState::Held), S(TJobState::Completed)},
         {},
         {},
         0,
         {wait},
         {QStringLiteral("wstrzymane")},
         TJobEnd::Completed,
         -1},
        {"unknown state: waited for",
         {S(TJobState::Unknown), S(TJobState::Printing), S(TJobState::Completed, 2)},
         {},
         {},
         0,
         {wait},
         {QStringLiteral("nie rozpoznaje")},
         TJobEnd::Completed,
         2},
        {"paused queue, cancelled before printing",
         {S(TJobState::Pending, -1, true)},
         {S(TJobState::Cancelled)},
         {true},
         0,
         {cancel},
         {QStringLiteral("wstrzymanej")},
         TJobEnd::NothingOut,
         -1},
        {"stopped, cancelled after printing",
         {S(TJobState::Stopped, 2)},
         {S(TJobState::Printing, 2), S(TJobState::Cancelled, 2)},
         {true},
         0,
         {cancel},
         {QStringLiteral("zatrzymane")},
         TJobEnd::Partly,
         2},
        {"printing, cancelled from outside",
         {S(TJobState::Printing), S(TJobState::Cancelled, 3)},
         {},
         {},
         0,
         {},
         {},
         TJobEnd::Partly,
         3},
        {"aborted before printing", {S(TJobState::Aborted)}, {}, {}, 0, {}, {}, TJobEnd::NothingOut, -1},
        {"forgotten", {S(TJobState::Printing), S(TJobState::Forgotten)}, {}, {}, 0, {}, {}, TJobEnd::Unknown, -1},
        {"a request that fails once", {kFails, S(TJobState::Completed)}, {}, {}, 60000, {}, {}, TJobEnd::Completed, -1},
        {"requests failing past the quiet wait: waited for once",
         {kFails, kFails, kFails, S(TJobState::Completed)},
         {},
         {},
         0,
         {wait},
         {QStringLiteral("Nie można odczytać stanu")},
         TJobEnd::Completed,
         -1},
        {"a cancel that fails keeps the operator at the box",
         {S(TJobState::Held)},
         {S(TJobState::Cancelled)},
         {false, true},
         0,
         {cancel, cancel},
         {QStringLiteral("wstrzymane"), QStringLiteral("może jeszcze zostać wydrukowane")},
         TJobEnd::NothingOut,
         -1},
        {"a cancel that finds the job completed",
         {S(TJobState::Held)},
         {S(TJobState::Completed, 6)},
         {true},
         0,
         {cancel},
         {QStringLiteral("wstrzymane")},
         TJobEnd::Completed,
         6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Times and dialog answers are set up anew inside the loop, so each case starts with its
        // own answers queued in box order and nothing left over from the case before.
        const WaitTimes times(c.quietMs);
        auto dialogs = ScriptedDialogs::Install();
        for (const ModalResult answer : c.answers)
            dialogs->Answer(answer);
        ScriptedJob job(c.reads, c.afterCancel, c.cancels);
        const TJobOutcome outcome = AwaitPrintJob(job, kJob, nullptr);
        EXPECT_EQ(outcome.End, c.end);
        EXPECT_EQ(outcome.SheetsDone, c.sheets);
        // ASSERT rather than EXPECT, so that the loop below never indexes past the boxes that were
        // actually shown.
        ASSERT_EQ(dialogs->Messages().size(), c.boxSays.size());
        for (qsizetype k = 0; k < c.boxSays.size(); ++k) {
            const MessageRequest &box = dialogs->Messages()[k].request;
            EXPECT_TRUE(box.text.contains(c.boxSays[k])) << box.text.toStdString();
            EXPECT_TRUE(box.text.contains(QStringLiteral("nr 23"))) << box.text.toStdString();
            // Wait or cancel, and Escape waits.
            EXPECT_EQ(box.buttons, mbRetry | mbAbort);
            EXPECT_EQ(box.escapeButton, mbRetry);
        }
    }
}

TEST(PrintJobWait, TheWindowShowsTheJobAndCancelsItOnlyWhenTheOperatorConfirms)
{
    const WaitTimes times(0);
    auto dialogs = ScriptedDialogs::Install();
    dialogs->Answer(mbNo);  // not cancelled after all
    dialogs->Answer(mbYes); // cancelled
    ScriptedJob job({S(TJobState::Printing, 5)}, {S(TJobState::Cancelled, 5)}, {true});
    QStringList seen;
    int clicks = 0;
    // Polls every millisecond during AwaitPrintJob below: the checks on the window have to run
    // while the wait is still going on.
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QDialog *window = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("FormPrintJob") && w->isVisible())
                window = qobject_cast<QDialog *>(w);
        // Nothing is done until the window is visible and LArkusze has text, that is, until the
        // first status has been shown in it.
        if (!window || window->findChild<QLabel *>(QStringLiteral("LArkusze"))->text().isEmpty())
            return;
        // Only on the first pass are the labels recorded and Escape and close tried. Those
        // attempts must leave the window visible and must not count as a cancel.
        if (seen.isEmpty()) {
            for (const char *name : {"LZadanie", "LStan", "LArkusze"})
                seen << window->findChild<QLabel *>(QString::fromLatin1(name))->text();
            // Escape and closing the window leave it, and the job, as they are.
            QTest::keyClick(window, Qt::Key_Escape);
            window->close();
            EXPECT_TRUE(window->isVisible());
        }
        // Once the question of the click before was asked.
        if (clicks < 2 && dialogs->Messages().size() == std::size_t(clicks)) {
            ++clicks;
            window->findChild<QPushButton *>(QStringLiteral("BAnuluj"))->click();
        }
    });
    look.start(1);
    // The first question is answered No and the second Yes, so exactly one cancel is requested.
    // The job had 5 sheets out before it was cancelled, which makes the end Partly.
    const TJobOutcome outcome = AwaitPrintJob(job, kJob, nullptr);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Zadanie wydruku nr 23 na drukarce \"bkkolejka\""),
                                 QStringLiteral("jest drukowane"), QStringLiteral("5 z 18")}));
    EXPECT_EQ(job.cancelRequests, 1);
    EXPECT_EQ(outcome.End, TJobEnd::Partly);
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    // Index 0 is the first confirmation question; its default button is No.
    EXPECT_EQ(dialogs->Messages()[0].request.defaultButton, mbNo);
}

// What the print system says of a failed request can be long: the window stays on the screen
// with all of it and its cancel button, and a short state still takes one line.
TEST(PrintJobWindow, ALongProblemWrapsInsideTheScreen)
{
    // The window is put at the screen's top-left, so any growth past the right or bottom edge
    // shows up in the checks below.
    TFormPrintJob window(nullptr, {23, QStringLiteral("bkkolejka"), 18});
    const QRect screen = window.screen()->availableGeometry();
    window.move(screen.topLeft());
    window.show();
    auto *state = window.findChild<QLabel *>(QStringLiteral("LStan"));
    window.ShowStatus(*S(TJobState::Printing, 5));
    QApplication::processEvents();
    // Height of the state label with a short status; it is held to under two line spacings,
    // meaning a single line.
    const int line = state->height();
    EXPECT_LT(line, 2 * state->fontMetrics().lineSpacing());

    // The problem text is the prefix plus twelve repeats of a phrase, far wider than one line.
    window.ShowProblem(QStringLiteral("nie można odczytać stanu zadania: ") +
                       QStringLiteral("system druku nie odpowiada ").repeated(12));
    QApplication::processEvents();
    EXPECT_LE(window.frameGeometry().width(), screen.width());
    EXPECT_TRUE(screen.contains(window.findChild<QPushButton *>(QStringLiteral("BAnuluj"))
                                    ->geometry()
                                    .translated(window.geometry().topLeft())));
    // The label has to be at least as tall as its text needs at its width. Otherwise the wrapped
    // problem would be cut off.
    EXPECT_GE(state->height(), state->heightForWidth(state->width())) << "the text is cut";
    EXPECT_GT(state->height(), line);
}

} // namespace
