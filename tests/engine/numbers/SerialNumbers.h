#pragma once

// Prescription numbers for the tests of number ranges: 22-digit numbers (prefix 01) whose
// serial the test chooses, in series 0, 1, 2, ... that never share a number.

#include "engine/numbers/bkGlobals.h"

#include <QString>

#include <cstdint>

inline QString Num(std::int64_t serial, int series = 0)
{
    const QString templ =
        QStringLiteral("0107") + QStringLiteral("%1").arg(series, 6, 10, QChar(u'0')) + QStringLiteral("00000000008");
    return BuildRecipeNumber(templ, serial);
}
