/*
 * Runs the page that edits profiles and each profile's number pools. A TProfileEditor, a
 * TRecordEditor over the shared TProfil record, drives the profile grid and calls back into the
 * page. It opens its query in m_profileOrder, shows a row through ShowProfile, starts a new
 * profile through NewProfileToControls and copies the controls into the record through
 * ProfileFields. ShowProfile fills the editor and loads that profile's pool grid, filtered by the
 * printed switch. Every pool command acts on the pool grid's current row and ends by reloading the
 * grid, so it shows what was stored.
 */
#include "app/profiles/bkPagePulaNumerow.h"

#include "app/common/bkEditFields.h"
#include "app/common/bkGuard.h"
#include "app/common/bkMainShell.h"
#include "app/common/bkPageParts.h"
#include "app/common/bkRecordEditor.h"
#include "app/import/bkImportAction.h"
#include "app/profiles/bkPoolCommands.h"
#include "app/profiles/bkPoolGrid.h"
#include "app/profiles/bkPoolPageDialogs.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkPula.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/bkConfig.h"
#include "engine/util/vmStrProc.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The first field an order names, without its direction ("nazwa DESC, akronim" -> "nazwa").
QString FirstOrderField(const QString &order)
{
    // An empty order gives an empty field, which EdProfilFindChange replaces with "nazwa".
    return TrimBlanks(order.section(QLatin1Char(','), 0, 0)).section(QLatin1Char(' '), 0, 0);
}

// The provider by its acronym: the shared provider is loaded (its defaults for none).
const TFieldConverter kProviderByAkronim{
    [](const QVariant &id, const QWidget &) {
        // Showing the field loads the shared provider record, so each display overwrites whatever
        // that record held before.
        auto &provider = TSwiadcz::Instance();
        if (id.toLongLong() <= 0) {
            provider.SetDefaults();
            return QString();
        }
        provider.Load(id.toLongLong());
        return provider.akronim;
    },
    [](const QString &akronim) { return QVariant(TSwiadcz::Instance().IdByAkronim(akronim)); }};
// The scheme by its name: the shared scheme is loaded (scheme 1 for none).
const TFieldConverter kSchemeByName{
    [](const QVariant &id, const QWidget &) {
        auto &scheme = TUstawienia::Instance();
        scheme.Load(id.toLongLong() <= 0 ? 1 : id.toLongLong());
        return scheme.Nazwa;
    },
    [](const QString &name) { return QVariant(TUstawienia::Instance().IdByName(name)); }};

// The profile's fields as the editor shows them, each named once. The lookups come first: a
// provider or scheme that does not exist stops before any other field is taken.
std::array<TEditField<TProfil>, 12> ProfileFields(const Ui::TPagePulaNumerow &form)
{
    // The array is built anew on each call, and the same order serves ConnectChanges,
    // FieldsToControls and ControlsToFields.
    return {{
        {form.CBProfilSwiadcz, &TProfil::idSwiadcz, &kProviderByAkronim},
        {form.CBProfilUstaw, &TProfil::idUstaw, &kSchemeByName},
        {form.EdProfilNazwa, &TProfil::nazwa},
        {form.EdProfilPesel, &TProfil::pesel},
        {form.EdProfilDaneId, &TProfil::daneId},
        {form.EdProfilDaneId1, &TProfil::daneId1},
        {form.EdProfilDaneId2, &TProfil::daneId2},
        {form.EdProfilNrTelefonu, &TProfil::nrtelefonu},
        {form.CBProfilDrDaneId, &TProfil::drDaneId},
        {form.CBProfilDrDaneId1, &TProfil::drDaneId1},
        {form.CBProfilDrDaneId2, &TProfil::drDaneId2},
        {form.CBProfilDrNrTelefonu, &TProfil::drnrtelefonu},
    }};
}

} // namespace

TPagePulaNumerow::TPagePulaNumerow(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setupUi(this);
    // The profile list keeps a third of the page's width, the editor the rest.
    SplitterProfil->setStretchFactor(0, 1);
    SplitterProfil->setStretchFactor(1, 2);
    // The pool grid wraps GPula and is parented to the page, which frees it with the page.
    m_pools = new TPoolGrid(*GPula, this);
    ConnectControls();
    SetupEditor();
}

