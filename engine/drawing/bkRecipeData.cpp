// The printed data of a prescription blank: number and its bars, the two boxes, date,
// prescriber's stamp, right-to-practise bars, provider header with logo and REGON, the
// special marking and the medicines.

#include "engine/drawing/bkRecipe.h"

#include "engine/records/bkSwiadcz.h"
#include "engine/util/vmPictureStreamer.h"
#include "engine/util/vmStrProc.h"
#include "platform/barcode/Barcode.h"
#include "platform/rtl/Numeric.h"

#include <algorithm>

namespace {

// The pieces of a comma list, unchanged; empty pieces give nothing.
QStringList CommaPieces(const QString &text)
{
    // Pieces keep their blanks; only truly empty ones go, so "a, ,b" gives three pieces, the
    // middle one a single blank.
    return text.split(u',', Qt::SkipEmptyParts);
}

// A quantity in the general number format: at most 15 significant digits, decimal comma.
QString QuantityText(double quantity)
{
    // Precision 15 in the general format drops trailing zeros, so 2.5 gives "2.5" and then "2,5",
    // and 3 gives "3"; very large or small values come out in exponent form.
    QString text = QString::number(quantity, 'g', 15);
    text.replace(u'.', u',');
    return TrimBlanks(text);
}

// A linear search over the brace list; an empty list gives false.
bool IsOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

} // namespace

// Starts from the array ResetFontStyles gives and pads it with 0 entries up to LineCount; it never
// shrinks, so a block of any length gets at least one entry per line.
TFontStyleArr TRecipe::PlainStyles(qsizetype LineCount)
{
    TFontStyleArr styles;
    ResetFontStyles(styles);
    if (LineCount > qsizetype(styles.size()))
        styles.resize(std::size_t(LineCount), 0);
    return styles;
}

// Only blank lines at the end go; blank lines between filled ones stay, and an empty list stays
// empty.
void TRecipe::DropTrailingBlankLines(QStringList &Lines)
{
    while (!Lines.isEmpty() && IsEmptyStr(Lines.last()))
        Lines.removeLast();
}

// Weights 7, 9, 1, 3 repeat from the first character, and any non-digit counts as 0. Only the
// first Count characters, or fewer if the code is shorter, enter the sum, and the result is the
// sum mod 10. For example, "123" gives 1*7 + 2*9 + 3*1 = 28, so 8.
int BarcodeCheckDigit(const QString &Code, int Count)
{
    static const int weights[4] = {7, 9, 1, 3};
    const int n = std::min<int>(Count, int(Code.size()));
    int sum = 0;
    for (int i = 0; i < n; ++i) {
        const QChar ch = Code[i];
        const int digit = (ch >= u'0' && ch <= u'9') ? ch.unicode() - u'0' : 0;
        sum += digit * weights[i % 4];
    }
    return sum % 10;
}

// Keeps only the digits and left-pads them to 7. For example, "123" becomes "0000123", the code
// becomes "300000123", the weighted sum over its 9 characters is 21 + 1 + 6 + 21 = 49, and the
// result is "3000001239". With no digits it returns an empty string, and the caller then draws
// nothing.
QString RightToPractiseCode(const QString &Number)
{
    QString digits;
    for (const QChar ch : Number)
        if (ch >= u'0' && ch <= u'9')
            digits += ch;
    if (digits.isEmpty())
        return QString();
    if (digits.size() < 7)
        digits = digits.rightJustified(7, u'0');
    const QString code = QStringLiteral("30") + digits;
    return code + QString::number(BarcodeCheckDigit(code, 9));
}

// Needs at least 9 characters and uses the first 9 unchecked: "2" plus 9 characters plus "000"
// makes 13 characters, and their check digit makes 14.
QString RegonCode(const QString &Regon)
{
    if (Regon.size() < 9)
        return QString();
    const QString code = QStringLiteral("2") + Regon.left(9) + QStringLiteral("000");
    return code + QString::number(BarcodeCheckDigit(code, 13));
}

