#include "engine/util/vmStrProc.h"

#include "platform/rtl/Exception.h"

#include <algorithm>
#include <limits>

namespace {

// Item positions of the separated-list routines are 16-bit counts.
constexpr qsizetype kMaxTokenStringLength = 65535;

void CheckTokenStringLength(const QString &s)
{
    if (s.size() > kMaxTokenStringLength)
        throw ERangeError(QStringLiteral("Tekst dłuższy niż %1 znaków").arg(kMaxTokenStringLength));
}

// Longest text ReplaceAll builds.
constexpr qsizetype kMaxReplaceResultLength = qsizetype(1) << 22;

} // namespace

bool IsBlankChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\n' || u == u'\r';
}

QString TrimBlanksLeft(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && IsBlankChar(s[i]))
        ++i;
    return s.mid(i);
}

QString TrimBlanksRight(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && IsBlankChar(s[n - 1]))
        --n;
    return s.left(n);
}

QString TrimBlanks(const QString &s)
{
    return TrimBlanksLeft(TrimBlanksRight(s));
}

QString TrimChar(const QString &s, QChar c)
{
    qsizetype first = 0;
    qsizetype end = s.size();
    while (first < end && s[first] == c)
        ++first;
    while (end > first && s[end - 1] == c)
        --end;
    return s.mid(first, end - first);
}

QString FirstToken(const QString &s, QChar sep)
{
    CheckTokenStringLength(s);
    const QString t = TrimChar(s, sep);
    const qsizetype p = t.indexOf(sep);
    return p < 0 ? t : t.left(p);
}

QString SkipToken(const QString &s, QChar sep)
{
    CheckTokenStringLength(s);
    const QString t = TrimChar(s, sep);
    const qsizetype p = t.indexOf(sep);
    return p < 0 ? QString() : t.mid(p);
}

int TokenCount(const QString &s, QChar sep)
{
    CheckTokenStringLength(s);
    int count = static_cast<int>(s.count(sep));
    if (!s.isEmpty() && s.back() != sep)
        ++count;
    return count;
}

QString ReplicateStr(const QString &s, std::uint16_t n)
{
    return s.repeated(n);
}

QString CharAt(const QString &s, std::int64_t pos)
{
    if (pos < 1 || pos > s.size())
        return QString();
    return QString(s[static_cast<qsizetype>(pos - 1)]);
}

QString CopyRange(const QString &s, std::int64_t from, std::int64_t to)
{
    from = std::max<std::int64_t>(from, 1);
    to = std::min<std::int64_t>(to, s.size());
    if (to < from)
        return QString();
    return s.mid(static_cast<qsizetype>(from - 1), static_cast<qsizetype>(to - from + 1));
}

QString LeftChars(const QString &s, std::int64_t n)
{
    return CopyRange(s, 1, n);
}

QString IntToZeroPadded(std::int64_t value, int width)
{
    const QString text = QString::number(value);
    if (value < 0 || text.size() >= width)
        return text;
    return QString(width - text.size(), u'0') + text;
}

std::int64_t StrToInt64Safe(const QString &s)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i == s.size())
        return 0;
    // Accumulate as a negative number so that the smallest 64-bit value fits.
    constexpr std::int64_t min = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        const int digit = c - u'0';
        if (value < (min + digit) / 10)
            return 0;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == min)
            return 0;
        value = -value;
    }
    return value;
}

bool IsDigitChar(const QString &s)
{
    return !s.isEmpty() && s[0] >= u'0' && s[0] <= u'9';
}

bool IsEmptyStr(const QString &s)
{
    return std::all_of(s.begin(), s.end(), IsBlankChar);
}

QString ReplaceAll(const QString &s, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty() || !s.contains(oldText))
        return s;
    if (newText.contains(oldText))
        return QString(s).replace(oldText, newText);
    // The text is read character by character into done, which never holds oldText.
    // When done comes to end with oldText, that is the first occurrence in the whole
    // text: it is dropped and newText is put back in front of what is still to read,
    // so that its characters are read again and may form a match with what precedes.
    // A few rare pairs make the text grow without end; such a run stops with a range
    // error once the text is absurdly long.
    QString done;
    done.reserve(s.size());
    QString toRead = s; // in reverse order: the next character is the last one
    std::reverse(toRead.begin(), toRead.end());
    while (!toRead.isEmpty()) {
        done.append(toRead.back());
        toRead.chop(1);
        if (!done.endsWith(oldText))
            continue;
        done.chop(oldText.size());
        if (done.size() + toRead.size() + newText.size() > kMaxReplaceResultLength)
            throw ERangeError(QStringLiteral("Tekst po zamianie dłuższy niż %1 znaków").arg(kMaxReplaceResultLength));
        for (auto c = newText.crbegin(); c != newText.crend(); ++c)
            toRead.append(*c);
    }
    return done;
}

QString AddTrailingBackslash(const QString &path)
{
    if (path.endsWith(u'\\'))
        return path;
    return path + u'\\';
}
