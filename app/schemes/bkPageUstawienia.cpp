/*
 * Edits the settings schemes and the program-wide settings on one page. BuildFieldTables pairs
 * each control with a field, of TUstawienia for the scheme and of TGlobalSettings for the
 * ini-backed panel. FieldsToControls and ControlsToFields then move values through those tables in
 * both directions. TSchemeEditor, a TRecordEditor, drives the scheme list and calls back into the
 * page to show a scheme, to prepare a new one and to collect the controls before a save, so a save
 * writes the globals to the ini file before it fills the scheme record. The nominal blank size
 * lives in RecipeWidth and RecipeHeight, which the main window shares, and is copied into scheme 1
 * whenever that scheme is saved.
 */
#include "app/schemes/bkPageUstawienia.h"

#include "app/common/bkGuard.h"
#include "app/common/bkMainShell.h"
#include "app/common/bkPageParts.h"
#include "app/common/bkRecordEditor.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/vmStrProc.h"
#include "platform/settings/IniFile.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QPainter>

#include <array>

namespace {

// The blank model that switches the page to per-part fonts; it is compared with the combo's
// current text, so it must equal one of the combo's items exactly.
const QString kModel2011 = QStringLiteral("2011-12-23");
// The longest signature text, in characters, that EdUstawTekstChange lets stand.
constexpr int kSignatureTextMax = 100;

// The font of one part of the blank: its three controls and the scheme's three fields.
struct TFontRow
{
    // These are pointers to members, so one constant table serves any page object: this->*font
    // yields the control, and BuildFieldTables pairs it with the scheme field beside it.
    QFontComboBox *Ui::TPageUstawienia::*font;
    QSpinBox *Ui::TPageUstawienia::*size;
    QCheckBox *Ui::TPageUstawienia::*bold;
    QString TUstawienia::*fontField;
    int TUstawienia::*sizeField;
    bool TUstawienia::*boldField;
};

using U = Ui::TPageUstawienia;
using S = TUstawienia;
// One row per part of the blank, numbered 01 to 10 in the scheme; BuildFieldTables adds three
// fields for each row, and cbWzorReceptyChange enables or disables each row's three controls
// together.
const std::array<TFontRow, 10> kFontRows{{
    {&U::CBUstawFontReceptaNapis, &U::spCzcionkaRozmiarReceptaNapis, &U::CBUstawBoldReceptaNapis, &S::Czcionka01,
     &S::CzcionkaRozmiar01, &S::Pogrub01},
    {&U::CBUstawFontDatyNapis, &U::spCzcionkaRozmiarDatyNapis, &U::CBUstawBoldDatyNapis, &S::Czcionka02,
     &S::CzcionkaRozmiar02, &S::Pogrub02},
    {&U::CBUstawFontNfzNapis, &U::spCzcionkaRozmiarNfzNapis, &U::CBUstawBoldNfzNapis, &S::Czcionka03,
     &S::CzcionkaRozmiar03, &S::Pogrub03},
    {&U::CBUstawFontSwiadczeniodawcaDane, &U::spCzcionkaRozmiarSwiadczeniodawcaDane,
     &U::CBUstawBoldSwiadczeniodawcaDane, &S::Czcionka04, &S::CzcionkaRozmiar04, &S::Pogrub04},
    {&U::CBUstawFontReceptaNumer, &U::spCzcionkaRozmiarReceptaNumer, &U::CBUstawBoldReceptaNumer, &S::Czcionka05,
     &S::CzcionkaRozmiar05, &S::Pogrub05},
    {&U::CBUstawFontDatyNumer, &U::spCzcionkaRozmiarDatyNumer, &U::CBUstawBoldDatyNumer, &S::Czcionka06,
     &S::CzcionkaRozmiar06, &S::Pogrub06},
    {&U::CBUstawFontProfilDane, &U::spCzcionkaRozmiarProfilDane, &U::CBUstawBoldProfilDane, &S::Czcionka07,
     &S::CzcionkaRozmiar07, &S::Pogrub07},
    {&U::CBUstawFontStopka, &U::spCzcionkaRozmiarStopka, &U::CBUstawBoldStopka, &S::Czcionka08, &S::CzcionkaRozmiar08,
     &S::Pogrub08},
    {&U::CBUstawFontOdplatnosc, &U::spCzcionkaRozmiarOdplatnosc, &U::CBUstawBoldOdplatnosc, &S::Czcionka09,
     &S::CzcionkaRozmiar09, &S::Pogrub09},
    {&U::CBUstawFontPacjentNapis, &U::spCzcionkaRozmiarPacjentNapis, &U::CBUstawBoldPacjentNapis, &S::Czcionka10,
     &S::CzcionkaRozmiar10, &S::Pogrub10},
}};

// The overall size: a word for the three usual percentages, otherwise the number.
const TFieldConverter kFontScale{
    [](const QVariant &percent, const QWidget &) { return FontScaleText(percent.toInt()); },
    [](const QString &text) { return QVariant(FontScaleValue(text)); }};
// A code of the list: the item that matches the stored code without regard to its trailing
// blanks or letter case, else the first item; stored as the item's text.
const TFieldConverter kCodeItem{[](const QVariant &stored, const QWidget &control) {
                                    // The control is taken to be a QComboBox; the converter is
                                    // attached only to cbChPrzewl and cbUprawnienia.
                                    const auto &list = static_cast<const QComboBox &>(control);
                                    QStringList items;
                                    for (int i = 0; i < list.count(); ++i)
                                        items << list.itemText(i);
                                    // MatchCodeItem gives -1 when nothing matches, and std::max
                                    // turns that into item 0. Example: a stored "abc  " with the
                                    // items "ABC" and "X" matches index 0 once trailing spaces are
                                    // trimmed and case is ignored.
                                    return list.itemText(std::max(MatchCodeItem(items, stored.toString()), 0));
                                },
                                [](const QString &text) { return QVariant(text); }};

// The example of a blank with its cut lines: none, at the corners, or a full frame.
QPixmap CutLinesExample(int kind)
{
    // A 40 by 64 pixel picture with the blank inset by 5 and 4 pixels; the light grey lines stand
    // for printed text.
    QPixmap pixmap(40, 64);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QRect blank(5, 4, 30, 56);
    painter.setPen(QPen(Qt::lightGray, 1));
    // The blank's top is 4 and its bottom is 59, so lines are drawn at y 14, 22, 30, 38, 46 and
    // 54, six in all, each from x 9 to 30.
    for (int y = blank.top() + 10; y < blank.bottom() - 4; y += 8)
        painter.drawLine(blank.left() + 4, y, blank.right() - 4, y);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // Kind 2 draws the whole dashed frame and kind 1 only corner marks; any other value draws no
    // cut lines. The constructor passes 0, 1 and 2.
    if (kind == 2) {
        painter.drawRect(blank);
    } else if (kind == 1) {
        const int c = 6;
        for (const QPoint corner : {blank.topLeft(), blank.topRight(), blank.bottomLeft(), blank.bottomRight()}) {
            // The marks point inward from each corner: dx is +6 at the left edge and -6 at the
            // right, and dy works the same way at top and bottom, so each corner gets two 6-pixel
            // strokes.
            const int dx = corner.x() == blank.left() ? c : -c;
            const int dy = corner.y() == blank.top() ? c : -c;
            painter.drawLine(corner, corner + QPoint(dx, 0));
            painter.drawLine(corner, corner + QPoint(0, dy));
        }
    }
    return pixmap;
}

} // namespace

