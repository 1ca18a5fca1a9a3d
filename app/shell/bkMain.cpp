#include "app/shell/bkMain.h"

#include "app/common/bkGuard.h"
#include "app/common/bkLinkLabel.h"
#include "app/print/bkPageWydrukSeryjny.h"
#include "app/profiles/bkPagePulaNumerow.h"
#include "app/schemes/bkPageUstawienia.h"
#include "app/shell/bkAbout.h"
#include "app/shell/bkApplication.h"
#include "app/shell/bkPageAbout.h"
#include "app/shell/bkSplash.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkStructConvInfo.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/bkConfig.h"
#include "platform/help/HelpService.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int SideBarWidth = 120;
constexpr int SplashMilliseconds = 2500;

QString StartFailedText()
{
    return QStringLiteral("Program nie może rozpocząć pracy i zostanie zamknięty.");
}

// A side-bar button: its picture above its caption, which wraps to the bar's width.
class TSideBarButton : public QToolButton
{
public:
    TSideBarButton(const QString &name, const QString &caption, const QIcon &icon, QWidget *parent)
        : QToolButton(parent)
    {
        setObjectName(name);
        setText(caption);
        setIcon(icon);
        setIconSize(QSize(28, 28));
        setCheckable(true);
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const int width = SideBarWidth - 8;
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, width - 8, 1000), TextFlags(), Caption());
        return QSize(width, 6 + iconSize().height() + 2 + text.height() + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.text.clear();
        option.icon = QIcon();
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        const QRect iconRect((width() - iconSize().width()) / 2, 6, iconSize().width(), iconSize().height());
        icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        painter.setPen(isEnabled() ? Qt::white : QColor(0xB0, 0xB8, 0xC8));
        painter.drawText(QRect(4, iconRect.bottom() + 3, width() - 8, height() - iconRect.bottom() - 3), TextFlags(),
                         Caption());
    }

private:
    static int TextFlags() { return Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap; }
    // The caption without its accelerator marks.
    QString Caption() const
    {
        QString caption = text();
        return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x01'), QLatin1Char('&'));
    }
};

QAction *NamedAction(QObject *parent, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    return action;
}

} // namespace

// ---- status bar panel 1 ----

TProgressPanel::TProgressPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolBarPanel1"));
}

void TProgressPanel::SetProgress(int current, int total)
{
    m_current = current;
    m_total = total;
    repaint();
}

QString TProgressPanel::Text() const
{
    if (m_total == 0)
        return {};
    return QStringLiteral("%1/%2").arg(m_current).arg(m_total);
}

QSize TProgressPanel::sizeHint() const
{
    return QSize(4 + 16 + 6 + fontMetrics().horizontalAdvance(QStringLiteral("8888/8888")) + 4,
                 qMax(18, fontMetrics().height() + 4));
}

void TProgressPanel::paintEvent(QPaintEvent *)
{
    if (m_total == 0)
        return;
    QPainter painter(this);
    // A small printer: its body, the paper going in and the tray.
    const QRect body(4, height() / 2 - 4, 16, 8);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRect(QRect(body.left() + 4, body.top() - 5, 8, 5));
    painter.drawRect(body);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(body.left() + 3, body.bottom(), 10, 4));
    painter.drawText(QRect(body.right() + 6, 0, width() - body.right() - 10, height()),
                     Qt::AlignRight | Qt::AlignVCenter, Text());
}

// ---- the window ----

TFormMain::TFormMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(ProgramTitle());
    BuildActions();
    BuildSideBar();
    BuildMenu();
    BuildStatusBar();
    BuildPages();

    TimerStart = new QTimer(this);
    TimerStart->setObjectName(QStringLiteral("TimerStart"));
    TimerStart->setInterval(SplashMilliseconds);
    TimerStart->setSingleShot(true);
    connect(TimerStart, &QTimer::timeout, AHideSplash, &QAction::trigger);

    setMinimumSize(703, 499);
    resize(818, 573 + menuBar()->sizeHint().height() + ToolBar->sizeHint().height());
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    qApp->installEventFilter(this);
}

