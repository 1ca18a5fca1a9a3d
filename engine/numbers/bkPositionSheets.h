#pragma once

// The sheets of a run numbered per position, counted from what each position holds rather
// than from the dealt ranges: TNumerator::SheetStatistics gives the same figures, but needs
// every stack of every pool made first (a pool of 10,000 numbers in stacks of one sheet is
// 10,000 ranges). Here a position's own ranges (stacks, or a range on one position) are one
// count of sheets, whatever their number; only ranges shared by several positions are
// followed sheet by sheet, as the drawing consumes them.

#include "engine/numbers/bkNumbering.h"

#include <QString>

#include <cstdint>
#include <map>
#include <vector>

class TPositionSheets
{
public:
    // positions: the positions on a sheet; titleSheets: each range starts with its title sheet.
    TPositionSheets(int positions, bool titleSheets);

    // The pool start..stop over the positions of the list, as TNumerator::AddGenerator deals
    // it: one range, shared when the list names several positions.
    void AddRange(const QString &positions, const QString &start, const QString &stop);
    // The pool start..stop cut into stacks of padSize numbers over the positions of the list,
    // as TNumerator::SplitRange deals them.
    void SplitRange(const QString &positions, const QString &start, const QString &stop, int padSize);

    // The figures TNumerator::SheetStatistics gives for the same ranges; a count beyond
    // 32 bits raises ERangeError.
    TSheetStatistics Statistics() const;

private:
    // A place in a position's list: own sheets, or a shared range.
    struct TItem
    {
        std::int64_t Sheets = 0; // own sheets, title sheets included
        int Shared = -1;         // index of the shared range, -1 for own sheets
    };
    // The places each position fills and the sheets of the run.
    struct TFill
    {
        std::vector<std::int64_t> Places;
        std::int64_t Sheets = 0;
    };
    class TSharedRun;

    // The next ranges of one position (1..positions) held by that position alone: `ranges`
    // ranges of `numbers` numbers in all, each range holding at least one number.
    void AddOwn(int position, std::int64_t numbers, std::int64_t ranges);
    // The next range of the listed positions (each once, in order, at least two), `numbers`
    // numbers drawn by whichever of them reaches it; its title sheet, if any, takes a place
    // on the first of them to reach it and counts as a blank sheet there.
    void AddShared(const std::vector<int> &positions, std::int64_t numbers);
    // The positions of a list as the distributor reads it, read once per list.
    const std::vector<int> &Listed(const QString &positions);

    // Without shared ranges every position fills the places of its list one after the other.
    TFill FillOwn() const;
    TSheetStatistics Figures(const TFill &fill) const;

    int m_positionCount;
    bool m_titleSheets;
    std::vector<std::vector<TItem>> m_lists;
    std::vector<std::int64_t> m_ownTitles; // title sheets of the ranges each position holds alone
    std::vector<std::int64_t> m_shared;    // places each shared range takes, its title included
    std::map<QString, std::vector<int>> m_listed;
};
