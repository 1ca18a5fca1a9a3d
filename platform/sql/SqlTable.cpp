/*
 * Keeps one row of a table in memory at a time and reads it fresh with a one-row query ordered by
 * rowid whenever the cursor moves. m_values holds the current row and m_rowId its key. Edit and
 * Append fill m_buffer and m_changed, and Post turns only the flagged fields into an UPDATE or
 * INSERT. Post then rereads the written row and returns the state to Browse. Every move goes
 * through RequireBrowse, so a pending change is posted before the cursor leaves its row.
 */
#include "platform/sql/SqlTable.h"

#include "platform/sql/SqlConnection.h"

#include <QSqlQuery>

namespace {

// Puts the identifier in double quotes and doubles any quote inside it, so a name with spaces or
// quotes stays one identifier in SQL text: my"t becomes "my""t".
QString Quoted(const QString &identifier)
{
    QString text = identifier;
    text.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

TSqlTable::TSqlTable(TSqlConnection *connection, QString tableName, QString name)
    : TDataSet(connection, std::move(name)), m_tableName(std::move(tableName))
{
}

TSqlTable::~TSqlTable()
{
    // The qualified call runs this class's Close, which clears the row state if the table is still
    // open.
    TSqlTable::Close();
}

void TSqlTable::Open()
{
    if (Active())
        return;
    TSqlConnection &connection = RequireConnection();
    connection.Open();
    // An empty column list is taken to mean the table does not exist.
    const std::vector<TColumnInfo> columns = connection.Columns(m_tableName);
    if (columns.empty())
        throw EDatabaseError(QStringLiteral("no such table: %1").arg(m_tableName));
    QStringList names;
    QStringList types;
    m_keyColumn = -1;
    int primaryKeys = 0;
    for (const TColumnInfo &column : columns) {
        if (column.primaryKey) {
            ++primaryKeys;
            // names.size() is taken before the column is appended, so it is this column's index:
            // for (id INTEGER PRIMARY KEY, name) the key column is 0.
            if (column.declaredType == u"INTEGER")
                m_keyColumn = static_cast<int>(names.size());
        }
        names << column.name;
        types << column.declaredType;
    }
    if (primaryKeys != 1)
        m_keyColumn = -1; // only a single INTEGER PRIMARY KEY is the engine's own key
    SetColumns(names, types);
    SetState(TDataSetState::Browse);
    // The table opens on its lowest rowid, or with Eof set when it has no rows.
    First();
}

void TSqlTable::Close()
{
    if (!Active())
        return;
    SetState(TDataSetState::Inactive);
    ClearColumns();
    m_values.clear();
    m_buffer.clear();
    m_changed.clear();
    m_hasRow = false;
    m_eof = true;
}

void TSqlTable::RequireActive() const
{
    if (!Active())
        throw EDatabaseError(QStringLiteral("%1: tabela nie jest otwarta").arg(m_name));
}

void TSqlTable::RequireBrowse()
{
    RequireActive();
    // A move during Edit or Insert writes the pending row first; if that Post raises, the move
    // does not happen.
    if (State() != TDataSetState::Browse)
        Post();
}

bool TSqlTable::ReadRow(const QString &where, const QVariantList &params, bool descending)
{
    // rowid comes before all columns, so value 0 is the key and values 1..FieldCount are the
    // fields in column order. The where text is pasted in and its values bound to ? marks.
    // descending picks the highest matching rowid instead of the lowest.
    QSqlQuery query =
        RequireConnection().Run(QStringLiteral("SELECT rowid, * FROM %1 WHERE %2 ORDER BY rowid %3 LIMIT 1")
                                    .arg(Quoted(m_tableName), where, descending ? QStringLiteral("DESC") : QString()),
                                params);
    if (!query.next())
        return false;
    m_rowId = query.value(0).toLongLong();
    m_values.clear();
    for (int i = 1; i <= FieldCount(); ++i)
        m_values << query.value(i);
    m_hasRow = true;
    return true;
}

void TSqlTable::ReadRowByKey(std::int64_t rowId)
{
    if (!ReadRow(QStringLiteral("rowid = ?"), {QVariant::fromValue<qlonglong>(rowId)}))
        throw EDatabaseError(QStringLiteral("%1: zapisany rekord nie istnieje").arg(m_name));
}

void TSqlTable::First()
{
    RequireBrowse();
    // The condition "1" matches every row, so this reads the row with the lowest rowid.
    m_hasRow = ReadRow(QStringLiteral("1"), {});
    if (!m_hasRow)
        m_values.clear();
    m_eof = !m_hasRow;
}

void TSqlTable::Next()
{
    RequireBrowse();
    // With no current row there is no key to step past.
    if (!m_hasRow) {
        m_eof = true;
        return;
    }
    // At the end the table stays on its last row, with Eof set.
    if (!ReadRow(QStringLiteral("rowid > ?"), {QVariant::fromValue<qlonglong>(m_rowId)}))
        m_eof = true;
}

bool TSqlTable::Eof() const
{
    return !Active() || m_eof;
}

bool TSqlTable::IsEmpty() const
{
    if (!Active())
        return true;
    // This asks the database instead of the cursor state, so the answer follows rows written since
    // the cursor last moved.
    return !RequireConnection()
                .SelectValue(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(Quoted(m_tableName)))
                .isValid();
}

bool TSqlTable::Locate(const QStringList &columns, const QVariantList &values, TLocateOptions options)
{
    RequireBrowse();
    const std::vector<int> indexes = LocateColumns(columns, values);
    // The case-insensitive search compares with the collation PL; otherwise BINARY gives an exact
    // comparison.
    const QString comparison =
        (options & loCaseInsensitive) != 0 ? QStringLiteral(" = ? COLLATE PL") : QStringLiteral(" = ? COLLATE BINARY");
    QStringList conditions;
    QVariantList params;
    for (int i = 0; i < values.size(); ++i) {
        const QString column = Quoted(FieldName(indexes[static_cast<std::size_t>(i)]));
        // A null value becomes IS NULL, because = ? never matches NULL in SQL. Only non-null
        // values are bound, so the ? marks and params stay in step.
        if (values[i].isNull()) {
            conditions << column + QStringLiteral(" IS NULL");
        } else {
            conditions << column + comparison;
            params << values[i];
        }
    }
    // When nothing matches, the cursor stays on its row and Eof keeps its value.
    if (!ReadRow(conditions.join(QStringLiteral(" AND ")), params))
        return false;
    m_eof = false;
    return true;
}

void TSqlTable::Edit()
{
    RequireActive();
    if (State() == TDataSetState::Edit)
        return;
    if (State() == TDataSetState::Insert)
        throw EDatabaseError(QStringLiteral("%1: trwa dopisywanie rekordu").arg(m_name));
    if (!m_hasRow)
        throw EDatabaseError(QStringLiteral("%1: brak bieżącego rekordu").arg(m_name));
    // The buffer starts as a copy of the row with no fields flagged, so Post writes only the
    // fields set after Edit.
    m_buffer = m_values;
    m_changed.assign(FieldCount(), false);
    SetState(TDataSetState::Edit);
}

void TSqlTable::Append()
{
    RequireBrowse();
    m_buffer.clear();
    // A new row starts with every field null and unflagged.
    for (int i = 0; i < FieldCount(); ++i)
        m_buffer << QVariant();
    m_changed.assign(FieldCount(), false);
    SetState(TDataSetState::Insert);
}

void TSqlTable::Post()
{
    RequireActive();
    if (State() == TDataSetState::Browse)
        return;
    TSqlConnection &connection = RequireConnection();
    QStringList columns;
    QVariantList params;
    for (int i = 0; i < FieldCount(); ++i) {
        // Only the fields set since Edit or Append are written. The key column never is, so an
        // Edit with no changes runs no UPDATE but still rereads the row.
        if (m_changed[i] && i != m_keyColumn) {
            columns << Quoted(FieldName(i));
            params << m_buffer[i];
        }
    }
    if (State() == TDataSetState::Edit) {
        if (!columns.isEmpty()) {
            QStringList assignments;
            for (const QString &column : columns)
                assignments << column + QStringLiteral(" = ?");
            // The rowid goes last to match the final ? in WHERE rowid = ?, after one ? for each
            // SET.
            params << QVariant::fromValue<qlonglong>(m_rowId);
            connection.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                .arg(Quoted(m_tableName), assignments.join(QStringLiteral(", "))),
                            params);
        }
        SetState(TDataSetState::Browse);
        // Rereading shows what the database actually stored for the row.
        ReadRowByKey(m_rowId);
    } else {
        QString sql;
        if (columns.isEmpty()) {
            // With no fields set, every column takes its default and the engine assigns the key.
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted(m_tableName));
        } else {
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(Quoted(m_tableName), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        QSqlQuery query = connection.Run(sql, params);
        // The key of the inserted row is taken before finish(); ReadRowByKey then puts the cursor
        // on it.
        const std::int64_t rowId = query.lastInsertId().toLongLong();
        query.finish();
        SetState(TDataSetState::Browse);
        ReadRowByKey(rowId);
        m_eof = false;
    }
    m_buffer.clear();
    m_changed.clear();
}

void TSqlTable::Cancel()
{
    if (!Active() || State() == TDataSetState::Browse)
        return;
    m_buffer.clear();
    m_changed.clear();
    SetState(TDataSetState::Browse);
}

void TSqlTable::Delete()
{
    RequireActive();
    if (State() == TDataSetState::Insert) {
        // An unposted new row is only dropped; nothing is deleted from the table.
        Cancel();
        return;
    }
    // A pending edit is dropped first, so the row removed is the stored one.
    Cancel();
    if (!m_hasRow)
        throw EDatabaseError(QStringLiteral("%1: brak bieżącego rekordu").arg(m_name));
    const std::int64_t deleted = m_rowId;
    RequireConnection().Exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(Quoted(m_tableName)),
                             {QVariant::fromValue<qlonglong>(deleted)});
    // The cursor moves to the next row, or to the previous one after the last.
    const QVariant key = QVariant::fromValue<qlonglong>(deleted);
    if (ReadRow(QStringLiteral("rowid > ?"), {key})) {
        m_eof = false;
    } else if (ReadRow(QStringLiteral("rowid < ?"), {key}, true)) {
        // For rows 1, 2, 3, deleting 3 finds no higher rowid, so the cursor lands on 2 with Eof
        // set.
        m_eof = true;
    } else {
        m_hasRow = false;
        m_values.clear();
        m_eof = true;
    }
}

int TSqlTable::ColumnWidth(const QString &column) const
{
    const int index = ColumnIndex(column);
    // An unknown column gives width 0.
    return index < 0 ? 0 : DeclaredWidth(index);
}

QVariant TSqlTable::GetValue(int index) const
{
    // QList::value returns an empty QVariant for an index outside the row.
    if (State() == TDataSetState::Edit || State() == TDataSetState::Insert)
        return m_buffer.value(index);
    return m_hasRow ? m_values.value(index) : QVariant();
}

void TSqlTable::SetValue(int index, const QVariant &value)
{
    if (State() != TDataSetState::Edit && State() != TDataSetState::Insert)
        throw EDatabaseError(QStringLiteral("%1: zbiór danych nie jest w trybie edycji").arg(m_name));
    if (index == m_keyColumn)
        return; // the key is the database's: never written
    m_buffer[index] = value;
    // The flag marks the field for the next Post.
    m_changed[index] = true;
}
