#include "platform/print/PdfFile.h"

#include <QByteArray>
#include <QFile>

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

// Whether an object "n g obj" starts at offset.
bool ObjectAt(const QByteArray &data, qint64 offset)
{
    if (offset < 0 || offset >= data.size())
        return false;
    qsizetype pos = offset;
    if (NumberAt(data, pos) < 0 || NumberAt(data, pos) < 0)
        return false;
    while (pos < data.size() && data[pos] == ' ')
        ++pos;
    return data.mid(pos, 3) == "obj";
}

// Whether the file's last word, after any white space, is the end-of-file mark.
bool EndsWithEof(const QByteArray &data)
{
    qsizetype end = data.size();
    while (end > 0 && (data[end - 1] == ' ' || data[end - 1] == '\r' || data[end - 1] == '\n' || data[end - 1] == '\t'))
        --end;
    return end >= 5 && QByteArrayView(data).sliced(end - 5, 5) == "%%EOF";
}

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
    // The file is read where it lies: a large run is not held in memory a second time.
    const uchar *mapped = file.map(0, size);
    if (!mapped)
        return QStringLiteral("nie można odczytać pliku: %1").arg(file.errorString());
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), qsizetype(size));
    if (!data.startsWith("%PDF-") || !EndsWithEof(data))
        return shortText;
    const qsizetype startxref = data.lastIndexOf("startxref");
    if (startxref < 0)
        return shortText;
    qsizetype pos = startxref + 9;
    const qint64 table = NumberAt(data, pos);
    if (table < 0 || table >= data.size() || data.mid(table, 4) != "xref")
        return shortText;
    // Subsections of the table: "first count", then count entries of 20 bytes.
    pos = table + 4;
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
            if (entry[17] == 'n' && !ObjectAt(data, entry.left(10).toLongLong()))
                return shortText;
        }
        pos = next;
    }
    if (data.indexOf("trailer", pos) < 0)
        return shortText;
    return QString();
}
