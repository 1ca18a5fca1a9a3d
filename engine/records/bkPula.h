#pragma once

// The pool record (table data_201): a range of prescription numbers from start to
// stop that belongs to one profile, with its import and print times, description,
// printed mark and number kind; and the check that keeps a new pool from
// overlapping a stored one.

#include "engine/records/bkActiveRecord.h"
#include "platform/sql/SqlStatement.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// The question asked when a new pool overlaps a stored one.
inline constexpr QStringView SPoolOverlap = u"zakres nowej puli pokrywa się z zakresem innej, istniejącej już puli";

class TPula : public TActiveRecord
{
public:
    // The current pool, shared by the whole program.
    static TPula &Instance();

    void StoreFields(TDataSet &dataSet) override;
    void LoadFields(TDataSet &dataSet) override;
    TSqlTable &GetTable() override;
    QString GetTableName() const override;

    // The defaults of a new pool; Id and idProfil keep their values.
    void SetDefaults();
    // The pools of profile IdProfil: Filter 1 the printed ones, 2 the unprinted ones, any other
    // value all; ordered by Order when it names columns of the table (each optionally ASC or
    // DESC), else unordered. Stands on the row AId when AId > 0 and it exists, else on the first
    // row. The caller owns the query.
    std::unique_ptr<TSqlQuery> QueryForProfile(qint64 IdProfil, qint64 AId, int Filter, const QString &Order);
    // Every unprinted pool with its profile and provider: columns idprofil, idswiadcz, profil,
    // swiadcz, start, stop, timeImport, rodzaj, opis and the pool's own id; ordered by Order when
    // it names columns of the result, else unordered. The caller owns the query.
    std::unique_ptr<TSqlQuery> QueryUnprinted(const QString &Order);
    // The statement of QueryUnprinted, for a reader that walks its rows once.
    static QString UnprintedSql(const QString &Order);
    // The id of the pool whose start and stop are exactly these (trailing blanks aside); -1 when
    // there is none. The fields stay.
    qint64 IdByRange(const QString &Start, const QString &Stop);
    // Whether Start..Stop may be stored as a new pool: PoolRangeOk (0) when it shares no number
    // with a stored pool; otherwise PoolRangeRefused (500) when Silent, or the operator's answer
    // to the "Uwaga" question (Yes: PoolRangeOk).
    int CheckOverlap(const QString &Start, const QString &Stop, bool Silent);
    // What CheckOverlap answers for a range that overlaps: PoolRangeRefused when Silent, else
    // the operator's answer to the "Uwaga" question.
    static int OverlapAnswer(bool Silent);

    qint64 idProfil = 0;  // owning profile
    QString start;        // first number of the pool
    QString stop;         // last number of the pool
    QDateTime timeImport; // when the pool was entered or imported
    QDateTime timePrint;  // when it was marked printed; invalid: never
    QString lastPrinted;  // carried with the row
    QString opis;         // description (30 characters)
    bool printed = false; // the pool has been printed
    int rodzaj = 0;       // number kind of the start number
};

// The first and last number of a range to be stored as a pool.
struct TPoolBounds
{
    QString Start;
    QString Stop;
};

// Pools held in memory that tell whether a range shares a number with one of them, as
// CheckOverlap tells it for the same pools stored: a pool of the range's series (the same
// kind, constant part and, for two 20-digit numbers, SameRecipeSeries) whose serials reach
// the range's. The range's stop must not come before its start (a range ValidatePoolRange
// accepts).
class TPoolRangeSet
{
public:
    void Add(const QString &Start, const QString &Stop);
    bool Overlaps(const QString &Start, const QString &Stop) const;
    // Overlaps, then Add: whether the range met a pool held before it.
    bool AddOverlapping(const QString &Start, const QString &Stop);
    // Adds every stored pool that can overlap one of ranges, read in one query for each
    // series that the ranges begin in.
    void AddStoredNear(const std::vector<TPoolBounds> &ranges);

private:
    // The pools of one series: the union of their serials, and the pools whose stop serial
    // comes before their start serial (they overlap a range only when it encloses them).
    struct TSeries
    {
        std::map<std::int64_t, std::int64_t> Union;
        std::vector<std::pair<std::int64_t, std::int64_t>> Reversed;
        bool Overlaps(std::int64_t s1, std::int64_t s2) const;
    };
    using TMarks = QHash<QString, TSeries>;
    // The series of Start, and what tells 20-digit series apart; null for no number.
    const TMarks *Find(const QString &Start, int kind) const;
    TSeries &Series(const QString &Start, int kind);
    static bool Overlaps(const TMarks &marks, const QString &Start, int kind, std::int64_t s1, std::int64_t s2);
    const QString &SeriesKeyOf(const QString &number, int kind) const;

    // By kind and constant part, then by what tells 20-digit series apart.
    QHash<QString, TMarks> m_series;
    // The key of the number looked up last: the ranges of a file mostly share it.
    mutable QString m_lastNumber, m_lastKey;
    mutable int m_lastKind = 0;
};

// Stores new pools one after another through one statement prepared once, each row as
// TPula::Save stores it. Lives within one transaction or one run of saves.
class TPoolInserter
{
public:
    TPoolInserter();
    ~TPoolInserter();
    TPoolInserter(const TPoolInserter &) = delete;
    TPoolInserter &operator=(const TPoolInserter &) = delete;

    // Stores pool as a new row; its id. A failure raises Exception with the engine's text.
    qint64 Insert(const TPula &pool);

private:
    class TRow;
    std::unique_ptr<TRow> m_row;
    std::unique_ptr<TSqlStatement> m_insert; // prepared with the first pool
};
