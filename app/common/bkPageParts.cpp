/*
 * Makes page commands as named actions, and shows the editors' titled message boxes through
 * MessageDlg.
 */
#include "app/common/bkPageParts.h"

#include "platform/ui/DialogService.h"

#include <QAbstractButton>
#include <QAction>

QAction *MakeCommand(QWidget *page, const QString &name, QAbstractButton *button, std::function<void()> handler)
{
    auto *action = new QAction(button ? button->text() : name, page);
    action->setObjectName(name);
    // With page as the context, the handler runs only while the page lives; the action's checked
    // argument is dropped.
    QObject::connect(action, &QAction::triggered, page, [handler = std::move(handler)] { handler(); });
    if (button)
        QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
    return action;
}

void ShowErrorBox(const QString &text)
{
    MessageDlg(QStringLiteral("Błąd"), text, MsgIcon::Error, mbOK);
}

void ShowWarningBox(const QString &text)
{
    MessageDlg(QStringLiteral("Uwaga"), text, MsgIcon::Warning, mbOK);
}

bool AskQuestion(const QString &text)
{
    // Any answer other than Yes gives false.
    return MessageDlg(QStringLiteral("Pytanie"), text, MsgIcon::Question, mbYesNo) == mbYes;
}
