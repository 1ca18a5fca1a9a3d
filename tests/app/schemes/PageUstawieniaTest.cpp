/*
 * Drives the schemes page through its widgets and a scripted dialog stub, then checks what reaches
 * the database, the ini file and the shared globals. Each test gets a fresh temporary database and
 * an ini file redirected into a temporary directory. SetUp and TearDown both put RecipeWidth,
 * RecipeHeight and NapisRegon back to 99, 210 and true, so a test that changes them through the
 * page does not carry over into the next. AddScheme works on the same TUstawienia::Instance() the
 * page edits, so a scheme added after Open needs page->PrepareShow before the grid lists it. Tests
 * select rows with ClickRow, script the next answer with dialogs->Answer, then compare
 * LastMessage, widget state and stored rows.
 */
#include "app/schemes/bkPageUstawienia.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkUstawienia.h"
#include "engine/util/bkConfig.h"
#include "platform/settings/IniFile.h"
#include "tests/support/PageFixture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Starts from record 1 and clears the id, so Save stores a new row whose id is returned.
// SetDefaults wipes the values copied from record 1, and the font scale is set to 100 before the
// optional callback may change any field. The shared instance is left on the new scheme, so a test
// that needs scheme 1 in the editor reloads it first.
qint64 AddScheme(const QString &name, const std::function<void(TUstawienia &)> &fill = {})
{
    auto &scheme = TUstawienia::Instance();
    scheme.Load(1);
    scheme.SetId(0);
    scheme.SetDefaults();
    scheme.Nazwa = name;
    scheme.CzcionkaRozmiar = 100;
    if (fill)
        fill(scheme);
    scheme.Save();
    return scheme.GetId();
}

struct SchemesPage : PageFixture<TPageUstawienia>
{
    TempDatabase db;
    QTemporaryDir dir;
    // dir is declared before this member because members are built in declaration order and this
    // initializer needs dir's path.
    IniFileRedirect ini{dir.filePath(QStringLiteral("bralkorpro.ini"))};

    void SetUp() override
    {
        // These are the values the page shows at first (099 and 210 in NominalSizeWarning); the
        // page writes these globals as its spin boxes change.
        RecipeWidth = 99;
        RecipeHeight = 210;
        NapisRegon = true;
        dialogs->AcceptPlainMessages();
    }
    void TearDown() override
    {
        // The base tear-down runs first, and then the globals get their SetUp values back for the
        // next test.
        PageFixture::TearDown();
        RecipeWidth = 99;
        RecipeHeight = 210;
        NapisRegon = true;
    }
    void Open()
    {
        // PrepareShow fills the grid and fields before the window is shown.
        MakePage(QSize(820, 560)).PrepareShow();
        ShowPage();
    }
    QPushButton *Button(const char *name) const { return Child<QPushButton>(name); }
    QLineEdit *Edit(const char *name) const { return Child<QLineEdit>(name); }
    QComboBox *List(const char *name) const { return Child<QComboBox>(name); }
    QCheckBox *Check(const char *name) const { return Child<QCheckBox>(name); }
    QTableView *Grid() const { return Child<QTableView>("GUstaw"); }
    QString Header() const { return Child<QLabel>("CaptionUstawSchematy")->text(); }
    void ClickRow(int row) const { Grid()->selectRow(row); }
    QString Ini(const char *key) const
    {
        // "<brak>" is only the fallback value, so getting it back means the key was never written
        // to the redirected ini.
        return TIniFile().ReadString(QStringLiteral("MAIN"), QString::fromLatin1(key), QStringLiteral("<brak>"));
    }
    // Loads a separate TUstawienia, so the value comes from the database and not from the shared
    // instance the page edits; field is a pointer to member such as &TUstawienia::miasto.
    static QString Stored(qint64 id, QString TUstawienia::*field)
    {
        TUstawienia other;
        other.Load(id);
        return other.*field;
    }
};

} // namespace

