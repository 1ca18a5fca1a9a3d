/*
 * Tests the provider list window TFormSwiadcz against a temporary database, with dialogs scripted
 * so that each message is recorded and answered from a queue. The tests cover opening on an
 * acronym, the branch symbol list, the bold and italic line switches, new-provider mode, the
 * question about unsaved edits, a row deleted behind the form, closing, deleting the last
 * provider, unreadable logos and search. Form shows the window and finds its controls by object
 * name. Results are checked through the messages shown and through providers loaded fresh from the
 * database.
 */
#include "app/providers/bkListaSwiadcz.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "tests/support/FindChild.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A new object is loaded rather than the shared TSwiadcz::Instance(), so the checks see the stored
// row and not the form's copy.
std::unique_ptr<TSwiadcz> Stored(qint64 id)
{
    auto provider = std::make_unique<TSwiadcz>();
    provider->Load(id);
    return provider;
}

// The window shown (which opens its list) with the controls the tests use.
struct Form
{
    TFormSwiadcz form;
    explicit Form(const QString &akronim = {}) : form(nullptr, true, akronim) { form.show(); }
    QLineEdit *Edit(const char *name) const { return Child<QLineEdit>(form, name); }
    QPushButton *Button(const char *name) const { return Child<QPushButton>(form, name); }
    QTableView *Grid() const { return Child<QTableView>(form, "Grid"); }
    // Moving the current index in column 0 is what the form treats as the operator picking that
    // provider.
    void ClickRow(int row) const { Grid()->setCurrentIndex(Grid()->model()->index(row, 0)); }
    // Chooses an item as the operator does.
    void Choose(const char *combo, int index) const
    {
        auto *box = Child<QComboBox>(form, combo);
        box->setCurrentIndex(index);
        // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the test
        // emits it so the form reacts as it would to a click.
        emit box->activated(index);
    }
};

} // namespace

// The acronym is matched regardless of case, Polish letters included: "ŁOMŻA" opens on "Łomża". An
// acronym that matches nothing falls back to the first row.
TEST(ListaSwiadcz, OpensOnTheGivenAcronymAndKeepsBranchSymbols)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    AddProvider(QStringLiteral("Alfa"), QStringLiteral("06"));
    const qint64 beta = AddProvider(QStringLiteral("Łomża"), QStringLiteral("X"));
    const qint64 gamma = AddProvider(QStringLiteral("Zdrowie"), QStringLiteral("1"));

    {
        Form f(QStringLiteral("ŁOMŻA"));
        EXPECT_EQ(f.form.objectName(), QStringLiteral("FormSwiadcz"));
        EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Lista świadczeniodawców"));
        EXPECT_EQ(f.form.SelectedAkronim(), QStringLiteral("Łomża"));
        auto *branch = Child<QComboBox>(f.form, "CBSymbolNFZ");
        // A stored symbol that is no branch code is an item of its own and is saved back as it is.
        EXPECT_EQ(branch->count(), 19);
        EXPECT_EQ(branch->currentText(), QStringLiteral("X"));
        f.Edit("EdRegon")->setText(QStringLiteral("123"));
        f.form.AZapiszExecute();
        EXPECT_EQ(Stored(beta)->symbolNFZ, QStringLiteral("X"));
        EXPECT_EQ(Stored(beta)->regon, QStringLiteral("123"));

        f.ClickRow(0);
        EXPECT_EQ(branch->count(), 18);
        EXPECT_EQ(branch->currentText(), QStringLiteral("06 Małopolski"));
        // "1" is no code, though "01", "10" and others contain it.
        f.ClickRow(2);
        EXPECT_EQ(branch->currentText(), QStringLiteral("1"));
        // Item 1 saves "01", and item 0 saves an empty symbol. Neither choice, nor the unknown
        // "1", may raise a message.
        f.Choose("CBSymbolNFZ", 1);
        EXPECT_TRUE(f.Button("BZapisz")->isEnabled());
        f.form.AZapiszExecute();
        EXPECT_EQ(Stored(gamma)->symbolNFZ, QStringLiteral("01"));
        f.Choose("CBSymbolNFZ", 0);
        f.form.AZapiszExecute();
        EXPECT_EQ(Stored(gamma)->symbolNFZ, QString());
        EXPECT_EQ(branch->currentIndex(), -1); // an empty symbol selects nothing
        EXPECT_TRUE(dialogs->Messages().empty());
    }
    // The first window is gone at this point, because its block has closed.
    Form unknown(QStringLiteral("Nikt"));
    EXPECT_EQ(unknown.form.SelectedAkronim(), QStringLiteral("Alfa"));
}

