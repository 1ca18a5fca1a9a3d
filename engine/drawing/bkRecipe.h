#pragma once

// One prescription blank of the model "2011-12-23", nominally 99 mm wide and 210 mm high,
// drawn at a given place on a canvas in device units: the printed form (cut lines, ruling,
// fixed labels), the data of one prescription on top of it (number, boxes, stamp,
// provider header, barcodes), or the title sheet that opens a numbered pad.
//
// Every position on the blank is a fixed fraction of the nominal blank (the form
// constants below) times the blank's device height H, horizontal offsets included.
//
// Use, per sheet:
//   TRecipe recipe;                        // form constants from RecipeHeight / RecipeWidth
//   recipe.SetHeight(h); recipe.SetWidth(w);
//   ... copy the scheme, profile and provider values into the fields, the fonts' Name, Size
//   and Bold, then recipe.SetFontScale(scheme percent); recipe.RecalcFonts();
//   per position: recipe.Left = x; recipe.Top = y; recipe.Numer = number; recipe.Draw(canvas);
//   or, for a pad's first blank: recipe.Start / Stop / Opis, then recipe.DrawTitleSheet(canvas).

#include "engine/drawing/bkGraphics.h"
#include "platform/canvas/Canvas.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TPicture;

// Nominal blank size in millimetres, shared by the whole program (the main window sets it
// from settings scheme 1; the sheet drawing scales the blank by it).
extern int RecipeHeight; // 210 at start
extern int RecipeWidth;  // 99 at start
// Draw the dotted medicine lines in the medicine box (the print page's check box).
extern bool Kreski; // false at start
// Print the word "REGON: " before the provider's REGON (ini MAIN/NAPISREGON).
extern bool NapisRegon; // true at start

// The blank model that has a printed form and printed data.
inline constexpr const char16_t *RecipeModel2011 = u"2011-12-23";

// Positions on the blank as fractions of the nominal blank, times kh = RecipeHeight / 210
// (kH...) or kw = RecipeWidth / 99 (kW...). A drawing multiplies them by the device height.
struct TRecipeConstants
{
    double kH220 = 0, kH270 = 0, kH320 = 0, kH374 = 0, kH840 = 0, kH220b = 0, kH374b = 0, kH300 = 0, kH840b = 0,
           kH910 = 0, kW230 = 0, kW395 = 0, kW060 = 0, kH013 = 0, kW346 = 0, kW469 = 0, kH030 = 0, kH008 = 0, kH002 = 0,
           kW060b = 0, kW010 = 0, kH035 = 0, kH085 = 0, kTxt018 = 0, kH430 = 0, kH020 = 0, kH002b = 0, kH020b = 0;

    // The table for a nominal blank of the given size in mm, text constant at fontPercent per cent.
    static TRecipeConstants Compute(int heightMM, int widthMM, int fontPercent);
};

// One text group of the blank.
struct TRecipeFont
{
    QString Name = QStringLiteral("Liberation Sans");
    int Size = 0;      // text height in thousandths of the nominal 210 mm height
    double Scaled = 0; // Size / 1000 x RecipeHeight / 210 (RecalcFonts)
    bool Bold = false;
};

// One medicine entry of a blank.
struct TMedicine
{
    QString Name;
    QString Info1;
    QString Info2;
    double Quantity = 0;
    QString QuantityUnit;
    bool Cito = false;
    bool NieZamieniac = false;
    QString LowerText;
};

class TRecipe
{
public:
    TRecipe();
    ~TRecipe();
    TRecipe(const TRecipe &) = delete;
    TRecipe &operator=(const TRecipe &) = delete;

    // Device size of the blank; both recompute the fonts.
    void SetWidth(int Value);
    void SetHeight(int Value);
    // Scaled := Size / 1000 x RecipeHeight / 210 for the ten fonts.
    void RecalcFonts();
    // The common font size in per cent (scheme CzcionkaRozmiar): scales the text constant kTxt018.
    void SetFontScale(int Percent);

    // One complete blank: the printed form (when RamkiWewnWl), then the data. A blank (or
    // title sheet) of zero or negative width or height draws nothing.
    void Draw(TCanvas &Canvas);
    // Cut lines, ruling and fixed labels.
    void DrawForm(TCanvas &Canvas);
    // The data of one prescription. Leaves Numer cut to 22 characters and the canvas font
    // changed. A number or REGON that is not all digits raises EBarcodeError ("Barcode must
    // be numeric") after what was drawn before it.
    void DrawData(TCanvas &Canvas);
    // The title sheet of a numbered pad (Start, Stop, Opis and the provider and prescriber).
    void DrawTitleSheet(TCanvas &Canvas);

