#include "app/print/bkPageWydrukSeryjny.h"

#include "app/common/bkMainShell.h"
#include "app/common/bkPageParts.h"
#include "app/print/bkDrukZakres.h"
#include "engine/drawing/bkDrawSheet.h"
#include "engine/drawing/bkPreview.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkPula.h"
#include "engine/util/vmUtil.h"
#include "platform/print/Printer.h"
#include "platform/rtl/Numeric.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TAlignButton
{
    const char *name;
    std::uint8_t hAlign;
    std::uint8_t vAlign;
    const char16_t *glyph;
    const char16_t *hint;
};

const TAlignButton AlignButtons[9] = {
    {"BRozmUpperLeft", 0, 0, u"↖", u"druki recept zostaną wyrównane do lewego, górnego narożnika papieru"},
    {"BRozmUpperCenter", 1, 0, u"↑", u"druki recept zostaną wyrównane do górnej krawędzi arkusza papieru"},
    {"BRozmUpperRight", 2, 0, u"↗", u"druki recept zostaną wyrównane do prawego górnego narożnika arkusza papieru"},
    {"BRozmMiddleLeft", 0, 1, u"←", u"druki recept zostaną wyrównane do lewej krawędzi arkusza papieru"},
    {"BRozmMiddleCenter", 1, 1, u"•", u"druki recept zostaną wyśrodkowane w arkuszu papieru"},
    {"BRozmMiddleRight", 2, 1, u"→", u"druki recept zostaną wyrównane do prawej krawędzi arkusza papieru"},
    {"BRozmBottomLeft", 0, 2, u"↙", u"druki recept zostaną wyrównane do lewego, dolnego narożnika arkusza papieru"},
    {"BRozmBottomCenter", 1, 2, u"↓", u"druki recept zostaną wyrównane do dolnej krawędzi arkusza papieru"},
    {"BRozmBottomRight", 2, 2, u"↘", u"druki recept zostaną wyrównane do prawego, dolnego narożnika arkusza papieru"},
};

QToolButton *SmallButton(QWidget *parent, const char *name, const QString &text, const QString &hint = {})
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

int MillimetresOf(int dots, int dpi)
{
    return CheckedNarrow(Round(double(dots) / double(dpi) * 25.4));
}

} // namespace

TPageWydrukSeryjny::TPageWydrukSeryjny(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PWydrukSeryjny"));
    BuildControls();
}

TPageWydrukSeryjny::~TPageWydrukSeryjny() = default;

template <class F> void TPageWydrukSeryjny::Guarded(F &&handler)
{
    try {
        handler();
    } catch (...) {
        if (m_preview && !m_preview->Painting())
            m_preview->EndUpdate();
        MessageDlg(QStringLiteral("Błąd"), CurrentExceptionMessage(QStringLiteral("nieznany błąd")), MsgIcon::Error,
                   mbOK);
    }
}

// ---------------------------------------------------------------------------------------
// Controls

void TPageWydrukSeryjny::BuildControls()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(MakeHeaderPanel(QStringLiteral("CaptionDrukowanie"), QStringLiteral("Drukowanie"), this));
    layout->addWidget(BuildPoolBox(), 1);
    PDolny = new QWidget(this);
    PDolny->setObjectName(QStringLiteral("PDolny"));
    auto *bottom = new QHBoxLayout(PDolny);
    bottom->setContentsMargins(0, 0, 0, 0);
    PUstawienia = BuildSettings();
    // In a small window the settings scroll rather than squeeze their controls together.
    m_settingsScroll = new QScrollArea(PDolny);
    m_settingsScroll->setObjectName(QStringLiteral("ScrollUstawienia"));
    m_settingsScroll->setFrameShape(QFrame::NoFrame);
    m_settingsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_settingsScroll->setWidgetResizable(true);
    m_settingsScroll->setWidget(PUstawienia);
    m_settingsScroll->setMinimumWidth(PUstawienia->minimumSizeHint().width() +
                                      m_settingsScroll->verticalScrollBar()->sizeHint().width());
    bottom->addWidget(m_settingsScroll);

    GroupPreview = new QGroupBox(QStringLiteral(" Wygląd strony "), PDolny);
    GroupPreview->setObjectName(QStringLiteral("GroupPreview"));
    GroupPreview->setMinimumSize(220, 260);
    GroupPreview->installEventFilter(this);
    SBPrevUp = SmallButton(GroupPreview, "SBPrevUp", QStringLiteral("▲"), QStringLiteral("powiększenie podglądu"));
    SBprevDown = SmallButton(GroupPreview, "SBprevDown", QStringLiteral("▼"), QStringLiteral("zmniejszenie podglądu"));
    SBprevDown->hide();
    SBPrevRecepta = SmallButton(GroupPreview, "SBPrevRecepta", QStringLiteral("R"), QStringLiteral("pokaz recepte"));
    SBPrevTitle = SmallButton(GroupPreview, "SBPrevTitle", QStringLiteral("O"), QStringLiteral("pokaz okladke"));
    SBPrevRecepta->hide();
    connect(SBPrevUp, &QToolButton::clicked, this, [this] { Guarded([this] { SBPrevUpClick(); }); });
    connect(SBprevDown, &QToolButton::clicked, this, [this] { Guarded([this] { SBprevDownClick(); }); });
    connect(SBPrevRecepta, &QToolButton::clicked, this, [this] { Guarded([this] { SBPrevReceptaClick(); }); });
    connect(SBPrevTitle, &QToolButton::clicked, this, [this] { Guarded([this] { SBPrevTitleClick(); }); });
    bottom->addWidget(GroupPreview, 1);
    layout->addWidget(PDolny, 1);
}

