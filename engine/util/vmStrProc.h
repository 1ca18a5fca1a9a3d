#pragma once

// String routines: trimming, separator-delimited items, ranges of characters,
// number text. Positions are counted from 1 and ranges are inclusive. Inputs are
// never changed; results are new strings.

#include <QChar>
#include <QString>

#include <cstdint>

// Blanks are exactly space, tab, line feed and carriage return.
bool IsBlankChar(QChar c);
// s without its leading blanks.
QString TrimBlanksLeft(const QString &s);
// s without its trailing blanks.
QString TrimBlanksRight(const QString &s);
// s without blanks at either end.
QString TrimBlanks(const QString &s);
// s without every leading and trailing c; inner c's stay.
QString TrimChar(const QString &s, QChar c);

// Walking a separated list: FirstToken gives the first item, SkipToken the rest from
// the separator after it on ("1,2,3" -> ",2,3"); both trim the separator from the ends
// first, so a walk until the rest is empty skips empty items. Strings longer than
// 65,535 characters raise ERangeError.
QString FirstToken(const QString &s, QChar sep);
QString SkipToken(const QString &s, QChar sep);
// The number of separators, plus 1 when s is not empty and does not end with sep
// ("" 0, "1,2," 2, ",1" 2). Strings longer than 65,535 characters raise ERangeError.
int TokenCount(const QString &s, QChar sep);

// s repeated n times.
QString ReplicateStr(const QString &s, std::uint16_t n);
// The character at pos as a string; empty outside 1..Length(s).
QString CharAt(const QString &s, std::int64_t pos);
// The characters from position from to position to, clipped to the string; empty when to < from.
QString CopyRange(const QString &s, std::int64_t from, std::int64_t to);
// The first n characters (empty for n < 1, all of s for n >= Length(s)).
QString LeftChars(const QString &s, std::int64_t n);

// Decimal text of value padded on the left with zeros to width; negative values and
// texts already as long as width are returned whole.
QString IntToZeroPadded(std::int64_t value, int width);
// The decimal integer s spells (optional sign), or 0 when s is empty or no valid 64-bit integer.
std::int64_t StrToInt64Safe(const QString &s);
// True when s begins with a digit 0-9.
bool IsDigitChar(const QString &s);
// True when s holds nothing but blanks.
bool IsEmptyStr(const QString &s);

// Replaces the first occurrence of oldText, searching from the beginning each time,
// until none is left (so "aaa" with "aa" -> "a" gives "a"). An empty oldText changes
// nothing. When newText itself contains oldText, every occurrence of the original text
// is replaced once, left to right, since repeating would never end. The rare pairs that
// would grow the text without end raise ERangeError once it passes 4 Mi characters.
QString ReplaceAll(const QString &s, const QString &oldText, const QString &newText);
// path with "\" appended unless it already ends with one.
QString AddTrailingBackslash(const QString &path);

inline QString IfThenStr(bool cond, const QString &a, const QString &b)
{
    return cond ? a : b;
}
inline int BoolToInt(bool b)
{
    return b ? 1 : 0;
}
inline bool IntToBool(std::int64_t i)
{
    return i != 0;
}
