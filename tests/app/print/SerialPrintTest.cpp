/*
 * Tests serial printing of numbered pools: splitting a pool into stacks, building print jobs from
 * a layout and a grid row, deciding when to ask whether the print succeeded, phrasing that
 * question from how the job ended, and marking pools printed all at once. The SerialRun fixture
 * drives RunSerialPrint end to end. It loads the unprinted pools into a grid and scripts the
 * answers for the range dialog and the file dialog. It then prints to a PDF and reads back the
 * printed numbers, the message captions and the progress callbacks. Scripted answers must be
 * queued before Run, because the windows take them as they open.
 */
#include "app/print/bkSerialPrint.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Wraps PrintFixture::Number with a fixed first argument of 1, so every expected number in this
// file belongs to the same series as the pools the fixture adds.
QString N(std::int64_t serial)
{
    return PrintFixture::Number(1, serial);
}

TEST(SerialPrint, StacksOfAPoolEndAtItsStop)
{
    // A stack takes height sheets of perSheet numbers each, and the last stack keeps the
    // remainder: for 1-100 at height 10 and 4 per sheet, a stack holds 40 numbers, giving 1-40 and
    // 41-80, and 81-100 leaves 20 numbers, which is 5 sheets.
    struct Case
    {
        std::int64_t first;
        std::int64_t last;
        int height;
        int perSheet;
        std::vector<std::array<std::int64_t, 3>> stacks; // first, last, sheets
    };
    // The case built on LastRecipeSerial checks that the last stack stops exactly at the end of
    // the field, with a one-number stack on the final sheet.
    const std::int64_t end = LastRecipeSerial;
    const Case cases[] = {
        {1, 100, 10, 4, {{1, 40, 10}, {41, 80, 10}, {81, 100, 5}}},
        {1, 100, 25, 4, {{1, 100, 25}}},
        {1, 7, 1, 3, {{1, 3, 1}, {4, 6, 1}, {7, 7, 1}}},
        {end - 4, end, 1, 2, {{end - 4, end - 3, 1}, {end - 2, end - 1, 1}, {end, end, 1}}}, // the field's end
        {1, 100, 0, 4, {}}, // no height: no stack at all
        {1, 100, 10, 0, {}},
    };
    for (const Case &c : cases) {
        const auto stacks = PoolStacks(N(c.first), N(c.last), c.height, c.perSheet);
        // ASSERT ends this case before the loop below indexes past the shorter vector; the message
        // names the height and perSheet that failed.
        ASSERT_EQ(stacks.size(), c.stacks.size()) << c.height << "/" << c.perSheet;
        for (std::size_t k = 0; k < stacks.size(); ++k) {
            EXPECT_EQ(stacks[k].First, N(c.stacks[k][0]));
            EXPECT_EQ(stacks[k].Last, N(c.stacks[k][1]));
            EXPECT_EQ(stacks[k].Sheets, int(c.stacks[k][2]));
        }
    }
}

