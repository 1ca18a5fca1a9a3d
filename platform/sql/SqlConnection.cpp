/*
 * Wraps one uniquely named Qt SQL connection to a SQLite file. Open makes a missing file, or
 * treats a zero-length one as new, then connects, registers the "PL" collation and the cache size.
 * For a new file it runs the creation hook in a transaction and removes the file when that fails.
 * Database() opens on demand, so Run, RunNamed, Exec, SelectValue, StartTransaction and Commit all
 * connect first. m_inTransaction tracks the single open transaction, and Close rolls it back after
 * closing every registered data set.
 */
#include "platform/sql/SqlConnection.h"

#include "platform/sql/PolishCollation.h"
#include "platform/sql/SqlDataSet.h"
#include "platform/sql/SqlScript.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace {

// The collation "PL": SQLite hands both texts in UTF-8, as it stores them, with their byte
// lengths, so that no comparison converts or copies them.
int PolishCollationCompare(void *, int length1, const void *text1, int length2, const void *text2)
{
    // The context pointer is unused; it is registered as nullptr.
    return ComparePolishUtf8(static_cast<const char *>(text1), length1, static_cast<const char *>(text2), length2);
}

} // namespace

// Takes the first number inside the parentheses: "CHAR(22)" gives 22, "NUMERIC(10,2)" gives 10,
// and "INTEGER" or "CHAR(x)" give 0.
int DeclaredWidth(const QString &declaredType)
{
    const qsizetype open = declaredType.indexOf(QLatin1Char('('));
    if (open < 0)
        return 0;
    const qsizetype close = declaredType.indexOf(QLatin1Char(')'), open);
    bool ok = false;
    const int width = declaredType.mid(open + 1, close - open - 1).split(QLatin1Char(',')).first().trimmed().toInt(&ok);
    return ok ? width : 0;
}

// Tests run in order and the first match wins: "BOOLEAN" is Logical before any other test,
// "BIGINT" is Integer, and "TIMESTAMP" is DateTime through TIME.
TColumnKind ColumnKindOf(const QString &declaredType)
{
    const QString type = declaredType.toUpper();
    if (type.startsWith(QLatin1String("LOGICAL")) || type.startsWith(QLatin1String("BOOL")))
        return TColumnKind::Logical;
    if (type.contains(QLatin1String("INT")))
        return TColumnKind::Integer;
    if (type.contains(QLatin1String("DATE")) || type.contains(QLatin1String("TIME")))
        return TColumnKind::DateTime;
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT")) ||
        type.contains(QLatin1String("CLOB")) || type.contains(QLatin1String("MEMO")))
        return TColumnKind::Text;
    if (type.contains(QLatin1String("BLOB")) || type.contains(QLatin1String("IMAGE")))
        return TColumnKind::Blob;
    return TColumnKind::Other;
}

// Prefers the engine's own message, then the driver's, then a fixed text, so the exception never
// carries an empty message.
EDatabaseError SqlError(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (text.isEmpty())
        text = QStringLiteral("nieznany błąd bazy danych");
    return EDatabaseError(text);
}

TSqlConnection::TSqlConnection(QString name, QString filePath, CreateHook onCreate)
    : m_name(std::move(name)), m_filePath(std::move(filePath)), m_onCreate(std::move(onCreate))
{
    // Qt keeps connections in a process-wide table by name; the counter keeps two connections with
    // the same component name apart, e.g. "DB#1" and "DB#2".
    static std::atomic<int> serial{0};
    m_qtName = QStringLiteral("%1#%2").arg(m_name).arg(++serial);
}

TSqlConnection::~TSqlConnection()
{
    // The loop below walks a copy, so it stays valid even if detaching a data set changes
    // m_dataSets.
    CloseDataSets();
    // The data sets may outlive the connection; they must not call back into it.
    for (TDataSet *dataSet : std::vector<TDataSet *>(m_dataSets))
        dataSet->DetachConnection();
    m_dataSets.clear();
    Close();
}

void TSqlConnection::SetFilePath(const QString &filePath)
{
    // The Qt connection already holds the old file name, so the path may change only while closed.
    if (IsConnected())
        throw EDatabaseError(QStringLiteral("nie można zmienić pliku otwartej bazy danych"));
    m_filePath = filePath;
}

bool TSqlConnection::IsConnected() const
{
    return QSqlDatabase::contains(m_qtName) && QSqlDatabase::database(m_qtName, false).isOpen();
}

