/*
 * Dialog that picks which sheets of a print run are printed. One of four radio buttons chooses the
 * mode, and TestIfEnable enables only the spin boxes that mode uses. FirstSheet and LastSheet turn
 * the mode and the spin values into a 1-based range clipped to the run. done() refuses OK while
 * that range is reversed. ShowDlgDrukowanie runs the dialog and copies the range out.
 */
#include "app/print/bkDrukowanie.h"

#include "app/common/bkGuard.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

TFormDrukowanie::TFormDrukowanie(QWidget *owner, int totalSheets, int perSheet, const QString &paperName)
    : QDialog(owner), m_totalSheets(totalSheets), m_perSheet(perSheet), m_paperName(paperName)
{
    setupUi(this);
    // Each mode click re-enables the fields belonging to that mode.
    for (QRadioButton *rb : {RB1, RB2, RB3, RB4})
        ConnectGuarded(rb, &QRadioButton::clicked, this, [this](bool) { TestIfEnable(); });
    // The start of a range never passes its end, nor the end its start.
    ConnectGuarded(EdOd, &QSpinBox::valueChanged, this, [this](int value) {
        // setValue here emits valueChanged again, but then the values are equal, so the handler
        // stops.
        if (value > EdDo->value())
            EdOd->setValue(EdDo->value());
    });
    ConnectGuarded(EdDo, &QSpinBox::valueChanged, this, [this](int value) {
        if (value < EdOd->value())
            EdDo->setValue(EdOd->value());
    });
    ConnectGuarded(BOk, &QPushButton::clicked, this, [this](bool) { accept(); });
    ConnectGuarded(BAnuluj, &QPushButton::clicked, this, [this](bool) { reject(); });
    // The fields are filled in the constructor, before the dialog is shown.
    FormShow();
}

void TFormDrukowanie::FormShow()
{
    // Maximums are set before any value, so the values below are not clipped to an old maximum.
    // The floor of 1 keeps the range valid for an empty run.
    for (QSpinBox *edit : {EdOd, EdDo, EdIleArkuszy, EdOdKtorego})
        edit->setMaximum(std::max(m_totalSheets, 1));
    LLiczbaArkuszy->setText(QString::number(m_totalSheets));
    LLiczbaRecept->setText(QString::number(m_perSheet));
    LRozmiar->setText(m_paperName);
    EdOd->setValue(1);
    EdDo->setValue(m_totalSheets);
    EdIleArkuszy->setValue(m_totalSheets);
    EdOdKtorego->setValue(1);
    TestIfEnable();
}

void TFormDrukowanie::TestIfEnable()
{
    EdOd->setEnabled(RB3->isChecked());
    EdDo->setEnabled(RB3->isChecked());
    EdIleArkuszy->setEnabled(RB4->isChecked());
    EdOdKtorego->setEnabled(RB4->isChecked());
}

int TFormDrukowanie::RangeOption() const
{
    if (RB1->isChecked())
        return 0;
    if (RB2->isChecked())
        return 1;
    if (RB3->isChecked())
        return 2;
    if (RB4->isChecked())
        return 3;
    // Checks go in button order; with no button checked the answer is the "all" mode.
    return 0;
}

int TFormDrukowanie::FirstSheet() const
{
    switch (RangeOption()) {
    case 2:
        return EdOd->value();
    case 3:
        return EdOdKtorego->value();
    default:
        return 1;
    }
}

int TFormDrukowanie::LastSheet() const
{
    switch (RangeOption()) {
    case 1:
        return 1;
    case 2:
        return std::min(EdDo->value(), m_totalSheets);
    case 3: {
        // Summed in 64 bits so that large spin values cannot overflow. Example: from 5, 10 sheets,
        // run of 12: 5+10-1 = 14, clipped to 12.
        const std::int64_t last = std::int64_t(EdOdKtorego->value()) + EdIleArkuszy->value() - 1;
        return int(std::min<std::int64_t>(last, m_totalSheets));
    }
    default:
        return m_totalSheets;
    }
}

void TFormDrukowanie::done(int result)
{
    // A number still being typed counts as if its field was left.
    for (QSpinBox *edit : {EdOd, EdDo, EdIleArkuszy, EdOdKtorego})
        edit->interpretText();
    // Checked only for OK; Cancel always closes. Example: a run of 0 sheets in mode 0 gives first
    // 1 and last 0, so OK is refused.
    if (result == QDialog::Accepted && FirstSheet() > LastSheet()) {
        MessageDlg(
            QStringLiteral("Błąd"),
            QStringLiteral("Pierwszy arkusz zakresu (%1) leży za ostatnim (%2).").arg(FirstSheet()).arg(LastSheet()),
            MsgIcon::Error, mbOK);
        // Returning without QDialog::done keeps the dialog open for another try.
        return;
    }
    QDialog::done(result);
}

bool ShowDlgDrukowanie(QWidget *owner, int totalSheets, int perSheet, const QString &paperName, int &first, int &last)
{
    TFormDrukowanie dialog(owner, totalSheets, perSheet, paperName);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    // The range is read while the dialog object still exists, after it has closed.
    first = dialog.FirstSheet();
    last = dialog.LastSheet();
    return true;
}
