#include "app/print/bkPrintJobWindow.h"

#include "app/common/bkGuard.h"
#include "app/print/bkPrintJobWait.h"

#include <QCloseEvent>

#include <utility>

TFormPrintJob::TFormPrintJob(QWidget *owner, const TJobWaitInfo &info) : QDialog(owner), m_sheets(info.Sheets)
{
    setupUi(this);
    setModal(false);
    LZadanie->setText(JobName(info));
    // Wide enough for every state the print system gives on one line; a longer text wraps.
    LStan->setMinimumWidth(LStan->fontMetrics().averageCharWidth() * 50);
    ShowState(QStringLiteral("sprawdzanie…"));
    ConnectGuarded(BAnuluj, &QPushButton::clicked, this, [this](bool) { BAnulujClick(); });
}

void TFormPrintJob::ShowStatus(const TJobStatus &status)
{
    ShowState(JobStateText(status));
    LArkusze->setText(status.SheetsDone < 0 ? QStringLiteral("system druku nie podaje")
                                            : QStringLiteral("%1 z %2").arg(status.SheetsDone).arg(m_sheets));
}

void TFormPrintJob::ShowProblem(const QString &problem)
{
    ShowState(problem + QStringLiteral("; program ponawia"));
}

void TFormPrintJob::ShowState(const QString &text)
{
    LStan->setText(text);
    // Grown to show the whole text, never shrunk under the operator's eyes.
    layout()->activate();
    const int height = layout()->totalHeightForWidth(width());
    if (height > this->height())
        resize(width(), height);
}

bool TFormPrintJob::TakeCancel()
{
    return std::exchange(m_cancel, false);
}

void TFormPrintJob::BAnulujClick()
{
    m_cancel = true;
    emit CancelAsked();
}

void TFormPrintJob::reject()
{
    // Escape waits: the job goes on.
}

void TFormPrintJob::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
