/*
 * Drives three print dialogs through ScriptedDialogs, which answers a dialog by its object name
 * with a step that clicks or types in it and a yes/no result. The waste warning reads its
 * threshold from MAIN/ODPAD in the settings file: a missing value is written as 5, and text that
 * is not a number counts as 5 without being overwritten. ShowDlgDrukowanie returns through its
 * out-parameters the first and last sheet to print. TFormDrukZakres shows one check box per blank
 * on the preview's sheet, and the stack height follows from the total count divided by the checked
 * positions.
 */
#include "app/print/bkDrukZakres.h"
#include "app/print/bkDrukowanie.h"
#include "app/print/bkWasteWarning.h"
#include "engine/drawing/bkPreview.h"
#include "tests/support/FindChild.h"
#include "tests/support/PrintFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

TEST(WasteWarning, ShownFromTheThresholdOnAndWritesItsDefault)
{
    PrintFixture fixture;
    auto dialogs = ScriptedDialogs::Install();
    {
        // Missing: 5 is used and written; 4 % passes silently.
        TFormWasteWarning warning(nullptr, 4);
        // No ODPAD key exists yet, so the default of 5 applies and 4 % passes without a dialog.
        // The read below shows that the default was stored.
        EXPECT_TRUE(warning.Execute());
        EXPECT_EQ(TIniFile().ReadString(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), QString()),
                  QStringLiteral("5"));
    }
    struct Case
    {
        QString odpad;
        int percent;
        bool shown;
        bool answerYes;
        bool result;
    };
    // The dialog shows when the percentage reaches the threshold. answerYes false stands for
    // pressing "Nie", which makes Execute return false.
    const Case cases[] = {
        {QStringLiteral("5"), 5, true, true, true},     // reaching the threshold warns
        {QStringLiteral("5"), 12, true, false, false},  // "&Nie" stops
        {QStringLiteral("20"), 19, false, false, true}, // below it nothing shows
        {QStringLiteral("abc"), 5, true, true, true},   // not a number: 5
    };
    for (const Case &c : cases) {
        TIniFile().WriteString(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), c.odpad);
        // Counting dialogs before each case lets the check below require exactly one new dialog,
        // or none.
        const int shownBefore = int(dialogs->DialogsShown().size());
        QString memo;
        // An answer is queued only when a dialog is expected, and its step captures the memo text
        // for the checks after Execute.
        if (c.shown)
            dialogs->AnswerDialog(
                QStringLiteral("FormWasteWarning"),
                [&memo](QDialog &d) { memo = Child<QTextEdit>(d, "Memo1")->toPlainText(); }, c.answerYes);
        TFormWasteWarning warning(nullptr, c.percent);
        EXPECT_EQ(warning.Execute(), c.result) << c.percent;
        EXPECT_EQ(int(dialogs->DialogsShown().size()) - shownBefore, c.shown ? 1 : 0) << c.percent;
        if (c.shown) {
            // QString::arg fills %1 and the following % stays literal, so 12 gives "około 12%".
            EXPECT_EQ(memo, QStringLiteral("Ilość niewykorzystanej przestrzeni wynosi około %1%. \nCzy na pewno "
                                           "chcesz kontynuować drukowanie ?")
                                .arg(c.percent));
            EXPECT_EQ(warning.windowTitle(), QStringLiteral("Uwaga"));
        }
    }
    // The last case wrote "abc". Falling back to 5 left that value in place.
    EXPECT_EQ(TIniFile().ReadString(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), QString()), QStringLiteral("abc"));
}

TEST(WasteWarning, EnterAnswersNoEvenOnTheYesButton)
{
    PrintFixture fixture;
    auto dialogs = ScriptedDialogs::Install();
    // Return is pressed while the yes button has focus, yet Execute gives false, so Return counts
    // as "Nie" whatever is focused.
    dialogs->AnswerDialog(QStringLiteral("FormWasteWarning"), [](QDialog &d) {
        QPushButton *yes = Child<QPushButton>(d, "BOk");
        yes->setFocus();
        QTest::keyClick(yes, Qt::Key_Return);
    });
    TFormWasteWarning warning(nullptr, 50);
    EXPECT_FALSE(warning.Execute());
}

