/*
 * Drives the page that edits profiles and their pools of prescription numbers, on a temporary
 * database with the ini file and registry given paths in a temporary folder. The ProfilesPage
 * fixture builds the page and scripts every message box, input box, file dialog and child window
 * through the dialogs object. It reads the two grids and the editor controls by object name. The
 * profile being edited lives in the shared TProfil instance, so tests load one into it before Open
 * and read stored values back through a separate TProfil. The tests cover the editor's enabling,
 * the questions asked before an edit is left, deletion, search and order, pool commands, the
 * provider list, the XML import, layout, and reading only the grid rows in view.
 */
#include "app/profiles/bkPagePulaNumerow.h"
#include "app/profiles/bkPoolCommands.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkPula.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/bkConfig.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "tests/support/PageFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

namespace {

// Every pool number in these tests is built on this template, so a serial alone names a number.
const QString kTemplate = QStringLiteral("071234567800000000008");

QString Number(std::int64_t serial)
{
    return BuildRecipeNumber(kTemplate, serial);
}

// Relies on AddPoolByHand leaving the new pool in the shared TPula instance. That instance is then
// marked printed with a fixed print time when asked, saved, and its id returned.
qint64 AddPool(qint64 idProfil, std::int64_t from, std::int64_t to, bool printed = false)
{
    AddPoolByHand(idProfil, Number(from), Number(to), QStringLiteral("opis %1").arg(from));
    auto &pool = TPula::Instance();
    if (printed) {
        pool.printed = true;
        // A fixed time lets the grid's print-time column be compared as literal text.
        pool.timePrint = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
        pool.Save();
    }
    return pool.GetId();
}

// Between a grid and its model: the rows whose texts the grid reads.
class TReadRows : public QIdentityProxyModel
{
public:
    // Notes each row whose display text the grid asks for, then passes the call through unchanged.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            Rows.insert(index.row());
        return QIdentityProxyModel::data(index, role);
    }
    // Mutable because data() is const. An ordered set makes rbegin() the lowest row read on
    // screen, which the viewport test compares with the last visible row.
    mutable std::set<int> Rows;
};

struct ProfilesPage : PageFixture<TPagePulaNumerow>
{
    TempDatabase db;
    QTemporaryDir dir;
    // Both redirects point into the temporary folder, which QTemporaryDir removes when the fixture
    // is destroyed.
    IniFileRedirect ini{dir.filePath(QStringLiteral("bralkorpro.ini"))};
    RegistryRedirect registry{dir.filePath(QStringLiteral("rejestr.ini"))};
    // Id of the single provider that SetUp adds; profiles made by the tests refer to it.
    qint64 provider = 0;

    void SetUp() override
    {
        // Plain message boxes are answered automatically, and LastMessage then reads what they
        // said.
        dialogs->AcceptPlainMessages();
        provider = AddProvider(QStringLiteral("POZ Zdrowie"));
    }
    void Open()
    {
        MakePage(QSize(820, 560));
        // Any reload the page asks of its shell rebuilds the profile grid. The shell also counts
        // reloads, which the import tests check.
        shell.onReload = [this] { page->LoadProfileGrid(); };
        // PrepareShow must run before ShowPage so the grids and editor are filled from the
        // database before the page appears.
        page->PrepareShow();
        ShowPage();
    }
    QAbstractButton *Button(const char *name) const { return Child<QAbstractButton>(name); }
    QLineEdit *Edit(const char *name) const { return Child<QLineEdit>(name); }
    QTableView *Profiles() const { return Child<QTableView>("GProfil"); }
    QTableView *Pools() const { return Child<QTableView>("GPula"); }
    QString Header() const { return Child<QLabel>("CaptionProfil")->text(); }
    QString Cell(QTableView *grid, int row, int column) const
    {
        return grid->model()->index(row, column).data().toString();
    }
    // Reads the stored row through its own TProfil, so the shared instance the page edits is left
    // where it is.
    static QString StoredName(qint64 id)
    {
        TProfil other;
        other.Load(id);
        return other.nazwa;
    }
};

} // namespace

