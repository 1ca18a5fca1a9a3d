// The main window with the keyboard alone, and the ways it closes: the question about an
// unsaved edit, and the splash that must not keep the program running.

#include "app/print/bkPageWydrukSeryjny.h"
#include "app/profiles/bkPagePulaNumerow.h"
#include "app/schemes/bkPageUstawienia.h"
#include "app/shell/bkMain.h"
#include "app/shell/bkSplash.h"
#include "engine/drawing/bkPreview.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkUstawienia.h"
#include "platform/ui/QtDialogService.h"
#include "tests/app/shell/MainWindowFixture.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The keys of Polish letters: the code of the capital letter, as the platform gives them.
constexpr auto kKeyAogonek = static_cast<Qt::Key>(0x0104);

// Adds helpers that read values straight from storage. A test can then tell whether an edit was
// really saved, whatever the page's controls still show.
class MainWindowKeys : public MainWindowFixture
{
protected:
    // A shown, active window on page action.
    TFormMain &ActiveWindow(const char *action)
    {
        // Window() shows the window and frees the splash. Activation is awaited because keys sent
        // through the window system reach only an active window, and only then does the action
        // switch pages.
        TFormMain &w = Window();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        Child<QAction>(w, action)->trigger();
        return w;
    }
    static QString StoredCity()
    {
        // Reads scheme 1 with SQL, bypassing the TUstawienia instance, so only a completed save
        // shows. The tests expect it to be empty until a close with Yes stores the typed city.
        return Connection().SelectValue(QStringLiteral("SELECT miasto FROM data_209 WHERE id=1")).toString();
    }
    static QString StoredProfileName(qint64 id)
    {
        // Loads a fresh TProfil rather than the page's own object, so an unsaved name on the page
        // cannot pass for a stored one.
        TProfil profile;
        profile.Load(id);
        return profile.nazwa;
    }
};

} // namespace

