#include "app/print/bkPrintGridView.h"

#include "engine/records/bkPula.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>

#include <algorithm>

namespace {

// The rows a column's width is measured on: those shown first, then their neighbours.
constexpr int kSizingRows = 60;

} // namespace

TPrintGridView::TPrintGridView(QTableView *view, std::function<int()> perSheet)
    : m_view(view), m_model(new TPrintGridModel(m_grid, std::move(perSheet), view))
{
    m_view->setModel(m_model);
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(250, 221, 204); }"));
    m_view->horizontalHeader()->setSectionsClickable(true);
    // Columns are sized from the rows shown and a few around them, never from every row.
    m_view->verticalHeader()->setResizeContentsPrecision(kSizingRows);
    FitColumns();
}

void TPrintGridView::Load(int perSheet)
{
    const int currentId = CurrentId();
    QString order;
    const QString column = SortColumnName(m_sortColumn);
    if (!column.isEmpty())
        order = column + (m_sortDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    {
        auto query = TPula::Instance().QueryUnprinted(order);
        const QSignalBlocker blocker(m_view->selectionModel());
        m_model->Load(*query, perSheet);
    }
    FitColumns();
    SetCurrentRowById(currentId);
}

int TPrintGridView::CurrentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TPrintGridView::CurrentId() const
{
    const int row = CurrentRow();
    return row >= 0 ? m_grid.Row(row).Id : -1;
}

void TPrintGridView::SetCurrentRowById(int id)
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

void TPrintGridView::FitColumns()
{
    static const int widths[colCount] = {34, 40, 44, 50, 40, 105, 105, 130, 130, 100, 110, 150};
    for (int c = 0; c < colCount; ++c) {
        m_view->resizeColumnToContents(c);
        m_view->setColumnWidth(c, std::max(widths[c], m_view->columnWidth(c)));
    }
}
