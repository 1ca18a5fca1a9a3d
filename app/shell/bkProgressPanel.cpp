#include "app/shell/bkProgressPanel.h"

#include <QPainter>

TProgressPanel::TProgressPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ToolBarPanel1"));
    hide(); // no run yet: the hints have the whole status bar
}

void TProgressPanel::SetProgress(int current, int total)
{
    m_current = current;
    m_total = total;
    // Shown only while a run goes on, so that a long hint is not cut for an empty panel.
    setVisible(total != 0);
    repaint();
}

QString TProgressPanel::Text() const
{
    if (m_total == 0)
        return {};
    return QStringLiteral("%1/%2").arg(m_current).arg(m_total);
}

QSize TProgressPanel::sizeHint() const
{
    return QSize(4 + 16 + 6 + fontMetrics().horizontalAdvance(QStringLiteral("8888/8888")) + 4,
                 qMax(18, fontMetrics().height() + 4));
}

void TProgressPanel::paintEvent(QPaintEvent *)
{
    if (m_total == 0)
        return;
    QPainter painter(this);
    // A small printer: its body, the paper going in and the tray.
    const QRect body(4, height() / 2 - 4, 16, 8);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(palette().color(QPalette::Button));
    painter.drawRect(QRect(body.left() + 4, body.top() - 5, 8, 5));
    painter.drawRect(body);
    painter.setBrush(Qt::white);
    painter.drawRect(QRect(body.left() + 3, body.bottom(), 10, 4));
    painter.drawText(QRect(body.right() + 6, 0, width() - body.right() - 10, height()),
                     Qt::AlignRight | Qt::AlignVCenter, Text());
}
