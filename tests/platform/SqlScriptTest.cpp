// The statement runner: scripts, the older dialect's forms, table rebuilds, transactions.
#include "platform/sql/SqlScript.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlTable.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Semicolons inside single or double quotes do not end a statement, each piece is trimmed, and
// empty pieces such as the trailing "  ;" are dropped. Parameter names come once each, in order of
// first use (:one is used twice but listed once), and ':no' inside a quoted literal is not a
// parameter.
TEST(SqlScript, SplitsAtSemicolonsOutsideQuotes)
{
    EXPECT_EQ(SplitSqlScript("UPDATE t SET a='x;y' ;\n\nUPDATE t SET b=\"c;d\";  ;"),
              QStringList({"UPDATE t SET a='x;y'", "UPDATE t SET b=\"c;d\""}));
    EXPECT_EQ(ParameterNames("select ':no' from t where a = :one and b = :two or c = :one"),
              QStringList({"one", "two"}));
}

TEST(SqlScript, TranslatesTheOlderDialect)
{
    // Each pair is an older-dialect statement and the text expected from TranslateStatement. Table
    // and column names become quoted. A LOGICAL default 'True' or 'False' becomes NOT NULL DEFAULT
    // 1 or 0. Quoted numbers lose their quotes, and CHAR columns gain COLLATE PL, with a blank
    // default turned into ''. Bare True or false become 1 or 0 while 'True' inside quotes stays,
    // and the last form translates to an empty string.
    const std::pair<const char *, const char *> cases[] = {
        {"ALTER TABLE data_209 ADD COLUMN ramkiwewnwl LOGICAL DEFAULT 'True'",
         "ALTER TABLE \"data_209\" ADD COLUMN \"ramkiwewnwl\" LOGICAL NOT NULL DEFAULT 1"},
        {"ALTER TABLE data_209 ADD COLUMN pogrub01 LOGICAL DEFAULT 'False'",
         "ALTER TABLE \"data_209\" ADD COLUMN \"pogrub01\" LOGICAL NOT NULL DEFAULT 0"},
        {"ALTER TABLE data_202 ADD COLUMN drdaneid  INTEGER DEFAULT '1'",
         "ALTER TABLE \"data_202\" ADD COLUMN \"drdaneid\" INTEGER DEFAULT 1"},
        {"ALTER TABLE data_209 ADD COLUMN czcionkarozmiar01 INTEGER DEFAULT '25' ",
         "ALTER TABLE \"data_209\" ADD COLUMN \"czcionkarozmiar01\" INTEGER DEFAULT 25"},
        {"ALTER TABLE data_209 ADD COLUMN przewlekle CHAR(2) DEFAULT '  '",
         "ALTER TABLE \"data_209\" ADD COLUMN \"przewlekle\" CHAR(2) DEFAULT '' COLLATE PL"},
        {"ALTER TABLE data_201 ADD COLUMN opis CHAR(30)",
         "ALTER TABLE \"data_201\" ADD COLUMN \"opis\" CHAR(30) COLLATE PL"},
        {"UPDATE data_209 SET ramkiLekiWl=True ", "UPDATE data_209 SET ramkiLekiWl=1"},
        {"select * from t where printed=false and name='True'", "select * from t where printed=0 and name='True'"},
        {"ALTER TABLE data_201 ALTER start start CHAR(22)", ""},
    };
    for (const auto &[input, expected] : cases)
        EXPECT_EQ(TranslateStatement(input), expected) << input;
}

// Setup leaves rows 1 (Ala, abc) and 3 (Ela, default x), both with kind 1, because row 2 is
// deleted. It also creates an index on kind, a unique case-folding name column, and a trigger that
// aborts any delete of row 1, so that the tests can check which of these survive a rebuild.
class ScriptFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        connection = std::make_unique<TSqlConnection>("test", dir.filePath("test.db"));
        for (const char *sql :
             {"CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name CHAR(10) COLLATE PL UNIQUE, "
              "code CHAR(5) DEFAULT 'x', kind INTEGER DEFAULT 1)",
              "CREATE INDEX t_kind ON t (kind)", "CREATE TABLE log (what TEXT)",
              "CREATE TRIGGER t_guard BEFORE DELETE ON t BEGIN SELECT RAISE(ABORT, '@@@nie wolno.') "
              "WHERE OLD.id = 1; END",
              "INSERT INTO t (name, code) VALUES ('Ala', 'abc')", "INSERT INTO t (name) VALUES ('Ola')",
              "DELETE FROM t WHERE id = 2", "INSERT INTO t (name) VALUES ('Ela')"})
            connection->Exec(sql);
    }

    TColumnInfo Column(const QString &name)
    {
        // The name match ignores case. A missing column yields a default TColumnInfo whose empty
        // name tests use as the sign of absence.
        for (const TColumnInfo &c : connection->Columns("t"))
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                return c;
        return {};
    }

    // Declared before connection, so it is destroyed after it: the database is closed before its
    // folder is removed.
    QTemporaryDir dir;
    std::unique_ptr<TSqlConnection> connection;
};