TFormMain::~TFormMain()
{
    qApp->removeEventFilter(this);
    FormDestroy();
}

void TFormMain::BuildActions()
{
    APulaPobierzXMZ = NamedAction(this, QStringLiteral("APulaPobierzXMZ"), QStringLiteral("Wczytaj pulę"));
    AWydrukSeryjny = NamedAction(this, QStringLiteral("AWydrukSeryjny"), QStringLiteral("&Wydruk seryjny"));
    APulaNumerow = NamedAction(this, QStringLiteral("APulaNumerow"), QStringLiteral("Profile lekarzy/pielęgniarek"));
    AUstawienia = NamedAction(this, QStringLiteral("AUstawienia"), QStringLiteral("Schematy ustawień"));
    APomocCtx = NamedAction(this, QStringLiteral("APomocCtx"), QStringLiteral("Pomoc"));
    AZamknij = NamedAction(this, QStringLiteral("AZamknij"), QStringLiteral("Zamknij program"));
    APomoc = NamedAction(this, QStringLiteral("APomoc"), QStringLiteral("&Instrukcja obsługi"));
    AHideSplash = NamedAction(this, QStringLiteral("AHideSplash"), QString());
    AShowHint = NamedAction(this, QStringLiteral("AShowHint"), QString());

    connect(APulaPobierzXMZ, &QAction::triggered, this, &TFormMain::APulaPobierzXMZExecute);
    connect(AWydrukSeryjny, &QAction::triggered, this, &TFormMain::AWydrukSeryjnyExecute);
    connect(APulaNumerow, &QAction::triggered, this, &TFormMain::APulaNumerowExecute);
    connect(AUstawienia, &QAction::triggered, this, &TFormMain::AUstawieniaExecute);
    connect(APomocCtx, &QAction::triggered, this, &TFormMain::APomocCtxExecute);
    connect(AZamknij, &QAction::triggered, this, &TFormMain::AZamknijExecute);
    connect(APomoc, &QAction::triggered, this, &TFormMain::APomocExecute);
    connect(AHideSplash, &QAction::triggered, this, &TFormMain::AHideSplashExecute);
}

void TFormMain::BuildSideBar()
{
    JvLookOut1 = new QWidget(this);
    JvLookOut1->setObjectName(QStringLiteral("JvLookOut1"));
    JvLookOut1->setFixedWidth(SideBarWidth);
    JvLookOut1->setAttribute(Qt::WA_StyledBackground);
    JvLookOut1->setStyleSheet(
        QStringLiteral("#JvLookOut1 { background: #4b5f80; }"
                       "#LOPage { background: #34445e; color: white; font-weight: bold; padding: 5px; }"
                       "QToolButton { border: 1px solid transparent; border-radius: 4px; margin: 1px 4px; }"
                       "QToolButton:hover { background: #5d7398; border-color: #7d93b8; }"
                       "QToolButton:checked { background: #7288ad; border-color: #c4d2ea; }"));
    LOPage = new QLabel(QStringLiteral("Lista opcji"), JvLookOut1);
    LOPage->setObjectName(QStringLiteral("LOPage"));
    LOPage->setAlignment(Qt::AlignCenter);

    struct SideBarEntry
    {
        QToolButton **button;
        const char *name;
        QString caption;
        QStyle::StandardPixmap icon;
        QAction *action;
    };
    const SideBarEntry buttons[] = {
        {&LOB1, "LOB1", QStringLiteral("Wczytaj pulę"), QStyle::SP_DialogOpenButton, APulaPobierzXMZ},
        {&LOB2, "LOB2", AWydrukSeryjny->text(), QStyle::SP_FileDialogDetailedView, AWydrukSeryjny},
        {&LOB3, "LOB3", QStringLiteral("Profile lekarzy/pielęgniarek"), QStyle::SP_FileDialogInfoView, APulaNumerow},
        {&LOB4, "LOB4", QStringLiteral("Schematy ustawień"), QStyle::SP_FileDialogListView, AUstawienia},
        {&LOB5, "LOB5", APomocCtx->text(), QStyle::SP_DialogHelpButton, APomocCtx},
        {&LOB6, "LOB6", QStringLiteral("Zamknij program"), QStyle::SP_DialogCloseButton, AZamknij},
    };
    auto *layout = new QVBoxLayout(JvLookOut1);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addWidget(LOPage);
    for (const SideBarEntry &entry : buttons) {
        auto *button = new TSideBarButton(QString::fromLatin1(entry.name), entry.caption,
                                          style()->standardIcon(entry.icon), JvLookOut1);
        *entry.button = button;
        layout->addWidget(button);
        QAction *action = entry.action;
        // The button runs its action; which button stays pressed is the page switching's choice.
        connect(button, &QToolButton::clicked, this, [this, action] {
            SelectSideBarButton(m_sideBarIndex);
            action->trigger();
        });
    }
    layout->addStretch();
    m_pageButtons = {LOB1, LOB2, LOB3, LOB4, LOB5};
}

