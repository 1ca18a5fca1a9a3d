#pragma once

// The main window: the side bar of the main functions, the main menu, the status bar with the
// hint and the print progress, and the four pages it switches between (start page, profiles and
// pools, settings schemes, serial printing). It runs the program's start-up work when it is
// created and first shown, and stores the nominal blank size into settings scheme 1 when it
// closes.

#include "app/common/bkMainShell.h"

#include <QMainWindow>

#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolButton;
class TPageAbout;
class TPagePulaNumerow;
class TPageUstawienia;
class TPageWydrukSeryjny;

// Panel 1 of the status bar: the progress of a print run ("3/12"), empty when none goes on.
class TProgressPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TProgressPanel(QWidget *parent = nullptr);

    void SetProgress(int current, int total);
    // What the panel shows: current "/" total, or empty while the total is 0.
    QString Text() const;
    QSize sizeHint() const override;

protected:
    // ToolBarDrawPanel: a printer sign and the text, or nothing.
    void paintEvent(QPaintEvent *event) override;

private:
    int m_current = 0;
    int m_total = 0;
};

// Where the print page's two group boxes stand when the window is first shown; the print page
// puts them back there after they were expanded.
struct TLayoutMeasures
{
    int PreviewLeft = 0;
    int PreviewTopFromBottom = 0;
    int PreviewWidthGap = 0;
    int PreviewHeight = 0;
    int PoolBoxLeft = 0;
    int PoolBoxTop = 0;
    int PoolBoxWidthGap = 0;
    int PoolBoxHeightGap = 0;
};

class TFormMain : public QMainWindow, public IMainShell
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
    const TLayoutMeasures &LayoutMeasures() const { return m_layout; }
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

    // Side bar.
    QWidget *JvLookOut1;
    QLabel *LOPage;
    QToolButton *LOB1, *LOB2, *LOB3, *LOB4, *LOB5, *LOB6;
    // Main menu.
    QMenuBar *PMPulaNowa;
    QMenu *Bralkor1, *Plik1, *Programydla1;
    QAction *Pulanumerw1, *Wydrukseryjny2, *Ustawienia1, *wiadczeniodawcy1, *mnuSumaKontrolnaForm, *Zamknij1;
    QAction *Wywietlstronstartow1, *Opisopcji1, *WitrynainternetowaprogramuBralkorPro1, *Witrynainternetowanaszejfirmy1,
        *Wylijdonasmaila1, *Oprogramieiautorach1;
    // Actions.
    QAction *APulaPobierzXMZ, *AWydrukSeryjny, *APulaNumerow, *AUstawienia, *APomocCtx, *AZamknij, *APomoc,
        *AHideSplash, *AShowHint;
    // Status bar and its two panels.
    QStatusBar *ToolBar;
    QLabel *ToolBarPanel0;
    TProgressPanel *ToolBarPanel1;
    // Pages.
    QStackedWidget *Pages;
    TPageAbout *PAbout;
    TPagePulaNumerow *PPulaNumerow;
    TPageUstawienia *PUstawienia;
    TPageWydrukSeryjny *PWydrukSeryjny;
    QTimer *TimerStart;

protected:
    // FormShow on the first showing only.
    void showEvent(QShowEvent *event) override;
    // FormClose: refused while a print run goes on; otherwise the nominal size is stored and the
    // window closes, even when storing fails.
    void closeEvent(QCloseEvent *event) override;
    // The window's keys before the focused control's (FormKeyDown) and the hints of the
    // controls under the mouse.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void BuildActions();
    void BuildSideBar();
    void BuildMenu();
    void BuildStatusBar();
    void BuildPages();
    void FormShow();
    void FormClose();
    void FormDestroy();
    // Esc and F1; true when the key was used.
    bool FormKeyDown(int key);
    void RecordLayoutMeasures();
    void ShowPage(QWidget *page);
    // The leave handlers of both editors, before another page is shown.
    void LeaveEditors();
    bool OwnsWidget(const QObject *object) const;

    std::array<QToolButton *, 5> m_pageButtons{};
    int m_sideBarIndex = -1;
    bool m_firstShown = false;
    bool m_printRunning = false;
    int m_progressCurrent = 0;
    int m_progressTotal = 0;
    TLayoutMeasures m_layout;
};