TEST_F(ProfilesPage, EmptyTableDisablesTheEditorUntilNewProfile)
{
    Open();
    EXPECT_FALSE(Child<QWidget>("EdProfilNazwa")->isEnabled());
    EXPECT_FALSE(Button("BPulaDodaj")->isEnabled());
    EXPECT_FALSE(Button("BProfilZapisz")->isEnabled());
    // Adding a pool with no profile in the table is refused with a warning whose caption is
    // checked, not left to fail later.
    page->APulaDodajRecznieExecute();
    EXPECT_EQ(LastMessage(), QStringLiteral("Proszę wprowadzić profil lekarza"));
    EXPECT_EQ(dialogs->Messages().back().request.caption, QStringLiteral("Uwaga"));

    // New enables the editor, swaps import and New for Cancel, and preselects the settings named
    // by the current TUstawienia instance.
    Button("BProfilNowy")->click();
    EXPECT_TRUE(Child<QWidget>("EdProfilNazwa")->isEnabled());
    EXPECT_EQ(Header(), QStringLiteral("Profile lekarzy/pielęgniarek - nowy"));
    EXPECT_FALSE(Button("BProfilAnuluj")->isHidden());
    EXPECT_TRUE(Button("BProfilWczytaj")->isHidden() && Button("BProfilNowy")->isHidden());
    EXPECT_EQ(Child<QComboBox>("CBProfilUstaw")->currentText(), TUstawienia::Instance().Nazwa);
    // A new profile that is not yet saved is also refused for adding a pool; it needs an id first.
    page->APulaDodajRecznieExecute();
    EXPECT_EQ(LastMessage(), QStringLiteral("Proszę zapisać profil lekarza"));

    // Esc on the main window drops the new profile as "&Anuluj" does.
    ASSERT_TRUE(page->Editing());
    // CancelEdit is what Esc on the main window calls, and it leaves the same state as the Cancel
    // button below.
    page->CancelEdit();
    EXPECT_FALSE(page->Editing());
    EXPECT_TRUE(Button("BProfilAnuluj")->isHidden());
    Button("BProfilNowy")->click();
    Button("BProfilAnuluj")->click();
    EXPECT_EQ(Header(), QStringLiteral("Profile lekarzy/pielęgniarek"));
    EXPECT_FALSE(Child<QWidget>("EdProfilNazwa")->isEnabled());
}

TEST_F(ProfilesPage, NewProfileSavedWithItsProviderMatchedWithoutCase)
{
    Open();
    Button("BProfilNowy")->click();
    // A name of spaces only counts as empty: the save button stays disabled, and calling the save
    // action directly still gives the empty-name message.
    Edit("EdProfilNazwa")->setText(QStringLiteral("   "));
    EXPECT_FALSE(Button("BProfilZapisz")->isEnabled());
    page->AProfilZapiszExecute();
    EXPECT_EQ(LastMessage(), QStringLiteral("nazwa profilu nie może być pusta"));

    Edit("EdProfilNazwa")->setText(QStringLiteral("dr Kowalski"));
    EXPECT_TRUE(Button("BProfilZapisz")->isEnabled());
    Button("BProfilZapisz")->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("wybierz świadczeniodawcę dla profilu"));

    // A provider name matching no provider is refused, and the editor stays in new-profile mode
    // with its texts.
    Edit("CBProfilSwiadcz")->setText(QStringLiteral("POZ Zdrowia"));
    Button("BProfilZapisz")->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("nieznany świadczeniodawca, spróbuj skorzystać z listy (klawisz F2)"));
    EXPECT_EQ(Header(), QStringLiteral("Profile lekarzy/pielęgniarek - nowy"));

    // The provider is matched without regard to case, so the lower-case text resolves to the
    // provider added in SetUp.
    Edit("CBProfilSwiadcz")->setText(QStringLiteral("poz zdrowie"));
    Edit("EdProfilDaneId")->setText(QStringLiteral("Jan Kowalski"));
    Child<QComboBox>("CBProfilDrDaneId")->setCurrentIndex(3);
    Button("BProfilZapisz")->click();
    EXPECT_EQ(Header(), QStringLiteral("Profile lekarzy/pielęgniarek"));
    ASSERT_EQ(Profiles()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(Profiles(), 0, 1), QStringLiteral("POZ Zdrowie"));
    TProfil stored;
    stored.Load(TProfil::Instance().GetId());
    EXPECT_EQ(stored.idSwiadcz, provider);
    // A new profile is stored with settings id 1, the settings preselected when New was clicked.
    EXPECT_EQ(stored.idUstaw, 1);
    EXPECT_EQ(stored.daneId, QStringLiteral("Jan Kowalski"));
    EXPECT_EQ(stored.drDaneId, 3);
    // Right after a save nothing is changed, so the save button is disabled again.
    EXPECT_FALSE(Button("BProfilZapisz")->isEnabled());

    Button("BProfilNowy")->click();
    Edit("EdProfilNazwa")->setText(QStringLiteral("dr Kowalski"));
    Edit("CBProfilSwiadcz")->setText(QStringLiteral("POZ Zdrowie"));
    Button("BProfilZapisz")->click();
    // A second profile with a name already stored is refused; the typed name stays, and the
    // profile grid remains disabled while the edit is open.
    EXPECT_EQ(LastMessage(), QStringLiteral("profil o tej nazwie już istnieje"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("dr Kowalski"));
    EXPECT_FALSE(Profiles()->isEnabled());
}

