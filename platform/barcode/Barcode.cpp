/*
 * Turns a text of digits into the module widths of a Code 128 C or Interleaved 2 of 5 barcode, and
 * paints such a pattern onto a canvas. Both encoders first trim and check the text with
 * NumericText, then append element widths from a symbology table. Code 128 C writes one
 * six-element symbol per digit pair between a start symbol, a check symbol and a stop symbol.
 * Interleaved 2 of 5 weaves the bars of one digit with the spaces of the next. DrawBarcode scales
 * the summed widths into the target rectangle and blackens only the bars.
 */
#include "platform/barcode/Barcode.h"

#include "platform/rtl/Numeric.h"

#include <array>
#include <numeric>

namespace {

// Code 128 symbols 0 to 106: widths of bar, space, bar, space, bar, space (and the
// stop's closing bar), in modules.
constexpr std::array<const char *, 107> kCode128 = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
// The Start C symbol index, which also seeds the checksum.
constexpr int kStartC = 105;
// The stop is the only table entry with seven elements, ending on a bar.
constexpr int kStop = 106;

// Interleaved 2 of 5: the five elements of each digit, 1 narrow and 2 wide.
constexpr std::array<std::array<int, 5>, 10> kInterleaved = {{
    {1, 1, 2, 2, 1}, // 0
    {2, 1, 1, 1, 2}, // 1
    {1, 2, 1, 1, 2}, // 2
    {2, 2, 1, 1, 1}, // 3
    {1, 1, 2, 1, 2}, // 4
    {2, 1, 2, 1, 1}, // 5
    {1, 2, 2, 1, 1}, // 6
    {1, 1, 1, 2, 2}, // 7
    {2, 1, 1, 2, 1}, // 8
    {1, 2, 1, 2, 1}, // 9
}};

bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// The text without blanks at either end; only the digits 0 to 9 are accepted.
QString NumericText(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && IsBlank(text[first]))
        ++first;
    while (last > first && IsBlank(text[last - 1]))
        --last;
    // An empty or all-blank text yields an empty string and raises nothing.
    const QString digits = text.mid(first, last - first);
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            throw EBarcodeError(QStringLiteral("Barcode must be numeric"));
    return digits;
}

void AppendSymbol(TBarcodePattern &pattern, int symbol)
{
    // Each table character is a single digit, so subtracting '0' gives its width in modules.
    for (const char *w = kCode128[symbol]; *w; ++w)
        pattern.Elements.push_back(*w - '0');
}

} // namespace

int TBarcodePattern::Width() const
{
    return std::accumulate(Elements.begin(), Elements.end(), 0);
}

TBarcodePattern EncodeCode128C(const QString &text)
{
    QString digits = NumericText(text);
    // Pairs must be complete: "123" becomes "0123", encoded as the pairs 01 and 23.
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    TBarcodePattern pattern;
    AppendSymbol(pattern, kStartC);
    int checksum = kStartC;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const int value = digits[i].digitValue() * 10 + digits[i + 1].digitValue();
        AppendSymbol(pattern, value);
        // Each pair is weighted by its position, counting from 1, and the sum is reduced at every
        // step. For "1234": 105 + 12·1 = 117, which reduces to 14; then 14 + 34·2 = 82, so the
        // check symbol is 82.
        checksum += value * int(i / 2 + 1);
        checksum %= 103;
    }
    AppendSymbol(pattern, checksum);
    AppendSymbol(pattern, kStop);
    return pattern;
}

TBarcodePattern EncodeInterleaved2of5(const QString &text)
{
    const QString digits = NumericText(text);
    TBarcodePattern pattern;
    // Start pattern: narrow bar, narrow space, narrow bar, narrow space.
    pattern.Elements = {1, 1, 1, 1};
    // The loop stops before an unpaired last digit, so "123" encodes only 12.
    for (qsizetype i = 0; i + 1 < digits.size(); i += 2) {
        // The first digit of a pair gives the five bar widths, and the second digit gives the five
        // space widths between them.
        const auto &bars = kInterleaved[digits[i].digitValue()];
        const auto &spaces = kInterleaved[digits[i + 1].digitValue()];
        for (int k = 0; k < 5; ++k) {
            pattern.Elements.push_back(bars[k]);
            pattern.Elements.push_back(spaces[k]);
        }
    }
    // Stop pattern: a wide bar, a narrow space and a narrow bar.
    pattern.Elements.insert(pattern.Elements.end(), {2, 1, 1});
    return pattern;
}

TBarcodePattern EncodeBarcode(TBarcodeType type, const QString &text)
{
    // Any type other than bcCode128C falls through to Interleaved 2 of 5.
    return type == bcCode128C ? EncodeCode128C(text) : EncodeInterleaved2of5(text);
}

void DrawBarcode(TCanvas &canvas, const TRect &target, const TBarcodePattern &pattern)
{
    // A zero-width, zero-height or inverted target draws nothing.
    if (target.Width() <= 0 || target.Height() <= 0)
        return;
    const TCanvasStateGuard saved(canvas);
    canvas.Brush = TCanvasBrush{Qt::white, bsSolid};
    canvas.FillRect(target);
    const int modules = pattern.Width();
    if (modules > 0) {
        // For example, a 100-module pattern in a 250-unit target gives 2.5 units per module.
        const double unit = double(target.Width()) / modules;
        std::vector<TRect> bars;
        bars.reserve(pattern.Elements.size() / 2 + 1);
        int position = 0;
        for (std::size_t i = 0; i < pattern.Elements.size(); ++i) {
            const int start = position;
            position += pattern.Elements[i];
            // Even indices are bars, because every pattern starts with a bar.
            if (i % 2 != 0)
                continue; // a space: already white
            // Both edges are rounded from cumulative module positions, so rounding never
            // accumulates and the last bar ends exactly at target.Right. At 2.5 units per module,
            // modules 2 to 4 span 5 to 10.
            const int left = target.Left + int(Round(start * unit));
            const int right = target.Left + int(Round(position * unit));
            // A bar that rounds to zero width is dropped.
            if (right > left)
                bars.push_back(TRect{left, target.Top, right, target.Bottom});
        }
        // The brush style stays bsSolid from the white fill, so only the colour needs changing.
        canvas.Brush.Color = Qt::black;
        canvas.FillRects(bars);
    }
}

void DrawBarcode(TCanvas &canvas, const TRect &target, TBarcodeType type, const QString &text)
{
    // Encoding runs first, so a non-numeric text throws before the target is whitened.
    DrawBarcode(canvas, target, EncodeBarcode(type, text));
}