// The scheme list's editor; its steps are the page's.
class TPageUstawienia::TSchemeEditor final : public TRecordEditor
{
public:
    // Binds the shared record TUstawienia::Instance() to the page's grid, save and cancel buttons,
    // name edit and the controls that follow the editing state. The texts are the name column and
    // the prompts the editor shows, and the page is passed as the parent.
    explicit TSchemeEditor(TPageUstawienia &page)
        : TRecordEditor(TUstawienia::Instance(),
                        {page.GUstaw,
                         page.BUstawZapisz,
                         page.EdUstawNazwa,
                         page.CaptionUstawSchematy,
                         page.BUstawAnuluj,
                         {page.BUstawNowy, page.BUstawUsun, page.Bevel8, page.BUstawDomyslne}},
                        TRecordEditorTexts{QStringLiteral("nazwa"), QStringLiteral("zmodyfikowałeś schemat ustawień "),
                                           QStringLiteral("czy zapisać nowy schemat ustawień "),
                                           QStringLiteral("schemat ustawień o tej nazwie już istnieje"), QString()},
                        &page),
          m_page(page)
    {
    }

protected:
    // The grid's rows come from the shared instance's query, positioned by id.
    std::unique_ptr<TSqlQuery> OpenQuery(qint64 id) override { return TUstawienia::Instance().QueryAll(id); }
    // Each row change in the grid comes back here as ShowScheme.
    void EnterData(qint64 id) override { m_page.ShowScheme(id); }
    // New() ends here, which resets the shared instance and clears the name.
    void NewData() override { m_page.NewSchemeToControls(); }
    void ControlsToRecord() override
    {
        // The globals go first: ControlsToGlobals raises on an invalid waste text before any
        // scheme field is filled.
        m_page.ControlsToGlobals();
        auto &scheme = TUstawienia::Instance();
        m_page.ControlsToScheme(scheme);
        // Scheme 1 carries the nominal blank size: a save keeps the size the operator set.
        if (scheme.GetId() == 1) {
            // Scheme 1 is also the record FormShow reads the size from at start and FormClose
            // writes back at exit.
            scheme.Szerokosc = RecipeWidth;
            scheme.Wysokosc = RecipeHeight;
        }
    }

private:
    TPageUstawienia &m_page;
};

