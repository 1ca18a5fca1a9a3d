#pragma once

#include "platform/rtl/Exception.h"

#include <QString>
#include <QStringList>

#include <vector>

// The program's settings file "bralkorpro.ini": sections of KEY=value lines.
// Sections and keys are matched without regard to letter case (the file may have
// been edited by hand), so a key is read and rewritten under whatever spelling the
// file already holds; new sections and keys are written as the caller spells them
// (the program uses upper-case words). Values keep their text; booleans are written
// as 1 and 0.
//
// Every object reads the file when it is made; every write reads the file again,
// changes the one line and writes the whole file back at once, so two objects open
// at the same time never undo each other's writes.

// The ini file cannot be written (or its folder cannot be made).
class EIniFileError : public Exception
{
public:
    using Exception::Exception;
};

// The folder of the running program file (without a trailing slash).
QString ProgramDir();

// Where the program's ini file lives: "bralkorpro.ini" beside the program when
// that folder is writable, otherwise "bralkorpro/bralkorpro.ini" in the user's
// configuration folder (~/.config). A redirection (below) takes precedence.
QString ProgramIniFileName();
// The same choice for a program living in programDir (without redirection).
QString IniFileNameFor(const QString &programDir);

// Points the program's ini file at another file for as long as the object lives
// (tests use a file in a temporary folder). Redirections nest.
class IniFileRedirect
{
public:
    explicit IniFileRedirect(const QString &fileName);
    ~IniFileRedirect();
    IniFileRedirect(const IniFileRedirect &) = delete;
    IniFileRedirect &operator=(const IniFileRedirect &) = delete;

private:
    QString m_previous;
};

class TIniFile
{
public:
    // The program's ini file (ProgramIniFileName()).
    TIniFile();
    explicit TIniFile(const QString &fileName);

    const QString &FileName() const { return m_fileName; }

    // True when the section holds at least one key (an empty section counts as missing).
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // The keys of a section, in file order, spelt as in the file.
    QStringList ReadSection(const QString &section) const;

    // The value with surrounding blanks (and one pair of enclosing quotes) removed;
    // Default when the key is missing.
    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    // A decimal integer with an optional sign; Default when missing or not a number.
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer other than 0 is true; Default when missing or not a number.
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;

    // Each write stores the file at once; raises EIniFileError when it cannot.
    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);

private:
    std::vector<QString> m_lines; // the file as read, one entry per line
    QString m_fileName;

    void Reload();
    void Store() const;
    // Index of the section header line, or -1.
    int FindSection(const QString &section) const;
    // Index of the key's line inside the section starting at sectionLine, or -1.
    int FindKey(int sectionLine, const QString &key) const;
    // One past the last line of the section starting at sectionLine.
    int SectionEnd(int sectionLine) const;
};
