// A print run through a real print system: a CUPS scheduler of the test's own in a temporary
// folder, listening on a socket there, with one queue whose backend writes each job into the
// folder. The printed job is then checked like a PDF printed to a file.

#include "app/print/bkPageWydrukSeryjny.h"
#include "engine/drawing/bkPreview.h"
#include "platform/print/Printer.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

namespace {

TEST(CupsPrint, PageListsTheQueueAndARunReachesItAsAJobOfItsSheets)
{
    PrivateCups cups;
    if (!cups.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
    ASSERT_TRUE(PrinterNames().contains(QueueName)) << PrinterNames().join(u',').toStdString();

    PrintRoadFixture db;
    db.SetNumberingSetting(1);
    TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    const int pool = db.AddPool(1, 6);
    auto dialogs = ScriptedDialogs::Install();
    FakeShell shell;
    TPageWydrukSeryjny page(shell);
    page.resize(1000, 760);
    page.CreatePreview();
    page.show();
    page.PageShown();

    // The queue is chosen on the page; its papers come from its printer description.
    auto *printers = page.findChild<QComboBox *>(QStringLiteral("CBNazwaDrukarki"));
    const int queue = printers->findText(QueueName);
    ASSERT_GE(queue, 0);
    printers->setCurrentIndex(queue);
    page.CBNazwaDrukarkiChange();
    EXPECT_FALSE(page.Printer().IsPdf());
    auto *papers = page.findChild<QComboBox *>(QStringLiteral("CBPaperNames"));
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    EXPECT_GT(papers->count(), 1);
    EXPECT_EQ(page.Preview()->Sheet().PageRect(), (TRect{0, 0, 210, 297}));

    // Two blanks to a sheet, the pool in two pads of three, each with its title sheet.
    page.findChild<QCheckBox *>(QStringLiteral("CBRozmAuto"))->click();
    auto *count = page.findChild<QSpinBox *>(QStringLiteral("EdRozmLiczba"));
    count->setValue(2);
    ASSERT_EQ(page.PerSheet(), 2);
    auto *grid = page.findChild<QTableView *>(QStringLiteral("GSpecPula"));
    page.GSpecPulaCellClick(0, colWybor);
    ASSERT_EQ(page.Grid().SelectedCount(), 1);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Answer(mbYes);
    page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    EXPECT_EQ(grid->model()->rowCount(), 0);

    const QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log().toStdString();
    const PrintedNumbers printed = ReadPrintedNumbers(jobs.front());
    // A sheet of the two pads' title sheets (first and last number each), then three of blanks.
    EXPECT_EQ(printed.pages, 4);
    QMap<QString, int> text;
    QMap<QString, int> bars;
    for (int serial = 1; serial <= 6; ++serial) {
        const bool padEnd = serial == 1 || serial == 3 || serial == 4 || serial == 6;
        text[PrintFixture::Number(1, serial)] = padEnd ? 3 : 2;
        bars[PrintFixture::Number(1, serial)] = padEnd ? 2 : 1;
    }
    EXPECT_EQ(printed.text, text);
    EXPECT_EQ(printed.bars, bars);
}

} // namespace

namespace {

// The page shown on the private scheduler's queue, one blank to a position, two to a sheet,
// no title sheets: every number of a run then stands once on one page.
struct QueuePage
{
    explicit QueuePage(FakeShell &shell) : page(shell)
    {
        page.resize(1000, 760);
        page.CreatePreview();
        page.show();
        page.PageShown();
        Choose(QueueName);
        page.findChild<QCheckBox *>(QStringLiteral("CBTytul"))->click();
        page.findChild<QCheckBox *>(QStringLiteral("CBRozmAuto"))->click();
        page.findChild<QSpinBox *>(QStringLiteral("EdRozmLiczba"))->setValue(2);
    }
    void Choose(const QString &printer)
    {
        auto *printers = page.findChild<QComboBox *>(QStringLiteral("CBNazwaDrukarki"));
        printers->setCurrentIndex(printers->findText(printer));
        page.CBNazwaDrukarkiChange();
    }
    QString Shown() const { return page.findChild<QComboBox *>(QStringLiteral("CBNazwaDrukarki"))->currentText(); }
    void PrintFirstRow(ScriptedDialogs &dialogs)
    {
        page.GSpecPulaCellClick(0, colWybor);
        ASSERT_EQ(page.Grid().SelectedCount(), 1);
        dialogs.AnswerDialog(QStringLiteral("FormDrukowanie"));
        dialogs.Answer(mbYes);
        page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    }
    TPageWydrukSeryjny page;
};

TEST(CupsPrint, AJobHoldsOnlyThePrintableAreaOfEveryPage)
{
    PrivateCups cups;
    if (!cups.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
    TPrinter printer;
    printer.SetPrinterName(QueueName);
    ASSERT_TRUE(printer.SetPaperName(QStringLiteral("A4")));
    const PrinterCaps caps = printer.Caps();
    ASSERT_GT(caps.PhysicalOffsetX, 0);
    // Each page painted black from the paper's corner to its opposite one, margins included.
    printer.BeginDoc();
    for (int page = 0; page < 2; ++page) {
        if (page > 0)
            printer.NewPage();
        printer.Canvas().fillRect(-caps.PhysicalOffsetX, -caps.PhysicalOffsetY, caps.PhysicalWidth, caps.PhysicalHeight,
                                  Qt::black);
    }
    printer.EndDoc();
    const QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log().toStdString();
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                                   jobs.front(), dir.filePath(QStringLiteral("strona"))});
    const QStringList pages = QDir(dir.path()).entryList({QStringLiteral("strona*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(pages.size(), 2);
    for (const QString &name : pages) {
        const QImage image(dir.filePath(name));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white)) << name.toStdString();
        EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() / 2), QColor(Qt::black)) << name.toStdString();
    }
}

