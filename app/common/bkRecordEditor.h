#pragma once

// What the editors of stored records share (profiles, settings schemes, providers):
// - a grid on a query the editor owns; the query is opened again after each save or
//   delete and keeps its row by id (the first row when that id is gone);
// - a question before a changed row is left (a row change, a page switch, a new record,
//   closing); when the save asked for fails, or closing is cancelled, the row is not left and
//   the edit stays;
// - entering a row is all or nothing: when it fails, the grid (its current row and highlight)
//   goes back to the row the controls show, or, with no such row, the controls are emptied and
//   locked; a save writes only into the row the controls show;
// - a "new record" mode: " - nowy" in the header, the grid disabled, the cancel button shown in
//   place of the browsing buttons;
// - a save under the wait cursor whose failures are reported: a text with "UNIQUE"
//   (upper-cased) as the editor's duplicate-name message, anything else as
//   "wystąpił błąd zapisu, treść błędu:\r" and the error's text.
//
// Each editor is a subclass that gives the steps, all pure virtual (below); the controls the
// editor drives itself (the list, the save command, the name, the header, the buttons of the
// two modes) are given to its constructor, and the window keeps the other controls and its own
// rules. The shared record moves under other readers (previews, printing), so before the
// controls are written into it the editor loads it again by the row's id (id 0 in new mode);
// after a failed save it is loaded again from the database. The pages of the main window
// share what the window asks of them (TEditorPage, below).
//
//   class TProviderEditor final : public TRecordEditor { ... the steps ... };
//   editor = new TProviderEditor(*this, {Grid, AZapisz, EdAkronim, this, BAnuluj, {BNowy, BUsun}});
//   ... then editor->Reopen(id);

#include "app/common/bkQueryModel.h"

#include <QList>
#include <QObject>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>

class QLineEdit;
class QModelIndex;
class QTableView;
class QWidget;
class TActiveRecord;
class TSqlQuery;

// What the question before an edit is left offers: Tak and Nie on a row change, a page switch
// or a new record; Tak, Nie and Anuluj when the window closes, where Anuluj (and Esc, and the
// box's close button) keeps the window and the edit as typed.
enum class TLeaveQuestion { YesNo, YesNoCancel };

// The texts an editor asks and reports with.
struct TRecordEditorTexts
{
    // Column of the list that names a row in the question ("akronim", "nazwa").
    QString nameField;
    // The question for a stored record: this, the row's name, ",\rczy zapisać zmiany ?".
    QString changedQuestion;
    // The question for a new record: this, the edited name, " ?".
    QString newQuestion;
    // Shown when saving breaks a unique name.
    QString duplicateMessage;
    // When not empty: shown when the controls name a record that does not exist
    // (EValueNotFoundException); otherwise that error is reported as any other.
    QString notFoundMessage;
};

// The controls an editor drives itself (none owned).
struct TEditorControls
{
    // The list; it is given the editor's model and row selection.
    QTableView *Grid;
    // The save command (a button or an action): enabled exactly while saving is.
    QObject *Save;
    // The record's name: the usual save rule (NameChanged) and the question about a new record.
    QLineEdit *Name;
    // What carries " - nowy" in new-record mode: a label's text, or the window's title.
    QWidget *Header;
    // Shown in new-record mode only (may be null).
    QWidget *Cancel;
    // Shown outside new-record mode only.
    QList<QWidget *> Browse;
};

class TRecordEditor : public QObject
{
    Q_OBJECT

public:
    enum class TSaveResult { Saved, Duplicate, NotFound, Failed };

    // Neither the record nor the controls are owned.
    TRecordEditor(TActiveRecord &record, TEditorControls controls, TRecordEditorTexts texts, QObject *parent = nullptr);
    ~TRecordEditor() override; // closes and frees the query

    void SetColumns(QList<TQueryColumn> columns);
    const TRecordEditorTexts &Texts() const { return m_texts; }
    TActiveRecord &Record() const { return m_record; }
    QTableView &Grid() const { return *m_controls.Grid; }

