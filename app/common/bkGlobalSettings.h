#pragma once

// The program-wide settings of section MAIN of the ini file, each key named once here: the
// settings schemes page shows and stores all seven, the print page takes its paper and the
// waste that warns, the main window whether the REGON has its label.

#include <QString>

class TIniFile;

struct TGlobalSettings
{
    QString papierFormat = QStringLiteral("A4"); // PAPIERFORMAT, the paper of the print page
    QString odpad = QStringLiteral("5");         // ODPAD, the waste percentage that warns
    bool drukNaPolach = true;                    // DRUKNAPOLACH, per-position numbering (as it prints)
    int pieczatkaRozmiar = 1;                    // PIECZATKAROZMIAR, item of "2", "5"
    int daneIdent = 0;                           // DANEIDENT, item of the two label texts
    bool logowanie = false;                      // LOGOWANIE
    bool napisRegon = true;                      // NAPISREGON, "REGON: " before the number

    // The keys as stored (a missing key gives its default).
    static TGlobalSettings Read(const TIniFile &ini);
    // Writes all seven keys, in the order DANEIDENT, PIECZATKAROZMIAR, DRUKNAPOLACH,
    // LOGOWANIE, NAPISREGON, PAPIERFORMAT, ODPAD; a stored DRUKNAPOLACH that already means the
    // mode stays as it is.
    void Write(TIniFile &ini) const;
    bool operator==(const TGlobalSettings &) const = default;

    // Single keys of the program's ini file.
    // PAPIERFORMAT; its default is written when the key is missing.
    static QString PaperFormat();
    // ODPAD as a whole number; its default is written when the key is missing.
    static int WasteThreshold();
    // NAPISREGON.
    static bool RegonLabel();
};
