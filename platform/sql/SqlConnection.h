#pragma once

// A connection to one SQLite database file through Qt SQL (QSQLITE).
//
// The connection opens on demand: the first data set that opens, or the first
// statement run on it, connects. A missing database file is created (owner read
// and write only) and handed to the creation hook, which lays out the schema.
// Every data set made on the connection registers itself, so that the
// connection can close what is still open when the program shuts down.
//
// Every text column of the program's databases compares and sorts with the
// collation "PL": letter case ignored and Polish letters in their alphabet
// order (ł after l, ś after s, "Łukasz" equal to "ŁUKASZ"). It is registered on
// every connection as it opens.

#include "platform/rtl/Exception.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <vector>

class TDataSet;

// One column of a table as the engine declares it.
struct TColumnInfo
{
    QString name;         // as declared
    QString declaredType; // upper case, e.g. "CHAR(22)", "INTEGER", "LOGICAL"
    int width = 0;        // the n of CHAR(n) / VARCHAR(n), 0 for other types
    bool notNull = false;
    QString defaultSql; // the DEFAULT expression as SQL text, empty when none
    bool primaryKey = false;
};

class TSqlConnection
{
public:
    // Called once, inside a transaction, right after a missing database file was created.
    using CreateHook = std::function<void(TSqlConnection &)>;

    // name: the connection's component name (queries refer to it); filePath: the database file.
    TSqlConnection(QString name, QString filePath, CreateHook onCreate = {});
    ~TSqlConnection(); // closes the connection and detaches every data set still bound to it
    TSqlConnection(const TSqlConnection &) = delete;
    TSqlConnection &operator=(const TSqlConnection &) = delete;

    const QString &Name() const { return m_name; }
    const QString &FilePath() const { return m_filePath; }
    // Points the closed connection at another file.
    void SetFilePath(const QString &filePath);

    bool IsConnected() const;
    // Connects (creating a missing file first); does nothing when connected.
    void Open();
    // Closes every registered data set, then the connection.
    void Close();
    // Closes the registered data sets from the last made to the first.
    void CloseDataSets();

    // The Qt database, connected.
    QSqlDatabase Database();

    // Runs one statement with the values bound in order to its positional (?) parameters and
    // returns the executed query for reading its rows (forward only); raises EDatabaseError with
    // the engine's text on failure.
    QSqlQuery Run(const QString &sql, const QVariantList &params = {});
    // The same with named parameters (:name), each bound from params (a missing one raises).
    QSqlQuery RunNamed(const QString &sql, const QVariantMap &params);
    // Runs one statement, as Run, dropping any rows.
    void Exec(const QString &sql, const QVariantList &params = {});
    // Runs one statement and returns the first column of its first row (invalid when no row).
    QVariant SelectValue(const QString &sql, const QVariantList &params = {});

    // Transactions; Commit and Rollback do nothing when no transaction is open.
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const { return m_inTransaction; }

    // Tables and their columns, read from the engine's catalogue.
    bool TableExists(const QString &table);
    std::vector<TColumnInfo> Columns(const QString &table);

    // Bookkeeping of the data sets bound to the connection (done by TDataSet itself).
    void Register(TDataSet *dataSet);
    void Unregister(TDataSet *dataSet);
    int DataSetCount() const { return static_cast<int>(m_dataSets.size()); }

private:
    void RegisterFunctions();

    QString m_name;
    QString m_filePath;
    QString m_qtName; // unique name of the Qt connection
    CreateHook m_onCreate;
    bool m_inTransaction = false;
    std::vector<TDataSet *> m_dataSets;
};

// What a column holds, told by its declared type: LOGICAL/BOOLEAN, any type with INT, DATE or TIME,
// CHAR/TEXT/CLOB/MEMO, BLOB/IMAGE, anything else.
enum class TColumnKind { Other, Logical, Integer, DateTime, Text, Blob };
TColumnKind ColumnKindOf(const QString &declaredType);

// The n of a declared type "CHAR(n)" / "VARCHAR(n)"; 0 for a type without a width.
int DeclaredWidth(const QString &declaredType);

// The engine's error as an EDatabaseError (its own text, or the driver's when it gives none).
EDatabaseError SqlError(const class QSqlError &error);
