#include "engine/printing/bkPrinting.h"
#include "tests/support/PrintFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

QString N(std::int64_t serial, int series)
{
    return PrintFixture::Number(series, serial);
}

// One printed page: its blanks, each a number or a title sheet (first, last).
struct Blank
{
    QString number;
    QString first;
    QString last;
};
Blank Num(std::int64_t serial, int series)
{
    return Blank{N(serial, series), {}, {}};
}
Blank Pad(std::int64_t first, std::int64_t last, int series)
{
    return Blank{{}, N(first, series), N(last, series)};
}
using Page = std::vector<Blank>;

// Checks the printed document page by page: every blank's number twice in the text layer
// (above and under its bars) and once in the barcodes, every title sheet's first and last
// number once in each, nothing else.
void ExpectPages(const QString &pdf, const std::vector<Page> &pages, bool readBarcodes)
{
    ASSERT_EQ(PdfPageCount(pdf), int(pages.size()));
    for (int p = 0; p < int(pages.size()); ++p) {
        QStringList text;
        QStringList bars;
        for (const Blank &blank : pages[p]) {
            if (!blank.number.isEmpty()) {
                text << blank.number << blank.number;
                bars << blank.number;
            } else {
                text << blank.first << blank.last;
                bars << blank.first << blank.last;
            }
        }
        text.sort();
        bars.sort();
        QStringList printed = PdfPageNumbers(pdf, p + 1);
        printed.sort();
        EXPECT_EQ(printed, text) << "text of page " << p + 1;
        if (readBarcodes) {
            QStringList read = PdfPageCode128(pdf, p + 1);
            read.sort();
            EXPECT_EQ(read, bars) << "barcodes of page " << p + 1;
        }
    }
}

class PrintToPdf : public ::testing::Test
{
protected:
    QString PdfFile() const { return fixture.Dir() + QStringLiteral("/run.pdf"); }

    // A job on the test's PDF printer with the nominal blank, two blanks to an A4 page.
    std::unique_ptr<TPrintingData> Job()
    {
        auto job = std::make_unique<TPrintingData>();
        job->Printer = printer.get();
        job->RecipeCount = 2;
        job->HAlign = 1;
        job->VAlign = 1;
        return job;
    }
    // A sequential job over one pool (or one stack of it) as the print action makes it.
    std::unique_ptr<TPrintingData> StackJob(int series, std::int64_t first, std::int64_t last, int sheets)
    {
        auto job = Job();
        job->Pools.emplace();
        job->Pools->push_back(
            TBKNumGenSingle::Create(N(first, series), N(last, series), fixture.DoctorId, fixture.ProviderId));
        job->TitleSheet = true;
        job->PositionsPerSheet = 2;
        job->PadLength = sheets;
        job->SheetCount = sheets;
        return job;
    }

    TBKPrinting MakePrinting(TPrintJobs jobs)
    {
        return TBKPrinting(std::move(jobs), [this](int current, int total) { progress.emplace_back(current, total); });
    }

    PrintFixture fixture;
    std::unique_ptr<TPrinter> printer = TPrinter::CreatePdf(PdfFile(), 300);
    std::vector<std::pair<int, int>> progress;
};

} // namespace

TEST_F(PrintToPdf, PerPositionRunPrintsPadsAndSharedRangesWithTitleSheets)
{
    // The job numbers per position whatever the setting says.
    fixture.SetNumberingSetting(0);
    auto numerator = [&] {
        auto n = std::make_unique<TNumerator>(2);
        n->SplitRange(QStringLiteral("1"), N(1, 2), N(4, 2), 2, fixture.DoctorId, fixture.ProviderId);
        n->AddGenerator(QStringLiteral("2"), TNumGen::Create(N(1, 1), N(3, 1), fixture.DoctorId, fixture.ProviderId));
        n->AddGenerator(QStringLiteral("1,2"), TNumGen::Create(N(1, 3), N(3, 3), fixture.DoctorId, fixture.ProviderId));
        return n;
    };
    const std::vector<Page> run = {
        {Pad(1, 2, 2), Pad(1, 3, 1)}, {Num(1, 2), Num(1, 1)}, {Num(2, 2), Num(2, 1)}, {Pad(3, 4, 2), Num(3, 1)},
        {Num(3, 2), Pad(1, 3, 3)},    {Num(4, 2), Num(1, 3)}, {Num(2, 3), Num(3, 3)},
    };

    // The whole run, its sheet count as the statistics give it.
    auto job = Job();
    job->Numerator = numerator();
    job->TitleSheet = true;
    const TSheetStatistics stats = job->Numerator->SheetStatistics(true);
    job->SheetCount = stats.Sheets + stats.TitleSheets;
    ASSERT_EQ(job->SheetCount, int(run.size()));
    TPrintJobs jobs;
    jobs.push_back(std::move(job));
    auto printing = MakePrinting(std::move(jobs));
    printing.Print(1, int(run.size()));
    ASSERT_FALSE(printing.Failed()) << printing.ErrorMessage().toStdString();
    ExpectPages(PdfFile(), run, true);

    // From the second sheet to beyond the last: the first sheet's title sheets are skipped,
    // and no empty page follows the last sheet.
    job = Job();
    job->Numerator = numerator();
    job->TitleSheet = true;
    job->SheetCount = int(run.size());
    jobs.clear();
    jobs.push_back(std::move(job));
    progress.clear();
    auto partial = MakePrinting(std::move(jobs));
    partial.Print(2, 99);
    ASSERT_FALSE(partial.Failed()) << partial.ErrorMessage().toStdString();
    ExpectPages(PdfFile(), std::vector<Page>(run.begin() + 1, run.end()), false);
    const std::vector<std::pair<int, int>> calls = {{1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}, {6, 6}};
    EXPECT_EQ(progress, calls);
}

