#include "app/common/bkMainShell.h"
#include "app/print/bkPageWydrukSeryjny.h"
#include "app/print/bkPrintArrangement.h"
#include "engine/drawing/bkPreview.h"
#include "engine/records/bkDB.h"
#include "tests/support/PageFixture.h"
#include "tests/support/PrintRoadFixture.h"
#include "tests/support/PrivateCups.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TimeZone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The shell of the page: afterRun, when set, runs as a print run clears its progress (after
// the sheets, before the question).
class PageShell : public FakeShell
{
public:
    void PrintProgress(int current, int total) override
    {
        FakeShell::PrintProgress(current, total);
        if (current == 0 && total == 0 && afterRun)
            afterRun();
    }
    std::function<void()> afterRun;
};

// The page in a window of its own, with the test's PDF printer, shown.
class PrintPage : public PageFixture<TPageWydrukSeryjny, PageShell>
{
protected:
    PrintPage() { TIniFile().WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 100); }
    void Show(QSize size = QSize(1000, 760))
    {
        MakePage(size).UsePrinter(TPrinter::CreatePdf(QString(), 150));
        page->CreatePreview();
        ShowPage();
        page->PageShown();
    }
    QTableView *Grid() { return Child<QTableView>("GSpecPula"); }
    void ClickCell(int row, int column)
    {
        QTableView *view = Grid();
        const QRect cell = view->visualRect(view->model()->index(row, column));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QString Cell(int row, int column) { return Grid()->model()->index(row, column).data().toString(); }
    // The most blanks the preview's page holds as it is turned now.
    int MostThatFit()
    {
        TBKPreview &preview = *page->Preview();
        const int count = preview.LiczbaRecept();
        preview.SetLiczbaRecept(-1);
        const int most = preview.MaxNum();
        preview.SetLiczbaRecept(count);
        return most;
    }

    PrintRoadFixture db;
};

TEST_F(PrintPage, ShowingReadsPrinterPaperAndFillsTheGrid)
{
    const qint64 pool = db.AddPool(1, 100);
    Show();
    // PAPIERFORMAT missing: "A4" written and chosen.
    EXPECT_EQ(TIniFile().ReadString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), QString()),
              QStringLiteral("A4"));
    EXPECT_EQ(Child<QComboBox>("CBPaperNames")->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(Child<QComboBox>("CBNazwaDrukarki")->currentText(), PdfPrinterName());
    EXPECT_EQ(page->Preview()->Sheet().PageRect(), (TRect{0, 0, 210, 297}));
    // Automatic arrangement: the manual controls are off and the count is the most that fit.
    QSpinBox *count = Child<QSpinBox>("EdRozmLiczba");
    EXPECT_FALSE(count->isEnabled());
    EXPECT_FALSE(Child<QToolButton>("BRozmUpperLeft")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("RBPion")->isEnabled());
    EXPECT_GT(count->value(), 0);
    EXPECT_EQ(count->value(), MostThatFit());
    EXPECT_EQ(count->maximum(), count->value());

    ASSERT_EQ(Grid()->model()->rowCount(), 1);
    EXPECT_EQ(page->Grid().Row(0).Id, pool);
    EXPECT_EQ(Cell(0, colIle), QStringLiteral("100"));
    EXPECT_EQ(Child<QLabel>("LLiczbaPul")->text(), QStringLiteral("liczba wybranych do druku pul: 0/1"));
    EXPECT_FALSE(Child<QPushButton>("BRozmDrukuj")->isEnabled());

    ClickCell(0, colWybor);
    EXPECT_TRUE(Child<QPushButton>("BRozmDrukuj")->isEnabled());
    EXPECT_EQ(Child<QLabel>("LLiczbaPul")->text(), QStringLiteral("liczba wybranych do druku pul: 1/1"));
    EXPECT_EQ(Child<QLabel>("LStosRazem")->text(),
              TotalsText(page->Grid().CountTotalSheets(true, true, page->PerSheet())));
    ClickCell(0, colStosOn);
    EXPECT_EQ(Cell(0, colStos), QStringLiteral("-"));
}