TEST(SerialPrint, JobsTakeTheArrangementOfThePage)
{
    TPrintLayout layout;
    layout.PerSheet = 3;
    layout.TitleSheet = true;
    layout.Landscape = true;
    layout.AutoLayout = true;
    layout.HAlign = 2;
    layout.VAlign = 2;
    layout.EqSpaceH = true;
    layout.EqSpaceV = true;
    // RecipeCount is expected to be 3, which here is both the layout's PerSheet and the
    // numerator's argument.
    auto job = PerPositionJob(nullptr, layout, std::make_unique<TNumerator>(3));
    EXPECT_EQ(job->HAlign, 0); // automatic arrangement prints aligned left
    EXPECT_EQ(job->VAlign, 2);
    EXPECT_TRUE(job->EqSpaceH);
    EXPECT_TRUE(job->EqSpaceV);
    // The job's Auto flag is expected to be false even though the layout asked for AutoLayout.
    EXPECT_FALSE(job->Auto);
    EXPECT_TRUE(job->Landscape);
    EXPECT_EQ(job->RecipeCount, 3);

    // With PerSheet 4 and stack height 10, this 100-number row gives the same three stacks as the
    // first PoolStacks case, so the third job starts at 81 and holds the 20-number remainder on 5
    // sheets.
    PrintRoadFixture db;
    TPrintGridRow row;
    row.Start = N(1);
    row.Stop = N(100);
    row.Count = 100;
    row.IdProfil = db.DoctorId;
    row.IdSwiadcz = db.ProviderId;
    row.Stos = 10;
    TPrintJobs jobs;
    layout.PerSheet = 4;
    layout.AutoLayout = false;
    EXPECT_TRUE(AppendSequentialJobs(jobs, nullptr, layout, row));
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[2]->SheetCount, 5);
    EXPECT_EQ(jobs[2]->PadLength, 5);
    EXPECT_EQ(jobs[2]->PositionsPerSheet, 4);
    EXPECT_FALSE(jobs[2]->EqSpaceH);
    EXPECT_EQ(jobs[2]->HAlign, 2);
    EXPECT_EQ((*jobs[2]->Pools)[0]->Start(), N(81));

    // With stacks off, the whole row becomes one job: 100 numbers at 4 per sheet make 25 sheets,
    // and the pad length covers all 100 numbers.
    row.StosOn = false;
    jobs.clear();
    EXPECT_TRUE(AppendSequentialJobs(jobs, nullptr, layout, row));
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0]->SheetCount, 25);
    EXPECT_EQ(jobs[0]->PositionsPerSheet, 1);
    EXPECT_EQ(jobs[0]->PadLength, 100);

    row.StosOn = true;
    // A stack height of 0 makes AppendSequentialJobs return false and add no job, matching the
    // empty PoolStacks case.
    row.Stos = 0;
    jobs.clear();
    EXPECT_FALSE(AppendSequentialJobs(jobs, nullptr, layout, row));
    EXPECT_TRUE(jobs.empty());
}

TEST(SerialPrint, QuestionOnlyAfterACompleteRun)
{
    // The question is due once the printed range reaches the last sheet or runs past it, but not
    // for a single first sheet; with a total of 0, sheet 1 does not ask either.
    EXPECT_TRUE(ConfirmationDue(5, 5));
    EXPECT_TRUE(ConfirmationDue(9, 5));  // a range past the end
    EXPECT_FALSE(ConfirmationDue(1, 5)); // a trial of the first sheet
    EXPECT_FALSE(ConfirmationDue(1, 0));
}

