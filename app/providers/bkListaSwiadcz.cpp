/*
 * Edits the providers in one dialog. The generic TRecordEditor drives the grid, the save, new and
 * delete commands, and the unsaved-change prompts. It calls back into the form through the private
 * TProviderEditor to fill the panel or read it. The panel is written both ways between the shared
 * TSwiadcz record and the controls: plain texts go through m_fields, while the branch, the scheme,
 * the logo and the bold and italic line styles are handled by hand. The lists and the first record
 * are loaded on the first show only. Every way of closing passes through done, which lets the
 * editor leave the current record first.
 */
#include "app/providers/bkListaSwiadcz.h"

#include "app/common/bkGuard.h"
#include "app/common/bkPageParts.h"
#include "app/common/bkRecordEditor.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/vmStrProc.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace {

// Help topic of this window.
constexpr int kHelpTopic = 205;
// The empty item and the 17 branches; items after them hold a stored symbol that is no branch.
constexpr int kBranchItems = 18;

} // namespace

// The provider list's editor; its steps are the window's.
class TFormSwiadcz::TProviderEditor final : public TRecordEditor
{
public:
    // Hands the editor the shared provider record, the controls it enables and reads (grid, save
    // action, acronym, cancel, new and delete buttons), and the texts of its prompts, keyed by the
    // "akronim" field.
    explicit TProviderEditor(TFormSwiadcz &form)
        : TRecordEditor(
              TSwiadcz::Instance(),
              {form.Grid, form.AZapisz, form.EdAkronim, &form, form.BAnuluj, {form.BNowy, form.BUsun}},
              TRecordEditorTexts{QStringLiteral("akronim"), QStringLiteral("zmodyfikowałeś dane świadczeniodawcy "),
                                 QStringLiteral("czy zapisać nowego świadczeniodawcę "),
                                 QStringLiteral("wprowadzony skrót nazwy świadczeniodawcy już istnieje"), QString()}),
          m_form(form)
    {
    }

protected:
    // Each hook forwards to the form, which alone knows the panel's controls.
    std::unique_ptr<TSqlQuery> OpenQuery(qint64 id) override { return TSwiadcz::Instance().QueryList(id, QString()); }
    void EnterData(qint64 id) override { m_form.ShowProvider(id); }
    void NewData() override { m_form.NewProviderToControls(); }
    void ControlsToRecord() override { m_form.ControlsToRecord(); }

private:
    TFormSwiadcz &m_form;
};

TFormSwiadcz::TFormSwiadcz(QWidget *parent, bool selectionMode, const QString &Akronim)
    : QDialog(parent), m_selectionMode(selectionMode), m_akronim(Akronim)
{
    setupUi(this);
    Grid->horizontalHeader()->setSectionsMovable(false);
    // Index i holds header line i + 1, with its edit and its bold and italic switches.
    m_lines = {{{EdLinia1, SBB1, SBI1},
                {EdLinia2, SBB2, SBI2},
                {EdLinia3, SBB3, SBI3},
                {EdLinia4, SBB4, SBI4},
                {EdLinia5, SBB5, SBI5},
                {EdLinia6, SBB6, SBI6},
                {EdLinia7, SBB7, SBI7},
                {EdLinia8, SBB8, SBI8}}};
    m_fields = {
        {EdAkronim, &TSwiadcz::akronim}, {EdRegon, &TSwiadcz::regon},   {EdUmowa, &TSwiadcz::umowa},
        {EdLinia1, &TSwiadcz::linia1},   {EdLinia2, &TSwiadcz::linia2}, {EdLinia3, &TSwiadcz::linia3},
        {EdLinia4, &TSwiadcz::linia4},   {EdLinia5, &TSwiadcz::linia5}, {EdLinia6, &TSwiadcz::linia6},
        {EdLinia7, &TSwiadcz::linia7},   {EdLinia8, &TSwiadcz::linia8},
    };
    ConnectControls();

    m_editor = std::make_unique<TProviderEditor>(*this);
    m_editor->SetColumns({{QStringLiteral("akronim"), QStringLiteral("skrót nazwy")}});
    // Save starts disabled; the changes connected in ConnectControls are what enable it.
    m_editor->SetSaveEnabled(false);
}

