/*
 * Reads and writes a settings file of sections and KEY=value lines, keeping the file as a vector
 * of its text lines so that comments, blank lines and order survive a write. Reads scan the lines
 * in memory: FindSection finds a header case-insensitively, SectionEnd finds the next header, and
 * FindKey searches between the two. Each write first reloads the file, then changes or inserts one
 * line and stores the whole file through QSaveFile, so the write starts from the file as it
 * currently is on disk. The file lies in the program folder when that is writable, otherwise in
 * the user's configuration folder, unless an IniFileRedirect names another file for its lifetime.
 */
#include "platform/settings/IniFile.h"

#include "platform/rtl/Windows1250.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <optional>

namespace {

const QString kIniName = QStringLiteral("bralkorpro.ini");

// Shared by every TIniFile; empty means no redirection.
QString &Redirection()
{
    static QString fileName;
    return fileName;
}

bool IsBlankChar(QChar c)
{
    // Only these four characters count as blanks.
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

QString TrimBlanks(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && IsBlankChar(s[from]))
        ++from;
    while (to > from && IsBlankChar(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

bool IsComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// The section name of a header line "[NAME]", or nothing for any other line.
std::optional<QString> SectionName(const QString &line)
{
    const QString trimmed = TrimBlanks(line);
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    // A header missing "]" takes the rest of the line ("[Main" gives "Main"), and text after "]"
    // is ignored.
    qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = trimmed.size();
    return TrimBlanks(trimmed.mid(1, close - 1));
}

// Splits a "KEY=value" line; false for blank lines, comments and lines without "=".
bool SplitKeyLine(const QString &line, QString *key, QString *value)
{
    const QString trimmed = TrimBlanks(line);
    // Header lines are rejected first, so "[a=b]" is never read as a key.
    if (trimmed.isEmpty() || IsComment(trimmed) || trimmed.startsWith(QLatin1Char('[')))
        return false;
    // Only the first "=" splits, so "Path=a=b" gives key "Path" and value "a=b".
    const qsizetype eq = trimmed.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = TrimBlanks(trimmed.left(eq));
    // Callers that need only the key pass null for value.
    if (value)
        *value = TrimBlanks(trimmed.mid(eq + 1));
    return true;
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A value on one line: a line break inside it would split the file's line and
// could pass for a key or a section of its own.
QString OneLine(const QString &value)
{
    QString result = value;
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

// A section or key name that can be written: not blank, no line break, no "="
// in a key, no "]" in a section.
void CheckName(const QString &name, QChar forbidden)
{
    // Example: a key "a=b" would read back as key "a", and a section "x]y" would read back as "x".
    if (TrimBlanks(name).isEmpty() || name.contains(QLatin1Char('\r')) || name.contains(QLatin1Char('\n')) ||
        name.contains(forbidden))
        throw EIniFileError(QStringLiteral("Nieprawidłowa nazwa w pliku ustawień: \"%1\"").arg(name));
}

} // namespace

QString ProgramIniFileName()
{
    // A redirection takes precedence over the program folder.
    if (!Redirection().isEmpty())
        return Redirection();
    return IniFileNameFor(ProgramDir());
}

QString IniFileNameFor(const QString &dir)
{
    const QFileInfo dirInfo(dir);
    // The folder must exist and be writable; otherwise the file goes into a "bralkorpro" subfolder
    // of the user's configuration location.
    if (!dir.isEmpty() && dirInfo.isDir() && dirInfo.isWritable())
        return QDir(dir).filePath(kIniName);
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("bralkorpro/") + kIniName);
}

QString ProgramDir()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Without an application object, the folder of the running executable comes from
    // /proc/self/exe with its file name cut off.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

IniFileRedirect::IniFileRedirect(const QString &fileName) : m_previous(Redirection())
{
    // The name in force before is kept, so nested redirections restore it in reverse order.
    Redirection() = fileName;
}

IniFileRedirect::~IniFileRedirect()
{
    Redirection() = m_previous;
}

TIniFile::TIniFile() : TIniFile(ProgramIniFileName())
{
}

TIniFile::TIniFile(const QString &fileName) : m_fileName(fileName)
{
    Reload();
}

void TIniFile::Reload()
{
    m_lines.clear();
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return; // a missing or unreadable file reads as empty
    // An earlier installation may have written the file in windows-1250; it is written back in UTF-8.
    QString text = DecodeUtf8OrWindows1250(file.readAll());
    // CRLF is turned into LF before lone CR, so that a Windows line ending does not become two
    // lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    m_lines.assign(lines.begin(), lines.end());
    // "a\n" splits into "a" and "", and Store writes a break after each line, so a file reads and
    // writes back the same.
    if (!m_lines.empty() && m_lines.back().isEmpty())
        m_lines.pop_back(); // the final line break
}

void TIniFile::Store() const
{
    const QFileInfo info(m_fileName);
    if (!QDir().mkpath(info.absolutePath()))
        throw EIniFileError(QStringLiteral("Nie można utworzyć folderu %1").arg(info.absolutePath()));
    // QSaveFile writes to a temporary file and replaces the real one only on commit, so a failed
    // write leaves the old file whole.
    QSaveFile file(m_fileName);
    QByteArray bytes;
    for (const QString &line : m_lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw EIniFileError(QStringLiteral("Nie można zapisać pliku %1: %2").arg(m_fileName, file.errorString()));
}

int TIniFile::FindSection(const QString &section) const
{
    // Only the first matching header is found; keys under a later header of the same name are
    // never read or written.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines[i]);
        if (name && SameName(*name, section))
            return static_cast<int>(i);
    }
    return -1;
}

// Returns the index of the next header, or the line count when the section runs to the end of the
// file.
int TIniFile::SectionEnd(int sectionLine) const
{
    std::size_t i = static_cast<std::size_t>(sectionLine) + 1;
    while (i < m_lines.size() && !SectionName(m_lines[i]))
        ++i;
    return static_cast<int>(i);
}

int TIniFile::FindKey(int sectionLine, const QString &key) const
{
    const int end = SectionEnd(sectionLine);
    QString name;
    for (int i = sectionLine + 1; i < end; ++i) {
        if (SplitKeyLine(m_lines[static_cast<std::size_t>(i)], &name, nullptr) && SameName(name, key))
            return i;
    }
    return -1;
}

QStringList TIniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    const int header = FindSection(section);
    if (header < 0)
        return keys;
    const int end = SectionEnd(header);
    QString name;
    for (int i = header + 1; i < end; ++i) {
        // A line such as "=x" has an empty key and is not listed.
        if (SplitKeyLine(m_lines[static_cast<std::size_t>(i)], &name, nullptr) && !name.isEmpty())
            keys << name;
    }
    return keys;
}

bool TIniFile::SectionExists(const QString &section) const
{
    // A section with only a header, comments or blank lines counts as missing.
    return !ReadSection(section).isEmpty();
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    const int header = FindSection(section);
    return header >= 0 && FindKey(header, key) >= 0;
}

QString TIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int header = FindSection(section);
    if (header < 0)
        return defaultValue;
    const int line = FindKey(header, key);
    if (line < 0)
        return defaultValue;
    QString name;
    QString value;
    SplitKeyLine(m_lines[static_cast<std::size_t>(line)], &name, &value);
    // Only a matching pair of quotes is stripped: 'abc' gives abc, while "abc is kept as it is.
    if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    bool ok = false;
    // The whole text must be a decimal integer; "12abc" or an empty value gives the default.
    const int value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any non-zero integer reads as true; text that is not an integer gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Names are checked before the file is read, so a bad name throws without touching the file.
    CheckName(section, QLatin1Char(']'));
    CheckName(key, QLatin1Char('='));
    // Reloading first means the edit applies to the file as it is on disk now.
    Reload();
    const int header = FindSection(section);
    if (header < 0) {
        // A blank line separates a new section from the previous line when that line is not blank.
        if (!m_lines.empty() && !TrimBlanks(m_lines.back()).isEmpty())
            m_lines.emplace_back();
        m_lines.push_back(QLatin1Char('[') + section + QLatin1Char(']'));
        m_lines.push_back(key + QLatin1Char('=') + OneLine(value));
    } else if (const int line = FindKey(header, key); line >= 0) {
        QString name;
        SplitKeyLine(m_lines[static_cast<std::size_t>(line)], &name, nullptr);
        // The key keeps the spelling the file has ("width" stays as written when "Width" is set),
        // while blanks around "=" are dropped.
        m_lines[static_cast<std::size_t>(line)] = name + QLatin1Char('=') + OneLine(value);
    } else {
        // After the section's last non-blank line, so that a blank line before
        // the next section stays where it is.
        int insertAt = SectionEnd(header);
        while (insertAt > header + 1 && TrimBlanks(m_lines[static_cast<std::size_t>(insertAt - 1)]).isEmpty())
            --insertAt;
        m_lines.insert(m_lines.begin() + insertAt, key + QLatin1Char('=') + OneLine(value));
    }
    // If Store throws, m_lines keeps the edit until the next Reload.
    Store();
}

void TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    // The value is written in decimal, which ReadInteger reads back.
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    // Written as 1 or 0, which ReadBool reads back through ReadInteger.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
