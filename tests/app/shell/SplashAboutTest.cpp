/*
 * Tests where the splash screen stands and how its title label sits, and what the about box shows
 * and does. Each about test runs in a temporary working folder, with or without the lic.rtf and
 * zmiany.txt files. ShowAbout installs scripted dialogs and answers the box named "FormAbout" by
 * reading its labels, text panes and tab captions, then clicking OK. It then opens the box through
 * Dialogs().ExecDialog and returns what it read. The link test records the addresses opened
 * through RecordingHelp.
 */
#include "app/shell/bkAbout.h"
#include "app/shell/bkSplash.h"
#include "tests/support/FindChild.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The working folder moved into a temporary folder for one test.
class WorkingFolder
{
public:
    // Members are built in declaration order, so the temporary folder exists before the old path
    // is saved; the body then makes the temporary folder current.
    WorkingFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    // The body runs before m_dir is destroyed, so the old folder is current again by the time the
    // temporary one is removed.
    ~WorkingFolder() { QDir::setCurrent(m_previous); }
    void Write(const QString &name, const QByteArray &bytes) const
    {
        // The name is taken inside the temporary folder, which is also the current folder while
        // this object lives.
        QFile file(m_dir.filePath(name));
        // An ASSERT in a void helper only returns from Write; the calling test goes on with a
        // fatal failure recorded.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

struct AboutTexts
{
    QString title, version, licence, changes, tab0, tab1, tab2;
};

// Opens the about box through the dialog service and reads what it shows.
AboutTexts ShowAbout()
{
    auto dialogs = ScriptedDialogs::Install();
    AboutTexts texts;
    // texts is captured by reference and filled while the box is shown; clicking OK ends the box
    // after everything has been read.
    dialogs->AnswerDialog(QStringLiteral("FormAbout"), [&texts](QDialog &box) {
        texts.title = box.findChild<QLabel *>(QStringLiteral("LBralkor"))->text();
        texts.version = box.findChild<QLabel *>(QStringLiteral("Lwersja"))->text();
        texts.licence = box.findChild<QTextEdit *>(QStringLiteral("RichEditLic"))->toPlainText();
        texts.changes = box.findChild<QTextEdit *>(QStringLiteral("RichEditZmiany"))->toPlainText();
        auto *tabs = box.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        // The first tab must be the current one when the box opens.
        EXPECT_EQ(tabs->currentIndex(), 0);
        texts.tab0 = tabs->tabText(0);
        texts.tab1 = tabs->tabText(1);
        texts.tab2 = tabs->tabText(2);
        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("BOk")), Qt::LeftButton);
    });
    QWidget owner;
    TFormAbout about(&owner);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("O programie i autorach"));
    Dialogs().ExecDialog(about);
    return texts;
}

} // namespace

TEST(Splash, StandsBesideTheScreenCentre)
{
    struct Case
    {
        QSize screen;
        QPoint position;
    };
    const Case cases[] = {
        {{1920, 1080}, {703, 414}}, // (1920 + 120) div 2 - 635 div 2, 540 - 126
        {{1280, 800}, {383, 274}},
        {{1366, 768}, {426, 258}},
        {{600, 200}, {43, -26}}, // a screen smaller than the window
    };
    // By the formula in the first case, 1280x800 gives 1400 div 2 - 317 = 383 and 400 - 126 = 274.
    // 600x200 gives 360 - 317 = 43 and 100 - 126 = -26, so a negative top is expected and kept.
    for (const Case &c : cases)
        EXPECT_EQ(SplashPosition(c.screen, SplashSize), c.position) << c.screen.width() << "x" << c.screen.height();
}