// SBB<n> and SBI<n> toggle bold and italic for line n, and the change shows in that line's edit at
// once. A second click releases the switch. Any switch enables saving, and saving stores each
// line's flags and disables the save button again.
TEST(ListaSwiadcz, StyleSwitchesShowAtOnceAndAreSaved)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    const qint64 id = AddProvider(QStringLiteral("Alfa"));
    Form f;
    auto *line3 = f.Edit("EdLinia3");
    EXPECT_FALSE(line3->font().bold());
    EXPECT_FALSE(f.Button("BZapisz")->isEnabled());

    QTest::mouseClick(Child<QToolButton>(f.form, "SBB3"), Qt::LeftButton);
    EXPECT_TRUE(line3->font().bold());
    EXPECT_FALSE(f.Edit("EdLinia2")->font().bold());
    EXPECT_TRUE(f.Button("BZapisz")->isEnabled());
    QTest::mouseClick(Child<QToolButton>(f.form, "SBI8"), Qt::LeftButton);
    EXPECT_TRUE(f.Edit("EdLinia8")->font().italic());
    QTest::mouseClick(Child<QToolButton>(f.form, "SBI8"), Qt::LeftButton); // up again
    EXPECT_FALSE(f.Edit("EdLinia8")->font().italic());
    QTest::mouseClick(Child<QToolButton>(f.form, "SBI1"), Qt::LeftButton);
    f.Edit("EdLinia3")->setText(QStringLiteral("ul. Źródlana 3"));

    f.form.AZapiszExecute();
    const auto stored = Stored(id);
    for (int line = 1; line <= 8; ++line) {
        EXPECT_EQ(stored->LineBold(line), line == 3) << line;
        EXPECT_EQ(stored->LineItalic(line), line == 1) << line;
    }
    EXPECT_EQ(stored->linia3, QStringLiteral("ul. Źródlana 3"));
    EXPECT_FALSE(f.Button("BZapisz")->isEnabled());

    // Neither out-of-range call may show a message.
    f.form.APressedExecute(93, true); // no line 9: only the save rule
    f.form.APressedExecute(13, true); // no style 3
    EXPECT_TRUE(dialogs->Messages().empty());
}

// New mode blanks the fields and selects the first scheme, disables the grid, shows Cancel and
// hides New and Delete. An acronym of blanks only, or one matching an existing provider in any
// case ("ALFA"), is refused with a message. The typed input and the mode are kept.
TEST(ListaSwiadcz, NewProviderModeAndItsEndings)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    Form f;

    f.Button("BNowy")->click();
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Lista świadczeniodawców - nowy"));
    EXPECT_FALSE(f.Grid()->isEnabled());
    EXPECT_FALSE(f.Button("BAnuluj")->isHidden());
    EXPECT_TRUE(f.Button("BNowy")->isHidden());
    EXPECT_TRUE(f.Button("BUsun")->isHidden());
    EXPECT_EQ(f.Edit("EdAkronim")->text(), QString());
    EXPECT_EQ(Child<QComboBox>(f.form, "CBUstaw")->currentIndex(), 0); // scheme 1

    // Blanks only count as empty.
    f.Edit("EdAkronim")->setText(QStringLiteral(" \t "));
    EXPECT_FALSE(f.Button("BZapisz")->isEnabled());
    f.form.AZapiszExecute();
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("skrót nazwy świadczeniodawcy nie może być pusty"));

    // A duplicate acronym: reported, input and mode kept.
    f.Edit("EdAkronim")->setText(QStringLiteral("ALFA"));
    f.Edit("EdLinia1")->setText(QStringLiteral("Przychodnia"));
    f.form.AZapiszExecute();
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("wprowadzony skrót nazwy świadczeniodawcy już istnieje"));
    EXPECT_EQ(f.Edit("EdLinia1")->text(), QStringLiteral("Przychodnia"));
    EXPECT_FALSE(f.Grid()->isEnabled());

    // Esc drops the new provider.
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_EQ(f.form.windowTitle(), QStringLiteral("Lista świadczeniodawców"));
    EXPECT_TRUE(f.Grid()->isEnabled());
    EXPECT_EQ(f.Edit("EdAkronim")->text(), QStringLiteral("Alfa"));
    EXPECT_FALSE(f.Button("BNowy")->isHidden());

    // Saved: the list lands on the new provider, which is entered as stored.
    f.Button("BNowy")->click();
    f.Edit("EdAkronim")->setText(QStringLiteral("Beta"));
    f.form.AZapiszExecute();
    EXPECT_EQ(f.form.SelectedAkronim(), QStringLiteral("Beta"));
    EXPECT_NE(TSwiadcz::Instance().GetId(), alfa);
    EXPECT_TRUE(f.Grid()->isEnabled());
    EXPECT_TRUE(f.Button("BUsun")->isEnabled());
    EXPECT_FALSE(f.Button("BUsun")->isHidden());
    EXPECT_EQ(f.Grid()->model()->rowCount(), 2);
}

