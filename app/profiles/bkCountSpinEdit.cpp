/*
 * Limits a spin box's typed text to at most ten ASCII digits and pulls a number outside the range
 * back into it when the box fixes its text up.
 */
#include "app/profiles/bkCountSpinEdit.h"

#include <algorithm>

TCountSpinEdit::TCountSpinEdit(QWidget *parent) : QSpinBox(parent)
{
}

QValidator::State TCountSpinEdit::validate(QString &text, int &) const
{
    if (text.isEmpty())
        return QValidator::Intermediate;
    // Ten digits always fit in qint64, so toLongLong below cannot overflow; a sign or a space
    // makes the text Invalid.
    if (text.size() > 10 || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return QValidator::Invalid;
    const qint64 value = text.toLongLong();
    return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
}

void TCountSpinEdit::fixup(QString &text) const
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // Empty text fails to parse and stays as it is, so the box keeps its value.
    if (ok)
        text = QString::number(std::clamp<qint64>(value, minimum(), maximum()));
}
