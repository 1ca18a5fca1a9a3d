/*
 * The serial-print page: it wires the printer and paper lists, the arrangement box
 * (TPrintLayoutBox), the pool grid (TPrintGridView) and the expandable boxes (TPrintPageBoxes) to
 * a sheet preview created later by CreatePreview. A printer or paper change flows through
 * ApplyPrinterPage into the preview, back into the arrangement controls, and ends in
 * ArrangementChanged, which resets stacks, the preview's numbering, the sheet totals and the
 * printable-area note. Handlers that draw return early or do nothing while m_preview is null. The
 * printer is made lazily by Printer(), and a print run locks the grid and settings, then reloads
 * the grid once the pools are marked.
 */
#include "app/print/bkPageWydrukSeryjny.h"

#include "app/common/bkGuard.h"
#include "app/common/bkMainShell.h"
#include "app/print/bkDrukZakres.h"
#include "app/print/bkPrintArrangement.h"
#include "app/print/bkPrintGridInput.h"
#include "app/print/bkPrintLayoutBox.h"
#include "app/print/bkPrintPageBoxes.h"
#include "engine/drawing/bkDrawSheet.h"
#include "engine/drawing/bkPreview.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/util/vmUtil.h"
#include "platform/print/Printer.h"
#include "platform/ui/DialogService.h"

#include <QCursor>
#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>

TPageWydrukSeryjny::TPageWydrukSeryjny(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setupUi(this);
    // The nine alignment buttons are passed in a fixed order from upper-left to bottom-right; the
    // callback it is given is GetGBRozmSposob, which rebuilds the preview from the controls.
    m_layoutBox = std::make_unique<TPrintLayoutBox>(
        TPrintLayoutBox::TControls{CBRozmAuto,
                                   EdRozmLiczba,
                                   LOrientacja,
                                   RBPion,
                                   RBPoziom,
                                   {BRozmUpperLeft, BRozmUpperCenter, BRozmUpperRight, BRozmMiddleLeft,
                                    BRozmMiddleCenter, BRozmMiddleRight, BRozmBottomLeft, BRozmBottomCenter,
                                    BRozmBottomRight},
                                   BRozmHoriz,
                                   BRozmVert},
        [this] { GetGBRozmSposob(); });
    // The grid view gets a callback instead of a number, so it always reads the current
    // blanks-per-sheet count.
    m_gridView = std::make_unique<TPrintGridView>(GSpecPula, [this] { return PerSheet(); });
    m_boxes = std::make_unique<TPrintPageBoxes>(TPrintPageBoxes::TControls{GBRozmPula, PDolny, ScrollUstawienia,
                                                                           GroupPreview, SBPulaUp, SBPulaDown, SBPrevUp,
                                                                           SBprevDown, SBPrevTitle, SBPrevRecepta});
    // In a small window the settings scroll rather than squeeze their controls together.
    ScrollUstawienia->setMinimumWidth(PUstawienia->minimumSizeHint().width() +
                                      ScrollUstawienia->verticalScrollBar()->sizeHint().width());
    if (auto *edit = EdRozmLiczba->findChild<QLineEdit *>())
        edit->setReadOnly(true); // the arrows only
    // Connections are made last, after every helper object they call into exists.
    ConnectPoolBox();
    ConnectSettings();
    ConnectPreviewBox();
}

TPageWydrukSeryjny::~TPageWydrukSeryjny() = default;

bool TPageWydrukSeryjny::PoolGridExpanded() const
{
    return m_boxes->PoolGridExpanded();
}

bool TPageWydrukSeryjny::PreviewExpanded() const
{
    return m_boxes->PreviewExpanded();
}

// ---------------------------------------------------------------------------------------
// Wiring

void TPageWydrukSeryjny::ConnectPoolBox()
{
    ConnectGuarded(SBPulaDown, &QToolButton::clicked, this, [this](bool) { SBPulaDownClick(); });
    ConnectGuarded(SBPulaUp, &QToolButton::clicked, this, [this](bool) { SBPulaUpClick(); });
    ConnectGuarded(GSpecPula, &QTableView::clicked, this,
                   [this](const QModelIndex &index) { GSpecPulaCellClick(index.row(), index.column()); });
    ConnectGuarded(GSpecPula, &QTableView::doubleClicked, this, [this](const QModelIndex &) { GSpecPulaDblClick(); });
    ConnectGuarded(GSpecPula->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { GSpecPulaTitleClick(column); });
    // On a row change the row's records are loaded first, so the preview is renumbered with the
    // row's settings already applied.
    ConnectGuarded(GSpecPula->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &, const QModelIndex &) {
                       puleSpecOnEnterData();
                       PreviewFollowsRow();
                   });
    new TPrintGridInput(GSpecPula, // owned by the grid
                        {[this] { GSpecPulaDblClick(); }, [this](int row) { GSpecPulaCellClick(row, colWybor); },
                         [this] { PreviewFollowsRow(); }});
    ConnectGuarded(BRozmDrukuj, &QPushButton::clicked, this, [this](bool) { BRozmDrukujClick(); });
}

