/*
 * Drives a record editor built around a grid on a query it owns. Opening the list loads the model
 * and puts the grid's highlight on the query's row. A row change from the grid goes through
 * LeaveData before the query moves and the subclass's EnterData runs. RunEnterData makes each
 * entry all or nothing: a failed entry goes back to the row shown before, or locks the controls
 * with m_shownId at kNoRecord. A save selects the shared record by m_shownId, maps failures to a
 * TSaveResult and reopens the list on success, while m_syncing keeps the grid's own signals from
 * being taken as the operator's.
 */
#include "app/common/bkRecordEditor.h"

#include "app/common/bkGuard.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkActiveRecord.h"
#include "engine/util/vmStrProc.h"
#include "engine/util/vmUtil.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace {

const QString kErrorCaption = QStringLiteral("Błąd");
const QString kQuestionCaption = QStringLiteral("Pytanie");
const QString kUnknownError = QStringLiteral("nieznany błąd");

void ShowError(const QString &text)
{
    MessageDlg(kErrorCaption, text, MsgIcon::Error, mbOK);
}

} // namespace

QString SaveErrorText(const QString &message)
{
    return QStringLiteral("wystąpił błąd zapisu, treść błędu:\r") + message;
}

// The model is a child of the editor and starts with no columns and no rows. The grid shows whole
// rows, one selected at a time, and is never edited in place, so all input goes through the
// editor's controls.
TRecordEditor::TRecordEditor(TActiveRecord &record, TEditorControls controls, TRecordEditorTexts texts, QObject *parent)
    : QObject(parent), m_record(record), m_controls(std::move(controls)), m_texts(std::move(texts)),
      m_model(new TQueryModel({}, this))
{
    QTableView &grid = Grid();
    grid.setModel(m_model);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.verticalHeader()->hide();
    // A current-row change from the grid (mouse or keys) becomes a row change of the editor, while
    // GridRowChanged ignores the changes that SyncGrid makes itself.
    ConnectGuarded(grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this](const QModelIndex &current, const QModelIndex &) { GridRowChanged(current); });
    // A mouse press changes the row first and selects the row pressed afterwards, also when the
    // row change was refused or undone: the highlight is taken back to the row the editor is on.
    ConnectGuarded(grid.selectionModel(), &QItemSelectionModel::selectionChanged, this,
                   [this](const QItemSelection &, const QItemSelection &) { KeepGridOnRow(); });
}

TRecordEditor::~TRecordEditor()
{
    m_query.reset();
}

void TRecordEditor::SetColumns(QList<TQueryColumn> columns)
{
    // New columns drop the model's rows, so they are loaded again from the open query (none
    // without a list) and the highlight is put back on the query's row.
    m_model->SetColumns(std::move(columns));
    m_model->Load(m_query.get());
    SyncGrid();
}

void TRecordEditor::Reopen(qint64 id)
{
    OpenList(id);
    RunEnterData();
}

void TRecordEditor::OpenList(qint64 id)
{
    // CloseList comes first so that the model lets go of the old query before that query is freed.
    CloseList();
    m_query = OpenQuery(id);
    m_model->Load(m_query.get());
    SyncGrid();
}

void TRecordEditor::CloseList()
{
    // The model keeps a pointer to the query, so it is cleared before the query is freed.
    m_model->Clear();
    m_query.reset();
}

void TRecordEditor::EnterCurrentRow()
{
    if (ListOpen())
        RunEnterData();
}

bool TRecordEditor::HasRows() const
{
    return m_query && m_query->Active() && !m_query->IsEmpty();
}

qint64 TRecordEditor::CurrentId() const
{
    return HasRows() ? m_query->FieldByName(QStringLiteral("id")).AsLargeInt() : 0;
}

QString TRecordEditor::CurrentText(const QString &field) const
{
    return HasRows() ? m_query->FieldByName(field).AsString() : QString();
}

