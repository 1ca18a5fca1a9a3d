/*
 * Draws a side-bar button with its icon centred at the top and its caption wrapped below, and
 * sizes the button to fit both. sizeHint and paintEvent use the same kTextFlags and Caption, so
 * the measured height matches the drawn text; the style paints only the button frame, because the
 * text and icon are cleared from its option.
 */
#include "app/shell/bkSideBarButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {

constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

} // namespace

TSideBarButton::TSideBarButton(QWidget *parent) : QToolButton(parent)
{
}

QSize TSideBarButton::sizeHint() const
{
    const int width = SideBarWidth - 8;
    const QRect text = fontMetrics().boundingRect(QRect(0, 0, width - 8, 1000), kTextFlags, Caption());
    // Height is a 6 top margin, the icon, a 2 gap, the wrapped text and a 6 bottom margin; for
    // example, a 32-pixel icon and two 16-pixel lines give 6+32+2+32+6 = 78.
    return QSize(width, 6 + iconSize().height() + 2 + text.height() + 6);
}

void TSideBarButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
    const QRect iconRect((width() - iconSize().width()) / 2, 6, iconSize().width(), iconSize().height());
    icon().paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    painter.setPen(isEnabled() ? Qt::white : QColor(0xB0, 0xB8, 0xC8));
    painter.drawText(QRect(4, iconRect.bottom() + 3, width() - 8, height() - iconRect.bottom() - 3), kTextFlags,
                     Caption());
}

QString TSideBarButton::Caption() const
{
    QString caption = text();
    // "&&" is parked as \x01 while single '&' marks are removed, so "Save && Exit" becomes "Save &
    // Exit".
    return caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QLatin1Char('\x01'), QLatin1Char('&'));
}
