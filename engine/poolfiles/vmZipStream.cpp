/*
 * Reads ZIP entries into memory by name or by position, under a bound per entry and a total bound
 * that every read uses up. FileList builds the names, their upper-case forms and the archive
 * indexes once. Both read methods call it first.
 */
#include "engine/poolfiles/vmZipStream.h"

#include <algorithm>

TZipFile::TZipFile(const QString &path, std::int64_t maxEntryBytes, std::int64_t maxTotalBytes)
    : m_archive(path), m_maxEntryBytes(maxEntryBytes), m_bytesLeft(maxTotalBytes)
{
}

const QStringList &TZipFile::FileList()
{
    if (!m_names) {
        m_names.emplace();
        const std::int64_t count = m_archive.EntryCount();
        for (std::int64_t index = 0; index < count; ++index) {
            if (m_archive.IsFolder(index))
                continue;
            const QString name = m_archive.EntryName(index);
            m_names->append(name);
            // Kept parallel to m_names so that indexOf on the upper-cased name finds the first
            // match regardless of case.
            m_upperNames.append(name.toUpper());
            m_indexes.push_back(index);
        }
    }
    return *m_names;
}

QByteArray TZipFile::ReadEntry(const QString &name)
{
    FileList();
    const qsizetype found = m_upperNames.indexOf(name.toUpper());
    if (found < 0)
        throw EZipError(QStringLiteral("Brak pliku \"%1\" w archiwum \"%2\".").arg(name, m_archive.Path()));
    return ReadEntryAt(found);
}

QByteArray TZipFile::ReadEntryAt(qsizetype position)
{
    const QStringList &names = FileList();
    if (position < 0 || position >= names.size())
        throw EZipError(
            QStringLiteral("Brak pliku numer %1 w archiwum \"%2\".").arg(position + 1).arg(m_archive.Path()));
    const std::int64_t index = m_indexes[static_cast<std::size_t>(position)];
    // Example: with an 8 MB entry bound and 3 MB left, a 4 MB entry is refused, as is one whose
    // size is unknown (negative).
    if (m_bytesLeft < m_maxEntryBytes) {
        // Near the end of the total bound an entry may only take what is left.
        const std::int64_t size = m_archive.EntrySize(index);
        if (size < 0 || size > m_bytesLeft)
            throw EZipError(
                QStringLiteral("Archiwum \"%1\" zawiera zbyt wiele danych do odczytania.").arg(m_archive.Path()));
    }
    QByteArray content = m_archive.ReadEntry(index, std::min(m_maxEntryBytes, m_bytesLeft));
    // Two full 8 MB reads use up 16 MB. After that only empty entries pass the size check.
    m_bytesLeft -= content.size();
    return content;
}

TZipFileStream::TZipFileStream(TZipFile &zip, const QString &name)
{
    setData(zip.ReadEntry(name));
    open(QIODevice::ReadOnly);
}