TPagePulaNumerow::~TPagePulaNumerow()
{
    // The editor's list and the pool grid's query are closed before the child widgets they use are
    // destroyed.
    CloseGrids();
}

// --- wiring

void TPagePulaNumerow::AddCommand(const QString &name, QAbstractButton *button, void (TPagePulaNumerow::*handler)())
{
    // The handler runs inside Guarded, just as the signal handlers wired through ConnectGuarded
    // do.
    MakeCommand(this, name, button, [this, handler] { Guarded([&] { (this->*handler)(); }); });
}

void TPagePulaNumerow::ConnectControls()
{
    QHeaderView *titles = GProfil->horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setSortIndicatorShown(true);
    // The initial indicator, ascending on the first column, matches the initial order "nazwa".
    titles->setSortIndicator(0, Qt::AscendingOrder);
    ConnectGuarded(titles, &QHeaderView::sectionClicked, this, [this](int column) { GProfilOrderChanged(column); });
    ConnectGuarded(EdProfilFind, &QLineEdit::textChanged, this, [this](const QString &) { EdProfilFindChange(); });
    AddCommand(QStringLiteral("AProfilNowy"), BProfilNowy, &TPagePulaNumerow::AProfilNowyExecute);
    AddCommand(QStringLiteral("AProfilUsun"), BProfilUsun, &TPagePulaNumerow::AProfilUsunExecute);
    AddCommand(QStringLiteral("AProfilAnuluj"), BProfilAnuluj, &TPagePulaNumerow::AProfilAnulujExecute);
    AddCommand(QStringLiteral("AProfilZapisz"), BProfilZapisz, &TPagePulaNumerow::AProfilZapiszExecute);
    AddCommand(QStringLiteral("APulaPobierzXMZ"), BProfilWczytaj, &TPagePulaNumerow::APulaPobierzXMZExecute);

    // The editor: any change may enable saving; F2 or the list button picks the provider.
    ConnectChanges(ProfileFields(*this), this, [this] { profilOnChangeData(); });
    // The filter catches F2 in this field. eventFilter turns it into AProfilSwiadczExecute.
    CBProfilSwiadcz->installEventFilter(this);
    AddCommand(QStringLiteral("AProfilSwiadcz"), BProfilSwiadcz, &TPagePulaNumerow::AProfilSwiadczExecute);

    // The pools: the switch printed / not printed, the commands and the grid's popup menu.
    ConnectGuarded(BPulaNieDruk, &QPushButton::clicked, this, [this](bool) { BPulaNieDrukClick(); });
    ConnectGuarded(BPulaDruk, &QPushButton::clicked, this, [this](bool) { BPulaDrukClick(); });
    AddCommand(QStringLiteral("APulaDodajRecznie"), BPulaDodaj, &TPagePulaNumerow::APulaDodajRecznieExecute);
    AddCommand(QStringLiteral("APulaUsun"), BPulaUsun, &TPagePulaNumerow::APulaUsunExecute);
    ConnectGuarded(GPula->horizontalHeader(), &QHeaderView::sectionClicked, this,
                   [this](int column) { GPulaOrderChanged(column); });
    PMPodzialPuli = new QMenu(this);
    PMPodzialPuli->setObjectName(QStringLiteral("PMPodzialPuli"));
    const std::pair<QAction *, void (TPagePulaNumerow::*)()> items[] = {
        {mnuPodzielNa2, &TPagePulaNumerow::mnuPodzielNa2Click},
        {mnuPodzielpoXrecept, &TPagePulaNumerow::mnuPodzielpoXreceptClick},
        {mnuInfoPula, &TPagePulaNumerow::mnuInfoPulaClick},
        {mnuEdytujOpis, &TPagePulaNumerow::mnuEdytujOpisClick}};
    for (const auto &[action, handler] : items) {
        // The split items come first, then a separator, then the info and description items.
        if (action == mnuInfoPula)
            PMPodzialPuli->addSeparator();
        PMPodzialPuli->addAction(action);
        ConnectGuarded(action, &QAction::triggered, this, [this, handler](bool) { (this->*handler)(); });
    }
    // The request gives a position in viewport coordinates, so it is mapped from the viewport to
    // place the menu at the click.
    connect(GPula, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PMPodzialPuli->popup(GPula->viewport()->mapToGlobal(at)); });
}

