/*
 * Wraps one prepared query for repeated runs. The constructor prepares it forward-only. Each Run
 * binds values by position, executes, reads the inserted key and finishes the query.
 */
#include "platform/sql/SqlStatement.h"

#include <QSqlError>

TSqlStatement::TSqlStatement(TSqlConnection &connection, const QString &sql) : m_query(connection.Database())
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw SqlError(m_query.lastError());
}

qint64 TSqlStatement::Run(const QVariantList &params)
{
    for (qsizetype i = 0; i < params.size(); ++i)
        m_query.bindValue(static_cast<int>(i), params[i]);
    if (!m_query.exec())
        throw SqlError(m_query.lastError());
    const qint64 key = m_query.lastInsertId().toLongLong();
    m_query.finish();
    return key;
}
