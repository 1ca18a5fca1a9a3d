#include "app/schemes/bkPageUstawienia.h"

#include "app/common/bkMainShell.h"
#include "app/common/bkPageParts.h"
#include "app/common/bkRecordEditor.h"
#include "app/schemes/bkSchemeRules.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/vmStrProc.h"
#include "platform/settings/IniFile.h"
#include "platform/sql/SqlQuery.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString kHeader = QStringLiteral("Schematy ustawień");
const QString kModel2011 = QStringLiteral("2011-12-23");
constexpr int kSignatureTextMax = 100;

// A size edit changed by its arrow buttons only, optionally shown with three digits.
class TSizeSpinBox : public QSpinBox
{
public:
    TSizeSpinBox(const QString &objectName, int minimum, int maximum, bool threeDigits, QWidget *parent)
        : QSpinBox(parent), m_threeDigits(threeDigits)
    {
        setObjectName(objectName);
        setRange(minimum, maximum);
        lineEdit()->setReadOnly(true);
    }

protected:
    QString textFromValue(int value) const override
    {
        return m_threeDigits ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : QString::number(value);
    }

private:
    bool m_threeDigits;
};

// The example of a blank with its cut lines: none, at the corners, or a full frame.
QPixmap CutLinesExample(int kind)
{
    QPixmap pixmap(40, 64);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    const QRect blank(5, 4, 30, 56);
    painter.setPen(QPen(Qt::lightGray, 1));
    for (int y = blank.top() + 10; y < blank.bottom() - 4; y += 8)
        painter.drawLine(blank.left() + 4, y, blank.right() - 4, y);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    if (kind == 2) {
        painter.drawRect(blank);
    } else if (kind == 1) {
        const int c = 6;
        for (const QPoint corner : {blank.topLeft(), blank.topRight(), blank.bottomLeft(), blank.bottomRight()}) {
            const int dx = corner.x() == blank.left() ? c : -c;
            const int dy = corner.y() == blank.top() ? c : -c;
            painter.drawLine(corner, corner + QPoint(dx, 0));
            painter.drawLine(corner, corner + QPoint(0, dy));
        }
    }
    return pixmap;
}

// A tab's contents in a frameless scroll area, so that nothing is cut off in a small window.
QScrollArea *Scrolled(QWidget *contents)
{
    auto *area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(contents);
    return area;
}

QComboBox *MakeList(const QString &objectName, const QStringList &items, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->addItems(items);
    return list;
}

QCheckBox *MakeCheck(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *check = new QCheckBox(text, parent);
    check->setObjectName(objectName);
    return check;
}

QPushButton *MakeButton(const QString &objectName, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    return button;
}

// The ten font rows: caption, the names' stem and the scheme's fields.
struct TFontRowInfo
{
    const char16_t *caption;
    const char16_t *stem;
    QString TUstawienia::*font;
    int TUstawienia::*size;
    bool TUstawienia::*bold;
};
const TFontRowInfo kFontRows[10] = {
    {u"napis \"Recepta\"", u"ReceptaNapis", &TUstawienia::Czcionka01, &TUstawienia::CzcionkaRozmiar01,
     &TUstawienia::Pogrub01},
    {u"napisy \"Data\", \"Dane lekarza/pielęgniarki\"", u"DatyNapis", &TUstawienia::Czcionka02,
     &TUstawienia::CzcionkaRozmiar02, &TUstawienia::Pogrub02},
    {u"napisy \"Oddział NFZ\", \"Uprawnienia dod.\"", u"NfzNapis", &TUstawienia::Czcionka03,
     &TUstawienia::CzcionkaRozmiar03, &TUstawienia::Pogrub03},
    {u"dane świadczeniodawcy i pacjenta", u"SwiadczeniodawcaDane", &TUstawienia::Czcionka04,
     &TUstawienia::CzcionkaRozmiar04, &TUstawienia::Pogrub04},
    {u"numer recepty", u"ReceptaNumer", &TUstawienia::Czcionka05, &TUstawienia::CzcionkaRozmiar05,
     &TUstawienia::Pogrub05},
    {u"dane lekarza/pielęgniarki", u"DatyNumer", &TUstawienia::Czcionka06, &TUstawienia::CzcionkaRozmiar06,
     &TUstawienia::Pogrub06},
    {u"numer NFZ, uprawnienia", u"ProfilDane", &TUstawienia::Czcionka07, &TUstawienia::CzcionkaRozmiar07,
     &TUstawienia::Pogrub07},
    {u"stopka (dane drukarni)", u"Stopka", &TUstawienia::Czcionka08, &TUstawienia::CzcionkaRozmiar08,
     &TUstawienia::Pogrub08},
    {u"napisy \"Rp\", \"Odpłatność\"", u"Odplatnosc", &TUstawienia::Czcionka09, &TUstawienia::CzcionkaRozmiar09,
     &TUstawienia::Pogrub09},
    {u"napisy \"Świadczeniodawca\", \"Pacjent\"", u"PacjentNapis", &TUstawienia::Czcionka10,
     &TUstawienia::CzcionkaRozmiar10, &TUstawienia::Pogrub10},
};

QFontComboBox *MakeFontList(const QString &objectName, QWidget *parent)
{
    auto *list = new QFontComboBox(parent);
    list->setObjectName(objectName);
    list->setFontFilters(QFontComboBox::ScalableFonts);
    list->setMinimumContentsLength(10);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

// A font name as stored, also one that is not installed here.
void SetFontName(QFontComboBox &list, const QString &name)
{
    list.setEditText(name);
}

} // namespace

TPageUstawienia::TPageUstawienia(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PUstawienia"));
    BuildControls();
    SetupEditor();
}

TPageUstawienia::~TPageUstawienia() = default;

