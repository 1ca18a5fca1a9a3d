#include "platform/help/HelpService.h"
#include "platform/help/qt/QtHelpService.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

TEST(HelpService, TheDefaultServiceShowsNothing)
{
    auto dialogs = ScriptedDialogs::Install();
    auto previous = SetHelpService(nullptr);
    Help().ShowTopic(100); // no message, no window
    EXPECT_TRUE(dialogs->Messages().empty());
    SetHelpService(std::move(previous));
}

TEST(QtHelpService, ShowsTheTopicsPageAndReportsAMissingOne)
{
    auto dialogs = ScriptedDialogs::Install();
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("204.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(QStringLiteral("<html><head><title>Profile lekarzy</title></head>"
                              "<body><h1>Profile lekarzy/pielęgniarek</h1><a href=\"100.html\">Spis</a></body></html>")
                   .toUtf8());
    page.close();
    QtHelpService help(dir.path(), QStringLiteral("Bralkor Pro 9.01"));

    help.ShowTopic(204);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->isVisible());
    EXPECT_TRUE(help.Window()->Browser()->toPlainText().contains(QStringLiteral("Profile lekarzy/pielęgniarek")));
    EXPECT_EQ(help.Window()->windowTitle(), QStringLiteral("Profile lekarzy - Bralkor Pro 9.01"));
    EXPECT_TRUE(dialogs->Messages().empty());
    // Help never keeps the program running after its main window closed.
    EXPECT_FALSE(help.Window()->testAttribute(Qt::WA_QuitOnClose));
    // Opened centred (on the screen when no window is active).
    const QRect screen = help.Window()->screen()->availableGeometry();
    EXPECT_LE((help.Window()->geometry().center() - screen.center()).manhattanLength(), 4);

    dialogs->Answer(mbOK);
    help.ShowTopic(206);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.caption, QStringLiteral("Błąd"));
    EXPECT_TRUE(dialogs->Messages()[0].request.text.contains(QStringLiteral("206.html")));
    // The page shown before stays; no empty page replaces it.
    EXPECT_TRUE(help.Window()->Browser()->toPlainText().contains(QStringLiteral("Profile lekarzy/pielęgniarek")));

    // Esc closes the window.
    help.Window()->activateWindow();
    QTest::keyClick(help.Window()->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.Window()->isVisible());
}

TEST(QtHelpService, HelpFromADialogTakesTheKeysWhileItWaitsAndThenIsAWindowOfItsOwn)
{
    auto dialogs = ScriptedDialogs::Install();
    QTemporaryDir dir;
    for (const char *name : {"205.html", "206.html"}) {
        QFile page(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html><body>Pomoc</body></html>");
    }
    QtHelpService help(dir.path(), QStringLiteral("Bralkor Pro 9.01"));
    // Runs the dialog modally; step runs while it waits, then the dialog closes.
    const auto execWith = [](QDialog &dialog, const std::function<void()> &step) {
        bool ran = false;
        QTimer::singleShot(0, &dialog, [&] {
            step();
            ran = true;
            dialog.reject();
        });
        dialog.exec();
        return ran;
    };
    // The open help window belongs to owner and takes the keys: Esc, coming through the window
    // system as the operator's keys do (a window blocked by a modal dialog never gets them),
    // closes it. It is shown again afterwards.
    const auto takesKeys = [&help](const QWidget *owner) {
        EXPECT_TRUE(help.Window()->isVisible());
        EXPECT_EQ(help.Window()->Owner(), owner);
        QTest::keyClick(help.Window()->windowHandle(), Qt::Key_Escape);
        const bool closed = !help.Window()->isVisible();
        help.Window()->show();
        return closed;
    };

    QWidget mainWindow;
    mainWindow.show();
    help.ShowTopic(206);
    EXPECT_TRUE(takesKeys(nullptr));
    QDialog outer(&mainWindow);
    QDialog inner(&outer);
    EXPECT_TRUE(execWith(outer, [&] {
        help.ShowTopic(205);
        EXPECT_TRUE(takesKeys(&outer));
        // Help asked for in a dialog opened from the dialog belongs to that one; when it
        // closes, help goes back to the first one.
        EXPECT_TRUE(execWith(inner, [&] {
            help.ShowTopic(205);
            EXPECT_TRUE(takesKeys(&inner));
        }));
        EXPECT_TRUE(takesKeys(&outer));
    }));
    // The dialogs closed: help stays open, a window of its own that the window system may put
    // behind the main window (neither transient for a window nor a dialog, which the window
    // system keeps over the whole program); the main window keeps the keys it had before.
    const auto ownWindow = [&help] {
        EXPECT_TRUE(help.Window()->isVisible());
        EXPECT_EQ(help.Window()->windowHandle()->transientParent(), nullptr);
        EXPECT_EQ(help.Window()->windowType(), Qt::Window);
    };
    ownWindow();
    EXPECT_TRUE(takesKeys(nullptr));
    // Asked for again from the main window, it stays a window of its own; from a dialog again,
    // it belongs to it while it waits.
    help.ShowTopic(206);
    ownWindow();
    EXPECT_TRUE(execWith(outer, [&] {
        help.ShowTopic(205);
        EXPECT_EQ(help.Window()->windowType(), Qt::Dialog);
        EXPECT_TRUE(takesKeys(&outer));
    }));
    ownWindow();
    EXPECT_TRUE(dialogs->Messages().empty());

    // Closing the main window ends the program with help open.
    EXPECT_TRUE(MessageLoopEndsByItself([&mainWindow] { mainWindow.close(); }));
}

TEST(QtHelpService, OpenedOverASmallWindowAtTheScreensEdgeStaysOnTheScreen)
{
    auto dialogs = ScriptedDialogs::Install();
    QTemporaryDir dir;
    QFile page(dir.filePath(QStringLiteral("203.html")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body>Pomoc</body></html>");
    page.close();
    QtHelpService help(dir.path(), QStringLiteral("Bralkor Pro 9.01"));
    // A window far smaller than help, in the screen's corner: centred on it, help's title bar
    // would lie above the screen, out of the mouse's reach.
    QWidget small;
    const QRect screen = small.screen()->availableGeometry();
    small.setGeometry(QRect(screen.topLeft() + QPoint(10, 10), QSize(200, 100)));
    small.show();
    small.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&small));

    help.ShowTopic(203);
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(screen.contains(help.Window()->frameGeometry()))
        << help.Window()->frameGeometry().x() << "," << help.Window()->frameGeometry().y();
    EXPECT_TRUE(dialogs->Messages().empty());
}