TEST(Splash, TitleLabelHasEqualRightAndBottomMargins)
{
    // For each width the computed left edge must leave as much space to the right of a label at y
    // 212, 27 high, as below it.
    for (int width : {40, 180, 400}) {
        const QRect label(0, 212, width, 27);
        const int left = LabelLeftForEqualMargins(SplashSize, label);
        EXPECT_EQ(SplashSize.width() - (left + width), SplashSize.height() - (212 + 27));
    }
    QWidget owner;
    std::unique_ptr<TFormSplash> splash(TFormSplash::CreateAt(&owner));
    splash->show();
    const QRect label = Child<QLabel>(*splash, "LProgName")->geometry();
    EXPECT_EQ(Child<QLabel>(*splash, "LProgName")->text(), QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_EQ(splash->size(), SplashSize);
    // QRect::right() and bottom() are one less than left + width and top + height, hence the -1.
    EXPECT_EQ(splash->width() - label.right() - 1, splash->height() - label.bottom() - 1);
    EXPECT_GE(label.left(), 0);
    // A click anywhere on it hides it; the main window's timer frees it later.
    QTest::mouseClick(Child<QWidget>(*splash, "Shape1"), Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_FALSE(splash->isVisible());
}

TEST(About, WithoutItsFilesShowsThePanesOwnTexts)
{
    WorkingFolder folder;
    const AboutTexts texts = ShowAbout();
    EXPECT_EQ(texts.title, QStringLiteral("Bralkor Pro 9.01"));
    EXPECT_EQ(texts.version, QStringLiteral("(wersja: 9.01)"));
    // With neither file in the folder, each pane keeps a text equal to its object name.
    EXPECT_EQ(texts.licence, QStringLiteral("RichEditLic"));
    EXPECT_EQ(texts.changes, QStringLiteral("RichEditZmiany"));
    EXPECT_EQ(texts.tab0, QStringLiteral("O programie"));
    EXPECT_EQ(texts.tab1, QStringLiteral("Licencja"));
    EXPECT_EQ(texts.tab2, QStringLiteral("Zmiany"));
}

TEST(About, ShowsTheLicenceAndChangeLog)
{
    struct Case
    {
        QByteArray licence, changes;
        QString licenceText, changesText;
    };
    // The first change log is windows-1250 with a CRLF ending, and the expected text has a plain
    // newline.
    const Case cases[] = {
        {"{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Tahoma;}}\\f0 Licencja u\\'bfytkownika\\par \\u321?\\'f3d\\'9f}",
         "9.01: nowy wz\xf3r recepty\r\n", QStringLiteral("Licencja użytkownika\nŁódź"),
         QStringLiteral("9.01: nowy wzór recepty\n")},
        // A malformed licence shows as far as it can be read; the change log in UTF-8.
        {"{\\rtf1 Licencja {\\b niezamkni\\'eata", "9.01: poprawki \xc5\x9b", QStringLiteral("Licencja niezamknięta"),
         QStringLiteral("9.01: poprawki ś")},
    };
    for (const Case &c : cases) {
        // Each case gets a fresh folder, removed at the end of the iteration, so the files of one
        // case never reach the next.
        WorkingFolder folder;
        folder.Write(QStringLiteral("lic.rtf"), c.licence);
        folder.Write(QStringLiteral("zmiany.txt"), c.changes);
        const AboutTexts texts = ShowAbout();
        EXPECT_EQ(texts.licence, c.licenceText);
        EXPECT_EQ(texts.changes, c.changesText);
    }
}

TEST(About, WebAddressOpensAndUnderlinesUnderTheMouse)
{
    RecordingHelp help;
    QWidget owner;
    TFormAbout about(&owner);
    // Local, scene and global points are all (1, 1). Entering underlines the label and leaving
    // removes the underline.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(Child<TLinkLabel>(about, "LabelWwwVelmarok"), &enter);
    EXPECT_TRUE(Child<TLinkLabel>(about, "LabelWwwVelmarok")->font().underline());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(Child<TLinkLabel>(about, "LabelWwwVelmarok"), &leave);
    EXPECT_FALSE(Child<TLinkLabel>(about, "LabelWwwVelmarok")->font().underline());
    for (TLinkLabel *label : {Child<TLinkLabel>(about, "LabelWwwVelmarok"), Child<TLinkLabel>(about, "LabelFirma"),
                              Child<TLinkLabel>(about, "LabelAutorzy")})
        QTest::mouseClick(label, Qt::LeftButton);
    // Each of the three labels opens the same maker address once per click, so three equal entries
    // are expected.
    EXPECT_EQ(help.Addresses(), QStringList(3, QString::fromLatin1(MakerWebAddress)));
}
