/*
 * Wraps libzip for read-only use. The constructor opens the archive or raises EZipError with
 * libzip's message, and the destructor discards the handle. The query methods pass an entry index
 * straight to libzip. ReadEntry reads one entry into memory in 64 KiB chunks. It checks the limit
 * against the size the directory states before opening, and again against the bytes actually read,
 * so an entry whose directory understates its size is still refused.
 */
#include "platform/zip/ZipArchive.h"

#include <QFile>

#include <zip.h>

#include <memory>

namespace {

constexpr std::int64_t MiB = std::int64_t(1024) * 1024;

// Turns an error code from zip_open into text through a temporary zip_error_t. The message is
// copied into a QString before zip_error_fini, which frees the error's storage.
QString ErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

// Whole mebibytes are shown as MiB and anything else in bytes. For example, 67108864 gives "64
// MiB", 1000 gives "1000 B" and 0 gives "0 MiB".
QString SizeText(std::int64_t bytes)
{
    if (bytes % MiB == 0)
        return QStringLiteral("%1 MiB").arg(bytes / MiB);
    return QStringLiteral("%1 B").arg(bytes);
}

// Deleter for the unique_ptr in ReadEntry, so zip_fclose runs on every exit, including a throw.
struct EntryCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

TZipArchive::TZipArchive(const QString &path) : m_path(path)
{
    int code = 0;
    // On failure zip_open returns null and sets code. The path goes through QFile::encodeName to
    // reach the file system in its local encoding.
    m_archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!m_archive)
        throw EZipError(QStringLiteral("Nie można otworzyć archiwum \"%1\": %2").arg(path, ErrorText(code)));
}

TZipArchive::~TZipArchive()
{
    zip_discard(m_archive);
}

std::int64_t TZipArchive::EntryCount() const
{
    return zip_get_num_entries(m_archive, 0);
}

QString TZipArchive::EntryName(std::int64_t index) const
{
    // ZIP_FL_ENC_GUESS makes libzip return the name as UTF-8 whatever the stored encoding. An
    // index out of range gives null, shown as an empty string.
    const char *name = zip_get_name(m_archive, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
    return name ? QString::fromUtf8(name) : QString();
}

std::int64_t TZipArchive::EntrySize(std::int64_t index) const
{
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Returns -1 when the stat fails, when the directory gives no size, or when the size does not
    // fit in a signed 64-bit value.
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE) ||
        stat.size > static_cast<zip_uint64_t>(INT64_MAX))
        return -1;
    return static_cast<std::int64_t>(stat.size);
}

bool TZipArchive::IsFolder(std::int64_t index) const
{
    // A folder is known only by the trailing slash of its name.
    return EntryName(index).endsWith(QLatin1Char('/'));
}

QByteArray TZipArchive::ReadEntry(std::int64_t index, std::int64_t maxSize) const
{
    // The name is taken once, up front, so both error messages can show it.
    const QString name = EntryName(index);
    const auto tooLarge = [&] {
        return EZipError(QStringLiteral("Plik \"%1\" w archiwum \"%2\" jest za duży (ponad %3).")
                             .arg(name, m_path, SizeText(maxSize)));
    };
    const auto unreadable = [&](const QString &reason) {
        return EZipError(
            QStringLiteral("Nie można odczytać pliku \"%1\" z archiwum \"%2\": %3").arg(name, m_path, reason));
    };

    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(m_archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        throw unreadable(QString::fromUtf8(zip_strerror(m_archive)));
    // When the directory gives no size, this early check is skipped and only the check in the read
    // loop applies.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxSize))
        throw tooLarge();

    std::unique_ptr<zip_file_t, EntryCloser> file(zip_fopen_index(m_archive, static_cast<zip_uint64_t>(index), 0));
    if (!file)
        throw unreadable(QString::fromUtf8(zip_strerror(m_archive)));

    // The stored size may lie: the bound is kept while reading as well.
    QByteArray content;
    // At this point the stated size is at most maxSize, so the reservation is bounded too.
    if (stat.valid & ZIP_STAT_SIZE)
        content.reserve(static_cast<qsizetype>(stat.size));
    char chunk[64 * 1024];
    for (;;) {
        const zip_int64_t read = zip_fread(file.get(), chunk, sizeof chunk);
        if (read < 0)
            throw unreadable(QString::fromUtf8(zip_file_strerror(file.get())));
        if (read == 0)
            break;
        // The check comes before the append, so content never passes maxSize; exactly maxSize is
        // allowed. With maxSize 100000, a second 65536-byte chunk makes 131072 and throws.
        if (content.size() + read > maxSize)
            throw tooLarge();
        content.append(chunk, static_cast<qsizetype>(read));
    }
    return content;
}
