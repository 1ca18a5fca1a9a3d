#pragma once

// The one way the program reports an error that escapes a handler: a message box under the
// program title, with the error icon, the error's text and OK; then the program goes on.
// Every handler a control, menu item or timer runs is connected through ConnectGuarded (or
// runs its body in Guarded); the application's notify reports the same way, as a last net.

#include <QObject>
#include <QString>

#include <utility>

// Shows message as an escaping error is shown. A second error while the first one's box is up
// (a paint under the box failing again) goes to the log instead of a second box.
void ShowException(const QString &message);
// Shows the exception being handled (call inside a catch block).
void ReportCurrentException();

// Runs handler; an exception that escapes it is reported. True when the handler finished.
template <class F> bool Guarded(F &&handler) noexcept
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

// Connects a signal to a handler that runs in Guarded. The handler receives every argument of
// the signal, in the signal's order (a handler of QPushButton::clicked takes the bool), and must
// accept them all; an error it raises is reported and the program goes on. The connection ends
// with context.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(const Sender *sender, Signal signal, const QObject *context, Handler handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)](auto &&...args) {
        Guarded([&] { handler(std::forward<decltype(args)>(args)...); });
    });
}
