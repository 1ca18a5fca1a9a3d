#pragma once

// The coloured header over a page's editor: white bold text on a blue gradient. Forms use it
// as a promoted QLabel.

#include <QLabel>

class THeaderPanel : public QLabel
{
    Q_OBJECT

public:
    explicit THeaderPanel(QWidget *parent = nullptr);
};