// A printer description with options of its own that decide sheets, named in odd letter
// cases, beside a tray and a media type.
const QString OwnOptions = QStringLiteral(
    "*OpenUI *COPIES/Copies: PickOne\n*OrderDependency: 10 AnySetup *COPIES\n*DefaultCOPIES: 1\n"
    "*COPIES 1/One: \"\"\n*COPIES 2/Two: \"\"\n*CloseUI: *COPIES\n"
    "*OpenUI *Page-Set/Pages: PickOne\n*OrderDependency: 10 AnySetup *Page-Set\n*DefaultPage-Set: all\n"
    "*Page-Set all/All: \"\"\n*Page-Set odd/Odd: \"\"\n*Page-Set even/Even: \"\"\n*CloseUI: *Page-Set\n"
    "*OpenUI *Number-UP/Pages per sheet: PickOne\n*OrderDependency: 10 AnySetup *Number-UP\n"
    "*DefaultNumber-UP: 1\n*Number-UP 1/1: \"\"\n*Number-UP 2/2: \"\"\n*CloseUI: *Number-UP\n"
    "*OpenUI *InputSlot/Tray: PickOne\n*OrderDependency: 10 AnySetup *InputSlot\n*DefaultInputSlot: Tray1\n"
    "*InputSlot Tray1/Tray 1: \"\"\n*InputSlot Tray2/Tray 2: \"\"\n*CloseUI: *InputSlot\n"
    "*OpenUI *MediaType/Media: PickOne\n*OrderDependency: 10 AnySetup *MediaType\n*DefaultMediaType: Plain\n"
    "*MediaType Plain/Plain: \"\"\n*MediaType Glossy/Glossy: \"\"\n*CloseUI: *MediaType\n");