// A fresh database holds only scheme 1: its name is read-only, it cannot be deleted, and Save
// stays disabled while nothing has changed.
TEST_F(SchemesPage, SchemeOneCannotBeRenamedOrDeletedAndTheGlobalPanelHasItsDefaults)
{
    Open();
    EXPECT_EQ(Grid()->model()->rowCount(), 1);
    EXPECT_TRUE(Edit("EdUstawNazwa")->isReadOnly());
    EXPECT_FALSE(Button("BUstawUsun")->isEnabled());
    EXPECT_FALSE(Button("BUstawZapisz")->isEnabled());
    EXPECT_EQ(Edit("EdPapierFormat")->text(), QStringLiteral("A4"));
    EXPECT_EQ(Edit("EdOdpad")->text(), QStringLiteral("5"));
    EXPECT_TRUE(Check("CBDrukNaPolach")->isChecked());
    EXPECT_EQ(List("CBPieczatkaRozmiar")->currentText(), QStringLiteral("5"));
    EXPECT_EQ(List("CBDaneId")->currentIndex(), 0);
    EXPECT_FALSE(Check("CBLogowanie")->isChecked());
    EXPECT_TRUE(Check("CBNapRegon")->isChecked());
}

// New mode locks the grid, shows Cancel and hides New and Defaults until the scheme is saved or
// the edit is cancelled.
TEST_F(SchemesPage, NewSchemeIsSavedAndADuplicateNameIsRefused)
{
    Open();
    Button("BUstawNowy")->click();
    EXPECT_EQ(Header(), QStringLiteral("Schematy ustawień - nowy"));
    EXPECT_FALSE(Grid()->isEnabled());
    EXPECT_FALSE(Button("BUstawAnuluj")->isHidden());
    EXPECT_TRUE(Button("BUstawNowy")->isHidden() && Button("BUstawDomyslne")->isHidden());
    EXPECT_FALSE(Edit("EdUstawNazwa")->isReadOnly());
    EXPECT_FALSE(Button("BUstawZapisz")->isEnabled());

    // Blanks count as an empty name: Save stays disabled, so the action is called directly to
    // reach its own check and message.
    Edit("EdUstawNazwa")->setText(QStringLiteral("   "));
    EXPECT_FALSE(Button("BUstawZapisz")->isEnabled());
    page->AUstawZapiszExecute();
    EXPECT_EQ(LastMessage(), QStringLiteral("Nazwa schematu nie może być pusta."));

    Edit("EdUstawNazwa")->setText(QStringLiteral("Gabinet"));
    Edit("edMiasto")->setText(QStringLiteral("Łódź"));
    Button("BUstawZapisz")->click();
    EXPECT_EQ(Header(), QStringLiteral("Schematy ustawień"));
    EXPECT_TRUE(Grid()->isEnabled());
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
    const qint64 id = TUstawienia::Instance().GetId();
    EXPECT_GT(id, 1);
    EXPECT_EQ(Stored(id, &TUstawienia::miasto), QStringLiteral("Łódź"));
    EXPECT_TRUE(Button("BUstawUsun")->isEnabled());

    // A second scheme with a name already in use is refused, and the page stays in new mode with
    // the typed name kept.
    Button("BUstawNowy")->click();
    Edit("EdUstawNazwa")->setText(QStringLiteral("Gabinet"));
    Button("BUstawZapisz")->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("schemat ustawień o tej nazwie już istnieje"));
    EXPECT_EQ(Edit("EdUstawNazwa")->text(), QStringLiteral("Gabinet"));
    EXPECT_FALSE(Grid()->isEnabled());

    // CancelEdit leaves new mode without adding a row, so the count stays at 2.
    ASSERT_TRUE(page->Editing());
    page->CancelEdit(); // Esc on the main window
    EXPECT_FALSE(page->Editing());
    EXPECT_TRUE(Grid()->isEnabled());
    EXPECT_EQ(Header(), QStringLiteral("Schematy ustawień"));
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
}