TEST_F(ProfilesPage, EditorShowsAndStoresEachFieldInItsOwnControl)
{
    // Each row pairs a control's object name with a member pointer into TProfil, so one loop
    // checks that a field is shown and one checks that it is stored in the same control.
    const struct
    {
        const char *control;
        QString TProfil::*field;
        QString stored;
        QString typed;
    } texts[] = {{"EdProfilNazwa", &TProfil::nazwa, "Adamski", "Adamska"},
                 {"EdProfilPesel", &TProfil::pesel, "80010112345", "81020223456"},
                 {"EdProfilDaneId", &TProfil::daneId, "Jan Adamski", "Ewa Adamska"},
                 {"EdProfilDaneId1", &TProfil::daneId1, "internista", "pediatra"},
                 {"EdProfilDaneId2", &TProfil::daneId2, "1234567", "7654321"},
                 {"EdProfilNrTelefonu", &TProfil::nrtelefonu, "600100200", "700200300"}};
    const struct
    {
        const char *control;
        int TProfil::*field;
        int stored;
        int typed;
    } lists[] = {{"CBProfilDrDaneId", &TProfil::drDaneId, 3, 2},
                 {"CBProfilDrDaneId1", &TProfil::drDaneId1, 1, 0},
                 {"CBProfilDrDaneId2", &TProfil::drDaneId2, 2, 1},
                 {"CBProfilDrNrTelefonu", &TProfil::drnrtelefonu, 0, 1}};
    TProfil profile;
    profile.SetDefaults();
    profile.idSwiadcz = provider;
    profile.idUstaw = 1;
    for (const auto &t : texts)
        profile.*t.field = t.stored;
    for (const auto &l : lists)
        profile.*l.field = l.stored;
    // Saved directly before Open, so the page opens with this profile as the only row and in the
    // editor.
    profile.Save();
    Open();

    for (const auto &t : texts) {
        EXPECT_EQ(Edit(t.control)->text(), t.stored) << t.control;
        Edit(t.control)->setText(t.typed);
    }
    for (const auto &l : lists) {
        EXPECT_EQ(Child<QComboBox>(l.control)->currentIndex(), l.stored) << l.control;
        Child<QComboBox>(l.control)->setCurrentIndex(l.typed);
    }
    // The save must write every typed value into the same row and leave the provider as it was.
    Button("BProfilZapisz")->click();

    TProfil stored;
    stored.Load(profile.GetId());
    for (const auto &t : texts)
        EXPECT_EQ(stored.*t.field, t.typed) << t.control;
    for (const auto &l : lists)
        EXPECT_EQ(stored.*l.field, l.typed) << l.control;
    EXPECT_EQ(stored.idSwiadcz, provider);
}

TEST_F(ProfilesPage, ChangedProfileIsSavedIntoItsOwnRowOnlyWhenAnsweredYes)
{
    const qint64 first = AddProfile(QStringLiteral("Adamski"), provider);
    const qint64 second = AddProfile(QStringLiteral("Zieliński"), provider);
    TProfil::Instance().Load(first);
    Open();

    Edit("EdProfilNazwa")->setText(QStringLiteral("Adamski-Nowak"));
    // Answering No to the question on leaving keeps the first profile as stored and loads the
    // second into the editor.
    dialogs->Answer(mbNo);
    Profiles()->selectRow(1);
    EXPECT_EQ(StoredName(first), QStringLiteral("Adamski"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Zieliński"));

    Edit("EdProfilNazwa")->setText(QStringLiteral("Zieliński-Wrona"));
    // Something else moves the shared profile meanwhile (a preview, an import).
    TProfil::Instance().Load(first);
    dialogs->Answer(mbYes);
    Profiles()->selectRow(0);
    // The question names the profile being left, the one whose edit is pending, not the row being
    // moved to.
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("zmieniłeś ustawienia w profilu Zieliński,\rczy zapisać zmiany ?"));
    EXPECT_EQ(StoredName(second), QStringLiteral("Zieliński-Wrona"));
    EXPECT_EQ(StoredName(first), QStringLiteral("Adamski"));

    // The import asks first, too.
    Edit("EdProfilNazwa")->setText(QStringLiteral("Adamski-Kos"));
    dialogs->Answer(mbYes);
    // Yes to the question saves before the file dialog, and an empty file answer cancels the
    // import, so no reload is asked.
    dialogs->AnswerFile(QString());
    Button("BProfilWczytaj")->click();
    EXPECT_EQ(StoredName(first), QStringLiteral("Adamski-Kos"));
    EXPECT_EQ(shell.reloads, 0);
}

TEST_F(ProfilesPage, TitleClickAndNewProfileAskBeforeAnEditIsLeft)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    AddProfile(QStringLiteral("Zieliński"), provider);
    TProfil::Instance().Load(id);
    const struct
    {
        const char *path;
        std::function<void(ProfilesPage &)> leave;
    } paths[] = {{"title click", [](ProfilesPage &f) { f.Profiles()->horizontalHeader()->sectionClicked(1); }},
                 {"new profile", [](ProfilesPage &f) { f.Button("BProfilNowy")->click(); }}};
    for (const auto &p : paths) {
        for (const ModalResult answer : {mbNo, mbYes}) {
            SCOPED_TRACE(testing::Message() << p.path << (answer == mbYes ? " / Yes" : " / No"));
            // Each path and answer gets its own typed name, so a saved value can be told from one
            // saved in an earlier round.
            const QString typed = QStringLiteral("Adamski %1 %2").arg(QString::fromLatin1(p.path)).arg(int(answer));
            // Read before Open because a Yes in an earlier round has already changed the stored
            // name.
            const QString stored = StoredName(id);
            Open();
            ASSERT_EQ(Edit("EdProfilNazwa")->text(), stored);
            Edit("EdProfilNazwa")->setText(typed);
            // Cleared so exactly one question can be counted for this leave.
            dialogs->Clear();
            dialogs->Answer(answer);
            p.leave(*this);
            ASSERT_EQ(dialogs->Messages().size(), 1u);
            EXPECT_EQ(LastMessage(),
                      QStringLiteral("zmieniłeś ustawienia w profilu %1,\rczy zapisać zmiany ?").arg(stored));
            EXPECT_EQ(StoredName(id), answer == mbYes ? typed : stored);
            // A title click reloads the grid in its new order on the stored row, leaving nothing
            // to save; New leaves an empty editor in new mode, which is then cancelled.
            if (p.path == std::string_view("title click")) {
                // The grid in its new order shows the row as stored, nothing left to save.
                EXPECT_EQ(Edit("EdProfilNazwa")->text(), StoredName(id));
                EXPECT_FALSE(Button("BProfilZapisz")->isEnabled());
            } else {
                EXPECT_EQ(Edit("EdProfilNazwa")->text(), QString());
                EXPECT_EQ(Header(), QStringLiteral("Profile lekarzy/pielęgniarek - nowy"));
                page->CancelEdit();
            }
            TProfil::Instance().Load(id);
            // The shared instance is reset and the page destroyed so the next round opens a fresh
            // page on the same profile.
            page.reset();
        }
    }
}

