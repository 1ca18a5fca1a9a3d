#pragma once

#include <QLabel>

// A label that reports clicks and the mouse entering and leaving it.
class TLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TLinkLabel(const QString &text = QString(), QWidget *parent = nullptr);
    // As a form makes it.
    explicit TLinkLabel(QWidget *parent);

signals:
    void clicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};
