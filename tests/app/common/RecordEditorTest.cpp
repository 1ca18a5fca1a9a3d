#include "app/common/bkRecordEditor.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "platform/rtl/Exception.h"
#include "platform/sql/SqlQuery.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QAction>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTableView>

#include <functional>

#include <gtest/gtest.h>

namespace {

QString StoredAkronim(qint64 id)
{
    return TSwiadcz::AkronimOf(id);
}

struct EditorFixture;

// An editor over the providers with one "control": the acronym typed (kept by the fixture).
class TestEditor final : public TRecordEditor
{
public:
    TestEditor(EditorFixture &f, TRecordEditorTexts texts);

protected:
    std::unique_ptr<TSqlQuery> OpenQuery(qint64 id) override { return TSwiadcz::Instance().QueryList(id, QString()); }
    void EnterData(qint64 id) override;
    void NewData() override;
    void ControlsToRecord() override;

private:
    EditorFixture &f;
};

struct EditorFixture
{
    TempDatabase db;
    QTableView grid;
    QAction save;   // the save command
    QLineEdit name; // shows what was typed
    QWidget window; // its title is the header
    QString header = QStringLiteral("Lista świadczeniodawców");
    QString typed;           // the acronym control
    QStringList entered;     // acronyms of the rows entered, in order
    std::vector<bool> modes; // ModeChanged signals
    bool saveEnabled = false;
    std::function<void()> controlsToRecord; // in place of storing the acronym typed, when set
    QList<qint64> unreadable;               // rows whose entry fails after the record was loaded
    bool newFails = false;                  // NewData fails
    std::unique_ptr<TRecordEditor> editor;

