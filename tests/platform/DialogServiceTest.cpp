/*
 * Checks the dialog layer two ways: through the scripted service that ScriptedDialogs installs,
 * which records message requests and answers them and windows from queued answers, and through
 * QtDialogService, which opens real QMessageBox windows. A blocking Qt call is driven by a
 * zero-delay timer queued just before it. The timer fires inside the box's own modal loop,
 * inspects the active modal widget, and then presses Escape or closes the box so the call can
 * return. Tests that change process-wide state, such as the application title or the installed
 * service, set it back before they end.
 */
#include "platform/ui/DialogService.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/QtDialogService.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(DialogService, ScriptedServiceRecordsAndAnswers)
{
    // The service installed here answers every MessageDlg, ShowMessage and ExecDialog below, and
    // keeps a record of each call.
    auto dialogs = ScriptedDialogs::Install();
    SetApplicationTitle(QStringLiteral("Tytuł"));
    // Queued answers are used in order, so this one serves only the MessageDlg that comes next.
    dialogs->Answer(mbNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Uwaga"), QStringLiteral("Czy?\rNa pewno"), MsgIcon::Question, mbYesNo), mbNo);
    // This lets the ShowMessage below go through. The scripted service records it like any other
    // message.
    dialogs->AcceptPlainMessages();
    ShowMessage(QStringLiteral("Gotowe"));
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[0].request.caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(dialogs->Messages()[0].request.buttons, mbYesNo);
    // ShowMessage takes no caption, so the caption it records is the application title set at the
    // start of the test.
    EXPECT_EQ(dialogs->Messages()[1].request.caption, QStringLiteral("Tytuł"));
    // A lone \r and a \r\n pair each become \n, so "a\rb\r\nc" turns into "a\nb\nc".
    EXPECT_EQ(DisplayLineBreaks(QStringLiteral("a\rb\r\nc")), QStringLiteral("a\nb\nc"));
    // The title is cleared so that it does not carry over into later tests.
    SetApplicationTitle({});
}

TEST(DialogService, WithoutAnInstalledServiceEveryDialogRaises)
{
    // The call returns whatever service was installed before, and leaves no service installed.
    std::unique_ptr<IDialogService> previous = SetDialogService(nullptr);
    EXPECT_THROW(MessageDlg(QStringLiteral("Uwaga"), QStringLiteral("Czy?"), MsgIcon::Question, mbYesNo), Exception);
    EXPECT_THROW(Dialogs().InputBox(QStringLiteral("Nazwa"), QStringLiteral("Podaj"), {}), Exception);
    FileDialogRequest open;
    open.caption = QStringLiteral("Otwórz");
    EXPECT_THROW(Dialogs().OpenFileName(open), Exception);
    QDialog dialog;
    EXPECT_THROW(Dialogs().ExecDialog(dialog), Exception);
    // ExecDialog raised before the window was ever shown.
    EXPECT_FALSE(dialog.isVisible());
    // The earlier service is put back so that later tests find a service as before.
    SetDialogService(std::move(previous));
}

TEST(QtDialogService, ShowsPolishButtonsAndEscapeAnswersAsClosingDoes)
{
    struct Case
    {
        MsgButtons buttons;
        MsgButton escapeAnswer;
    };
    // Each case pairs a button set with the answer that Escape must give. That answer is the one
    // closing the box gives: No when there is no Cancel, Cancel when there is one, and OK when OK
    // is the only button.
    const Case cases[] = {{mbYesNo, mbNo}, {mbYesNoCancel, mbCancel}, {mbOK, mbOK}, {mbOKCancel, mbCancel}};
    for (const Case &c : cases) {
        QStringList texts;
        // The timer fires only once the event loop runs, which happens inside the modal loop of
        // MessageBox. By then the box is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QtDialogService service;
        // The braces fill MessageRequest in this order: caption, text, icon, buttons.
        EXPECT_EQ(service.MessageBox({QStringLiteral("Uwaga"), QStringLiteral("Tekst"), MsgIcon::Question, c.buttons}),
                  c.escapeAnswer);
        // Both lists are sorted, so the check does not depend on the order in which the box lays
        // out its buttons.
        texts.sort();
        // The expected list holds one Polish label for each flag set in the case's button set.
        QStringList expected;
        if (c.buttons & mbYes)
            expected << QStringLiteral("Tak");
        if (c.buttons & mbNo)
            expected << QStringLiteral("Nie");
        if (c.buttons & mbOK)
            expected << QStringLiteral("OK");
        if (c.buttons & mbCancel)
            expected << QStringLiteral("Anuluj");
        expected.sort();
        EXPECT_EQ(texts, expected);
    }
}

TEST(QtDialogService, ABoxMayNameItsButtonsAndWhatEscapeAndClosingAnswer)
{
    // The request's own button texts replace the default labels. Its escapeButton decides what
    // both Escape and closing the window return.
    MessageRequest request{QStringLiteral("Wydruk"), QStringLiteral("Tekst"), MsgIcon::Warning, mbRetry | mbAbort};
    request.escapeButton = mbRetry;
    request.buttonTexts = {{mbRetry, QStringLiteral("Czekaj")}, {mbAbort, QStringLiteral("Anuluj zadanie")}};
    // Each pass ends the box a different way: pressing Escape, or calling close(). Both ways must
    // answer mbRetry.
    for (const bool escape : {true, false}) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            if (escape)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        QtDialogService service;
        EXPECT_EQ(service.MessageBox(request), mbRetry);
        texts.sort();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("Anuluj zadanie"), QStringLiteral("Czekaj")}));
    }
}