// The profile list's editor; its steps are the page's.
class TPagePulaNumerow::TProfileEditor final : public TRecordEditor
{
public:
    explicit TProfileEditor(TPagePulaNumerow &page)
        : TRecordEditor(TProfil::Instance(),
                        {page.GProfil,
                         page.BProfilZapisz,
                         page.EdProfilNazwa,
                         page.CaptionProfil,
                         page.BProfilAnuluj,
                         {page.BProfilNowy, page.BProfilUsun, page.Bevel2, page.BProfilWczytaj}},
                        TRecordEditorTexts{QStringLiteral("nazwa"), QStringLiteral("zmieniłeś ustawienia w profilu "),
                                           QStringLiteral("czy zapisać nowy profil "),
                                           QStringLiteral("profil o tej nazwie już istnieje"),
                                           QStringLiteral("nieznany świadczeniodawca, spróbuj skorzystać z listy "
                                                          "(klawisz F2)")},
                        &page),
          m_page(page)
    {
    }

protected:
    std::unique_ptr<TSqlQuery> OpenQuery(qint64 id) override
    {
        // The query uses the page's current order, so a Reopen after GProfilOrderChanged shows the
        // rows sorted the new way.
        return TProfil::Instance().QueryList(id, m_page.m_profileOrder);
    }
    void EnterData(qint64 id) override { m_page.ShowProfile(id); }
    void NewData() override { m_page.NewProfileToControls(); }
    // The fields are taken in ProfileFields' order, lookups first.
    void ControlsToRecord() override { ControlsToFields(TProfil::Instance(), ProfileFields(m_page)); }

private:
    TPagePulaNumerow &m_page;
};

void TPagePulaNumerow::SetupEditor()
{
    m_editor = new TProfileEditor(*this);
    m_editor->SetColumns({{QStringLiteral("nazwa"), QStringLiteral("nazwa profilu")},
                          {QStringLiteral("akronim"), QStringLiteral("świadczeniodawca")}});
    // The names take the two thirds of the width the acronyms leave (eventFilter), so that the
    // grid never scrolls sideways and the names show from their start. The grid is wide enough
    // for both titles whole, the sorted one with its indicator.
    QHeaderView *titles = GProfil->horizontalHeader();
    titles->setStretchLastSection(false);
    titles->setSectionResizeMode(0, QHeaderView::Stretch);
    // The indicator is hidden to measure the bare titles, then shown again, so the difference in
    // the first title's hint is the indicator's room. For example, 80 without and 92 with gives
    // 12.
    titles->setSortIndicatorShown(false);
    const int namesTitleWidth = titles->sectionSizeHint(0);
    m_acronymTitleWidth = titles->sectionSizeHint(1);
    titles->setSortIndicatorShown(true);
    m_sortIndicatorWidth = titles->sectionSizeHint(0) - namesTitleWidth;
    // The minimum width fits both bare titles, one indicator, both frame sides and a vertical
    // scroll bar.
    GProfil->setMinimumWidth(namesTitleWidth + m_acronymTitleWidth + m_sortIndicatorWidth + 2 * GProfil->frameWidth() +
                             GProfil->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, GProfil));
    // Every resize of the viewport refits the acronyms' column in eventFilter.
    GProfil->viewport()->installEventFilter(this);
    ConnectGuarded(titles, &QHeaderView::sortIndicatorChanged, this,
                   [this](int, Qt::SortOrder) { FitProfileColumns(); });
}

// --- the profile list and its rows

void TPagePulaNumerow::PrepareShow()
{
    QStringList names;
    TUstawienia::Instance().ListNames(names, true);
    {
        // The blocker keeps clearing and refilling the scheme list from counting as an edit that
        // would enable saving.
        const QSignalBlocker block(CBProfilUstaw);
        CBProfilUstaw->clear();
        CBProfilUstaw->addItems(names);
    }
    DisableSave();
    LoadProfileGrid();
}

void TPagePulaNumerow::LoadProfileGrid()
{
    // The list reopens at the profile the shared record holds, so the same profile stays selected
    // where it still exists.
    m_editor->Reopen(TProfil::Instance().GetId());
}

void TPagePulaNumerow::CloseGrids()
{
    if (m_editor)
        m_editor->CloseList();
    m_pools->Close();
}

qint64 TPagePulaNumerow::ProfileId() const
{
    return m_editor->ShownId();
}

