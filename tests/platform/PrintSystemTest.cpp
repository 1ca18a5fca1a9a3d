// The print system's side of a run through a CUPS scheduler of the test's own: the printer the
// list names resolved and checked, the job sent, followed and cancelled.

#include "platform/print/PrintSystem.h"
#include "platform/print/CupsDestination.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QStringPrinter.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The test is skipped, with the reason printed, when PrivateCups reports a problem starting its
// scheduler.
#define SKIP_WITHOUT_SCHEDULER(cups)                                                                                   \
    if (!(cups).Problem().isEmpty())                                                                                   \
    GTEST_SKIP() << "no private CUPS scheduler: " << (cups).Problem().toStdString()

// A one-page PDF file to send.
QString OnePage(const QTemporaryDir &dir)
{
    // The page is complete only once the painter and then the writer are destroyed, which happens
    // in that order when the function returns.
    const QString fileName = dir.filePath(QStringLiteral("strona.pdf"));
    QPdfWriter writer(fileName);
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("1"));
    return fileName;
}

// The job's state once it is the one awaited (or a minute has passed).
TJobStatus Await(const TSentJob &job, TJobState awaited)
{
    // The status is polled every 50 ms for up to 60 s. The last status is returned even if it
    // never reached the awaited state, so the caller's check shows the state actually reached.
    QElapsedTimer waited;
    waited.start();
    TJobStatus status = PrintJobStatus(job);
    while (status.State != awaited && waited.elapsed() < 60000) {
        QThread::msleep(50);
        status = PrintJobStatus(job);
    }
    return status;
}

TEST(PrintSystem, AClassIsCheckedByEveryPrinterItPrintsOn)
{
    PrivateCups cups;
    SKIP_WITHOUT_SCHEDULER(cups);
    // The second printer's own description prints every page twice.
    const QString twice = cups.Description(
        "dwa.ppd", QStringLiteral("*JCLOpenUI *JCLQty/Copies: PickOne\n*OrderDependency: 10 JCLSetup *JCLQty\n"
                                  "*DefaultJCLQty: 2\n*JCLQty 1/1: \"@PJL SET QTY=1<0A>\"\n"
                                  "*JCLQty 2/2: \"@PJL SET QTY=2<0A>\"\n*JCLCloseUI: *JCLQty\n"));
    // AddQueue returns an empty string when it succeeds.
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("bkdwa"), twice).isEmpty());
    ASSERT_TRUE(cups.AddQueue(QStringLiteral("bkjeden"), PrinterDescription).isEmpty());
    // The class bkklasa holds bkkolejka and bkdwa. The class bkdobra, added below, holds bkkolejka
    // and bkjeden.
    for (const char *member : {"bkkolejka", "bkdwa"})
        ASSERT_TRUE(PrivateCups::Command(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QString::fromLatin1(member),
                                                                     QStringLiteral("-c"), QStringLiteral("bkklasa")}));
    for (const char *member : {"bkkolejka", "bkjeden"})
        ASSERT_TRUE(PrivateCups::Command(QStringLiteral("lpadmin"), {QStringLiteral("-p"), QString::fromLatin1(member),
                                                                     QStringLiteral("-c"), QStringLiteral("bkdobra")}));

    // Every member of bkdobra prints once, so this check must not raise.
    CheckQueuePrintsOnce(TCupsDestination(QStringLiteral("bkdobra")));
    try {
        CheckQueuePrintsOnce(TCupsDestination(QStringLiteral("bkklasa")));
        ADD_FAILURE() << "a class with a printer that prints every page twice passed";
    } catch (const EPrinterError &e) {
        // The refusal must name both the option and the member printer that prints twice.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"JCLQty\""))) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"bkdwa\""))) << e.Message().toStdString();
    }
}

TEST(PrintSystem, AJobTheSchedulerForgetsIsKnownByItsEnd)
{
    // With job history off, the scheduler forgets each job once it has ended.
    PrivateCups cups(QStringLiteral("PreserveJobHistory No\n"));
    SKIP_WITHOUT_SCHEDULER(cups);
    QTemporaryDir dir;
    const QString pdf = OnePage(dir);

    const TSentJob printed = SubmitPrintJob(TCupsDestination(QueueName), pdf, QStringLiteral("wydruk"), {});
    EXPECT_EQ(printed.Printer, QueueName);
    EXPECT_TRUE(printed.PrinterUri.endsWith(QStringLiteral("/printers/") + QueueName))
        << printed.PrinterUri.toStdString();
    // A subscription is needed to follow the job after the scheduler forgets it.
    ASSERT_GT(printed.Subscription, 0);
    ASSERT_EQ(cups.Jobs(1).size(), 1);
    // Once the job is forgotten, only its subscription tells how it ended.
    TSentJob unfollowed = printed;
    unfollowed.Subscription = 0;
    // Without a subscription, all that can be learned is that the job is gone.
    EXPECT_EQ(Await(unfollowed, TJobState::Forgotten).State, TJobState::Forgotten);
    // Through the subscription, the same job is reported as Completed.
    EXPECT_EQ(PrintJobStatus(printed).State, TJobState::Completed);

    // A job cancelled before it printed.
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsdisable"), {QueueName}));
    const TSentJob cancelled = SubmitPrintJob(TCupsDestination(QueueName), pdf, QStringLiteral("wydruk"), {});
    EXPECT_EQ(PrintJobStatus(cancelled).State, TJobState::Pending);
    CancelPrintJob(cancelled);
    unfollowed = cancelled;
    unfollowed.Subscription = 0;
    EXPECT_EQ(Await(unfollowed, TJobState::Forgotten).State, TJobState::Forgotten);
    EXPECT_EQ(PrintJobStatus(cancelled).State, TJobState::Cancelled);
    // A second cancel of a job that has ended and been forgotten returns without raising.
    CancelPrintJob(cancelled); // nothing more to cancel
}

