#pragma once

#include "ui_bkDrukowanie.h"

#include <QDialog>

// "Rozpoczęcie drukowania": the sheets of the run, blanks per sheet and paper, and the range
// of sheets to print (1-based over the whole run, title sheets included).
class TFormDrukowanie : public QDialog, private Ui::TFormDrukowanie
{
    Q_OBJECT

public:
    TFormDrukowanie(QWidget *owner, int totalSheets, int perSheet, const QString &paperName);

    // 0 "wszystkie", 1 "tylko pierwszy (próbny wydruk)", 2 "arkusze od ... do ...",
    // 3 "... arkuszy zaczynając od ..."; 0 when none is checked.
    int RangeOption() const;
    int FirstSheet() const;
    // Never beyond the run's last sheet.
    int LastSheet() const;

    void FormShow();
    void TestIfEnable();
    // Accepts unless the range starts after its end (then the operator is told so).
    void done(int result) override;

private:
    int m_totalSheets;
    int m_perSheet;
    QString m_paperName;
};

// Shows the range dialog; on OK sets first and last and answers true, on Cancel answers
// false and leaves them as they were.
bool ShowDlgDrukowanie(QWidget *owner, int totalSheets, int perSheet, const QString &paperName, int &first, int &last);
