#pragma once

// The notice shown, without blocking, while the database structure is upgraded.

#include <QWidget>

class QLabel;

class TFormStructConv : public QWidget
{
    Q_OBJECT
public:
    explicit TFormStructConv(QWidget *parent = nullptr);

    QLabel *Label1;
};
