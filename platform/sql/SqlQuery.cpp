/*
 * Implements TDataSet by running the SELECT once in Open and copying every row into m_rows, then
 * walking that vector with m_row, m_bof and m_eof. Locate scans the kept rows, SetValue always
 * raises, and ExecSql hands the text to RunSqlScript instead of reading rows. Changing the SQL
 * closes the query, while the values in m_params stay.
 */
#include "platform/sql/SqlQuery.h"

#include "platform/sql/PolishCollation.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlScript.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

bool IsNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// Whether a stored value equals the value looked for: numbers as numbers, everything else as text.
bool SameValue(const QVariant &stored, const QVariant &wanted, bool caseless)
{
    // NULL matches only NULL.
    if (wanted.isNull() || stored.isNull())
        return wanted.isNull() && stored.isNull();
    // Numbers of any width compare as doubles, so integer 1, 1.0 and true all match one another.
    if (IsNumber(stored) && IsNumber(wanted))
        return stored.toDouble() == wanted.toDouble();
    const QString a = stored.toString();
    const QString b = wanted.toString();
    return caseless ? ComparePolish(a, b) == 0 : a == b;
}

} // namespace

TSqlQuery::TSqlQuery(TSqlConnection *connection, QString name) : TDataSet(connection, std::move(name))
{
}

TSqlQuery::~TSqlQuery()
{
    // The call names this class's Close explicitly, since inside a destructor a virtual call would
    // reach no further anyway.
    TSqlQuery::Close();
}

QString TSqlQuery::DatabaseName() const
{
    return m_connection ? m_connection->Name() : QString();
}

void TSqlQuery::SetSql(const QString &text)
{
    SetSql(QStringList{text});
}

void TSqlQuery::SetSql(const QStringList &lines)
{
    // Closing first keeps the kept rows from ever belonging to any text other than m_sql.
    Close();
    m_sql = lines;
}

void TSqlQuery::SetParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}

void TSqlQuery::Open()
{
    if (Active())
        return;
    // All rows are read before any state changes, so a failed fetch raises while the query stays
    // inactive with no columns set.
    QSqlQuery query = RequireConnection().RunNamed(SqlText(), m_params);
    const QSqlRecord record = query.record();
    QStringList names;
    QStringList types;
    for (int i = 0; i < record.count(); ++i) {
        names << record.fieldName(i);
        types << QString();
    }
    std::vector<QVariantList> rows;
    const int columns = record.count();
    while (query.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(query.value(i));
        rows.push_back(std::move(row));
    }
    // next() returns false both at the end and on an error, and lastError tells them apart.
    if (query.lastError().isValid())
        throw SqlError(query.lastError());
    SetColumns(names, types);
    m_rows = std::move(rows);
    SetState(TDataSetState::Browse);
    First();
}

void TSqlQuery::Close()
{
    if (!Active())
        return;
    SetState(TDataSetState::Inactive);
    ClearColumns();
    m_rows.clear();
    m_row = 0;
    m_eof = m_bof = true;
}

void TSqlQuery::ExecSql()
{
    // After ExecSql the query is inactive and holds no rows.
    Close();
    RunSqlScript(RequireConnection(), SqlText(), m_params);
}

void TSqlQuery::First()
{
    m_row = 0;
    m_bof = true;
    // m_eof is set at once when there are no rows, so a loop on Eof runs zero times.
    m_eof = m_rows.empty();
}

void TSqlQuery::Next()
{
    // On the last row Next stays put and only sets m_eof: with 3 rows at index 2, m_row stays 2.
    if (m_row + 1 < RecordCount()) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void TSqlQuery::Prior()
{
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void TSqlQuery::Last()
{
    // Last stands on the final row with m_eof already set, so a following Next changes nothing.
    m_row = m_rows.empty() ? 0 : RecordCount() - 1;
    m_eof = true;
    m_bof = m_rows.empty();
}

bool TSqlQuery::Eof() const
{
    // A closed query always reports the end.
    return !Active() || m_eof;
}

void TSqlQuery::SetRecNo(int row)
{
    // Rows count from 0, so with 3 rows the valid numbers are 0 to 2, and any other number raises.
    if (row < 0 || row >= RecordCount())
        throw EDatabaseError(QStringLiteral("%1: nie ma wiersza %2").arg(m_name).arg(row));
    m_row = row;
    m_eof = false;
    m_bof = row == 0;
}

bool TSqlQuery::Locate(const QStringList &columns, const QVariantList &values, TLocateOptions options)
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: zapytanie nie jest otwarte").arg(m_name));
    const std::vector<int> indexes = LocateColumns(columns, values);
    const bool caseless = (options & loCaseInsensitive) != 0;
    // The scan starts at row 0 whatever the current row is, and the first match wins. SetRecNo
    // then clears m_eof and sets m_bof only for row 0.
    for (int row = 0; row < RecordCount(); ++row) {
        bool match = true;
        for (size_t i = 0; i < indexes.size() && match; ++i)
            match = SameValue(m_rows[row][indexes[i]], values[static_cast<int>(i)], caseless);
        if (match) {
            SetRecNo(row);
            return true;
        }
    }
    return false;
}

QVariant TSqlQuery::GetValue(int index) const
{
    // An empty result still has m_row 0 but no row to index.
    if (m_rows.empty())
        return QVariant();
    return m_rows[m_row].value(index);
}

void TSqlQuery::SetValue(int, const QVariant &)
{
    throw EDatabaseError(QStringLiteral("%1: wyniku zapytania nie można zmieniać").arg(m_name));
}
