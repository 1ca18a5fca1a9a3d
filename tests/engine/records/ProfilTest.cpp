/*
 * Tests the profile record against a temporary database: saving and reloading every field, what
 * SetDefaults keeps and clears, lookups by name, PESEL and DaneId2 that ignore letter case and
 * report misses by field and value, and the list query that joins each profile to its provider.
 * The lookups and the list run through the shared TProfil::Instance(), so they see every row the
 * test inserted through the helpers. The list's sort order is tried with many unacceptable texts,
 * which must all fall back to the same fixed order.
 */
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "tests/engine/records/RecordTestData.h"
#include "tests/support/TempDatabase.h"

#include <gtest/gtest.h>

TEST(Profil, SavesLoadsAndKeepsThePrintChoicesOnDefaults)
{
    TempDatabase db;
    TProfil profile;
    // SetDefaults puts the profile on scheme 1.
    profile.SetDefaults();
    EXPECT_EQ(profile.idUstaw, 1);
    profile.nazwa = QStringLiteral("dr Żaneta Ćwik");
    profile.idSwiadcz = 0;
    profile.pesel = QStringLiteral("80010112345");
    profile.daneId = QStringLiteral("Żaneta Ćwik");
    profile.daneId1 = QStringLiteral("pediatra");
    profile.daneId2 = QStringLiteral("1234567");
    profile.drDaneId = 3;
    profile.drDaneId1 = 0;
    profile.drDaneId2 = 2;
    profile.drnrtelefonu = 1;
    profile.nrtelefonu = QStringLiteral("500 600 700");
    profile.Save();
    ASSERT_GT(profile.GetId(), 0);

    TProfil loaded;
    loaded.Load(profile.GetId());
    EXPECT_EQ(loaded.nazwa, profile.nazwa);
    EXPECT_EQ(loaded.idUstaw, 1);
    EXPECT_EQ(loaded.pesel, profile.pesel);
    EXPECT_EQ(loaded.daneId, profile.daneId);
    EXPECT_EQ(loaded.daneId1, profile.daneId1);
    EXPECT_EQ(loaded.daneId2, profile.daneId2);
    EXPECT_EQ(loaded.drDaneId, 3);
    EXPECT_EQ(loaded.drDaneId1, 0);
    EXPECT_EQ(loaded.drDaneId2, 2);
    EXPECT_EQ(loaded.drnrtelefonu, 1);
    EXPECT_EQ(loaded.nrtelefonu, profile.nrtelefonu);

    // On a loaded profile, SetDefaults keeps Id, drDaneId and drDaneId2 but clears the name, the
    // phone number and drnrtelefonu.
    loaded.SetDefaults();
    EXPECT_EQ(loaded.GetId(), profile.GetId());
    EXPECT_EQ(loaded.drDaneId, 3);
    EXPECT_EQ(loaded.drDaneId2, 2);
    EXPECT_EQ(loaded.drnrtelefonu, 0);
    EXPECT_TRUE(loaded.nazwa.isEmpty());
    EXPECT_TRUE(loaded.nrtelefonu.isEmpty());

    // The same name in other letters is a duplicate.
    TProfil copy;
    copy.SetDefaults();
    // The same name in upper case collides under the case-insensitive unique name column.
    copy.nazwa = QStringLiteral("DR ŻANETA ĆWIK");
    try {
        copy.Save();
        FAIL() << "duplicate profile name stored";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().toUpper().contains(QStringLiteral("UNIQUE"))) << e.what();
    }
}

TEST(Profil, LookupsIgnoreCaseAndFindNothingForBlanks)
{
    TempDatabase db;
    const qint64 lukasz =
        AddProfile(QStringLiteral("Łukasz Śliwa"), 0, QStringLiteral("90010112345"), QStringLiteral("ab-12"));
    // A profile with an empty PESEL and right-to-practise number, as a hand-made or older row holds them.
    const qint64 empty = AddProfile(QStringLiteral("bez numerów"), 0);
    // Blanking these columns by SQL gives a row with empty values, which the blank lookups below
    // must not match.
    Connection().Exec(QStringLiteral("update data_202 set pesel='', daneId2='' where id=?"), {empty});
    TProfil &profile = TProfil::Instance();

    // Name and DaneId2 lookups ignore case, with Polish letters too.
    EXPECT_EQ(profile.IdByName(QStringLiteral("ŁUKASZ ŚLIWA")), lukasz);
    EXPECT_EQ(profile.IdByPesel(QStringLiteral("90010112345")), lukasz);
    EXPECT_EQ(profile.IdByDaneId2(QStringLiteral("AB-12")), lukasz);

    // Lookups that must fail: empty or blank values, an all-zero PESEL, and a name without its
    // Polish letters. Each message names the field, spelt as the code has it (DaneId2 with
    // capitals), and the value as given.
    const struct
    {
        qint64 (TProfil::*lookup)(const QString &);
        QString value;
        QString field;
    } missing[] = {
        {&TProfil::IdByPesel, QString(), QStringLiteral("data_202.pesel")},
        {&TProfil::IdByPesel, QStringLiteral("  "), QStringLiteral("data_202.pesel")},
        {&TProfil::IdByPesel, QStringLiteral("00000000000"), QStringLiteral("data_202.pesel")},
        {&TProfil::IdByDaneId2, QString(), QStringLiteral("data_202.DaneId2")},
        {&TProfil::IdByName, QStringLiteral("\t"), QStringLiteral("data_202.nazwa")},
        {&TProfil::IdByName, QStringLiteral("Lukasz Sliwa"), QStringLiteral("data_202.nazwa")},
    };
    for (const auto &c : missing) {
        try {
            (profile.*c.lookup)(c.value);
            ADD_FAILURE() << "found " << c.field.toStdString() << "=" << c.value.toStdString();
        } catch (const EValueNotFoundException &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("nie można znaleźć rekordu o podanej wartości pola %1=%2").arg(c.field, c.value));
        }
    }
}

