#pragma once

// The check-digit calculator: the operator types digits and sees the weight of each
// digit, the check digit of the weighted sum, the digits with it, and whether that is a
// prescription number of which kind. The weights (2007 or 2012 rule) are the operator's
// choice, not the number's.
//
// Object name of the window: "FormControlSum"; controls: EditLiczba, RadioButton2007,
// RadioButton2012, EditIloscCyfr, EditWagi, EditSumaKontrolna, EditLiczbaZeSuma, EditRodzaj,
// CheckBoxValidRecipeNum, BOk. Openers run it through Dialogs().ExecDialog.

#include "ui_bkControlSum.h"

#include <QDialog>
#include <QString>

#include <optional>

// Longest digit string the calculator weighs.
inline constexpr int ControlSumMaxDigits = 30;

// What the calculator shows for a digit string.
struct TControlSumResult
{
    QString count;          // "ilosc cyfr"
    QString weights;        // the weight of each digit, or a prompt
    QString checkDigit;     // "suma kontrolna"
    QString withCheckDigit; // "liczba+suma"
    QString kind;           // "rodzaj recepty"
    // The state of "numer recepty"; none when there is no result.
    std::optional<bool> recipeNumber;
};

// The digits of text, every other character dropped.
QString DigitsOnly(const QString &text);
// Weighs digits (only digits expected) with the 2012 weights or the 2007 ones.
TControlSumResult ComputeControlSum(const QString &digits, bool weights2012);
// The text of a number kind (1 to 6) as the number windows show it; "??" for any other.
QString RecipeKindText(int kind, const QString &number);
// The calculator's kind text for a number with its check digit (kind 2 reads "2 - Numer śląski").
QString ControlSumKindText(const QString &number);

class TFormControlSum : public QDialog, private Ui::TFormControlSum
{
    Q_OBJECT

public:
    explicit TFormControlSum(QWidget *parent = nullptr);

    // Puts text into the number edit (digits only kept, more than 30 digits too) and recomputes.
    void SetNumber(const QString &text);
    // The digits followed by their check digit; empty when there is no result.
    QString GetNumberWithSum() const;

    // Recomputes the results from the number edit, dropping any character that is no digit.
    void updateForm();

private:
    bool m_updating = false;
};
