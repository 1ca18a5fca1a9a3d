/*
 * The main window builds the side bar, the menu and action wiring, the status bar with its
 * progress panel, and the four pages in one stack. FormCreate prepares the database and the
 * preview and returns false on failure. FormShow runs on the first show only: it loads the nominal
 * size from scheme 1 and shows the splash until the timer or AHideSplash removes it. Page switches
 * and closing go through LeaveEditors, so unsaved edits on the two editor pages are settled first,
 * and closing saves the size back to scheme 1. The window also filters application events for
 * plain keys and hover hints.
 */
#include "app/shell/bkMain.h"

#include "app/common/bkGlobalSettings.h"
#include "app/common/bkGuard.h"
#include "app/common/bkKeyRules.h"
#include "app/common/bkLinkLabel.h"
#include "app/common/bkRecordEditor.h"
#include "app/print/bkPageWydrukSeryjny.h"
#include "app/profiles/bkPagePulaNumerow.h"
#include "app/schemes/bkPageUstawienia.h"
#include "app/shell/bkAbout.h"
#include "app/shell/bkApplication.h"
#include "app/shell/bkPageAbout.h"
#include "app/shell/bkProgressPanel.h"
#include "app/shell/bkSideBarButton.h"
#include "app/shell/bkSplash.h"
#include "engine/drawing/bkPreview.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkStructConvInfo.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/bkConfig.h"
#include "platform/help/HelpService.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QScreen>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>

namespace {

// The time the splash stays up before AHideSplash runs.
constexpr int kSplashMilliseconds = 2500;

QString StartFailedText()
{
    return QStringLiteral("Program nie może rozpocząć pracy i zostanie zamknięty.");
}

// The first control of the page in its Tab order that Tab would stop at now; null when none.
QWidget *FirstControl(QWidget *page)
{
    // The walk follows the focus chain from the page until it comes back round. A widget counts
    // only if it lies inside the page, takes Tab focus, has no focus proxy, and is enabled and
    // visible within the page.
    for (QWidget *widget = page->nextInFocusChain(); widget && widget != page; widget = widget->nextInFocusChain())
        if (page->isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            !widget->focusProxy() && widget->isEnabled() && widget->isVisibleTo(page))
            return widget;
    return nullptr;
}

} // namespace

// ---- the window ----

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    // The keyboard rules of every window, before any control is made (grids take theirs when
    // they are polished).
    m_keyRules = new TKeyRules([this] { return ContextHelpTopic(); }, this);
    // Installed on the application, so it sees the events of every window; the destructor removes
    // it.
    qApp->installEventFilter(m_keyRules);
    setupUi(this);
    // The side bar shows its actions' captions, accelerator marks and all, but takes no Alt+letter:
    // those belong to the controls of the page shown ("&Właściwości" beside "&Wydruk seryjny").
    for (TSideBarButton *button : findChildren<TSideBarButton *>())
        button->setShortcut(QKeySequence());
    setWindowTitle(ProgramTitle());
    JvLookOut1->setAttribute(Qt::WA_StyledBackground);
    ConnectActions();
    ConnectSideBar();
    BuildStatusBar();
    BuildPages();

    TimerStart = new QTimer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setInterval(kSplashMilliseconds);
    TimerStart->setSingleShot(true);
    // The timeout triggers the action itself, so the timer and the action share
    // AHideSplashExecute.
    connect(TimerStart, &QTimer::timeout, AHideSplash, &QAction::trigger);

    // 818 by 573 is the client area; the menu and status bar heights are added so the pages keep
    // that size.
    resize(818, 573 + menuBar()->sizeHint().height() + ToolBar->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Qt runs the filter installed last first, so this window's filter sees each event before the
    // key rules do.
    qApp->installEventFilter(this);
}

TFormMain::~TFormMain()
{
    qApp->removeEventFilter(this);
    qApp->removeEventFilter(m_keyRules);
    FormDestroy();
}

