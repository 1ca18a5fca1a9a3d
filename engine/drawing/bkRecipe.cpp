// The prescription blank: construction, form constants, fonts, the printed form and the
// dashed-line geometry. The printed data are in bkRecipeData.cpp, the pad's title sheet in
// bkTitleSheet.cpp.

#include "engine/drawing/bkRecipe.h"

#include "engine/numbers/bkGlobals.h"
#include "engine/util/vmPictureStreamer.h"
#include "platform/rtl/Numeric.h"

#include <cmath>
#include <numbers>

int RecipeHeight = 210;
int RecipeWidth = 99;
bool Kreski = false;
bool NapisRegon = true;

// kh and kw are the nominal size over 210 × 99 mm; at the default size both are 1, so kH220 =
// 0.22. The "b" members carry the same values as their plain twins. Only kTxt018 depends on
// fontPercent: at 150 per cent and default size it is 0.027.
TRecipeConstants TRecipeConstants::Compute(int heightMM, int widthMM, int fontPercent)
{
    const double kh = heightMM / 210.0;
    const double kw = widthMM / 99.0;
    TRecipeConstants k;
    k.kH220 = 0.22 * kh;
    k.kH270 = 0.27 * kh;
    k.kH320 = 0.32 * kh;
    k.kH374 = 0.374 * kh;
    k.kH840 = 0.84 * kh;
    k.kH220b = 0.22 * kh;
    k.kH374b = 0.374 * kh;
    k.kH300 = 0.3 * kh;
    k.kH840b = 0.84 * kh;
    k.kH910 = 0.91 * kh;
    k.kW230 = 0.23 * kw;
    k.kW395 = 0.395 * kw;
    k.kW060 = 0.06 * kw;
    k.kH013 = 0.013 * kh;
    k.kW346 = 0.346 * kw;
    k.kW469 = 0.469 * kw;
    k.kH030 = 0.03 * kh;
    k.kH008 = 0.008 * kh;
    k.kH002 = 0.002 * kh;
    k.kW060b = 0.06 * kw;
    k.kW010 = 0.01 * kw;
    k.kH035 = 0.035 * kh;
    k.kH085 = 0.085 * kh;
    k.kTxt018 = 0.018 * kh * fontPercent / 100.0;
    k.kH430 = 0.43 * kh;
    k.kH020 = 0.02 * kh;
    k.kH002b = 0.002 * kh;
    k.kH020b = 0.02 * kh;
    return k;
}

namespace {
// Default Size of fonts 1..10 in thousandths of the nominal height; font 1 at 25 gives Scaled
// 0.025 at 210 mm.
const int kDefaultFontSizes[10] = {25, 12, 14, 14, 18, 20, 20, 20, 20, 20};
} // namespace

// The constants are fixed from the global nominal size at construction; that size is kept so
// SetFontScale recomputes with the same basis even if the globals change later.
TRecipe::TRecipe()
    : m_k(TRecipeConstants::Compute(RecipeHeight, RecipeWidth, 100)), m_nominalHeight(RecipeHeight),
      m_nominalWidth(RecipeWidth)
{
    for (int i = 0; i < 10; ++i)
        Fonts[i].Size = kDefaultFontSizes[i];
    RecalcFonts();
}

TRecipe::~TRecipe() = default;

void TRecipe::SetWidth(int Value)
{
    Width = Value;
    RecalcFonts();
}

void TRecipe::SetHeight(int Value)
{
    Height = Value;
    RecalcFonts();
}

void TRecipe::RecalcFonts()
{
    // Uses the current global RecipeHeight, not the one stored at construction. Example: Size 25
    // at 210 mm gives 0.025; on a blank 2100 units high, r gives 52.5, rounded to 52.
    for (TRecipeFont &font : Fonts)
        font.Scaled = font.Size / 1000.0 * RecipeHeight / 210.0;
}

void TRecipe::SetFontScale(int Percent)
{
    CzcionkaRozmiar = Percent;
    // Only the text constant is replaced; every other constant keeps its value.
    m_k.kTxt018 = TRecipeConstants::Compute(m_nominalHeight, m_nominalWidth, Percent).kTxt018;
}

