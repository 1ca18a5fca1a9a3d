#include "app/print/bkDrukowanie.h"

#include "platform/ui/DialogService.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QSpinBox *SheetEdit(QWidget *parent, const char *name)
{
    auto *edit = new QSpinBox(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMinimum(1);
    // The value counts once the operator leaves the field or steps it: a number being typed
    // is not clamped after its first digit.
    edit->setKeyboardTracking(false);
    return edit;
}
} // namespace

TFormDrukowanie::TFormDrukowanie(QWidget *owner, int totalSheets, int perSheet, const QString &paperName)
    : QDialog(owner), m_totalSheets(totalSheets), m_perSheet(perSheet), m_paperName(paperName)
{
    setObjectName(QStringLiteral("FormDrukowanie"));
    setWindowTitle(QStringLiteral("Rozpoczęcie drukowania"));

    auto *GroupBox2 = new QGroupBox(QStringLiteral(" informacje "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto *info = new QGridLayout(GroupBox2);
    auto addInfo = [&](int row, const char *labelName, const QString &caption, const char *valueName) {
        auto *label = new QLabel(caption, GroupBox2);
        label->setObjectName(QString::fromLatin1(labelName));
        auto *value = new QLabel(GroupBox2);
        value->setObjectName(QString::fromLatin1(valueName));
        info->addWidget(label, row, 0);
        info->addWidget(value, row, 1);
        return value;
    };
    LLiczbaArkuszy = addInfo(0, "Label1", QStringLiteral("całkowita liczba arkuszy:"), "LLiczbaArkuszy");
    LLiczbaRecept = addInfo(1, "Label2", QStringLiteral("liczba recept na arkuszu:"), "LLiczbaRecept");
    LRozmiar = addInfo(2, "Label3", QStringLiteral("rozmiar arkusza:"), "LRozmiar");
    info->setColumnStretch(1, 1);

    auto *GB = new QGroupBox(QStringLiteral(" zakres arkuszy "), this);
    GB->setObjectName(QStringLiteral("GB"));
    RB1 = new QRadioButton(QStringLiteral("wszystkie"), GB);
    RB1->setObjectName(QStringLiteral("RB1"));
    RB1->setChecked(true);
    RB2 = new QRadioButton(QStringLiteral("tylko pierwszy (próbny wydruk)"), GB);
    RB2->setObjectName(QStringLiteral("RB2"));
    RB3 = new QRadioButton(QStringLiteral("arkusze od ... do ..."), GB);
    RB3->setObjectName(QStringLiteral("RB3"));
    RB4 = new QRadioButton(QStringLiteral("... arkuszy zaczynając od ..."), GB);
    RB4->setObjectName(QStringLiteral("RB4"));
    EdOd = SheetEdit(GB, "EdOd");
    EdDo = SheetEdit(GB, "EdDo");
    EdIleArkuszy = SheetEdit(GB, "EdIleArkuszy");
    EdOdKtorego = SheetEdit(GB, "EdOdKtorego");
    auto *range = new QGridLayout(GB);
    range->addWidget(RB1, 0, 0, 1, 3);
    range->addWidget(RB2, 1, 0, 1, 3);
    range->addWidget(RB3, 2, 0);
    range->addWidget(EdOd, 2, 1);
    range->addWidget(EdDo, 2, 2);
    range->addWidget(RB4, 3, 0);
    range->addWidget(EdIleArkuszy, 3, 1);
    range->addWidget(EdOdKtorego, 3, 2);
    for (QRadioButton *rb : {RB1, RB2, RB3, RB4})
        connect(rb, &QRadioButton::clicked, this, &TFormDrukowanie::TestIfEnable);
    // The start of a range never passes its end, nor the end its start.
    connect(EdOd, &QSpinBox::valueChanged, this, [this](int value) {
        if (value > EdDo->value())
            EdOd->setValue(EdDo->value());
    });
    connect(EdDo, &QSpinBox::valueChanged, this, [this](int value) {
        if (value < EdOd->value())
            EdDo->setValue(EdOd->value());
    });

    BOk = new QPushButton(QStringLiteral("&Ok"), this);
    BOk->setObjectName(QStringLiteral("BOk"));
    BOk->setDefault(true);
    BAnuluj = new QPushButton(QStringLiteral("&Anuluj"), this);
    BAnuluj->setObjectName(QStringLiteral("BAnuluj"));
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BOk);
    buttons->addWidget(BAnuluj);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox2);
    layout->addWidget(GB);
    layout->addLayout(buttons);
    FormShow();
}

void TFormDrukowanie::FormShow()
{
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
    if (result == QDialog::Accepted && FirstSheet() > LastSheet()) {
        MessageDlg(
            QStringLiteral("Błąd"),
            QStringLiteral("Pierwszy arkusz zakresu (%1) leży za ostatnim (%2).").arg(FirstSheet()).arg(LastSheet()),
            MsgIcon::Error, mbOK);
        return;
    }
    QDialog::done(result);
}

bool ShowDlgDrukowanie(QWidget *owner, int totalSheets, int perSheet, const QString &paperName, int &first, int &last)
{
    TFormDrukowanie dialog(owner, totalSheets, perSheet, paperName);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return false;
    first = dialog.FirstSheet();
    last = dialog.LastSheet();
    return true;
}
