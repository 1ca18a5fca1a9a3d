/*
 * Backs the new-pool window and the free functions it uses to describe a pool. Focus changes drive
 * the window: eventFilter routes leaving a number edit to EdStartingExit, which completes the
 * check digit and refreshes every description field through DescribePool. Entering an empty stop
 * edit goes to EdEndingEnter, which pre-fills it from the start. Leaving a prefix-page edit goes
 * to BuildFromPrefix. BOkClick trims, validates and checks overlap before accepting. ShowPool
 * reuses the same fields read-only, without OK.
 */
#include "app/profiles/bkAddPool.h"

#include "app/common/bkGuard.h"
#include "app/profiles/bkControlSum.h"
#include "app/profiles/bkDialogControls.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkPula.h"
#include "engine/util/vmStrProc.h"
#include "platform/ui/DialogService.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

const QString kUnknown = QStringLiteral("??");

} // namespace

QString CompleteNumber(const QString &text)
{
    const QString trimmed = TrimBlanks(text);
    // Only trimmed texts of exactly 19 or 21 characters get a check digit appended; any other
    // length comes back trimmed but otherwise as typed.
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
    // Any other prefix, including an empty one, gives an empty text, which leaves the label blank.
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

// Positions are counted from 1 and both ends are included. EdEndingEnter turns them into a
// selection start and length.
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
    // Kinds 4 and 6 share the same range.
    case 6:
        return {17, 20};
    case 5:
        return {11, 20};
    default:
        // Unknown kinds, such as 0, select nothing.
        return {0, 0};
    }
}

QString SerialText(const QString &number)
{
    // An empty number gives an empty label rather than the serial part of nothing.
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
    // Branch, category and contract are only read from kinds 5 and 6. The prefix and digit-21
    // texts come only for kind 5, taken from the first two characters and from index 20, the 21st
    // character.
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

TFormAddPool::TFormAddPool(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    for (QLabel *label : {LabelStartChars, LabelStopChars, LabelStartExtractNum, LabelStopExtractNum})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("99999999999")));
    const QFont digits = DigitsFont();
    EdStarting->setFont(digits);
    EdEnding->setFont(digits);

    ConnectGuarded(BOk, &QPushButton::clicked, this, [this](bool) { BOkClick(); });
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    // Each number edit gets its own menu with its own pair of actions.
    AddNumberMenu(*EdStarting, QStringLiteral("PopupMenu1"), *mnuComputeCtrl1, *mnuCopy1);
    AddNumberMenu(*EdEnding, QStringLiteral("PopupMenu2"), *mnuComputeCtrl2, *mnuCopy2);
    ConnectGuarded(mnuComputeCtrl1, &QAction::triggered, this, [this](bool) { mnuComputeCtrl1Click(); });
    ConnectGuarded(mnuCopy1, &QAction::triggered, this, [this](bool) { mnuCopy1Click(); });
    ConnectGuarded(mnuComputeCtrl2, &QAction::triggered, this, [this](bool) { mnuComputeCtrl2Click(); });
    ConnectGuarded(mnuCopy2, &QAction::triggered, this, [this](bool) { mnuCopy2Click(); });

    // One filter on all five edits lets focus changes drive completion and the description.
    for (QLineEdit *edit : {EdStarting, EdEnding, EdPrefix, EdPoczatek, EdKoniec})
        edit->installEventFilter(this);
}

void TFormAddPool::AddNumberMenu(QLineEdit &edit, const QString &name, QAction &compute, QAction &copy)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(name);
    menu->addAction(&compute);
    menu->addAction(&copy);
    // A custom context menu replaces the line edit's default menu. The menu is parented to the
    // dialog, so it lives as long as the edit it serves.
    edit.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&edit, &QLineEdit::customContextMenuRequested, this,
            [menu, &edit](const QPoint &pos) { menu->popup(edit.mapToGlobal(pos)); });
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
    const QEvent::Type type = event->type();
    // Every other event goes through unchanged.
    if (type != QEvent::FocusOut && type != QEvent::FocusIn)
        return QDialog::eventFilter(watched, event);
    // Moving between controls; not a menu or another window taking the focus.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return QDialog::eventFilter(watched, event);
    // In both branches the event still reaches QDialog::eventFilter afterwards, so the focus
    // change itself is never blocked.
    Guarded([&] {
        if (type == QEvent::FocusIn) {
            if (watched == EdEnding)
                EdEndingEnter();
        } else if (watched == EdStarting || watched == EdEnding) {
            EdStartingExit(static_cast<QLineEdit *>(watched));
        } else if (watched == EdPrefix || watched == EdPoczatek || watched == EdKoniec) {
            BuildFromPrefix();
        }
    });
    return QDialog::eventFilter(watched, event);
}

void TFormAddPool::CompleteEdit(QLineEdit &edit)
{
    // Read-only edits, as set by ShowPool, are never rewritten.
    if (edit.isReadOnly())
        return;
    const QString completed = CompleteNumber(edit.text());
    // Text is only set when completion actually changed it, so an unchanged edit keeps its cursor
    // and selection.
    if (completed != edit.text())
        edit.setText(completed);
}

