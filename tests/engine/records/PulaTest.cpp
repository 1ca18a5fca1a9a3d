/*
 * Exercises the pool records stored in data_201: saving and loading through a separate object or
 * the shared TPula::Instance(), the per-profile and unprinted list queries, the overlap check of a
 * new range against stored pools, the in-memory TPoolRangeSet and the batch TPoolInserter. Pools
 * are made through AddPool, which numbers them with BuildRecipeNumber from one series template and
 * a serial, so each case states its range as template plus serial. ExpectOverlaps runs each range
 * through three paths: the silent CheckOverlap, a set filled once for all ranges, and a set filled
 * for that range alone. It requires all three to agree. Dialogs are scripted, so the silent checks
 * can be shown to ask nothing and the interactive check to ask only where a range overlaps.
 */
#include "engine/records/bkPula.h"
#include "tests/engine/records/RecordTestData.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

namespace {

// Templates of one series each (numbers without their check digit).
const QString kKind5 = QStringLiteral("071234567800000000008");  // 2012 format, branch 07
const QString kKind5b = QStringLiteral("011234567800000000008"); // 2012 format, branch 01
const QString kKind5w = QStringLiteral("071234567800000000009"); // as kKind5, but Rpw (digit 21)
const QString kKind2 = QStringLiteral("1234567890000900008");    // Silesian 2007: serial digits 10-13, 15-18
const QString kKind1 = QStringLiteral("5555555555500000000");    // 2007 format, constant digits 1-11
const QString kKind1b = QStringLiteral("5555555555600000000");   // another kind-1 series

// Gives the full number of one series: the template's fixed digits with the serial placed by
// BuildRecipeNumber. So Number(kKind5, 100) and Number(kKind5, 200) lie in the same series, 100
// serials apart.
QString Number(const QString &templ, std::int64_t serial)
{
    return BuildRecipeNumber(templ, serial);
}

// Stores one pool for the profile and returns its new id. idProfil is set before SetDefaults,
// which keeps the profile (see the first test). rodzaj is taken from the start number, so the
// stored kind matches the series of the range.
qint64 AddPool(qint64 idProfil, const QString &start, const QString &stop, bool printed = false,
               const QString &opis = {})
{
    TPula pool;
    pool.idProfil = idProfil;
    pool.SetDefaults();
    pool.start = start;
    pool.stop = stop;
    pool.rodzaj = RecipeNumberKind(start);
    pool.printed = printed;
    pool.opis = opis;
    pool.Save();
    return pool.GetId();
}

// One range for ExpectOverlaps: a label for failure output, its two bounds, and whether it must
// meet a stored pool.
struct OverlapCase
{
    const char *what;
    QString start;
    QString stop;
    bool overlaps;
};

// The silent check of each range: 500 where it overlaps a stored pool, 0 where not; the
// stored pools near all the ranges, read at once into memory, answer alike.
void ExpectOverlaps(std::initializer_list<OverlapCase> cases)
{
    // All ranges are gathered first, so that a single AddStoredNear call reads the stored pools
    // near every one of them.
    std::vector<TPoolBounds> ranges;
    for (const OverlapCase &c : cases)
        ranges.push_back({c.start, c.stop});
    TPoolRangeSet stored;
    stored.AddStoredNear(ranges);
    for (const OverlapCase &c : cases) {
        // Silent mode (third argument true) must answer without a dialog and return
        // PoolRangeRefused where the range meets a stored pool.
        EXPECT_EQ(TPula::Instance().CheckOverlap(c.start, c.stop, true), c.overlaps ? PoolRangeRefused : PoolRangeOk)
            << c.what;
        EXPECT_EQ(stored.Overlaps(c.start, c.stop), c.overlaps) << c.what << " (read at once)";
        // And each range by itself.
        TPoolRangeSet near;
        // A fresh set filled only around this range must give the same answer, so reading near
        // many ranges at once neither drops nor adds a pool.
        near.AddStoredNear({{c.start, c.stop}});
        EXPECT_EQ(near.Overlaps(c.start, c.stop), c.overlaps) << c.what << " (read alone)";
    }
}

} // namespace

