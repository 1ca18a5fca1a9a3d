// The wait for a run's job through a CUPS scheduler of the test's own whose printers are slower
// than any quiet wait of the program: one takes the job whole and stays busy, one prints a page
// at a time and stops when the job is cancelled.

#include "app/print/bkPrintJobWait.h"
#include "app/print/bkSerialPrint.h"
#include "platform/print/CupsDestination.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QueuePage.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Scripted dialogs that let the test act (stop the scheduler, let the job end) just before each
// message box is answered.
class HookedDialogs : public ScriptedDialogs
{
public:
    ModalResult MessageBox(const MessageRequest &request) override
    {
        if (before)
            before(request);
        return ScriptedDialogs::MessageBox(request);
    }
    std::function<void(const MessageRequest &)> before;
};

// The job's window as the operator sees it, looked at every few milliseconds while it is up.
class JobWindowWatch
{
public:
    JobWindowWatch()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QStringLiteral("FormPrintJob") || !w->isVisible())
                    continue;
                named = w->findChild<QLabel *>(QStringLiteral("LZadanie"))->text();
                states.insert(w->findChild<QLabel *>(QStringLiteral("LStan"))->text());
                sheets = w->findChild<QLabel *>(QStringLiteral("LArkusze"))->text();
                if (onLook)
                    onLook(*w);
            }
        });
        m_timer.start(20);
    }
    QString named;
    QSet<QString> states;
    QString sheets;
    std::function<void(QWidget &)> onLook;

private:
    QTimer m_timer;
};

// The subscriptions the scheduler keeps for this user.
int Subscriptions()
{
    const THttpPtr http = ConnectToPrintSystem(3000);
    const TIppPtr answer =
        Answer(http.get(), PrinterRequest(IPP_OP_GET_SUBSCRIPTIONS, QStringLiteral("ipp://localhost/")));
    int count = 0;
    for (ipp_attribute_t *attr = answer ? ippFirstAttribute(answer.get()) : nullptr; attr;
         attr = ippNextAttribute(answer.get()))
        count += qstrcmp(ippGetName(attr), "notify-subscription-id") == 0 ? 1 : 0;
    return count;
}

class CupsJobWait : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetDialogService(std::unique_ptr<IDialogService>(dialogs));
        m_times = SetJobWaitTimes({50, 300});
        if (!cups.Problem().isEmpty())
            GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
        db.SetNumberingSetting(1);
        TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    }
    void TearDown() override
    {
        SetJobWaitTimes(m_times);
        SetDialogService(std::move(m_previous));
    }
    // Prints the first pool on the queue, the whole range, with the answers to the boxes.
    void Run(QueuePage &queue, std::initializer_list<ModalResult> answers)
    {
        queue.page.PageShown();
        queue.page.GSpecPulaCellClick(0, colWybor);
        ASSERT_EQ(queue.page.Grid().SelectedCount(), 1);
        dialogs->Clear();
        queue.AnswerPrintableArea(*dialogs);
        for (const ModalResult answer : answers)
            dialogs->Answer(answer);
        dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
        queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    }
    // The texts of the boxes of the run but the one about blanks the printer's strips cut.
    QStringList Boxes() const
    {
        QStringList texts;
        for (const auto &shown : dialogs->Messages())
            if (!shown.request.text.endsWith(QStringLiteral("Czy mimo to drukować?")))
                texts << shown.request.text;
        return texts;
    }

    PrivateCups cups;
    PrintRoadFixture db;
    HookedDialogs *dialogs = new HookedDialogs;
    FakeShell shell;

private:
    std::unique_ptr<IDialogService> m_previous;
    TJobWaitTimes m_times;
};

TEST_F(CupsJobWait, AJobThatPrintsLongBringsNoBoxOnlyTheQuestionWhenItCompletes)
{
    ASSERT_TRUE(cups.AddSlowQueue(QStringLiteral("bkzajeta"), QStringLiteral("busy"), 2).isEmpty());
    const qint64 pool = db.AddPool(1, 8);
    QueuePage queue(shell, QStringLiteral("bkzajeta"));
    JobWindowWatch window;
    bool locked = true; // the run locked all the while the job's window is up
    window.onLook = [&](QWidget &) { locked = locked && shell.running; };
    Run(queue, {mbYes});
    EXPECT_EQ(Boxes(), QStringList{SPrintConfirm.toString()});
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    EXPECT_TRUE(window.named.startsWith(QStringLiteral("Zadanie wydruku nr "))) << window.named.toStdString();
    EXPECT_TRUE(window.named.endsWith(QStringLiteral(" na drukarce \"bkzajeta\""))) << window.named.toStdString();
    EXPECT_TRUE(window.states.contains(QStringLiteral("jest drukowane")))
        << window.states.values().join(u'|').toStdString();
    EXPECT_TRUE(locked);
    // Nothing follows the job any more.
    EXPECT_EQ(Subscriptions(), 0);
}

