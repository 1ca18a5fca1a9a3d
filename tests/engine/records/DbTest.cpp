// The database module: a new database, the structure upgrade from older layouts, the delete rules,
// object names and the shutdown order.
#include "engine/records/bkActiveRecord.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkStructConvInfo.h"
#include "tests/support/TempDatabase.h"

#include <QApplication>
#include <QFile>
#include <QLabel>

#include <gtest/gtest.h>

namespace {

// A database file of an older layout, built by the test, that the program's connection points at.
class OldDatabase
{
public:
    // Closes the program's database first, then builds the file through a separate connection
    // whose inner block ends before the program's connection is pointed at the file.
    explicit OldDatabase(const QStringList &statements)
    {
        ShutdownDatabase();
        {
            TSqlConnection builder("builder", Path());
            for (const QString &sql : statements)
                builder.Exec(sql);
        }
        SetDatabaseFile(Path());
    }
    // Shutting down in the destructor body runs before m_dir is destroyed, so the connection lets
    // go of the file before its directory is removed.
    ~OldDatabase() { ShutdownDatabase(); }
    // The program's database file name inside the temporary directory, which QTemporaryDir deletes
    // with its contents.
    QString Path() const { return m_dir.filePath(DatabaseFileName); }

private:
    QTemporaryDir m_dir;
};

// The layout of the first release: base columns only, narrow numbers and texts, a few rows.
QStringList OldestLayout(bool withPodpisTekst = true)
{
    // With withPodpisTekst false, data_209 has no podpistekst column, and the upgrade's late
    // widening of that column fails after many statements have run, as the failure tests rely on.
    QString providers = "CREATE TABLE data_203 (id INTEGER PRIMARY KEY AUTOINCREMENT, idUstaw INTEGER, "
                        "akronim CHAR(40) COLLATE PL UNIQUE, umowa CHAR(60), symbolNFZ CHAR(2), "
                        "pogrubienie CHAR(10), italic CHAR(10), logotyp BLOB";
    // Adds the eight text columns linia1 to linia8, each CHAR(100).
    for (int i = 1; i <= 8; ++i)
        providers += QString(", linia%1 CHAR(100)").arg(i);
    // Rows: scheme 1 with sizes 99 and 210, provider 4, profile 6 of provider 4 with daneId1
    // 'chirurg', and pool 9 of profile 6 with 20-character start and stop; the upgrade test checks
    // that these survive.
    return {
        "CREATE TABLE data_201 (id INTEGER PRIMARY KEY AUTOINCREMENT, idProfil INTEGER, start CHAR(20), "
        "stop CHAR(20), timeImport TIMESTAMP, timePrint TIMESTAMP, lastPrinted CHAR(22), printed LOGICAL)",
        "CREATE TABLE data_202 (id INTEGER PRIMARY KEY AUTOINCREMENT, idSwiadcz INTEGER, idUstaw INTEGER, "
        "nazwa CHAR(60) COLLATE PL UNIQUE, pesel CHAR(11), daneId CHAR(100), daneId1 CHAR(50), daneId2 CHAR(30))",
        providers + ")",
        QString("CREATE TABLE data_209 (id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa CHAR(60) COLLATE PL UNIQUE, "
                "czcionkanazwa CHAR(30), pogrubstale LOGICAL, ramkiwewn INTEGER, linieciecia INTEGER, %1"
                "podpislogo BLOB, szerokosc INTEGER, wysokosc INTEGER)")
            .arg(withPodpisTekst ? "podpistekst CHAR(50) DEFAULT 'podpis', " : ""),
        "INSERT INTO data_209 (id, nazwa, szerokosc, wysokosc) VALUES (1, 'domyślny', 99, 210)",
        "INSERT INTO data_203 (id, idUstaw, akronim) VALUES (4, 1, 'Przychodnia')",
        "INSERT INTO data_202 (id, idSwiadcz, idUstaw, nazwa, daneId1) VALUES (6, 4, 1, 'Kowalski', 'chirurg')",
        "INSERT INTO data_201 (id, idProfil, start, stop, printed) VALUES "
        "(9, 6, '01234567890123456789', '01234567890123456799', 0)",
    };
}

// Counts the upgrade notices shown while it lives.
class NoticeWatcher : public QObject
{
public:
    // A filter on the application object sees the events of every object, so the Show event of any
    // TFormStructConv is counted; the destructor removes the filter.
    NoticeWatcher() { qApp->installEventFilter(this); }
    ~NoticeWatcher() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<TFormStructConv *>(watched))
            ++shown;
        // Returning false lets every event go on to its receiver unchanged.
        return false;
    }
};