void TPageUstawienia::BuildControls()
{
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(4, 4, 4, 4);
    CaptionUstawSchematy = MakeHeaderPanel(QStringLiteral("CaptionUstawSchematy"), kHeader, this);
    page->addWidget(CaptionUstawSchematy);

    auto *middle = new QHBoxLayout;
    GUstaw = new QTableView(this);
    GUstaw->setObjectName(QStringLiteral("GUstaw"));
    GUstaw->setFixedWidth(140);
    GUstaw->horizontalHeader()->setStretchLastSection(true);
    GUstaw->setToolTip(QStringLiteral("lista schematów ustawień"));
    middle->addWidget(GUstaw);

    auto *editor = new QVBoxLayout;
    auto *nameRow = new QHBoxLayout;
    auto *nameLabel = new QLabel(QStringLiteral("nazwa schematu"), this);
    EdUstawNazwa = new QLineEdit(this);
    EdUstawNazwa->setObjectName(QStringLiteral("EdUstawNazwa"));
    nameLabel->setBuddy(EdUstawNazwa);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(EdUstawNazwa, 1);
    editor->addLayout(nameRow);

    PCUstawienia = new QTabWidget(this);
    PCUstawienia->setObjectName(QStringLiteral("PCUstawienia"));
    PCUstawienia->addTab(Scrolled(BuildGeneralTab()), QStringLiteral("Parametry ogólne"));
    PCUstawienia->addTab(Scrolled(BuildFontsTab()), QStringLiteral("Czcionki"));
    PCUstawienia->addTab(Scrolled(BuildLinesTab()), QStringLiteral("Linie"));
    editor->addWidget(PCUstawienia, 1);
    middle->addLayout(editor, 1);
    page->addLayout(middle, 1);

    page->addWidget(BuildGlobalPanel());

    auto *buttons = new QHBoxLayout;
    BUstawNowy = MakeButton(QStringLiteral("BUstawNowy"), QStringLiteral("Nowy schemat"), this);
    BUstawUsun = MakeButton(QStringLiteral("BUstawUsun"), QStringLiteral("Usuń schemat"), this);
    BUstawAnuluj = MakeButton(QStringLiteral("BUstawAnuluj"), QStringLiteral("Anuluj"), this);
    BUstawZapisz = MakeButton(QStringLiteral("BUstawZapisz"), QStringLiteral("Zapisz zmiany"), this);
    Bevel8 = MakeBevel(QStringLiteral("Bevel8"), this);
    BUstawDomyslne = MakeButton(QStringLiteral("BUstawDomyslne"), QStringLiteral("Przywróć domyślne"), this);
    BUstawAnuluj->hide();
    BUstawZapisz->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(BUstawNowy), static_cast<QWidget *>(BUstawUsun),
                       static_cast<QWidget *>(BUstawAnuluj), static_cast<QWidget *>(BUstawZapisz)})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(Bevel8);
    buttons->addWidget(BUstawDomyslne);
    page->addLayout(buttons);

    MakeCommand(this, QStringLiteral("AUstawNowy"), BUstawNowy, [this] { AUstawNowyExecute(); });
    MakeCommand(this, QStringLiteral("AUstawUsun"), BUstawUsun, [this] { AUstawUsunExecute(); });
    connect(BUstawAnuluj, &QPushButton::clicked, this, [this] { BUstawAnulujClick(); });
    MakeCommand(this, QStringLiteral("AUstawZapisz"), BUstawZapisz, [this] { AUstawZapiszExecute(); });
    MakeCommand(this, QStringLiteral("AUstawDomyslnie"), BUstawDomyslne, [this] { AUstawDomyslnieExecute(); });
    connect(EdUstawNazwa, &QLineEdit::textChanged, this, [this] { ustawOnChangeData(); });

    setTabOrder(GUstaw, EdUstawNazwa);
    setTabOrder(EdUstawNazwa, PCUstawienia);
}

