/*
 * Tests the provider record TSwiadcz and the ini-driven TSwdFontSize. Per-line bold and italic
 * flags are kept as strings of T and N indexed from 1, and GetLineStyles turns them into ten font
 * style entries. GetLines collects linia1 to linia8 into Lines. Saving and loading use a temporary
 * database, where the acronym is unique regardless of case and failed lookups throw
 * EValueNotFoundException. Line font sizes come from an optional SwdFontSize section of an ini
 * file, which IniFileRedirect points at a temporary folder.
 */
#include "engine/records/bkSwiadcz.h"
#include "platform/settings/IniFile.h"
#include "tests/engine/records/RecordTestData.h"
#include "tests/support/TempDatabase.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(Swiadcz, LineFlags)
{
    TSwiadcz provider;
    provider.pogrubienie = QStringLiteral("TN");
    EXPECT_TRUE(provider.LineBold(1));
    EXPECT_FALSE(provider.LineBold(2));
    EXPECT_FALSE(provider.LineBold(5));
    EXPECT_FALSE(provider.LineBold(0));
    provider.SetLineBold(5, true);
    EXPECT_EQ(provider.pogrubienie, QStringLiteral("TNNNT"));
    provider.SetLineBold(1, false);
    EXPECT_EQ(provider.pogrubienie, QStringLiteral("NNNNT"));

    provider.italic = QStringLiteral("xt T");
    EXPECT_FALSE(provider.LineItalic(1)); // only "T" sets a flag
    EXPECT_FALSE(provider.LineItalic(2));
    // Position 4 of "xt T" is T; the lowercase t at position 2 does not count.
    EXPECT_TRUE(provider.LineItalic(4));
    provider.italic.clear();
    // Clearing a flag on an empty string still pads the string out to that line.
    provider.SetLineItalic(3, false);
    EXPECT_EQ(provider.italic, QStringLiteral("NNN"));

    // Ten style entries; 9 and 10 follow flags that are normally absent.
    provider.pogrubienie = QStringLiteral("TNTNNNNNNT");
    provider.italic = QStringLiteral("NTT");
    // Starts with a stale entry to show that GetLineStyles overwrites all ten.
    TFontStyleArr styles{fsUnderline};
    provider.GetLineStyles(styles);
    // Entries 1-3 combine the two strings line by line: T,N gives bold, N,T italic and T,T both.
    // Entry 10 comes from the tenth bold flag, and positions missing from the shorter italic
    // string read as not set.
    EXPECT_EQ(styles, (TFontStyleArr{fsBold, fsItalic, TFontStyles(fsBold | fsItalic), 0, 0, 0, 0, 0, 0, fsBold}));
    ResetFontStyles(styles);
    EXPECT_EQ(styles, TFontStyleArr(10, 0));
}

TEST(Swiadcz, GetLinesDropsOnlyTheBlankLinesAtTheEnd)
{
    const struct
    {
        QStringList lines; // linia1 ... linia8
        QStringList expected;
    } cases[] = {
        {{"A", "B", "", "D", "", "", "", ""}, {"A", "B", "", "D"}},
        {{"", "", "", "", "", "", "", ""}, {}},
        {{"", " ", "\t", "", "", "", "", "H"}, {"", " ", "\t", "", "", "", "", "H"}},
        {{"A", " \r\n", "", "", "", "", "", "\t"}, {"A"}},
    };
    // Only blank lines after the last line with text are dropped. Whitespace-only lines such as "
    // \r\n" or "\t" count as blank at the end, but stay when a later line has text.
    TSwiadcz provider;
    QString TSwiadcz::*fields[] = {&TSwiadcz::linia1, &TSwiadcz::linia2, &TSwiadcz::linia3, &TSwiadcz::linia4,
                                   &TSwiadcz::linia5, &TSwiadcz::linia6, &TSwiadcz::linia7, &TSwiadcz::linia8};
    for (const auto &c : cases) {
        for (int i = 0; i < 8; ++i)
            provider.*fields[i] = c.lines[i];
        EXPECT_EQ(provider.GetLines(), c.expected) << c.lines.join(QLatin1Char('|')).toStdString();
    }
}

