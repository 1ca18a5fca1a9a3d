/*
 * Tests the add-pool window and the helpers it calls. Typed numbers are completed with check
 * digits, and a start/stop pair is described by kind, branch and category. The tests also cover
 * how results and the stop edit fill in as the operator moves between edits, the OK checks with
 * the overlap question, what the calculator writes back, and how long descriptions are broken into
 * balanced label lines. They drive the form by calling its handlers directly (EdStartingExit,
 * EdEndingEnter, BOkClick). Message boxes and dialogs are answered through ScriptedDialogs, and
 * the tests that save pools run on a TempDatabase.
 */
#include "app/profiles/bkAddPool.h"
#include "app/profiles/bkControlSum.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkPula.h"
#include "platform/ui/DialogService.h"
#include "tests/support/FindChild.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 2012 numbers: prefix 02, branch 06, serial, digit 21 given, check digit.
QString K5(int serial, QChar digit21 = u'8')
{
    // 4 prefix characters, 16 zero-padded serial digits and digit21 make 21 characters;
    // AppendCheckDigit brings this to the 22 shown in LabelStartChars. For example, K5(5) begins
    // "020600000000000000058".
    return AppendCheckDigit(QStringLiteral("0206") + QStringLiteral("%1").arg(serial, 16, 10, QLatin1Char('0')) +
                            digit21);
}
// 2007 numbers, serials 1 and 10.
const QString K1Start = QStringLiteral("23456789012000000188");
const QString K1Stop = QStringLiteral("23456789012000001086");

// Wraps a TFormAddPool so the tests can reach its named children.
struct Form
{
    TFormAddPool form;
    QLineEdit *Edit(const char *name) const { return Child<QLineEdit>(form, name); }
    QString Text(const char *name) const
    {
        // A name that matches a QLabel returns the label's text; any other name is read as a line
        // edit, so one helper reads both result labels and edits.
        if (auto *label = form.findChild<QLabel *>(QLatin1String(name)))
            return label->text();
        return Edit(name)->text();
    }
    // Types the two numbers, leaving each edit as the operator does.
    void Enter(const QString &start, const QString &stop)
    {
        Edit("EdStarting")->setText(start);
        // The exit handler is called with whichever edit was left, so the same handler completes
        // the start and the stop.
        form.EdStartingExit(Edit("EdStarting"));
        Edit("EdEnding")->setText(stop);
        form.EdStartingExit(Edit("EdEnding"));
    }
};

} // namespace

TEST(AddPool, CompletesNumbersTypedWithoutTheirCheckDigit)
{
    const QString k5 = K5(1);
    // 21 digits of the 2012 kind and 19 of the 2007 kind get their check digit added; surrounding
    // whitespace is trimmed first.
    EXPECT_EQ(CompleteNumber(k5.left(21)), k5);
    EXPECT_EQ(CompleteNumber(QStringLiteral(" \t") + k5.left(21) + QStringLiteral(" ")), k5);
    EXPECT_EQ(CompleteNumber(K1Stop.left(19)), K1Stop);
    EXPECT_EQ(CompleteNumber(k5.left(20)), k5.left(20)); // 20 digits stay as typed
    EXPECT_EQ(CompleteNumber(k5), k5);
    // Text that is not a number is only trimmed, not completed.
    EXPECT_EQ(CompleteNumber(QStringLiteral(" 12a ")), QStringLiteral("12a"));
    EXPECT_EQ(StopSelection(5), std::make_pair(11, 20));
    EXPECT_EQ(StopSelection(6), std::make_pair(17, 20));
    EXPECT_EQ(StopSelection(0), std::make_pair(0, 0));
}