TEST_F(ScriptFixture, AlterColumnRebuildsTheTableKeepingRowsKeysIndexesAndRules)
{
    // Both the ALTER COLUMN x x and the shorter ALTER x x forms are accepted, and the quoted
    // default '5' is stored as 5.
    RunSqlScript(*connection, "ALTER TABLE t ALTER COLUMN name name CHAR(40);\n"
                              "ALTER TABLE t ALTER kind kind INTEGER DEFAULT '5' ;");
    EXPECT_EQ(Column("name").declaredType, "CHAR(40)");
    EXPECT_EQ(Column("kind").defaultSql, "5");
    EXPECT_EQ(Column("code").defaultSql, "'x'");
    // The rows keep their ids and values after the rebuild, including kind 1 in existing rows
    // despite the new default: 1Alaabc1/3Elax1.
    EXPECT_EQ(
        connection->SelectValue("SELECT group_concat(id || name || code || kind, '/') FROM t").toString().toStdString(),
        "1Alaabc1/3Elax1");
    EXPECT_TRUE(connection->SelectValue("SELECT 1 FROM sqlite_master WHERE name = 't_kind'").isValid());
    EXPECT_THROW(connection->Exec("INSERT INTO t (name) VALUES ('ALA')"), EDatabaseError); // unique, case folded
    EXPECT_THROW(connection->Exec("DELETE FROM t WHERE id = 1"), EDatabaseError);          // the rule is kept
    connection->Exec("INSERT INTO t (name) VALUES ('Iza')");
    // The new row gets id 4 after the highest id 3, and the omitted kind takes the new default 5.
    EXPECT_EQ(connection->SelectValue("SELECT id || '/' || kind FROM t WHERE name = 'Iza'").toString(), "4/5");
}

TEST_F(ScriptFixture, AFailureInATransactionLeavesEverythingAsItWas)
{
    // The fourth statement names a column that does not exist, so the whole script fails after
    // three statements that did succeed.
    const QString script = "ALTER TABLE t ADD COLUMN flag LOGICAL DEFAULT 'True';\n"
                           "UPDATE t SET code='zz' ;\n"
                           "ALTER TABLE t ALTER name name CHAR(50);\n"
                           "ALTER TABLE t ALTER nothing nothing CHAR(5);";
    EXPECT_THROW(RunSqlScriptInTransaction(*connection, script), EDatabaseError);
    // The failure rolls back the added flag, the widened name and the changed code, and leaves no
    // transaction open.
    EXPECT_FALSE(connection->InTransaction());
    EXPECT_EQ(Column("flag").name, "");
    EXPECT_EQ(Column("name").declaredType, "CHAR(10)");
    EXPECT_EQ(connection->SelectValue("SELECT code FROM t WHERE id = 1").toString(), "abc");

    // section('\n', 0, 2) keeps the first three lines; both rows then get flag 1 from the
    // translated default and code zz, giving 1zz,1zz.
    RunSqlScriptInTransaction(*connection, script.section('\n', 0, 2));
    EXPECT_EQ(connection->SelectValue("SELECT group_concat(flag || code) FROM t").toString(), "1zz,1zz");
}

TEST_F(ScriptFixture, NamedParametersAreBoundInEveryStatementThatUsesThem)
{
    // :c is bound in both statements. Its value holds quotes and a semicolon but is bound as data,
    // so it neither splits the script nor runs as SQL; the second update finds row 3 by that value
    // and sets kind 9.
    RunSqlScript(*connection, "UPDATE t SET code = :c WHERE id = :id; UPDATE t SET kind = 9 WHERE code = :c",
                 {{"c", "'; DROP TABLE t; --"}, {"id", 3}});
    EXPECT_EQ(connection->SelectValue("SELECT kind FROM t WHERE id = 3").toInt(), 9);
}

} // namespace
