#include "app/print/bkPositionSheets.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <limits>

TPositionSheets::TPositionSheets(int positions, bool titleSheets)
    : m_positionCount(std::max(positions, 0)), m_titleSheets(titleSheets),
      m_lists(static_cast<std::size_t>(m_positionCount)), m_ownTitles(static_cast<std::size_t>(m_positionCount), 0)
{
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
    const std::size_t n = m_lists.size();
    // The places each position fills: it draws on every sheet from the first on until its
    // list is used up, so the run is as long as the longest of them.
    std::vector<std::int64_t> filled(n, 0);
    std::int64_t sheets = 0;
    if (m_shared.empty()) {
        for (std::size_t i = 0; i < n; ++i) {
            for (const TItem &item : m_lists[i])
                filled[i] += item.Sheets;
            sheets = std::max(sheets, filled[i]);
        }
    } else {
        // Shared ranges are drawn by the positions that have reached them, one number a
        // position and a sheet, positions in order within a sheet: followed sheet by sheet
        // where that changes, and in steps of many sheets while it does not.
        std::vector<std::vector<TItem>> lists = m_lists;
        std::vector<std::int64_t> shared = m_shared;
        std::vector<std::size_t> cursor(n, 0);
        auto left = [&shared](TItem &item) -> std::int64_t & {
            return item.Shared < 0 ? item.Sheets : shared[static_cast<std::size_t>(item.Shared)];
        };
        auto active = [&](std::size_t i) -> TItem * {
            std::vector<TItem> &list = lists[i];
            while (cursor[i] < list.size() && left(list[cursor[i]]) == 0)
                ++cursor[i];
            return cursor[i] < list.size() ? &list[cursor[i]] : nullptr;
        };
        std::vector<TItem *> current(n, nullptr);
        std::vector<std::int64_t> drawers(m_shared.size(), 0);
        for (;;) {
            bool any = false;
            for (std::size_t i = 0; i < n; ++i) {
                current[i] = active(i);
                any = any || current[i];
                if (current[i] && current[i]->Shared >= 0)
                    drawers[static_cast<std::size_t>(current[i]->Shared)] = 0;
            }
            if (!any)
                break;
            for (TItem *item : current)
                if (item && item->Shared >= 0)
                    ++drawers[static_cast<std::size_t>(item->Shared)];
            std::int64_t repeat = std::numeric_limits<std::int64_t>::max();
            for (TItem *item : current) {
                if (item)
                    repeat = std::min(repeat, item->Shared < 0
                                                  ? item->Sheets
                                                  : left(*item) / drawers[static_cast<std::size_t>(item->Shared)]);
            }
            if (repeat > 0) {
                for (std::size_t i = 0; i < n; ++i) {
                    if (current[i]) {
                        left(*current[i]) -= repeat;
                        filled[i] += repeat;
                    }
                }
                sheets += repeat;
            } else {
                // A shared range runs out within this sheet: position by position.
                for (std::size_t i = 0; i < n; ++i) {
                    if (TItem *item = active(i)) {
                        --left(*item);
                        ++filled[i];
                    }
                }
                ++sheets;
            }
        }
    }

    TSheetStatistics result;
    if (sheets == 0)
        return result;
    if (sheets > std::numeric_limits<int>::max())
        throw ERangeError(QStringLiteral("Liczba arkuszy (%1) przekracza dopuszczalny zakres").arg(sheets));
    // The position with the most sheets has all of them; its title sheets are the run's.
    std::int64_t most = -1;
    std::int64_t titles = 0;
    std::int64_t waste = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (filled[i] > most) {
            most = filled[i];
            titles = m_ownTitles[i];
        }
        waste += sheets - filled[i];
    }
    result.TitleSheets = static_cast<int>(titles);
    result.Sheets = static_cast<int>(sheets) - result.TitleSheets;
    result.WastePercent = static_cast<int>(RoundedPercent(waste, static_cast<std::int64_t>(n) * sheets));
    return result;
}
