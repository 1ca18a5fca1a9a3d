#pragma once

// What the sheet, print-loop and preview tests share: a fresh database with a provider and
// prescribers, an ini file of the test's own, prescription numbers, and readers of what a
// sheet drew (recorded canvas calls) or a run printed (PDF text layer and barcodes).

#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "platform/settings/IniFile.h"
#include "tests/support/BarcodeReader.h"
#include "tests/support/RecordingCanvas.h"
#include "tests/support/TempDatabase.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

class PrintFixture
{
public:
    PrintFixture() : m_ini(m_dir.filePath(QStringLiteral("bralkorpro.ini")))
    {
        RecipeHeight = 210;
        RecipeWidth = 99;
        ProviderId = AddProvider(QStringLiteral("PRZYCHODNIA"), QStringLiteral("123456785"));
        DoctorId = AddProfile(QStringLiteral("dr Anna Nowak"), ProviderId);
    }
    ~PrintFixture()
    {
        RecipeHeight = 210;
        RecipeWidth = 99;
    }
    PrintFixture(const PrintFixture &) = delete;
    PrintFixture &operator=(const PrintFixture &) = delete;

    QString Dir() const { return m_dir.path(); }
    QString IniFile() const { return m_dir.filePath(QStringLiteral("bralkorpro.ini")); }

    // DRUKNAPOLACH in the test's ini file.
    void SetNumberingSetting(int value)
    {
        TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), value);
    }

    // A settings scheme with the given town; answers its id.
    static qint64 AddScheme(const QString &name, const QString &town)
    {
        TUstawienia scheme;
        scheme.SetId(0);
        scheme.SetDefaults();
        scheme.Nazwa = name;
        scheme.CzcionkaRozmiar = 100;
        scheme.miasto = town;
        scheme.Save();
        return scheme.GetId();
    }
    static qint64 AddProvider(const QString &acronym, const QString &regon, qint64 idUstaw = 1)
    {
        TSwiadcz provider;
        provider.SetId(0);
        provider.SetDefaults();
        provider.akronim = acronym;
        provider.regon = regon;
        provider.idUstaw = idUstaw;
        provider.linia1 = QStringLiteral("Przychodnia Zdrowie");
        provider.linia2 = QStringLiteral("ul. Polna 1, 00-001 Warszawa");
        provider.Save();
        return provider.GetId();
    }
    static qint64 AddProfile(const QString &name, qint64 idSwiadcz, qint64 idUstaw = 1)
    {
        TProfil profile;
        profile.SetId(0);
        profile.SetDefaults();
        profile.nazwa = name;
        profile.idSwiadcz = idSwiadcz;
        profile.idUstaw = idUstaw;
        profile.daneId = name;
        profile.drDaneId = 1;
        profile.Save();
        return profile.GetId();
    }

    // A 22-digit prescription number of series (0..9) with the given serial.
    static QString Number(int series, std::int64_t serial)
    {
        return BuildRecipeNumber(QStringLiteral("01000000%10000000000000").arg(series), serial);
    }
    // The numbers of series from serial first to last.
    static QStringList Numbers(int series, std::int64_t first, std::int64_t last)
    {
        QStringList numbers;
        for (std::int64_t s = first; s <= last; ++s)
            numbers << Number(series, s);
        return numbers;
    }

    qint64 ProviderId = 0;
    qint64 DoctorId = 0;

private:
    TempDatabase m_db;
    QTemporaryDir m_dir;
    IniFileRedirect m_ini;
};

// What a recorded sheet shows, blank by blank: a numbered blank as its number, a title
// sheet as "T:" + first + "-" + last, a blank without number as "-".
inline QStringList SheetContent(const RecordingCanvas &canvas)
{
    static const QRegularExpression number(QStringLiteral("^\\d{19,22}$"));
    QStringList blanks;
    bool title = false;
    QStringList titleNumbers;
    auto close = [&] {
        if (title)
            blanks << QStringLiteral("T:") + titleNumbers.join(u'-');
        title = false;
        titleNumbers.clear();
    };
    for (const auto &call : canvas.Calls()) {
        if (call.kind != RecordingCanvas::Text)
            continue;
        if (call.text == QStringLiteral("Bloczek recept numerowanych")) {
            close();
            title = true;
        } else if (call.text == QStringLiteral("Recepta")) {
            close();
            blanks << QStringLiteral("-");
        } else if (number.match(call.text).hasMatch()) {
            if (title) {
                titleNumbers << call.text;
            } else if (!blanks.isEmpty() && blanks.last() == QStringLiteral("-")) {
                blanks.last() = call.text; // the number of the blank just begun
            }
        }
    }
    close();
    return blanks;
}

// Runs a tool and answers its standard output.
inline QString RunTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return QStringLiteral("<%1 did not finish>").arg(program);
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline int PdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    const auto match = pages.match(RunTool(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The prescription numbers in the text layer of one page (1-based), in reading order.
inline QStringList PdfPageNumbers(const QString &pdf, int page)
{
    static const QRegularExpression number(QStringLiteral("\\b\\d{19,22}\\b"));
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                              QString::number(page), pdf, QStringLiteral("-")});
    QStringList numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers << it.next().captured();
    return numbers;
}

// One page (1-based) rendered in grey at dpi, turned as the page says.
inline QImage PdfPageImage(const QString &pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), QStringLiteral("-png"),
             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
             QStringLiteral("-singlefile"), pdf, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}

// The Code 128 barcodes of one page (1-based), read by zbarimg from the page rendered at dpi.
inline QStringList PdfPageCode128(const QString &pdf, int page, int dpi = 150)
{
    const QImage image = PdfPageImage(pdf, page, dpi);
    if (image.isNull())
        return {QStringLiteral("<page %1 not rendered>").arg(page)};
    QStringList codes;
    for (const QString &code : ReadBarcodes(image, true)) {
        if (code.startsWith(QStringLiteral("CODE-128:")))
            codes << code.mid(9);
    }
    return codes;
}