TEST_F(PrintToPdf, SequentialStacksPrintWithinTheChosenRange)
{
    // A pool of ten numbers, two to a sheet, in stacks of three sheets: a stack of 3 sheets
    // (numbers 1-6) and one of 2 (numbers 7-10), each opened by a sheet of title sheets.
    const std::vector<Page> run = {
        {Pad(1, 3, 4), Pad(4, 6, 4)},  {Num(1, 4), Num(4, 4)}, {Num(2, 4), Num(5, 4)},  {Num(3, 4), Num(6, 4)},
        {Pad(7, 8, 4), Pad(9, 10, 4)}, {Num(7, 4), Num(9, 4)}, {Num(8, 4), Num(10, 4)},
    };
    const struct
    {
        int first;
        int last;
        bool barcodes;
    } ranges[] = {{2, 6, true}, {1, 1, false}, {7, 99, false}};
    for (const auto &range : ranges) {
        SCOPED_TRACE(testing::Message() << "sheets " << range.first << "-" << range.last);
        TPrintJobs jobs;
        jobs.push_back(StackJob(4, 1, 6, 3));
        jobs.push_back(StackJob(4, 7, 10, 2));
        progress.clear();
        bool messagesRan = false;
        QTimer::singleShot(0, [&] { messagesRan = true; });
        auto printing = MakePrinting(std::move(jobs));
        EXPECT_EQ(printing.RunSheetCount(), 7);
        printing.Print(range.first, range.last);
        ASSERT_FALSE(printing.Failed()) << printing.ErrorMessage().toStdString();
        EXPECT_TRUE(messagesRan);

        const int last = std::min(range.last, 7);
        ExpectPages(PdfFile(), std::vector<Page>(run.begin() + range.first - 1, run.begin() + last), range.barcodes);
        ASSERT_EQ(int(progress.size()), last - range.first + 1);
        EXPECT_EQ(progress.front(), std::make_pair(1, last - range.first + 1));
        EXPECT_EQ(progress.back(), std::make_pair(last - range.first + 1, last - range.first + 1));
    }
}

TEST_F(PrintToPdf, RefusesARunWithoutSheetsBeforeOpeningADocument)
{
    const struct
    {
        const char *name;
        int jobs; // 0: none; 1: a job of three sheets; -1: a job without printer; -2: a job of no sheets;
                  // -3: a job whose sheets and title sheet pass 32 bits
        int first;
        int last;
        const char16_t *reason;
    } cases[] = {
        {"no job", 0, 1, 1, u"brak zadań do wydrukowania"},
        {"first after last", 1, 2, 1, u"pierwszy arkusz zakresu (2) leży za ostatnim (1)"},
        {"sheet 0", 1, 0, 1, u"arkusze wydruku są liczone od 1, a zakres zaczyna się od 0"},
        {"range past the run", 1, 4, 5, u"zakres arkuszy 4-5 leży poza wydrukiem, który ma 3 ark."},
        {"no printer", -1, 1, 1, u"zadanie wydruku nie ma drukarki"},
        {"no sheets", -2, 1, 1, u"wydruk nie ma żadnego arkusza"},
        {"too many sheets", -3, 1, 1, u"Wartość 2147483648 nie mieści się w zakresie liczb 32-bitowych"},
    };
    for (const auto &c : cases) {
        TPrintJobs jobs;
        if (c.jobs != 0) {
            auto job = StackJob(1, 1, 4, 2);
            if (c.jobs == -1)
                job->Printer = nullptr;
            if (c.jobs == -2) {
                job->SheetCount = 0;
                job->TitleSheet = false;
            }
            if (c.jobs == -3)
                job->SheetCount = std::numeric_limits<int>::max();
            jobs.push_back(std::move(job));
        }
        progress.clear();
        auto printing = MakePrinting(std::move(jobs));
        printing.Print(c.first, c.last);
        EXPECT_TRUE(printing.Failed()) << c.name;
        EXPECT_EQ(printing.ErrorMessage(), QString::fromUtf16(c.reason)) << c.name;
        EXPECT_TRUE(progress.empty()) << c.name;
        EXPECT_FALSE(QFileInfo::exists(PdfFile())) << c.name;
    }
}

