#include "app/profiles/bkPagePulaNumerow.h"

#include "app/common/bkMainShell.h"
#include "app/common/bkPageParts.h"
#include "app/common/bkQueryModel.h"
#include "app/common/bkRecordEditor.h"
#include "app/import/bkImportAction.h"
#include "app/profiles/bkPoolCommands.h"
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

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>
#include <optional>

namespace {

const QString kHeader = QStringLiteral("Profile lekarzy/pielęgniarek");

QLineEdit *MakeEdit(const QString &objectName, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

QComboBox *MakeList(const QString &objectName, const QStringList &items, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->addItems(items);
    return list;
}

QPushButton *MakeButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

QStringList PrintChoices()
{
    return {QStringLiteral("nie"), QStringLiteral("pieczątka"), QStringLiteral("nad datami"),
            QStringLiteral("nad datami + pieczątka")};
}

// The first field an order names, without its direction ("nazwa DESC, akronim" -> "nazwa").
QString FirstOrderField(const QString &order)
{
    return TrimBlanks(order.section(QLatin1Char(','), 0, 0)).section(QLatin1Char(' '), 0, 0);
}

// A click on a column title orders by that field, and a second click reverses the order.
QString NextOrder(const QString &current, const QString &field)
{
    return current == field ? field + QStringLiteral(" DESC") : field;
}

const QList<TQueryColumn> &PoolColumns()
{
    static const QList<TQueryColumn> columns{
        {QStringLiteral("start"), QStringLiteral("nr początkowy")},
        {QStringLiteral("stop"), QStringLiteral("nr końcowy")},
        {QStringLiteral("ile"), QStringLiteral("liczba recept"),
         [](TDataSet &row) {
             return QString::number(RecipeCountInRange(row.FieldByName(QStringLiteral("start")).AsString(),
                                                       row.FieldByName(QStringLiteral("stop")).AsString()));
         }},
        {QStringLiteral("timeimport"), QStringLiteral("data wczytania"),
         [](TDataSet &row) { return PoolDateText(row.FieldByName(QStringLiteral("timeimport")).AsDateTime()); }},
        {QStringLiteral("timeprint"), QStringLiteral("data wydruku"),
         [](TDataSet &row) { return PoolDateText(row.FieldByName(QStringLiteral("timeprint")).AsDateTime()); }},
        {QStringLiteral("rodzaj"), QStringLiteral("Rodzaj")},
        {QStringLiteral("opis"), QStringLiteral("Opis")},
    };
    return columns;
}
constexpr int kPoolCountColumn = 2;
constexpr int kPoolKindColumn = 5;

} // namespace

TPagePulaNumerow::TPagePulaNumerow(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PPulaNumerow"));
    BuildControls();
    SetupEditor();
}

TPagePulaNumerow::~TPagePulaNumerow()
{
    CloseGrids();
}

// --- building

void TPagePulaNumerow::BuildControls()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    CaptionProfil = MakeHeaderPanel(QStringLiteral("CaptionProfil"), kHeader, this);
    page->addWidget(CaptionProfil);

    auto *middle = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    GProfil = new QTableView(this);
    GProfil->setObjectName(QStringLiteral("GProfil"));
    GProfil->setToolTip(QStringLiteral("lista profili lekarzy/pielęgniarek"));
    // The grid gives way to the editor in a small window.
    GProfil->setMinimumWidth(170);
    GProfil->setMaximumWidth(300);
    GProfil->horizontalHeader()->setStretchLastSection(true);
    GProfil->horizontalHeader()->setDefaultSectionSize(115);
    GProfil->setWordWrap(false);
    GProfil->horizontalHeader()->setSectionsClickable(true);
    GProfil->horizontalHeader()->setSortIndicatorShown(true);
    GProfil->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    EdProfilFind = MakeEdit(QStringLiteral("EdProfilFind"), this);
    EdProfilFind->setMaximumWidth(300);
    EdProfilFind->setPlaceholderText(QStringLiteral("szukaj"));
    left->addWidget(GProfil, 1);
    left->addWidget(EdProfilFind);
    middle->addLayout(left);

