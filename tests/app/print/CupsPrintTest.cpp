// A print run through a real print system: a CUPS scheduler of the test's own in a temporary
// folder, listening on a socket there, with one queue whose backend writes each job into the
// folder. The printed job is then checked like a PDF printed to a file.

#include "app/print/bkPageWydrukSeryjny.h"
#include "engine/drawing/bkPreview.h"
#include "platform/print/CupsDestination.h"
#include "platform/print/Printer.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QueuePage.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>

#include <sys/resource.h>

namespace {

using CupsPrint = CupsRunTest;

TEST_F(CupsPrint, PageListsTheQueueAndARunReachesItAsAJobOfItsSheets)
{
    ASSERT_TRUE(PrinterNames().contains(QueueName)) << PrinterNames().join(u',').toStdString();

    const qint64 pool = db.AddPool(1, 6);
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
    // The description's 12.7 mm strips at the top and bottom cut the turned 210 mm blanks.
    ASSERT_TRUE(page.findChild<QLabel *>(QStringLiteral("LPozaObszarem"))->isVisibleTo(&page));
    dialogs->Answer(mbYes);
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

TEST_F(CupsPrint, AJobHoldsOnlyThePrintableAreaOfEveryPage)
{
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

TEST_F(CupsPrint, WhateverThePrinterAndItsPropertiesSayEverySheetPrintsOnceAtItsSizeNotHeld)
{
    const QString own = QStringLiteral("bkwlasne");
    const QString added = cups.AddQueue(own, cups.Description("wlasne.ppd", OwnOptions), WrongDefaults);
    ASSERT_TRUE(added.isEmpty()) << added.toStdString();

    const qint64 first = db.AddPool(1, 8);
    const qint64 second = db.AddPool(9, 16);
    QueuePage queue(shell, QueueName);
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
            IsAllowedPrinterOption(name) ||
            QStringList({"media", "media-col", "orientation-requested", "landscape", "copies", "page-ranges",
                         "page-set", "number-up", "number-up-layout", "page-border", "sides", "booklet", "mirror",
                         "print-scaling", "fit-to-page", "fitplot", "scaling", "natural-scaling", "job-hold-until"})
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
    const qint64 third = db.AddPool(17, 18);
    queue.page.PageShown();
    QProcess::execute(QStringLiteral("cupsreject"), {QueueName});
    queue.page.GSpecPulaCellClick(0, colWybor);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Clear();
    queue.AnswerPrintableArea(*dialogs);
    dialogs->Answer(mbOK);
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    EXPECT_FALSE(PrintRoadFixture::Printed(third));
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_TRUE(dialogs->Messages().back().request.text.contains(QueueName))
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
    queue.AnswerPrintableArea(*dialogs);
    dialogs->Answer(mbOK);
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    EXPECT_FALSE(PrintRoadFixture::Printed(third));
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_TRUE(dialogs->Messages().back().request.text.contains(QStringLiteral("2 razy")))
        << dialogs->Messages().front().request.text.toStdString();
    EXPECT_EQ(cups.Jobs(3, 2000).size(), 2);
}

TEST_F(CupsPrint, PdfEntryAfterAQueuePrintsThePaperThePageShows)
{
    const qint64 pool = db.AddPool(1, 6);
    QueuePage queue(shell, QueueName);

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

namespace {

// A run of the page with one pool listed and ticked, answering the range dialog and then the
// messages shown with answers.
void StartRun(QueuePage &queue, ScriptedDialogs &dialogs, std::initializer_list<ModalResult> answers)
{
    queue.page.PageShown();
    if (queue.page.Grid().SelectedCount() == 0)
        queue.page.GSpecPulaCellClick(0, colWybor);
    ASSERT_EQ(queue.page.Grid().SelectedCount(), 1);
    dialogs.Clear();
    queue.AnswerPrintableArea(dialogs);
    for (const ModalResult answer : answers)
        dialogs.Answer(answer);
    dialogs.AnswerDialog(QStringLiteral("FormDrukowanie"));
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
}

// The one message of a run, but for the question about blanks the printer's strips cut.
QString OnlyMessage(const ScriptedDialogs &dialogs)
{
    QStringList texts;
    for (const auto &shown : dialogs.Messages()) {
        if (!shown.request.text.endsWith(QStringLiteral("Czy mimo to drukować?")))
            texts << shown.request.text;
    }
    if (texts.size() != 1)
        return QStringLiteral("<%1 messages>").arg(texts.size());
    return texts.front();
}

// While it lives, no file of this process may grow past limit bytes, as on a disk that is full.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = m_old;
        small.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

TEST_F(CupsPrint, ARunThatFailsOrDoesNotPrintLeavesNothingToPrintLaterAndNothingMarked)
{
    const qint64 pool = db.AddPool(1, 40); // twenty sheets of two
    QueuePage queue(shell, QueueName);

    // Drawing fails at the third sheet: the two sheets drawn are not sent either.
    shell.onProgress = [](int current, int) {
        if (current == 3)
            throw EPrinterError(QStringLiteral("awaria rysowania"));
    };
    StartRun(queue, *dialogs, {mbOK});
    shell.onProgress = nullptr;
    EXPECT_TRUE(OnlyMessage(*dialogs).contains(QStringLiteral("awaria rysowania")))
        << OnlyMessage(*dialogs).toStdString();
    EXPECT_TRUE(OnlyMessage(*dialogs).contains(QStringLiteral("Nic nie zostało wydrukowane")))
        << OnlyMessage(*dialogs).toStdString();
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));

    // The job file cannot be written whole: nothing is sent.
    {
        const FileSizeLimit full(24 * 1024);
        StartRun(queue, *dialogs, {mbOK});
    }
    EXPECT_TRUE(OnlyMessage(*dialogs).contains(QStringLiteral("Nic nie zostało wydrukowane")))
        << OnlyMessage(*dialogs).toStdString();
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));
    EXPECT_TRUE(cups.Jobs(1, 3000).isEmpty()) << cups.Log().toStdString();

    // A paused queue: the job waits, which the operator is told in place of the question; the job
    // cancelled there prints nothing when the queue is resumed.
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsdisable"), {QueueName}));
    StartRun(queue, *dialogs, {mbAbort, mbOK});
    ASSERT_GE(dialogs->Messages().size(), 2u);
    const MessageRequest &waiting = dialogs->Messages()[dialogs->Messages().size() - 2].request;
    EXPECT_EQ(waiting.buttons, mbRetry | mbAbort);
    EXPECT_TRUE(dialogs->Messages().back().request.text.contains(QStringLiteral("nie zostały oznaczone")));
    EXPECT_TRUE(waiting.text.contains(QStringLiteral("wstrzymanej"))) << waiting.text.toStdString();
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("cupsenable"), {QueueName}));
    EXPECT_TRUE(cups.Jobs(1, 4000).isEmpty());
    EXPECT_TRUE(cups.PendingJobs().isEmpty()) << cups.PendingJobs().toStdString();

    // The queue resumed, the run prints, and only then is the question asked.
    StartRun(queue, *dialogs, {mbYes});
    EXPECT_EQ(OnlyMessage(*dialogs), SPrintConfirm.toString());
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    const QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1);
    ExpectEachOnce(ReadPrintedNumbers(jobs.front(), false), PrintFixture::Numbers(1, 1, 40), false);
}