// A page that cannot carry the job's blanks would print pages without numbers: the run is
// refused before the document opens, in either numbering mode, and nothing is shown.
TEST_F(PrintToPdf, RefusesARunWhosePageCannotCarryItsBlanks)
{
    const struct
    {
        const char *name;
        bool perPosition;
        int recipeCount;
        int positions; // per position: the distributor's positions; sequential: blanks dealt per sheet
        int blankHeight;
        const char16_t *reason; // empty: printed
    } cases[] = {
        {"fits", false, 2, 2, 210, u""},
        {"no blank per sheet", false, 0, 2, 210, u"liczba recept na arkuszu wynosi 0"},
        {"blank larger than the page", false, 2, 2, 400,
         u"na stronie 210 x 297 mm nie mieści się ani jedna recepta 99 x 400 mm"},
        {"more blanks than fit", false, 3, 3, 210, u"na arkuszu ma być 3 recept, a na stronie mieści się najwyżej 2"},
        {"more dealt than laid out", false, 2, 3, 210,
         u"na arkuszu ma być 3 recept, a na stronie mieści się najwyżej 2"},
        {"per position: fits", true, 2, 2, 210, u""},
        {"per position: more positions than fit", true, 2, 3, 210,
         u"na arkuszu ma być 3 recept, a na stronie mieści się najwyżej 2"},
        {"per position: no blank per sheet", true, 0, 2, 210, u"liczba recept na arkuszu wynosi 0"},
    };
    auto dialogs = ScriptedDialogs::Install();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(PdfFile());
        RecipeHeight = c.blankHeight;
        auto job = Job();
        job->RecipeCount = c.recipeCount;
        if (c.perPosition) {
            job->Numerator = std::make_unique<TNumerator>(c.positions);
            job->Numerator->AddGenerator(QString(),
                                         TNumGen::Create(N(1, 1), N(9, 1), fixture.DoctorId, fixture.ProviderId));
            job->SheetCount = 1;
        } else {
            job = StackJob(1, 1, 4, 2);
            job->RecipeCount = c.recipeCount;
            job->PositionsPerSheet = c.positions;
        }
        TPrintJobs jobs;
        jobs.push_back(std::move(job));
        auto printing = MakePrinting(std::move(jobs));
        printing.Print(1, 1);
        EXPECT_EQ(printing.Failed(), c.reason[0] != 0);
        EXPECT_EQ(printing.ErrorMessage(), QString::fromUtf16(c.reason));
        EXPECT_EQ(QFileInfo::exists(PdfFile()), c.reason[0] == 0);
    }
    RecipeHeight = 210;
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(PrintToPdf, ExceptionDropsTheWholeRunWithItsTextAndKeepsAnEarlierFile)
{
    auto numerator = std::make_unique<TNumerator>(1);
    numerator->AddGenerator(QStringLiteral("1"),
                            TNumGen::Create(N(1, 1), N(1, 1), fixture.DoctorId, fixture.ProviderId));
    // A number that is not all digits cannot be encoded as a barcode.
    numerator->AddGenerator(QStringLiteral("1"), TNumGen::Create(QStringLiteral("01000000000000000000AB"),
                                                                 QStringLiteral("01000000000000000000AB"),
                                                                 fixture.DoctorId, fixture.ProviderId));
    numerator->AddGenerator(QStringLiteral("1"),
                            TNumGen::Create(N(2, 1), N(2, 1), fixture.DoctorId, fixture.ProviderId));
    auto job = Job();
    job->Numerator = std::move(numerator);
    job->SheetCount = 3;
    TPrintJobs jobs;
    jobs.push_back(std::move(job));
    // The file of an earlier run under the same name.
    {
        QFile earlier(PdfFile());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run");
    }
    auto printing = MakePrinting(std::move(jobs));
    printing.Print(1, 3);

    EXPECT_TRUE(printing.Failed());
    EXPECT_EQ(printing.ErrorMessage(), QStringLiteral("Barcode must be numeric"));
    const std::vector<std::pair<int, int>> calls = {{1, 3}, {2, 3}};
    EXPECT_EQ(progress, calls);
    // Nothing of the run is kept, not even its first sheet, and nothing is left beside it.
    QFile kept(PdfFile());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("earlier run"));
    EXPECT_EQ(QDir(fixture.Dir()).entryList({QStringLiteral("run.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("run.pdf")});
}

TEST_F(PrintToPdf, LandscapeJobPrintsOnTurnedPaper)
{
    auto numerator = std::make_unique<TNumerator>(3);
    numerator->AddGenerator(QStringLiteral("1,2,3"),
                            TNumGen::Create(N(1, 5), N(3, 5), fixture.DoctorId, fixture.ProviderId));
    auto job = Job();
    job->Numerator = std::move(numerator);
    job->Landscape = true;
    job->RecipeCount = 3;
    job->SheetCount = 1;
    TPrintJobs jobs;
    jobs.push_back(std::move(job));
    auto printing = MakePrinting(std::move(jobs));
    printing.Print(1, 1);
    ASSERT_FALSE(printing.Failed()) << printing.ErrorMessage().toStdString();

    ExpectPages(PdfFile(), {{Num(1, 5), Num(2, 5), Num(3, 5)}}, true);
    const QString info = RunTool(QStringLiteral("pdfinfo"), {PdfFile()});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts")))) << info.toStdString();
}