bool TRecordEditor::LocateStarting(const QString &field, const QString &text)
{
    if (!HasRows())
        return false;
    // The scan moves the query itself, so its row is remembered and restored before MoveToRow.
    // That way MoveToRow's LeaveData asks about the row being edited and not the matched one.
    const int current = m_query->RecNo();
    int found = -1;
    for (int row = 0; row < m_query->RecordCount() && found < 0; ++row) {
        m_query->SetRecNo(row);
        // Example: rows "Abc", "bcd", "Bxy" with text "b" match at row 1, the first hit, and the
        // loop stops there.
        if (m_query->FieldByName(field).AsString().startsWith(text, Qt::CaseInsensitive))
            found = row;
    }
    m_query->SetRecNo(current);
    // A match on the current row itself makes no move but still returns true.
    if (found >= 0 && found != current)
        MoveToRow(found);
    return found >= 0;
}

void TRecordEditor::SetSaveEnabled(bool enabled)
{
    // Saving is never enabled while the controls are locked (kNoRecord), whatever the caller asks.
    // The save control may be an action or any widget.
    m_saveEnabled = enabled && m_shownId != kNoRecord;
    if (auto *action = qobject_cast<QAction *>(m_controls.Save))
        action->setEnabled(m_saveEnabled);
    else if (auto *button = qobject_cast<QWidget *>(m_controls.Save))
        button->setEnabled(m_saveEnabled);
}

void TRecordEditor::NameChanged()
{
    SetSaveEnabled(!TrimBlanks(m_controls.Name->text()).isEmpty());
}

TRecordEditor::TSaveResult TRecordEditor::Save(const std::function<void()> &beforeSave)
{
    const TSaveResult result = SaveRecord(beforeSave);
    // The edit-kept flag is cleared and new-record mode ends before Reopen, so EnterData runs in
    // browsing state on the id the record holds after the save.
    if (result == TSaveResult::Saved) {
        m_editKept = false;
        SetSaveEnabled(false);
        LeaveNewMode();
        Reopen(m_record.GetId());
    }
    return result;
}

TRecordEditor::TSaveResult TRecordEditor::SaveRecord(const std::function<void()> &beforeSave)
{
    if (m_shownId == kNoRecord)
        return TSaveResult::Failed; // the controls show no record (saving is disabled meanwhile)
    // The wait is ended on every failure path before a message box is shown.
    IShortWait wait = StartShortWait();
    QString message;
    try {
        // The record the controls show, whichever row the grid stands on; the shared record may
        // have moved since the row was entered.
        if (m_newMode)
            m_record.SetId(0);
        else if (m_shownId > 0)
            m_record.SelectId(m_shownId);
        if (beforeSave)
            beforeSave();
        ControlsToRecord();
        m_record.Save();
        return TSaveResult::Saved;
    } catch (const EValueNotFoundException &e) {
        message = e.Message();
        // A missing record gets the editor's own message only when one is given; otherwise its
        // message falls through to the checks below.
        if (!m_texts.notFoundMessage.isEmpty()) {
            wait.reset();
            ReloadRecord(m_record.GetId());
            ShowError(m_texts.notFoundMessage);
            return TSaveResult::NotFound;
        }
    } catch (...) {
        message = CurrentExceptionMessage(kUnknownError);
    }
    wait.reset();
    // The shared record is read back as stored, dropping what ControlsToRecord put in. For a new
    // record the id is 0 and nothing is reloaded.
    ReloadRecord(m_record.GetId());
    // The match ignores letter case because the message is upper-cased first: "unique" and
    // "UNIQUE" both count as a duplicate name.
    if (message.toUpper().contains(QStringLiteral("UNIQUE"))) {
        ShowError(m_texts.duplicateMessage);
        return TSaveResult::Duplicate;
    }
    ShowError(SaveErrorText(message));
    return TSaveResult::Failed;
}

void TRecordEditor::ReloadRecord(qint64 id)
{
    // Ids of 0 and below (a new record, locked controls) have no stored row to reload.
    if (id <= 0)
        return;
    try {
        m_record.Load(id);
    } catch (...) {
        // The row is gone: the next row entered loads the record anyway.
    }
}

