// The SQLite stand-in: connection, table and query data sets, value rules, Polish comparison.
#include "platform/sql/PolishCollation.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "platform/sql/SqlTable.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test gets its own database file in a fresh temporary folder. The callback given to
// TSqlConnection lays out table t.
class SqlFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        connection = std::make_unique<TSqlConnection>("test", dir.filePath("test.db"), [](TSqlConnection &c) {
            // name has the PL collation and is UNIQUE, flag is NOT NULL with default 0, and n
            // defaults to 7. The locate, unique and default tests below depend on these.
            c.Exec("CREATE TABLE t (id INTEGER PRIMARY KEY AUTOINCREMENT, name CHAR(20) COLLATE PL UNIQUE, "
                   "flag LOGICAL NOT NULL DEFAULT 0, n INTEGER DEFAULT 7, at TIMESTAMP, data BLOB)");
        });
    }

    // Adds one row with only name set. Post leaves the table on that row, in Browse state.
    void AddRow(TSqlTable &table, const QString &name)
    {
        table.Append();
        table.FieldByName("name").SetAsString(name);
        table.Post();
    }

    QTemporaryDir dir;
    std::unique_ptr<TSqlConnection> connection;
};

TEST(PolishCollation, OrdersPolishLettersAndIgnoresCase)
{
    struct Case
    {
        const char16_t *a;
        const char16_t *b;
        int sign;
    };
    const Case cases[] = {
        {u"Łukasz", u"ŁUKASZ", 0},        {u"lato", u"łata", -1},   {u"łata", u"mama", -1},
        {u"sowa", u"śnieg", -1},          {u"śnieg", u"tata", -1},  {u"zebra", u"źrebię", -1},
        {u"źrebię", u"żaba", -1},         {u"Ala", u"alan", -1},    {u"ąb", u"az", 1},
        {u"Łukasz Źa", u"Łukasz Ża", -1}, {u"Żółw", u"ŻÓŁWIE", -1}, {u"x\U0001F600", u"X\U0001F600", 0},
    };
    for (const Case &c : cases) {
        const QString a = QString::fromUtf16(c.a);
        const QString b = QString::fromUtf16(c.b);
        SCOPED_TRACE(a.toStdString() + " vs " + b.toStdString());
        // Only the sign is compared. Each Polish letter sorts after its base letter, with ź before
        // ż, and case is ignored, so "ąb" comes after "az".
        const int result = ComparePolish(a, b);
        // (r > 0) − (r < 0) maps any result to −1, 0 or 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        // The database's form, over UTF-8, agrees.
        const QByteArray ua = a.toUtf8();
        const QByteArray ub = b.toUtf8();
        // ComparePolishUtf8 takes byte lengths, not character counts. The emoji case checks a
        // character beyond the basic plane in both forms.
        const int utf8 = ComparePolishUtf8(ua.constData(), ua.size(), ub.constData(), ub.size());
        EXPECT_EQ((utf8 > 0) - (utf8 < 0), c.sign);
    }
}