// Gives the value a query selects as a std::string, so gtest prints readable values on a mismatch.
std::string Value(const QString &sql)
{
    return Connection().SelectValue(sql).toString().toStdString();
}

// The layout of a new database.
TDatabaseLayout CurrentLayout()
{
    // The temporary database lives only inside this function; the layout it returns is the
    // reference that upgraded layouts are compared against.
    TempDatabase db;
    return ReadDatabaseLayout();
}

TEST(Database, NewDatabaseIsCurrentOwnerOnlyAndHoldsAPrintableDefaultScheme)
{
    TempDatabase db;
    EXPECT_TRUE(QFile::exists(db.FilePath()));
    // Masks away the owner's and user's read and write bits; any bit left, such as group, other or
    // execute, fails the test.
    EXPECT_EQ(QFile::permissions(db.FilePath()) &
                  ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
              QFileDevice::Permissions());
    // A new database already has the current layout, so no upgrade statements are produced for it.
    EXPECT_TRUE(UpgradeStatements(ReadDatabaseLayout()).isEmpty());

    // The default scheme row, id 1, must exist with the final column defaults, so printing works
    // before any settings are saved.
    auto query = CreateQuery("select * from data_209");
    query->Open();
    ASSERT_EQ(query->RecordCount(), 1);
    EXPECT_EQ(query->FieldByName("id").AsInteger(), 1);
    EXPECT_EQ(query->FieldByName("nazwa").AsString(), u"domyślny"_qs);
    EXPECT_EQ(query->FieldByName("szerokosc").AsInteger(), 99);
    EXPECT_EQ(query->FieldByName("wysokosc").AsInteger(), 210);
    EXPECT_EQ(query->FieldByName("wzorrecepty").AsString(), "2011-12-23");
    EXPECT_TRUE(query->FieldByName("ramkiwewnwl").AsBoolean());
    EXPECT_TRUE(query->FieldByName("ramkilekiwl").AsBoolean());
    EXPECT_EQ(query->FieldByName("czcionkarozmiar").AsInteger(), 100);
    EXPECT_EQ(query->FieldByName("czcionkarozmiar05").AsInteger(), 18);
    EXPECT_EQ(query->FieldByName("czcionka10").AsString(), "Liberation Sans");
    EXPECT_EQ(query->FieldByName("LiniaLekarzGora").AsInteger(), 840);
    EXPECT_EQ(query->FieldByName("podpistekst").AsString(), u"Dane podmiotu drukującego"_qs);
    EXPECT_FALSE(query->FieldByName("pogrub01").IsNull());
}

