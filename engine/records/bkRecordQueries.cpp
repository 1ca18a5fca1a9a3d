#include "engine/records/bkRecordQueries.h"

#include "engine/util/vmStrProc.h"

#include <QRegularExpression>

namespace {

bool NamesColumn(const QString &name, const QStringList &columns, const QStringList &tables)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot >= 0 && !tables.contains(name.left(dot), Qt::CaseInsensitive))
        return false;
    return columns.contains(dot >= 0 ? name.mid(dot + 1) : name, Qt::CaseInsensitive);
}

} // namespace

QString CheckedOrder(const QString &Order, const QStringList &Columns, const QStringList &Tables)
{
    static const QRegularExpression item(
        QStringLiteral(R"(^\s*([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?)(?:\s+(ASC|DESC))?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QString order = TrimBlanks(Order);
    if (order.isEmpty())
        return {};
    for (const QString &part : order.split(QLatin1Char(','))) {
        const auto match = item.match(part);
        if (!match.hasMatch() || !NamesColumn(match.captured(1), Columns, Tables))
            return {};
    }
    return order;
}

QStringList TableColumns(const QString &Table)
{
    QStringList names;
    for (const TColumnInfo &column : Connection().Columns(Table))
        names << column.name;
    return names;
}

int IdByColumn(TActiveRecord &Record, const QString &Column, const QString &FieldName, const QString &Value)
{
    TSqlTable &table = Record.GetTable();
    // Text is stored without trailing blanks, so a value is looked for without them too.
    if (IsEmptyStr(Value) || !table.Locate(Column, TrimBlanksRight(Value), loCaseInsensitive))
        throw EValueNotFoundException(Record.GetTableName() + QLatin1Char('.') + FieldName, Value);
    return table.FieldByName(QStringLiteral("id")).AsInteger();
}

void OpenOnId(TSqlQuery &Query, int AId)
{
    Query.Open();
    if (AId > 0)
        Query.Locate(QStringLiteral("id"), AId);
}