TEST_F(PrintPage, UnknownPaperSortingAndKeys)
{
    TIniFile().WriteString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), QStringLiteral("Tabloid"));
    const qint64 late = db.AddPool(501, 510);
    const qint64 early = db.AddPool(1, 10);
    Show();
    // A paper the printer does not list: the list shows the printer's own, which is printed;
    // after a change of printer the first one.
    QComboBox *papers = Child<QComboBox>("CBPaperNames");
    EXPECT_EQ(papers->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(page->Printer().PaperName(), QStringLiteral("A4"));
    page->CBNazwaDrukarkiChange();
    EXPECT_EQ(papers->currentIndex(), 0);
    EXPECT_EQ(page->Printer().PaperName(), papers->currentText());

    // Titles of query columns sort the grid, either way; computed columns do not.
    page->GSpecPulaTitleClick(colStart);
    EXPECT_EQ(page->Grid().Row(0).Id, early);
    page->GSpecPulaTitleClick(colStart);
    EXPECT_EQ(page->Grid().Row(0).Id, late);
    page->GSpecPulaTitleClick(colIle);
    EXPECT_EQ(page->Grid().Row(0).Id, late);

    // Space and Enter on a row select it as a click in the first column does.
    Grid()->setFocus();
    Grid()->setCurrentIndex(Grid()->model()->index(1, colProfil));
    QTest::keyClick(Grid(), Qt::Key_Space);
    EXPECT_TRUE(page->Grid().Row(1).Selected);
    EXPECT_EQ(page->Grid().SelectedCount(), 1);
    QTest::keyClick(Grid(), Qt::Key_Return);
    EXPECT_FALSE(page->Grid().Row(1).Selected);

    // F2 opens the stack dialog and Enter saves it on its press; its release then reaches the
    // grid, which took no press of it: the row stays as it was, selected or not.
    for (const bool selected : {false, true}) {
        dialogs->AnswerDialog(QStringLiteral("FormDrukZakres"), [](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("Edwstosie"))->setText(QStringLiteral("1"));
            QTest::keyPress(&d, Qt::Key_Return);
            EXPECT_EQ(d.result(), QDialog::Accepted);
        });
        QTest::keyPress(Grid(), Qt::Key_F2);
        QTest::keyRelease(Grid(), Qt::Key_Return);
        QTest::keyRelease(Grid(), Qt::Key_F2);
        EXPECT_EQ(page->Grid().Row(1).Stos, 1) << selected;
        EXPECT_EQ(page->Grid().Row(1).Selected, selected);
        QTest::keyClick(Grid(), Qt::Key_Enter);
        EXPECT_EQ(page->Grid().Row(1).Selected, !selected);
    }
    EXPECT_EQ(dialogs->DialogsShown().size(), 2);
}

TEST_F(PrintPage, TitlesAndCellsOfTheGridShowWhole)
{
    db.AddPool(1, 100, -1, QStringLiteral("opis puli, który jest dłuższy niż kolumna"));
    db.AddPool(9000000000, 9000000001);
    Show();
    QTableView *view = Grid();
    QHeaderView *header = view->horizontalHeader();
    // Before and after a title click shows the sort indicator.
    for (const bool sorted : {false, true}) {
        if (sorted)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(colTimeImport) + 5, header->height() / 2));
        ASSERT_EQ(header->isSortIndicatorShown(), sorted);
        for (int c = 0; c < colCount; ++c) {
            EXPECT_GE(view->columnWidth(c), static_cast<QAbstractItemView *>(view)->sizeHintForColumn(c))
                << c << (sorted ? " sorted" : "");
            EXPECT_GE(view->columnWidth(c), header->sectionSizeHint(c)) << c << (sorted ? " sorted" : "");
        }
    }
}

