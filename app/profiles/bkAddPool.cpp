#include "app/profiles/bkAddPool.h"

#include "app/common/bkDialogControls.h"
#include "app/profiles/bkControlSum.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkPula.h"
#include "engine/util/vmStrProc.h"
#include "platform/ui/DialogService.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString kUnknown = QStringLiteral("??");

} // namespace

QString CompleteNumber(const QString &text)
{
    const QString trimmed = TrimBlanks(text);
    return trimmed.size() == 19 || trimmed.size() == 21 ? AppendCheckDigit(trimmed) : trimmed;
}

QString PrefixDescription(const QString &prefix)
{
    if (prefix == u"02")
        return QStringLiteral("02 - dla recept lekarzy, lekarzy dentystów, felczerów lub\rstarszych felczerów - "
                              "numery wydane przez oddział Funduszu");
    if (prefix == u"03")
        return QStringLiteral("03 - dla recept pielęgniarek i położnych\r- numery wydane przez oddział Funduszu");
    if (prefix == u"07")
        return QStringLiteral("07 - dla recept lekarzy, lekarzy dentystów, felczerów lub\rstarszych felczerów - "
                              "numery wydane przez\rWojewódzkiego Inspektora Farmaceutycznego");
    return QString();
}

QString Digit21Description(const QString &digit)
{
    if (digit == u"5")
        return QStringLiteral("5 - dla recept na leki posiadające kategorię dostępności \"Rp\",\rśrodki spożywcze "
                              "specjalnego przeznaczenia żywieniowego i wyroby medyczne podlegające refundacji,\r"
                              "ordynowane samodzielnie przez pielęgniarki i położne");
    if (digit == u"6")
        return QStringLiteral("6 - dla recept na leki posiadające kategorię dostępności \"Rp\",\rśrodki spożywcze "
                              "specjalnego przeznaczenia żywieniowego i wyroby medyczne podlegające refundacji,\r"
                              "ordynowane przez pielęgniarki i położne w ramach realizacji zleceń "
                              "lekarskich(kontynuacja)");
    if (digit == u"8")
        return QStringLiteral("8 - dla recept lekarzy, lekarzy dentystów, felczerów lub starszych felczerów na\r"
                              "leki posiadające kategorię dostępności \"Rp\",środki spożywcze specjalnego "
                              "przeznaczenia\rżywieniowego i wyroby medyczne podlegające refundacji");
    if (digit == u"9")
        return QStringLiteral(
            "9 - dla recept lekarzy,\rlekarzy dentystów na leki posiadające kategorię dostępności \"Rpw\".");
    return QString();
}

std::pair<int, int> StopSelection(int kind)
{
    switch (kind) {
    case 1:
        return {12, 18};
    case 2:
        return {15, 18};
    case 3:
        return {14, 20};
    case 4:
    case 6:
        return {17, 20};
    case 5:
        return {11, 20};
    default:
        return {0, 0};
    }
}

QString SerialText(const QString &number)
{
    return number.isEmpty() ? QString() : QString::number(RecipeSerialPart(number));
}

TPoolDescription DescribePool(const QString &Start, const QString &Stop)
{
    TPoolDescription d;
    if (ValidatePoolRange(Start, Stop, true) != PoolRangeOk) {
        d.count = QStringLiteral("????");
        d.kind = d.branch = d.category = d.contract = kUnknown;
        return d;
    }
    d.count = QString::number(RecipeCountInRange(Start, Stop));
    const int kind = RecipeNumberKind(Start);
    d.kind = RecipeKindText(kind, Start);
    if (kind == 5 || kind == 6) {
        d.branch = RecipeBranchName(Start);
        d.category = RecipeAvailabilityCategory(Start);
        d.contract = RecipeContractKind(Start);
        if (kind == 5) {
            d.prefixText = PrefixDescription(Start.left(2));
            d.digit21Text = Digit21Description(Start.mid(20, 1));
        }
    } else {
        d.branch = d.category = d.contract = kUnknown;
    }
    return d;
}

namespace {

QLineEdit *NumberEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QLabel *CountLabel(QWidget *parent, const char *name, const QString &text, const QString &hint)
{
    QLabel *label = NamedLabel(parent, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(hint);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("99999999999")));
    return label;
}

} // namespace

