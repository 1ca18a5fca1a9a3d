#pragma once

#include <QString>

class QWidget;

// What the pages of the main window need of the window around them.
class IMainShell
{
public:
    virtual ~IMainShell() = default;

    // The window that owns the dialogs the pages open.
    virtual QWidget *Window() = 0;
    // The progress of a print run in the status bar; (0, 0) clears it.
    virtual void PrintProgress(int current, int total) = 0;
    // While a print run goes, the window takes no other command and cannot be closed.
    virtual void SetPrintRunning(bool running) = 0;
    virtual bool PrintRunning() const = 0;
    // After an import that stored pools: the profile, pool and print grids are loaded again.
    virtual void ReloadGrids() = 0;
};