TEST(SerialPrint, TheQuestionAfterTheJobSaysHowItEnded)
{
    // A run of sheets 3 to 12 (ten sheets) whose job ended each way.
    const TJobWaitInfo job{23, QStringLiteral("bkkolejka"), 10};
    struct Case
    {
        TJobOutcome outcome;
        QStringList said; // empty: the ordinary question
        bool asked;       // a question (Yes/No), else a plain error
    };
    // In the first Partly case, the suggested range starts at sheet 7, which is first sheet 3 plus
    // the 4 sheets reported, and runs to sheet 12. With -1 no count is known, so only the upper
    // end is named. NothingOut gives a plain OK error instead of a question.
    const Case cases[] = {
        {{TJobEnd::Completed, 10, QStringLiteral("zostało wydrukowane")}, {}, true},
        {{TJobEnd::Unknown, -1, QStringLiteral("zakończyło się")},
         {QStringLiteral(
              "Zadanie wydruku nr 23 na drukarce \"bkkolejka\" zakończyło się, ale system druku nie podaje wyniku"),
          QStringLiteral("Sprawdź wydruk, zanim odpowiesz")},
         true},
        {{TJobEnd::Partly, 4, QStringLiteral("zostało anulowane")},
         {QStringLiteral("nr 23 na drukarce \"bkkolejka\" zostało anulowane, ale drukarka mogła już wydrukować"),
          QStringLiteral("System druku podaje 4 z 10"), QStringLiteral("Pule nie zostały oznaczone"),
          QStringLiteral("od następnego do arkusza 12"), QStringLiteral("byłby to zakres od arkusza 7")},
         true},
        {{TJobEnd::Partly, -1, QStringLiteral("zostało przerwane przez system druku")},
         {QStringLiteral("przerwane przez system druku, ale drukarka mogła już wydrukować"),
          QStringLiteral("od następnego do arkusza 12")},
         true},
        {{TJobEnd::NothingOut, -1, QStringLiteral("zostało anulowane")},
         {QStringLiteral("zostało anulowane przed wydrukowaniem pierwszego arkusza"),
          QStringLiteral("Pule nie zostały oznaczone")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.outcome.State.toStdString());
        // A fresh ScriptedDialogs for each case, so Messages() holds only the box that this case
        // produced.
        auto dialogs = ScriptedDialogs::Install();
        dialogs->Answer(c.asked ? mbYes : mbOK);
        // With Yes scripted for the question cases, the result equals whether a question was
        // asked; the error case returns false after OK.
        EXPECT_EQ(ConfirmEndedJob(c.outcome, job, 3, 12), c.asked);
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        const MessageRequest &box = dialogs->Messages().front().request;
        EXPECT_EQ(box.buttons, c.asked ? mbYesNo : mbOK);
        if (c.said.isEmpty()) {
            EXPECT_EQ(box.text, SPrintConfirm.toString());
        }
        for (const QString &words : c.said)
            EXPECT_TRUE(box.text.contains(words)) << box.text.toStdString();
        // Only the ordinary question may default to Yes.
        if (!c.said.isEmpty() && c.asked) {
            EXPECT_EQ(box.defaultButton, mbNo);
        }
    }
}

TEST(SerialPrint, MarkingIsAllOrNothing)
{
    PrintRoadFixture db;
    const qint64 a = db.AddPool(1, 10);
    const qint64 b = db.AddPool(101, 110);
    // An unknown id in the list makes the call throw, and pool a stays unprinted, so no pool is
    // marked unless all of them can be.
    EXPECT_ANY_THROW(MarkPoolsPrinted({a, 99999}, QDateTime::currentDateTime()));
    EXPECT_FALSE(PrintRoadFixture::Printed(a));
    MarkPoolsPrinted({a, b}, QDateTime::currentDateTime());
    EXPECT_TRUE(PrintRoadFixture::Printed(a));
    EXPECT_TRUE(PrintRoadFixture::Printed(b));
}

// A run over the grid of the fixture's pools, printed to a PDF file at a low resolution.
class SerialRun : public ::testing::Test
{
protected:
    // The PDF printer starts with an empty path; each run gets its file name from the scripted
    // file dialog.
    SerialRun() : printer(TPrinter::CreatePdf(QString(), 150))
    {
        // Every test starts with the MAIN/ODPAD setting at 100; WasteWarningAndRunsWithoutSheets
        // writes 5 and then meets FormWasteWarning, which the other tests do not script.
        TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
        layout.PerSheet = 2;
        layout.PaperName = QStringLiteral("A4");
        layout.HAlign = 1;
        layout.VAlign = 1;
    }
    QString Pdf() const { return db.Dir() + QStringLiteral("/run.pdf"); }
    void Load()
    {
        // Only unprinted pools are queried, ordered by start, so a pool marked printed drops out
        // of the next Load.
        auto query = TPula::Instance().QueryUnprinted(QStringLiteral("start ASC"));
        grid.Load(*query, layout.PerSheet);
    }
    // The range dialog answered with an option ("RB1" all, "RB2" the first sheet).
    void AnswerRange(const char *option, int expectedTotal)
    {
        // Checks the sheet total shown in LLiczbaArkuszy before choosing the option and pressing
        // OK; the file answer that follows gives the PDF path.
        dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), [option, expectedTotal](QDialog &d) {
            EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("LLiczbaArkuszy"))->text(), QString::number(expectedTotal));
            d.findChild<QRadioButton *>(QString::fromLatin1(option))->click();
            d.findChild<QPushButton *>(QStringLiteral("BOk"))->click();
        });
        dialogs->AnswerFile(Pdf());
    }
    TSerialPrintResult Run()
    {
        // Records each progress call; the per-position test expects one call per sheet and then a
        // closing (0, 0).
        return RunSerialPrint(nullptr, *printer, grid, layout, [this](int current, int total) {
            progress.push_back({current, total});
        });
    }
    // The texts of the message boxes shown, by caption.
    QStringList Captions() const
    {
        QStringList captions;
        for (const auto &shown : dialogs->Messages())
            captions << shown.request.caption;
        return captions;
    }

    // Members are constructed in declaration order, so the database exists before the dialogs, the
    // printer and the grid, and it is destroyed after them.
    PrintRoadFixture db;
    ScriptedDialogs::Guard dialogs = ScriptedDialogs::Install();
    std::unique_ptr<TPrinter> printer;
    TPrintGrid grid;
    TPrintLayout layout;
    std::vector<std::pair<int, int>> progress;
};