    PCProfil = new QTabWidget(this);
    PCProfil->setObjectName(QStringLiteral("PCProfil"));
    TSProfil = BuildProfileTab();
    TSPula = BuildPoolTab();
    PCProfil->addTab(TSProfil, QStringLiteral("ustawienia profilu"));
    PCProfil->addTab(TSPula, QStringLiteral("pule numerów"));
    PCProfil->setMinimumWidth(390);
    middle->addWidget(PCProfil, 1);
    page->addLayout(middle, 1);

    auto *buttons = new QHBoxLayout;
    BProfilNowy = MakeButton(QStringLiteral("BProfilNowy"), QStringLiteral("Nowy profil"), this);
    BProfilUsun = MakeButton(QStringLiteral("BProfilUsun"), QStringLiteral("Usuń profil"), this);
    BProfilAnuluj = MakeButton(QStringLiteral("BProfilAnuluj"), QStringLiteral("&Anuluj"), this);
    BProfilZapisz = MakeButton(QStringLiteral("BProfilZapisz"), QStringLiteral("Zapisz zmiany"), this);
    Bevel2 = MakeBevel(QStringLiteral("Bevel2"), this);
    BProfilWczytaj = MakeButton(QStringLiteral("BProfilWczytaj"), QStringLiteral("&Wczytaj plik XMZ/XML"), this);
    BProfilAnuluj->hide();
    BProfilZapisz->setEnabled(false);
    buttons->addWidget(BProfilNowy);
    buttons->addWidget(BProfilUsun);
    buttons->addWidget(BProfilAnuluj);
    buttons->addWidget(BProfilZapisz);
    buttons->addStretch(1);
    buttons->addWidget(Bevel2);
    buttons->addWidget(BProfilWczytaj);
    page->addLayout(buttons);

    MakeCommand(this, QStringLiteral("AProfilNowy"), BProfilNowy, [this] { AProfilNowyExecute(); });
    MakeCommand(this, QStringLiteral("AProfilUsun"), BProfilUsun, [this] { AProfilUsunExecute(); });
    MakeCommand(this, QStringLiteral("AProfilAnuluj"), BProfilAnuluj, [this] { AProfilAnulujExecute(); });
    MakeCommand(this, QStringLiteral("AProfilZapisz"), BProfilZapisz, [this] { AProfilZapiszExecute(); });
    MakeCommand(this, QStringLiteral("APulaPobierzXMZ"), BProfilWczytaj, [this] { APulaPobierzXMZExecute(); });
    connect(EdProfilFind, &QLineEdit::textChanged, this, [this] { EdProfilFindChange(); });
    connect(GProfil->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { GProfilOrderChanged(column); });

    setTabOrder(GProfil, EdProfilFind);
    setTabOrder(EdProfilFind, PCProfil);
}