QWidget *TPageWydrukSeryjny::BuildPoolBox()
{
    GBRozmPula = new QGroupBox(QStringLiteral(" Wybór pul numeracyjnych "), this);
    GBRozmPula->setObjectName(QStringLiteral("GBRozmPula"));
    auto *layout = new QVBoxLayout(GBRozmPula);
    auto *top = new QHBoxLayout;
    top->addStretch();
    SBPulaDown = SmallButton(GBRozmPula, "SBPulaDown", QStringLiteral("▲"), QStringLiteral("powiększenie listy pul"));
    SBPulaUp = SmallButton(GBRozmPula, "SBPulaUp", QStringLiteral("▼"), QStringLiteral("zmniejszenie listy pul"));
    SBPulaUp->hide();
    top->addWidget(SBPulaDown);
    top->addWidget(SBPulaUp);
    connect(SBPulaDown, &QToolButton::clicked, this, [this] { Guarded([this] { SBPulaDownClick(); }); });
    connect(SBPulaUp, &QToolButton::clicked, this, [this] { Guarded([this] { SBPulaUpClick(); }); });
    layout->addLayout(top);

    GSpecPula = new QTableView(GBRozmPula);
    GSpecPula->setObjectName(QStringLiteral("GSpecPula"));
    GSpecPula->setToolTip(QStringLiteral("wybór pul numeracyjnych, które zamierzamy drukować; widoczne są nie "
                                         "drukowane pule wszystkich lekarzy/pielęgniarek"));
    m_model = new TPrintGridModel(
        m_grid, [this] { return PerSheet(); }, this);
    GSpecPula->setModel(m_model);
    GSpecPula->setSelectionBehavior(QAbstractItemView::SelectRows);
    GSpecPula->setSelectionMode(QAbstractItemView::SingleSelection);
    GSpecPula->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GSpecPula->verticalHeader()->hide();
    GSpecPula->verticalHeader()->setDefaultSectionSize(GSpecPula->fontMetrics().height() + 6);
    GSpecPula->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: rgb(250, 221, 204); }"));
    GSpecPula->horizontalHeader()->setSectionsClickable(true);
    FitColumns();
    GSpecPula->setContextMenuPolicy(Qt::CustomContextMenu);
    PMStosForm = new QMenu(GSpecPula);
    PMStosForm->setObjectName(QStringLiteral("PMStosForm"));
    QAction *menuStosForm = PMStosForm->addAction(QStringLiteral("Określ liczbę w stosie i listę pól druku"));
    menuStosForm->setObjectName(QStringLiteral("MenuStosForm"));
    connect(menuStosForm, &QAction::triggered, this, [this] { Guarded([this] { GSpecPulaDblClick(); }); });
    connect(GSpecPula, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        Guarded([this] { PreviewFollowsRow(); });
        PMStosForm->popup(GSpecPula->viewport()->mapToGlobal(at));
    });
    connect(GSpecPula, &QTableView::clicked, this, [this](const QModelIndex &index) {
        Guarded([this, index] { GSpecPulaCellClick(index.row(), index.column()); });
    });
    connect(GSpecPula, &QTableView::doubleClicked, this, [this] { Guarded([this] { GSpecPulaDblClick(); }); });
    connect(GSpecPula->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded([this, column] { GSpecPulaTitleClick(column); }); });
    connect(GSpecPula->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        Guarded([this] {
            puleSpecOnEnterData();
            PreviewFollowsRow();
        });
    });
    GSpecPula->installEventFilter(this);
    layout->addWidget(GSpecPula, 1);

    auto *bottom = new QHBoxLayout;
    LLiczbaPul = new QLabel(SelectionText(0, 0), GBRozmPula);
    LLiczbaPul->setObjectName(QStringLiteral("LLiczbaPul"));
    LStos = new QLabel(QStringLiteral("całkowita liczba arkuszy:"), GBRozmPula);
    LStos->setObjectName(QStringLiteral("LStos"));
    LStosRazem = new QLabel(QStringLiteral("0"), GBRozmPula);
    LStosRazem->setObjectName(QStringLiteral("LStosRazem"));
    BRozmDrukuj = new QPushButton(QStringLiteral("&Drukuj"), GBRozmPula);
    BRozmDrukuj->setObjectName(QStringLiteral("BRozmDrukuj"));
    BRozmDrukuj->setToolTip(QStringLiteral("rozpoczęcie seryjnego wydruku recept"));
    BRozmDrukuj->setEnabled(false);
    connect(BRozmDrukuj, &QPushButton::clicked, this, [this] { Guarded([this] { BRozmDrukujClick(); }); });
    bottom->addWidget(LLiczbaPul);
    bottom->addSpacing(20);
    bottom->addWidget(LStos);
    bottom->addWidget(LStosRazem);
    bottom->addStretch();
    bottom->addWidget(BRozmDrukuj);
    layout->addLayout(bottom);
    return GBRozmPula;
}