QWidget *TPageUstawienia::BuildGeneralTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setContentsMargins(6, 6, 6, 6);
    const auto change = [this] { ustawOnChangeData(); };

    // Left column: model, cut lines, size and the codes; right column: the footer signature
    // and the barcodes.
    auto *left = new QVBoxLayout;
    auto *modelRow = new QHBoxLayout;
    cbWzorRecepty = MakeList(QStringLiteral("cbWzorRecepty"), {kModel2011, QStringLiteral("2007-05-17")}, tab);
    auto *modelLabel = new QLabel(QStringLiteral("wzór recepty"), tab);
    modelLabel->setBuddy(cbWzorRecepty);
    modelRow->addWidget(modelLabel);
    modelRow->addWidget(cbWzorRecepty, 1);
    left->addLayout(modelRow);

    auto *cutBox = new QGroupBox(QStringLiteral("linie cięcia"), tab);
    auto *cutLayout = new QHBoxLayout(cutBox);
    cutLayout->setContentsMargins(6, 2, 6, 2);
    auto *radios = new QVBoxLayout;
    radios->setSpacing(0);
    RBUstawLinieBez = new QRadioButton(QStringLiteral("brak"), cutBox);
    RBUstawLinieBez->setObjectName(QStringLiteral("RBUstawLinieBez"));
    RBUstawLiniePol = new QRadioButton(QStringLiteral("częściowe"), cutBox);
    RBUstawLiniePol->setObjectName(QStringLiteral("RBUstawLiniePol"));
    RBUstawLiniePelne = new QRadioButton(QStringLiteral("pełne obramowanie"), cutBox);
    RBUstawLiniePelne->setObjectName(QStringLiteral("RBUstawLiniePelne"));
    for (QRadioButton *rb : {RBUstawLinieBez, RBUstawLiniePol, RBUstawLiniePelne}) {
        radios->addWidget(rb);
        connect(rb, &QRadioButton::toggled, this, [this] { UstawSetImgLinie(); });
    }
    radios->addStretch(1);
    cutLayout->addLayout(radios, 1);
    auto *examples = new QStackedLayout;
    examples->setStackingMode(QStackedLayout::StackAll);
    const QString exampleNames[3] = {QStringLiteral("ImgLinieNone"), QStringLiteral("ImgLiniePartial"),
                                     QStringLiteral("ImgLinieFull")};
    QLabel **exampleLabels[3] = {&ImgLinieNone, &ImgLiniePartial, &ImgLinieFull};
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(cutBox);
        label->setObjectName(exampleNames[i]);
        label->setPixmap(CutLinesExample(i));
        label->setFixedSize(40, 64);
        label->setVisible(false);
        examples->addWidget(label);
        *exampleLabels[i] = label;
    }
    auto *exampleHolder = new QWidget(cutBox);
    exampleHolder->setFixedSize(40, 64);
    exampleHolder->setLayout(examples);
    cutLayout->addWidget(exampleHolder);
    left->addWidget(cutBox);

    auto *codeBox = new QGroupBox(QStringLiteral("kod kreskowy"), tab);
    auto *codeLayout = new QGridLayout(codeBox);
    codeLayout->setContentsMargins(6, 2, 6, 2);
    codeLayout->setVerticalSpacing(2);
    cbDrukujRegon = MakeList(QStringLiteral("cbDrukujRegon"),
                             {QStringLiteral("nie"), QStringLiteral("tekst"), QStringLiteral("kod kreskowy"),
                              QStringLiteral("kod kreskowy bez numeru")},
                             codeBox);
    cbDrukujNrPrawa =
        MakeList(QStringLiteral("cbDrukujNrPrawa"),
                 {QStringLiteral("nie"), QStringLiteral("tekst"), QStringLiteral("kod kreskowy"),
                  QStringLiteral("kod kreskowy bez numeru"), QStringLiteral("kod kreskowy bez numeru/bez tekstu"),
                  QStringLiteral("kod kreskowy/bez tekstu")},
                 codeBox);
    CBUstawieniaKodKreskowy = MakeList(QStringLiteral("CBUstawieniaKodKreskowy"),
                                       {QStringLiteral("Code128C"), QStringLiteral("EAN128C")}, codeBox);
    CBUstawieniaKodKreskowy->setEnabled(false);

    codeLayout->addWidget(new QLabel(QStringLiteral("REGON świadczeniodawcy"), codeBox), 0, 0);
    codeLayout->addWidget(cbDrukujRegon, 1, 0);
    auto *rightLabel = new QLabel(QStringLiteral("nr. prawa wyk. zawodu lekarza/pielęgniarki"), codeBox);
    rightLabel->setWordWrap(true);
    codeLayout->addWidget(rightLabel, 2, 0);
    codeLayout->addWidget(cbDrukujNrPrawa, 3, 0);
    auto *kindRow = new QHBoxLayout;
    kindRow->addWidget(new QLabel(QStringLiteral("kod kreskowy"), codeBox));
    kindRow->addWidget(CBUstawieniaKodKreskowy, 1);
    codeLayout->addLayout(kindRow, 4, 0);
    connect(cbDrukujRegon, &QComboBox::currentIndexChanged, this, change);
    connect(cbDrukujNrPrawa, &QComboBox::currentIndexChanged, this, change);

    auto *sizeBox = new QGroupBox(QStringLiteral("rozmiar recepty"), tab);
    auto *sizeLayout = new QGridLayout(sizeBox);
    sizeLayout->setContentsMargins(6, 2, 6, 2);
    EdUstawSzer = new TSizeSpinBox(QStringLiteral("EdUstawSzer"), 90, 110, true, sizeBox);
    EdUstawWys = new TSizeSpinBox(QStringLiteral("EdUstawWys"), 200, 220, false, sizeBox);
    sizeLayout->setVerticalSpacing(2);
    sizeLayout->addWidget(new QLabel(QStringLiteral("szerokość x wysokość recepty "), sizeBox), 0, 0, 1, 5);
    sizeLayout->addWidget(EdUstawSzer, 1, 0);
    sizeLayout->addWidget(new QLabel(QStringLiteral("X"), sizeBox), 1, 1);
    sizeLayout->addWidget(EdUstawWys, 1, 2);
    sizeLayout->addWidget(new QLabel(QStringLiteral("mm"), sizeBox), 1, 3);
    sizeLayout->setColumnStretch(4, 1);
    LabelUwagaRozmiar = new QLabel(QStringLiteral("Recepta przekracza ustawowe wymiary!"), sizeBox);
    LabelUwagaRozmiar->setObjectName(QStringLiteral("LabelUwagaRozmiar"));
    LabelUwagaRozmiar->setStyleSheet(QStringLiteral("color: maroon;"));
    LabelUwagaRozmiar->setVisible(false);
    sizeLayout->addWidget(LabelUwagaRozmiar, 2, 0, 1, 5);
    left->addWidget(sizeBox);
    connect(EdUstawSzer, &QSpinBox::valueChanged, this, [this] { ustawOnChangeDim(); });
    connect(EdUstawWys, &QSpinBox::valueChanged, this, [this] { ustawOnChangeDim(); });

    auto *right = new QVBoxLayout;
    auto *signBox = new QGroupBox(QStringLiteral("sygnatura w stopce recepty"), tab);
    auto *signLayout = new QGridLayout(signBox);
    cbStopkaPolozenie =
        MakeList(QStringLiteral("cbStopkaPolozenie"),
                 {QStringLiteral("Cała szerokość"), QStringLiteral("Pod danymi lekarza/pielęgniarki")}, signBox);
    // Long items show whole in the open list; the closed list keeps the column narrow.
    for (QComboBox *list : {cbDrukujRegon, cbDrukujNrPrawa, cbStopkaPolozenie}) {
        list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        list->setMinimumContentsLength(14);
    }
    EdUstawTekst = new QPlainTextEdit(signBox);
    EdUstawTekst->setObjectName(QStringLiteral("EdUstawTekst"));
    EdUstawTekst->setTabChangesFocus(true);
    EdUstawTekst->setFixedHeight(48);
    ImgUstawSign = new QLabel(signBox);
    ImgUstawSign->setObjectName(QStringLiteral("ImgUstawSign"));
    ImgUstawSign->setFixedSize(100, 44);
    ImgUstawSign->setFrameShape(QFrame::StyledPanel);
    ImgUstawSign->setAlignment(Qt::AlignCenter);
    auto *load = MakeButton(QStringLiteral("BUstawOdczytajZPliku"), QStringLiteral("odczytaj z pliku"), signBox);
    auto *remove = MakeButton(QStringLiteral("BUstawUsunObraz"), QStringLiteral("usuń obraz"), signBox);
    signLayout->addWidget(new QLabel(QStringLiteral("położenie"), signBox), 0, 0);
    signLayout->addWidget(cbStopkaPolozenie, 0, 1, 1, 2);
    signLayout->addWidget(new QLabel(QStringLiteral("tekst"), signBox), 1, 0, Qt::AlignTop);
    signLayout->addWidget(EdUstawTekst, 1, 1, 1, 2);
    signLayout->addWidget(new QLabel(QStringLiteral("obraz"), signBox), 2, 0, Qt::AlignTop);
    signLayout->addWidget(ImgUstawSign, 2, 1, 2, 1);
    signLayout->addWidget(load, 2, 2);
    signLayout->addWidget(remove, 3, 2);
    signLayout->setColumnStretch(2, 1);
    right->addWidget(signBox);
    connect(cbStopkaPolozenie, &QComboBox::currentIndexChanged, this, change);
    connect(EdUstawTekst, &QPlainTextEdit::textChanged, this, [this] {
        // A memo of at most 100 characters.
        const QString text = EdUstawTekst->toPlainText();
        if (text.size() > kSignatureTextMax) {
            EdUstawTekst->setPlainText(text.left(kSignatureTextMax));
            EdUstawTekst->moveCursor(QTextCursor::End);
        }
        ustawOnChangeData();
    });
    MakeCommand(this, QStringLiteral("AUstawOdczytajZPliku"), load, [this] { AUstawOdczytajZPlikuExecute(); });
    MakeCommand(this, QStringLiteral("AUstawUsunObraz"), remove, [this] { AUstawUsunObrazExecute(); });

    auto *codes = new QGridLayout;
    cbChPrzewl =
        MakeList(QStringLiteral("cbChPrzewl"), {QStringLiteral("  "), QStringLiteral("X "), QStringLiteral("P ")}, tab);
    cbUprawnienia = MakeList(QStringLiteral("cbUprawnienia"),
                             {QStringLiteral("  "), QStringLiteral("X "), QStringLiteral("IB"), QStringLiteral("IW"),
                              QStringLiteral("ZK"), QStringLiteral("AZ"), QStringLiteral("WP"), QStringLiteral("PO"),
                              QStringLiteral("CN"), QStringLiteral("DN"), QStringLiteral("IN")},
                             tab);
    cbChPrzewl->setMinimumWidth(70);
    cbUprawnienia->setMinimumWidth(70);
    edMiasto = new QLineEdit(tab);
    edMiasto->setObjectName(QStringLiteral("edMiasto"));
    codes->addWidget(new QLabel(QStringLiteral("ch. przewl."), tab), 0, 0);
    codes->addWidget(cbChPrzewl, 0, 1);
    codes->addWidget(new QLabel(QStringLiteral("uprawnienia"), tab), 1, 0);
    codes->addWidget(cbUprawnienia, 1, 1);
    codes->addWidget(new QLabel(QStringLiteral("miasto"), tab), 2, 0);
    codes->addWidget(edMiasto, 2, 1, 1, 2);
    codes->setColumnStretch(2, 1);
    left->addLayout(codes);
    left->addStretch(1);
    right->addWidget(codeBox);
    right->addStretch(1);
    connect(cbChPrzewl, &QComboBox::currentIndexChanged, this, change);
    connect(cbUprawnienia, &QComboBox::currentIndexChanged, this, change);
    connect(edMiasto, &QLineEdit::textChanged, this, change);

    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    connect(cbWzorRecepty, &QComboBox::currentIndexChanged, this, [this] { cbWzorReceptyChange(); });

    // Down the left column, then down the right one.
    const QList<QWidget *> order{cbWzorRecepty, RBUstawLinieBez,   RBUstawLiniePol, RBUstawLiniePelne,
                                 EdUstawSzer,   EdUstawWys,        cbChPrzewl,      cbUprawnienia,
                                 edMiasto,      cbStopkaPolozenie, EdUstawTekst,    load,
                                 remove,        cbDrukujRegon,     cbDrukujNrPrawa};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
    return tab;
}

