/*
 * Creates, opens and upgrades the program's database through one connection that is made on first
 * use. SchemaStatements describes a new database, and UpgradeStatements brings an older one up to
 * date. Both take the font sizes, the form-line positions and the pool indexes from the same
 * tables. Table and query objects come from factories that name them with one counter, kept in the
 * module state with the connection and the file path. UpgradeDatabase runs the column and index
 * statements as one transaction, and ShutdownDatabase destroys the shared records before dropping
 * the connection.
 */
#include "engine/records/bkDB.h"

#include "engine/records/bkActiveRecord.h"
#include "platform/sql/SqlScript.h"

#include <array>

namespace {

// The font groups of a settings scheme: default size of item 01 to 10.
constexpr std::array<int, 10> FontSizes{25, 12, 14, 14, 18, 18, 18, 12, 18, 18};

// One form line: the scheme column that stores it and its default position.
struct FormLine
{
    // Pasted unquoted as a column name into both the CREATE TABLE and the upgrade statements.
    const char *column;
    int position;
};
// Positions of the form lines, per mille of the blank.
constexpr std::array<FormLine, 9> FormLines{{{"LiniaPacjentGora", 220},
                                             {"LiniaNfzDol", 300},
                                             {"LiniaPacjentDol", 374},
                                             {"LiniaLekiGora", 395},
                                             {"LiniaLekiWysokosc", 60},
                                             {"LiniaLekarzGora", 840},
                                             {"LiniaDatySrodek", 910},
                                             {"LiniaNfzPion", 346},
                                             {"LiniaSrodekDatyLekarz", 230}}};

// One index of data_201; its strings go into the SQL text as they are.
struct PoolIndex
{
    const char *name;
    const char *columns;
    const char *where = nullptr; // the rows a partial index holds; all rows when null
};
// Indexes of the pool table. Numbers are digits, so start and stop sort alike in every
// collation: the binary one lets the overlap check compare them without calling back. The
// overlap check reads the pools by start, by stop, and those whose stop may lie in another
// series than their start by start.
constexpr std::array<PoolIndex, 5> PoolIndexes{
    {{"data_201_start", "start COLLATE BINARY, stop COLLATE BINARY"},
     {"data_201_stop", "stop COLLATE BINARY, start COLLATE BINARY"},
     {"data_201_stopelsewhere", "start COLLATE BINARY, stop COLLATE BINARY", PoolStopElsewhere},
     {"data_201_printed", "printed"},
     {"data_201_idprofil", "idProfil"}}};

QString CreateIndexStatement(const PoolIndex &index)
{
    // data_201_printed gives "CREATE INDEX IF NOT EXISTS data_201_printed ON data_201 (printed);",
    // while data_201_stopelsewhere gets " WHERE " and the PoolStopElsewhere condition after its
    // columns. IF NOT EXISTS lets the statement run where the index already exists.
    const QString where = index.where ? QStringLiteral(" WHERE ") + QLatin1String(index.where) : QString();
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON data_201 (%2)%3;")
        .arg(QLatin1String(index.name), QLatin1String(index.columns), where);
}

QString Two(int n)
{
    // Pads to two digits with a leading zero: Two(3) is "03", Two(10) is "10". The width is a
    // minimum, which suits the 1 to 10 the loops pass.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The schema of a new database: the four tables in the current layout, settings scheme 1, and the
// rules that refuse to delete a row still in use.
QStringList SchemaStatements()
{
    QStringList statements;
    // data_201 comes first because the index statements that follow refer to it.
    statements << QStringLiteral("CREATE TABLE data_201 ("
                                 "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "idProfil INTEGER, "
                                 "start CHAR(22) COLLATE PL, "
                                 "stop CHAR(22) COLLATE PL, "
                                 "timeImport TIMESTAMP, "
                                 "timePrint TIMESTAMP, "
                                 "lastPrinted CHAR(22) COLLATE PL, "
                                 "opis CHAR(30) COLLATE PL, "
                                 "printed LOGICAL NOT NULL DEFAULT 0, "
                                 "rodzaj INTEGER DEFAULT 5)");
    // All five pool indexes, so IndexStatements finds none missing on a new database.
    for (const PoolIndex &index : PoolIndexes)
        statements << CreateIndexStatement(index);
    statements << QStringLiteral("CREATE TABLE data_202 ("
                                 "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                 "idSwiadcz INTEGER, "
                                 "idUstaw INTEGER, "
                                 "nazwa CHAR(60) COLLATE PL UNIQUE, "
                                 "pesel CHAR(11) COLLATE PL, "
                                 "daneId CHAR(100) COLLATE PL, "
                                 "daneId1 CHAR(100) COLLATE PL, "
                                 "daneId2 CHAR(30) COLLATE PL, "
                                 "drDaneId INTEGER DEFAULT 1, "
                                 "drDaneId1 INTEGER DEFAULT 1, "
                                 "drDaneId2 INTEGER DEFAULT 1, "
                                 "drpieleg INTEGER DEFAULT 0, "
                                 "drnrtelefonu INTEGER DEFAULT 0, "
                                 "nrtelefonu CHAR(40) COLLATE PL)");
    QString providers = QStringLiteral("CREATE TABLE data_203 ("
                                       "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "idUstaw INTEGER, "
                                       "akronim CHAR(40) COLLATE PL UNIQUE, "
                                       "umowa CHAR(60) COLLATE PL, "
                                       "symbolNFZ CHAR(2) COLLATE PL, "
                                       "regon CHAR(15) COLLATE PL, "
                                       "pogrubienie CHAR(10) COLLATE PL, "
                                       "italic CHAR(10) COLLATE PL, "
                                       "logotyp BLOB");
    // Appends linia1 to linia8, each CHAR(100).
    for (int i = 1; i <= 8; ++i)
        providers += QStringLiteral(", linia%1 CHAR(100) COLLATE PL").arg(i);
    statements << providers + QLatin1Char(')');

    QString schemes = QStringLiteral("CREATE TABLE data_209 ("
                                     "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                     "nazwa CHAR(60) COLLATE PL UNIQUE, "
                                     "wzorrecepty CHAR(16) DEFAULT '2011-12-23' COLLATE PL, "
                                     "czcionkanazwa CHAR(30) COLLATE PL, "
                                     "czcionkarozmiar INTEGER DEFAULT 100, "
                                     "pogrubstale LOGICAL NOT NULL DEFAULT 0, "
                                     "ramkiwewn INTEGER, "
                                     "ramkiwewnprzeryw INTEGER DEFAULT 0, "
                                     "ramkiwewnwl LOGICAL NOT NULL DEFAULT 1, "
                                     "ramkilekiwl LOGICAL NOT NULL DEFAULT 1, "
                                     "peselkratki LOGICAL NOT NULL DEFAULT 0, "
                                     "regonDrukuj INTEGER DEFAULT 0, "
                                     "nrPrawaDrukuj INTEGER DEFAULT 0, "
                                     "linieciecia INTEGER, "
                                     "podpistekst CHAR(200) DEFAULT 'Dane podmiotu drukującego' COLLATE PL, "
                                     "miasto CHAR(60) COLLATE PL, "
                                     "uprawnienia CHAR(2) DEFAULT '' COLLATE PL, "
                                     "przewlekle CHAR(2) DEFAULT '' COLLATE PL, "
                                     "podpislogo BLOB, "
                                     "szerokosc INTEGER, "
                                     "wysokosc INTEGER");
    // Three groups of ten columns follow: czcionka01 to czcionka10 (default 'Arial'), pogrub01 to
    // pogrub10 (default 0) and czcionkarozmiar01 to czcionkarozmiar10.
    for (int i = 1; i <= 10; ++i)
        schemes += QStringLiteral(", czcionka%1 CHAR(30) DEFAULT 'Arial' COLLATE PL").arg(Two(i));
    for (int i = 1; i <= 10; ++i)
        schemes += QStringLiteral(", pogrub%1 LOGICAL NOT NULL DEFAULT 0").arg(Two(i));
    // The first arg fills %1 with the padded number, the second fills %2 with the size in order,
    // so czcionkarozmiar01 defaults to 25 and czcionkarozmiar02 to 12.
    for (int i = 1; i <= 10; ++i)
        schemes += QStringLiteral(", czcionkarozmiar%1 INTEGER DEFAULT %2").arg(Two(i)).arg(FontSizes[i - 1]);
    schemes += QStringLiteral(", stopkapolozenie INTEGER DEFAULT 0");
    // One column per form line, e.g. "LiniaPacjentGora INTEGER DEFAULT 220".
    for (const FormLine &line : FormLines)
        schemes += QStringLiteral(", %1 INTEGER DEFAULT %2").arg(QLatin1String(line.column)).arg(line.position);
    statements << schemes + QLatin1Char(')');

    // Scheme 1, the default scheme: a blank 99 x 210 mm that prints correctly as it is.
    QStringList columns{QStringLiteral("id"),
                        QStringLiteral("nazwa"),
                        QStringLiteral("wzorrecepty"),
                        QStringLiteral("czcionkanazwa"),
                        QStringLiteral("czcionkarozmiar"),
                        QStringLiteral("pogrubstale"),
                        QStringLiteral("ramkiwewn"),
                        QStringLiteral("ramkiwewnprzeryw"),
                        QStringLiteral("ramkiwewnwl"),
                        QStringLiteral("ramkilekiwl"),
                        QStringLiteral("peselkratki"),
                        QStringLiteral("regonDrukuj"),
                        QStringLiteral("nrPrawaDrukuj"),
                        QStringLiteral("linieciecia"),
                        QStringLiteral("podpistekst"),
                        QStringLiteral("miasto"),
                        QStringLiteral("uprawnienia"),
                        QStringLiteral("przewlekle"),
                        QStringLiteral("szerokosc"),
                        QStringLiteral("wysokosc"),
                        QStringLiteral("stopkapolozenie")};
    // Pairs with columns by position. Both lists hold 21 entries here, and the loops below append
    // 30 (three per font group) and 9 (form lines) to each, so every change to one list needs the
    // same change in the other. String values carry their own SQL quotes because the text is
    // pasted into the statement, not bound.
    QStringList values{QStringLiteral("1"),
                       QStringLiteral("'domyślny'"),
                       QStringLiteral("'2011-12-23'"),
                       QStringLiteral("'Liberation Sans'"),
                       QStringLiteral("100"),
                       QStringLiteral("1"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("1"),
                       QStringLiteral("1"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       QStringLiteral("'Dane podmiotu drukującego'"),
                       QStringLiteral("''"),
                       QStringLiteral("''"),
                       QStringLiteral("''"),
                       QStringLiteral("99"),
                       QStringLiteral("210"),
                       QStringLiteral("0")};
    for (int i = 1; i <= 10; ++i) {
        // Group i adds its font name, bold flag and size columns in this order, matched by the
        // three values on the next line.
        columns << QStringLiteral("czcionka%1").arg(Two(i)) << QStringLiteral("pogrub%1").arg(Two(i))
                << QStringLiteral("czcionkarozmiar%1").arg(Two(i));
        values << QStringLiteral("'Liberation Sans'") << QStringLiteral("0") << QString::number(FontSizes[i - 1]);
    }
    for (const FormLine &line : FormLines) {
        columns << QLatin1String(line.column);
        values << QString::number(line.position);
    }
    // The row gets id 1 explicitly, the id the data_209 trigger below refuses to delete. Its font
    // columns hold 'Liberation Sans' in place of the column default 'Arial'.
    statements << QStringLiteral("INSERT INTO data_209 (%1) VALUES (%2)")
                      .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));

    // Delete rules. The refusal text follows "@@@" and ends with a full stop.
    statements << QStringLiteral(
        "CREATE TRIGGER data_209_usun BEFORE DELETE ON data_209 BEGIN "
        "SELECT RAISE(ABORT, '@@@Nie można usunąć domyślnego schematu ustawień.') WHERE OLD.id = 1; "
        "SELECT RAISE(ABORT, '@@@Nie można usunąć schematu ustawień, którego używa profil lub świadczeniodawca.') "
        "WHERE EXISTS (SELECT 1 FROM data_202 WHERE idUstaw = OLD.id) "
        "OR EXISTS (SELECT 1 FROM data_203 WHERE idUstaw = OLD.id); "
        "END");
    // Each trigger raises only when its WHERE holds. RAISE(ABORT) stops the DELETE, and
    // TActiveRecord::Delete passes the text through CutRefusalText. On data_209 the id 1 test
    // comes first, so the default scheme always gets that message. Here a provider still named by
    // a profile's idSwiadcz stays.
    statements << QStringLiteral(
        "CREATE TRIGGER data_203_usun BEFORE DELETE ON data_203 BEGIN "
        "SELECT RAISE(ABORT, '@@@Nie można usunąć świadczeniodawcy, do którego należą profile.') "
        "WHERE EXISTS (SELECT 1 FROM data_202 WHERE idSwiadcz = OLD.id); "
        "END");
    // A profile still named by a pool's idProfil stays.
    statements << QStringLiteral("CREATE TRIGGER data_202_usun BEFORE DELETE ON data_202 BEGIN "
                                 "SELECT RAISE(ABORT, '@@@Nie można usunąć profilu, do którego należą pule numerów.') "
                                 "WHERE EXISTS (SELECT 1 FROM data_201 WHERE idProfil = OLD.id); "
                                 "END");
    // Tables, then indexes, the default row and triggers; each later statement needs a table made
    // earlier.
    return statements;
}

void CreateSchema(TSqlConnection &connection)
{
    // Each statement runs on its own, in list order. This is the builder handed to the connection
    // in Connection().
    for (const QString &statement : SchemaStatements())
        connection.Exec(statement);
}

// The module's state: the connection, the file it points at and the name counter.
struct DatabaseModule
{
    // Made on the first call of Connection() and reset by ShutdownDatabase.
    std::unique_ptr<TSqlConnection> connection;
    // Empty means the default file; SetDatabaseFile sets it.
    QString filePath;
    // Shared by tables and queries: the first CreatePulaTable gives "data_2011", and a CreateQuery
    // after it gives "query2". ShutdownDatabase does not reset it.
    int counter = 1;
};

DatabaseModule &Module()
{
    // A function-local static, made on first use.
    static DatabaseModule module;
    return module;
}

QString NextName(const QString &prefix)
{
    // Post-increment: hands out the current value, then moves on.
    return prefix + QString::number(Module().counter++);
}

// The file the connection opens: the one set, or the default in the current directory.
QString DatabaseFilePath(const QString &path)
{
    // A relative name, so it is resolved against the current directory.
    return path.isEmpty() ? QString::fromLatin1(DatabaseFileName) : path;
}

std::unique_ptr<TSqlTable> CreateTable(const QString &table)
{
    // Connection() makes the connection if needed, so a table factory alone brings it into being.
    return std::make_unique<TSqlTable>(&Connection(), table, NextName(table));
}

} // namespace

TSqlConnection &Connection()
{
    DatabaseModule &module = Module();
    // After ShutdownDatabase the next call makes a fresh connection on the stored path, which is
    // the default unless SetDatabaseFile has run since.
    if (!module.connection)
        module.connection = std::make_unique<TSqlConnection>(QString::fromLatin1(ConnectionName),
                                                             DatabaseFilePath(module.filePath), &CreateSchema);
    return *module.connection;
}

void SetDatabaseFile(const QString &path)
{
    DatabaseModule &module = Module();
    // Stored first, so a connection made later also uses it.
    module.filePath = path;
    if (module.connection)
        module.connection->SetFilePath(DatabaseFilePath(path));
}

std::unique_ptr<TSqlTable> CreatePulaTable()
{
    return CreateTable(QStringLiteral("data_201"));
}

std::unique_ptr<TSqlTable> CreateProfilTable()
{
    return CreateTable(QStringLiteral("data_202"));
}

std::unique_ptr<TSqlTable> CreateSwiadczTable()
{
    return CreateTable(QStringLiteral("data_203"));
}

std::unique_ptr<TSqlTable> CreateUstawieniaTable()
{
    return CreateTable(QStringLiteral("data_209"));
}

std::unique_ptr<TSqlQuery> CreateQuery(const QString &sql)
{
    return CreateQueryFromList(QStringList{sql});
}

std::unique_ptr<TSqlQuery> CreateQueryFromList(const QStringList &lines)
{
    // Named from the shared counter, e.g. "query2".
    auto query = std::make_unique<TSqlQuery>(&Connection(), NextName(QStringLiteral("query")));
    query->SetSql(lines);
    return query;
}

void ExecuteQuery(TSqlQuery &query)
{
    query.ExecSql();
}

TDatabaseLayout ReadDatabaseLayout()
{
    TDatabaseLayout layout;
    // The four factories in turn; each call also advances the name counter.
    for (auto factory : {&CreatePulaTable, &CreateProfilTable, &CreateSwiadczTable, &CreateUstawieniaTable}) {
        std::unique_ptr<TSqlTable> table = factory();
        table->Open();
        // operator[] adds the table's entry. Keys are lower-cased so that lookups in
        // UpgradeStatements match whatever case the engine reports.
        QMap<QString, int> &columns = layout[table->TableName().toLower()];
        // Maps each field to its declared width; the table is then closed and freed at the end of
        // the iteration.
        for (int i = 0; i < table->FieldCount(); ++i)
            columns.insert(table->FieldName(i).toLower(), table->ColumnWidth(table->FieldName(i)));
        table->Close();
    }
    return layout;
}

QStringList UpgradeStatements(const TDatabaseLayout &layout)
{
    // value() on a missing table yields an empty map, so has is false and width is 0. Column names
    // are lower-cased before the lookup, so "drDaneId" and "ramkiLekiWl" match as written.
    const auto has = [&](const char *table, const char *column) {
        return layout.value(QLatin1String(table)).contains(QString::fromLatin1(column).toLower());
    };
    const auto width = [&](const char *table, const char *column) {
        return layout.value(QLatin1String(table)).value(QString::fromLatin1(column).toLower(), 0);
    };
    // The steps join one script in this order, and later steps rely on earlier ones: step 11
    // alters rodzaj, which step 5 adds when it is missing, and step 15 widens podpistekst after
    // step 2.
    QStringList s;

    // 1
    if (!has("data_202", "drDaneId")) {
        // Only drDaneId is tested; all three columns are added together.
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN drdaneid  INTEGER DEFAULT '") + QString::number(1) +
                 QStringLiteral("';");
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN drdaneid1 INTEGER DEFAULT '") + QString::number(1) +
                 QStringLiteral("';");
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN drdaneid2 INTEGER DEFAULT '") + QString::number(1) +
                 QStringLiteral("';");
    }
    // 2
    if (has("data_209", "podpistekst") && width("data_209", "podpistekst") < 100)
        s << QStringLiteral("ALTER TABLE data_209 ALTER COLUMN podpistekst podpistekst CHAR(100);");
    // 3
    if (!has("data_209", "ramkiwewnwl")) {
        // Each column is added with a default and then set on every existing row; the later steps
        // follow the same pattern.
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN ramkiwewnwl LOGICAL DEFAULT 'True';");
        s << QStringLiteral("UPDATE data_209 SET ramkiwewnwl=True;");
    }
    // 4
    if (!has("data_209", "czcionkarozmiar")) {
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN czcionkarozmiar INTEGER DEFAULT '100';");
        s << QStringLiteral("UPDATE data_209 SET czcionkarozmiar=100;");
    }
    // 5
    if (!has("data_201", "rodzaj")) {
        s << QStringLiteral("ALTER TABLE data_201 ADD COLUMN rodzaj INTEGER DEFAULT '1';");
        s << QStringLiteral("UPDATE data_201 SET rodzaj=1;");
    }
    // 6: a database without the column gets it
    if (!has("data_202", "daneid1"))
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN daneid1 CHAR(100);");
    else if (width("data_202", "daneid1") < 100)
        s << QStringLiteral("ALTER TABLE data_202 ALTER daneid1 daneid1 CHAR(100);");
    // 7
    if (!has("data_209", "przewlekle")) {
        // Keyed on przewlekle alone; uprawnienia and miasto are added with it.
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN przewlekle CHAR(2) DEFAULT '  ';");
        s << QStringLiteral("UPDATE data_209 SET przewlekle=' ' ;");
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN uprawnienia CHAR(2) DEFAULT '  ';");
        s << QStringLiteral("UPDATE data_209 SET uprawnienia='  ' ;");
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN miasto CHAR(60);");
    }
    // 8
    if (!has("data_201", "opis"))
        s << QStringLiteral("ALTER TABLE data_201 ADD COLUMN opis CHAR(30);");
    // 9
    if (!has("data_209", "peselkratki")) {
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN peselkratki LOGICAL DEFAULT 'False';");
        s << QStringLiteral("UPDATE data_209 SET peselkratki=False;");
    }
    // 10: the font group
    if (!has("data_209", "czcionka01")) {
        // Keyed on czcionka01 alone. With wzorrecepty this step gives 62 statements: 2, then 20
        // for each group of ten columns.
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN wzorrecepty CHAR(16) DEFAULT '2011-12-23';");
        s << QStringLiteral("UPDATE data_209 SET wzorrecepty='2011-12-23' ;");
        for (int i = 1; i <= 10; ++i) {
            s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN czcionka%1 CHAR(30) DEFAULT 'Arial';").arg(Two(i));
            s << QStringLiteral("UPDATE data_209 SET czcionka%1='Arial' ;").arg(Two(i));
        }
        for (int i = 1; i <= 10; ++i) {
            s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN pogrub%1 LOGICAL DEFAULT 'False';").arg(Two(i));
            s << QStringLiteral("UPDATE data_209 SET pogrub%1=False ;").arg(Two(i));
        }
        for (int i = 1; i <= 10; ++i) {
            // The same sizes as the new-database schema: czcionkarozmiar01 defaults to 25.
            s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN czcionkarozmiar%1 INTEGER DEFAULT '%2' ;")
                     .arg(Two(i))
                     .arg(FontSizes[i - 1]);
            s << QStringLiteral("UPDATE data_209 SET czcionkarozmiar%1=%2 ;").arg(Two(i)).arg(FontSizes[i - 1]);
        }
    }
    // 11: a database without the columns gets them
    if (!has("data_201", "start") || width("data_201", "start") < 22) {
        // Runs when start is missing or narrower than 22. Each of start and stop is altered if
        // present and added otherwise: a width of 20 gives two ALTERs, while a missing start
        // beside an existing stop gives one ADD and one ALTER. Then rodzaj's default becomes 5, as
        // in the new schema.
        for (const char *column : {"start", "stop"}) {
            if (has("data_201", column))
                s << QStringLiteral("ALTER TABLE data_201 ALTER %1 %1 CHAR(22);").arg(QLatin1String(column));
            else
                s << QStringLiteral("ALTER TABLE data_201 ADD COLUMN %1 CHAR(22);").arg(QLatin1String(column));
        }
        s << QStringLiteral("ALTER TABLE data_201 ALTER rodzaj rodzaj INTEGER DEFAULT '5';");
    }
    // 12
    if (!has("data_203", "regon"))
        s << QStringLiteral("ALTER TABLE data_203 ADD COLUMN regon CHAR(15);");
    else if (width("data_203", "regon") < 15)
        s << QStringLiteral("ALTER TABLE data_203 ALTER regon regon CHAR(15);");
    // 13
    if (!has("data_209", "ramkiwewnprzeryw")) {
        // Keyed on ramkiwewnprzeryw alone; nrPrawaDrukuj and regonDrukuj are added with it.
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN ramkiWewnPrzeryw INTEGER DEFAULT '0';");
        s << QStringLiteral("UPDATE data_209 SET ramkiWewnPrzeryw=0 ;");
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN nrPrawaDrukuj INTEGER DEFAULT '0';");
        s << QStringLiteral("UPDATE data_209 SET nrprawadrukuj=0 ;");
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN regonDrukuj INTEGER DEFAULT '0';");
        s << QStringLiteral("UPDATE data_209 SET regonDrukuj=0 ;");
    }
    // 14: the footer position and the form lines
    if (!has("data_209", "stopkapolozenie")) {
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN stopkapolozenie INTEGER DEFAULT '0';");
        s << QStringLiteral("UPDATE data_209 SET stopkapolozenie=0 ;");
        // Two statements per form line, 18 in all, after the footer column.
        for (const FormLine &line : FormLines) {
            s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN %1 INTEGER DEFAULT '%2';")
                     .arg(QLatin1String(line.column))
                     .arg(line.position);
            s << QStringLiteral("UPDATE data_209 SET %1=%2 ;").arg(QLatin1String(line.column)).arg(line.position);
        }
    }
    // 15
    if (!has("data_209", "ramkiLekiWl")) {
        s << QStringLiteral("ALTER TABLE data_209 ADD COLUMN ramkiLekiWl LOGICAL DEFAULT 'True';");
        s << QStringLiteral("UPDATE data_209 SET ramkiLekiWl=True ;");
        // Keyed on ramkiLekiWl; it also widens podpistekst to 200 with its default text.
        s << QStringLiteral(
            "ALTER TABLE data_209 ALTER COLUMN podpistekst podpistekst CHAR(200) DEFAULT 'Dane podmiotu drukującego';");
    }
    // 16
    if (!has("data_202", "drpieleg")) {
        // Keyed on drpieleg; drnrtelefonu and nrtelefonu come with it.
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN drpieleg INTEGER DEFAULT '") + QString::number(0) +
                 QStringLiteral("';");
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN drnrtelefonu INTEGER DEFAULT '") + QString::number(0) +
                 QStringLiteral("';");
        s << QStringLiteral("ALTER TABLE data_202 ADD COLUMN nrtelefonu CHAR(40);");
    }
    // Empty when every tested column is present and wide enough.
    return s;
}

QStringList IndexStatements()
{
    QStringList statements;
    for (const PoolIndex &index : PoolIndexes) {
        // The name is bound, not pasted, and compared without regard to case, so an index stored
        // under other case counts as present.
        const QVariant found = Connection().SelectValue(
            QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
            {QString::fromLatin1(index.name)});
        // An invalid value means no row came back: the index is missing.
        if (!found.isValid())
            statements << CreateIndexStatement(index);
    }
    return statements;
}

void UpgradeDatabase(const TUpgradeNotice &notice)
{
    // ReadDatabaseLayout raises EDatabaseError on a missing table before anything runs. The column
    // statements come before the index statements in the one script.
    const QStringList statements = UpgradeStatements(ReadDatabaseLayout()) + IndexStatements();
    if (statements.isEmpty())
        return;
    // The query object only joins the lines into one text, which SqlText returns.
    std::unique_ptr<TSqlQuery> query = CreateQueryFromList(statements);
    // The notice lives as long as `shown`, so it stays up through the script and goes when the
    // function returns or throws. Without a notice nothing is shown.
    const std::unique_ptr<QObject> shown = notice ? notice() : nullptr;
    // One transaction: a failure leaves the database as it was, and the next start tries again.
    RunSqlScriptInTransaction(Connection(), query->SqlText());
}

void ShutdownDatabase()
{
    // Records go first: their destructors close their tables while the connection still exists.
    ShutdownSharedInstances();
    DatabaseModule &module = Module();
    module.connection.reset(); // closes the data sets still bound to it, then itself
    // The next Connection() then uses the default file; the name counter keeps counting.
    module.filePath.clear();
}