QWidget *TPageWydrukSeryjny::BuildSettings()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PUstawienia"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto *printerBox = new QGroupBox(QStringLiteral(" Drukarka "), panel);
    printerBox->setObjectName(QStringLiteral("GBDrukarka"));
    auto *printerLayout = new QGridLayout(printerBox);
    auto *nameLabel = new QLabel(QStringLiteral("&nazwa"), printerBox);
    CBNazwaDrukarki = new QComboBox(printerBox);
    CBNazwaDrukarki->setObjectName(QStringLiteral("CBNazwaDrukarki"));
    CBNazwaDrukarki->setToolTip(QStringLiteral("wybór jednej z drukarek dostępnych w systemie Windows"));
    CBNazwaDrukarki->setMinimumContentsLength(18);
    CBNazwaDrukarki->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    nameLabel->setBuddy(CBNazwaDrukarki);
    BWlasciwosci = new QPushButton(QStringLiteral("&Właściwości"), printerBox);
    BWlasciwosci->setObjectName(QStringLiteral("BWlasciwosci"));
    BWlasciwosci->setToolTip(QStringLiteral("ustawienia drukarki: rozmiary papieru, szczegółowe parametry wydruku"));
    printerLayout->addWidget(nameLabel, 0, 0);
    printerLayout->addWidget(CBNazwaDrukarki, 0, 1);
    printerLayout->addWidget(BWlasciwosci, 1, 1, Qt::AlignRight);
    connect(CBNazwaDrukarki, &QComboBox::activated, this, [this] { Guarded([this] { CBNazwaDrukarkiChange(); }); });
    connect(BWlasciwosci, &QPushButton::clicked, this, [this] { Guarded([this] { BWlasciwosciClick(); }); });
    column->addWidget(printerBox);

    auto *paperBox = new QGroupBox(QStringLiteral(" Rozmiar arkusza papieru "), panel);
    paperBox->setObjectName(QStringLiteral("GBPapier"));
    auto *paperLayout = new QVBoxLayout(paperBox);
    CBPaperNames = new QComboBox(paperBox);
    CBPaperNames->setObjectName(QStringLiteral("CBPaperNames"));
    CBPaperNames->setToolTip(QStringLiteral("wybór rozmiaru papieru; inne rozmiary mogą być możliwe do zdefiniowania "
                                            "we właściwoścach drukarki"));
    paperLayout->addWidget(CBPaperNames);
    connect(CBPaperNames, &QComboBox::activated, this, [this] { Guarded([this] { CBPaperNamesChange(); }); });
    column->addWidget(paperBox);

    GBRozmSposob = new QGroupBox(QStringLiteral(" Sposób rozmieszczenia na stronie "), panel);
    GBRozmSposob->setObjectName(QStringLiteral("GBRozmSposob"));
    auto *grid = new QGridLayout(GBRozmSposob);
    CBRozmAuto = new QCheckBox(QStringLiteral("automatyczny"), GBRozmSposob);
    CBRozmAuto->setObjectName(QStringLiteral("CBRozmAuto"));
    CBRozmAuto->setChecked(true);
    CBRozmAuto->setToolTip(
        QStringLiteral("włączenie/wyłączenie automatycznego rozmieszczania druków recept na arkuszu papieru"));
    CBKreski = new QCheckBox(QStringLiteral("kreski"), GBRozmSposob);
    CBKreski->setObjectName(QStringLiteral("CBKreski"));
    CBKreski->setToolTip(QStringLiteral("druk kresek na leki"));
    CBTytul = new QCheckBox(QStringLiteral("arkusz tytułowy"), GBRozmSposob);
    CBTytul->setObjectName(QStringLiteral("CBTytul"));
    CBTytul->setChecked(true);
    connect(CBRozmAuto, &QCheckBox::clicked, this, [this] { Guarded([this] { CBRozmAutoClick(); }); });
    connect(CBKreski, &QCheckBox::clicked, this, [this] { Guarded([this] { CBKreskiClick(); }); });
    connect(CBTytul, &QCheckBox::clicked, this, [this] { Guarded([this] { CBTytulClick(); }); });
    grid->addWidget(CBRozmAuto, 0, 0, 1, 2);
    grid->addWidget(CBKreski, 1, 0, 1, 2);
    grid->addWidget(CBTytul, 2, 0, 1, 2);

    LOrientacja = new QLabel(QStringLiteral(" orientacja "), GBRozmSposob);
    LOrientacja->setObjectName(QStringLiteral("LOrientacja"));
    RBPion = new QRadioButton(QStringLiteral("pionowa"), GBRozmSposob);
    RBPion->setObjectName(QStringLiteral("RBPion"));
    RBPion->setChecked(true);
    RBPion->setToolTip(QStringLiteral("wybór pionowej (portretowej) orientacji papieru"));
    RBPoziom = new QRadioButton(QStringLiteral("pozioma"), GBRozmSposob);
    RBPoziom->setObjectName(QStringLiteral("RBPoziom"));
    RBPoziom->setToolTip(QStringLiteral("wybór poziomej (horyzontalnej) orientacji papieru"));
    connect(RBPion, &QRadioButton::clicked, this, [this] { Guarded([this] { RBPionClick(); }); });
    connect(RBPoziom, &QRadioButton::clicked, this, [this] { Guarded([this] { RBPionClick(); }); });
    grid->addWidget(LOrientacja, 3, 0, 1, 2);
    grid->addWidget(RBPion, 4, 0);
    grid->addWidget(RBPoziom, 4, 1);

    auto *countLabel = new QLabel(QStringLiteral("liczba na stronie"), GBRozmSposob);
    EdRozmLiczba = new QSpinBox(GBRozmSposob);
    EdRozmLiczba->setObjectName(QStringLiteral("EdRozmLiczba"));
    EdRozmLiczba->setRange(0, 99);
    EdRozmLiczba->setToolTip(QStringLiteral("liczba druków recept na jednym arkuszu papieru"));
    if (auto *edit = EdRozmLiczba->findChild<QLineEdit *>())
        edit->setReadOnly(true); // the arrows only
    connect(EdRozmLiczba, &QSpinBox::valueChanged, this, [this] {
        if (!m_settingControls)
            Guarded([this] { GetGBRozmSposob(); });
    });
    grid->addWidget(countLabel, 5, 0, 1, 2);
    grid->addWidget(EdRozmLiczba, 6, 0, 1, 2);

    auto *alignBox = new QWidget(GBRozmSposob);
    auto *align = new QGridLayout(alignBox);
    align->setSpacing(1);
    align->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 9; ++i) {
        QToolButton *button = SmallButton(alignBox, AlignButtons[i].name, QString::fromUtf16(AlignButtons[i].glyph),
                                          QString::fromUtf16(AlignButtons[i].hint));
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedSize(24, 24);
        align->addWidget(button, i / 3, i % 3);
        m_alignButtons[std::size_t(i)] = button;
        connect(button, &QToolButton::clicked, this, [this, button] {
            // One group: a button pressed down lifts the others; all may be up.
            if (button->isChecked()) {
                for (QToolButton *other : m_alignButtons)
                    if (other != button)
                        other->setChecked(false);
            }
            Guarded([this] { GetGBRozmSposob(); });
        });
    }
    BRozmHoriz = SmallButton(GBRozmSposob, "BRozmHoriz", QStringLiteral("↔"),
                             QStringLiteral("włączenie równomiernego rozsunięcia w poziomie druków recept na arkuszu "
                                            "papieru"));
    BRozmVert = SmallButton(GBRozmSposob, "BRozmVert", QStringLiteral("↕"),
                            QStringLiteral("włączenie równomiernego rozsunięcia w pionie druków recept na arkuszu "
                                           "papieru"));
    for (QToolButton *button : {BRozmHoriz, BRozmVert}) {
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setFixedSize(24, 24);
        connect(button, &QToolButton::clicked, this, [this] { Guarded([this] { GetGBRozmSposob(); }); });
    }
    auto *spacing = new QHBoxLayout;
    spacing->addWidget(alignBox);
    auto *pair = new QVBoxLayout;
    pair->addWidget(BRozmHoriz);
    pair->addWidget(BRozmVert);
    pair->addStretch();
    spacing->addLayout(pair);
    spacing->addStretch();
    grid->addLayout(spacing, 0, 2, 7, 1);
    column->addWidget(GBRozmSposob);
    column->addStretch();
    return panel;
}

