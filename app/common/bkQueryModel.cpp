#include "app/common/bkQueryModel.h"

#include "platform/sql/SqlQuery.h"

#include <algorithm>
#include <optional>

namespace {

// Rows whose texts Load reads at once: more than a grid shows on a large screen, so that a
// row that cannot be read is reported when the grid is loaded.
constexpr int kRowsReadAtLoad = 100;

// The text of a column at the query's row. A formatted column whose value cannot be formatted
// (a date that is no date) shows its field as stored; a computed column that fails raises.
QString CellText(const TQueryColumn &column, TSqlQuery &query)
{
    if (!column.text)
        return query.FieldByName(column.field).AsString();
    try {
        return column.text(query);
    } catch (...) {
        const std::optional<TField> field = column.field.isEmpty() ? std::nullopt : query.FindField(column.field);
        if (!field)
            throw;
        return field->AsString();
    }
}

// The texts of the columns for row of the query, which is moved there and back; may raise.
QStringList ReadRow(const QList<TQueryColumn> &columns, TSqlQuery &query, int row)
{
    const int current = query.RecNo();
    QStringList texts;
    texts.reserve(columns.size());
    try {
        query.SetRecNo(row);
        for (const auto &column : columns)
            texts << CellText(column, query);
    } catch (...) {
        query.SetRecNo(current);
        throw;
    }
    query.SetRecNo(current);
    return texts;
}

} // namespace

TQueryModel::TQueryModel(QList<TQueryColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void TQueryModel::SetColumns(QList<TQueryColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_query = nullptr;
    m_ids.clear();
    m_texts.clear();
    endResetModel();
}

void TQueryModel::Load(TSqlQuery *query)
{
    // The ids and the first rows are read before the reset, so that a failing read leaves the
    // view as it was.
    QList<qint64> ids;
    std::vector<QStringList> texts;
    if (query && query->Active() && !query->IsEmpty()) {
        const int current = query->RecNo();
        try {
            const auto id = query->FindField(QStringLiteral("id"));
            const int count = query->RecordCount();
            ids.reserve(count);
            for (int row = 0; row < count; ++row) {
                query->SetRecNo(row);
                ids << (id ? id->AsLargeInt() : 0);
            }
            query->SetRecNo(current);
            texts.resize(count);
            for (int row = 0; row < std::min(count, kRowsReadAtLoad); ++row)
                texts[row] = ReadRow(m_columns, *query, row);
        } catch (...) {
            query->SetRecNo(current);
            throw;
        }
    } else {
        query = nullptr;
    }
    beginResetModel();
    m_query = query;
    m_ids.swap(ids);
    m_texts.swap(texts);
    endResetModel();
}

qint64 TQueryModel::IdAt(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids[row] : 0;
}

int TQueryModel::RowOfId(qint64 id) const
{
    return m_ids.indexOf(id);
}

int TQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

int TQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TQueryModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_ids.size() ||
        index.column() >= m_columns.size())
        return {};
    QStringList &texts = m_texts[index.row()];
    if (texts.isEmpty()) {
        try {
            texts = ReadRow(m_columns, *m_query, index.row());
        } catch (...) {
            // A row that cannot be read shows nothing; it is tried again when next shown.
            return {};
        }
    }
    return texts[index.column()];
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    return m_columns[section].title;
}
