/*
 * Checks the control-sum computation and the window built on it. The first test gives
 * ComputeControlSum digit strings under one of two weight rules and compares every field of the
 * result with the expected one. Where the check digit is not written out, AppendCheckDigit from
 * the number engine serves as the reference. The second test drives TFormControlSum only through
 * its named child controls. It checks that typing, pasting, switching the rule, clearing and
 * SetNumber each recompute the shown fields and the validity check box at once.
 */
#include "app/profiles/bkControlSum.h"
#include "engine/numbers/bkGlobals.h"
#include "tests/support/QStringPrinter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(ControlSum, WeighsDigitsWithTheChosenRule)
{
    // Each case gives the input, the rule (true selects the weights2012 rule, false the
    // RadioButton2007 one) and the whole expected result.
    const struct
    {
        QString digits;
        bool weights2012;
        // recipeNumber has three states: nullopt when no sum is computed (empty or too-long
        // input), false when a sum exists but the digits are no prescription number, and true when
        // they are one.
        TControlSumResult expected;
    } cases[] = {
        {"", true, {"0", "Wprowadź liczbę", "", "", "", std::nullopt}},
        {QString(31, u'1'), true, {"0", "Liczba jest za dluga", "", "", "", std::nullopt}},
        // 7·1 + 9·2 + 1·3 = 28
        {"123", true, {"3", "791", "8", "1238", "??", false}},
        // 1·1 + 3·2 + 7·3 + 9·4 + 1·5 = 69 with the other rule; the weights repeat every four digits
        {"12345", false, {"5", "13791", "9", "123459", "??", false}},
        // a 2012 number without its check digit: the engine's check digit, the kind by prefix
        {"010000000000000000001",
         true,
         {"21", "791379137913791379137", "6", "0100000000000000000016", "5 - Numer 2012-01-04", true}},
        {"030000000000000000001",
         true,
         {"21", "791379137913791379137", "4", "0300000000000000000014", "03 - Nr 2016-01-01 Pielęgniarka/Położna",
          true}},
        // a 2007 number of 19 digits: the engine's check digit with the 2007 rule
        {"1234567890120000001",
         false,
         {"19", "1379137913791379137", AppendCheckDigit("1234567890120000001").right(1),
          AppendCheckDigit("1234567890120000001"), "1 - Numer 2007-05-17", true}},
        {"1234567890123945678",
         false,
         {"19", "1379137913791379137", "8", AppendCheckDigit("1234567890123945678"), "2 - Numer śląski", true}},
        {"001334567890123945678",
         true,
         {"21", "791379137913791379137", AppendCheckDigit("001334567890123945678").right(1),
          AppendCheckDigit("001334567890123945678"), "3 - Numer 2007-05-17 z prefiksem 00", true}},
        // 22 digits give 23: no prescription number
        {"0100000000000000000016", true, {"22", "7913791379137913791379", "0", "01000000000000000000160", "??", false}},
    };
    // The weight strings show each rule's cycle: weights2012 runs 7,9,1,3 from the first digit
    // ("791", "7913…"), and the other rule runs 1,3,7,9 ("13791", "1379…"). The check digit is the
    // last digit of the weighted sum: 28 gives 8, so "123" becomes "1238"; 69 gives 9, so "12345"
    // becomes "123459".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits.toStdString());
        const TControlSumResult r = ComputeControlSum(c.digits, c.weights2012);
        EXPECT_EQ(r.count, c.expected.count);
        EXPECT_EQ(r.weights, c.expected.weights);
        EXPECT_EQ(r.checkDigit, c.expected.checkDigit);
        EXPECT_EQ(r.withCheckDigit, c.expected.withCheckDigit);
        EXPECT_EQ(r.kind, c.expected.kind);
        EXPECT_EQ(r.recipeNumber, c.expected.recipeNumber);
    }
    // The window's sum for a 21-digit number must equal the engine's own appended check digit, so
    // the two computations cannot drift apart.
    EXPECT_EQ(ComputeControlSum("010000000000000000001", true).withCheckDigit,
              AppendCheckDigit("010000000000000000001"));
}

