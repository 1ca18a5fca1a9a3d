#include "platform/ui/DialogService.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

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
