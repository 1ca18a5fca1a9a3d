#pragma once

// The rules behind the settings schemes page: the overall font size as a word or a number,
// the matching of stored codes to list items, the legal blank size, and the waste that the
// program-wide settings (TGlobalSettings) may store.

#include <QString>
#include <QStringList>

// "Standard" for 100, "Mniejsza" for 80, "Większa" for 120, otherwise the number.
QString FontScaleText(int percent);
// The reverse: the three words exactly, otherwise the text's integer value; a text that is
// neither raises Exception (the save reports it).
int FontScaleValue(const QString &text);

// The lowest index of items equal to stored, both trimmed of spaces at the ends and compared
// without regard to letter case; -1 when none is.
int MatchCodeItem(const QStringList &items, const QString &stored);

// The nominal blank size is within the legal bounds: width 98 to 103 mm, height 203 to 211 mm.
bool NominalSizeLegal(int width, int height);

// ODPAD is stored only as a whole number of per cent.
bool WasteTextValid(const QString &text);