TEST_F(PrintPage, EveryChangeOfTheArrangementResetsTheStacks)
{
    db.AddPool(1, 100);
    Show();
    Child<QCheckBox>("CBRozmAuto")->click();
    QSpinBox *count = Child<QSpinBox>("EdRozmLiczba");
    ASSERT_TRUE(count->isEnabled());
    // Typing is off; the arrows step the count.
    count->setFocus();
    while (count->value() > 1)
        QTest::keyClick(count, Qt::Key_Down);
    QTest::keyClicks(count, QStringLiteral("7"));
    EXPECT_EQ(page->Preview()->LiczbaRecept(), 1);
    EXPECT_EQ(page->Grid().Row(0).Stos, 100);

    // The stack dialog gives the row a position list and a height.
    Grid()->setCurrentIndex(Grid()->model()->index(0, colProfil));
    dialogs->AnswerDialog(QStringLiteral("FormDrukZakres"), [](QDialog &d) {
        auto *edit = d.findChild<QLineEdit *>(QStringLiteral("Edwstosie"));
        edit->setText(QStringLiteral("40"));
        QTest::keyClick(&d, Qt::Key_Return);
    });
    QTest::keyClick(Grid(), Qt::Key_F2);
    EXPECT_EQ(page->Grid().Row(0).Stos, 40);
    EXPECT_EQ(page->Grid().Row(0).ListaPol, QStringLiteral("1"));

    // Each of these controls sets the row back to all positions and all its sheets.
    const char *controls[] = {"BRozmUpperLeft", "BRozmHoriz", "RBPoziom", "RBPion", "CBKreski"};
    for (const char *name : controls) {
        page->findChild<QWidget *>(QStringLiteral("EdRozmLiczba"));
        dialogs->AnswerDialog(QStringLiteral("FormDrukZakres"), [](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("Edwstosie"))->setText(QStringLiteral("7"));
            QTest::keyClick(&d, Qt::Key_Return);
        });
        QTest::keyClick(Grid(), Qt::Key_F2);
        ASSERT_EQ(page->Grid().Row(0).Stos, 7) << name;
        QWidget *control = page->findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
        const int perSheet = page->PerSheet();
        EXPECT_EQ(page->Grid().Row(0).Stos, SheetsForCount(100, perSheet)) << name;
        EXPECT_EQ(page->Grid().Row(0).ListaPol, QString()) << name;
        // Never more blanks than the page holds.
        EXPECT_LE(perSheet, MostThatFit()) << name;
    }
    std::uint8_t h = 9;
    std::uint8_t v = 9;
    page->AlignmentFromButtons(h, v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
}

TEST_F(PrintPage, StackDialogOffersThePositionsAfterTheNumberingModeChanged)
{
    db.AddPool(1, 100);
    // The page was shown in one numbering mode, the schemes page then switched to the other.
    for (const auto &[before, after] : {std::pair{1, 0}, std::pair{0, 1}}) {
        db.SetNumberingSetting(before);
        Show();
        db.SetNumberingSetting(after);
        const int perSheet = page->PerSheet();
        ASSERT_GT(perSheet, 1);
        int boxes = -1;
        dialogs->AnswerDialog(QStringLiteral("FormDrukZakres"), [&boxes](QDialog &d) {
            boxes = int(d.findChild<QWidget *>(QStringLiteral("PanelSloty"))->findChildren<QCheckBox *>().size());
            d.findChild<QLineEdit *>(QStringLiteral("Edwstosie"))->setText(QStringLiteral("3"));
            QTest::keyClick(&d, Qt::Key_Return);
        });
        Grid()->setCurrentIndex(Grid()->model()->index(0, colProfil));
        QTest::keyClick(Grid(), Qt::Key_F2);
        EXPECT_EQ(boxes, perSheet) << "mode " << before << " then " << after;
        EXPECT_EQ(page->Grid().Row(0).Stos, 3) << "mode " << before << " then " << after;
    }
}