void TSqlConnection::Open()
{
    if (IsConnected())
        return;

    // A missing file is made first, readable and writable by its owner only; the engine keeps
    // those permissions for its journal files too.
    bool created = false;
    const QFileInfo info(m_filePath);
    // created is what later makes a failed open or layout delete the file; only files this call
    // made or found empty are ever removed.
    if (info.exists() && info.isFile() && info.size() == 0) {
        // An empty file is what a start interrupted before laying out the tables leaves
        // behind; it holds nothing, so it is laid out like a missing one.
        QFile::setPermissions(m_filePath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        created = true;
    } else if (!info.exists()) {
        QFile file(m_filePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw EDatabaseError(
                QStringLiteral("nie można utworzyć pliku bazy danych %1: %2").arg(m_filePath, file.errorString()));
        created = true;
    }

    {
        // The braces limit this QSqlDatabase copy, because removeDatabase must run after every
        // copy is gone; db is reset below for the same reason.
        QSqlDatabase db = QSqlDatabase::contains(m_qtName)
                              ? QSqlDatabase::database(m_qtName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_qtName);
        db.setDatabaseName(m_filePath);
        if (!db.open()) {
            const EDatabaseError error = SqlError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_qtName);
            if (created)
                QFile::remove(m_filePath);
            throw error;
        }
    }
    RegisterFunctions();

    // The hook runs only for a file found missing or empty, never for an existing database.
    if (created && m_onCreate) {
        try {
            StartTransaction();
            m_onCreate(*this);
            Commit();
        } catch (...) {
            // A database that could not be laid out is not left behind: the next start tries again.
            Rollback();
            Close();
            QFile::remove(m_filePath);
            throw;
        }
    }
}

void TSqlConnection::RegisterFunctions()
{
    const QVariant handle = QSqlDatabase::database(m_qtName, false).driver()->handle();
    // The driver handle is a QVariant holding a sqlite3*; its type name is checked before the cast
    // below.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EDatabaseError(QStringLiteral("sterownik bazy danych nie udostępnia połączenia SQLite"));
    sqlite3 *db = *static_cast<sqlite3 *const *>(handle.constData());
    // SQLITE_UTF8 makes SQLite pass texts as UTF-8, which is what ComparePolishUtf8 reads.
    if (sqlite3_create_collation_v2(db, "PL", SQLITE_UTF8, nullptr, &PolishCollationCompare, nullptr) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    // A page cache of 32 MB: a sort of some hundred thousand rows (the print grid's, by a
    // name) stays in memory instead of spilling into temporary files.
    if (sqlite3_exec(db, "PRAGMA cache_size = -32768", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw EDatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
}

void TSqlConnection::Close()
{
    CloseDataSets();
    if (!QSqlDatabase::contains(m_qtName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
        // An open transaction is rolled back rather than left to the engine at close.
        if (m_inTransaction)
            db.rollback();
        db.close();
    }
    m_inTransaction = false;
    QSqlDatabase::removeDatabase(m_qtName);
}

void TSqlConnection::CloseDataSets()
{
    // Last registered is closed first.
    for (auto it = m_dataSets.rbegin(); it != m_dataSets.rend(); ++it)
        (*it)->Close();
}

QSqlDatabase TSqlConnection::Database()
{
    Open();
    return QSqlDatabase::database(m_qtName, false);
}

QSqlQuery TSqlConnection::Run(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(Database());
    // Forward-only lets the driver skip keeping rows already read.
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlError(query.lastError());
    for (const QVariant &value : params)
        query.addBindValue(value);
    if (!query.exec())
        throw SqlError(query.lastError());
    return query;
}

QSqlQuery TSqlConnection::RunNamed(const QString &sql, const QVariantMap &params)
{
    QSqlQuery query(Database());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw SqlError(query.lastError());
    // Every name found in the SQL must have a value; entries of params the SQL does not use are
    // ignored.
    for (const QString &name : ParameterNames(sql)) {
        if (!params.contains(name))
            throw EDatabaseError(QStringLiteral("brak wartości parametru %1").arg(name));
        query.bindValue(QLatin1Char(':') + name, params.value(name));
    }
    if (!query.exec())
        throw SqlError(query.lastError());
    return query;
}

void TSqlConnection::Exec(const QString &sql, const QVariantList &params)
{
    Run(sql, params);
}

QVariant TSqlConnection::SelectValue(const QString &sql, const QVariantList &params)
{
    QSqlQuery query = Run(sql, params);
    // Only "no row" gives an invalid QVariant; TableExists relies on this.
    return query.next() ? query.value(0) : QVariant();
}

void TSqlConnection::StartTransaction()
{
    QSqlDatabase db = Database();
    if (m_inTransaction)
        throw EDatabaseError(QStringLiteral("transakcja jest już otwarta"));
    if (!db.transaction())
        throw SqlError(db.lastError());
    m_inTransaction = true;
}

void TSqlConnection::Commit()
{
    if (!m_inTransaction)
        return;
    QSqlDatabase db = Database();
    // The flag stays set when commit fails, so a later Rollback still undoes the transaction.
    if (!db.commit())
        throw SqlError(db.lastError());
    m_inTransaction = false;
}

void TSqlConnection::Rollback()
{
    if (!m_inTransaction)
        return;
    // The flag is cleared first and the connection is looked up without Open, so rolling back
    // never reconnects a closed database.
    m_inTransaction = false;
    QSqlDatabase db = QSqlDatabase::database(m_qtName, false);
    db.rollback();
}

bool TSqlConnection::TableExists(const QString &table)
{
    // NOCASE lets "Towary" find a table declared as "TOWARY".
    return SelectValue(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                       {table})
        .isValid();
}

std::vector<TColumnInfo> TSqlConnection::Columns(const QString &table)
{
    // "notnull" is quoted because it is an SQL keyword.
    QSqlQuery query =
        Run(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"), {table});
    std::vector<TColumnInfo> columns;
    while (query.next()) {
        TColumnInfo info;
        info.name = query.value(0).toString();
        // Upper-cased before DeclaredWidth and ColumnKindOf read it.
        info.declaredType = query.value(1).toString().toUpper();
        info.width = DeclaredWidth(info.declaredType);
        info.notNull = query.value(2).toInt() != 0;
        // A column without DEFAULT reports NULL, kept here as an empty string.
        info.defaultSql = query.value(3).isNull() ? QString() : query.value(3).toString();
        info.primaryKey = query.value(4).toInt() != 0;
        columns.push_back(info);
    }
    return columns;
}

void TSqlConnection::Register(TDataSet *dataSet)
{
    m_dataSets.push_back(dataSet);
}

void TSqlConnection::Unregister(TDataSet *dataSet)
{
    // Removes every entry of the pointer; an unknown pointer leaves the list unchanged.
    m_dataSets.erase(std::remove(m_dataSets.begin(), m_dataSets.end(), dataSet), m_dataSets.end());
}