TEST_F(ProfilesPage, EditDeclinedBeforeACancelledImportIsDropped)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    AddProfile(QStringLiteral("Zieliński"), provider);
    TProfil::Instance().Load(id);
    Open();
    Edit("EdProfilNazwa")->setText(QStringLiteral("Adamski-Kos"));
    // No drops the edit and the empty file answer cancels the import; the editor goes back to the
    // stored name with nothing left to save.
    dialogs->Answer(mbNo);
    dialogs->AnswerFile(QString());
    Button("BProfilWczytaj")->click();
    EXPECT_EQ(StoredName(id), QStringLiteral("Adamski"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Adamski"));
    EXPECT_FALSE(Button("BProfilZapisz")->isEnabled());
    // Nothing is left to ask about (an unexpected question fails the test).
    dialogs->Clear();
    Profiles()->selectRow(1);
    page->AProfilNowyExecute();
    EXPECT_TRUE(dialogs->Messages().empty());
    page->CancelEdit();

    // An edit whose save fails (a name already taken) stays as typed, and no import starts
    // (an unexpected file dialog would fail the test).
    Profiles()->selectRow(0);
    Edit("EdProfilNazwa")->setText(QStringLiteral("Zieliński"));
    dialogs->Answer(mbYes);
    // Yes starts a save that fails on the taken name, and OK closes the error. The import is then
    // abandoned and the typed name kept.
    dialogs->Answer(mbOK);
    Button("BProfilWczytaj")->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("profil o tej nazwie już istnieje"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Zieliński"));
    EXPECT_EQ(StoredName(id), QStringLiteral("Adamski"));
}

TEST_F(ProfilesPage, AProfileThatCannotBeShownLeavesTheEditorOnTheProfileItShows)
{
    const qint64 anna = AddProfile(QStringLiteral("Anna"), provider);
    const qint64 bogdan = AddProfile(QStringLiteral("Bogdan"), provider);
    AddPool(bogdan, 1, 10);
    // The profile's provider is pointed at an id with no row, so loading that profile raises the
    // not-found error.
    Connection().Exec(QStringLiteral("UPDATE data_202 SET idSwiadcz=999 WHERE nazwa='Bogdan'"));
    TProfil::Instance().Load(anna);
    Open();

    // The error is shown and the grid goes back to Anna, so that her save stays hers.
    Profiles()->selectRow(1);
    EXPECT_EQ(LastMessage(), QStringLiteral("nie można znaleźć rekordu o podanej wartości pola data_203.id=999"));
    // After the error the grid's current row goes back to the profile still in the editor, so the
    // save below writes that profile and leaves the other untouched.
    EXPECT_EQ(Profiles()->currentIndex().row(), 0);
    Edit("EdProfilNazwa")->setText(QStringLiteral("Anna Kowalska"));
    Button("BProfilZapisz")->click();
    EXPECT_EQ(StoredName(anna), QStringLiteral("Anna Kowalska"));
    EXPECT_EQ(StoredName(bogdan), QStringLiteral("Bogdan"));

    // Opened on Bogdan, with no profile shown before: the editor is empty and locked, his pools
    // are not listed, and a new profile can still be made.
    page.reset();
    // SetId marks the broken profile as current without loading it, so the page opens on a row it
    // cannot show.
    TProfil::Instance().SetId(bogdan);
    Open();
    EXPECT_EQ(Cell(Profiles(), Profiles()->currentIndex().row(), 0), QStringLiteral("Bogdan"));
    // The editor stays empty and locked, delete is disabled and no pools are listed. Typing into
    // the name does not enable save, yet New still unlocks the editor.
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QString());
    EXPECT_FALSE(Edit("EdProfilNazwa")->isEnabled());
    EXPECT_FALSE(Button("BProfilUsun")->isEnabled());
    EXPECT_EQ(Pools()->model()->rowCount(), 0);
    Edit("EdProfilNazwa")->setText(QStringLiteral("Anna"));
    EXPECT_FALSE(Button("BProfilZapisz")->isEnabled());
    Button("BProfilNowy")->click();
    EXPECT_TRUE(Edit("EdProfilNazwa")->isEnabled());
    page->CancelEdit();
    EXPECT_EQ(StoredName(bogdan), QStringLiteral("Bogdan"));
}

TEST_F(ProfilesPage, DeleteAsksAndAProfileWithPoolsIsRefused)
{
    const qint64 kept = AddProfile(QStringLiteral("Adamski"), provider);
    AddPool(kept, 1, 10);
    AddProfile(QStringLiteral("Borowski"), provider);
    TProfil::Instance().Load(kept);
    Open();

    dialogs->Answer(mbYes);
    Button("BProfilUsun")->click();
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("Jesteś pewien, że chcesz usunąć profil Adamski ?"));
    // The delete is confirmed first and only then refused, because pools belong to this profile;
    // both rows remain.
    EXPECT_EQ(LastMessage(), QStringLiteral("Nie można usunąć profilu, do którego należą pule numerów"));
    EXPECT_EQ(Profiles()->model()->rowCount(), 2);

    Profiles()->selectRow(1);
    dialogs->Answer(mbYes);
    Button("BProfilUsun")->click();
    // The profile without pools is deleted, and the editor moves to the remaining row.
    EXPECT_EQ(Profiles()->model()->rowCount(), 1);
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Adamski"));
}