TEST(Pula, SavesLoadsAndKeepsTheProfileOnDefaults)
{
    TempDatabase db;
    TPula pool;
    // Set before SetDefaults, which keeps the profile while resetting the rest to kind 5,
    // unprinted, no print time and an import time of now.
    pool.idProfil = 7;
    pool.SetDefaults();
    EXPECT_EQ(pool.idProfil, 7);
    EXPECT_EQ(pool.rodzaj, 5);
    EXPECT_FALSE(pool.printed);
    EXPECT_FALSE(pool.timePrint.isValid());
    // The import time is stamped from the current clock; five seconds of slack allows for a slow
    // run.
    EXPECT_LE(std::llabs(pool.timeImport.secsTo(QDateTime::currentDateTime())), 5);
    pool.start = Number(kKind5, 100);
    pool.stop = Number(kKind5, 200);
    pool.opis = QStringLiteral("zapas na wrzesień");
    pool.lastPrinted = QStringLiteral("x");
    pool.Save();
    const qint64 id = pool.GetId();
    ASSERT_GT(id, 0);
    // "Never printed" is stored as no value at all.
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("select timePrint is null from data_201 where id=?"), {id}),
              QVariant(1));

    // The row is loaded into the shared instance, which the IdByRange calls at the end also use.
    TPula &shared = TPula::Instance();
    shared.Load(id);
    EXPECT_EQ(shared.idProfil, 7);
    EXPECT_EQ(shared.start, pool.start);
    EXPECT_EQ(shared.stop, pool.stop);
    // Compared only to the second.
    EXPECT_EQ(shared.timeImport.toSecsSinceEpoch(), pool.timeImport.toSecsSinceEpoch());
    EXPECT_FALSE(shared.timePrint.isValid());
    EXPECT_EQ(shared.opis, pool.opis);
    EXPECT_EQ(shared.lastPrinted, QStringLiteral("x"));

    // Marked printed, as the print action does.
    shared.timePrint = QDateTime::currentDateTime();
    shared.printed = true;
    // Save on a loaded pool writes back to its own row, which again.Load(id) then reads with
    // printed set.
    shared.Save();
    TPula again;
    again.Load(id);
    EXPECT_TRUE(again.printed);
    EXPECT_EQ(again.timePrint.toSecsSinceEpoch(), shared.timePrint.toSecsSinceEpoch());

    // A new pool right after loading one belongs to the same profile until told otherwise.
    again.SetDefaults();
    // SetId(0) makes it a new record; neither this call nor SetDefaults drops profile 7, which
    // came from the load.
    again.SetId(0);
    EXPECT_EQ(again.idProfil, 7);
    EXPECT_TRUE(again.start.isEmpty() && again.opis.isEmpty() && again.lastPrinted.isEmpty());
    EXPECT_FALSE(again.printed);

    // IdByRange needs both bounds to match. Moving the stop by one serial (201 instead of 200)
    // gives -1, as do empty bounds. Trailing blanks on either bound are ignored and still find the
    // row.
    EXPECT_EQ(shared.IdByRange(pool.start, pool.stop), id);
    EXPECT_EQ(shared.IdByRange(pool.start, Number(kKind5, 201)), -1);
    EXPECT_EQ(shared.IdByRange(QString(), QString()), -1);
    EXPECT_EQ(shared.IdByRange(pool.start + QStringLiteral("  "), pool.stop + QStringLiteral(" ")), id);
}