TEST(Database, DeleteRulesRefuseRowsInUseWithATextAfterTheMarker)
{
    TempDatabase db;
    // Schemes 2 and 3 are in use, 2 by profile 6 and 3 by provider 4, while scheme 5 is free;
    // provider 4 owns profile 6, which owns pool 9; provider 7 and profile 8 are free.
    for (const char *sql : {"INSERT INTO data_209 (id, nazwa) VALUES (2, 'drugi')",
                            "INSERT INTO data_209 (id, nazwa) VALUES (3, 'trzeci')",
                            "INSERT INTO data_209 (id, nazwa) VALUES (5, 'wolny')",
                            "INSERT INTO data_203 (id, idUstaw, akronim) VALUES (4, 3, 'A')",
                            "INSERT INTO data_203 (id, idUstaw, akronim) VALUES (7, 1, 'wolny')",
                            "INSERT INTO data_202 (id, idSwiadcz, idUstaw, nazwa) VALUES (6, 4, 2, 'P')",
                            "INSERT INTO data_202 (id, idSwiadcz, idUstaw, nazwa) VALUES (8, 0, 1, 'wolny')",
                            "INSERT INTO data_201 (id, idProfil) VALUES (9, 6)"})
        Connection().Exec(sql);
    // Each refused delete raises EDatabaseError whose message is the rule's sentence, beginning
    // with "@@@" and ending with a full stop, which the record layer later cuts away.
    const std::pair<const char *, const char *> refused[] = {
        {"DELETE FROM data_209 WHERE id = 1", "@@@Nie można usunąć domyślnego schematu ustawień."},
        {"DELETE FROM data_209 WHERE id = 2",
         "@@@Nie można usunąć schematu ustawień, którego używa profil lub świadczeniodawca."},
        {"DELETE FROM data_209 WHERE id = 3",
         "@@@Nie można usunąć schematu ustawień, którego używa profil lub świadczeniodawca."},
        {"DELETE FROM data_203 WHERE id = 4", "@@@Nie można usunąć świadczeniodawcy, do którego należą profile."},
        {"DELETE FROM data_202 WHERE id = 6", "@@@Nie można usunąć profilu, do którego należą pule numerów."},
    };
    for (const auto &[sql, text] : refused) {
        try {
            Connection().Exec(sql);
            ADD_FAILURE() << sql << " was not refused";
        } catch (const EDatabaseError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(text)) << sql;
        }
    }
    // Deleting children before their parents clears every rule: first the pool, then the profiles,
    // then the providers, then every scheme except 1.
    for (const char *sql : {"DELETE FROM data_201 WHERE id = 9", "DELETE FROM data_202 WHERE id IN (6, 8)",
                            "DELETE FROM data_203 WHERE id IN (4, 7)", "DELETE FROM data_209 WHERE id IN (2, 3, 5)"})
        EXPECT_NO_THROW(Connection().Exec(sql)) << sql;
}

TEST(Database, ObjectsAreNamedWithOneCounter)
{
    TempDatabase db;
    auto first = CreatePulaTable();
    auto second = CreateUstawieniaTable();
    auto query = CreateQuery("select 1");
    // The counter's start is read from the first name, so the test does not depend on how many
    // objects earlier code made; tables and queries share the counter, giving n, n+1 and n+2.
    const int n = first->Name().mid(QString("data_201").size()).toInt();
    EXPECT_EQ(first->Name(), QString("data_201%1").arg(n));
    EXPECT_EQ(second->Name(), QString("data_209%1").arg(n + 1));
    EXPECT_EQ(query->Name(), QString("query%1").arg(n + 2));
    EXPECT_EQ(query->DatabaseName(), "data_200");
    // The query's lines are joined with a newline between them and none at the end.
    EXPECT_EQ(CreateQueryFromList({"select 1,", "2 as two"})->SqlText(), "select 1,\n2 as two");
}