QWidget *TPageUstawienia::BuildFontsTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    grid->setVerticalSpacing(2);
    const auto change = [this] { ustawOnChangeData(); };
    grid->addWidget(new QLabel(QStringLiteral("czcionka"), tab), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("rozmiar"), tab), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("pogrubienie"), tab), 0, 3);
    for (int i = 0; i < 10; ++i) {
        const QString stem = QString::fromUtf16(kFontRows[i].stem);
        FontRow &row = m_fonts[static_cast<std::size_t>(i)];
        row.font = MakeFontList(QStringLiteral("CBUstawFont") + stem, tab);
        row.size = new QSpinBox(tab);
        row.size->setObjectName(QStringLiteral("spCzcionkaRozmiar") + stem);
        row.size->setRange(1, 999);
        row.size->setMaximumWidth(64);
        row.bold = MakeCheck(QStringLiteral("CBUstawBold") + stem, QString(), tab);
        auto *label = new QLabel(QString::fromUtf16(kFontRows[i].caption), tab);
        label->setWordWrap(true);
        label->setMinimumWidth(150);
        label->setBuddy(row.font);
        grid->addWidget(label, i + 1, 0);
        grid->addWidget(row.font, i + 1, 1);
        grid->addWidget(row.size, i + 1, 2);
        grid->addWidget(row.bold, i + 1, 3, Qt::AlignHCenter);
        connect(row.font, &QComboBox::currentTextChanged, this, change);
        connect(row.size, &QSpinBox::valueChanged, this, change);
        connect(row.bold, &QCheckBox::toggled, this, change);
    }
    m_fonts[3].bold->hide();

    CBUstawFont = MakeFontList(QStringLiteral("CBUstawFont"), tab);
    cbCzcionkaRozmiar =
        MakeList(QStringLiteral("cbCzcionkaRozmiar"),
                 {QStringLiteral("Mniejsza"), QStringLiteral("Standard"), QStringLiteral("Większa")}, tab);
    cbCzcionkaRozmiar->setEditable(true);
    CBUstawBoldStale =
        MakeCheck(QStringLiteral("CBUstawBoldStale"), QStringLiteral("pogrubienie stałych tekstów"), tab);
    grid->addWidget(new QLabel(QStringLiteral("wszystkie"), tab), 11, 0);
    grid->addWidget(CBUstawFont, 11, 1);
    grid->addWidget(cbCzcionkaRozmiar, 11, 2);
    grid->addWidget(CBUstawBoldStale, 12, 1, 1, 3);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(13, 1);
    connect(CBUstawFont, &QComboBox::currentTextChanged, this, change);
    connect(cbCzcionkaRozmiar, &QComboBox::currentTextChanged, this, change);
    connect(CBUstawBoldStale, &QCheckBox::toggled, this, change);
    return tab;
}