TEST_F(SerialRun, PerPositionPrintsEveryNumberOnceAndMarksThePools)
{
    // Numbering setting 1 is used for the per-position run here, and 0 for the sequential stacks
    // in the next test.
    db.SetNumberingSetting(1);
    // Pools of 5, 3 and 2 numbers; only a and b are selected, so left must stay unprinted.
    const qint64 a = db.AddPool(1, 5);
    const qint64 b = db.AddPool(101, 103);
    const qint64 left = db.AddPool(201, 202);
    Load();
    grid.ToggleStack(grid.FindRow(a), layout.PerSheet); // one range shared by both positions
    grid.ToggleSelected(grid.FindRow(a));
    grid.ToggleSelected(grid.FindRow(b)); // pads of 2 sheets dealt over the positions
    AnswerRange("RB1", 5);
    dialogs->Answer(mbYes);
    EXPECT_EQ(Run(), TSerialPrintResult::Marked);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Pytanie")});
    EXPECT_EQ(dialogs->Messages()[0].request.text, SPrintConfirm.toString());
    const PrintedNumbers printed = ReadPrintedNumbers(Pdf());
    // Sheets 1-3 share pool a over both positions, then each position goes on with its pad.
    EXPECT_EQ(printed.pages, 5);
    ExpectEachOnce(printed, {N(1), N(2), N(3), N(4), N(5), N(101), N(102), N(103)});
    // One call per sheet, each with the total of 5, and then a final (0, 0).
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {0, 0}}));
    EXPECT_TRUE(PrintRoadFixture::Printed(a));
    EXPECT_TRUE(PrintRoadFixture::Printed(b));
    EXPECT_FALSE(PrintRoadFixture::Printed(left));
}

TEST_F(SerialRun, SequentialStacksPrintEveryNumberOnceAndMarkOnYes)
{
    db.SetNumberingSetting(0);
    const qint64 a = db.AddPool(1, 7);
    const qint64 b = db.AddPool(101, 102);
    Load();
    // Height 2 at 2 per sheet means 4 numbers per stack, so 1-7 splits into 1-4 and 5-7, two
    // sheets each.
    grid.SetStackAndList(grid.FindRow(a), 2, QString()); // stacks 1-4, 5-7
    grid.ToggleStack(grid.FindRow(b), layout.PerSheet);  // one job for the pool
    grid.ToggleSelected(grid.FindRow(a));
    grid.ToggleSelected(grid.FindRow(b));
    AnswerRange("RB1", 5);
    dialogs->Answer(mbYes);
    EXPECT_EQ(Run(), TSerialPrintResult::Marked);
    const PrintedNumbers printed = ReadPrintedNumbers(Pdf());
    EXPECT_EQ(printed.pages, 5); // 2 + 2 sheets of stacks, 1 of the pool
    ExpectEachOnce(printed, {N(1), N(2), N(3), N(4), N(5), N(6), N(7), N(101), N(102)});
    EXPECT_TRUE(PrintRoadFixture::Printed(a));
    EXPECT_TRUE(PrintRoadFixture::Printed(b));
}