// With an unsaved edit, New asks whether to save. No drops the edit, and Yes saves it; either way
// the form then enters new mode. A Yes whose save fails (the acronym "beta" duplicates "Beta")
// keeps the form out of new mode with the text as typed. The cases share one database, so the
// third expects the "Alfa3" stored by the second.
TEST(ListaSwiadcz, NewAsksAboutAnEditFirst)
{
    TempDatabase db;
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    AddProvider(QStringLiteral("Beta"));
    const struct
    {
        ModalResult answer;
        QString typed;
        bool newMode; // false: the edit stays as typed (its save failed)
        QString stored;
    } cases[] = {
        {mbNo, QStringLiteral("Alfa2"), true, QStringLiteral("Alfa")},
        {mbYes, QStringLiteral("Alfa3"), true, QStringLiteral("Alfa3")},
        {mbYes, QStringLiteral("beta"), false, QStringLiteral("Alfa3")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        auto dialogs = ScriptedDialogs::Install();
        dialogs->AcceptPlainMessages();
        Form f(QStringLiteral("Alfa"));
        // Taken from the edit rather than written in, because after the second case no provider is
        // named "Alfa" and the question names whatever the form opened on.
        const QString shown = f.Edit("EdAkronim")->text();
        f.Edit("EdAkronim")->setText(c.typed);
        dialogs->Answer(c.answer);
        f.Button("BNowy")->click();
        ASSERT_FALSE(dialogs->Messages().empty());
        EXPECT_EQ(dialogs->Messages()[0].request.text,
                  QStringLiteral("zmodyfikowałeś dane świadczeniodawcy %1,\rczy zapisać zmiany ?").arg(shown));
        EXPECT_EQ(TSwiadcz::AkronimOf(alfa), c.stored);
        EXPECT_EQ(f.Grid()->isEnabled(), !c.newMode);
        EXPECT_EQ(f.Edit("EdAkronim")->text(), c.newMode ? QString() : c.typed);
        f.form.BAnulujClick();
    }
}

// Beta's row is deleted behind the form, so clicking it reports that the record is missing, with
// its table and id. The form stays on Alfa, and a later save updates Alfa without writing Beta
// back, so one row remains.
TEST(ListaSwiadcz, AProviderGoneFromTheTableLeavesTheListOnTheProviderShown)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    const qint64 beta = AddProvider(QStringLiteral("Beta"));
    Form f(QStringLiteral("Alfa"));
    Connection().Exec(QStringLiteral("DELETE FROM data_203 WHERE id=%1").arg(beta));
    f.ClickRow(1);
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("nie można znaleźć rekordu o podanej wartości pola data_203.id=%1").arg(beta));
    EXPECT_EQ(f.form.SelectedAkronim(), QStringLiteral("Alfa"));
    f.Edit("EdUmowa")->setText(QStringLiteral("umowa 7"));
    f.form.AZapiszExecute();
    EXPECT_EQ(Stored(alfa)->umowa, QStringLiteral("umowa 7"));
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("SELECT count(*) FROM data_203")).toInt(), 1);
}

// The form is run as a dialog, and a script types into EdUmowa and closes it by accepting or
// rejecting. In both cases the question about changes comes exactly once. Yes stores the edit, No
// drops it, and Alfa stays selected.
TEST(ListaSwiadcz, ClosingAsksAboutChangesWhicheverWayAndCloses)
{
    TempDatabase db;
    const qint64 alfa = AddProvider(QStringLiteral("Alfa"));
    for (const bool accept : {false, true}) {
        auto dialogs = ScriptedDialogs::Install();
        dialogs->Answer(accept ? mbYes : mbNo);
        TFormSwiadcz form(nullptr, false, QString());
        dialogs->AnswerDialog(
            QStringLiteral("FormSwiadcz"),
            [](QDialog &dialog) {
                dialog.findChild<QLineEdit *>(QStringLiteral("EdUmowa"))->setText(QStringLiteral("umowa 7"));
            },
            accept);
        EXPECT_EQ(Dialogs().ExecDialog(form), accept ? QDialog::Accepted : QDialog::Rejected);
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        EXPECT_EQ(dialogs->Messages()[0].request.text,
                  QStringLiteral("zmodyfikowałeś dane świadczeniodawcy Alfa,\rczy zapisać zmiany ?"));
        EXPECT_EQ(Stored(alfa)->umowa, accept ? QStringLiteral("umowa 7") : QString());
        EXPECT_EQ(form.SelectedAkronim(), QStringLiteral("Alfa"));
    }
}

