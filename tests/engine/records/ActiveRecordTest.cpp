// The record base: keys from the database, updates, duplicates, missing rows, refused deletions,
// and the shared instances.
#include "engine/records/bkActiveRecord.h"
#include "engine/util/vmPictureStreamer.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

namespace {

// A provider record reduced to a few fields. Like the program's profile and provider records it
// writes "id" too (0 for a new row), which the database must ignore.
class TTestProvider : public TActiveRecord
{
public:
    // Unique in data_203 under the PL collation, so names that differ only in letter case collide,
    // as the duplicate test shows with "Żółw" and "ŻÓŁW".
    QString akronim;
    // Starts at 1, the key of the default settings scheme that a new database holds in data_209.
    qint64 idUstaw = 1;
    TPicture logo;

    TSqlTable &GetTable() override { return OpenTable(&CreateSwiadczTable); }
    QString GetTableName() const override { return "data_203"; }
    void LoadFields(TDataSet &dataSet) override
    {
        Id = dataSet.FieldByName("id").AsInteger();
        akronim = dataSet.FieldByName("akronim").AsString();
        idUstaw = dataSet.FieldByName("idUstaw").AsLargeInt();
        // The picture goes into the logotyp blob through the record's helpers; the picture test
        // checks that the stored bytes start with the "BIT" tag followed by the bitmap's "BM".
        LoadPictureField(dataSet, "logotyp", logo);
    }
    void StoreFields(TDataSet &dataSet) override
    {
        dataSet.FieldByName("id").SetAsLargeInt(Id);
        dataSet.FieldByName("akronim").SetAsString(akronim);
        dataSet.FieldByName("idUstaw").SetAsLargeInt(idUstaw);
        StorePictureField(dataSet, "logotyp", logo);
    }
};

// Counts every row of the named table through the program's connection; the name is pasted into
// the SQL, so only the fixed table names of these tests are passed.
int Count(const char *table)
{
    return Connection().SelectValue(QString("select count(*) from %1").arg(table)).toInt();
}

TEST(ActiveRecord, NewRowsTakeTheKeysTheDatabaseGivesAndASecondSaveUpdates)
{
    TempDatabase db;
    TTestProvider record;
    // The pointer difference &key - keys is the element's index, 0 or 1, so the two rows are named
    // "P0" and "P1".
    qint64 keys[2] = {};
    for (qint64 &key : keys) {
        // Id 0 marks the record as new, so each pass inserts; without it the second pass would
        // update the first row and both keys would be equal.
        record.SetId(0);
        record.akronim = QString("P%1").arg(&key - keys);
        record.Save();
        key = record.GetId();
    }
    EXPECT_GT(keys[0], 0);
    EXPECT_GT(keys[1], keys[0]);
    // Id still holds keys[1], so this save updates that row instead of inserting: the key stays
    // the same and the count stays at 2.
    record.akronim = u"Łąka"_qs;
    record.Save();
    EXPECT_EQ(record.GetId(), keys[1]);
    EXPECT_EQ(Count("data_203"), 2);

    // A second record reads the row back, which shows the update reached the database and not just
    // the object in memory.
    TTestProvider other;
    other.Load(keys[1]);
    EXPECT_EQ(other.akronim, u"Łąka"_qs);
    EXPECT_EQ(other.GetId(), keys[1]);
}

TEST(ActiveRecord, DuplicateNameFailsWithTheEnginesTextAndLeavesTheRecordUsable)
{
    TempDatabase db;
    TTestProvider record;
    record.akronim = u"Żółw"_qs;
    record.Save();
    // Id 0 makes this save an insert, and the upper-case name collides with "Żółw" under the
    // case-insensitive collation.
    record.SetId(0);
    record.akronim = u"ŻÓŁW"_qs;
    try {
        record.Save();
        FAIL() << "duplicate saved";
    } catch (const EDatabaseError &) {
        FAIL() << "the engine's error class must not pass through";
    } catch (const Exception &e) {
        // A failed save must come out as the program's Exception carrying the engine's text,
        // checked here for the word UNIQUE in any letter case.
        EXPECT_TRUE(e.Message().toUpper().contains("UNIQUE")) << e.what();
    }
    // After the failure the key is still 0 and the table is back in Browse, so the next save with
    // another name inserts normally and the count reaches 2.
    EXPECT_EQ(record.GetId(), 0);
    EXPECT_EQ(record.GetTable().State(), TDataSetState::Browse);
    record.akronim = "Inny";
    record.Save();
    EXPECT_EQ(Count("data_203"), 2);
}

TEST(ActiveRecord, MissingRowsAreReportedByTableAndKey)
{
    TempDatabase db;
    TTestProvider record;
    record.akronim = "A";
    record.Save();
    const qint64 key = record.GetId();
    record.Load(key);

    try {
        // A missing key raises EValueNotFoundException whose message names table.column=value; the
        // record keeps the fields and key it loaded before.
        record.Load(77);
        FAIL() << "missing key loaded";
    } catch (const EValueNotFoundException &e) {
        EXPECT_EQ(e.Message(), u"nie można znaleźć rekordu o podanej wartości pola data_203.id=77"_qs);
    }
    EXPECT_EQ(record.akronim, "A");
    EXPECT_EQ(record.GetId(), key);

    // Deleting by a key that has no row reports the same not-found error.
    record.SetId(78);
    EXPECT_THROW(record.Delete(), EValueNotFoundException);

    // Save of a row that vanished meanwhile: a plain error with the same text, nothing written.
    Connection().Exec("delete from data_203");
    // The row was removed by plain SQL, so Save finds nothing to update; it must raise a general
    // Exception ending in "data_203.id=<key>" and must not insert a new row, which the count of 0
    // confirms.
    record.SetId(key);
    try {
        record.Save();
        FAIL() << "vanished row saved";
    } catch (const EValueNotFoundException &) {
        FAIL() << "Save must not let the lookup error through as such";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().endsWith(QString("data_203.id=%1").arg(key))) << e.what();
    }
    EXPECT_EQ(Count("data_203"), 0);
}

