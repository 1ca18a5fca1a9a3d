/*
 * Tests the font sample report: how font names are split into pages of lines, and the text and
 * font of each line. Through a PDF printer and the poppler command-line tools, it also checks that
 * printed pages carry that text in the right fonts. The layout tests use made-up font names. The
 * printing test is skipped when either of its two font families is not installed.
 */
#include "fontsampler/FontSampleReport.h"
#include "tests/support/QStringPrinter.h"

#include <QFontDatabase>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds distinct names 'Font 0', 'Font 1' and so on, so each line can be matched to its place in
// the input.
QStringList FontNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Font %1").arg(i);
    return names;
}

// What a poppler tool prints about a file.
QString Poppler(const QString &tool, const QStringList &arguments)
{
    // Runs the tool with a 30 second limit. A tool that cannot start or does not finish yields a
    // marker text, which then shows in the failing check.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("<%1 did not run>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(FontSampleReport, FillsPagesWithFiftyOneLinesAndAddsNoEmptyPage)
{
    struct Case
    {
        int fonts;
        std::vector<size_t> linesPerPage;
    };
    // A page holds 51 lines and the last page holds the rest, with no empty page after a full one;
    // no fonts at all still give one empty page. For example, 103 fonts make 51 + 51 + 1.
    const Case cases[] = {
        {0, {0}}, {1, {1}}, {51, {51}}, {52, {51, 1}}, {103, {51, 51, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fonts);
        const QStringList names = FontNames(c.fonts);
        const TFontSampleReport report(names);
        const auto &pages = report.Pages();
        ASSERT_EQ(pages.size(), c.linesPerPage.size());
        int next = 0;
        for (size_t page = 0; page < pages.size(); ++page) {
            ASSERT_EQ(pages[page].Lines.size(), c.linesPerPage[page]) << "page " << page;
            for (size_t row = 0; row < pages[page].Lines.size(); ++row) {
                const TSampleLine &line = pages[page].Lines[row];
                // Rows are 20 units apart from 0 on each page, and fonts follow the input order
                // across pages.
                EXPECT_EQ(line.Top, 20 * int(row));
                EXPECT_EQ(line.FontName, names[next]);
                EXPECT_EQ(line.Text, TFontSampleReport::LineText(names[next]));
                ++next;
            }
        }
        EXPECT_EQ(next, c.fonts);
    }
}

TEST(FontSampleReport, LineIsTheSampleAndTheNameInThatFontAlone)
{
    EXPECT_EQ(TFontSampleReport::LineText(QStringLiteral("DejaVu Sans")),
              QStringLiteral("ęóąśłżźćń - ĘÓĄŚŁŻŹĆŃ - DejaVu Sans"));
    const QFont font = TFontSampleReport::LineFont(QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.pointSize(), 10);
    // NoFontMerging keeps missing glyphs from being taken from another font, so the line shows
    // only its own font.
    EXPECT_TRUE(font.styleStrategy() & QFont::NoFontMerging);
}

// Two pages to a PDF file: the text layer holds each line with its Polish letters, and each line's
// own font is the one embedded.
TEST(FontSampleReport, PrintsEveryLineInItsOwnFont)
{
    const QString sans = QStringLiteral("DejaVu Sans"), serif = QStringLiteral("Liberation Serif");
    if (!QFontDatabase::hasFamily(sans) || !QFontDatabase::hasFamily(serif))
        GTEST_SKIP() << "DejaVu Sans and Liberation Serif are needed";
    QStringList names;
    // LinesPerPage copies of the first family fill page one exactly, and the second family spills
    // onto page two.
    for (int i = 0; i < TFontSampleReport::LinesPerPage; ++i)
        names << sans;
    names << serif;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fonts.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    TFontSampleReport(names).Print(printer);

    const QString text = Poppler(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // pdftotext ends each page with a form feed, so splitting on it gives one entry per page.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2) << text.toStdString();
    EXPECT_EQ(pages[0].count(TFontSampleReport::LineText(sans)), TFontSampleReport::LinesPerPage);
    EXPECT_EQ(pages[1].trimmed(), TFontSampleReport::LineText(serif));

    const QString fonts = Poppler(QStringLiteral("pdffonts"), {file});
    // pdffonts lists the embedded names without blanks, hence the joined spelling.
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.toStdString();
}