TEST_F(PrintPage, ThePaperListedIsThePaperPrintedAndThePropertiesCannotChangeIt)
{
    Show();
    const int onA4 = Child<QSpinBox>("EdRozmLiczba")->value();
    QComboBox *papers = Child<QComboBox>("CBPaperNames");
    papers->setCurrentIndex(papers->findText(QStringLiteral("A3")));
    page->CBPaperNamesChange();
    EXPECT_EQ(page->Printer().PaperName(), QStringLiteral("A3"));
    EXPECT_EQ(page->Preview()->Sheet().PageRect(), (TRect{0, 0, 297, 420}));
    EXPECT_EQ(page->Layout().PaperName, QStringLiteral("A3"));
    EXPECT_GT(Child<QSpinBox>("EdRozmLiczba")->value(), onA4);
    EXPECT_EQ(Child<QSpinBox>("EdRozmLiczba")->value(), MostThatFit());

    // The PDF file's properties show its paper and offer nothing to set; Enter is OK.
    bool shown = false;
    dialogs->AnswerDialog(QStringLiteral("PrinterProperties"), [&shown](QDialog &d) {
        shown = true;
        EXPECT_EQ(d.findChildren<QComboBox *>().size(), 0);
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("PaperAndOrientation"))->text(), QStringLiteral("A3, pionowa"));
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    Child<QPushButton>("BWlasciwosci")->click();
    EXPECT_TRUE(shown);
    EXPECT_EQ(page->Printer().PaperName(), QStringLiteral("A3"));
    EXPECT_EQ(page->Preview()->Sheet().PageRect(), (TRect{0, 0, 297, 420}));
}

TEST_F(PrintPage, ExpandingTheBoxes)
{
    Show();
    QWidget *poolBox = Child<QWidget>("GBRozmPula");
    QWidget *previewBox = Child<QWidget>("GroupPreview");
    const int normal = poolBox->height();
    Child<QToolButton>("SBPulaDown")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->PoolGridExpanded());
    EXPECT_FALSE(previewBox->isVisible());
    EXPECT_GT(poolBox->height(), normal);
    Child<QToolButton>("SBPulaUp")->click();
    EXPECT_TRUE(previewBox->isVisible());

    const int previewWidth = page->Preview()->width();
    Child<QToolButton>("SBPrevUp")->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(page->PreviewExpanded());
    EXPECT_FALSE(poolBox->isVisible());
    EXPECT_GT(page->Preview()->width(), previewWidth);
    Child<QToolButton>("SBprevDown")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(page->Preview()->width(), previewWidth);
}

TEST_F(PrintPage, AReloadThatFailsAfterTheMarkingLeavesNothingPrintable)
{
    db.SetNumberingSetting(1);
    const qint64 pool = db.AddPool(1, 4);
    db.AddPool(501, 502);
    Show();
    ClickCell(page->Grid().FindRow(pool), colWybor);
    // Once the sheets are out, the grid's query can no longer be read (a column it reads is
    // renamed); the pool itself is marked as before.
    shell.afterRun = [] { Connection().Exec(QStringLiteral("alter table data_203 rename column akronim to skrot")); };
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->AnswerFile(db.Dir() + QStringLiteral("/druk.pdf"));
    dialogs->Answer(mbYes);
    dialogs->Answer(mbOK);
    Child<QPushButton>("BRozmDrukuj")->click();
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    // No row is left to be chosen and printed again; the operator is told why.
    EXPECT_EQ(Grid()->model()->rowCount(), 0);
    EXPECT_FALSE(Child<QPushButton>("BRozmDrukuj")->isEnabled());
    EXPECT_EQ(Child<QLabel>("LLiczbaPul")->text(), QStringLiteral("liczba wybranych do druku pul: 0/0"));
    ASSERT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(dialogs->Messages()[1].request.caption, ApplicationTitle());
    EXPECT_TRUE(dialogs->Messages()[1].request.text.startsWith(
        QStringLiteral("Pule zostały oznaczone jako wydrukowane, ale listy pul do druku nie można wczytać ponownie:")));
    EXPECT_TRUE(dialogs->Messages()[1].request.text.contains(QStringLiteral("akronim")));
}

