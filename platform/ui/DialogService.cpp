/*
 * Holds a process-wide, replaceable dialog service and an application title, and routes the
 * message helpers through the service. Until a service is installed, Dialogs returns a fallback
 * whose every dialog throws an Exception naming what was asked. SetDialogService swaps services
 * and hands back the previous one.
 */
#include "platform/ui/DialogService.h"

#include "platform/rtl/Exception.h"

#include <QCoreApplication>

namespace {

// In use while none is installed (a batch tool, a test that installs none): nobody is there
// to answer, so every dialog raises an Exception with its text instead of waiting.
class TNoDialogService : public IDialogService
{
public:
    ModalResult MessageBox(const MessageRequest &request) override
    {
        Refuse(request.caption + QStringLiteral(": ") + request.text);
    }
    std::optional<QString> InputBox(const QString &caption, const QString &prompt, const QString &) override
    {
        Refuse(caption + QStringLiteral(": ") + prompt);
    }
    QString OpenFileName(const FileDialogRequest &request) override { Refuse(request.caption); }
    QString SaveFileName(const FileDialogRequest &request) override { Refuse(request.caption); }
    int ExecDialog(QDialog &) override { Refuse(QStringLiteral("okno modalne")); }

private:
    // [[noreturn]] lets the overrides above end without returning a value.
    [[noreturn]] static void Refuse(const QString &what)
    {
        throw Exception(QStringLiteral("Brak obsługi okien dialogowych: ") + what);
    }
};

std::unique_ptr<IDialogService> &CurrentService()
{
    // Function-local statics are created on first use, so they are ready even when called during
    // another file's static initialisation.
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
    static TNoDialogService none;
    auto &service = CurrentService();
    // With no service installed, or after null is installed, the fallback answers.
    return service ? *service : static_cast<IDialogService &>(none);
}

std::unique_ptr<IDialogService> SetDialogService(std::unique_ptr<IDialogService> service)
{
    // The caller gets the previous service back and can restore it later, for example at the end
    // of a test.
    auto previous = std::move(CurrentService());
    CurrentService() = std::move(service);
    return previous;
}

QString ApplicationTitle()
{
    // An empty title falls back to the application name.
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
    // The result is ignored because the only button offered is OK.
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
    // "\r\n" is replaced before the lone "\r", otherwise "a\r\nb" would become "a\n\nb" with two
    // line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}
