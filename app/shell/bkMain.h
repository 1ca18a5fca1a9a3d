#pragma once

// The main window: the side bar of the main functions, the main menu, the status bar with the
// hint and the print progress, and the four pages it switches between (start page, profiles and
// pools, settings schemes, serial printing). It runs the program's start-up work when it is
// created and first shown, and stores the nominal blank size into settings scheme 1 when it
// closes. Its form (bkMain.ui) holds the side bar, the menu and the actions; the pages come
// from their own libraries and are put into the stack here.

#include "app/common/bkMainShell.h"
#include "app/common/bkRecordEditor.h"
#include "ui_bkMain.h"

#include <QMainWindow>

#include <array>

class QLabel;
class QTimer;
class QToolButton;
class TPageAbout;
class TPagePulaNumerow;
class TPageUstawienia;
class TPageWydrukSeryjny;
class TKeyRules;
class TProgressPanel;

class TFormMain : public QMainWindow, public IMainShell, private Ui::TFormMain
{
    Q_OBJECT

public:
    // Builds the window and its controls; the start-up work is FormCreate.
    explicit TFormMain(QWidget *parent = nullptr);
    // Frees the preview and closes the pages' grids (FormDestroy).
    ~TFormMain() override;

    // The creation work: the short date format, the version mark, the upgrade of the database
    // and the sheet preview. When it fails (the database cannot be opened or brought up to
    // date), the error has been shown and false is returned: the program cannot run.
    bool FormCreate();

    // IMainShell
    QWidget *Window() override { return this; }
    void PrintProgress(int current, int total) override;
    void SetPrintRunning(bool running) override;
    bool PrintRunning() const override { return m_printRunning; }
    void ReloadGrids() override;

    // Page switching.
    void ShowProfilesPage();
    void ShowSchemesPage();
    void ShowPrintPage();
    void ShowStartPage();
    // Presses side-bar button index (0 LOB1 ... 4 LOB5) and releases the others; any other index
    // presses none.
    void SelectSideBarButton(int index);
    // The help topic of the page shown.
    int ContextHelpTopic() const;
    int ProgressCurrent() const { return m_progressCurrent; }
    int ProgressTotal() const { return m_progressTotal; }
    void SetProgressCurrent(int value);
    void SetProgressTotal(int value);

    // Handlers.
    void AHideSplashExecute();
    void AShowHintExecute(const QString &hint);
    void APulaNumerowExecute();
    void AUstawieniaExecute();
    void AWydrukSeryjnyExecute();
    void APulaPobierzXMZExecute();
    void AZamknijExecute();
    void Zamknij1Click();
    void APomocExecute();
    void APomocCtxExecute();
    void Oprogramieiautorach1Click();
    void Wywietlstronstartow1Click();
    void wiadczeniodawcy1Click();
    void mnuSumaKontrolnaFormClick();
    void LWczytajClick();
    void LDrukowanieClick();
    void LProfileClick();
    void LSchematyClick();
    void WitrynainternetowaprogramuBralkorPro1Click();
    void Witrynainternetowanaszejfirmy1Click();
    void Wylijdonasmaila1Click();

protected:
    // FormShow on the first showing only.
    void showEvent(QShowEvent *event) override;
    // FormClose: refused while a print run goes on. An unsaved edit of the profiles or the
    // schemes page is asked about as on a page switch, with Anuluj besides (Yes saves, No drops
    // it); Anuluj, Esc or the box's close button, or a save asked for that fails, keeps the
    // window open with the edit as typed. Otherwise the nominal size is stored and the window
    // closes, even when storing fails, and the splash goes with it.
    void closeEvent(QCloseEvent *event) override;
    // The window's keys before the focused control's (FormKeyDown) and the hints of the
    // controls under the mouse.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void ConnectActions();
    void ConnectSideBar();
    void BuildStatusBar();
    void BuildPages();
    void FormShow();
    void FormClose();
    void FormDestroy();
    // Esc and F1; true when the key was used.
    bool FormKeyDown(int key);
    void ShowPage(QWidget *page);
    // The keyboard goes to the page's first control in its Tab order (the side bar takes no
    // focus: the menu reaches every page).
    void FocusPage(QWidget *page);
    // The leave handlers of the editor pages, before another page is shown or the window
    // closes; then their save buttons are disabled. False when an edit stays (its save was
    // asked for and failed, or the question was cancelled): the window stays as it is, and the
    // pages after it are not asked.
    bool LeaveEditors(TLeaveQuestion question = TLeaveQuestion::YesNo);
    bool OwnsWidget(const QObject *object) const;

    // Status bar panels and pages, made here; owned by the window's widgets.
    QLabel *ToolBarPanel0 = nullptr;
    TProgressPanel *ToolBarPanel1 = nullptr;
    TPageAbout *PAbout = nullptr;
    TPagePulaNumerow *PPulaNumerow = nullptr;
    TPageUstawienia *PUstawienia = nullptr;
    TPageWydrukSeryjny *PWydrukSeryjny = nullptr;
    // The pages that edit records, in the order they are asked on leaving and on Esc.
    std::array<TEditorPage *, 2> m_editorPages{};
    QTimer *TimerStart = nullptr;
    TKeyRules *m_keyRules = nullptr;

    std::array<QToolButton *, 5> m_pageButtons{};
    int m_sideBarIndex = -1;
    bool m_firstShown = false;
    bool m_printRunning = false;
    int m_progressCurrent = 0;
    int m_progressTotal = 0;
};