// Used for the blank's number and, on the title sheet, for a pad's first and last numbers. The
// bars are centred across the blank, and the number is printed under them in a strip half the bar
// height.
void TRecipe::DrawNumberBarcode(TCanvas &Canvas, const QString &Number, int Y)
{
    const int L = Left, R = Left + Width;
    // Width grows with the length, so a 20-character number gets the full kW469 - 2*kH085 and a
    // 22-character one 1.1 times that.
    const int w = r(Number.size() / 20.0 * (m_k.kW469 - 2 * m_k.kH085));
    const int x = CenterOffset(w, L, R);
    const int barHeight = r(m_k.kH035);
    const TBarcodePattern bars = EncodeBarcode(bcCode128C, Number);
    DrawBarcode(Canvas, TRect{x, Y, x + w, Y + barHeight}, bars);
    DrawFittedText(Canvas, TRect{x, Y + barHeight, x + w, Y + barHeight + r(m_k.kH035 / 2)}, Number, 0, 1, 1);
}

// The order is fixed: identity line, comma pieces of DaneId1, the right-to-practise text (modes 1
// to 3), then the two phone lines. The phone lines come out even when NrTelefonu is empty, since
// their fixed text is never blank.
QStringList TRecipe::StampLines() const
{
    QStringList lines;
    if (IsOneOf(DrDaneId, {1, 3}) && !IsEmptyStr(DaneId))
        lines << DaneId;
    if (IsOneOf(DrDaneId1, {1, 3}) && !IsEmptyStr(DaneId1))
        lines << CommaPieces(DaneId1);
    if (IsOneOf(nrPrawaDrukuj, {1, 2, 3}) && !IsEmptyStr(DaneId2))
        lines << QStringLiteral("prawo wyk. zawodu: ") + DaneId2;
    if (DrNrTelefonu == 1) {
        lines << QStringLiteral("numer tel. do bezpośredniego kontaktu");
        lines << QStringLiteral("z osobą wystawiającą receptę ") + NrTelefonu;
    }
    // A trailing blank piece, such as the one left by DaneId1 "a, ", is removed here.
    DropTrailingBlankLines(lines);
    return lines;
}

// The charset is set before the model check, so it changes even when nothing is printed. The order
// matters, because DrawSpecialMarking sets only style and height and keeps the face the steps
// before it left.
void TRecipe::DrawData(TCanvas &Canvas)
{
    Canvas.Font.Charset = EASTEUROPE_CHARSET;
    if (WzorRecepty != QString::fromUtf16(RecipeModel2011) || !HasArea())
        return;
    DrawNumber(Canvas);
    DrawBoxes(Canvas);
    DrawIssueDate(Canvas);
    DrawStamp(Canvas);
    DrawRightToPractiseBars(Canvas);
    DrawProviderHeader(Canvas);
    DrawRegon(Canvas);
    DrawTown(Canvas);
    DrawSpecialMarking(Canvas);
    DrawMedicines(Canvas);
}

void TRecipe::DrawNumber(TCanvas &Canvas)
{
    // The prescription number, right-aligned after "Recepta", and its bars above the doctor's box.
    if (IsEmptyStr(Numer))
        return;
    const int L = Left, T = Top;
    UseFont(Canvas, 5);
    // The shortened number is stored back into Numer, so the bars below and any later reader see
    // at most 22 characters.
    Numer = LeftChars(Numer, 22);
    const int numberEnd = L + r(m_k.kW469 - m_k.kW060b);
    // Both bounds are lambdas because both widths depend on the current font height and are
    // measured again after each step down.
    auto startX = [&] { return numberEnd - Canvas.TextWidth(Numer); };
    auto leftBound = [&] { return L + r(m_k.kW060b) + Canvas.TextWidth(QStringLiteral("Recepta")) + r(m_k.kW010); };
    int x = startX();
    // Shrinks one unit at a time until the right-aligned number clears "Recepta" plus a gap. At
    // height 0 the text is skipped, but the bars below are still drawn.
    while (x < leftBound() && Canvas.Font.Height > 0) {
        --Canvas.Font.Height;
        x = startX();
    }
    if (Canvas.Font.Height > 0)
        Canvas.TextOut(x, T + r(m_k.kH030 - Fonts[3].Scaled), Numer);
    DrawNumberBarcode(Canvas, Numer, T + r(m_k.kH840b - m_k.kH008 - 1.4 * m_k.kH035));
}