// OnLeaveData asks whether to save a modified scheme. No keeps the stored row, the ini and the
// shared instance unchanged, while Yes writes miasto to the row and the unticked box to the ini as
// "0".
TEST_F(SchemesPage, LeavingAChangedSchemeAsksAndYesStoresTheGlobalSettingsToo)
{
    const qint64 id = AddScheme(QStringLiteral("Drugi"));
    Open();
    ClickRow(1);
    ASSERT_EQ(TUstawienia::Instance().GetId(), id);

    Check("CBDrukNaPolach")->setChecked(false);
    Edit("edMiasto")->setText(QStringLiteral("Opole"));
    dialogs->Answer(mbNo);
    page->OnLeaveData();
    EXPECT_EQ(Stored(id, &TUstawienia::miasto), QString());
    EXPECT_EQ(Ini("DRUKNAPOLACH"), QStringLiteral("<brak>"));
    EXPECT_EQ(TUstawienia::Instance().miasto, QString()) << "the shared scheme keeps the stored values";

    Edit("edMiasto")->setText(QStringLiteral("Opole"));
    Check("CBDrukNaPolach")->setChecked(false);
    dialogs->Answer(mbYes);
    page->OnLeaveData();
    const auto &question = dialogs->Messages().back().request;
    EXPECT_EQ(question.text, QStringLiteral("zmodyfikowałeś schemat ustawień Drugi,\rczy zapisać zmiany ?"));
    EXPECT_EQ(question.caption, QStringLiteral("Pytanie"));
    EXPECT_EQ(Stored(id, &TUstawienia::miasto), QStringLiteral("Opole"));
    EXPECT_EQ(Ini("DRUKNAPOLACH"), QStringLiteral("0"));
}

// The loop runs both answers on the same scheme: "Nysa" from the No pass must not be stored, and
// "Opole" from the Yes pass must be. Either answer still leads into the empty editor of the new
// scheme. CancelEdit and Clear reset the page and the dialog log before the next pass.
TEST_F(SchemesPage, NewSchemeAsksAboutTheEditedOneFirst)
{
    const qint64 id = AddScheme(QStringLiteral("Drugi"));
    for (const ModalResult answer : {mbNo, mbYes}) {
        Open();
        ClickRow(1);
        Edit("edMiasto")->setText(answer == mbYes ? QStringLiteral("Opole") : QStringLiteral("Nysa"));
        dialogs->Answer(answer);
        Button("BUstawNowy")->click();
        ASSERT_FALSE(dialogs->Messages().empty());
        EXPECT_EQ(dialogs->Messages().back().request.text,
                  QStringLiteral("zmodyfikowałeś schemat ustawień Drugi,\rczy zapisać zmiany ?"));
        EXPECT_EQ(Stored(id, &TUstawienia::miasto), answer == mbYes ? QStringLiteral("Opole") : QString());
        EXPECT_EQ(Edit("EdUstawNazwa")->text(), QString()); // the new scheme's editor
        page->CancelEdit();
        dialogs->Clear();
    }
}

TEST_F(SchemesPage, ASchemeGoneFromTheTableLeavesTheGridOnTheSchemeShown)
{
    const qint64 id = AddScheme(QStringLiteral("Drugi"));
    // AddScheme left the shared instance on the new row, so scheme 1 is loaded again to make it
    // the scheme shown.
    TUstawienia::Instance().Load(1);
    Open();
    // The row is deleted after the grid was filled, so the grid still lists it while the table no
    // longer has it.
    Connection().Exec(QStringLiteral("DELETE FROM data_209 WHERE id=%1").arg(id));
    ClickRow(1);
    EXPECT_EQ(LastMessage(),
              QStringLiteral("nie można znaleźć rekordu o podanej wartości pola data_209.id=%1").arg(id));
    // Selecting the missing row fails, and the grid goes back to row 0 while scheme 1 stays in the
    // editor; the save below therefore updates scheme 1 and adds no row.
    EXPECT_EQ(Grid()->currentIndex().row(), 0);
    EXPECT_TRUE(Edit("EdUstawNazwa")->isReadOnly()); // scheme 1 as before
    Edit("edMiasto")->setText(QStringLiteral("Opole"));
    Button("BUstawZapisz")->click();
    EXPECT_EQ(Stored(1, &TUstawienia::miasto), QStringLiteral("Opole"));
    EXPECT_EQ(Connection().SelectValue(QStringLiteral("SELECT count(*) FROM data_209")).toInt(), 1);
}