void TPagePulaNumerow::ShowProfile(qint64 id)
{
    LoadShownRecord(TProfil::Instance(), id);
    // Id 0 or below leaves the editor and pool commands disabled, though the fields are still
    // filled from the record.
    EnableProfileEditor(id > 0);
    ProfileToControls();
    // The pools are loaded for the shown id, filtered by whether the printed switch is checked.
    m_pools->Load(id, BPulaDruk->isChecked());
    profilTestButtons();
    BProfilWczytaj->setEnabled(true);
}

void TPagePulaNumerow::ShowFirstTab()
{
    PCProfil->setCurrentIndex(0);
}

void TPagePulaNumerow::ProfileToControls()
{
    FieldsToControls(TProfil::Instance(), ProfileFields(*this));
}

void TPagePulaNumerow::EnableProfileEditor(bool enabled)
{
    TSProfil->setEnabled(enabled);
    TSPula->setEnabled(enabled);
    BProfilUsun->setEnabled(enabled);
    BPulaDodaj->setEnabled(enabled);
    BPulaUsun->setEnabled(enabled);
}

void TPagePulaNumerow::profilOnChangeData()
{
    // Saving needs a non-blank name and either an existing row to save over or a new profile in
    // progress.
    m_editor->SetSaveEnabled(!IsEmptyStr(EdProfilNazwa->text()) && (m_editor->HasRows() || m_editor->NewMode()));
}

void TPagePulaNumerow::EdProfilFindChange()
{
    // Typing searches in the first field the grid is sorted by, so the match lands where the sort
    // puts it.
    const QString field = FirstOrderField(m_profileOrder);
    m_editor->LocateStarting(field.isEmpty() ? QStringLiteral("nazwa") : field, EdProfilFind->text());
}

void TPagePulaNumerow::GProfilOrderChanged(int column)
{
    const auto &columns = m_editor->Model().Columns();
    // A click outside the editor's columns, such as a column of the model not listed there, is
    // ignored.
    if (column < 0 || column >= columns.size())
        return;
    // The grid is loaded again in its new order: an unsaved edit is dealt with first.
    OnLeaveData();
    m_profileOrder = NextOrder(m_profileOrder, columns[column].field);
    GProfil->horizontalHeader()->setSortIndicator(
        column, m_profileOrder.endsWith(QStringLiteral(" DESC")) ? Qt::DescendingOrder : Qt::AscendingOrder);
    LoadProfileGrid();
}

// --- profile commands

void TPagePulaNumerow::AProfilZapiszExecute()
{
    // Both checks run before Save, so an empty name or provider never reaches the record.
    if (IsEmptyStr(EdProfilNazwa->text())) {
        ShowErrorBox(QStringLiteral("nazwa profilu nie może być pusta"));
        EdProfilNazwa->setFocus();
        return;
    }
    if (IsEmptyStr(CBProfilSwiadcz->text())) {
        ShowErrorBox(QStringLiteral("wybierz świadczeniodawcę dla profilu"));
        CBProfilSwiadcz->setFocus();
        return;
    }
    // Each outcome moves the focus to the control to correct: the provider when it was not found,
    // the name when it duplicates another.
    switch (m_editor->Save()) {
    case TRecordEditor::TSaveResult::Saved:
        GProfil->setFocus();
        break;
    case TRecordEditor::TSaveResult::NotFound:
        CBProfilSwiadcz->setFocus();
        break;
    case TRecordEditor::TSaveResult::Duplicate:
        EdProfilNazwa->setFocus();
        break;
    case TRecordEditor::TSaveResult::Failed:
        break;
    }
}

void TPagePulaNumerow::AProfilNowyExecute()
{
    m_editor->New();
}

void TPagePulaNumerow::NewProfileToControls()
{
    // The shared profile record is reset first, so the controls and the pool grid start from the
    // defaults rather than the last profile shown.
    TProfil::Instance().SetDefaults();
    ProfileToControls();
    LoadPoolGrid();
    PCProfil->setCurrentIndex(0);
    BProfilWczytaj->setEnabled(false);
    EnableProfileEditor(true);
    profilTestButtons();
    // The name is cleared after ProfileToControls, which fills it from the defaulted record.
    EdProfilNazwa->clear();
    EdProfilNazwa->setFocus();
}

void TPagePulaNumerow::AProfilAnulujExecute()
{
    CancelEdit();
}