TEST_F(SqlFixture, CreatesMissingFileOwnerOnlyAndLaysItOutOnce)
{
    int created = 0;
    const QString path = dir.filePath("new.db");
    {
        // The layout callback counts how many times it runs.
        TSqlConnection c("c", path, [&](TSqlConnection &conn) {
            ++created;
            conn.Exec("CREATE TABLE x (a INTEGER)");
        });
        c.Open();
        EXPECT_TRUE(c.TableExists("X"));
    }
    // Neither the group nor others may read or write the file the connection created.
    EXPECT_EQ(QFile::permissions(path) &
                  (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
    TSqlConnection again("c", path, [&](TSqlConnection &) { ++created; });
    again.Open();
    // Opening the already laid-out file does not run the callback again, so it ran once in all.
    EXPECT_EQ(created, 1);
}

TEST_F(SqlFixture, EmptyFileLeftByAnInterruptedStartIsLaidOut)
{
    const QString path = dir.filePath("empty.db");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A zero-length file counts as not laid out, so the callback runs on it.
    TSqlConnection c("c", path, [](TSqlConnection &conn) { conn.Exec("CREATE TABLE x (a INTEGER)"); });
    c.Open();
    EXPECT_TRUE(c.TableExists("x"));
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(SqlFixture, FailedLayoutLeavesNoFileBehind)
{
    const QString path = dir.filePath("broken.db");
    // CREATE TABLE with nothing after it is invalid SQL, so the layout fails. Open throws, leaves
    // no file and stays unconnected.
    TSqlConnection c("c", path, [](TSqlConnection &conn) { conn.Exec("CREATE TABLE"); });
    EXPECT_THROW(c.Open(), EDatabaseError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(c.IsConnected());
}

TEST_F(SqlFixture, AppendNeverWritesTheKeyAndStaysOnTheNewRow)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    for (const char *name : {"a", "b"}) {
        table.Append();
        table.FieldByName("ID").SetAsInteger(0); // ignored: the engine assigns keys
        table.FieldByName("name").SetAsString(name);
        table.Post();
        EXPECT_EQ(table.FieldByName("name").AsString(), name);
    }
    // Two rows were added, so the last key the engine assigned is 2, not the 0 that was set.
    EXPECT_EQ(table.FieldByName("id").AsInteger(), 2);
    EXPECT_EQ(table.FieldByName("n").AsInteger(), 7); // the column default, read back after posting
    EXPECT_EQ(table.State(), TDataSetState::Browse);
}

TEST_F(SqlFixture, StoresValuesByTheProgramsRules)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 10, 123));
    table.Append();
    // Trailing spaces, tabs and line ends are stripped when stored, so the value reads back as
    // "Zenon".
    table.FieldByName("name").SetAsString("Zenon \t\r\n ");
    table.FieldByName("flag").SetAsBoolean(true);
    table.FieldByName("at").SetAsDateTime(when);
    // The blob starts with a zero byte, which must survive storing.
    table.FieldByName("data").SetAsBytes(QByteArray("\0x\1", 3));
    table.Post();
    EXPECT_EQ(table.FieldByName("name").Value(), QVariant("Zenon"));
    EXPECT_EQ(table.FieldByName("flag").Value().toLongLong(), 1);
    EXPECT_EQ(table.FieldByName("at").AsDateTime(), when);
    EXPECT_EQ(table.FieldByName("data").AsBytes(), QByteArray("\0x\1", 3));

    table.Edit();
    table.FieldByName("at").SetAsDateTime(QDateTime()); // never
    // Clearing the NOT NULL flag reads back 0, and an empty byte array below reads back as null.
    table.FieldByName("flag").Clear();
    table.FieldByName("data").SetAsBytes({});
    table.Post();
    EXPECT_TRUE(table.FieldByName("at").IsNull());
    EXPECT_FALSE(table.FieldByName("at").AsDateTime().isValid());
    EXPECT_EQ(table.FieldByName("flag").Value().toLongLong(), 0);
    EXPECT_TRUE(table.FieldByName("data").IsNull());
    // Both widths come from the column's CHAR(20).
    EXPECT_EQ(table.FieldByName("name").Size(), 20);
    EXPECT_EQ(table.ColumnWidth("NAME"), 20);
    EXPECT_TRUE(table.HasColumn("Flag"));
    EXPECT_FALSE(table.HasColumn("nothing"));
    EXPECT_THROW(table.FieldByName("nothing"), EDatabaseError);

    table.Edit();
    // Text that is not a number is refused for the integer column n, and Cancel then drops the
    // edit.
    EXPECT_THROW(table.FieldByName("n").SetAsString("abc"), EDatabaseError);
    table.Cancel();

    // A fraction or a number beyond 64 bits stored into an integer column by other means reads as an error.
    for (const char *value : {"2.5", "1e30", "-1e19", "9223372036854775808.0"}) {
        // Exec writes the raw value into every row, bypassing the field rules, and First re-reads
        // it.
        connection->Exec(QString("UPDATE t SET n = %1").arg(value));
        table.First();
        EXPECT_THROW(table.FieldByName("n").AsLargeInt(), EDatabaseError) << value;
    }
    // 4.0 is a whole number, so it reads as the integer 4.
    connection->Exec("UPDATE t SET n = 4.0");
    table.First();
    EXPECT_EQ(table.FieldByName("n").AsLargeInt(), 4);
}

TEST_F(SqlFixture, LocatesExactlyOrIgnoringCaseWithPolishLetters)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    AddRow(table, u"Łukasz"_qs);
    AddRow(table, "Ola");
    // An exact locate is case-sensitive, Polish letters included.
    EXPECT_FALSE(table.Locate("name", u"ŁUKASZ"_qs));
    EXPECT_EQ(table.FieldByName("name").AsString(), "Ola"); // a failed locate does not move
    EXPECT_TRUE(table.Locate("name", u"łukasz"_qs, loCaseInsensitive));
    EXPECT_EQ(table.FieldByName("id").AsInteger(), 1);
    EXPECT_TRUE(table.Locate(QStringList{"id", "name"}, QVariantList{2, "Ola"}));
    // The quoted text is matched as one whole name, so it finds nothing.
    EXPECT_FALSE(table.Locate("name", "Ola' OR '1'='1"));
}

TEST_F(SqlFixture, UniqueNamesFoldPolishCaseAndFailedPostCanBeCancelled)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    AddRow(table, u"Łukasz"_qs);
    // ŁUKASZ collides with Łukasz under the PL collation's case folding.
    table.Append();
    table.FieldByName("name").SetAsString(u"ŁUKASZ"_qs);
    try {
        table.Post();
        FAIL() << "duplicate accepted";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().toUpper().contains("UNIQUE")) << e.what();
    }
    // A failed Post keeps the row in Insert, so it can still be corrected or cancelled.
    EXPECT_EQ(table.State(), TDataSetState::Insert);
    table.Cancel();
    EXPECT_EQ(table.State(), TDataSetState::Browse);
    AddRow(table, "Marek");
    EXPECT_EQ(table.FieldByName("name").AsString(), "Marek");
}