void TFormSwiadcz::ConnectControls()
{
    // The commands, the buttons that trigger them and follow their enabling.
    const struct
    {
        QAction *action;
        QPushButton *button;
        void (TFormSwiadcz::*handler)();
    } commands[] = {
        {ANowy, BNowy, &TFormSwiadcz::ANowyExecute},
        {AUsun, BUsun, &TFormSwiadcz::AUsunExecute},
        {AZapisz, BZapisz, &TFormSwiadcz::AZapiszExecute},
    };
    for (const auto &command : commands) {
        ConnectGuarded(command.action, &QAction::triggered, this,
                       [this, handler = command.handler](auto &&...) { (this->*handler)(); });
        // The button only triggers the action, so keys bound to the action and the button run the
        // same guarded handler.
        connect(command.button, &QPushButton::clicked, command.action, &QAction::trigger);
        // When the action's enabled state changes, the button follows it, so code only has to
        // enable or disable the action.
        connect(command.action, &QAction::changed, command.button,
                [action = command.action, button = command.button] { button->setEnabled(action->isEnabled()); });
    }
    ConnectGuarded(BWybierz, &QPushButton::clicked, this, [this](auto &&...) { accept(); });
    ConnectGuarded(BAnuluj, &QPushButton::clicked, this, [this](auto &&...) { BAnulujClick(); });
    ConnectGuarded(BPomoc, &QPushButton::clicked, this, [this](auto &&...) { BPomocClick(); });
    ConnectGuarded(BWczytaj, &QPushButton::clicked, this, [this](auto &&...) { BWczytajClick(); });
    ConnectGuarded(BitBtn1, &QPushButton::clicked, this, [this](auto &&...) { BitBtn1Click(); });

    // Changes of the panel: the save button's rule (the two lists by the operator's choice only);
    // the style switches carry their codes.
    ConnectChanges(m_fields, this, [this] { OnChangeData(); });
    // activated is used rather than a change of index, so the setCurrentIndex calls of
    // RecordToControls do not count as edits.
    for (QComboBox *box : {CBSymbolNFZ, CBUstaw})
        ConnectGuarded(box, &QComboBox::activated, this, [this](auto &&...) { OnChangeData(); });
    for (const TLine &line : m_lines)
        for (QToolButton *button : {line.bold, line.italic})
            ConnectGuarded(button, &QToolButton::clicked, this,
                           [this, code = button->property("code").toInt()](bool down) { APressedExecute(code, down); });
    ConnectGuarded(EdSwdFind, &QLineEdit::textChanged, this, [this](auto &&...) { EdSwdChange(); });
    ConnectGuarded(Grid, &QTableView::doubleClicked, this, [this](auto &&...) { GridDblClick(); });
    // Lets eventFilter turn Enter on the grid into a choice.
    Grid->installEventFilter(this);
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
    // Later shows of the same dialog skip the loading, so the lists are not filled twice.
    if (m_shown)
        return;
    m_shown = true;
    Guarded([this] { FormShow(); });
    Grid->setFocus();
}

void TFormSwiadcz::FormShow()
{
    QStringList branches;
    FillBranchList(branches);
    CBSymbolNFZ->clear();
    for (const QString &branch : branches)
        CBSymbolNFZ->addItem(branch, branch.left(2));
    QStringList names;
    TUstawienia::Instance().ListNames(names, false);
    CBUstaw->addItems(names);
    // The list opens on the requested provider, and the panel is then filled from that row.
    OpenList(m_akronim);
    OnEnterData();
}

void TFormSwiadcz::OpenList(const QString &Akronim)
{
    // Without an open list the id starts at 0; the header describes that as the first row at the
    // first opening.
    qint64 id = m_editor->ListOpen() ? m_editor->CurrentId() : 0;
    // A blank or whitespace-only acronym leaves the id as it was.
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
        // A scheme id below 1 is read as scheme 1, so a provider stored with 0 shows scheme 1.
        scheme.Load(provider.idUstaw < 1 ? 1 : provider.idUstaw);
    } catch (const EValueNotFoundException &) {
        schemeFound = false;
    }

    // The record numbers its lines from 1 and m_lines from 0.
    for (int i = 0; i < 8; ++i) {
        const bool bold = provider.LineBold(i + 1);
        const bool italic = provider.LineItalic(i + 1);
        m_lines[i].bold->setChecked(bold);
        m_lines[i].italic->setChecked(italic);
        // Bold and italic are set one at a time on the edit's own font, so each keeps the other.
        SetLineStyle(*m_lines[i].edit, bold, true);
        SetLineStyle(*m_lines[i].edit, italic, false);
    }

    m_logo = provider.logotyp;
    ShowLogo();
    FieldsToControls(provider, m_fields);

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
    // An empty symbol leaves no item selected.
    CBSymbolNFZ->setCurrentIndex(branch);

    // findText gives -1 when the loaded scheme's name is not in the list, which also leaves no
    // selection.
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
    ControlsToFields(provider, m_fields);
    // With no selection the symbol is stored empty; an extra item's data is the stored symbol
    // itself, so it is saved back unchanged.
    provider.symbolNFZ = CBSymbolNFZ->currentIndex() < 0 ? QString() : CBSymbolNFZ->currentData().toString();
    provider.idUstaw = TUstawienia::Instance().IdByName(CBUstaw->currentText());
    provider.logotyp = m_logo;
    for (int i = 0; i < 8; ++i) {
        provider.SetLineBold(i + 1, m_lines[i].bold->isChecked());
        provider.SetLineItalic(i + 1, m_lines[i].italic->isChecked());
    }
}

