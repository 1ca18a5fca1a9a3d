/*
 * Moves values between a form's controls and record fields by the kind of control. Each
 * SetControlValue and ReadControlValue overload tries the control against the kinds it takes, in
 * turn, and raises Exception naming the control and the value type when none fits. The templates
 * in the header call these once per field of the table. ConnectChange picks the change signal for
 * the same kinds and wires the handler through ConnectGuarded, so an error the handler raises is
 * reported and does not escape the signal.
 */
#include "app/common/bkEditFields.h"

#include "app/common/bkGuard.h"
#include "platform/rtl/Exception.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

namespace {

QString ControlName(const QWidget *control)
{
    // Both parts are left empty for a null control, so the message can still be built.
    return QStringLiteral("pole \"%1\" (%2)")
        .arg(control ? control->objectName() : QString(),
             control ? QString::fromLatin1(control->metaObject()->className()) : QString());
}

[[noreturn]] void Unsupported(const QWidget *control, const char *type)
{
    // Never returns, so callers need no code after it; the bool overloads reach the button only
    // when this was not called.
    throw Exception(ControlName(control) + QStringLiteral(" nie przyjmuje wartości typu ") + QString::fromLatin1(type));
}

// The radio buttons of a group, in the order the form makes them; none for any other control.
QList<QRadioButton *> RadioButtons(const QWidget *control)
{
    // findChildren searches recursively, so radio buttons inside nested widgets count as well, and
    // any widget with radio buttons somewhere under it is taken as a group.
    return control ? control->findChildren<QRadioButton *>() : QList<QRadioButton *>();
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
        // An editable box takes any text; a list selects the item of that text, and findText gives
        // -1 for a text it lacks, which leaves no item current.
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
    else if (const auto radios = RadioButtons(control); !radios.isEmpty()) {
        // The button at index value is checked and each other one is set unchecked; a value
        // outside the range checks none of them.
        for (int i = 0; i < radios.size(); ++i)
            radios[i]->setChecked(i == value);
    } else
        Unsupported(control, "liczba");
}

void SetControlValue(QWidget *control, bool value)
{
    auto *button = qobject_cast<QAbstractButton *>(control);
    // A push button that is not checkable is refused like any other kind.
    if (!button || !button->isCheckable())
        Unsupported(control, "tak/nie");
    button->setChecked(value);
}

void SetControlValue(QWidget *control, qint64)
{
    // A key is shown only through a converter, so reaching this overload means the field's row
    // names none.
    Unsupported(control, "klucz");
}

void ReadControlValue(const QWidget *control, QString &value)
{
    // The kinds are tried in the same order as in SetControlValue; a combo box gives its current
    // text whether editable or not.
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
    else if (const auto radios = RadioButtons(control); !radios.isEmpty()) {
        // When no button is checked the loop ends without writing, so value, and with it the
        // record field, keeps what it held.
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked()) {
                value = i;
                return;
            }
    } else
        Unsupported(control, "liczba");
}

void ReadControlValue(const QWidget *control, bool &value)
{
    auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || !button->isCheckable())
        Unsupported(control, "tak/nie");
    // Reached only for a checkable button, since Unsupported never returns.
    value = button->isChecked();
}

void ReadControlValue(const QWidget *control, qint64 &)
{
    // Same rule as the setter: a key field must read through its converter's text.
    Unsupported(control, "klucz");
}

void ConnectChange(QWidget *control, const QObject *context, const std::function<void()> &handler)
{
    // The wrapper drops every signal argument, so one handler without arguments serves
    // textChanged, currentIndexChanged, valueChanged and toggled alike.
    const auto changed = [handler](auto &&...) { handler(); };
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        ConnectGuarded(edit, &QLineEdit::textChanged, context, changed);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
        ConnectGuarded(plain, &QPlainTextEdit::textChanged, context, changed);
    else if (auto *text = qobject_cast<QTextEdit *>(control))
        ConnectGuarded(text, &QTextEdit::textChanged, context, changed);
    else if (auto *box = qobject_cast<QComboBox *>(control)) {
        // An editable box reports each edit of its text; a list reports only a change of item,
        // matching what SetControlValue writes to each.
        if (box->isEditable())
            ConnectGuarded(box, &QComboBox::currentTextChanged, context, changed);
        else
            ConnectGuarded(box, &QComboBox::currentIndexChanged, context, changed);
    } else if (auto *spin = qobject_cast<QSpinBox *>(control))
        ConnectGuarded(spin, &QSpinBox::valueChanged, context, changed);
    else if (auto *button = qobject_cast<QAbstractButton *>(control); button && button->isCheckable())
        ConnectGuarded(button, &QAbstractButton::toggled, context, changed);
    else if (const auto radios = RadioButtons(control); !radios.isEmpty()) {
        // Toggling fires for the button turning on and for the one turning off, so one change of
        // choice may run the handler twice.
        for (QRadioButton *radio : radios)
            ConnectGuarded(radio, &QRadioButton::toggled, context, changed);
    } else
        throw Exception(ControlName(control) + QStringLiteral(" nie zgłasza zmian"));
}
