#include "app/common/bkKeyRules.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/WheelTurn.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The keys of Polish letters: the code of the capital letter, as the platform gives them.
constexpr auto kKeyAogonek = static_cast<Qt::Key>(0x0104);
constexpr auto kKeyZabovedot = static_cast<Qt::Key>(0x017B);

// The rules installed on the application while the object lives, giving topic 204 to dialogs.
struct InstalledRules
{
    TKeyRules rules{[] { return 204; }};
    InstalledRules() { qApp->installEventFilter(&rules); }
    ~InstalledRules() { qApp->removeEventFilter(&rules); }
};

// A window of an edit, a grid and two buttons ("&Zapisz" owns Alt+Z), in that tab order.
struct Window
{
    QWidget window;
    QLineEdit *edit = new QLineEdit(&window);
    QTableView *grid = new QTableView(&window);
    QPushButton *save = new QPushButton(QStringLiteral("&Zapisz"), &window);
    QPushButton *other = new QPushButton(QStringLiteral("Inny"), &window);
    QStandardItemModel model{3, 3};

    Window()
    {
        auto *layout = new QVBoxLayout(&window);
        for (QWidget *widget : {static_cast<QWidget *>(edit), static_cast<QWidget *>(grid),
                                static_cast<QWidget *>(save), static_cast<QWidget *>(other)})
            layout->addWidget(widget);
        grid->setModel(&model);
        grid->setCurrentIndex(model.index(0, 0));
    }
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// A window whose settings panel scrolls: an edit at its top, a list and a number, and far below
// an edit with the label "&Ostatnie" (Alt+O); a button outside the panel, last in the Tab order.
struct ScrolledPanel
{
    QWidget window;
    QScrollArea *area = new QScrollArea(&window);
    QWidget *contents = new QWidget;
    QLineEdit *first = new QLineEdit(contents);
    QComboBox *list = new QComboBox(contents);
    QSpinBox *number = new QSpinBox(contents);
    QLineEdit *last = new QLineEdit(contents);
    QPushButton *button = new QPushButton(QStringLiteral("OK"), &window);

    ScrolledPanel()
    {
        auto *panel = new QVBoxLayout(contents);
        auto *label = new QLabel(QStringLiteral("&Ostatnie"), contents);
        label->setBuddy(last);
        list->addItems({QStringLiteral("Plik PDF"), QStringLiteral("Drukarka 1"), QStringLiteral("Drukarka 2")});
        list->setCurrentIndex(1);
        number->setValue(5);
        for (QWidget *widget :
             {static_cast<QWidget *>(first), static_cast<QWidget *>(list), static_cast<QWidget *>(number)})
            panel->addWidget(widget);
        panel->addSpacing(800);
        panel->addWidget(label);
        panel->addWidget(last);
        area->setWidgetResizable(true);
        area->setFocusPolicy(Qt::NoFocus);
        area->setWidget(contents);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(area);
        layout->addWidget(button);
        window.resize(300, 240);
    }
    bool Show()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
    int Scrolled() const { return area->verticalScrollBar()->value(); }
    // Whether the whole of widget is in the panel's view.
    bool InView(const QWidget *widget) const
    {
        return area->viewport()->rect().contains(QRect(widget->mapTo(area->viewport(), QPoint()), widget->size()));
    }
};

} // namespace