QWidget *TPagePulaNumerow::BuildProfileTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    const auto change = [this] { profilOnChangeData(); };

    auto *basic = new QGroupBox(QStringLiteral(" podstawowe informacje "), tab);
    auto *basicGrid = new QGridLayout(basic);
    EdProfilNazwa = MakeEdit(QStringLiteral("EdProfilNazwa"), basic);
    EdProfilPesel = MakeEdit(QStringLiteral("EdProfilPesel"), basic);
    basicGrid->addWidget(new QLabel(QStringLiteral("nazwa"), basic), 0, 0);
    basicGrid->addWidget(EdProfilNazwa, 0, 1);
    basicGrid->addWidget(new QLabel(QStringLiteral("PESEL"), basic), 1, 0);
    basicGrid->addWidget(EdProfilPesel, 1, 1);
    basicGrid->setColumnStretch(1, 1);
    layout->addWidget(basic);

    auto *printed = new QGroupBox(QStringLiteral(" dane drukowane na recepcie "), tab);
    auto *grid = new QGridLayout(printed);
    grid->addWidget(new QLabel(QStringLiteral("świadczeniodawca (naciśnij F2, aby wybrać z listy)"), printed), 0, 0, 1,
                    3);
    CBProfilSwiadcz = MakeEdit(QStringLiteral("CBProfilSwiadcz"), printed);
    CBProfilSwiadcz->installEventFilter(this);
    BProfilSwiadcz = new QToolButton(printed);
    BProfilSwiadcz->setObjectName(QStringLiteral("BProfilSwiadcz"));
    BProfilSwiadcz->setArrowType(Qt::DownArrow);
    BProfilSwiadcz->setToolTip(QStringLiteral("lista świadczeniodawców (F2)"));
    BProfilSwiadcz->setFocusPolicy(Qt::NoFocus);
    auto *providerRow = new QHBoxLayout;
    providerRow->setSpacing(0);
    providerRow->addWidget(CBProfilSwiadcz, 1);
    providerRow->addWidget(BProfilSwiadcz);
    grid->addLayout(providerRow, 1, 0, 1, 3);

    EdProfilDaneId = MakeEdit(QStringLiteral("EdProfilDaneId"), printed);
    CBProfilDrDaneId = MakeList(QStringLiteral("CBProfilDrDaneId"), PrintChoices(), printed);
    EdProfilDaneId1 = MakeEdit(QStringLiteral("EdProfilDaneId1"), printed);
    CBProfilDrDaneId1 = MakeList(QStringLiteral("CBProfilDrDaneId1"), PrintChoices().mid(0, 2), printed);
    EdProfilDaneId2 = MakeEdit(QStringLiteral("EdProfilDaneId2"), printed);
    CBProfilDrDaneId2 = MakeList(QStringLiteral("CBProfilDrDaneId2"), PrintChoices(), printed);
    CBProfilDrDaneId2->hide();
    EdProfilNrTelefonu = MakeEdit(QStringLiteral("EdProfilNrTelefonu"), printed);
    CBProfilDrNrTelefonu = MakeList(QStringLiteral("CBProfilDrNrTelefonu"), PrintChoices().mid(0, 2), printed);
    grid->addWidget(new QLabel(QStringLiteral("drukuj"), printed), 2, 2);
    const struct
    {
        const char16_t *label;
        QLineEdit *edit;
        QComboBox *choice;
    } rows[] = {{u"imię i nazwisko", EdProfilDaneId, CBProfilDrDaneId},
                {u"specjalizacja", EdProfilDaneId1, CBProfilDrDaneId1},
                {u"prawo wyk. zawodu", EdProfilDaneId2, CBProfilDrDaneId2},
                {u"telefon", EdProfilNrTelefonu, CBProfilDrNrTelefonu}};
    int line = 3;
    for (const auto &row : rows) {
        grid->addWidget(new QLabel(QString::fromUtf16(row.label), printed), line, 0);
        grid->addWidget(row.edit, line, 1);
        grid->addWidget(row.choice, line, 2);
        // In a small window the lists give way to the edits.
        row.edit->setMinimumWidth(110);
        row.choice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        row.choice->setMinimumContentsLength(8);
        ++line;
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(2, 2);
    layout->addWidget(printed);

    auto *schemeBox = new QGroupBox(QStringLiteral(" schemat ustawień "), tab);
    auto *schemeLayout = new QHBoxLayout(schemeBox);
    CBProfilUstaw = MakeList(QStringLiteral("CBProfilUstaw"), {}, schemeBox);
    schemeLayout->addWidget(CBProfilUstaw, 1);
    layout->addWidget(schemeBox);
    layout->addStretch(1);

    for (QLineEdit *edit : {EdProfilNazwa, EdProfilPesel, CBProfilSwiadcz, EdProfilDaneId, EdProfilDaneId1,
                            EdProfilDaneId2, EdProfilNrTelefonu})
        connect(edit, &QLineEdit::textChanged, this, change);
    for (QComboBox *list :
         {CBProfilDrDaneId, CBProfilDrDaneId1, CBProfilDrDaneId2, CBProfilDrNrTelefonu, CBProfilUstaw})
        connect(list, &QComboBox::currentIndexChanged, this, change);
    MakeCommand(this, QStringLiteral("AProfilSwiadcz"), BProfilSwiadcz, [this] { AProfilSwiadczExecute(); });
    return tab;
}

