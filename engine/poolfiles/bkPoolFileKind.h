#pragma once

// The kind of a pool file, told by its name or its first two lines before any reader parses
// it, and the cleaning of the bytes of a file of the 2018 format.

#include <QByteArray>
#include <QString>

enum class TPoolFileKind { Unknown, Old, Format2018, Lubuskie, Tormela };

// The kind of a plain pool file by its first two lines, bytes compared exactly: an XML
// declaration other than the ISO-8859-2 one of the old format is the 2018 format; a first
// line beginning with "<komunikat" is a regional file (Lubuskie when it holds "umowa_up",
// Tormela otherwise); a second line beginning with "<recepty" is the old format.
TPoolFileKind PoolFileKind(const QByteArray &Line1, const QByteArray &Line2);
// The first two lines of a file's bytes (a missing line is empty).
void FirstTwoLines(const QByteArray &bytes, QByteArray &Line1, QByteArray &Line2);
// True for an ".xmz" archive: the name ends in ".xmz", letter case ignored.
bool IsPoolArchiveName(const QString &path);
// bytes with Replacement in place of every byte below 32 or above 250 but CR and LF.
QByteArray ReplaceControlBytes(QByteArray bytes, char Replacement);