// Order matters: the field tables must exist before ConnectControls wires them, and the editor is
// made last so its callbacks find the tables ready.
TPageUstawienia::TPageUstawienia(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    // The three example pictures are drawn once here; UstawSetImgLinie only shows or hides them.
    setupUi(this);
    ImgLinieNone->setPixmap(CutLinesExample(0));
    ImgLiniePartial->setPixmap(CutLinesExample(1));
    ImgLinieFull->setPixmap(CutLinesExample(2));
    BuildFieldTables();
    ConnectControls();
    m_editor = new TSchemeEditor(*this);
    m_editor->SetColumns({{QStringLiteral("nazwa"), QStringLiteral("nazwa schematu")}});
}

TPageUstawienia::~TPageUstawienia() = default;

void TPageUstawienia::BuildFieldTables()
{
    m_schemeFields = {
        {EdUstawNazwa, &S::Nazwa},
        {cbWzorRecepty, &S::WzorRecepty},
        {CBUstawFont, &S::CzcionkaNazwa},
        {CBUstawBoldStale, &S::PogrubStale},
        {EdUstawRamkiWewn, &S::RamkiWewn},
        {EdUstawRamkiWewnPrzeryw, &S::RamkiWewnPrzeryw},
        {CBRamki, &S::RamkiWewnWl},
        {CbRamkiLekiDrukuj, &S::RamkiLekiWl},
        {CBUstawPeselKratki, &S::PeselKratki},
        {cbDrukujRegon, &S::regonDrukuj},
        {cbDrukujNrPrawa, &S::nrPrawaDrukuj},
        {EdUstawTekst, &S::PodpisTekst},
        {edMiasto, &S::miasto},
        {cbStopkaPolozenie, &S::StopkaPolozenie},
        {GBLinieCiecia, &S::LinieCiecia},
        {cbChPrzewl, &S::przewlekle, &kCodeItem},
        {cbUprawnienia, &S::uprawnienia, &kCodeItem},
        {cbCzcionkaRozmiar, &S::CzcionkaRozmiar, &kFontScale},
    };
    // The font fields follow the fixed ones, three per row, 30 in all.
    for (const TFontRow &row : kFontRows) {
        m_schemeFields.push_back({this->*row.font, row.fontField});
        m_schemeFields.push_back({this->*row.size, row.sizeField});
        m_schemeFields.push_back({this->*row.bold, row.boldField});
    }
    // Seven controls of the global panel; they are stored in the ini file, not in the scheme
    // record.
    m_globalFields = {
        {EdPapierFormat, &TGlobalSettings::papierFormat}, {EdOdpad, &TGlobalSettings::odpad},
        {CBDrukNaPolach, &TGlobalSettings::drukNaPolach}, {CBPieczatkaRozmiar, &TGlobalSettings::pieczatkaRozmiar},
        {CBDaneId, &TGlobalSettings::daneIdent},          {CBLogowanie, &TGlobalSettings::logowanie},
        {CBNapRegon, &TGlobalSettings::napisRegon},
    };
}