    explicit EditorFixture(TRecordEditorTexts texts = {
                               QStringLiteral("akronim"), QStringLiteral("zmodyfikowałeś dane świadczeniodawcy "),
                               QStringLiteral("czy zapisać nowego świadczeniodawcę "),
                               QStringLiteral("wprowadzony skrót nazwy świadczeniodawcy już istnieje"), QString()})
    {
        save.setEnabled(saveEnabled);
        QObject::connect(&save, &QAction::changed, [this] { saveEnabled = save.isEnabled(); });
        window.setWindowTitle(header);
        QObject::connect(&window, &QWidget::windowTitleChanged, [this](const QString &title) { header = title; });
        editor = std::make_unique<TestEditor>(*this, std::move(texts));
        QObject::connect(editor.get(), &TRecordEditor::ModeChanged, [this](bool newMode) { modes.push_back(newMode); });
        editor->SetColumns({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")}});
    }

    // The acronym control shows text.
    void Show(const QString &text)
    {
        typed = text;
        name.setText(text);
    }
    void Type(const QString &text)
    {
        Show(text);
        editor->NameChanged();
    }
    // The operator clicks a row of the grid.
    void ClickRow(int row)
    {
        grid.selectionModel()->setCurrentIndex(grid.model()->index(row, 0),
                                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    int GridRow() const { return grid.currentIndex().row(); }
};

TestEditor::TestEditor(EditorFixture &f, TRecordEditorTexts texts)
    : TRecordEditor(TSwiadcz::Instance(), {&f.grid, &f.save, &f.name, &f.window, nullptr, {}}, std::move(texts)), f(f)
{
}

void TestEditor::EnterData(qint64 id)
{
    auto &provider = TSwiadcz::Instance();
    LoadShownRecord(provider, id);
    if (f.unreadable.contains(id))
        throw Exception(QStringLiteral("odczyt nieudany"));
    f.Show(provider.akronim);
    NameChanged(); // filling a control runs its change handler
    f.entered << (id > 0 || !HasRows() ? f.typed : QStringLiteral("<zablokowany>"));
}
void TestEditor::NewData()
{
    if (f.newFails)
        throw Exception(QStringLiteral("brak schematu"));
    TSwiadcz::Instance().SetDefaults();
    f.Show(QString());
    f.entered << QStringLiteral("<nowy>");
}
void TestEditor::ControlsToRecord()
{
    if (f.controlsToRecord)
        f.controlsToRecord();
    else
        TSwiadcz::Instance().akronim = f.typed;
}

} // namespace

TEST(RecordEditor, ListKeepsItsRowByIdAndFollowsTheGrid)
{
    EditorFixture f;
    AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    AddProvider(QStringLiteral("Gamma"));

    f.editor->Reopen(beta);
    EXPECT_EQ(f.editor->CurrentId(), beta);
    EXPECT_EQ(f.GridRow(), 1);
    EXPECT_EQ(f.entered, QStringList{"Beta"});
    EXPECT_FALSE(f.saveEnabled); // entering a row leaves nothing to save
    EXPECT_EQ(f.grid.model()->headerData(0, Qt::Horizontal), QVariant(QStringLiteral("skrót nazwy")));

    f.ClickRow(2);
    EXPECT_EQ(f.editor->CurrentText(QStringLiteral("akronim")), QStringLiteral("Gamma"));
    EXPECT_EQ(f.entered.last(), QStringLiteral("Gamma"));

    f.editor->Reopen(9999); // an id that is gone: the first row
    EXPECT_EQ(f.editor->CurrentText(QStringLiteral("akronim")), QStringLiteral("Alfa"));
    EXPECT_EQ(f.GridRow(), 0);
}

TEST(RecordEditor, SaveReopensOnTheSavedRowAndNewModeLandsOnTheNewRecord)
{
    EditorFixture f;
    auto dialogs = ScriptedDialogs::Install();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    f.editor->Reopen(beta);

    f.Type(QStringLiteral("Zeta")); // now sorts last
    EXPECT_TRUE(f.saveEnabled);
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::Saved);
    EXPECT_EQ(StoredAkronim(beta), QStringLiteral("Zeta"));
    EXPECT_EQ(f.editor->CurrentId(), beta);
    EXPECT_EQ(f.GridRow(), 1);
    EXPECT_FALSE(f.saveEnabled);

    // The shared record moved elsewhere meanwhile (a preview): the save still writes the row.
    TSwiadcz::Instance().Load(alfa);
    f.Type(QStringLiteral("Eta"));
    f.editor->Save();
    EXPECT_EQ(StoredAkronim(beta), QStringLiteral("Eta"));
    EXPECT_EQ(StoredAkronim(alfa), QStringLiteral("Alfa"));

    // New record: header marked once, grid disabled; the save appends and lands on it.
    TSwiadcz::Instance().SetDefaults();
    TSwiadcz::Instance().SetId(0);
    f.editor->EnterNewMode();
    f.editor->EnterNewMode();
    EXPECT_EQ(f.header, QStringLiteral("Lista świadczeniodawców - nowy"));
    EXPECT_FALSE(f.grid.isEnabled());
    EXPECT_TRUE(f.editor->NewMode());
    f.Type(QStringLiteral("Delta"));
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::Saved);
    const qint64 delta = TSwiadcz::Instance().GetId();
    EXPECT_NE(delta, beta);
    EXPECT_EQ(StoredAkronim(delta), QStringLiteral("Delta"));
    EXPECT_EQ(f.editor->CurrentId(), delta);
    EXPECT_EQ(f.header, QStringLiteral("Lista świadczeniodawców"));
    EXPECT_TRUE(f.grid.isEnabled());
    EXPECT_FALSE(f.editor->NewMode());
    EXPECT_EQ(f.modes, (std::vector<bool>{false, false, true, true, false}));

    // Cancel drops the new record and enters the current row again.
    f.editor->EnterNewMode();
    f.Type(QStringLiteral("Omega"));
    f.editor->CancelNew();
    EXPECT_EQ(f.typed, QStringLiteral("Delta"));
    EXPECT_FALSE(f.saveEnabled);
    EXPECT_EQ(f.header, QStringLiteral("Lista świadczeniodawców"));
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST(RecordEditor, SaveFailuresAreReportedUnderNoWaitCursorAndTheRecordIsReloaded)
{
    // A scripted service that notes the cursor each message box was shown under.
    struct CursorDialogs : ScriptedDialogs
    {
        std::vector<bool> waitCursor;
        ModalResult MessageBox(const MessageRequest &request) override
        {
            waitCursor.push_back(QGuiApplication::overrideCursor() != nullptr);
            return ScriptedDialogs::MessageBox(request);
        }
    };
    EditorFixture f;
    auto owned = std::make_unique<CursorDialogs>();
    CursorDialogs &dialogs = *owned;
    auto previous = SetDialogService(std::move(owned));
    dialogs.AcceptPlainMessages();

    AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    f.editor->Reopen(beta);

    bool waitDuringSave = false;
    f.controlsToRecord = [&] {
        waitDuringSave =
            QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::BusyCursor;
        TSwiadcz::Instance().akronim = f.typed;
    };
    f.Type(QStringLiteral("alfa")); // another provider's acronym in other letter case
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::Duplicate);
    EXPECT_TRUE(waitDuringSave);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].request.text,
              QStringLiteral("wprowadzony skrót nazwy świadczeniodawcy już istnieje"));
    EXPECT_EQ(dialogs.Messages()[0].request.caption, QStringLiteral("Błąd"));
    EXPECT_EQ(dialogs.Messages()[0].request.icon, MsgIcon::Error);
    EXPECT_EQ(TSwiadcz::Instance().akronim, QStringLiteral("Beta")); // the shared record as stored
    EXPECT_EQ(f.typed, QStringLiteral("alfa"));                      // the input kept
    EXPECT_TRUE(f.saveEnabled);

