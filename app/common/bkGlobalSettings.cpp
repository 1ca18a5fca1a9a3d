/*
 * Reads and writes section MAIN of the ini file for TGlobalSettings, with each key named once
 * below. Read starts from a default-built struct, so a missing key keeps that member's default.
 * The static getters each open the program's ini file and read one key; PaperFormat and
 * WasteThreshold also store the default when their key is absent.
 */
#include "app/common/bkGlobalSettings.h"

#include "engine/util/bkConfig.h"
#include "platform/settings/IniFile.h"

namespace {

const QString kSection = QStringLiteral("MAIN");
const QString kPaper = QStringLiteral("PAPIERFORMAT");
const QString kWaste = QStringLiteral("ODPAD");
const QString kStampSize = QStringLiteral("PIECZATKAROZMIAR");
const QString kIdentity = QStringLiteral("DANEIDENT");
const QString kLogin = QStringLiteral("LOGOWANIE");
const QString kRegonLabel = QStringLiteral("NAPISREGON");

} // namespace

TGlobalSettings TGlobalSettings::Read(const TIniFile &ini)
{
    TGlobalSettings s;
    s.papierFormat = ini.ReadString(kSection, kPaper, s.papierFormat);
    s.odpad = ini.ReadString(kSection, kWaste, s.odpad);
    // DRUKNAPOLACH goes through the config helpers rather than a plain ReadBool, both here and in
    // Write.
    s.drukNaPolach = PerPositionNumbering(ini);
    s.pieczatkaRozmiar = ini.ReadInteger(kSection, kStampSize, s.pieczatkaRozmiar);
    s.daneIdent = ini.ReadInteger(kSection, kIdentity, s.daneIdent);
    s.logowanie = ini.ReadBool(kSection, kLogin, s.logowanie);
    s.napisRegon = ini.ReadBool(kSection, kRegonLabel, s.napisRegon);
    return s;
}

void TGlobalSettings::Write(TIniFile &ini) const
{
    ini.WriteInteger(kSection, kIdentity, daneIdent);
    ini.WriteInteger(kSection, kStampSize, pieczatkaRozmiar);
    WritePerPositionNumbering(ini, drukNaPolach);
    ini.WriteBool(kSection, kLogin, logowanie);
    ini.WriteBool(kSection, kRegonLabel, napisRegon);
    ini.WriteString(kSection, kPaper, papierFormat);
    ini.WriteString(kSection, kWaste, odpad);
}

QString TGlobalSettings::PaperFormat()
{
    // The default comes from a fresh struct, so it is defined in one place.
    const QString fallback = TGlobalSettings().papierFormat;
    TIniFile ini;
    if (!ini.ValueExists(kSection, kPaper))
        ini.WriteString(kSection, kPaper, fallback);
    // The read comes after the possible write, so the result is what the file now holds.
    return ini.ReadString(kSection, kPaper, fallback);
}

int TGlobalSettings::WasteThreshold()
{
    TIniFile ini;
    // The default text "5" converts to 5.
    const int threshold = ini.ReadInteger(kSection, kWaste, TGlobalSettings().odpad.toInt());
    // Tested after the read: when the key is absent, threshold holds the default, and that is what
    // gets stored.
    if (!ini.ValueExists(kSection, kWaste))
        ini.WriteInteger(kSection, kWaste, threshold);
    return threshold;
}

bool TGlobalSettings::RegonLabel()
{
    // Nothing is written back; a missing key gives the default true without being stored.
    return TIniFile().ReadBool(kSection, kRegonLabel, TGlobalSettings().napisRegon);
}
