/*
 * Runs the pool import window: the constructor builds the grid, menus and handlers and keeps the
 * file's path, and the file is read into the importer m_import only at the first show, in
 * FormShow. Each row's choice lives in the grid's selection. A click on the "wybór" box, caught by
 * the event filter, or the model's OnCheck toggles the row's selection. GridPuleSelectionChanged
 * then copies each change into the importer's rows and tells the model. ShowChosenRows goes the
 * other way after reading, and BImportClick stores the chosen rows and closes, Accepted only when
 * ImportSelected stored at least one pool.
 */
#include "app/import/bkPulaImportXML.h"

#include "app/common/bkGuard.h"
#include "app/import/bkPoolImportModel.h"
#include "engine/numbers/bkGlobals.h"
#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

namespace {

// The profile column's width while the window leaves it no more.
constexpr int kProfilWidth = 150;

} // namespace

// Nothing is read here, so an unreadable file shows up only once the window appears and FormShow
// runs.
TFormPulaImportXml::TFormPulaImportXml(QWidget *owner, const QString &fileName) : QDialog(owner)
{
    setupUi(this);
    SetUpGrid();
    SetUpMenus();
    // This comes after SetUpGrid because setModel gives the grid a new selection model, and
    // ConnectHandlers must connect to that one.
    ConnectHandlers();
    // No smaller than its buttons need.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(400, 200)));
    // The absolute path is kept for reading; the form shows the name and the folder apart, the
    // folder with the platform's separators and a trailing one.
    const QFileInfo file(fileName);
    m_path = file.absoluteFilePath();
    EdPlik->setText(file.fileName());
    EdSciezka->setText(QDir::toNativeSeparators(file.absolutePath() + QLatin1Char('/')));
}

TFormPulaImportXml::~TFormPulaImportXml()
{
    // The grid reads the rows to its end: it goes before them, unwatched.
    m_gridViewport->removeEventFilter(this);
    m_gridViewport = nullptr;
    delete GridPule;
    GridPule = nullptr;
}

