#pragma once

// The import of a pool file: the operator picks a file in the folder of the last import,
// the import window lists and stores its pools, and after a successful import the file's
// folder is remembered.

#include <QString>

#include <functional>

class QWidget;

// The remembered folder is the string value Name under Key ("Software\Bralkor Pro",
// "xmzdir"): the routines that read and write such a value.
using TRegStringReader = std::function<QString(const QString &Key, const QString &Name)>;
using TRegStringWriter = std::function<void(const QString &Key, const QString &Name, const QString &Value)>;

inline constexpr QStringView SImportFolderKey = u"Software\\Bralkor Pro";
inline constexpr QStringView SImportFolderName = u"xmzdir";

// Runs the import with owner as the windows' parent. True when pools were stored, so that
// the caller reloads its grids; the file's folder is then written back.
bool ImportPoolFile(QWidget *owner, const TRegStringReader &ReadRegString, const TRegStringWriter &WriteRegString);
