#pragma once

#include "ui_bkPrintJobWindow.h"

#include <QDialog>

struct TJobStatus;
struct TJobWaitInfo;

// "Wydruk": the job of a run while the print system has it, shown without blocking the program:
// its number and printer, its state, the sheets done, and a button that asks to cancel it.
// Escape and closing the window leave the job as it is; the window goes when the wait ends.
class TFormPrintJob : public QDialog, private Ui::TFormPrintJob
{
    Q_OBJECT

public:
    TFormPrintJob(QWidget *owner, const TJobWaitInfo &info);

    void ShowStatus(const TJobStatus &status);
    // A request about the job failed: what the print system said.
    void ShowProblem(const QString &problem);
    // Whether the operator asked to cancel the job since the last call.
    bool TakeCancel();

    void BAnulujClick();

signals:
    void CancelAsked();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowState(const QString &text);

    int m_sheets;
    bool m_cancel = false;
};
