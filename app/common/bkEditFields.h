#pragma once

// The fields an editor shows: each one named once, as a control and the record field it shows,
// in one table that both directions and the change wiring walk (the twin of the records'
// column table, TColumn). A field the control shows otherwise than stored (a word for a
// number, a name for a key) names its converter in the same row.
//
//   fields = {{EdProfilNazwa, &TProfil::nazwa}, {CBProfilUstaw, &TProfil::idUstaw, &kSchemeByName}};
//   FieldsToControls(TProfil::Instance(), fields);   ...   ControlsToFields(TProfil::Instance(), fields);
//   ConnectChanges(fields, page, [page] { page->profilOnChangeData(); });
//
// Controls and the values they take: QLineEdit, QPlainTextEdit and QTextEdit (plain text) a
// QString; QCheckBox and a checkable QAbstractButton a bool; QSpinBox an int; QComboBox the
// current index as an int, or the current text as a QString (an editable box its text, a list
// the item of that text, none when absent); a widget holding radio buttons (a group box) the
// number of the checked one as an int, in the order the form makes them (none checked leaves
// the field as it is).

#include <QString>
#include <QVariant>

#include <functional>
#include <span>
#include <type_traits>
#include <variant>

class QObject;
class QWidget;

// How a control shows a field that it does not show as stored: the control takes and gives
// text. Either function may raise (a text that is no number, a name that nothing has).
struct TFieldConverter
{
    // The text the control shows for the stored value.
    QString (*Show)(const QVariant &stored, const QWidget &control);
    // The value stored for the text the control shows.
    QVariant (*Take)(const QString &shown);
};

template <class R> struct TEditField
{
    QWidget *Control;                                                   // not owned
    std::variant<QString R::*, int R::*, qint64 R::*, bool R::*> Field; // a key (qint64) only with a Converter
    const TFieldConverter *Converter = nullptr;                         // none: the control shows the value as stored
};

// One control's value; a control of a kind not listed above raises Exception.
void SetControlValue(QWidget *control, const QString &value);
void SetControlValue(QWidget *control, int value);
void SetControlValue(QWidget *control, bool value);
void SetControlValue(QWidget *control, qint64 key); // always raises: a key shows through its converter
void ReadControlValue(const QWidget *control, QString &value);
void ReadControlValue(const QWidget *control, int &value);
void ReadControlValue(const QWidget *control, bool &value);
void ReadControlValue(const QWidget *control, qint64 &key); // always raises, as above

// Runs handler (guarded, in context) on every change of the control's value: the text of an
// edit or of an editable list, the item of a list, the value of a spin edit, the state of a
// check box, any radio button of a group.
void ConnectChange(QWidget *control, const QObject *context, const std::function<void()> &handler);

// The record's fields into their controls.
template <class R> void FieldsToControls(const R &record, std::type_identity_t<std::span<const TEditField<R>>> fields)
{
    for (const TEditField<R> &f : fields)
        std::visit(
            [&](auto field) {
                if (f.Converter)
                    SetControlValue(f.Control, f.Converter->Show(QVariant::fromValue(record.*field), *f.Control));
                else
                    SetControlValue(f.Control, record.*field);
            },
            f.Field);
}

// The controls into the record's fields, in the table's order.
template <class R> void ControlsToFields(R &record, std::type_identity_t<std::span<const TEditField<R>>> fields)
{
    for (const TEditField<R> &f : fields)
        std::visit(
            [&](auto field) {
                if (!f.Converter) {
                    ReadControlValue(f.Control, record.*field);
                    return;
                }
                QString shown;
                ReadControlValue(f.Control, shown);
                record.*field =
                    f.Converter->Take(shown).template value<std::remove_reference_t<decltype(record.*field)>>();
            },
            f.Field);
}

// Every field's control runs handler on each change (ConnectChange).
template <class Fields>
void ConnectChanges(const Fields &fields, const QObject *context, const std::function<void()> &handler)
{
    for (const auto &f : fields)
        ConnectChange(f.Control, context, handler);
}
