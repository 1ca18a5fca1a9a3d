#include "app/common/bkEditFields.h"

#include "platform/rtl/Exception.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {

[[noreturn]] void Unsupported(const QWidget *control, const char *type)
{
    throw Exception(QStringLiteral("pole \"%1\" (%2) nie przyjmuje wartości typu %3")
                        .arg(control ? control->objectName() : QString(),
                             control ? QString::fromLatin1(control->metaObject()->className()) : QString(),
                             QString::fromLatin1(type)));
}

} // namespace

void SetControlValue(QWidget *control, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(value);
        edit->setCursorPosition(0); // a long text shows from its start
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        plain->setPlainText(value);
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        text->setPlainText(value);
    else if (auto *box = qobject_cast<QComboBox *>(control)) {
        if (box->isEditable())
            box->setEditText(value);
        else
            box->setCurrentIndex(box->findText(value));
    } else
        Unsupported(control, "tekst");
}

void SetControlValue(QWidget *control, int value)
{
    if (auto *spin = qobject_cast<QSpinBox *>(control))
        spin->setValue(value);
    else if (auto *box = qobject_cast<QComboBox *>(control))
        box->setCurrentIndex(value >= 0 && value < box->count() ? value : -1);
    else
        Unsupported(control, "liczba");
}

void SetControlValue(QWidget *control, bool value)
{
    auto *button = qobject_cast<QAbstractButton *>(control);
    if (!button || !button->isCheckable())
        Unsupported(control, "tak/nie");
    button->setChecked(value);
}

void ReadControlValue(const QWidget *control, QString &value)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        value = edit->text();
    else if (auto *plain = qobject_cast<const QPlainTextEdit *>(control))
        value = plain->toPlainText();
    else if (auto *text = qobject_cast<const QTextEdit *>(control))
        value = text->toPlainText();
    else if (auto *box = qobject_cast<const QComboBox *>(control))
        value = box->currentText();
    else
        Unsupported(control, "tekst");
}

void ReadControlValue(const QWidget *control, int &value)
{
    if (auto *spin = qobject_cast<const QSpinBox *>(control))
        value = spin->value();
    else if (auto *box = qobject_cast<const QComboBox *>(control))
        value = box->currentIndex();
    else
        Unsupported(control, "liczba");
}

void ReadControlValue(const QWidget *control, bool &value)
{
    auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || !button->isCheckable())
        Unsupported(control, "tak/nie");
    value = button->isChecked();
}
