#include "app/providers/bkListaSwiadcz.h"

#include "app/common/bkRecordEditor.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/vmStrProc.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Lista świadczeniodawców");
const QString kErrorCaption = QStringLiteral("Błąd");
// Help topic of this window.
constexpr int kHelpTopic = 205;
// The empty item and the 17 branches; items after them hold a stored symbol that is no branch.
constexpr int kBranchItems = 18;

void ShowError(const QString &text)
{
    MessageDlg(kErrorCaption, text, MsgIcon::Error, mbOK);
}

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false); // Enter in an edit does not close the window
    return button;
}

QLineEdit *Edit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

} // namespace

// The provider list's editor; its steps are the window's.
class TFormSwiadcz::TProviderEditor final : public TRecordEditor
{
public:
    explicit TProviderEditor(TFormSwiadcz &form)
        : TRecordEditor(
              TSwiadcz::Instance(), *form.Grid,
              TRecordEditorTexts{QStringLiteral("akronim"), QStringLiteral("zmodyfikowałeś dane świadczeniodawcy "),
                                 QStringLiteral("czy zapisać nowego świadczeniodawcę "),
                                 QStringLiteral("wprowadzony skrót nazwy świadczeniodawcy już istnieje"), QString()}),
          m_form(form)
    {
    }

protected:
    std::unique_ptr<TSqlQuery> OpenQuery(int id) override { return TSwiadcz::Instance().QueryList(id, QString()); }
    void EnterData() override { m_form.OnEnterData(); }
    void ControlsToRecord() override { m_form.ControlsToRecord(); }
    void ModeChanged(bool newMode) override
    {
        m_form.BAnuluj->setVisible(newMode);
        m_form.UpdateButtons();
    }
    void SaveEnabledChanged(bool enabled) override { m_form.AZapisz->setEnabled(enabled); }
    QString EditedName() const override { return m_form.EdAkronim->text(); }
    QString Header() const override { return m_form.windowTitle(); }
    void SetHeader(const QString &text) override { m_form.setWindowTitle(text); }

private:
    TFormSwiadcz &m_form;
};