// After a confirmed delete of the only provider, the grid is empty. The detail panel, the scheme
// list and Delete are disabled, and nothing is selected. A double click on the empty grid does not
// close the window, and New stays available.
TEST(ListaSwiadcz, DeletingTheLastProviderLeavesAnEmptyDisabledList)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    AddProvider(QStringLiteral("Alfa"));
    Form f;
    dialogs->Answer(mbYes);
    f.Button("BUsun")->click();
    EXPECT_EQ(dialogs->Messages().back().request.text,
              QStringLiteral("Jesteś pewien, że chcesz usunąć świadczeniodawcę Alfa ?"));
    EXPECT_EQ(f.Grid()->model()->rowCount(), 0);
    EXPECT_FALSE(Child<QWidget>(f.form, "Panel3")->isEnabled());
    EXPECT_FALSE(Child<QComboBox>(f.form, "CBUstaw")->isEnabled());
    EXPECT_FALSE(f.Button("BUsun")->isEnabled());
    EXPECT_EQ(f.form.SelectedAkronim(), QString());
    f.form.GridDblClick();
    EXPECT_TRUE(f.form.isVisible());
    EXPECT_TRUE(f.Button("BNowy")->isEnabled());
}

// The provider points at scheme 999, which does not exist, and has a logo that cannot be decoded.
// Opening gives a single warning, selects no scheme and leaves both values as stored until the
// operator picks one; saving then writes scheme 1 and keeps the logo bytes unchanged.
TEST(ListaSwiadcz, MissingSchemeAndUnreadableLogoKeepWhatIsStored)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    const qint64 id = AddProvider(QStringLiteral("Alfa"), {}, 999);
    {
        // A logo stored as a JPEG that cannot be decoded here.
        TSwiadcz provider;
        provider.Load(id);
        provider.logotyp.SetGraphic(TGraphicKind::Jpeg, QByteArray("not a jpeg"));
        provider.Save();
    }
    dialogs->Answer(mbOK);
    Form f;
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0].request.caption, QStringLiteral("Ostrzeżenie"));
    EXPECT_EQ(f.form.SelectedAkronim(), QStringLiteral("Alfa"));
    EXPECT_EQ(Child<QComboBox>(f.form, "CBUstaw")->currentIndex(), -1);

    f.Choose("CBUstaw", 0);
    f.form.AZapiszExecute();
    const auto stored = Stored(id);
    EXPECT_EQ(stored->idUstaw, 1);
    EXPECT_EQ(stored->logotyp.Data(), QByteArray("not a jpeg"));

    // Removing the picture does remove it; a file that cannot be read leaves the picture.
    dialogs->AnswerFile(db.DirPath() + QStringLiteral("/brak.png"));
    dialogs->Answer(mbOK);
    f.Button("BWczytaj")->click();
    EXPECT_EQ(dialogs->Messages().back().request.text, QStringLiteral("nie udało się odczytać pliku"));
    f.Button("BitBtn1")->click();
    EXPECT_TRUE(f.Button("BZapisz")->isEnabled());
    f.form.AZapiszExecute();
    EXPECT_TRUE(Stored(id)->logotyp.IsEmpty());

    // An 8 by 4 PNG loads into the preview, and its width is what gets stored.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString file = db.DirPath() + QStringLiteral("/logo.png");
    ASSERT_TRUE(image.save(file));
    dialogs->AnswerFile(file);
    f.Button("BWczytaj")->click();
    EXPECT_FALSE(Child<QLabel>(f.form, "Img")->pixmap().isNull());
    f.form.AZapiszExecute();
    EXPECT_EQ(Stored(id)->logotyp.Width(), 8);
}

// Typing "be" in the search box moves to Beta, and Return on the grid accepts the dialog with Beta
// picked and no message shown.
TEST(ListaSwiadcz, SearchAndPicking)
{
    TempDatabase db;
    auto dialogs = ScriptedDialogs::Install();
    AddProvider(QStringLiteral("Alfa"));
    AddProvider(QStringLiteral("Beta"));
    TFormSwiadcz form(nullptr, true, QString());
    dialogs->AnswerDialog(QStringLiteral("FormSwiadcz"), [](QDialog &dialog) {
        QTest::keyClicks(dialog.findChild<QLineEdit *>(QStringLiteral("EdSwdFind")), QStringLiteral("be"));
        auto *grid = dialog.findChild<QTableView *>(QStringLiteral("Grid"));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    EXPECT_EQ(Dialogs().ExecDialog(form), QDialog::Accepted);
    EXPECT_EQ(form.SelectedAkronim(), QStringLiteral("Beta"));
    EXPECT_TRUE(dialogs->Messages().empty());
}
