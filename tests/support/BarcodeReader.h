#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Reads the barcodes in an image with zbarimg, an independent reader: the image is
// saved as PNG in a temporary folder and the decoded texts come back, one per symbol,
// in the reader's order ("CODE-128:" and similar prefixes stripped). Leave a white
// margin (quiet zone) around the bars.
inline QStringList ReadBarcodes(const QImage &image)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("barcode.png"));
    if (!dir.isValid() || !image.save(file, "PNG"))
        return {QStringLiteral("<cannot save image>")};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
    if (!zbar.waitForFinished(30000))
        return {QStringLiteral("<zbarimg did not run>")};
    QStringList texts;
    for (const QString &line : QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            texts << line.trimmed();
    return texts;
}
