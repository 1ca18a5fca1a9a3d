#include "app/print/bkPrintGridView.h"

#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/sql/SqlForwardQuery.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalBlocker>
#include <QStyle>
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
    const int currentId = CurrentId();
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
    static const int widths[colCount] = {34, 40, 44, 50, 40, 105, 105, 130, 130, 100, 110, 150};
    QHeaderView *header = m_view->horizontalHeader();
    const QFontMetrics metrics = m_view->fontMetrics();
    const QStyle *style = m_view->style();
    // A cell's text between the focus frame's margins and the grid line; a box beside it.
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1) + 1;
    const int box = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_view) +
                    2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_view) + 1);
    const auto [first, last] = RowsShown();
    for (int c = 0; c < colCount; ++c) {
        // The titles are measured once: they never change.
        if (m_titleWidths.size() < std::size_t(colCount))
            m_titleWidths.push_back(header->sectionSizeHint(c));
        int width = m_titleWidths[std::size_t(c)];
        const bool checkable = c == colWybor || c == colStosOn;
        for (int row = first; row < last; ++row) {
            const QString text = m_model->data(m_model->index(row, c), Qt::DisplayRole).toString();
            width = std::max(width, metrics.horizontalAdvance(text) + margins + (checkable ? box : 0));
        }
        m_view->setColumnWidth(c, std::max(widths[c], width));
    }
}