TEST_F(ProfilesPage, SearchAndOrder)
{
    for (const char *name : {"Adamski", "Malinowski", "Zięba"})
        AddProfile(QString::fromUtf8(name), provider);
    Open();
    ASSERT_EQ(Profiles()->model()->rowCount(), 3);
    Edit("EdProfilFind")->setText(QStringLiteral("ma"));
    // Search moves the editor to the first name matching the typed text without regard to case;
    // text matching nothing leaves the current profile shown.
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Malinowski"));
    Edit("EdProfilFind")->setText(QStringLiteral("x"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Malinowski"));

    Profiles()->horizontalHeader()->sectionClicked(0);
    // The click on the name title gives descending order; the rows move, but the editor keeps the
    // same profile, and search then works in the new order.
    EXPECT_EQ(page->ProfileOrder(), QStringLiteral("nazwa DESC"));
    EXPECT_EQ(Cell(Profiles(), 0, 0), QStringLiteral("Zięba"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Malinowski"));
    Edit("EdProfilFind")->setText(QStringLiteral("zi"));
    EXPECT_EQ(Edit("EdProfilNazwa")->text(), QStringLiteral("Zięba"));
}

TEST_F(ProfilesPage, PrintedAndUnprintedPools)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    AddPool(id, 1, 10);
    AddPool(id, 11, 30, true);
    AddPool(AddProfile(QStringLiteral("Inny"), provider), 31, 40);
    TProfil::Instance().Load(id);
    Open();

    // Only this profile's unprinted pool is listed: its count is 10 for serials 1 to 10 and its
    // print-time column is empty.
    ASSERT_EQ(Pools()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(Pools(), 0, 0), Number(1));
    EXPECT_EQ(Cell(Pools(), 0, 2), QStringLiteral("10"));
    EXPECT_EQ(Cell(Pools(), 0, 4), QString());
    EXPECT_TRUE(Button("BPulaUsun")->isEnabled());

    // The printed button switches the grid to printed pools: serials 11 to 30 give a count of 20,
    // with the fixed print time shown.
    Button("BPulaDruk")->click();
    ASSERT_EQ(Pools()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(Pools(), 0, 0), Number(11));
    EXPECT_EQ(Cell(Pools(), 0, 2), QStringLiteral("20"));
    EXPECT_EQ(Cell(Pools(), 0, 4), QStringLiteral("2024-05-06 07:08:09"));

    // Editing the description of a printed pool keeps it printed; cancelling stores nothing.
    dialogs->AnswerInput(QStringLiteral("gabinet 3"));
    page->mnuEdytujOpisClick();
    EXPECT_EQ(Cell(Pools(), 0, 6), QStringLiteral("gabinet 3"));
    EXPECT_EQ(Cell(Pools(), 0, 4), QStringLiteral("2024-05-06 07:08:09"));
    // A cancelled input box (nullopt) stores nothing, so the description set just before remains.
    dialogs->AnswerInput(std::nullopt);
    page->mnuEdytujOpisClick();
    EXPECT_EQ(Cell(Pools(), 0, 6), QStringLiteral("gabinet 3"));

    dialogs->Answer(mbYes);
    Button("BPulaUsun")->click();
    EXPECT_EQ(Pools()->model()->rowCount(), 0);
    // With the grid empty there is nothing to delete, so the delete button is disabled.
    EXPECT_FALSE(Button("BPulaUsun")->isEnabled());
}

TEST_F(ProfilesPage, APoolStoredPastThirtyTwoBitIdsTakesItsCommands)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    // The pool id is moved to 3,000,000,000, above the largest signed 32-bit int, 2,147,483,647,
    // so the commands must carry ids in 64 bits.
    Connection().Exec(QStringLiteral("UPDATE data_201 SET id=3000000000 WHERE id=?"), {AddPool(id, 1, 10)});
    TProfil::Instance().Load(id);
    Open();

    ASSERT_EQ(Pools()->model()->rowCount(), 1);
    dialogs->AnswerInput(QStringLiteral("gabinet 3"));
    page->mnuEdytujOpisClick();
    EXPECT_EQ(Cell(Pools(), 0, 6), QStringLiteral("gabinet 3"));
    dialogs->Answer(mbYes);
    Button("BPulaUsun")->click();
    EXPECT_EQ(Pools()->model()->rowCount(), 0);
}

TEST_F(ProfilesPage, PoolTitlesOrderTheGridExceptTheComputedCount)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    AddPool(id, 1, 10);
    AddPool(id, 11, 15);
    TProfil::Instance().Load(id);
    Open();
    QHeaderView *titles = Pools()->horizontalHeader();
    const auto firstStarts = [&] { return Cell(Pools(), 0, 0); };

    // The first click on the start title orders ascending and the second descending, so the pool
    // at serial 11 comes first.
    titles->sectionClicked(0);
    EXPECT_EQ(firstStarts(), Number(1));
    titles->sectionClicked(0);
    EXPECT_EQ(firstStarts(), Number(11));
    titles->sectionClicked(2); // the count keeps the order it had
    EXPECT_EQ(firstStarts(), Number(11));
    titles->sectionClicked(6);
    // The description column sorts as text, and "opis 1" is a prefix of "opis 11", so it comes
    // first.
    EXPECT_EQ(firstStarts(), Number(1)); // "opis 1" before "opis 11"
}

TEST_F(ProfilesPage, SplitIntoPartsFromThePoolMenu)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    AddPool(id, 1, 10);
    TProfil::Instance().Load(id);
    Open();

    const struct
    {
        std::optional<QString> answer;
        const char16_t *message;
    } refused[] = {{QStringLiteral(""), u"Proszę wpisać liczbę"},
                   {std::nullopt, u"Proszę wpisać liczbę"},
                   {QStringLiteral("trzy"), u"Proszę wpisać poprawną liczbę"},
                   {QStringLiteral("10"), u"Proszę podać liczbę mniejszą od obecnego rozmiaru puli"}};
    // Empty and cancelled answers, a non-number and a size not below the pool's 10 numbers are
    // each refused with their own message, and the single row remains.
    for (const auto &c : refused) {
        dialogs->Clear();
        dialogs->AnswerInput(c.answer);
        page->mnuPodzielpoXreceptClick();
        EXPECT_EQ(LastMessage(), QString::fromUtf16(c.message));
        EXPECT_EQ(Pools()->model()->rowCount(), 1);
    }
    dialogs->Clear();
    dialogs->AnswerInput(QStringLiteral("1"));
    page->mnuPodzielpoXreceptClick();
    EXPECT_TRUE(dialogs->Messages().empty());
    EXPECT_EQ(Pools()->model()->rowCount(), 1);

    // Parts of 3 from 10 numbers give 3 + 3 + 3 + 1, four rows. Each keeps the description and the
    // kind 5 in column 5. The counts are sorted because the row order is not fixed.
    dialogs->AnswerInput(QStringLiteral("3"));
    page->mnuPodzielpoXreceptClick();
    ASSERT_EQ(Pools()->model()->rowCount(), 4);
    QStringList counts;
    for (int row = 0; row < 4; ++row) {
        counts << Cell(Pools(), row, 2);
        EXPECT_EQ(Cell(Pools(), row, 6), QStringLiteral("opis 1"));
        EXPECT_EQ(Cell(Pools(), row, 5), QStringLiteral("5"));
    }
    counts.sort();
    EXPECT_EQ(counts, (QStringList{"1", "3", "3", "3"}));
}