TEST(RangeDialog, GivesTheChosenSheetsWithinTheRun)
{
    auto dialogs = ScriptedDialogs::Install();
    struct Case
    {
        const char *option;
        int a;
        int b;
        int first;
        int last;
    };
    // RB1 gives sheets 1 to 10 and RB2 the first sheet only. For RB4, a is a count and b a start:
    // 4 sheets from the 9th would end at 12 but stop at 10, and 2 from the 3rd end at 4.
    const Case cases[] = {
        {"RB1", 0, 0, 1, 10}, {"RB2", 0, 0, 1, 1},
        {"RB3", 3, 7, 3, 7},  {"RB4", 4, 9, 9, 10}, // 4 sheets from the 9th: the run ends at 10
        {"RB4", 2, 3, 3, 4},
    };
    for (const Case &c : cases) {
        dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), [&c](QDialog &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Rozpoczęcie drukowania"));
            // The labels show the sheet count, recipe count and paper name passed to
            // ShowDlgDrukowanie.
            EXPECT_EQ(Child<QLabel>(d, "LLiczbaArkuszy")->text(), QStringLiteral("10"));
            EXPECT_EQ(Child<QLabel>(d, "LLiczbaRecept")->text(), QStringLiteral("4"));
            EXPECT_EQ(Child<QLabel>(d, "LRozmiar")->text(), QStringLiteral("A4"));
            // The range fields stay disabled until RB3 is chosen.
            EXPECT_FALSE(Child<QSpinBox>(d, "EdOd")->isEnabled());
            Child<QRadioButton>(d, c.option)->click();
            if (QString::fromLatin1(c.option) == QStringLiteral("RB3")) {
                EXPECT_TRUE(Child<QSpinBox>(d, "EdOd")->isEnabled());
                Child<QSpinBox>(d, "EdOd")->setValue(c.a);
                Child<QSpinBox>(d, "EdDo")->setValue(c.b);
            } else if (QString::fromLatin1(c.option) == QStringLiteral("RB4")) {
                Child<QSpinBox>(d, "EdIleArkuszy")->setValue(c.a);
                Child<QSpinBox>(d, "EdOdKtorego")->setValue(c.b);
            }
            Child<QPushButton>(d, "BOk")->click();
        });
        int first = -1;
        int last = -1;
        EXPECT_TRUE(ShowDlgDrukowanie(nullptr, 10, 4, QStringLiteral("A4"), first, last)) << c.option;
        EXPECT_EQ(first, c.first) << c.option;
        EXPECT_EQ(last, c.last) << c.option;
    }

    // The start of a range never passes its end.
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), [](QDialog &d) {
        Child<QRadioButton>(d, "RB3")->click();
        Child<QSpinBox>(d, "EdDo")->setValue(4);
        Child<QSpinBox>(d, "EdOd")->setValue(8);
        EXPECT_EQ(Child<QSpinBox>(d, "EdOd")->value(), 4);
        Child<QSpinBox>(d, "EdDo")->setValue(2);
        EXPECT_EQ(Child<QSpinBox>(d, "EdDo")->value(), 4);
    });
    int first = 0;
    int last = 0;
    EXPECT_TRUE(ShowDlgDrukowanie(nullptr, 10, 4, QStringLiteral("A4"), first, last));
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4);

    // A number typed into a field counts whole: "15" typed after "od" 7 is not clamped at its "1".
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), [](QDialog &d) {
        Child<QRadioButton>(d, "RB3")->click();
        Child<QSpinBox>(d, "EdOd")->setValue(7);
        auto *to = Child<QSpinBox>(d, "EdDo");
        // Selecting all makes the typed text replace the value. The field passes through "1",
        // below the start of 7, before reaching 15.
        to->selectAll();
        QTest::keyClicks(to, QStringLiteral("15"));
        Child<QPushButton>(d, "BOk")->click();
    });
    // The run has 20 sheets here, so 15 lies within it.
    EXPECT_TRUE(ShowDlgDrukowanie(nullptr, 20, 4, QStringLiteral("A4"), first, last));
    EXPECT_EQ(first, 7);
    EXPECT_EQ(last, 15);

    // Cancelled: the caller's values stay.
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), {}, false);
    first = 77;
    last = 88;
    EXPECT_FALSE(ShowDlgDrukowanie(nullptr, 10, 4, QStringLiteral("A4"), first, last));
    EXPECT_EQ(first, 77);
    EXPECT_EQ(last, 88);
}

