#pragma once

// A query whose rows are read once, in order, as they are walked: nothing is kept but the
// current row, so a grid that reads every row pays only for reading it. Read-only; Locate and
// going back raise EDatabaseError.

#include "platform/sql/SqlDataSet.h"

#include <QSqlQuery>

class TForwardQuery : public TDataSet
{
public:
    TForwardQuery(TSqlConnection &connection, QString sql);

    void Open() override; // runs the statement and stands on its first row
    void Close() override;
    void First() override; // only while on the first row
    void Next() override;
    bool Eof() const override { return !m_onRow; }
    bool IsEmpty() const override { return m_empty; }
    bool Locate(const QStringList &columns, const QVariantList &values, TLocateOptions options = loNone) override;
    using TDataSet::Locate;

protected:
    QVariant GetValue(int index) const override;
    void SetValue(int index, const QVariant &value) override; // raises: the rows are read-only

private:
    QString m_sql;
    QSqlQuery m_query;
    bool m_onRow = false;
    bool m_moved = false; // past the first row
    bool m_empty = true;
};