TEST_F(PrintPage, AReadThatFailsLeavesNothingListedAndLocksPrinting)
{
    const qint64 pool = db.AddPool(1, 4);
    Show();
    // Any read of the grid: the page shown again, a title click, a reload after other pages
    // stored pools.
    const struct
    {
        const char *what;
        std::function<void()> read;
    } reads[] = {
        {"showing the page", [this] { page->PageShown(); }},
        {"a title click",
         [this] {
             QHeaderView *header = Grid()->horizontalHeader();
             QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                               QPoint(header->sectionViewportPosition(colStart) + 5, header->height() / 2));
         }},
        {"a reload", [this] { page->LoadPrintGrid(); }},
    };
    for (const auto &r : reads) {
        ASSERT_EQ(Grid()->model()->rowCount(), 1) << r.what;
        ClickCell(0, colWybor);
        ASSERT_TRUE(Child<QPushButton>("BRozmDrukuj")->isEnabled()) << r.what;
        // The pool was printed meanwhile, and the grid's query can no longer be read (a column
        // it reads is renamed).
        Connection().Exec(QStringLiteral("update data_201 set printed=true where id=?"), {pool});
        Connection().Exec(QStringLiteral("alter table data_203 rename column akronim to skrot"));
        dialogs->Answer(mbOK);
        const std::size_t shown = dialogs->Messages().size();
        r.read();
        EXPECT_EQ(Grid()->model()->rowCount(), 0) << r.what;
        EXPECT_EQ(page->Grid().SelectedCount(), 0) << r.what;
        EXPECT_FALSE(Child<QPushButton>("BRozmDrukuj")->isEnabled()) << r.what;
        EXPECT_EQ(Child<QLabel>("LLiczbaPul")->text(), QStringLiteral("liczba wybranych do druku pul: 0/0")) << r.what;
        ASSERT_EQ(dialogs->Messages().size(), shown + 1) << r.what;
        EXPECT_EQ(dialogs->Messages().back().request.caption, ApplicationTitle()) << r.what;
        EXPECT_TRUE(dialogs->Messages().back().request.text.contains(QStringLiteral("akronim"))) << r.what;
        // Read again once the query can be read.
        Connection().Exec(QStringLiteral("alter table data_203 rename column skrot to akronim"));
        Connection().Exec(QStringLiteral("update data_201 set printed=false where id=?"), {pool});
        page->LoadPrintGrid();
    }
}

TEST_F(PrintPage, StoredPoolsTheEntryCheckRefusesAreFlaggedAndTheOthersPrint)
{
    db.SetNumberingSetting(1);
    const qint64 pool = db.AddPool(1, 6);
    // A start with a wrong check digit.
    const qint64 wrongDigit = db.AddPool(101, 106);
    QString start = PrintRoadFixture::Number(1, 101);
    start.back() = QChar(u'0' + (start.back().digitValue() + 1) % 10);
    Connection().Exec(QStringLiteral("update data_201 set start=? where id=?"), {start, wrongDigit});
    Show();
    ASSERT_EQ(Grid()->model()->rowCount(), 2);
    EXPECT_EQ(Cell(page->Grid().FindRow(wrongDigit), colWybor), QStringLiteral("!"));
    for (int row = 0; row < 2; ++row)
        ClickCell(row, colWybor);
    ASSERT_EQ(page->Grid().SelectedCount(), 1);
    EXPECT_TRUE(page->Grid().Row(page->Grid().FindRow(pool)).Selected);
    Child<QCheckBox>("CBTytul")->click(); // no title sheet: the blanks alone
    const QString pdf = db.Dir() + QStringLiteral("/druk.pdf");
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->AnswerFile(pdf);
    dialogs->Answer(mbYes);
    Child<QPushButton>("BRozmDrukuj")->click();
    ExpectEachOnce(ReadPrintedNumbers(pdf), PrintRoadFixture::Numbers(1, 1, 6));
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    EXPECT_FALSE(PrintRoadFixture::Printed(wrongDigit));
    ASSERT_EQ(Grid()->model()->rowCount(), 1);
}

