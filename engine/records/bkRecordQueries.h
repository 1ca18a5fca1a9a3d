#pragma once

// Helpers the record classes share for their lookups and the queries they hand out.

#include "engine/records/bkActiveRecord.h"
#include "engine/util/vmPictureStreamer.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <span>
#include <type_traits>
#include <variant>

// Order as given (blanks at the ends removed) when it is a comma-separated list of
// names out of Columns (letter case ignored), each optionally followed by ASC or DESC.
// Columns holds the names the query accepts, plain ("nazwa") or qualified by their table
// ("data_202.nazwa"). Empty for any other text, so that the caller falls back to its
// default order.
QString CheckedOrder(const QString &Order, const QStringList &Columns);

// The names of a table's columns as the database holds them.
QStringList TableColumns(const QString &Table);
// The names of a table's columns both plain and qualified by the table ("data_203.akronim").
QStringList TableColumnNames(const QString &Table);
// Each column qualified by the table ("data_202.nazwa").
QStringList Qualified(const QString &Table, const QStringList &Columns);

// The key of the row of Record's table whose Column equals Value, letter case ignored
// (Polish letters too) and trailing blanks too. A blank Value finds nothing. EValueNotFoundException with
// Record's table name joined to Column ("data_202.pesel") and Value when none.
qint64 IdByColumn(TActiveRecord &Record, const QString &Column, const QString &Value);

// Opens the query and stands on the row whose id is AId when AId > 0 and it exists,
// else on the first row.
void OpenOnId(TSqlQuery &Query, qint64 AId);

// One stored column of a record and the field it maps to. A record names each of its columns
// once, in one table of them (every column but the key) that LoadColumns and StoreColumns walk.
template <class R> struct TColumn
{
    const char *Name;
    std::variant<QString R::*, int R::*, qint64 R::*, bool R::*, QDateTime R::*, TPicture R::*> Field;
};

// The value of one column of the data set's current row, and the other way.
void LoadColumnValue(TDataSet &dataSet, const QString &column, QString &value);
void LoadColumnValue(TDataSet &dataSet, const QString &column, int &value);
void LoadColumnValue(TDataSet &dataSet, const QString &column, qint64 &value);
void LoadColumnValue(TDataSet &dataSet, const QString &column, bool &value);
void LoadColumnValue(TDataSet &dataSet, const QString &column, QDateTime &value);
void LoadColumnValue(TDataSet &dataSet, const QString &column, TPicture &value);
void StoreColumnValue(TDataSet &dataSet, const QString &column, const QString &value);
void StoreColumnValue(TDataSet &dataSet, const QString &column, int value);
void StoreColumnValue(TDataSet &dataSet, const QString &column, qint64 value);
void StoreColumnValue(TDataSet &dataSet, const QString &column, bool value);
void StoreColumnValue(TDataSet &dataSet, const QString &column, const QDateTime &value);
void StoreColumnValue(TDataSet &dataSet, const QString &column, const TPicture &value);

// Copies the columns of the data set's current row into the record's fields.
template <class R>
void LoadColumns(R &record, std::type_identity_t<std::span<const TColumn<R>>> columns, TDataSet &dataSet)
{
    for (const TColumn<R> &c : columns)
        std::visit([&](auto field) { LoadColumnValue(dataSet, QLatin1String(c.Name), record.*field); }, c.Field);
}

// Copies the record's fields into the columns of the data set's current row.
template <class R>
void StoreColumns(const R &record, std::type_identity_t<std::span<const TColumn<R>>> columns, TDataSet &dataSet)
{
    for (const TColumn<R> &c : columns)
        std::visit([&](auto field) { StoreColumnValue(dataSet, QLatin1String(c.Name), record.*field); }, c.Field);
}
