#include "engine/numbers/bkNumbering.h"

#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/vmStrProc.h"
#include "platform/rtl/Exception.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

namespace {

// Calls f with the value of every item of a position list, in order (empty items are
// skipped, a non-number reads as 0).
template <typename F> void ForEachPositionItem(const QString &positions, F f)
{
    QString rest = positions;
    while (!IsEmptyStr(rest)) {
        f(StrToInt64Safe(FirstToken(rest, u',')));
        rest = SkipToken(rest, u',');
    }
}

int CheckedCount(std::int64_t value, const QString &what)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw ERangeError(QStringLiteral("%1 (%2) przekracza dopuszczalny zakres").arg(what).arg(value));
    return static_cast<int>(value);
}

// Provider id 0 means "no provider": the shared provider becomes an empty one.
void SelectProvider(qint64 idSwiadcz, bool reload)
{
    TSwiadcz &provider = TSwiadcz::Instance();
    if (idSwiadcz == 0) {
        provider.SetId(0);
        provider.SetDefaults();
    } else if (reload) {
        provider.Load(idSwiadcz);
    } else {
        provider.SelectId(idSwiadcz);
    }
}

// The sheet drawing's consumption rules on counters, for TNumerator::SheetStatistics: per
// generator the numbers it still hands out and whether its start was asked for; per position
// how far down its list it is.
class TRunCounter
{
public:
    TRunCounter(const std::vector<TNumerator::GeneratorList> &positions, bool withTitleSheets)
        : m_withTitleSheets(withTitleSheets), m_lists(positions.size()), m_cursor(positions.size(), 0),
          m_blanks(positions.size(), 0), m_titles(positions.size(), 0), m_current(positions.size(), nullptr)
    {
        std::unordered_map<const TNumGen *, std::size_t> index;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            for (const TNumGen *g : positions[i]) {
                auto [it, added] = index.try_emplace(g, m_counters.size());
                if (added)
                    m_counters.push_back(Counter{g->Remaining(), g->StartReported(), g->Current() == g->Start()});
                Counter &c = m_counters[it->second];
                if (c.lastHolder != static_cast<int>(i)) {
                    c.lastHolder = static_cast<int>(i);
                    ++c.holders;
                }
                m_lists[i].push_back(it->second);
            }
        }
    }

    // One sheet, position by position; false when no position had a number left.
    bool DrawSheet()
    {
        bool drawn = false;
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            Counter *g = Active(i);
            if (!g)
                continue;
            drawn = true;
            if (m_withTitleSheets && !g->asked) {
                g->asked = true;
                if (g->atStart) {
                    ++(g->holders > 1 ? m_blanks[i] : m_titles[i]);
                    continue;
                }
            }
            --g->remaining;
            g->atStart = false;
            ++m_blanks[i];
        }
        return drawn;
    }

    // While every position keeps its generator and no title sheet is due, the sheets repeat:
    // takes as many of them at once as the generators allow and returns how many.
    std::int64_t RepeatSteadySheets()
    {
        bool steady = true;
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            m_current[i] = Active(i);
            if (m_current[i]) {
                m_current[i]->active = 0;
                steady = steady && (!m_withTitleSheets || m_current[i]->asked);
            }
        }
        if (!steady)
            return 0;
        for (Counter *c : m_current)
            if (c)
                ++c->active;
        std::int64_t repeat = std::numeric_limits<std::int64_t>::max();
        for (const Counter *c : m_current)
            if (c)
                repeat = std::min(repeat, c->remaining / c->active);
        if (repeat == std::numeric_limits<std::int64_t>::max() || repeat == 0)
            return 0;
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            if (m_current[i]) {
                m_current[i]->remaining -= repeat;
                m_blanks[i] += repeat;
            }
        }
        return repeat;
    }

    // The figures of a run of the given number of sheets.
    TSheetStatistics Statistics(std::int64_t sheets) const
    {
        TSheetStatistics result;
        if (sheets == 0)
            return result;
        // Every position draws on the first sheets of the run and then stays empty, so the
        // position with the most sheets has all of them; its title sheets are the run's.
        std::int64_t waste = 0;
        std::int64_t bestTotal = -1;
        std::int64_t titleSheets = 0;
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            const std::int64_t total = m_blanks[i] + m_titles[i];
            if (total > bestTotal) {
                bestTotal = total;
                titleSheets = m_titles[i];
            }
            waste += sheets - total;
        }
        const int total = CheckedSheetCount(sheets);
        result.TitleSheets = static_cast<int>(titleSheets); // at most the total
        result.Sheets = total - result.TitleSheets;
        result.WastePercent =
            static_cast<int>(RoundedPercent(waste, static_cast<std::int64_t>(m_lists.size()) * sheets));
        return result;
    }