TEST_F(CupsPrint, ADescriptionThatCannotBeReadOrAQueueDefaultPrintingTwiceRefusesTheRun)
{
    // A description whose printer-side copy count a queue default sets to two.
    const QString twice = QStringLiteral("bkpjl");
    const QString copies = QStringLiteral("*JCLOpenUI *JCLQty/Copies: PickOne\n*OrderDependency: 10 JCLSetup *JCLQty\n"
                                          "*DefaultJCLQty: 1\n*JCLQty 1/1: \"@PJL SET QTY=1<0A>\"\n"
                                          "*JCLQty 2/2: \"@PJL SET QTY=2<0A>\"\n*JCLCloseUI: *JCLQty\n");
    ASSERT_TRUE(
        cups.AddQueue(twice, cups.Description("pjl.ppd", copies), {QStringLiteral("JCLQty-default=2")}).isEmpty());
    // A queue whose description the scheduler holds spoilt.
    const QString spoilt = QStringLiteral("bkzepsuty");
    ASSERT_TRUE(cups.AddQueue(spoilt, PrinterDescription).isEmpty());
    {
        QFile description(cups.DescriptionFile(spoilt));
        ASSERT_TRUE(description.open(QIODevice::WriteOnly | QIODevice::Truncate));
        description.write("not a printer description\n");
    }

    const qint64 pool = db.AddPool(1, 4);
    QueuePage queue(shell, QueueName);
    const struct
    {
        QString queue;
        QString said;
    } cases[] = {{twice, QStringLiteral("\"JCLQty\"")}, {spoilt, QStringLiteral("nie można odczytać")}};
    for (const auto &c : cases) {
        queue.Choose(c.queue);
        ASSERT_EQ(queue.Shown(), c.queue);
        StartRun(queue, *dialogs, {mbOK});
        EXPECT_TRUE(OnlyMessage(*dialogs).contains(c.said)) << OnlyMessage(*dialogs).toStdString();
        EXPECT_FALSE(PrintRoadFixture::Printed(pool));
    }
    EXPECT_TRUE(cups.Jobs(1, 3000).isEmpty());

    // Without the scheduler, the printer is not resolved for the check, and the run is refused.
    UseCupsServer(QByteArrayLiteral("/nonexistent/cups.sock"));
    EXPECT_THROW(CheckQueuePrintsOnce(TCupsDestination(QueueName)), EPrinterError);
}