int TRecipe::r(double x) const
{
    return static_cast<int>(Round(Height * x));
}

void TRecipe::UseFont(TCanvas &Canvas, int n) const
{
    // n is 1-based, so valid fonts are 1..10. Only the bold bit is changed; the canvas's other
    // style bits are kept.
    const TRecipeFont &font = Fonts[n - 1];
    Canvas.Font.Name = font.Name;
    Canvas.Font.Height = r(font.Scaled);
    if (font.Bold)
        Canvas.Font.Style |= fsBold;
    else
        Canvas.Font.Style &= ~fsBold;
}

void TRecipe::Draw(TCanvas &Canvas)
{
    // The form is drawn first so the data are printed over it.
    if (RamkiWewnWl)
        DrawForm(Canvas);
    DrawData(Canvas);
}

void TRecipe::DrawCutLines(TCanvas &Canvas)
{
    const int L = Left, T = Top, R = Left + Width, B = Top + Height;
    Canvas.Pen.Width = r(CutPenWidth / 1000.0);
    if (LinieCiecia == 1) {
        Canvas.Pen.Style = psSolid;
        // a = r(0.02 × kh); at H 2100 and kh 1 it is 42. Each corner gets two strokes running from
        // 42 to 84 units out along its two edges, so the corner point itself stays blank.
        const int a = r(m_k.kH020b);
        const int strokes[8][4] = {
            {L, T + a, L, T + 2 * a}, {L + a, T, L + 2 * a, T}, {R, T + a, R, T + 2 * a}, {R - a, T, R - 2 * a, T},
            {L, B - a, L, B - 2 * a}, {L + a, B, L + 2 * a, B}, {R, B - a, R, B - 2 * a}, {R - a, B, R - 2 * a, B},
        };
        for (const auto &s : strokes) {
            Canvas.MoveTo(s[0], s[1]);
            Canvas.LineTo(s[2], s[3]);
        }
    } else if (LinieCiecia == 2) {
        Canvas.Pen.Style = psDot;
        Canvas.Rectangle(L, T, R, B);
    }
}

void TRecipe::DrawForm(TCanvas &Canvas)
{
    // The charset is set even for a blank with no area, so later text is drawn alike either way.
    if (!HasArea()) {
        Canvas.Font.Charset = EASTEUROPE_CHARSET;
        return;
    }
    DrawCutLines(Canvas);
    Canvas.Font.Charset = EASTEUROPE_CHARSET;
    // Any other model gets the cut lines only, without ruling or labels.
    if (WzorRecepty != QString::fromUtf16(RecipeModel2011))
        return;

    DrawRuling(Canvas);
    if (RamkiLekiWl)
        DrawMedicineBoxLines(Canvas);
    DrawUpperLabels(Canvas);
    DrawLowerLabels(Canvas);
    DrawFooter(Canvas, true);

    // Leaves the canvas in a base font at 0.018 of H, not the scaled text constant kTxt018.
    Canvas.Font.Name = QStringLiteral("Liberation Sans");
    Canvas.Font.Style &= ~fsBold;
    Canvas.Font.Height = static_cast<int>(Round(Height * 0.018));
    Canvas.Font.Charset = EASTEUROPE_CHARSET;
}

bool TRecipe::IsRpw() const
{
    return RecipeAvailabilityCategory(Numer) == QStringLiteral("Rpw");
}

void TRecipe::FormLine(TCanvas &Canvas, int X1, int Y1, int X2, int Y2)
{
    Canvas.MoveTo(X1, Y1);
    Canvas.LineTo(X2, Y2);
}

