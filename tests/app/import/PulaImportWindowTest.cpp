// The pool import window, offscreen, on a temporary database, with the scripted
// dialog service: the kind of each file, the listing, the import and its refusals,
// archives, and the import action around the window.

#include "app/import/bkImportAction.h"
#include "app/import/bkPoolImportModel.h"
#include "app/import/bkPulaImportXML.h"
#include "engine/numbers/bkGlobals.h"
#include "tests/engine/records/RecordTestData.h"
#include "tests/support/ImportTestSupport.h"
#include "tests/support/TempDatabase.h"
#include "tests/support/ZipFixture.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using importtest::DataFile;

// A 22-digit number of one series by its serial.
QString Num(std::int64_t serial)
{
    // The prefix is one fixed series, so two numbers from Num differ only in the serial; tests
    // compare stored pools against Num(n) rather than against literal digit strings.
    return BuildRecipeNumber(u"010700000100000000008"_qs, serial);
}

// An inclusive pair of serials, so {100, 199} stands for 100 numbers. first may exceed last, which
// tests use to get a reversed-range note.
struct Range
{
    std::int64_t first, last;
};

// A 2018-format file of one prescriber of a provider (none when swd is empty).
QByteArray Xml2018(const QString &swd, const QString &pwz, const QString &nazwisko, const std::vector<Range> &ranges)
{
    // Assembled as a QString and encoded with toUtf8 at the end, so the Polish names in attributes
    // reach the file as UTF-8. The declaration states that encoding.
    QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<komunikat typ=\"NR_REC\">\n"_qs;
    xml += swd.isEmpty() ? u"<osoba_upr_ind>\n"_qs
                         : u"<swiadczeniodawca nazwa=\"%1\" ulica=\"Długa\" nr-domu=\"5\" miejscowosc=\"Łódź\" "
                           "kod-poczt=\"90-001\" regon=\"123456785\">\n"_qs.arg(swd);
    xml += u"<osoba_upr nr-prawa=\"%1\" nazwisko=\"%2\" imiona=\"Ewa\">\n"_qs.arg(pwz, nazwisko);
    for (const Range &r : ranges)
        xml += u"<zakres_numerow nr-pocz=\"%1\" nr-konc=\"%2\"/>\n"_qs.arg(Num(r.first), Num(r.last));
    xml += u"</osoba_upr>\n"_qs + (swd.isEmpty() ? u"</osoba_upr_ind>\n"_qs : u"</swiadczeniodawca>\n"_qs);
    return (xml + u"</komunikat>\n"_qs).toUtf8();
}

// A Lubuskie file (windows-1250, no declaration) of one prescriber and one range.
QByteArray XmlLubuskie(const QString &pwz, const QString &nazwisko, Range range)
{
    const QString xml = u"<komunikat nadawca=\"NFZ\" rodzaj=\"umowa_up\">\n<wniosek rodzaj=\"1\">\n"
                        "<personel kod=\"1\" nr_prawa=\"%1\" pesel=\"65010112345\" nazwisko=\"%2\" imiona=\"Jan\"/>\n"
                        "<bloczki nr_recepty_od=\"%3\" nr_recepty_do=\"%4\"/>\n</wniosek>\n</komunikat>\n"_qs.arg(
                            pwz, nazwisko, Num(range.first), Num(range.last));
    QByteArray bytes;
    // Only ł and ó are mapped to single bytes; every other character goes through toLatin1. Names
    // passed here must therefore use no other non-ASCII letters, as in "Wół".
    for (QChar c : xml)
        bytes += c == u'ł' ? '\xb3' : c == u'ó' ? '\xf3' : static_cast<char>(c.toLatin1());
    return bytes;
}

// One row of the pool table as Pools reads it, with columns in the order of its select.
struct StoredPool
{
    QString start, stop, opis;
    int idProfil;
    int rodzaj;
    bool printed;
};

std::vector<StoredPool> Pools()
{
    // Rows are ordered by id, so index 0 is the pool stored first. The tests that check pools[1]
    // or Pools()[3] depend on this order.
    std::vector<StoredPool> pools;
    QSqlQuery query =
        Connection().Run(u"select start, stop, opis, idProfil, rodzaj, printed from data_201 order by id"_qs);
    while (query.next())
        pools.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toInt(), query.value(4).toInt(), query.value(5).toBool()});
    return pools;
}

// The table name is appended to the query text as it is, so callers pass only the literal table
// names used in these tests.
int Count(const char *table)
{
    return Connection().SelectValue(u"select count(*) from "_qs + QLatin1String(table)).toInt();
}

// A provider with a contract and two header lines; returns its id.
qint64 StoreProvider(const QString &akronim)
{
    // AddProvider stores the acronym and the contract "U-1"; the record is then reloaded to set
    // two header lines. linia2 stays empty, so an import that fills it shows up.
    TSwiadcz provider;
    provider.Load(AddProvider(akronim, u"U-1"_qs));
    provider.linia1 = akronim;
    provider.linia3 = u"ul. Stara 1"_qs;
    provider.Save();
    return provider.GetId();
}

void StorePool(std::int64_t first, std::int64_t last, int profileId)
{
    // SetDefaults runs before the fields are set, so the remaining columns take their defaults.
    // profileId 0 is used for pools that belong to no profile.
    TPula pool;
    pool.SetDefaults();
    pool.idProfil = profileId;
    pool.start = Num(first);
    pool.stop = Num(last);
    pool.Save();
}