TEST(AddPool, DescribesThePairByKind)
{
    // A pair of different kinds gets placeholders in every field.
    const TPoolDescription mixed = DescribePool(K1Start, K5(9));
    EXPECT_EQ(mixed.count, QStringLiteral("????"));
    EXPECT_EQ(mixed.kind, QStringLiteral("??"));
    EXPECT_EQ(mixed.branch, QStringLiteral("??"));
    EXPECT_EQ(mixed.category, QStringLiteral("??"));

    const TPoolDescription k1 = DescribePool(K1Start, K1Stop);
    // K1Start and K1Stop hold serials 1 and 10, so the count of 10 includes both ends.
    EXPECT_EQ(k1.count, QStringLiteral("10"));
    EXPECT_EQ(k1.kind, QStringLiteral("1 - Numer 2007-05-17"));
    EXPECT_EQ(k1.branch, QStringLiteral("??"));
    EXPECT_EQ(k1.category, QStringLiteral("??"));
    EXPECT_EQ(k1.prefixText, QString());

    const TPoolDescription k5 = DescribePool(K5(1), K5(100));
    EXPECT_EQ(k5.count, QStringLiteral("100"));
    EXPECT_EQ(k5.kind, QStringLiteral("5 - Numer 2012-01-04"));
    EXPECT_EQ(k5.branch, QStringLiteral("06 Małopolski"));
    EXPECT_EQ(k5.category, QStringLiteral("Rp"));
    EXPECT_TRUE(k5.prefixText.startsWith(QStringLiteral("02 - dla recept lekarzy")));
    // The description keeps \r as its line break; the form later shows it as \n (see Label9 in the
    // typing test).
    EXPECT_EQ(k5.digit21Text,
              QStringLiteral("8 - dla recept lekarzy, lekarzy dentystów, felczerów lub starszych felczerów na\r"
                             "leki posiadające kategorię dostępności \"Rp\",środki spożywcze specjalnego "
                             "przeznaczenia\rżywieniowego i wyroby medyczne podlegające refundacji"));

    EXPECT_EQ(RecipeKindText(5, QStringLiteral("03")), QStringLiteral("03 - Nr 2016-01-01 Pielęgniarka/Położna"));
    EXPECT_EQ(RecipeKindText(6, QString()), QStringLiteral("6 - Numer śląski 2012-01-04"));
    // Prefix "01" and digit "1" have no description, so they give an empty text.
    EXPECT_EQ(PrefixDescription(QStringLiteral("01")), QString());
    EXPECT_EQ(Digit21Description(QStringLiteral("1")), QString());
    EXPECT_TRUE(Digit21Description(QStringLiteral("9")).endsWith(QStringLiteral("\"Rpw\".")));
}

TEST(AddPool, TypingFillsTheResultsAndTheStopEdit)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    Form f;
    EXPECT_EQ(f.form.objectName(), QStringLiteral("FormAddPool"));
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Nowa pula"));

    // Moving the focus runs the handlers.
    f.form.show();
    // The window must be active so that focus changes fire the handlers; EdStarting has focus when
    // the window opens.
    f.form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.form));
    EXPECT_TRUE(f.Edit("EdStarting")->hasFocus());
    f.Edit("EdStarting")->setText(K5(7).left(21));
    // Tabbing to the empty stop edit completes the start, copies it into the stop, and selects the
    // 10 characters from index 10 on.
    f.Edit("EdEnding")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.Text("EdStarting"), K5(7));
    EXPECT_EQ(f.Text("EdEnding"), K5(7));
    EXPECT_EQ(f.Edit("EdEnding")->selectedText(), K5(7).mid(10, 10));
    // Clearing the stop and tabbing away leaves the start's serial 7 shown and nothing for the
    // stop.
    f.Edit("EdEnding")->clear();
    f.Edit("EditOpis")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(f.Text("LabelStartExtractNum"), QStringLiteral("7"));

    // 21 digits typed: completed on leaving; the empty stop edit then takes the start with the
    // serial selected.
    const QString start = K5(1);
    f.Edit("EdStarting")->setText(start.left(21));
    f.form.EdStartingExit(f.Edit("EdStarting"));
    EXPECT_EQ(f.Text("EdStarting"), start);
    EXPECT_EQ(f.Text("LabelStartChars"), QStringLiteral("22"));
    EXPECT_EQ(f.Text("LabelStartExtractNum"), QStringLiteral("1"));
    EXPECT_EQ(f.Text("LabelStopExtractNum"), QString());
    EXPECT_EQ(f.Text("EdLiczba"), QStringLiteral("????"));
    f.form.EdEndingEnter();
    EXPECT_EQ(f.Text("EdEnding"), start);
    EXPECT_EQ(f.Edit("EdEnding")->selectionStart(), 10);
    EXPECT_EQ(f.Edit("EdEnding")->selectedText(), start.mid(10, 10));

    f.Edit("EdEnding")->setText(K5(250).left(21));
    f.form.EdStartingExit(f.Edit("EdEnding"));
    EXPECT_EQ(f.Text("EdEnding"), K5(250));
    // Serials 1 to 250 inclusive count 250.
    EXPECT_EQ(f.Text("EdLiczba"), QStringLiteral("250"));
    EXPECT_EQ(f.Text("EditNfz"), QStringLiteral("06 Małopolski"));
    EXPECT_EQ(f.Text("EditKategoriaDost"), QStringLiteral("Rp"));
    EXPECT_EQ(f.Text("LabelStopExtractNum"), QStringLiteral("250"));
    EXPECT_TRUE(f.Text("Label9").contains(QStringLiteral("lub\nstarszych"))); // line breaks shown
    EXPECT_TRUE(f.Text("Label10").startsWith(QStringLiteral("8 - ")));
    EXPECT_TRUE(f.Edit("EditUmowa")->isHidden());

    // Another kind: the descriptions go with the number that set them.
    f.Enter(K1Start, K1Stop);
    EXPECT_EQ(f.Text("EditRodzaj"), QStringLiteral("1 - Numer 2007-05-17"));
    EXPECT_EQ(f.Text("Label9"), QString());
    EXPECT_EQ(f.Text("Label10"), QString());

    // A stop edit that holds something, or a short start, is left alone.
    f.form.EdEndingEnter();
    EXPECT_EQ(f.Text("EdEnding"), K1Stop);
    f.Edit("EdEnding")->clear();
    f.Edit("EdStarting")->setText(K1Start.left(19));
    f.form.EdEndingEnter();
    EXPECT_EQ(f.Text("EdEnding"), QString());

    // The prefix page builds and completes both numbers.
    f.Edit("EdPrefix")->setText(QStringLiteral("0206000000000"));
    f.Edit("EdPoczatek")->setText(QStringLiteral("00000058"));
    f.Edit("EdKoniec")->setText(QStringLiteral("00000098"));
    f.form.BuildFromPrefix();
    EXPECT_EQ(f.Text("EdStarting"), K5(5));
    EXPECT_EQ(f.Text("EdEnding"), K5(9));
}