// Defaults and New change only the editor: answering No when leaving must keep the shared instance
// on "Drugi" with its stored values.
TEST_F(SchemesPage, UnsavedDefaultsAndNewSchemesNeverReachTheSharedScheme)
{
    const qint64 id = AddScheme(QStringLiteral("Drugi"), [](TUstawienia &s) {
        s.miasto = QStringLiteral("Kraków");
        s.LinieCiecia = 2;
    });
    Open();
    ClickRow(1);

    // Yes confirms the defaults question: the fields get defaults, the name is kept, and Save
    // becomes enabled.
    dialogs->Answer(mbYes);
    Button("BUstawDomyslne")->click();
    EXPECT_EQ(Edit("edMiasto")->text(), QString());
    EXPECT_TRUE(Child<QAbstractButton>("RBUstawLinieBez")->isChecked());
    EXPECT_EQ(Edit("EdUstawNazwa")->text(), QStringLiteral("Drugi"));
    EXPECT_TRUE(Button("BUstawZapisz")->isEnabled());
    dialogs->Answer(mbNo);
    page->OnLeaveData();
    EXPECT_EQ(TUstawienia::Instance().GetId(), id);
    EXPECT_EQ(TUstawienia::Instance().miasto, QStringLiteral("Kraków"));
    EXPECT_EQ(TUstawienia::Instance().LinieCiecia, 2);

    // A new scheme named "Trzeci" that was never saved is dropped by No, so the shared instance
    // stays on id and the grid keeps two rows.
    Button("BUstawNowy")->click();
    Edit("EdUstawNazwa")->setText(QStringLiteral("Trzeci"));
    dialogs->Answer(mbNo);
    page->OnLeaveData();
    EXPECT_EQ(TUstawienia::Instance().GetId(), id);
    EXPECT_EQ(TUstawienia::Instance().Nazwa, QStringLiteral("Drugi"));
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
}

TEST_F(SchemesPage, NominalSizeWarning)
{
    Open();
    auto *width = Child<QSpinBox>("EdUstawSzer");
    auto *height = Child<QSpinBox>("EdUstawWys");
    auto *warning = Child<QLabel>("LabelUwagaRozmiar");
    // The width is shown with three digits and a leading zero.
    EXPECT_EQ(width->text(), QStringLiteral("099"));
    EXPECT_EQ(height->text(), QStringLiteral("210"));
    EXPECT_TRUE(warning->isHidden());
    const struct
    {
        int width, height;
        bool warns;
    } cases[] = {{97, 210, true}, {104, 210, true}, {99, 202, true},
                 {99, 212, true}, {98, 203, false}, {103, 211, false}};
    // The spin boxes write RecipeWidth and RecipeHeight at once, and the last case leaves 103 x
    // 211 in them.
    for (const auto &c : cases) {
        width->setValue(c.width);
        height->setValue(c.height);
        EXPECT_EQ(RecipeWidth, c.width);
        EXPECT_EQ(RecipeHeight, c.height);
        EXPECT_EQ(!warning->isHidden(), c.warns) << c.width << " x " << c.height;
        EXPECT_EQ(warning->text(), QStringLiteral("Recepta przekracza ustawowe wymiary!"));
    }
    // Another scheme shown keeps the size.
    AddScheme(QStringLiteral("Drugi"));
    // PrepareShow reloads the grid with the row just added. That scheme was built by SetDefaults,
    // yet the width still reads 103, the value left by the last case.
    page->PrepareShow();
    ClickRow(1);
    EXPECT_EQ(width->value(), 103);
    EXPECT_EQ(RecipeWidth, 103);
}