TEST_F(MainWindowKeys, APageSwitchGivesTheKeysToThePageNotToTheSideBar)
{
    TFormMain &w = Window();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // Keys come through the window system, as the operator's do.
    const auto press = [](QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Sends the key to the QWindow, not to a widget, so focus routing, menu mnemonics and
        // shortcuts work as they do for the operator's keys.
        QTest::keyClick(window.windowHandle(), key, modifiers);
    };
    std::vector<std::unique_ptr<QSignalSpy>> sideBarClicks;
    // None of the six side-bar buttons may take the focus. Each gets a spy so that a Space landing
    // on any of them is caught.
    for (const char *name : {"LOB1", "LOB2", "LOB3", "LOB4", "LOB5", "LOB6"}) {
        auto *button = Child<QToolButton>(w, name);
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
        sideBarClicks.push_back(std::make_unique<QSignalSpy>(button, &QToolButton::clicked));
    }
    const auto sideBarClicked = [&sideBarClicks] {
        return std::any_of(sideBarClicks.begin(), sideBarClicks.end(), [](const auto &spy) { return !spy->isEmpty(); });
    };

    // The start page has no control: it holds the focus itself, and Space fires nothing.
    auto *start = Child<QWidget>(w, "PAbout");
    // The start page has no control, so it must hold the focus itself. Otherwise Space could reach
    // something outside the page.
    EXPECT_EQ(w.focusWidget(), start);
    press(w, Qt::Key_Space);
    // Tab in between shows that even moving the focus on does not bring a side-bar button into
    // reach.
    press(w, Qt::Key_Tab);
    press(w, Qt::Key_Space);
    EXPECT_FALSE(sideBarClicked());
    EXPECT_EQ(CurrentPage(), start);

    // From the menu (Alt+B and the item's letter) or the side bar, the page's first control
    // takes the keys (the print page's: whichever its Tab order puts first).
    const struct
    {
        // Key_unknown is used in the row that goes through a side-bar button instead of the menu.
        Qt::Key menuKey; // or the side-bar button
        const char *button;
        const char *page;
        const char *control;
    } cases[] = {
        {Qt::Key_P, nullptr, "PPulaNumerow", "GProfil"},
        {Qt::Key_U, nullptr, "PUstawienia", "GUstaw"},
        {Qt::Key_D, nullptr, "PWydrukSeryjny", nullptr},
        {Qt::Key_unknown, "LOB3", "PPulaNumerow", "GProfil"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        if (c.button) {
            QTest::mouseClick(Child<QToolButton>(w, c.button), Qt::LeftButton);
        } else {
            // Alt+B opens the menu whose title carries &B. The item's letter then goes to that
            // popup, which is the active popup at that moment.
            press(w, Qt::Key_B, Qt::AltModifier);
            QWidget *menu = QApplication::activePopupWidget();
            ASSERT_NE(menu, nullptr);
            press(*menu, c.menuKey);
        }
        auto *page = Child<QWidget>(w, c.page);
        ASSERT_EQ(CurrentPage(), page);
        // The closing popup hands activation back to the main window. The focus is read only after
        // that, since it would otherwise still belong to the popup.
        ASSERT_TRUE(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // For the print page the focused control is only required to be inside the page, because
        // its Tab order decides which control comes first.
        EXPECT_TRUE(page->isAncestorOf(focus)) << focus->objectName().toStdString();
        if (c.control) {
            EXPECT_EQ(focus->objectName(), QString::fromLatin1(c.control));
        }
        // The spies are cleared so that each case's Space is judged on its own, not by clicks left
        // over from the side-bar case.
        for (const auto &spy : sideBarClicks)
            spy->clear();
        press(w, Qt::Key_Space);
        EXPECT_FALSE(sideBarClicked());
        EXPECT_EQ(CurrentPage(), page);
    }
}

TEST_F(MainWindowKeys, ClosingWithAnUnsavedEditAsksAndYesSavesNoDrops)
{
    const qint64 profile = AddProfile(QStringLiteral("dr Nowak"), AddProvider(QStringLiteral("POZ")));
    const struct
    {
        const char *page;
        const char *control;
        ModalResult answer;
        QString question;
    } cases[] = {
        {"AUstawienia", "edMiasto", mbNo, QStringLiteral("zmodyfikowałeś schemat ustawień ")},
        {"AUstawienia", "edMiasto", mbYes, QStringLiteral("zmodyfikowałeś schemat ustawień ")},
        {"APulaNumerow", "EdProfilNazwa", mbNo, QStringLiteral("zmieniłeś ustawienia w profilu dr Nowak")},
        {"APulaNumerow", "EdProfilNazwa", mbYes, QStringLiteral("zmieniłeś ustawienia w profilu dr Nowak")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.answer == mbYes ? " Yes" : " No"));
        TFormMain &w = Window();
        Child<QAction>(w, c.page)->trigger();
        // The typed text carries the answer's number, so it differs from whatever an earlier case
        // saved. A stored value left by a previous Yes case can then never match this case's text.
        const QString typed = QStringLiteral("Opole") + QString::number(c.answer);
        Child<QLineEdit>(w, c.control)->setText(typed);
        m_dialogs->Clear();
        m_dialogs->Answer(c.answer);
        // Both Yes and No let the close go through: Yes saves the edit first, No drops it.
        EXPECT_TRUE(w.close());
        EXPECT_FALSE(w.isVisible());
        ASSERT_EQ(m_dialogs->Messages().size(), 1u);
        EXPECT_TRUE(m_dialogs->Messages()[0].request.text.startsWith(c.question));
        const QString stored =
            QString(c.control) == QStringLiteral("edMiasto") ? StoredCity() : StoredProfileName(profile);
        // The stored value equals the typed one exactly when the answer was Yes. In the first
        // case, "Opole" plus mbNo's number must not be found in the database.
        EXPECT_EQ(stored == typed, c.answer == mbYes) << stored.toStdString();
    }

    // Nothing edited: no question.
    TFormMain &w = Window();
    // With the page shown but nothing typed, the close asks nothing and no message is recorded.
    Child<QAction>(w, "AUstawienia")->trigger();
    m_dialogs->Clear();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(m_dialogs->Messages().empty());
}

TEST_F(MainWindowKeys, ClosingCancelledOrEscapedKeepsTheWindowAndTheEdit)
{
    const qint64 profile = AddProfile(QStringLiteral("dr Nowak"), AddProvider(QStringLiteral("POZ")));
    // Esc is pressed on the program's own message box; Anuluj is answered by the script.
    const struct
    {
        const char *page;
        const char *control;
        const char *save;
        bool escape;
    } cases[] = {
        {"AUstawienia", "edMiasto", "BUstawZapisz", false},
        {"APulaNumerow", "EdProfilNazwa", "BProfilZapisz", false},
        {"AUstawienia", "edMiasto", "BUstawZapisz", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.escape ? " Esc" : " Anuluj"));
        TFormMain &w = Window();
        Child<QAction>(w, c.page)->trigger();
        Child<QLineEdit>(w, c.control)->setText(QStringLiteral("Opole"));
        m_dialogs->Clear();
        // Holds the scripted service while the platform's real message box is in use for the Esc
        // case. It is given back after the close.
        std::unique_ptr<IDialogService> scripted;
        QStringList buttons;
        if (c.escape) {
            scripted = SetDialogService(std::make_unique<QtDialogService>());
            // close() blocks inside the modal box's own event loop. A zero-delay timer therefore
            // runs only once the box is up, and it reads the box's buttons and presses Esc there.
            QTimer::singleShot(0, [&buttons] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                for (const QAbstractButton *button : box->buttons())
                    buttons << button->text();
                QTest::keyClick(box, Qt::Key_Escape);
            });
        } else {
            m_dialogs->Answer(mbCancel);
        }
        EXPECT_FALSE(w.close());
        if (scripted) {
            // The button texts are sorted so that the comparison does not depend on the order in
            // which the platform lays the buttons out.
            SetDialogService(std::move(scripted));
            buttons.sort();
            EXPECT_EQ(buttons, (QStringList{"Anuluj", "Nie", "Tak"}));
        } else {
            ASSERT_EQ(m_dialogs->Messages().size(), 1u);
            // The scripted path can only check the request, so it checks that the question offered
            // Yes, No and Cancel.
            EXPECT_EQ(m_dialogs->Messages()[0].request.buttons, mbYesNoCancel);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(Child<QLineEdit>(w, c.control)->text(), QStringLiteral("Opole"));
        EXPECT_TRUE(Child<QPushButton>(w, c.save)->isEnabled());
        // Both stored values are checked in every case. A cancelled close must save neither the
        // scheme's city nor the profile's name, whichever page was edited.
        EXPECT_EQ(StoredCity(), QString());
        EXPECT_EQ(StoredProfileName(profile), QStringLiteral("dr Nowak"));
    }
}

