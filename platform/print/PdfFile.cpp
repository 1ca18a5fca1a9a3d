#include "platform/print/PdfFile.h"

#include <QByteArray>
#include <QFile>

#include <algorithm>

namespace {

// The number written at pos (digits only); -1 when there is none.
qint64 NumberAt(const QByteArray &data, qsizetype &pos)
{
    while (pos < data.size() && (data[pos] == ' ' || data[pos] == '\r' || data[pos] == '\n'))
        ++pos;
    const qsizetype start = pos;
    while (pos < data.size() && data[pos] >= '0' && data[pos] <= '9')
        ++pos;
    if (pos == start || pos - start > 15)
        return -1;
    return data.mid(start, pos - start).toLongLong();
}

// Whether an object "n g obj" starts at offset of the file.
bool ObjectAt(QFile &file, qint64 offset)
{
    if (offset < 0 || offset >= file.size() || !file.seek(offset))
        return false;
    const QByteArray data = file.read(48);
    qsizetype pos = 0;
    if (NumberAt(data, pos) < 0 || NumberAt(data, pos) < 0)
        return false;
    while (pos < data.size() && data[pos] == ' ')
        ++pos;
    return data.mid(pos, 3) == "obj";
}

// Whether the text's last word, after any white space, is the end-of-file mark.
bool EndsWithEof(const QByteArray &data)
{
    qsizetype end = data.size();
    while (end > 0 && (data[end - 1] == ' ' || data[end - 1] == '\r' || data[end - 1] == '\n' || data[end - 1] == '\t'))
        --end;
    return end >= 5 && QByteArrayView(data).sliced(end - 5, 5) == "%%EOF";
}

// The end of a file the program writes: "startxref", its number and the end-of-file mark.
constexpr qint64 kEndSize = 1024;

} // namespace

QString PdfFileFault(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("nie można odczytać pliku: %1").arg(file.errorString());
    const qint64 size = file.size();
    const QString shortText = QStringLiteral("plik jest niepełny (zapisano %1 B)").arg(size);
    if (size == 0)
        return shortText;
    // The file is read in pieces: a long run's file is never held in memory whole.
    const QByteArray head = file.read(5);
    file.seek(std::max<qint64>(0, size - kEndSize));
    const QByteArray end = file.read(kEndSize);
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("nie można odczytać pliku: %1").arg(file.errorString());
    if (head != "%PDF-" || !EndsWithEof(end))
        return shortText;
    const qsizetype startxref = end.lastIndexOf("startxref");
    if (startxref < 0)
        return shortText;
    qsizetype pos = startxref + 9;
    const qint64 table = NumberAt(end, pos);
    if (table < 0 || table >= size || !file.seek(table))
        return shortText;
    // The table and the trailer, to the end of the file.
    const QByteArray data = file.read(size - table);
    if (!data.startsWith("xref"))
        return shortText;
    // Subsections of the table: "first count", then count entries of 20 bytes.
    pos = 4;
    for (;;) {
        qsizetype next = pos;
        const qint64 first = NumberAt(data, next);
        if (first < 0)
            break;
        const qint64 count = NumberAt(data, next);
        if (count < 0)
            return shortText;
        while (next < data.size() && (data[next] == ' ' || data[next] == '\r' || data[next] == '\n'))
            ++next;
        for (qint64 i = 0; i < count; ++i, next += 20) {
            if (next + 18 > data.size())
                return shortText;
            const QByteArray entry = data.mid(next, 18);
            if (entry[17] == 'n' && !ObjectAt(file, entry.left(10).toLongLong()))
                return shortText;
        }
        pos = next;
    }
    if (data.indexOf("trailer", pos) < 0)
        return shortText;
    return QString();
}
