#include "platform/ui/DialogService.h"
#include "platform/ui/QtDialogService.h"

#include <QCoreApplication>

namespace {

std::unique_ptr<IDialogService> &CurrentService()
{
    static std::unique_ptr<IDialogService> service;
    return service;
}

QString &Title()
{
    static QString title;
    return title;
}

} // namespace

IDialogService &Dialogs()
{
    auto &service = CurrentService();
    if (!service)
        service = std::make_unique<QtDialogService>();
    return *service;
}

std::unique_ptr<IDialogService> SetDialogService(std::unique_ptr<IDialogService> service)
{
    auto previous = std::move(CurrentService());
    CurrentService() = std::move(service);
    return previous;
}

QString ApplicationTitle()
{
    if (!Title().isEmpty())
        return Title();
    return QCoreApplication::applicationName();
}

void SetApplicationTitle(const QString &title)
{
    Title() = title;
}

void ShowMessage(const QString &text)
{
    MessageRequest request;
    request.caption = ApplicationTitle();
    request.text = text;
    request.icon = MsgIcon::None;
    request.buttons = mbOK;
    Dialogs().MessageBox(request);
}

ModalResult MessageDlg(const QString &caption, const QString &text, MsgIcon icon, MsgButtons buttons,
                       MsgButton defaultButton)
{
    MessageRequest request;
    request.caption = caption;
    request.text = text;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return Dialogs().MessageBox(request);
}

QString DisplayLineBreaks(const QString &text)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
