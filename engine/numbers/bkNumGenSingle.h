#pragma once

// Sequential number sources: a sheet asks one source for its numbers, one per position.
//
// TBKNumGen is the base; on its own it answers one random sample number for ever (the
// preview's placeholder). TBKNumGenSingle is one pool, or one stack's part of a pool, with
// the ids of its scheme, provider and profile. TBKNumGenUniversal joins a job's pools into
// one sequence (index 1 = the first pool's start) and deals it over a stack of sheets:
// with PadLength sheets in the stack, sheet s (1-based) at position k (0-based) gets the
// number at index s + PadLength x k, so that, cut apart, position k's pile is pad k of
// consecutive numbers.
//
// How a sheet consumes a source (the sheet drawing, when it paints or skips a sheet):
//   title sheet:  ActivateFirstPool(); then, for each position k of the sheet,
//                 PadRange(k, first, last); a pad that does not exist answers false and
//                 its position gets no title sheet;
//   other sheet:  NextNumber() for the positions in order, up to the count the sheet
//                 holds, stopping at the first empty answer;
//   then, in both cases, EndSheet(), so that the next sheet starts at its first position
//   even when this one stopped early.

#include "engine/numbers/bkNumbering.h"

#include <QRandomGenerator>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TBKNumGen
{
public:
    // A source whose every number is Sample: 22 random digits.
    TBKNumGen();
    explicit TBKNumGen(QRandomGenerator &random);
    TBKNumGen(const TBKNumGen &) = delete;
    TBKNumGen &operator=(const TBKNumGen &) = delete;
    virtual ~TBKNumGen();

    // The sample number (empty in the derived sources); need not be a valid number.
    const QString &Sample() const { return m_sample; }

    // The next number; empty once the source is used up.
    virtual QString NextNumber();
    // First and last number of the pad at the 0-based position; false, with both empty,
    // when there is no such pad (the base source has no pads).
    virtual bool PadRange(int position, QString &first, QString &last);
    // How many numbers the pad at the 0-based position holds (0 when there is no such pad);
    // a pad may run on from one pool into the next.
    virtual std::int64_t PadSize(int position);
    // Makes the first pool's scheme, provider and profile the current rows (the base
    // source has no pools and changes nothing).
    virtual void ActivateFirstPool();
    // Ends a sheet: the next number goes to the first position of the next sheet.
    virtual void EndSheet();
    // The scheme, provider and profile of the number handed out last: those of the pool it
    // came from; none when the source has no pools (the base source's sample).
    virtual std::optional<TRecordIds> LastNumberIds() const;
    // The ids of the pool that pad k (0-based) starts in: the pool holding the pad's first
    // index of the source's sequence; none when there is no such pool.
    virtual std::optional<TRecordIds> PadIds(int pad) const;

protected:
    struct NoSample
    {
    };
    explicit TBKNumGen(NoSample) {}

private:
    QString m_sample;
};

// One pool, or one stack's part of it.
class TBKNumGenSingle : public TBKNumGen
{
public:
    // A range with known ids; touches no record.
    TBKNumGenSingle(QString start, QString stop, const TRecordIds &ids);
    // A range of profile idProfil and provider idSwiadcz: loads both into the shared
    // record instances and picks the scheme as the per-position ranges do.
    static std::unique_ptr<TBKNumGenSingle> Create(const QString &start, const QString &stop, qint64 idProfil,
                                                   qint64 idSwiadcz);

    const QString &Start() const { return m_start; }
    const QString &Stop() const { return m_stop; }
    const TRecordIds &Ids() const { return m_ids; }
    // The last number NextNumber handed out; empty before the first.
    const QString &Current() const { return m_current; }

    // The numbers from Start to Stop; a count beyond 32 bits raises ERangeError.
    int Count() const;
    // The n-th number of the range (1-based), or empty outside 1..Count.
    QString NumberAt(std::int64_t n) const;
    // Start, the following numbers, Stop, then empty on every further call.
    QString NextNumber() override;
    // The range's own ids, for every number and pad.
    std::optional<TRecordIds> LastNumberIds() const override { return m_ids; }
    std::optional<TRecordIds> PadIds(int) const override { return m_ids; }

private:
    QString m_start;
    QString m_stop;
    TRecordIds m_ids;
    QString m_current;
};

// A job's pools in job order.
using TBKPoolList = std::vector<std::unique_ptr<TBKNumGenSingle>>;

// The print loop's source: a job's pools as one sequence, dealt over a stack of sheets.
class TBKNumGenUniversal : public TBKNumGen
{
public:
    // Takes the pools over; position 0 of sheet 1 comes first.
    TBKNumGenUniversal(TBKPoolList pools, int positionsPerSheet, int padLength);
    ~TBKNumGenUniversal() override;

    const TBKPoolList &Pools() const { return m_pools; }
    int PositionsPerSheet() const { return m_positionsPerSheet; }
    int PadLength() const { return m_padLength; }
    // The 0-based position and the 1-based stack sheet the next NextNumber serves.
    int Position() const { return m_position; }
    std::int64_t Sheet() const { return m_sheet; }
    // The pool whose records were selected last (-1 before the first).
    int ActivePool() const { return m_activePool; }

    // The numbers of all pools; beyond 32 bits raises ERangeError.
    int TotalCount() const;
    // The number at a 1-based index of the sequence, or empty; makes that pool's scheme,
    // provider and profile current when the pool changes.
    QString NumberAt(std::int64_t index);

    // The number of the present stack sheet and position; then the next position. Empty
    // past the pools (the position still moves) and once the stack is done.
    QString NextNumber() override;
    // Pad k holds indices k x PadLength + 1 to (k + 1) x PadLength; the last pad ends at
    // the last number. False when pad k starts past the last number.
    bool PadRange(int position, QString &first, QString &last) override;
    std::int64_t PadSize(int position) override;
    void ActivateFirstPool() override;
    // Moves to position 0 of the next stack sheet unless already there.
    void EndSheet() override;
    // The ids of the active pool; none before the first number.
    std::optional<TRecordIds> LastNumberIds() const override;
    // Pad k's first index is k x PadLength + 1, counted as the sequence counts it.
    std::optional<TRecordIds> PadIds(int pad) const override;

private:
    TBKPoolList m_pools;
    int m_positionsPerSheet;
    int m_padLength;
    int m_position = 0;
    std::int64_t m_sheet = 1;
    int m_activePool = -1;
};