// Upgrade statements for the current layout with one difference each.
TEST(Database, UpgradeStatementsFollowWhatTheDatabaseHolds)
{
    // The layout maps each table to its columns with their widths; each case copies it, changes
    // one or two entries and expects exactly the listed statements, in order.
    const TDatabaseLayout current = CurrentLayout();
    struct Case
    {
        const char *name;
        std::function<void(TDatabaseLayout &)> change;
        QStringList expected;
    };
    const Case cases[] = {
        {"current", [](TDatabaseLayout &) {}, {}},
        {"regon missing",
         [](TDatabaseLayout &l) { l["data_203"].remove("regon"); },
         {"ALTER TABLE data_203 ADD COLUMN regon CHAR(15);"}},
        {"regon narrow",
         [](TDatabaseLayout &l) { l["data_203"]["regon"] = 10; },
         {"ALTER TABLE data_203 ALTER regon regon CHAR(15);"}},
        {"podpistekst 100 without ramkiLekiWl",
         [](TDatabaseLayout &l) {
             // A column that is missing is added with its default, and an UPDATE fills that value
             // into the existing rows; podpistekst at 100 is widened to 200 with its final
             // default.
             l["data_209"]["podpistekst"] = 100;
             l["data_209"].remove("ramkilekiwl");
         },
         {"ALTER TABLE data_209 ADD COLUMN ramkiLekiWl LOGICAL DEFAULT 'True';",
          "UPDATE data_209 SET ramkiLekiWl=True ;",
          u"ALTER TABLE data_209 ALTER COLUMN podpistekst podpistekst CHAR(200) DEFAULT 'Dane podmiotu drukującego';"_qs}},
        {"rodzaj missing and start of 20",
         [](TDatabaseLayout &l) {
             // rodzaj is added with default 1 and existing pools are set to 1, and after start and
             // stop are widened to 22 its default becomes 5, so only pools made after the upgrade
             // get 5.
             l["data_201"].remove("rodzaj");
             l["data_201"]["start"] = 20;
             l["data_201"]["stop"] = 20;
         },
         {"ALTER TABLE data_201 ADD COLUMN rodzaj INTEGER DEFAULT '1';", "UPDATE data_201 SET rodzaj=1;",
          "ALTER TABLE data_201 ALTER start start CHAR(22);", "ALTER TABLE data_201 ALTER stop stop CHAR(22);",
          "ALTER TABLE data_201 ALTER rodzaj rodzaj INTEGER DEFAULT '5';"}},
        {"daneid1 missing",
         [](TDatabaseLayout &l) { l["data_202"].remove("daneid1"); },
         {"ALTER TABLE data_202 ADD COLUMN daneid1 CHAR(100);"}},
        {"start and stop missing",
         [](TDatabaseLayout &l) {
             // Adding start and stop also brings the change of rodzaj's default to 5, even though
             // rodzaj is present; in the regon and daneid1 cases it does not appear.
             l["data_201"].remove("start");
             l["data_201"].remove("stop");
         },
         {"ALTER TABLE data_201 ADD COLUMN start CHAR(22);", "ALTER TABLE data_201 ADD COLUMN stop CHAR(22);",
          "ALTER TABLE data_201 ALTER rodzaj rodzaj INTEGER DEFAULT '5';"}},
    };
    for (const Case &c : cases) {
        // Each case works on its own copy, so a change never carries over into the next case.
        TDatabaseLayout layout = current;
        c.change(layout);
        EXPECT_EQ(UpgradeStatements(layout), c.expected) << c.name;
    }
}