    // Any other error: its text after the fixed lead-in; without a not-found message a missing
    // record is such an error too.
    f.controlsToRecord = [] { throw EValueNotFoundException(QStringLiteral("data_209.nazwa"), QStringLiteral("X")); };
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::Failed);
    ASSERT_EQ(dialogs.Messages().size(), 2u);
    EXPECT_EQ(dialogs.Messages()[1].request.text,
              QStringLiteral("wystąpił błąd zapisu, treść błędu:\r") +
                  QStringLiteral("nie można znaleźć rekordu o podanej wartości pola data_209.nazwa=X"));

    EXPECT_EQ(dialogs.waitCursor, (std::vector<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetDialogService(std::move(previous));
}

TEST(RecordEditor, NotFoundMessageWhenTheEditorHasOne)
{
    EditorFixture f({QStringLiteral("akronim"), {}, {}, QStringLiteral("duplikat"), QStringLiteral("nieznany")});
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    f.editor->Reopen(AddProvider(QStringLiteral("Alfa")));
    f.controlsToRecord = [] { throw EValueNotFoundException(QStringLiteral("data_203.akronim"), QStringLiteral("X")); };
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::NotFound);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("nieznany"));
}

TEST(RecordEditor, LeavingAChangedRowAsksAndTheRowChangeGoesOn)
{
    EditorFixture f;
    auto dialogs = ScriptedDialogs::Install();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    AddProvider(QStringLiteral("Gamma"));
    f.editor->Reopen(alfa);

    // Unchanged: no question.
    f.ClickRow(1);
    EXPECT_TRUE(dialogs->Messages().empty());

    // Changed, answered No: nothing stored, the move goes on.
    f.Type(QStringLiteral("Beta2"));
    dialogs->Answer(mbNo);
    f.ClickRow(2);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text,
              QStringLiteral("zmodyfikowałeś dane świadczeniodawcy Beta,\rczy zapisać zmiany ?"));
    EXPECT_EQ(dialogs->Messages()[0].request.caption, QStringLiteral("Pytanie"));
    EXPECT_EQ(dialogs->Messages()[0].request.buttons, mbYesNo);
    EXPECT_EQ(StoredAkronim(beta), QStringLiteral("Beta"));
    EXPECT_EQ(f.editor->CurrentText(QStringLiteral("akronim")), QStringLiteral("Gamma"));

    // Changed, answered Yes: stored (it now sorts first), and the move still reaches the row clicked.
    f.ClickRow(0);
    f.Type(QStringLiteral("Zulu"));
    dialogs->Answer(mbYes);
    f.ClickRow(1); // Beta
    EXPECT_EQ(StoredAkronim(alfa), QStringLiteral("Zulu"));
    EXPECT_EQ(f.editor->CurrentId(), beta);
    EXPECT_EQ(f.GridRow(), f.editor->Query()->RecNo());
    EXPECT_EQ(f.typed, QStringLiteral("Beta"));

    // A new record: its own question; the answer Yes appends it and new mode ends.
    TSwiadcz::Instance().SetDefaults();
    TSwiadcz::Instance().SetId(0);
    f.editor->EnterNewMode();
    f.Type(QStringLiteral("Nowy"));
    dialogs->Answer(mbYes);
    f.editor->LeaveData();
    EXPECT_EQ(dialogs->Messages().back().request.text, QStringLiteral("czy zapisać nowego świadczeniodawcę Nowy ?"));
    EXPECT_EQ(TSwiadcz::Instance().IdByAkronim(QStringLiteral("nowy")), TSwiadcz::Instance().GetId());
    EXPECT_FALSE(f.editor->NewMode());
    EXPECT_EQ(f.header, QStringLiteral("Lista świadczeniodawców"));
    EXPECT_EQ(f.editor->Model().rowCount(), 4);
}

