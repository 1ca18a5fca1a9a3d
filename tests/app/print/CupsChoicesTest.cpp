// The printer's properties on a queue with a printer description, through a CUPS scheduler of the
// test's own: the window offers the description's own choices in its own words, and each choice
// reaches the printer. The queue is a raster printer whose description turns every setting into
// a field of the page header the printer receives, so the printed job is read back for them.

#include "platform/print/CupsDestination.h"
#include "platform/print/Printer.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/QueuePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Each setting's code is the printer's command for it: the tray in MediaPosition, the media
// type in MediaType, the resolution in HWResolution, the colour in the colour space and the
// quality in cupsInteger1 of the page header. The first tray is the bypass tray.
const char *const ChoicesDescription = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "BKWYBORY.PPD"
*Manufacturer: "Bralkor"
*Product: "(Wybory)"
*ModelName: "Bralkor Wybory"
*ShortNickName: "Bralkor Wybory"
*NickName: "Bralkor Wybory"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsModelNumber: 0
*cupsManualCopies: True
*cupsFilter2: "application/vnd.cups-raster application/vnd.cups-raster 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]/ImagingBBox null>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*OpenUI *InputSlot/Paper Source: PickOne
*OrderDependency: 20 AnySetup *InputSlot
*DefaultInputSlot: Tray1
*InputSlot Manual/Bypass Tray: "<</MediaPosition 5>>setpagedevice"
*InputSlot Tray1/Upper Drawer: "<</MediaPosition 1>>setpagedevice"
*InputSlot Tray2/Lower Drawer: "<</MediaPosition 2>>setpagedevice"
*CloseUI: *InputSlot
*OpenUI *MediaType/Media Type: PickOne
*OrderDependency: 20 AnySetup *MediaType
*DefaultMediaType: Plain
*MediaType Plain/Office Paper: "<</MediaType(BkPlain)>>setpagedevice"
*MediaType Heavy/Card 200 g: "<</MediaType(BkHeavy)>>setpagedevice"
*CloseUI: *MediaType
*OpenUI *Resolution/Output Resolution: PickOne
*OrderDependency: 20 AnySetup *Resolution
*DefaultResolution: 100dpi
*Resolution 75dpi/Draft 75: "<</HWResolution[75 75]>>setpagedevice"
*Resolution 100dpi/Fine 100: "<</HWResolution[100 100]>>setpagedevice"
*CloseUI: *Resolution
*OpenUI *ColorModel/Output Colour: PickOne
*OrderDependency: 20 AnySetup *ColorModel
*DefaultColorModel: RGB
*ColorModel RGB/Full Colour: "<</cupsColorSpace 1/cupsColorOrder 0/cupsBitsPerColor 8>>setpagedevice"
*ColorModel Gray/Greyscale: "<</cupsColorSpace 3/cupsColorOrder 0/cupsBitsPerColor 8>>setpagedevice"
*CloseUI: *ColorModel
*OpenUI *cupsPrintQuality/Print Quality: PickOne
*OrderDependency: 20 AnySetup *cupsPrintQuality
*DefaultcupsPrintQuality: Normal
*cupsPrintQuality Draft/Economy: "<</cupsInteger1 3>>setpagedevice"
*cupsPrintQuality Normal/Standard: "<</cupsInteger1 4>>setpagedevice"
*cupsPrintQuality High/Best: "<</cupsInteger1 5>>setpagedevice"
*CloseUI: *cupsPrintQuality
*DefaultFont: Courier
*Font Courier: Standard "(002.004S)" Standard ROM
)ppd";

const QString ChoicesQueue = QStringLiteral("bkwybory");

// What the printer was told for one page.
struct PrinterCommands
{
    unsigned tray = 0;
    QString mediaType;
    unsigned dpi = 0;
    int colourSpace = -1;
    unsigned quality = 0;
    bool operator==(const PrinterCommands &) const = default;
};
void PrintTo(const PrinterCommands &c, std::ostream *out)
{
    *out << "tray " << c.tray << ", " << c.mediaType.toStdString() << ", " << c.dpi << " dpi, colour space "
         << c.colourSpace << ", quality " << c.quality;
}

// The page headers of a raster job.
std::vector<PrinterCommands> ReadPrinterCommands(const QString &job)
{
    std::vector<PrinterCommands> pages;
    const int fd = open(job.toLocal8Bit().constData(), O_RDONLY);
    if (fd < 0)
        return pages;
    cups_raster_t *raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
    cups_page_header2_t header;
    while (raster && cupsRasterReadHeader2(raster, &header)) {
        pages.push_back({header.MediaPosition, QString::fromLatin1(header.MediaType), header.HWResolution[0],
                         int(header.cupsColorSpace), header.cupsInteger[1]});
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        for (unsigned y = 0; y < header.cupsHeight; ++y)
            cupsRasterReadPixels(raster, line.data(), header.cupsBytesPerLine);
    }
    cupsRasterClose(raster);
    close(fd);
    return pages;
}