TEST(Database, UpgradesTheOldestLayoutInOneGoKeepingItsRows)
{
    // Read before OldDatabase replaces the program's connection with the old file.
    const TDatabaseLayout fresh = CurrentLayout();
    OldDatabase db(OldestLayout());
    const QStringList script = UpgradeStatements(ReadDatabaseLayout());
    // The oldest layout needs 117 statements. The first two add the drdaneid columns, the fourth
    // widens podpistekst to 100, and the pool's start is widened right after the last font-size
    // update, 62 statements after the wzorrecepty column.
    ASSERT_EQ(script.size(), 117);
    EXPECT_EQ(script.first(), "ALTER TABLE data_202 ADD COLUMN drdaneid  INTEGER DEFAULT '1';");
    EXPECT_EQ(script[1], "ALTER TABLE data_202 ADD COLUMN drdaneid1 INTEGER DEFAULT '1';");
    EXPECT_EQ(script[3], "ALTER TABLE data_209 ALTER COLUMN podpistekst podpistekst CHAR(100);");
    const qsizetype fonts =
        script.indexOf("ALTER TABLE data_209 ADD COLUMN wzorrecepty CHAR(16) DEFAULT '2011-12-23';");
    EXPECT_EQ(script[fonts + 61], "UPDATE data_209 SET czcionkarozmiar10=18 ;");
    EXPECT_EQ(script[fonts + 62], "ALTER TABLE data_201 ALTER start start CHAR(22);");
    EXPECT_TRUE(script.contains("ALTER TABLE data_209 ADD COLUMN czcionkarozmiar01 INTEGER DEFAULT '25' ;"));
    EXPECT_TRUE(script.contains("UPDATE data_209 SET LiniaSrodekDatyLekarz=230 ;"));
    EXPECT_EQ(script.last(), "ALTER TABLE data_202 ADD COLUMN nrtelefonu CHAR(40);");

    NoticeWatcher notices;
    // The whole upgrade shows exactly one notice window and leaves no transaction open.
    UpgradeDatabase(ShowStructConvNotice);
    EXPECT_EQ(notices.shown, 1);
    EXPECT_FALSE(Connection().InTransaction());

    EXPECT_EQ(ReadDatabaseLayout(), fresh);

    // Existing rows keep their values and get the upgrade's; new rows get the final defaults.
    EXPECT_EQ(Value("select id || ':' || rodzaj || ':' || start from data_201"), "9:1:01234567890123456789");
    Connection().Exec("INSERT INTO data_201 (idProfil) VALUES (6)");
    EXPECT_EQ(Value("select rodzaj from data_201 where id = 10"), "5");
    // "chirurg" is the old daneId1, followed by 1 and 1 from the upgrade's defaults for drDaneId
    // and drDaneId2, then 0 for drpieleg.
    EXPECT_EQ(Value("select daneId1 || drDaneId || drDaneId2 || drpieleg from data_202 where id = 6"), "chirurg110");
    // The string splits into 1, 1, 0, 0, "Arial", 25, 346 and "podpis"; the old row keeps its own
    // podpistekst default of 'podpis'.
    EXPECT_EQ(Value("select ramkiwewnwl || ramkilekiwl || peselkratki || pogrub10 || czcionka03 || "
                    "czcionkarozmiar01 || LiniaNfzPion || podpistekst from data_209"),
              "1100Arial25346podpis");
    // A scheme added after the upgrade gets the final podpistekst text and ramkilekiwl 1.
    Connection().Exec("INSERT INTO data_209 (nazwa) VALUES ('nowy')");
    EXPECT_EQ(Value("select podpistekst || '|' || ramkilekiwl from data_209 where nazwa = 'nowy'"),
              "Dane podmiotu drukującego|1");
    // After the upgrade, scheme names are still unique regardless of case, with Polish letters
    // too: 'DOMYŚLNY' collides with 'domyślny'.
    EXPECT_THROW(Connection().Exec(u"INSERT INTO data_209 (nazwa) VALUES ('DOMYŚLNY')"_qs), EDatabaseError);

    NoticeWatcher none;
    // On a database that is already up to date, a second run shows no notice.
    UpgradeDatabase(ShowStructConvNotice);
    EXPECT_EQ(none.shown, 0);
}

TEST(Database, PoolIndexesComeAfterTheColumnStatementsInTheSameTransaction)
{
    // The five pool indexes in the order IndexStatements lists them; start and stop are indexed
    // with binary collation, and the third is limited by its WHERE clause.
    const QStringList indexes{
        "CREATE INDEX IF NOT EXISTS data_201_start ON data_201 (start COLLATE BINARY, stop COLLATE BINARY);",
        "CREATE INDEX IF NOT EXISTS data_201_stop ON data_201 (stop COLLATE BINARY, start COLLATE BINARY);",
        "CREATE INDEX IF NOT EXISTS data_201_stopelsewhere ON data_201 (start COLLATE BINARY, stop COLLATE BINARY) "
        "WHERE (substr(stop, 1, 13) <> substr(start, 1, 13) OR substr(stop, 14, 1) >= ':');",
        "CREATE INDEX IF NOT EXISTS data_201_printed ON data_201 (printed);",
        "CREATE INDEX IF NOT EXISTS data_201_idprofil ON data_201 (idProfil);"};
    {
        TempDatabase db;
        EXPECT_TRUE(IndexStatements().isEmpty()) << "a new database has them";
        Connection().Exec("DROP INDEX data_201_printed");
        Connection().Exec("DROP INDEX data_201_stop");
        // With two indexes dropped, only those two are listed, still in the fixed order: stop
        // before printed.
        EXPECT_EQ(IndexStatements(), (QStringList{indexes[1], indexes[3]}));
        NoticeWatcher notices;
        UpgradeDatabase(ShowStructConvNotice);
        // Indexes alone also go through the upgrade, which shows the notice.
        EXPECT_EQ(notices.shown, 1);
        EXPECT_TRUE(IndexStatements().isEmpty());
    }
    {
        // The oldest layout: all of them, made after its start column is widened (the rebuild keeps them).
        OldDatabase db(OldestLayout());
        EXPECT_EQ(IndexStatements(), indexes);
        UpgradeDatabase(ShowStructConvNotice);
        EXPECT_TRUE(IndexStatements().isEmpty());
        // After the rebuild that widens start, a binary range query on start still finds the row
        // kept from the oldest layout.
        EXPECT_EQ(Value("select count(*) from data_201 where start collate binary >= '0123'"), "1");
    }
    {
        // A failure in the column statements takes the indexes back with them.
        OldDatabase db(OldestLayout(false));
        // When the column statements fail, the index creation is undone with them, so all five are
        // listed again.
        EXPECT_THROW(UpgradeDatabase(), EDatabaseError);
        EXPECT_EQ(IndexStatements(), indexes);
    }
}