void TPageUstawienia::ConnectControls()
{
    // Every change of a field may enable saving; some controls also set others.
    const auto change = [this] { ustawOnChangeData(); };
    // Any field of either table, once changed, runs ustawOnChangeData.
    ConnectChanges(m_schemeFields, this, change);
    ConnectChanges(m_globalFields, this, change);
    // These handlers run in addition to the change rule, to keep dependent controls in step.
    ConnectChange(cbWzorRecepty, this, [this] { cbWzorReceptyChange(); });
    ConnectChange(EdUstawTekst, this, [this] { EdUstawTekstChange(); });
    ConnectChange(GBLinieCiecia, this, [this] { UstawSetImgLinie(); });
    for (QCheckBox *check : {CBRamki, CbRamkiLekiDrukuj})
        ConnectChange(check, this, [this] { UstawSetRamki(); });
    // The size edits are in neither table: they write the shared nominal size at once instead of
    // waiting for a save.
    for (QSpinBox *spin : {EdUstawSzer, EdUstawWys})
        ConnectChange(spin, this, [this] { ustawOnChangeDim(); });

    // The commands, and the buttons that trigger them.
    const struct
    {
        QAction *action;
        QAbstractButton *button;
        void (TPageUstawienia::*handler)();
    } commands[] = {
        {AUstawNowy, BUstawNowy, &TPageUstawienia::AUstawNowyExecute},
        {AUstawUsun, BUstawUsun, &TPageUstawienia::AUstawUsunExecute},
        {AUstawZapisz, BUstawZapisz, &TPageUstawienia::AUstawZapiszExecute},
        {AUstawDomyslnie, BUstawDomyslne, &TPageUstawienia::AUstawDomyslnieExecute},
        {AUstawOdczytajZPliku, BUstawOdczytajZPliku, &TPageUstawienia::AUstawOdczytajZPlikuExecute},
        {AUstawUsunObraz, BUstawUsunObraz, &TPageUstawienia::AUstawUsunObrazExecute},
    };
    // Each handler runs through its action under ConnectGuarded, so a button click and any other
    // trigger of the action share one path. The generic lambda drops the checked argument.
    for (const auto &command : commands) {
        ConnectGuarded(command.action, &QAction::triggered, this,
                       [this, handler = command.handler](auto &&...) { (this->*handler)(); });
        // The button only triggers the action, which keeps the two from running the handler twice.
        connect(command.button, &QAbstractButton::clicked, command.action, &QAction::trigger);
    }
    // Cancel has no action of its own and goes straight to the guarded handler.
    ConnectGuarded(BUstawAnuluj, &QPushButton::clicked, this, [this](auto &&...) { BUstawAnulujClick(); });
}

// --- the list and the rows

void TPageUstawienia::PrepareShow()
{
    // The main window calls this after LeaveEditors; the grid is reopened and the size edits
    // refreshed from the shared size.
    DisableSave();
    LoadSchemeGrid();
    ShowNominalSize();
}

void TPageUstawienia::LoadSchemeGrid()
{
    // The grid is reopened on the id the shared instance holds, so the page comes back to the
    // scheme last shown or saved.
    m_editor->Reopen(TUstawienia::Instance().GetId());
}

void TPageUstawienia::CloseSchemeGrid()
{
    m_editor->CloseList();
}

void TPageUstawienia::ShowScheme(qint64 id)
{
    auto &scheme = TUstawienia::Instance();
    LoadShownRecord(scheme, id);
    // Id 0 means no row: the controls show the defaults but stay disabled.
    EnableSchemeEditor(id > 0);
    // Scheme 1 can be neither renamed nor deleted; AUstawUsunExecute also refuses id 1.
    EdUstawNazwa->setReadOnly(id == 1);
    BUstawUsun->setEnabled(id > 1);
    SchemeToControls(scheme);
}

void TPageUstawienia::EnableSchemeEditor(bool enabled)
{
    for (QWidget *control :
         std::initializer_list<QWidget *>{EdUstawNazwa, PCUstawienia, GBUstawieniaGlobalne, BUstawDomyslne})
        control->setEnabled(enabled);
}

// --- controls and the scheme

void TPageUstawienia::SchemeToControls(const TUstawienia &scheme)
{
    // The globals are reread from the ini file each time, so showing a scheme also overwrites
    // unsaved edits in the global panel.
    const TGlobalSettings globals = TGlobalSettings::Read(TIniFile());
    GlobalsToControls(globals);
    NapisRegon = globals.napisRegon;

    // The signature is kept beside the table in m_sign, as a field of the picture type.
    FieldsToControls(scheme, m_schemeFields);
    m_sign = scheme.PodpisLogo;
    ShowSignature();

    // Dependent enabling runs after the values are in place. UstawSetRamki runs last, so its
    // choice for CBUstawBoldStale, which cbWzorReceptyChange also sets, is the one that holds.
    cbWzorReceptyChange();
    UstawSetImgLinie();
    UstawSetRamki();
}

void TPageUstawienia::GlobalsToControls(const TGlobalSettings &globals)
{
    FieldsToControls(globals, m_globalFields);
}

