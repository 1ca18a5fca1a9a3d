// The pool table's queries with 100,000 stored pools.
//
// Generated data, in a database file of its own: 50 providers, 500 profiles and 100,000
// unprinted pools of 100 numbers each, all of one series (kind 5), dealt over the profiles in
// turn. Measured: the overlap check of a new pool after the stored ones, in a gap among them
// and before them; the print grid's query (every unprinted pool with its profile's and
// provider's names), in the table's order and sorted by profile name; the pools of one
// profile; the lookup of a pool by its range; storing 10,000 pools in one transaction.
// The print grid's query is measured whole (its 100,000 rows read into the query's data set)
// and as the database's share alone (the engine stepping through the rows, no value read).

#include "bench/BenchSupport.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/ui/DialogService.h"

#include <QSqlQuery>
#include <QTemporaryDir>

namespace {

constexpr int Pools = 100000;
constexpr int Profiles = 500;
constexpr int Providers = 50;
constexpr std::int64_t PoolSize = 100;

QString Number(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("010700000100000000008"), serial);
}

// The first serial of stored pool i; pools lie 200 apart, so that a gap follows each.
std::int64_t PoolStart(int i)
{
    return 1000 + std::int64_t(i) * 2 * PoolSize;
}

struct Data
{
    QTemporaryDir Dir;

    Data()
    {
        SetDatabaseFile(Dir.filePath(QString::fromLatin1(DatabaseFileName)));
        TSqlConnection &db = Connection();
        db.Open();
        db.StartTransaction();
        AddProvidersAndProfiles(db, Providers, Profiles);
        for (int i = 0; i < Pools; ++i)
            db.Exec(QStringLiteral("INSERT INTO data_201 (idProfil, start, stop, timeImport, printed, rodzaj) "
                                   "VALUES (?, ?, ?, '2024-01-01 10:00:00', 0, 5)"),
                    {1 + i % Profiles, Number(PoolStart(i)), Number(PoolStart(i) + PoolSize - 1)});
        db.Commit();
    }
    ~Data() { ShutdownDatabase(); }
};

Data &Database()
{
    static Data data;
    return data;
}

void Overlap(benchmark::State &state, std::int64_t first, int expected)
{
    Database();
    for (auto _ : state) {
        const int result = TPula::Instance().CheckOverlap(Number(first), Number(first + 50), true);
        if (result != expected)
            state.SkipWithError("wrong answer");
    }
}

void OverlapAfterAll(benchmark::State &state)
{
    Overlap(state, PoolStart(Pools), PoolRangeOk);
}
BENCHMARK(OverlapAfterAll)->Unit(benchmark::kMillisecond);

void OverlapInGapInTheMiddle(benchmark::State &state)
{
    Overlap(state, PoolStart(Pools / 2) + PoolSize + 10, PoolRangeOk);
}
BENCHMARK(OverlapInGapInTheMiddle)->Unit(benchmark::kMillisecond);

void OverlapWithAPoolInTheMiddle(benchmark::State &state)
{
    Overlap(state, PoolStart(Pools / 2) + 10, PoolRangeRefused);
}
BENCHMARK(OverlapWithAPoolInTheMiddle)->Unit(benchmark::kMillisecond);

void OverlapBeforeAll(benchmark::State &state)
{
    Overlap(state, 0, PoolRangeOk);
}
BENCHMARK(OverlapBeforeAll)->Unit(benchmark::kMillisecond);

void PrintGrid(benchmark::State &state, const QString &order)
{
    Database();
    for (auto _ : state) {
        auto query = TPula::Instance().QueryUnprinted(order);
        if (query->RecordCount() != Pools)
            state.SkipWithError("wrong count");
    }
}

void PrintGridQuery(benchmark::State &state)
{
    PrintGrid(state, QString());
}
BENCHMARK(PrintGridQuery)->Unit(benchmark::kMillisecond);

void PrintGridQueryByProfileName(benchmark::State &state)
{
    PrintGrid(state, QStringLiteral("profil"));
}
BENCHMARK(PrintGridQueryByProfileName)->Unit(benchmark::kMillisecond);

// The database's share of the print grid's query: the statement of QueryUnprinted run by
// the engine itself and its rows stepped through, no value read out.
void PrintGridQueryEngineOnly(benchmark::State &state, const QString &order)
{
    Database();
    const QString sql = TPula::Instance().QueryUnprinted(order)->SqlText();
    sqlite3 *db = SqliteHandle();
    for (auto _ : state) {
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr);
        int rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(statement);
        if (rows != Pools)
            state.SkipWithError("wrong count");
    }
}

void PrintGridQueryEngineOnly(benchmark::State &state)
{
    PrintGridQueryEngineOnly(state, QString());
}
BENCHMARK(PrintGridQueryEngineOnly)->Unit(benchmark::kMillisecond);

void PrintGridQueryEngineOnlyByProfileName(benchmark::State &state)
{
    PrintGridQueryEngineOnly(state, QStringLiteral("profil"));
}
BENCHMARK(PrintGridQueryEngineOnlyByProfileName)->Unit(benchmark::kMillisecond);

void PoolsOfOneProfile(benchmark::State &state)
{
    Database();
    for (auto _ : state) {
        auto query = TPula::Instance().QueryForProfile(Profiles / 2, 0, 2, QStringLiteral("start"));
        if (query->RecordCount() != Pools / Profiles)
            state.SkipWithError("wrong count");
    }
}
BENCHMARK(PoolsOfOneProfile)->Unit(benchmark::kMillisecond);

void LookupByRange(benchmark::State &state)
{
    Database();
    const QString start = Number(PoolStart(Pools / 2));
    const QString stop = Number(PoolStart(Pools / 2) + PoolSize - 1);
    for (auto _ : state) {
        if (TPula::Instance().IdByRange(start, stop) < 0)
            state.SkipWithError("not found");
    }
}
BENCHMARK(LookupByRange)->Unit(benchmark::kMillisecond);

// 10,000 new pools saved through the record, in one transaction (rolled back after each
// iteration, so that every iteration starts from the same 100,000 pools).
void StoreTenThousandPools(benchmark::State &state)
{
    Database();
    for (auto _ : state) {
        Connection().StartTransaction();
        TPula pool;
        for (int i = 0; i < 10000; ++i) {
            pool.SetId(0);
            pool.idProfil = 1 + i % Profiles;
            pool.SetDefaults();
            pool.start = Number(PoolStart(Pools + i));
            pool.stop = Number(PoolStart(Pools + i) + PoolSize - 1);
            pool.Save();
        }
        Connection().Rollback();
    }
}
BENCHMARK(StoreTenThousandPools)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