namespace {

// A preview of an A4 page holding count sample blanks of the given size.
struct SlotPreview
{
    // The global blank size is set before the preview, which lays out count blanks of that size.
    // The print area leaves 5 mm on each side of the A4 page, so it is 200 by 287.
    explicit SlotPreview(int count, int blankWidth = 99, int blankHeight = 210)
    {
        RecipeWidth = blankWidth;
        RecipeHeight = blankHeight;
        preview.PlaceSheet(5, 15, 300, 400);
        preview.SetPageSize(TRect{0, 0, 210, 297});
        preview.SetPrintArea(TRect{5, 5, 205, 292});
        preview.SetLiczbaRecept(count);
        preview.SetNumerator(std::make_unique<TNumerator>(count));
    }
    TBKPreview preview;
};

struct SlotResult
{
    // A stack of -1 shows that the dialog's value was never read.
    bool accepted = false;
    int stack = -1;
    QString list;
};

// Opens the dialog on the preview, runs the step on it, and answers what it returned.
SlotResult RunSlots(ScriptedDialogs &dialogs, TBKPreview *preview, bool stackOn, int count, int maxStack, int stack,
                    const QString &list, const ScriptedDialogs::DialogStep &step)
{
    // The step is queued before the dialog is built, so it runs when ExecDialog opens the dialog.
    // The false answer means acceptance here comes from the step's own clicks or keys.
    dialogs.AnswerDialog(QStringLiteral("FormDrukZakres"), step, false);
    TFormDrukZakres dialog(nullptr, 10, 10, stackOn, count, maxStack, stack, preview, list);
    SlotResult result;
    result.accepted = dialogs.ExecDialog(dialog) == QDialog::Accepted;
    // Stack and PositionList are read even when the dialog was rejected.
    result.stack = dialog.Stack();
    result.list = dialog.PositionList();
    return result;
}

void ClickBox(QDialog &d, int number)
{
    // Boxes are named from CB1 in position order. ASSERT_NE returns only from this helper, not
    // from the test.
    QCheckBox *box = d.findChild<QCheckBox *>(QStringLiteral("CB%1").arg(number));
    ASSERT_NE(box, nullptr) << number;
    QTest::mouseClick(box, Qt::LeftButton);
}

void Save(QDialog &d)
{
    // Label2 serves as the save control. When it is disabled, saving is refused.
    QTest::mouseClick(Child<QLabel>(d, "Label2"), Qt::LeftButton);
}

} // namespace

