/*
 * Implements TDataSet over a single QSqlQuery that is stepped forward row by row: Open runs the
 * statement and moves onto the first row, Next advances it, and GetValue reads the row the query
 * stands on. m_onRow tells whether the query stands on a row, and m_moved whether Next has gone
 * past the first row. m_empty records whether that first step found nothing.
 */
#include "platform/sql/SqlForwardQuery.h"

#include "platform/sql/SqlConnection.h"

#include <QSqlError>
#include <QSqlRecord>

TForwardQuery::TForwardQuery(TSqlConnection &connection, QString sql)
    : TDataSet(&connection, QStringLiteral("forward")), m_sql(std::move(sql))
{
}

void TForwardQuery::Open()
{
    if (Active())
        return;
    m_query = RequireConnection().RunNamed(m_sql, {});
    const QSqlRecord record = m_query.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    // No declared types are known, so every column gets an empty type.
    SetColumns(names, QStringList(names.size(), QString()));
    SetState(TDataSetState::Browse);
    // m_moved is cleared before this Next so an earlier pass cannot stop the first step. It is
    // cleared again afterwards so First stays allowed on the first row.
    m_moved = false;
    Next();
    m_moved = false;
    m_empty = !m_onRow;
}

void TForwardQuery::Close()
{
    if (!Active())
        return;
    SetState(TDataSetState::Inactive);
    ClearColumns();
    m_query = QSqlQuery();
    m_onRow = false;
    m_empty = true;
}

void TForwardQuery::First()
{
    if (m_moved)
        throw EDatabaseError(QStringLiteral("zapytanie %1 czyta wiersze tylko raz, po kolei").arg(Name()));
}

void TForwardQuery::Next()
{
    // Once the end is reached, further calls do nothing.
    if (!m_onRow && m_moved)
        return;
    m_onRow = m_query.next();
    m_moved = true;
    // A false next() means either the end or an error, and only a set lastError raises.
    if (!m_onRow && m_query.lastError().isValid())
        throw SqlError(m_query.lastError());
}

bool TForwardQuery::Locate(const QStringList &, const QVariantList &, TLocateOptions)
{
    throw EDatabaseError(QStringLiteral("zapytanie %1 czyta wiersze tylko raz, po kolei").arg(Name()));
}

QVariant TForwardQuery::GetValue(int index) const
{
    return m_onRow ? m_query.value(index) : QVariant();
}

void TForwardQuery::SetValue(int, const QVariant &)
{
    throw EDatabaseError(QStringLiteral("zapytanie %1 służy tylko do odczytu").arg(Name()));
}