void TFormMain::ConnectActions()
{
    // Each action runs its handler under ConnectGuarded; the checked argument is dropped.
    const auto on = [this](QAction *action, void (TFormMain::*handler)()) {
        ConnectGuarded(action, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
    };
    on(APulaPobierzXMZ, &TFormMain::APulaPobierzXMZExecute);
    on(AWydrukSeryjny, &TFormMain::AWydrukSeryjnyExecute);
    on(APulaNumerow, &TFormMain::APulaNumerowExecute);
    on(AUstawienia, &TFormMain::AUstawieniaExecute);
    on(APomocCtx, &TFormMain::APomocCtxExecute);
    on(AZamknij, &TFormMain::AZamknijExecute);
    on(APomoc, &TFormMain::APomocExecute);
    on(AHideSplash, &TFormMain::AHideSplashExecute);

    // Menu items that run an action.
    const auto runs = [this](QAction *item, QAction *action) {
        // A menu item triggers the action, so the guarded handler is connected only once.
        connect(item, &QAction::triggered, action, &QAction::trigger);
    };
    runs(Pulanumerw1, APulaNumerow);
    runs(Wydrukseryjny2, AWydrukSeryjny);
    runs(Ustawienia1, AUstawienia);
    runs(Opisopcji1, APomoc);
    // Menu items with handlers of their own.
    on(wiadczeniodawcy1, &TFormMain::wiadczeniodawcy1Click);
    on(mnuSumaKontrolnaForm, &TFormMain::mnuSumaKontrolnaFormClick);
    on(Zamknij1, &TFormMain::Zamknij1Click);
    on(Wywietlstronstartow1, &TFormMain::Wywietlstronstartow1Click);
    on(WitrynainternetowaprogramuBralkorPro1, &TFormMain::WitrynainternetowaprogramuBralkorPro1Click);
    on(Witrynainternetowanaszejfirmy1, &TFormMain::Witrynainternetowanaszejfirmy1Click);
    on(Wylijdonasmaila1, &TFormMain::Wylijdonasmaila1Click);
    on(Oprogramieiautorach1, &TFormMain::Oprogramieiautorach1Click);
}

void TFormMain::ConnectSideBar()
{
    struct SideBarEntry
    {
        QToolButton *button;
        QStyle::StandardPixmap icon;
        QAction *action;
    };
    const SideBarEntry entries[] = {
        {LOB1, QStyle::SP_DialogOpenButton, APulaPobierzXMZ}, {LOB2, QStyle::SP_FileDialogDetailedView, AWydrukSeryjny},
        {LOB3, QStyle::SP_FileDialogInfoView, APulaNumerow},  {LOB4, QStyle::SP_FileDialogListView, AUstawienia},
        {LOB5, QStyle::SP_DialogHelpButton, APomocCtx},       {LOB6, QStyle::SP_DialogCloseButton, AZamknij},
    };
    for (const SideBarEntry &entry : entries) {
        entry.button->setIcon(style()->standardIcon(entry.icon));
        QAction *action = entry.action;
        // The button runs its action; which button stays pressed is the page switching's choice.
        ConnectGuarded(entry.button, &QToolButton::clicked, this, [this, action](bool) {
            // The current checked state is put back before the action runs, undoing the toggle the
            // click made; a page switch that goes ahead then checks its own button.
            SelectSideBarButton(m_sideBarIndex);
            action->trigger();
        });
    }
    // LOB6, the close button, is left out: indexes 0 to 4 are those SelectSideBarButton takes,
    // with 1 for printing, 2 for profiles and 3 for schemes.
    m_pageButtons = {LOB1, LOB2, LOB3, LOB4, LOB5};
}

void TFormMain::BuildStatusBar()
{
    ToolBarPanel0 = new QLabel(ToolBar);
    ToolBarPanel0->setObjectName(QStringLiteral("ToolBarPanel0"));
    ToolBarPanel0->setMinimumWidth(200);
    ToolBarPanel1 = new TProgressPanel(ToolBar);
    // The bar keeps its height while the progress panel comes and goes.
    ToolBarPanel0->setMinimumHeight(ToolBarPanel1->sizeHint().height());
    ToolBar->addWidget(ToolBarPanel0, 1);
    ToolBar->addPermanentWidget(ToolBarPanel1);
}

void TFormMain::BuildPages()
{
    PAbout = new TPageAbout(Pages);
    PPulaNumerow = new TPagePulaNumerow(*this, Pages);
    PUstawienia = new TPageUstawienia(*this, Pages);
    PWydrukSeryjny = new TPageWydrukSeryjny(*this, Pages);
    // The schemes page comes first, so LeaveEditors and Escape visit it before the profiles page.
    m_editorPages = {PUstawienia, PPulaNumerow};
    for (QWidget *page : {static_cast<QWidget *>(PPulaNumerow), static_cast<QWidget *>(PUstawienia),
                          static_cast<QWidget *>(PWydrukSeryjny), static_cast<QWidget *>(PAbout)})
        Pages->addWidget(page);
    Pages->setCurrentWidget(PAbout);

    const auto link = [this](const char *name, void (TFormMain::*handler)()) {
        // The labels are looked up on the start page by their object names.
        auto *label = PAbout->findChild<TLinkLabel *>(QString::fromLatin1(name));
        ConnectGuarded(label, &TLinkLabel::clicked, this, [this, handler] { (this->*handler)(); });
    };
    link("LWczytaj", &TFormMain::LWczytajClick);
    link("LDrukowanie", &TFormMain::LDrukowanieClick);
    link("LProfile", &TFormMain::LProfileClick);
    link("LSchematy", &TFormMain::LSchematyClick);
    link("LPomoc", &TFormMain::APomocExecute);
}

// ---- start-up ----

bool TFormMain::FormCreate()
{
    try {
        SetShortDateFormat(QStringLiteral("yyyy-MM-dd"));
        UpdateVersionMark();
        // An EDatabaseError from opening or upgrading lands in the first handler, which names the
        // database file; any other error lands in the second.
        UpgradeDatabase(ShowStructConvNotice);
        PWydrukSeryjny->CreatePreview();
        // Shown in the status bar, not as a tooltip.
        PWydrukSeryjny->Preview()->setStatusTip(
            QStringLiteral("podgląd rozmieszczenia druków recept na arkuszu papieru"));
        return true;
    } catch (const EDatabaseError &e) {
        ShowException(QStringLiteral("Nie można otworzyć bazy danych %1 ani uaktualnić jej budowy:\r%2\r\r%3")
                          .arg(QDir::toNativeSeparators(QFileInfo(Connection().FilePath()).absoluteFilePath()),
                               e.Message(), StartFailedText()));
    } catch (...) {
        ShowException(CurrentExceptionMessage(QStringLiteral("Nieznany błąd.")) + QStringLiteral("\r\r") +
                      StartFailedText());
    }
    return false;
}

void TFormMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Qt shows the window again when it is restored; the start-up work runs once.
    if (m_firstShown)
        return;
    // The flag is set before the guarded start-up, so an error in FormShow does not make it run
    // again.
    m_firstShown = true;
    Guarded([this] { FormShow(); });
}

