#include "app/shell/bkApplication.h"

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
        // A handler that fails again while its message is up (a paint under the box) would stack
        // one box on another; such a repeat only goes to the log.
        static bool showing = false;
        if (showing) {
            qWarning("%s", qPrintable(message));
            return false;
        }
        showing = true;
        try {
            ShowException(message);
        } catch (...) {
            // Nothing more can be shown; the loop goes on.
        }
        showing = false;
        return false;
    }
}

void ShowException(const QString &message)
{
    MessageDlg(ApplicationTitle(), message, MsgIcon::Error, mbOK);
}