TEST(RecordEditor, ASaveAskedForThatFailsKeepsTheRowAndTheEdit)
{
    EditorFixture f;
    auto dialogs = ScriptedDialogs::Install();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    AddProvider(QStringLiteral("Beta"));
    f.editor->Reopen(alfa);

    // A row change: the grid stays on the edited row.
    f.Type(QStringLiteral("Beta")); // taken
    dialogs->Answer(mbYes);
    dialogs->Answer(mbOK);
    f.ClickRow(1);
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("wprowadzony skrót nazwy świadczeniodawcy już istnieje"));
    EXPECT_EQ(f.editor->CurrentId(), alfa);
    EXPECT_EQ(f.GridRow(), 0);
    EXPECT_EQ(f.typed, QStringLiteral("Beta"));
    EXPECT_TRUE(f.saveEnabled);
    EXPECT_TRUE(f.editor->EditKept());

    // A new record stays one, so that a later save cannot land on the row shown.
    TSwiadcz::Instance().SetDefaults();
    TSwiadcz::Instance().SetId(0);
    f.editor->EnterNewMode();
    f.Type(QStringLiteral("alfa"));
    dialogs->Answer(mbYes);
    dialogs->Answer(mbOK);
    EXPECT_FALSE(f.editor->LeaveData());
    EXPECT_TRUE(f.editor->NewMode());
    EXPECT_FALSE(f.grid.isEnabled());
    EXPECT_EQ(f.header, QStringLiteral("Lista świadczeniodawców - nowy"));

    // Answered No: the row is left and nothing is kept.
    dialogs->Answer(mbNo);
    EXPECT_TRUE(f.editor->LeaveData());
    EXPECT_FALSE(f.editor->NewMode());
    EXPECT_FALSE(f.editor->EditKept());
    EXPECT_EQ(StoredAkronim(alfa), QStringLiteral("Alfa"));
}

TEST(RecordEditor, DeleteAsksAndLandsOnTheFirstRow)
{
    EditorFixture f;
    auto dialogs = ScriptedDialogs::Install();
    AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    f.editor->Reopen(beta);

    dialogs->Answer(mbNo);
    EXPECT_FALSE(f.editor->Delete(QStringLiteral("usunąć?")));
    EXPECT_EQ(StoredAkronim(beta), QStringLiteral("Beta"));

    // Refused while a profile names the provider: reported, the row and the input stay.
    TProfil profile;
    profile.SetDefaults();
    profile.nazwa = QStringLiteral("dr Nowak");
    profile.idSwiadcz = beta;
    profile.Save();
    f.Type(QStringLiteral("Beta2"));
    dialogs->Answer(mbYes);
    dialogs->Answer(mbOK);
    EXPECT_FALSE(f.editor->Delete(QStringLiteral("usunąć?")));
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("Nie można usunąć świadczeniodawcy, do którego należą profile"));
    EXPECT_EQ(f.editor->CurrentId(), beta);
    EXPECT_EQ(f.typed, QStringLiteral("Beta2"));
    EXPECT_TRUE(f.saveEnabled);
    profile.Delete();
    f.editor->SetSaveEnabled(false);

    dialogs->Answer(mbYes);
    EXPECT_TRUE(f.editor->Delete(QStringLiteral("usunąć?")));
    EXPECT_EQ(StoredAkronim(beta), QString());
    EXPECT_EQ(f.editor->CurrentText(QStringLiteral("akronim")), QStringLiteral("Alfa"));
    EXPECT_EQ(f.entered.last(), QStringLiteral("Alfa"));

    dialogs->Answer(mbYes);
    f.editor->Delete(QStringLiteral("usunąć?"));
    EXPECT_FALSE(f.editor->HasRows());
    EXPECT_EQ(f.editor->CurrentId(), 0);
    EXPECT_EQ(f.entered.last(), QString());                    // entering the empty list: the defaults
    EXPECT_FALSE(f.editor->Delete(QStringLiteral("usunąć?"))); // nothing to delete, nothing asked
}