// The prescription numbers of each page with where they stand: points from the middle of the
// page as it is shown, whichever way the printout turns it.
struct PlacedNumber
{
    QString number;
    double x = 0;
    double y = 0;
};
std::vector<std::vector<PlacedNumber>> PlacedNumbers(const QString &pdf)
{
    static const QRegularExpression size(QStringLiteral("width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(\\d{19,22})</word>"));
    static const QRegularExpression turned(QStringLiteral("^Page +\\d+ rot: +(90|270)$"),
                                           QRegularExpression::MultilineOption);
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("9999"), pdf});
    std::vector<std::vector<PlacedNumber>> pages;
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (const QString &page : html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1)) {
        // The size is the paper's before the page is turned, the words stand where it is shown.
        const auto paper = size.match(page);
        const bool sideways = turned.globalMatch(info).hasNext();
        const double middleX = paper.captured(sideways ? 2 : 1).toDouble() / 2;
        const double middleY = paper.captured(sideways ? 1 : 2).toDouble() / 2;
        std::vector<PlacedNumber> numbers;
        for (auto it = word.globalMatch(page); it.hasNext();) {
            const auto match = it.next();
            numbers.push_back({match.captured(5),
                               (match.captured(1).toDouble() + match.captured(3).toDouble()) / 2 - middleX,
                               (match.captured(2).toDouble() + match.captured(4).toDouble()) / 2 - middleY});
        }
        pages.push_back(std::move(numbers));
    }
    return pages;
}

