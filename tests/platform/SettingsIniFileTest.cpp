/*
 * Tests TIniFile, which reads and writes a sectioned key=value file. Section and key names match
 * in any letter case, and unparsable numbers fall back to the default. Writes rewrite the file and
 * keep its comments, order and spelling. A file in the older single-byte encoding is read
 * correctly and written back as UTF-8. WriteText and ReadText put raw bytes in place and read them
 * back. The last test covers where the program's own file is looked for and how IniFileRedirect
 * overrides it.
 */
#include "platform/settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void WriteText(const QString &fileName, const QByteArray &text)
{
    // ASSERT_TRUE returns only from this void helper, so a failed open ends the helper, not the
    // calling test.
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

QByteArray ReadText(const QString &fileName)
{
    QFile file(fileName);
    // A missing file reads as empty bytes instead of failing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class IniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Names a file in the temporary folder. It is initialised after dir, which is declared first.
    QString path = dir.filePath(QStringLiteral("bralkorpro.ini"));
};

} // namespace

TEST_F(IniFileTest, ReadsAHandEditedFileWithoutRegardToCase)
{
    // Names and values padded with spaces, CRLF line ends, a quoted value, and a section holding
    // nothing but a comment.
    WriteText(path, "\xEF\xBB\xBF; ustawienia\r\n"
                    "[Main]\r\n"
                    "  papierFormat =  A5 \r\n"
                    "odpad=abc\r\n"
                    "drukNaPolach=-2\r\n"
                    "napisregon=0\r\n"
                    "opis=\"  w cudzysłowie \"\r\n"
                    "odstep = 12.5\r\n"
                    "[swdfontsize]\r\n"
                    "line1=12\r\n"
                    "[PUSTA]\r\n"
                    "; tylko komentarz\r\n");
    const TIniFile ini(path);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), QStringLiteral("A4")),
              QStringLiteral("A5"));
    // The spaces outside the quotes are trimmed and the quotes dropped, while the spaces inside
    // them stay.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("OPIS"), {}), QStringLiteral("  w cudzysłowie "));
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("BRAK"), QStringLiteral("x")), QStringLiteral("x"));

    // Integers that do not parse read as the default.
    const struct
    {
        const char *key;
        int expected;
    } integers[] = {{"ODPAD", 5}, {"DRUKNAPOLACH", -2}, {"ODSTEP", 5}, {"BRAK", 5}};
    // ODPAD is not a number and ODSTEP is a fraction, so both give the default 5. DRUKNAPOLACH
    // parses to −2.
    for (const auto &c : integers)
        EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN"), QString::fromLatin1(c.key), 5), c.expected) << c.key;

    EXPECT_FALSE(ini.ReadBool(QStringLiteral("MAIN"), QStringLiteral("NAPISREGON"), true));
    // 0 reads as false and −2 as true.
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), false));
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), true)); // not a number: default

    EXPECT_TRUE(ini.SectionExists(QStringLiteral("SWDFONTSIZE")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("SWDFONTSIZE"), QStringLiteral("LINE1"), 0), 12);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("PUSTA"))); // a section without keys
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("INNA")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("main"), QStringLiteral("odpad")));
    // The six keys of Main: papierFormat, odpad, drukNaPolach, napisregon, opis and odstep.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("MAIN")).size(), 6);
}

TEST_F(IniFileTest, WritesKeepTheFileAndItsSpelling)
{
    WriteText(path, "; ustawienia\n[Main]\npapierFormat=A5\n\n[INNA]\nX=1\n");
    TIniFile ini(path);
    // The existing key is replaced in place in its own spelling. New keys follow the section's
    // last key, before its blank line. A new section goes at the end after a blank line.
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), QStringLiteral("A4"));
    ini.WriteBool(QStringLiteral("MAIN"), QStringLiteral("NAPISREGON"), true);
    ini.WriteBool(QStringLiteral("MAIN"), QStringLiteral("LOGOWANIE"), false);
    ini.WriteInteger(QStringLiteral("NOWA"), QStringLiteral("ODPAD"), -7);
    EXPECT_EQ(ReadText(path), QByteArray("; ustawienia\n[Main]\npapierFormat=A4\nNAPISREGON=1\nLOGOWANIE=0\n\n"
                                         "[INNA]\nX=1\n\n[NOWA]\nODPAD=-7\n"));
    // A fresh TIniFile over the same path reads the value, so the write reached the file and not
    // only this object.
    EXPECT_EQ(TIniFile(path).ReadInteger(QStringLiteral("nowa"), QStringLiteral("odpad"), 0), -7);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("PAPIERFORMAT"), {}), QStringLiteral("A4"));

    // A value never spills onto a line of its own.
    ini.WriteString(QStringLiteral("INNA"), QStringLiteral("X"), QStringLiteral("a\n[MAIN]\r\nWERSJA=0"));
    // Read anew, the file has no WERSJA key, so the line breaks stayed inside X's value.
    EXPECT_FALSE(TIniFile(path).ValueExists(QStringLiteral("MAIN"), QStringLiteral("WERSJA")));
    // A key containing '=' and a blank section name cannot be written and throw.
    EXPECT_THROW(ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("A=B"), {}), EIniFileError);
    EXPECT_THROW(ini.WriteString(QStringLiteral(" "), QStringLiteral("A"), {}), EIniFileError);
}