TFormSwiadcz::TFormSwiadcz(QWidget *parent, bool selectionMode, const QString &Akronim)
    : QDialog(parent), m_selectionMode(selectionMode), m_akronim(Akronim)
{
    setObjectName(QStringLiteral("FormSwiadcz"));
    setWindowTitle(kCaption);
    resize(800, 540);

    // --- the list
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setToolTip(QStringLiteral("lista świadczeniodawców"));
    Grid->horizontalHeader()->setSectionsMovable(false);
    Grid->horizontalHeader()->setStretchLastSection(true);
    EdSwdFind = Edit(this, "EdSwdFind");
    auto *findLabel = new QLabel(QStringLiteral("<- Wyszukaj świadczeniodawcę"), this);
    findLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    // --- the edit panel
    Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto *logoLabel = new QLabel(QStringLiteral("logotyp świadczeniodawcy"), Panel3);
    Img = new QLabel(Panel3);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setFixedSize(220, 90);
    Img->setFrameShape(QFrame::StyledPanel);
    Img->setAlignment(Qt::AlignCenter);
    BWczytaj = Button(Panel3, "BWczytaj", QStringLiteral("odczytaj z pliku"));
    BitBtn1 = Button(Panel3, "BitBtn1", QStringLiteral("usuń obraz"));

    auto *linesLabel = new QLabel(QStringLiteral("dane świadczeniodawcy do wydruku"), Panel3);
    auto *lines = new QGridLayout;
    lines->setHorizontalSpacing(2);
    lines->setVerticalSpacing(1);
    for (int i = 0; i < 8; ++i) {
        const int line = i + 1;
        EdLinia[i] = Edit(Panel3, QStringLiteral("EdLinia%1").arg(line).toLatin1().constData());
        EdLinia[i]->setFrame(false);
        EdLinia[i]->setToolTip(QStringLiteral("wiersz drukowany na recepcie (%1 z 8)").arg(line));
        const auto makeSwitch = [&](const char *prefix, const QString &caption, int code) {
            auto *button = new QToolButton(Panel3);
            button->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(line));
            button->setText(caption);
            button->setCheckable(true);
            button->setFocusPolicy(Qt::NoFocus);
            button->setProperty("code", code);
            connect(button, &QToolButton::clicked, this, [this, code](bool down) { APressedExecute(code, down); });
            return button;
        };
        SBB[i] = makeSwitch("SBB", QStringLiteral("B"), line * 10 + 1);
        SBI[i] = makeSwitch("SBI", QStringLiteral("I"), line * 10 + 2);
        QFont bold = SBB[i]->font();
        bold.setBold(true);
        SBB[i]->setFont(bold);
        QFont italic = SBI[i]->font();
        italic.setItalic(true);
        SBI[i]->setFont(italic);
        lines->addWidget(EdLinia[i], i, 0);
        lines->addWidget(SBB[i], i, 1);
        lines->addWidget(SBI[i], i, 2);
    }

    EdAkronim = Edit(Panel3, "EdAkronim");
    CBSymbolNFZ = new QComboBox(Panel3);
    CBSymbolNFZ->setObjectName(QStringLiteral("CBSymbolNFZ"));
    EdUmowa = Edit(Panel3, "EdUmowa");
    EdRegon = Edit(Panel3, "EdRegon");
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("skrót nazwy"), EdAkronim);
    fields->addRow(QStringLiteral("symbol NFZ"), CBSymbolNFZ);
    fields->addRow(QStringLiteral("umowa"), EdUmowa);
    fields->addRow(QStringLiteral("REGON"), EdRegon);

    GB = new QGroupBox(QStringLiteral(" schemat ustawień"), Panel3);
    GB->setObjectName(QStringLiteral("GB"));
    CBUstaw = new QComboBox(GB);
    CBUstaw->setObjectName(QStringLiteral("CBUstaw"));
    (new QVBoxLayout(GB))->addWidget(CBUstaw);

    auto *logoButtons = new QVBoxLayout;
    logoButtons->addWidget(BWczytaj);
    logoButtons->addWidget(BitBtn1);
    logoButtons->addStretch(1);
    auto *logoRow = new QHBoxLayout;
    logoRow->addWidget(Img);
    logoRow->addLayout(logoButtons);
    logoRow->addStretch(1);
    auto *panel = new QVBoxLayout(Panel3);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(logoLabel);
    panel->addLayout(logoRow);
    panel->addWidget(linesLabel);
    panel->addLayout(lines);
    panel->addLayout(fields);
    panel->addWidget(GB);
    panel->addStretch(1);

    // --- commands
    BWybierz = Button(this, "BWybierz", QStringLiteral("&Wybierz"));
    BNowy = Button(this, "BNowy", QStringLiteral("&Nowy"));
    BUsun = Button(this, "BUsun", QStringLiteral("&Usuń"));
    BAnuluj = Button(this, "BAnuluj", QStringLiteral("&Anuluj"));
    BAnuluj->hide();
    BZapisz = Button(this, "BZapisz", QStringLiteral("&Zapisz zmiany"));
    BPomoc = Button(this, "BPomoc", QStringLiteral("&Pomoc"));
    ANowy = new QAction(QStringLiteral("&Nowy"), this);
    ANowy->setObjectName(QStringLiteral("ANowy"));
    AUsun = new QAction(QStringLiteral("&Usuń"), this);
    AUsun->setObjectName(QStringLiteral("AUsun"));
    AZapisz = new QAction(QStringLiteral("&Zapisz zmiany"), this);
    AZapisz->setObjectName(QStringLiteral("AZapisz"));
    AZapisz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    AZapisz->setShortcutContext(Qt::WindowShortcut);
    addAction(AZapisz);
    connect(ANowy, &QAction::triggered, this, [this] { ANowyExecute(); });
    connect(AUsun, &QAction::triggered, this, [this] { AUsunExecute(); });
    connect(AZapisz, &QAction::triggered, this, [this] { AZapiszExecute(); });
    connect(BNowy, &QPushButton::clicked, ANowy, &QAction::trigger);
    connect(BUsun, &QPushButton::clicked, AUsun, &QAction::trigger);
    connect(BZapisz, &QPushButton::clicked, AZapisz, &QAction::trigger);
    connect(ANowy, &QAction::changed, this, [this] { BNowy->setEnabled(ANowy->isEnabled()); });
    connect(AUsun, &QAction::changed, this, [this] { BUsun->setEnabled(AUsun->isEnabled()); });
    connect(AZapisz, &QAction::changed, this, [this] { BZapisz->setEnabled(AZapisz->isEnabled()); });
    connect(BWybierz, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, [this] { BAnulujClick(); });
    connect(BPomoc, &QPushButton::clicked, this, [this] { BPomocClick(); });
    connect(BWczytaj, &QPushButton::clicked, this, [this] { BWczytajClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BWybierz);
    buttons->addSpacing(12);
    buttons->addWidget(BNowy);
    buttons->addWidget(BUsun);
    buttons->addWidget(BAnuluj);
    buttons->addWidget(BZapisz);
    buttons->addStretch(1);
    buttons->addWidget(BPomoc);

    auto *find = new QHBoxLayout;
    find->addWidget(EdSwdFind, 1);
    find->addWidget(findLabel);
    auto *left = new QVBoxLayout;
    left->addWidget(Grid, 1);
    left->addLayout(find);
    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addWidget(Panel3, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // --- the list's editor
    m_editor = std::make_unique<TProviderEditor>(*this);
    m_editor->SetColumns({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")}});
    m_editor->SetSaveEnabled(false);

    // Changes of the panel: the save button's rule.
    for (QLineEdit *edit : EdLinia)
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChangeData(); });
    for (QLineEdit *edit : {EdAkronim, EdUmowa, EdRegon})
        connect(edit, &QLineEdit::textChanged, this, [this] { OnChangeData(); });
    for (QComboBox *box : {CBSymbolNFZ, CBUstaw})
        connect(box, &QComboBox::activated, this, [this] { OnChangeData(); });
    connect(EdSwdFind, &QLineEdit::textChanged, this, [this] { EdSwdChange(); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { GridDblClick(); });
    Grid->installEventFilter(this);

    setTabOrder(Grid, EdSwdFind);
    setTabOrder(EdSwdFind, BWczytaj);
    setTabOrder(BWczytaj, BitBtn1);
    setTabOrder(BitBtn1, EdLinia[0]);
    for (int i = 1; i < 8; ++i)
        setTabOrder(EdLinia[i - 1], EdLinia[i]);
    setTabOrder(EdLinia[7], EdAkronim);
    setTabOrder(EdAkronim, CBSymbolNFZ);
    setTabOrder(CBSymbolNFZ, EdUmowa);
    setTabOrder(EdUmowa, EdRegon);
    setTabOrder(EdRegon, CBUstaw);
    setTabOrder(CBUstaw, BWybierz);
}

TFormSwiadcz::~TFormSwiadcz()
{
    CloseList();
}

QString TFormSwiadcz::SelectedAkronim() const
{
    return m_editor->CurrentText(QStringLiteral("akronim"));
}

void TFormSwiadcz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void TFormSwiadcz::FormShow()
{
    try {
        QStringList branches;
        FillBranchList(branches);
        CBSymbolNFZ->clear();
        for (const QString &branch : branches)
            CBSymbolNFZ->addItem(branch, branch.left(2));
        QStringList names;
        TUstawienia::Instance().ListNames(names, false);
        CBUstaw->addItems(names);
        OpenList(m_akronim);
        OnEnterData();
    } catch (...) {
        ShowError(CurrentExceptionMessage(QStringLiteral("nieznany błąd")));
    }
    Grid->setFocus();
}

void TFormSwiadcz::OpenList(const QString &Akronim)
{
    int id = m_editor->ListOpen() ? m_editor->CurrentId() : 0;
    if (!TrimBlanks(Akronim).isEmpty()) {
        try {
            id = TSwiadcz::Instance().IdByAkronim(Akronim);
        } catch (const EValueNotFoundException &) {
            // an unknown acronym: the list stands where it would anyway
        }
    }
    m_editor->OpenList(id);
}

void TFormSwiadcz::CloseList()
{
    m_editor->CloseList();
}

void TFormSwiadcz::RecordToControls()
{
    auto &provider = TSwiadcz::Instance();
    auto &scheme = TUstawienia::Instance();
    bool schemeFound = true;
    try {
        scheme.Load(provider.idUstaw < 1 ? 1 : provider.idUstaw);
    } catch (const EValueNotFoundException &) {
        schemeFound = false;
    }

    for (int i = 0; i < 8; ++i) {
        const bool bold = provider.LineBold(i + 1);
        const bool italic = provider.LineItalic(i + 1);
        SBB[i]->setChecked(bold);
        SBI[i]->setChecked(italic);
        SetLineStyle(*EdLinia[i], bold, true);
        SetLineStyle(*EdLinia[i], italic, false);
    }

    m_logo = provider.logotyp;
    ShowLogo();
    EdAkronim->setText(provider.akronim);
    EdRegon->setText(provider.regon);
    EdUmowa->setText(provider.umowa);
    const QString *texts[] = {&provider.linia1, &provider.linia2, &provider.linia3, &provider.linia4,
                              &provider.linia5, &provider.linia6, &provider.linia7, &provider.linia8};
    for (int i = 0; i < 8; ++i)
        EdLinia[i]->setText(*texts[i]);

    // The branch by its two-character code; a stored symbol that is no branch code stays as an
    // item of its own, so that saving keeps it.
    while (CBSymbolNFZ->count() > kBranchItems)
        CBSymbolNFZ->removeItem(CBSymbolNFZ->count() - 1);
    int branch = -1;
    if (!provider.symbolNFZ.isEmpty()) {
        branch = CBSymbolNFZ->findData(provider.symbolNFZ);
        if (branch < 0) {
            CBSymbolNFZ->addItem(provider.symbolNFZ, provider.symbolNFZ);
            branch = CBSymbolNFZ->count() - 1;
        }
    }
    CBSymbolNFZ->setCurrentIndex(branch);

    CBUstaw->setCurrentIndex(schemeFound ? CBUstaw->findText(scheme.Nazwa) : -1);
    if (!schemeFound)
        MessageDlg(QStringLiteral("Ostrzeżenie"),
                   QStringLiteral("schemat ustawień świadczeniodawcy %1 nie istnieje, wybierz inny schemat")
                       .arg(provider.akronim),
                   MsgIcon::Warning, mbOK);
}

void TFormSwiadcz::ControlsToRecord()
{
    auto &provider = TSwiadcz::Instance();
    provider.akronim = EdAkronim->text();
    provider.symbolNFZ = CBSymbolNFZ->currentIndex() < 0 ? QString() : CBSymbolNFZ->currentData().toString();
    provider.regon = EdRegon->text();
    provider.umowa = EdUmowa->text();
    QString *texts[] = {&provider.linia1, &provider.linia2, &provider.linia3, &provider.linia4,
                        &provider.linia5, &provider.linia6, &provider.linia7, &provider.linia8};
    for (int i = 0; i < 8; ++i)
        *texts[i] = EdLinia[i]->text();
    provider.idUstaw = TUstawienia::Instance().IdByName(CBUstaw->currentText());
    provider.logotyp = m_logo;
    for (int i = 0; i < 8; ++i) {
        provider.SetLineBold(i + 1, SBB[i]->isChecked());
        provider.SetLineItalic(i + 1, SBI[i]->isChecked());
    }
}

void TFormSwiadcz::SetLineStyle(QLineEdit &edit, bool on, bool bold)
{
    QFont font = edit.font();
    if (bold)
        font.setBold(on);
    else
        font.setItalic(on);
    edit.setFont(font);
}

void TFormSwiadcz::EnterNewMode()
{
    m_editor->EnterNewMode();
    AUsun->setEnabled(false);
}

void TFormSwiadcz::LeaveNewMode()
{
    m_editor->LeaveNewMode();
}

void TFormSwiadcz::UpdateButtons()
{
    const bool browsing = BAnuluj->isHidden();
    BNowy->setVisible(browsing);
    BUsun->setVisible(browsing);
}

void TFormSwiadcz::EnableEditPanel(bool enabled)
{
    Panel3->setEnabled(enabled);
    GB->setEnabled(enabled);
}

void TFormSwiadcz::OnEnterData()
{
    if (!m_editor->ListOpen())
        return;
    try {
        auto &provider = TSwiadcz::Instance();
        const bool hasRows = m_editor->HasRows();
        if (hasRows)
            provider.Load(m_editor->CurrentId());
        else
            provider.SetDefaults();
        EnableEditPanel(hasRows);
        RecordToControls();
        m_editor->SetSaveEnabled(false);
        AUsun->setEnabled(hasRows);
        BAnuluj->hide();
        UpdateButtons();
    } catch (...) {
        ShowError(CurrentExceptionMessage(QStringLiteral("nieznany błąd")));
    }
}

void TFormSwiadcz::OnLeaveData()
{
    m_editor->LeaveData();
}

void TFormSwiadcz::OnChangeData()
{
    m_editor->NameChanged(EdAkronim->text());
}

void TFormSwiadcz::AZapiszExecute()
{
    if (TrimBlanks(EdAkronim->text()).isEmpty()) {
        ShowError(QStringLiteral("skrót nazwy świadczeniodawcy nie może być pusty"));
        EdAkronim->setFocus();
        return;
    }
    switch (m_editor->Save()) {
    case TRecordEditor::TSaveResult::Saved:
        Grid->setFocus();
        break;
    case TRecordEditor::TSaveResult::Duplicate:
        EdAkronim->setFocus();
        break;
    default:
        break;
    }
}

void TFormSwiadcz::ANowyExecute()
{
    auto &provider = TSwiadcz::Instance();
    provider.SetDefaults();
    provider.SetId(0);
    RecordToControls();
    EnterNewMode();
    EnableEditPanel(true);
    EdAkronim->clear();
    EdAkronim->setFocus();
}

void TFormSwiadcz::BAnulujClick()
{
    m_editor->CancelNew();
}

void TFormSwiadcz::AUsunExecute()
{
    m_editor->Delete(QStringLiteral("Jesteś pewien, że chcesz usunąć świadczeniodawcę %1 ?")
                         .arg(m_editor->CurrentText(QStringLiteral("akronim"))));
}

void TFormSwiadcz::APressedExecute(int code, bool down)
{
    OnChangeData();
    const int line = code / 10;
    const int style = code % 10;
    if (line < 1 || line > 8 || style < 1 || style > 2)
        return;
    SetLineStyle(*EdLinia[line - 1], down, style == 1);
}

void TFormSwiadcz::BWczytajClick()
{
    const QString file = Dialogs().OpenFileName(
        {QStringLiteral("Wskaż plik z obrazem"), QString(),
         QStringLiteral("Obrazy (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg *.gif *.png);;Wszystkie pliki (*)"), QString()});
    if (file.isEmpty())
        return;
    try {
        m_logo.LoadFromFile(file); // unchanged when the file cannot be read
    } catch (...) {
        ShowError(QStringLiteral("nie udało się odczytać pliku"));
        return;
    }
    ShowLogo();
    OnChangeData();
}

void TFormSwiadcz::BitBtn1Click()
{
    m_logo.Clear();
    ShowLogo();
    OnChangeData();
}

void TFormSwiadcz::BPomocClick()
{
    emit HelpRequested(kHelpTopic);
}

void TFormSwiadcz::EdSwdChange()
{
    m_editor->LocateStarting(QStringLiteral("akronim"), EdSwdFind->text());
}

void TFormSwiadcz::GridDblClick()
{
    if (m_editor->HasRows())
        accept();
}

void TFormSwiadcz::done(int result)
{
    OnLeaveData();
    QDialog::done(result);
}

void TFormSwiadcz::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_editor->NewMode()) {
        BAnulujClick();
        Grid->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        BPomocClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSwiadcz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            GridDblClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormSwiadcz::ShowLogo()
{
    const QImage image = m_logo.Image();
    if (image.isNull()) {
        Img->clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    if (pixmap.width() > Img->width() || pixmap.height() > Img->height())
        pixmap = pixmap.scaled(Img->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Img->setPixmap(pixmap);
}
