#pragma once

// Numeric character references of the Polish letters left in pool-file texts
// ("&#261;" for "ą"), as some health-fund programs write them escaped twice.

#include <QString>

// s with every "&#" and three characters after it replaced: by the Polish letter whose
// decimal code point they give, or by "?" for any other value (three characters that are
// not all digits included); a ";" right after them goes with the reference. Any other "&"
// stays, and no other character is dropped.
QString DecodeCharRefs(const QString &s);
