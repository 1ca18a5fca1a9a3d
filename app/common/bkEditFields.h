#pragma once

// The fields an editor shows: each one named once, as a control and the record field it shows,
// in one table that both directions walk (the twin of the records' column table, TColumn).
//
//   fields = {{EdProfilNazwa, &TProfil::nazwa}, {CBProfilDrDaneId, &TProfil::drDaneId}};
//   FieldsToControls(TProfil::Instance(), fields);   ...   ControlsToFields(TProfil::Instance(), fields);
//
// Controls and the values they take: QLineEdit, QPlainTextEdit and QTextEdit (plain text) a
// QString; QCheckBox and a checkable QAbstractButton a bool; QSpinBox an int; QComboBox the
// current index as an int, or the current text as a QString (an editable box its text, a list
// the item of that text, none when absent).

#include <QString>

#include <span>
#include <type_traits>
#include <variant>

class QWidget;

template <class R> struct TEditField
{
    QWidget *Control; // not owned
    std::variant<QString R::*, int R::*, bool R::*> Field;
};

// One control's value; a control of a kind not listed above raises Exception.
void SetControlValue(QWidget *control, const QString &value);
void SetControlValue(QWidget *control, int value);
void SetControlValue(QWidget *control, bool value);
void ReadControlValue(const QWidget *control, QString &value);
void ReadControlValue(const QWidget *control, int &value);
void ReadControlValue(const QWidget *control, bool &value);

// The record's fields into their controls.
template <class R> void FieldsToControls(const R &record, std::type_identity_t<std::span<const TEditField<R>>> fields)
{
    for (const TEditField<R> &f : fields)
        std::visit([&](auto field) { SetControlValue(f.Control, record.*field); }, f.Field);
}

// The controls into the record's fields.
template <class R> void ControlsToFields(R &record, std::type_identity_t<std::span<const TEditField<R>>> fields)
{
    for (const TEditField<R> &f : fields)
        std::visit([&](auto field) { ReadControlValue(f.Control, record.*field); }, f.Field);
}
