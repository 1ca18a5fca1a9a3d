#pragma once

// One sheet of paper: the page, the blanks placed on it and, on each blank, a numbered
// prescription or a pad's title sheet. The preview control draws it into a small area
// with a border, a shadow and the printable area as clip; the print loop draws it on the
// printer's whole page. Sheets that are not printed still move the numbering on, so that
// a printed range of sheets carries the numbers those sheets have in a full run.
//
// A sheet numbers per position (a TNumerator: every position draws from its own queue)
// or sequentially (a TBKNumGen source dealing numbers over a stack of sheets). The
// object is made for one of the two. By default it follows the setting DRUKNAPOLACH at
// every sheet (the preview); the print loop pins it to the job's own mode. Asked to draw
// in the mode it was not made for, it draws the page only and takes no number.
//
// Calling order of an owner: make it; set the drawing area (AreaWidth, AreaHeight,
// OriginX, OriginY); SetPageSize; SetPrintArea; orientation, alignment, spacing, count and
// SetAuto; then Paint or SkipSheet per sheet.

#include "engine/drawing/bkLayout.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkNumGenSingle.h"
#include "engine/numbers/bkNumbering.h"
#include "engine/util/bkConfig.h" // PerPositionNumbering, the setting a sheet follows
#include "platform/canvas/Canvas.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class TPicture;

// The text of "nieprawidłowy rozmiar strony", shown when a page or printable area cannot be fitted.
inline constexpr const char16_t *SInvalidPageSize = u"nieprawidłowy rozmiar strony";

class TBKDrawSheet
{
public:
    enum class TNumbering { PerPosition, Sequential };

    // A sheet numbered per position; advance: move each generator on after its blank
    // (the print loop) or show the same numbers at every paint (the preview).
    static std::unique_ptr<TBKDrawSheet> CreateNumbered(TCanvas *canvas, std::unique_ptr<TNumerator> numerator,
                                                        int margin, bool advance);
    // A sheet numbered from a sequential source; it always moves the source on.
    static std::unique_ptr<TBKDrawSheet> CreateSequential(TCanvas *canvas, std::unique_ptr<TBKNumGen> numberSource,
                                                          int margin);
    ~TBKDrawSheet();
    TBKDrawSheet(const TBKDrawSheet &) = delete;
    TBKDrawSheet &operator=(const TBKDrawSheet &) = delete;

    // The canvas drawn on (not owned). A widget hands its painter's canvas at each paint.
    TCanvas *Canvas() const { return m_canvas; }
    void SetCanvas(TCanvas *canvas) { m_canvas = canvas; }

    TNumbering Kind() const { return m_kind; }
    // Follow DRUKNAPOLACH at every sheet (true after creation) or keep the object's own mode.
    void SetFollowSetting(bool follow) { m_followSetting = follow; }
    bool FollowSetting() const { return m_followSetting; }

    // Replaces the distributor (the previous one is freed); only for a per-position sheet.
    void SetNumerator(std::unique_ptr<TNumerator> numerator);
    TNumerator *Numerator() const { return m_numerator.get(); }
    TBKNumGen *NumberSource() const { return m_numberSource.get(); }

    // The paper in millimetres, in portrait terms; fits the page into the drawing area.
    // A page that cannot be fitted shows "nieprawidłowy rozmiar strony".
    void SetPageSize(const TRect &pageMM);
    // The printable area in millimetres, in portrait terms; all zeros: none (printing). A
    // landscape sheet turns it as the printer turns the page onto its paper: a quarter
    // anticlockwise, or clockwise for a printer that turns it so.
    void SetPrintArea(const TRect &areaMM, bool turnsClockwise = false);
    void SetOrientation(bool landscape);
    bool Orientation() const { return m_orientation; }
    // True: pick the orientation that holds more blanks, centre them, no spacing.
    void SetAuto(bool value);
    bool Auto() const { return m_auto; }
    // Blanks per sheet; negative: as many as fit.
    void SetRecipeCount(int count);
    int RecipeCount() const { return m_recipeCount; }
    // The most blanks of the nominal size that fit the page, limited to RecipeCount
    // (unless negative). Leaves Positions empty.
    int MaxRecipes();

    void SetDrNumer(bool value) { m_drNumer = value; }
    bool DrNumer() const { return m_drNumer; }
    void SetDrRamki(bool value) { m_drRamki = value; }
    bool DrRamki() const { return m_drRamki; }
    void SetDrSwiadcz(bool value) { m_drSwiadcz = value; }
    bool DrSwiadcz() const { return m_drSwiadcz; }
    void SetDrSymbKCh(bool value) { m_drSymbKCh = value; }
    bool DrSymbKCh() const { return m_drSymbKCh; }

