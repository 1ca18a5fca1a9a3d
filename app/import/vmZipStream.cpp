/*
 * Reads entries of a zip archive by name or by position. FileList builds, once, a list of the file
 * entries, leaving folders out. It keeps the upper-case names and the archive indexes in step with
 * that list, and both readers go through it. TZipFileStream is a read-only in-memory device over
 * one entry.
 */
#include "app/import/vmZipStream.h"

TZipFile::TZipFile(const QString &path) : m_archive(path)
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
            // The three lists share positions: entry i of the names has its upper-case form and
            // its archive index at i.
            m_upperNames.append(name.toUpper());
            m_indexes.push_back(index);
        }
    }
    return *m_names;
}

QByteArray TZipFile::ReadEntry(const QString &name)
{
    FileList();
    // Names are compared in upper case, so case is ignored, and the first entry wins when two
    // names differ only by case.
    const qsizetype found = m_upperNames.indexOf(name.toUpper());
    if (found < 0)
        throw EZipError(QStringLiteral("Brak pliku \"%1\" w archiwum \"%2\".").arg(name, m_archive.Path()));
    return m_archive.ReadEntry(m_indexes[static_cast<std::size_t>(found)]);
}

QByteArray TZipFile::ReadEntryAt(qsizetype position)
{
    const QStringList &names = FileList();
    // The position counts file entries only, and the message shows it from 1.
    if (position < 0 || position >= names.size())
        throw EZipError(QStringLiteral("Brak pliku numer %1 w archiwum \"%2\".").arg(position + 1).arg(m_archive.Path()));
    return m_archive.ReadEntry(m_indexes[static_cast<std::size_t>(position)]);
}

TZipFileStream::TZipFileStream(TZipFile &zip, const QString &name)
{
    setData(zip.ReadEntry(name));
    open(QIODevice::ReadOnly);
}