void TFormMain::FormShow()
{
    try {
        TUstawienia &scheme = TUstawienia::Instance();
        // Scheme 1 holds the nominal blank size; on failure RecipeHeight and RecipeWidth keep
        // their values.
        scheme.Load(1);
        RecipeHeight = scheme.Wysokosc;
        RecipeWidth = scheme.Szerokosc;
    } catch (...) {
        // The start goes on with the size it has.
        ReportCurrentException();
    }
    NapisRegon = TGlobalSettings::RegonLabel();
    ShowStartPage();
    PPulaNumerow->ShowFirstTab();
    // The splash is shown over this window and removed after kSplashMilliseconds, or earlier by
    // AHideSplash.
    FormSplash = TFormSplash::CreateAt(this);
    FormSplash->show();
    TimerStart->start();
}

void TFormMain::AHideSplashExecute()
{
    TimerStart->stop();
    // The pointer is checked and then reset, so a second call, such as closeEvent's after the
    // timer has fired, only stops the timer.
    if (FormSplash) {
        delete FormSplash.data();
        FormSplash = nullptr;
    }
}

// ---- shutdown ----

void TFormMain::closeEvent(QCloseEvent *event)
{
    // While a print runs, closing is refused without a message; SetPrintRunning sets the flag.
    if (m_printRunning) {
        event->ignore();
        return;
    }
    // An unsaved edit is asked about first (Tak, Nie, Anuluj); Anuluj, or a save asked for that
    // fails, keeps the window open.
    bool leave = true;
    // If LeaveEditors raises, Guarded reports it and leave keeps true, so the window closes.
    Guarded([&] { leave = LeaveEditors(TLeaveQuestion::YesNoCancel); });
    if (!leave) {
        event->ignore();
        return;
    }
    FormClose();
    // The splash goes with the window: it must not keep the program running.
    AHideSplashExecute();
    event->accept();
}

void TFormMain::FormClose()
{
    try {
        // Scheme 1 is reloaded rather than taken from whatever the shared instance holds, so its
        // other fields are saved as stored and only the size changes.
        TUstawienia &scheme = TUstawienia::Instance();
        scheme.Load(1);
        scheme.Wysokosc = RecipeHeight;
        scheme.Szerokosc = RecipeWidth;
        scheme.Save();
    } catch (...) {
        // The window closes all the same.
        ReportCurrentException();
    }
}