TEST_F(ProfilesPage, PoolAddedByHandAndSplitInTwoThroughTheirWindows)
{
    const qint64 id = AddProfile(QStringLiteral("Adamski"), provider);
    TProfil::Instance().Load(id);
    Open();

    // The scripted add-pool window is filled with serials 1 to 10 and a description and then
    // confirmed with its OK button.
    dialogs->AnswerDialog(QStringLiteral("FormAddPool"), [](QDialog &window) {
        window.findChild<QLineEdit *>(QStringLiteral("EdStarting"))->setText(Number(1));
        window.findChild<QLineEdit *>(QStringLiteral("EdEnding"))->setText(Number(10));
        window.findChild<QLineEdit *>(QStringLiteral("EditOpis"))->setText(QStringLiteral("gabinet"));
        window.findChild<QAbstractButton *>(QStringLiteral("BOk"))->click();
    });
    Button("BPulaDodaj")->click();
    ASSERT_EQ(Pools()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(Pools(), 0, 2), QStringLiteral("10"));
    EXPECT_EQ(Cell(Pools(), 0, 6), QStringLiteral("gabinet"));

    // Cancelled: nothing changes; accepted as proposed: two halves with the description.
    dialogs->AnswerDialog(QStringLiteral("FormDzieleniePuli"), {}, false);
    page->mnuPodzielNa2Click();
    EXPECT_EQ(Pools()->model()->rowCount(), 1);
    dialogs->AnswerDialog(QStringLiteral("FormDzieleniePuli"));
    page->mnuPodzielNa2Click();
    ASSERT_EQ(Pools()->model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(Pools(), row, 2), QStringLiteral("5"));
        EXPECT_EQ(Cell(Pools(), row, 6), QStringLiteral("gabinet"));
    }

    // A pool of one number is refused before anything is deleted.
    AddPool(id, 50, 50);
    // The pool of one number is added straight to the database, so the grid is reloaded by hand
    // and its row found by its count of 1.
    page->LoadPoolGrid();
    int single = -1;
    for (int row = 0; row < Pools()->model()->rowCount(); ++row)
        if (Cell(Pools(), row, 2) == QStringLiteral("1"))
            single = row;
    ASSERT_GE(single, 0);
    Pools()->selectRow(single);
    // A single number is refused with the too-small message before anything is deleted, so all 3
    // rows remain.
    page->mnuPodzielNa2Click();
    EXPECT_EQ(LastMessage(), QStringLiteral("Pula zbyt mała, by ją dzielić"));
    EXPECT_EQ(Pools()->model()->rowCount(), 3);

    dialogs->AnswerDialog(QStringLiteral("FormAddPool"), {}, false);
    // The info command opens the add-pool window, and cancelling it changes nothing.
    page->mnuInfoPulaClick();
    EXPECT_EQ(Pools()->model()->rowCount(), 3);
}