void TRecipe::DrawBoxes(TCanvas &Canvas)
{
    // The health-fund branch box and the entitlements box: a cross for "X", else the code.
    const int L = Left, T = Top;
    // The box side is 45% of the distance between kH270 and kH320, and cx centres that square
    // between offsets a and b.
    const int s = r(0.45 * (m_k.kH320 - m_k.kH270));
    const int a = r(m_k.kW346);
    const int b = r(m_k.kW469 - m_k.kW060b);
    const int cx = L + CenterOffset(s, a, b);
    UseFont(Canvas, 7);
    const std::pair<const QString *, int> boxes[] = {
        {&SymbolNFZ, T + r(3 * m_k.kH008 + m_k.kH220b)},
        {&Uprawnienia, T + r(2 * m_k.kH008 + m_k.kH320)},
    };
    for (const auto &[content, y] : boxes) {
        if (IsEmptyStr(*content))
            continue;
        // "x", with or without surrounding blanks, also gives the cross over the s-by-s square;
        // any other content is fitted into the whole box width.
        if (TrimBlanks(*content).toUpper() == QStringLiteral("X"))
            DrawCross(Canvas, cx, y, cx + s, y + s);
        else
            DrawFittedText(Canvas, TRect{L + a, y, L + b, y + s}, *content, 0, 1, 1);
    }
}

void TRecipe::DrawIssueDate(TCanvas &Canvas)
{
    // The date of issue, never bold.
    UseFont(Canvas, 6);
    // The font is chosen before the empty check, so font 6 stays on the canvas even when there is
    // no date.
    if (IsEmptyStr(Data))
        return;
    // Only the height comes from Fonts[5]; the face set just above is kept.
    Canvas.Font.Height = r(Fonts[5].Scaled);
    Canvas.Font.Style &= ~fsBold;
    if (Canvas.Font.Height > 0)
        Canvas.TextOut(Left + r(m_k.kW060b), Top + r(m_k.kH840 + m_k.kTxt018 + 2 * m_k.kH008), Data);
}

void TRecipe::DrawStamp(TCanvas &Canvas)
{
    // The prescriber's stamp, in the face of font 6.
    const double F2 = Fonts[1].Scaled;
    // The block runs from right of the kW230 column to the right margin and stops 3*kH002 above
    // the bottom; each line is F2 high.
    if (const QStringList stamp = StampLines(); !stamp.isEmpty())
        DrawTextBlock(Canvas,
                      TRect{Left + r(m_k.kW230 + m_k.kW010), Top + r(m_k.kH840b + F2), Left + Width - r(m_k.kW060b),
                            Top + Height - r(3 * m_k.kH002)},
                      stamp, PlainStyles(stamp.size()), r(F2));
}