TFormAddPool::TFormAddPool(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAddPool"));
    setWindowTitle(QStringLiteral("Nowa pula"));
    resize(633, 420);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    // --- standard page
    auto *TabSheetStandard = new QWidget;
    TabSheetStandard->setObjectName(QStringLiteral("TabSheetStandard"));
    EdStarting = NumberEdit(TabSheetStandard, "EdStarting", 22);
    EdEnding = NumberEdit(TabSheetStandard, "EdEnding", 22);
    auto *EdStartingSubLabel = NamedLabel(TabSheetStandard, "EdStartingSubLabel", QStringLiteral("numer &początkowy"));
    EdStartingSubLabel->setBuddy(EdStarting);
    auto *EdEndingSubLabel = NamedLabel(TabSheetStandard, "EdEndingSubLabel", QStringLiteral("numer &końcowy"));
    EdEndingSubLabel->setBuddy(EdEnding);
    const QString charsHint = QStringLiteral("liczba wpisanych znaków");
    LabelStartChars = CountLabel(TabSheetStandard, "LabelStartChars", QStringLiteral("0"), charsHint);
    LabelStopChars = CountLabel(TabSheetStandard, "LabelStopChars", QStringLiteral("0"), charsHint);
    LabelStartExtractNum =
        CountLabel(TabSheetStandard, "LabelStartExtractNum", QString(), QStringLiteral("numer pierwszej recepty"));
    LabelStopExtractNum =
        CountLabel(TabSheetStandard, "LabelStopExtractNum", QString(), QStringLiteral("numer ostatniej recepty"));
    EditOpis = NumberEdit(TabSheetStandard, "EditOpis", 30);
    auto *Label6 = NamedLabel(TabSheetStandard, "Label6", QStringLiteral("opis puli"));
    Label6->setBuddy(EditOpis);
    const QFont digits = DigitsFont();
    EdStarting->setFont(digits);
    EdEnding->setFont(digits);
    auto *standard = new QGridLayout(TabSheetStandard);
    standard->addWidget(EdStartingSubLabel, 0, 0);
    standard->addWidget(EdStarting, 0, 1);
    standard->addWidget(LabelStartChars, 0, 2);
    standard->addWidget(LabelStartExtractNum, 0, 3);
    standard->addWidget(EdEndingSubLabel, 1, 0);
    standard->addWidget(EdEnding, 1, 1);
    standard->addWidget(LabelStopChars, 1, 2);
    standard->addWidget(LabelStopExtractNum, 1, 3);
    standard->addWidget(Label6, 2, 0);
    standard->addWidget(EditOpis, 2, 1);
    standard->setColumnStretch(1, 1);
    standard->setRowStretch(3, 1);
    PageControl->addTab(TabSheetStandard, QStringLiteral("Standardowo"));

    // --- prefix page
    auto *TabSheetPrefiks = new QWidget;
    TabSheetPrefiks->setObjectName(QStringLiteral("TabSheetPrefiks"));
    EdPrefix = NumberEdit(TabSheetPrefiks, "EdPrefix", 13);
    EdPoczatek = NumberEdit(TabSheetPrefiks, "EdPoczatek", 8);
    EdKoniec = NumberEdit(TabSheetPrefiks, "EdKoniec", 8);
    auto *prefix = new QFormLayout(TabSheetPrefiks);
    prefix->addRow(NamedLabel(TabSheetPrefiks, "Label2", QStringLiteral("prefiks")), EdPrefix);
    prefix->addRow(NamedLabel(TabSheetPrefiks, "Label3", QStringLiteral("numer początkowy")), EdPoczatek);
    prefix->addRow(NamedLabel(TabSheetPrefiks, "Label4", QStringLiteral("numer końcowy")), EdKoniec);
    PageControl->addTab(TabSheetPrefiks, QStringLiteral("Prefiks-początek-koniec"));

    // --- results
    auto *Panel3 = new QWidget(this);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    EdLiczba = ResultEdit(Panel3, "EdLiczba", QString());
    EditRodzaj = ResultEdit(
        Panel3, "EditRodzaj",
        QStringLiteral("1 - stary wzór ogólnopolski, 2 - stary wzór sląski, 3 - nowy wzór, 02 - dla recept lekarzy, "
                       "lekarzy dentystów, felczerów, 03 - dla recept pielęgniarek i położnych, 07 - dla recept "
                       "lekarzy, lekarzy dentystów, felczerów - numery wydane przez Wojewódzkiego Inspektora "
                       "Farmaceutycznego"));
    EditNfz = ResultEdit(Panel3, "EditNfz", QStringLiteral("oddzial Narodowego Funduszu Zdrowia"));
    const QString categoryHint = QStringLiteral("recepty zwykle (Rp), czy scislego zarachowania (Rpw)");
    EditKategoriaDost = ResultEdit(Panel3, "EditKategoriaDost", categoryHint);
    EditUmowa = ResultEdit(Panel3, "EditUmowa", categoryHint);
    auto *LabelUmowa = NamedLabel(Panel3, "LabelUmowa", QStringLiteral("umowa"));
    auto *results = new QGridLayout(Panel3);
    results->setContentsMargins(0, 0, 0, 0);
    results->addWidget(NamedLabel(Panel3, "Label1", QStringLiteral("liczba recept")), 0, 0);
    results->addWidget(EdLiczba, 0, 1);
    results->addWidget(NamedLabel(Panel3, "Label5", QStringLiteral("rodzaj recepty")), 0, 2);
    results->addWidget(EditRodzaj, 0, 3);
    results->addWidget(NamedLabel(Panel3, "labelNfz", QStringLiteral("oddzial NFZ")), 1, 0);
    results->addWidget(EditNfz, 1, 1);
    results->addWidget(NamedLabel(Panel3, "LabelRpw", QStringLiteral("kategoria dostępności")), 1, 2);
    results->addWidget(EditKategoriaDost, 1, 3);
    results->addWidget(LabelUmowa, 2, 0);
    results->addWidget(EditUmowa, 2, 1);
    results->setColumnStretch(1, 1);
    results->setColumnStretch(3, 2);
    LabelUmowa->hide();
    EditUmowa->hide();

    // --- description labels
    Label9 = NamedLabel(this, "Label9", QString());
    Label10 = NamedLabel(this, "Label10", QString());
    for (QLabel *label : {Label9, Label10}) {
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setFixedSize(460, 80);
    }
    auto *descriptions = new QGridLayout;
    descriptions->addWidget(NamedLabel(this, "Label7", QStringLiteral("Opis radzaju recepty")), 0, 0, Qt::AlignTop);
    descriptions->addWidget(Label9, 0, 1);
    descriptions->addWidget(NamedLabel(this, "Label8", QStringLiteral("Opis kategorii dostępności")), 1, 0,
                            Qt::AlignTop);
    descriptions->addWidget(Label10, 1, 1);
    descriptions->setColumnStretch(2, 1);

    // --- buttons
    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    BAnuluj->setAutoDefault(false);
    connect(BOk, &QPushButton::clicked, this, [this] { BOkClick(); });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BOk);
    buttons->addWidget(BAnuluj);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl);
    layout->addWidget(Panel3);
    layout->addLayout(descriptions);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // --- popup menus of the number edits
    const auto makeMenu = [this](QLineEdit *edit, const char *name, const char *compute, const char *copy) {
        auto *menu = new QMenu(this);
        menu->setObjectName(QLatin1String(name));
        QAction *computeAction = menu->addAction(QStringLiteral("Wylicz sumę kontrolną"));
        computeAction->setObjectName(QLatin1String(compute));
        QAction *copyAction = menu->addAction(QStringLiteral("Kopiuj do schowka"));
        copyAction->setObjectName(QLatin1String(copy));
        edit->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(edit, &QLineEdit::customContextMenuRequested, this,
                [menu, edit](const QPoint &pos) { menu->popup(edit->mapToGlobal(pos)); });
        return std::pair{menu, std::pair{computeAction, copyAction}};
    };
    auto [menu1, actions1] = makeMenu(EdStarting, "PopupMenu1", "mnuComputeCtrl1", "mnuCopy1");
    auto [menu2, actions2] = makeMenu(EdEnding, "PopupMenu2", "mnuComputeCtrl2", "mnuCopy2");
    PopupMenu1 = menu1;
    PopupMenu2 = menu2;
    connect(actions1.first, &QAction::triggered, this, [this] { mnuComputeCtrl1Click(); });
    connect(actions1.second, &QAction::triggered, this, [this] { mnuCopy1Click(); });
    connect(actions2.first, &QAction::triggered, this, [this] { mnuComputeCtrl2Click(); });
    connect(actions2.second, &QAction::triggered, this, [this] { mnuCopy2Click(); });

    for (QLineEdit *edit : {EdStarting, EdEnding, EdPrefix, EdPoczatek, EdKoniec})
        edit->installEventFilter(this);
}