TEST_F(MainWindowKeys, AFailedSaveOnClosingKeepsTheWindowAndTheEdit)
{
    TFormMain &w = Window();
    Child<QAction>(w, "AUstawienia")->trigger();
    auto *city = Child<QLineEdit>(w, "edMiasto");
    city->setText(QStringLiteral("Opole"));
    // The trigger aborts every update of the schemes table, so the save chosen with Yes fails with
    // the trigger's message.
    Connection().Exec(QStringLiteral("CREATE TRIGGER blokada BEFORE UPDATE ON data_209 "
                                     "BEGIN SELECT RAISE(ABORT, 'zapis zablokowany'); END"));
    // The first answer is Yes to the save question; the second is OK to the box that reports the
    // failed save.
    m_dialogs->Answer(mbYes);
    m_dialogs->Answer(mbOK);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(m_dialogs->Messages().back().request.text.contains(QStringLiteral("zapis zablokowany")));
    EXPECT_EQ(city->text(), QStringLiteral("Opole"));
    // After the failed save the edit stays pending: the text is kept and Save is still enabled, so
    // the operator can retry.
    EXPECT_TRUE(Child<QPushButton>(w, "BUstawZapisz")->isEnabled());

    // A page switch stays too; once the save can go, the close stores the edit.
    m_dialogs->Answer(mbYes);
    m_dialogs->Answer(mbOK);
    w.ShowPrintPage();
    EXPECT_EQ(CurrentPage(), Child<TPageUstawienia>(w, "PUstawienia"));
    // With the trigger dropped, the next Yes saves and the close is accepted, which stores
    // "Opole".
    Connection().Exec(QStringLiteral("DROP TRIGGER blokada"));
    m_dialogs->Answer(mbYes);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(StoredCity(), QStringLiteral("Opole"));

    // A new scheme whose name is taken stays a new scheme, not an edit of the row shown.
    TFormMain &again = Window();
    Child<QAction>(again, "AUstawienia")->trigger();
    // A new scheme is given the current scheme's name, so its save must be refused as a duplicate
    // name rather than turned into an update of the row shown.
    Child<QPushButton>(again, "BUstawNowy")->click();
    Child<QLineEdit>(again, "EdUstawNazwa")->setText(TUstawienia::Instance().Nazwa);
    Child<QLineEdit>(again, "edMiasto")->setText(QStringLiteral("Kalisz"));
    m_dialogs->Clear();
    m_dialogs->Answer(mbYes);
    m_dialogs->Answer(mbOK);
    EXPECT_FALSE(again.close());
    // The messages are the close question and then the duplicate-name error, in that order.
    ASSERT_EQ(m_dialogs->Messages().size(), 2u);
    EXPECT_EQ(m_dialogs->Messages()[1].request.text, QStringLiteral("schemat ustawień o tej nazwie już istnieje"));
    EXPECT_TRUE(Child<TPageUstawienia>(again, "PUstawienia")->Editing());
    EXPECT_EQ(Child<QLineEdit>(again, "edMiasto")->text(), QStringLiteral("Kalisz"));
    // Esc cancels the new scheme's editor, so the next close asks nothing. Scheme 1 still holds
    // "Opole" and was not overwritten with "Kalisz".
    QTest::keyClick(&again, Qt::Key_Escape);
    EXPECT_TRUE(again.close());
    EXPECT_EQ(StoredCity(), QStringLiteral("Opole"));
}