TEST(ControlSum, WindowFiltersTheInputAndRecomputesAtEveryChange)
{
    TFormControlSum form;
    auto *number = form.findChild<QLineEdit *>("EditLiczba");
    auto *digits = form.findChild<QLineEdit *>("EditIloscCyfr");
    auto *weights = form.findChild<QLineEdit *>("EditWagi");
    auto *result = form.findChild<QLineEdit *>("EditLiczbaZeSuma");
    auto *valid = form.findChild<QCheckBox *>("CheckBoxValidRecipeNum");
    auto *rule2007 = form.findChild<QRadioButton *>("RadioButton2007");
    // Stops here rather than dereferencing a control that was not found under its object name.
    ASSERT_TRUE(number && digits && weights && result && valid && rule2007);
    EXPECT_EQ(form.objectName(), QStringLiteral("FormControlSum"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Suma kontrolna"));
    EXPECT_EQ(weights->text(), QStringLiteral("Wprowadź liczbę"));
    EXPECT_EQ(digits->text(), QStringLiteral("0"));
    EXPECT_EQ(form.findChild<QRadioButton *>("RadioButton2012")->isChecked(), true);
    // With ClickFocus the computed weights field can take focus only by a click, not by Tab.
    EXPECT_EQ(weights->focusPolicy(), Qt::ClickFocus);

    // Typing: a letter disappears at once, the caret stays at the end.
    form.show();
    // The form is shown and the number field focused so that the simulated keys arrive as real
    // typing would.
    number->setFocus();
    QTest::keyClicks(number, "01a000000000000000000");
    // The letter is dropped at once, leaving 20 digits, and the caret at 20 shows the filter did
    // not move it back.
    EXPECT_EQ(number->text(), QStringLiteral("01000000000000000000"));
    EXPECT_EQ(number->cursorPosition(), 20);
    // Pasting a mix keeps the digits.
    number->insert(QStringLiteral(" 1-"));
    // Only the "1" of the pasted " 1-" survives, giving 21 digits; their check digit 6 makes the
    // 22-digit result, and the number is recognised as a prescription number.
    EXPECT_EQ(number->text(), QStringLiteral("010000000000000000001"));
    EXPECT_EQ(result->text(), QStringLiteral("0100000000000000000016"));
    EXPECT_TRUE(valid->isChecked());

    // The other rule recomputes at once.
    QTest::mouseClick(rule2007, Qt::LeftButton);
    EXPECT_TRUE(rule2007->isChecked());
    EXPECT_TRUE(weights->text().startsWith(QStringLiteral("1379")));
    // Clicking the RadioButton2007 rule recomputes at once, and the result equals the engine's
    // result with weights2012 false.
    EXPECT_EQ(form.GetNumberWithSum(), ComputeControlSum(number->text(), false).withCheckDigit);

    // No result: the check box is cleared too.
    number->clear();
    EXPECT_FALSE(valid->isChecked());
    // With no digits there is no result, so GetNumberWithSum gives an empty string and the check
    // box is cleared.
    EXPECT_EQ(form.GetNumberWithSum(), QString());

    // 31 digits only through SetNumber: kept and reported as too long.
    form.SetNumber(QString(31, u'7'));
    // SetNumber puts in all 31 digits, and the window then shows the same too-long state as the
    // engine: the message, a count of 0 and no validity.
    EXPECT_EQ(number->text().size(), 31);
    EXPECT_EQ(weights->text(), QStringLiteral("Liczba jest za dluga"));
    EXPECT_EQ(digits->text(), QStringLiteral("0"));
    EXPECT_FALSE(valid->isChecked());
    // Spaces and dashes are stripped here too, and the RadioButton2007 rule chosen earlier still
    // applies, hence false in the comparison.
    form.SetNumber(QStringLiteral("01-000000000000000000 1"));
    EXPECT_EQ(form.GetNumberWithSum(), ComputeControlSum("010000000000000000001", false).withCheckDigit);
    EXPECT_EQ(number->maxLength(), ControlSumMaxDigits);
}
