#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class IMainShell;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class TQueryModel;
class TRecordEditor;
class TSqlQuery;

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
    struct TPoolRow
    {
        int id = 0;
        QString start;
        QString stop;
        QString opis;
        int rodzaj = 0;
    };

    void BuildControls();
    QWidget *BuildProfileTab();
    QWidget *BuildPoolTab();
    void SetupEditor();
    void EnterProfileRow();
    void ProfileToControls();
    void ControlsToProfile();
    void EnableProfileEditor(bool enabled);
    void UpdateProfileButtons(bool newMode);
    void profilOnChangeData();
    void profilTestButtons();
    void EdProfilFindChange();
    void GProfilOrderChanged(int column);
    void GPulaOrderChanged(int column);
    void ClosePoolGrid();
    // The id of the profile the page stands on (0 for a new, unsaved one).
    int ProfileId() const;
    // The highlighted pool; false when the pool grid has no row.
    bool CurrentPool(TPoolRow &row) const;
    // Runs a pool command; an error is shown under the program title.
    void RunReported(const std::function<void()> &command);

    IMainShell &m_shell;
    class TProfileEditor;
    TRecordEditor *m_editor = nullptr; // owned as a child object
    TQueryModel *m_poolModel = nullptr;
    std::unique_ptr<TSqlQuery> m_poolQuery;
    QString m_profileOrder = QStringLiteral("nazwa");
    QString m_poolOrder;

public:
    // The controls, under their established names.
    QLabel *CaptionProfil = nullptr;
    QTableView *GProfil = nullptr;
    QLineEdit *EdProfilFind = nullptr;
    QTabWidget *PCProfil = nullptr;
    QWidget *TSProfil = nullptr;
    QWidget *TSPula = nullptr;
    QLineEdit *EdProfilNazwa = nullptr;
    QLineEdit *EdProfilPesel = nullptr;
    QLineEdit *CBProfilSwiadcz = nullptr;
    QToolButton *BProfilSwiadcz = nullptr;
    QLineEdit *EdProfilDaneId = nullptr;
    QComboBox *CBProfilDrDaneId = nullptr;
    QLineEdit *EdProfilDaneId1 = nullptr;
    QComboBox *CBProfilDrDaneId1 = nullptr;
    QLineEdit *EdProfilDaneId2 = nullptr;
    QComboBox *CBProfilDrDaneId2 = nullptr;
    QLineEdit *EdProfilNrTelefonu = nullptr;
    QComboBox *CBProfilDrNrTelefonu = nullptr;
    QComboBox *CBProfilUstaw = nullptr;
    QTableView *GPula = nullptr;
    QMenu *PMPodzialPuli = nullptr;
    QPushButton *BPulaNieDruk = nullptr;
    QPushButton *BPulaDruk = nullptr;
    QPushButton *BPulaDodaj = nullptr;
    QPushButton *BPulaUsun = nullptr;
    QPushButton *BProfilNowy = nullptr;
    QPushButton *BProfilUsun = nullptr;
    QPushButton *BProfilAnuluj = nullptr;
    QPushButton *BProfilZapisz = nullptr;
    QFrame *Bevel2 = nullptr;
    QPushButton *BProfilWczytaj = nullptr;
};
