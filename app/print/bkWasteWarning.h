#pragma once

#include "ui_bkWasteWarning.h"

#include <QDialog>

// "Uwaga": the share of unused positions on the sheets reached the threshold ODPAD of the
// ini file; the operator decides whether to print on. Enter answers "&Nie".
class TFormWasteWarning : public QDialog, private Ui::TFormWasteWarning
{
    Q_OBJECT

public:
    TFormWasteWarning(QWidget *owner, int percent);

    // True: print on. Below the threshold (TGlobalSettings::WasteThreshold) nothing is shown
    // and the answer is true.
    bool Execute();

    int Percent() const { return m_percent; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_percent;
};
