#pragma once

// The print grid in its table view: the rows, the model that shows them, the current row
// kept by pool id over a load, the order a title click chose and the width of the columns.

#include "app/print/bkPrintGrid.h"

#include <QStringList>

#include <array>
#include <functional>
#include <utility>

class QStyle;
class QTableView;

class TPrintGridView
{
public:
    // view: the page's grid (not owned); perSheet: the present count per sheet.
    TPrintGridView(QTableView *view, std::function<int()> perSheet);

    TPrintGrid &Grid() { return m_grid; }
    const TPrintGrid &Grid() const { return m_grid; }
    TPrintGridModel &Model() { return *m_model; }

    // Reads the unprinted pools again in the chosen order; the current row stays on its pool
    // (on the first row when the pool is gone). No current-row signal while the rows change.
    void Load(int perSheet);
    // Lists no pool until the next load.
    void Clear();
    // The current row, or -1; its pool's id, or -1.
    int CurrentRow() const;
    qint64 CurrentId() const;
    // Sorts by the column from the next load on, the other way when it already sorts by it;
    // false (nothing changes) for a computed column.
    bool SortBy(int column);

private:
    void SetCurrentRowById(qint64 id);
    // Every column as wide as its title and the cells of the rows shown need, and at least its
    // usual width: never measured over every row.
    void FitColumns();
    // The rows the view shows (first, one past the last): a screenful from the top row; a
    // screenful from the first row while the view is hidden.
    std::pair<int, int> RowsShown() const;

    QTableView *m_view; // not owned
    TPrintGrid m_grid;
    TPrintGridModel *m_model; // owned by the view
    // The cells FitColumns measured last (the font's key first), with the style, and the
    // widest cell of each column among them.
    QStringList m_measuredCells;
    const QStyle *m_measuredStyle = nullptr;
    std::array<int, colCount> m_cellWidths{};
    int m_sortColumn = -1;
    bool m_sortDescending = false;
};
