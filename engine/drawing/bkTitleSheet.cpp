// The title sheet that opens a numbered pad: provider, prescriber, the pad's first and
// last numbers as text and bars, their count and the pool's description.

#include "engine/drawing/bkRecipe.h"

#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/util/vmStrProc.h"
#include "platform/rtl/Numeric.h"

void TRecipe::DrawTitleSheet(TCanvas &Canvas)
{
    const int L = Left, T = Top, R = Left + Width;
    const int tx = L + r(m_k.kW060b);
    // A plain fraction of the blank's height below its top edge.
    auto at = [&](double f) { return T + static_cast<int>(Round(f * Height)); };
    auto centred = [&](const QString &text, int y) {
        Canvas.TextOut(L + (R - L) / 2 - Canvas.TextWidth(text) / 2, y, text);
    };

    if (!HasArea())
        return;
    DrawCutLines(Canvas);
    if (IsEmptyStr(Start) || IsEmptyStr(Stop))
        return;

    Canvas.Font.Name = CzcionkaNazwa;
    Canvas.Font.Charset = EASTEUROPE_CHARSET;
    Canvas.Font.Style &= ~fsBold;
    Canvas.Font.Height = r(m_k.kTxt018);

    centred(QStringLiteral("Bloczek recept numerowanych"), at(0.06));
    Canvas.TextOut(tx, at(0.13), QStringLiteral("Świadczeniodawca"));
    // Only the 22-digit nurses' numbers carry the prefix "03"; a 20-digit one of branch 03 is a doctor's.
    const bool nurse = Start.size() == 22 && Start.startsWith(QStringLiteral("03"));
    Canvas.TextOut(tx, at(0.3), nurse ? QStringLiteral("Pielęgniarka") : QStringLiteral("Lekarz"));
    centred(QStringLiteral("Zakres numerów recept"), at(0.45));
    Canvas.TextOut(tx, at(0.5), QStringLiteral("Początkowy numer recepty"));
    Canvas.TextOut(tx, at(0.58), QStringLiteral("Końcowy numer recepty"));
    if (!Opis.isEmpty()) {
        Canvas.TextOut(tx, at(0.7), QStringLiteral("Opis"));
        Canvas.TextOut(L + r(1.5 * m_k.kW060b), at(0.73), Opis);
    }

    // The provider: its header lines, or its acronym in brackets when they are all empty.
    {
        QStringList lines = Swiadczeniodawca;
        DropTrailingBlankLines(lines);
        if (lines.isEmpty() && !IsEmptyStr(Akronim))
            lines << QStringLiteral("[") + Akronim + QStringLiteral("]");
        const int maxHeight = r(Fonts[3].Scaled);
        TIntArray heights;
        if (TSwdFontSize::Instance().Active())
            TSwdFontSize::Instance().LineSizes(maxHeight, heights);
        DrawTextBlock(Canvas, TRect{L + r(m_k.kW060b), at(0.175), R - r(m_k.kW060b), at(0.275)}, lines,
                      PlainStyles(lines.size()), maxHeight, heights);
    }

    // The prescriber: name, specialisations, right-to-practise number, or the profile's name.
    {
        QStringList lines;
        lines << DaneId << DaneId1.split(u',', Qt::SkipEmptyParts) << DaneId2;
        DropTrailingBlankLines(lines);
        if (lines.isEmpty() && !IsEmptyStr(ProfilNazwa))
            lines << QStringLiteral("[") + ProfilNazwa + QStringLiteral("]");
        if (!lines.isEmpty())
            DrawTextBlock(Canvas, TRect{L + r(m_k.kW060b), at(0.325), R - r(m_k.kW060b), at(0.415)}, lines,
                          PlainStyles(lines.size()), r(m_k.kTxt018));
    }

    DrawNumberBarcode(Canvas, Start, at(0.52));
    DrawNumberBarcode(Canvas, Stop, at(0.6));
    // A pad of a sequential run may run on from one pool into the next: it counts its own numbers.
    const std::int64_t count = PadCount >= 0 ? PadCount : RecipeCountInRange(Start, Stop);
    centred(QStringLiteral("(liczba sztuk: %1)").arg(count), at(0.47));

    DrawFooter(Canvas, false);
}
