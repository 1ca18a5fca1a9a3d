#pragma once

#include <QByteArray>
#include <QString>

// Text in the Polish Windows code page (windows-1250), in which the program's older files are
// written. Bytes the code page leaves undefined become U+FFFD.
QString FromWindows1250(const QByteArray &bytes);
// One byte of the code page.
QChar Windows1250Char(unsigned char byte);

// A text file's contents: UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark
// dropped), otherwise windows-1250.
QString DecodeUtf8OrWindows1250(const QByteArray &bytes);
