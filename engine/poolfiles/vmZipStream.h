#pragma once

// The entries of a ZIP archive (".xmz" pool files) by name: their list, and the
// content of one entry as a read-only stream. Entries are read into memory: nothing
// is written to disk, so a stored name ("../x", "/x", ...) never acts as a path.

#include "platform/zip/ZipArchive.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class TZipFile
{
public:
    // The most one entry may hold, and all entries read from one archive together
    // (uncompressed): a real entry holds about 1 KB.
    static constexpr std::int64_t DefaultMaxEntryBytes = std::int64_t(8) * 1024 * 1024;
    static constexpr std::int64_t DefaultMaxTotalBytes = std::int64_t(16) * 1024 * 1024;

    // Opens the archive and reads its directory; raises EZipError on failure.
    explicit TZipFile(const QString &path, std::int64_t maxEntryBytes = DefaultMaxEntryBytes,
                      std::int64_t maxTotalBytes = DefaultMaxTotalBytes);

    // The names of the archive's files in directory order (entries that only name a
    // folder are left out); built at the first call, the same list afterwards.
    const QStringList &FileList();

    // The content of the first file whose name equals name without regard to case
    // (Polish letters included). Raises EZipError when there is none, when it cannot
    // be read, when it holds more than the entry bound, or when it would take the
    // entries read from this archive beyond the total bound.
    QByteArray ReadEntry(const QString &name);
    // The content of the file at position (0-based) of FileList, so that files whose names
    // differ only in letter case are each read. Raises EZipError as ReadEntry does, and for a
    // position outside the list.
    QByteArray ReadEntryAt(qsizetype position);

private:
    TZipArchive m_archive;
    std::int64_t m_maxEntryBytes;
    std::int64_t m_bytesLeft; // of the total bound
    std::optional<QStringList> m_names;
    std::vector<std::int64_t> m_indexes; // archive index of each name of m_names
    QStringList m_upperNames;
};

// A read-only stream over the content of one entry. It holds its own copy, so it may
// outlive its TZipFile.
class TZipFileStream : public QBuffer
{
public:
    // Raises EZipError as TZipFile::ReadEntry does.
    TZipFileStream(TZipFile &zip, const QString &name);
};
