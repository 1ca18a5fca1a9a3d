/*
 * Tests the pool rules: how pool dates are written, how a typed part size is judged against the
 * pool size, and how a range of recipe numbers is split into consecutive parts. It also tests
 * replacing a stored pool by those parts and changing only its description. The helpers add pools
 * by hand under one number template and read stored pools back as "from-to" serial ranges. The
 * database tests need their TempDatabase alive for the whole test, and the split tests check the
 * stored rows, not the objects in memory.
 */
#include "app/profiles/bkPoolCommands.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/settings/IniFile.h"
#include "platform/sql/SqlConnection.h"
#include "platform/sql/SqlQuery.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TempDatabase.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kTemplate = QStringLiteral("071234567800000000008");

QString Number(std::int64_t serial)
{
    return BuildRecipeNumber(kTemplate, serial);
}

// Reads the id from the shared TPula instance, so it relies on AddPoolByHand leaving that instance
// on the pool it has just added.
qint64 AddPool(qint64 idProfil, std::int64_t from, std::int64_t to, const QString &opis)
{
    AddPoolByHand(idProfil, Number(from), Number(to), opis);
    return TPula::Instance().GetId();
}

// "from-to" serials of the pools stored for a profile, in start order.
QStringList StoredPools(int idProfil)
{
    QStringList pools;
    // Ordered by "start", so the list comes out in range order and can be compared with an
    // expected list as it stands.
    auto query = TPula::Instance().QueryForProfile(idProfil, 0, 0, QStringLiteral("start"));
    for (query->First(); !query->Eof(); query->Next())
        pools << QStringLiteral("%1-%2")
                     .arg(RecipeSerialPart(query->FieldByName(QStringLiteral("start")).AsString()))
                     .arg(RecipeSerialPart(query->FieldByName(QStringLiteral("stop")).AsString()));
    return pools;
}

} // namespace

// An empty QDateTime gives empty text, midnight gives the date alone, and any other time adds
// hours, minutes and seconds.
TEST(PoolRules, DateTextLeavesNeverEmptyAndMidnightWithoutTime)
{
    EXPECT_EQ(PoolDateText(QDateTime()), QString());
    EXPECT_EQ(PoolDateText(QDateTime(QDate(2024, 3, 5), QTime(0, 0))), QStringLiteral("2024-03-05"));
    EXPECT_EQ(PoolDateText(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), QStringLiteral("2024-03-05 14:07:09"));
}

// With a current size of 10: a blank or whitespace answer is Blank, and text that is not an
// integer (such as "3,5") is NotNumber. 1 or less is Nothing, 10 or more is TooLarge, and 2 to 9
// is Split. Surrounding blanks around a number are accepted, as " 3" shows.
TEST(PoolRules, PartSizeAnswers)
{
    const struct
    {
        const char *answer;
        TPartSizeAnswer expected;
    } cases[] = {
        {"", TPartSizeAnswer::Blank},        {"  ", TPartSizeAnswer::Blank},    {"abc", TPartSizeAnswer::NotNumber},
        {"3,5", TPartSizeAnswer::NotNumber}, {"1", TPartSizeAnswer::Nothing},   {"0", TPartSizeAnswer::Nothing},
        {"-4", TPartSizeAnswer::Nothing},    {"10", TPartSizeAnswer::TooLarge}, {"11", TPartSizeAnswer::TooLarge},
        {"9", TPartSizeAnswer::Split},       {" 3", TPartSizeAnswer::Split}};
    for (const auto &c : cases) {
        int size = 0;
        EXPECT_EQ(CheckPartSize(QString::fromLatin1(c.answer), 10, size), c.expected) << c.answer;
    }
    EXPECT_EQ(PartSizeMessage(TPartSizeAnswer::TooLarge),
              QStringLiteral("Proszę podać liczbę mniejszą od obecnego rozmiaru puli"));
}