TEST(PrintSystem, ACancelOfAnEndedJobReturnsAndOneThatCannotReachTheSchedulerRaises)
{
    PrivateCups cups;
    SKIP_WITHOUT_SCHEDULER(cups);
    QTemporaryDir dir;
    const TSentJob job = SubmitPrintJob(TCupsDestination(QueueName), OnePage(dir), QStringLiteral("wydruk"), {});
    ASSERT_EQ(Await(job, TJobState::Completed).State, TJobState::Completed);
    // Cancelling a job that has already ended returns, and the job stays Completed.
    CancelPrintJob(job);
    EXPECT_EQ(PrintJobStatus(job).State, TJobState::Completed);

    // The path points to no socket, so every request fails to connect.
    UseCupsServer(QByteArrayLiteral("/nonexistent/cups.sock"));
    EXPECT_THROW(CancelPrintJob(job), EPrinterError);
    EXPECT_THROW(PrintJobStatus(job), EPrinterError);
}

TEST(PrintSystem, ASchedulerThatDoesNotAnswerFailsTheRequestInsteadOfHolding)
{
    QTemporaryDir dir;
    // A socket whose connections are taken but never answered.
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("cups.sock")));
    // The socket listens with a backlog of 8 but nothing ever accepts on it. A client can connect,
    // yet it never gets a reply.
    const int stalled = socket(AF_UNIX, SOCK_STREAM, 0);
    const auto closing = qScopeGuard([stalled] { close(stalled); });
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, path.constData(), sizeof(address.sun_path));
    ASSERT_EQ(bind(stalled, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(stalled, 8), 0);
    UseCupsServer(path);
    // A 300 ms limit makes each request fail soon, where it would otherwise wait.
    SetPrintRequestTimeout(300);
    // The guard sets the 3000 ms limit and the default server back even when a check below ends
    // the test early.
    const auto restoring = qScopeGuard([] {
        SetPrintRequestTimeout(3000);
        UseCupsServer({});
    });
    // This job was never sent anywhere. No request about it can be answered in any case.
    const TSentJob job{QueueName, QStringLiteral("ipp://localhost/printers/") + QueueName, 7, 0};
    EXPECT_THROW(PrintJobStatus(job), EPrinterError);
    EXPECT_THROW(CancelPrintJob(job), EPrinterError);
    // Resolving a printer there (a printer chosen, a page shown, a run begun) is refused as soon.
    EXPECT_THROW(TCupsDestination{QueueName}, EPrinterError);
}

TEST(PrintSystem, AStoppedOrRefusingQueueIsToldInPolish)
{
    PrivateCups cups;
    SKIP_WITHOUT_SCHEDULER(cups);
    QTemporaryDir dir;
    const QString pdf = OnePage(dir);
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsdisable"), {QueueName}));
    // The job is sent while the queue is disabled but still accepting. Only after that is the
    // queue made to reject new jobs.
    const TSentJob job = SubmitPrintJob(TCupsDestination(QueueName), pdf, QStringLiteral("wydruk"), {});
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsreject"), {QueueName}));
    const TJobStatus status = PrintJobStatus(job);
    EXPECT_EQ(status.State, TJobState::Pending);
    EXPECT_TRUE(status.QueuePaused);
    // The reason must say that the queue takes no new jobs. It must not mention the pause, in
    // Polish or in the scheduler's own word "Paused", even though QueuePaused is set.
    EXPECT_FALSE(status.Reason.contains(QStringLiteral("wstrzymana"))) << status.Reason.toStdString();
    EXPECT_TRUE(status.Reason.contains(QStringLiteral("drukarka nie przyjmuje nowych zadań")))
        << status.Reason.toStdString();
    EXPECT_FALSE(status.Reason.contains(QStringLiteral("Paused"))) << status.Reason.toStdString();

    try {
        SubmitPrintJob(TCupsDestination(QueueName), pdf, QStringLiteral("wydruk"), {});
        ADD_FAILURE() << "a queue that accepts no jobs took one";
    } catch (const EPrinterError &e) {
        // The error names the queue, then gives the Polish words for a not-accepting refusal, then
        // the system's own text in parentheses.
        EXPECT_TRUE(e.Message().startsWith(
            QStringLiteral("drukarka \"%1\" nie przyjęła wydruku: drukarka nie przyjmuje zadań (").arg(QueueName)))
            << e.Message().toStdString();
    }
    // A queue name the scheduler does not know is refused as soon as the destination is
    // constructed.
    EXPECT_THROW(TCupsDestination(QStringLiteral("bkniema")), EPrinterError);
}

} // namespace
