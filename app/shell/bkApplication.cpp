/*
 * Every event delivery of the application passes through NotifyCatching, so an exception from a
 * handler is reported and the event counted as not handled, and it never leaves the event loop.
 */
#include "app/shell/bkApplication.h"

#include "app/common/bkGuard.h"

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
        ReportCurrentException();
        return false;
    }
}
