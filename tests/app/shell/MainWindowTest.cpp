/*
 * Tests of the main window on a fresh folder. They cover what the first show does (database file,
 * ini version, scheme one's sizes into the globals, the splash and its start timer), page
 * switching with its caption, side-bar state and help topic, and the start page's link hints. They
 * also cover closing: the size stored into scheme one, refusal while printing, and a failed save
 * that is reported but does not stop the close. A broken database file stops the start, and the
 * status bar and the menu layout are checked. Each window is built by MainWindowFixture, so
 * messages come from the scripted dialog service and help requests are recorded. The last test
 * checks the application's exception-catching notifier on its own, with no window.
 */
#include "app/common/bkLinkLabel.h"
#include "app/print/bkPageWydrukSeryjny.h"
#include "app/profiles/bkPagePulaNumerow.h"
#include "app/schemes/bkPageUstawienia.h"
#include "app/shell/bkApplication.h"
#include "app/shell/bkMain.h"
#include "app/shell/bkPageAbout.h"
#include "app/shell/bkProgressPanel.h"
#include "app/shell/bkSplash.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkUstawienia.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "tests/app/shell/MainWindowFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

class MainWindowTest : public MainWindowFixture
{
protected:
    // The side-bar buttons LOB1 ... LOB5 that are pressed.
    static QList<int> PressedButtons(const TFormMain &w)
    {
        // Returns zero-based indices of the checked buttons among LOB1 to LOB6. For example, a
        // checked LOB2 gives {1}.
        QList<int> pressed;
        const char *buttons[] = {"LOB1", "LOB2", "LOB3", "LOB4", "LOB5", "LOB6"};
        for (int i = 0; i < 6; ++i)
            if (Child<QToolButton>(w, buttons[i])->isChecked())
                pressed << i;
        return pressed;
    }
};

} // namespace