void TFormPulaImportXml::SetUpGrid()
{
    DataSet = new TPoolImportModel(m_import, this);
    DataSet->setObjectName(QStringLiteral("DataSet"));
    GridPule->setModel(DataSet);
    // A tick becomes a whole-row select or deselect, so GridPuleSelectionChanged sets the row's
    // choice and the boxes follow the selection.
    DataSet->OnCheck = [this](int row, bool selected) {
        GridPule->selectionModel()->select(DataSet->index(row, colWybor),
                                           (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                               QItemSelectionModel::Rows);
    };
    m_gridViewport = GridPule->viewport();
    // Mouse events reach the view's viewport, not the view, so the filter sits there.
    m_gridViewport->installEventFilter(this);
    // The delegate keeps a reference to the importer's name list, and the grid owns the delegate;
    // the destructor deletes the grid first so the list outlives both.
    GridPule->setItemDelegateForColumn(colProfil, new TProfilDelegate(m_import.ProfileNames, GridPule));
    // Row height is the font's line height plus 8 pixels of padding.
    GridPule->verticalHeader()->setDefaultSectionSize(GridPule->fontMetrics().height() + 8);
    QHeaderView *header = GridPule->horizontalHeader();
    const QFontMetrics metrics = GridPule->fontMetrics();
    // Start and Stop share one width, the advance of 22 zero digits plus 10 pixels.
    const int numberWidth = metrics.horizontalAdvance(QStringLiteral("0000000000000000000000")) + 10;
    header->resizeSection(colWybor, metrics.horizontalAdvance(QStringLiteral("wybór")) + 14);
    header->resizeSection(colOk, 28);
    header->resizeSection(colStart, numberWidth);
    header->resizeSection(colStop, numberWidth);
    header->resizeSection(colLiczba, metrics.horizontalAdvance(QStringLiteral("liczba recept")) + 12);
    header->resizeSection(colProfil, kProfilWidth);
    // The provider column starts at its header's hint, which FitTextColumns also takes as its
    // least width.
    header->resizeSection(colSwiadcz, header->sectionSizeHint(colSwiadcz));
    // The columns are fitted to the rows in view only, not to a thousand rows around them.
    header->setResizeContentsPrecision(0);
    // A profile chosen for a row, or a menu's change of every row, changes the texts; a row
    // chosen or left out (its check box) does not, so a listing's selection fits nothing.
    ConnectGuarded(DataSet, &QAbstractItemModel::dataChanged, this,
                   [this](const QModelIndex &, const QModelIndex &, const QList<int> &roles) {
                       // Only a change reported with exactly the check-state role is skipped; an
                       // empty role list means every role changed, so it refits too.
                       if (roles != QList<int>{Qt::CheckStateRole})
                           FitTextColumns();
                   });
}

// Example: viewport 1000, fixed 500, least widths 150 and 100, and the description needs 50, so
// room is 200. With moreProfil 300 and moreSwiadcz 40, profil first gets 100, the provider takes
// 40, and profil is then raised to 160. The widths end at 310 and 140.
void TFormPulaImportXml::FitTextColumns()
{
    // The grid measures only the rows in view while it is shown.
    if (!GridPule->isVisible())
        return;
    QHeaderView *header = GridPule->horizontalHeader();
    const QAbstractItemView *view = GridPule;
    const auto needed = [&](int column) {
        return std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
    };
    int fixed = 0;
    // The fixed part is every column before the profile: wybór, ok, start, stop and liczba.
    for (int column = 0; column < colProfil; ++column)
        fixed += header->sectionSize(column);
    const int leastProfil = kProfilWidth;
    const int leastSwiadcz = header->sectionSizeHint(colSwiadcz);
    const int moreProfil = std::max(0, needed(colProfil) - leastProfil);
    const int moreSwiadcz = std::max(0, needed(colSwiadcz) - leastSwiadcz);
    // The width the description leaves: each column takes up to half of it, and what one does
    // not need the other may take.
    const int room = std::max(0, GridPule->viewport()->width() - fixed - leastProfil - leastSwiadcz - needed(colOpis));
    int growProfil = std::min(moreProfil, room / 2);
    const int growSwiadcz = std::min(moreSwiadcz, room - growProfil);
    // The second pass hands the profile what the provider column left unused of its half.
    growProfil = std::min(moreProfil, room - growSwiadcz);
    header->resizeSection(colProfil, leastProfil + growProfil);
    header->resizeSection(colSwiadcz, leastSwiadcz + growSwiadcz);
}

void TFormPulaImportXml::SetUpMenus()
{
    PopupMenuOpis = new QMenu(this);
    PopupMenuOpis->setObjectName(QStringLiteral("PopupMenuOpis"));
    // Each button gets a pop-up with its two actions; the menus are children of the window.
    PopupMenuOpis->addActions({mnuOpisPusty, mnuOpisSwd});
    btOpis->setMenu(PopupMenuOpis);
    PopupMenuZmien = new QMenu(this);
    PopupMenuZmien->setObjectName(QStringLiteral("PopupMenuZmien"));
    PopupMenuZmien->addActions({mnuZmienPusty, mnuZmienSwd});
    btZmien->setMenu(PopupMenuZmien);
}

void TFormPulaImportXml::ConnectHandlers()
{
    // Both clicked and triggered carry a bool, which is dropped so that parameterless handlers can
    // be bound.
    const auto on = [this](auto *sender, auto signal, void (TFormPulaImportXml::*handler)()) {
        ConnectGuarded(sender, signal, this, [this, handler](bool) { (this->*handler)(); });
    };
    on(BImport, &QPushButton::clicked, &TFormPulaImportXml::BImportClick);
    on(BAnuluj, &QPushButton::clicked, &TFormPulaImportXml::BAnulujClick);
    on(mnuOpisPusty, &QAction::triggered, &TFormPulaImportXml::mnuOpisPustyClick);
    on(mnuOpisSwd, &QAction::triggered, &TFormPulaImportXml::mnuOpisSwdClick);
    on(mnuZmienPusty, &QAction::triggered, &TFormPulaImportXml::mnuZmienPustyClick);
    on(mnuZmienSwd, &QAction::triggered, &TFormPulaImportXml::mnuZmienSwdClick);
    ConnectGuarded(GridPule->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   [this](const QItemSelection &selected, const QItemSelection &deselected) {
                       GridPuleSelectionChanged(selected, deselected);
                   });
}

// Deselected ranges are applied before selected ones. A range is clipped to the importer's rows:
// with 8 rows, a range 5..9 sets rows 5..7 and reports SelectionChanged(5, 7), while a range lying
// wholly past the end is skipped.
void TFormPulaImportXml::GridPuleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // The grid selects whole rows and reports exactly the rows that changed: asking the
    // selection about each row would cost as much as its ranges, each time.
    for (const auto &[changed, chosen] : {std::pair{&deselected, false}, std::pair{&selected, true}}) {
        for (const QItemSelectionRange &range : *changed) {
            const int last = std::min(range.bottom(), static_cast<int>(m_import.Rows.size()) - 1);
            for (int row = range.top(); row <= last; ++row)
                m_import.Rows[static_cast<std::size_t>(row)].selected = chosen;
            if (range.top() <= last)
                DataSet->SelectionChanged(range.top(), last);
        }
    }
}

// Consecutive chosen rows become one range over every column: choices on rows 0, 1, 2 and 5 give
// the ranges 0–2 and 5–5.
void TFormPulaImportXml::ShowChosenRows()
{
    QItemSelection chosen;
    const int rows = DataSet->rowCount();
    for (int row = 0; row < rows; ++row) {
        if (!m_import.Rows[static_cast<std::size_t>(row)].selected)
            continue;
        int last = row;
        while (last + 1 < rows && m_import.Rows[static_cast<std::size_t>(last + 1)].selected)
            ++last;
        chosen.select(DataSet->index(row, 0), DataSet->index(last, ColumnCount - 1));
        row = last;
    }
    // The ranges span whole rows already: widening each to its row again would compare it with
    // every range before it.
    GridPule->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
}

