/*
 * Tests the printing layer. PDF printers from TPrinter::CreatePdf report the device values of
 * their paper, and CapsOfPaper turns a paper's margins with the page. A document runs BeginDoc,
 * then Canvas and NewPage, then EndDoc, and any call out of that order raises EPrinterError.
 * Written files are checked in two ways: the external pdfinfo tool is run through PdfInfo, and
 * PdfFileFault is run on damaged copies. The last test compares RunJobOptions with and without
 * chosen settings, through AddedByChoices, to see which options reach the job.
 */
#include "platform/print/PdfFile.h"
#include "platform/print/PrintSystem.h"
#include "platform/print/Printer.h"
#include "platform/ui/DialogService.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The "Key: value" lines that pdfinfo prints about a file.
QString PdfInfo(const QString &fileName, const QString &key)
{
    // If pdfinfo cannot be started or does not end within 30 seconds, the output read below is
    // empty. Every key then comes back as an empty string, and the comparisons that use it fail.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {fileName});
    process.waitForFinished(30000);
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        // The key must be followed at once by a colon, so a key "Pages" does not match a line
        // "PagesX: 4". The value is everything after the colon with its padding trimmed, so
        // "Pages:      2" gives "2".
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    }
    // No line with the key gives an empty string, the same result as when pdfinfo printed nothing.
    return QString();
}

} // namespace

TEST(Printer, PdfPrinterReportsTheDeviceValuesOfItsPaper)
{
    QTemporaryDir dir;
    // 300 dpi is given so the dot counts follow from millimetres. 210 mm / 25.4 × 300 ≈ 2480.3 and
    // 297 mm gives ≈ 3507.9, hence the checks within one dot.
    auto printer = TPrinter::CreatePdf(dir.filePath(QStringLiteral("a.pdf")), 300);
    EXPECT_TRUE(printer->IsPdf());
    EXPECT_EQ(printer->PrinterName(), PdfPrinterName());
    EXPECT_EQ(printer->PaperName(), QStringLiteral("A4"));

    // A4 at 300 dpi, the whole paper printable.
    PrinterCaps caps = printer->Caps();
    EXPECT_EQ(caps.LogPixelsX, 300);
    EXPECT_EQ(caps.LogPixelsY, 300);
    EXPECT_NEAR(caps.PhysicalWidth, 2480, 1);
    EXPECT_NEAR(caps.PhysicalHeight, 3508, 1);
    // Zero offsets together with the full 210 by 297 mm mean the PDF paper has no unprintable
    // strip at any edge.
    EXPECT_EQ(caps.PhysicalOffsetX, 0);
    EXPECT_EQ(caps.PhysicalOffsetY, 0);
    EXPECT_EQ(caps.HorzSize, 210);
    EXPECT_EQ(caps.VertSize, 297);

    // Landscape turns the paper.
    printer->SetLandscape(true);
    caps = printer->Caps();
    EXPECT_TRUE(printer->Landscape());
    // Turning swaps the dot counts and the millimetre sizes. The offset stays zero because a paper
    // with no strips has none after turning.
    EXPECT_NEAR(caps.PhysicalWidth, 3508, 1);
    EXPECT_NEAR(caps.PhysicalHeight, 2480, 1);
    EXPECT_EQ(caps.PhysicalOffsetX, 0);
    EXPECT_EQ(caps.HorzSize, 297);
}

TEST(Printer, APrintersStripsTurnWithALandscapePageAsThePrintSystemTurnsIt)
{
    // A4 with a different strip at every edge of the upright paper; 254 dpi: ten dots a millimetre.
    const TPaper paper{QStringLiteral("A4"), QStringLiteral("iso_a4_210x297mm"), QPageSize(QPageSize::A4),
                       QMarginsF(5, 10, 15, 25)};
    // One turn and what it must give. The offsets are the strips on the turned page's left and
    // top, and the sizes are the printable area between the strips, all in whole millimetres.
    struct Case
    {
        TPageTurn turn;
        int offsetX, offsetY, horzSize, vertSize; // millimetres
    };
    // Anticlockwise: the page's left edge on the paper's bottom, its top on the paper's left;
    // clockwise: its left edge on the paper's top, its top on the paper's right.
    for (const Case &c : {Case{TPageTurn::Upright, 5, 10, 190, 262}, Case{TPageTurn::Anticlockwise, 25, 5, 262, 190},
                          Case{TPageTurn::Clockwise, 10, 15, 262, 190}}) {
        SCOPED_TRACE(int(c.turn));
        // QMarginsF holds left 5, top 10, right 15, bottom 25. Upright, the width is 210 − 5 − 15
        // = 190 and the height is 297 − 10 − 25 = 262. Turned anticlockwise, the bottom strip of
        // 25 becomes the left offset and the left strip of 5 the top, and the sizes swap to 262 by
        // 190.
        const PrinterCaps caps = CapsOfPaper(paper, c.turn, 254);
        EXPECT_EQ(caps.LogPixelsX, 254);
        // Margins go to the page in whole points: within 0.2 mm.
        EXPECT_NEAR(caps.PhysicalOffsetX, c.offsetX * 10, 2);
        EXPECT_NEAR(caps.PhysicalOffsetY, c.offsetY * 10, 2);
        // The millimetre sizes must be exact. The dot counts get the same two-dot slack as the
        // offsets, because of the rounding to points.
        EXPECT_EQ(caps.HorzSize, c.horzSize);
        EXPECT_EQ(caps.VertSize, c.vertSize);
        EXPECT_NEAR(caps.HorzRes, c.horzSize * 10, 2);
        EXPECT_NEAR(caps.VertRes, c.vertSize * 10, 2);
    }
}

