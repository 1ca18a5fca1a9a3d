#pragma once

// A size edit of the blank: changed by its arrow buttons only, optionally shown with three
// digits ("099"). Forms use it as a promoted QSpinBox.

#include <QSpinBox>

class TSizeSpinBox : public QSpinBox
{
    Q_OBJECT
    Q_PROPERTY(bool threeDigits READ ThreeDigits WRITE SetThreeDigits)

public:
    explicit TSizeSpinBox(QWidget *parent = nullptr);

    bool ThreeDigits() const { return m_threeDigits; }
    void SetThreeDigits(bool threeDigits);

protected:
    QString textFromValue(int value) const override;

private:
    bool m_threeDigits = false;
};