QWidget *TPageUstawienia::BuildLinesTab()
{
    auto *tab = new QWidget;
    auto *grid = new QGridLayout(tab);
    CBRamki = MakeCheck(QStringLiteral("CBRamki"), QStringLiteral("ramki wewnętrzne"), tab);
    LRamkiGrubosc = new QLabel(QStringLiteral("grubość linii"), tab);
    EdUstawRamkiWewn = new QSpinBox(tab);
    EdUstawRamkiWewn->setObjectName(QStringLiteral("EdUstawRamkiWewn"));
    EdUstawRamkiWewn->setRange(0, 9);
    CbRamkiLekiDrukuj = MakeCheck(QStringLiteral("CbRamkiLekiDrukuj"), QStringLiteral("tabelka na leki"), tab);
    LRamkiPrzerywGrubosc = new QLabel(QStringLiteral("grubość linii"), tab);
    EdUstawRamkiWewnPrzeryw = new QSpinBox(tab);
    EdUstawRamkiWewnPrzeryw->setObjectName(QStringLiteral("EdUstawRamkiWewnPrzeryw"));
    EdUstawRamkiWewnPrzeryw->setRange(0, 9);
    CBUstawPeselKratki = MakeCheck(QStringLiteral("CBUstawPeselKratki"), QStringLiteral("kratki na PESEL"), tab);
    CBUstawPeselKratki->hide();
    grid->addWidget(CBRamki, 0, 0, 1, 3);
    grid->addWidget(LRamkiGrubosc, 1, 1);
    grid->addWidget(EdUstawRamkiWewn, 1, 2);
    grid->addWidget(CbRamkiLekiDrukuj, 2, 1, 1, 2);
    grid->addWidget(LRamkiPrzerywGrubosc, 3, 1);
    grid->addWidget(EdUstawRamkiWewnPrzeryw, 3, 2);
    grid->addWidget(CBUstawPeselKratki, 4, 0, 1, 3);
    grid->setColumnMinimumWidth(0, 20);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);
    const auto change = [this] { ustawOnChangeData(); };
    connect(CBRamki, &QCheckBox::toggled, this, [this] { UstawSetRamki(); });
    connect(CbRamkiLekiDrukuj, &QCheckBox::toggled, this, [this] { UstawSetRamki(); });
    connect(EdUstawRamkiWewn, &QSpinBox::valueChanged, this, change);
    connect(EdUstawRamkiWewnPrzeryw, &QSpinBox::valueChanged, this, change);
    connect(CBUstawPeselKratki, &QCheckBox::toggled, this, change);
    return tab;
}