// Queue defaults that would print a run wrong: copies, a page subset, two pages to a side,
// both sides, shrunk to fit, turned, held.
const QStringList WrongDefaults = {
    QStringLiteral("copies-default=2"),
    QStringLiteral("page-ranges-default=2-3"),
    QStringLiteral("page-set-default=odd"),
    QStringLiteral("number-up-default=2"),
    QStringLiteral("sides-default=two-sided-long-edge"),
    QStringLiteral("print-scaling-default=fit"),
    QStringLiteral("orientation-requested-default=4"),
    QStringLiteral("job-hold-until-default=indefinite"),
};

// Paper size of the first page of a PDF, in points, as pdfinfo reports it ("595 x 842").
QString PdfPageSize(const QString &pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    for (const QString &line : QString::fromUtf8(info.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed().section(u' ', 0, 2);
    }
    return QString();
}

TEST(CupsPrint, WhateverThePrinterAndItsPropertiesSayEverySheetPrintsOnceAtItsSizeNotHeld)
{
    PrivateCups cups;
    if (!cups.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
    const QString own = QStringLiteral("bkwlasne");
    const QString added = cups.AddQueue(own, cups.Description("wlasne.ppd", OwnOptions), WrongDefaults);
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    PrintRoadFixture db;
    db.SetNumberingSetting(1);
    TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    const int first = db.AddPool(1, 8);
    const int second = db.AddPool(9, 16);
    auto dialogs = ScriptedDialogs::Install();
    FakeShell shell;
    QueuePage queue(shell);
    queue.Choose(own);
    ASSERT_EQ(queue.page.Printer().PrinterName(), own);

    // The properties offer the allowed options the queue reports, and nothing else.
    QStringList offered;
    dialogs->AnswerDialog(QStringLiteral("PrinterProperties"), [&offered](QDialog &d) {
        for (const QComboBox *list : d.findChildren<QComboBox *>())
            offered << list->objectName();
        auto *tray = d.findChild<QComboBox *>(QStringLiteral("media-source"));
        ASSERT_NE(tray, nullptr);
        tray->setCurrentIndex(tray->count() - 1);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    queue.page.findChild<QPushButton *>(QStringLiteral("BWlasciwosci"))->click();
    EXPECT_TRUE(offered.contains(QStringLiteral("media-source"))) << offered.join(u',').toStdString();
    for (const QString &name : offered)
        EXPECT_TRUE(AllowedPrinterOptions().contains(name)) << name.toStdString();
    ASSERT_EQ(queue.page.Printer().Options().size(), std::size_t(offered.size()));

    // The job receives the paper, the orientation, the tray and the one-sheet-once options.
    const TJobOptions sent = queue.page.Printer().JobOptions();
    for (const auto &[name, value] : sent)
        EXPECT_TRUE(
            AllowedPrinterOptions().contains(name) ||
            QStringList({"media", "orientation-requested", "landscape", "copies", "page-ranges", "page-set",
                         "number-up", "number-up-layout", "page-border", "sides", "booklet", "mirror", "print-scaling",
                         "fit-to-page", "fitplot", "scaling", "natural-scaling", "job-hold-until"})
                .contains(name))
            << name.toStdString();
    queue.PrintFirstRow(*dialogs);
    EXPECT_TRUE(PrintRoadFixture::Printed(first));
    QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log().toStdString() << cups.PendingJobs().toStdString();
    PrintedNumbers printed = ReadPrintedNumbers(jobs.front());
    EXPECT_EQ(printed.pages, 4);
    // A4, as the page holds it.
    EXPECT_EQ(PdfPageSize(jobs.front()),
              queue.page.Layout().Landscape ? QStringLiteral("842 x 595") : QStringLiteral("595 x 842"));
    ExpectEachOnce(printed, PrintFixture::Numbers(1, 1, 8));

    // Another queue starts from its own defaults: the tray set for the first is not sent.
    queue.Choose(QueueName);
    EXPECT_TRUE(queue.page.Printer().Options().empty());
    queue.PrintFirstRow(*dialogs);
    EXPECT_TRUE(PrintRoadFixture::Printed(second));
    jobs = cups.Jobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.Log().toStdString() << cups.PendingJobs().toStdString();
    printed = ReadPrintedNumbers(jobs.back());
    EXPECT_EQ(printed.pages, 4);
    ExpectEachOnce(printed, PrintFixture::Numbers(1, 9, 16));
    EXPECT_TRUE(cups.PendingJobs().isEmpty()) << cups.PendingJobs().toStdString();

    // A queue that refuses jobs: the run says so and asks nothing, the pool stays unprinted.
    const int third = db.AddPool(17, 18);
    queue.page.PageShown();
    QProcess::execute(QStringLiteral("cupsreject"), {QueueName});
    queue.page.GSpecPulaCellClick(0, colWybor);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Clear();
    dialogs->Answer(mbOK);
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    EXPECT_FALSE(PrintRoadFixture::Printed(third));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_TRUE(dialogs->Messages().front().request.text.contains(QueueName))
        << dialogs->Messages().front().request.text.toStdString();

    // A description that itself prints every page twice, which no job can undo: nothing prints.
    const QString twice = QStringLiteral("bkdwarazy");
    QString description = OwnOptions;
    description.replace(QStringLiteral("*DefaultCOPIES: 1"), QStringLiteral("*DefaultCOPIES: 2"));
    ASSERT_TRUE(cups.AddQueue(twice, cups.Description("dwarazy.ppd", description)).isEmpty());
    queue.page.PageShown();
    queue.Choose(twice);
    if (queue.page.Grid().SelectedCount() == 0)
        queue.page.GSpecPulaCellClick(0, colWybor);
    ASSERT_EQ(queue.page.Grid().SelectedCount(), 1);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Clear();
    dialogs->Answer(mbOK);
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    EXPECT_FALSE(PrintRoadFixture::Printed(third));
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_TRUE(dialogs->Messages().front().request.text.contains(QStringLiteral("2 razy")))
        << dialogs->Messages().front().request.text.toStdString();
    EXPECT_EQ(cups.Jobs(3, 2000).size(), 2);
}

TEST(CupsPrint, PdfEntryAfterAQueuePrintsThePaperThePageShows)
{
    PrivateCups cups;
    if (!cups.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
    PrintRoadFixture db;
    db.SetNumberingSetting(1);
    TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    const int pool = db.AddPool(1, 6);
    auto dialogs = ScriptedDialogs::Install();
    FakeShell shell;
    QueuePage queue(shell);

    // Landscape, three to a sheet on A4; the PDF entry's properties leave the paper as it is.
    queue.Choose(PdfPrinterName());
    queue.page.findChild<QRadioButton *>(QStringLiteral("RBPoziom"))->click();
    queue.page.findChild<QSpinBox *>(QStringLiteral("EdRozmLiczba"))->setValue(3);
    ASSERT_EQ(queue.page.PerSheet(), 3);
    dialogs->AnswerDialog(QStringLiteral("PrinterProperties"), [](QDialog &d) {
        EXPECT_TRUE(d.findChildren<QComboBox *>().isEmpty());
        QTest::keyClick(&d, Qt::Key_Return);
    });
    queue.page.findChild<QPushButton *>(QStringLiteral("BWlasciwosci"))->click();
    EXPECT_TRUE(queue.page.Printer().IsPdf());
    const auto *papers = queue.page.findChild<QComboBox *>(QStringLiteral("CBPaperNames"));
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(queue.page.Printer().PaperName(), QStringLiteral("A4"));
    EXPECT_EQ(queue.page.PerSheet(), 3);

    const QString pdf = db.Dir() + QStringLiteral("/recepty.pdf");
    dialogs->AnswerFile(pdf);
    queue.PrintFirstRow(*dialogs);
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    const PrintedNumbers printed = ReadPrintedNumbers(pdf);
    EXPECT_EQ(printed.pages, 2);
    EXPECT_EQ(PdfPageSize(pdf), QStringLiteral("842 x 595"));
    ExpectEachOnce(printed, PrintFixture::Numbers(1, 1, 6));
}

} // namespace
