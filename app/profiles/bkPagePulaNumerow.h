#pragma once

#include "app/common/bkRecordEditor.h"
#include "ui_bkPagePulaNumerow.h"

#include <QString>
#include <QWidget>

#include <functional>

class IMainShell;
class QAbstractButton;
class QMenu;
class TPoolGrid;

// The page "Profile lekarzy/pielęgniarek": profiles, their editor and their pools.
class TPagePulaNumerow : public QWidget, public TEditorPage, private Ui::TPagePulaNumerow
{
    Q_OBJECT

public:
    explicit TPagePulaNumerow(IMainShell &shell, QWidget *parent = nullptr);
    ~TPagePulaNumerow() override;

    // Opening the page (after the leave handlers of both editors ran): the scheme list of the
    // editor is filled again, the save button disabled and the profile grid loaded.
    void PrepareShow();
    // The editor's first tab is made the active one.
    void ShowFirstTab();
    void LoadProfileGrid();
    void LoadPoolGrid();
    // Closes and frees the page's queries (main window shutdown).
    void CloseGrids();
    // The pool-file import: file dialog, import window, reload.
    void APulaPobierzXMZExecute();

    // Main menu: the provider list and the check-digit calculator.
    void wiadczeniodawcy1Click();
    void mnuSumaKontrolnaFormClick();

    // Profile commands.
    void AProfilNowyExecute();
    void AProfilZapiszExecute();
    void AProfilAnulujExecute();
    void AProfilUsunExecute();
    void AProfilSwiadczExecute();
    // Pool commands.
    void BPulaNieDrukClick();
    void BPulaDrukClick();
    void APulaDodajRecznieExecute();
    void APulaUsunExecute();
    void mnuPodzielNa2Click();
    void mnuPodzielpoXreceptClick();
    void mnuEdytujOpisClick();
    void mnuInfoPulaClick();

    // The profile grid's order (field names, each optionally followed by DESC).
    QString ProfileOrder() const { return m_profileOrder; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConnectControls();
    // A command of the page: an action named name that runs handler (guarded), triggered by button.
    void AddCommand(const QString &name, QAbstractButton *button, void (TPagePulaNumerow::*handler)());
    void SetupEditor();
    // The profile id into the editor and its pools; 0: the defaults, the editor disabled.
    void ShowProfile(qint64 id);
    // "Nowy profil": the defaults into the editor, enabled, the name empty and focused.
    void NewProfileToControls();
    void ProfileToControls();
    void EnableProfileEditor(bool enabled);
    void profilOnChangeData();
    void profilTestButtons();
    void EdProfilFindChange();
    void GProfilOrderChanged(int column);
    void GPulaOrderChanged(int column);
    // The acronyms' column: a third of the profile grid's width, and never narrower than its title.
    void FitProfileColumns();
    // The id of the profile the editor shows (0 for a new, unsaved one, or none).
    qint64 ProfileId() const;
    // Reloads the pool grid and sets its buttons (after a pool command changed the pools).
    void PoolsChanged();

    IMainShell &m_shell;
    class TProfileEditor;
    TPoolGrid *m_pools = nullptr;   // owned as a child object
    QMenu *PMPodzialPuli = nullptr; // owned as a child object
    QString m_profileOrder = QStringLiteral("nazwa");
    int m_acronymTitleWidth = 0;  // of the acronyms' title, without the sort indicator
    int m_sortIndicatorWidth = 0; // the room the sort indicator takes beside a title
};