void TFormMain::FormDestroy()
{
    try {
        // The preview and the grids' queries are released before the window's children go.
        PWydrukSeryjny->FreePreview();
        PUstawienia->CloseSchemeGrid();
        PPulaNumerow->CloseGrids();
    } catch (...) {
        // The window goes anyway; the database shutdown closes whatever is left open.
    }
}

// ---- shell services for the pages ----

void TFormMain::PrintProgress(int current, int total)
{
    // Each setter refreshes the panel, so this call updates it twice with the pair of values.
    SetProgressCurrent(current);
    SetProgressTotal(total);
}

void TFormMain::SetProgressCurrent(int value)
{
    m_progressCurrent = value;
    ToolBarPanel1->SetProgress(m_progressCurrent, m_progressTotal);
}

void TFormMain::SetProgressTotal(int value)
{
    m_progressTotal = value;
    ToolBarPanel1->SetProgress(m_progressCurrent, m_progressTotal);
}

void TFormMain::SetPrintRunning(bool running)
{
    m_printRunning = running;
    // While a run pumps events, no other command may start.
    JvLookOut1->setEnabled(!running);
    PMPulaNowa->setEnabled(!running);
}

void TFormMain::ReloadGrids()
{
    PPulaNumerow->LoadProfileGrid();
    PPulaNumerow->LoadPoolGrid();
    PWydrukSeryjny->LoadPrintGrid();
}

// ---- pages ----

void TFormMain::SelectSideBarButton(int index)
{
    m_sideBarIndex = index;
    // Index -1 unchecks every page button; LOB6 is never left checked.
    for (int i = 0; i < static_cast<int>(m_pageButtons.size()); ++i)
        m_pageButtons[i]->setChecked(i == index);
    LOB6->setChecked(false);
}

void TFormMain::ShowPage(QWidget *page)
{
    Pages->setCurrentWidget(page);
}

void TFormMain::FocusPage(QWidget *page)
{
    // A page without a control holds the focus itself: no key goes to a control out of sight.
    QWidget *control = FirstControl(page);
    (control ? control : page)->setFocus(Qt::OtherFocusReason);
}

bool TFormMain::LeaveEditors(TLeaveQuestion question)
{
    // The pages are asked in turn, and the first refusal stops: later pages are not asked and
    // nothing is disabled.
    for (TEditorPage *page : m_editorPages)
        if (!page->OnLeaveData(question))
            return false;
    // Saving is disabled on each editor page only once all have agreed.
    for (TEditorPage *page : m_editorPages)
        page->DisableSave();
    return true;
}

void TFormMain::ShowProfilesPage()
{
    // The question argument is left at its default here; closeEvent passes YesNoCancel instead.
    if (!LeaveEditors())
        return;
    SelectSideBarButton(2);
    setWindowTitle(ProgramTitle() + QStringLiteral("  [Profile lekarzy]"));
    // The schemes and profiles pages are loaded before they become visible, while the print page
    // is shown first and told afterwards.
    PPulaNumerow->PrepareShow();
    ShowPage(PPulaNumerow);
    FocusPage(PPulaNumerow);
}

void TFormMain::ShowSchemesPage()
{
    if (!LeaveEditors())
        return;
    SelectSideBarButton(3);
    setWindowTitle(ProgramTitle() + QStringLiteral("  [Schematy ustawień]"));
    PUstawienia->PrepareShow();
    ShowPage(PUstawienia);
    FocusPage(PUstawienia);
}

void TFormMain::ShowPrintPage()
{
    if (!LeaveEditors())
        return;
    SelectSideBarButton(1);
    setWindowTitle(ProgramTitle() + QStringLiteral("  [Drukowanie]"));
    ShowPage(PWydrukSeryjny);
    PWydrukSeryjny->PageShown();
    FocusPage(PWydrukSeryjny);
}

void TFormMain::ShowStartPage()
{
    setWindowTitle(ProgramTitle());
    PAbout->SetTitle(ProgramTitle());
    SelectSideBarButton(-1);
    ShowPage(PAbout);
    FocusPage(PAbout);
}

int TFormMain::ContextHelpTopic() const
{
    const QWidget *page = Pages->currentWidget();
    if (page == PUstawienia)
        return HelpTopicSchemes;
    if (page == PWydrukSeryjny)
        return HelpTopicPrint;
    if (page == PPulaNumerow)
        return HelpTopicProfiles;
    if (page == PAbout)
        return HelpTopicStartPage;
    return HelpTopicMain;
}