TEST_F(MainWindowKeys, TheSplashGoesWithTheWindowAndDoesNotKeepTheProgram)
{
    // Window(false) skips the fixture's trigger of AHideSplash, so show() leaves the splash up.
    TFormMain &w = Window(false);
    w.show();
    ASSERT_FALSE(FormSplash.isNull());
    ASSERT_TRUE(FormSplash->isVisible());
    // Closed soon after the start, while the splash is still up (its timer held back here):
    // the message loop ends with the window, not when something else stops it.
    Child<QTimer>(w, "TimerStart")->stop();
    EXPECT_TRUE(MessageLoopEndsByItself([&w] { w.close(); }));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(FormSplash.isNull());
}

TEST_F(MainWindowKeys, GridsLeaveWithTabAndEnterPressesTheFocusedButton)
{
    // A provider row is added so the provider list dialog opened further down has content in its
    // grid.
    AddProvider(QStringLiteral("POZ"));
    TFormMain &w = ActiveWindow("AUstawienia");
    // Every item view on the window must have Tab navigation off, so Tab leaves a grid instead of
    // moving between its cells.
    for (const QAbstractItemView *view : w.findChildren<QAbstractItemView *>())
        EXPECT_FALSE(view->tabKeyNavigation()) << view->objectName().toStdString();

    auto *grid = Child<QTableView>(w, "GUstaw");
    // Tab and Backtab must move the focus out without changing the grid's current row.
    const QModelIndex row = grid->currentIndex();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_FALSE(grid->hasFocus());
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(grid->hasFocus());
    EXPECT_EQ(grid->currentIndex(), row);

    auto *page = Child<TPageUstawienia>(w, "PUstawienia");
    auto *add = Child<QPushButton>(w, "BUstawNowy");
    // Return on a focused push button presses it, here starting a new scheme. Esc at the window
    // then ends the editor.
    add->setFocus();
    QTest::keyClick(add, Qt::Key_Return);
    EXPECT_TRUE(page->Editing());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(page->Editing());

    // The grids of a dialog opened from a page leave with Tab as well.
    Child<QAction>(w, "APulaNumerow")->trigger();
    m_dialogs->AnswerDialog(
        QStringLiteral("FormSwiadcz"),
        [](QDialog &dialog) {
            const auto views = dialog.findChildren<QAbstractItemView *>();
            EXPECT_FALSE(views.isEmpty());
            for (const QAbstractItemView *view : views)
                EXPECT_FALSE(view->tabKeyNavigation()) << view->objectName().toStdString();
        },
        false);
    Child<QAction>(w, "wiadczeniodawcy1")->trigger();
}