void TPagePulaNumerow::AProfilUsunExecute()
{
    // Nothing is deleted while the list is empty or while a new profile has not been saved.
    if (!m_editor->HasRows() || m_editor->NewMode())
        return;
    m_editor->Delete(QStringLiteral("Jesteś pewien, że chcesz usunąć profil %1 ?")
                         .arg(m_editor->CurrentText(QStringLiteral("nazwa"))));
}

void TPagePulaNumerow::AProfilSwiadczExecute()
{
    Guarded([this] {
        const auto chosen = RunProviderList(m_shell.Window(), true, CBProfilSwiadcz->text());
        // A cancelled list leaves the typed provider as it was.
        if (chosen)
            CBProfilSwiadcz->setText(*chosen);
    });
}

bool TPagePulaNumerow::eventFilter(QObject *watched, QEvent *event)
{
    // The resize is not consumed, so the viewport still handles it after the column is refitted.
    if (watched == GProfil->viewport() && event->type() == QEvent::Resize)
        FitProfileColumns();
    // F2 in the provider field opens the provider list.
    if (watched == CBProfilSwiadcz && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        AProfilSwiadczExecute();
        // Returning true keeps F2 from reaching the field.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TPagePulaNumerow::FitProfileColumns()
{
    const bool sorted = GProfil->horizontalHeader()->sortIndicatorSection() == 1;
    // The acronyms take a third of the viewport, but never less than their title, plus the
    // indicator when they are sorted. With a title of 70 and an indicator of 12: a 300-wide
    // viewport gives 100, a 200-wide one gives 82. The stretched names column takes the rest.
    GProfil->setColumnWidth(
        1, std::max(GProfil->viewport()->width() / 3, m_acronymTitleWidth + (sorted ? m_sortIndicatorWidth : 0)));
}

void TPagePulaNumerow::wiadczeniodawcy1Click()
{
    Guarded([this] { RunProviderList(m_shell.Window(), false, QString()); });
}

void TPagePulaNumerow::mnuSumaKontrolnaFormClick()
{
    Guarded([this] { RunControlSum(m_shell.Window()); });
}

// --- pools

void TPagePulaNumerow::LoadPoolGrid()
{
    // A new, unsaved profile has id 0, so the grid is loaded for profile 0.
    m_pools->Load(ProfileId(), BPulaDruk->isChecked());
}

void TPagePulaNumerow::profilTestButtons()
{
    // Deleting a pool is enabled only while the grid has a row.
    BPulaUsun->setEnabled(m_pools->RowCount() > 0);
}

void TPagePulaNumerow::PoolsChanged()
{
    LoadPoolGrid();
    profilTestButtons();
}

void TPagePulaNumerow::GPulaOrderChanged(int column)
{
    // The grid reloads only when OrderBy reports that the click changed its order.
    if (m_pools->OrderBy(column))
        LoadPoolGrid();
}

void TPagePulaNumerow::BPulaNieDrukClick()
{
    Guarded([this] { PoolsChanged(); });
}

void TPagePulaNumerow::BPulaDrukClick()
{
    // Both switch buttons reload the same way, and the reload reads whichever state BPulaDruk now
    // has.
    BPulaNieDrukClick();
}

void TPagePulaNumerow::APulaDodajRecznieExecute()
{
    // A pool needs a saved profile id, so a new profile must be saved first and an empty list
    // refuses too.
    if (m_editor->NewMode()) {
        ShowWarningBox(QStringLiteral("Proszę zapisać profil lekarza"));
        return;
    }
    if (!m_editor->HasRows()) {
        ShowWarningBox(QStringLiteral("Proszę wprowadzić profil lekarza"));
        return;
    }
    Guarded([this] {
        const auto input = RunNewPool(m_shell.Window());
        if (!input)
            return;
        // The pool is stored under the shown profile's id before the grid reloads.
        AddPoolByHand(ProfileId(), input->start, input->stop, input->opis);
        PoolsChanged();
    });
}

void TPagePulaNumerow::APulaUsunExecute()
{
    TPoolGrid::TRow row;
    // The question is asked only when there is a current row, and declining leaves everything
    // untouched.
    if (!m_pools->Current(row) || !AskQuestion(QStringLiteral("Czy na pewno chcesz usunąć pulę ?")))
        return;
    Guarded([&] {
        auto &pool = TPula::Instance();
        // The shared pool record is pointed at the row's id and deleted through it.
        pool.SetId(row.id);
        pool.Delete();
        PoolsChanged();
    });
}

void TPagePulaNumerow::mnuPodzielNa2Click()
{
    TPoolGrid::TRow row;
    if (!m_pools->Current(row))
        return;
    Guarded([&] {
        const auto parts = RunPoolSplit(m_shell.Window(), row.start, row.stop);
        if (!parts)
            return;
        // The original pool's id is passed with the two parts, so they replace it and keep its
        // profile and description.
        ReplacePoolByParts(row.id, ProfileId(), row.opis, {parts->first, parts->second});
        PoolsChanged();
    });
}

void TPagePulaNumerow::mnuPodzielpoXreceptClick()
{
    TPoolGrid::TRow row;
    if (!m_pools->Current(row))
        return;
    // Cancelling the prompt answers its empty default.
    const QString answer = Dialogs()
                               .InputBox(QStringLiteral("Podział na równe częsci"),
                                         QStringLiteral("Ile recept ma byc w jednej puli?"), QString())
                               .value_or(QString());
    Guarded([&] {
        int size = 0;
        // An empty answer from a cancelled prompt still goes through CheckPartSize. A result
        // without a message returns silently.
        const TPartSizeAnswer checked = CheckPartSize(answer, RecipeCountInRange(row.start, row.stop), size);
        if (checked != TPartSizeAnswer::Split) {
            if (!PartSizeMessage(checked).isEmpty())
                ShowWarningBox(PartSizeMessage(checked));
            return;
        }
        // Each part gets the chosen size from SplitIntoParts and replaces the original pool, which
        // keeps its description.
        ReplacePoolByParts(row.id, ProfileId(), row.opis, SplitIntoParts(row.start, row.stop, size));
        PoolsChanged();
    });
}

void TPagePulaNumerow::mnuEdytujOpisClick()
{
    TPoolGrid::TRow row;
    if (!m_pools->Current(row))
        return;
    // Cancelling the prompt answers its default, the description as it is.
    const QString answer =
        Dialogs()
            .InputBox(QStringLiteral("Opis puli"), QStringLiteral("Wpisz opis do tej puli"), row.opis)
            .value_or(row.opis);
    // An unchanged answer, including a cancelled prompt, stores nothing.
    if (answer == row.opis)
        return;
    Guarded([&] {
        SetPoolDescription(row.id, answer);
        // Only the grid reloads, because the pool count is unchanged and the delete button keeps
        // its state.
        LoadPoolGrid();
    });
}

void TPagePulaNumerow::mnuInfoPulaClick()
{
    TPoolGrid::TRow row;
    if (!m_pools->Current(row))
        return;
    Guarded([&] {
        auto &pool = TPula::Instance();
        // Defaults come first so that fields the row does not carry are not left over from the
        // record's previous use.
        pool.SetDefaults();
        pool.SetId(row.id);
        pool.start = row.start;
        pool.stop = row.stop;
        pool.opis = row.opis;
        pool.rodzaj = row.rodzaj;
        pool.idProfil = ProfileId();
        RunPoolInfo(m_shell.Window(), pool);
    });
}

// --- import

void TPagePulaNumerow::APulaPobierzXMZExecute()
{
    // Unsaved edits of the profile editor are dealt with before the import moves the grids. An
    // edit whose save failed stays as typed and nothing is imported; an edit declined is dropped,
    // the row entered again from the database.
    if (!OnLeaveData())
        return;
    Guarded([this] {
        // The folder is remembered only once the grids show what the import stored.
        std::optional<std::array<QString, 3>> folder;
        // The callback only records the folder. Writing it waits until the import has stored and
        // the grids have reloaded.
        const bool stored = ImportPoolFile(m_shell.Window(), ReadMachineRegString,
                                           [&folder](const QString &key, const QString &name, const QString &value) {
                                               folder = std::array<QString, 3>{key, name, value};
                                           });
        if (!stored)
            return;
        // The shell reloads the grids before the folder is written, so a failing reload leaves the
        // remembered folder as it was.
        m_shell.ReloadGrids();
        if (folder)
            WriteMachineRegString((*folder)[0], (*folder)[1], (*folder)[2]);
    });
}
