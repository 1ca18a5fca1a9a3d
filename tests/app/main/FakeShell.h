#pragma once

// A main window stand-in for page tests: a plain window as owner and a count of the
// grid reloads it was asked for.

#include "app/main/bkMainShell.h"

#include <QWidget>

#include <functional>

class FakeShell : public IMainShell
{
public:
    QWidget *Window() override { return &window; }
    void PrintProgress(int, int) override {}
    void SetPrintRunning(bool running) override { printRunning = running; }
    bool PrintRunning() const override { return printRunning; }
    void ReloadGrids() override
    {
        ++reloads;
        if (onReload)
            onReload();
    }

    QWidget window;
    bool printRunning = false;
    int reloads = 0;
    std::function<void()> onReload;
};