    // A line of dashes (dash and gap 5 x (pen width - 1) + 10 units) from (X1, Y1) to (X2, Y2).
    void DrawDashedLine(TCanvas &Canvas, int X1, int Y1, int X2, int Y2);
    // Both diagonals of the rectangle (X1, Y1)-(X2, Y2) with a pen of RamkiWewn / 900 of H.
    void DrawCross(TCanvas &Canvas, int X1, int Y1, int X2, int Y2);
    // The common text height of the medicine lines: the largest, not above 0.02 of H, at which
    // the first line of each of the first five entries fits the medicine column.
    int MedicineFontHeight(TCanvas &Canvas);
    // One medicine entry: name and info on the first line, quantity, marks and lower text below.
    void DrawMedicine(TCanvas &Canvas, const TMedicine &Entry, int Left, int Top, int Right, int FontHeight);

    // The form constants this blank draws with (computed when it was made; kTxt018 by SetFontScale).
    const TRecipeConstants &Constants() const { return m_k; }

    // Place and device size of the blank.
    int Left = 0;
    int Top = 0;
    int Width = 0;  // set by SetWidth
    int Height = 0; // set by SetHeight

    QString Numer;                                             // prescription number; empty prints none
    QString Start;                                             // title sheet: first number of the pad
    QString Stop;                                              // title sheet: last number of the pad
    QString Opis;                                              // title sheet: the pool's description
    std::int64_t PadCount = -1;                                // title sheet: the pad's count; -1: Start..Stop
    QString SymbolNFZ;                                         // provider's health-fund branch symbol
    QString Uprawnienia;                                       // scheme's entitlements code
    QString Przewlekle;                                        // scheme's chronic-disease code (carried)
    QString Data;                                              // date text
    QStringList Swiadczeniodawca;                              // provider header lines
    QStringList Miasto;                                        // the scheme's town, one line
    std::vector<std::unique_ptr<TMedicine>> Medicines;         // at most five are drawn
    int Specjalny = 0;                                         // 1 "pro familia", 2 "pro auctore", else none
    QString PodpisTekst;                                       // footer text; "|" and line breaks separate its lines
    QString ProfilNazwa;                                       // profile name
    QString Akronim;                                           // provider acronym
    QString WzorRecepty = QString::fromUtf16(RecipeModel2011); // blank model

    // Fonts[0] is font 1 (scheme Czcionka01) ... Fonts[9] font 10. Roles: 1 "Recepta"; 2 date
    // and signature labels; 3 branch and entitlement labels; 4 provider data; 5 prescription
    // number; 6 prescriber data and date; 7 box contents; 8 footer; 9 "Rp", "Odpłatność";
    // 10 "Świadczeniodawca", "Pacjent", "PESEL".
    std::array<TRecipeFont, 10> Fonts;

