// Each printer measured as itself: runs through the page on queues of a private print scheduler
// with different strips along the paper's edges, each job read back as the printer prints it,
// cut to the printer's printable area.

#include "app/print/bkPageWydrukSeryjny.h"
#include "app/print/bkPrintArrangement.h"
#include "engine/drawing/bkPreview.h"
#include "platform/print/Printer.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QueuePage.h"
#include "tests/support/ScriptedDialogs.h"

#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QMarginsF>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// What a printer prints of a job on upright paper with these strips (millimetres: left, top,
// right, bottom), page by page as the print system turns it: the numbers whose words lie wholly
// inside its printable area, and the barcodes read from each page with everything outside that
// area cut away; beside them, whether the job puts ink where the printer cannot print.
struct PrintedWithin
{
    PrintedNumbers inside;
    int inkOutside = 0; // dots of ink outside the printable area, all pages
};

PrintedWithin ReadWithin(const QString &pdf, const QMarginsF &strips)
{
    constexpr int dpi = 150;
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">(\\d{19,22})</word>"));
    PrintedWithin printed;
    printed.inside.pages = PdfPageCount(pdf);
    const QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                                  .split(QStringLiteral("<page "), Qt::SkipEmptyParts)
                                  .mid(1);
    for (int page = 1; page <= printed.inside.pages; ++page) {
        // The page as it lies on the paper: the words and the rendering are both turned so.
        const QImage image = PdfPageImage(pdf, page, dpi);
        const double pt = 72.0 / 25.4;
        const QRectF area(strips.left() * pt, strips.top() * pt,
                          image.width() * 72.0 / dpi - (strips.left() + strips.right()) * pt,
                          image.height() * 72.0 / dpi - (strips.top() + strips.bottom()) * pt);
        for (auto it = word.globalMatch(pages.value(page - 1)); it.hasNext();) {
            const auto match = it.next();
            const QRectF box(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                             QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()));
            if (area.contains(box))
                ++printed.inside.text[match.captured(5)];
        }
        const double scale = dpi / 72.0;
        const QRectF kept(area.left() * scale, area.top() * scale, area.width() * scale, area.height() * scale);
        // A dot on the area's edge may be grey from the edge itself.
        const QRect edge = kept.toAlignedRect().adjusted(-1, -1, 1, 1);
        const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < gray.height(); ++y) {
            const uchar *line = gray.constScanLine(y);
            for (int x = 0; x < gray.width(); ++x)
                printed.inkOutside += line[x] < 128 && !edge.contains(x, y) ? 1 : 0;
        }
        QImage cut(image.size(), QImage::Format_Grayscale8);
        cut.fill(Qt::white);
        QPainter(&cut).drawImage(kept, image, kept);
        for (const QString &code : ReadBarcodes(cut, true)) {
            if (code.startsWith(QStringLiteral("CODE-128:")))
                ++printed.inside.bars[code.mid(9)];
        }
    }
    return printed;
}

QStringList Numbers(std::int64_t first, std::int64_t last)
{
    QStringList numbers;
    for (std::int64_t serial = first; serial <= last; ++serial)
        numbers << PrintFixture::Number(1, serial);
    return numbers;
}