TEST(Database, AFailedUpgradeLeavesTheDatabaseAsItWas)
{
    // Without podpistekst the widening at the end of the script fails after many statements ran.
    OldDatabase db(OldestLayout(false));
    const TDatabaseLayout before = ReadDatabaseLayout();
    // The failure rolls back every statement that ran: no transaction is left open, the layout is
    // unchanged and pool row 9 is still there.
    EXPECT_THROW(UpgradeDatabase(), EDatabaseError);
    EXPECT_FALSE(Connection().InTransaction());
    EXPECT_EQ(ReadDatabaseLayout(), before);
    EXPECT_EQ(Value("select count(*) from data_201"), "1");
}

TEST(Database, MissingTableIsTheEnginesError)
{
    // A database that holds only the pool table makes the upgrade raise the engine's error.
    OldDatabase db({"CREATE TABLE data_201 (id INTEGER PRIMARY KEY)"});
    EXPECT_THROW(UpgradeDatabase(), EDatabaseError);
}

TEST(Database, NoticeWindow)
{
    TFormStructConv form;
    EXPECT_EQ(form.windowTitle(), "Bralkor Pro");
    // The label sits at (8, 8), and the form must be at least 315 wide and wide enough for the
    // label's text.
    EXPECT_EQ(form.Label1->text(), u"zaczekaj chwilę ... program aktualizuje strukturę bazy danych"_qs);
    EXPECT_EQ(form.Label1->pos(), QPoint(8, 8));
    EXPECT_GE(form.width(), 315);
    EXPECT_GE(form.width(), form.Label1->sizeHint().width());
}

// Shared objects that note how their destruction went.
std::vector<std::string> destroyed;
struct SharedPool
{
    // Records whether the connection was still open when this object was destroyed.
    ~SharedPool() { destroyed.push_back(Connection().IsConnected() ? "pool, connected" : "pool, closed"); }
};
struct SharedScheme
{
    ~SharedScheme() { destroyed.push_back("scheme"); }
};
struct SharedProfile
{
    ~SharedProfile() { destroyed.push_back("profile"); }
};

TEST(Database, ShutdownDestroysSharedObjectsInOrderBeforeTheConnection)
{
    destroyed.clear();
    {
        TempDatabase db;
        SharedScheme &scheme = SharedInstance<SharedScheme>(TSharedRank::Ustawienia);
        // A second call with the same type and rank returns the same object.
        EXPECT_EQ(&SharedInstance<SharedScheme>(TSharedRank::Ustawienia), &scheme);
        SharedInstance<SharedProfile>(TSharedRank::Profil);
        SharedInstance<SharedPool>(TSharedRank::Pula);
        auto table = CreatePulaTable();
        table->Open();
        // Shutdown destroys the shared objects while still connected, in the order pool, profile,
        // scheme, then leaves open tables inactive and without a connection.
        ShutdownDatabase();
        EXPECT_FALSE(table->Active());
        EXPECT_EQ(table->Connection(), nullptr);
    }
    EXPECT_EQ(destroyed, (std::vector<std::string>{"pool, connected", "profile", "scheme"}));
}

} // namespace
