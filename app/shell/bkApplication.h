#pragma once

// The application object of the program: no exception crosses the event loop. One that escapes
// an event handler is shown in a message box under the program's title, and the loop goes on.

#include <QApplication>
#include <QString>

#include <functional>

class TApplication : public QApplication
{
    Q_OBJECT

public:
    TApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};

// Runs deliver (the delivery of one event) and reports any exception escaping it as a handler's
// error is reported (ShowException of app/common/bkGuard.h); the event then counts as not
// handled. Handlers catch their own errors; this is the last net.
bool NotifyCatching(const std::function<bool()> &deliver);