TEST_F(MainWindowTest, StartsOnAFreshFolder)
{
    // NAPISREGON is written as false before the window exists. The fixture's saved default is
    // true, so a false NapisRegon after show proves the value was read from the ini.
    TIniFile(m_dir.filePath(QStringLiteral("bralkorpro.ini")))
        .WriteBool(QStringLiteral("MAIN"), QStringLiteral("NAPISREGON"), false);
    // The window is not shown yet, so the first-show work can be checked separately from creation.
    TFormMain &w = Window(false);
    EXPECT_TRUE(QFile::exists(DatabasePath()));
    // Creation writes the version into the ini. It must match the version part of the title the
    // fixture sets.
    EXPECT_EQ(TIniFile().ReadString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), QString()),
              QStringLiteral("9.01"));
    ASSERT_NE(Child<TPageWydrukSeryjny>(w, "PWydrukSeryjny")->Preview(), nullptr);
    // Scheme 1 is saved with 148 by 105 and the globals are zeroed, so show() has to load the
    // sizes from the stored scheme.
    TUstawienia &scheme = TUstawienia::Instance();
    scheme.Load(1);
    scheme.Wysokosc = 148;
    scheme.Szerokosc = 105;
    scheme.Save();
    RecipeHeight = RecipeWidth = 0;

    w.show();
    EXPECT_EQ(RecipeHeight, 148);
    EXPECT_EQ(RecipeWidth, 105);
    EXPECT_FALSE(NapisRegon);
    EXPECT_EQ(CurrentPage(), Child<TPageAbout>(w, "PAbout"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_EQ(Child<QLabel>(w, "LabelBralkorPro")->text(), QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_TRUE(PressedButtons(w).isEmpty());
    ASSERT_FALSE(FormSplash.isNull());
    EXPECT_TRUE(FormSplash->isVisible());
    QTimer *timer = Child<QTimer>(w, "TimerStart");
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    // The start timer is single-shot at 2500 ms. Its tick is what frees the splash.
    EXPECT_EQ(timer->interval(), 2500);

    // The timer's tick frees the splash, even one a click has hidden.
    QTest::mouseClick(Child<QWidget>(*FormSplash, "Shape1"), Qt::LeftButton);
    EXPECT_FALSE(FormSplash->isVisible());
    emit timer->timeout({});
    EXPECT_TRUE(FormSplash.isNull());
    EXPECT_FALSE(timer->isActive());

    // Shown again after being minimised: the first-show work does not run again.
    w.ShowProfilesPage();
    w.showMinimized();
    w.showNormal();
    EXPECT_TRUE(FormSplash.isNull());
    EXPECT_EQ(CurrentPage(), Child<TPagePulaNumerow>(w, "PPulaNumerow"));
}

TEST_F(MainWindowTest, MissingSchemeOneIsReportedAndTheStartGoesOn)
{
    TFormMain &w = Window(false);
    // Scheme 1 is moved to id 7, so loading it at show fails and a message with the application
    // title is shown.
    Connection().Exec(QStringLiteral("UPDATE data_209 SET id=7 WHERE id=1"));
    // 210 set beforehand must survive, because no scheme was loaded to replace it.
    RecipeHeight = 210;
    m_dialogs->Answer(mbOK);
    w.show();
    ASSERT_EQ(m_dialogs->Messages().size(), 1u);
    EXPECT_EQ(m_dialogs->Messages()[0].request.caption, QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_EQ(RecipeHeight, 210);
    EXPECT_EQ(CurrentPage(), Child<TPageAbout>(w, "PAbout"));
    EXPECT_FALSE(FormSplash.isNull());
    EXPECT_TRUE(Child<QTimer>(w, "TimerStart")->isActive());
    // Window(false) skipped the fixture's AHideSplash, so the splash is freed here.
    Child<QAction>(w, "AHideSplash")->trigger();
}

TEST_F(MainWindowTest, PagesSwitchWithCaptionSideBarAndHelpTopic)
{
    TFormMain &w = Window();
    struct Case
    {
        const char *action;
        const char *page;
        QString caption;
        QList<int> pressed;
        int topic;
    };
    // Each row lists an action, the page it shows, the caption, the pressed side-bar button and
    // the help topic. The start page has no pressed button and takes topic 201, and the
    // Ustawienia1 menu item behaves like AUstawienia.
    const Case cases[] = {
        {"APulaNumerow", "PPulaNumerow", QStringLiteral("Bralkor Pro 9.01  [Profile lekarzy]"), {2}, 204},
        {"AUstawienia", "PUstawienia", QStringLiteral("Bralkor Pro 9.01  [Schematy ustawień]"), {3}, 206},
        {"AWydrukSeryjny", "PWydrukSeryjny", QStringLiteral("Bralkor Pro 9.01  [Drukowanie]"), {1}, 203},
        {"Wywietlstronstartow1", "PAbout", QStringLiteral("Bralkor Pro 9.01"), {}, 201},
        {"Ustawienia1", "PUstawienia", QStringLiteral("Bralkor Pro 9.01  [Schematy ustawień]"), {3}, 206},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        m_help.Clear();
        Child<QAction>(w, c.action)->trigger();
        EXPECT_EQ(CurrentPage()->objectName(), QString::fromLatin1(c.page));
        EXPECT_EQ(w.windowTitle(), c.caption);
        EXPECT_EQ(PressedButtons(w), c.pressed);
        // F1 and the side bar's help button LOB5 must both record the page's topic. LOB5 must not
        // stay pressed in place of the page's button.
        QTest::keyClick(&w, Qt::Key_F1);
        // The help button of the side bar gives the same topic and leaves the page's button pressed.
        QTest::mouseClick(Child<QToolButton>(w, "LOB5"), Qt::LeftButton);
        EXPECT_EQ(m_help.Topics(), (std::vector<int>{c.topic, c.topic}));
        EXPECT_EQ(PressedButtons(w), c.pressed);
    }

    // The side-bar buttons and the start page's links switch pages too.
    QTest::mouseClick(Child<QToolButton>(w, "LOB3"), Qt::LeftButton);
    EXPECT_EQ(CurrentPage(), Child<TPagePulaNumerow>(w, "PPulaNumerow"));
    w.ShowStartPage();
    QTest::mouseClick(Child<TLinkLabel>(w, "LDrukowanie"), Qt::LeftButton);
    EXPECT_EQ(CurrentPage(), Child<TPageWydrukSeryjny>(w, "PWydrukSeryjny"));
    EXPECT_EQ(PressedButtons(w), QList<int>{1});
    w.ShowStartPage();
    m_help.Clear();
    // The start page's help link and the Opisopcji1 item both open topic 100.
    QTest::mouseClick(Child<TLinkLabel>(w, "LPomoc"), Qt::LeftButton);
    Child<QAction>(w, "Opisopcji1")->trigger();
    EXPECT_EQ(m_help.Topics(), (std::vector<int>{100, 100}));

    // Esc without an editor at work changes nothing.
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(CurrentPage(), Child<TPageAbout>(w, "PAbout"));
    EXPECT_TRUE(m_dialogs->Messages().empty());
}

TEST_F(MainWindowTest, StartPageDescribesTheLinkUnderTheMouse)
{
    TFormMain &w = Window();
    TPageAbout &page = *Child<TPageAbout>(w, "PAbout");
    const QLabel *memos[5];
    TLinkLabel *links[5];
    // Each link L<name> pairs with a memo M<name> that describes it.
    const char *names[] = {"Wczytaj", "Drukowanie", "Profile", "Schematy", "Pomoc"};
    for (int i = 0; i < 5; ++i) {
        memos[i] = Child<QLabel>(page, ("M" + std::string(names[i])).c_str());
        links[i] = Child<TLinkLabel>(page, ("L" + std::string(names[i])).c_str());
    }
    // Entering a link underlines it and shows only its own memo; leaving it removes the underline
    // and hides all five memos.
    for (int i = 0; i < 5; ++i) {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(links[i], &enter);
        EXPECT_TRUE(links[i]->font().underline());
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(memos[j]->isVisible(), i == j) << i << " " << j;
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(links[i], &leave);
        EXPECT_FALSE(links[i]->font().underline());
        for (const QLabel *memo : memos)
            EXPECT_FALSE(memo->isVisible());
    }
    EXPECT_TRUE(Child<QLabel>(page, "MWczytaj")
                    ->text()
                    .startsWith(QStringLiteral("pule numeracyjne przydzielane są przez NFZ")));
}

TEST_F(MainWindowTest, ClosingStoresTheNominalSizeIntoSchemeOne)
{
    TFormMain &w = Window();
    // A second scheme edited last does not matter: scheme 1 takes the size.
    TUstawienia &scheme = TUstawienia::Instance();
    // The shared instance is switched to a new scheme, "drugi", and saved. The close must still
    // write the globals 148 and 105 into row 1, not into the scheme edited last.
    scheme.SetId(0);
    scheme.SetDefaults();
    scheme.Nazwa = QStringLiteral("drugi");
    scheme.Save();
    RecipeHeight = 148;
    RecipeWidth = 105;
    ASSERT_TRUE(w.close());
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("SELECT wysokosc FROM data_209 WHERE id=1")).toInt(), 148);
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("SELECT szerokosc FROM data_209 WHERE id=1")).toInt(), 105);
}