TEST(Printer, PaperAndPrinterChoice)
{
    // An empty file name is enough here, since no document is begun.
    auto printer = TPrinter::CreatePdf(QString());
    const QStringList papers = printer->PaperNames();
    EXPECT_TRUE(papers.contains(QStringLiteral("A4")));
    EXPECT_TRUE(papers.contains(QStringLiteral("Legal")));
    // Paper names match in any letter case and read back in the printer's own spelling. A5 is 148
    // mm wide.
    EXPECT_TRUE(printer->SetPaperName(QStringLiteral("a5")));
    EXPECT_EQ(printer->PaperName(), QStringLiteral("A5"));
    EXPECT_EQ(printer->Caps().HorzSize, 148);
    // An unknown paper name returns false and leaves the chosen paper unchanged.
    EXPECT_FALSE(printer->SetPaperName(QStringLiteral("Serwetka")));
    EXPECT_EQ(printer->PaperName(), QStringLiteral("A5"));

    // Whatever printers the machine has, the list ends with the PDF printer and includes the
    // default printer.
    const QStringList names = PrinterNames();
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(names.last(), PdfPrinterName());
    EXPECT_TRUE(names.contains(DefaultPrinterName()));
    // An unknown printer name throws, and the printer stays the PDF one.
    EXPECT_THROW(printer->SetPrinterName(QStringLiteral("Nie ma takiej drukarki")), EPrinterError);
    EXPECT_TRUE(printer->IsPdf());
}

TEST(Printer, DocumentHasItsPagesAndTheProgramTitle)
{
    // The title set here is what Title reports, and pdfinfo later finds it as the file's Title
    // entry.
    SetApplicationTitle(QStringLiteral("Bralkor Pro 9.01"));
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("doc.pdf"));
    auto printer = TPrinter::CreatePdf(fileName, 300);
    EXPECT_EQ(printer->Title(), QStringLiteral("Bralkor Pro 9.01"));

    // Before BeginDoc there is no canvas and no page to turn, so Canvas and NewPage both throw.
    EXPECT_FALSE(printer->Printing());
    EXPECT_THROW(printer->Canvas(), EPrinterError);
    EXPECT_THROW(printer->NewPage(), EPrinterError);
    printer->EndDoc(); // nothing begun: nothing happens

    printer->BeginDoc();
    EXPECT_TRUE(printer->Printing());
    // A second BeginDoc while printing throws instead of starting over.
    EXPECT_THROW(printer->BeginDoc(), EPrinterError);
    printer->Canvas().drawText(100, 100, QStringLiteral("strona 1"));
    // NewPage between the two drawText calls is what makes pdfinfo count 2 pages.
    printer->NewPage();
    printer->Canvas().drawText(100, 100, QStringLiteral("strona 2"));
    printer->EndDoc();
    EXPECT_FALSE(printer->Printing());

    EXPECT_EQ(PdfInfo(fileName, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_EQ(PdfInfo(fileName, QStringLiteral("Title")), QStringLiteral("Bralkor Pro 9.01"));
}

TEST(Printer, RefusesToStartWithoutAWritableFile)
{
    auto unnamed = TPrinter::CreatePdf(QString());
    // Without a file name BeginDoc throws and Printing stays false.
    EXPECT_THROW(unnamed->BeginDoc(), EPrinterError);
    EXPECT_FALSE(unnamed->Printing());

    // The folder does not exist, so the file cannot be created. The message of the error must
    // carry the path.
    auto unwritable = TPrinter::CreatePdf(QStringLiteral("/nonexistent-folder/x/out.pdf"));
    try {
        unwritable->BeginDoc();
        FAIL() << "a document began on an unwritable file";
    } catch (const EPrinterError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("/nonexistent-folder/x/out.pdf")));
    }
    EXPECT_FALSE(unwritable->Printing());
}