TEST_F(SqlFixture, WalksAndDeletesInKeyOrder)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    // A new, empty table is at Eof at once.
    EXPECT_TRUE(table.IsEmpty());
    EXPECT_TRUE(table.Eof());
    for (const char *name : {"a", "b", "c"})
        AddRow(table, name);
    QStringList seen;
    for (table.First(); !table.Eof(); table.Next())
        seen << table.FieldByName("name").AsString();
    EXPECT_EQ(seen, QStringList({"a", "b", "c"}));

    ASSERT_TRUE(table.Locate("name", "b"));
    // Delete moves to the next row, or to the previous one when none follows.
    table.Delete();
    EXPECT_EQ(table.FieldByName("name").AsString(), "c"); // the next row
    table.Delete();
    EXPECT_EQ(table.FieldByName("name").AsString(), "a"); // none after: the previous one
    table.Delete();
    EXPECT_TRUE(table.IsEmpty());
    // With no rows left, Delete and Edit both throw.
    EXPECT_THROW(table.Delete(), EDatabaseError);
    EXPECT_THROW(table.Edit(), EDatabaseError);
}

TEST_F(SqlFixture, SettingAFieldOutsideEditModeFails)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    AddRow(table, "a");
    // After Post the table is in Browse, so setting a field or opening a write blob stream throws.
    EXPECT_THROW(table.FieldByName("name").SetAsString("b"), EDatabaseError);
    EXPECT_THROW(table.CreateBlobStream("data", TBlobStreamMode::Write), EDatabaseError);
}

TEST_F(SqlFixture, BlobStreamsReadAndWriteTheField)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    table.Append();
    table.FieldByName("data").SetAsBytes("old");
    {
        // A write stream empties the field at once. The stream is destroyed at the end of the
        // block, before Post stores the row.
        auto stream = table.CreateBlobStream("data", TBlobStreamMode::Write);
        EXPECT_TRUE(table.FieldByName("data").IsNull()); // emptied at once
        stream->write("new bytes");
    }
    table.Post();
    auto reader = table.CreateBlobStream("data", TBlobStreamMode::Read);
    EXPECT_EQ(reader->readAll(), QByteArray("new bytes"));
}

TEST_F(SqlFixture, QueriesBindValuesWalkAndLocate)
{
    TSqlTable table(connection.get(), "t", "t1");
    table.Open();
    for (const QString &name : {u"żaba"_qs, u"Łoś"_qs, u"lis"_qs, u"O'Brien"_qs})
        AddRow(table, name);

    TSqlQuery query(connection.get(), "q1");
    // :skip is bound by SetParam, so the apostrophe in O'Brien needs no escaping.
    query.SetSql("select name from t where name <> :skip order by name");
    query.SetParam("skip", "O'Brien");
    query.Open();
    QStringList names;
    for (query.First(); !query.Eof(); query.Next())
        names << query.FieldByName("NAME").AsString();
    // The name column's PL collation orders the rows lis, Łoś, żaba.
    EXPECT_EQ(names, QStringList({u"lis"_qs, u"Łoś"_qs, u"żaba"_qs}));
    EXPECT_EQ(query.RecordCount(), 3);
    // A text without trailing blanks is handed out as the row holds it, never copied.
    query.First();
    EXPECT_EQ(query.FieldByName("name").AsString().constData(), query.FieldByName("name").AsString().constData());
    EXPECT_TRUE(query.Locate("name", u"ŁOŚ"_qs, loCaseInsensitive));
    // RecNo counts from 0, so Łoś, the second row, is 1.
    EXPECT_EQ(query.RecNo(), 1);
    EXPECT_FALSE(query.Locate("name", u"ŁOŚ"_qs));
    // A query's fields cannot be set.
    EXPECT_THROW(query.FieldByName("name").SetAsString("x"), EDatabaseError);

    TSqlQuery missing(connection.get(), "q2");
    missing.SetSql("select * from t where name = :name");
    // :name is never bound, so Open throws.
    EXPECT_THROW(missing.Open(), EDatabaseError);
    TSqlQuery broken(connection.get(), "q3");
    broken.SetSql("select * from nothing");
    EXPECT_THROW(broken.Open(), EDatabaseError);
}

TEST_F(SqlFixture, ClosingTheConnectionClosesItsDataSetsAndDetachesThem)
{
    // Kept on the heap so the table can be destroyed partway through the test.
    auto table = std::make_unique<TSqlTable>(connection.get(), "t", "t1");
    TSqlQuery query(connection.get(), "q1");
    query.SetSql("select * from t");
    table->Open();
    query.Open();
    EXPECT_EQ(connection->DataSetCount(), 2);
    // CloseDataSets closes both data sets but keeps them attached, so the count stays 2 until the
    // table is destroyed.
    connection->CloseDataSets();
    EXPECT_FALSE(table->Active());
    EXPECT_FALSE(query.Active());
    table.reset();
    EXPECT_EQ(connection->DataSetCount(), 1);
    connection.reset(); // the query outlives its connection
    // The query's connection pointer is cleared, so Open throws instead of using the destroyed
    // connection.
    EXPECT_EQ(query.Connection(), nullptr);
    EXPECT_THROW(query.Open(), EDatabaseError);
}

} // namespace