// Both printouts hold the same numbers at the same places of the same sides of their sheets,
// page by page: the same distances from the page's middle, and each three numbers turning the
// same way (a sheet printed mirrored turns them the other way). A sheet turned on its paper as
// a whole prints the same.
void ExpectSamePages(const QString &printed, const QString &expected)
{
    const auto got = PlacedNumbers(printed);
    const auto want = PlacedNumbers(expected);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t page = 0; page < want.size(); ++page) {
        SCOPED_TRACE(QStringLiteral("page %1").arg(page + 1).toStdString());
        ASSERT_EQ(got[page].size(), want[page].size());
        ASSERT_GE(want[page].size(), 3u);
        // Matched by number and distance from the middle.
        std::vector<PlacedNumber> matched;
        std::vector<bool> used(got[page].size(), false);
        for (const PlacedNumber &w : want[page]) {
            const double distance = std::hypot(w.x, w.y);
            bool found = false;
            for (std::size_t i = 0; i < got[page].size() && !found; ++i) {
                const PlacedNumber &g = got[page][i];
                if (!used[i] && g.number == w.number && std::abs(std::hypot(g.x, g.y) - distance) < 2.0) {
                    used[i] = found = true;
                    matched.push_back(g);
                }
            }
            ASSERT_TRUE(found) << w.number.toStdString() << " at " << distance << " pt from the middle";
        }
        for (std::size_t i = 0; i + 2 < matched.size(); ++i) {
            auto turn = [](const PlacedNumber &a, const PlacedNumber &b, const PlacedNumber &c) {
                return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            };
            const double wanted = turn(want[page][i], want[page][i + 1], want[page][i + 2]);
            if (std::abs(wanted) > 100) {
                EXPECT_GT(wanted * turn(matched[i], matched[i + 1], matched[i + 2]), 0) << "numbers " << i + 1;
            }
        }
    }
}

TEST_F(CupsPrint, QueueDefaultsThatMirrorTurnOrBindPrintTheSheetsAsThePdfEntryDoes)
{
    const QString odd = QStringLiteral("bkodwrocony");
    ASSERT_TRUE(
        cups.AddQueue(odd, PrinterDescription,
                      {QStringLiteral("mirror-default=true"), QStringLiteral("landscape-default=true"),
                       QStringLiteral("booklet-default=on"), QStringLiteral("fit-to-page-default=true"),
                       QStringLiteral("page-border-default=double"), QStringLiteral("number-up-layout-default=btrl")})
            .isEmpty());
    QueuePage queue(shell, QueueName);
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        const std::int64_t first = landscape ? 7 : 1;
        // Three sheets of two, printed on the queue and then on the PDF entry.
        const qint64 onQueue = db.AddPool(first, first + 5);
        queue.page.findChild<QRadioButton *>(landscape ? QStringLiteral("RBPoziom") : QStringLiteral("RBPion"))
            ->click();
        queue.Choose(odd);
        StartRun(queue, *dialogs, {mbYes});
        ASSERT_TRUE(PrintRoadFixture::Printed(onQueue)) << OnlyMessage(*dialogs).toStdString();
        const QStringList jobs = cups.Jobs(landscape ? 2 : 1);
        ASSERT_EQ(jobs.size(), landscape ? 2 : 1) << cups.Log().toStdString();

        const qint64 onFile = db.AddPool(first, first + 5);
        queue.Choose(PdfPrinterName());
        const QString pdf = db.Dir() + (landscape ? QStringLiteral("/poziomo.pdf") : QStringLiteral("/pionowo.pdf"));
        dialogs->AnswerFile(pdf);
        StartRun(queue, *dialogs, {mbYes});
        ASSERT_TRUE(PrintRoadFixture::Printed(onFile));
        EXPECT_EQ(PdfPageSize(jobs.back()), PdfPageSize(pdf));
        ExpectSamePages(jobs.back(), pdf);
    }
}

TEST(CupsJobHistory, AJobTheSchedulerForgetsOnceEndedIsAskedAbout)
{
    PrivateCups cups(QStringLiteral("PreserveJobHistory No\n"));
    if (!cups.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
    PrintRoadFixture db;
    db.SetNumberingSetting(1);
    TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    const qint64 pool = db.AddPool(1, 4);
    auto dialogs = ScriptedDialogs::Install();
    FakeShell shell;
    QueuePage queue(shell, QueueName);
    StartRun(queue, *dialogs, {mbYes});
    EXPECT_EQ(OnlyMessage(*dialogs), SPrintConfirm.toString());
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    ASSERT_EQ(cups.Jobs(1).size(), 1);
}

} // namespace