TEST(Pula, QueryForProfileFiltersAndOrders)
{
    TempDatabase db;
    const qint64 a = AddPool(7, Number(kKind5, 300), Number(kKind5, 399), false);
    const qint64 b = AddPool(7, Number(kKind5, 100), Number(kKind5, 199), true);
    const qint64 c = AddPool(7, Number(kKind5, 200), Number(kKind5, 299), false);
    AddPool(8, Number(kKind5, 500), Number(kKind5, 599), false);
    TPula &pool = TPula::Instance();

    // Filter 2 keeps only the unprinted pools of profile 7: a and c, not the printed b and not
    // profile 8's pool. With id 0 to stand on, the query stays on row 0.
    auto unprinted = pool.QueryForProfile(7, 0, 2, QString());
    EXPECT_EQ(unprinted->SqlText(), QStringLiteral("select * from data_201 where idProfil=7 and printed=False"));
    EXPECT_EQ(unprinted->RecNo(), 0);
    EXPECT_EQ(unprinted->RecordCount(), 2);

    // Each row gives a filter, an order text, the id to stand on, the expected end of the SQL and
    // the id the query must stand on afterwards. Filter 1 keeps printed pools, and filters 0 and 3
    // add no printed condition. An order that is not a column of the pools table is left out
    // entirely. An id that is not found (999) leaves the query on its first row, here a.
    const struct
    {
        int filter;
        QString order;
        qint64 aid;
        QString sqlEnd;
        qint64 standsOn;
    } cases[] = {
        {1, QString(), 0, QStringLiteral("and printed=True"), b},
        {0, QStringLiteral("start desc"), c, QStringLiteral("idProfil=7 order by start desc"), c},
        {3, QStringLiteral("start; drop table data_201"), 999, QStringLiteral("where idProfil=7"), a},
        {0, QStringLiteral("nazwa"), 0, QStringLiteral("where idProfil=7"), a}, // not a column of pools
    };
    for (const auto &t : cases) {
        auto query = pool.QueryForProfile(7, t.aid, t.filter, t.order);
        EXPECT_TRUE(query->SqlText().endsWith(t.sqlEnd)) << query->SqlText().toStdString();
        EXPECT_EQ(query->FieldByName(QStringLiteral("id")).AsInteger(), t.standsOn) << t.order.toStdString();
    }
    // Descending start: a begins at 300, c at 200 and b at 100.
    auto byStart = pool.QueryForProfile(7, 0, 0, QStringLiteral("start desc"));
    EXPECT_EQ(ColumnValues(*byStart, QStringLiteral("id")),
              (QStringList{QString::number(a), QString::number(c), QString::number(b)}));
}

TEST(Pula, QueryUnprintedListsPoolsWithProfileProviderAndId)
{
    TempDatabase db;
    // The profile and provider names come back through joins, so the unprinted list shows them
    // beside each pool.
    const qint64 profile = AddProfile(QStringLiteral("Żaneta"), AddProvider(QStringLiteral("Ośrodek")));
    const qint64 first = AddPool(profile, Number(kKind5, 100), Number(kKind5, 199), false, QStringLiteral("a"));
    AddPool(profile, Number(kKind5, 200), Number(kKind5, 299), true);
    // Profile 4242 was never stored; the pool is still listed, with empty profile and provider
    // names.
    const qint64 orphan = AddPool(4242, Number(kKind5, 300), Number(kKind5, 399), false, QStringLiteral("b"));
    // Two pools can share a range; each keeps its own id.
    const qint64 twin = AddPool(profile, Number(kKind5, 100), Number(kKind5, 199), false, QStringLiteral("c"));

    // An empty order adds nothing after the printed filter. The list spans profiles but skips the
    // printed pool, which leaves three rows.
    auto query = TPula::Instance().QueryUnprinted(QString());
    EXPECT_TRUE(query->SqlText().endsWith(QStringLiteral(" where printed=false")));
    for (const char *column :
         {"idprofil", "idswiadcz", "profil", "swiadcz", "start", "stop", "timeImport", "rodzaj", "opis", "id"})
        EXPECT_TRUE(query->HasField(QLatin1String(column))) << column;
    ASSERT_EQ(query->RecordCount(), 3);

    auto byDescription = TPula::Instance().QueryUnprinted(QStringLiteral("opis desc"));
    EXPECT_TRUE(byDescription->SqlText().endsWith(QStringLiteral(" order by opis desc")));
    // Descending description: c, b, a gives twin, orphan, first.
    EXPECT_EQ(ColumnValues(*byDescription, QStringLiteral("id")),
              (QStringList{QString::number(twin), QString::number(orphan), QString::number(first)}));
    EXPECT_EQ(ColumnValues(*byDescription, QStringLiteral("profil")),
              (QStringList{QStringLiteral("Żaneta"), QString(), QStringLiteral("Żaneta")}));
    EXPECT_EQ(ColumnValues(*byDescription, QStringLiteral("swiadcz")),
              (QStringList{QStringLiteral("Ośrodek"), QString(), QStringLiteral("Ośrodek")}));
    // Qualified columns of the joined tables are accepted. The orphan has no profile name and
    // sorts first, followed by Żaneta's two pools by descending id.
    auto byProfile = TPula::Instance().QueryUnprinted(QStringLiteral("data_202.nazwa, data_201.id desc"));
    EXPECT_EQ(ColumnValues(*byProfile, QStringLiteral("id")),
              (QStringList{QString::number(orphan), QString::number(twin), QString::number(first)}));

    // Each of these texts is dropped as a whole, so the SQL ends at the printed filter. For
    // example, "opis desc, printed" is dropped even though "opis desc" alone is accepted.
    for (const QString &rejected :
         {QStringLiteral("nazwa"), QStringLiteral("opis desc, printed"), QStringLiteral("opis collate binary"),
          QStringLiteral("data_202.start"), QStringLiteral("data_201.profil")}) {
        auto query2 = TPula::Instance().QueryUnprinted(rejected);
        EXPECT_TRUE(query2->SqlText().endsWith(QStringLiteral(" where printed=false"))) << rejected.toStdString();
    }
}

