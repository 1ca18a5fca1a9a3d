/*
 * Backs the check-digit calculator and the kind texts shared with the pool window. Every change of
 * the digits or of the weight choice calls updateForm. updateForm filters the edit to digits, then
 * lets ComputeControlSum weigh them and fills each result field. A reentry flag keeps updateForm's
 * own edits from recursing through textChanged.
 */
#include "app/profiles/bkControlSum.h"

#include "app/common/bkGuard.h"
#include "app/profiles/bkDialogControls.h"
#include "engine/numbers/bkGlobals.h"

#include <QScopedValueRollback>

QString DigitsOnly(const QString &text)
{
    QString digits;
    digits.reserve(text.size());
    // Only ASCII 0 to 9 count as digits, so other Unicode digits are dropped too.
    for (QChar c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

QString RecipeKindText(int kind, const QString &number)
{
    switch (kind) {
    case 1:
        return QStringLiteral("1 - Numer 2007-05-17");
    case 2:
        return QStringLiteral("2 - Numer śląski 2007-05-17");
    case 3:
        return QStringLiteral("3 - Numer 2007-05-17 z prefiksem 00");
    case 4:
        return QStringLiteral("4 - Numer śląski z prefiksem 00");
    case 5:
        // Kind 5 has two texts, chosen by a "03" start of the number.
        return number.startsWith(QStringLiteral("03")) ? QStringLiteral("03 - Nr 2016-01-01 Pielęgniarka/Położna")
                                                       : QStringLiteral("5 - Numer 2012-01-04");
    case 6:
        return QStringLiteral("6 - Numer śląski 2012-01-04");
    default:
        return QStringLiteral("??");
    }
}

QString ControlSumKindText(const QString &number)
{
    const int kind = RecipeNumberKind(number);
    return kind == 2 ? QStringLiteral("2 - Numer śląski") : RecipeKindText(kind, number);
}

TControlSumResult ComputeControlSum(const QString &digits, bool weights2012)
{
    TControlSumResult result;
    // Too short or too long input gives no check digit and leaves recipeNumber empty. The weights
    // field shows a prompt instead.
    if (digits.isEmpty() || digits.size() > ControlSumMaxDigits) {
        result.count = QStringLiteral("0");
        result.weights = digits.isEmpty() ? QStringLiteral("Wprowadź liczbę") : QStringLiteral("Liczba jest za dluga");
        return result;
    }
    const auto &weights = weights2012 ? CheckDigitWeights2012 : CheckDigitWeights2007;
    int sum = 0;
    for (int i = 0; i < digits.size(); ++i) {
        // The weights repeat every four digits: digits 0 to 5 use weight entries 0,1,2,3,0,1.
        const int weight = weights[static_cast<std::size_t>(i % 4)];
        result.weights += QString::number(weight);
        sum += weight * (digits[i].unicode() - u'0');
    }
    result.count = QString::number(digits.size());
    // Only the last digit of the weighted sum is kept.
    result.checkDigit = QString::number(sum % 10);
    result.withCheckDigit = digits + result.checkDigit;
    result.recipeNumber = IsRecipeNumber(result.withCheckDigit);
    result.kind = ControlSumKindText(result.withCheckDigit);
    return result;
}

TFormControlSum::TFormControlSum(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    EditLiczba->setFont(DigitsFont());
    for (QLineEdit *edit : {EditWagi, EditLiczbaZeSuma})
        edit->setFont(EditLiczba->font()); // digits under digits
    // Even at the window's least width a prescription number, its weights and every kind text
    // show whole.
    for (QLineEdit *edit : {EditLiczba, EditWagi, EditLiczbaZeSuma})
        FitEditToTexts(*edit, {QString(22, u'0')});
    QStringList kinds;
    // Each kind is measured with a "03" number and an empty one, so both kind-5 texts fit.
    for (int kind = 1; kind <= 6; ++kind)
        kinds << RecipeKindText(kind, QStringLiteral("03")) << RecipeKindText(kind, QString());
    FitEditToTexts(*EditRodzaj, kinds);

    // Any change of the text (typing, pasting) and either weight rule recomputes at once.
    ConnectGuarded(EditLiczba, &QLineEdit::textChanged, this, [this](const QString &) { updateForm(); });
    ConnectGuarded(RadioButton2007, &QRadioButton::clicked, this, [this](bool) { updateForm(); });
    ConnectGuarded(RadioButton2012, &QRadioButton::clicked, this, [this](bool) { updateForm(); });
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept); // Esc closes the same way
    updateForm();
}

void TFormControlSum::SetNumber(const QString &text)
{
    const QString digits = DigitsOnly(text);
    // More than 30 digits can come only from here; they stay, to be reported as too long.
    EditLiczba->setMaxLength(std::max<int>(ControlSumMaxDigits, static_cast<int>(digits.size())));
    EditLiczba->setText(digits);
    updateForm();
}

QString TFormControlSum::GetNumberWithSum() const
{
    return EditLiczbaZeSuma->text();
}

void TFormControlSum::updateForm()
{
    // setText below emits textChanged, which would otherwise call updateForm again.
    if (m_updating)
        return;
    // The rollback resets the flag on every way out of the function.
    const QScopedValueRollback updating(m_updating, true);
    const QString digits = DigitsOnly(EditLiczba->text());
    if (digits != EditLiczba->text()) {
        EditLiczba->setText(digits);
        // After dropped characters the cursor goes to the end of the digits.
        EditLiczba->setCursorPosition(static_cast<int>(digits.size()));
    }
    if (digits.size() <= ControlSumMaxDigits)
        EditLiczba->setMaxLength(ControlSumMaxDigits);
    const TControlSumResult result = ComputeControlSum(digits, RadioButton2012->isChecked());
    EditIloscCyfr->setText(result.count);
    EditWagi->setText(result.weights);
    EditSumaKontrolna->setText(result.checkDigit);
    EditLiczbaZeSuma->setText(result.withCheckDigit);
    EditRodzaj->setText(result.kind);
    // An empty optional (no result) leaves the box unchecked.
    CheckBoxValidRecipeNum->setChecked(result.recipeNumber.value_or(false));
}
