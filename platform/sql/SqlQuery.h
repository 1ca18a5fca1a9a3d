#pragma once

// A query data set: SQL text with bound parameters. Open runs a SELECT and keeps
// its rows for walking them; ExecSql runs the text as a script of statements
// (see SqlScript.h). The rows are read-only.

#include "platform/sql/SqlDataSet.h"

#include <QSqlRecord>
#include <QVariantMap>

#include <vector>

class TSqlQuery : public TDataSet
{
public:
    TSqlQuery(TSqlConnection *connection, QString name);
    ~TSqlQuery() override;

    // The name of the connection the query runs on.
    QString DatabaseName() const;

    // The SQL text, as lines; changing it closes the query.
    const QStringList &Sql() const { return m_sql; }
    void SetSql(const QString &text);
    void SetSql(const QStringList &lines);
    QString SqlText() const { return m_sql.join(QLatin1Char('\n')); }

    // Binds the parameter :name (name given without the colon). Values survive changes of the text.
    void SetParam(const QString &name, const QVariant &value);
    void ClearParams() { m_params.clear(); }
    const QVariantMap &Params() const { return m_params; }

    void Open() override; // runs the SELECT and stands on its first row
    void Close() override;
    void ExecSql(); // runs the text as statements; any result rows are dropped

    void First() override;
    void Next() override;
    void Prior();
    void Last();
    bool Eof() const override;
    bool Bof() const { return m_bof; }
    bool IsEmpty() const override { return m_rows.empty(); }
    int RecordCount() const { return static_cast<int>(m_rows.size()); }
    // Current row number counted from 0 (-1 when empty); SetRecNo moves there.
    int RecNo() const { return m_rows.empty() ? -1 : m_row; }
    void SetRecNo(int row);
    bool Locate(const QStringList &columns, const QVariantList &values, TLocateOptions options = loNone) override;
    using TDataSet::Locate;

protected:
    QVariant GetValue(int index) const override;
    void SetValue(int index, const QVariant &value) override; // raises: the rows are read-only

private:
    QStringList m_sql;
    QVariantMap m_params;
    std::vector<QVariantList> m_rows;
    int m_row = 0;
    bool m_eof = true;
    bool m_bof = true;
};
