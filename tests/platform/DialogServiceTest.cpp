#include "platform/ui/DialogService.h"
#include "platform/ui/QtDialogService.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(DialogService, ScriptedServiceRecordsAndAnswers)
{
    auto dialogs = ScriptedDialogs::Install();
    SetApplicationTitle(QStringLiteral("Tytuł"));
    dialogs->Answer(mbNo);
    EXPECT_EQ(MessageDlg(QStringLiteral("Uwaga"), QStringLiteral("Czy?\rNa pewno"), MsgIcon::Question, mbYesNo), mbNo);
    dialogs->AcceptPlainMessages();
    ShowMessage(QStringLiteral("Gotowe"));
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[0].request.caption, QStringLiteral("Uwaga"));
    EXPECT_EQ(dialogs->Messages()[0].request.buttons, mbYesNo);
    EXPECT_EQ(dialogs->Messages()[1].request.caption, QStringLiteral("Tytuł"));
    EXPECT_EQ(DisplayLineBreaks(QStringLiteral("a\rb\r\nc")), QStringLiteral("a\nb\nc"));
    SetApplicationTitle({});
}

TEST(QtDialogService, ShowsPolishButtonsAndEscapeAnswersAsClosingDoes)
{
    struct Case
    {
        MsgButtons buttons;
        MsgButton escapeAnswer;
    };
    const Case cases[] = {{mbYesNo, mbNo}, {mbYesNoCancel, mbCancel}, {mbOK, mbOK}, {mbOKCancel, mbCancel}};
    for (const Case &c : cases) {
        QStringList texts;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton *button : box->buttons())
                texts << button->text();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QtDialogService service;
        EXPECT_EQ(service.MessageBox({QStringLiteral("Uwaga"), QStringLiteral("Tekst"), MsgIcon::Question, c.buttons}),
                  c.escapeAnswer);
        texts.sort();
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