TEST_F(PrintPage, IdsPastThirtyTwoBitsPrintAndAreMarked)
{
    db.SetNumberingSetting(1);
    // The provider, the doctor and a pool moved past 32 bits; a pool stored after it follows.
    constexpr qint64 provider = 6000000000, doctor = 5000000000, moved = 3000000000;
    Connection().Exec(QStringLiteral("update data_203 set id=? where id=?"), {provider, db.ProviderId});
    Connection().Exec(QStringLiteral("update data_202 set id=?, idSwiadcz=? where id=?"),
                      {doctor, provider, db.DoctorId});
    Connection().Exec(QStringLiteral("update data_201 set id=? where id=?"), {moved, db.AddPool(1, 6, doctor)});
    const qint64 next = db.AddPool(11, 16, doctor);
    ASSERT_EQ(next, moved + 1);
    Show();
    ASSERT_EQ(Grid()->model()->rowCount(), 2);
    for (int row = 0; row < 2; ++row) {
        EXPECT_EQ(Cell(row, colWybor), QString()) << row; // not flagged
        ClickCell(row, colWybor);
    }
    ASSERT_EQ(page->Grid().SelectedCount(), 2);
    Child<QCheckBox>("CBTytul")->click();
    const QString pdf = db.Dir() + QStringLiteral("/druk.pdf");
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->AnswerFile(pdf);
    dialogs->Answer(mbYes);
    Child<QPushButton>("BRozmDrukuj")->click();
    ExpectEachOnce(ReadPrintedNumbers(pdf), PrintRoadFixture::Numbers(1, 1, 6) + PrintRoadFixture::Numbers(1, 11, 16));
    EXPECT_TRUE(PrintRoadFixture::Printed(moved));
    EXPECT_TRUE(PrintRoadFixture::Printed(next));
    EXPECT_EQ(Grid()->model()->rowCount(), 0);
}

TEST_F(PrintPage, PrintingFromTheButtonMarksThePoolAndItLeavesTheGrid)
{
    const ScopedTimeZone zone("Europe/Warsaw");
    db.SetNumberingSetting(1);
    const qint64 pool = db.AddPool(1, 6, -1, QStringLiteral("pierwsza"));
    const qint64 other = db.AddPool(501, 502);
    // Imported in the hour the clock skips here (written under another time zone).
    const auto storedTime = [pool] {
        QSqlQuery query = Connection().Run(QStringLiteral("select timeImport from data_201 where id=?"), {pool});
        return query.next() ? query.value(0).toString() : QString();
    };
    Connection().Exec(QStringLiteral("update data_201 set timeImport='2024-03-31 02:30:00.000' where id=?"), {pool});
    Show();
    ASSERT_EQ(Grid()->model()->rowCount(), 2);
    EXPECT_EQ(Cell(page->Grid().FindRow(pool), colTimeImport), QStringLiteral("2024-03-31 02:30:00"));
    ClickCell(page->Grid().FindRow(pool), colWybor);
    const QString pdf = db.Dir() + QStringLiteral("/druk.pdf");
    int total = 0;
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"), [this, &total](QDialog &d) {
        total = d.findChild<QLabel *>(QStringLiteral("LLiczbaArkuszy"))->text().toInt();
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("LRozmiar"))->text(), QStringLiteral("A4"));
        // While the run is under way the page takes no other command, the preview's included.
        for (const char *name : {"BRozmDrukuj", "GSpecPula", "SBPrevUp", "SBPrevTitle", "SBPrevRecepta"})
            EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
    });
    dialogs->AnswerFile(pdf);
    dialogs->Answer(mbYes);
    Child<QPushButton>("BRozmDrukuj")->click();
    EXPECT_TRUE(shell.runningSeen);
    EXPECT_FALSE(shell.running);
    EXPECT_EQ(PdfPageCount(pdf), total);
    ASSERT_FALSE(shell.progress.empty());
    EXPECT_EQ(shell.progress.back(), (std::pair<int, int>{0, 0}));
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    EXPECT_EQ(storedTime(), QStringLiteral("2024-03-31 02:30:00.000")); // the marking keeps it
    EXPECT_FALSE(PrintRoadFixture::Printed(other));
    ASSERT_EQ(Grid()->model()->rowCount(), 1);
    EXPECT_EQ(page->Grid().Row(0).Id, other);
    EXPECT_FALSE(Child<QPushButton>("BRozmDrukuj")->isEnabled());
    EXPECT_EQ(Child<QLabel>("LLiczbaPul")->text(), QStringLiteral("liczba wybranych do druku pul: 0/1"));
}

} // namespace