TEST(Swiadcz, SavesLoadsAndResetsToDefaults)
{
    TempDatabase db;
    TSwiadcz provider;
    provider.SetDefaults();
    provider.idUstaw = 1;
    provider.akronim = QStringLiteral("Przychodnia Ślężna");
    provider.umowa = QStringLiteral("umowa 12/2024");
    provider.symbolNFZ = QStringLiteral("01");
    provider.regon = QStringLiteral("123456789");
    // On the default flags, SetLineBold(2) gives NTNNNNNN, which the load below reads back.
    provider.SetLineBold(2, true);
    provider.SetLineItalic(8, true);
    QImage logo(4, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    provider.logotyp.SetImage(logo);
    provider.linia1 = QStringLiteral("Przychodnia Ślężna");
    provider.linia8 = QStringLiteral("tel. 71 000 00 00");
    provider.Save();
    ASSERT_GT(provider.GetId(), 0);

    TSwiadcz &shared = TSwiadcz::Instance();
    shared.Load(provider.GetId());
    EXPECT_EQ(shared.akronim, provider.akronim);
    EXPECT_EQ(shared.umowa, provider.umowa);
    EXPECT_EQ(shared.symbolNFZ, QStringLiteral("01"));
    EXPECT_EQ(shared.regon, provider.regon);
    EXPECT_EQ(shared.pogrubienie, QStringLiteral("NTNNNNNN"));
    EXPECT_EQ(shared.italic, QStringLiteral("NNNNNNNT"));
    EXPECT_EQ(shared.Logo(), provider.logotyp);
    EXPECT_EQ(shared.GetLines().size(), 8);
    // GetLines also stores its result in Lines, which is read here.
    EXPECT_EQ(shared.Lines.last(), QStringLiteral("tel. 71 000 00 00"));

    // A new provider made after another was loaded: plain flags, no picture, scheme 1.
    shared.SetDefaults();
    // SetId(0) makes the shared object a new record, so the Save below inserts rather than
    // updates.
    shared.SetId(0);
    EXPECT_EQ(shared.pogrubienie, QStringLiteral("NNNNNNNN"));
    EXPECT_EQ(shared.italic, QStringLiteral("NNNNNNNN"));
    EXPECT_TRUE(shared.Logo().IsEmpty());
    EXPECT_EQ(shared.idUstaw, 1);
    EXPECT_TRUE(shared.akronim.isEmpty() && shared.linia1.isEmpty() && shared.regon.isEmpty());
    EXPECT_EQ(shared.Lines.size(), 8); // kept until GetLines runs again

    shared.akronim = QStringLiteral("PRZYCHODNIA ŚLĘŻNA");
    // Acronyms are compared regardless of case, Polish capitals included, so the upper-case copy
    // fails the unique check.
    try {
        shared.Save();
        FAIL() << "duplicate acronym stored";
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().toUpper().contains(QStringLiteral("UNIQUE"))) << e.what();
    }
    // The failed insert leaves the id at 0.
    EXPECT_EQ(shared.GetId(), 0);
    // The lookup ignores case. Empty or blank acronyms are not found and throw instead of
    // returning an id.
    EXPECT_EQ(shared.IdByAkronim(QStringLiteral("przychodnia ślężna")), provider.GetId());
    EXPECT_THROW(shared.IdByAkronim(QString()), EValueNotFoundException);
    EXPECT_THROW(shared.IdByAkronim(QStringLiteral(" ")), EValueNotFoundException);
    try {
        shared.IdByAkronim(QStringLiteral("Inna"));
        FAIL();
    } catch (const EValueNotFoundException &e) {
        // The message names the table, the column and the text asked for.
        EXPECT_EQ(e.Message(),
                  QStringLiteral("nie można znaleźć rekordu o podanej wartości pola data_203.akronim=Inna"));
    }
}

