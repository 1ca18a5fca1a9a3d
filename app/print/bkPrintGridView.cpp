#include "app/print/bkPrintGridView.h"

#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/sql/SqlForwardQuery.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>
#include <QTableView>

#include <algorithm>

namespace {

// The rows a column is measured on when the view has no height yet: about a screenful.
constexpr int kScreenfulRows = 40;

} // namespace

TPrintGridView::TPrintGridView(QTableView *view, std::function<int()> perSheet)
    : m_view(view), m_model(new TPrintGridModel(m_grid, std::move(perSheet), view))
{
    m_view->setModel(m_model);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(250, 221, 204); }"));
    m_view->horizontalHeader()->setSectionsClickable(true);
    FitColumns();
}

void TPrintGridView::Load(int perSheet)
{
    const qint64 currentId = CurrentId();
    QString order;
    const QString column = SortColumnName(m_sortColumn);
    if (!column.isEmpty())
        order = column + (m_sortDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    {
        // The rows are read once, in order, straight into the grid.
        TForwardQuery query(Connection(), TPula::UnprintedSql(order));
        query.Open();
        const QSignalBlocker blocker(m_view->selectionModel());
        m_model->Load(query, perSheet);
    }
    FitColumns();
    SetCurrentRowById(currentId);
}

void TPrintGridView::Clear()
{
    const QSignalBlocker blocker(m_view->selectionModel());
    m_model->Clear();
}

int TPrintGridView::CurrentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

qint64 TPrintGridView::CurrentId() const
{
    const int row = CurrentRow();
    return row >= 0 ? m_grid.Row(row).Id : -1;
}

void TPrintGridView::SetCurrentRowById(qint64 id)
{
    int row = m_grid.FindRow(id);
    if (row < 0 && m_grid.RowCount() > 0)
        row = 0;
    if (row >= 0)
        m_view->setCurrentIndex(m_model->index(row, colWybor));
}

bool TPrintGridView::SortBy(int column)
{
    if (SortColumnName(column).isEmpty())
        return false;
    m_sortDescending = m_sortColumn == column && !m_sortDescending;
    m_sortColumn = column;
    m_view->horizontalHeader()->setSortIndicatorShown(true);
    m_view->horizontalHeader()->setSortIndicator(column, m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    return true;
}

std::pair<int, int> TPrintGridView::RowsShown() const
{
    const int rows = m_grid.RowCount();
    const int first = std::max(m_view->verticalHeader()->visualIndexAt(0), 0);
    const int rowHeight = std::max(m_view->verticalHeader()->defaultSectionSize(), 1);
    const int screenful = m_view->isVisible() ? m_view->viewport()->height() / rowHeight + 1 : kScreenfulRows;
    return {std::min(first, rows), std::min(first + screenful, rows)};
}

void TPrintGridView::FitColumns()
{
    QHeaderView *header = m_view->horizontalHeader();
    // A cell as the view draws it: the delegate's size of its contents, and the grid line the
    // view takes from the column's width.
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.font = m_view->font();
    option.widget = m_view;
    const QAbstractItemDelegate *delegate = m_view->itemDelegate();
    const int gridLine = m_view->showGrid() ? 1 : 0;
    const auto [first, last] = RowsShown();
    for (int c = 0; c < colCount; ++c) {
        // The title with the sort indicator once one is shown.
        int width = header->sectionSizeHint(c);
        for (int row = first; row < last; ++row)
            width = std::max(width, delegate->sizeHint(option, m_model->index(row, c)).width() + gridLine);
        m_view->setColumnWidth(c, std::max(kPrintGridColumns[c].Width, width));
    }
}
