#include "platform/sql/PolishCollation.h"

#include <vector>

namespace {

// Sort weight of one folded character: its base letter, then its place among that letter's
// Polish variants (z, ź, ż), so that "ł" follows "l" and precedes "m".
unsigned Weight(QChar c)
{
    char16_t base = c.unicode();
    unsigned variant = 0;
    switch (c.unicode()) {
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

} // namespace

QString FoldCase(const QString &text)
{
    return text.toLower();
}

int ComparePolish(const QString &a, const QString &b)
{
    const QString fa = FoldCase(a);
    const QString fb = FoldCase(b);
    const qsizetype n = std::min(fa.size(), fb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned wa = Weight(fa[i]);
        const unsigned wb = Weight(fb[i]);
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    if (fa.size() == fb.size())
        return 0;
    return fa.size() < fb.size() ? -1 : 1;
}
