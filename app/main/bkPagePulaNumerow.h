#pragma once

#include <QWidget>

class IMainShell;

// The page "Profile lekarzy/pielęgniarek": profiles, their editor and their pools.
class TPagePulaNumerow : public QWidget
{
    Q_OBJECT

public:
    explicit TPagePulaNumerow(IMainShell &shell, QWidget *parent = nullptr);
    ~TPagePulaNumerow() override;

    // Opening the page (after the leave handlers of both editors ran): the scheme list of the
    // editor is filled again, the save button disabled and the profile grid loaded.
    void PrepareShow();
    // Deals with unsaved edits of the profile editor before the page is left.
    void profilOnLeaveData();
    // Loads the editor again from the current row, dropping an edit.
    void profilOnEnterData();
    // True while a profile is being edited (the profile grid is disabled).
    bool Editing() const;
    // Esc on the main window while editing: back to the grid, the edit dropped.
    void CancelEdit();
    void DisableSave();
    // The editor's first tab is made the active one.
    void ShowFirstTab();
    void LoadProfileGrid();
    void LoadPoolGrid();
    // Closes and frees the page's queries (main window shutdown).
    void CloseGrids();
    // The pool-file import: file dialog, import window, reload.
    void APulaPobierzXMZExecute();

private:
    IMainShell &m_shell;
};