void TPageUstawienia::ControlsToScheme(TUstawienia &scheme)
{
    ControlsToFields(scheme, m_schemeFields);
    scheme.PodpisLogo = m_sign;
}

void TPageUstawienia::ControlsToGlobals()
{
    // Checked before anything is written, so an invalid text leaves the ini file as it was; the
    // exception goes on to the editor's save.
    if (!WasteTextValid(EdOdpad->text()))
        throw Exception(QStringLiteral("dopuszczalny odpad musi być liczbą całkowitą"));
    // A fresh TGlobalSettings, filled only from the panel's seven fields, is written whole.
    TGlobalSettings globals;
    ControlsToFields(globals, m_globalFields);
    TIniFile ini;
    globals.Write(ini);
    // NapisRegon is shared with the main window, which sets it at start from
    // TGlobalSettings::RegonLabel.
    NapisRegon = globals.napisRegon;
}

// --- change handlers

void TPageUstawienia::ustawOnChangeData()
{
    // Every edit reaches the editor's NameChanged, the one path by which the page's changes affect
    // the save state.
    m_editor->NameChanged();
}

void TPageUstawienia::cbWzorReceptyChange()
{
    // An exact text match; any other model enables the single-font controls instead of the
    // per-part ones.
    const bool model2011 = cbWzorRecepty->currentText() == kModel2011;
    for (const TFontRow &row : kFontRows) {
        (this->*row.font)->setEnabled(model2011);
        (this->*row.size)->setEnabled(model2011);
        (this->*row.bold)->setEnabled(model2011);
    }
    cbDrukujNrPrawa->setEnabled(model2011);
    cbDrukujRegon->setEnabled(model2011);
    cbStopkaPolozenie->setEnabled(model2011);
    cbCzcionkaRozmiar->setEnabled(!model2011);
    CBUstawFont->setEnabled(!model2011);
    CBUstawBoldStale->setEnabled(!model2011);
    cbChPrzewl->setEnabled(!model2011);
}

void TPageUstawienia::EdUstawTekstChange()
{
    // A memo of at most 100 characters.
    const QString text = EdUstawTekst->toPlainText();
    // Example: pasting 120 characters keeps the first 100 and moves the cursor to the end.
    // setPlainText fires the change again, but the text is then within the limit, so it does not
    // repeat.
    if (text.size() > kSignatureTextMax) {
        EdUstawTekst->setPlainText(text.left(kSignatureTextMax));
        EdUstawTekst->moveCursor(QTextCursor::End);
    }
}

void TPageUstawienia::UstawSetImgLinie()
{
    ImgLinieNone->setVisible(RBUstawLinieBez->isChecked());
    ImgLiniePartial->setVisible(RBUstawLiniePol->isChecked());
    ImgLinieFull->setVisible(RBUstawLiniePelne->isChecked());
}

void TPageUstawienia::UstawSetRamki()
{
    const bool frames = CBRamki->isChecked();
    LRamkiGrubosc->setEnabled(frames);
    LRamkiPrzerywGrubosc->setEnabled(frames);
    EdUstawRamkiWewn->setEnabled(frames);
    CbRamkiLekiDrukuj->setEnabled(frames);
    CBUstawBoldStale->setEnabled(frames);
    // The dashed-frame thickness needs both the frames and the drug frames switched on.
    EdUstawRamkiWewnPrzeryw->setEnabled(frames && CbRamkiLekiDrukuj->isChecked());
}

void TPageUstawienia::ustawOnChangeDim()
{
    // The edits write straight into the shared RecipeHeight and RecipeWidth; the values reach the
    // database through a save of scheme 1 or through FormClose.
    RecipeHeight = EdUstawWys->value();
    RecipeWidth = EdUstawSzer->value();
    UpdateSizeWarning();
}

void TPageUstawienia::ShowNominalSize()
{
    // With signals blocked, setting the values does not run ustawOnChangeDim, so the shared size
    // is not written back from itself; the warning is updated explicitly instead.
    const QSignalBlocker blockWidth(EdUstawSzer);
    const QSignalBlocker blockHeight(EdUstawWys);
    EdUstawWys->setValue(RecipeHeight);
    EdUstawSzer->setValue(RecipeWidth);
    UpdateSizeWarning();
}

void TPageUstawienia::UpdateSizeWarning()
{
    // Example: 100 by 210 hides the warning, while 104 by 210 shows it.
    LabelUwagaRozmiar->setVisible(!NominalSizeLegal(RecipeWidth, RecipeHeight));
}