QString TFormAddPool::StartText() const
{
    return EdStarting->text();
}

QString TFormAddPool::StopText() const
{
    return EdEnding->text();
}

QString TFormAddPool::Description() const
{
    return EditOpis->text();
}

void TFormAddPool::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    EdStarting->setFocus();
}

bool TFormAddPool::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; not a menu or another window taking the focus.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            if (watched == EdStarting || watched == EdEnding)
                EdStartingExit(static_cast<QLineEdit *>(watched));
            else if (watched == EdPrefix || watched == EdPoczatek || watched == EdKoniec)
                BuildFromPrefix();
        }
    } else if (event->type() == QEvent::FocusIn && watched == EdEnding &&
               static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
               static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
        EdEndingEnter();
    }
    return QDialog::eventFilter(watched, event);
}

void TFormAddPool::CompleteEdit(QLineEdit &edit)
{
    if (edit.isReadOnly())
        return;
    const QString completed = CompleteNumber(edit.text());
    if (completed != edit.text())
        edit.setText(completed);
}

void TFormAddPool::EdStartingExit(QLineEdit *edit)
{
    if (edit)
        CompleteEdit(*edit);
    const QString start = EdStarting->text();
    const QString stop = EdEnding->text();
    const TPoolDescription d = DescribePool(start, stop);
    EdLiczba->setText(d.count);
    EditRodzaj->setText(d.kind);
    EditNfz->setText(d.branch);
    EditKategoriaDost->setText(d.category);
    EditUmowa->setText(d.contract);
    Label9->setText(DisplayLineBreaks(d.prefixText));
    Label10->setText(DisplayLineBreaks(d.digit21Text));
    LabelStartChars->setText(QString::number(start.size()));
    LabelStopChars->setText(QString::number(stop.size()));
    LabelStartExtractNum->setText(SerialText(start));
    LabelStopExtractNum->setText(SerialText(stop));
}

