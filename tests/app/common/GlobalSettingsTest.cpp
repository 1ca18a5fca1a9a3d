/*
 * Tests TGlobalSettings against an INI file in a temporary directory. It covers defaults from a
 * missing file, a Write and Read round trip, the exact keys written under MAIN, and the rule that
 * DRUKNAPOLACH counts as true only for "1". It also covers the static single-key accessors, which
 * read through an IniFileRedirect.
 */
#include "app/common/bkGlobalSettings.h"
#include "platform/settings/IniFile.h"
#include "tests/support/QStringPrinter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(GlobalSettings, DefaultsAndStoredKeys)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bralkorpro.ini"));
    // The file does not exist yet, so Read must return the defaults.
    EXPECT_EQ(TGlobalSettings::Read(TIniFile(file)), TGlobalSettings());

    TGlobalSettings changed;
    changed.papierFormat = QStringLiteral("A5");
    changed.odpad = QStringLiteral("12");
    changed.drukNaPolach = false;
    changed.pieczatkaRozmiar = 0;
    changed.daneIdent = 1;
    changed.logowanie = true;
    changed.napisRegon = false;
    TIniFile ini(file);
    changed.Write(ini);
    EXPECT_EQ(TGlobalSettings::Read(TIniFile(file)), changed);

    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // simplified folds the line breaks into single spaces, so the whole file compares as one
    // string; booleans are written as 0 and 1.
    EXPECT_EQ(QString::fromUtf8(stored.readAll()).simplified(),
              QStringLiteral("[MAIN] DANEIDENT=1 PIECZATKAROZMIAR=0 DRUKNAPOLACH=0 LOGOWANIE=1 NAPISREGON=0 "
                             "PAPIERFORMAT=A5 ODPAD=12"));
}

TEST(GlobalSettings, DrukNaPolachIsOnlyForOneAsPrintingReadsIt)
{
    QTemporaryDir dir;
    TIniFile ini(dir.filePath(QStringLiteral("bralkorpro.ini")));
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), QStringLiteral("2"));
    // Any value other than "1" reads as false, here "2".
    EXPECT_FALSE(TGlobalSettings::Read(ini).drukNaPolach);
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("DRUKNAPOLACH"), QStringLiteral("1"));
    // Read through a new TIniFile on the same file name.
    EXPECT_TRUE(TGlobalSettings::Read(TIniFile(ini.FileName())).drukNaPolach);
}

TEST(GlobalSettings, SingleKeysReadWhatTheSettingsStore)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bralkorpro.ini"));
    // While redirect lives, the accessors and the default-constructed TIniFile below work on this
    // file, as the file checks show.
    const IniFileRedirect redirect(file);
    // Missing: the defaults, and the paper and the waste are written.
    EXPECT_EQ(TGlobalSettings::PaperFormat(), QStringLiteral("A4"));
    EXPECT_EQ(TGlobalSettings::WasteThreshold(), 5);
    EXPECT_TRUE(TGlobalSettings::RegonLabel());
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // Reading the defaults writes only the paper and the waste keys; the REGON label is not
    // written.
    EXPECT_EQ(QString::fromUtf8(stored.readAll()).simplified(), QStringLiteral("[MAIN] PAPIERFORMAT=A4 ODPAD=5"));

    TGlobalSettings changed;
    changed.papierFormat = QStringLiteral("Letter");
    changed.odpad = QStringLiteral("12");
    changed.napisRegon = false;
    TIniFile ini;
    changed.Write(ini);
    EXPECT_EQ(TGlobalSettings::PaperFormat(), QStringLiteral("Letter"));
    EXPECT_EQ(TGlobalSettings::WasteThreshold(), 12);
    EXPECT_FALSE(TGlobalSettings::RegonLabel());
}