bool TRecordEditor::LeaveData(TLeaveQuestion question)
{
    m_editKept = false;
    // Without a list, or with saving disabled, nothing is asked: the edit counts as unchanged and
    // only new-record mode ends.
    if (m_query && m_saveEnabled) {
        const QString text = m_newMode ? m_texts.newQuestion + m_controls.Name->text() + QStringLiteral(" ?")
                                       : m_texts.changedQuestion + CurrentText(m_texts.nameField) +
                                             QStringLiteral(",\rczy zapisać zmiany ?");
        const bool mayCancel = question == TLeaveQuestion::YesNoCancel;
        const ModalResult answer =
            MessageDlg(kQuestionCaption, text, MsgIcon::Question, mayCancel ? mbYesNoCancel : mbYesNo);
        // With Anuluj offered, any answer other than Yes or No (Anuluj, Esc, closing the box)
        // keeps the edit.
        if (mayCancel && answer != mbYes && answer != mbNo) {
            m_editKept = true;
            return false;
        }
        // On No nothing is saved and the controls keep their text; OnLeaveData enters the row
        // again to drop it.
        if (answer == mbYes) {
            if (SaveRecord({}) != TSaveResult::Saved) {
                m_editKept = true;
                return false;
            }
            // After the save the controls show the saved record. The list is reopened on it
            // without EnterData, so the caller's own move (MoveToRow) enters the row it aims at.
            m_shownId = m_record.GetId();
            SetSaveEnabled(false);
            OpenList(m_record.GetId());
        }
    }
    LeaveNewMode();
    return true;
}

bool TRecordEditor::New()
{
    if (!LeaveData())
        return false;
    // Id 0 is set before NewData, so the defaults fill a record that saves as a new one.
    m_record.SetId(0);
    EnterNewMode();
    // When NewData fails, new-record mode is left and the current row is entered again.
    if (!Guarded([this] { NewData(); })) {
        CancelNew();
        return false;
    }
    SetSaveEnabled(false);
    return true;
}

void TRecordEditor::EnterNewMode()
{
    // The check stops " - nowy" from being appended a second time when the mode is entered again.
    if (!Header().contains(QStringLiteral("nowy")))
        SetHeader(Header() + QStringLiteral(" - nowy"));
    m_newMode = true;
    m_shownId = 0;
    Grid().setEnabled(false);
    ShowModeControls(true);
}

void TRecordEditor::LeaveNewMode()
{
    {
        const QString header = Header();
        // The header is cut at its first dash, whatever put it there: "Dostawcy - nowy" becomes
        // "Dostawcy".
        const int dash = header.indexOf(QLatin1Char('-'));
        if (dash >= 0)
            SetHeader(TrimBlanks(header.left(dash)));
    }
    m_newMode = false;
    Grid().setEnabled(true);
    ShowModeControls(false);
}

void TRecordEditor::ShowModeControls(bool newMode)
{
    if (m_controls.Cancel)
        m_controls.Cancel->setVisible(newMode);
    for (QWidget *button : std::as_const(m_controls.Browse))
        button->setVisible(!newMode);
    // ModeChanged is sent on every call, so false also arrives when the editor was not in
    // new-record mode.
    emit ModeChanged(newMode);
}

QString TRecordEditor::Header() const
{
    const auto *label = qobject_cast<const QLabel *>(m_controls.Header);
    // A label carries the header text; any other widget carries it as its window title.
    return label ? label->text() : m_controls.Header->windowTitle();
}

void TRecordEditor::SetHeader(const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(m_controls.Header))
        label->setText(text);
    else
        m_controls.Header->setWindowTitle(text);
}

void TRecordEditor::CancelNew()
{
    LeaveNewMode();
    RunEnterData();
}

bool TRecordEditor::Delete(const QString &question)
{
    if (!HasRows() || MessageDlg(kQuestionCaption, question, MsgIcon::Question, mbYesNo) != mbYes)
        return false;
    // The id is taken before the delete, since the row it names is about to go.
    const qint64 id = CurrentId();
    try {
        m_record.SetId(id);
        m_record.Delete();
    } catch (...) {
        // Refused (the record is still in use): the row and the editor stay as they are.
        ShowError(CurrentExceptionMessage(kUnknownError));
        return false;
    }
    // The id is gone, so the reopened query stands on its first row, and that row is entered.
    Reopen(id); // the row is gone: the first row
    return true;
}

void TRecordEditor::GridRowChanged(const QModelIndex &current)
{
    // Returns at once while SyncGrid moves the grid, on an invalid index, and when the grid lands
    // on the query's own row, as after a refused move.
    if (m_syncing || !current.isValid() || !HasRows() || current.row() == m_query->RecNo())
        return;
    MoveToRow(current.row());
}