TEST_F(CupsJobWait, ACancelOfAJobPrintingPageByPageSaysWhatMayBeOut)
{
    ASSERT_TRUE(cups.AddSlowQueue(QStringLiteral("bkstrony"), QStringLiteral("pages"), 0.4).isEmpty());
    const qint64 pool = db.AddPool(1, 20); // ten sheets of two
    QueuePage queue(shell, QStringLiteral("bkstrony"));
    JobWindowWatch window;
    // Cancelled in the window once the printer has the job and prints it.
    bool clicked = false;
    window.onLook = [&](QWidget &w) {
        if (!clicked && window.states.contains(QStringLiteral("jest drukowane")) && !cups.Jobs(1, 0).isEmpty()) {
            clicked = true;
            w.findChild<QPushButton *>(QStringLiteral("BAnuluj"))->click();
        }
    };
    Run(queue, {mbYes, mbNo});
    ASSERT_TRUE(clicked);
    ASSERT_EQ(Boxes().size(), 2) << Boxes().join(u'|').toStdString();
    const QString said = Boxes().back();
    for (const QString &words :
         {QStringLiteral("zostało anulowane"), QStringLiteral("ale drukarka mogła już wydrukować część arkuszy"),
          QStringLiteral("System druku podaje"), QStringLiteral("Pule nie zostały oznaczone"),
          QStringLiteral("do arkusza 10"), QStringLiteral("Sprawdź wydruk")})
        EXPECT_TRUE(said.contains(words)) << said.toStdString();
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));
}

TEST_F(CupsJobWait, ACancelThatFindsTheJobCompletedAsksTheQuestion)
{
    const qint64 pool = db.AddPool(1, 4);
    QueuePage queue(shell, QueueName);
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsdisable"), {QueueName}));
    // The queue resumed while the box is up: the job prints whole before the cancel reaches it.
    dialogs->before = [&](const MessageRequest &request) {
        if (request.buttons != (mbRetry | mbAbort))
            return;
        ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsenable"), {QueueName}));
        ASSERT_EQ(cups.Jobs(1).size(), 1);
        for (int k = 0; k < 100 && !cups.PendingJobs().isEmpty(); ++k)
            QThread::msleep(50);
    };
    Run(queue, {mbAbort, mbYes});
    ASSERT_EQ(Boxes().size(), 2) << Boxes().join(u'|').toStdString();
    EXPECT_EQ(Boxes().back(), SPrintConfirm.toString());
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
}

TEST_F(CupsJobWait, ACancelWithTheSchedulerDownKeepsTheOperatorAtTheBox)
{
    const qint64 pool = db.AddPool(1, 4);
    QueuePage queue(shell, QueueName);
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsdisable"), {QueueName}));
    // The scheduler out of reach at the first box, back at the second.
    int boxes = 0;
    dialogs->before = [&](const MessageRequest &request) {
        if (request.buttons != (mbRetry | mbAbort))
            return;
        ++boxes;
        if (boxes == 1)
            UseCupsServer(QByteArrayLiteral("/nonexistent/cups.sock"));
        if (boxes == 2)
            UseCupsServer(cups.Server());
    };
    // Cancel (fails), wait, then cancel again on the paused queue: nothing printed, told.
    Run(queue, {mbAbort, mbRetry, mbAbort, mbOK});
    const QStringList said = Boxes();
    ASSERT_EQ(said.size(), 4) << said.join(u'|').toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("Nie można anulować zadania"))) << said[1].toStdString();
    EXPECT_TRUE(said[1].contains(QStringLiteral("może jeszcze zostać wydrukowane"))) << said[1].toStdString();
    EXPECT_TRUE(said[3].contains(QStringLiteral("przed wydrukowaniem pierwszego arkusza"))) << said[3].toStdString();
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsenable"), {QueueName}));
    EXPECT_TRUE(cups.Jobs(1, 3000).isEmpty());
    EXPECT_TRUE(cups.PendingJobs().isEmpty()) << cups.PendingJobs().toStdString();
}

} // namespace