TEST_F(MainWindowTest, ClosingIsRefusedWhilePrintingAndNeverFailsOtherwise)
{
    TFormMain &w = Window();
    // While printing, the close is refused and both the side bar and the menu bar are disabled.
    // Clearing the flag enables them again.
    w.SetPrintRunning(true);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(Child<QWidget>(w, "JvLookOut1")->isEnabled());
    EXPECT_FALSE(Child<QMenuBar>(w, "PMPulaNowa")->isEnabled());
    w.SetPrintRunning(false);
    EXPECT_TRUE(Child<QWidget>(w, "JvLookOut1")->isEnabled());

    // The trigger makes the size save fail on close. The close still succeeds, and the failure is
    // reported once under the application title.
    Connection().Exec(QStringLiteral("CREATE TRIGGER blokada BEFORE UPDATE ON data_209 "
                                     "BEGIN SELECT RAISE(ABORT, 'zapis zablokowany'); END"));
    m_dialogs->Answer(mbOK);
    EXPECT_TRUE(w.close());
    ASSERT_EQ(m_dialogs->Messages().size(), 1u);
    EXPECT_EQ(m_dialogs->Messages()[0].request.caption, QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_TRUE(m_dialogs->Messages()[0].request.text.contains(QStringLiteral("zapis zablokowany")));
}

TEST_F(MainWindowTest, UnreadableDatabaseIsShownAndStopsTheStart)
{
    QFile file(DatabasePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 4096 bytes of 'x' cannot be opened as a database. FormCreate fails with a message naming the
    // path and the coming close, and the preview is never made.
    file.write(QByteArray(4096, 'x'));
    file.close();
    m_dialogs->Answer(mbOK);
    TFormMain w;
    EXPECT_FALSE(w.FormCreate());
    ASSERT_EQ(m_dialogs->Messages().size(), 1u);
    EXPECT_EQ(m_dialogs->Messages()[0].request.caption, QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_TRUE(m_dialogs->Messages()[0].request.text.contains(DatabasePath()));
    EXPECT_TRUE(m_dialogs->Messages()[0].request.text.contains(QStringLiteral("zostanie zamknięty")));
    EXPECT_EQ(Child<TPageWydrukSeryjny>(w, "PWydrukSeryjny")->Preview(), nullptr);
}

TEST_F(MainWindowTest, StatusBarShowsHintsAndPrintProgress)
{
    TFormMain &w = Window();
    // Progress 3 of 12 shows as "3/12", and 0 of 0 clears the panel.
    w.PrintProgress(3, 12);
    EXPECT_EQ(Child<TProgressPanel>(w, "ToolBarPanel1")->Text(), QStringLiteral("3/12"));
    w.PrintProgress(0, 0);
    EXPECT_EQ(Child<TProgressPanel>(w, "ToolBarPanel1")->Text(), QString());
    // A status-tip event sent to the window puts its text into the first status-bar panel.
    QStatusTipEvent tip(QStringLiteral("podgląd rozmieszczenia druków recept na arkuszu papieru"));
    QCoreApplication::sendEvent(&w, &tip);
    EXPECT_EQ(Child<QLabel>(w, "ToolBarPanel0")->text(),
              QStringLiteral("podgląd rozmieszczenia druków recept na arkuszu papieru"));
}

TEST_F(MainWindowTest, MenuOpensTheAboutBoxAndTheLinks)
{
    TFormMain &w = Window();
    m_dialogs->AnswerDialog(QStringLiteral("FormAbout"));
    m_dialogs->AnswerDialog(QStringLiteral("FormSwiadcz"), {}, false);
    m_dialogs->AnswerDialog(QStringLiteral("FormControlSum"), {}, false);
    Child<QAction>(w, "Oprogramieiautorach1")->trigger();
    Child<QAction>(w, "wiadczeniodawcy1")->trigger();
    Child<QAction>(w, "mnuSumaKontrolnaForm")->trigger();
    EXPECT_EQ(m_dialogs->DialogsShown(), (QStringList{QStringLiteral("FormAbout"), QStringLiteral("FormSwiadcz"),
                                                      QStringLiteral("FormControlSum")}));
    // The three link items go through the help service, which records addresses: the first is a
    // web address and the third a mail address.
    Child<QAction>(w, "WitrynainternetowaprogramuBralkorPro1")->trigger();
    Child<QAction>(w, "Witrynainternetowanaszejfirmy1")->trigger();
    Child<QAction>(w, "Wylijdonasmaila1")->trigger();
    ASSERT_EQ(m_help.Addresses().size(), 3);
    EXPECT_TRUE(m_help.Addresses()[0].startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(m_help.Addresses()[2].startsWith(QStringLiteral("mailto:")));
    EXPECT_EQ(Child<QAction>(w, "wiadczeniodawcy1")->text(), QStringLiteral("Świadczeniodawcy"));
    EXPECT_EQ(Child<QAction>(w, "Ustawienia1")->text(), QStringLiteral("Sablony &ustawień"));
}

TEST_F(MainWindowTest, MenuHoldsItsItemsInOrder)
{
    Window();
    // The items of a menu by their names, "-" for a separator and the submenus by theirs.
    const auto items = [this](const char *menu) {
        QStringList names;
        for (const QAction *action : Child<QMenu>(*m_window, menu)->actions())
            names << (action->isSeparator() ? QStringLiteral("-")
                      : action->menu()      ? action->menu()->objectName()
                                            : action->objectName());
        return names;
    };
    EXPECT_EQ(items("Bralkor1"),
              QString("Pulanumerw1 Wydrukseryjny2 Ustawienia1 - wiadczeniodawcy1 mnuSumaKontrolnaForm "
                      "- Zamknij1")
                  .split(' '));
    EXPECT_EQ(items("Plik1"),
              QString("Wywietlstronstartow1 Opisopcji1 Programydla1 - Oprogramieiautorach1").split(' '));
    EXPECT_EQ(items("Programydla1"), QString("WitrynainternetowaprogramuBralkorPro1 Witrynainternetowanaszejfirmy1 "
                                             "Wylijdonasmaila1")
                                         .split(' '));
    QStringList bar;
    for (const QAction *action : Child<QMenuBar>(*m_window, "PMPulaNowa")->actions())
        bar << action->text();
    EXPECT_EQ(bar, (QStringList{QStringLiteral("&Bralkor Pro"), QStringLiteral("&Pomoc")}));
}

TEST(Application, AnExceptionEscapingAHandlerIsShownOnceAndTheLoopGoesOn)
{
    class Throwing : public QObject
    {
    public:
        bool event(QEvent *e) override
        {
            // Only the User event throws; any other type falls through to QObject::event.
            if (e->type() == QEvent::User)
                throw std::runtime_error("awaria w obsłudze zdarzenia");
            return QObject::event(e);
        }
    };
    // Events keep failing while the message box is up (as a paint under it would): one box only.
    class Dialogs : public ScriptedDialogs
    {
    public:
        Throwing *receiver = nullptr;
        ModalResult MessageBox(const MessageRequest &request) override
        {
            // While the box is up, a second failing event is sent, as a paint beneath it might be.
            // NotifyCatching must not open a second box for it.
            QEvent again(QEvent::User);
            NotifyCatching([&] { return QCoreApplication::instance()->notify(receiver, &again); });
            return ScriptedDialogs::MessageBox(request);
        }
    };
    Throwing receiver;
    auto owned = std::make_unique<Dialogs>();
    Dialogs &dialogs = *owned;
    dialogs.receiver = &receiver;
    dialogs.Answer(mbOK);
    // SetDialogService returns the service it replaces, so the test can restore it at the end.
    auto previous = SetDialogService(std::move(owned));
    SetApplicationTitle(QStringLiteral("Bralkor Pro 9.01"));

    QEvent event(QEvent::User);
    // NotifyCatching returns false when the handler threw, after showing the exception's text
    // under the application title.
    EXPECT_FALSE(NotifyCatching([&] { return QCoreApplication::instance()->notify(&receiver, &event); }));
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].request.caption, QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_EQ(dialogs.Messages()[0].request.text, QStringLiteral("awaria w obsłudze zdarzenia"));
    // An event of another type does not throw, so the loop goes on and no second message is
    // recorded.
    QEvent other(static_cast<QEvent::Type>(QEvent::User + 1));
    NotifyCatching([&] { return QCoreApplication::instance()->notify(&receiver, &other); });
    EXPECT_EQ(dialogs.Messages().size(), 1u);
    // This plain TEST has no fixture, so it restores the title and the dialog service itself.
    SetApplicationTitle({});
    SetDialogService(std::move(previous));
}
