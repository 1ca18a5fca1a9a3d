/*
 * Tests the print scheme record TUstawienia in data_209 against a temporary database. Schemes are
 * saved and loaded field by field. SetDefaults resets the layout but keeps the id, name and font
 * size. Names are unique regardless of case. Name lookups, name lists and the ordered query go
 * through the shared TUstawienia::Instance(), and SelectId reloads the shared record only when
 * asked for an id it does not already hold.
 */
#include "engine/records/bkUstawienia.h"
#include "tests/support/TempDatabase.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// A scheme saved as new with the defaults and the given name; returns its id.
qint64 AddScheme(const QString &name)
{
    TUstawienia scheme;
    // SetDefaults keeps the id, so SetId(0) comes first to make this a new row.
    scheme.SetId(0);
    scheme.SetDefaults();
    scheme.Nazwa = name;
    // SetDefaults leaves the font size as it was, so it is set here.
    scheme.CzcionkaRozmiar = 100;
    scheme.Save();
    return scheme.GetId();
}

QImage SmallImage()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

} // namespace

TEST(Ustawienia, SavesAndLoadsEveryField)
{
    TempDatabase db;
    TUstawienia scheme;
    scheme.SetDefaults();
    scheme.Nazwa = QStringLiteral("Łódź mała");
    scheme.CzcionkaRozmiar = 120;
    scheme.RamkiWewn = 2;
    scheme.LinieCiecia = 1;
    scheme.PodpisLogo.SetImage(SmallImage());
    scheme.regonDrukuj = 3;
    scheme.nrPrawaDrukuj = 5;
    scheme.uprawnienia = QStringLiteral("X ");
    scheme.Czcionka07 = QStringLiteral("DejaVu Serif");
    scheme.CzcionkaRozmiar10 = 33;
    scheme.Pogrub04 = true;
    scheme.LiniaNfzPion = 400;
    scheme.Save();
    // The id is above 1: the fresh database already holds a scheme with id 1, which SelectId(1)
    // reads in the last test.
    ASSERT_GT(scheme.GetId(), 1);
    const qint64 id = scheme.GetId();
    scheme.Save(); // a second save updates the same row
    EXPECT_EQ(scheme.GetId(), id);

    TUstawienia loaded;
    loaded.Load(id);
    EXPECT_EQ(loaded.Nazwa, scheme.Nazwa);
    // Fields not set above come back as SetDefaults left them: the template, the font name, the 99
    // by 210 size and the per-line fonts and sizes.
    EXPECT_EQ(loaded.WzorRecepty, QStringLiteral("2011-12-23"));
    EXPECT_EQ(loaded.CzcionkaNazwa, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(loaded.CzcionkaRozmiar, 120);
    EXPECT_TRUE(loaded.PogrubStale);
    EXPECT_EQ(loaded.RamkiWewn, 2);
    EXPECT_EQ(loaded.LinieCiecia, 1);
    EXPECT_EQ(loaded.PodpisTekst, QStringLiteral("Dane podmiotu drukującego"));
    EXPECT_EQ(loaded.Logo(), scheme.PodpisLogo);
    EXPECT_EQ(loaded.Szerokosc, 99);
    EXPECT_EQ(loaded.Wysokosc, 210);
    EXPECT_TRUE(loaded.RamkiWewnWl);
    EXPECT_TRUE(loaded.RamkiLekiWl);
    EXPECT_FALSE(loaded.PeselKratki);
    EXPECT_EQ(loaded.regonDrukuj, 3);
    EXPECT_EQ(loaded.nrPrawaDrukuj, 5);
    // Codes come back without their trailing blanks.
    EXPECT_EQ(loaded.uprawnienia, QStringLiteral("X"));
    EXPECT_EQ(loaded.przewlekle, QString());
    EXPECT_EQ(loaded.Czcionka01, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(loaded.Czcionka07, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(loaded.CzcionkaRozmiar01, 25);
    EXPECT_EQ(loaded.CzcionkaRozmiar08, 12);
    EXPECT_EQ(loaded.CzcionkaRozmiar10, 33);
    EXPECT_TRUE(loaded.Pogrub04);
    EXPECT_FALSE(loaded.Pogrub05);
    EXPECT_EQ(loaded.LiniaPacjentGora, 220);
    EXPECT_EQ(loaded.LiniaNfzPion, 400);
    EXPECT_EQ(loaded.LiniaSrodekDatyLekarz, 230);

    // Saving without a picture empties the column.
    loaded.Logo().Clear();
    loaded.Save();
    TUstawienia again;
    again.Load(id);
    EXPECT_TRUE(again.Logo().IsEmpty());
}

TEST(Ustawienia, SetDefaultsKeepsNameSizeAndId)
{
    TempDatabase db;
    const qint64 id = AddScheme(QStringLiteral("wąski"));
    TUstawienia scheme;
    scheme.Load(id);
    scheme.CzcionkaRozmiar = 80;
    scheme.Szerokosc = 70;
    scheme.Pogrub01 = true;
    scheme.PodpisLogo.SetImage(SmallImage());
    scheme.SetDefaults();
    // SetDefaults keeps the id, name and font size and resets the rest. Width goes back to 99,
    // bold flags go off, the picture is dropped, and uprawnienia becomes two blanks, which a load
    // returns trimmed.
    EXPECT_EQ(scheme.GetId(), id);
    EXPECT_EQ(scheme.Nazwa, QStringLiteral("wąski"));
    EXPECT_EQ(scheme.CzcionkaRozmiar, 80);
    EXPECT_EQ(scheme.Szerokosc, 99);
    EXPECT_FALSE(scheme.Pogrub01);
    EXPECT_TRUE(scheme.Logo().IsEmpty());
    EXPECT_EQ(scheme.uprawnienia, QStringLiteral("  "));
}

TEST(Ustawienia, DuplicateNameFailsWithUniqueAndLeavesTheRecordUsable)
{
    TempDatabase db;
    AddScheme(QStringLiteral("Łukasz"));
    TUstawienia scheme;
    scheme.SetDefaults();
    scheme.Nazwa = QStringLiteral("ŁUKASZ");
    try {
        // Names are unique regardless of case, Polish capitals included, so ŁUKASZ fails.
        scheme.Save();
        FAIL() << "a second scheme of the same name was stored";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().toUpper().contains(QStringLiteral("UNIQUE"))) << e.what();
    }
    // The failed insert leaves the id at 0, so the same object can be renamed and saved as new.
    EXPECT_EQ(scheme.GetId(), 0);
    scheme.Nazwa = QStringLiteral("Łukasz 2");
    scheme.Save();
    EXPECT_GT(scheme.GetId(), 0);
}

TEST(Ustawienia, LookupsAndLists)
{
    TempDatabase db;
    const qint64 first = AddScheme(QStringLiteral("Łukasz"));
    const qint64 second = AddScheme(QStringLiteral("Lech"));
    const qint64 third = AddScheme(QStringLiteral("Mariusz"));
    TUstawienia &scheme = TUstawienia::Instance();

    // Name lookup ignores case and trailing blanks but not leading ones. " Lech", a prefix, and
    // empty or blank text are not found, and each throws with the text asked for in its message.
    EXPECT_EQ(scheme.IdByName(QStringLiteral("łUKASZ")), first);
    EXPECT_EQ(scheme.IdByName(QStringLiteral("lech ")), second);
    for (const QString &missing : {QString(), QStringLiteral(" "), QStringLiteral("Luk"), QStringLiteral(" Lech")}) {
        try {
            scheme.IdByName(missing);
            ADD_FAILURE() << "found " << missing.toStdString();
        } catch (const EValueNotFoundException &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("nie można znaleźć rekordu o podanej wartości pola data_209.nazwa=") + missing);
        }
    }

    // Names in the table's own order, appended after what the list held.
    QStringList names{QStringLiteral("<brak>")};
    // With false the names are appended after the list's content: the placeholder, one stored
    // scheme, then the three added here.
    scheme.ListNames(names, false);
    ASSERT_EQ(names.size(), 5);
    EXPECT_EQ(names.first(), QStringLiteral("<brak>"));
    EXPECT_EQ(names.mid(2), (QStringList{QStringLiteral("Łukasz"), QStringLiteral("Lech"), QStringLiteral("Mariusz")}));
    // With true the list ends with four entries, one per stored scheme, so the placeholder is
    // gone.
    scheme.ListNames(names, true);
    EXPECT_EQ(names.size(), 4);

    // All schemes by name, Polish letters in their place; standing on the one asked for.
    auto query = scheme.QueryAll(third);
    // The query stands on the id asked for.
    EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), third);
    QStringList ordered;
    for (query->First(); !query->Eof(); query->Next())
        ordered << query->FieldByName(QStringLiteral("nazwa")).AsString();
    // Ł sorts between L and M rather than after all Latin letters.
    EXPECT_LT(ordered.indexOf(QStringLiteral("Lech")), ordered.indexOf(QStringLiteral("Łukasz")));
    EXPECT_LT(ordered.indexOf(QStringLiteral("Łukasz")), ordered.indexOf(QStringLiteral("Mariusz")));

    // A new scheme (id 0) is not in the list: the query stands on its first row.
    auto fresh = scheme.QueryAll(0);
    EXPECT_EQ(fresh->RecNo(), 0);
}

TEST(Ustawienia, SelectIdReadsOnlyAnotherRow)
{
    TempDatabase db;
    const qint64 id = AddScheme(QStringLiteral("stary"));
    TUstawienia &scheme = TUstawienia::Instance();
    scheme.SelectId(id);
    Connection().Exec(QStringLiteral("update data_209 set nazwa='nowy' where id=?"), {id});
    // The row changed in the table, but asking again for the id already held keeps the old values.
    scheme.SelectId(id);
    EXPECT_EQ(scheme.Nazwa, QStringLiteral("stary"));
    // Moving to another id and back forces a fresh read, which sees the new name.
    scheme.SelectId(1);
    scheme.SelectId(id);
    EXPECT_EQ(scheme.Nazwa, QStringLiteral("nowy"));
    // An id with no row throws.
    EXPECT_THROW(scheme.SelectId(9999), EValueNotFoundException);
}