TEST_F(SerialRun, TrialOfTheFirstSheetAsksNothingAndMarksNothing)
{
    for (const int mode : {1, 0}) {
        db.SetNumberingSetting(mode);
        // Mode 1 adds 2000-2005 and mode 0 adds 1000-1005. Each pool holds 6 numbers at 2 per
        // sheet, hence the expected total of 3 sheets.
        const qint64 a = db.AddPool(1000 * (mode + 1), 1000 * (mode + 1) + 5);
        // The grid is reset, so rows from the previous pass do not stay loaded.
        grid = TPrintGrid();
        Load();
        grid.ToggleSelected(grid.FindRow(a));
        AnswerRange("RB2", 3);
        EXPECT_EQ(Run(), TSerialPrintResult::NotAsked) << mode;
        EXPECT_TRUE(dialogs->Messages().empty()) << mode;
        // RB2 prints only the first sheet, which gives one PDF page, no message and no marking.
        EXPECT_EQ(PdfPageCount(Pdf()), 1);
        EXPECT_FALSE(PrintRoadFixture::Printed(a));
        TPula pool;
        pool.Load(a);
        pool.printed = true; // out of the way of the next mode
        pool.Save();
    }
}

TEST_F(SerialRun, AnsweredNoOrFailedLeavesThePoolsUnprinted)
{
    db.SetNumberingSetting(1);
    // 4 numbers over 2 positions make the 2 sheets expected in the range dialog.
    const qint64 a = db.AddPool(1, 4);
    Load();
    grid.ToggleSelected(grid.FindRow(a));
    AnswerRange("RB1", 2);
    dialogs->Answer(mbNo);
    EXPECT_EQ(Run(), TSerialPrintResult::NotConfirmed);
    EXPECT_FALSE(PrintRoadFixture::Printed(a));

    // A file that cannot be written: the reason under "Błąd", no question.
    dialogs->Clear();
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->AnswerFile(QStringLiteral("/nonexistent-folder/run.pdf"));
    dialogs->Answer(mbOK);
    EXPECT_EQ(Run(), TSerialPrintResult::Failed);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Błąd")});
    EXPECT_FALSE(PrintRoadFixture::Printed(a));

    // Cancelled at the range dialog or the file dialog: nothing printed.
    dialogs->Clear();
    // The false argument rejects the range dialog, so no file dialog or message follows.
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), {}, false);
    EXPECT_EQ(Run(), TSerialPrintResult::Cancelled);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    // An empty file name also ends the run as Cancelled.
    dialogs->AnswerFile(QString());
    EXPECT_EQ(Run(), TSerialPrintResult::Cancelled);
    // Messages() was cleared before these two runs, so neither cancel showed a box.
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(SerialRun, WasteWarningAndRunsWithoutSheets)
{
    db.SetNumberingSetting(1);
    // The setting is lowered to 5 for this test only; the constructor writes 100 for the others.
    TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 5);
    const qint64 a = db.AddPool(1, 3);
    Load();
    grid.ToggleSelected(grid.FindRow(a));
    // 3 numbers over 2 positions: a quarter of the places stays empty; "&Nie" stops.
    dialogs->AnswerDialog(QStringLiteral("FormWasteWarning"), {}, false);
    EXPECT_EQ(Run(), TSerialPrintResult::Cancelled);

    // A stack height of 0 gives no sheet: refused before any window.
    grid.SetStackAndList(grid.FindRow(a), 0, QString());
    dialogs->Answer(mbOK);
    EXPECT_EQ(Run(), TSerialPrintResult::Refused);
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("Błąd")});
    // The sequential path is refused as well with height 0.
    db.SetNumberingSetting(0);
    dialogs->Answer(mbOK);
    EXPECT_EQ(Run(), TSerialPrintResult::Refused);
    // Only the warning from the first run was ever opened as a window; both refused runs stopped
    // at a message box.
    EXPECT_EQ(dialogs->DialogsShown(), QStringList{QStringLiteral("FormWasteWarning")});
}

} // namespace