TEST(Pula, CheckOverlapComparesWithEveryPoolOfTheSeries)
{
    TempDatabase db;
    // The stored pools are a plain kind-5 range 100-200, a Silesian range crossing a change of its
    // digit 10, a 2007-format range, and two ranges whose bounds lie in different branches.
    AddPool(1, Number(kKind5, 100), Number(kKind5, 200));
    AddPool(1, Number(kKind2, 9990000), Number(kKind2, 10010000)); // crosses a change of digit 10
    AddPool(1, Number(kKind1, 1000), Number(kKind1, 2000));
    // Stored before pools were checked for it: ends in two branches, the start's series printed
    // up to the stop's serial.
    AddPool(1, Number(kKind5, 1000), Number(kKind5b, 1100));
    AddPool(1, Number(kKind5b, 5000), Number(kKind5, 5100));
    // Every message shown is recorded, so the silent checks below can be proved to show none.
    auto dialogs = ScriptedDialogs::Install(); // silent checks show nothing

    // Bounds belong to a pool: 200-300 touches the stored stop 200 and overlaps, while 201-300
    // does not. Only the same series counts, so another branch, another digit 21 or another kind
    // with the same serials never meets the kind-5 pool. For the Silesian pool digit 10 is part of
    // the serial, so a range with another digit 10 still lies inside it. A pool whose bounds lie
    // in two branches covers its start's series up to the stop's serial: branch 07 1050-1060 lies
    // inside 1000..1100.
    ExpectOverlaps({
        {"stored stop inside", Number(kKind5, 150), Number(kKind5, 300), true},
        {"stored start inside", Number(kKind5, 50), Number(kKind5, 120), true},
        {"inside the stored pool", Number(kKind5, 120), Number(kKind5, 180), true},
        {"touching the stored stop", Number(kKind5, 200), Number(kKind5, 300), true},
        {"touching the stored start", Number(kKind5, 50), Number(kKind5, 100), true},
        {"after", Number(kKind5, 201), Number(kKind5, 300), false},
        {"before", Number(kKind5, 50), Number(kKind5, 99), false},
        {"another branch", Number(kKind5b, 150), Number(kKind5b, 300), false},
        {"same first ten digits, other digit 21", Number(kKind5w, 150), Number(kKind5w, 300), false},
        {"Silesian, other digit 10", Number(kKind2, 10000000), Number(kKind2, 10000100), true},
        {"Silesian, after", Number(kKind2, 10020000), Number(kKind2, 10030000), false},
        {"2007 format, same series", Number(kKind1, 1500), Number(kKind1, 2500), true},
        {"2007 format, another series", Number(kKind1b, 1500), Number(kKind1b, 2500), false},
        {"another kind, same serials", Number(kKind1, 150), Number(kKind1, 180), false},
        {"inside a stored pool whose stop is of a later branch", Number(kKind5, 1050), Number(kKind5, 1060), true},
        {"after it", Number(kKind5, 1101), Number(kKind5, 1200), false},
        {"inside a stored pool whose stop is of an earlier branch", Number(kKind5b, 5050), Number(kKind5b, 5060), true},
        {"quote in the start", QStringLiteral("07'); delete from data_201; --"), Number(kKind5, 300), false},
        {"percent in the start", QStringLiteral("07%"), QStringLiteral("07%"), false},
    });
    EXPECT_TRUE(dialogs->Messages().empty());
    // Starts that hold a quote or a percent sign simply match nothing; all five stored pools are
    // still there.
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("select count(*) from data_201")), QVariant(5));

    // Not silent: the operator decides.
    dialogs->Answer(mbYes);
    // When an overlap is found the scripted question is asked: yes lets the range through with 0,
    // and no refuses it with 500.
    EXPECT_EQ(TPula::Instance().CheckOverlap(Number(kKind5, 150), Number(kKind5, 160), false), 0);
    dialogs->Answer(mbNo);
    EXPECT_EQ(TPula::Instance().CheckOverlap(Number(kKind5, 150), Number(kKind5, 160), false), 500);
    // A range that meets no pool returns 0 without asking, so only two messages are recorded.
    EXPECT_EQ(TPula::Instance().CheckOverlap(Number(kKind5, 250), Number(kKind5, 260), false), 0);
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    for (const auto &shown : dialogs->Messages()) {
        EXPECT_EQ(shown.request.caption, QStringLiteral("Uwaga"));
        EXPECT_EQ(shown.request.text, QStringLiteral("zakres nowej puli pokrywa się z zakresem innej, istniejącej już "
                                                     "puli, czy chcesz mimo to dopisac pulę?"));
        EXPECT_EQ(shown.request.icon, MsgIcon::Warning);
        EXPECT_EQ(shown.request.buttons, mbYesNo);
    }
}