TEST(RecordEditor, LocateStartingIgnoresLetterCase)
{
    EditorFixture f;
    AddProvider(QStringLiteral("Alfa"));
    AddProvider(QStringLiteral("Łódź Centrum"));
    AddProvider(QStringLiteral("Łomża"));
    f.editor->Reopen(0);

    EXPECT_TRUE(f.editor->LocateStarting(QStringLiteral("akronim"), QStringLiteral("łOM")));
    EXPECT_EQ(f.editor->CurrentText(QStringLiteral("akronim")), QStringLiteral("Łomża"));
    EXPECT_EQ(f.GridRow(), f.editor->Query()->RecNo());
    EXPECT_EQ(f.entered.last(), QStringLiteral("Łomża"));
    EXPECT_FALSE(f.editor->LocateStarting(QStringLiteral("akronim"), QStringLiteral("Beta")));
    EXPECT_EQ(f.editor->CurrentText(QStringLiteral("akronim")), QStringLiteral("Łomża"));
}

TEST(RecordEditor, AFailedRowEntryGoesBackToTheRowShownOrLocksTheControls)
{
    EditorFixture f;
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    AddProvider(QStringLiteral("Gamma"));
    f.editor->Reopen(alfa);

    // The failure is reported and the grid goes back: a save writes the row the controls show.
    f.unreadable = {beta};
    f.ClickRow(1);
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("odczyt nieudany"));
    EXPECT_EQ(f.GridRow(), 0);
    EXPECT_EQ(f.editor->CurrentId(), alfa);
    EXPECT_EQ(TSwiadcz::Instance().GetId(), alfa);
    EXPECT_EQ(f.entered, (QStringList{"Alfa", "Alfa"}));
    f.Type(QStringLiteral("Alfa2"));
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::Saved);
    EXPECT_EQ(StoredAkronim(alfa), QStringLiteral("Alfa2"));
    EXPECT_EQ(StoredAkronim(beta), QStringLiteral("Beta"));

    // No row to go back to (the one shown fails as well): the controls are emptied and locked,
    // nothing typed can be saved or asked about, until a row is entered.
    f.unreadable = {alfa, beta};
    f.editor->Reopen(beta);
    EXPECT_EQ(f.entered.last(), QStringLiteral("<zablokowany>"));
    EXPECT_EQ(TSwiadcz::Instance().GetId(), 0);
    f.Type(QStringLiteral("Beta2"));
    EXPECT_FALSE(f.saveEnabled);
    dialogs->Clear();
    EXPECT_EQ(f.editor->Save(), TRecordEditor::TSaveResult::Failed);
    EXPECT_TRUE(f.editor->LeaveData());
    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_EQ(StoredAkronim(beta), QStringLiteral("Beta"));
    f.ClickRow(2);
    EXPECT_EQ(f.entered.last(), QStringLiteral("Gamma"));
    f.Type(QStringLiteral("Gamma2"));
    EXPECT_TRUE(f.saveEnabled);
}

TEST(RecordEditor, NewLeavesTheEditedRowFirst)
{
    EditorFixture f;
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    AddProvider(QStringLiteral("Beta"));
    f.editor->Reopen(alfa);

    // Nothing edited: no question; the new record has id 0 and nothing to save yet.
    EXPECT_TRUE(f.editor->New());
    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_TRUE(f.editor->NewMode());
    EXPECT_EQ(TSwiadcz::Instance().GetId(), 0);
    EXPECT_EQ(f.entered.last(), QStringLiteral("<nowy>"));
    EXPECT_FALSE(f.saveEnabled);
    f.editor->CancelNew();

    // An edit whose save was asked for and failed stays, and no new record begins.
    f.Type(QStringLiteral("Beta"));
    dialogs->Answer(mbYes);
    EXPECT_FALSE(f.editor->New());
    EXPECT_EQ(dialogs->Messages()[0].request.text,
              QStringLiteral("zmodyfikowałeś dane świadczeniodawcy Alfa,\rczy zapisać zmiany ?"));
    EXPECT_FALSE(f.editor->NewMode());
    EXPECT_EQ(f.typed, QStringLiteral("Beta"));
    EXPECT_TRUE(f.editor->EditKept());

    // Answered No: the edit is dropped and the new record begins.
    dialogs->Answer(mbNo);
    EXPECT_TRUE(f.editor->New());
    EXPECT_TRUE(f.editor->NewMode());
    EXPECT_EQ(StoredAkronim(alfa), QStringLiteral("Alfa"));

    // A new record that cannot be shown is reported and the row is entered again.
    f.editor->CancelNew();
    f.newFails = true;
    dialogs->Clear();
    EXPECT_FALSE(f.editor->New());
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("brak schematu"));
    EXPECT_FALSE(f.editor->NewMode());
    EXPECT_EQ(f.header, QStringLiteral("Lista świadczeniodawców"));
    EXPECT_EQ(f.typed, QStringLiteral("Alfa"));
}