void TPageUstawienia::ShowSignature()
{
    // An empty picture clears the label. Otherwise the image is scaled to the label's size less 4
    // pixels each way, keeping its proportions.
    const QImage image = m_sign.Image();
    if (image.isNull())
        ImgUstawSign->clear();
    else
        ImgUstawSign->setPixmap(QPixmap::fromImage(image).scaled(ImgUstawSign->size() - QSize(4, 4),
                                                                 Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// --- commands

void TPageUstawienia::AUstawZapiszExecute()
{
    // A message and focus on the offending control come here, rather than the exception
    // ControlsToGlobals would raise for the waste text.
    if (IsEmptyStr(EdUstawNazwa->text())) {
        ShowErrorBox(QStringLiteral("Nazwa schematu nie może być pusta."));
        EdUstawNazwa->setFocus();
        return;
    }
    if (!WasteTextValid(EdOdpad->text())) {
        ShowErrorBox(QStringLiteral("dopuszczalny odpad musi być liczbą całkowitą"));
        EdOdpad->setFocus();
        return;
    }
    // Saved puts the focus on the grid and Duplicate on the name edit; any other result leaves the
    // focus where it is.
    const auto result = m_editor->Save();
    if (result == TRecordEditor::TSaveResult::Saved)
        GUstaw->setFocus();
    else if (result == TRecordEditor::TSaveResult::Duplicate)
        EdUstawNazwa->setFocus();
}

void TPageUstawienia::AUstawNowyExecute()
{
    // New() calls back NewData, that is NewSchemeToControls.
    m_editor->New();
}

void TPageUstawienia::NewSchemeToControls()
{
    auto &scheme = TUstawienia::Instance();
    // The shared instance is reset and shown; the name is cleared afterwards, because
    // SchemeToControls fills it from the defaults.
    scheme.SetDefaults();
    SchemeToControls(scheme);
    EnableSchemeEditor(true);
    BUstawUsun->setEnabled(false);
    EdUstawNazwa->clear();
    EdUstawNazwa->setReadOnly(false);
    EdUstawNazwa->setFocus();
}

void TPageUstawienia::BUstawAnulujClick()
{
    CancelEdit();
}

void TPageUstawienia::AUstawUsunExecute()
{
    // With no row, or on scheme 1, nothing happens and no message is shown.
    if (!m_editor->HasRows() || m_editor->CurrentId() == 1)
        return;
    // %1 takes the name from the grid's current row.
    m_editor->Delete(QStringLiteral("Jesteś pewien, że chcesz usunąć schemat %1 ?")
                         .arg(m_editor->CurrentText(QStringLiteral("nazwa"))));
}

void TPageUstawienia::AUstawDomyslnieExecute()
{
    if (!AskQuestion(QStringLiteral("Jesteś pewien, że chcesz przypisać domyślne ustawienia ?")))
        return;
    auto &scheme = TUstawienia::Instance();
    // Outside new mode, the shared instance is first set to the grid's current row before the
    // defaults are applied.
    if (!m_editor->NewMode() && m_editor->HasRows())
        scheme.SelectId(m_editor->CurrentId());
    scheme.SetDefaults();
    SchemeToControls(scheme);
    // A default-built TGlobalSettings supplies the panel's defaults; nothing reaches the ini file
    // or the database until a save.
    GlobalsToControls(TGlobalSettings());
    // The editor is told saving is allowed, since the reset went through controls and not through
    // a typed change.
    m_editor->SetSaveEnabled(true);
}

void TPageUstawienia::AUstawOdczytajZPlikuExecute()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Wskaż plik z obrazem");
    request.filter = QStringLiteral("Obrazy (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg *.gif *.png);;"
                                    "Wszystkie pliki (*)");
    // An empty name means the dialog was cancelled.
    const QString fileName = Dialogs().OpenFileName(request);
    if (fileName.isEmpty())
        return;
    TPicture picture;
    // A load failure of any kind leaves m_sign as it was.
    try {
        picture.LoadFromFile(fileName);
    } catch (...) {
        ShowErrorBox(QStringLiteral("nie udało się odczytać pliku"));
        return;
    }
    // The picture changes only the page; ControlsToScheme moves it into the scheme on save.
    m_sign = picture;
    ShowSignature();
    ustawOnChangeData();
}

void TPageUstawienia::AUstawUsunObrazExecute()
{
    // Clearing counts as an edit, as loading does, so the save can store the empty picture.
    m_sign.Clear();
    ShowSignature();
    ustawOnChangeData();
}