QWidget *TPageUstawienia::BuildGlobalPanel()
{
    auto *box = new QGroupBox(QStringLiteral("Ustawienia globalne"), this);
    box->setObjectName(QStringLiteral("GBUstawieniaGlobalne"));
    auto *grid = new QGridLayout(box);
    grid->setVerticalSpacing(2);
    EdPapierFormat = new QLineEdit(box);
    EdPapierFormat->setObjectName(QStringLiteral("EdPapierFormat"));
    EdPapierFormat->setMaxLength(100);
    EdOdpad = new QLineEdit(box);
    EdOdpad->setObjectName(QStringLiteral("EdOdpad"));
    EdOdpad->setMaxLength(100);
    EdOdpad->setMaximumWidth(60);
    CBDrukNaPolach = MakeCheck(QStringLiteral("CBDrukNaPolach"), QStringLiteral("druk na polach"), box);
    CBPieczatkaRozmiar =
        MakeList(QStringLiteral("CBPieczatkaRozmiar"), {QStringLiteral("2"), QStringLiteral("5")}, box);
    CBDaneId = MakeList(QStringLiteral("CBDaneId"),
                        {QStringLiteral("Dane ident. i podpis lekarza/pielęgniarki"),
                         QStringLiteral("Dane id. i podpis lekarza/pielęgniarki")},
                        box);
    CBLogowanie = MakeCheck(QStringLiteral("CBLogowanie"), QStringLiteral("logowanie do pliku"), box);
    CBNapRegon = MakeCheck(QStringLiteral("CBNapRegon"), QStringLiteral("słowo REGON:"), box);

    EdPapierFormat->setMaximumWidth(90);
    grid->addWidget(new QLabel(QStringLiteral("domyslny format papieru"), box), 0, 0);
    grid->addWidget(EdPapierFormat, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("dopuszczalny odpad"), box), 0, 2);
    auto *waste = new QHBoxLayout;
    waste->addWidget(EdOdpad);
    waste->addWidget(new QLabel(QStringLiteral("%"), box));
    waste->addStretch(1);
    grid->addLayout(waste, 0, 3);
    grid->addWidget(CBDrukNaPolach, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("rozmiar tekstu pod pieczątką"), box), 1, 0);
    grid->addWidget(CBPieczatkaRozmiar, 1, 1);
    grid->addWidget(CBLogowanie, 1, 2, 1, 2);
    grid->addWidget(CBNapRegon, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("dane lekarza/pielęgniarki, tekst"), box), 2, 0);
    grid->addWidget(CBDaneId, 2, 1, 1, 4);
    grid->setColumnStretch(3, 1);

    const auto change = [this] { ustawOnChangeData(); };
    connect(EdPapierFormat, &QLineEdit::textChanged, this, change);
    connect(EdOdpad, &QLineEdit::textChanged, this, change);
    connect(CBDrukNaPolach, &QCheckBox::toggled, this, change);
    connect(CBLogowanie, &QCheckBox::toggled, this, change);
    connect(CBNapRegon, &QCheckBox::toggled, this, change);
    connect(CBPieczatkaRozmiar, &QComboBox::currentIndexChanged, this, [this] { cbChPrzewlChange(); });
    connect(CBDaneId, &QComboBox::currentIndexChanged, this, [this] { cbChPrzewlChange(); });
    return box;
}

// The scheme list's editor; its steps are the page's.
class TPageUstawienia::TSchemeEditor final : public TRecordEditor
{
public:
    explicit TSchemeEditor(TPageUstawienia &page)
        : TRecordEditor(TUstawienia::Instance(), *page.GUstaw,
                        TRecordEditorTexts{QStringLiteral("nazwa"), QStringLiteral("zmodyfikowałeś schemat ustawień "),
                                           QStringLiteral("czy zapisać nowy schemat ustawień "),
                                           QStringLiteral("schemat ustawień o tej nazwie już istnieje"), QString()},
                        &page),
          m_page(page)
    {
    }

protected:
    std::unique_ptr<TSqlQuery> OpenQuery(int id) override
    {
        // The list stands on the row id: the scheme's query positions on the record's own id.
        auto &scheme = TUstawienia::Instance();
        const int kept = scheme.GetId();
        scheme.SetId(id);
        std::unique_ptr<TSqlQuery> query;
        try {
            query = scheme.QueryAll();
        } catch (...) {
            scheme.SetId(kept);
            throw;
        }
        scheme.SetId(kept);
        return query;
    }
    void EnterData() override { m_page.EnterRow(); }
    void ControlsToRecord() override
    {
        m_page.ControlsToGlobals();
        auto &scheme = TUstawienia::Instance();
        m_page.ControlsToScheme(scheme);
        // Scheme 1 carries the nominal blank size: a save keeps the size the operator set.
        if (scheme.GetId() == 1) {
            scheme.Szerokosc = RecipeWidth;
            scheme.Wysokosc = RecipeHeight;
        }
    }
    void ModeChanged(bool newMode) override { m_page.UpdateSchemeButtons(newMode); }
    void SaveEnabledChanged(bool enabled) override { m_page.BUstawZapisz->setEnabled(enabled); }
    QString EditedName() const override { return m_page.EdUstawNazwa->text(); }
    QString Header() const override { return m_page.CaptionUstawSchematy->text(); }
    void SetHeader(const QString &text) override { m_page.CaptionUstawSchematy->setText(text); }

private:
    TPageUstawienia &m_page;
};

void TPageUstawienia::SetupEditor()
{
    m_editor = new TSchemeEditor(*this);
    m_editor->SetColumns({{QStringLiteral("nazwa"), QStringLiteral("nazwa schematu")}});
}

// --- the list and the rows

void TPageUstawienia::PrepareShow()
{
    DisableSave();
    LoadSchemeGrid();
    ShowNominalSize();
}

void TPageUstawienia::LoadSchemeGrid()
{
    m_editor->Reopen(TUstawienia::Instance().GetId());
}

void TPageUstawienia::CloseSchemeGrid()
{
    m_editor->CloseList();
}

void TPageUstawienia::EnterRow()
{
    if (!m_editor->ListOpen())
        return;
    if (m_editor->NewMode())
        m_editor->LeaveNewMode();
    const int id = m_editor->CurrentId();
    EdUstawNazwa->setReadOnly(id == 1);
    BUstawUsun->setEnabled(id != 1);
    auto &scheme = TUstawienia::Instance();
    if (m_editor->HasRows())
        scheme.Load(id);
    else
        scheme.SetDefaults();
    SchemeToControls(scheme);
}

void TPageUstawienia::ustawOnEnterData()
{
    if (!m_editor->ListOpen())
        return;
    EnterRow();
    m_editor->SetSaveEnabled(false);
}

void TPageUstawienia::ustawOnLeaveData()
{
    m_editor->LeaveData();
    // Whatever the editor put into the shared scheme and did not store is dropped, so that
    // the preview and the printout see the stored scheme only.
    ReloadStoredRecord(*m_editor);
}

bool TPageUstawienia::Editing() const
{
    return !GUstaw->isEnabled();
}

void TPageUstawienia::CancelEdit()
{
    BUstawAnulujClick();
}

