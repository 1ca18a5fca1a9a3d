#pragma once

// A main window stand-in for page tests: a plain window as owner, the print progress and
// run flag it was given (with a hook called on each progress step), and a count of the grid
// reloads it was asked for.

#include "app/common/bkMainShell.h"

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

class FakeShell : public IMainShell
{
public:
    QWidget *Window() override { return &window; }
    void PrintProgress(int current, int total) override
    {
        progress.push_back({current, total});
        if (onProgress)
            onProgress(current, total);
    }
    void SetPrintRunning(bool value) override
    {
        running = value;
        runningSeen = runningSeen || value;
    }
    bool PrintRunning() const override { return running; }
    void ReloadGrids() override
    {
        ++reloads;
        if (onReload)
            onReload();
    }

    QWidget window;
    std::vector<std::pair<int, int>> progress;
    bool running = false;
    bool runningSeen = false;
    int reloads = 0;
    std::function<void()> onReload;
    std::function<void(int, int)> onProgress;
};
