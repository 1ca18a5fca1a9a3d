#include "engine/numbers/bkPositionSheets.h"

#include "engine/numbers/bkGlobals.h"
#include "platform/rtl/Exception.h"

#include <algorithm>
#include <limits>

namespace {

// The ends of a pool lie in one series and one format: its stacks are cut by serial.
bool CutBySerial(const QString &start, const QString &stop)
{
    const int kind = RecipeNumberKind(start);
    return kind != 0 && kind == RecipeNumberKind(stop) && start.size() == stop.size() && SameRecipeSeries(start, stop);
}

} // namespace

// The run while shared ranges take part: they are drawn by the positions that have reached
// them, one number a position and a sheet, positions in order within a sheet. It is followed
// sheet by sheet where that changes, and in steps of many sheets while it does not.
class TPositionSheets::TSharedRun
{
public:
    explicit TSharedRun(const TPositionSheets &run)
        : m_lists(run.m_lists), m_shared(run.m_shared), m_cursor(m_lists.size(), 0), m_current(m_lists.size(), nullptr),
          m_drawers(m_shared.size(), 0)
    {
        m_fill.Places.assign(m_lists.size(), 0);
    }

    TFill Fill()
    {
        while (FindCurrent()) {
            const std::int64_t repeat = SheetsAlike();
            if (repeat > 0)
                DrawAlike(repeat);
            else
                DrawOneSheet();
        }
        return std::move(m_fill);
    }

private:
    // What is left of an item: its own sheets, or the places of its shared range.
    std::int64_t &Left(TItem &item) { return item.Shared < 0 ? item.Sheets : m_shared[std::size_t(item.Shared)]; }

    // The item position i draws from now; null once its list is used up.
    TItem *Active(std::size_t i)
    {
        std::vector<TItem> &list = m_lists[i];
        while (m_cursor[i] < list.size() && Left(list[m_cursor[i]]) == 0)
            ++m_cursor[i];
        return m_cursor[i] < list.size() ? &list[m_cursor[i]] : nullptr;
    }

    // Every position's item and how many positions draw on each shared range; false when
    // every list is used up.
    bool FindCurrent()
    {
        bool any = false;
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            m_current[i] = Active(i);
            any = any || m_current[i];
            if (m_current[i] && m_current[i]->Shared >= 0)
                m_drawers[std::size_t(m_current[i]->Shared)] = 0;
        }
        if (!any)
            return false;
        for (const TItem *item : m_current)
            if (item && item->Shared >= 0)
                ++m_drawers[std::size_t(item->Shared)];
        return true;
    }

    // The sheets on which every position draws from the item it has now; 0 when a shared
    // range runs out within the next sheet.
    std::int64_t SheetsAlike()
    {
        std::int64_t repeat = std::numeric_limits<std::int64_t>::max();
        for (TItem *item : m_current) {
            if (item)
                repeat = std::min(repeat,
                                  item->Shared < 0 ? item->Sheets : Left(*item) / m_drawers[std::size_t(item->Shared)]);
        }
        return repeat;
    }

    void DrawAlike(std::int64_t sheets)
    {
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            if (m_current[i]) {
                Left(*m_current[i]) -= sheets;
                m_fill.Places[i] += sheets;
            }
        }
        m_fill.Sheets += sheets;
    }

    // A shared range runs out within this sheet: position by position.
    void DrawOneSheet()
    {
        for (std::size_t i = 0; i < m_lists.size(); ++i) {
            if (TItem *item = Active(i)) {
                --Left(*item);
                ++m_fill.Places[i];
            }
        }
        ++m_fill.Sheets;
    }

    std::vector<std::vector<TItem>> m_lists;
    std::vector<std::int64_t> m_shared;
    std::vector<std::size_t> m_cursor;
    std::vector<TItem *> m_current;      // into m_lists
    std::vector<std::int64_t> m_drawers; // positions drawing on each shared range now
    TFill m_fill;
};

TPositionSheets::TPositionSheets(int positions, bool titleSheets)
    : m_positionCount(std::max(positions, 0)), m_titleSheets(titleSheets),
      m_lists(static_cast<std::size_t>(m_positionCount)), m_ownTitles(static_cast<std::size_t>(m_positionCount), 0)
{
}

const std::vector<int> &TPositionSheets::Listed(const QString &positions)
{
    auto found = m_listed.find(positions);
    if (found == m_listed.end())
        found = m_listed.emplace(positions, TNumerator::UsablePositions(positions, m_positionCount)).first;
    return found->second;
}