namespace {

TEST_F(PrintPage, FlaggedPoolsAndTheTitleSheetPreview)
{
    const qint64 orphan = db.AddPool(1, 10);
    Connection().Exec(QStringLiteral("update data_201 set idProfil=9999 where id=%1").arg(orphan));
    Show();
    ASSERT_EQ(Grid()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, colWybor), QStringLiteral("!"));
    ClickCell(0, colProfil);
    ClickCell(0, colWybor); // no selection, no message
    EXPECT_EQ(page->Grid().SelectedCount(), 0);
    EXPECT_FALSE(Child<QPushButton>("BRozmDrukuj")->isEnabled());

    Child<QToolButton>("SBPrevTitle")->click();
    EXPECT_EQ(page->Preview()->ShowTitleSheet(), 1);
    EXPECT_FALSE(Child<QToolButton>("SBPrevTitle")->isVisible());
    EXPECT_TRUE(Child<QToolButton>("SBPrevRecepta")->isVisible());
    Child<QToolButton>("SBPrevRecepta")->click();
    EXPECT_EQ(page->Preview()->ShowTitleSheet(), 0);
    EXPECT_TRUE(dialogs->Messages().empty());
}

} // namespace

namespace {

TEST_F(PrintPage, AnErrorInAHandlerIsShownAndThePreviewPaintsOn)
{
    db.AddPool(1, 100);
    Show();
    // A printer that gives no resolution fails the measuring inside a bracket of changes.
    page->UsePrinter(TPrinter::CreatePdf(QString(), 0));
    dialogs->Answer(mbOK);
    Child<QCheckBox>("CBKreski")->click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.caption, ApplicationTitle());
    EXPECT_TRUE(dialogs->Messages()[0].request.text.contains(QStringLiteral("rozdzielczości")));
    EXPECT_TRUE(page->Preview()->Painting());

    // The next change paints again.
    page->UsePrinter(TPrinter::CreatePdf(QString(), 150));
    Child<QCheckBox>("CBKreski")->click();
    EXPECT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_TRUE(page->Preview()->Painting());
}

} // namespace