QString BalancedLines(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList shown;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (metrics.horizontalAdvance(line) <= width) {
            shown << line;
            continue;
        }
        // Breaks chosen over the words from the end: fewest lines first, then the least sum of
        // squared gaps at the right edge (the last line's included, which keeps it from a lone word).
        const QStringList words = line.split(QLatin1Char(' '));
        const qsizetype count = words.size();
        struct TBest
        {
            int lines = 0;
            std::int64_t cost = 0;
            qsizetype next = 0;
        };
        // best[from] describes the best layout of words from..count-1. best[count] is the empty
        // end: zero lines and zero cost, which is what the first candidate builds on.
        std::vector<TBest> best(count + 1);
        for (qsizetype from = count - 1; from >= 0; --from) {
            std::optional<TBest> chosen;
            for (qsizetype to = from + 1; to <= count; ++to) {
                const int used = metrics.horizontalAdvance(words.mid(from, to - from).join(QLatin1Char(' ')));
                // Words are tried in growing spans. The first span that overflows ends the search,
                // except for a single word, which is always allowed so that an over-wide word
                // still gets a line.
                if (used > width && to > from + 1)
                    break;
                const std::int64_t gap = std::max(0, width - used);
                // Example at width 100: right gaps of 40 and 10 cost 1600+100=1700, while gaps of
                // 20 and 30 cost 400+900=1300. With the same number of lines, the second, more
                // even split is chosen.
                const TBest candidate{best[to].lines + 1, best[to].cost + gap * gap, to};
                if (!chosen || candidate.lines < chosen->lines ||
                    (candidate.lines == chosen->lines && candidate.cost < chosen->cost))
                    chosen = candidate;
            }
            // chosen is always set, because the one-word span is never cut off by the break.
            best[from] = *chosen;
        }
        // Following next from 0 rebuilds the chosen breaks line by line.
        for (qsizetype from = 0; from < count; from = best[from].next)
            shown << words.mid(from, best[from].next - from).join(QLatin1Char(' '));
    }
    return shown.join(QLatin1Char('\n'));
}

void TFormAddPool::EdStartingExit(QLineEdit *edit)
{
    // A null edit (from ShowPool) skips completion and only refreshes the fields.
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
    // The prefix and digit-21 texts are converted by DisplayLineBreaks and then balanced to the
    // label's current content width. An empty text leaves the label empty.
    for (const auto &[label, text] : {std::pair{Label9, d.prefixText}, std::pair{Label10, d.digit21Text}})
        label->setText(BalancedLines(DisplayLineBreaks(text), label->fontMetrics(), label->contentsRect().width()));
    // Character counts are of the text as it stands, so blanks at the ends are counted too.
    LabelStartChars->setText(QString::number(start.size()));
    LabelStopChars->setText(QString::number(stop.size()));
    LabelStartExtractNum->setText(SerialText(start));
    LabelStopExtractNum->setText(SerialText(stop));
}

void TFormAddPool::EdEndingEnter()
{
    const QString start = EdStarting->text();
    // The stop is only pre-filled when it is blank, the start has at least 20 characters, and the
    // stop edit is editable.
    if (!TrimBlanks(EdEnding->text()).isEmpty() || start.size() < 20 || EdEnding->isReadOnly())
        return;
    EdEnding->setText(start);
    const auto [from, to] = StopSelection(RecipeNumberKind(start));
    // Example for kind 3, range (14, 20): the selection starts at index 13 with length 7, so
    // typing replaces characters 14 to 20 of the copied start.
    if (from > 0)
        EdEnding->setSelection(from - 1, to - from + 1);
    else
        EdEnding->deselect();
}

void TFormAddPool::BuildFromPrefix()
{
    // Prefix and part are joined without trimming, then completed. CompleteNumber trims the joined
    // text.
    EdStarting->setText(EdPrefix->text() + EdPoczatek->text());
    CompleteEdit(*EdStarting);
    EdEnding->setText(EdPrefix->text() + EdKoniec->text());
    CompleteEdit(*EdEnding);
}

void TFormAddPool::BOkClick()
{
    // Guards the call when OK is disabled, as in ShowPool's read-only display.
    if (!BOk->isEnabled())
        return;
    // The numbers go on without blanks at their ends.
    EdStarting->setText(TrimBlanks(EdStarting->text()));
    EdEnding->setText(TrimBlanks(EdEnding->text()));
    const QString start = EdStarting->text();
    const QString stop = EdEnding->text();
    // Validation here reports its messages (false). Either a refused pair or an overlap with a
    // stored pool leaves the window open with the trimmed numbers.
    if (ValidatePoolRange(start, stop, false) != PoolRangeOk ||
        TPula::Instance().CheckOverlap(start, stop, false) != PoolRangeOk)
        return;
    accept();
}

void TFormAddPool::ComputeCtrl(QLineEdit &edit)
{
    TFormControlSum calculator(this);
    calculator.SetNumber(edit.text());
    Dialogs().ExecDialog(calculator);
    // The result is read however the calculator was closed. An empty result leaves the edit
    // unchanged.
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
    // Without a selection the clipboard keeps what it had.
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
    // SetButtonFaceReadOnly makes the edits read-only, which makes CompleteEdit and ComputeCtrl
    // leave them alone.
    for (QLineEdit *edit : {EdStarting, EdEnding, EditOpis})
        SetButtonFaceReadOnly(*edit);
    // Index 1 is the prefix page, so it can neither be reached nor seen.
    PageControl->setTabEnabled(1, false);
    PageControl->setTabVisible(1, false);
    BOk->setEnabled(false);
    BOk->hide();
    // With OK hidden, Enter falls to "&Anuluj".
    BAnuluj->setDefault(true);
    // Fills the counts and descriptions for the shown pool.
    EdStartingExit(nullptr);
}
