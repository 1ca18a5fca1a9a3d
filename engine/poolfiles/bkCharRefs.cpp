#include "engine/poolfiles/bkCharRefs.h"

namespace {

// The 18 Polish letters by their code point.
QChar PolishLetter(int codePoint)
{
    switch (codePoint) {
    case 211:
    case 243: // Ó ó
    case 260:
    case 261:
    case 262:
    case 263: // Ą ą Ć ć
    case 280:
    case 281: // Ę ę
    case 321:
    case 322:
    case 323:
    case 324: // Ł ł Ń ń
    case 346:
    case 347: // Ś ś
    case 377:
    case 378:
    case 379:
    case 380: // Ź ź Ż ż
        return QChar(codePoint);
    default:
        return QLatin1Char('?');
    }
}

// The value of three decimal digits, -1 when they are not all digits.
int ThreeDigits(QStringView digits)
{
    int value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

QString DecodeCharRefs(const QString &s)
{
    QString result;
    result.reserve(s.size());
    const qsizetype length = s.size();
    qsizetype i = 0;
    while (i < length) {
        // "&", "#" and three characters: a reference.
        if (s[i] == u'&' && i + 4 < length && s[i + 1] == u'#') {
            result += PolishLetter(ThreeDigits(QStringView(s).mid(i + 2, 3)));
            i += 5;
            if (i < length && s[i] == u';')
                ++i;
            continue;
        }
        result += s[i];
        ++i;
    }
    return result;
}