void TFormMain::BuildMenu()
{
    PMPulaNowa = menuBar();
    PMPulaNowa->setObjectName(QStringLiteral("PMPulaNowa"));

    // A menu item of its own name and caption that runs an action or a handler.
    auto item = [this](QMenu *menu, const char *name, const QString &caption, auto handler) {
        QAction *action = NamedAction(this, QString::fromLatin1(name), caption);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    Bralkor1 = PMPulaNowa->addMenu(QStringLiteral("&Bralkor Pro"));
    Bralkor1->setObjectName(QStringLiteral("Bralkor1"));
    Pulanumerw1 = item(Bralkor1, "Pulanumerw1", QStringLiteral("&Profile lekarzy/pielęgniarek"),
                       [this] { APulaNumerow->trigger(); });
    Wydrukseryjny2 =
        item(Bralkor1, "Wydrukseryjny2", QStringLiteral("&Drukowanie"), [this] { AWydrukSeryjny->trigger(); });
    Ustawienia1 =
        item(Bralkor1, "Ustawienia1", QStringLiteral("Sablony &ustawień"), [this] { AUstawienia->trigger(); });
    Bralkor1->addSeparator();
    wiadczeniodawcy1 =
        item(Bralkor1, "wiadczeniodawcy1", QStringLiteral("Świadczeniodawcy"), &TFormMain::wiadczeniodawcy1Click);
    mnuSumaKontrolnaForm =
        item(Bralkor1, "mnuSumaKontrolnaForm", QStringLiteral("Suma kontrolna"), &TFormMain::mnuSumaKontrolnaFormClick);
    Bralkor1->addSeparator();
    Zamknij1 = item(Bralkor1, "Zamknij1", QStringLiteral("&Zamknij"), &TFormMain::Zamknij1Click);

    Plik1 = PMPulaNowa->addMenu(QStringLiteral("&Pomoc"));
    Plik1->setObjectName(QStringLiteral("Plik1"));
    Wywietlstronstartow1 = item(Plik1, "Wywietlstronstartow1", QStringLiteral("&Wyświetl stronę startową"),
                                &TFormMain::Wywietlstronstartow1Click);
    Opisopcji1 = item(Plik1, "Opisopcji1", APomoc->text(), [this] { APomoc->trigger(); });
    Programydla1 = Plik1->addMenu(QStringLiteral("I&nternet"));
    Programydla1->setObjectName(QStringLiteral("Programydla1"));
    WitrynainternetowaprogramuBralkorPro1 = item(Programydla1, "WitrynainternetowaprogramuBralkorPro1",
                                                 QStringLiteral("&Witryna internetowa programu Bralkor Pro"),
                                                 &TFormMain::WitrynainternetowaprogramuBralkorPro1Click);
    Witrynainternetowanaszejfirmy1 =
        item(Programydla1, "Witrynainternetowanaszejfirmy1", QStringLiteral("Witryna internetowa &naszej firmy"),
             &TFormMain::Witrynainternetowanaszejfirmy1Click);
    Wylijdonasmaila1 = item(Programydla1, "Wylijdonasmaila1", QStringLiteral("Wyślij do nas &maila"),
                            &TFormMain::Wylijdonasmaila1Click);
    Plik1->addSeparator();
    Oprogramieiautorach1 = item(Plik1, "Oprogramieiautorach1", QStringLiteral("&O programie i autorach"),
                                &TFormMain::Oprogramieiautorach1Click);
}

void TFormMain::BuildStatusBar()
{
    ToolBar = statusBar();
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setSizeGripEnabled(true);
    ToolBarPanel0 = new QLabel(ToolBar);
    ToolBarPanel0->setObjectName(QStringLiteral("ToolBarPanel0"));
    ToolBarPanel0->setMinimumWidth(200);
    ToolBarPanel1 = new TProgressPanel(ToolBar);
    ToolBar->addWidget(ToolBarPanel0, 1);
    ToolBar->addPermanentWidget(ToolBarPanel1);
}

void TFormMain::BuildPages()
{
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    PAbout = new TPageAbout(Pages);
    PPulaNumerow = new TPagePulaNumerow(*this, Pages);
    PUstawienia = new TPageUstawienia(*this, Pages);
    PWydrukSeryjny = new TPageWydrukSeryjny(*this, Pages);
    for (QWidget *page : {static_cast<QWidget *>(PPulaNumerow), static_cast<QWidget *>(PUstawienia),
                          static_cast<QWidget *>(PWydrukSeryjny), static_cast<QWidget *>(PAbout)})
        Pages->addWidget(page);
    Pages->setCurrentWidget(PAbout);

    connect(PAbout->LWczytaj, &TLinkLabel::clicked, this, &TFormMain::LWczytajClick);
    connect(PAbout->LDrukowanie, &TLinkLabel::clicked, this, &TFormMain::LDrukowanieClick);
    connect(PAbout->LProfile, &TLinkLabel::clicked, this, &TFormMain::LProfileClick);
    connect(PAbout->LSchematy, &TLinkLabel::clicked, this, &TFormMain::LSchematyClick);
    connect(PAbout->LPomoc, &TLinkLabel::clicked, this, &TFormMain::APomocExecute);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Central"));
    auto *layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(JvLookOut1);
    layout->addWidget(Pages, 1);
    setCentralWidget(central);
}

// ---- start-up ----

bool TFormMain::FormCreate()
{
    try {
        SetShortDateFormat(QStringLiteral("yyyy-MM-dd"));
        UpdateVersionMark();
        UpgradeDatabase(ShowStructConvNotice);
        PWydrukSeryjny->CreatePreview();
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
    m_firstShown = true;
    FormShow();
}

void TFormMain::FormShow()
{
    try {
        TUstawienia &scheme = TUstawienia::Instance();
        scheme.Load(1);
        RecipeHeight = scheme.Wysokosc;
        RecipeWidth = scheme.Szerokosc;
    } catch (...) {
        ShowException(CurrentExceptionMessage(QStringLiteral("Nie można wczytać schematu ustawień 1.")));
    }
    NapisRegon = TIniFile().ReadBool(QStringLiteral("MAIN"), QStringLiteral("NAPISREGON"), true);
    ShowStartPage();
    PPulaNumerow->ShowFirstTab();
    FormSplash = TFormSplash::CreateAt(this);
    FormSplash->show();
    TimerStart->start();
    RecordLayoutMeasures();
}

void TFormMain::RecordLayoutMeasures()
{
    const int windowWidth = width();
    const int windowHeight = height();
    if (const auto *preview = findChild<QWidget *>(QStringLiteral("GroupPreview"))) {
        m_layout.PreviewLeft = preview->x();
        m_layout.PreviewTopFromBottom = windowHeight - preview->y();
        m_layout.PreviewWidthGap = windowWidth - preview->width();
        m_layout.PreviewHeight = preview->height();
    }
    if (const auto *pools = findChild<QWidget *>(QStringLiteral("GBRozmPula"))) {
        m_layout.PoolBoxLeft = pools->x();
        m_layout.PoolBoxTop = pools->y();
        m_layout.PoolBoxWidthGap = windowWidth - pools->width();
        m_layout.PoolBoxHeightGap = windowHeight - pools->height();
    }
}

void TFormMain::AHideSplashExecute()
{
    TimerStart->stop();
    if (FormSplash) {
        delete FormSplash.data();
        FormSplash = nullptr;
    }
}

// ---- shutdown ----

void TFormMain::closeEvent(QCloseEvent *event)
{
    if (m_printRunning) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TFormMain::FormClose()
{
    try {
        TUstawienia &scheme = TUstawienia::Instance();
        scheme.Load(1);
        scheme.Wysokosc = RecipeHeight;
        scheme.Szerokosc = RecipeWidth;
        scheme.Save();
    } catch (...) {
        ShowException(CurrentExceptionMessage(QStringLiteral("Nie można zapisać rozmiaru recepty w schemacie 1.")));
    }
}

void TFormMain::FormDestroy()
{
    try {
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
    for (int i = 0; i < static_cast<int>(m_pageButtons.size()); ++i)
        m_pageButtons[i]->setChecked(i == index);
    LOB6->setChecked(false);
}

void TFormMain::ShowPage(QWidget *page)
{
    Pages->setCurrentWidget(page);
}

void TFormMain::LeaveEditors()
{
    PUstawienia->ustawOnLeaveData();
    PPulaNumerow->profilOnLeaveData();
}

void TFormMain::ShowProfilesPage()
{
    LeaveEditors();
    SelectSideBarButton(2);
    setWindowTitle(ProgramTitle() + QStringLiteral("  [Profile lekarzy]"));
    PPulaNumerow->DisableSave();
    PUstawienia->DisableSave();
    PPulaNumerow->PrepareShow();
    ShowPage(PPulaNumerow);
}

void TFormMain::ShowSchemesPage()
{
    LeaveEditors();
    SelectSideBarButton(3);
    setWindowTitle(ProgramTitle() + QStringLiteral("  [Schematy ustawień]"));
    PPulaNumerow->DisableSave();
    PUstawienia->DisableSave();
    PUstawienia->PrepareShow();
    ShowPage(PUstawienia);
}

void TFormMain::ShowPrintPage()
{
    LeaveEditors();
    SelectSideBarButton(1);
    setWindowTitle(ProgramTitle() + QStringLiteral("  [Drukowanie]"));
    ShowPage(PWydrukSeryjny);
    PPulaNumerow->DisableSave();
    PUstawienia->DisableSave();
    PWydrukSeryjny->PageShown();
}

void TFormMain::ShowStartPage()
{
    setWindowTitle(ProgramTitle());
    PAbout->LabelBralkorPro->setText(ProgramTitle());
    SelectSideBarButton(-1);
    ShowPage(PAbout);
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
    return widget && widget->window() == this;
}

bool TFormMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && OwnsWidget(watched)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() == Qt::NoModifier && FormKeyDown(key->key()))
            return true;
    } else if (event->type() == QEvent::Enter && OwnsWidget(watched)) {
        // The hint of the control under the mouse, or of the nearest control around it that has one.
        QString hint;
        for (auto *widget = static_cast<QWidget *>(watched); widget && widget != this && hint.isEmpty();
             widget = widget->parentWidget())
            hint = widget->statusTip().isEmpty() ? widget->toolTip() : widget->statusTip();
        AShowHintExecute(hint);
    }
    return QMainWindow::eventFilter(watched, event);
}

bool TFormMain::event(QEvent *event)
{
    if (event->type() == QEvent::StatusTip) {
        AShowHintExecute(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TFormMain::FormKeyDown(int key)
{
    if (m_printRunning)
        return false;
    if (key == Qt::Key_Escape) {
        if (PUstawienia->Editing()) {
            PUstawienia->CancelEdit();
            return true;
        }
        if (PPulaNumerow->Editing()) {
            PPulaNumerow->CancelEdit();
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
