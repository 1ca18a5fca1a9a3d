/*
 * Lays out one sheet of blanks on a canvas and draws it, either as a scaled page on screen or for
 * printing. SetPageSize, SetPrintArea, SetOrientation and SetAuto fit the page into the drawing
 * area (m_sheetRect) and map the printable area from millimetres onto it (m_printAreaRect).
 * Geometry and Layout then turn the nominal blank size into device units, with positions relative
 * to the sheet. Paint uses one of two kinds of numbering: per position, where each position asks
 * the TNumerator for its generator, or sequential, where numbers are pulled in turn from one
 * source. SkipSheet moves the same numbering on without drawing. Before each blank, the active
 * records are switched and copied into the one reused TRecipe, so the page and area setters must
 * have placed the sheet before Paint.
 */
#include "engine/drawing/bkDrawSheet.h"

#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/vmStrProc.h"
#include "platform/rtl/Numeric.h"
#include "platform/ui/DialogService.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

namespace {

// Limits drawing to the printable area for as long as it lives (no clip without an area).
class TClipGuard
{
public:
    // Remembers whether a clip was set, so the destructor clears only a clip that this guard set;
    // an empty optional leaves the canvas clip untouched.
    TClipGuard(TCanvas &canvas, const std::optional<TRect> &clip) : m_canvas(canvas), m_set(clip.has_value())
    {
        if (m_set)
            m_canvas.SetClipRect(*clip);
    }
    ~TClipGuard()
    {
        if (m_set)
            m_canvas.ClearClipRect();
    }
    // Copying is deleted so that one clip is cleared exactly once.
    TClipGuard(const TClipGuard &) = delete;
    TClipGuard &operator=(const TClipGuard &) = delete;

private:
    TCanvas &m_canvas;
    bool m_set;
};

void ShowInvalidPageSize()
{
    MessageDlg(QStringLiteral("Ostrzeżenie"), QString::fromUtf16(SInvalidPageSize), MsgIcon::Warning, mbOK);
}

// Rounds, then narrows to int through CheckedNarrow; every device-unit size and offset derived
// from millimetres goes through here.
int RoundInt(double value)
{
    return CheckedNarrow(Round(value));
}

// Copies the current settings scheme, profile and provider into the blank.
void CopyRecords(TRecipe &recipe)
{
    // Reads the singleton instances, so the caller must first activate the records of the blank's
    // pool (ActivateRecords or SelectRangeRecords); the blank then carries those values.
    TUstawienia &scheme = TUstawienia::Instance();
    recipe.LinieCiecia = scheme.LinieCiecia;
    recipe.RamkiWewnWl = scheme.RamkiWewnWl;
    recipe.RamkiLekiWl = scheme.RamkiLekiWl;
    recipe.RamkiWewn = scheme.RamkiWewn;
    recipe.RamkiWewnPrzeryw = scheme.RamkiWewnPrzeryw;
    recipe.regonDrukuj = scheme.regonDrukuj;
    recipe.nrPrawaDrukuj = scheme.nrPrawaDrukuj;
    recipe.CzcionkaNazwa = scheme.CzcionkaNazwa;
    recipe.PogrubStale = scheme.PogrubStale;
    recipe.PodpisTekst = scheme.PodpisTekst;
    recipe.WzorRecepty = scheme.WzorRecepty;
    recipe.StopkaPolozenie = scheme.StopkaPolozenie;
    recipe.Uprawnienia = scheme.uprawnienia;
    recipe.Przewlekle = scheme.przewlekle;
    recipe.LiniaPacjentGora = scheme.LiniaPacjentGora;
    recipe.LiniaNfzDol = scheme.LiniaNfzDol;
    recipe.LiniaPacjentDol = scheme.LiniaPacjentDol;
    recipe.LiniaLekiGora = scheme.LiniaLekiGora;
    recipe.LiniaLekiWysokosc = scheme.LiniaLekiWysokosc;
    recipe.LiniaLekarzGora = scheme.LiniaLekarzGora;
    recipe.LiniaDatySrodek = scheme.LiniaDatySrodek;
    recipe.LiniaNfzPion = scheme.LiniaNfzPion;
    recipe.LiniaSrodekDatyLekarz = scheme.LiniaSrodekDatyLekarz;

    // Scheme fonts are numbered 1 to 10 and are stored at Fonts[0] to Fonts[9].
    for (int n = 1; n <= 10; ++n) {
        const TUstawienia::TBlankFont font = scheme.BlankFont(n);
        TRecipeFont &target = recipe.Fonts[std::size_t(n - 1)];
        target.Name = font.Name;
        target.Size = font.Size;
        target.Bold = font.Bold;
    }
    recipe.SetFontScale(scheme.CzcionkaRozmiar);
    // Signpict and Logotyp are pointers to the logos held by the scheme and provider instances, so
    // those instances must stay alive while the blank is drawn.
    recipe.Signpict = &scheme.Logo();
    // Each blank shows its own scheme's town, never the one of the blank before it.
    recipe.Miasto.clear();
    if (!scheme.miasto.isEmpty())
        recipe.Miasto.append(scheme.miasto);

    TProfil &profile = TProfil::Instance();
    recipe.DaneId = profile.daneId;
    recipe.DaneId1 = profile.daneId1;
    recipe.DaneId2 = profile.daneId2;
    recipe.DrDaneId = profile.drDaneId;
    recipe.DrDaneId1 = profile.drDaneId1;
    recipe.DrDaneId2 = profile.drDaneId2;
    recipe.DrNrTelefonu = profile.drnrtelefonu;
    recipe.NrTelefonu = profile.nrtelefonu;
    recipe.ProfilNazwa = profile.nazwa;

    TSwiadcz &provider = TSwiadcz::Instance();
    recipe.SymbolNFZ = provider.symbolNFZ;
    recipe.Akronim = provider.akronim;
    recipe.Swiadczeniodawca = provider.GetLines();
    recipe.Logotyp = &provider.Logo();

    // Runs last, after the fonts and the scale above are set, so the derived fonts come from this
    // blank's scheme.
    recipe.RecalcFonts();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Making and owning

TBKDrawSheet::TBKDrawSheet(TCanvas *canvas, TNumbering kind, int margin, bool advance)
    : m_canvas(canvas), m_kind(kind), m_advance(advance), m_margin(margin)
{
}

std::unique_ptr<TBKDrawSheet> TBKDrawSheet::CreateNumbered(TCanvas *canvas, std::unique_ptr<TNumerator> numerator,
                                                           int margin, bool advance)
{
    // The sheet owns its numerator; advance says whether drawing moves the numbering on (printing)
    // or leaves it as it is (the preview).
    std::unique_ptr<TBKDrawSheet> sheet(new TBKDrawSheet(canvas, TNumbering::PerPosition, margin, advance));
    sheet->m_numerator = std::move(numerator);
    return sheet;
}

std::unique_ptr<TBKDrawSheet> TBKDrawSheet::CreateSequential(TCanvas *canvas, std::unique_ptr<TBKNumGen> numberSource,
                                                             int margin)
{
    // A sequential sheet never advances per position; TakeNumbers consumes its numbers from the
    // source instead.
    std::unique_ptr<TBKDrawSheet> sheet(new TBKDrawSheet(canvas, TNumbering::Sequential, margin, false));
    sheet->m_numberSource = std::move(numberSource);
    return sheet;
}

TBKDrawSheet::~TBKDrawSheet() = default;

void TBKDrawSheet::SetNumerator(std::unique_ptr<TNumerator> numerator)
{
    m_numerator = std::move(numerator);
}

// ---------------------------------------------------------------------------------------
// Page, printable area, orientation and count

int TBKDrawSheet::PageWidthMM() const
{
    // m_pageRect stays upright as given; landscape swaps its sides here and in PageHeightMM.
    return m_orientation ? m_pageRect.Height() : m_pageRect.Width();
}

int TBKDrawSheet::PageHeightMM() const
{
    return m_orientation ? m_pageRect.Width() : m_pageRect.Height();
}

bool TBKDrawSheet::PrintAreaSet() const
{
    return !RectIsZero(m_printAreaMM);
}

void TBKDrawSheet::SetPageSize(const TRect &pageMM)
{
    m_pageRect = pageMM;
    // FitPage throws on a page without width or height; the throw skips ApplyPrintArea, keeps the
    // previous m_sheetRect and shows the user a warning instead.
    try {
        FitPage();
        ApplyPrintArea();
    } catch (const std::exception &) {
        ShowInvalidPageSize();
    }
}

void TBKDrawSheet::FitPage()
{
    const int w = PageWidthMM();
    const int h = PageHeightMM();
    if (w <= 0 || h <= 0)
        throw EDivByZero(QString::fromUtf16(SInvalidPageSize));
    const double q = double(w) / double(h);
    // Example with 400 x 480 units available and an upright 210 x 297 page: q = 0.707, height 480,
    // width round(339.4) = 339, which fits in 400, so the sheet is 339 x 480.
    const int availableW = AreaWidth - 2 * m_margin;
    const int availableH = AreaHeight - 2 * m_margin;
    int width;
    int height;
    // A landscape page is fitted to the width first and falls back to the height when too tall; an
    // upright or square page is fitted the other way round.
    if (h < w) {
        width = availableW;
        height = RoundInt(availableW / q);
        if (height > availableH) {
            height = availableH;
            width = RoundInt(availableH * q);
        }
    } else {
        height = availableH;
        width = RoundInt(availableH * q);
        if (width > availableW) {
            width = availableW;
            height = RoundInt(availableW / q);
        }
    }
    TRect sheet;
    // Centring uses the whole area, so at least m_margin shows on each side.
    sheet.Left = (AreaWidth - width) / 2;
    sheet.Right = sheet.Left + width;
    sheet.Top = (AreaHeight - height) / 2;
    sheet.Bottom = sheet.Top + height;
    m_sheetRect = sheet;
}

void TBKDrawSheet::SetPrintArea(const TRect &areaMM, bool turnsClockwise)
{
    m_printAreaMM = areaMM;
    m_turnsClockwise = turnsClockwise;
    try {
        ApplyPrintArea();
    } catch (const std::exception &) {
        ShowInvalidPageSize();
    }
}

void TBKDrawSheet::ApplyPrintArea()
{
    if (!PrintAreaSet())
        return;
    const int pageWidth = PageWidthMM();
    if (pageWidth == 0)
        throw EDivByZero(QString::fromUtf16(SInvalidPageSize));
    // k is device units per millimetre, taken from the sheet's width. In the example above k = 339
    // / 210 ≈ 1.614, so an area 5 mm from the left edge starts round(8.07) = 8 units inside the
    // sheet.
    const double k = double(m_sheetRect.Width()) / double(pageWidth);
    const TRect &mm = m_printAreaMM;
    const int width = RoundInt((m_orientation ? mm.Height() : mm.Width()) * k);
    const int height = RoundInt((m_orientation ? mm.Width() : mm.Height()) * k);
    // A landscape sheet lies on the upright paper turned a quarter anticlockwise (its left edge on
    // the paper's bottom, its top on the paper's left) or clockwise (its left edge on the paper's
    // top, its top on the paper's right).
    int left = mm.Left;
    int top = mm.Top;
    if (m_orientation) {
        // Example on an upright 210 x 297 page with the area at 5..205 by 5..292 mm. Turned
        // anticlockwise: left = 297 - 292 = 5 and top = 5. Turned clockwise: left = 5 and top =
        // 210 - 205 = 5.
        left = m_turnsClockwise ? mm.Top : m_pageRect.Height() - mm.Bottom;
        top = m_turnsClockwise ? m_pageRect.Width() - mm.Right : mm.Left;
    }
    TRect area;
    area.Left = m_sheetRect.Left + RoundInt(left * k);
    area.Right = area.Left + width;
    area.Top = m_sheetRect.Top + RoundInt(top * k);
    area.Bottom = area.Top + height;
    // The printable area lies at least one unit inside the page.
    if (area.Left <= m_sheetRect.Left)
        area.Left = m_sheetRect.Left + 1;
    if (area.Top <= m_sheetRect.Top)
        area.Top = m_sheetRect.Top + 1;
    if (area.Right >= m_sheetRect.Right)
        area.Right = m_sheetRect.Right - 1;
    if (area.Bottom >= m_sheetRect.Bottom)
        area.Bottom = m_sheetRect.Bottom - 1;
    m_printAreaRect = area;
}

void TBKDrawSheet::SetOrientation(bool landscape)
{
    m_orientation = landscape;
    // Re-fits the sheet, and through it the printable area, to the swapped sides.
    SetPageSize(m_pageRect);
}

void TBKDrawSheet::SetRecipeCount(int count)
{
    m_recipeCount = count;
    // Re-applies the printable area with its current values; a failure shows the page-size
    // warning.
    SetPrintArea(m_printAreaMM, m_turnsClockwise);
}

int TBKDrawSheet::MaxRecipes()
{
    // Clearing the positions of the last paint here means SetAuto and SequentialCount leave
    // m_positions empty until a paint lays out blanks again.
    m_positions.clear();
    // A blank without size fits nowhere (the layout would divide by it).
    if (m_recipeCount == 0 || RecipeWidth <= 0 || RecipeHeight <= 0)
        return 0;
    // Every count up to the page's capacity fits, none beyond it.
    const int capacity = static_cast<int>(
        ComputeLayout(HAlign, VAlign, PageHeightMM(), PageWidthMM(), RecipeHeight, RecipeWidth, 0, EqSpaceH, EqSpaceV)
            .size());
    // Counted in millimetres on the page's own size; a negative count asks for the whole capacity.
    // Example with a capacity of 4: a count of 8 gives 4, and a count of -1 also gives 4.
    return m_recipeCount < 0 ? capacity : std::min(capacity, m_recipeCount);
}

void TBKDrawSheet::SetAuto(bool value)
{
    m_auto = value;
    if (value) {
        // With the count unlimited, both orientations are measured at full capacity. Landscape
        // wins only with strictly more blanks, so a tie keeps portrait; the caller's count is then
        // restored.
        const int count = m_recipeCount;
        m_recipeCount = -1;
        m_orientation = false;
        const int portrait = MaxRecipes();
        m_orientation = true;
        const int landscape = MaxRecipes();
        m_orientation = landscape > portrait;
        m_recipeCount = count;
        HAlign = 1;
        VAlign = 1;
        EqSpaceH = false;
        EqSpaceV = false;
    }
    // Runs whether or not auto is on, re-fitting the sheet to the orientation now chosen.
    SetPageSize(m_pageRect);
}

// ---------------------------------------------------------------------------------------
// Drawing

bool TBKDrawSheet::NumberingApplies() const
{
    // When the sheet follows the global setting, it draws only if its own kind matches that
    // setting; otherwise the comparison is always true.
    const bool perPosition = m_followSetting ? PerPositionNumbering() : m_kind == TNumbering::PerPosition;
    return perPosition == (m_kind == TNumbering::PerPosition);
}

TBKDrawSheet::TSheetGeometry TBKDrawSheet::Geometry() const
{
    TSheetGeometry g;
    const int pageWidth = PageWidthMM();
    // s is device units per millimetre; a page of zero width falls back to 1, so nothing is
    // divided by zero here.
    const double s = pageWidth == 0 ? 1.0 : double(m_sheetRect.Width()) / double(pageWidth);
    // Trunc of the scaled nominal size (a negative scale comes only from an area not yet placed).
    g.BlankHeight = static_cast<int>(RecipeHeight * s);
    g.BlankWidth = static_cast<int>(RecipeWidth * s);
    g.Usable = m_sheetRect.Width() > 0 && m_sheetRect.Height() > 0 && g.BlankHeight > 0 && g.BlankWidth > 0;
    // The origin shift applies only without a printable area; with one, the shifts keep the
    // geometry's defaults.
    if (!PrintAreaSet()) {
        g.ShiftX = OriginX;
        g.ShiftY = OriginY;
    }
    return g;
}

TPositionList TBKDrawSheet::Layout(const TSheetGeometry &g, int count) const
{
    if (!g.Usable || count < 0)
        return {};
    // ComputeLayout takes heights before widths. A count of 0 yields the page's capacity, which
    // SequentialCount relies on. Positions are relative to m_sheetRect.
    return ComputeLayout(HAlign, VAlign, m_sheetRect.Height(), m_sheetRect.Width(), g.BlankHeight, g.BlankWidth, count,
                         EqSpaceH, EqSpaceV);
}

TPositionList TBKDrawSheet::PositionsFor(int count) const
{
    // Unlike Layout, a count of 0 gives no positions here, not the capacity.
    if (count <= 0)
        return {};
    return Layout(Geometry(), count);
}

std::vector<int> TBKDrawSheet::BlanksOutside(const TRect &area, int count) const
{
    std::vector<int> outside;
    if (count <= 0)
        return outside;
    const TSheetGeometry g = Geometry();
    const TPositionList positions = Layout(g, count);
    for (int i = 0; i < int(positions.size()); ++i) {
        const int left = m_sheetRect.Left + positions[std::size_t(i)].x;
        const int top = m_sheetRect.Top + positions[std::size_t(i)].y;
        // A blank counts as outside when any edge of its device-unit rectangle crosses the given
        // area; the result lists position indexes counted from 0.
        if (left < area.Left || top < area.Top || left + g.BlankWidth > area.Right || top + g.BlankHeight > area.Bottom)
            outside.push_back(i);
    }
    return outside;
}

int TBKDrawSheet::SequentialCount(const TSheetGeometry &g)
{
    // MaxRecipes counts in millimetres, so the capacity is taken again in device units. Example: 4
    // blanks in millimetres but 3 after the blank size is truncated gives 3.
    const int count = MaxRecipes();
    if (count <= 0)
        return 0;
    // Never more than the blanks the page holds in device units, where rounding may lose one.
    return std::min(count, static_cast<int>(Layout(g, 0).size()));
}

bool TBKDrawSheet::IsPoolStart(TNumGen &generator, std::unordered_set<const TNumGen *> &shown) const
{
    if (m_advance)
        return generator.IsPoolStart();
    // A sheet that does not move the numbering on (the preview) asks without changing the
    // generator, so every paint of the same state shows the same title sheets.
    if (generator.StartReported() || generator.Current() != generator.Start())
        return false;
    // Only a generator's first position in this paint gets the title sheet. With one pool at its
    // start shared by four positions, position 1 shows the title sheet and positions 2 to 4 show
    // numbered blanks.
    return shown.insert(&generator).second;
}

void TBKDrawSheet::PaintPage()
{
    if (!m_canvas)
        return;
    TCanvas &canvas = *m_canvas;
    {
        // Each block restores brush and pen through its guard, so the next block starts from the
        // caller's state: first a white ground over the whole area, then a grey shadow offset by 3
        // units, then the white sheet.
        TCanvasStateGuard saved(canvas);
        canvas.Brush = TCanvasBrush{Qt::white, bsSolid};
        canvas.Pen = TCanvasPen{Qt::white, 1, psSolid};
        canvas.Rectangle(0, 0, AreaWidth, AreaHeight);
    }
    {
        TCanvasStateGuard saved(canvas);
        canvas.Brush = TCanvasBrush{QColor(0xc0, 0xc0, 0xc0), bsSolid};
        canvas.Pen.Style = psClear;
        canvas.Pen.Width = 1;
        canvas.Rectangle(m_sheetRect.Left + 3, m_sheetRect.Top + 3, m_sheetRect.Right + 3, m_sheetRect.Bottom + 3);
    }
    {
        TCanvasStateGuard saved(canvas);
        canvas.Brush = TCanvasBrush{Qt::white, bsSolid};
        canvas.Pen.Style = psSolid;
        canvas.Rectangle(m_sheetRect);
    }
}

void TBKDrawSheet::Paint(bool titleMode)
{
    if (!m_canvas)
        throw Exception(QStringLiteral("arkusz nie ma na czym rysować"));
    // The page is painted before the numbering check, so a sheet of the other numbering kind still
    // shows an empty page.
    if (PrintAreaSet())
        PaintPage();
    if (!NumberingApplies())
        return;
    if (m_kind == TNumbering::PerPosition)
        PaintPerPosition(titleMode);
    else
        PaintSequential(titleMode);
}

std::optional<TRect> TBKDrawSheet::ClipRect() const
{
    if (!PrintAreaSet())
        return std::nullopt;
    TRect clip = m_printAreaRect;
    // Widened by one unit on the right and bottom, so the clip takes in the area's own right and
    // bottom edges.
    clip.Right += 1;
    clip.Bottom += 1;
    return clip;
}

void TBKDrawSheet::OutlineSheet()
{
    if (!PrintAreaSet())
        return;
    TCanvasStateGuard saved(*m_canvas);
    m_canvas->Brush = TCanvasBrush{Qt::black, bsSolid};
    // Framed after the blanks, so the outline lies over anything drawn at the sheet's edge.
    m_canvas->FrameRect(m_sheetRect);
}

std::unique_ptr<TRecipe> TBKDrawSheet::MakeBlank(const TSheetGeometry &g) const
{
    // One blank object is reused for every position; CopyRecords and PlaceBlank refill it each
    // time.
    auto recipe = std::make_unique<TRecipe>();
    recipe->SetHeight(g.BlankHeight);
    recipe->SetWidth(g.BlankWidth);
    recipe->Data = Data;
    recipe->Specjalny = Specjalny ? 1 : 0;
    return recipe;
}

void TBKDrawSheet::PlaceBlank(TRecipe &recipe, const TSheetGeometry &g, const TPosition &position) const
{
    recipe.Left = m_sheetRect.Left + position.x + g.ShiftX;
    recipe.Top = m_sheetRect.Top + position.y + g.ShiftY;
}

void TBKDrawSheet::CheckBlankSize() const
{
    // Checked on the nominal millimetre size before any layout, so a bad setting throws instead of
    // quietly painting nothing.
    if (RecipeWidth <= 0 || RecipeHeight <= 0)
        throw Exception(QStringLiteral("nieprawidłowy rozmiar recepty: %1 x %2 mm").arg(RecipeWidth).arg(RecipeHeight));
}

void TBKDrawSheet::PaintPerPosition(bool titleMode)
{
    // The position count comes from the numerator, not from the page; without a numerator nothing
    // is drawn.
    const int n = m_numerator ? m_numerator->PositionCount() : 0;
    if (n <= 0)
        return;
    CheckBlankSize();
    const TSheetGeometry g = Geometry();
    TCanvas &canvas = *m_canvas;
    // The clip guard is made before the state guard below, so on exit the canvas state is restored
    // first and the clip is cleared last.
    TClipGuard clip(canvas, ClipRect());
    // More positions than the page holds: no blank and no number.
    m_positions = Layout(g, n);
    if (m_positions.empty())
        return;
    const auto recipe = MakeBlank(g);
    TCanvasStateGuard saved(canvas);
    std::unordered_set<const TNumGen *> shown;
    for (int i = 0; i < int(m_positions.size()); ++i) {
        // The numerator numbers positions from 1; a position without a generator is left empty.
        TNumGen *generator = m_numerator->ActiveGenerator(i + 1);
        if (!generator)
            continue;
        // The generator's records are activated before copying, so each blank carries the
        // settings, profile and provider of its own pool.
        generator->ActivateRecords();
        CopyRecords(*recipe);
        PlaceBlank(*recipe, g, m_positions[i]);
        if (titleMode && IsPoolStart(*generator, shown)) {
            recipe->Start = generator->Start();
            recipe->Stop = generator->Stop();
            recipe->Opis = generator->Opis();
            recipe->DrawTitleSheet(canvas);
        } else {
            // Without m_drNumer the blank has no number, yet the generator still advances, which
            // keeps the numbering in step with the sheets printed.
            recipe->Numer = m_drNumer ? generator->Current() : QString();
            recipe->Draw(canvas);
            if (m_advance)
                generator->Advance();
        }
    }
    OutlineSheet();
}

// Stops at the first empty number, where the source is spent. When ids is given, it keeps one
// entry per number in the same order. The result is the list's size.
int TBKDrawSheet::TakeNumbers(int count, QStringList &numbers, std::vector<std::optional<TRecordIds>> *ids)
{
    for (int i = 0; i < count; ++i) {
        const QString number = m_numberSource->NextNumber();
        if (IsEmptyStr(number))
            break;
        numbers.append(number);
        if (ids)
            ids->push_back(m_numberSource->LastNumberIds());
    }
    return int(numbers.size());
}

void TBKDrawSheet::PaintSequential(bool titleMode)
{
    if (!m_numberSource)
        return;
    CheckBlankSize();
    const TSheetGeometry g = Geometry();
    int count = SequentialCount(g);
    QStringList numbers;
    std::vector<std::optional<TRecordIds>> ids;
    // Title mode takes no numbers and keeps the full count, one title sheet per position. Without
    // m_drNumer no numbers are used either, and count blanks are drawn unnumbered.
    if (titleMode)
        m_numberSource->ActivateFirstPool();
    else if (m_drNumer && count > 0)
        count = TakeNumbers(count, numbers, &ids);

    TCanvas &canvas = *m_canvas;
    TClipGuard clip(canvas, ClipRect());
    // A spent source leaves count at 0, so nothing is drawn, but EndSheet still runs.
    if (count > 0) {
        m_positions = Layout(g, count);
        const auto recipe = MakeBlank(g);
        TCanvasStateGuard saved(canvas);
        for (int i = 0; i < int(m_positions.size()); ++i) {
            PlaceBlank(*recipe, g, m_positions[i]);
            if (titleMode) {
                // A position past the last pad gets the cut lines of an empty title sheet.
                QString first;
                QString last;
                // When PadRange reports no pad, first and last stay empty and the records are not
                // switched, so the records already active are copied.
                if (m_numberSource->PadRange(i, first, last)) {
                    if (const auto padIds = m_numberSource->PadIds(i))
                        SelectRangeRecords(*padIds);
                }
                CopyRecords(*recipe);
                recipe->Start = first;
                recipe->Stop = last;
                recipe->PadCount = m_numberSource->PadSize(i);
                recipe->Opis.clear();
                recipe->DrawTitleSheet(canvas);
            } else {
                // The records are switched to those of the number's range before copying; a number
                // without ids keeps the records already active.
                if (i < int(ids.size()) && ids[i])
                    SelectRangeRecords(*ids[i]);
                CopyRecords(*recipe);
                // value(i) gives an empty number for a position past the numbers taken.
                recipe->Numer = m_drNumer ? numbers.value(i) : QString();
                recipe->Draw(canvas);
            }
        }
        OutlineSheet();
    }
    // Called once per sheet, whether or not any blanks were drawn.
    m_numberSource->EndSheet();
}

void TBKDrawSheet::SkipSheet(bool titleMode)
{
    // Follows the same path as Paint and moves the numbering on exactly as a drawn sheet would,
    // without touching the canvas.
    if (!NumberingApplies())
        return;
    if (m_kind == TNumbering::PerPosition)
        SkipPerPosition(titleMode);
    else
        SkipSequential(titleMode);
}

void TBKDrawSheet::SkipPerPosition(bool titleMode)
{
    const int n = m_numerator ? m_numerator->PositionCount() : 0;
    // Same condition as PaintPerPosition: an empty layout (more positions than the page holds, or
    // an unusable geometry) moves nothing on.
    if (n <= 0 || Layout(Geometry(), n).empty())
        return;
    std::unordered_set<const TNumGen *> shown;
    for (int i = 1; i <= n; ++i) {
        TNumGen *generator = m_numerator->ActiveGenerator(i);
        if (!generator)
            continue;
        generator->ActivateRecords();
        // A title sheet at a pool start uses no number, so that generator does not advance.
        if (titleMode && IsPoolStart(*generator, shown))
            continue;
        if (m_advance)
            generator->Advance();
    }
}

void TBKDrawSheet::SkipSequential(bool titleMode)
{
    if (!m_numberSource)
        return;
    const int count = SequentialCount(Geometry());
    if (titleMode) {
        m_numberSource->ActivateFirstPool();
    } else if (m_drNumer && count > 0) {
        QStringList numbers;
        // The numbers a drawn sheet would show are taken and dropped, and their ids are not kept.
        TakeNumbers(count, numbers, nullptr);
    }
    m_numberSource->EndSheet();
}
