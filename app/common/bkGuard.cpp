/*
 * Reports an escaping error in a message box. A static flag sends a second error, raised while the
 * box is open, to the log instead of opening another box.
 */
#include "app/common/bkGuard.h"

#include "platform/rtl/Exception.h"
#include "platform/ui/DialogService.h"

void ShowException(const QString &message)
{
    static bool showing = false;
    if (showing) {
        qWarning("%s", qPrintable(message));
        return;
    }
    showing = true;
    try {
        MessageDlg(ApplicationTitle(), message, MsgIcon::Error, mbOK);
    } catch (...) {
        // Nothing more can be shown; the program goes on.
    }
    showing = false;
}

void ReportCurrentException()
{
    ShowException(CurrentExceptionMessage(QStringLiteral("Nieznany błąd programu.")));
}
