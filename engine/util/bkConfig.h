#pragma once

// The program's title and version, and its ties to the installation: help topics, the version
// mark in the ini file (with the clean-up of stale index and backup files when it changes) and
// the one value remembered in the user's settings.

#include <QString>

class TIniFile;

// The version of this release, as the ini file's mark MAIN/WERSJA holds it.
inline constexpr const char16_t *ProgramVersion = u"9.01";

// "Bralkor Pro 9.01": the application's title, the caption of the main window and its pages, of
// the about box and of the splash window.
QString ProgramTitle();

// Help topics.
enum THelpTopic : int {
    HelpTopicMain = 100,      // the main window in general, the user's guide
    HelpTopicStartPage = 201, // the start page
    HelpTopicPrint = 203,     // serial printing
    HelpTopicProfiles = 204,  // profiles and pools
    HelpTopicProviders = 205, // the provider list
    HelpTopicSchemes = 206,   // settings schemes
};

// Shows the help page of the topic through the help service; reports nothing itself.
void ShowHelpTopic(int topic);

// Compares MAIN/WERSJA of the ini file with ProgramVersion; on a difference (a first start
// included) deletes every "*.adi", "*.ai" and "*.BAK" file (letter case ignored) in the program's
// folder, skipping those that cannot be deleted; then writes the mark. An ini file that cannot
// be written raises EIniFileError.
void UpdateVersionMark();
// The same for a program living in programDir.
void UpdateVersionMarkIn(const QString &programDir);

// The numbering mode, MAIN/DRUKNAPOLACH: every reader of the key (sheet drawing, preview, print
// grid totals, serial print, settings schemes page) asks here, so that what a page shows is what
// prints. True for 1, the default (numbering per position), false for any other value, a
// hand-edited 2 included (sequential numbering).
bool PerPositionNumbering(const TIniFile &ini);
// The same from the program's ini file, writing the key as 1 when it is missing.
bool PerPositionNumbering();
// Stores the mode as 1 or 0; a stored value that already means that mode stays as it is.
void WritePerPositionNumbering(TIniFile &ini, bool perPosition);

// The registry key of the program and the value of the folder of the last imported pool file.
inline constexpr const char16_t *ProgramRegKey = u"Software\\Bralkor Pro";
inline constexpr const char16_t *XmzDirValue = u"xmzdir";

// Stores the text value name under key (creating the key); ERegistryError when it cannot.
void WriteMachineRegString(const QString &key, const QString &name, const QString &value);
// The text value name under key; empty when it (or the key) does not exist. Creates nothing.
// ERegistryError when the stored value is not a text.
QString ReadMachineRegString(const QString &key, const QString &name);
