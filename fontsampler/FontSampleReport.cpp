/*
 * Lays out a list of font names into pages of sample lines and prints them. The constructor fills
 * pages in list order, putting each line LineStep units below the one before and starting a new
 * page after LinesPerPage lines. Print converts report units to printer pixels and draws each line
 * in its own font.
 */
#include "fontsampler/FontSampleReport.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

TFontSampleReport::TFontSampleReport(const QStringList &fontNames)
{
    m_pages.emplace_back();
    int row = 0;
    for (const QString &name : fontNames) {
        if (row == LinesPerPage) {
            m_pages.emplace_back();
            row = 0;
        }
        // Rows run from 0 to 50, so the last line of a page gets top 20 × 50 = 1000 = LastLineTop;
        // the 52nd font starts page two at top 0.
        m_pages.back().Lines.push_back({LineStep * row, name, LineText(name)});
        ++row;
    }
}

QString TFontSampleReport::SampleText()
{
    return QStringLiteral("ęóąśłżźćń - ĘÓĄŚŁŻŹĆŃ");
}

QString TFontSampleReport::LineText(const QString &fontName)
{
    return SampleText() + QStringLiteral(" - ") + fontName;
}

QFont TFontSampleReport::LineFont(const QString &fontName)
{
    QFont font(fontName, FontPointSize);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

void TFontSampleReport::Print(QPrinter &printer) const
{
    // With a full page, coordinates start at the paper's corner, and the report adds its own
    // margins.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const int resolution = printer.resolution();
    // At 600 dpi the scale is 6.25, so the left margin of 20 units becomes 125 pixels.
    const double scale = double(resolution) / UnitsPerInch;
    const QRect paper = printer.pageLayout().fullRectPixels(resolution);
    const double left = PageMargins.left() * scale;
    const double width = paper.width() - (PageMargins.left() + PageMargins.right()) * scale;
    painter.setPen(Qt::black);
    for (size_t page = 0; page < m_pages.size(); ++page) {
        if (page > 0)
            printer.newPage();
        for (const TSampleLine &line : m_pages[page].Lines) {
            painter.setFont(LineFont(line.FontName));
            const QRectF box(left, (PageMargins.top() + line.Top) * scale, width, LineHeight * scale);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line.Text);
        }
    }
    painter.end();
}