// ---- keys and hints ----

bool TFormMain::OwnsWidget(const QObject *object) const
{
    const auto *widget = qobject_cast<const QWidget *>(object);
    // Events of other top-level windows, such as dialogs and the splash, are ignored.
    return widget && widget->window() == this;
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && OwnsWidget(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        bool used = false;
        // Only keys without modifiers are handled. The event is consumed only when Guarded reports
        // the handler ran without error and FormKeyDown used the key.
        if (key->modifiers() == Qt::NoModifier && Guarded([&] { used = FormKeyDown(key->key()); }) && used)
            return true;
    } else if (event->type() == QEvent::Enter && OwnsWidget(watched)) {
        // The hint of the control under the mouse, or of the nearest control around it that has one.
        QString hint;
        // The walk goes up from the widget under the mouse, taking the status tip before the
        // tooltip, and stops at the first non-empty one or at the window. Example: a button with
        // no tips inside a group box that has a status tip shows the group box's tip.
        for (auto *widget = static_cast<QWidget *>(watched); widget && widget != this && hint.isEmpty();
             widget = widget->parentWidget())
            hint = widget->statusTip().isEmpty() ? widget->toolTip() : widget->statusTip();
        // An empty hint clears the panel.
        AShowHintExecute(hint);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TFormMain::event(QEvent *event)
{
    // Status tips Qt sends for the window, including empty ones that clear the panel, go to the
    // same panel.
    if (event->type() == QEvent::StatusTip) {
        AShowHintExecute(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TFormMain::FormKeyDown(int key)
{
    // While a print runs, Escape and F1 pass on to the controls.
    if (m_printRunning)
        return false;
    if (key == Qt::Key_Escape) {
        // The first page that is editing drops its new record.
        for (TEditorPage *page : m_editorPages)
            if (page->Editing()) {
                page->CancelEdit();
                return true;
            }
        return false;
    }
    if (key == Qt::Key_F1) {
        APomocCtxExecute();
        return true;
    }
    return false;
}

void TFormMain::AShowHintExecute(const QString &hint)
{
    ToolBarPanel0->setText(hint);
}

// ---- actions and menu items ----

void TFormMain::APulaNumerowExecute()
{
    ShowProfilesPage();
}

void TFormMain::AUstawieniaExecute()
{
    ShowSchemesPage();
}

void TFormMain::AWydrukSeryjnyExecute()
{
    ShowPrintPage();
}

void TFormMain::APulaPobierzXMZExecute()
{
    PPulaNumerow->APulaPobierzXMZExecute();
}

void TFormMain::AZamknijExecute()
{
    close();
}

void TFormMain::Zamknij1Click()
{
    close();
}

void TFormMain::APomocExecute()
{
    ShowHelpTopic(HelpTopicMain);
}

void TFormMain::APomocCtxExecute()
{
    ShowHelpTopic(ContextHelpTopic());
}

void TFormMain::Oprogramieiautorach1Click()
{
    // A modal dialog on the stack, run through the dialog service and freed on return.
    TFormAbout about(this);
    Dialogs().ExecDialog(about);
}

void TFormMain::Wywietlstronstartow1Click()
{
    ShowStartPage();
}

void TFormMain::wiadczeniodawcy1Click()
{
    PPulaNumerow->wiadczeniodawcy1Click();
}

void TFormMain::mnuSumaKontrolnaFormClick()
{
    PPulaNumerow->mnuSumaKontrolnaFormClick();
}

void TFormMain::LWczytajClick()
{
    APulaPobierzXMZExecute();
}

void TFormMain::LDrukowanieClick()
{
    ShowPrintPage();
}

void TFormMain::LProfileClick()
{
    ShowProfilesPage();
}

void TFormMain::LSchematyClick()
{
    ShowSchemesPage();
}

void TFormMain::WitrynainternetowaprogramuBralkorPro1Click()
{
    Help().OpenAddress(QString::fromLatin1(ProductWebAddress));
}

void TFormMain::Witrynainternetowanaszejfirmy1Click()
{
    Help().OpenAddress(QString::fromLatin1(MakerWebAddress));
}

void TFormMain::Wylijdonasmaila1Click()
{
    Help().OpenAddress(QString::fromLatin1(MakerMailAddress));
}
