#pragma once

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// Reads the barcodes in an image with zbarimg, an independent reader: the image is
// saved as PNG in a temporary folder and the decoded texts come back, one per symbol,
// in the reader's order. By default only the data ("CODE-128:" and similar prefixes
// stripped); WithSymbology keeps them ("I2/5:3012345677"), to tell the symbologies apart.
// Leave a white margin (quiet zone) around the bars.
inline QStringList ReadBarcodes(const QImage &image, bool WithSymbology = false)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("barcode.png"));
    if (!dir.isValid() || !image.save(file, "PNG"))
        return {QStringLiteral("<cannot save image>")};
    QStringList arguments{QStringLiteral("-q"), file};
    if (!WithSymbology)
        arguments.prepend(QStringLiteral("--raw"));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), arguments);
    if (!zbar.waitForFinished(30000))
        return {QStringLiteral("<zbarimg did not run>")};
    QStringList texts;
    for (const QString &line : QString::fromUtf8(zbar.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            texts << line.trimmed();
    return texts;
}