bool TFormPulaImportXml::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_gridViewport)
        return QDialog::eventFilter(watched, event);
    // The resize is not consumed, so the viewport still handles it after the columns are fitted.
    if (event->type() == QEvent::Resize)
        FitTextColumns();
    bool handled = false;
    Guarded([&] {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
            type != QEvent::MouseButtonRelease)
            return;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return;
        if (type == QEvent::MouseButtonRelease) {
            // A release is swallowed only when its press was taken here, so the view never sees a
            // release without its press.
            handled = m_checkPressed;
            m_checkPressed = false;
            return;
        }
        const QModelIndex index = GridPule->indexAt(mouse->position().toPoint());
        if (!index.isValid() || index.column() != colWybor)
            return;
        // The current row moves without touching the selection, and Toggle|Rows flips only the
        // clicked row, so other chosen rows stay chosen.
        GridPule->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        GridPule->selectionModel()->select(index, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
        m_checkPressed = true;
        // The press is consumed so the view's own click handling cannot replace the selection. A
        // double click on the box sends a press and then a double-click event, so it toggles
        // twice.
        handled = true;
    });
    return handled;
}

void TFormPulaImportXml::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag is set before reading, so a show that comes while FormShow runs does not read the
    // file again.
    if (!m_shown) {
        m_shown = true;
        Guarded([this] { FormShow(); });
    }
}

void TFormPulaImportXml::FormShow()
{
    try {
        // The archive or single-file reader is chosen by the file name. An unknown XML kind only
        // shows a message, and the grid is then loaded with whatever the importer holds.
        if (IsPoolArchiveName(m_path))
            m_import.ReadArchive(m_path);
        else if (m_import.ReadFile(m_path) == TPoolFileKind::Unknown)
            MessageDlg(QStringLiteral("Komunikat"), QStringLiteral("Nieznany rodzaj pliku XML."), MsgIcon::Error, mbOK);
    } catch (const std::exception &) {
        // The reader has shown what is wrong.
        DataSet->Reload();
        MessageDlg(QStringLiteral("Komunikat"),
                   QStringLiteral("Import pul numeracyjnych zakończył się niepowodzeniem."), MsgIcon::Error, mbOK);
        // Closed once the window is up: it is being shown now.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    DataSet->Reload();
    FitTextColumns();
    if (DataSet->rowCount() > 0)
        GridPule->selectionModel()->setCurrentIndex(DataSet->index(0, colWybor), QItemSelectionModel::NoUpdate);
    ShowChosenRows();
}

void TFormPulaImportXml::BImportClick()
{
    // With nothing chosen the window shows the warning and closes as rejected.
    if (m_import.SelectedCount() == 0) {
        MessageDlg(QStringLiteral("Uwaga"), QStringLiteral("brak pul numeracyjnych do zaimportowania"), MsgIcon::Error,
                   mbOK);
        reject();
        return;
    }
    if (ImportSelected() == 0)
        reject();
    else
        accept();
}

void TFormPulaImportXml::BAnulujClick()
{
    reject();
}

std::int64_t TFormPulaImportXml::ImportSelected()
{
    // A cell being edited keeps its text.
    const QModelIndex current = GridPule->currentIndex();
    // Committing the open editor runs the delegate's setModelData, so a profile still being typed
    // is stored too.
    if (QWidget *editor = GridPule->indexWidget(current))
        emit GridPule->itemDelegateForIndex(current)->commitData(editor);
    // Both buttons stay disabled while storing and the summary box are under way.
    BImport->setEnabled(false);
    BAnuluj->setEnabled(false);
    TPoolImportSummary summary;
    try {
        summary = m_import.ImportSelected(m_overwriteProvider);
    } catch (const std::exception &e) {
        // The transaction could not be ended: nothing was stored.
        MessageDlg(QStringLiteral("Błąd"), SPoolImportError.toString().arg(ExceptionMessage(e)), MsgIcon::Error, mbOK);
        // After a failure the summary is reset to its empty value, and that is what is shown and
        // returned.
        summary = {};
    }
    MessageDlg(QStringLiteral("Informacja"), PoolImportSummaryText(summary), MsgIcon::Information, mbOK);
    BImport->setEnabled(true);
    BAnuluj->setEnabled(true);
    return summary.Pools;
}

void TFormPulaImportXml::mnuOpisPustyClick()
{
    m_import.SetOpisEmpty();
    // RowsChanged refreshes every row's texts, and the resulting dataChanged refits the text
    // columns.
    DataSet->RowsChanged();
}

void TFormPulaImportXml::mnuOpisSwdClick()
{
    m_import.SetOpisFromProvider();
    DataSet->RowsChanged();
}

void TFormPulaImportXml::mnuZmienPustyClick()
{
    // The flag goes to the importer at the next ImportSelected; the label shows the current
    // choice.
    m_overwriteProvider = false;
    LabelCo->setText(QStringLiteral("Nie ->"));
}

void TFormPulaImportXml::mnuZmienSwdClick()
{
    m_overwriteProvider = true;
    LabelCo->setText(QStringLiteral("Tak ->"));
}