TEST(QtDialogService, MessageBoxOpensOverTheModalWindowBeingRun)
{
    // The state right after a box over a modal window closed: that window runs, none is active.
    QDialog window;
    window.setObjectName(QStringLiteral("Modal"));
    window.setWindowModality(Qt::ApplicationModal);
    window.show();
    // With no active window, the box must still find the modal window that is running and use it
    // as its parent.
    QApplication::setActiveWindow(nullptr);
    QWidget *parent = nullptr;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The parent is read before Escape closes the box.
        parent = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QtDialogService service;
    service.MessageBox({QStringLiteral("Ostrzeżenie"), QStringLiteral("Tekst"), MsgIcon::Warning, mbOK});
    EXPECT_EQ(parent, &window);
}

// Run also on a screen wider than 1024 pixels (tests/CMakeLists.txt), where Qt stops a box well
// short of the screen's width.
TEST(QtDialogService, ALongMessageIsShownWholeWrappedInsideTheBox)
{
    // The text is one paragraph with no line breaks, long enough that it cannot fit on a single
    // line.
    const QString refusal =
        QStringLiteral("pula 0712345678900000001 - 0712345678999999999 jest za duża do wydruku: "
                       "liczy 100000000 numerów recept, a jedna pula może liczyć najwyżej 10000000");
    // The second text adds a heading ended by \r and repeats the refusal twice, so the box holds a
    // line break and a longer paragraph.
    for (const QString &text : {refusal, QStringLiteral("Błąd wydruku:\r") + refusal + QStringLiteral(" ") + refusal}) {
        SCOPED_TRACE(text.toStdString());
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The message text sits in the QLabel that QMessageBox names qt_msgbox_label.
            auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            // If the check fails, it prints the label's right edge and the box's width.
            EXPECT_TRUE(box->rect().contains(label->geometry())) << label->geometry().right() << " " << box->width();
            EXPECT_LE(box->width(), box->screen()->availableGeometry().width());
            // Every line whole: a wrapped text as high as its lines at the label's width, one
            // that is not wrapped as wide as its longest line.
            if (label->wordWrap()) {
                // heightForWidth gives the height that the wrapped text needs at the label's
                // current width.
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            } else {
                const QFontMetrics metrics(label->font());
                // Each line of an unwrapped label must fit inside the label's contents.
                for (const QString &line : label->text().split(QLatin1Char('\n')))
                    EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width());
            }
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QtDialogService service;
        service.MessageBox({QStringLiteral("Błąd"), text, MsgIcon::Error, mbOK});
    }
}

namespace {

// A window with one edit whose OK refuses an empty text, as the program's editors do.
class NameDialog : public QDialog
{
public:
    NameDialog()
    {
        // The scripted steps find the window and its children by these object names, and
        // DialogsShown reports them.
        setObjectName(QStringLiteral("NameDialog"));
        edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("EdName"));
        ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("BOK"));
        // Clicking OK runs the overridden accept below, not QDialog's own.
        QObject::connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }
    void accept() override
    {
        // With an empty name the window stays open and no result is set.
        if (!edit->text().isEmpty())
            QDialog::accept();
    }
    QLineEdit *edit;
    QPushButton *ok;
};

} // namespace

TEST(DialogService, ScriptedServiceRunsWindowsThroughSteps)
{
    auto dialogs = ScriptedDialogs::Install();
    // The first queued answer fills in the name and clicks OK, so the window is accepted through
    // its own accept.
    dialogs->AnswerDialog(QStringLiteral("NameDialog"), [](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("EdName"))->setText(QStringLiteral("Łódź"));
        QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("BOK")), Qt::LeftButton);
    });
    // The second answer has an empty step and false. The window it meets ends Rejected.
    dialogs->AnswerDialog(QStringLiteral("NameDialog"), {}, false);
    NameDialog first;
    EXPECT_EQ(Dialogs().ExecDialog(first), QDialog::Accepted);
    EXPECT_EQ(first.edit->text(), QStringLiteral("Łódź"));
    // The accepted window is hidden once ExecDialog returns.
    EXPECT_FALSE(first.isVisible());
    NameDialog second;
    EXPECT_EQ(Dialogs().ExecDialog(second), QDialog::Rejected);
    // Each window that was run is listed once, in the order it was run.
    EXPECT_EQ(dialogs->DialogsShown(), (QStringList{QStringLiteral("NameDialog"), QStringLiteral("NameDialog")}));
}

TEST(DialogService, ScriptedServiceFailsUnexpectedOrStuckWindows)
{
    // Each case runs one window against a script that does not fit it.
    const std::function<void(ScriptedDialogs &)> scripts[] = {
        [](ScriptedDialogs &) {},                                                 // nothing queued
        [](ScriptedDialogs &d) { d.AnswerDialog(QStringLiteral("Other")); },      // another window expected
        [](ScriptedDialogs &d) { d.AnswerDialog(QStringLiteral("NameDialog")); }, // OK refused: empty name
    };
    for (const auto &script : scripts) {
        // Starting at -1 shows when ExecDialog never returned.
        int result = -1;
        // From gtest-spi: the block must cause exactly one non-fatal failure whose message
        // contains "dialog".
        EXPECT_NONFATAL_FAILURE(
            {
                auto dialogs = ScriptedDialogs::Install();
                script(*dialogs);
                NameDialog dialog;
                result = Dialogs().ExecDialog(dialog);
            },
            "dialog");
        // Every script that does not fit its window still leaves ExecDialog returning Rejected.
        EXPECT_EQ(result, QDialog::Rejected);
    }
}