class CupsMeasure : public CupsRunTest
{
protected:
    // A queue whose A4 paper has these strips, millimetres along the upright paper's edges.
    // clockwise: its description turns a landscape page onto the paper clockwise.
    void AddQueue(const QString &name, const QMarginsF &strips, bool clockwise = false)
    {
        const QString description =
            cups.DescriptionWithStrips(qPrintable(name + QStringLiteral(".ppd")), strips.left(), strips.top(),
                                       strips.right(), strips.bottom(), clockwise);
        const QString problem = cups.AddQueue(name, description);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
    static QLabel *Note(QueuePage &queue) { return queue.page.findChild<QLabel *>(QStringLiteral("LPozaObszarem")); }
    static void Upright(QueuePage &queue) { queue.page.findChild<QRadioButton *>(QStringLiteral("RBPion"))->click(); }
};

const QMarginsF Wide(25, 25, 25, 25);
const QMarginsF Narrow(3.2, 3.2, 3.2, 3.2);

TEST_F(CupsMeasure, ANarrowQueueAfterAWideOnePrintsWithItsOwnArea)
{
    AddQueue(QStringLiteral("bkszeroka"), Wide);
    AddQueue(QStringLiteral("bkwaska"), Narrow);
    db.AddPool(1, 4);
    QueuePage queue(shell, QStringLiteral("bkszeroka"));
    // Two blanks side by side on upright A4 leave 6 mm at the sides: the wide queue cuts both.
    Upright(queue);
    ASSERT_TRUE(Note(queue)->isVisibleTo(&queue.page));
    queue.Choose(QStringLiteral("bkwaska"));
    EXPECT_FALSE(Note(queue)->isVisibleTo(&queue.page)) << Note(queue)->text().toStdString();
    queue.PrintFirstRow(*dialogs);

    const QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log().toStdString();
    const PrintedWithin printed = ReadWithin(jobs.front(), Narrow);
    EXPECT_EQ(printed.inside.pages, 2);
    ExpectEachOnce(printed.inside, Numbers(1, 4));
}

TEST_F(CupsMeasure, AQueueWithoutADescriptionPrintsOnAPaperThePageListsWithNothingOfThePrinterBefore)
{
    ASSERT_TRUE(cups.AddQueueWithoutDescription(QStringLiteral("bksurowa")).isEmpty());
    AddQueue(QStringLiteral("bkszeroka"), Wide);
    db.AddPool(1, 4);
    db.AddPool(5, 8);
    QueuePage queue(shell, PdfPrinterName());
    Upright(queue);
    auto *papers = queue.page.findChild<QComboBox *>(QStringLiteral("CBPaperNames"));
    papers->setCurrentIndex(papers->findText(QStringLiteral("Legal")));
    ASSERT_EQ(papers->currentText(), QStringLiteral("Legal"));
    queue.page.CBPaperNamesChange();

    // The queue offers papers of its own; the page's one is the one printed.
    queue.Choose(QStringLiteral("bksurowa"));
    EXPECT_GT(papers->count(), 1);
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(queue.page.Printer().PaperName(), QStringLiteral("A4"));
    QString shown;
    queue.ShowProperties(*dialogs, [&shown](QDialog &window) {
        shown = window.findChild<QLabel *>(QStringLiteral("PaperAndOrientation"))->text();
    });
    EXPECT_EQ(shown, QStringLiteral("A4, pionowa"));
    queue.PrintFirstRow(*dialogs);
    QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log().toStdString();
    EXPECT_EQ(RunTool(QStringLiteral("pdfinfo"), {jobs.front()}).contains(QStringLiteral("595 x 842")), true)
        << RunTool(QStringLiteral("pdfinfo"), {jobs.front()}).toStdString();

    // After the wide queue its strips are gone too: the queue reports none, the job is whole.
    queue.Choose(QStringLiteral("bkszeroka"));
    ASSERT_TRUE(Note(queue)->isVisibleTo(&queue.page));
    queue.Choose(QStringLiteral("bksurowa"));
    EXPECT_FALSE(Note(queue)->isVisibleTo(&queue.page));
    queue.PrintFirstRow(*dialogs);
    jobs = cups.Jobs(2);
    ASSERT_EQ(jobs.size(), 2) << cups.Log().toStdString();
    ExpectEachOnce(ReadWithin(jobs.back(), QMarginsF()).inside, Numbers(5, 8));
}

TEST_F(CupsMeasure, InLandscapeThePrintableAreaTurnsWithThePaper)
{
    // Strips only along the upright paper's short edges, wider at its foot: a landscape page
    // turned onto it anticlockwise has the wide one at its left, turned clockwise at its right.
    const QMarginsF strips(0, 10, 0, 60);
    AddQueue(QStringLiteral("bkwlewo"), strips);
    AddQueue(QStringLiteral("bkwprawo"), strips, true);
    db.AddPool(1, 4);
    db.AddPool(5, 8);
    QueuePage queue(shell, QStringLiteral("bkwlewo"));
    struct Case
    {
        const char *queue;
        int cut;               // the blank in the wide strip
        std::int64_t whole[2]; // the numbers of the other one
    };
    int printedJobs = 0;
    for (const Case &c : {Case{"bkwlewo", 0, {3, 4}}, Case{"bkwprawo", 1, {5, 6}}}) {
        SCOPED_TRACE(c.queue);
        queue.Choose(QString::fromLatin1(c.queue));
        queue.page.findChild<QRadioButton *>(QStringLiteral("RBPoziom"))->click();
        queue.page.findChild<QToolButton *>(QStringLiteral("BRozmMiddleCenter"))->click();
        ASSERT_TRUE(queue.page.Layout().Landscape);
        // Two centred blanks stand 49.5 mm from either side: one reaches into the 60 mm strip.
        EXPECT_EQ(Note(queue)->text(), PrintableAreaWarning({c.cut}));
        // The preview turns the area alike: the wide strip on that side, none at the top and bottom.
        const TRect sheet = queue.page.Preview()->Sheet().SheetRect();
        const TRect area = queue.page.Preview()->GetPrintArea();
        const int leftStrip = area.Left - sheet.Left;
        const int rightStrip = sheet.Right - area.Right;
        EXPECT_GT(c.cut == 0 ? leftStrip : rightStrip, 4 * (c.cut == 0 ? rightStrip : leftStrip));
        EXPECT_LE(area.Top - sheet.Top, 1);
        EXPECT_LE(sheet.Bottom - area.Bottom, 1);
        queue.PrintFirstRow(*dialogs);

        const QStringList jobs = cups.Jobs(++printedJobs);
        ASSERT_EQ(jobs.size(), printedJobs) << cups.Log().toStdString();
        const PrintedWithin printed = ReadWithin(jobs.back(), strips);
        // The job holds nothing the printer cuts, and the other blank prints whole.
        EXPECT_EQ(printed.inkOutside, 0);
        for (const std::int64_t serial : c.whole) {
            const QString number = PrintFixture::Number(1, serial);
            EXPECT_EQ(printed.inside.text.value(number), 2) << number.toStdString();
            EXPECT_EQ(printed.inside.bars.value(number), 1) << number.toStdString();
        }
    }
}

TEST_F(CupsMeasure, ADescriptionReplacedAfterThePageWasShownIsMeasuredAtDrukuj)
{
    AddQueue(QStringLiteral("bkzmieniona"), Narrow);
    db.AddPool(1, 4);
    QueuePage queue(shell, QStringLiteral("bkzmieniona"));
    Upright(queue);
    ASSERT_FALSE(Note(queue)->isVisibleTo(&queue.page));

    // An administrator gives the queue 25 mm at the left while the page is shown.
    const QMarginsF left(25, 3.2, 3.2, 3.2);
    ASSERT_TRUE(PrivateCups::Command(
        QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), QStringLiteral("bkzmieniona"), QStringLiteral("-P"),
         cups.DescriptionWithStrips("lewa.ppd", left.left(), left.top(), left.right(), left.bottom())}));
    queue.page.GSpecPulaCellClick(0, colWybor);
    dialogs->Answer(mbYes);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Answer(mbYes);
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_EQ(dialogs->Messages()[0].request.text,
              PrintableAreaWarning({0}) + QStringLiteral("\rCzy mimo to drukować?"));
    EXPECT_TRUE(Note(queue)->isVisibleTo(&queue.page));

    const QStringList jobs = cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << cups.Log().toStdString();
    EXPECT_EQ(ReadWithin(jobs.front(), left).inkOutside, 0);
}

