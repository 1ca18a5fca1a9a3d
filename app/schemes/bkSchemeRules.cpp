/*
 * Stateless helpers for the settings page: the overall font scale converted between a percentage
 * and a word, a stored code matched to a list item, the blank size checked and the waste text
 * validated. Of these, only FontScaleValue raises.
 */
#include "app/schemes/bkSchemeRules.h"

#include "platform/rtl/Exception.h"

#include <QRegularExpression>

namespace {

const QString kSmaller = QStringLiteral("Mniejsza");
const QString kStandard = QStringLiteral("Standard");
const QString kLarger = QStringLiteral("Większa");

// Only the space character is stripped, unlike QString::trimmed, so tabs and line breaks stay part
// of the text; for example "  ab " gives "ab".
QString TrimSpaces(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && text[from] == QLatin1Char(' '))
        ++from;
    while (to > from && text[to - 1] == QLatin1Char(' '))
        --to;
    return text.mid(from, to - from);
}

} // namespace

QString FontScaleText(int percent)
{
    switch (percent) {
    case 100:
        return kStandard;
    case 80:
        return kSmaller;
    case 120:
        return kLarger;
    default:
        // Any other percentage shows as its digits, for example 90 gives "90", and FontScaleValue
        // reads it back.
        return QString::number(percent);
    }
}

int FontScaleValue(const QString &text)
{
    // The words are matched exactly, case included, so "standard" falls through to the number
    // parse and raises.
    if (text == kStandard)
        return 100;
    if (text == kSmaller)
        return 80;
    if (text == kLarger)
        return 120;
    bool ok = false;
    // The number may carry blanks around it: " 90 " gives 90.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą").arg(text));
    return value;
}

int MatchCodeItem(const QStringList &items, const QString &stored)
{
    const QString wanted = TrimSpaces(stored);
    // The first match wins when several items trim to the same code.
    for (int i = 0; i < items.size(); ++i)
        if (TrimSpaces(items[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool NominalSizeLegal(int width, int height)
{
    // Both bounds are inclusive: 98 by 203 and 103 by 211 are legal, 97 and 212 are not.
    return width >= 98 && width <= 103 && height >= 203 && height <= 211;
}

bool WasteTextValid(const QString &text)
{
    // One to nine digits after trimming, with no sign and no decimal point; nine digits keep the
    // value within int range, and an empty text fails.
    static const QRegularExpression wholeNumber(QStringLiteral("^[0-9]{1,9}$"));
    return wholeNumber.match(text.trimmed()).hasMatch();
}