    // The blank positions of the last layout, relative to the page's top-left corner.
    const TPositionList &Positions() const { return m_positions; }
    // The positions count blanks take with the present settings, whatever the numbering
    // mode (empty when the sheet is not placed or they do not fit).
    TPositionList PositionsFor(int count) const;
    // The blanks of a sheet of count that reach outside area (the drawing area's coordinates,
    // device units, as the page is placed before a printer's shift): their 0-based places in
    // Positions order. None when the blanks do not fit the page.
    std::vector<int> BlanksOutside(const TRect &area, int count) const;
    TRect SheetRect() const { return m_sheetRect; }
    TRect PrintAreaRect() const { return m_printAreaRect; }
    TRect PageRect() const { return m_pageRect; }
    TRect PrintAreaMM() const { return m_printAreaMM; }
    int Margin() const { return m_margin; }
    bool Advance() const { return m_advance; }

    // Draws the sheet: in title mode a pad that starts gets its title sheet.
    void Paint(bool titleMode);
    // Draws the page alone: the white area, the shadow and the white page (preview only).
    void PaintPage();
    // Moves the numbering on exactly as Paint would, without drawing.
    void SkipSheet(bool titleMode);

    // Written and read by the owner.
    std::uint8_t HAlign = 1;
    std::uint8_t VAlign = 1;
    bool EqSpaceH = false;
    bool EqSpaceV = false;
    int AreaWidth = 0;  // the drawing area, device units
    int AreaHeight = 0; //
    int OriginX = 0;    // printing: from page coordinates to the printer's printable area
    int OriginY = 0;    //
    QString Data;       // date text of every blank
    bool Specjalny = false;

    // Values the preview publishes for its users; the drawing reads none of them.
    QStringList Swiadczeniodawca;
    QStringList Pacjent;
    std::vector<std::unique_ptr<TMedicine>> Medicines;
    QString KasaChorych;
    QString Przewlekle;
    QString Uprawnienia;
    const TPicture *Logotyp = nullptr; // not owned
    const TPicture *Signpict = nullptr;

private:
    TBKDrawSheet(TCanvas *canvas, TNumbering kind, int margin, bool advance);

    // The blank size and the shift of blank positions for the present page.
    struct TSheetGeometry
    {
        int BlankWidth = 0;
        int BlankHeight = 0;
        int ShiftX = 0;
        int ShiftY = 0;
        bool Usable = false; // page and blank have a size: blanks can be laid out
    };

    bool NumberingApplies() const;
    // Raises when the nominal blank has no size: nothing can be laid out, which the preview
    // reports once and the print loop refuses before it starts.
    void CheckBlankSize() const;
    void FitPage();
    void ApplyPrintArea();
    bool PrintAreaSet() const;
    int PageWidthMM() const;
    int PageHeightMM() const;
    TSheetGeometry Geometry() const;
    // The positions of count blanks on the page (0: as many as fit); empty when they do not fit.
    TPositionList Layout(const TSheetGeometry &g, int count) const;
    // Blanks of a sequential sheet: MaxRecipes, and never more than the page holds.
    int SequentialCount(const TSheetGeometry &g);
    std::optional<TRect> ClipRect() const;
    bool IsPoolStart(TNumGen &generator, std::unordered_set<const TNumGen *> &shown) const;
    std::unique_ptr<TRecipe> MakeBlank(const TSheetGeometry &g) const;
    void PlaceBlank(TRecipe &recipe, const TSheetGeometry &g, const TPosition &position) const;
    void OutlineSheet();
    void PaintPerPosition(bool titleMode);
    void PaintSequential(bool titleMode);
    void SkipPerPosition(bool titleMode);
    void SkipSequential(bool titleMode);
    // Takes up to count numbers, stopping at the first empty one; with ids, also the rows
    // each number is drawn with. Answers how many were taken.
    int TakeNumbers(int count, QStringList &numbers, std::vector<std::optional<TRecordIds>> *ids);

    TCanvas *m_canvas;
    TNumbering m_kind;
    bool m_followSetting = true;
    bool m_advance;
    int m_recipeCount = 0;
    bool m_drNumer = true;
    bool m_drRamki = true;
    bool m_drSwiadcz = true;
    bool m_drSymbKCh = true;
    bool m_orientation = false;
    bool m_auto = false;
    TRect m_sheetRect;
    TRect m_printAreaRect;
    TRect m_pageRect;
    TRect m_printAreaMM;
    bool m_turnsClockwise = false; // how the printer turns a landscape sheet onto its paper
    int m_margin;
    std::unique_ptr<TNumerator> m_numerator;
    std::unique_ptr<TBKNumGen> m_numberSource;
    TPositionList m_positions;
};