// The options the queue received with the job, as the backend saw them.
QString ReceivedOptions(QString job)
{
    QFile file(job.replace(QStringLiteral(".pdf"), QStringLiteral(".options")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()).trimmed() : QString();
}

// The scheduler with the raster queue of the description above.
struct ChoicesCups
{
    ChoicesCups()
    {
        if (!cups.Problem().isEmpty())
            return;
        QFile file(dir.filePath(QStringLiteral("wybory.ppd")));
        if (file.open(QIODevice::WriteOnly))
            file.write(ChoicesDescription);
        file.close();
        problem = cups.AddQueue(ChoicesQueue, file.fileName());
    }
    QString Problem() const { return cups.Problem().isEmpty() ? problem : cups.Problem(); }
    PrivateCups cups;
    QTemporaryDir dir;
    QString problem;
};

// Each list of the properties window: its items and the one it starts on.
struct ShownList
{
    QStringList items;
    QString current;
};
std::map<QString, ShownList> ListsOf(QDialog &d)
{
    std::map<QString, ShownList> lists;
    for (const QComboBox *list : d.findChildren<QComboBox *>()) {
        ShownList &shown = lists[list->objectName()];
        for (int i = 0; i < list->count(); ++i)
            shown.items << list->itemText(i);
        shown.current = list->currentText();
    }
    return lists;
}

TEST(CupsChoices, EveryChoiceOfTheWindowReachesThePrinterInTheQueuesOwnTerms)
{
    ChoicesCups server;
    if (!server.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << server.Problem().toStdString();
    PrintRoadFixture db;
    db.SetNumberingSetting(1);
    TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100);
    const qint64 first = db.AddPool(1, 2);
    const qint64 second = db.AddPool(3, 4);
    auto dialogs = ScriptedDialogs::Install();
    FakeShell shell;
    QueuePage queue(shell, ChoicesQueue);
    ASSERT_EQ(queue.page.Printer().PrinterName(), ChoicesQueue);

    // The window speaks the description's words and starts where the queue stands: the tray and
    // the media type, which the print system reports no default for, as the printer is set.
    const QString asSet = QStringLiteral("jak ustawiono w drukarce");
    std::map<QString, ShownList> shown;
    queue.ShowProperties(*dialogs, [&shown](QDialog &d) {
        shown = ListsOf(d);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    const std::map<QString, ShownList> expected = {
        {QStringLiteral("media-source"),
         {{asSet, QStringLiteral("Bypass Tray"), QStringLiteral("Upper Drawer"), QStringLiteral("Lower Drawer")},
          asSet}},
        {QStringLiteral("media-type"), {{asSet, QStringLiteral("Office Paper"), QStringLiteral("Card 200 g")}, asSet}},
        {QStringLiteral("print-quality"),
         {{asSet, QStringLiteral("Economy"), QStringLiteral("Standard"), QStringLiteral("Best")},
          QStringLiteral("Standard")}},
        {QStringLiteral("printer-resolution"),
         {{asSet, QStringLiteral("Draft 75"), QStringLiteral("Fine 100")}, QStringLiteral("Fine 100")}},
        {QStringLiteral("print-color-mode"),
         {{asSet, QStringLiteral("Full Colour"), QStringLiteral("Greyscale")}, QStringLiteral("Full Colour")}},
    };
    ASSERT_EQ(shown.size(), expected.size());
    for (const auto &[name, list] : expected) {
        EXPECT_EQ(shown[name].items, list.items) << name.toStdString();
        EXPECT_EQ(shown[name].current, list.current) << name.toStdString();
    }

    // An unchanged OK sends no tray and no media type: the printer takes its own.
    queue.PrintFirstRow(*dialogs);
    EXPECT_TRUE(PrintRoadFixture::Printed(first));
    QStringList jobs = server.cups.Jobs(1);
    ASSERT_EQ(jobs.size(), 1) << server.cups.Log().toStdString();
    const QString unchanged = ReceivedOptions(jobs.front());
    for (const char *name : {"InputSlot", "MediaType", "media-source", "media-type", "media-col"})
        EXPECT_FALSE(unchanged.contains(QLatin1String(name), Qt::CaseInsensitive)) << unchanged.toStdString();
    const PrinterCommands asTheQueueStands{1, QStringLiteral("BkPlain"), 100, CUPS_CSPACE_RGB, 4};
    EXPECT_EQ(ReadPrinterCommands(jobs.front()), std::vector<PrinterCommands>{asTheQueueStands});

    // Every setting changed in the window reaches the printer.
    queue.ShowProperties(*dialogs, [](QDialog &d) {
        const std::pair<const char *, const char *> chosen[] = {{"media-source", "Lower Drawer"},
                                                                {"media-type", "Card 200 g"},
                                                                {"print-quality", "Best"},
                                                                {"printer-resolution", "Draft 75"},
                                                                {"print-color-mode", "Greyscale"}};
        for (const auto &[name, label] : chosen) {
            auto *list = d.findChild<QComboBox *>(QLatin1String(name));
            ASSERT_NE(list, nullptr) << name;
            list->setCurrentIndex(list->findText(QString::fromUtf8(label)));
        }
        QTest::keyClick(&d, Qt::Key_Return);
    });
    queue.PrintFirstRow(*dialogs);
    EXPECT_TRUE(PrintRoadFixture::Printed(second));
    jobs = server.cups.Jobs(2);
    ASSERT_EQ(jobs.size(), 2) << server.cups.Log().toStdString();
    const PrinterCommands changed{2, QStringLiteral("BkHeavy"), 75, CUPS_CSPACE_K, 5};
    EXPECT_EQ(ReadPrinterCommands(jobs.back()), std::vector<PrinterCommands>{changed})
        << ReceivedOptions(jobs.back()).toStdString();

    // A run refused at its start leaves the window with the printer's settings.
    TPrinter &printer = queue.page.Printer();
    UseCupsServer(QByteArrayLiteral("/nonexistent/cups.sock"));
    EXPECT_THROW(printer.BeginDoc(), EPrinterError);
    UseCupsServer(server.cups.Server());
    shown.clear();
    dialogs->AnswerDialog(QStringLiteral("PrinterProperties"), [&shown](QDialog &d) { shown = ListsOf(d); });
    printer.ShowProperties(nullptr);
    EXPECT_EQ(shown.size(), expected.size());
}

TEST(CupsChoices, TheUsersOwnDefaultsForTheQueueComeFirst)
{
    ChoicesCups server;
    if (!server.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << server.Problem().toStdString();
    // The user's defaults (lpoptions) are read from the home folder the print system's library
    // found when a thread first used it: a new thread, with a home of the test's own.
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral(".cups"));
    QFile lpoptions(home.filePath(QStringLiteral(".cups/lpoptions")));
    ASSERT_TRUE(lpoptions.open(QIODevice::WriteOnly));
    lpoptions.write("Dest bkwybory InputSlot=Tray2 colormodel=gray\n");
    lpoptions.close();
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", home.path().toLocal8Bit());
    std::map<QString, QString> defaults;
    std::thread([&defaults] {
        try {
            for (const TPrinterChoice &choice : QueryPrinterChoices(TCupsDestination(ChoicesQueue)))
                defaults[choice.Name] = choice.Default;
        } catch (const EPrinterError &e) {
            ADD_FAILURE() << e.Message().toStdString();
        }
    }).join();
    qputenv("HOME", realHome);
    const std::map<QString, QString> expected = {
        {QStringLiteral("InputSlot"), QStringLiteral("Tray2")},
        {QStringLiteral("MediaType"), QString()},
        {QStringLiteral("cupsPrintQuality"), QStringLiteral("Normal")},
        {QStringLiteral("Resolution"), QStringLiteral("100dpi")},
        {QStringLiteral("ColorModel"), QStringLiteral("Gray")},
    };
    EXPECT_EQ(defaults, expected);
}

TEST(PrintProperties, PropertiesShowTheOrientationTheNextRunPrints)
{
    PrintRoadFixture db;
    auto dialogs = ScriptedDialogs::Install();
    FakeShell shell;
    QueuePage queue(shell, PdfPrinterName());
    TPageWydrukSeryjny &page = queue.page;
    auto shown = [&] {
        QString text;
        dialogs->AnswerDialog(QStringLiteral("PrinterProperties"), [&text](QDialog &d) {
            text = d.findChild<QLabel *>(QStringLiteral("PaperAndOrientation"))->text();
        });
        page.findChild<QPushButton *>(QStringLiteral("BWlasciwosci"))->click();
        return text;
    };
    auto *automatic = page.findChild<QCheckBox *>(QStringLiteral("CBRozmAuto"));
    if (!automatic->isChecked())
        automatic->click();
    EXPECT_EQ(shown(), QStringLiteral("A4, %1").arg(page.Layout().Landscape ? QStringLiteral("pozioma")
                                                                            : QStringLiteral("pionowa")));
    automatic->click();
    page.findChild<QRadioButton *>(QStringLiteral("RBPion"))->click();
    EXPECT_EQ(shown(), QStringLiteral("A4, pionowa"));
    page.findChild<QRadioButton *>(QStringLiteral("RBPoziom"))->click();
    EXPECT_EQ(shown(), QStringLiteral("A4, pozioma"));
}

} // namespace
