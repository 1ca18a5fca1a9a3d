/*
 * Shows a profile's pools in a table through a TQueryModel, whose columns come from PoolColumns.
 * Three of those columns are computed per row: the count, and the two dates through PoolDateText.
 * Load swaps the query. OrderBy only changes m_order, so it takes effect on the owner's next Load.
 * The event filter serves two jobs: it sizes the columns late when they were loaded while hidden,
 * and it shows the hint on the kind column's title.
 */
#include "app/profiles/bkPoolGrid.h"

#include "app/common/bkQueryModel.h"
#include "app/profiles/bkPoolCommands.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkPula.h"
#include "engine/util/vmStrProc.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

namespace {

const QList<TQueryColumn> &PoolColumns()
{
    // Built once and shared. Its order fixes the indexes kPoolCountColumn and kPoolKindColumn, so
    // inserting a column means moving them.
    static const QList<TQueryColumn> columns{
        {QStringLiteral("start"), QStringLiteral("nr początkowy")},
        {QStringLiteral("stop"), QStringLiteral("nr końcowy")},
        {QStringLiteral("ile"), QStringLiteral("liczba recept"),
         [](TDataSet &row) {
             // The count has no stored field; it is worked out from the row's start and stop,
             // which is why OrderBy refuses this column.
             return QString::number(RecipeCountInRange(row.FieldByName(QStringLiteral("start")).AsString(),
                                                       row.FieldByName(QStringLiteral("stop")).AsString()));
         }},
        {QStringLiteral("timeimport"), QStringLiteral("data wczytania"),
         [](TDataSet &row) { return PoolDateText(row.FieldByName(QStringLiteral("timeimport")).AsDateTime()); }},
        {QStringLiteral("timeprint"), QStringLiteral("data wydruku"),
         [](TDataSet &row) { return PoolDateText(row.FieldByName(QStringLiteral("timeprint")).AsDateTime()); }},
        {QStringLiteral("rodzaj"), QStringLiteral("Rodzaj")},
        {QStringLiteral("opis"), QStringLiteral("Opis")},
    };
    return columns;
}
constexpr int kPoolCountColumn = 2;
constexpr int kPoolKindColumn = 5;

} // namespace

QString NextOrder(const QString &current, const QString &field)
{
    // With current "start" and field "start" this gives "start DESC". A second click then gives
    // "start" again, since "start DESC" differs from the field. Any other field restarts
    // ascending.
    return current == field ? field + QStringLiteral(" DESC") : field;
}

TPoolGrid::TPoolGrid(QTableView &grid, QObject *parent)
    : QObject(parent), m_grid(grid), m_view(&grid), m_titles(grid.horizontalHeader()->viewport()),
      m_model(new TQueryModel(PoolColumns(), this))
{
    m_grid.setModel(m_model);
    m_grid.horizontalHeader()->setSectionsClickable(true);
    // Tooltips for the titles reach the header's viewport, not the header itself, so that is what
    // is watched.
    m_grid.horizontalHeader()->viewport()->installEventFilter(this);
    m_grid.installEventFilter(this);
    // Columns are sized from the rows in view, not from every pool of the profile: a shown
    // grid measures the rows in its viewport, a hidden one would measure them all.
    m_grid.horizontalHeader()->setResizeContentsPrecision(0);
}

TPoolGrid::~TPoolGrid()
{
    Close();
}

void TPoolGrid::Load(qint64 idProfil, bool printed)
{
    // Emptying the model and freeing the old query comes before the new query is made.
    Close();
    // The flag selects printed (1) or unprinted (2) pools; m_order is the text OrderBy built,
    // empty until a title is clicked.
    m_query = TPula::Instance().QueryForProfile(idProfil, 0, printed ? 1 : 2, m_order);
    m_model->Load(m_query.get());
    // Set first and cleared by SizeColumns, so it stays set only when the grid is hidden now; the
    // Show event then sizes the columns.
    m_sizePending = true;
    if (m_grid.isVisible())
        SizeColumns();
    if (m_model->rowCount() > 0)
        m_grid.selectRow(0);
}

void TPoolGrid::Close()
{
    // The model is emptied before the query it was loaded from is freed.
    m_model->Clear();
    m_query.reset();
}

int TPoolGrid::RowCount() const
{
    return m_model->rowCount();
}

bool TPoolGrid::Current(TRow &row) const
{
    // With no current index the first row is read.
    const int at = m_grid.currentIndex().isValid() ? m_grid.currentIndex().row() : 0;
    if (!m_query || at >= m_model->rowCount())
        return false;
    // Moves the query's own cursor to that row, so the fields below are that pool's.
    m_query->SetRecNo(at);
    row.id = m_query->FieldByName(QStringLiteral("id")).AsLargeInt();
    row.start = m_query->FieldByName(QStringLiteral("start")).AsString();
    row.stop = m_query->FieldByName(QStringLiteral("stop")).AsString();
    row.opis = m_query->FieldByName(QStringLiteral("opis")).AsString();
    row.rodzaj = m_query->FieldByName(QStringLiteral("rodzaj")).AsInteger();
    return true;
}

bool TPoolGrid::OrderBy(int column)
{
    // Negative or too-large indexes and the computed count column leave m_order unchanged.
    if (column == kPoolCountColumn || column < 0 || column >= PoolColumns().size())
        return false;
    m_order = NextOrder(m_order, PoolColumns()[column].field);
    return true;
}

void TPoolGrid::SizeColumns()
{
    m_sizePending = false;
    m_grid.resizeColumnsToContents();
}

bool TPoolGrid::eventFilter(QObject *watched, QEvent *event)
{
    // The grid and its titles are known by their addresses alone: events also come while they
    // are being destroyed.
    if (watched == m_view && event->type() == QEvent::Show && m_sizePending)
        SizeColumns();
    // The title "Rodzaj" explains the kinds.
    if (watched == m_titles && event->type() == QEvent::ToolTip) {
        QHeaderView *header = m_grid.horizontalHeader();
        const auto *help = static_cast<QHelpEvent *>(event);
        if (header->logicalIndexAt(help->pos()) == kPoolKindColumn) {
            QToolTip::showText(help->globalPos(),
                               DisplayLineBreaks(QStringLiteral("1 - recepta ogólnopolska\r2 - recepta śląska")),
                               header);
            // Handled here so the header shows no tooltip of its own over this column.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
