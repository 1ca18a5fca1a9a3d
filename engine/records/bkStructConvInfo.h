#pragma once

// The notice shown, without blocking, while the database structure is upgraded.

#include <QWidget>

#include <memory>

class QLabel;

class TFormStructConv : public QWidget
{
    Q_OBJECT
public:
    explicit TFormStructConv(QWidget *parent = nullptr);

    QLabel *Label1;
};

// Shows the notice, when the program runs with windows, and lets it paint; it stays up for as
// long as the returned object lives (null without windows). For UpgradeDatabase.
std::unique_ptr<QObject> ShowStructConvNotice();
