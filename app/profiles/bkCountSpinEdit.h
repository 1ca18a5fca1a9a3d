#pragma once

#include <QSpinBox>

// A count of prescriptions. While typed, a number outside the range is let through (and a
// cleared box too, without complaint); leaving the box brings it into the range (or back to
// its value when cleared).
class TCountSpinEdit : public QSpinBox
{
    Q_OBJECT

public:
    explicit TCountSpinEdit(QWidget *parent = nullptr);

protected:
    QValidator::State validate(QString &text, int &pos) const override;
    void fixup(QString &text) const override;
};
