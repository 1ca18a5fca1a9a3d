#pragma once

// The statement runner: runs a script of several statements one by one, and
// accepts the forms of the older database dialect that the program's scripts use:
// - ALTER TABLE t ALTER [COLUMN] c c TYPE [DEFAULT d]: changes the column's declared
//   type (and default) by rebuilding the table, keeping rows, keys, indexes and rules;
// - ADD COLUMN ... DEFAULT 'x': a quoted default stored typed (LOGICAL 'True' -> 1,
//   INTEGER '5' -> 5); LOGICAL columns are never NULL; CHAR columns get the collation PL;
// - the literals True and False (1 and 0).

#include <QString>
#include <QStringList>
#include <QVariantMap>

class TSqlConnection;

// Splits a script at the semicolons outside quotes; blank statements are left out.
QStringList SplitSqlScript(const QString &script);

// The names of the named parameters (:name) a statement uses, outside quotes, each once.
QStringList ParameterNames(const QString &sql);

// Rewrites one statement of the older dialect into SQLite's; other statements come back unchanged
// (except True/False outside quotes). An ALTER COLUMN becomes an empty string: the runner handles it.
QString TranslateStatement(const QString &statement);

// Runs every statement of the script in order; raises EDatabaseError with the engine's text at the
// first failure. Named parameters (:name) are bound from params in each statement that uses them.
void RunSqlScript(TSqlConnection &connection, const QString &script, const QVariantMap &params = {});

// The same inside one transaction: a failure rolls back every statement and reaches the caller.
void RunSqlScriptInTransaction(TSqlConnection &connection, const QString &script, const QVariantMap &params = {});