void TPageUstawienia::DisableSave()
{
    m_editor->SetSaveEnabled(false);
}

void TPageUstawienia::UpdateSchemeButtons(bool newMode)
{
    BUstawAnuluj->setVisible(newMode);
    BUstawNowy->setVisible(!newMode);
    BUstawUsun->setVisible(!newMode);
    Bevel8->setVisible(!newMode);
    BUstawDomyslne->setVisible(!newMode);
}

// --- controls and the scheme

void TPageUstawienia::SchemeToControls(const TUstawienia &scheme)
{
    const TGlobalSettings globals = TGlobalSettings::Read(TIniFile());
    GlobalsToControls(globals);
    NapisRegon = globals.napisRegon;

    EdUstawNazwa->setText(scheme.Nazwa);
    cbWzorRecepty->setCurrentIndex(cbWzorRecepty->findText(scheme.WzorRecepty));
    cbWzorReceptyChange();

    SetFontName(*CBUstawFont, scheme.CzcionkaNazwa);
    EdUstawRamkiWewn->setValue(scheme.RamkiWewn);
    EdUstawRamkiWewnPrzeryw->setValue(scheme.RamkiWewnPrzeryw);
    CBRamki->setChecked(scheme.RamkiWewnWl);
    CbRamkiLekiDrukuj->setChecked(scheme.RamkiLekiWl);
    CBUstawPeselKratki->setChecked(scheme.PeselKratki);
    SetItemIndex(*cbDrukujRegon, scheme.regonDrukuj);
    SetItemIndex(*cbDrukujNrPrawa, scheme.nrPrawaDrukuj);
    CBUstawBoldStale->setChecked(scheme.PogrubStale);
    RBUstawLinieBez->setChecked(scheme.LinieCiecia == 0);
    RBUstawLiniePol->setChecked(scheme.LinieCiecia == 1);
    RBUstawLiniePelne->setChecked(scheme.LinieCiecia == 2);
    EdUstawTekst->setPlainText(scheme.PodpisTekst);
    edMiasto->setText(scheme.miasto);

    for (QComboBox *list : {cbUprawnienia, cbChPrzewl}) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        const QString &stored = list == cbUprawnienia ? scheme.uprawnienia : scheme.przewlekle;
        list->setCurrentIndex(0);
        const int found = MatchCodeItem(items, stored);
        if (found >= 0)
            list->setCurrentIndex(found);
    }

    m_sign = scheme.PodpisLogo;
    ShowSignature();
    cbCzcionkaRozmiar->setEditText(FontScaleText(scheme.CzcionkaRozmiar));

    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        SetFontName(*m_fonts[i].font, scheme.*kFontRows[i].font);
        m_fonts[i].size->setValue(scheme.*kFontRows[i].size);
        m_fonts[i].bold->setChecked(scheme.*kFontRows[i].bold);
    }
    SetItemIndex(*cbStopkaPolozenie, scheme.StopkaPolozenie);
    UstawSetImgLinie();
    UstawSetRamki();
}

void TPageUstawienia::GlobalsToControls(const TGlobalSettings &globals)
{
    EdPapierFormat->setText(globals.papierFormat);
    EdOdpad->setText(globals.odpad);
    CBDrukNaPolach->setChecked(globals.drukNaPolach);
    SetItemIndex(*CBPieczatkaRozmiar, globals.pieczatkaRozmiar);
    SetItemIndex(*CBDaneId, globals.daneIdent);
    CBLogowanie->setChecked(globals.logowanie);
    CBNapRegon->setChecked(globals.napisRegon);
}

void TPageUstawienia::ControlsToScheme(TUstawienia &scheme)
{
    scheme.Nazwa = EdUstawNazwa->text();
    scheme.WzorRecepty = cbWzorRecepty->currentText();
    scheme.CzcionkaNazwa = CBUstawFont->currentText();
    scheme.CzcionkaRozmiar = FontScaleValue(cbCzcionkaRozmiar->currentText());
    scheme.PogrubStale = CBUstawBoldStale->isChecked();
    scheme.RamkiWewn = EdUstawRamkiWewn->value();
    scheme.RamkiWewnPrzeryw = EdUstawRamkiWewnPrzeryw->value();
    if (RBUstawLinieBez->isChecked())
        scheme.LinieCiecia = 0;
    else if (RBUstawLiniePol->isChecked())
        scheme.LinieCiecia = 1;
    else if (RBUstawLiniePelne->isChecked())
        scheme.LinieCiecia = 2;
    scheme.PodpisTekst = EdUstawTekst->toPlainText();
    scheme.PodpisLogo = m_sign;
    scheme.RamkiWewnWl = CBRamki->isChecked();
    scheme.RamkiLekiWl = CbRamkiLekiDrukuj->isChecked();
    scheme.PeselKratki = CBUstawPeselKratki->isChecked();
    scheme.regonDrukuj = cbDrukujRegon->currentIndex();
    scheme.nrPrawaDrukuj = cbDrukujNrPrawa->currentIndex();
    scheme.uprawnienia = cbUprawnienia->currentText();
    scheme.przewlekle = cbChPrzewl->currentText();
    scheme.miasto = edMiasto->text();
    for (std::size_t i = 0; i < m_fonts.size(); ++i) {
        scheme.*kFontRows[i].font = m_fonts[i].font->currentText();
        scheme.*kFontRows[i].size = m_fonts[i].size->value();
        scheme.*kFontRows[i].bold = m_fonts[i].bold->isChecked();
    }
    scheme.StopkaPolozenie = cbStopkaPolozenie->currentIndex();
}

