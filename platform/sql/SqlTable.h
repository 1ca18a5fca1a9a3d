#pragma once

// A table data set: a live cursor over one table, in the order of its keys.
// Edit and Append start a change of the current row or a new row; Post writes it,
// Cancel drops it. A new row never writes the key column: the engine assigns the
// key, and after Post the table stands on the new row.

#include "platform/sql/SqlDataSet.h"

#include <QSqlRecord>
#include <QVariantList>

#include <vector>

class TSqlTable : public TDataSet
{
public:
    TSqlTable(TSqlConnection *connection, QString tableName, QString name);
    ~TSqlTable() override;

    const QString &TableName() const { return m_tableName; }

    // Opens on the first row (raises EDatabaseError when the table cannot be read).
    void Open() override;
    void Close() override;

    void First() override;
    void Next() override;
    bool Eof() const override;
    bool IsEmpty() const override;
    bool Locate(const QStringList &columns, const QVariantList &values, TLocateOptions options = loNone) override;
    using TDataSet::Locate;

    void Edit();   // changes the current row (EDatabaseError when there is none)
    void Append(); // starts a new row
    void Post();   // writes the change or the new row; the state stays unchanged on failure
    void Cancel(); // drops a pending change or new row; nothing in browse mode
    void Delete(); // deletes the current row and moves to the next (or the previous) one

    // Column existence (letter case ignored) and declared width (0 for a column without one).
    bool HasColumn(const QString &column) const { return HasField(column); }
    int ColumnWidth(const QString &column) const;

protected:
    QVariant GetValue(int index) const override;
    void SetValue(int index, const QVariant &value) override;

private:
    void RequireActive() const;
    void RequireBrowse(); // posts a pending change first
    // Stands on the first row (by key) matching where; false, and the current row kept, when none does.
    bool ReadRow(const QString &where, const QVariantList &params, bool descending = false);
    void ReadRowByKey(std::int64_t rowId);

    QString m_tableName;
    int m_keyColumn = -1; // the integer key column, -1 when the table has none of its own
    bool m_hasRow = false;
    bool m_eof = true;
    std::int64_t m_rowId = 0;
    QVariantList m_values;
    QVariantList m_buffer; // the row being edited or appended
    std::vector<bool> m_changed;
};
