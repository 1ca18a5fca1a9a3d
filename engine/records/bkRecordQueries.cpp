/*
 * Filters sort orders passed in by callers, builds lists of a table's column names, finds a row's
 * key by a column value, opens a query on a chosen row, and copies single values between a data
 * set's current row and typed fields. CheckedOrder takes the name lists from TableColumnNames and
 * Qualified, so an order passes only when it names real columns. The LoadColumnValue and
 * StoreColumnValue overloads are what LoadColumns and StoreColumns reach through std::visit, so
 * each alternative of TColumn's variant needs one overload of each.
 */
#include "engine/records/bkRecordQueries.h"

#include "engine/util/vmStrProc.h"

#include <QRegularExpression>

QString CheckedOrder(const QString &Order, const QStringList &Columns)
{
    // One order item: a name, optionally prefixed by one "table." part, then an optional ASC or
    // DESC, with blanks allowed around it; matched case-insensitively so "desc" passes too. For
    // example "akronim desc" passes and "akronim; x" does not.
    static const QRegularExpression item(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)(?:\s+(ASC|DESC))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString order = TrimBlanks(Order);
    if (order.isEmpty())
        return {};
    // An empty item, as in "a,,b" or a trailing comma, fails the match, and any failing item
    // rejects the whole order.
    for (const QString &part : order.split(QLatin1Char(','))) {
        const auto match = item.match(part);
        // Only the name is checked against Columns; the ASC or DESC suffix never has to be listed.
        if (!match.hasMatch() || !Columns.contains(match.captured(1), Qt::CaseInsensitive))
            return {};
    }
    // The trimmed text is returned unchanged, not rebuilt, so the letter case and spacing stay as
    // the caller wrote them.
    return order;
}

QStringList TableColumns(const QString &Table)
{
    QStringList names;
    for (const TColumnInfo &column : Connection().Columns(Table))
        names << column.name;
    return names;
}

QStringList TableColumnNames(const QString &Table)
{
    const QStringList columns = TableColumns(Table);
    // Plain names come first and qualified ones after, e.g. {id, akronim} gives {id, akronim,
    // data_203.id, data_203.akronim}.
    return columns + Qualified(Table, columns);
}

QStringList Qualified(const QString &Table, const QStringList &Columns)
{
    QStringList names;
    for (const QString &column : Columns)
        names << Table + QLatin1Char('.') + column;
    return names;
}

qint64 IdByColumn(TActiveRecord &Record, const QString &Column, const QString &Value)
{
    TSqlTable &table = Record.GetTable();
    // Text is stored without trailing blanks, so a value is looked for without them too.
    if (IsEmptyStr(Value) || !table.Locate(Column, TrimBlanksRight(Value), loCaseInsensitive))
        throw EValueNotFoundException(Record.GetTableName() + QLatin1Char('.') + Column, Value);
    // A successful Locate has moved the table onto the found row, so the key is read from its
    // current row.
    return table.FieldByName(QStringLiteral("id")).AsLargeInt();
}

void OpenOnId(TSqlQuery &Query, qint64 AId)
{
    Query.Open();
    // An AId of 0 or less skips the search and leaves the query where Open put it.
    if (AId > 0)
        Query.Locate(QStringLiteral("id"), AId);
}

void LoadColumnValue(TDataSet &dataSet, const QString &column, QString &value)
{
    value = dataSet.FieldByName(column).AsString();
}

void LoadColumnValue(TDataSet &dataSet, const QString &column, int &value)
{
    value = dataSet.FieldByName(column).AsInteger();
}

void LoadColumnValue(TDataSet &dataSet, const QString &column, qint64 &value)
{
    value = dataSet.FieldByName(column).AsLargeInt();
}

void LoadColumnValue(TDataSet &dataSet, const QString &column, bool &value)
{
    value = dataSet.FieldByName(column).AsBoolean();
}

void LoadColumnValue(TDataSet &dataSet, const QString &column, QDateTime &value)
{
    value = dataSet.FieldByName(column).AsDateTime();
}

void LoadColumnValue(TDataSet &dataSet, const QString &column, TPicture &value)
{
    // Pictures are read through LoadPictureField rather than a single field accessor.
    LoadPictureField(dataSet, column, value);
}

void StoreColumnValue(TDataSet &dataSet, const QString &column, const QString &value)
{
    dataSet.FieldByName(column).SetAsString(value);
}

void StoreColumnValue(TDataSet &dataSet, const QString &column, int value)
{
    dataSet.FieldByName(column).SetAsInteger(value);
}

void StoreColumnValue(TDataSet &dataSet, const QString &column, qint64 value)
{
    dataSet.FieldByName(column).SetAsLargeInt(value);
}

void StoreColumnValue(TDataSet &dataSet, const QString &column, bool value)
{
    dataSet.FieldByName(column).SetAsBoolean(value);
}

void StoreColumnValue(TDataSet &dataSet, const QString &column, const QDateTime &value)
{
    dataSet.FieldByName(column).SetAsDateTime(value);
}

void StoreColumnValue(TDataSet &dataSet, const QString &column, const TPicture &value)
{
    // Pictures are written through StorePictureField, matching LoadPictureField.
    StorePictureField(dataSet, column, value);
}