void TRecordEditor::MoveToRow(int row)
{
    // The target is kept as an id, because a save inside LeaveData reopens the list and rows can
    // shift. Example: row 5 holding id 42 is looked up again by 42.
    const qint64 targetId = m_model->IdAt(row);
    // May open the list again; a failed save keeps the operator on the edited row.
    if (!LeaveData()) {
        SyncGrid();
        return;
    }
    if (!HasRows()) {
        SyncGrid();
        RunEnterData();
        return;
    }
    int target = m_model->RowOfId(targetId);
    if (target < 0)
        target = std::min(row, m_query->RecordCount() - 1);
    m_query->SetRecNo(target);
    SyncGrid();
    RunEnterData();
}

void TRecordEditor::KeepGridOnRow()
{
    if (m_syncing || !HasRows())
        return;
    // A selection made before its row change (the keys) is left to the row change.
    const QItemSelectionModel &selection = *Grid().selectionModel();
    const int row = m_query->RecNo();
    // A current index that is not yet on the query's row means a row change is still coming, and
    // that change syncs the grid.
    if (selection.currentIndex().row() != row)
        return;
    const QModelIndexList rows = selection.selectedRows();
    if (rows.size() != 1 || rows.first().row() != row)
        SyncGrid();
}

void TRecordEditor::SyncGrid()
{
    // The earlier flag is restored rather than cleared, so a nested SyncGrid does not end the
    // outer one's guard.
    const bool syncing = m_syncing;
    m_syncing = true;
    if (HasRows()) {
        const QModelIndex index = m_model->index(m_query->RecNo(), 0);
        // ClearAndSelect with Rows leaves exactly that row highlighted. The signals it sends reach
        // GridRowChanged and KeepGridOnRow, which return while m_syncing is set.
        Grid().selectionModel()->setCurrentIndex(index,
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Grid().scrollTo(index);
    } else {
        Grid().selectionModel()->clear();
    }
    m_syncing = syncing;
}

void TRecordEditor::RunEnterData()
{
    m_editKept = false;
    if (!ListOpen()) {
        SetSaveEnabled(false);
        return;
    }
    // Both ids are taken before TryEnterData, which sets m_shownId only on success.
    const qint64 shown = m_shownId;
    const qint64 entering = CurrentId();
    if (!TryEnterData()) {
        // All or nothing: back to the row the controls showed, so that a save cannot write them
        // into the row that failed; with no such row, nothing is shown and nothing can be saved.
        const int back = shown > 0 && shown != entering ? m_model->RowOfId(shown) : -1;
        bool backAgain = false;
        if (back >= 0) {
            m_query->SetRecNo(back);
            SyncGrid();
            backAgain = TryEnterData();
        }
        if (!backAgain) {
            // kNoRecord keeps SetSaveEnabled off and makes SaveRecord refuse. ShowRow(0) shows the
            // defaults disabled, and a failure there is caught by Guarded.
            m_shownId = kNoRecord;
            Guarded([this] { ShowRow(0); });
            m_record.SetId(0);
        }
    }
    // Filling the controls runs their change handlers, which may enable saving, so it is disabled
    // last.
    SetSaveEnabled(false);
}

bool TRecordEditor::TryEnterData()
{
    if (!Guarded([this] { ShowRow(CurrentId()); }))
        return false;
    m_shownId = CurrentId();
    return true;
}

void TRecordEditor::ShowRow(qint64 id)
{
    // New-record mode is ended first, so EnterData finds the header, grid and buttons in browsing
    // state.
    if (m_newMode)
        LeaveNewMode();
    EnterData(id);
}

// --- the page side

bool TEditorPage::OnLeaveData(TLeaveQuestion question)
{
    // LeaveData may save and reopen the list; CurrentId below then reads the reopened query's row.
    const bool left = m_editor->LeaveData(question);
    // Whatever the editor put into the shared record and did not store (a new record, a save
    // that failed) is dropped, so that previews and printing see stored records only.
    m_editor->ReloadRecord(m_editor->CurrentId());
    // An edit declined is dropped from the controls too: the row is entered again as stored.
    if (left && m_editor->SaveEnabled())
        m_editor->EnterCurrentRow();
    return left;
}

void TEditorPage::CancelEdit()
{
    m_editor->CancelNew();
    // The grid was enabled again by LeaveNewMode, so it can take the focus.
    m_editor->Grid().setFocus();
}
