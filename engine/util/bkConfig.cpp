/*
 * Holds small program-wide helpers: the title built from ProgramVersion, forwarding of help topics
 * to the help service, the version mark kept in the ini file, reading and writing one registry
 * string, and the numbering mode under MAIN/DRUKNAPOLACH. UpdateVersionMarkIn compares the stored
 * mark with ProgramVersion, deletes matching files in the program folder when they differ, and
 * then writes the mark. Both overloads of PerPositionNumbering read the same key with the same
 * default, so every caller agrees on the mode.
 */
#include "engine/util/bkConfig.h"

#include "platform/help/HelpService.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

const QString kMainSection = QStringLiteral("MAIN");
const QString kNumberingKey = QStringLiteral("DRUKNAPOLACH");

} // namespace

QString ProgramTitle()
{
    return QStringLiteral("Bralkor Pro ") + QString::fromUtf16(ProgramVersion);
}

void ShowHelpTopic(int topic)
{
    Help().ShowTopic(topic);
}

void UpdateVersionMark()
{
    UpdateVersionMarkIn(ProgramDir());
}

void UpdateVersionMarkIn(const QString &programDir)
{
    TIniFile ini;
    const QString version = QString::fromUtf16(ProgramVersion);
    // A missing key is read as an empty string, which never equals the version, so a first start
    // also clears the folder.
    if (ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), QString()) != version) {
        // Index files of the former database engine and backups left beside the program.
        QDir dir(programDir);
        dir.setFilter(QDir::Files | QDir::Hidden | QDir::System);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        for (const char *pattern : {"*.adi", "*.ai", "*.bak"}) {
            dir.setNameFilters({QString::fromLatin1(pattern)});
            for (const QString &name : dir.entryList())
                QFile::remove(dir.filePath(name));
        }
    }
    // This write runs on every call, including when the mark already matched.
    ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("WERSJA"), version);
}

void WriteMachineRegString(const QString &key, const QString &name, const QString &value)
{
    TRegistry registry;
    registry.OpenKey(key, true);
    registry.WriteString(name, value);
    registry.CloseKey();
}

QString ReadMachineRegString(const QString &key, const QString &name)
{
    TRegistry registry;
    // Passing false opens the key without creating it, so a missing key returns an empty string
    // and changes nothing.
    if (!registry.OpenKey(key, false))
        return {};
    const QString value = registry.ReadString(name);
    registry.CloseKey();
    return value;
}

bool PerPositionNumbering(const TIniFile &ini)
{
    return ini.ReadInteger(kMainSection, kNumberingKey, 1) == 1;
}

bool PerPositionNumbering()
{
    TIniFile ini;
    // The default is written first so that the key appears in the ini file; the read that follows
    // then sees 1.
    if (!ini.ValueExists(kMainSection, kNumberingKey))
        ini.WriteInteger(kMainSection, kNumberingKey, 1);
    return PerPositionNumbering(ini);
}

void WritePerPositionNumbering(TIniFile &ini, bool perPosition)
{
    // The write is skipped when the stored value already gives this mode. For example, a stored 2
    // with perPosition false compares false == false, so the 2 is kept.
    if (ini.ValueExists(kMainSection, kNumberingKey) && PerPositionNumbering(ini) == perPosition)
        return;
    ini.WriteInteger(kMainSection, kNumberingKey, perPosition ? 1 : 0);
}