TEST(PoolRules, SplitIntoPartsCountsFromTheStart)
{
    const struct
    {
        std::int64_t from, to;
        int size;
        QStringList parts;
    } cases[] = {
        {1, 10, 3, {"1-3", "4-6", "7-9", "10-10"}},
        {1, 9, 3, {"1-3", "4-6", "7-9"}},
        {995, 1004, 5, {"995-999", "1000-1004"}},
        {1, 10, 2, {"1-2", "3-4", "5-6", "7-8", "9-10"}},
    };
    for (const auto &c : cases) {
        QStringList got;
        for (const auto &part : SplitIntoParts(Number(c.from), Number(c.to), c.size)) {
            EXPECT_TRUE(RecipeCheckDigitOk(part.start) && RecipeCheckDigitOk(part.stop));
            got << QStringLiteral("%1-%2").arg(RecipeSerialPart(part.start)).arg(RecipeSerialPart(part.stop));
        }
        EXPECT_EQ(got, c.parts) << c.from << ".." << c.to << " by " << c.size;
    }
}

// The old pool is marked printed and given a 2020 import time first, so the checks show that new
// parts start unprinted, with kind 5, today's import time and the old description.
TEST(PoolRules, SplitReplacesThePoolByNewPoolsWithItsDescription)
{
    TempDatabase db;
    const qint64 id = AddPool(7, 1, 10, QStringLiteral("gabinet 2"));
    auto &pool = TPula::Instance();
    pool.Load(id);
    pool.printed = true;
    pool.timeImport = QDateTime(QDate(2020, 1, 1), QTime(8, 0));
    pool.Save();

    ReplacePoolByParts(id, 7, QStringLiteral("gabinet 2"), SplitIntoParts(Number(1), Number(10), 3));

    EXPECT_EQ(StoredPools(7), (QStringList{"1-3", "4-6", "7-9", "10-10"}));
    auto query = TPula::Instance().QueryForProfile(7, 0, 0, QString());
    for (query->First(); !query->Eof(); query->Next()) {
        EXPECT_EQ(query->FieldByName(QStringLiteral("opis")).AsString(), QStringLiteral("gabinet 2"));
        EXPECT_FALSE(query->FieldByName(QStringLiteral("printed")).AsBoolean());
        EXPECT_EQ(query->FieldByName(QStringLiteral("rodzaj")).AsInteger(), 5);
        EXPECT_EQ(query->FieldByName(QStringLiteral("timeImport")).AsDateTime().date(), QDate::currentDate());
    }
}

// The trigger aborts the insert of the part starting at serial 7, the third of four. The error
// must reach the caller, and the original 1-10 pool must remain with no transaction left open.
TEST(PoolRules, SplitFailingHalfWayLeavesThePoolAsItWas)
{
    TempDatabase db;
    const qint64 id = AddPool(7, 1, 10, QStringLiteral("gabinet"));
    // The database refuses the third part.
    Connection().Exec(QStringLiteral("CREATE TRIGGER refuse_part BEFORE INSERT ON data_201 WHEN NEW.start = '%1' "
                                     "BEGIN SELECT RAISE(ABORT, 'odmowa'); END")
                          .arg(Number(7)));

    EXPECT_THROW(ReplacePoolByParts(id, 7, QStringLiteral("gabinet"), SplitIntoParts(Number(1), Number(10), 3)),
                 std::exception);

    EXPECT_EQ(StoredPools(7), QStringList{"1-10"});
    EXPECT_FALSE(Connection().InTransaction());
}

// The printed flag, print time, last printed number, profile and start are set first so that the
// test can show SetPoolDescription changes only "opis".
TEST(PoolRules, DescriptionChangeKeepsEverythingElse)
{
    TempDatabase db;
    const qint64 id = AddPool(3, 1, 10, QStringLiteral("stary"));
    auto &pool = TPula::Instance();
    pool.Load(id);
    pool.printed = true;
    pool.timePrint = QDateTime(QDate(2023, 6, 1), QTime(10, 30));
    pool.lastPrinted = Number(10);
    pool.Save();

    SetPoolDescription(id, QStringLiteral("nowy"));

    pool.SetId(0);
    pool.Load(id);
    EXPECT_EQ(pool.opis, QStringLiteral("nowy"));
    EXPECT_TRUE(pool.printed);
    EXPECT_EQ(pool.timePrint, QDateTime(QDate(2023, 6, 1), QTime(10, 30)));
    EXPECT_EQ(pool.lastPrinted, Number(10));
    EXPECT_EQ(pool.idProfil, 3);
    EXPECT_EQ(pool.start, Number(1));
}