// Saving scheme 1 stores the spin box values in Szerokosc and Wysokosc together with the other
// fields, and RecipeWidth keeps 101.
TEST_F(SchemesPage, SavingSchemeOneKeepsTheNominalSize)
{
    Open();
    Child<QSpinBox>("EdUstawSzer")->setValue(101);
    Child<QSpinBox>("EdUstawWys")->setValue(205);
    Edit("edMiasto")->setText(QStringLiteral("Gdańsk"));
    Button("BUstawZapisz")->click();
    TUstawienia stored;
    stored.Load(1);
    EXPECT_EQ(stored.Szerokosc, 101);
    EXPECT_EQ(stored.Wysokosc, 205);
    EXPECT_EQ(stored.miasto, QStringLiteral("Gdańsk"));
    EXPECT_EQ(RecipeWidth, 101);
}

// Stored codes are matched loosely when shown: "X" picks the item "X " and "iw" picks "IW", and
// scale 120 is shown as "Większa". The model "2007-05-17" disables the caption font, and picking
// index 0 switches which controls are enabled.
TEST_F(SchemesPage, ModelSwitchAndCodeMappings)
{
    AddScheme(QStringLiteral("Drugi"), [](TUstawienia &s) {
        s.przewlekle = QStringLiteral("X");
        s.uprawnienia = QStringLiteral("iw");
        s.CzcionkaRozmiar = 120;
        s.WzorRecepty = QStringLiteral("2007-05-17");
    });
    Open();
    ClickRow(1);
    EXPECT_EQ(List("cbChPrzewl")->currentText(), QStringLiteral("X "));
    EXPECT_EQ(List("cbUprawnienia")->currentText(), QStringLiteral("IW"));
    EXPECT_EQ(List("cbCzcionkaRozmiar")->currentText(), QStringLiteral("Większa"));
    EXPECT_FALSE(Child<QFontComboBox>("CBUstawFontReceptaNapis")->isEnabled());
    EXPECT_TRUE(List("cbCzcionkaRozmiar")->isEnabled());
    EXPECT_TRUE(Child<QFontComboBox>("CBUstawFont")->isEnabled());

    List("cbWzorRecepty")->setCurrentIndex(0); // "2011-12-23"
    EXPECT_TRUE(Child<QFontComboBox>("CBUstawFontReceptaNapis")->isEnabled());
    EXPECT_TRUE(List("cbDrukujRegon")->isEnabled());
    EXPECT_FALSE(List("cbCzcionkaRozmiar")->isEnabled());
    EXPECT_FALSE(List("cbChPrzewl")->isEnabled());

    // The scale parser does not know this word, so Save fails with the parser's text in the
    // message, and the model change does not reach the shared instance.
    List("cbCzcionkaRozmiar")->setEditText(QStringLiteral("duża"));
    Button("BUstawZapisz")->click();
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("wystąpił błąd zapisu, treść błędu:\r")));
    EXPECT_TRUE(LastMessage().contains(QStringLiteral("duża")));
    EXPECT_EQ(TUstawienia::Instance().WzorRecepty, QStringLiteral("2007-05-17"));

    // A plain number is accepted, and the same save stores the model picked at index 0.
    List("cbCzcionkaRozmiar")->setEditText(QStringLiteral("90"));
    Button("BUstawZapisz")->click();
    TUstawienia stored;
    stored.Load(TUstawienia::Instance().GetId());
    EXPECT_EQ(stored.CzcionkaRozmiar, 90);
    EXPECT_EQ(stored.przewlekle, QStringLiteral("X")); // stored without trailing blanks
    EXPECT_EQ(stored.WzorRecepty, QStringLiteral("2011-12-23"));
}