void TRecipe::DrawRuling(TCanvas &Canvas)
{
    // Ruling: provider | patient and branch boxes | medicine box | dates and prescriber.
    const int L = Left, T = Top, R = Left + Width, B = Top + Height;
    // w is the form pen; lines end w + m before the right edge so the pen's width stays inside the
    // blank.
    const int w = r(RamkiWewn / 1000.0);
    const int m = r(0.8 * m_k.kW060b);
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = w;
    for (double y : {m_k.kH220b, m_k.kH374b, m_k.kH840})
        FormLine(Canvas, L + m, T + r(y), R - w - m, T + r(y));
    // Horizontal kW constants are also multiplied by H: at H 2100, kW346 puts this vertical 727
    // units from the left edge.
    FormLine(Canvas, L + r(m_k.kW346), T + r(m_k.kH220b), L + r(m_k.kW346), T + r(m_k.kH374b));
    FormLine(Canvas, L + r(m_k.kW346), T + r(m_k.kH300), R - w - m, T + r(m_k.kH300));
    // The vertical between date and prescriber stops 4 × kH008 of H above the bottom, leaving room
    // for the footer.
    FormLine(Canvas, L + r(m_k.kW230), T + r(m_k.kH840b), L + r(m_k.kW230), B - r(4 * m_k.kH008));
}

void TRecipe::DrawMedicineBoxLines(TCanvas &Canvas)
{
    // Medicine box: dashed medicine lines, the column of the payment level, the Rpw separator.
    const int L = Left, T = Top, R = Left + Width;
    const int m = r(0.8 * m_k.kW060b);
    const bool rpw = IsRpw();
    Canvas.Pen.Style = psDot;
    Canvas.Pen.Width = r(RamkiWewnPrzeryw / 1000.0);
    const int columnX = L + r(m_k.kW346);
    const int columnBottom = T + r(5 * m_k.kW060 + m_k.kW395);
    if (Kreski) {
        if (!rpw) {
            const int p = Canvas.Pen.Width;
            // Six lines at kW395 + k × kW060, the last one on columnBottom; an Rpw blank gets none
            // of them.
            for (int k = 0; k <= 5; ++k) {
                const int y = T + r(k * m_k.kW060 + m_k.kW395);
                DrawDashedLine(Canvas, L + m, y, R - p - m, y);
            }
        }
        DrawDashedLine(Canvas, columnX, T + r(m_k.kH374b), columnX, columnBottom);
    }
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = r(RamkiWewn / 1000.0);
    // An Rpw blank gets a solid payment column, drawn after the pen is switched back to the solid
    // form pen.
    if (rpw)
        FormLine(Canvas, columnX, T + r(m_k.kH374b), columnX, columnBottom);
}

void TRecipe::DrawUpperLabels(TCanvas &Canvas)
{
    // "Recepta", the box titles and the heading of the medicine box.
    const int L = Left, T = Top, R = Left + Width;
    const int tx = L + r(m_k.kW060b);
    UseFont(Canvas, 1);
    // A font that rounds to zero height draws no text; the offset uses font 4's height, not font
    // 1's.
    if (Canvas.Font.Height > 0)
        Canvas.TextOut(tx, T + static_cast<int>(Round(Height * (m_k.kH030 - 1.5 * Fonts[3].Scaled) + 1)),
                       QStringLiteral("Recepta"));

    UseFont(Canvas, 10);
    if (const int fh = Canvas.Font.Height; fh > 0) {
        // Subtracting fh puts the label's bottom just above its line.
        Canvas.TextOut(tx, T + r(m_k.kH220b - m_k.kH008) - fh, QStringLiteral("Świadczeniodawca"));
        Canvas.TextOut(tx, T + r(m_k.kH220b + m_k.kH008), QStringLiteral("Pacjent"));
        Canvas.TextOut(tx, T + r(m_k.kH374b - m_k.kH002) - fh, QStringLiteral("PESEL"));
    }

    UseFont(Canvas, 9);
    if (Canvas.Font.Height > 0) {
        const int y = T + r(m_k.kH374 + m_k.kH002);
        Canvas.TextOut(tx, y, IsRpw() ? QStringLiteral("Rpw") : QStringLiteral("Rp"));
        const QString payment = QStringLiteral("Odpłatność");
        Canvas.TextOut(CenterOffset(Canvas.TextWidth(payment), L + r(m_k.kW346 + m_k.kH008), R - r(m_k.kW060b)), y,
                       payment);
    }
}

