#pragma once

// A button of the main window's side bar: its picture above its caption, which wraps to the
// bar's width. The main window's form places the buttons; which one stays pressed is the page
// switching's choice.

#include <QToolButton>

// The width of the side bar the buttons stand in.
inline constexpr int SideBarWidth = 120;

class TSideBarButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TSideBarButton(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The caption without its accelerator marks.
    QString Caption() const;
};