QAbstractItemModel &Grid(QDialog &window)
{
    auto *grid = window.findChild<QTableView *>(u"GridPule"_qs);
    EXPECT_NE(grid, nullptr);
    return *grid->model();
}

// Goes through the model's CheckStateRole on column 0, the same path as a check-box edit, and not
// through the importer's rows directly.
void Check(QDialog &window, int row, bool on)
{
    QAbstractItemModel &model = Grid(window);
    model.setData(model.index(row, 0), static_cast<int>(on ? Qt::Checked : Qt::Unchecked), Qt::CheckStateRole);
}

void ClickImport(QDialog &window)
{
    window.findChild<QPushButton *>(u"BImport"_qs)->click();
}

// Each message becomes "caption: text", so one list comparison checks both the caption and the
// wording, in the order they were shown.
QStringList Texts(const ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const auto &shown : dialogs.Messages())
        texts << shown.request.caption + u": "_qs + shown.request.text;
    return texts;
}

QString Summary(int pools, std::int64_t recipes)
{
    // Built by the same function the window uses, so the expected text follows its wording. Only
    // the pool and recipe counts are chosen by the test.
    return u"Informacja: "_qs + PoolImportSummaryText({pools, recipes});
}

class PulaImportWindow : public ::testing::Test
{
protected:
    // Plain messages are accepted automatically. Questions still need an answer queued with Answer
    // before the step that asks them.
    void SetUp() override { dialogs->AcceptPlainMessages(); }

    QString Write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Runs the window over path; step works in it while it is up (and may close it).
    int Run(const QString &path, const std::function<void(TFormPulaImportXml &)> &step = {}, bool accept = false)
    {
        TFormPulaImportXml window(nullptr, path);
        dialogs->AnswerDialog(
            u"FormPulaImportXml"_qs,
            [&](QDialog &shown) {
                if (step)
                    step(static_cast<TFormPulaImportXml &>(shown));
            },
            accept);
        return Dialogs().ExecDialog(window);
    }

    // Declared before dialogs, so the scripted service is removed before the temporary database
    // and folder go away.
    TempDatabase db;
    QTemporaryDir dir;
    ScriptedDialogs::Guard dialogs = ScriptedDialogs::Install();
};

TEST_F(PulaImportWindow, RecognisesEveryKindOfFile)
{
    // Kept as raw bytes and not a QString, so the non-UTF-8 bytes reach the file unchanged. The
    // literal is split after an escape so that the following letters "ak" are not read as more hex
    // digits.
    QByteArray oldCp1250 = "<!-- stary format -->\n<recepty typ=\"L\">\n<lekarz imie_nazw=\"\xa3ucja \xaf"
                           "ak\" "
                           "pr_zawod=\"1\" pesel=\"2\" il_rec=\"1\"><n>" +
                           Num(5).toLatin1() + "</n></lekarz>\n</recepty>\n";
    // The three bytes are the UTF-8 byte order mark. The case expects the same row as the plain
    // file would give, and no converted copy left beside it.
    const QByteArray bom2018 = "\xEF\xBB\xBF" + Xml2018(u"Gabinet"_qs, u"77"_qs, u"Zięba"_qs, {{100, 199}});
    // Tabs and bytes above 250 in a 2018 file are read as spaces.
    QByteArray tabbed2018 = Xml2018(u"Gabinet\tJeden"_qs, u"77"_qs, u"Zięba"_qs, {{100, 199}});
    // The archive is written to disk and read back, so the same bytes can be saved under two
    // names. "PULE.XMZ" is listed as an archive despite its upper-case extension, while "zip.xml"
    // is treated as an unknown XML file.
    QFile zipFile(dir.filePath(u"pule.zip"_qs));
    importtest::WriteZip(zipFile.fileName(), {{u"a.xml"_qs, Xml2018({}, u"1"_qs, u"A"_qs, {{1, 9}})}});
    zipFile.open(QIODevice::ReadOnly);
    const QByteArray zipBytes = zipFile.readAll();
    const QString failed = u"Komunikat: Import pul numeracyjnych zakończył się niepowodzeniem."_qs;
    const QString unknown = u"Komunikat: Nieznany rodzaj pliku XML."_qs;

    // bytes uses isNull to tell {} (take the fixture file of that name) from "" (write an empty
    // file). QByteArray("") is empty but not null, so "pusty.xml" is written.
    const struct
    {
        const char *name;
        QByteArray bytes; // empty: the fixture of that name
        int rows;
        QString lekNazw; // of the first row
        QStringList messages;
        // Set for files whose reading fails: the window closes by itself after reporting.
        bool closes;
    } cases[] = {
        {"old_s.xml", {}, 4, u"Jan Kowalski"_qs, {}, false},
        {"old_l.xml", {}, 1, u"Ewa Nowak"_qs, {}, false},
        {"old_cp1250.xml", oldCp1250, 1, u"Łucja Żak"_qs, {}, false},
        {"2018_swiadczeniodawca.xml", {}, 3, u"Gęsiarz Józef Michał"_qs, {}, false},
        {"bom.xml", bom2018, 1, u"Zięba Ewa"_qs, {}, false},
        {"tab.xml", tabbed2018, 1, u"Zięba Ewa"_qs, {}, false},
        {"lubuskie_cp1250.xml", {}, 1, u"Żaneta Ewa Łęcka"_qs, {}, false},
        {"tormela_utf8.xml", {}, 1, u"Michał Pióro"_qs, {}, false},
        {"PULE.XMZ", zipBytes, 1, u"A Ewa"_qs, {}, false},
        {"zip.xml", zipBytes, 0, {}, {unknown}, false},
        {"tekst.xml", "pula numerow\r\n0107\r\n", 0, {}, {unknown}, false},
        {"pusty.xml", "", 0, {}, {unknown}, false},
        {"brak.xml",
         Xml2018(u"G"_qs, u"1"_qs, u"A"_qs, {{1, 2}}).replace("nr-prawa", "nr-prawa-x"),
         0,
         {},
         {ApplicationTitle() +
              u": Błąd struktury pliku XMZ.\r\nBrak atrybutu: \"nr-prawa\" w znaczniku: \"osoba_upr\"."_qs,
          failed},
         true},
        {"zly.xml", "<?xml version=\"1.0\"?>\n<komunikat>", 0, {}, {}, true},
    };
    // dialogs is cleared on each pass, so every case's messages are compared on their own.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->Clear();
        const QString path = c.bytes.isNull() ? DataFile(c.name) : Write(QString::fromLatin1(c.name), c.bytes);
        bool stillOpen = false;
        std::vector<TPoolImportRow> rows;
        // processEvents lets a close posted while the file was read take effect before visibility
        // is checked. The rows are copied out because the window is destroyed when Run returns.
        Run(path, [&](TFormPulaImportXml &window) {
            QCoreApplication::processEvents();
            stillOpen = window.isVisible();
            rows = window.Import().Rows;
            EXPECT_EQ(Grid(window).rowCount(), static_cast<int>(rows.size()));
        });
        EXPECT_EQ(stillOpen, !c.closes);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows));
        if (c.rows > 0) {
            EXPECT_EQ(rows[0].lek_nazw, c.lekNazw);
        }
        // For the truncated "zly.xml" the first message's text is not fixed here, so only the
        // second, the general failure notice, is compared.
        if (c.closes && c.messages.isEmpty()) {
            EXPECT_EQ(Texts(*dialogs).value(1), failed);
        } else {
            EXPECT_EQ(Texts(*dialogs), c.messages);
        }
    }
    // Listing a file stores nothing. No case clicks Import, so the pool table must still be empty.
    EXPECT_EQ(Count("data_201"), 0);
    // Nothing is written beside the files.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"bom.xmlb"_qs)));
    EXPECT_FALSE(QFile::exists(dir.filePath(u"tab.xmlr"_qs)));
}

