#pragma once

#include <cstdint>
#include <vector>

// Top-left corner of one blank on a page, in the caller's unit.
struct TPosition
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    friend constexpr bool operator==(const TPosition &, const TPosition &) = default;
};
using TPositionList = std::vector<TPosition>;

// Places Count blanks (0: as many as fit) of BlankWidth x BlankHeight on a page of
// PageWidth x PageHeight, rows filled from the top, and returns their top-left corners
// sorted by y, then x. Empty when they do not fit. HAlign 0 left, 1 centre, 2 right;
// VAlign 0 top, 1 centre, 2 bottom; EqSpaceH / EqSpaceV spread the blanks evenly. An error while computing (a size of
// zero or below for a blank, below zero for a page, an overflow) is shown in a message
// box titled "Uwaga" and gives the empty list.
TPositionList ComputeLayout(std::uint8_t HAlign, std::uint8_t VAlign, std::int32_t PageHeight, std::int32_t PageWidth,
                            std::int32_t BlankHeight, std::int32_t BlankWidth, std::int32_t Count, bool EqSpaceH,
                            bool EqSpaceV);