TEST(Printer, AFileWrittenShortOrHoledIsNotWhole)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("doc.pdf"));
    auto printer = TPrinter::CreatePdf(fileName, 300);
    printer->BeginDoc();
    for (int page = 0; page < 3; ++page) {
        if (page > 0)
            printer->NewPage();
        printer->Canvas().drawText(100, 100, QStringLiteral("strona %1").arg(page + 1));
        printer->Canvas().fillRect(200, 200, 300, 40, Qt::black);
    }
    printer->EndDoc();
    // A whole file gives an empty fault string. Each damaged copy below must give a non-empty one.
    EXPECT_EQ(PdfFileFault(fileName), QString());
    QFile whole(fileName);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray data = whole.readAll();

    // What a full disk or a failed write leaves behind.
    const struct
    {
        // Used both as the damaged copy's file name and as the message of a failed check.
        const char *what;
        // The bytes the damaged copy holds, cut from the whole file's data.
        QByteArray written;
    } cases[] = {
        {"nothing", QByteArray()},
        {"the first half", data.left(data.size() / 2)},
        {"all but the end", data.chopped(8)},
        {"a hole in the middle", data.left(data.size() / 3) + data.mid(data.size() / 3 + 200)},
    };
    // Each case becomes its own file in the same folder. For example, the hole case keeps the
    // first third of the bytes and drops the 200 that follow it.
    for (const auto &c : cases) {
        const QString damaged = dir.filePath(QString::fromLatin1(c.what) + QStringLiteral(".pdf"));
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.written);
        file.close();
        EXPECT_FALSE(PdfFileFault(damaged).isEmpty()) << c.what;
    }
    // A file that was never written counts as faulty as well.
    EXPECT_FALSE(PdfFileFault(dir.filePath(QStringLiteral("none.pdf"))).isEmpty());
}

namespace {

// What the chosen settings add to a run's job: the options RunJobOptions gives beyond those of a
// run with nothing chosen.
TJobOptions AddedByChoices(const TJobOptions &chosen)
{
    // The same paper and orientation are used in both calls, so only the chosen options can
    // differ.
    const TJobOptions plain = RunJobOptions(QStringLiteral("A4"), false, {});
    TJobOptions added;
    // Each option of the chosen run is kept, in RunJobOptions' order, when the plain run lacks it.
    // An option the plain run already has is therefore never reported as added.
    for (const auto &option : RunJobOptions(QStringLiteral("A4"), false, chosen)) {
        if (std::find(plain.begin(), plain.end(), option) == plain.end())
            added.push_back(option);
    }
    return added;
}

} // namespace

TEST(PrintSystem, ChosenSettingsReachTheJobInTheFormTheQueueReads)
{
    // Builds one name and value pair from Latin-1 literals, to keep the case table short.
    const auto o = [](const char *name, const char *value) {
        return std::pair{QString::fromLatin1(name), QString::fromLatin1(value)};
    };
    const struct
    {
        const char *what;
        // The settings handed to RunJobOptions as if chosen by the user.
        TJobOptions chosen;
        // What AddedByChoices must return, in this exact order.
        TJobOptions added;
    } cases[] = {
        {"a description's own options, by their own names",
         {o("InputSlot", "Tray2"), o("MediaType", "Heavy"), o("cupsPrintQuality", "High"), o("Resolution", "300dpi"),
          o("ColorModel", "Gray")},
         {o("InputSlot", "Tray2"), o("MediaType", "Heavy"), o("cupsPrintQuality", "High"), o("Resolution", "300dpi"),
          o("ColorModel", "Gray")}},
        {"names in any letter case, sent as the description spells them",
         {o("inputslot", "Tray2"), o("COLORMODEL", "Gray")},
         {o("InputSlot", "Tray2"), o("ColorModel", "Gray")}},
        {"the print system's tray and media type inside media-col, the others as they are",
         {o("media-source", "tray-2"), o("print-color-mode", "monochrome"), o("Media-Type", "stationery-heavyweight"),
          o("printer-resolution", "600x600dpi"), o("print-quality", "5")},
         {o("print-color-mode", "monochrome"), o("printer-resolution", "600x600dpi"), o("print-quality", "5"),
          o("media-col", "{media-source=tray-2 media-type=stationery-heavyweight}")}},
        {"as the printer is set: nothing", {o("InputSlot", ""), o("media-source", ""), o("ColorModel", "")}, {}},
        {"nothing outside the five settings",
         {o("Duplex", "DuplexNoTumble"), o("PageSize", "Letter"), o("copies", "2"),
          o("media-col", "{media-source=tray-2}"), o("JCLQty", "2"), o("media-size-name", "na_letter_8.5x11in")},
         {}},
        {"no value that would carry another option or member with it",
         {o("media-source", "tray-2 media-size-name=na_letter_8.5x11in"), o("media-type", "heavy}"),
          o("InputSlot", "Tray2,Tray1"), o("ColorModel", "Gray\"copies=2")},
         {}},
    };
    // The vectors are compared whole, so order matters. In the third case media-col comes after
    // the other three options even though its two parts were chosen first.
    for (const auto &c : cases)
        EXPECT_EQ(AddedByChoices(c.chosen), c.added) << c.what;
}