QWidget *TPagePulaNumerow::BuildPoolTab()
{
    auto *tab = new QWidget;
    auto *layout = new QVBoxLayout(tab);
    GPula = new QTableView(tab);
    GPula->setObjectName(QStringLiteral("GPula"));
    GPula->setToolTip(QStringLiteral("lista pul związanych z bieżącym profilem"));
    GPula->setSelectionBehavior(QAbstractItemView::SelectRows);
    GPula->setSelectionMode(QAbstractItemView::SingleSelection);
    GPula->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GPula->verticalHeader()->hide();
    GPula->horizontalHeader()->setStretchLastSection(true);
    GPula->setWordWrap(false);
    GPula->horizontalHeader()->setSectionsClickable(true);
    m_poolModel = new TQueryModel(PoolColumns(), this);
    GPula->setModel(m_poolModel);
    GPula->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(GPula, 1);

    PMPodzialPuli = new QMenu(this);
    PMPodzialPuli->setObjectName(QStringLiteral("PMPodzialPuli"));
    const auto addItem = [this](const QString &name, const QString &text, void (TPagePulaNumerow::*handler)()) {
        QAction *action = PMPodzialPuli->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    addItem(QStringLiteral("mnuPodzielNa2"), QStringLiteral("Podziel: na dwie części"),
            &TPagePulaNumerow::mnuPodzielNa2Click);
    addItem(QStringLiteral("mnuPodzielpoXrecept"), QStringLiteral("Podziel: na wiele części"),
            &TPagePulaNumerow::mnuPodzielpoXreceptClick);
    PMPodzialPuli->addSeparator();
    addItem(QStringLiteral("mnuInfoPula"), QStringLiteral("Informacje"), &TPagePulaNumerow::mnuInfoPulaClick);
    addItem(QStringLiteral("mnuEdytujOpis"), QStringLiteral("Edytuj opis puli"), &TPagePulaNumerow::mnuEdytujOpisClick);
    connect(GPula, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PMPodzialPuli->popup(GPula->viewport()->mapToGlobal(at)); });
    GPula->horizontalHeader()->viewport()->installEventFilter(this);
    connect(GPula->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { GPulaOrderChanged(column); });

    auto *buttons = new QHBoxLayout;
    BPulaNieDruk = MakeButton(QStringLiteral("BPulaNieDruk"), QStringLiteral("nie drukowane"), tab);
    BPulaDruk = MakeButton(QStringLiteral("BPulaDruk"), QStringLiteral("drukowane"), tab);
    for (QPushButton *b : {BPulaNieDruk, BPulaDruk}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    BPulaNieDruk->setChecked(true);
    BPulaDodaj = MakeButton(QStringLiteral("BPulaDodaj"), QStringLiteral("&Dodaj ręcznie"), tab);
    BPulaUsun = MakeButton(QStringLiteral("BPulaUsun"), QStringLiteral("&Usuń"), tab);
    buttons->addWidget(BPulaNieDruk);
    buttons->addWidget(BPulaDruk);
    buttons->addStretch(1);
    buttons->addWidget(BPulaDodaj);
    buttons->addWidget(BPulaUsun);
    layout->addLayout(buttons);

    connect(BPulaNieDruk, &QPushButton::clicked, this, [this] { BPulaNieDrukClick(); });
    connect(BPulaDruk, &QPushButton::clicked, this, [this] { BPulaDrukClick(); });
    MakeCommand(this, QStringLiteral("APulaDodajRecznie"), BPulaDodaj, [this] { APulaDodajRecznieExecute(); });
    MakeCommand(this, QStringLiteral("APulaUsun"), BPulaUsun, [this] { APulaUsunExecute(); });
    return tab;
}

// The profile list's editor; its steps are the page's.
class TPagePulaNumerow::TProfileEditor final : public TRecordEditor
{
public:
    explicit TProfileEditor(TPagePulaNumerow &page)
        : TRecordEditor(TProfil::Instance(), *page.GProfil,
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
    std::unique_ptr<TSqlQuery> OpenQuery(int id) override
    {
        // The list stands on the row id: the profile's query positions on the record's own id.
        auto &profile = TProfil::Instance();
        const int kept = profile.GetId();
        profile.SetId(id);
        std::unique_ptr<TSqlQuery> query;
        try {
            query = profile.QueryList(m_page.m_profileOrder);
        } catch (...) {
            profile.SetId(kept);
            throw;
        }
        profile.SetId(kept);
        return query;
    }
    void EnterData() override { m_page.EnterProfileRow(); }
    void ControlsToRecord() override { m_page.ControlsToProfile(); }
    void ModeChanged(bool newMode) override { m_page.UpdateProfileButtons(newMode); }
    void SaveEnabledChanged(bool enabled) override { m_page.BProfilZapisz->setEnabled(enabled); }
    QString EditedName() const override { return m_page.EdProfilNazwa->text(); }
    QString Header() const override { return m_page.CaptionProfil->text(); }
    void SetHeader(const QString &text) override { m_page.CaptionProfil->setText(text); }

private:
    TPagePulaNumerow &m_page;
};

void TPagePulaNumerow::SetupEditor()
{
    m_editor = new TProfileEditor(*this);
    m_editor->SetColumns({{QStringLiteral("nazwa"), QStringLiteral("nazwa profilu")},
                          {QStringLiteral("akronim"), QStringLiteral("świadczeniodawca")}});
}

// --- the profile list and its rows

void TPagePulaNumerow::PrepareShow()
{
    QStringList names;
    TUstawienia::Instance().ListNames(names, true);
    {
        const QSignalBlocker block(CBProfilUstaw);
        CBProfilUstaw->clear();
        CBProfilUstaw->addItems(names);
    }
    DisableSave();
    LoadProfileGrid();
}

void TPagePulaNumerow::LoadProfileGrid()
{
    m_editor->Reopen(TProfil::Instance().GetId());
}

void TPagePulaNumerow::CloseGrids()
{
    if (m_editor)
        m_editor->CloseList();
    ClosePoolGrid();
}

int TPagePulaNumerow::ProfileId() const
{
    return m_editor->NewMode() ? 0 : m_editor->CurrentId();
}

void TPagePulaNumerow::EnterProfileRow()
{
    if (!m_editor->ListOpen())
        return;
    if (m_editor->NewMode())
        m_editor->LeaveNewMode();
    auto &profile = TProfil::Instance();
    if (m_editor->HasRows()) {
        profile.Load(m_editor->CurrentId());
    } else {
        profile.SetDefaults();
        profile.SetId(0);
    }
    EnableProfileEditor(m_editor->HasRows());
    ProfileToControls();
    LoadPoolGrid();
    profilTestButtons();
    BProfilWczytaj->setEnabled(true);
}

void TPagePulaNumerow::profilOnEnterData()
{
    if (!m_editor->ListOpen())
        return;
    EnterProfileRow();
    m_editor->SetSaveEnabled(false);
}

void TPagePulaNumerow::profilOnLeaveData()
{
    m_editor->LeaveData();
    // A new profile that was not stored, or one whose save failed, does not stay in the
    // shared profile.
    ReloadStoredRecord(*m_editor);
}

bool TPagePulaNumerow::Editing() const
{
    return !GProfil->isEnabled();
}

void TPagePulaNumerow::CancelEdit()
{
    AProfilAnulujExecute();
}

void TPagePulaNumerow::DisableSave()
{
    m_editor->SetSaveEnabled(false);
}

void TPagePulaNumerow::ShowFirstTab()
{
    PCProfil->setCurrentIndex(0);
}

void TPagePulaNumerow::ProfileToControls()
{
    const auto &profile = TProfil::Instance();
    auto &provider = TSwiadcz::Instance();
    if (profile.idSwiadcz <= 0)
        provider.SetDefaults();
    else
        provider.Load(profile.idSwiadcz);
    auto &scheme = TUstawienia::Instance();
    scheme.Load(profile.idUstaw <= 0 ? 1 : profile.idUstaw);

    CBProfilSwiadcz->setText(profile.idSwiadcz <= 0 ? QString() : provider.akronim);
    CBProfilUstaw->setCurrentIndex(CBProfilUstaw->findText(scheme.Nazwa));
    EdProfilNazwa->setText(profile.nazwa);
    EdProfilPesel->setText(profile.pesel);
    EdProfilDaneId->setText(profile.daneId);
    EdProfilDaneId1->setText(profile.daneId1);
    EdProfilDaneId2->setText(profile.daneId2);
    EdProfilNrTelefonu->setText(profile.nrtelefonu);
    SetItemIndex(*CBProfilDrDaneId, profile.drDaneId);
    SetItemIndex(*CBProfilDrDaneId1, profile.drDaneId1);
    SetItemIndex(*CBProfilDrDaneId2, profile.drDaneId2);
    SetItemIndex(*CBProfilDrNrTelefonu, profile.drnrtelefonu);
}

void TPagePulaNumerow::ControlsToProfile()
{
    auto &profile = TProfil::Instance();
    profile.idSwiadcz = TSwiadcz::Instance().IdByAkronim(CBProfilSwiadcz->text());
    profile.idUstaw = TUstawienia::Instance().IdByName(CBProfilUstaw->currentText());
    profile.nazwa = EdProfilNazwa->text();
    profile.pesel = EdProfilPesel->text();
    profile.daneId = EdProfilDaneId->text();
    profile.daneId1 = EdProfilDaneId1->text();
    profile.daneId2 = EdProfilDaneId2->text();
    profile.nrtelefonu = EdProfilNrTelefonu->text();
    profile.drDaneId = CBProfilDrDaneId->currentIndex();
    profile.drDaneId1 = CBProfilDrDaneId1->currentIndex();
    profile.drDaneId2 = CBProfilDrDaneId2->currentIndex();
    profile.drnrtelefonu = CBProfilDrNrTelefonu->currentIndex();
}

void TPagePulaNumerow::EnableProfileEditor(bool enabled)
{
    TSProfil->setEnabled(enabled);
    TSPula->setEnabled(enabled);
    BProfilUsun->setEnabled(enabled);
    BPulaDodaj->setEnabled(enabled);
    BPulaUsun->setEnabled(enabled);
}

void TPagePulaNumerow::UpdateProfileButtons(bool newMode)
{
    BProfilAnuluj->setVisible(newMode);
    BProfilNowy->setVisible(!newMode);
    BProfilUsun->setVisible(!newMode);
    Bevel2->setVisible(!newMode);
    BProfilWczytaj->setVisible(!newMode);
}

void TPagePulaNumerow::profilOnChangeData()
{
    m_editor->SetSaveEnabled(!IsEmptyStr(EdProfilNazwa->text()) && (m_editor->HasRows() || !GProfil->isEnabled()));
}

void TPagePulaNumerow::EdProfilFindChange()
{
    const QString field = FirstOrderField(m_profileOrder);
    m_editor->LocateStarting(field.isEmpty() ? QStringLiteral("nazwa") : field, EdProfilFind->text());
}

void TPagePulaNumerow::GProfilOrderChanged(int column)
{
    const auto &columns = m_editor->Model().Columns();
    if (column < 0 || column >= columns.size())
        return;
    m_profileOrder = NextOrder(m_profileOrder, columns[column].field);
    GProfil->horizontalHeader()->setSortIndicator(
        column, m_profileOrder.endsWith(QStringLiteral(" DESC")) ? Qt::DescendingOrder : Qt::AscendingOrder);
    LoadProfileGrid();
}

// --- profile commands

void TPagePulaNumerow::AProfilZapiszExecute()
{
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
    auto &profile = TProfil::Instance();
    profile.SetDefaults();
    profile.SetId(0);
    m_editor->EnterNewMode();
    ProfileToControls();
    LoadPoolGrid();
    PCProfil->setCurrentIndex(0);
    BProfilWczytaj->setEnabled(false);
    EnableProfileEditor(true);
    profilTestButtons();
    EdProfilNazwa->clear();
    EdProfilNazwa->setFocus();
}

void TPagePulaNumerow::AProfilAnulujExecute()
{
    m_editor->CancelNew();
    GProfil->setFocus();
}

void TPagePulaNumerow::AProfilUsunExecute()
{
    if (!m_editor->HasRows() || m_editor->NewMode())
        return;
    m_editor->Delete(QStringLiteral("Jesteś pewien, że chcesz usunąć profil %1 ?")
                         .arg(m_editor->CurrentText(QStringLiteral("nazwa"))));
}

void TPagePulaNumerow::AProfilSwiadczExecute()
{
    RunReported([this] {
        const auto chosen = RunProviderList(m_shell.Window(), true, CBProfilSwiadcz->text());
        if (chosen)
            CBProfilSwiadcz->setText(*chosen);
    });
}

bool TPagePulaNumerow::eventFilter(QObject *watched, QEvent *event)
{
    // F2 in the provider field opens the provider list.
    if (watched == CBProfilSwiadcz && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F2) {
        AProfilSwiadczExecute();
        return true;
    }
    // The title "Rodzaj" explains the kinds.
    if (watched == GPula->horizontalHeader()->viewport() && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (GPula->horizontalHeader()->logicalIndexAt(help->pos()) == kPoolKindColumn) {
            QToolTip::showText(help->globalPos(),
                               DisplayLineBreaks(QStringLiteral("1 - recepta ogólnopolska\r2 - recepta śląska")),
                               GPula->horizontalHeader());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPagePulaNumerow::wiadczeniodawcy1Click()
{
    RunReported([this] { RunProviderList(m_shell.Window(), false, QString()); });
}

void TPagePulaNumerow::mnuSumaKontrolnaFormClick()
{
    RunReported([this] { RunControlSum(m_shell.Window()); });
}

// --- pools

void TPagePulaNumerow::LoadPoolGrid()
{
    ClosePoolGrid();
    m_poolQuery = TPula::Instance().QueryForProfile(ProfileId(), 0, BPulaDruk->isChecked() ? 1 : 2, m_poolOrder);
    m_poolModel->Load(m_poolQuery.get());
    GPula->resizeColumnsToContents();
    if (m_poolModel->rowCount() > 0)
        GPula->selectRow(0);
}

void TPagePulaNumerow::ClosePoolGrid()
{
    if (m_poolModel)
        m_poolModel->Clear();
    m_poolQuery.reset();
}

void TPagePulaNumerow::profilTestButtons()
{
    BPulaUsun->setEnabled(m_poolModel->rowCount() > 0);
}

void TPagePulaNumerow::GPulaOrderChanged(int column)
{
    if (column == kPoolCountColumn || column < 0 || column >= PoolColumns().size())
        return;
    m_poolOrder = NextOrder(m_poolOrder, PoolColumns()[column].field);
    LoadPoolGrid();
}

bool TPagePulaNumerow::CurrentPool(TPoolRow &row) const
{
    const int at = GPula->currentIndex().isValid() ? GPula->currentIndex().row() : 0;
    if (!m_poolQuery || at >= m_poolModel->rowCount())
        return false;
    m_poolQuery->SetRecNo(at);
    row.id = m_poolQuery->FieldByName(QStringLiteral("id")).AsInteger();
    row.start = m_poolQuery->FieldByName(QStringLiteral("start")).AsString();
    row.stop = m_poolQuery->FieldByName(QStringLiteral("stop")).AsString();
    row.opis = m_poolQuery->FieldByName(QStringLiteral("opis")).AsString();
    row.rodzaj = m_poolQuery->FieldByName(QStringLiteral("rodzaj")).AsInteger();
    return true;
}

void TPagePulaNumerow::RunReported(const std::function<void()> &command)
{
    try {
        command();
    } catch (...) {
        MessageDlg(ApplicationTitle(), CurrentExceptionMessage(QStringLiteral("nieznany błąd")), MsgIcon::Error, mbOK);
    }
}

void TPagePulaNumerow::BPulaNieDrukClick()
{
    RunReported([this] {
        LoadPoolGrid();
        profilTestButtons();
    });
}

void TPagePulaNumerow::BPulaDrukClick()
{
    BPulaNieDrukClick();
}

void TPagePulaNumerow::APulaDodajRecznieExecute()
{
    if (!GProfil->isEnabled()) {
        ShowWarningBox(QStringLiteral("Proszę zapisać profil lekarza"));
        return;
    }
    if (!m_editor->HasRows()) {
        ShowWarningBox(QStringLiteral("Proszę wprowadzić profil lekarza"));
        return;
    }
    RunReported([this] {
        const auto input = RunNewPool(m_shell.Window());
        if (!input)
            return;
        AddPoolByHand(ProfileId(), input->start, input->stop, input->opis);
        LoadPoolGrid();
        profilTestButtons();
    });
}

void TPagePulaNumerow::APulaUsunExecute()
{
    TPoolRow row;
    if (!CurrentPool(row) || !AskQuestion(QStringLiteral("Czy na pewno chcesz usunąć pulę ?")))
        return;
    RunReported([&] {
        auto &pool = TPula::Instance();
        pool.SetId(row.id);
        pool.Delete();
        LoadPoolGrid();
        profilTestButtons();
    });
}

void TPagePulaNumerow::mnuPodzielNa2Click()
{
    TPoolRow row;
    if (!CurrentPool(row))
        return;
    RunReported([&] {
        const auto parts = RunPoolSplit(m_shell.Window(), row.start, row.stop);
        if (!parts)
            return;
        ReplacePoolByParts(row.id, ProfileId(), row.opis, {parts->first, parts->second});
        LoadPoolGrid();
        profilTestButtons();
    });
}

void TPagePulaNumerow::mnuPodzielpoXreceptClick()
{
    TPoolRow row;
    if (!CurrentPool(row))
        return;
    // Cancelling the prompt answers its empty default.
    const QString answer = Dialogs()
                               .InputBox(QStringLiteral("Podział na równe częsci"),
                                         QStringLiteral("Ile recept ma byc w jednej puli?"), QString())
                               .value_or(QString());
    RunReported([&] {
        int size = 0;
        const TPartSizeAnswer checked = CheckPartSize(answer, RecipeCountInRange(row.start, row.stop), size);
        if (checked != TPartSizeAnswer::Split) {
            if (!PartSizeMessage(checked).isEmpty())
                ShowWarningBox(PartSizeMessage(checked));
            return;
        }
        ReplacePoolByParts(row.id, ProfileId(), row.opis, SplitIntoParts(row.start, row.stop, size));
        LoadPoolGrid();
        profilTestButtons();
    });
}

void TPagePulaNumerow::mnuEdytujOpisClick()
{
    TPoolRow row;
    if (!CurrentPool(row))
        return;
    // Cancelling the prompt answers its default, the description as it is.
    const QString answer =
        Dialogs()
            .InputBox(QStringLiteral("Opis puli"), QStringLiteral("Wpisz opis do tej puli"), row.opis)
            .value_or(row.opis);
    if (answer == row.opis)
        return;
    RunReported([&] {
        SetPoolDescription(row.id, answer);
        LoadPoolGrid();
    });
}

void TPagePulaNumerow::mnuInfoPulaClick()
{
    TPoolRow row;
    if (!CurrentPool(row))
        return;
    RunReported([&] {
        auto &pool = TPula::Instance();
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
    // Unsaved edits of the profile editor are dealt with before the import moves the grids.
    profilOnLeaveData();
    RunReported([this] {
        // The folder is remembered only once the grids show what the import stored.
        std::optional<std::array<QString, 3>> folder;
        const bool stored = ImportPoolFile(m_shell.Window(), ReadMachineRegString,
                                           [&folder](const QString &key, const QString &name, const QString &value) {
                                               folder = std::array<QString, 3>{key, name, value};
                                           });
        if (!stored)
            return;
        m_shell.ReloadGrids();
        if (folder)
            WriteMachineRegString((*folder)[0], (*folder)[1], (*folder)[2]);
    });
}