void TRecipe::DrawRightToPractiseBars(TCanvas &Canvas)
{
    // The right-to-practise bars across the stamp's foot, with the code under them for modes 2 and 5.
    if (!IsOneOf(nrPrawaDrukuj, {2, 3, 4, 5}) || IsEmptyStr(DaneId2))
        return;
    const QString code = RightToPractiseCode(DaneId2);
    if (code.isEmpty())
        return;
    const int L = Left, R = Left + Width, B = Top + Height;
    const int barHeight = r(m_k.kH035 / 2);
    const int bottom = B - r(5 * m_k.kH008);
    const TRect target{L + r(2 * m_k.kW010 + m_k.kW230), bottom - barHeight, R - r(m_k.kW060b), bottom};
    DrawBarcode(Canvas, target, bcCode_2_5_interleaved, code);
    // The guard is taken after the bars, so the bold face set here is undone when the method
    // returns.
    const TCanvasStateGuard saved(Canvas);
    Canvas.Font.Name = Fonts[2].Name;
    Canvas.Font.Height = r(Fonts[2].Scaled);
    Canvas.Font.Style |= fsBold;
    if (IsOneOf(nrPrawaDrukuj, {2, 5}) && Canvas.Font.Height > 0)
        Canvas.TextOut(target.Right - Canvas.TextWidth(code), target.Bottom + 2, code);
}

void TRecipe::DrawProviderHeader(TCanvas &Canvas)
{
    // The provider's header: logo at the left, the lines centred beside it.
    const int L = Left, T = Top, R = Left + Width;
    const double F4 = Fonts[3].Scaled;
    UseFont(Canvas, 4);
    const int areaLeft = L + r(m_k.kW060b);
    const int areaTop = T + r(F4 + m_k.kH030 + m_k.kH008);
    const int areaBottom = T + r(m_k.kH220 - 2 * m_k.kH008 - F4);
    int gap = 0;
    if (Logotyp && !Logotyp->IsEmpty()) {
        const QImage logo = Logotyp->Image();
        const int ah = areaBottom - areaTop;
        // The zero checks keep both divisions below away from a zero size.
        if (logo.width() != 0 && logo.height() != 0 && ah > 0) {
            int lh = ah;
            int lw = static_cast<int>(Round(double(logo.width()) * ah / logo.height()));
            // The logo fills the area height unless it would be wider than 0.8 of it. For example,
            // a 200x100 logo with ah 50 gives lw 100, which is capped to 40, so lh becomes 20 and
            // y is areaTop + 15.
            if (lw > 0.8 * ah) {
                lw = static_cast<int>(Round(0.8 * ah));
                lh = static_cast<int>(Round(double(logo.height()) * lw / logo.width()));
            }
            const int y = areaTop + (ah - lh) / 2;
            Canvas.StretchDraw(TRect{areaLeft, y, areaLeft + lw, y + lh}, logo);
            // The text block is shifted right by the logo width plus a small gap; without a logo,
            // gap stays 0.
            gap = lw + r(0.6 * m_k.kW010);
        }
    }
    UseFont(Canvas, 4);
    TFontStyleArr styles;
    // Per-line styles and heights come from the shared provider settings, not from this blank.
    TSwiadcz::Instance().GetLineStyles(styles);
    TIntArray heights;
    TSwdFontSize::Instance().LineSizes(r(F4), heights);
    DrawTextBlock(Canvas,
                  TRect{L + gap + r(m_k.kW060b), T + r(m_k.kH030 - 0.5 * F4), R - r(m_k.kW060b),
                        T + r(m_k.kH220 - m_k.kH008 - 2.5 * F4)},
                  Swiadczeniodawca, styles, r(F4), heights);
}

