// The whole road through the real main window on a fresh folder: a provider, a profile,
// a pool typed in and a pool read from a health-fund file, both printed to a PDF file
// and read back from its text layer and its barcodes.

#include "app/import/bkPoolImport.h"
#include "app/print/bkPageWydrukSeryjny.h"
#include "app/print/bkPrintGrid.h"
#include "app/print/bkSerialPrint.h"
#include "app/profiles/bkPagePulaNumerow.h"
#include "app/shell/bkMain.h"
#include "app/shell/bkPageAbout.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "platform/print/Printer.h"
#include "tests/app/shell/MainWindowFixture.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// 20-digit numbers of one series (2007 format) and 22-digit ones (2012 format).
QString Typed(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("0712345678900000001"), serial);
}
QString Imported(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("010700000100000000008"), serial);
}

using EndToEnd = MainWindowFixture;

} // namespace

TEST_F(EndToEnd, ProviderProfilePoolsAndTheirPrintThroughTheMainWindow)
{
    // 1. A fresh folder: the database is made and the start page shown.
    TFormMain &w = Window();
    w.resize(1100, 800);
    ASSERT_TRUE(QFile::exists(DatabasePath()));
    EXPECT_EQ(CurrentPage(), Child<TPageAbout>(w, "PAbout"));

    const auto edit = [](const QObject &parent, const char *name, const QString &text) {
        Child<QLineEdit>(parent, name)->setText(text);
    };
    const auto click = [](const QObject &parent, const char *name) { Child<QAbstractButton>(parent, name)->click(); };

    // 2. A provider from the main menu's provider list.
    const QString acronym = QStringLiteral("POZ Lipowa");
    m_dialogs->AnswerDialog(
        QStringLiteral("FormSwiadcz"),
        [&](QDialog &list) {
            click(list, "BNowy");
            edit(list, "EdAkronim", acronym);
            edit(list, "EdLinia1", QStringLiteral("Przychodnia „Lipowa”"));
            edit(list, "EdRegon", QStringLiteral("123456785"));
            click(list, "BZapisz");
        },
        false);
    Child<QAction>(w, "wiadczeniodawcy1")->trigger();
    ASSERT_GT(TSwiadcz().IdByAkronim(acronym), 0);

    // 3. A profile of that provider on the profiles page.
    Child<QAction>(w, "APulaNumerow")->trigger();
    ASSERT_EQ(CurrentPage(), Child<TPagePulaNumerow>(w, "PPulaNumerow"));
    const TPagePulaNumerow &profiles = *Child<TPagePulaNumerow>(w, "PPulaNumerow");
    const QString name = QStringLiteral("dr Ewa Nowak");
    click(profiles, "BProfilNowy");
    edit(profiles, "EdProfilNazwa", name);
    edit(profiles, "CBProfilSwiadcz", acronym);
    edit(profiles, "EdProfilDaneId2", QStringLiteral("7654321"));
    click(profiles, "BProfilZapisz");
    ASSERT_EQ(Child<QTableView>(profiles, "GProfil")->model()->rowCount(), 1);
    const qint64 profile = TProfil().IdByName(name);
    ASSERT_GT(profile, 0);

    // 4. A pool typed in on the profile's pool tab.
    Child<QTabWidget>(profiles, "PCProfil")->setCurrentIndex(1);
    m_dialogs->AnswerDialog(QStringLiteral("FormAddPool"), [&](QDialog &add) {
        edit(add, "EdStarting", Typed(1));
        edit(add, "EdEnding", Typed(6));
        edit(add, "EditOpis", QStringLiteral("gabinet 2"));
        click(add, "BOk");
    });
    click(profiles, "BPulaDodaj");
    QTableView *pools = Child<QTableView>(profiles, "GPula");
    ASSERT_EQ(pools->model()->rowCount(), 1);
    EXPECT_EQ(pools->model()->index(0, 2).data().toString(), QStringLiteral("6"));

    // 5. A pool of the same prescriber (by the number of the right to practise) from a file.
    const QString file = m_dir.filePath(QStringLiteral("pule.xml"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<komunikat typ=\"NR_REC\">\n"
                                 "<swiadczeniodawca nazwa=\"Przychodnia Lipowa\" ulica=\"Lipowa\" nr-domu=\"3\" "
                                 "miejscowosc=\"Łódź\" kod-poczt=\"90-001\" regon=\"123456785\">\n"
                                 "<osoba_upr nr-prawa=\"7654321\" nazwisko=\"Nowak\" imiona=\"Ewa\">\n"
                                 "<zakres_numerow nr-pocz=\"%1\" nr-konc=\"%2\"/>\n"
                                 "</osoba_upr>\n</swiadczeniodawca>\n</komunikat>\n")
                      .arg(Imported(100), Imported(105))
                      .toUtf8());
    }
    m_dialogs->AnswerFile(file);
    m_dialogs->AnswerDialog(QStringLiteral("FormPulaImportXml"), [&](QDialog &import) {
        const QAbstractItemModel &grid = *Child<QTableView>(import, "GridPule")->model();
        ASSERT_EQ(grid.rowCount(), 1);
        EXPECT_EQ(grid.index(0, 5).data().toString(), name);
        EXPECT_EQ(grid.index(0, 6).data().toString(), acronym);
        click(import, "BImport");
    });
    m_dialogs->Answer(mbOK); // the summary
    Child<QAction>(w, "APulaPobierzXMZ")->trigger();
    ASSERT_EQ(m_dialogs->Messages().size(), 1u);
    EXPECT_EQ(m_dialogs->Messages()[0].request.text, PoolImportSummaryText({1, 6}));
    EXPECT_EQ(pools->model()->rowCount(), 2);
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("SELECT count(*) FROM data_203")).toInt(),
              1); // no second provider

    // 6. Both pools printed to a PDF file from the print page.
    Child<QAction>(w, "AWydrukSeryjny")->trigger();
    ASSERT_EQ(CurrentPage(), Child<TPageWydrukSeryjny>(w, "PWydrukSeryjny"));
    const TPageWydrukSeryjny &print = *Child<TPageWydrukSeryjny>(w, "PWydrukSeryjny");
    QComboBox *printers = Child<QComboBox>(print, "CBNazwaDrukarki");
    const int pdfPrinter = printers->findText(PdfPrinterName());
    ASSERT_GE(pdfPrinter, 0);
    printers->setCurrentIndex(pdfPrinter);
    emit printers->activated(pdfPrinter);
    // Without title sheets each number shows on its blank only.
    QCheckBox *titleSheets = Child<QCheckBox>(print, "CBTytul");
    ASSERT_TRUE(titleSheets->isChecked());
    titleSheets->click();
    QTableView *grid = Child<QTableView>(print, "GSpecPula");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        const QRect cell = grid->visualRect(grid->model()->index(row, colWybor));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    ASSERT_EQ(print.Grid().SelectedCount(), 2);
    const QString pdf = m_dir.filePath(QStringLiteral("druk.pdf"));
    m_dialogs->Clear();
    m_dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    m_dialogs->AnswerFile(pdf);
    m_dialogs->Answer(mbYes);
    click(print, "BRozmDrukuj");
    ASSERT_EQ(m_dialogs->Messages().size(), 1u);
    EXPECT_EQ(m_dialogs->Messages()[0].request.text, SPrintConfirm.toString());

    // 7. Every number once in the text and in the bars; the pools printed and off the grid.
    QStringList numbers;
    for (std::int64_t serial = 1; serial <= 6; ++serial)
        numbers << Typed(serial) << Imported(99 + serial);
    ExpectEachOnce(ReadPrintedNumbers(pdf), numbers);
    EXPECT_TRUE(RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("Przychodnia „Lipowa”")));
    EXPECT_EQ(Connection()
                  .SelectValue(QStringLiteral("SELECT count(*) FROM data_201 WHERE printed AND timePrint IS NOT NULL "
                                              "AND idProfil=?"),
                               {profile})
                  .toInt(),
              2);
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(m_dialogs->DialogsShown(),
              (QStringList{QStringLiteral("FormSwiadcz"), QStringLiteral("FormAddPool"),
                           QStringLiteral("FormPulaImportXml"), QStringLiteral("FormDrukowanie")}));
}
