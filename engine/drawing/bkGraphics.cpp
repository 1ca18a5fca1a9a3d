#include "engine/drawing/bkGraphics.h"

#include "platform/rtl/Numeric.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

// The entry of line i, or the neutral value past the end of a short array.
template <typename Array> typename Array::value_type EntryAt(const Array &values, qsizetype i)
{
    return i < qsizetype(values.size()) ? values[std::size_t(i)] : typename Array::value_type{};
}

// The space one line of a block takes: its height plus 8 %.
int LineAdvance(int height)
{
    const int h = std::abs(height);
    return h + int(Round(h * 0.08));
}

} // namespace

int CenterOffset(int Size, int Lo, int Hi)
{
    return int(Lo + (std::int64_t(Hi) - Lo - Size) / 2);
}

bool RectIsZero(const TRect &R)
{
    return R.Left == 0 && R.Top == 0 && R.Right == 0 && R.Bottom == 0;
}

void DrawFittedText(TCanvas &Canvas, TRect R, const QString &Text, int MaxHeight, int HAlign, int VAlign)
{
    const TCanvasStateGuard saved(Canvas);
    int height = R.Bottom - R.Top;
    if (MaxHeight > 0 && MaxHeight < height)
        height = MaxHeight;
    Canvas.Font.Height = height;
    while (Canvas.TextWidth(Text) > R.Right - R.Left && Canvas.Font.Height > 0)
        --Canvas.Font.Height;

    int x = R.Left;
    if (HAlign == 1)
        x = CenterOffset(Canvas.TextWidth(Text), R.Left, R.Right);
    else if (HAlign == 2)
        x = R.Right - Canvas.TextWidth(Text);
    int y = R.Top;
    if (VAlign == 1) // bottom first: an odd spare unit goes above the text
        y = CenterOffset(Canvas.TextHeight(Text), R.Bottom, R.Top);
    else if (VAlign == 2)
        y = R.Bottom - Canvas.TextHeight(Text);

    if (Canvas.Font.Height > 0)
        Canvas.TextOut(x, y, Text);
}

void DrawTextBlock(TCanvas &Canvas, TRect R, const QStringList &Lines, const TFontStyleArr &Styles, int MaxHeight,
                   const TIntArray &Heights)
{
    if (Lines.isEmpty())
        return;
    const TCanvasStateGuard saved(Canvas);
    const qsizetype n = Lines.size();

    if (!Heights.empty()) {
        // Each line in its own height; the block's total counts the hidden lines too.
        int total = 0;
        for (qsizetype i = 0; i < n; ++i) {
            Canvas.Font.Style = EntryAt(Styles, i);
            Canvas.Font.Height = EntryAt(Heights, i);
            total += LineAdvance(Canvas.Font.Height);
        }
        int y = CenterOffset(total, R.Top, R.Bottom);
        for (qsizetype i = 0; i < n; ++i) {
            Canvas.Font.Style = EntryAt(Styles, i);
            Canvas.Font.Height = EntryAt(Heights, i);
            if (Canvas.Font.Height <= 0)
                continue;
            Canvas.TextOut(CenterOffset(Canvas.TextWidth(Lines[i]), R.Left, R.Right), y, Lines[i]);
            y += LineAdvance(Canvas.Font.Height);
        }
    } else {
        // One common height: the block fills R with lines overlapping by 4 %, then
        // shrinks until every line fits the width in its own style.
        int height = int(Round((R.Bottom - R.Top) / (n + (n - 1) * -0.04)));
        Canvas.Font.Height = std::min(height, MaxHeight);
        for (qsizetype i = 0; i < n; ++i) {
            Canvas.Font.Style = EntryAt(Styles, i);
            while (Canvas.TextWidth(Lines[i]) > R.Right - R.Left && Canvas.Font.Height > 0)
                --Canvas.Font.Height;
        }
        height = Canvas.Font.Height;
        const int gap = int(Round(height * -0.04));
        const int top = CenterOffset(int(n) * height + int(n - 1) * gap, R.Top, R.Bottom);
        if (height > 0) {
            for (qsizetype i = 0; i < n; ++i) {
                Canvas.Font.Style = EntryAt(Styles, i);
                Canvas.TextOut(CenterOffset(Canvas.TextWidth(Lines[i]), R.Left, R.Right), top + int(i) * (height + gap),
                               Lines[i]);
            }
        }
    }
}
