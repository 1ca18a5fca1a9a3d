#pragma once

// What the print grid takes besides clicks: F2 and the popup item "Określ liczbę w stosie i
// listę pól druku" open the stack dialog of the current row; Enter and Space select the current
// row when they are let go, and only after the grid took the press, so that the release of a
// key a dialog took (Enter saving the stack dialog) selects nothing.

#include <QObject>

#include <functional>

class QMenu;
class QTableView;

class TPrintGridInput : public QObject
{
public:
    struct THandlers
    {
        std::function<void()> OpenStack;   // the stack dialog of the current row
        std::function<void(int)> Select;   // the selection of a row
        std::function<void()> BeforePopup; // before the popup menu comes up
    };
    // view: the grid (not owned; this object is its child, and so is the popup menu).
    TPrintGridInput(QTableView *view, THandlers handlers);

    static bool IsSelectKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view; // not owned
    THandlers m_handlers;
    QMenu *m_popup;             // PMStosForm, owned by the grid
    int m_selectKeyPressed = 0; // the select key the grid took the press of, until let go
};