TEST(Swiadcz, QueryListOrdersAndPositions)
{
    TempDatabase db;
    AddProvider(QStringLiteral("Łąka"), QStringLiteral("b"));
    const qint64 lipa = AddProvider(QStringLiteral("Lipa"), QStringLiteral("c"));
    AddProvider(QStringLiteral("Mak"), QStringLiteral("a"));
    TSwiadcz &provider = TSwiadcz::Instance();

    // Empty or blank texts, unknown columns, columns of another table, subqueries and extra
    // clauses all fall back to ordering by akronim. Polish letters sort in their place: Lipa,
    // Łąka, Mak.
    for (const QString &order :
         {QString(), QStringLiteral(" "), QStringLiteral("umowa DESC limit 1"), QStringLiteral("(select 1)"),
          QStringLiteral("haslo"), QStringLiteral("data_202.umowa")}) {
        auto query = provider.QueryList(0, order);
        EXPECT_TRUE(query->SqlText().endsWith(QStringLiteral(" order by akronim"))) << order.toStdString();
        EXPECT_EQ(query->RecNo(), 0);
        EXPECT_EQ(ColumnValues(*query, QStringLiteral("akronim")),
                  (QStringList{QStringLiteral("Lipa"), QStringLiteral("Łąka"), QStringLiteral("Mak")}));
    }
    // A plain column with a direction is kept, and the query stands on the provider asked for.
    auto byContract = provider.QueryList(lipa, QStringLiteral("umowa DESC"));
    EXPECT_TRUE(byContract->SqlText().endsWith(QStringLiteral(" order by umowa DESC")));
    EXPECT_EQ(byContract->FieldByName(QStringLiteral("id")).AsInteger(), lipa);
    EXPECT_EQ(ColumnValues(*byContract, QStringLiteral("umowa")),
              (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
    // An id that is not in the table leaves the query on its first row.
    auto missing = provider.QueryList(999, QString());
    EXPECT_EQ(missing->RecNo(), 0);
}

TEST(SwdFontSize, SizesFromTheIniSectionOrTheDefault)
{
    QTemporaryDir dir;
    const QString ini = dir.filePath(QStringLiteral("bralkorpro.ini"));
    // While redirect lives, settings are read from the temporary ini.
    IniFileRedirect redirect(ini);

    const struct
    {
        const char *text; // the ini file; null: no file
        bool active;
        TIntArray sizes; // LineSizes(10, ...)
    } cases[] = {
        {nullptr, false, TIntArray(8, 10)},
        {"[MAIN]\nODPAD=5\n[SwdFontSize]\nline1=12\nLINE3=abc\nLINE8= 7 \nLINE9=99\n", true,
         TIntArray{12, 0, 0, 0, 0, 0, 0, 7}},
        {"[MAIN]\nODPAD=5\n", false, TIntArray(8, 10)},
        {"[SWDFONTSIZE]\n; no sizes\n[MAIN]\nLINE1=12\n", false, TIntArray(8, 10)}, // a section without keys
    };
    // Section and key names match regardless of case. When the section is present, lines with no
    // number (LINE3=abc) or no key give 0, LINE8 reads 7 despite its blanks, and LINE9 is ignored.
    // With no file, no section, or a section with no keys, it is inactive and every line gets the
    // default 10.
    for (const auto &c : cases) {
        // Each case starts without a file, and the object is constructed only after the write, so
        // it reads this case's text.
        QFile::remove(ini);
        if (c.text) {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        const TSwdFontSize fontSize;
        EXPECT_EQ(fontSize.Active(), c.active) << (c.text ? c.text : "no file");
        TIntArray sizes;
        fontSize.LineSizes(10, sizes);
        EXPECT_EQ(sizes, c.sizes) << (c.text ? c.text : "no file");
        // Line numbers outside 1-8 give 0 whatever the file holds.
        EXPECT_EQ(fontSize.LineSize(0), 0);
        EXPECT_EQ(fontSize.LineSize(9), 0);
    }
}
