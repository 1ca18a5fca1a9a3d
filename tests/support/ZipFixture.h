#pragma once

// Writes ZIP archives for tests and benchmarks.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <zip.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace importtest {

// Writes an archive holding the given entries (name, content) in that order, names
// flagged as UTF-8, deflated or (store) kept as they are. Raises std::runtime_error
// on failure.
inline void WriteZip(const QString &path, const std::vector<std::pair<QString, QByteArray>> &entries,
                     bool store = false)
{
    int error = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("cannot create the archive");
    for (const auto &[name, content] : entries) {
        zip_source_t *source = zip_source_buffer(archive, content.constData(), content.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("cannot add an entry");
        }
        if (store)
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write the archive");
    }
}

} // namespace importtest