private:
    struct Counter
    {
        std::int64_t remaining;
        bool asked;
        bool atStart;
        int holders = 0;         // positions whose list holds it
        int lastHolder = -1;     // the last position counted among them
        std::int64_t active = 0; // positions drawing from it on the present sheet
    };

    // The counter position i draws from now, or none (the drawing's ActiveGenerator).
    Counter *Active(std::size_t i)
    {
        auto &list = m_lists[i];
        while (m_cursor[i] < list.size() && m_counters[list[m_cursor[i]]].remaining == 0)
            ++m_cursor[i];
        return m_cursor[i] < list.size() ? &m_counters[list[m_cursor[i]]] : nullptr;
    }

    bool m_withTitleSheets;
    std::vector<Counter> m_counters;
    std::vector<std::vector<std::size_t>> m_lists;
    std::vector<std::size_t> m_cursor;
    std::vector<std::int64_t> m_blanks; // blanks and the title sheets of shared ranges
    std::vector<std::int64_t> m_titles; // title sheets of ranges held by one position
    std::vector<Counter *> m_current;
};

} // namespace

std::int64_t RoundedPercent(std::int64_t part, std::int64_t whole)
{
    // Exactly: a binary fraction would tip some halves, such as 1/40, the wrong way.
    const __int128 num = static_cast<__int128>(part) * 100;
    const __int128 quotient = num / whole;
    const __int128 twice = (num % whole) * 2;
    const bool up = twice > whole || (twice == whole && quotient % 2 != 0);
    return static_cast<std::int64_t>(quotient + (up ? 1 : 0));
}

TRecordIds LoadRangeRecords(qint64 idProfil, qint64 idSwiadcz)
{
    TProfil &profile = TProfil::Instance();
    profile.Load(idProfil);
    SelectProvider(idSwiadcz, true);
    // Scheme 1 is the default: such a profile prints with its provider's scheme.
    const qint64 idUstaw = profile.idUstaw == 1 ? TSwiadcz::Instance().idUstaw : profile.idUstaw;
    return TRecordIds{idUstaw, idSwiadcz, idProfil};
}

void SelectRangeRecords(const TRecordIds &ids)
{
    // A range without rows of its own (the preview's sample) leaves the current ones.
    if (ids.IdUstaw == 0 && ids.IdSwiadcz == 0 && ids.IdProfil == 0)
        return;
    TUstawienia::Instance().SelectId(ids.IdUstaw);
    SelectProvider(ids.IdSwiadcz, false);
    TProfil::Instance().SelectId(ids.IdProfil);
}

int CheckedRangeCount(std::int64_t count, const QString &start, const QString &stop)
{
    return CheckedCount(count, QStringLiteral("Liczba numerów w zakresie %1 - %2").arg(start, stop));
}

int CheckedSheetCount(std::int64_t sheets)
{
    return CheckedCount(sheets, QStringLiteral("Liczba arkuszy"));
}

// ---------------------------------------------------------------------------------------
// TNumGen

TNumGen::TNumGen(QString start, QString stop, const TRecordIds &ids, TPoolInfo pool)
    : m_start(std::move(start)), m_stop(std::move(stop)), m_current(m_start), m_ids(ids), m_pool(std::move(pool))
{
}