TEST(ActiveRecord, DeleteReportsTheRulesSentenceAndKeepsTheKey)
{
    TempDatabase db;
    TTestProvider used;
    used.akronim = "used";
    used.Save();
    TTestProvider free;
    free.akronim = "free";
    free.Save();
    // A profile row that points at used makes the database's delete rule refuse that provider.
    Connection().Exec("insert into data_202 (idSwiadcz, idUstaw, nazwa) values (?, 1, 'P')", {used.GetId()});

    try {
        used.Delete();
        FAIL() << "provider in use deleted";
    } catch (const EDatabaseError &e) {
        // Only the rule's sentence reaches the caller: the "@@@" marker and the final full stop
        // are removed, as the CutRefusalText cases show.
        EXPECT_EQ(e.Message(), u"Nie można usunąć świadczeniodawcy, do którego należą profile"_qs);
    }
    const qint64 key = free.GetId();
    free.Delete();
    // Delete removes only the row; the object keeps its key and fields.
    EXPECT_EQ(free.GetId(), key);
    EXPECT_EQ(free.akronim, "free");
    EXPECT_EQ(Count("data_203"), 1);
}

TEST(ActiveRecord, RefusalTextIsCutAfterTheMarker)
{
    // Everything after the first "@@@" is kept up to a final full stop: "Error 7200: @@@Nie
    // wolno." gives "Nie wolno"; a later marker stays in the text; a message without a marker
    // passes unchanged; a bare marker gives an empty text.
    const std::pair<QString, QString> cases[] = {
        {"Error 7200: @@@Nie wolno.", "Nie wolno"},
        {"@@@a@@@b.", "a@@@b"},
        {"UNIQUE constraint failed: data_209.nazwa", "UNIQUE constraint failed: data_209.nazwa"},
        {"@@@", ""},
    };
    for (const auto &[message, expected] : cases)
        EXPECT_EQ(CutRefusalText(message), expected) << message.toStdString();
}

TEST(ActiveRecord, PicturesGoThroughTheRecord)
{
    TempDatabase db;
    // A 3×2 red image set on the record is stored as a bitmap, so the blob starts with the tag
    // "BIT" and then the BMP signature "BM".
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    TTestProvider record;
    record.akronim = "logo";
    record.logo.SetImage(image);
    record.Save();
    TTestProvider loaded;
    loaded.Load(record.GetId());
    EXPECT_EQ(loaded.logo, record.logo);
    EXPECT_EQ(Connection().SelectValue("select substr(logotyp, 1, 5) from data_203").toByteArray(), "BITBM");

    // Clearing the picture and saving writes NULL into logotyp, not an empty blob.
    loaded.logo.Clear();
    loaded.Save();
    EXPECT_TRUE(Connection().SelectValue("select logotyp is null from data_203").toBool());
}

TEST(ActiveRecord, SharedInstanceLivesUntilShutdown)
{
    TempDatabase db;
    // SharedInstance gives one object per type and rank: a repeated call returns the same address
    // with the state left by earlier calls.
    TTestProvider &shared = SharedInstance<TTestProvider>(TSharedRank::Swiadcz);
    shared.akronim = "shared";
    shared.Save();
    EXPECT_EQ(&SharedInstance<TTestProvider>(TSharedRank::Swiadcz), &shared);
    EXPECT_EQ(SharedInstance<TTestProvider>(TSharedRank::Swiadcz).akronim, "shared");
    // After shutdown, the next call builds a new record, which starts with Id 0 and none of the
    // saved state.
    ShutdownSharedInstances();
    EXPECT_EQ(SharedInstance<TTestProvider>(TSharedRank::Swiadcz).GetId(), 0);
}

} // namespace
