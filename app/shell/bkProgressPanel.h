#pragma once

// Panel 1 of the main window's status bar: the progress of a print run ("3/12"), hidden when
// none goes on.

#include <QWidget>

class TProgressPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TProgressPanel(QWidget *parent = nullptr);

    void SetProgress(int current, int total);
    // What the panel shows: current "/" total, or empty while the total is 0.
    QString Text() const;
    QSize sizeHint() const override;

protected:
    // ToolBarDrawPanel: a printer sign and the text, or nothing.
    void paintEvent(QPaintEvent *event) override;

private:
    int m_current = 0;
    int m_total = 0;
};