// A waste value that is not a whole number blocks the whole save: no ini key is written and
// NapisRegon stays true. With 7 the save writes the ini keys and sets NapisRegon from the checkbox
// right away.
TEST_F(SchemesPage, GlobalSettingsAreStoredBySavingAndNapisRegonFollowsAtOnce)
{
    Open();
    Check("CBNapRegon")->setChecked(false);
    Edit("EdPapierFormat")->setText(QStringLiteral("A5"));
    Edit("EdOdpad")->setText(QStringLiteral("5,5"));
    Button("BUstawZapisz")->click();
    EXPECT_EQ(LastMessage(), QStringLiteral("dopuszczalny odpad musi być liczbą całkowitą"));
    EXPECT_EQ(Ini("PAPIERFORMAT"), QStringLiteral("<brak>"));
    EXPECT_TRUE(NapisRegon);

    Edit("EdOdpad")->setText(QStringLiteral("7"));
    Button("BUstawZapisz")->click();
    EXPECT_FALSE(NapisRegon);
    EXPECT_EQ(Ini("NAPISREGON"), QStringLiteral("0"));
    EXPECT_EQ(Ini("PAPIERFORMAT"), QStringLiteral("A5"));
    EXPECT_EQ(Ini("ODPAD"), QStringLiteral("7"));
    EXPECT_EQ(Ini("PIECZATKAROZMIAR"), QStringLiteral("1"));
}

TEST_F(SchemesPage, AHandEditedNumberingModeIsShownAsItPrintsAndKept)
{
    // 2 prints sequentially, as 0 does: "druk na polach" is not ticked, and saving keeps the 2.
    TIniFile().WriteString(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), QStringLiteral("2"));
    Open();
    EXPECT_FALSE(PerPositionNumbering());
    EXPECT_FALSE(Check("CBDrukNaPolach")->isChecked());
    Edit("edMiasto")->setText(QStringLiteral("Opole"));
    Button("BUstawZapisz")->click();
    // Saving with the box still unticked keeps the hand-written 2 instead of writing 0; only
    // ticking the box changes the key, to 1.
    EXPECT_EQ(Ini("DRUKNAPOLACH"), QStringLiteral("2"));
    EXPECT_FALSE(Check("CBDrukNaPolach")->isChecked());

    Check("CBDrukNaPolach")->setChecked(true);
    Button("BUstawZapisz")->click();
    EXPECT_EQ(Ini("DRUKNAPOLACH"), QStringLiteral("1"));
    EXPECT_TRUE(PerPositionNumbering());
}

// The profile saved with idUstaw = used makes the first delete fail after it has been confirmed,
// while the scheme no profile uses is deleted and two rows remain.
TEST_F(SchemesPage, DeletingASchemeInUseShowsTheRule)
{
    const qint64 used = AddScheme(QStringLiteral("Używany"));
    const qint64 unused = AddScheme(QStringLiteral("Zbędny"));
    auto &profile = TProfil::Instance();
    profile.SetId(0);
    profile.SetDefaults();
    profile.nazwa = QStringLiteral("Nowak");
    profile.idUstaw = used;
    profile.Save();
    Open();

    ClickRow(1); // "Używany"
    ASSERT_EQ(TUstawienia::Instance().GetId(), used);
    dialogs->Answer(mbYes);
    Button("BUstawUsun")->click();
    const auto &shown = dialogs->Messages();
    // The confirmation is the message before the last one, and the refusal is the last.
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(shown[shown.size() - 2].request.text,
              QStringLiteral("Jesteś pewien, że chcesz usunąć schemat Używany ?"));
    EXPECT_EQ(LastMessage(),
              QStringLiteral("Nie można usunąć schematu ustawień, którego używa profil lub świadczeniodawca"));
    EXPECT_EQ(Grid()->model()->rowCount(), 3);

    ClickRow(2);
    ASSERT_EQ(TUstawienia::Instance().GetId(), unused);
    dialogs->Answer(mbYes);
    Button("BUstawUsun")->click();
    EXPECT_EQ(Grid()->model()->rowCount(), 2);
}

