#pragma once

// What the print page, grid and serial print tests share: the print fixture's database,
// ini file, provider and doctor, pools stored in it, and checks of printed PDF files.

#include "app/common/bkMainShell.h"
#include "engine/records/bkPula.h"
#include "tests/support/FakeShell.h"
#include "tests/support/PrintFixture.h"

#include <QDateTime>
#include <QMap>
#include <QWidget>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

class PrintRoadFixture : public PrintFixture
{
public:
    // A pool of the doctor (or of idProfil) from serial first to last of series 1.
    qint64 AddPool(std::int64_t first, std::int64_t last, qint64 idProfil = -1, const QString &opis = {})
    {
        TPula pool;
        pool.SetId(0);
        pool.SetDefaults();
        pool.idProfil = idProfil < 0 ? DoctorId : idProfil;
        pool.start = Number(1, first);
        pool.stop = Number(1, last);
        pool.timeImport = QDateTime(QDate(2026, 3, 1), QTime(8, 30, 0));
        pool.opis = opis;
        pool.Save();
        return pool.GetId();
    }
    static bool Printed(qint64 id)
    {
        TPula pool;
        pool.Load(id);
        return pool.printed && pool.timePrint.isValid();
    }
};

// Every number of the PDF, text layer and barcodes, over all pages: a blank shows its number
// twice in the text (above and under its bars) and once as bars.
struct PrintedNumbers
{
    QMap<QString, int> text;
    QMap<QString, int> bars;
    int pages = 0;
};

inline PrintedNumbers ReadPrintedNumbers(const QString &pdf, bool barcodes = true)
{
    PrintedNumbers printed;
    printed.pages = PdfPageCount(pdf);
    for (int page = 1; page <= printed.pages; ++page) {
        for (const QString &n : PdfPageNumbers(pdf, page))
            ++printed.text[n];
        if (barcodes) {
            for (const QString &n : PdfPageCode128(pdf, page))
                ++printed.bars[n];
        }
    }
    return printed;
}

// Each of the numbers is printed exactly once (twice in text, once in bars), and nothing else.
inline void ExpectEachOnce(const PrintedNumbers &printed, const QStringList &numbers, bool barcodes = true)
{
    QMap<QString, int> text;
    QMap<QString, int> bars;
    for (const QString &n : numbers) {
        text[n] += 2;
        bars[n] += 1;
    }
    EXPECT_EQ(printed.text, text);
    if (barcodes) {
        EXPECT_EQ(printed.bars, bars);
    }
}