TEST(StackDialog, ChoosingPositionsResetsTheStackToItsLargest)
{
    PrintFixture fixture;
    auto dialogs = ScriptedDialogs::Install();
    // Two 99 mm columns fit the 200 mm width and two 140 mm rows fit the 287 mm height, giving the
    // 2 by 2 box layout checked below.
    SlotPreview four(4, 99, 140);
    const SlotResult result =
        RunSlots(*dialogs, &four.preview, true, 100, 25, 20, QStringLiteral("1,2,3,4"), [](QDialog &d) {
            EXPECT_EQ(d.size(), QSize(280, 200));
            // With 100 recipes on 4 positions the stack is at most 25. Unchecking box 4 leaves 3
            // positions, and 100 / 3 rounded up gives 34. Unchecking box 2 too leaves 2, so 50.
            EXPECT_EQ(Child<QLabel>(d, "Lzakres")->text(), QStringLiteral("zakres: 1 do 25"));
            EXPECT_EQ(Child<QLineEdit>(d, "Edwstosie")->text(), QStringLiteral("20"));
            EXPECT_EQ(d.findChildren<QCheckBox *>().size(), 4);
            // The boxes lie like the blanks: two columns, two rows.
            const QPoint p1 = d.findChild<QCheckBox *>(QStringLiteral("CB1"))->pos();
            const QPoint p2 = d.findChild<QCheckBox *>(QStringLiteral("CB2"))->pos();
            const QPoint p3 = d.findChild<QCheckBox *>(QStringLiteral("CB3"))->pos();
            EXPECT_EQ(p1.y(), p2.y());
            EXPECT_LT(p1.x(), p2.x());
            EXPECT_GT(p3.y(), p1.y());
            ClickBox(d, 4);
            EXPECT_EQ(Child<QLineEdit>(d, "Edwstosie")->text(), QStringLiteral("34"));
            EXPECT_EQ(Child<QLabel>(d, "Lzakres")->text(), QStringLiteral("zakres: 1 do 34"));
            ClickBox(d, 2);
            Child<QLineEdit>(d, "Edwstosie")->setText(QStringLiteral("51"));
            EXPECT_FALSE(Child<QLabel>(d, "Label2")->isEnabled()); // 100 / 2 = 50 at most
            Child<QLineEdit>(d, "Edwstosie")->setText(QStringLiteral("50"));
            Save(d);
        });
    EXPECT_TRUE(result.accepted);
    EXPECT_EQ(result.stack, 50);
    // The list names the positions still checked, 1 and 3, in order.
    EXPECT_EQ(result.list, QStringLiteral("1,3"));

    // All unchecked with the stack on: nothing can be saved.
    const SlotResult none = RunSlots(*dialogs, &four.preview, true, 100, 25, 25, QString(), [](QDialog &d) {
        ClickBox(d, 1);
        ClickBox(d, 1);
        // With no position left the stack reads 0, saving is disabled, and Return leaves the
        // dialog open and unaccepted.
        EXPECT_EQ(Child<QLineEdit>(d, "Edwstosie")->text(), QStringLiteral("0"));
        EXPECT_FALSE(Child<QLabel>(d, "Label2")->isEnabled());
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_FALSE(none.accepted);

    // Without the stack switch: no height, an empty list means all positions.
    const SlotResult off = RunSlots(*dialogs, &four.preview, false, 100, 25, 25, QStringLiteral("2"), [](QDialog &d) {
        // Without the stack switch the height field is disabled and shows the not-applicable text,
        // and the range label is empty.
        QLineEdit *edit = Child<QLineEdit>(d, "Edwstosie");
        EXPECT_EQ(edit->text(), QStringLiteral("<nie dotyczy>"));
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_EQ(Child<QLabel>(d, "Lzakres")->text(), QString());
        // Unchecking the only listed position empties the list. Return still accepts because no
        // height is needed, and the stack comes back as 0.
        ClickBox(d, 2);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    EXPECT_TRUE(off.accepted);
    EXPECT_EQ(off.stack, 0);
    EXPECT_EQ(off.list, QString());

    // Escape cancels.
    const SlotResult escaped = RunSlots(*dialogs, &four.preview, true, 100, 25, 25, QString(),
                                        [](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_FALSE(escaped.accepted);
}

TEST(StackDialog, LargeSheetsAndSheetsWithoutPositions)
{
    PrintFixture fixture;
    auto dialogs = ScriptedDialogs::Install();
    {
        // More than 20 blanks: the larger window, one box per blank of the present layout.
        SlotPreview small(24, 40, 40);
        // Five 40 mm columns and seven rows would fit 35 blanks, but only the 24 present get
        // boxes. 240 recipes over 24 positions give the stack height of 10.
        RunSlots(*dialogs, &small.preview, true, 240, 10, 10, QString(), [](QDialog &d) {
            EXPECT_EQ(d.size(), QSize(410, 300));
            EXPECT_EQ(d.findChildren<QCheckBox *>().size(), 24);
        });
    }
    {
        // A print area without size and no blank on the sheet: no box, saving refused.
        SlotPreview empty(0);
        // The sheet's placement is set to zero after the constructor, and together with a count of
        // 0 the dialog has no box to show.
        empty.preview.PlaceSheet(0, 0, 0, 0);
        const SlotResult result = RunSlots(*dialogs, &empty.preview, false, 10, 0, 0, QString(), [](QDialog &d) {
            EXPECT_TRUE(d.findChildren<QCheckBox *>().isEmpty());
            EXPECT_FALSE(Child<QLabel>(d, "Label2")->isEnabled());
        });
        EXPECT_FALSE(result.accepted);
    }
}
