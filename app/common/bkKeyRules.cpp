#include "app/common/bkKeyRules.h"

#include "app/common/bkGuard.h"
#include "engine/util/bkConfig.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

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
