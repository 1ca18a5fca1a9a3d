#pragma once

#include <QWidget>

class IMainShell;

// The page "Schematy ustawień": settings schemes, the global settings and the nominal size.
class TPageUstawienia : public QWidget
{
    Q_OBJECT

public:
    explicit TPageUstawienia(IMainShell &shell, QWidget *parent = nullptr);
    ~TPageUstawienia() override;

    // Opening the page (after the leave handlers of both editors ran): the scheme grid is
    // loaded and the nominal size shown.
    void PrepareShow();
    // Deals with unsaved edits of the scheme editor before the page is left.
    void ustawOnLeaveData();
    // Loads the editor again from the current row, dropping an edit.
    void ustawOnEnterData();
    // True while a scheme is being edited (the scheme grid is disabled).
    bool Editing() const;
    // Esc on the main window while editing: back to the grid, the edit dropped.
    void CancelEdit();
    void DisableSave();
    // Closes and frees the page's query (main window shutdown).
    void CloseSchemeGrid();

private:
    IMainShell &m_shell;
};
