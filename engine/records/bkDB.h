#pragma once

// The program's one link to its local database "data_200.add": the connection,
// the factories of table and query objects, the statement runner and the upgrade
// of the database structure to the columns this release uses.
//
// The connection has no user name or password: the embedded engine keeps no
// accounts, and the file (created owner read/write only) is protected by its
// permissions. A missing file is created with the four tables, settings scheme 1
// and the delete rules.
//
// Lifetime: everything here lives from first use until ShutdownDatabase(), which the
// program calls once its windows are gone and before the Qt application object goes:
// it destroys the shared record instances (see SharedInstance in bkActiveRecord.h),
// closes every table and query still bound to the connection, and closes the connection.

#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlTable.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// The file name of the database, looked up in the process's current directory.
inline constexpr const char *DatabaseFileName = "data_200.add";
// The connection's component name.
inline constexpr const char *ConnectionName = "data_200";

// The connection, made on first use; it connects when the first table or query opens.
TSqlConnection &Connection();
// Points the (closed) connection at another database file; an empty path means the default,
// "data_200.add" in the current directory. For tests and tools.
void SetDatabaseFile(const QString &path);

// New, closed table objects on data_201 (pools), data_202 (profiles), data_203 (providers),
// data_209 (settings schemes), each named after its table and the next counter value
// ("data_2013"). The caller owns, opens and frees them.
std::unique_ptr<TSqlTable> CreatePulaTable();
std::unique_ptr<TSqlTable> CreateProfilTable();
std::unique_ptr<TSqlTable> CreateSwiadczTable();
std::unique_ptr<TSqlTable> CreateUstawieniaTable();

// A new, closed query named "query" + the next counter value, on the connection, with the SQL
// text given (one line, or a copy of the lines). The caller owns it; bind every value that
// comes from outside with SetParam.
std::unique_ptr<TSqlQuery> CreateQuery(const QString &sql);
std::unique_ptr<TSqlQuery> CreateQueryFromList(const QStringList &lines);

// Runs the query's text as a script of statements; any result rows are dropped.
void ExecuteQuery(TSqlQuery &query);

// The columns of the four tables as the database holds them: table name (lower case) ->
// column name (lower case) -> declared width (0 for columns without one).
using TDatabaseLayout = QMap<QString, QMap<QString, int>>;

// Reads the layout of data_201, data_202, data_203 and data_209, each through a table object
// (a missing table raises the engine's EDatabaseError).
TDatabaseLayout ReadDatabaseLayout();

// The statements that bring a database of the given layout up to date, in the order they run;
// empty when it is current.
QStringList UpgradeStatements(const TDatabaseLayout &layout);

// The rows of the pool table's partial index on the pools whose stop may lie in another series
// than their start (stored before such pools were refused). No kind keeps a constant part
// longer than 13 digits, so a stop that shares its first 13 digits with its start and goes on
// with a digit (or ends there) lies in the start's series; the index holds every other pool:
// those ending in another series and the few whose serial changes its leading digits within
// the first 13. A query reads the index only when its condition repeats this one word for word.
inline constexpr char PoolStopElsewhere[] =
    "(substr(stop, 1, 13) <> substr(start, 1, 13) OR substr(stop, 14, 1) >= ':')";

// The statements that add the indexes of the pool table that the database lacks: on start and
// stop, on stop, on the pools whose stop lies elsewhere (the overlap check), printed (the print
// grid) and idProfil (a profile's pools). They run after the column statements, in the same
// transaction.
QStringList IndexStatements();

// Shows the upgrade notice and keeps it up for as long as the returned object lives (the
// program passes ShowStructConvNotice of bkStructConvInfo.h).
using TUpgradeNotice = std::function<std::unique_ptr<QObject>()>;

// Brings the database up to date (the column statements, then the index statements): with statements to run, shows the
// notice (when one is given) while they run in one transaction (a failure rolls them all back and reaches the caller as
// EDatabaseError).
void UpgradeDatabase(const TUpgradeNotice &notice = {});

// Destroys the shared record instances, closes the tables and queries still bound to the
// connection, and closes it. The next use starts afresh (default file, new connection).
void ShutdownDatabase();