TEST_F(PulaImportWindow, ListsProfilesNotesAndPreselection)
{
    const qint64 provider = StoreProvider(u"PRZYCH"_qs);
    AddProfile(u"Gęsiarz Józef"_qs, provider, {}, u"1234567"_qs);
    AddProfile(u"Bez Świadczeniodawcy"_qs, 0, {}, u"555"_qs);
    // This stored pool lies inside the 200–299 range of the file below, which gives the second row
    // its overlap note.
    StorePool(250, 260, 1);
    const QString known = Write(u"znany.xml"_qs, Xml2018(u"Zdr&amp;#243;j"_qs, u"1234567"_qs, u"Gęsiarz"_qs,
                                                         {{100, 199}, {200, 299}, {400, 300}}));
    Run(known, [&](TFormPulaImportXml &window) {
        const auto &rows = window.Import().Rows;
        ASSERT_EQ(rows.size(), 3u);
        for (const auto &row : rows) {
            EXPECT_EQ(row.profil, u"Gęsiarz Józef"_qs);
            EXPECT_EQ(row.swiadcz, u"PRZYCH"_qs);
            EXPECT_EQ(row.swd_nazwa, u"Zdrój"_qs); // a reference escaped twice, decoded
            EXPECT_EQ(row.opis, u"Zdrój"_qs);
            EXPECT_EQ(row.swd_regon, u"123456785"_qs);
        }
        EXPECT_TRUE(rows[0].selected);
        EXPECT_EQ(rows[0].komunikat, QString());
        EXPECT_FALSE(rows[1].selected);
        EXPECT_EQ(rows[1].komunikat, SPoolOverlap.toString());
        EXPECT_FALSE(rows[2].selected);
        EXPECT_EQ(rows[2].komunikat, PoolRangeError(Num(400), Num(300)));
        EXPECT_FALSE(rows[2].komunikat.isEmpty());

        QAbstractItemModel &grid = Grid(window);
        QStringList headers;
        for (int column = 0; column < grid.columnCount(); ++column)
            headers << grid.headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(headers, (QStringList{u"wybór"_qs, u"ok"_qs, u"start"_qs, u"stop"_qs, u"liczba recept"_qs,
                                        u"profil "_qs, u"świadczeniodawca"_qs, u"opis"_qs}));
        // Only the first row has no note, so it alone is preselected and checked.
        EXPECT_EQ(grid.data(grid.index(0, 0), Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_EQ(grid.data(grid.index(1, 0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
        // The recipe count column is inclusive: 199 − 100 + 1 = 100.
        EXPECT_EQ(grid.data(grid.index(0, 4)).toString(), u"100"_qs);
        // Status pictures are compared by cacheKey. A clean row gets a different picture from
        // noted rows, and both noted rows (overlap and reversed range) share one.
        const auto picture = [&](int row) {
            return grid.data(grid.index(row, 1), Qt::DecorationRole).value<QPixmap>();
        };
        EXPECT_FALSE(picture(0).isNull());
        EXPECT_NE(picture(0).cacheKey(), picture(1).cacheKey());
        EXPECT_EQ(picture(1).cacheKey(), picture(2).cacheKey());
        EXPECT_EQ(grid.data(grid.index(1, 1), Qt::ToolTipRole).toString(), SPoolOverlap.toString());
        // "<nowy>" leads the list, and the stored profile names follow it in this order.
        EXPECT_EQ(window.Import().ProfileNames,
                  (QStringList{u"<nowy>"_qs, u"Bez Świadczeniodawcy"_qs, u"Gęsiarz Józef"_qs}));

        // Choosing a profile shows its provider; a name no profile bears gives "<nowy>".
        grid.setData(grid.index(0, 5), u"bez świadczeniodawcy"_qs);
        EXPECT_EQ(rows[0].profil, u"bez świadczeniodawcy"_qs);
        EXPECT_EQ(rows[0].swiadcz, QString());
        grid.setData(grid.index(0, 5), u"Ktoś Inny"_qs);
        EXPECT_EQ(rows[0].swiadcz, u"<nowy>"_qs);
        // The description is cut to 30 characters when it is set: "opis dłuższy niż trzydzieści z"
        // is its first 30.
        grid.setData(grid.index(0, 7), u"opis dłuższy niż trzydzieści znaków"_qs);
        EXPECT_EQ(rows[0].opis, u"opis dłuższy niż trzydzieści z"_qs);
    });

    // A profile without a provider lists with an empty provider.
    const QString bare = Write(u"bez.xml"_qs, Xml2018({}, u"555"_qs, u"Bez"_qs, {{500, 509}}));
    Run(bare, [&](TFormPulaImportXml &window) {
        ASSERT_EQ(window.Import().Rows.size(), 1u);
        EXPECT_EQ(window.Import().Rows[0].profil, u"Bez Świadczeniodawcy"_qs);
        EXPECT_EQ(window.Import().Rows[0].swiadcz, QString());
        EXPECT_TRUE(window.Import().Rows[0].selected);
    });
    EXPECT_EQ(Texts(*dialogs), QStringList());
}

TEST_F(PulaImportWindow, TheProfileColumnGrowsToAProfileChosen)
{
    const QString path =
        Write(u"szeroki.xml"_qs, Xml2018(u"Gabinet"_qs, u"1"_qs, u"Nowak"_qs, {{100, 109}, {200, 209}}));
    Run(path, [&](TFormPulaImportXml &window) {
        window.resize(1600, 600); // room for the description and both text columns
        auto *grid = window.findChild<QTableView *>(u"GridPule"_qs);
        QHeaderView &header = *grid->horizontalHeader();
        const int listed = header.sectionSize(colProfil);
        const QString name = u"Niepubliczny Zakład Opieki Zdrowotnej Józefa Gęsiarza"_qs;
        grid->model()->setData(grid->model()->index(1, colProfil), name);
        EXPECT_GE(header.sectionSize(colProfil), grid->fontMetrics().horizontalAdvance(name));
        EXPECT_GT(header.sectionSize(colProfil), listed);
    });
}

TEST_F(PulaImportWindow, ImportsNewPrescriberProviderAndPools)
{
    const qint64 otherProvider = StoreProvider(u"Inny"_qs);
    // Held in the program's shared record instances. After the import they must still hold these
    // records, so the import must not load its own records through them.
    const qint64 otherProfile = AddProfile(u"Inny Lekarz"_qs, otherProvider, {}, u"1"_qs);
    // The program's current records stay as they are.
    TProfil::Instance().Load(otherProfile);
    TSwiadcz::Instance().Load(otherProvider);
    TPula::Instance().SetId(0);

    const QString path = Write(u"nowy.xml"_qs, Xml2018(u"Gabinet Nowy"_qs, u"7654321"_qs, u"Nowak"_qs,
                                                       {{100, 199}, {200, 249}, {300, 309}, {400, 409}}));
    // The third range is unchecked and so left out. Summary(3, 160) counts the ranges imported:
    // 100 (100–199) + 50 (200–249) + 10 (400–409).
    const int result = Run(path, [&](TFormPulaImportXml &window) {
        const auto &rows = window.Import().Rows;
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0].profil, u"<nowy>"_qs);
        EXPECT_EQ(rows[0].swiadcz, u"<nowy>"_qs);
        // A typed name no profile bears still makes the prescriber's own profile.
        Grid(window).setData(Grid(window).index(1, 5), u"Ktoś Inny"_qs);
        Check(window, 2, false);
        ClickImport(window);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Texts(*dialogs), QStringList{Summary(3, 160)});

    const qint64 provider = TSwiadcz().IdByAkronim(u"Gabinet Nowy"_qs);
    TSwiadcz stored;
    stored.Load(provider);
    EXPECT_EQ(stored.linia1, u"Gabinet Nowy"_qs);
    // Built from the file's street, house number, town and postal code, joined with single spaces.
    EXPECT_EQ(stored.linia2, u"Długa 5 Łódź 90-001"_qs);
    EXPECT_EQ(stored.regon, u"123456785"_qs);
    TProfil profile;
    profile.Load(profile.IdByName(u"Nowak Ewa"_qs));
    EXPECT_EQ(profile.idSwiadcz, provider);
    EXPECT_EQ(profile.daneId2, u"7654321"_qs);
    EXPECT_EQ(profile.daneId, u"Nowak Ewa"_qs);
    EXPECT_EQ(profile.drDaneId, 1);
    // One row from the profile stored at the start plus one added by this import.
    EXPECT_EQ(Count("data_202"), 2);
    const auto pools = Pools();
    ASSERT_EQ(pools.size(), 3u);
    EXPECT_EQ(pools[0].start, Num(100));
    EXPECT_EQ(pools[0].stop, Num(199));
    EXPECT_EQ(pools[1].start, Num(200));
    EXPECT_EQ(pools[2].start, Num(400));
    for (const auto &pool : pools) {
        EXPECT_EQ(pool.idProfil, profile.GetId());
        EXPECT_EQ(pool.opis, u"Gabinet Nowy"_qs);
        EXPECT_EQ(pool.rodzaj, 5);
        EXPECT_FALSE(pool.printed);
    }
    EXPECT_EQ(TProfil::Instance().GetId(), otherProfile);
    EXPECT_EQ(TProfil::Instance().nazwa, u"Inny Lekarz"_qs);
    EXPECT_EQ(TSwiadcz::Instance().GetId(), otherProvider);
    EXPECT_EQ(TPula::Instance().GetId(), 0);

    // The next file of the same prescriber goes to that profile, with an empty description.
    dialogs->Clear();
    // The second file's prescriber now matches the stored profile, so no profile or provider is
    // added: both counts stay at 2.
    const QString next = Write(u"dalej.xml"_qs, Xml2018(u"Gabinet Nowy"_qs, u"7654321"_qs, u"Nowak"_qs, {{500, 599}}));
    Run(next, [&](TFormPulaImportXml &window) {
        EXPECT_EQ(window.Import().Rows[0].profil, u"Nowak Ewa"_qs);
        // Empties the description of the rows shown before importing, so the new pool is stored
        // with an empty opis.
        window.findChild<QAction *>(u"mnuOpisPusty"_qs)->trigger();
        ClickImport(window);
    });
    ASSERT_EQ(Pools().size(), 4u);
    EXPECT_EQ(Pools()[3].idProfil, profile.GetId());
    EXPECT_EQ(Pools()[3].opis, QString());
    EXPECT_EQ(Count("data_202"), 2);
    EXPECT_EQ(Count("data_203"), 2);
}

TEST_F(PulaImportWindow, OverlapAnsweredYesAndNo)
{
    // A stored pool of 100–299 overlaps both file ranges (150–159 and 290–389), so neither row is
    // preselected.
    StorePool(100, 299, 0);
    const QString path = Write(u"zachodzi.xml"_qs, Xml2018({}, u"1"_qs, u"Nowak"_qs, {{150, 159}, {290, 389}}));
    // Answers are taken in the order the questions come: Yes for the first row, No for the second.
    dialogs->Answer(mbYes);
    dialogs->Answer(mbNo);
    const int result = Run(path, [&](TFormPulaImportXml &window) {
        EXPECT_EQ(window.Import().SelectedCount(), 0);
        Check(window, 0, true);
        Check(window, 1, true);
        ClickImport(window);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const QString question = u"Uwaga: "_qs + SPoolOverlap.toString() + u", czy chcesz mimo to dopisac pulę?"_qs;
    // The row answered No gives a warning and is not stored. The trailing number here equals the
    // range size, 389 − 290 + 1. Only 150–159 is counted in the summary.
    EXPECT_EQ(Texts(*dialogs), (QStringList{question, question,
                                            u"Ostrzeżenie: wystąpił nieoczekiwany problem z importem puli:\r"_qs +
                                                Num(290) + u" - "_qs + Num(389) + u"  (100)"_qs,
                                            Summary(1, 10)}));
    ASSERT_EQ(Pools().size(), 2u);
    EXPECT_EQ(Pools()[1].start, Num(150));
}

TEST_F(PulaImportWindow, RangesRepeatedWithinTheListAreNotedAndLeftOut)
{
    StorePool(900, 909, 0);
    const QString file =
        Write(u"powtorki.xml"_qs, Xml2018({}, u"1"_qs, u"Nowak"_qs,
                                          {{100, 199}, {150, 160}, {100, 199}, {200, 209}, {905, 920}, {905, 920}}));
    // Entries a and b hold repeats across entries: 100–199 appears in both, and 305–320 overlaps
    // a's 300–309. The notes must therefore span the whole archive, not one entry.
    const QString archive = dir.filePath(u"powtorki.xmz"_qs);
    importtest::WriteZip(archive,
                         {{u"a.xml"_qs, Xml2018({}, u"1"_qs, u"Nowak"_qs, {{100, 199}, {300, 309}})},
                          {u"b.xml"_qs, Xml2018({}, u"1"_qs, u"Nowak"_qs, {{100, 199}, {305, 320}, {400, 409}})}});
    const QString overlap = SPoolOverlap.toString();
    const QString repeated = SPoolRepeatedInFile.toString();
    // Each row's note (a stored pool's first); a row without one is chosen.
    const struct
    {
        QString path;
        QStringList notes;
        int pools;
        std::int64_t recipes;
    } cases[] = {
        {file, {QString(), repeated, repeated, QString(), overlap, overlap}, 2, 110},
        {archive, {QString(), QString(), repeated, repeated, QString()}, 3, 120},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // Every pool but the stored 900–909 is removed, so each case starts with the same single
        // overlapping pool.
        Connection().Exec(u"delete from data_201 where start <> ?"_qs, {Num(900)});
        dialogs->Clear();
        Run(c.path, [&](TFormPulaImportXml &window) {
            const auto &rows = window.Import().Rows;
            ASSERT_EQ(rows.size(), std::size_t(c.notes.size()));
            for (std::size_t i = 0; i < rows.size(); ++i) {
                EXPECT_EQ(rows[i].komunikat, c.notes[qsizetype(i)]) << i;
                EXPECT_EQ(rows[i].selected, c.notes[qsizetype(i)].isEmpty()) << i;
            }
            ClickImport(window);
        });
        // Only what the listing chose is stored, without a question.
        EXPECT_EQ(Texts(*dialogs), QStringList{Summary(c.pools, c.recipes)});
    }

    // A repeated range chosen by hand meets the pool stored before it by the same import.
    Connection().Exec(u"delete from data_201 where start <> ?"_qs, {Num(900)});
    dialogs->Clear();
    dialogs->Answer(mbNo);
    // Row 2 repeats row 0's 100–199. Once row 0 is stored first, row 2 meets it as an overlap. The
    // answer No drops it, leaving the 900 pool plus two new pools.
    Run(file, [&](TFormPulaImportXml &window) {
        Check(window, 2, true);
        ClickImport(window);
    });
    EXPECT_EQ(Texts(*dialogs), (QStringList{u"Uwaga: "_qs + overlap + u", czy chcesz mimo to dopisac pulę?"_qs,
                                            u"Ostrzeżenie: wystąpił nieoczekiwany problem z importem puli:\r"_qs +
                                                Num(100) + u" - "_qs + Num(199) + u"  (100)"_qs,
                                            Summary(2, 110)}));
    EXPECT_EQ(Pools().size(), 3u);
}

TEST_F(PulaImportWindow, HighlightedRowsAreTheChosenOnes)
{
    const QString path = Write(u"wybor.xml"_qs, Xml2018(u"Gabinet"_qs, u"1"_qs, u"Nowak"_qs,
                                                        {{100, 109}, {200, 209}, {300, 309}, {400, 409}}));
    Run(path, [&](TFormPulaImportXml &window) {
        auto *grid = window.findChild<QTableView *>(u"GridPule"_qs);
        QAbstractItemModel &model = *grid->model();
        // Clicks the centre of the cell, so the view's own selection handling runs, as it does for
        // a user's click.
        const auto click = [&](int row, int column, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, modifiers,
                              grid->visualRect(model.index(row, column)).center());
        };
        // The rows chosen, as the importer, the highlight and the check boxes tell it.
        const auto chosen = [&] {
            std::vector<bool> rows;
            for (int row = 0; row < model.rowCount(); ++row) {
                const bool selected = window.Import().Rows[static_cast<std::size_t>(row)].selected;
                EXPECT_EQ(grid->selectionModel()->isRowSelected(row), selected) << row;
                EXPECT_EQ(model.index(row, 0).data(Qt::CheckStateRole).toInt(), selected ? Qt::Checked : Qt::Unchecked)
                    << row;
                rows.push_back(selected);
            }
            return rows;
        };
        using Rows = std::vector<bool>;
        // After listing, every row is chosen because none meets a stored pool or another row.
        EXPECT_EQ(chosen(), (Rows{true, true, true, true}));
        // A plain click on a text cell replaces the whole choice with that row. Ctrl-click adds a
        // row, and shift-click selects the span from the last clicked row.
        click(1, 2);
        EXPECT_EQ(chosen(), (Rows{false, true, false, false}));
        click(3, 3, Qt::ControlModifier);
        EXPECT_EQ(chosen(), (Rows{false, true, false, true}));
        // Emptying descriptions leaves the choice unchanged and affects only highlighted rows (1
        // and 3). Row 3 is later stored with an empty opis while row 2 keeps "Gabinet".
        window.findChild<QAction *>(u"mnuOpisPusty"_qs)->trigger();
        EXPECT_EQ(chosen(), (Rows{false, true, false, true}));
        click(0, 2);
        click(2, 4, Qt::ShiftModifier);
        EXPECT_EQ(chosen(), (Rows{true, true, true, false}));
        // The check box takes its row in or out and leaves the others.
        click(1, 0);
        EXPECT_EQ(chosen(), (Rows{true, false, true, false}));
        click(3, 0);
        EXPECT_EQ(chosen(), (Rows{true, false, true, true}));
        Check(window, 0, false);
        EXPECT_EQ(chosen(), (Rows{false, false, true, true}));
        ClickImport(window);
    });
    EXPECT_EQ(Texts(*dialogs), QStringList{Summary(2, 20)});
    const auto pools = Pools();
    ASSERT_EQ(pools.size(), 2u);
    EXPECT_EQ(pools[0].start, Num(300));
    EXPECT_EQ(pools[0].opis, u"Gabinet"_qs);
    EXPECT_EQ(pools[1].start, Num(400));
    EXPECT_EQ(pools[1].opis, QString()); // emptied while it was highlighted
}

TEST_F(PulaImportWindow, OverwritesTheProviderOnlyWhenChosen)
{
    // The acronym is stored in lower case. The file's "Gabinet Nowy" matches it regardless of
    // case, so no second provider is made (the data_203 count stays 1).
    const qint64 provider = StoreProvider(u"gabinet nowy"_qs);
    AddProfile(u"Nowak Ewa"_qs, provider, {}, u"7654321"_qs);
    const QString first = Write(u"a.xml"_qs, Xml2018(u"Gabinet Nowy"_qs, u"7654321"_qs, u"Nowak"_qs, {{100, 109}}));
    const QString second = Write(u"b.xml"_qs, Xml2018(u"Gabinet Nowy"_qs, u"7654321"_qs, u"Nowak"_qs, {{200, 209}}));
    Run(first, [&](TFormPulaImportXml &window) {
        auto *label = window.findChild<QLabel *>(u"LabelCo"_qs);
        // The label shows whether the provider will be overwritten. The two actions switch it on
        // and off, and the last one wins, so this first import leaves linia1 as stored.
        EXPECT_EQ(label->text(), u"Nie -->"_qs);
        window.findChild<QAction *>(u"mnuZmienSwd"_qs)->trigger();
        EXPECT_EQ(label->text(), u"Tak ->"_qs);
        window.findChild<QAction *>(u"mnuZmienPusty"_qs)->trigger();
        EXPECT_EQ(label->text(), u"Nie ->"_qs);
        EXPECT_FALSE(window.OverwriteProvider());
        ClickImport(window);
    });
    TSwiadcz stored;
    stored.Load(provider);
    EXPECT_EQ(stored.linia1, u"gabinet nowy"_qs);

    Run(second, [&](TFormPulaImportXml &window) {
        window.findChild<QAction *>(u"mnuZmienSwd"_qs)->trigger();
        ClickImport(window);
    });
    stored.Load(provider);
    // Overwriting replaces the file's fields (name line, address line, regon) and empties umowa.
    // The acronym and linia3 stay as they were.
    EXPECT_EQ(stored.akronim, u"gabinet nowy"_qs);
    EXPECT_EQ(stored.linia1, u"Gabinet Nowy"_qs);
    EXPECT_EQ(stored.linia2, u"Długa 5 Łódź 90-001"_qs);
    EXPECT_EQ(stored.regon, u"123456785"_qs);
    EXPECT_EQ(stored.umowa, QString());
    EXPECT_EQ(stored.linia3, u"ul. Stara 1"_qs);
    EXPECT_EQ(Count("data_203"), 1);
    EXPECT_EQ(Pools().size(), 2u);
}

TEST_F(PulaImportWindow, RefusedRowsSayWhyAndStoreNothing)
{
    // A profile of the prescriber's name that belongs to somebody else.
    AddProfile(u"Nowak Ewa"_qs, 0, u"80010112345"_qs, u"1111"_qs);
    const QString path = Write(u"odmowy.xml"_qs, Xml2018(u"Gabinet Nowy"_qs, u"7654321"_qs, u"Nowak"_qs,
                                                         {{100, 109}, {300, 200}, {0, 9999999999}}));
    // A range of more numbers than a print run counts is noted as such and not preselected.
    const QString tooLarge = u"pula "_qs + Num(0) + u" - "_qs + Num(9999999999) +
                             u" jest za duża do wydruku: liczy 10000000000 numerów recept, a jedna pula może "
                             "liczyć najwyżej 2147483647"_qs;
    const int result = Run(path, [&](TFormPulaImportXml &window) {
        EXPECT_EQ(window.Import().Rows[2].komunikat, tooLarge);
        EXPECT_FALSE(window.Import().Rows[2].selected);
        Check(window, 1, true);
        Check(window, 2, true);
        ClickImport(window);
    });
    // All three chosen rows are refused, each with its own error. The window ends Rejected with a
    // summary of 0 pools and 0 recipes.
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(Texts(*dialogs),
              (QStringList{u"Błąd: "_qs + SPoolImportError.toString().arg(
                                              u"profil o nazwie \"Nowak Ewa\" już istnieje i należy do osoby o innym "
                                              "numerze prawa wykonywania zawodu i innym numerze PESEL"_qs),
                           u"Błąd: "_qs + PoolRangeError(Num(300), Num(200)), u"Błąd: "_qs + tooLarge, Summary(0, 0)}));
    // Nothing of the refused rows stays: neither the provider nor a pool.
    EXPECT_EQ(Count("data_203"), 0);
    // Only the profile added before the run remains. The new provider for the refused first row is
    // not kept either.
    EXPECT_EQ(Count("data_202"), 1);
    EXPECT_EQ(Count("data_201"), 0);

    // With nothing selected the window closes at once.
    dialogs->Clear();
    const int none = Run(path, [&](TFormPulaImportXml &window) {
        // Row 0 was the only preselected row. Unchecking it leaves nothing to import, so a single
        // warning closes the window without a summary.
        Check(window, 0, false);
        ClickImport(window);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(none, QDialog::Rejected);
    EXPECT_EQ(Texts(*dialogs), QStringList{u"Uwaga: brak pul numeracyjnych do zaimportowania"_qs});
}

TEST_F(PulaImportWindow, HostileTextsAreCutToTheirColumnsAndStoredAsText)
{
    const QString evil = u"x'); DROP TABLE data_202; --"_qs;
    // Over 300 characters long. It is HTML-escaped into the file so the quote and other characters
    // survive XML parsing and reach the importer as text.
    const QString longName = evil + QString(300, u'ż');
    const QString path =
        Write(u"zly.xml"_qs, Xml2018(longName.toHtmlEscaped(), u"1"_qs, longName.toHtmlEscaped(), {{100, 109}}));
    Run(path, [&](TFormPulaImportXml &window) {
        const TPoolImportRow &row = window.Import().Rows.at(0);
        // Names are cut to 120 characters and the description to 30. The prescriber's name gets "
        // Ewa" appended before the cut, so it is also 120 long.
        EXPECT_EQ(row.swd_nazwa, longName.left(120));
        EXPECT_EQ(row.lek_nazw.size(), 120);
        EXPECT_EQ(row.opis, longName.left(30));
        ClickImport(window);
    });
    EXPECT_EQ(Texts(*dialogs), QStringList{Summary(1, 10)});
    TProfil profile;
    // longName is already longer than 120, so the cut drops " Ewa" entirely and the profile name
    // is just longName.left(120).
    profile.Load(profile.IdByName((longName + u" Ewa"_qs).left(120)));
    EXPECT_EQ(TSwiadcz().IdByAkronim(longName.left(120)), profile.idSwiadcz);
    // The table named inside the text still exists and holds the one profile, so the text was
    // stored as a value.
    EXPECT_EQ(Count("data_202"), 1);
}

TEST_F(PulaImportWindow, FilesWithoutProviderShareOneProviderWithoutAcronym)
{
    // These files carry no provider element. Both imports attach their prescribers to one
    // provider, as the data_203 count of 1 shows.
    const QString first = Write(u"l1.xml"_qs, XmlLubuskie(u"11"_qs, u"Wół"_qs, {100, 109}));
    const QString second = Write(u"l2.xml"_qs, XmlLubuskie(u"22"_qs, u"Kot"_qs, {200, 219}));
    for (const QString &path : {first, second})
        Run(path, [&](TFormPulaImportXml &window) {
            EXPECT_EQ(window.Import().Rows[0].opis, QString());
            ClickImport(window);
        });
    EXPECT_EQ(Texts(*dialogs), (QStringList{Summary(1, 10), Summary(1, 20)}));
    EXPECT_EQ(Count("data_203"), 1);
    TProfil profile;
    profile.Load(profile.IdByName(u"Jan Wół"_qs));
    const qint64 provider = profile.idSwiadcz;
    profile.Load(profile.IdByName(u"Jan Kot"_qs));
    EXPECT_EQ(profile.idSwiadcz, provider);
    EXPECT_GT(provider, 0);
}

TEST_F(PulaImportWindow, ArchiveEntriesEachReadAndAFailingEntryEndsTheListing)
{
    const QString archive = dir.filePath(u"pule.xmz"_qs);
    // Two entries whose names differ only in letter case are both read. Their rows are listed in
    // entry order: 1 from pula.xml, then 2 from PULA.XML.
    importtest::WriteZip(archive, {{u"pula.xml"_qs, Xml2018({}, u"1"_qs, u"A"_qs, {{100, 109}})},
                                   {u"PULA.XML"_qs, Xml2018({}, u"2"_qs, u"B"_qs, {{200, 209}, {300, 309}})}});
    const int result = Run(archive, [&](TFormPulaImportXml &window) {
        const auto &rows = window.Import().Rows;
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].start, Num(100));
        EXPECT_EQ(rows[1].start, Num(200));
        EXPECT_EQ(rows[2].lek_nazw, u"B Ewa"_qs);
        ClickImport(window);
    });
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(Texts(*dialogs), QStringList{Summary(3, 30)});
    EXPECT_EQ(Count("data_202"), 2);

    dialogs->Clear();
    const QString broken = dir.filePath(u"zla.xmz"_qs);
    // The middle entry is truncated. Listing stops there, so dalsza.xml is never read and only
    // dobra.xml's row is listed.
    importtest::WriteZip(broken, {{u"dobra.xml"_qs, Xml2018({}, u"3"_qs, u"C"_qs, {{400, 409}})},
                                  {u"zla.xml"_qs, "<komunikat>"},
                                  {u"dalsza.xml"_qs, Xml2018({}, u"4"_qs, u"D"_qs, {{500, 509}})}});
    Run(broken, [&](TFormPulaImportXml &window) {
        EXPECT_EQ(window.Import().Rows.size(), 1u);
        QCoreApplication::processEvents();
        // The window closes by itself. The first message names the failing entry, and no pool is
        // added to the 3 stored before.
        EXPECT_FALSE(window.isVisible());
    });
    const QStringList texts = Texts(*dialogs);
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].contains(u"zla.xml"_qs)) << texts[0].toStdString();
    EXPECT_EQ(texts[1], u"Komunikat: Import pul numeracyjnych zakończył się niepowodzeniem."_qs);
    EXPECT_EQ(Pools().size(), 3u);
}

TEST_F(PulaImportWindow, ActionRemembersTheFolderAfterAnImport)
{
    const QString path = Write(u"akcja.xml"_qs, Xml2018({}, u"1"_qs, u"A"_qs, {{100, 109}}));
    QStringList reads, writes;
    // The read callback returns a folder that does not exist, so the file dialog starts from
    // there. Each call of ImportPoolFile reads once, giving three reads over the three calls.
    const auto read = [&](const QString &key, const QString &name) {
        reads << key + u"|"_qs + name;
        return u"/nie/ma"_qs;
    };
    const auto write = [&](const QString &key, const QString &name, const QString &value) {
        writes << key + u"|"_qs + name + u"|"_qs + value;
    };
    const auto importing = [](QDialog &window) { ClickImport(window); };

    // An empty answer stands for a cancelled file dialog. The second call picks a file but the
    // window ends without an import. Neither call writes the folder.
    dialogs->AnswerFile({});
    EXPECT_FALSE(ImportPoolFile(nullptr, read, write));
    dialogs->AnswerFile(path);
    dialogs->AnswerDialog(u"FormPulaImportXml"_qs, {}, false);
    EXPECT_FALSE(ImportPoolFile(nullptr, read, write));
    EXPECT_EQ(writes, QStringList());

    dialogs->AnswerFile(path);
    dialogs->AnswerDialog(u"FormPulaImportXml"_qs, importing);
    EXPECT_TRUE(ImportPoolFile(nullptr, read, write));
    EXPECT_EQ(reads, QStringList(3, u"Software\\Bralkor Pro|xmzdir"_qs));
    // Only the import that succeeded writes the folder of the chosen file, with a trailing slash.
    EXPECT_EQ(writes, QStringList{u"Software\\Bralkor Pro|xmzdir|"_qs + dir.path() + u"/"_qs});
    EXPECT_EQ(Pools().size(), 1u);
}

} // namespace
