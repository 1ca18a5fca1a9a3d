#include "app/common/bkKeyRules.h"

#include "app/common/bkGuard.h"
#include "engine/util/bkConfig.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace {

bool IsAsciiLetterOrDigit(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9);
}

// Tab moves the focus out of a grid, never between its cells.
void LeaveGridsWithTab(QObject *object)
{
    if (auto *view = qobject_cast<QAbstractItemView *>(object); view && view->tabKeyNavigation())
        view->setTabKeyNavigation(false);
}

// A list or a number: the controls whose value a wheel turn changes.
bool TakesTheWheel(const QObject *object)
{
    return qobject_cast<const QComboBox *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

// Such a control takes no focus from the wheel: a wheel turn over it while the panel scrolls
// would otherwise make it the focused one, whose value the next turn changes.
void NoFocusByWheel(QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (widget && TakesTheWheel(widget) && widget->focusPolicy() == Qt::WheelFocus)
        widget->setFocusPolicy(Qt::StrongFocus);
}

// A wheel event over a list or a number without the keyboard focus is left unused, so that it
// goes on to the widgets around it (the scroll area's viewport scrolls).
bool PassWheelOn(QObject *watched, QEvent &event)
{
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !TakesTheWheel(widget) || widget->hasFocus())
        return false;
    event.ignore();
    return true;
}

// Pixels of the panel shown around a control scrolled into view.
constexpr int kRoomAroundFocus = 24;

// Scrolls the whole of the control that took the focus into view (its top left part when it is
// larger than the view) in each scroll area around it, the innermost first. A click focuses
// what is already in view and a window coming back to the front keeps its panels where the
// operator left them, so only the keyboard's focus and the program's move them.
void ScrollIntoView(QObject *watched, Qt::FocusReason reason)
{
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::ShortcutFocusReason &&
        reason != Qt::OtherFocusReason)
        return;
    auto *control = qobject_cast<QWidget *>(watched);
    if (!control || control->isWindow())
        return;
    // The edit of a spin box stands for the whole box.
    while (control->parentWidget() && control->parentWidget()->focusProxy() == control)
        control = control->parentWidget();
    for (QWidget *parent = control->parentWidget(); parent && !parent->isWindow(); parent = parent->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(parent);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(control))
            continue;
        // (Qt's ensureWidgetVisible would show an edit's text cursor, not the edit.) Some room
        // around it, as far as the view has it, shows its label or its group's title too.
        const QSize room = area->viewport()->size() - control->size();
        const int xRoom = std::clamp(room.width() / 2, 0, kRoomAroundFocus);
        const int yRoom = std::clamp(room.height() / 2, 0, kRoomAroundFocus);
        const QPoint centre = control->mapTo(area->widget(), control->rect().center());
        area->ensureVisible(centre.x(), centre.y(), control->width() / 2 + 1 + xRoom,
                            control->height() / 2 + 1 + yRoom);
    }
}

} // namespace

bool IsBareAltLetter(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier | Qt::ShiftModifier);
    if (!(held & Qt::AltModifier) || (held & (Qt::ControlModifier | Qt::MetaModifier)) || !IsAsciiLetterOrDigit(key))
        return false;
    return text.isEmpty() || (text.size() == 1 && text.at(0).toUpper().unicode() == key);
}

TKeyRules::TKeyRules(std::function<int()> dialogHelpTopic, QObject *parent)
    : QObject(parent), m_dialogHelpTopic(std::move(dialogHelpTopic))
{
}

bool TKeyRules::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        LeaveGridsWithTab(watched);
        NoFocusByWheel(watched);
        break;
    case QEvent::Wheel:
        if (PassWheelOn(watched, *event))
            return true;
        break;
    case QEvent::FocusIn:
        ScrollIntoView(watched, static_cast<QFocusEvent *>(event)->reason());
        break;
    case QEvent::KeyPress: {
        bool used = false;
        Guarded([&] { used = KeyPress(watched, *static_cast<QKeyEvent *>(event)); });
        if (used)
            return true;
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool TKeyRules::KeyPress(QObject *watched, QKeyEvent &key)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    const int code = key.key();
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;

    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        // A grid polished before the rules were installed.
        LeaveGridsWithTab(widget);
        return false;
    }

    if ((code == Qt::Key_Return || code == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        auto *button = qobject_cast<QPushButton *>(widget);
        if (!button || qobject_cast<QDialog *>(button->window()))
            return false; // a dialog's buttons keep their own handling (the default button)
        if (!key.isAutoRepeat() && button->isEnabled())
            button->click();
        return true;
    }

    if (IsBareAltLetter(code, key.modifiers(), key.text())) {
        // An open menu picks its items by letter, with or without Alt.
        return !qobject_cast<QMenu *>(widget) && !qobject_cast<QMenuBar *>(widget);
    }

    if (code == Qt::Key_F1 && modifiers == Qt::NoModifier && m_dialogHelpTopic) {
        // The key has come up to the dialog itself: the dialog answers first; one that leaves
        // F1 unused gets the help of the page that opened it.
        auto *dialog = qobject_cast<QDialog *>(widget);
        if (!dialog || !dialog->isWindow())
            return false;
        key.accept();
        static_cast<QObject *>(dialog)->event(&key);
        if (!key.isAccepted())
            ShowHelpTopic(m_dialogHelpTopic());
        return true;
    }
    return false;
}
