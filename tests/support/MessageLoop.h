#pragma once

// The program's message loop run from a test.

#include <QApplication>
#include <QTimer>

#include <functional>

// Runs the message loop, doing step once it runs, and tells whether the loop ended by itself
// (as it does when the program's last window closes) within timeoutMs; a loop still running
// then is stopped from outside, and the answer is false.
inline bool MessageLoopEndsByItself(const std::function<void()> &step, int timeoutMs = 1000)
{
    QTimer::singleShot(0, qApp, step);
    bool stoppedFromOutside = false;
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, qApp, [&stoppedFromOutside] {
        stoppedFromOutside = true;
        QApplication::quit();
    });
    stop.start(timeoutMs);
    QApplication::exec();
    return !stoppedFromOutside;
}