void TRecipe::DrawRegon(TCanvas &Canvas)
{
    // The REGON: bars under the header with the number above them (and the code under them
    // for mode 2), or for mode 1 the number alone where the bars would stand.
    const QString regon = TSwiadcz::Instance().regon;
    // Mode 1 prints only the text, fitted into the rectangle the bars would use. Mode 2 adds the
    // bars with the number above them and the code under them, and mode 3 has bars and the number
    // but no code.
    if (!IsOneOf(regonDrukuj, {1, 2, 3}) || IsEmptyStr(regon))
        return;
    const int L = Left, T = Top, R = Left + Width;
    const double F3 = Fonts[2].Scaled, F4 = Fonts[3].Scaled;
    const int barHeight = r(m_k.kH035 / 2);
    const int w = r(m_k.kW469 - 3 * m_k.kH085);
    const int bx = CenterOffset(w, L, R);
    const int yb = T + r(m_k.kH220b - m_k.kH008 - 1.2 * F4);
    const TRect target{bx, yb - barHeight, bx + w, yb};
    const QString text = NapisRegon ? QStringLiteral("REGON: ") + regon : regon;
    const QString code = RegonCode(regon);
    // The bars need RegonCode to succeed, so a REGON shorter than 9 characters gets the text only.
    if (regonDrukuj != 1 && !code.isEmpty())
        DrawBarcode(Canvas, target, bcCode_2_5_interleaved, code);
    const TCanvasStateGuard saved(Canvas);
    Canvas.Font.Style |= fsBold;
    Canvas.Font.Height = r(F3);
    if (regonDrukuj == 1) {
        DrawFittedText(Canvas, target, text, r(F3), 0, 1);
    } else if (Canvas.Font.Height > 0) {
        if (regonDrukuj == 2 && !code.isEmpty())
            Canvas.TextOut(bx + w - Canvas.TextWidth(code), T + r(m_k.kH220b - m_k.kH008 - F3), code);
        Canvas.TextOut(bx, T + r(m_k.kH220b - m_k.kH008 - 3.5 * F3), text);
    }
}

void TRecipe::DrawTown(TCanvas &Canvas)
{
    // The patient's town, under "Pacjent", one line of font 4 per line of the list.
    if (IsEmptyStr(Miasto.join(u'\n')))
        return;
    const int L = Left;
    const double F4 = Fonts[3].Scaled;
    const int top = Top + r(2 * m_k.kH008 + m_k.kH220 + F4);
    DrawTextBlock(Canvas,
                  TRect{L + r(m_k.kW060b), top, L + r(m_k.kW346 - m_k.kW060b), top + int(Miasto.size()) * r(F4)},
                  Miasto, PlainStyles(Miasto.size()), r(F4));
}

void TRecipe::DrawSpecialMarking(TCanvas &Canvas)
{
    // The special marking above the medicine box.
    if (Specjalny != 1 && Specjalny != 2)
        return;
    // Bold is cleared and not restored, while italic is switched off again after the text.
    Canvas.Font.Style &= ~fsBold;
    Canvas.Font.Style |= fsItalic;
    Canvas.Font.Height = r(m_k.kTxt018);
    if (Canvas.Font.Height > 0)
        Canvas.TextOut(Left + r(m_k.kW060b), Top + r(m_k.kH374 - m_k.kH008 - m_k.kTxt018),
                       Specjalny == 1 ? QStringLiteral("pro familia") : QStringLiteral("pro auctore"));
    Canvas.Font.Style &= ~fsItalic;
}

void TRecipe::DrawMedicines(TCanvas &Canvas)
{
    // Up to five medicines, "#" between two entries.
    const int L = Left, T = Top;
    // One height is shared by all entries, so every medicine prints in the same size.
    const int mh = MedicineFontHeight(Canvas);
    const int x = L + r(m_k.kW060b);
    const int xr = L + r(m_k.kW469 - m_k.kW060b);
    const int n = std::min<int>(int(Medicines.size()), 5);
    for (int i = 0; i < n; ++i) {
        const int step = static_cast<int>(Round(2.6 * mh));
        // Each entry is placed a fixed pitch below the previous one: the gap 3*kH002b + kTxt018
        // plus 2.6 times the font height, for example 26 more units when mh is 10.
        const int y = T + r(m_k.kH430) + i * (r(3 * m_k.kH002b + m_k.kTxt018) + step);
        DrawMedicine(Canvas, *Medicines[std::size_t(i)], x, y, xr, mh);
        // "#" goes only between entries, never after the last one.
        if (i < n - 1)
            DrawFittedText(Canvas, TRect{x, y + r(m_k.kH013) + step, xr, y + r(m_k.kH013 + m_k.kTxt018) + step},
                           QStringLiteral("#"), 0, 1, 1);
    }
}

