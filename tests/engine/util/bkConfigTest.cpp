/*
 * Tests the configuration helpers: the program title, the version mark kept in the ini file and
 * the clearing of stale program files it drives, machine registry strings, help topics, and the
 * numbering mode stored under one ini key. Tests that touch settings point the program's ini file
 * or registry at files in temporary folders through redirect objects. Each redirect is created
 * before the code under test runs and lives until that test's checks are done.
 */
#include "engine/util/bkConfig.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Creates an empty file, or truncates one that exists. The assertion fails the calling test when
// the file cannot be opened, but in a void helper it only returns from the helper.
void Touch(const QString &fileName)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
}

// Lists plain files, hidden ones included and folders left out, sorted by name, so a test can
// compare the result with a fixed list.
QStringList FilesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

TEST(Config, ProgramTitleCarriesTheVersion)
{
    EXPECT_EQ(ProgramTitle(), QStringLiteral("Bralkor Pro 9.01"));
}

TEST(Config, VersionMarkClearsStaleFilesOnlyWhenItChanges)
{
    struct Case
    {
        const char *iniText; // nullptr: no ini file (first start)
        bool cleared;
    };
    // Each case is the ini text found at start and whether the old version's files must go. A
    // missing file, or any WERSJA value other than 9.01, clears them. Section and key names match
    // in any letter case, and blanks around the equals sign are ignored, while a suffix after the
    // version counts as a different version.
    const Case cases[] = {
        {nullptr, true},
        {"[MAIN]\nWERSJA=9.0\n", true},
        {"[main]\nwersja = 9.01\n", false},
        {"[MAIN]\nWERSJA=9.01 beta\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.iniText ? c.iniText : "(no ini file)");
        QTemporaryDir program;
        QTemporaryDir config;
        const QString ini = config.filePath(QStringLiteral("bralkorpro.ini"));
        if (c.iniText) {
            QFile file(ini);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.iniText);
        }
        // The redirect makes the program's ini file the one in the temporary config folder before
        // UpdateVersionMarkIn runs.
        IniFileRedirect redirect(ini);
        // Names ending in .adi, .ai or .bak in any letter case are the stale ones. A name that
        // only contains such a part, a name with no extension, and other extensions must survive.
        for (const char *name : {"data_201.adi", "DATA_202.ADI", "x.ai", "stare.BAK", "kopia.bak", "bralkorpro",
                                 "data_200.add", "notatki.txt", "a.adi.txt"})
            Touch(program.filePath(QString::fromLatin1(name)));
        // A folder named like a stale file, which must stay even when the files are cleared.
        QDir(program.path()).mkdir(QStringLiteral("folder.bak"));

        UpdateVersionMarkIn(program.path());

        const QStringList kept = {QStringLiteral("a.adi.txt"), QStringLiteral("bralkorpro"),
                                  QStringLiteral("data_200.add"), QStringLiteral("notatki.txt")};
        // When cleared, only the four kept files remain; otherwise all nine touched files are
        // still there.
        if (c.cleared)
            EXPECT_EQ(FilesIn(program.path()), kept);
        else
            EXPECT_EQ(FilesIn(program.path()).size(), 9);
        EXPECT_TRUE(QDir(program.filePath(QStringLiteral("folder.bak"))).exists());
        // Whatever the starting text, the mark reads 9.01 under MAIN and WERSJA afterwards.
        EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), QString()),
                  QStringLiteral("9.01"));
    }
}

TEST(Config, VersionMarkThatCannotBeWrittenReachesTheCaller)
{
    QTemporaryDir program;
    IniFileRedirect redirect(program.path()); // a folder where the ini file should be
    // The write fails because the path is a folder, and the error must reach the caller as
    // EIniFileError.
    EXPECT_THROW(UpdateVersionMarkIn(program.path()), EIniFileError);
}

TEST(Config, MachineRegStringPairKeepsTheImportFolder)
{
    QTemporaryDir dir;
    RegistryRedirect redirect(dir.filePath(QStringLiteral("registry.conf")));
    const QString key = QString::fromUtf16(ProgramRegKey);
    const QString name = QString::fromUtf16(XmzDirValue);
    // Reading a value that was never written yields an empty string and creates no registry file.
    EXPECT_EQ(ReadMachineRegString(key, name), QString());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("registry.conf"))));
    WriteMachineRegString(key, name, QStringLiteral("/home/ela/pule z NFZ"));
    EXPECT_EQ(ReadMachineRegString(key, name), QStringLiteral("/home/ela/pule z NFZ"));
}

TEST(Config, HelpTopicGoesToTheHelpService)
{
    RecordingHelp help;
    ShowHelpTopic(HelpTopicProviders);
    ShowHelpTopic(HelpTopicMain);
    // The recorder collects each topic as its number, in call order: the providers topic as 205,
    // the main topic as 100.
    EXPECT_EQ(help.Topics(), (std::vector<int>{205, 100}));
}

TEST(Config, NumberingModeIsPerPositionOnlyForOne)
{
    // Each case is the stored DRUKNAPOLACH value, the mode it means, and the value left after the
    // opposite mode is written. A missing key, 1, and non-numeric text mean per-position
    // numbering; 0, 2 and -1 do not.
    struct Case
    {
        const char *stored; // nullptr: no key
        bool perPosition;
        const char *afterWritingOther; // the key after the other mode is written
    } cases[] = {
        {nullptr, true, "0"}, {"1", true, "0"},   {"0", false, "1"},
        {"2", false, "1"},    {"-1", false, "1"}, {"jeden", true, "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("bralkorpro.ini"));
        const QString section = QStringLiteral("MAIN"), key = QStringLiteral("DRUKNAPOLACH");
        TIniFile ini(file);
        if (c.stored)
            ini.WriteString(section, key, QString::fromLatin1(c.stored));
        EXPECT_EQ(PerPositionNumbering(ini), c.perPosition);
        // Reading through an explicit ini object leaves a missing key missing.
        EXPECT_EQ(ini.ValueExists(section, key), c.stored != nullptr) << "reading writes nothing";
        {
            const IniFileRedirect redirect(file); // the program's ini file writes a missing key as 1
            EXPECT_EQ(PerPositionNumbering(), c.perPosition);
            // Checked while the redirect lives, through a default-constructed TIniFile that opens
            // the redirected file.
            EXPECT_EQ(TIniFile().ReadString(section, key, {}), QString::fromLatin1(c.stored ? c.stored : "1"));
        }
        // Writing the mode the key means keeps what is stored; the other mode is written.
        TIniFile again(file);
        // Writing the mode already meant leaves odd values such as 2, -1 or non-numeric text as
        // they were.
        WritePerPositionNumbering(again, c.perPosition);
        EXPECT_EQ(TIniFile(file).ReadString(section, key, {}), QString::fromLatin1(c.stored ? c.stored : "1"));
        // The opposite mode is written as 1 for per-position and 0 otherwise. For example, 2
        // becomes 1 and non-numeric text becomes 0.
        WritePerPositionNumbering(again, !c.perPosition);
        EXPECT_EQ(TIniFile(file).ReadString(section, key, {}), QString::fromLatin1(c.afterWritingOther));
    }
}