void TPageWydrukSeryjny::ConnectSettings()
{
    // activated is emitted only for the operator's choice, so index changes made by FillPrinters
    // and FillPapers do not re-enter these handlers.
    ConnectGuarded(CBNazwaDrukarki, &QComboBox::activated, this, [this](int) { CBNazwaDrukarkiChange(); });
    ConnectGuarded(BWlasciwosci, &QPushButton::clicked, this, [this](bool) { BWlasciwosciClick(); });
    ConnectGuarded(CBPaperNames, &QComboBox::activated, this, [this](int) { CBPaperNamesChange(); });
    ConnectGuarded(CBRozmAuto, &QCheckBox::clicked, this, [this](bool) { CBRozmAutoClick(); });
    ConnectGuarded(CBKreski, &QCheckBox::clicked, this, [this](bool) { CBKreskiClick(); });
    ConnectGuarded(CBTytul, &QCheckBox::clicked, this, [this](bool) { CBTytulClick(); });
    ConnectGuarded(RBPion, &QRadioButton::clicked, this, [this](bool) { RBPionClick(); });
    // Both orientation buttons share one handler, which reads the orientation from the controls.
    ConnectGuarded(RBPoziom, &QRadioButton::clicked, this, [this](bool) { RBPionClick(); });
}

void TPageWydrukSeryjny::ConnectPreviewBox()
{
    // Watched for Resize in eventFilter, so the sheet follows the box's size.
    GroupPreview->installEventFilter(this);
    ConnectGuarded(SBPrevUp, &QToolButton::clicked, this, [this](bool) { SBPrevUpClick(); });
    ConnectGuarded(SBprevDown, &QToolButton::clicked, this, [this](bool) { SBprevDownClick(); });
    ConnectGuarded(SBPrevRecepta, &QToolButton::clicked, this, [this](bool) { SBPrevReceptaClick(); });
    ConnectGuarded(SBPrevTitle, &QToolButton::clicked, this, [this](bool) { SBPrevTitleClick(); });
}

// ---------------------------------------------------------------------------------------
// Preview

void TPageWydrukSeryjny::CreatePreview()
{
    // A second call does nothing, so only one preview is ever made.
    if (!m_preview) {
        m_preview = new TBKPreview(GroupPreview);
        // Lowered under its siblings, so the buttons and the note placed in the same box stay
        // visible over it.
        m_preview->lower();
        m_preview->show();
        m_layoutBox->SetPreview(m_preview);
        PlaceSheet();
    }
}

void TPageWydrukSeryjny::FreePreview()
{
    // The layout box lets go of the preview before it is deleted, so it never holds a dangling
    // pointer; calling this with no preview is harmless.
    m_layoutBox->SetPreview(nullptr);
    delete m_preview;
    m_preview = nullptr;
}

void TPageWydrukSeryjny::PlaceSheet()
{
    m_boxes->PlacePreviewButtons();
    // The note on the printable area takes the bottom of the box, over the sheet's place: the
    // page's layout stays as it is when the note comes and goes.
    const int width = std::max(GroupPreview->width() - 10, 0);
    // m_noteHeight is kept so that ShowPrintableAreaWarning can tell whether the sheet's place
    // moved.
    m_noteHeight = LPozaObszarem->isHidden() ? 0 : LPozaObszarem->heightForWidth(width);
    // Example: a 400x300 box with the note 40 high puts the note at y 255 and leaves the sheet
    // 390x232 at (5,18); with the note hidden the sheet is 390x277.
    LPozaObszarem->setGeometry(5, GroupPreview->height() - 5 - m_noteHeight, width, m_noteHeight);
    const int below = m_noteHeight > 0 ? m_noteHeight + 5 : 0;
    if (m_preview)
        m_preview->PlaceSheet(5, 18, width, std::max(GroupPreview->height() - 23 - below, 0));
}