void TFormSwiadcz::SetLineStyle(QLineEdit &edit, bool on, bool bold)
{
    QFont font = edit.font();
    // The flag picks which attribute on selects: true for bold, false for italic.
    if (bold)
        font.setBold(on);
    else
        font.setItalic(on);
    edit.setFont(font);
}

void TFormSwiadcz::EnableEditPanel(bool enabled)
{
    Panel3->setEnabled(enabled);
    GB->setEnabled(enabled);
}

void TFormSwiadcz::OnEnterData()
{
    m_editor->EnterCurrentRow();
}

void TFormSwiadcz::ShowProvider(qint64 id)
{
    LoadShownRecord(TSwiadcz::Instance(), id);
    // An id of 0 leaves both the panel and delete disabled.
    EnableEditPanel(id > 0);
    RecordToControls();
    AUsun->setEnabled(id > 0);
}

void TFormSwiadcz::NewProviderToControls()
{
    TSwiadcz::Instance().SetDefaults();
    RecordToControls();
    AUsun->setEnabled(false);
    EnableEditPanel(true);
    // Cleared after RecordToControls because the defaults were written into the acronym edit too.
    EdAkronim->clear();
    EdAkronim->setFocus();
}

void TFormSwiadcz::OnLeaveData()
{
    m_editor->LeaveData();
}

void TFormSwiadcz::OnChangeData()
{
    m_editor->NameChanged();
}

void TFormSwiadcz::AZapiszExecute()
{
    // An acronym that is empty after trimming is refused before the editor is asked to save.
    if (TrimBlanks(EdAkronim->text()).isEmpty()) {
        ShowErrorBox(QStringLiteral("skrót nazwy świadczeniodawcy nie może być pusty"));
        EdAkronim->setFocus();
        return;
    }
    // A duplicate acronym puts the cursor back in the acronym; any other result leaves the focus
    // where it is.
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
    m_editor->New();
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
    // Marked as a change before the code is checked.
    OnChangeData();
    const int line = code / 10;
    const int style = code % 10;
    if (line < 1 || line > 8 || style < 1 || style > 2)
        return;
    SetLineStyle(*m_lines[line - 1].edit, down, style == 1);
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
        // The picture on show stays, and no change is marked.
        ShowErrorBox(QStringLiteral("nie udało się odczytać pliku"));
        return;
    }
    ShowLogo();
    OnChangeData();
}

void TFormSwiadcz::BitBtn1Click()
{
    // The cleared logo is stored on the next save like any other edit.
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
    // A double click or Enter on an empty list chooses nothing.
    if (m_editor->HasRows())
        accept();
}

void TFormSwiadcz::done(int result)
{
    // Leaving the record runs while the dialog is still open, before QDialog::done closes it.
    Guarded([this] { OnLeaveData(); });
    QDialog::done(result);
}

void TFormSwiadcz::keyPressEvent(QKeyEvent *event)
{
    // In new mode Escape only cancels the new provider and keeps the window open; otherwise
    // QDialog rejects, which closes through done.
    if (event->key() == Qt::Key_Escape && m_editor->NewMode()) {
        Guarded([this] { BAnulujClick(); });
        Grid->setFocus();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        Guarded([this] { BPomocClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TFormSwiadcz::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter on the grid is consumed here, so it chooses the row instead of pressing a default
        // button.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Guarded([this] { GridDblClick(); });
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
    // A picture is only shrunk, never enlarged, and keeps its aspect within the label less 4
    // pixels. A 400×100 picture in a 200×100 label becomes 196×49.
    if (pixmap.width() > Img->width() || pixmap.height() > Img->height())
        pixmap = pixmap.scaled(Img->size() - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Img->setPixmap(pixmap);
}
