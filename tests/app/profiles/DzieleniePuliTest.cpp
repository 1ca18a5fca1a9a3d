/*
 * Tests the splitting of a pool of consecutive prescription numbers into two parts, both in the
 * SplitPool function and in the TFormDzieleniePuli window. Numbers are built from fixed templates
 * with BuildRecipeNumber, so every expectation is written as a serial within a template. The Form
 * helper reads the window's slider, spin boxes and line edits by object name and types into a spin
 * box the way a user would. This lets the tests check that the slider position, the two counts and
 * the part boundaries stay in step. Dialogs are scripted, so a child window opened from the form
 * is answered without a user.
 */
#include "app/profiles/bkDzieleniePuli.h"
#include "engine/numbers/bkGlobals.h"
#include "tests/support/FindChild.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString K5Template = QStringLiteral("0206000000000000000085"); // 2012, serial field of 10 digits
const QString K2Template = QStringLiteral("12000000000009999980");   // Silesian 2007, serial 9999
const QString K1Template = QStringLiteral("23456789012000000188");   // 2007

// Shorthand for the number with the given serial built on a template.
QString K(const QString &templ, std::int64_t serial)
{
    return BuildRecipeNumber(templ, serial);
}

// Owns the window under test; each accessor looks its control up by object name on every call.
struct Form
{
    TFormDzieleniePuli form;
    QString Text(const char *name) const { return Child<QLineEdit>(form, name)->text(); }
    int Position() const { return Child<QSlider>(form, "TrackBarPodzial")->value(); }
    int Count1() const { return Child<QSpinBox>(form, "Ed1Liczba")->value(); }
    int Count2() const { return Child<QSpinBox>(form, "Ed2Liczba")->value(); }
    // Types into a spin box and leaves it.
    void Type(const char *spin, const QString &text) const
    {
        // Selecting all first makes the typed text replace the value. An empty text is sent as one
        // Backspace, which clears the box. Moving focus to the slider ends editing, so the form
        // reacts to the box being left.
        auto *box = Child<QSpinBox>(form, spin);
        box->setFocus();
        box->selectAll();
        if (text.isEmpty())
            QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
        Child<QSlider>(form, "TrackBarPodzial")->setFocus(); // leaving the box
    }
};

} // namespace

