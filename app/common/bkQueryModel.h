#pragma once

// A grid's view of an opened query: its rows as the texts of the columns the grid shows,
// with each row's id. Load takes every row's id and the texts of the first rows; the texts
// of the other rows are read when the grid first asks for them (a grid of thousands of
// rows shows a few dozen), moving the query to the row and back. The query is not owned:
// whoever owns it loads the model again after reopening it and clears the model before it
// closes or frees the query.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class TDataSet;
class TSqlQuery;

// One column of a grid: the field it shows and its title. Text, when set, makes the
// shown text from the current row (computed or formatted columns); otherwise the
// field's text is shown. A formatted column whose text cannot be made (a stored date
// that is no date) shows the field's text as stored.
struct TQueryColumn
{
    QString field;
    QString title;
    std::function<QString(TDataSet &row)> text = {};
};

class TQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TQueryModel(QList<TQueryColumn> columns, QObject *parent = nullptr);

    const QList<TQueryColumn> &Columns() const { return m_columns; }
    // New columns; the rows are dropped until the next Load.
    void SetColumns(QList<TQueryColumn> columns);

    // Takes the rows of the query (null: no rows); the query stays on its row. A row that
    // cannot be read among the first ones raises, and the model keeps what it showed.
    void Load(TSqlQuery *query);
    void Clear() { Load(nullptr); }

    // The key (column "id") of a row; 0 outside the rows or when the query has no "id".
    qint64 IdAt(int row) const;
    // The first row whose key is id; -1 when none.
    int RowOfId(qint64 id) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<TQueryColumn> m_columns;
    TSqlQuery *m_query = nullptr; // not owned
    QList<qint64> m_ids;
    // The texts of each row; empty until the row is read.
    mutable std::vector<QStringList> m_texts;
};
