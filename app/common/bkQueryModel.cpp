#include "app/common/bkQueryModel.h"

#include "platform/sql/SqlQuery.h"

TQueryModel::TQueryModel(QList<TQueryColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void TQueryModel::SetColumns(QList<TQueryColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows.clear();
    m_ids.clear();
    endResetModel();
}

void TQueryModel::Load(TSqlQuery *query)
{
    // The rows are read before the reset, so that a failing read leaves the view as it was.
    QList<QStringList> rows;
    QList<int> ids;
    if (query && query->Active() && !query->IsEmpty()) {
        const int current = query->RecNo();
        try {
            const bool hasId = query->HasField(QStringLiteral("id"));
            for (int row = 0; row < query->RecordCount(); ++row) {
                query->SetRecNo(row);
                QStringList texts;
                texts.reserve(m_columns.size());
                for (const auto &column : m_columns)
                    texts << (column.text ? column.text(*query) : query->FieldByName(column.field).AsString());
                rows << texts;
                ids << (hasId ? query->FieldByName(QStringLiteral("id")).AsInteger() : 0);
            }
        } catch (...) {
            query->SetRecNo(current);
            throw;
        }
        query->SetRecNo(current);
    }
    beginResetModel();
    m_rows.swap(rows);
    m_ids.swap(ids);
    endResetModel();
}

int TQueryModel::IdAt(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids[row] : 0;
}

int TQueryModel::RowOfId(int id) const
{
    return m_ids.indexOf(id);
}

int TQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TQueryModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size() ||
        index.column() >= m_columns.size())
        return {};
    return m_rows[index.row()][index.column()];
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return {};
    return m_columns[section].title;
}