void TRecipe::DrawLowerLabels(TCanvas &Canvas)
{
    // The line under the realisation date (Rp only), the date and signature labels, and the
    // titles of the branch and entitlement boxes.
    const int L = Left, T = Top, R = Left + Width;
    const int w = r(RamkiWewn / 1000.0);
    const int m = r(0.8 * m_k.kW060b);
    const int tx = L + r(m_k.kW060b);
    const bool rpw = IsRpw();
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = w;
    if (!rpw)
        FormLine(Canvas, L + m, T + r(m_k.kH910), L + r(m_k.kW230), T + r(m_k.kH910));

    UseFont(Canvas, 2);
    if (Canvas.Font.Height > 0) {
        Canvas.TextOut(tx, T + r(m_k.kH840b + m_k.kH002), QStringLiteral("Data wystawienia:"));
        if (!rpw)
            Canvas.TextOut(tx, T + r(m_k.kH910 + m_k.kH002), QStringLiteral("Data realizacji „od dnia”:"));
        Canvas.TextOut(L + r(m_k.kW230 + m_k.kW010), T + r(m_k.kH840b + m_k.kH008),
                       rpw ? QStringLiteral("Dane i podpis lekarza")
                           : QStringLiteral("Dane i podpis osoby uprawnionej"));
    }

    UseFont(Canvas, 3);
    if (const int fh = Canvas.Font.Height; fh > 0) {
        // Branch and entitlement titles are centred between the column, one pen width plus one
        // unit to its right, and the right margin.
        const int lo = L + r(m_k.kW346 + m_k.kH008) + w + 1;
        const int hi = R - r(m_k.kW060b);
        const QString branch = QStringLiteral("Oddział NFZ");
        Canvas.TextOut(CenterOffset(Canvas.TextWidth(branch), lo, hi), T + r(m_k.kH220b + m_k.kH002), branch);
        const QString entitlements = QStringLiteral("Uprawnienia");
        const int x = CenterOffset(Canvas.TextWidth(entitlements), lo, hi);
        const int y1 = T + r(m_k.kH300 + m_k.kH002);
        Canvas.TextOut(x, y1, entitlements);
        // "dodatkowe" sits under "Uprawnienia", one font height plus one pen width lower.
        Canvas.TextOut(x, y1 + w + fh, QStringLiteral("dodatkowe"));
    }
}

void TRecipe::DrawFooter(TCanvas &Canvas, bool FooterBold)
{
    const int L = Left, R = Left + Width, B = Top + Height;
    const int m = r(0.8 * m_k.kW060b);
    // Text takes precedence over the picture; with no text and an empty or unreadable picture
    // nothing is drawn.
    if (!PodpisTekst.isEmpty()) {
        const TRecipeFont &font = Fonts[7];
        Canvas.Font.Name = font.Name;
        Canvas.Font.Height = r(font.Scaled);
        // With FooterBold false the bold state left on the canvas is kept.
        if (FooterBold) {
            if (font.Bold)
                Canvas.Font.Style |= fsBold;
            else
                Canvas.Font.Style &= ~fsBold;
        }
        const int fh = Canvas.Font.Height;
        const QStringList lines = SplitFooterText(PodpisTekst);
        const int n = int(lines.size());
        for (int i = n - 1; i >= 0; --i) {
            // Lines are laid upwards from the last. Example: two lines, fh 40, H 2100: 3 × kH008 ×
            // H = 50.4, so the last line is at B − 50 and the first at B − 90; each line is
            // right-aligned m from the edge.
            const int y = B - static_cast<int>(Round((n - 1 - i) * double(fh) + Height * m_k.kH008 * 3));
            Canvas.TextOut(R - Canvas.TextWidth(lines[i]) - m, y, lines[i]);
        }
    } else if (Signpict && !Signpict->IsEmpty()) {
        const QImage image = Signpict->Image();
        if (image.isNull())
            return;
        const int h = r(m_k.kH008 * 2.5);
        // The width keeps the image's aspect ratio at the fixed height of 2.5 × kH008 of H; an
        // image of zero height gets width 0.
        const int w = image.height() == 0 ? 0 : static_cast<int>(Round(double(image.width()) * h / image.height()));
        const int x = L + r(m_k.kW010 * 3);
        const int y = B - r(m_k.kH008 * 6);
        Canvas.StretchDraw(TRect{x, y, x + w, y + h}, image);
    }
}