    int StopkaPolozenie = 0; // carried; every value places the footer alike
    // The scheme's line positions (carried; the form uses the fixed constants).
    int LiniaPacjentGora = 220, LiniaNfzDol = 300, LiniaPacjentDol = 374, LiniaLekiGora = 395, LiniaLekiWysokosc = 60,
        LiniaLekarzGora = 840, LiniaDatySrodek = 910, LiniaNfzPion = 346, LiniaSrodekDatyLekarz = 230;
    int LinieCiecia = 2;      // cut lines: 0 none, 1 corner marks, 2 dotted frame
    bool RamkiWewnWl = true;  // draw the printed form
    bool RamkiLekiWl = true;  // draw the medicine-box lines
    int CutPenWidth = 0;      // cut-line pen, thousandths of H
    int RamkiWewn = 3;        // form pen, thousandths of H
    int RamkiWewnPrzeryw = 0; // dotted medicine-line pen, thousandths of H
    int regonDrukuj = 0;      // REGON: 0 no, 1 text, 2 barcode with code, 3 barcode
    int nrPrawaDrukuj = 0;    // right-to-practise number: 0 no, 1 text, 2..5 barcode variants
    QString CzcionkaNazwa = QStringLiteral("Liberation Sans"); // title sheet face
    bool PogrubStale = false;                                  // carried
    int CzcionkaRozmiar = 0;                                   // font size per cent (SetFontScale)
    QString DaneId;                                            // prescriber's name
    QString DaneId1;                                           // specialisations, comma list
    QString DaneId2;                                           // right-to-practise number
    QString NrTelefonu;                                        // telephone
    int DrNrTelefonu = 0;                                      // 1: telephone lines in the stamp
    int DrDaneId = 0;                                          // 1 or 3: name in the stamp
    int DrDaneId1 = 0;                                         // 1 or 3: specialisations in the stamp
    int DrDaneId2 = 0;                                         // carried
    const TPicture *Logotyp = nullptr;                         // provider logo, not owned
    const TPicture *Signpict = nullptr;                        // footer picture, not owned

private:
    // A blank of zero or negative width or height cannot be sized: nothing of it is drawn.
    bool HasArea() const { return Width > 0 && Height > 0; }
    // r(x): H x x rounded, halves to even.
    int r(double x) const;
    // Sets font n (1..10) on the canvas: face, cell height r(Scaled), bold per the font.
    void UseFont(TCanvas &Canvas, int n) const;
    // The cut lines by LinieCiecia.
    void DrawCutLines(TCanvas &Canvas);
    // True for a number of the availability category "Rpw".
    bool IsRpw() const;
    // A solid line of the form from (X1, Y1) to (X2, Y2) in the current pen.
    static void FormLine(TCanvas &Canvas, int X1, int Y1, int X2, int Y2);
    // The parts of the printed form (DrawForm), in the order they are drawn.
    void DrawRuling(TCanvas &Canvas);
    void DrawMedicineBoxLines(TCanvas &Canvas);
    void DrawUpperLabels(TCanvas &Canvas);
    void DrawLowerLabels(TCanvas &Canvas);
    // The parts of the data (DrawData), in the order they are drawn.
    void DrawNumber(TCanvas &Canvas);
    void DrawBoxes(TCanvas &Canvas);
    void DrawIssueDate(TCanvas &Canvas);
    void DrawStamp(TCanvas &Canvas);
    void DrawRightToPractiseBars(TCanvas &Canvas);
    void DrawProviderHeader(TCanvas &Canvas);
    void DrawRegon(TCanvas &Canvas);
    void DrawTown(TCanvas &Canvas);
    void DrawSpecialMarking(TCanvas &Canvas);
    void DrawMedicines(TCanvas &Canvas);
    // The footer text lines in the face and height of font 8 (and its bold when FooterBold)
    // or, without text, the footer picture.
    void DrawFooter(TCanvas &Canvas, bool FooterBold);
    // Ten plain styles, one more per line beyond ten.
    static TFontStyleArr PlainStyles(qsizetype LineCount);
    // Removes the blank lines at the end of the list.
    static void DropTrailingBlankLines(QStringList &Lines);
    // The lines of the prescriber's stamp.
    QStringList StampLines() const;
    // A prescription number's Code 128 bars centred on the blank from Y down, as wide as the
    // number is long, and the number fitted into the band under them.
    void DrawNumberBarcode(TCanvas &Canvas, const QString &Number, int Y);

    TRecipeConstants m_k;
    int m_nominalHeight; // RecipeHeight and RecipeWidth when the constants were computed
    int m_nominalWidth;
};

// Geometry of the dashed line, angles in degrees, device axes (y grows downwards).
double LineLength(int X1, int Y1, int X2, int Y2);
// Direction of (X2, Y2) seen from (X1, Y1), 0 <= angle < 360; 0 for equal points.
double LineAngle(int X1, int Y1, int X2, int Y2);
double PolarX(double D, double A);
double PolarY(double D, double A);
double NormalizeAngle(double A);

// The check digit of barcode data: digits weighted 7, 9, 1, 3, ... from the first (a
// non-digit counts 0), sum modulo 10, over the first Count characters (fewer when shorter).
int BarcodeCheckDigit(const QString &Code, int Count);
// "30", the digits of the right-to-practise number (zero-padded to 7 when fewer), then the
// check digit over the first 9 characters; empty when the number holds no digit.
QString RightToPractiseCode(const QString &Number);
// "2", the first 9 characters of the REGON, "000", then the check digit over the first 13;
// empty for a REGON shorter than 9 characters.
QString RegonCode(const QString &Regon);
// The footer text cut into lines at "|" and line breaks, outside single or double quotes;
// leading spaces and tabs of each piece dropped, empty pieces skipped.
QStringList SplitFooterText(const QString &Text);
