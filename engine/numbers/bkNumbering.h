#pragma once

// Numbering per position: every position on a sheet draws its numbers from its own
// queue of number ranges.
//
// TNumGen is one range of one pool (start, stop, the number the next blank gets) with the
// ids of the settings scheme, provider and profile its blanks are drawn with. TNumerator
// holds, for every position on the sheet, the ordered list of generators the position draws
// from; it deals pools over positions (one shared range, or consecutive pads) and works out
// how many sheets a run needs.
//
// A position list is a text such as "1,3,4": 1-based positions on a sheet. Items are read
// as integers (a non-number reads as 0); items outside 1..PositionCount are skipped where
// positions are used; an empty list means all positions once it went through
// FilterPositions.
//
// How a sheet consumes a numerator (the sheet drawing and its skipping of sheets):
//   for each position i = 1..PositionCount, in order:
//     G = ActiveGenerator(i); nothing when G is null (the position stays empty);
//     G->ActivateRecords();
//     title sheets wanted and G->IsPoolStart(): the position gets the pad's title sheet
//       (G->Start(), G->Stop(), G->Opis()); G is not advanced;
//     otherwise the position gets a blank numbered G->Current(), then G->Advance() when
//       the sheet moves the numbering on (printing and skipping; not the preview).
// SheetStatistics runs exactly these rules on counters, so Sheets + TitleSheets is the
// number of sheets after which every generator is used up.

#include <QRandomGenerator>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The rows a blank of a range is drawn with: settings scheme, provider and profile.
// A provider id of 0 stands for "no provider".
struct TRecordIds
{
    qint64 IdUstaw = 0;
    qint64 IdSwiadcz = 0;
    qint64 IdProfil = 0;
};

// The pool a range comes from; id 0 and an empty description when not known.
struct TPoolInfo
{
    qint64 IdPula = 0;
    QString Opis;
};

// Loads profile idProfil and provider idSwiadcz into the shared record instances
// (replacing what they held) and answers the ids a blank of that profile is drawn with:
// the profile's scheme, or the provider's when the profile's is 1 (the default scheme).
// Provider id 0 leaves the shared provider empty. A missing row raises
// EValueNotFoundException.
TRecordIds LoadRangeRecords(qint64 idProfil, qint64 idSwiadcz);
// Makes the given scheme, provider and profile the current rows of the shared record
// instances, in that order; each is loaded only when another row is loaded. Provider id 0
// empties the shared provider. Ids all 0 (a sample range, which has no rows) change nothing.
void SelectRangeRecords(const TRecordIds &ids);

// Serials at or above this value end a range whatever its stop says.
inline constexpr std::int64_t LastRecipeSerial = 9999999999;

// part / whole x 100 (whole above 0), rounded to the nearest integer with halves to the even one.
std::int64_t RoundedPercent(std::int64_t part, std::int64_t whole);

// Narrows a count of numbers to 32 bits; a larger count raises ERangeError naming the range.
int CheckedRangeCount(std::int64_t count, const QString &start, const QString &stop);
// Narrows a count of sheets to 32 bits; a larger count raises ERangeError saying so.
int CheckedSheetCount(std::int64_t sheets);

// One range of numbers of one pool with its current number.
class TNumGen
{
public:
    // A range with known ids; touches no record.
    TNumGen(QString start, QString stop, const TRecordIds &ids, TPoolInfo pool = {});

    // A range of profile idProfil and provider idSwiadcz: loads both into the shared
    // record instances and picks the scheme (LoadRangeRecords).
    static std::unique_ptr<TNumGen> Create(const QString &start, const QString &stop, qint64 idProfil, qint64 idSwiadcz,
                                           TPoolInfo pool = {});
    // A sample range for the preview when there are no pools: a random series of a known
    // kind, start at serial 0..999, current at 1000..1999, stop at 2200..12199; ids 0.
    static std::unique_ptr<TNumGen> CreateRandom();
    static std::unique_ptr<TNumGen> CreateRandom(QRandomGenerator &random);

    const QString &Start() const { return m_start; }
    const QString &Stop() const { return m_stop; }
    // The number the next blank of this range gets; empty once the range is used up.
    const QString &Current() const { return m_current; }
    const TRecordIds &Ids() const { return m_ids; }
    qint64 IdUstaw() const { return m_ids.IdUstaw; }
    qint64 IdSwiadcz() const { return m_ids.IdSwiadcz; }
    qint64 IdProfil() const { return m_ids.IdProfil; }
    // The pool the range belongs to (its title sheet shows this description).
    qint64 IdPula() const { return m_pool.IdPula; }
    const QString &Opis() const { return m_pool.Opis; }
    bool StartReported() const { return m_startReported; }

