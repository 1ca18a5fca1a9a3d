#include "app/print/bkPrintGridView.h"

#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/sql/SqlForwardQuery.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>

namespace {

// The rows a column is measured on when the view has no height yet: about a screenful.
constexpr int kScreenfulRows = 40;

// The grid's cells as the style draws them, with the text of a cell laid out once: the style
// lays every text out three times (its size, its elision, its drawing), most of the grid's
// paint. Cells with a check box or an icon, the current cell of a grid with the focus, and
// texts that take more than the one line the cell has room for are left to the style.
class TPrintGridDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        constexpr auto others = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration;
        if (opt.text.isEmpty() || (opt.features & others) || (opt.state & QStyle::State_HasFocus)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QWidget *widget = opt.widget;
        const QStyle *style = widget ? widget->style() : QApplication::style();
        // The text within the cell less the focus frame's margins.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
        QTextOption textOption;
        textOption.setWrapMode((opt.features & QStyleOptionViewItem::WrapText) ? QTextOption::WordWrap
                                                                               : QTextOption::ManualWrap);
        textOption.setTextDirection(opt.direction);
        textOption.setAlignment(QStyle::visualAlignment(opt.direction, opt.displayAlignment));
        QTextLayout layout(opt.text, opt.font);
        layout.setTextOption(textOption);
        layout.setCacheEnabled(true); // drawn with the glyphs of this layout
        layout.beginLayout();
        QTextLine line = layout.createLine();
        bool oneLine = line.isValid();
        if (oneLine) {
            line.setLineWidth(textRect.width());
            line.setPosition(QPointF(0, 0));
            oneLine = !layout.createLine().isValid() && line.naturalTextWidth() <= textRect.width();
        }
        layout.endLayout();
        if (!oneLine) {
            QStyledItemDelegate::paint(painter, option, index); // wrapped or elided by the style
            return;
        }
        // The cell without its text: background, selection and focus.
        opt.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        QPalette::ColorGroup group = (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto, opt.displayAlignment,
                                                 layout.boundingRect().size().toSize(), textRect);
        painter->save();
        painter->setClipRect(opt.rect);
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                      : QPalette::Text));
        layout.draw(painter, QPointF(textRect.x(), placed.top()));
        painter->restore();
    }
};

} // namespace

TPrintGridView::TPrintGridView(QTableView *view, std::function<int()> perSheet)
    : m_view(view), m_model(new TPrintGridModel(m_grid, std::move(perSheet), view))
{
    m_view->setModel(m_model);
    m_view->setItemDelegate(new TPrintGridDelegate(m_view));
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
    const auto [first, last] = RowsShown();
    // What the cells shown hold, with and without a check box: a page shown again over the
    // same pools measures nothing again.
    QStringList cells;
    cells.reserve((last - first) * colCount + 1);
    cells.append(m_view->font().key());
    for (int row = first; row < last; ++row) {
        for (int c = 0; c < colCount; ++c) {
            const QModelIndex index = m_model->index(row, c);
            cells.append(index.data().toString() + (index.data(Qt::CheckStateRole).isValid() ? u'\1' : u'\0'));
        }
    }
    if (cells != m_measuredCells || m_view->style() != m_measuredStyle) {
        // A cell as the view draws it: the delegate's size of its contents, and the grid line
        // the view takes from the column's width.
        QStyleOptionViewItem option;
        option.initFrom(m_view);
        option.font = m_view->font();
        option.widget = m_view;
        const QAbstractItemDelegate *delegate = m_view->itemDelegate();
        const int gridLine = m_view->showGrid() ? 1 : 0;
        for (int c = 0; c < colCount; ++c) {
            int width = 0;
            for (int row = first; row < last; ++row)
                width = std::max(width, delegate->sizeHint(option, m_model->index(row, c)).width() + gridLine);
            m_cellWidths[std::size_t(c)] = width;
        }
        m_measuredCells = std::move(cells);
        m_measuredStyle = m_view->style();
    }
    for (int c = 0; c < colCount; ++c) {
        // The title with the sort indicator once one is shown.
        const int width = std::max(header->sectionSizeHint(c), m_cellWidths[std::size_t(c)]);
        m_view->setColumnWidth(c, std::max(kPrintGridColumns[c].Width, width));
    }
}