TEST(AddPool, OkValidatesAndChecksTheOverlap)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    {
        // Saves a pool 50-60 so that a later entry of 1-55 overlaps it.
        auto &pool = TPula::Instance();
        pool.SetId(0);
        pool.SetDefaults();
        pool.start = K5(50);
        pool.stop = K5(60);
        pool.Save();
    }
    Form f;
    f.form.show();

    // Each answer is queued before BOkClick, because the box opens inside the click.
    dialogs->Answer(mbOK);
    f.Enter(K5(9), K5(1));
    f.form.BOkClick();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, QStringLiteral("numer początkowy jest większy niż końcowy"));
    EXPECT_TRUE(f.form.isVisible());

    // More numbers than a print run counts: refused with the range named.
    const QString k5End = BuildRecipeNumber(K5(0), 9999999999);
    f.Enter(K5(0), k5End);
    EXPECT_EQ(f.Text("EdLiczba"), QStringLiteral("????"));
    dialogs->Answer(mbOK);
    f.form.BOkClick();
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[1].request.caption, QStringLiteral("Błąd"));
    EXPECT_EQ(dialogs->Messages()[1].request.text,
              QStringLiteral("pula ") + K5(0) + QStringLiteral(" - ") + k5End +
                  QStringLiteral(" jest za duża do wydruku: liczy 10000000000 numerów recept, a jedna pula może liczyć "
                                 "najwyżej 2147483647"));
    EXPECT_TRUE(f.form.isVisible());

    // 1-55 overlaps the saved 50-60; the stop is typed with spaces to check that they are trimmed.
    f.Enter(K5(1), QStringLiteral(" ") + K5(55) + QStringLiteral(" "));
    dialogs->Answer(mbNo);
    // No to the "Uwaga" question keeps the form open; Yes then accepts it.
    f.form.BOkClick();
    EXPECT_EQ(dialogs->Messages().back().request.caption, QStringLiteral("Uwaga"));
    EXPECT_TRUE(f.form.isVisible());
    dialogs->Answer(mbYes);
    f.form.BOkClick();
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.form.result(), QDialog::Accepted);
    EXPECT_EQ(f.form.StopText(), K5(55)); // passed on trimmed
    EXPECT_EQ(f.Text("EdEnding"), K5(55));
}