bool TPageWydrukSeryjny::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GroupPreview && event->type() == QEvent::Resize) {
        // The sheet follows the size of its box, measured again from the printer.
        Guarded([this] {
            const TPreviewUpdate update(m_preview);
            PlaceSheet();
            // m_printer is tested rather than Printer(), so a resize alone never creates a
            // printer.
            if (m_printer && m_preview)
                ApplyPrinterPage();
        });
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Printer, paper and arrangement

TPrinter &TPageWydrukSeryjny::Printer()
{
    // Created on first use; later calls return the same object until UsePrinter replaces it.
    if (!m_printer)
        m_printer = std::make_unique<TPrinter>();
    return *m_printer;
}

void TPageWydrukSeryjny::UsePrinter(std::unique_ptr<TPrinter> printer)
{
    // The replacement is used by every later Printer() call; the previous printer is destroyed.
    m_printer = std::move(printer);
}

int TPageWydrukSeryjny::PerSheet() const
{
    return m_layoutBox->PerSheet();
}

void TPageWydrukSeryjny::AlignmentFromButtons(std::uint8_t &hAlign, std::uint8_t &vAlign) const
{
    m_layoutBox->AlignmentFromButtons(hAlign, vAlign);
}

TPrintLayout TPageWydrukSeryjny::Layout() const
{
    // The arrangement comes from the layout box; the title-sheet switch and the listed paper are
    // added from this page's own controls.
    TPrintLayout layout;
    m_layoutBox->FillLayout(layout);
    layout.TitleSheet = CBTytul->isChecked();
    layout.PaperName = CBPaperNames->currentText();
    return layout;
}

void TPageWydrukSeryjny::FillPrinters()
{
    FillPrinterList(*CBNazwaDrukarki, Printer().PrinterName());
}

void TPageWydrukSeryjny::FillPapers(bool selectFirst)
{
    FillPaperList(*CBPaperNames, Printer().PaperNames(), selectFirst);
    // The list shows the paper printed: without a paper of the settings the printer's own is shown.
    if (CBPaperNames->currentIndex() < 0)
        CBPaperNames->setCurrentIndex(CBPaperNames->findText(Printer().PaperName(), Qt::MatchFixedString));
    UseListedPaper();
}

void TPageWydrukSeryjny::UseListedPaper()
{
    if (CBPaperNames->currentIndex() >= 0)
        Printer().SetPaperName(CBPaperNames->currentText());
}

void TPageWydrukSeryjny::ApplyPrinterPage()
{
    // Nothing is measured until the preview exists.
    if (!m_preview)
        return;
    // The page is always measured in portrait; the preview turns it for landscape.
    const TPrinterPage measured = MeasurePrinterPage(Printer());
    const TPreviewUpdate update(m_preview);
    m_preview->setToolTip(QStringLiteral("wygląd arkusza papieru z rozmieszczeniem druków recept"));
    m_preview->SetPageSize(measured.Page);
    m_preview->SetPrintArea(measured.Area, measured.TurnsClockwise);
    m_preview->SetAuto(CBRozmAuto->isChecked());
}

void TPageWydrukSeryjny::PageShown()
{
    Guarded([this] {
        // Measured first, so the lists, the geometry and the checks below all see the printer as
        // it is now.
        Printer().MeasureAgain();
        FillPrinters();
        FillPapers(false);
        const TPreviewUpdate update(m_preview);
        LoadPrintGrid();
        PlaceSheet();
        ApplyPrinterPage();
        m_layoutBox->EnableManualLayout();
        // Read back after ApplyPrinterPage, because the preview's arrangement depends on the page
        // just set.
        m_layoutBox->ShowLayoutFromPreview();
        m_layoutBox->UpdateCountLimit();
        RozmTestDrukuj();
        // Last, so stacks and totals use the final per-sheet count.
        ArrangementChanged();
    });
}

void TPageWydrukSeryjny::CBNazwaDrukarkiChange()
{
    Printer().SetPrinterName(CBNazwaDrukarki->currentText());
    // The new printer's paper list replaces the old one with its first paper selected, and the
    // paper handler then measures the page on it.
    FillPapers(true);
    CBPaperNamesChange();
}

void TPageWydrukSeryjny::CBPaperNamesChange()
{
    // The paper listed is the paper printed, and the geometry is measured on it.
    UseListedPaper();
    const TPreviewUpdate update(m_preview);
    ApplyPrinterPage();
    m_layoutBox->ShowLayoutFromPreview();
    m_layoutBox->UpdateCountLimit();
    m_layoutBox->FillSheetWhenAuto();
    ArrangementChanged();
}

void TPageWydrukSeryjny::BWlasciwosciClick()
{
    // The window sets how a sheet looks; the paper and the orientation stay the page's, and it
    // shows them as the next run prints them.
    Printer().SetLandscape(Layout().Landscape);
    Printer().ShowProperties(m_shell.Window());
}

void TPageWydrukSeryjny::CBRozmAutoClick()
{
    const TPreviewUpdate update(m_preview);
    // The count limit is updated once for the controls' new state and again after the preview has
    // taken the new page and the arrangement has been read back from it.
    m_layoutBox->EnableManualLayout();
    m_layoutBox->UpdateCountLimit();
    ApplyPrinterPage();
    m_layoutBox->ShowLayoutFromPreview();
    m_layoutBox->UpdateCountLimit();
    ArrangementChanged();
}

void TPageWydrukSeryjny::CBKreskiClick()
{
    // The setting is stored before the redraw path runs, so the redraw uses it.
    Kreski = CBKreski->isChecked();
    CBRozmAutoClick();
}

void TPageWydrukSeryjny::CBTytulClick()
{
    // Only the totals depend on title sheets, so nothing else is recomputed.
    CountTotalSheets();
}

void TPageWydrukSeryjny::RBPionClick()
{
    if (!m_preview)
        return;
    const TPreviewUpdate update(m_preview);
    m_layoutBox->PreviewOrientationFromControls();
    m_layoutBox->UpdateCountLimit();
    ArrangementChanged();
}

void TPageWydrukSeryjny::GetGBRozmSposob()
{
    if (!m_preview)
        return;
    const TPreviewUpdate update(m_preview);
    m_layoutBox->PreviewFromControls();
    m_layoutBox->UpdateCountLimit();
    ArrangementChanged();
}

// ---------------------------------------------------------------------------------------
// Expanding and restoring the two boxes

void TPageWydrukSeryjny::SBPulaDownClick()
{
    m_boxes->ExpandPoolGrid();
}

void TPageWydrukSeryjny::SBPulaUpClick()
{
    m_boxes->RestorePoolGrid();
}

void TPageWydrukSeryjny::SBPrevUpClick()
{
    m_boxes->ExpandPreview();
}

void TPageWydrukSeryjny::SBprevDownClick()
{
    m_boxes->RestorePreview();
}

void TPageWydrukSeryjny::ShowTitleSheets(bool titles)
{
    if (!m_preview)
        return;
    m_boxes->ShowTitleButtons(titles);
    const TPreviewUpdate update(m_preview);
    // The preview switches between the title sheet and a blank sheet, and its numbering and page
    // are set again for the view shown.
    m_preview->SetShowTitleSheet(titles ? 1 : 0);
    SetRowNumerator();
    ApplyPrinterPage();
}

void TPageWydrukSeryjny::SBPrevTitleClick()
{
    ShowTitleSheets(true);
}

void TPageWydrukSeryjny::SBPrevReceptaClick()
{
    ShowTitleSheets(false);
}

// ---------------------------------------------------------------------------------------
// The grid

int TPageWydrukSeryjny::CurrentRow() const
{
    return m_gridView->CurrentRow();
}

bool TPageWydrukSeryjny::LoadPrintGrid(const QString &failureLead)
{
    bool read = true;
    QString failure;
    try {
        // The wait indication lasts only as long as this scope, so it ends with the load or with
        // the exception.
        IShortWait wait = StartShortWait();
        m_gridView->Load(PerSheet());
    } catch (...) {
        // The rows shown may list pools printed, split or gone since: none of them may be
        // chosen, so the grid lists nothing until it is read again.
        read = false;
        failure = failureLead + CurrentExceptionMessage(QStringLiteral("Nieznany błąd programu."));
        m_gridView->Clear();
    }
    // Cleared so that the next PreviewFollowsRow renumbers the preview even when the current row
    // id is unchanged.
    m_previewShowsRow = false;
    RozmTestDrukuj();
    CountTotalSheets();
    // On success the preview's numbering is left to the caller; on failure it is set here for the
    // emptied grid before the message is shown.
    if (read)
        return true;
    {
        const TPreviewUpdate update(m_preview);
        SetRowNumerator();
    }
    ShowException(failure);
    return false;
}

void TPageWydrukSeryjny::RozmTestDrukuj()
{
    const int selected = Grid().SelectedCount();
    // Printing needs a selection and no run in progress; the labels depend on the selection alone.
    const bool any = selected > 0 && !m_shell.PrintRunning();
    BRozmDrukuj->setEnabled(any);
    LStos->setEnabled(selected > 0);
    LStosRazem->setEnabled(selected > 0);
    LLiczbaPul->setEnabled(selected > 0);
    LLiczbaPul->setText(SelectionText(selected, Grid().RowCount()));
}

int TPageWydrukSeryjny::CountTotalSheets()
{
    const TSheetTotals totals = Grid().CountTotalSheets(PerPositionNumbering(), CBTytul->isChecked(), PerSheet());
    LStosRazem->setText(TotalsText(totals));
    return totals.Total();
}

void TPageWydrukSeryjny::ResetStacks()
{
    m_gridView->Grid().ResetStacks(PerSheet());
    m_gridView->Model().RowsChanged();
}

void TPageWydrukSeryjny::ArrangementChanged()
{
    // Stacks are reset first because they depend on the per-sheet count; the totals are counted
    // after the reset, and the note comes last.
    ResetStacks();
    SetRowNumerator();
    CountTotalSheets();
    ShowPrintableAreaWarning();
}

std::vector<int> TPageWydrukSeryjny::ShowPrintableAreaWarning()
{
    const std::vector<int> outside = BlanksOutsidePrintableArea(Printer(), Layout(), PerPositionNumbering());
    LPozaObszarem->setText(outside.empty() ? QString() : PrintableAreaWarning(outside));
    LPozaObszarem->setVisible(!outside.empty());
    // The note's height before PlaceSheet; a change means the sheet's place and so the preview's
    // fit changed too.
    const int noteHeight = m_noteHeight;
    PlaceSheet();
    if (m_noteHeight != noteHeight) {
        // The sheet's place changed: the preview fits the page to it again.
        const TPreviewUpdate update(m_preview);
        ApplyPrinterPage();
    }
    return outside;
}

bool TPageWydrukSeryjny::ConfirmBlanksOutsidePrintableArea()
{
    const std::vector<int> outside = ShowPrintableAreaWarning();
    // The note is refreshed first, so the page shows the same blanks the question names.
    if (outside.empty())
        return true;
    return MessageDlg(QStringLiteral("Pytanie"),
                      PrintableAreaWarning(outside) + QStringLiteral("\rCzy mimo to drukować?"), MsgIcon::Warning,
                      mbYesNo) == mbYes;
}

void TPageWydrukSeryjny::SetRowNumerator()
{
    if (!m_preview)
        return;
    // Records which row the preview now numbers, so PreviewFollowsRow can skip a repaint for the
    // same row.
    m_preview->SetNumerator(Grid().NumeratorForRow(CurrentRow(), PerSheet()));
    m_previewRowId = m_gridView->CurrentId();
    m_previewShowsRow = true;
}

void TPageWydrukSeryjny::PreviewFollowsRow()
{
    // The id is compared rather than the row index, so a reload that moves the row still triggers
    // renumbering.
    if (m_previewShowsRow && m_gridView->CurrentId() == m_previewRowId)
        return;
    const TPreviewUpdate update(m_preview);
    SetRowNumerator();
}

void TPageWydrukSeryjny::puleSpecOnEnterData()
{
    const int row = CurrentRow();
    // Rows without a current index and flagged rows load no records.
    if (row < 0 || Grid().Row(row).Flagged())
        return;
    const TPrintGridRow &r = Grid().Row(row);
    const TRecordIds ids = LoadRangeRecords(r.IdProfil, r.IdSwiadcz);
    SelectRangeRecords(ids);
    // The page is measured again only when the settings, provider or profile record differs from
    // the last one applied.
    if (ids.IdUstaw != m_shownIds.IdUstaw || ids.IdSwiadcz != m_shownIds.IdSwiadcz ||
        ids.IdProfil != m_shownIds.IdProfil) {
        m_shownIds = ids;
        const TPreviewUpdate update(m_preview);
        ApplyPrinterPage();
    }
}

void TPageWydrukSeryjny::GSpecPulaCellClick(int row, int column)
{
    // Out-of-range rows and clicks made during a print run are ignored.
    if (row < 0 || row >= Grid().RowCount() || m_shell.PrintRunning())
        return;
    if (column == colWybor) {
        // The grid is redrawn and recounted only when ToggleSelected reports a change; a stack
        // toggle always does both.
        if (m_gridView->Grid().ToggleSelected(row)) {
            m_gridView->Model().RowsChanged();
            RozmTestDrukuj();
            CountTotalSheets();
        }
    } else if (column == colStosOn) {
        m_gridView->Grid().ToggleStack(row, PerSheet());
        m_gridView->Model().RowsChanged();
        RozmTestDrukuj();
        CountTotalSheets();
    }
    PreviewFollowsRow();
}

void TPageWydrukSeryjny::GSpecPulaDblClick()
{
    const int row = CurrentRow();
    if (row < 0 || m_shell.PrintRunning() || Grid().Row(row).Flagged())
        return;
    const TPrintGridRow &r = Grid().Row(row);
    const int count = CheckedRangeCount(r.Count, r.Start, r.Stop);
    const QString positions = TPrintGrid::EffectiveList(r.ListaPol, PerSheet());
    const int maxStack = Grid().RowSheets(row, PerSheet());
    // The dialog opens 10 px below and right of the mouse pointer.
    const QPoint at = QCursor::pos() + QPoint(10, 10);
    TFormDrukZakres dialog(m_shell.Window(), at.x(), at.y(), r.StosOn, count, maxStack, r.Stos, m_preview, positions);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return;
    // The row takes the dialog's height (0 without the stack switch) and its position list, in
    // which an empty list means all positions.
    m_gridView->Grid().SetStackAndList(row, dialog.Stack(), dialog.PositionList());
    m_gridView->Model().RowsChanged();
    CountTotalSheets();
    const TPreviewUpdate update(m_preview);
    SetRowNumerator();
}

void TPageWydrukSeryjny::GSpecPulaTitleClick(int column)
{
    // The grid is read again in the new order; a column that does not sort leaves it as it is.
    if (m_shell.PrintRunning() || !m_gridView->SortBy(column))
        return; // computed columns do not sort
    LoadPrintGrid();
}

// ---------------------------------------------------------------------------------------
// Printing

std::vector<QWidget *> TPageWydrukSeryjny::LockedWhilePrinting() const
{
    // These widgets are disabled for the span of a print run.
    return {GSpecPula, PUstawienia, SBPulaUp, SBPulaDown, SBPrevUp, SBprevDown, SBPrevRecepta, SBPrevTitle};
}

void TPageWydrukSeryjny::BRozmDrukujClick()
{
    if (m_shell.PrintRunning() || Grid().SelectedCount() == 0)
        return;
    // The printer as it is now: its settings may have changed since the page was shown.
    Printer().MeasureAgain();
    // Compared without case; when the listed paper no longer matches, the list is rebuilt from the
    // printer's current papers.
    if (Printer().PaperName().compare(CBPaperNames->currentText(), Qt::CaseInsensitive) != 0)
        FillPapers(false); // the paper listed is no longer offered
    ApplyPrinterPage();
    // The operator's No ends the click before anything is locked or printed.
    if (!ConfirmBlanksOutsidePrintableArea())
        return;
    TSerialPrintResult result;
    {
        // Disabled at once, before the lock is taken; the lock lasts for this block only.
        BRozmDrukuj->setEnabled(false);
        const TPrintRunLock running(m_shell, LockedWhilePrinting(), [this] { RozmTestDrukuj(); });
        result = RunSerialPrint(m_shell.Window(), Printer(), Grid(), Layout(),
                                [this](int current, int total) { m_shell.PrintProgress(current, total); });
    }
    // Only a run whose pools were marked as printed clears the selection and reloads the grid.
    if (result == TSerialPrintResult::Marked) {
        m_gridView->Grid().ClearSelection();
        // The rows shown still list the pools just marked: a read that fails leaves none.
        if (LoadPrintGrid(QStringLiteral("Pule zostały oznaczone jako wydrukowane, ale listy pul do druku nie "
                                         "można wczytać ponownie:\r"))) {
            // Renumbered only after a successful read; the failure path has already numbered the
            // emptied grid.
            const TPreviewUpdate update(m_preview);
            SetRowNumerator();
        }
    }
}