TEST_F(MainWindowKeys, AltWithALetterNoMnemonicOwnsTypesNothing)
{
    TFormMain &w = ActiveWindow("APulaNumerow");
    auto *page = Child<TPagePulaNumerow>(w, "PPulaNumerow");
    Child<QPushButton>(w, "BProfilNowy")->click();
    ASSERT_TRUE(page->Editing());
    auto *name = Child<QLineEdit>(w, "EdProfilNazwa");
    auto *save = Child<QPushButton>(w, "BProfilZapisz");
    name->setFocus();
    // Alt+D has no mnemonic owner on this page. It must type no letter and leave Save disabled,
    // because nothing was edited.
    QTest::keyClick(name, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(name->text(), QString());
    EXPECT_FALSE(save->isEnabled());

    // A Polish letter typed with GroupSwitch as the modifier must still be typed, unlike the Alt
    // case above, and it enables Save.
    QTest::sendKeyEvent(QTest::Click, name, kKeyAogonek, QStringLiteral("ą"), Qt::GroupSwitchModifier);
    EXPECT_EQ(name->text(), QStringLiteral("ą"));
    EXPECT_TRUE(save->isEnabled());

    // "&Anuluj" still answers its Alt+A.
    QTest::keyClick(name, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([page] { return !page->Editing(); }));
}

TEST_F(MainWindowKeys, AltWOnThePrintPageOpensThePrinterPropertiesNotTheSideBar)
{
    // The side bar's "&Wydruk seryjny" shares the letter with the page's "&Właściwości".
    TFormMain &w = ActiveWindow("AWydrukSeryjny");
    m_dialogs->AnswerDialog(QStringLiteral("PrinterProperties"), {}, false);
    QWidget *focus = QApplication::focusWidget();
    // The key goes to the focused control, or to the window when none has the focus, as the
    // operator's key would. Alt+W must resolve to the page's Właściwości button, not to the side
    // bar's.
    QTest::keyClick(focus ? focus : &w, Qt::Key_W, Qt::AltModifier);
    // Awaited because the properties dialog is opened through the dialog service after the key's
    // handling.
    EXPECT_TRUE(
        QTest::qWaitFor([this] { return m_dialogs->DialogsShown().contains(QStringLiteral("PrinterProperties")); }));
}

TEST_F(MainWindowKeys, FOneInADialogOpensTheTopicOfThePageThatOpenedIt)
{
    TFormMain &w = ActiveWindow("AWydrukSeryjny");
    // F1 goes to the dialog's first push button when it has one, so the key starts from a control
    // as it would for the operator.
    const auto pressF1 = [](QDialog &dialog) {
        QWidget *control = dialog.findChild<QPushButton *>();
        QTest::keyClick(control ? control : &dialog, Qt::Key_F1);
    };
    m_dialogs->AnswerDialog(QStringLiteral("FormAbout"), pressF1);
    Child<QAction>(w, "Oprogramieiautorach1")->trigger();
    Child<QAction>(w, "AUstawienia")->trigger();
    m_dialogs->AnswerDialog(QStringLiteral("FormAbout"), pressF1);
    Child<QAction>(w, "Oprogramieiautorach1")->trigger();
    // The provider list has a topic of its own.
    Child<QAction>(w, "APulaNumerow")->trigger();
    m_dialogs->AnswerDialog(QStringLiteral("FormSwiadcz"), pressF1, false);
    Child<QAction>(w, "wiadczeniodawcy1")->trigger();
    // The About box takes the topic of the page that opened it: 203 from the print page and 206
    // from the schemes page. The provider list, opened from the profiles page, gives 205 instead
    // of that page's 204.
    EXPECT_EQ(m_help.Topics(), (std::vector<int>{203, 206, 205}));
}

TEST_F(MainWindowKeys, ThePreviewShowsItsHintInTheStatusBar)
{
    TFormMain &w = Window();
    w.ShowPrintPage();
    TBKPreview *preview = Child<TPageWydrukSeryjny>(w, "PWydrukSeryjny")->Preview();
    ASSERT_NE(preview, nullptr);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    // Only the enter event matters here; its positions are arbitrary. The preview's hint must land
    // in the first status-bar panel.
    QCoreApplication::sendEvent(preview, &enter);
    EXPECT_EQ(Child<QLabel>(w, "ToolBarPanel0")->text(),
              QStringLiteral("podgląd rozmieszczenia druków recept na arkuszu papieru"));
}
