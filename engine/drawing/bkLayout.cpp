/*
 * Computes where blanks of one size sit on a page and turns any failure into a message box plus an
 * empty list. Layout does the arithmetic in 64 bits, so products of the 32-bit sizes fit before
 * each result is narrowed back with a check. ComputeLayout widens its arguments, calls Layout and
 * catches Exception.
 */
#include "engine/drawing/bkLayout.h"

#include "platform/rtl/Numeric.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

namespace {

using std::int64_t;

TPositionList Layout(std::uint8_t HAlign, std::uint8_t VAlign, int64_t PageHeight, int64_t PageWidth,
                     int64_t BlankHeight, int64_t BlankWidth, int64_t Count, bool EqSpaceH, bool EqSpaceV)
{
    // A zero blank size passes this check and is left to the division below.
    if (PageHeight < 0 || PageWidth < 0 || BlankHeight < 0 || BlankWidth < 0)
        throw ERangeError(QStringLiteral("Ujemny rozmiar strony lub blankietu"));
    // A zero blank size raises the division error here.
    const int64_t cols = CheckedDiv(PageWidth, BlankWidth);
    const int64_t rows = CheckedDiv(PageHeight, BlankHeight);
    const int64_t capacity = CheckedNarrow(cols * rows);
    // Too many blanks, a negative count or a page that holds none gives the empty list rather than
    // an error.
    if (capacity == 0 || Count > capacity || Count < 0)
        return {};
    if (Count == 0)
        Count = capacity;

    // Page 210 wide, blank 99, Count 0 → cols 2, capacity 2 for one row, so n = 2 and r = 1.
    const int64_t n = std::min(cols, Count);  // blanks in the widest row
    const int64_t r = (Count - 1) / cols + 1; // rows used
    int64_t gapH = 0;
    if (EqSpaceH)
        gapH = (PageWidth - n * BlankWidth) / (HAlign == 1 ? n + 1 : n);
    int64_t gapV = 0;
    if (EqSpaceV)
        gapV = (PageHeight - r * BlankHeight) / (VAlign == 1 ? r + 1 : r);

    TPositionList positions;
    positions.reserve(std::size_t(Count));
    for (int64_t j = 0; j < r; ++j) {
        // Every row is full except the last, which holds Count % cols blanks when that is not
        // zero.
        const int64_t m = (j < r - 1 || Count % cols == 0) ? cols : Count % cols;
        int64_t y = j * (BlankHeight + gapV);
        if (VAlign == 1)
            y += PageHeight / 2 - (r * BlankHeight + (r - 1) * gapV) / 2;
        else if (VAlign == 2)
            y = PageHeight - BlankHeight - (r - 1 - j) * (BlankHeight + gapV);
        for (int64_t k = 0; k < m; ++k) {
            int64_t x = k * (BlankWidth + gapH);
            if (HAlign == 1)
                x += PageWidth / 2 - (m * BlankWidth + (m - 1) * gapH) / 2;
            else if (HAlign == 2)
                x = PageWidth - BlankWidth - k * (BlankWidth + gapH);
            positions.push_back(TPosition{CheckedNarrow(x), CheckedNarrow(y)});
        }
    }
    std::stable_sort(positions.begin(), positions.end(),
                     [](const TPosition &a, const TPosition &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return positions;
}

} // namespace

TPositionList ComputeLayout(std::uint8_t HAlign, std::uint8_t VAlign, std::int32_t PageHeight, std::int32_t PageWidth,
                            std::int32_t BlankHeight, std::int32_t BlankWidth, std::int32_t Count, bool EqSpaceH,
                            bool EqSpaceV)
{
    try {
        return Layout(HAlign, VAlign, PageHeight, PageWidth, BlankHeight, BlankWidth, Count, EqSpaceH, EqSpaceV);
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Uwaga"), e.Message(), MsgIcon::Error, mbOK);
        return {};
    }
}