TEST_F(CupsMeasure, AQueueGoneAfterThePageWasShownIsRefusedInPolishAtDrukujAndThePageStays)
{
    AddQueue(QStringLiteral("bkznikla"), Wide);
    const qint64 pool = db.AddPool(1, 4);
    QueuePage queue(shell, QStringLiteral("bkznikla"));
    Upright(queue);
    ASSERT_TRUE(Note(queue)->isVisibleTo(&queue.page));
    ASSERT_TRUE(PrivateCups::Command(QStringLiteral("lpadmin"), {QStringLiteral("-x"), QStringLiteral("bkznikla")}));

    // Measured again at Drukuj, nothing is cut any more: no question before the refusal.
    queue.page.GSpecPulaCellClick(0, colWybor);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Answer(mbOK);
    queue.page.findChild<QPushButton *>(QStringLiteral("BRozmDrukuj"))->click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    const QString said = dialogs->Messages().back().request.text;
    EXPECT_TRUE(said.contains(QStringLiteral("system druku nie zna drukarki \"bkznikla\""))) << said.toStdString();
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));
    EXPECT_TRUE(cups.Jobs(1, 3000).isEmpty());
    // The page stays, laid out on the standard papers, not on the strips of the queue gone.
    EXPECT_EQ(queue.page.findChild<QComboBox *>(QStringLiteral("CBPaperNames"))->currentText(), QStringLiteral("A4"));
    EXPECT_FALSE(Note(queue)->isVisibleTo(&queue.page)) << Note(queue)->text().toStdString();
}

} // namespace
