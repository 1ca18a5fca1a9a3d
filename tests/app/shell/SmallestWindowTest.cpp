// The main window at the smallest size it accepts: every control of every page and tab in the
// window or in a panel that scrolls to it, and the keyboard stopping only at controls the
// operator sees.

#include "app/shell/bkMain.h"
#include "tests/app/shell/MainWindowFixture.h"
#include "tests/support/RecordRows.h"
#include "tests/support/WheelTurn.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

// What the operator reads or works: the leaves of a page, not the panels that hold them.
bool IsControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QTabBar *>(widget) ||
           qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget) ||
           qobject_cast<const QLabel *>(widget);
}

// The scroll area whose contents widget is; null when it is no scroll area's contents.
const QScrollArea *ScrollAreaOf(const QWidget *widget)
{
    const QWidget *viewport = widget->parentWidget();
    const auto *area = viewport ? qobject_cast<const QScrollArea *>(viewport->parentWidget()) : nullptr;
    return area && area->widget() == widget ? area : nullptr;
}

// Whether the whole of control can be brought into view: it lies inside each widget around it
// up to the window, where a scroll area's contents count whole when its bars reach all of them.
bool Reachable(const QWidget *control)
{
    QRect rect(QPoint(), control->size());
    for (const QWidget *widget = control; !widget->isWindow();) {
        rect.translate(widget->pos());
        const QWidget *parent = widget->parentWidget();
        if (!parent->rect().contains(rect))
            return false;
        if (const QScrollArea *area = ScrollAreaOf(parent)) {
            const QSize view = area->viewport()->size();
            if ((parent->width() > view.width() && area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff) ||
                (parent->height() > view.height() && area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff))
                return false;
            rect = QRect(QPoint(), area->size());
            widget = area;
        } else {
            widget = parent;
        }
    }
    return true;
}

// Whether the whole of control is in view now: inside the window and the view of each scroll
// area around it.
bool InView(const QWidget *control)
{
    const QWidget *window = control->window();
    QRect visible = window->rect();
    for (const QWidget *widget = control->parentWidget(); widget && widget != window; widget = widget->parentWidget())
        if (const auto *area = qobject_cast<const QAbstractScrollArea *>(widget))
            visible &= QRect(area->viewport()->mapTo(window, QPoint()), area->viewport()->size());
    return visible.contains(QRect(control->mapTo(window, QPoint()), control->size()));
}

std::string Name(const QWidget *widget)
{
    const QString name = widget->objectName();
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name).toStdString();
}

class SmallestWindow : public MainWindowFixture
{
protected:
    // The shown, active window at the smallest size it accepts, with a provider and a profile
    // so that the editors are in use.
    TFormMain &SmallestShownWindow()
    {
        AddProfile(QStringLiteral("dr Nowak"), AddProvider(QStringLiteral("POZ")));
        TFormMain &w = Window();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.resize(1, 1);
        EXPECT_EQ(w.size(), w.minimumSize());
        return w;
    }
    // Runs check on the page of action with each tab of its tab widgets shown in turn.
    void OnEachTab(TFormMain &w, const char *action, const std::function<void(QWidget &page)> &check)
    {
        Child<QAction>(w, action)->trigger();
        QWidget *page = CurrentPage();
        SCOPED_TRACE(Name(page));
        check(*page);
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                SCOPED_TRACE(tabs->tabText(i).toStdString());
                tabs->setCurrentIndex(i);
                check(*page);
            }
            tabs->setCurrentIndex(0);
        }
    }
};

} // namespace

TEST_F(SmallestWindow, EveryControlOfEveryPageIsInTheWindowOrInAPanelThatScrollsToIt)
{
    TFormMain &w = SmallestShownWindow();
    // No smaller than its pages need, and a size a small screen shows whole.
    EXPECT_GE(w.minimumWidth(), w.minimumSizeHint().width());
    EXPECT_GE(w.minimumHeight(), w.minimumSizeHint().height());
    EXPECT_LE(w.minimumWidth(), 1024);
    EXPECT_LE(w.minimumHeight(), 600);

    const auto check = [](QWidget &page) {
        for (const QWidget *control : page.findChildren<QWidget *>()) {
            if (control->isVisible() && IsControl(control)) {
                EXPECT_TRUE(Reachable(control)) << Name(control);
            }
        }
    };
    for (const char *action : {"APulaNumerow", "AUstawienia", "AWydrukSeryjny"})
        OnEachTab(w, action, check);
    Child<QAction>(w, "Wywietlstronstartow1")->trigger();
    check(*CurrentPage());
    // The new-record mode shows buttons of its own.
    for (const auto &[action, add] :
         {std::pair{"APulaNumerow", "BProfilNowy"}, std::pair{"AUstawienia", "BUstawNowy"}}) {
        Child<QAction>(w, action)->trigger();
        Child<QAbstractButton>(w, add)->click();
        check(*CurrentPage());
        QTest::keyClick(&w, Qt::Key_Escape);
    }
}

TEST_F(SmallestWindow, TabStopsOnlyAtControlsAndBringsEachIntoView)
{
    TFormMain &w = SmallestShownWindow();
    // Round the whole Tab chain from the focused control.
    const auto walk = [](QWidget &page) {
        QWidget *first = QApplication::focusWidget();
        ASSERT_NE(first, nullptr);
        std::set<QWidget *> seen;
        for (QWidget *stop = first; seen.insert(stop).second;) {
            // A control shows its focus; a panel (a scroll area among them) shows none.
            EXPECT_TRUE(IsControl(stop) && !qobject_cast<QLabel *>(stop)) << Name(stop);
            EXPECT_TRUE(page.isAncestorOf(stop)) << Name(stop);
            EXPECT_TRUE(InView(stop)) << Name(stop);
            QTest::keyClick(stop, Qt::Key_Tab);
            stop = QApplication::focusWidget();
            ASSERT_NE(stop, nullptr);
        }
    };
    for (const char *action : {"APulaNumerow", "AUstawienia", "AWydrukSeryjny"})
        OnEachTab(w, action, walk);
}

TEST_F(SmallestWindow, TheWheelScrollsThePrintSettingsAndAltNBringsThePrinterListBack)
{
    TFormMain &w = SmallestShownWindow();
    Child<QAction>(w, "AWydrukSeryjny")->trigger();
    auto *panel = Child<QScrollArea>(w, "ScrollUstawienia");
    auto *printers = Child<QComboBox>(w, "CBNazwaDrukarki");
    auto *paper = Child<QComboBox>(w, "CBPaperNames");
    ASSERT_GT(paper->count(), 1);
    ASSERT_TRUE(InView(paper));
    ASSERT_FALSE(paper->hasFocus());

    // A turn over the paper list scrolls the settings and leaves the paper.
    const int chosen = paper->currentIndex();
    TurnWheel(paper, chosen + 1 < paper->count() ? 1 : -1);
    EXPECT_EQ(paper->currentIndex(), chosen);
    EXPECT_FALSE(paper->hasFocus());
    EXPECT_GT(panel->verticalScrollBar()->value(), 0);

    panel->verticalScrollBar()->setValue(panel->verticalScrollBar()->maximum());
    ASSERT_FALSE(InView(printers));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(printers->hasFocus());
    EXPECT_TRUE(InView(printers));
}