    // --- the list
    // Closes and frees the open query, opens a new one (OpenQuery) on the row id (the first row
    // when id is not found) and runs EnterData.
    void Reopen(qint64 id);
    // The same without EnterData.
    void OpenList(qint64 id);
    // Closes and frees the query; the grid shows no rows.
    void CloseList();
    // Enters the current row again, from the stored record, dropping an edit; all or nothing, as
    // a row change of the grid. Nothing without an open list.
    void EnterCurrentRow();
    bool ListOpen() const { return m_query != nullptr; }
    bool HasRows() const;
    // The key of the current row; 0 without a row.
    qint64 CurrentId() const;
    // The key of the record the controls show (the row entered last); 0 for a new record, for
    // the defaults of an empty list and while the controls are locked.
    qint64 ShownId() const { return std::max<qint64>(m_shownId, 0); }
    // A field of the current row as text; empty without a row.
    QString CurrentText(const QString &field) const;
    // The open query (owned by the editor), or null.
    TSqlQuery *Query() const { return m_query.get(); }
    TQueryModel &Model() const { return *m_model; }
    // The shared record again as stored for the row id; nothing for 0, or when the row is gone.
    void ReloadRecord(qint64 id);
    // Moves to the first row whose field starts with text, letter case ignored, as a row change
    // of the grid does (question, move, EnterData). False, and no move, when no row matches.
    bool LocateStarting(const QString &field, const QString &text);

    // --- saving
    bool SaveEnabled() const { return m_saveEnabled; }
    // Saving stays disabled while the controls are locked (no row could be entered).
    void SetSaveEnabled(bool enabled);
    // The usual rule of the change handlers: saving is enabled exactly when the name is not blank.
    void NameChanged();
    // The save command: wait cursor, beforeSave (when given), ControlsToRecord, save. Saved:
    // saving disabled, new-record mode ended, the list opened again on the saved record
    // (EnterData runs). Otherwise the failure has been reported and the controls keep their
    // input; the caller moves the focus.
    TSaveResult Save(const std::function<void()> &beforeSave = {});

    // --- leaving a row
    // With an open list and saving enabled, asks whether to save; on Yes saves as Save does
    // (failures reported, the list opened again on its row without EnterData) and new-record
    // mode ends. A save that was asked for and failed, or the answer Anuluj, keeps the edit as
    // it stands (new-record mode, saving enabled): EditKept() is then true until the next leave,
    // save or row entered, and the caller that can stay (closing, a page switch, a new record)
    // stays. Otherwise new-record mode ends. False when the edit was kept.
    bool LeaveData(TLeaveQuestion question = TLeaveQuestion::YesNo);
    bool EditKept() const { return m_editKept; }

    // --- new record
    // The new-record command: the row being edited is left first (LeaveData; false, and nothing
    // else, when the edit stays); then the shared record gets id 0, new-record mode begins and
    // NewData fills the controls; saving stays disabled until a name is typed. When NewData
    // fails, the error is reported and the current row is entered again. True when a new record
    // is being entered.
    bool New();
    bool NewMode() const { return m_newMode; }
    // " - nowy" appended to the header unless it already holds "nowy"; the grid disabled; the
    // cancel button shown and the browsing buttons hidden; ModeChanged(true). New() is the
    // command that uses it.
    void EnterNewMode();
    // The header cut before its first "-" (blanks trimmed) when it holds one; the grid enabled;
    // the browsing buttons shown and the cancel button hidden; ModeChanged(false).
    void LeaveNewMode();
    // Drops the new record: LeaveNewMode, then EnterData on the current row.
    void CancelNew();