TEST(Pula, CheckOverlapFindsEnclosingAndCrossingPoolsBehindManyOthers)
{
    // Pools that end in another series are told apart by their first 13 digits: no kind
    // keeps a longer constant part.
    for (int kind = 0; kind <= 6; ++kind)
        ASSERT_LE(RecipeSerialOffset(kind), 13) << kind;

    // A kind whose constant part runs to digit 13. kKind3b differs only there, so a pool running
    // from one to the other ends in another series at the widest constant part any kind has.
    const QString kKind3 = QStringLiteral("001334567890100000003");  // 2007 with 00: constant digits 1-13
    const QString kKind3b = QStringLiteral("001334567890200000003"); // another series, digit 13
    TempDatabase db;
    Connection().StartTransaction(); // one write for all the pools
    // Forty short ranges 10i..10i+4 in each of three series crowd the stored pools around the
    // tested ranges: 0-4, 10-14, ..., 390-394.
    for (const QString &series : {kKind5, kKind5b, kKind3})
        for (int i = 0; i < 40; ++i)
            AddPool(1, Number(series, 10 * i), Number(series, 10 * i + 4));
    // One wide pool, 1000-2000, whose start lies far below the ranges tested inside it.
    AddPool(1, Number(kKind5, 1000), Number(kKind5, 2000));
    AddPool(1, Number(kKind5, 3000), Number(kKind5b, 3100)); // stored before such pools were refused
    AddPool(1, Number(kKind5b, 3000), Number(kKind5, 3100));
    AddPool(1, Number(kKind3, 1000), Number(kKind3b, 1100));
    // Forty more short pools above 10000, so the ranges past 3100 have stored pools on both sides.
    for (int i = 0; i < 40; ++i)
        AddPool(1, Number(kKind5, 10000 + 10 * i), Number(kKind5, 10000 + 10 * i + 4));
    Connection().Commit();
    auto dialogs = ScriptedDialogs::Install();

    // Worked from the small pools: 385-390 reaches 390, the start of 390-394, so it overlaps.
    // 395-399 lies between 394 and the wide pool at 1000, so it does not. 2000-2000 is the wide
    // pool's last number and counts, while 2001-2999 is clear. Pools whose bounds lie in two
    // series cover their start series up to the stop serial, both for the branch pair and for
    // kKind3 to kKind3b.
    ExpectOverlaps({
        {"inside an enclosing pool", Number(kKind5, 1500), Number(kKind5, 1510), true},
        {"the enclosing pool's last number", Number(kKind5, 2000), Number(kKind5, 2000), true},
        {"after it", Number(kKind5, 2001), Number(kKind5, 2999), false},
        {"in a gap among the small pools", Number(kKind5, 395), Number(kKind5, 399), false},
        {"across a small pool", Number(kKind5, 385), Number(kKind5, 390), true},
        {"inside a pool of branch 07 ending in branch 01", Number(kKind5, 3050), Number(kKind5, 3060), true},
        {"inside a pool of branch 01 ending in branch 07", Number(kKind5b, 3050), Number(kKind5b, 3060), true},
        {"after both", Number(kKind5, 3101), Number(kKind5, 9999), false},
        {"inside a pool ending in the series of another digit 13", Number(kKind3, 1050), Number(kKind3, 1060), true},
        {"after it, 2007 with 00", Number(kKind3, 1101), Number(kKind3, 1200), false},
        {"after every pool", Number(kKind5, 20000), Number(kKind5, 20100), false},
        {"before every pool of another series", Number(kKind5w, 0), Number(kKind5w, 10), false},
    });
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST(Pula, RangeSetMergesWhatItHolds)
{
    // Built only in memory with no database; Add merges ranges of one series that meet.
    TPoolRangeSet set;
    set.Add(Number(kKind5, 100), Number(kKind5, 199));
    set.Add(Number(kKind5, 300), Number(kKind5, 399));
    // 150-320 meets both 100-199 and 300-399, so the three become one range 100-399. 250-260 then
    // overlaps it and 400-899 does not.
    set.Add(Number(kKind5, 150), Number(kKind5, 320));  // joins both
    // Kept as given, with start above stop: 800-1100 spans both serials and meets it, while
    // 950-960, between them, does not.
    set.Add(Number(kKind5, 1000), Number(kKind5, 900)); // reversed: only a range around it meets it
    set.Add(Number(kKind1, 100), Number(kKind1, 199));
    const struct
    {
        const char *what;
        QString start, stop;
        bool overlaps;
    } cases[] = {
        {"inside the joined pools", Number(kKind5, 250), Number(kKind5, 260), true},
        {"the last number", Number(kKind5, 399), Number(kKind5, 500), true},
        {"after them", Number(kKind5, 400), Number(kKind5, 899), false},
        {"before them", Number(kKind5, 0), Number(kKind5, 99), false},
        {"around the reversed pool", Number(kKind5, 800), Number(kKind5, 1100), true},
        {"inside the reversed pool's serials", Number(kKind5, 950), Number(kKind5, 960), false},
        {"another branch", Number(kKind5b, 150), Number(kKind5b, 160), false},
        {"2007 format, same series", Number(kKind1, 199), Number(kKind1, 250), true},
        {"2007 format, another series", Number(kKind1b, 150), Number(kKind1b, 160), false},
        {"no number", QStringLiteral("abc"), QStringLiteral("abd"), false},
    };
    // A text that is no recipe number, such as abc-abd, meets nothing.
    for (const auto &c : cases)
        EXPECT_EQ(set.Overlaps(c.start, c.stop), c.overlaps) << c.what;
}

TEST(Pula, InserterStoresRowsAsSaveDoes)
{
    TempDatabase db;
    TPula pool;
    pool.idProfil = 3;
    pool.SetDefaults();
    // The blanks after the start and in opis let the rows compare equal only if Insert treats them
    // the way Save does.
    pool.start = Number(kKind5, 100) + QStringLiteral("  ");
    pool.stop = Number(kKind5, 199);
    pool.opis = QStringLiteral("zapas ");
    pool.Save();
    TPoolInserter inserter;
    // Insert stores the pool as a new row and returns its id. The ids follow Save's row one by
    // one.
    const qint64 first = inserter.Insert(pool);
    pool.opis.clear();
    pool.printed = true;
    const qint64 second = inserter.Insert(pool);
    EXPECT_EQ(first, pool.GetId() + 1);
    EXPECT_EQ(second, first + 1);
    QSqlQuery rows = Connection().Run(QStringLiteral("select * from data_201 order by id"));
    std::vector<QSqlRecord> stored;
    while (rows.next())
        stored.push_back(rows.record());
    ASSERT_EQ(stored.size(), 3u);
    // Every column except id must match the saved row in both value and type, so Insert binds
    // values of the same kinds Save does.
    for (int i = 0; i < stored[0].count(); ++i) {
        if (stored[0].fieldName(i) == u"id")
            continue;
        const QVariant saved = stored[0].value(i);
        EXPECT_EQ(stored[1].value(i), saved) << stored[0].fieldName(i).toStdString();
        EXPECT_EQ(stored[1].value(i).typeId(), saved.typeId()) << stored[0].fieldName(i).toStdString();
    }
    // A cleared description is stored as an empty string, not as no value, and printed true is
    // stored as 1.
    EXPECT_EQ(stored[2].value(QStringLiteral("opis")), QVariant(QString()));
    EXPECT_EQ(stored[2].value(QStringLiteral("printed")).toInt(), 1);
}