TEST_F(ProfilesPage, ProviderChosenFromTheListWithF2)
{
    AddProvider(QStringLiteral("Szpital"));
    AddProfile(QStringLiteral("Adamski"), provider);
    Open();
    ASSERT_EQ(Edit("CBProfilSwiadcz")->text(), QStringLiteral("POZ Zdrowie"));

    // The scripted provider list selects the second provider's row, and the dialog is then
    // accepted.
    dialogs->AnswerDialog(QStringLiteral("FormSwiadcz"), [](QDialog &window) {
        auto *grid = window.findChild<QTableView *>(QStringLiteral("Grid"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == QStringLiteral("Szpital"))
                grid->selectRow(row);
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    // F2 on the provider field opens the list; the chosen name replaces the text and enables
    // saving.
    QApplication::sendEvent(Edit("CBProfilSwiadcz"), &f2);
    EXPECT_EQ(Edit("CBProfilSwiadcz")->text(), QStringLiteral("Szpital"));
    EXPECT_TRUE(Button("BProfilZapisz")->isEnabled());

    dialogs->AnswerDialog(QStringLiteral("FormSwiadcz"), {}, false);
    Child<QAbstractButton>("BProfilSwiadcz")->click();
    EXPECT_EQ(Edit("CBProfilSwiadcz")->text(), QStringLiteral("Szpital"));

    dialogs->AnswerDialog(QStringLiteral("FormSwiadcz"));
    page->wiadczeniodawcy1Click();
    dialogs->AnswerDialog(QStringLiteral("FormControlSum"));
    page->mnuSumaKontrolnaFormClick();
    // Four windows in all: the list via F2, via the button, via the menu, and the control-sum
    // window.
    EXPECT_EQ(dialogs->DialogsShown().size(), 4);
}

TEST_F(ProfilesPage, ImportReloadsTheGridsAndThenRemembersTheFolder)
{
    const QString key = QStringLiteral("Software\\Bralkor Pro");
    // A previous import folder is stored first, so the test can see when it is replaced.
    WriteMachineRegString(key, QStringLiteral("xmzdir"), QStringLiteral("/poprzedni/"));
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("pule.xml"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BK_TEST_DATA_DIR "/import/2018_swiadczeniodawca.xml"), path));
    Open();
    QString folderAtReload;
    // Records the stored folder at the moment of the reload, before the page writes the new one.
    shell.onReload = [&] {
        folderAtReload = ReadMachineRegString(key, QStringLiteral("xmzdir"));
        page->LoadProfileGrid();
    };

    dialogs->AnswerFile(path);
    dialogs->AnswerDialog(QStringLiteral("FormPulaImportXml"), {}, false);
    // Cancelling the import window neither reloads nor changes the stored folder.
    Button("BProfilWczytaj")->click();
    EXPECT_EQ(shell.reloads, 0);
    EXPECT_EQ(ReadMachineRegString(key, QStringLiteral("xmzdir")), QStringLiteral("/poprzedni/"));

    dialogs->AnswerFile(path);
    dialogs->AnswerDialog(QStringLiteral("FormPulaImportXml"), [](QDialog &window) {
        window.findChild<QAbstractButton *>(QStringLiteral("BImport"))->click();
    });
    Button("BProfilWczytaj")->click();
    EXPECT_EQ(shell.reloads, 1);
    EXPECT_EQ(folderAtReload, QStringLiteral("/poprzedni/"));
    // After a completed import the shell reloads once while the old folder is still stored; only
    // then is the file's folder written, with a trailing slash.
    EXPECT_EQ(ReadMachineRegString(key, QStringLiteral("xmzdir")), files.path() + QLatin1Char('/'));
    EXPECT_GT(Profiles()->model()->rowCount(), 0);
    EXPECT_GT(Pools()->model()->rowCount(), 0);
}

TEST_F(ProfilesPage, EditorScrollsOnASmallPageAndKeepsEveryControlWhole)
{
    AddProfile(QStringLiteral("Żółć"), provider);
    Open();
    page->resize(560, 400); // what the main window gives the page at its minimum size
    page->show();
    QCoreApplication::processEvents();
    auto *panel = Child<QWidget>("PanelProfil");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isAncestorOf(Edit("EdProfilNazwa")));
    // Every visible line edit, combo box and label in the editor panel must be at least its
    // minimum size hint or minimum size, so nothing is cut off at the smallest page size.
    for (QWidget *control : panel->findChildren<QWidget *>()) {
        if (!control->isVisibleTo(page.get()) ||
            !(qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) ||
              qobject_cast<QLabel *>(control)))
            continue;
        const QSize least = control->minimumSizeHint().expandedTo(control->minimumSize());
        EXPECT_GE(control->width(), least.width()) << control->objectName().toStdString();
        EXPECT_GE(control->height(), least.height()) << control->objectName().toStdString();
    }
}

