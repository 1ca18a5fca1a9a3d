/*
 * Routes every event delivery through NotifyCatching, which turns an exception escaping a handler
 * into an error box with the application's title and lets the event loop go on.
 */
#include "app/main/bkApplication.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/DialogService.h"

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    return NotifyCatching([&] { return QApplication::notify(receiver, event); });
}

bool NotifyCatching(const std::function<bool()> &deliver)
{
    try {
        return deliver();
    } catch (...) {
        const QString message = CurrentExceptionMessage(QStringLiteral("Nieznany błąd programu."));
        try {
            ShowException(message);
        } catch (...) {
            // Nothing more can be shown; the loop goes on.
        }
        // An event whose handler threw counts as not handled.
        return false;
    }
}

void ShowException(const QString &message)
{
    MessageDlg(ApplicationTitle(), message, MsgIcon::Error, mbOK);
}