    // --- deleting
    // Asks question (Yes, No); on Yes deletes the current row's record and opens the list again
    // on its first row. A refusal is reported and changes nothing. True when deleted.
    bool Delete(const QString &question);

signals:
    // New-record mode began (true) or ended (false); also sent with false when the editor
    // leaves a row outside that mode.
    void ModeChanged(bool newMode);

protected:
    // --- the steps of an editor
    // The list's query, opened and standing on the row id when it exists (the first row else).
    virtual std::unique_ptr<TSqlQuery> OpenQuery(qint64 id) = 0;
    // A row was entered (also after each opening of the list; new-record mode has ended): load
    // the shared record by id, fill the controls, enabled, and set the buttons. For id 0 (an
    // empty list, or no row that could be entered) the shared record takes its defaults and id 0 and the controls show
    // them, disabled, so that nothing typed reaches a row. The editor disables saving afterwards (filling the controls
    // runs their change handlers). May raise (a record the row names is gone, a failed read): the entry is then undone.
    virtual void EnterData(qint64 id) = 0;
    // A new record begins (new-record mode is on, the shared record has id 0): the shared record
    // takes its defaults, the controls show them, enabled, with the name empty and focused.
    virtual void NewData() = 0;
    // The controls into the shared record (may raise).
    virtual void ControlsToRecord() = 0;

private:
    void GridRowChanged(const QModelIndex &current);
    void MoveToRow(int row);
    // The grid's current row and highlight on the query's row.
    void SyncGrid();
    // After a selection the grid made itself while its current row is the query's: the
    // highlight back on that row.
    void KeepGridOnRow();
    // EnterData, all or nothing: on failure (reported) the row the controls showed is entered
    // again, and when that is gone or fails too, the controls are emptied and locked
    // (EnterData(0)) until a row is entered.
    void RunEnterData();
    // EnterData on the current row; true when it went through (the row is then the one shown).
    bool TryEnterData();
    // Wait cursor, record reloaded by the row, ControlsToRecord, save; failures reported.
    TSaveResult SaveRecord(const std::function<void()> &beforeSave);
    // New-record mode ended, then EnterData.
    void ShowRow(qint64 id);
    void ShowModeControls(bool newMode);
    QString Header() const;
    void SetHeader(const QString &text);

    TActiveRecord &m_record;
    TEditorControls m_controls;
    TRecordEditorTexts m_texts;
    TQueryModel *m_model;
    std::unique_ptr<TSqlQuery> m_query;
    // The key of the record the controls show: the row entered last; 0 for a new record or the
    // defaults of an empty list; kNoRecord while the controls are locked.
    static constexpr qint64 kNoRecord = -1;
    qint64 m_shownId = 0;
    bool m_saveEnabled = false;
    bool m_newMode = false;
    bool m_syncing = false;
    bool m_editKept = false;
};

// The shared record as an editor shows a row: the row id loaded, or for id 0 (no row to show)
// the record's defaults with id 0.
template <class TRecord> void LoadShownRecord(TRecord &record, qint64 id)
{
    if (id > 0) {
        record.Load(id);
        return;
    }
    record.SetDefaults();
    record.SetId(0);
}

// What the main window asks of a page that edits records (profiles, settings schemes); the
// page makes its editor and sets m_editor.
class TEditorPage
{
public:
    // Before the page is left or its list loaded again: an unsaved edit is asked about
    // (LeaveData); then the shared record is loaded again as stored for the current row, and
    // an edit declined is dropped from the controls too (the row entered again). False when
    // the edit stays (a save asked for failed, or the question was cancelled).
    bool OnLeaveData(TLeaveQuestion question = TLeaveQuestion::YesNo);
    // True while a new record is being entered (the list is disabled).
    bool Editing() const { return m_editor->NewMode(); }
    // Esc on the main window while editing: the new record dropped, back to the list.
    void CancelEdit();
    void DisableSave() { m_editor->SetSaveEnabled(false); }

protected:
    ~TEditorPage() = default;

    TRecordEditor *m_editor = nullptr; // owned by the page as a child object
};

// The text of a failed save as the editors show it.
QString SaveErrorText(const QString &message);