TEST(DzieleniePuli, SplitsIntoConsecutiveNumbersAcrossSerialCarries)
{
    const struct
    {
        QString start, stop;
        int P;
        QString end1, start2;
    } cases[] = {
        {K(K5Template, 1), K(K5Template, 11), 5, K(K5Template, 5), K(K5Template, 6)},
        {K(K5Template, 9), K(K5Template, 20), 1, K(K5Template, 9), K(K5Template, 10)},
        {K(K2Template, 9998), K(K2Template, 10001), 2, K(K2Template, 9999), K(K2Template, 10000)},
        {K(K1Template, 990), K(K1Template, 1010), 10, K(K1Template, 999), K(K1Template, 1000)},
        {K(K1Template, 1), K(K1Template, 2), 1, K(K1Template, 1), K(K1Template, 2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start.toStdString());
        // P is the size of the first part. Serials 1 to 11 with P=5 end the first part at 5 and
        // start the second at 6. Serials 990 to 1010 with P=10 end at 999 and resume at 1000,
        // across the carry into the thousands.
        const TPoolSplit split = SplitPool(c.start, c.stop, c.P);
        EXPECT_EQ(split.end1, c.end1);
        EXPECT_EQ(split.start2, c.start2);
        EXPECT_TRUE(RecipeFollows(split.end1, split.start2));
        EXPECT_TRUE(RecipeCheckDigitOk(split.end1));
        EXPECT_TRUE(RecipeCheckDigitOk(split.start2));
        // The first part must hold exactly P numbers, and the two parts together must hold the
        // whole pool, e.g. 5 + 6 = 11 for serials 1 to 11, so no number is lost or counted twice.
        EXPECT_EQ(RecipeCountInRange(c.start, split.end1), c.P);
        EXPECT_EQ(RecipeCountInRange(split.start2, c.stop) + c.P, RecipeCountInRange(c.start, c.stop));
    }
}

TEST(DzieleniePuli, RefusesPoolsItCannotSplit)
{
    const struct
    {
        QString start, stop, message;
    } cases[] = {
        {K(K5Template, 5), K(K5Template, 5), QStringLiteral("Pula zbyt mała, by ją dzielić")},
        {K(K5Template, 6), K(K5Template, 5), QStringLiteral("Pula zbyt mała, by ją dzielić")},
        {K(K5Template, 0), K(K5Template, 3000000000), QStringLiteral("Pula zbyt duża, by ją dzielić w tym oknie")},
    };
    // SetPula refuses three pools by throwing an Exception with a message. A pool of one number
    // and a reversed pool are too small; serials 0 to 3,000,000,000 give 3,000,000,001 numbers,
    // more than a 32-bit int can hold.
    for (const auto &c : cases) {
        TFormDzieleniePuli form;
        try {
            form.SetPula(c.start, c.stop);
            // Reached only when SetPula returns without throwing.
            ADD_FAILURE() << "no error for " << c.stop.toStdString();
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(DzieleniePuli, TrackBarAndSpinBoxesMoveTogether)
{
    // The scripted dialogs stay installed for the whole test through the returned object, which
    // later records the windows shown.
    auto dialogs = ScriptedDialogs::Install();
    {
        Form f;
        // A pool of two numbers has just one split, one number each, so the slider range is 1 to 1
        // and both parts are single numbers.
        f.form.SetPula(K(K5Template, 1), K(K5Template, 2));
        EXPECT_EQ(Child<QSlider>(f.form, "TrackBarPodzial")->minimum(), 1);
        EXPECT_EQ(Child<QSlider>(f.form, "TrackBarPodzial")->maximum(), 1);
        EXPECT_EQ(f.form.Part1Start(), K(K5Template, 1));
        EXPECT_EQ(f.form.Part1Stop(), K(K5Template, 1));
        EXPECT_EQ(f.form.Part2Start(), K(K5Template, 2));
        EXPECT_EQ(f.form.Part2Stop(), K(K5Template, 2));
    }
    {
        Form f;
        f.form.SetPula(K(K5Template, 1), K(K5Template, 11));
        EXPECT_EQ(f.Position(), 5);
        EXPECT_EQ(f.Count1(), 5);
        EXPECT_EQ(f.Count2(), 6);
        // The largest first part is the count minus one, 11 − 1 = 10, so the second part always
        // keeps at least one number.
        EXPECT_EQ(Child<QLabel>(f.form, "LbMax")->text(), QStringLiteral("10"));
        EXPECT_EQ(Child<QLabel>(f.form, "LbOrygLiczba")->text(), QStringLiteral("11"));
        EXPECT_EQ(f.Text("EdOrygStart"), K(K5Template, 1));
        EXPECT_EQ(f.Text("EdOrygEnd"), K(K5Template, 11));
        // Moving the slider updates both counts (8 + 3 = 11) and the boundary numbers at serials 8
        // and 9.
        Child<QSlider>(f.form, "TrackBarPodzial")->setValue(8);
        EXPECT_EQ(f.Count1(), 8);
        EXPECT_EQ(f.Count2(), 3);
        EXPECT_EQ(f.Text("Ed1End"), K(K5Template, 8));
        EXPECT_EQ(f.Text("Ed2Start"), K(K5Template, 9));
    }
    Form f;
    f.form.SetPula(K(K5Template, 1), K(K5Template, 10));
    f.form.show();
    f.form.activateWindow();
    // Waits until the window is active so that focus changes and key clicks reach the spin boxes.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    // In a pool of 10, a second part of 3 puts the slider at 10 − 3 = 7.
    f.Type("Ed2Liczba", QStringLiteral("3"));
    EXPECT_EQ(f.Position(), 7);
    EXPECT_EQ(f.Count1(), 7);
    EXPECT_EQ(f.Text("Ed1End"), K(K5Template, 7));
    f.Type("Ed1Liczba", QStringLiteral("25")); // above Count - 1
    // Typing 25 into the first box is clamped to the largest first part, 10 − 1 = 9.
    EXPECT_EQ(f.Position(), 9);
    f.Type("Ed2Liczba", QStringLiteral("25"));
    // The same 25 in the second box is clamped to 9 there, which leaves 10 − 9 = 1 for the slider.
    EXPECT_EQ(f.Position(), 1);
    EXPECT_EQ(f.Count2(), 9);
    // Clearing a box: no message, the track bar stays.
    Child<QSlider>(f.form, "TrackBarPodzial")->setValue(4);
    f.Type("Ed1Liczba", QString());
    // Leaving the box empty restores its previous value, 4, without a message and without moving
    // the slider.
    EXPECT_EQ(f.Position(), 4);
    EXPECT_EQ(f.Count1(), 4);
    EXPECT_EQ(Child<QSpinBox>(f.form, "Ed1Liczba")->text(), QStringLiteral("4"));

    // The control-sum button must open the control-sum window and show no message box.
    dialogs->AnswerDialog(QStringLiteral("FormControlSum"));
    Child<QPushButton>(f.form, "btSumaKontrolna")->click();
    EXPECT_EQ(dialogs->DialogsShown(), QStringList{"FormControlSum"});
    EXPECT_TRUE(dialogs->Messages().empty());
}