// ---------------------------------------------------------------------------------------
// Preview

void TPageWydrukSeryjny::CreatePreview()
{
    if (!m_preview) {
        m_preview = new TBKPreview(GroupPreview);
        m_preview->lower();
        m_preview->show();
        PlaceSheet();
    }
}

void TPageWydrukSeryjny::FreePreview()
{
    delete m_preview;
    m_preview = nullptr;
}

bool TPageWydrukSeryjny::BeginPreviewUpdate()
{
    if (!m_preview || !m_preview->Painting())
        return false;
    m_preview->BeginUpdate();
    return true;
}

void TPageWydrukSeryjny::EndPreviewUpdate(bool begun)
{
    if (begun)
        m_preview->EndUpdate();
}

void TPageWydrukSeryjny::PlaceSheet()
{
    const int width = GroupPreview->width();
    const int height = GroupPreview->height();
    SBPrevUp->move(width - SBPrevUp->sizeHint().width() - 4, 0);
    SBprevDown->move(SBPrevUp->pos());
    SBPrevTitle->move(SBPrevUp->x() - SBPrevTitle->sizeHint().width() - 2, 0);
    SBPrevRecepta->move(SBPrevTitle->pos());
    for (QToolButton *button : {SBPrevUp, SBprevDown, SBPrevTitle, SBPrevRecepta})
        button->raise();
    if (m_preview)
        m_preview->PlaceSheet(5, 18, std::max(width - 10, 0), std::max(height - 23, 0));
}

