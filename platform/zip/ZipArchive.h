#pragma once

// Read-only access to a ZIP archive: its entries in directory order and the content
// of one entry, read into memory. Entry names are never used as paths.

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

struct zip;

// An archive that cannot be opened or an entry that cannot be read.
class EZipError : public Exception
{
public:
    using Exception::Exception;
};

class TZipArchive
{
public:
    // The largest entry read by default: 64 MiB uncompressed.
    static constexpr std::int64_t DefaultMaxEntrySize = std::int64_t(64) * 1024 * 1024;

    // Opens the archive and reads its directory; raises EZipError on failure.
    explicit TZipArchive(const QString &path);
    ~TZipArchive();
    TZipArchive(const TZipArchive &) = delete;
    TZipArchive &operator=(const TZipArchive &) = delete;

    const QString &Path() const { return m_path; }
    // Entries in directory order, as stored (UTF-8, or the archive's code page guessed).
    std::int64_t EntryCount() const;
    QString EntryName(std::int64_t index) const;
    // The uncompressed size the directory gives for an entry; -1 when it gives none.
    std::int64_t EntrySize(std::int64_t index) const;
    // True for an entry that only names a folder.
    bool IsFolder(std::int64_t index) const;

    // The uncompressed content of an entry. Raises EZipError when it cannot be read or
    // holds more than maxSize bytes.
    QByteArray ReadEntry(std::int64_t index, std::int64_t maxSize = DefaultMaxEntrySize) const;

private:
    QString m_path;
    zip *m_archive = nullptr;
};