void TRecipe::DrawCross(TCanvas &Canvas, int X1, int Y1, int X2, int Y2)
{
    const TCanvasStateGuard saved(Canvas);
    // The pen width scales with the blank height; for example, RamkiWewn 3 and Height 1200 give
    // Round(4.0) = 4. The guard restores the pen afterwards.
    Canvas.Pen.Width = static_cast<int>(Round(RamkiWewn / 900.0 * Height));
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
    Canvas.MoveTo(X2, Y1);
    Canvas.LineTo(X1, Y2);
}

int TRecipe::MedicineFontHeight(TCanvas &Canvas)
{
    const TCanvasStateGuard saved(Canvas);
    // Starts from kH020 and only goes down, so the final height fits the widest of the first five
    // entries. The guard restores the font after measuring. The result can be 0.
    Canvas.Font.Height = r(m_k.kH020);
    const int avail = r(m_k.kW469 - 2 * m_k.kW060b);
    const int n = std::min<int>(int(Medicines.size()), 5);
    for (int i = 0; i < n; ++i) {
        const TMedicine &entry = *Medicines[std::size_t(i)];
        // The name and both infos are measured as one line because DrawMedicine prints them
        // together on its first row.
        const QString text = entry.Name + QStringLiteral("  ") + entry.Info1 + QStringLiteral("  ") + entry.Info2;
        while (Canvas.Font.Height > 0 && Canvas.TextWidth(text) > avail)
            --Canvas.Font.Height;
    }
    return Canvas.Font.Height;
}

void TRecipe::DrawMedicine(TCanvas &Canvas, const TMedicine &Entry, int Left, int Top, int Right, int FontHeight)
{
    const int k = FontHeight;
    const TRect first{Left, Top, Right, Top + k};
    // The info pair and the name share the first row, with different placement arguments.
    DrawFittedText(Canvas, first, Entry.Info1 + QStringLiteral("  ") + Entry.Info2, 0, 2, 0);
    DrawFittedText(Canvas, first, Entry.Name, 0, 0, 0);

    const TRect second{Left, Top + k + r(m_k.kH002b), Right, Top + 2 * k + r(m_k.kH002b)};
    Canvas.Font.Style |= fsBold;
    // For example, quantity 2.5 with unit "op." prints "2,5 op.".
    DrawFittedText(Canvas, second, QuantityText(Entry.Quantity) + QStringLiteral(" ") + Entry.QuantityUnit, 0, 2, 0);
    Canvas.Font.Style &= ~fsBold;

    QString marks;
    if (Entry.Cito)
        marks += QStringLiteral("cito");
    // The separator appears only when both marks are present.
    if (Entry.Cito && Entry.NieZamieniac)
        marks += QStringLiteral(" | ");
    if (Entry.NieZamieniac)
        marks += QStringLiteral("nie zamieniać");

    const int smallHeight = static_cast<int>(Round(0.75 * k));
    // The small rows start at the quantity row's top and are 0.75 of its height.
    TRect small{Left, second.Top, Right, second.Top + smallHeight};
    if (!IsEmptyStr(marks)) {
        Canvas.Font.Style |= fsItalic;
        DrawFittedText(Canvas, small, marks, 0, 0, 0);
        Canvas.Font.Style &= ~fsItalic;
        // With marks present, the lower text moves one small row plus 0.1k further down. For
        // example, k = 20 gives marks in 0..15 and the lower text in 17..32, relative to the
        // quantity row's top.
        small.Top = small.Bottom + static_cast<int>(Round(0.1 * k));
        small.Bottom = small.Top + smallHeight;
    }
    DrawFittedText(Canvas, small, Entry.LowerText, 0, 0, 0);
}
