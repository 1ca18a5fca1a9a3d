#pragma once

#include "app/print/bkPrintGridView.h"
#include "app/print/bkSerialPrint.h"
#include "engine/numbers/bkNumbering.h"
#include "ui_bkPageWydrukSeryjny.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class IMainShell;
class TBKPreview;
class TPrinter;
class TPrintLayoutBox;
class TPrintPageBoxes;

// The page "Drukowanie": printer, paper, arrangement of the blanks with a live preview, the
// print grid of unprinted pools and the serial print.
class TPageWydrukSeryjny : public QWidget, private Ui::TPageWydrukSeryjny
{
    Q_OBJECT

public:
    explicit TPageWydrukSeryjny(IMainShell &shell, QWidget *parent = nullptr);
    ~TPageWydrukSeryjny() override;

    // Creates the sheet preview in the page's preview box (main window creation, after the
    // database is upgraded).
    void CreatePreview();
    TBKPreview *Preview() const { return m_preview; }
    // Shown by the main window (after the page became visible): printer and paper read again,
    // the print grid loaded, the preview repainted.
    void PageShown();
    // Reads the unprinted pools again; every pool keeps its stack settings and selection.
    // A read that fails lists no pool until the next one (no row of an older reading can be
    // chosen or printed), locks "Drukuj" and is reported, its text led by failureLead; false
    // then.
    bool LoadPrintGrid(const QString &failureLead = QString());
    // Frees the preview (main window shutdown).
    void FreePreview();

    // The printer the page prints on (the system's default at first).
    TPrinter &Printer();
    // Puts another printer in place (the PDF printer of a test); the lists follow at the next show.
    void UsePrinter(std::unique_ptr<TPrinter> printer);
    const TPrintGrid &Grid() const { return m_gridView->Grid(); }
    // Blanks per sheet: the value of EdRozmLiczba.
    int PerSheet() const;
    // The arrangement as the print takes it.
    TPrintLayout Layout() const;
    // The pair of the alignment button that is down; hAlign, vAlign untouched when none is.
    void AlignmentFromButtons(std::uint8_t &hAlign, std::uint8_t &vAlign) const;
    bool PoolGridExpanded() const;
    bool PreviewExpanded() const;

    // Handlers, by their controls.
    void CBNazwaDrukarkiChange();
    void CBPaperNamesChange();
    void BWlasciwosciClick();
    void CBRozmAutoClick();
    void CBKreskiClick();
    void CBTytulClick();
    void RBPionClick();
    void GetGBRozmSposob();
    void SBPulaUpClick();
    void SBPulaDownClick();
    void SBPrevUpClick();
    void SBprevDownClick();
    void SBPrevTitleClick();
    void SBPrevReceptaClick();
    void GSpecPulaCellClick(int row, int column);
    void GSpecPulaDblClick();
    void GSpecPulaTitleClick(int column);
    void BRozmDrukujClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConnectSettings();
    void ConnectPoolBox();
    void ConnectPreviewBox();
    void FillPrinters();
    void FillPapers(bool selectFirst);
    // Sets the printer's paper to the one the list shows.
    void UseListedPaper();
    void ApplyPrinterPage();
    void RozmTestDrukuj();
    int CountTotalSheets();
    void ResetStacks();
    void SetRowNumerator();
    // After every change of the arrangement: stacks reset, preview, totals and the warning
    // about the printable area follow.
    void ArrangementChanged();
    // Shows at the bottom of the preview box which blanks the printer cuts and how to print them
    // whole, hides the note when none; answers them.
    std::vector<int> ShowPrintableAreaWarning();
    // Before a run that the printer would cut: true when the operator prints it as laid out.
    bool ConfirmBlanksOutsidePrintableArea();
    void ShowTitleSheets(bool titles);
    void PlaceSheet();
    // The preview follows the grid's current row when it changed.
    void PreviewFollowsRow();
    void puleSpecOnEnterData();
    // What takes no command while a run prints (the print button aside).
    std::vector<QWidget *> LockedWhilePrinting() const;
    int CurrentRow() const;

    IMainShell &m_shell;
    TBKPreview *m_preview = nullptr; // owned as a child widget
    std::unique_ptr<TPrinter> m_printer;
    std::unique_ptr<TPrintGridView> m_gridView;
    qint64 m_previewRowId = -1; // the pool the preview shows; -1: none yet
    bool m_previewShowsRow = false;
    TRecordIds m_shownIds;
    std::unique_ptr<TPrintPageBoxes> m_boxes;
    std::unique_ptr<TPrintLayoutBox> m_layoutBox;
    int m_noteHeight = 0; // what the note on the printable area takes of the preview box
};