TEST(Profil, QueryListJoinsTheProviderAndChecksTheOrder)
{
    TempDatabase db;
    const qint64 zeta = AddProvider(QStringLiteral("Zeta"));
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    AddProfile(QStringLiteral("Mariusz"), zeta);
    AddProfile(QStringLiteral("Łukasz"), alfa);
    AddProfile(QStringLiteral("Lech"), alfa);
    AddProfile(QStringLiteral("Bez świadczeniodawcy"), 0);
    // A profile whose provider no longer exists.
    const int gone = 999;
    const qint64 orphan = AddProfile(QStringLiteral("Sierota"), gone);

    TProfil &profile = TProfil::Instance();
    // Each order that is not accepted falls back to " order by akronim, nazwa": empty or blank
    // texts, a second statement, an unknown column, a trailing comma, a number, a repeated
    // direction, and columns of other tables.
    for (const QString &order :
         {QString(), QStringLiteral("  "), QStringLiteral("nazwa; delete from data_202"), QStringLiteral("haslo"),
          QStringLiteral("nazwa,"), QStringLiteral("1"), QStringLiteral("nazwa desc desc"),
          QStringLiteral("data_209.nazwa"), QStringLiteral("data_203.nazwa"), QStringLiteral("data_202.akronim")}) {
        auto query = profile.QueryList(orphan, order);
        EXPECT_TRUE(query->SqlText().endsWith(QStringLiteral(" order by akronim, nazwa"))) << order.toStdString();
        // The query is opened positioned on the row with the given id.
        EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), orphan);
        // Profiles without a provider (none, or one that is gone) come first with an empty acronym.
        EXPECT_EQ(ColumnValues(*query, QStringLiteral("nazwa")),
                  (QStringList{QStringLiteral("Bez świadczeniodawcy"), QStringLiteral("Sierota"),
                               QStringLiteral("Lech"), QStringLiteral("Łukasz"), QStringLiteral("Mariusz")}));
        EXPECT_EQ(ColumnValues(*query, QStringLiteral("akronim")),
                  (QStringList{QString(), QString(), QStringLiteral("Alfa"), QStringLiteral("Alfa"),
                               QStringLiteral("Zeta")}));
    }

    // An accepted order is put into the SQL as given.
    auto byName = profile.QueryList(orphan, QStringLiteral("nazwa desc"));
    EXPECT_TRUE(byName->SqlText().endsWith(QStringLiteral(" order by nazwa desc")));
    EXPECT_EQ(ColumnValues(*byName, QStringLiteral("nazwa")).first(), QStringLiteral("Sierota"));
    auto byProvider = profile.QueryList(orphan, QStringLiteral("akronim DESC, data_202.nazwa"));
    // Sorting by akronim descending puts Zeta's profile first.
    EXPECT_EQ(ColumnValues(*byProvider, QStringLiteral("nazwa")).first(), QStringLiteral("Mariusz"));

    QStringList names{QStringLiteral("pierwszy")};
    // Names are appended after what the list holds, sorted with the Polish Ł after L. With true,
    // the list ends with five entries, so "pierwszy" is not kept.
    profile.ListNames(names, false);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("pierwszy"), QStringLiteral("Bez świadczeniodawcy"), QStringLiteral("Lech"),
                           QStringLiteral("Łukasz"), QStringLiteral("Mariusz"), QStringLiteral("Sierota")}));
    profile.ListNames(names, true);
    EXPECT_EQ(names.size(), 5);

    // Where only a provider's name is wanted, none and a deleted one read as empty.
    EXPECT_EQ(TSwiadcz::AkronimOf(alfa), QStringLiteral("Alfa"));
    // An id of 0, or one with no row, gives an empty name instead of an error.
    EXPECT_EQ(TSwiadcz::AkronimOf(0), QString());
    EXPECT_EQ(TSwiadcz::AkronimOf(gone), QString());
}
