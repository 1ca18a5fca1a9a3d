/*
 * Routes the grid's keys and popup menu to the handlers: the constructor builds the popup with its
 * one item and installs itself as the view's event filter. The filter remembers which select key
 * the grid saw pressed, so that a later release selects only after a press the grid itself took,
 * and it swallows F2 to open the stack dialog. Each handler call goes through ConnectGuarded or
 * Guarded.
 */
#include "app/print/bkPrintGridInput.h"

#include "app/common/bkGuard.h"

#include <QKeyEvent>
#include <QMenu>
#include <QTableView>

TPrintGridInput::TPrintGridInput(QTableView *view, THandlers handlers)
    : QObject(view), m_view(view), m_handlers(std::move(handlers)), m_popup(new QMenu(view))
{
    m_popup->setObjectName(QStringLiteral("PMStosForm"));
    QAction *stack = m_popup->addAction(QStringLiteral("Określ liczbę w stosie i listę pól druku"));
    stack->setObjectName(QStringLiteral("MenuStosForm"));
    ConnectGuarded(stack, &QAction::triggered, this, [this](bool) { m_handlers.OpenStack(); });
    ConnectGuarded(m_view, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        Guarded([this] { m_handlers.BeforePopup(); }); // the menu comes up all the same
        m_popup->popup(m_view->viewport()->mapToGlobal(at));
    });
    m_view->installEventFilter(this);
}

bool TPrintGridInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Only a fresh press changes the remembered key: an auto-repeat keeps the press already
        // noted, and any other key clears it.
        if (!key->isAutoRepeat())
            m_selectKeyPressed = IsSelectKey(key->key()) ? key->key() : 0;
        // Returning true keeps F2 from the view's own handling.
        if (key->key() == Qt::Key_F2) {
            Guarded([this] { m_handlers.OpenStack(); });
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (IsSelectKey(key->key())) {
            // An auto-repeat release never selects, and neither does the release of a key whose
            // press went elsewhere.
            const bool pressedHere = !key->isAutoRepeat() && m_selectKeyPressed == key->key();
            if (!key->isAutoRepeat())
                m_selectKeyPressed = 0;
            const int row = m_view->currentIndex().isValid() ? m_view->currentIndex().row() : -1;
            if (pressedHere && row >= 0)
                Guarded([this, row] { m_handlers.Select(row); });
            // A select key's release is swallowed even when nothing gets selected.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Losing focus forgets the press, so the release that follows a dialog's key selects
        // nothing.
        m_selectKeyPressed = 0;
    }
    return QObject::eventFilter(watched, event);
}