TEST(AddPool, CalculatorWritesBackOnlyWhatFitsAnEditable)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    Form f;
    // Builds a callback that types the given text into the calculator's EditLiczba.
    const auto typeInto = [](const QString &text) {
        return [text](QDialog &calculator) {
            calculator.findChild<QLineEdit *>(QStringLiteral("EditLiczba"))->setText(text);
        };
    };
    // The "12" already in the start edit is replaced by the calculator's completed 22-digit
    // number.
    f.Edit("EdStarting")->setText(QStringLiteral("12"));
    dialogs->AnswerDialog(QStringLiteral("FormControlSum"), typeInto(K5(3).left(21)));
    f.form.mnuComputeCtrl1Click();
    EXPECT_EQ(f.Text("EdStarting"), K5(3));

    dialogs->AnswerDialog(QStringLiteral("FormControlSum"), typeInto(K5(3))); // 23 digits would not fit
    f.form.mnuComputeCtrl2Click();
    EXPECT_EQ(f.Text("EdEnding"), QString());

    TPula pool;
    pool.start = K1Start;
    pool.stop = K1Stop;
    pool.opis = QStringLiteral("pula ręczna");
    TFormAddPool display;
    // ShowPool shows a pool read-only: OK is hidden, tab 1 is hidden and the count of 10 is filled
    // in.
    display.ShowPool(pool);
    auto *start = display.findChild<QLineEdit *>(QStringLiteral("EdStarting"));
    EXPECT_TRUE(start->isReadOnly());
    EXPECT_TRUE(display.findChild<QPushButton *>(QStringLiteral("BOk"))->isHidden());
    EXPECT_FALSE(display.findChild<QTabWidget *>(QStringLiteral("PageControl"))->isTabVisible(1));
    EXPECT_EQ(display.findChild<QLineEdit *>(QStringLiteral("EdLiczba"))->text(), QStringLiteral("10"));
    dialogs->AnswerDialog(QStringLiteral("FormControlSum"), typeInto(K5(3).left(21)));
    // The calculator's result is not written into the read-only start edit, and no message
    // appears.
    display.mnuComputeCtrl1Click();
    EXPECT_EQ(start->text(), K1Start);
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST(AddPool, DescriptionsAreBrokenIntoEvenLinesWithoutLoneWords)
{
    Form f;
    QLabel *label = f.form.findChild<QLabel *>(QStringLiteral("Label10"));
    const QFontMetrics metrics = label->fontMetrics();
    const int width = label->contentsRect().width();
    QStringList texts;
    // Four digit21 descriptions and three prefix descriptions are checked.
    for (const char *digit : {"5", "6", "8", "9"})
        texts << Digit21Description(QString::fromLatin1(digit));
    for (const char *prefix : {"02", "03", "07"})
        texts << PrefixDescription(QString::fromLatin1(prefix));
    for (const QString &text : texts) {
        const QString given = DisplayLineBreaks(text);
        const QString shown = BalancedLines(given, metrics, width);
        SCOPED_TRACE(shown.toStdString());
        // The same words in the same order; only breaks between words are added.
        EXPECT_EQ(QString(shown).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                  QString(given).replace(QLatin1Char('\n'), QLatin1Char(' ')));
        for (const QString &line : shown.split(QLatin1Char('\n'))) {
            EXPECT_LE(metrics.horizontalAdvance(line), width) << line.toStdString();
            // A line may be a single word only if it is one of the lines the text already had; any
            // line that BalancedLines makes must keep at least two words.
            const bool programLine = given.split(QLatin1Char('\n')).contains(line);
            EXPECT_TRUE(programLine || line.contains(QLatin1Char(' '))) << "lone word: " << line.toStdString();
        }
    }
    // A word wider than the label keeps a line of its own; a narrow text stays as it is.
    EXPECT_EQ(BalancedLines(QStringLiteral("a %1 b").arg(QString(80, u'x')), metrics, 100),
              QStringLiteral("a\n%1\nb").arg(QString(80, u'x')));
    EXPECT_EQ(BalancedLines(QStringLiteral("ab\ncd"), metrics, width), QStringLiteral("ab\ncd"));

    // The window shows its descriptions so.
    f.Enter(K5(1), K5(250));
    EXPECT_EQ(f.Text("Label10"),
              BalancedLines(DisplayLineBreaks(Digit21Description(QStringLiteral("8"))), metrics, width));
    f.form.show(); // every line has its room
    // The label is at least as tall as its size hint, so no balanced line is cut off.
    EXPECT_GE(label->height(), label->sizeHint().height());
}