void TRecipe::DrawDashedLine(TCanvas &Canvas, int X1, int Y1, int X2, int Y2)
{
    // The guard restores the dotted pen style on return, since the dashes themselves are drawn
    // solid.
    const TCanvasStateGuard saved(Canvas);
    Canvas.Pen.Style = psSolid;
    const double angle = LineAngle(X1, Y1, X2, Y2);
    const double length = LineLength(X1, Y1, X2, Y2);
    // Pen width 1 gives dashes of 10 with a period of 20, and width 3 gives 20 and 40. A width of
    // −1 or less makes d zero or negative, and nothing is drawn.
    const int d = 5 * (Canvas.Pen.Width - 1) + 10;
    const int period = 2 * d;
    if (period > 0) {
        for (int k = 0; length > double(k) * period; ++k) {
            const double along = double(k) * period;
            const int sx = X1 + static_cast<int>(Round(PolarX(along, angle)));
            const int sy = Y1 + static_cast<int>(Round(PolarY(along, angle)));
            Canvas.MoveTo(sx, sy);
            // A dash that would run past the end is cut to the end point.
            if (d > length - along)
                Canvas.LineTo(X2, Y2);
            else
                Canvas.LineTo(sx + static_cast<int>(Round(PolarX(d, angle))),
                              sy + static_cast<int>(Round(PolarY(d, angle))));
        }
    }
}

double LineLength(int X1, int Y1, int X2, int Y2)
{
    const double dx = double(X2) - X1;
    const double dy = double(Y2) - Y1;
    const double sum = dx * dx + dy * dy;
    // The check against zero keeps equal points at length 0.
    return sum > 0 ? std::sqrt(sum) : 0.0;
}

double PolarX(double D, double A)
{
    // Degrees to radians; with y growing downwards a positive angle below 180 points down.
    return D * std::cos(A * std::numbers::pi / 180.0);
}

double PolarY(double D, double A)
{
    return D * std::sin(A * std::numbers::pi / 180.0);
}

double NormalizeAngle(double A)
{
    while (A >= 360.0)
        A -= 360.0;
    while (A < 0.0)
        A += 360.0;
    return A;
}

// The tiny offsets avoid dividing by zero in atan and decide the left and below tests for
// axis-parallel lines. Example: (0,0)→(0,10): refX becomes 1e-7, so X2 counts as left and below,
// giving 180 − 90 = 90, straight down.
double LineAngle(int X1, int Y1, int X2, int Y2)
{
    if (X1 == X2 && Y1 == Y2)
        return 0.0;
    constexpr double tiny = 1e-7;
    double dx = std::abs(double(X2) - X1);
    double dy = std::abs(double(Y2) - Y1);
    double refX = X1, refY = Y1;
    if (dx == 0) {
        dx = tiny;
        refX += tiny;
    }
    if (dy == 0) {
        dy = tiny;
        refY += tiny;
    }
    // The factor converts radians to degrees.
    const double e = std::atan(dy / dx) * 57.29577951;
    const bool left = X2 < refX;
    const bool below = Y2 > refY;
    double angle;
    if (left && below)
        angle = 180.0 - e;
    else if (left)
        angle = e + 180.0;
    else if (!below)
        angle = 360.0 - e;
    else
        angle = e;
    return NormalizeAngle(angle);
}

// Quotes are kept in the text and separators between them do not split. For example, a|'b|c' gives
// "a" and "'b|c'". Only leading spaces are dropped, trailing ones stay, and an unclosed quote
// takes in the rest of the text.
QStringList SplitFooterText(const QString &Text)
{
    QStringList lines;
    QString piece;
    QChar quote;
    auto flush = [&] {
        if (!piece.isEmpty())
            lines << piece;
        piece.clear();
    };
    for (const QChar ch : Text) {
        if (!quote.isNull()) {
            piece += ch;
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == u'|' || ch == u'\r' || ch == u'\n') {
            flush();
            continue;
        }
        if (piece.isEmpty() && (ch == u' ' || ch == u'\t'))
            continue;
        if (ch == u'\'' || ch == u'"')
            quote = ch;
        piece += ch;
    }
    flush();
    return lines;
}