TEST(KeyRules, BareAltLetterIsTheAsciiLetterOrDigitWithAltOnly)
{
    const struct
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool bare;
    } cases[] = {
        {Qt::Key_D, Qt::AltModifier, QStringLiteral("d"), true},
        {Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("D"), true},
        {Qt::Key_7, Qt::AltModifier, QStringLiteral("7"), true},
        {Qt::Key_D, Qt::AltModifier, QString(), true},
        {Qt::Key_D, Qt::AltModifier | Qt::KeypadModifier, QStringLiteral("d"), true},
        // AltGr: a letter of the layout types, whichever modifiers the platform reports.
        {Qt::Key_A, Qt::AltModifier, QStringLiteral("ą"), false},
        {Qt::Key_A, Qt::AltModifier | Qt::ControlModifier, QStringLiteral("ą"), false},
        {kKeyAogonek, Qt::AltModifier, QStringLiteral("ą"), false},
        {kKeyZabovedot, Qt::GroupSwitchModifier, QStringLiteral("ż"), false},
        // Not Alt with a letter.
        {Qt::Key_D, Qt::NoModifier, QStringLiteral("d"), false},
        {Qt::Key_D, Qt::ControlModifier | Qt::AltModifier, QString(), false},
        {Qt::Key_D, Qt::MetaModifier | Qt::AltModifier, QString(), false},
        {Qt::Key_F4, Qt::AltModifier, QString(), false},
        {Qt::Key_Exclam, Qt::AltModifier | Qt::ShiftModifier, QStringLiteral("!"), false},
        {Qt::Key_Alt, Qt::AltModifier, QString(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsBareAltLetter(c.key, c.modifiers, c.text), c.bare) << c.key << " " << c.text.toStdString();
}

TEST(KeyRules, AltLetterTypesNothingWhileMnemonicsAndPolishLettersWork)
{
    InstalledRules rules;
    Window w;
    ASSERT_TRUE(w.Show());
    QSignalSpy saved(w.save, &QPushButton::clicked);
    w.edit->setFocus();
    w.edit->setText(QStringLiteral("Opo"));

    QTest::keyClick(w.edit, Qt::Key_D, Qt::AltModifier);
    QTest::keyClick(w.edit, Qt::Key_9, Qt::AltModifier);
    EXPECT_EQ(w.edit->text(), QStringLiteral("Opo"));
    EXPECT_EQ(saved.count(), 0);

    QTest::keyClick(w.edit, Qt::Key_Z, Qt::AltModifier); // the button's mnemonic (an animated click)
    EXPECT_TRUE(QTest::qWaitFor([&] { return saved.count() == 1; }));

    // AltGr on X11 (a level-3 shift) and elsewhere (Control and Alt).
    QTest::sendKeyEvent(QTest::Click, w.edit, kKeyAogonek, QStringLiteral("ą"), Qt::GroupSwitchModifier);
    QTest::sendKeyEvent(QTest::Click, w.edit, Qt::Key_L, QStringLiteral("ł"), Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(w.edit, Qt::Key_E);
    EXPECT_EQ(w.edit->text(), QStringLiteral("Opoąłe"));
}

TEST(KeyRules, TabLeavesAGridInBothDirections)
{
    // A grid polished before the rules came and one polished after.
    for (const bool rulesFirst : {true, false}) {
        SCOPED_TRACE(rulesFirst);
        std::unique_ptr<InstalledRules> rules;
        if (rulesFirst)
            rules = std::make_unique<InstalledRules>();
        Window w;
        ASSERT_TRUE(w.Show());
        if (!rulesFirst)
            rules = std::make_unique<InstalledRules>();
        EXPECT_EQ(w.grid->tabKeyNavigation(), !rulesFirst);

        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key_Tab);
        EXPECT_TRUE(w.save->hasFocus());
        w.grid->setFocus();
        QTest::keyClick(w.grid, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(w.edit->hasFocus());
        EXPECT_EQ(w.grid->currentIndex(), w.model.index(0, 0));
    }
}

TEST(KeyRules, EnterPressesTheFocusedButtonOnceAndOnlyAnEnabledOne)
{
    InstalledRules rules;
    Window w;
    ASSERT_TRUE(w.Show());
    QSignalSpy saved(w.save, &QPushButton::clicked);
    QSignalSpy other(w.other, &QPushButton::clicked);
    w.save->setFocus();
    QTest::keyClick(w.save, Qt::Key_Return);
    QTest::keyClick(w.save, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(saved.count(), 2);
    QTest::sendKeyEvent(QTest::Press, w.save, Qt::Key_Return, QString(), Qt::NoModifier);
    QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(w.save, &repeated);
    QTest::sendKeyEvent(QTest::Release, w.save, Qt::Key_Return, QString(), Qt::NoModifier);
    EXPECT_EQ(saved.count(), 3) << "a held key presses once";
    QTest::keyClick(w.save, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 3);

    w.save->setEnabled(false);
    w.other->setFocus();
    QTest::keyClick(w.other, Qt::Key_Return);
    EXPECT_EQ(other.count(), 1);
    EXPECT_EQ(saved.count(), 3);

    // A dialog's button is pressed by the dialog, once.
    QDialog dialog(&w.window);
    auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_EQ(okClicked.count(), 1);
}

TEST(KeyRules, FOneInADialogOpensTheTopicOfThePageUnlessTheDialogHasItsOwn)
{
    RecordingHelp help;
    InstalledRules rules;
    Window w;
    ASSERT_TRUE(w.Show());

    // F1 from a control of a plain dialog comes up to the dialog.
    QDialog plain(&w.window);
    auto *edit = new QLineEdit(&plain);
    plain.show();
    QTest::keyClick(edit, Qt::Key_F1);
    QTest::keyClick(&plain, Qt::Key_F1);
    EXPECT_EQ(help.Topics(), (std::vector<int>{204, 204}));
    plain.hide();

    class OwnHelp : public QDialog
    {
    public:
        using QDialog::QDialog;
        int asked = 0;

    protected:
        void keyPressEvent(QKeyEvent *event) override
        {
            if (event->key() == Qt::Key_F1)
                ++asked;
            else
                QDialog::keyPressEvent(event);
        }
    };
    OwnHelp own(&w.window);
    auto *button = new QPushButton(QStringLiteral("Pomoc"), &own);
    own.show();
    QTest::keyClick(button, Qt::Key_F1);
    EXPECT_EQ(own.asked, 1);
    EXPECT_EQ(help.Topics().size(), 2u);

    // A window that is not a dialog keeps its own F1.
    QTest::keyClick(w.edit, Qt::Key_F1);
    EXPECT_EQ(help.Topics().size(), 2u);
}

TEST(KeyRules, AWheelOverAListOrNumberWithoutTheFocusScrollsThePanelAndChangesNothing)
{
    InstalledRules rules;
    ScrolledPanel p;
    ASSERT_TRUE(p.Show());
    QWidget *numberEdit = p.number->findChild<QLineEdit *>();
    ASSERT_NE(numberEdit, nullptr);
    for (QWidget *under : {static_cast<QWidget *>(p.list), static_cast<QWidget *>(p.number), numberEdit}) {
        SCOPED_TRACE(under->metaObject()->className());
        p.area->verticalScrollBar()->setValue(0);
        p.first->setFocus();
        TurnWheel(under, 1);
        EXPECT_EQ(p.list->currentIndex(), 1);
        EXPECT_EQ(p.number->value(), 5);
        EXPECT_TRUE(p.first->hasFocus());
        EXPECT_GT(p.Scrolled(), 0);
    }

    // The focused control keeps its wheel, and the panel stays.
    p.area->verticalScrollBar()->setValue(0);
    p.list->setFocus();
    TurnWheel(p.list, 1);
    EXPECT_EQ(p.list->currentIndex(), 2);
    p.number->setFocus();
    TurnWheel(numberEdit, -1);
    EXPECT_EQ(p.number->value(), 6);
    EXPECT_EQ(p.Scrolled(), 0);
}

TEST(KeyRules, AControlReachedByTabOrItsAltLetterScrollsIntoView)
{
    InstalledRules rules;
    ScrolledPanel p;
    ASSERT_TRUE(p.Show());
    ASSERT_FALSE(p.InView(p.last));

    // Alt+O from the button outside the panel: the edit far below is scrolled to.
    p.button->setFocus();
    QTest::keyClick(p.button, Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(p.last->hasFocus());
    EXPECT_TRUE(p.InView(p.last));
    EXPECT_FALSE(p.InView(p.first));

    // Tab from the button comes round to the top of the panel, Shift+Tab back to its bottom.
    p.button->setFocus();
    QTest::keyClick(p.button, Qt::Key_Tab);
    ASSERT_TRUE(p.first->hasFocus());
    EXPECT_TRUE(p.InView(p.first));
    p.button->setFocus();
    QTest::keyClick(p.button, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(p.last->hasFocus());
    EXPECT_TRUE(p.InView(p.last));

    // A click does not move the panel.
    const int scrolled = p.Scrolled();
    p.first->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(p.Scrolled(), scrolled);
}