std::unique_ptr<TNumGen> TNumGen::Create(const QString &start, const QString &stop, qint64 idProfil, qint64 idSwiadcz,
                                         TPoolInfo pool)
{
    return std::make_unique<TNumGen>(start, stop, LoadRangeRecords(idProfil, idSwiadcz), std::move(pool));
}

std::unique_ptr<TNumGen> TNumGen::CreateRandom()
{
    return CreateRandom(*QRandomGenerator::global());
}

std::unique_ptr<TNumGen> TNumGen::CreateRandom(QRandomGenerator &random)
{
    // The first two digits decide the kind of a 22-digit number; only these are known.
    static const std::array<QString, 6> knownPrefixes{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"),
                                                      QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("07")};
    QString templ = knownPrefixes[random.bounded(static_cast<int>(knownPrefixes.size()))];
    while (templ.size() < 22)
        templ += QChar(u'0' + random.bounded(10));

    auto generator = std::make_unique<TNumGen>(BuildRecipeNumber(templ, random.bounded(1000)),
                                               BuildRecipeNumber(templ, 2200 + random.bounded(10000)), TRecordIds{});
    generator->m_current = BuildRecipeNumber(templ, 1000 + random.bounded(1000));
    return generator;
}

int TNumGen::Count() const
{
    return CheckedRangeCount(RecipeCountInRange(m_start, m_stop), m_start, m_stop);
}

std::int64_t TNumGen::Remaining() const
{
    // Mirrors Advance: from Current up to Stop's serial within Current's series.
    if (IsEmptyStr(m_current))
        return 0;
    if (RecipeNumberKind(m_current) == 0)
        return 1;
    const std::int64_t serial = RecipeSerialPart(m_current);
    const std::int64_t stop = RecipeSerialPart(m_stop);
    if (serial >= LastRecipeSerial || serial >= stop)
        return 1;
    return stop - serial + 1;
}

void TNumGen::Advance()
{
    const std::int64_t serial = RecipeSerialPart(m_current);
    if (serial < LastRecipeSerial && serial < RecipeSerialPart(m_stop))
        m_current = BuildRecipeNumber(m_current, serial + 1);
    else
        m_current.clear();
}

bool TNumGen::IsPoolStart()
{
    if (m_startReported)
        return false;
    m_startReported = true;
    return m_current == m_start;
}

void TNumGen::ActivateRecords() const
{
    if (!IsEmptyStr(m_current))
        SelectRangeRecords(m_ids);
}

// ---------------------------------------------------------------------------------------
// TNumerator

TNumerator::TNumerator(int positionCount) : m_positions(static_cast<std::size_t>(std::max(positionCount, 0)))
{
}

TNumerator::TNumerator(TNumerator &&) noexcept = default;
TNumerator &TNumerator::operator=(TNumerator &&) noexcept = default;
TNumerator::~TNumerator() = default;

const TNumerator::GeneratorList *TNumerator::PositionList(int position) const
{
    if (!IsPosition(position))
        return nullptr;
    return &m_positions[static_cast<std::size_t>(position - 1)];
}

TNumGen *TNumerator::AddGenerator(const QString &positions, std::unique_ptr<TNumGen> generator)
{
    TNumGen *g = generator.get();
    m_generators.push_back(std::move(generator));
    for (const int position : UsablePositions(positions, PositionCount()))
        m_positions[static_cast<std::size_t>(position - 1)].push_back(g);
    return g;
}

std::vector<int> TNumerator::UsablePositions(const QString &positions, int positionCount)
{
    std::vector<int> usable;
    ForEachPositionItem(positions, [&](std::int64_t item) {
        if (item >= 1 && item <= positionCount)
            usable.push_back(static_cast<int>(item));
    });
    // A list that names no position of the sheet would leave its pool unprinted: it is
    // dealt over all positions, as an empty list is.
    if (usable.empty()) {
        for (int position = 1; position <= positionCount; ++position)
            usable.push_back(position);
    }
    return usable;
}

