#include "platform/sql/PolishCollation.h"

#include <algorithm>

namespace {

// Sort weight of one folded character: its base letter, then its place among that letter's
// Polish variants (z, ź, ż), so that "ł" follows "l" and precedes "m".
unsigned Weight(char32_t c)
{
    char32_t base = c;
    unsigned variant = 0;
    switch (c) {
    case u'ą':
        base = u'a';
        variant = 1;
        break;
    case u'ć':
        base = u'c';
        variant = 1;
        break;
    case u'ę':
        base = u'e';
        variant = 1;
        break;
    case u'ł':
        base = u'l';
        variant = 1;
        break;
    case u'ń':
        base = u'n';
        variant = 1;
        break;
    case u'ó':
        base = u'o';
        variant = 1;
        break;
    case u'ś':
        base = u's';
        variant = 1;
        break;
    case u'ź':
        base = u'z';
        variant = 1;
        break;
    case u'ż':
        base = u'z';
        variant = 2;
        break;
    default:
        break;
    }
    return static_cast<unsigned>(base) * 4u + variant;
}

char32_t Folded(char32_t c)
{
    if (c < 0x80)
        return c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
    return QChar::toLower(c);
}

// The next character of a UTF-16 text from position i on (a surrogate pair read as one),
// folded to lower case; i moves past it.
struct Utf16Reader
{
    QStringView text;
    qsizetype i = 0;

    bool AtEnd() const { return i >= text.size(); }
    char32_t NextFolded()
    {
        const char16_t unit = text[i].unicode();
        ++i;
        char32_t c = unit;
        if (QChar::isHighSurrogate(unit) && i < text.size() && QChar::isLowSurrogate(text[i].unicode())) {
            c = QChar::surrogateToUcs4(unit, text[i].unicode());
            ++i;
        }
        return Folded(c);
    }
};

// The same over UTF-8 bytes.
struct Utf8Reader
{
    const unsigned char *text;
    qsizetype size;
    qsizetype i = 0;

    bool AtEnd() const { return i >= size; }
    char32_t NextFolded()
    {
        const unsigned char lead = text[i++];
        if (lead < 0x80)
            return Folded(lead);
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        char32_t c = lead & (0x3F >> more);
        for (int k = 0; k < more; ++k) {
            if (i >= size || (text[i] & 0xC0) != 0x80)
                return Folded(lead); // not UTF-8: the byte stands for itself
            c = (c << 6) | (text[i++] & 0x3F);
        }
        return Folded(more == 0 ? lead : c);
    }
};

template <class Reader> int Compare(Reader a, Reader b)
{
    while (!a.AtEnd() && !b.AtEnd()) {
        const unsigned wa = Weight(a.NextFolded());
        const unsigned wb = Weight(b.NextFolded());
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (a.AtEnd() == b.AtEnd())
        return 0;
    return a.AtEnd() ? -1 : 1;
}

} // namespace

QString FoldCase(const QString &text)
{
    return text.toLower();
}

int ComparePolish(QStringView a, QStringView b)
{
    return Compare(Utf16Reader{a}, Utf16Reader{b});
}

int ComparePolishUtf8(const char *a, qsizetype lengthA, const char *b, qsizetype lengthB)
{
    const auto *ua = reinterpret_cast<const unsigned char *>(a);
    const auto *ub = reinterpret_cast<const unsigned char *>(b);
    // Equal bytes are equal characters: skip them, then go back to the start of the
    // character in which the texts part.
    const qsizetype shorter = std::min(lengthA, lengthB);
    qsizetype same = 0;
    while (same < shorter && ua[same] == ub[same])
        ++same;
    const auto continuation = [&](qsizetype i) {
        const unsigned char byte = i < lengthA ? ua[i] : i < lengthB ? ub[i] : 0;
        return (byte & 0xC0) == 0x80;
    };
    while (same > 0 && continuation(same))
        --same;
    return Compare(Utf8Reader{ua, lengthA, same}, Utf8Reader{ub, lengthB, same});
}
