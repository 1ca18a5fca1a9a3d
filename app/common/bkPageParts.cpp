#include "app/common/bkPageParts.h"

#include "app/common/bkHeaderPanel.h"
#include "platform/ui/DialogService.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

QLabel *MakeHeaderPanel(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *header = new THeaderPanel(parent);
    header->setText(text);
    header->setObjectName(objectName);
    return header;
}

QFrame *MakeBevel(const QString &objectName, QWidget *parent)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(objectName);
    bevel->setFrameShape(QFrame::VLine);
    bevel->setFrameShadow(QFrame::Sunken);
    return bevel;
}

QAction *MakeCommand(QWidget *page, const QString &name, QAbstractButton *button, std::function<void()> handler)
{
    auto *action = new QAction(button ? button->text() : name, page);
    action->setObjectName(name);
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
    return MessageDlg(QStringLiteral("Pytanie"), text, MsgIcon::Question, mbYesNo) == mbYes;
}

void SetItemIndex(QComboBox &list, int index)
{
    list.setCurrentIndex(index >= 0 && index < list.count() ? index : -1);
}