// NAPISREGON = false in the ini is read when the page is shown. Leaving with waste text that
// cannot be parsed and answering Yes reports the save error, and neither the scheme row nor the
// ini gets the new values.
TEST_F(SchemesPage, ShowingASchemeReadsNapisRegonAndLeavingWithABadWasteStoresNothing)
{
    TIniFile().WriteBool(QStringLiteral("MAIN"), QStringLiteral("NAPISREGON"), false);
    Open();
    EXPECT_FALSE(NapisRegon);
    EXPECT_FALSE(Check("CBNapRegon")->isChecked());

    Edit("edMiasto")->setText(QStringLiteral("Toruń"));
    Edit("EdOdpad")->setText(QStringLiteral("pięć"));
    dialogs->Answer(mbYes);
    page->OnLeaveData();
    EXPECT_EQ(LastMessage(),
              QStringLiteral("wystąpił błąd zapisu, treść błędu:\rdopuszczalny odpad musi być liczbą całkowitą"));
    EXPECT_EQ(Stored(1, &TUstawienia::miasto), QString());
    EXPECT_EQ(Ini("ODPAD"), QStringLiteral("<brak>"));
}

// A file that is not an image is refused and leaves Save disabled. A valid 40 x 20 PNG appears in
// the label, but PodpisLogo in the shared instance stays empty until Save. Clearing the image and
// saving empties the stored picture as well.
TEST_F(SchemesPage, SignaturePictureReachesTheSchemeOnlyBySaving)
{
    Open();
    const QString bad = dir.filePath(QStringLiteral("zly.jpg"));
    QFile badFile(bad);
    ASSERT_TRUE(badFile.open(QIODevice::WriteOnly));
    badFile.write("to nie jest obraz");
    badFile.close();
    dialogs->AnswerFile(bad);
    page->AUstawOdczytajZPlikuExecute();
    EXPECT_EQ(LastMessage(), QStringLiteral("nie udało się odczytać pliku"));
    EXPECT_FALSE(Button("BUstawZapisz")->isEnabled());

    const QString good = dir.filePath(QStringLiteral("podpis.png"));
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(good));
    dialogs->AnswerFile(good);
    page->AUstawOdczytajZPlikuExecute();
    EXPECT_FALSE(Child<QLabel>("ImgUstawSign")->pixmap().isNull());
    EXPECT_TRUE(TUstawienia::Instance().PodpisLogo.IsEmpty());
    Button("BUstawZapisz")->click();
    TUstawienia stored;
    stored.Load(1);
    EXPECT_EQ(stored.PodpisLogo.Image().size(), QSize(40, 20));

    page->AUstawUsunObrazExecute();
    EXPECT_TRUE(Child<QLabel>("ImgUstawSign")->pixmap().isNull());
    Button("BUstawZapisz")->click();
    stored.Load(1);
    EXPECT_TRUE(stored.PodpisLogo.IsEmpty());
}

// The medicines box is enabled only while frames are on. The inner width needs frames, and the
// broken-line width needs both boxes ticked.
TEST_F(SchemesPage, FrameControlsAndCutLineExampleFollowTheirSwitches)
{
    Open();
    auto *frames = Check("CBRamki");
    auto *medicines = Check("CbRamkiLekiDrukuj");
    const struct
    {
        bool frames, medicines, width, brokenWidth;
    } cases[] = {{false, true, false, false}, {true, false, true, false}, {true, true, true, true}};
    for (const auto &c : cases) {
        frames->setChecked(c.frames);
        medicines->setChecked(c.medicines);
        EXPECT_EQ(Child<QSpinBox>("EdUstawRamkiWewn")->isEnabled(), c.width);
        EXPECT_EQ(medicines->isEnabled(), c.frames);
        EXPECT_EQ(Child<QSpinBox>("EdUstawRamkiWewnPrzeryw")->isEnabled(), c.brokenWidth);
    }
    // The two arrays pair by index: ticking radio i must show example i and hide the other two.
    const char *radios[] = {"RBUstawLinieBez", "RBUstawLiniePol", "RBUstawLiniePelne"};
    const char *examples[] = {"ImgLinieNone", "ImgLiniePartial", "ImgLinieFull"};
    for (int checked = 0; checked < 3; ++checked) {
        Child<QAbstractButton>(radios[checked])->setChecked(true);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(!Child<QLabel>(examples[i])->isHidden(), i == checked) << radios[checked];
    }
    // These toggles count as changes, so Save ends up enabled.
    EXPECT_TRUE(Button("BUstawZapisz")->isEnabled());
}
