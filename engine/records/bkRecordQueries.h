#pragma once

// Helpers the record classes share for their lookups and the queries they hand out.

#include "engine/records/bkActiveRecord.h"

#include <QString>
#include <QStringList>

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
int IdByColumn(TActiveRecord &Record, const QString &Column, const QString &Value);

// Opens the query and stands on the row whose id is AId when AId > 0 and it exists,
// else on the first row.
void OpenOnId(TSqlQuery &Query, int AId);