bool TPageWydrukSeryjny::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == GroupPreview && event->type() == QEvent::Resize) {
        // The sheet follows the size of its box, measured again from the printer.
        Guarded([this] {
            const bool begun = BeginPreviewUpdate();
            PlaceSheet();
            if (m_printer && m_preview)
                ApplyPrinterPage();
            EndPreviewUpdate(begun);
        });
    } else if (watched == GSpecPula && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F2) {
            Guarded([this] { GSpecPulaDblClick(); });
            return true;
        }
    } else if (watched == GSpecPula && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space) {
            const int row = CurrentRow();
            if (row >= 0)
                Guarded([this, row] { GSpecPulaCellClick(row, colWybor); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------
// Printer, paper and arrangement

TPrinter &TPageWydrukSeryjny::Printer()
{
    if (!m_printer)
        m_printer = std::make_unique<TPrinter>();
    return *m_printer;
}

void TPageWydrukSeryjny::UsePrinter(std::unique_ptr<TPrinter> printer)
{
    m_printer = std::move(printer);
}

int TPageWydrukSeryjny::PerSheet() const
{
    return EdRozmLiczba->value();
}

void TPageWydrukSeryjny::AlignmentFromButtons(std::uint8_t &hAlign, std::uint8_t &vAlign) const
{
    for (int i = 0; i < 9; ++i) {
        if (m_alignButtons[std::size_t(i)]->isChecked()) {
            hAlign = AlignButtons[i].hAlign;
            vAlign = AlignButtons[i].vAlign;
        }
    }
}

TPrintLayout TPageWydrukSeryjny::Layout() const
{
    TPrintLayout layout;
    layout.PerSheet = PerSheet();
    layout.TitleSheet = CBTytul->isChecked();
    layout.Landscape = !RBPion->isChecked();
    layout.AutoLayout = CBRozmAuto->isChecked();
    AlignmentFromButtons(layout.HAlign, layout.VAlign);
    layout.EqSpaceH = BRozmHoriz->isChecked();
    layout.EqSpaceV = BRozmVert->isChecked();
    layout.PaperName = CBPaperNames->currentText();
    return layout;
}

void TPageWydrukSeryjny::FillPrinters()
{
    const QString current = Printer().PrinterName();
    CBNazwaDrukarki->clear();
    CBNazwaDrukarki->addItems(PrinterNames());
    CBNazwaDrukarki->setCurrentIndex(CBNazwaDrukarki->findText(current, Qt::MatchExactly));
}

void TPageWydrukSeryjny::FillPapers(bool selectFirst)
{
    CBPaperNames->clear();
    CBPaperNames->addItems(Printer().PaperNames());
    CBPaperNames->setCurrentIndex(selectFirst && CBPaperNames->count() > 0 ? 0 : -1);
    TIniFile ini;
    if (!ini.ValueExists(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT")))
        ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), QStringLiteral("A4"));
    const QString paper = ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), QStringLiteral("A4"));
    for (int i = 0; i < CBPaperNames->count(); ++i) {
        if (CBPaperNames->itemText(i).compare(paper, Qt::CaseInsensitive) == 0) {
            CBPaperNames->setCurrentIndex(i);
            break;
        }
    }
}

void TPageWydrukSeryjny::ApplyPrinterPage()
{
    if (!m_preview)
        return;
    // The page is always measured in portrait; the preview turns it for landscape.
    TPrinter &printer = Printer();
    const bool landscape = printer.Landscape();
    printer.SetLandscape(false);
    const PrinterCaps caps = printer.Caps();
    printer.SetLandscape(landscape);
    if (caps.LogPixelsX <= 0 || caps.LogPixelsY <= 0)
        throw EPrinterError(
            QStringLiteral("drukarka \"%1\" nie podaje swojej rozdzielczości (0 punktów na cal); wybierz inną "
                           "drukarkę")
                .arg(printer.PrinterName()));
    const int offsetX = MillimetresOf(caps.PhysicalOffsetX, caps.LogPixelsX);
    const int offsetY = MillimetresOf(caps.PhysicalOffsetY, caps.LogPixelsY);
    const TRect area{offsetX, offsetY, caps.HorzSize + offsetX, caps.VertSize + offsetY};
    const TRect page{0, 0, MillimetresOf(caps.PhysicalWidth, caps.LogPixelsX),
                     MillimetresOf(caps.PhysicalHeight, caps.LogPixelsY)};
    const bool begun = BeginPreviewUpdate();
    m_preview->setToolTip(QStringLiteral("wygląd arkusza papieru z rozmieszczeniem druków recept"));
    m_preview->SetPageSize(page);
    m_preview->SetPrintArea(area);
    m_preview->SetAuto(CBRozmAuto->isChecked());
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::EnableManualLayout()
{
    const bool manual = !CBRozmAuto->isChecked();
    for (QWidget *control :
         std::initializer_list<QWidget *>{EdRozmLiczba, BRozmHoriz, BRozmVert, LOrientacja, RBPion, RBPoziom})
        control->setEnabled(manual);
    for (QToolButton *button : m_alignButtons)
        button->setEnabled(manual);
}

void TPageWydrukSeryjny::UpdateCountLimit()
{
    if (!m_preview)
        return;
    const bool begun = BeginPreviewUpdate();
    const int value = EdRozmLiczba->value();
    m_preview->SetLiczbaRecept(-1);
    int most = std::max(m_preview->MaxNum(), 0);
    m_preview->SetLiczbaRecept(value);
    const bool wasSetting = m_settingControls;
    m_settingControls = true;
    if (CBRozmAuto->isChecked()) {
        m_preview->SetLiczbaRecept(most);
        EdRozmLiczba->setValue(most);
    }
    m_preview->SetAuto(CBRozmAuto->isChecked());
    if (CBRozmAuto->isChecked()) {
        // Automatic arrangement may have turned the page: the count is the most that fit now.
        m_preview->SetLiczbaRecept(-1);
        most = std::max(m_preview->MaxNum(), 0);
        m_preview->SetLiczbaRecept(most);
        EdRozmLiczba->setMaximum(std::max(most, 0));
        EdRozmLiczba->setValue(most);
    }
    EdRozmLiczba->setMaximum(most);
    // Never more blanks than the page holds.
    if (m_preview->LiczbaRecept() > most)
        m_preview->SetLiczbaRecept(most);
    m_settingControls = wasSetting;
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::ShowLayoutFromPreview()
{
    if (!m_preview)
        return;
    const bool begun = BeginPreviewUpdate();
    const bool wasSetting = m_settingControls;
    m_settingControls = true;
    if (m_preview->Orientation())
        RBPoziom->setChecked(true);
    else
        RBPion->setChecked(true);
    BRozmHoriz->setChecked(m_preview->EqSpaceH());
    BRozmVert->setChecked(m_preview->EqSpaceV());
    for (int i = 0; i < 9; ++i)
        m_alignButtons[std::size_t(i)]->setChecked(m_preview->HAlign() == AlignButtons[i].hAlign &&
                                                   m_preview->VAlign() == AlignButtons[i].vAlign);
    const int most = std::max(m_preview->MaxNum(), 0);
    if (most > EdRozmLiczba->maximum())
        EdRozmLiczba->setMaximum(most);
    EdRozmLiczba->setValue(most);
    m_settingControls = wasSetting;
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::PageShown()
{
    Guarded([this] {
        FillPrinters();
        FillPapers(false);
        const bool begun = BeginPreviewUpdate();
        LoadPrintGrid();
        PlaceSheet();
        ApplyPrinterPage();
        EnableManualLayout();
        ShowLayoutFromPreview();
        UpdateCountLimit();
        RozmTestDrukuj();
        ResetStacks();
        SetRowNumerator();
        CountTotalSheets();
        EndPreviewUpdate(begun);
    });
}

void TPageWydrukSeryjny::CBNazwaDrukarkiChange()
{
    Printer().SetPrinterName(CBNazwaDrukarki->currentText());
    FillPapers(true);
    CBPaperNamesChange();
}

void TPageWydrukSeryjny::CBPaperNamesChange()
{
    // The paper list names the paper for the range dialog; the geometry is the printer's own.
    const bool begun = BeginPreviewUpdate();
    ApplyPrinterPage();
    ShowLayoutFromPreview();
    UpdateCountLimit();
    if (CBRozmAuto->isChecked() && EdRozmLiczba->value() < EdRozmLiczba->maximum()) {
        m_settingControls = true;
        EdRozmLiczba->setValue(EdRozmLiczba->maximum());
        m_settingControls = false;
    }
    ArrangementChanged();
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::BWlasciwosciClick()
{
    if (Printer().ShowProperties(m_shell.Window()))
        CBPaperNamesChange(); // the paper or resolution may have changed there
}

void TPageWydrukSeryjny::CBRozmAutoClick()
{
    const bool begun = BeginPreviewUpdate();
    EnableManualLayout();
    UpdateCountLimit();
    ApplyPrinterPage();
    ShowLayoutFromPreview();
    UpdateCountLimit();
    ArrangementChanged();
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::CBKreskiClick()
{
    Kreski = CBKreski->isChecked();
    CBRozmAutoClick();
}

void TPageWydrukSeryjny::CBTytulClick()
{
    CountTotalSheets();
}

void TPageWydrukSeryjny::RBPionClick()
{
    if (!m_preview)
        return;
    const bool begun = BeginPreviewUpdate();
    m_preview->SetOrientation(!RBPion->isChecked());
    UpdateCountLimit();
    ArrangementChanged();
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::GetGBRozmSposob()
{
    if (!m_preview)
        return;
    const bool begun = BeginPreviewUpdate();
    m_preview->SetOrientation(!RBPion->isChecked());
    m_preview->SetEqSpaceH(BRozmHoriz->isChecked());
    m_preview->SetEqSpaceV(BRozmVert->isChecked());
    std::uint8_t hAlign = 0;
    std::uint8_t vAlign = 0;
    AlignmentFromButtons(hAlign, vAlign);
    m_preview->SetHAlign(hAlign);
    m_preview->SetVAlign(vAlign);
    if (!CBRozmAuto->isChecked())
        m_preview->SetLiczbaRecept(EdRozmLiczba->value());
    UpdateCountLimit();
    ArrangementChanged();
    EndPreviewUpdate(begun);
}

// ---------------------------------------------------------------------------------------
// Expanding and restoring the two boxes

void TPageWydrukSeryjny::SBPulaDownClick()
{
    PDolny->hide();
    SBPulaUp->show();
    SBPulaDown->hide();
    m_poolGridExpanded = true;
}

void TPageWydrukSeryjny::SBPulaUpClick()
{
    PDolny->show();
    SBPulaDown->show();
    SBPulaUp->hide();
    m_poolGridExpanded = false;
}

void TPageWydrukSeryjny::SBPrevUpClick()
{
    GBRozmPula->hide();
    m_settingsScroll->hide();
    SBPrevUp->hide();
    SBprevDown->show();
    m_previewExpanded = true;
}

void TPageWydrukSeryjny::SBprevDownClick()
{
    GBRozmPula->show();
    m_settingsScroll->show();
    SBPrevUp->show();
    SBprevDown->hide();
    m_previewExpanded = false;
}

void TPageWydrukSeryjny::ShowTitleSheets(bool titles)
{
    if (!m_preview)
        return;
    // Two buttons at one place: the one pressed gives way to the other.
    SBPrevTitle->setVisible(!titles);
    SBPrevRecepta->setVisible(titles);
    const bool begun = BeginPreviewUpdate();
    m_preview->SetShowTitleSheet(titles ? 1 : 0);
    SetRowNumerator();
    ApplyPrinterPage();
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::SBPrevTitleClick()
{
    ShowTitleSheets(true);
}

void TPageWydrukSeryjny::SBPrevReceptaClick()
{
    ShowTitleSheets(false);
}

// ---------------------------------------------------------------------------------------
// The grid

int TPageWydrukSeryjny::CurrentRow() const
{
    const QModelIndex current = GSpecPula->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TPageWydrukSeryjny::SetCurrentRowById(int id)
{
    int row = m_grid.FindRow(id);
    if (row < 0 && m_grid.RowCount() > 0)
        row = 0;
    if (row >= 0)
        GSpecPula->setCurrentIndex(m_model->index(row, colWybor));
}

void TPageWydrukSeryjny::LoadPrintGrid()
{
    IShortWait wait = StartShortWait();
    const int currentRow = CurrentRow();
    const int currentId = currentRow >= 0 ? m_grid.Row(currentRow).Id : -1;
    QString order;
    const QString column = SortColumnName(m_sortColumn);
    if (!column.isEmpty())
        order = column + (m_sortDescending ? QStringLiteral(" DESC") : QStringLiteral(" ASC"));
    auto query = TPula::Instance().QueryUnprinted(order);
    {
        const QSignalBlocker blocker(GSpecPula->selectionModel());
        m_grid.Load(*query, PerSheet());
        m_model->Reset();
    }
    query.reset();
    FitColumns();
    SetCurrentRowById(currentId);
    m_previewShowsRow = false;
    RozmTestDrukuj();
    CountTotalSheets();
}

void TPageWydrukSeryjny::FitColumns()
{
    static const int widths[colCount] = {34, 40, 44, 50, 40, 105, 105, 130, 130, 100, 110, 150};
    for (int c = 0; c < colCount; ++c) {
        GSpecPula->resizeColumnToContents(c);
        GSpecPula->setColumnWidth(c, std::max(widths[c], GSpecPula->columnWidth(c)));
    }
}

void TPageWydrukSeryjny::RozmTestDrukuj()
{
    const int selected = m_grid.SelectedCount();
    const bool any = selected > 0 && !m_shell.PrintRunning();
    BRozmDrukuj->setEnabled(any);
    LStos->setEnabled(selected > 0);
    LStosRazem->setEnabled(selected > 0);
    LLiczbaPul->setEnabled(selected > 0);
    LLiczbaPul->setText(SelectionText(selected, m_grid.RowCount()));
}

int TPageWydrukSeryjny::CountTotalSheets()
{
    const TSheetTotals totals = m_grid.CountTotalSheets(PerPositionNumbering(), CBTytul->isChecked(), PerSheet());
    LStosRazem->setText(TotalsText(totals));
    return totals.Total();
}

void TPageWydrukSeryjny::ResetStacks()
{
    m_grid.ResetStacks(PerSheet());
    m_model->RowsChanged();
}

void TPageWydrukSeryjny::ArrangementChanged()
{
    ResetStacks();
    SetRowNumerator();
    CountTotalSheets();
}

void TPageWydrukSeryjny::SetRowNumerator()
{
    if (!m_preview)
        return;
    const int row = CurrentRow();
    m_preview->SetNumerator(m_grid.NumeratorForRow(row, PerSheet()));
    m_previewRowId = row >= 0 ? m_grid.Row(row).Id : -1;
    m_previewShowsRow = true;
}

void TPageWydrukSeryjny::PreviewFollowsRow()
{
    const int row = CurrentRow();
    const int id = row >= 0 ? m_grid.Row(row).Id : -1;
    if (m_previewShowsRow && id == m_previewRowId)
        return;
    const bool begun = BeginPreviewUpdate();
    SetRowNumerator();
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::puleSpecOnEnterData()
{
    const int row = CurrentRow();
    if (row < 0 || m_grid.Row(row).Orphan)
        return;
    const TPrintGridRow &r = m_grid.Row(row);
    const TRecordIds ids = LoadRangeRecords(r.IdProfil, r.IdSwiadcz);
    SelectRangeRecords(ids);
    if (ids.IdUstaw != m_shownIds.IdUstaw || ids.IdSwiadcz != m_shownIds.IdSwiadcz ||
        ids.IdProfil != m_shownIds.IdProfil) {
        m_shownIds = ids;
        const bool begun = BeginPreviewUpdate();
        ApplyPrinterPage();
        EndPreviewUpdate(begun);
    }
}

void TPageWydrukSeryjny::GSpecPulaCellClick(int row, int column)
{
    if (row < 0 || row >= m_grid.RowCount() || m_shell.PrintRunning())
        return;
    if (column == colWybor) {
        if (m_grid.ToggleSelected(row)) {
            m_model->RowsChanged();
            RozmTestDrukuj();
            CountTotalSheets();
        }
    } else if (column == colStosOn) {
        m_grid.ToggleStack(row, PerSheet());
        m_model->RowsChanged();
        RozmTestDrukuj();
        CountTotalSheets();
    }
    PreviewFollowsRow();
}

void TPageWydrukSeryjny::GSpecPulaDblClick()
{
    const int row = CurrentRow();
    if (row < 0 || m_shell.PrintRunning())
        return;
    const TPrintGridRow &r = m_grid.Row(row);
    const int count = CheckedRangeCount(r.Count, r.Start, r.Stop);
    const QString positions = TPrintGrid::EffectiveList(r.ListaPol, PerSheet());
    const int maxStack = SheetsForCount(r.Count, positions.isEmpty() ? 0 : TNumerator::CountPositions(positions));
    const QPoint at = QCursor::pos() + QPoint(10, 10);
    TFormDrukZakres dialog(m_shell.Window(), at.x(), at.y(), r.StosOn, count, maxStack, r.Stos, m_preview, positions);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return;
    m_grid.SetStackAndList(row, dialog.Stack(), dialog.PositionList());
    m_model->RowsChanged();
    CountTotalSheets();
    const bool begun = BeginPreviewUpdate();
    SetRowNumerator();
    EndPreviewUpdate(begun);
}

void TPageWydrukSeryjny::GSpecPulaTitleClick(int column)
{
    if (SortColumnName(column).isEmpty() || m_shell.PrintRunning())
        return; // computed columns do not sort
    m_sortDescending = m_sortColumn == column && !m_sortDescending;
    m_sortColumn = column;
    GSpecPula->horizontalHeader()->setSortIndicatorShown(true);
    GSpecPula->horizontalHeader()->setSortIndicator(column,
                                                    m_sortDescending ? Qt::DescendingOrder : Qt::AscendingOrder);
    LoadPrintGrid();
}

// ---------------------------------------------------------------------------------------
// Printing

std::vector<QWidget *> TPageWydrukSeryjny::LockedWhilePrinting() const
{
    return {GSpecPula, PUstawienia, SBPulaUp, SBPulaDown, SBPrevUp, SBprevDown, SBPrevRecepta, SBPrevTitle};
}

void TPageWydrukSeryjny::BRozmDrukujClick()
{
    if (m_shell.PrintRunning() || m_grid.SelectedCount() == 0)
        return;
    struct TRunning
    {
        TPageWydrukSeryjny &page;
        explicit TRunning(TPageWydrukSeryjny &p) : page(p)
        {
            page.m_shell.SetPrintRunning(true);
            page.BRozmDrukuj->setEnabled(false);
            for (QWidget *w : page.LockedWhilePrinting())
                w->setEnabled(false);
        }
        ~TRunning()
        {
            page.m_shell.SetPrintRunning(false);
            for (QWidget *w : page.LockedWhilePrinting())
                w->setEnabled(true);
            page.RozmTestDrukuj();
        }
    };
    TSerialPrintResult result;
    {
        TRunning running(*this);
        result = RunSerialPrint(m_shell.Window(), Printer(), m_grid, Layout(),
                                [this](int current, int total) { m_shell.PrintProgress(current, total); });
    }
    if (result == TSerialPrintResult::Marked) {
        m_grid.ClearSelection();
        LoadPrintGrid();
        CountTotalSheets();
        RozmTestDrukuj();
        const bool begun = BeginPreviewUpdate();
        SetRowNumerator();
        EndPreviewUpdate(begun);
    }
}
