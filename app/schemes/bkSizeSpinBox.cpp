/*
 * A spin box with a read-only text part that can show its value padded to three digits.
 */
#include "app/schemes/bkSizeSpinBox.h"

#include <QLineEdit>

TSizeSpinBox::TSizeSpinBox(QWidget *parent) : QSpinBox(parent)
{
    // Only the text is read-only; the arrows and the up and down keys still change the value.
    lineEdit()->setReadOnly(true);
}

void TSizeSpinBox::SetThreeDigits(bool threeDigits)
{
    m_threeDigits = threeDigits;
    // The text is rewritten at once, so the new format shows without waiting for a change of
    // value.
    lineEdit()->setText(textFromValue(value()));
}

QString TSizeSpinBox::textFromValue(int value) const
{
    // Example: 99 shows as "099"; 1234 keeps all four digits, because the width is a minimum.
    return m_threeDigits ? QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0')) : QString::number(value);
}
