#pragma once

// The rules behind the settings schemes page: the overall font size as a word or a number,
// the matching of stored codes to list items, the legal blank size, and the program-wide
// settings of section MAIN of the ini file.

#include <QString>
#include <QStringList>

class TIniFile;

// "Standard" for 100, "Mniejsza" for 80, "Większa" for 120, otherwise the number.
QString FontScaleText(int percent);
// The reverse: the three words exactly, otherwise the text's integer value; a text that is
// neither raises Exception (the save reports it).
int FontScaleValue(const QString &text);

// The lowest index of items equal to stored, both trimmed of spaces at the ends and compared
// without regard to letter case; -1 when none is.
int MatchCodeItem(const QStringList &items, const QString &stored);

// The nominal blank size is within the legal bounds: width 98 to 103 mm, height 203 to 211 mm.
bool NominalSizeLegal(int width, int height);

// The seven program-wide settings of section MAIN, with their defaults.
struct TGlobalSettings
{
    QString papierFormat = QStringLiteral("A4"); // PAPIERFORMAT, the paper of the print page
    QString odpad = QStringLiteral("5");         // ODPAD, the waste percentage that warns
    bool drukNaPolach = true;                    // DRUKNAPOLACH, per-position numbering
    int pieczatkaRozmiar = 1;                    // PIECZATKAROZMIAR, item of "2", "5"
    int daneIdent = 0;                           // DANEIDENT, item of the two label texts
    bool logowanie = false;                      // LOGOWANIE
    bool napisRegon = true;                      // NAPISREGON, "REGON: " before the number

    // The keys as stored (a missing key gives its default).
    static TGlobalSettings Read(const TIniFile &ini);
    // Writes all seven keys, in the order DANEIDENT, PIECZATKAROZMIAR, DRUKNAPOLACH,
    // LOGOWANIE, NAPISREGON, PAPIERFORMAT, ODPAD.
    void Write(TIniFile &ini) const;
    bool operator==(const TGlobalSettings &) const = default;
};

// ODPAD is stored only as a whole number of per cent.
bool WasteTextValid(const QString &text);