void TFormAddPool::EdEndingEnter()
{
    const QString start = EdStarting->text();
    if (!TrimBlanks(EdEnding->text()).isEmpty() || start.size() < 20 || EdEnding->isReadOnly())
        return;
    EdEnding->setText(start);
    const auto [from, to] = StopSelection(RecipeNumberKind(start));
    if (from > 0)
        EdEnding->setSelection(from - 1, to - from + 1);
    else
        EdEnding->deselect();
}

void TFormAddPool::BuildFromPrefix()
{
    EdStarting->setText(EdPrefix->text() + EdPoczatek->text());
    CompleteEdit(*EdStarting);
    EdEnding->setText(EdPrefix->text() + EdKoniec->text());
    CompleteEdit(*EdEnding);
}

void TFormAddPool::BOkClick()
{
    if (!BOk->isEnabled())
        return;
    // The numbers go on without blanks at their ends.
    EdStarting->setText(TrimBlanks(EdStarting->text()));
    EdEnding->setText(TrimBlanks(EdEnding->text()));
    const QString start = EdStarting->text();
    const QString stop = EdEnding->text();
    if (ValidatePoolRange(start, stop, false) != PoolRangeOk)
        return;
    try {
        if (TPula::Instance().CheckOverlap(start, stop, false) != PoolRangeOk)
            return;
    } catch (...) {
        MessageDlg(QStringLiteral("Błąd"), CurrentExceptionMessage(QStringLiteral("nieznany błąd")), MsgIcon::Error,
                   mbOK);
        return;
    }
    accept();
}

void TFormAddPool::ComputeCtrl(QLineEdit &edit)
{
    TFormControlSum calculator(this);
    calculator.SetNumber(edit.text());
    Dialogs().ExecDialog(calculator);
    const QString result = calculator.GetNumberWithSum();
    // Only a result that the edit can hold replaces its text.
    if (!edit.isReadOnly() && !result.isEmpty() && result.size() <= edit.maxLength())
        edit.setText(result);
}

void TFormAddPool::mnuComputeCtrl1Click()
{
    ComputeCtrl(*EdStarting);
}

void TFormAddPool::mnuComputeCtrl2Click()
{
    ComputeCtrl(*EdEnding);
}

void TFormAddPool::CopySelection(const QLineEdit &edit)
{
    if (edit.hasSelectedText())
        QGuiApplication::clipboard()->setText(edit.selectedText());
}

void TFormAddPool::mnuCopy1Click()
{
    CopySelection(*EdStarting);
}

void TFormAddPool::mnuCopy2Click()
{
    CopySelection(*EdEnding);
}

void TFormAddPool::ShowPool(const TPula &Pool)
{
    EdStarting->setText(Pool.start);
    EdEnding->setText(Pool.stop);
    EditOpis->setText(Pool.opis);
    for (QLineEdit *edit : {EdStarting, EdEnding, EditOpis})
        SetButtonFaceReadOnly(*edit);
    PageControl->setTabEnabled(1, false);
    PageControl->setTabVisible(1, false);
    BOk->setEnabled(false);
    BOk->hide();
    BAnuluj->setDefault(true);
    EdStartingExit(nullptr);
}