TEST_F(ProfilesPage, ProfileListTakesItsShareOfTheWidthAndShowsNamesFromTheirStart)
{
    AddProfile(QStringLiteral("Aleksandra Wiśniewska-Żółkiewska, specjalista chorób wewnętrznych"), provider);
    for (const QSize size : {QSize(560, 400), QSize(820, 560), QSize(1600, 1000)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        Open();
        page->resize(size);
        page->show();
        QCoreApplication::processEvents();
        page->LoadProfileGrid();
        // At each size the profile grid takes at least a quarter of the page width, e.g. 140
        // pixels of 560, and is not scrolled away from the start of the names.
        EXPECT_GE(Profiles()->width(), size.width() / 4);
        EXPECT_EQ(Profiles()->columnViewportPosition(0), 0);
        // Both titles whole, the sorted one with its indicator, whichever column is sorted.
        QHeaderView *titles = Profiles()->horizontalHeader();
        QFont bold = titles->font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // A title fits when its column is at least the bold title text plus both header margins,
        // plus the sort-indicator size on the sorted column.
        const int margins = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin);
        const int indicator = titles->style()->pixelMetric(QStyle::PM_HeaderMarkSize);
        for (const int sorted : {0, 1}) {
            if (sorted == 1)
                titles->sectionClicked(1);
            ASSERT_EQ(titles->sortIndicatorSection(), sorted);
            EXPECT_EQ(Profiles()->columnViewportPosition(0), 0);
            for (const int column : {0, 1})
                EXPECT_GE(
                    Profiles()->columnWidth(column),
                    metrics.horizontalAdvance(Profiles()->model()->headerData(column, Qt::Horizontal).toString()) +
                        margins + (column == sorted ? indicator : 0))
                    << sorted << " " << column;
        }
        if (size.width() > 1000) {
            // Given room, the names take the larger share.
            EXPECT_GT(Profiles()->columnWidth(0), Profiles()->columnWidth(1));
        }
        page.reset();
    }
}

TEST_F(ProfilesPage, PoolGridReadsOnlyTheRowsInViewOnEitherTab)
{
    // Two profiles of 2,000 pools each.
    constexpr int kPools = 2000;
    const qint64 first = AddProfile(QStringLiteral("Adamski"), provider);
    const qint64 second = AddProfile(QStringLiteral("Borowski"), provider);
    Connection().StartTransaction();
    // The 4,000 pools go in within one transaction; the first half belong to the first profile and
    // the second half to the other, each pool spanning ten serials.
    for (int i = 0; i < 2 * kPools; ++i)
        Connection().Exec(QStringLiteral("INSERT INTO data_201 (idProfil, start, stop, printed, rodzaj, opis) "
                                         "VALUES (?, ?, ?, 0, 5, 'gabinet')"),
                          {i < kPools ? first : second, Number(10 * i + 1), Number(10 * i + 10)});
    Connection().Commit();
    TProfil::Instance().Load(first);
    Open();
    page->show();
    QCoreApplication::processEvents();
    auto *tabs = Child<QTabWidget>("PCProfil");
    ASSERT_EQ(tabs->currentIndex(), 0); // "ustawienia profilu"
    TReadRows reads;
    // The proxy is put between the pool grid and its model so every row the grid reads is
    // recorded.
    reads.setSourceModel(Pools()->model());
    Pools()->setModel(&reads);

    // A row change while the pool tab is hidden reads none of its rows.
    Profiles()->selectRow(1);
    ASSERT_EQ(TProfil::Instance().GetId(), second);
    ASSERT_EQ(Pools()->model()->rowCount(), kPools);
    EXPECT_EQ(reads.Rows.size(), 0u);

    // Shown, and loaded while shown, the grid reads the rows in its viewport and sizes its
    // columns from them.
    for (const int row : {1, 0}) {
        SCOPED_TRACE(row);
        if (row == 0)
            Profiles()->selectRow(row);
        else
            tabs->setCurrentIndex(1);
        QCoreApplication::processEvents();
        ASSERT_FALSE(reads.Rows.empty());
        // Showing the pool tab, or reloading while it is shown, reads only rows in the viewport:
        // the last row read lies no lower than the row at the viewport's bottom edge.
        EXPECT_LE(*reads.Rows.rbegin(), Pools()->rowAt(Pools()->viewport()->height()));
        // Column widths are taken from the rows read, so the first column is at least as wide as a
        // pool number.
        EXPECT_GE(Pools()->columnWidth(0), Pools()->fontMetrics().horizontalAdvance(Number(1)));
        reads.Rows.clear();
    }
}