void TNumerator::SplitRange(const QString &positions, const QString &start, const QString &stop, int padSize,
                            qint64 idProfil, qint64 idSwiadcz, const TPoolInfo &pool)
{
    // The records are loaded when the first pad is made, as each pad's generator would.
    std::optional<TRecordIds> ids;
    DealPads(positions, start, stop, padSize, [&](const QString &padStart, const QString &padEnd) {
        if (!ids)
            ids = LoadRangeRecords(idProfil, idSwiadcz);
        return std::make_unique<TNumGen>(padStart, padEnd, *ids, pool);
    });
}

void TNumerator::SplitRange(const QString &positions, const QString &start, const QString &stop, int padSize,
                            const TRecordIds &ids, const TPoolInfo &pool)
{
    DealPads(positions, start, stop, padSize, [&](const QString &padStart, const QString &padEnd) {
        return std::make_unique<TNumGen>(padStart, padEnd, ids, pool);
    });
}

void TNumerator::DealPads(const QString &positions, const QString &start, const QString &stop, int padSize,
                          const MakeGenerator &make)
{
    const int count = CheckedRangeCount(RecipeCountInRange(start, stop), start, stop);
    if (padSize < 1 || count < 1)
        return;
    const int pads = count / padSize + (count % padSize > 0 ? 1 : 0);

    // Only the positions that exist share the pads, so that every pad is dealt.
    const std::vector<int> targets = UsablePositions(positions, PositionCount());
    if (targets.empty())
        return;
    const int k = static_cast<int>(targets.size());

    QString padStart = start;
    QString padEnd = AddToRecipeNumber(start, padSize - 1, start, stop, true);
    bool first = true;
    for (int j = 0; j < k; ++j) {
        const int share = pads / k + (j < pads % k ? 1 : 0);
        for (int s = 0; s < share; ++s) {
            if (!first) {
                padStart = AddToRecipeNumber(padEnd, 1, start, stop, true);
                padEnd = AddToRecipeNumber(padStart, padSize - 1, start, stop, true);
            }
            first = false;
            // Owned first, then listed: a list never holds a generator the numerator lost.
            m_generators.push_back(make(padStart, padEnd));
            m_positions[static_cast<std::size_t>(targets[static_cast<std::size_t>(j)] - 1)].push_back(
                m_generators.back().get());
        }
    }
}

TNumGen *TNumerator::ActiveGenerator(int position)
{
    GeneratorList &list = m_positions.at(static_cast<std::size_t>(position - 1));
    while (!list.empty()) {
        if (!IsEmptyStr(list.front()->Current()))
            return list.front();
        list.pop_front();
    }
    return nullptr;
}

int TNumerator::HolderCount(const TNumGen *generator, int position, int &rank) const
{
    int holders = 0;
    rank = 0;
    for (int i = 1; i <= PositionCount(); ++i) {
        const GeneratorList &list = m_positions[static_cast<std::size_t>(i - 1)];
        if (std::find(list.begin(), list.end(), generator) != list.end()) {
            ++holders;
            if (i <= position)
                ++rank;
        }
    }
    return holders;
}

TSheetStatistics TNumerator::SheetStatistics(bool withTitleSheets) const
{
    TRunCounter run(m_positions, withTitleSheets);
    std::int64_t sheets = 0;
    while (run.DrawSheet()) {
        ++sheets;
        sheets += run.RepeatSteadySheets();
    }
    return run.Statistics(sheets);
}

int TNumerator::CountPositions(const QString &positions)
{
    return TokenCount(positions, u',');
}

QString TNumerator::FilterPositions(const QString &positions, int n)
{
    QStringList items;
    if (IsEmptyStr(positions)) {
        for (int i = 1; i <= n; ++i)
            items.append(QString::number(i));
        return items.join(u',');
    }
    for (const QString &item : positions.split(u',')) {
        if (item.isEmpty())
            break;
        if (StrToInt64Safe(item) <= n)
            items.append(item);
    }
    return items.join(u',');
}