    // The numbers from Start to Stop; a count beyond 32 bits raises ERangeError.
    int Count() const;
    // How many numbers Advance still hands out, Current included (0 when used up).
    std::int64_t Remaining() const;
    // Moves Current to the next number of its series, or empties it after Stop.
    void Advance();
    // True only on the first call, and only when Current is still Start then.
    bool IsPoolStart();
    // Makes the range's scheme, provider and profile the current rows; nothing once the
    // range is used up.
    void ActivateRecords() const;

private:
    QString m_start;
    QString m_stop;
    QString m_current;
    TRecordIds m_ids;
    TPoolInfo m_pool;
    bool m_startReported = false;
};

// What a run of a numerator needs: sheets of blanks, title sheets, and the share of
// positions left empty over all those sheets (per cent, halves to even).
struct TSheetStatistics
{
    int Sheets = 0;
    int TitleSheets = 0;
    int WastePercent = 0;
};

// The generators of every position on a sheet. Owns every generator added to it; one
// generator may stand in several positions' lists (a shared range) and several may follow
// each other in one list.
class TNumerator
{
public:
    using GeneratorList = std::deque<TNumGen *>;

    explicit TNumerator(int positionCount);
    TNumerator(const TNumerator &) = delete;
    TNumerator &operator=(const TNumerator &) = delete;
    TNumerator(TNumerator &&) noexcept;
    TNumerator &operator=(TNumerator &&) noexcept;
    ~TNumerator();

    int PositionCount() const { return static_cast<int>(m_positions.size()); }
    // The list of a 1-based position; null outside 1..PositionCount.
    const GeneratorList *PositionList(int position) const;

    // Appends the generator to the list of every listed position (a position named twice
    // gets it twice) and takes it over. A list that names no position of the sheet (empty,
    // or every item outside 1..PositionCount) stands for all positions.
    TNumGen *AddGenerator(const QString &positions, std::unique_ptr<TNumGen> generator);
    // Cuts the pool start..stop into pads of padSize numbers (the last one may be short)
    // and deals them to the valid positions of the list (all positions when it names none) in turn: every position gets
    // its share of consecutive pads, the first positions take the remainder. Each pad is a generator of its own (so
    // each gets its title sheet). padSize below 1 deals nothing. The first variant loads profile and provider as
    // TNumGen::Create does.
    void SplitRange(const QString &positions, const QString &start, const QString &stop, int padSize, qint64 idProfil,
                    qint64 idSwiadcz, const TPoolInfo &pool = {});
    void SplitRange(const QString &positions, const QString &start, const QString &stop, int padSize,
                    const TRecordIds &ids, const TPoolInfo &pool = {});

    // The generator position (1..PositionCount) draws from now: used-up generators are
    // dropped from the head of its list (they stay owned); null when none is left.
    TNumGen *ActiveGenerator(int position);

    // Sheets, title sheets and waste of a run that consumes this numerator from its present
    // state, as the sheet drawing consumes it; the numerator itself is not changed.
    // Sheets + TitleSheets is the sheet count of the run. A title sheet of a range held by
    // several positions takes a place among the blanks and counts as a blank sheet there.
    // Counts beyond 32 bits raise ERangeError.
    TSheetStatistics SheetStatistics(bool withTitleSheets) const;

    // How many positions hold the generator; rank := how many of positions 1..position do.
    int HolderCount(const TNumGen *generator, int position, int &rank) const;

    // The number of items of a position list (empty items counted).
    static int CountPositions(const QString &positions);
    // An empty or blank list: "1,2,...,n". Otherwise the items whose value is at most n,
    // as written and in order; reading stops at the first empty item.
    static QString FilterPositions(const QString &positions, int n);
    // The positions of a list as AddGenerator and SplitRange read it: every item in
    // 1..positionCount, in order, a position named twice twice; all positions when it names none.
    static std::vector<int> UsablePositions(const QString &positions, int positionCount);

private:
    using MakeGenerator = std::function<std::unique_ptr<TNumGen>(const QString &, const QString &)>;
    void DealPads(const QString &positions, const QString &start, const QString &stop, int padSize,
                  const MakeGenerator &make);
    bool IsPosition(std::int64_t item) const { return item >= 1 && item <= PositionCount(); }

    std::vector<std::unique_ptr<TNumGen>> m_generators;
    std::vector<GeneratorList> m_positions;
};