void TPageUstawienia::ControlsToGlobals()
{
    if (!WasteTextValid(EdOdpad->text()))
        throw Exception(QStringLiteral("dopuszczalny odpad musi być liczbą całkowitą"));
    TGlobalSettings globals;
    globals.papierFormat = EdPapierFormat->text();
    globals.odpad = EdOdpad->text();
    globals.drukNaPolach = CBDrukNaPolach->isChecked();
    globals.pieczatkaRozmiar = CBPieczatkaRozmiar->currentIndex();
    globals.daneIdent = CBDaneId->currentIndex();
    globals.logowanie = CBLogowanie->isChecked();
    globals.napisRegon = CBNapRegon->isChecked();
    TIniFile ini;
    globals.Write(ini);
    NapisRegon = globals.napisRegon;
}

// --- change handlers

void TPageUstawienia::ustawOnChangeData()
{
    m_editor->NameChanged(EdUstawNazwa->text());
}

void TPageUstawienia::cbChPrzewlChange()
{
    ustawOnChangeData();
}

void TPageUstawienia::cbWzorReceptyChange()
{
    ustawOnChangeData();
    const bool model2011 = cbWzorRecepty->currentText() == kModel2011;
    for (const FontRow &row : m_fonts) {
        row.font->setEnabled(model2011);
        row.size->setEnabled(model2011);
        row.bold->setEnabled(model2011);
    }
    cbDrukujNrPrawa->setEnabled(model2011);
    cbDrukujRegon->setEnabled(model2011);
    cbStopkaPolozenie->setEnabled(model2011);
    cbCzcionkaRozmiar->setEnabled(!model2011);
    CBUstawFont->setEnabled(!model2011);
    CBUstawBoldStale->setEnabled(!model2011);
    cbChPrzewl->setEnabled(!model2011);
}

void TPageUstawienia::UstawSetImgLinie()
{
    ImgLinieNone->setVisible(RBUstawLinieBez->isChecked());
    ImgLiniePartial->setVisible(RBUstawLiniePol->isChecked());
    ImgLinieFull->setVisible(RBUstawLiniePelne->isChecked());
    ustawOnChangeData();
}

void TPageUstawienia::UstawSetRamki()
{
    const bool frames = CBRamki->isChecked();
    LRamkiGrubosc->setEnabled(frames);
    LRamkiPrzerywGrubosc->setEnabled(frames);
    EdUstawRamkiWewn->setEnabled(frames);
    CbRamkiLekiDrukuj->setEnabled(frames);
    CBUstawBoldStale->setEnabled(frames);
    EdUstawRamkiWewnPrzeryw->setEnabled(frames && CbRamkiLekiDrukuj->isChecked());
    ustawOnChangeData();
}

void TPageUstawienia::ustawOnChangeDim()
{
    RecipeHeight = EdUstawWys->value();
    RecipeWidth = EdUstawSzer->value();
    UpdateSizeWarning();
}

void TPageUstawienia::ShowNominalSize()
{
    const QSignalBlocker blockWidth(EdUstawSzer);
    const QSignalBlocker blockHeight(EdUstawWys);
    EdUstawWys->setValue(RecipeHeight);
    EdUstawSzer->setValue(RecipeWidth);
    UpdateSizeWarning();
}

void TPageUstawienia::UpdateSizeWarning()
{
    LabelUwagaRozmiar->setVisible(!NominalSizeLegal(RecipeWidth, RecipeHeight));
}

void TPageUstawienia::ShowSignature()
{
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
    const auto result = m_editor->Save();
    if (result == TRecordEditor::TSaveResult::Saved)
        GUstaw->setFocus();
    else if (result == TRecordEditor::TSaveResult::Duplicate)
        EdUstawNazwa->setFocus();
}

void TPageUstawienia::AUstawNowyExecute()
{
    auto &scheme = TUstawienia::Instance();
    scheme.SetDefaults();
    scheme.SetId(0);
    SchemeToControls(scheme);
    m_editor->EnterNewMode();
    BUstawUsun->setEnabled(false);
    EdUstawNazwa->clear();
    EdUstawNazwa->setReadOnly(false);
    EdUstawNazwa->setFocus();
}

void TPageUstawienia::BUstawAnulujClick()
{
    m_editor->CancelNew();
    GUstaw->setFocus();
}

void TPageUstawienia::AUstawUsunExecute()
{
    if (!m_editor->HasRows() || m_editor->CurrentId() == 1)
        return;
    m_editor->Delete(QStringLiteral("Jesteś pewien, że chcesz usunąć schemat %1 ?")
                         .arg(m_editor->CurrentText(QStringLiteral("nazwa"))));
}

void TPageUstawienia::AUstawDomyslnieExecute()
{
    if (!AskQuestion(QStringLiteral("Jesteś pewien, że chcesz przypisać domyślne ustawienia ?")))
        return;
    auto &scheme = TUstawienia::Instance();
    if (!m_editor->NewMode() && m_editor->HasRows())
        scheme.SelectId(m_editor->CurrentId());
    scheme.SetDefaults();
    SchemeToControls(scheme);
    GlobalsToControls(TGlobalSettings());
    m_editor->SetSaveEnabled(true);
}

void TPageUstawienia::AUstawOdczytajZPlikuExecute()
{
    FileDialogRequest request;
    request.caption = QStringLiteral("Wskaż plik z obrazem");
    request.filter = QStringLiteral("Obrazy (*.bmp *.ico *.emf *.wmf *.jpg *.jpeg *.gif *.png);;"
                                    "Wszystkie pliki (*)");
    const QString fileName = Dialogs().OpenFileName(request);
    if (fileName.isEmpty())
        return;
    TPicture picture;
    try {
        picture.LoadFromFile(fileName);
    } catch (...) {
        ShowErrorBox(QStringLiteral("nie udało się odczytać pliku"));
        return;
    }
    m_sign = picture;
    ShowSignature();
    ustawOnChangeData();
}

void TPageUstawienia::AUstawUsunObrazExecute()
{
    m_sign.Clear();
    ShowSignature();
    ustawOnChangeData();
}