TEST_F(IniFileTest, AnEarlierWindows1250FileKeepsItsPolishLettersThroughARewrite)
{
    // "; ustawienia Żółć", "NAZWA=Przychodnia Łąka", "NIEZNANY=ęś" in windows-1250.
    WriteText(path, "; ustawienia \xaf\xf3\xb3\xe6\r\n[MAIN]\r\nNAZWA=Przychodnia \xa3\xb9ka\r\n"
                    "NIEZNANY=\xea\x9c\r\n");
    TIniFile ini(path);
    // The old file's Polish letters come back correctly although the file is not UTF-8.
    EXPECT_EQ(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("NAZWA"), {}), QStringLiteral("Przychodnia Łąka"));
    ini.WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 5);
    // Written back in UTF-8, comment and unknown key kept; read again the same.
    EXPECT_EQ(QString::fromUtf8(ReadText(path)), QStringLiteral("; ustawienia Żółć\n[MAIN]\nNAZWA=Przychodnia Łąka\n"
                                                                "NIEZNANY=ęś\nODPAD=5\n"));
    // After the rewrite the unknown key's letters read back the same.
    EXPECT_EQ(TIniFile(path).ReadString(QStringLiteral("MAIN"), QStringLiteral("NIEZNANY"), {}), QStringLiteral("ęś"));
}

TEST_F(IniFileTest, TwoOpenFilesDoNotUndoEachOthersWrites)
{
    TIniFile first(path);
    TIniFile second(path);
    first.WriteString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), QStringLiteral("9.01"));
    // The second object writes after the first. It must not write back its own older view and lose
    // WERSJA.
    second.WriteInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 5);
    const TIniFile check(path);
    EXPECT_EQ(check.ReadString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), {}), QStringLiteral("9.01"));
    EXPECT_EQ(check.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 0), 5);
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndWritingMakesItsFolder)
{
    const QString nested = dir.filePath(QStringLiteral("a/b/bralkorpro.ini"));
    TIniFile ini(nested);
    // The folders a/b do not exist yet. Reading gives the default, and the write below creates
    // them.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MAIN"), QStringLiteral("ODPAD"), 5), 5);
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), QStringLiteral("9.01"));
    EXPECT_EQ(ReadText(nested), QByteArray("[MAIN]\nWERSJA=9.01\n"));

    // A folder that cannot be made (a file stands in its place) is an error of its own.
    WriteText(dir.filePath(QStringLiteral("plik")), "x");
    TIniFile blocked(dir.filePath(QStringLiteral("plik/bralkorpro.ini")));
    // The folder plik is a file, so the write throws EIniFileError.
    EXPECT_THROW(blocked.WriteBool(QStringLiteral("MAIN"), QStringLiteral("X"), true), EIniFileError);
}

TEST_F(IniFileTest, ProgramFileLivesBesideTheProgramOrInTheUsersConfiguration)
{
    // A folder that exists holds the file directly. A folder that does not exist gives a file
    // under the generic configuration location instead.
    EXPECT_EQ(IniFileNameFor(dir.path()), QDir(dir.path()).filePath(QStringLiteral("bralkorpro.ini")));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    EXPECT_EQ(IniFileNameFor(dir.filePath(QStringLiteral("nie-ma"))),
              QDir(config).filePath(QStringLiteral("bralkorpro/bralkorpro.ini")));

    const QString normal = ProgramIniFileName();
    EXPECT_EQ(normal, IniFileNameFor(QCoreApplication::applicationDirPath()));
    {
        // Redirects nest: the inner one wins while it lives, and each one restores the name in
        // force before it.
        IniFileRedirect outer(path);
        EXPECT_EQ(ProgramIniFileName(), path);
        {
            IniFileRedirect inner(dir.filePath(QStringLiteral("inny.ini")));
            // A TIniFile built without a name takes the program's file name, here the inner
            // redirect's.
            TIniFile ini;
            EXPECT_EQ(ini.FileName(), dir.filePath(QStringLiteral("inny.ini")));
        }
        EXPECT_EQ(ProgramIniFileName(), path);
    }
    EXPECT_EQ(ProgramIniFileName(), normal);
}