namespace {

TEST_F(PrintPage, ABlankThePrinterCutsIsNamedInThePreviewBoxAndAskedAboutBeforeTheRun)
{
    PrivateCups cups;
    if (!cups.Problem().isEmpty())
        GTEST_SKIP() << "no private CUPS scheduler: " << cups.Problem().toStdString();
    db.SetNumberingSetting(1);
    const qint64 pool = db.AddPool(1, 6);
    const qint64 other = db.AddPool(501, 506);
    Show(QSize(690, 560)); // as in the main window at its first size
    QLabel *warning = Child<QLabel>("LPozaObszarem");
    QComboBox *printers = Child<QComboBox>("CBNazwaDrukarki");
    // The note comes and goes inside the preview box, below the sheet: nothing else moves.
    const auto grid = [this] {
        QCoreApplication::processEvents(); // the layout as shown
        return QRect(Grid()->mapTo(page.get(), QPoint()), Grid()->size());
    };
    const QRect gridAtFirst = grid();
    const auto noteInPreviewBox = [&] {
        const QWidget *box = Child<QWidget>("GroupPreview");
        EXPECT_EQ(warning->parentWidget(), box);
        EXPECT_TRUE(box->rect().contains(warning->geometry()));
        EXPECT_GE(warning->height(), warning->heightForWidth(warning->width()));
        EXPECT_LE(page->Preview()->geometry().bottom(), warning->geometry().top());
        EXPECT_EQ(grid(), gridAtFirst);
    };
    // The PDF file has no margins: three blanks side by side fill the turned page whole.
    EXPECT_FALSE(warning->isVisible());

    // The queue's stock description keeps 12.7 mm at the top and bottom: every 210 mm blank is cut.
    printers->setCurrentIndex(printers->findText(QueueName));
    page->CBNazwaDrukarkiChange();
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), PrintableAreaWarning({0, 1, 2}));
    noteInPreviewBox();
    // Upright, one centred blank stands clear; two leave 6 mm at the sides, within its 6.35 mm strips.
    Child<QCheckBox>("CBRozmAuto")->click();
    Child<QRadioButton>("RBPion")->click();
    Child<QSpinBox>("EdRozmLiczba")->setValue(1);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(grid(), gridAtFirst);
    Child<QSpinBox>("EdRozmLiczba")->setValue(2);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->text(), PrintableAreaWarning({0, 1}));
    noteInPreviewBox();

    // "Drukuj" asks first; No goes back with nothing else asked, printed or marked.
    ClickCell(page->Grid().FindRow(pool), colWybor);
    dialogs->Answer(mbNo);
    Child<QPushButton>("BRozmDrukuj")->click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    const MessageRequest &question = dialogs->Messages()[0].request;
    EXPECT_EQ(question.caption, QStringLiteral("Pytanie"));
    EXPECT_EQ(question.buttons, mbYesNo);
    EXPECT_EQ(question.text, PrintableAreaWarning({0, 1}) + QStringLiteral("\rCzy mimo to drukować?"));
    EXPECT_TRUE(dialogs->DialogsShown().isEmpty());
    EXPECT_FALSE(shell.runningSeen);
    EXPECT_FALSE(PrintRoadFixture::Printed(pool));
    EXPECT_TRUE(cups.Jobs(1, 300).isEmpty());
    EXPECT_TRUE(Child<QPushButton>("BRozmDrukuj")->isEnabled());

    // Yes prints the sheets as laid out.
    dialogs->Answer(mbYes);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->Answer(mbYes);
    Child<QPushButton>("BRozmDrukuj")->click();
    EXPECT_TRUE(PrintRoadFixture::Printed(pool));
    EXPECT_EQ(cups.Jobs(1).size(), 1);

    // The PDF entry never warns nor asks: the run's own question is the only one.
    printers->setCurrentIndex(printers->findText(PdfPrinterName()));
    page->CBNazwaDrukarkiChange();
    EXPECT_FALSE(warning->isVisible());
    dialogs->Clear();
    ClickCell(page->Grid().FindRow(other), colWybor);
    dialogs->AnswerDialog(QStringLiteral("FormDrukowanie"));
    dialogs->AnswerFile(db.Dir() + QStringLiteral("/druk.pdf"));
    dialogs->Answer(mbYes);
    Child<QPushButton>("BRozmDrukuj")->click();
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.text, SPrintConfirm.toString());
    EXPECT_TRUE(PrintRoadFixture::Printed(other));
}

} // namespace
