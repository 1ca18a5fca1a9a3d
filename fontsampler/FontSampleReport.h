#pragma once

#include <QFont>
#include <QMargins>
#include <QString>
#include <QStringList>

#include <vector>

class QPrinter;

// One line of the sample report. Report units are 1/96 inch; a line's top is measured from the
// page's top margin, and the line stretches over the width between the page's margins.
struct TSampleLine
{
    int Top = 0;
    QString FontName;
    QString Text;
};

struct TSamplePage
{
    std::vector<TSampleLine> Lines;
};

// The font sample report: one line per font, each written in that font alone, 51 lines to a page.
// There is always at least one page; a page is added only for a line that no longer fits.
class TFontSampleReport
{
public:
    static constexpr int UnitsPerInch = 96;
    static constexpr int LineStep = 20;
    static constexpr int LineHeight = 16;
    static constexpr int LastLineTop = 1000;
    static constexpr int LinesPerPage = LastLineTop / LineStep + 1;
    static constexpr int FontPointSize = 10;
    static constexpr QMargins PageMargins{20, 10, 10, 10}; // left, top, right, bottom

    explicit TFontSampleReport(const QStringList &fontNames);

    const std::vector<TSamplePage> &Pages() const { return m_pages; }

    // The Polish letters every font is tried with.
    static QString SampleText();
    // The line written for a font: the sample, " - " and the font's name.
    static QString LineText(const QString &fontName);
    // The font a line is written in: that font only, with no other font filling in missing letters,
    // so that a font without the Polish letters shows it.
    static QFont LineFont(const QString &fontName);

    // Draws the report on the printer, one printer page per report page, from the paper's
    // top-left corner (the report keeps its own margins).
    void Print(QPrinter &printer) const;

private:
    std::vector<TSamplePage> m_pages;
};