void TPositionSheets::AddRange(const QString &positions, const QString &start, const QString &stop)
{
    if (m_positionCount == 0)
        return;
    // One range over the listed positions, each of them once.
    std::vector<int> holders;
    for (const int position : Listed(positions))
        if (std::find(holders.begin(), holders.end(), position) == holders.end())
            holders.push_back(position);
    const std::int64_t numbers = TNumGen(start, stop, TRecordIds{}).Remaining();
    if (holders.size() == 1)
        AddOwn(holders.front(), numbers, 1);
    else
        AddShared(holders, numbers);
}

void TPositionSheets::SplitRange(const QString &positions, const QString &start, const QString &stop, int padSize)
{
    if (m_positionCount == 0)
        return;
    const std::vector<int> &listed = Listed(positions);
    const int count = CheckedRangeCount(RecipeCountInRange(start, stop), start, stop);
    if (padSize < 1 || count < 1 || listed.empty())
        return;
    if (!CutBySerial(start, stop)) {
        // Ends in two formats or series: the stacks are cut as the distributor cuts them.
        TNumerator cut(m_positionCount);
        cut.SplitRange(positions, start, stop, padSize, TRecordIds{});
        for (int position = 1; position <= m_positionCount; ++position) {
            for (const TNumGen *stack : *cut.PositionList(position))
                AddOwn(position, stack->Remaining(), 1);
        }
        return;
    }
    // Every position its share of consecutive stacks, the first positions the remainder, the
    // last stack perhaps shorter.
    const std::int64_t stacks = StackCount(count, padSize);
    const std::int64_t k = std::int64_t(listed.size());
    const std::size_t last = std::size_t(std::min(k, stacks) - 1); // the share holding the last stack
    for (std::size_t j = 0; j < listed.size(); ++j) {
        const std::int64_t share = stacks / k + (std::int64_t(j) < stacks % k ? 1 : 0);
        std::int64_t numbers = share * padSize;
        if (j == last)
            numbers -= stacks * padSize - count;
        AddOwn(listed[j], numbers, share);
    }
}

void TPositionSheets::AddOwn(int position, std::int64_t numbers, std::int64_t ranges)
{
    if (position < 1 || position > m_positionCount || numbers < 1 || ranges < 1)
        return;
    const std::size_t i = static_cast<std::size_t>(position - 1);
    const std::int64_t titles = m_titleSheets ? ranges : 0;
    m_ownTitles[i] += titles;
    std::vector<TItem> &list = m_lists[i];
    // Own sheets in a row take their places one after the other: one count.
    if (list.empty() || list.back().Shared >= 0)
        list.push_back(TItem{});
    list.back().Sheets += numbers + titles;
}

void TPositionSheets::AddShared(const std::vector<int> &positions, std::int64_t numbers)
{
    if (numbers < 1)
        return;
    const int shared = static_cast<int>(m_shared.size());
    m_shared.push_back(numbers + (m_titleSheets ? 1 : 0));
    for (const int position : positions) {
        if (position >= 1 && position <= m_positionCount)
            m_lists[static_cast<std::size_t>(position - 1)].push_back(TItem{0, shared});
    }
}

TSheetStatistics TPositionSheets::Statistics() const
{
    // Each position draws on every sheet from the first on until its list is used up, so the
    // run is as long as the longest of them.
    return Figures(m_shared.empty() ? FillOwn() : TSharedRun(*this).Fill());
}

TPositionSheets::TFill TPositionSheets::FillOwn() const
{
    TFill fill;
    fill.Places.assign(m_lists.size(), 0);
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        for (const TItem &item : m_lists[i])
            fill.Places[i] += item.Sheets;
        fill.Sheets = std::max(fill.Sheets, fill.Places[i]);
    }
    return fill;
}

TSheetStatistics TPositionSheets::Figures(const TFill &fill) const
{
    TSheetStatistics result;
    const std::int64_t sheets = fill.Sheets;
    if (sheets == 0)
        return result;
    if (sheets > std::numeric_limits<int>::max())
        throw ERangeError(QStringLiteral("Liczba arkuszy (%1) przekracza dopuszczalny zakres").arg(sheets));
    // The position with the most sheets has all of them; its title sheets are the run's.
    std::int64_t most = -1;
    std::int64_t titles = 0;
    std::int64_t waste = 0;
    for (std::size_t i = 0; i < fill.Places.size(); ++i) {
        if (fill.Places[i] > most) {
            most = fill.Places[i];
            titles = m_ownTitles[i];
        }
        waste += sheets - fill.Places[i];
    }
    result.TitleSheets = static_cast<int>(titles);
    result.Sheets = static_cast<int>(sheets) - result.TitleSheets;
    result.WastePercent =
        static_cast<int>(RoundedPercent(waste, static_cast<std::int64_t>(fill.Places.size()) * sheets));
    return result;
}
