#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <cstddef>
#include <vector>

class TCupsDestination;
struct PrinterCaps;

// One paper a printer offers: its size and the strips along its edges that the printer cannot
// print on, in millimetres, the paper standing upright as it goes through the printer.
struct TPaper
{
    QString Name; // as the page lists it ("A4", "Letter")
    QString Key;  // as a job names it to the print system ("iso_a4_210x297mm")
    QPageSize Size;
    QMarginsF Margins; // left, top, right, bottom of the upright paper
};

// The papers of a printer, the one it uses unless told otherwise, and its resolution.
struct TPrinterPapers
{
    std::vector<TPaper> Papers; // never empty
    std::size_t Default = 0;    // index into Papers
    int Dpi = 600;
    bool TurnsClockwise = false; // a landscape page goes onto the paper a quarter clockwise
};

// What the print system reports for the printer as it was resolved, through its destination
// interface, alike for every queue: each paper once by name (a borderless variant of a paper
// listed with margins is left out) with its margins; the default paper, the resolution and the
// way a landscape page is turned (clockwise where the printer description asks for it,
// "LandscapeOrientation: Minus90"; else anticlockwise, the rule of the print system; a
// description that cannot be read counts as none). A printer the print system reports no papers
// for (a raw queue) offers the standard papers, A4 first, with no margins: nothing is known to be
// cut.
TPrinterPapers QueryPrinterPapers(const TCupsDestination &printer);
// The papers of the PDF file: the standard ones with no margins, A4 the default.
TPrinterPapers StandardPapers(int dpi);

// How a page lies on the upright paper: upright, or in landscape turned a quarter anticlockwise
// (the page's left edge on the paper's bottom edge, its top on the paper's left edge) or, where
// the printer turns it so, clockwise (its left edge on the paper's top, its top on the paper's
// right). The printable area turns with the page.
enum class TPageTurn { Upright, Anticlockwise, Clockwise };
TPageTurn PageTurn(bool landscape, bool clockwise);

// The page of a job on paper turned so, its margins the printer's strips turned with it.
QPageLayout PageLayoutOf(const TPaper &paper, TPageTurn turn);
// The printer's measures of paper turned so, at dpi dots per inch.
PrinterCaps CapsOfPaper(const TPaper &paper, TPageTurn turn, int dpi);
// The margins of the page turned so, in millimetres (left, top, right, bottom).
QMarginsF TurnedMargins(const QMarginsF &upright, TPageTurn turn);
