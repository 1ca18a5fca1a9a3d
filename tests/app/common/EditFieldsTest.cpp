/*
 * Tests the table that binds TRecord members to form controls. Editor holds one control per member
 * and an eight-row TEditField table pairing each control with a member pointer; the percent row
 * goes through kPercent. The first test copies a record into the controls and back. It then checks
 * that an empty radio group leaves its field alone, and that a converter's exception escapes after
 * earlier rows have already been written. The second test checks that ConnectChanges reports each
 * control's change through one callback, and that ConnectChange refuses a widget with no value.
 */
#include "app/common/bkEditFields.h"
#include "platform/rtl/Exception.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <tuple>

namespace {

// A record of every kind of field an editor shows.
struct TRecord
{
    QString name;
    QString note;
    int kind = 0;
    QString city;
    int size = 0;
    bool bold = false;
    // Held as the index of the checked radio button in the group box, so a stored 2 checks
    // radios[2].
    int lines = 0;
    int percent = 0;
};

// A percentage shown as a word for 100 and as the number otherwise; a text that is neither raises.
const TFieldConverter kPercent{[](const QVariant &stored, const QWidget &) {
                                   // 100 is shown as the word, and anything else as its number; 80
                                   // is shown as "80".
                                   return stored.toInt() == 100 ? QStringLiteral("Standard") : stored.toString();
                               },
                               [](const QString &shown) {
                                   if (shown == QStringLiteral("Standard"))
                                       return QVariant(100);
                                   bool ok = false;
                                   const int value = shown.toInt(&ok);
                                   // Any text that is neither the word nor an integer throws,
                                   // which lets the test make ControlsToFields fail on purpose.
                                   if (!ok)
                                       throw Exception(QStringLiteral("to nie liczba"));
                                   return QVariant(value);
                               }};

struct Editor
{
    // Every control is a child of window, so all are deleted with it.
    QWidget window;
    QLineEdit *name = new QLineEdit(&window);
    QPlainTextEdit *note = new QPlainTextEdit(&window);
    QComboBox *kind = new QComboBox(&window);
    QComboBox *city = new QComboBox(&window);
    QSpinBox *size = new QSpinBox(&window);
    QCheckBox *bold = new QCheckBox(&window);
    QGroupBox *lines = new QGroupBox(&window);
    // The buttons are children of the group box. That makes them auto-exclusive with one another
    // and lets the lines row find them through the box.
    std::array<QRadioButton *, 3> radios{new QRadioButton(lines), new QRadioButton(lines), new QRadioButton(lines)};
    QComboBox *percent = new QComboBox(&window);
    // ControlsToFields walks the rows in this order, so name, before percent, is written even when
    // percent throws.
    std::array<TEditField<TRecord>, 8> fields{{{name, &TRecord::name},
                                               {note, &TRecord::note},
                                               {kind, &TRecord::kind},
                                               {city, &TRecord::city},
                                               {size, &TRecord::size},
                                               {bold, &TRecord::bold},
                                               {lines, &TRecord::lines},
                                               {percent, &TRecord::percent, &kPercent}}};
    int changes = 0;

    Editor()
    {
        auto *layout = new QVBoxLayout(lines);
        for (QRadioButton *radio : radios)
            layout->addWidget(radio);
        kind->addItems({QStringLiteral("nie"), QStringLiteral("tak")});
        city->addItems({QStringLiteral("Kraków"), QStringLiteral("Łódź")});
        // Editable, so setEditText can put in any text, including one the converter refuses.
        percent->setEditable(true);
        size->setRange(0, 999);
        // Every reported change bumps the counter that the second test compares before and after
        // each step.
        ConnectChanges(fields, &window, [this] { ++changes; });
    }
};

} // namespace

TEST(EditFields, BothDirectionsWalkTheTableAndConvertWhereARowSaysSo)
{
    Editor e;
    const TRecord stored{
        QStringLiteral("dr Nowak"), QStringLiteral("uwaga"), 1, QStringLiteral("Łódź"), 12, true, 2, 100};
    FieldsToControls(stored, e.fields);
    EXPECT_EQ(e.name->text(), QStringLiteral("dr Nowak"));
    EXPECT_EQ(e.city->currentIndex(), 1);
    EXPECT_TRUE(e.radios[2]->isChecked());
    EXPECT_EQ(e.percent->currentText(), QStringLiteral("Standard"));

    TRecord read;
    ControlsToFields(read, e.fields);
    EXPECT_EQ(std::tie(read.name, read.note, read.kind, read.city, read.size, read.bold, read.lines, read.percent),
              std::tie(stored.name, stored.note, stored.kind, stored.city, stored.size, stored.bold, stored.lines,
                       stored.percent));

    // No radio button checked: the field keeps its value.
    e.radios[2]->setAutoExclusive(false);
    e.radios[2]->setChecked(false);
    read.lines = 7;
    // "80" is not the word, so kPercent parses it to 80.
    e.percent->setEditText(QStringLiteral("80"));
    ControlsToFields(read, e.fields);
    EXPECT_EQ(read.lines, 7);
    EXPECT_EQ(read.percent, 80);

    // A text the converter refuses raises; the fields before it in the table are taken.
    e.percent->setEditText(QStringLiteral("duża"));
    e.name->setText(QStringLiteral("dr Kowal"));
    EXPECT_THROW(ControlsToFields(read, e.fields), Exception);
    EXPECT_EQ(read.name, QStringLiteral("dr Kowal"));
}

TEST(EditFields, EveryFieldsControlReportsItsChanges)
{
    auto dialogs = ScriptedDialogs::Install();
    Editor e;
    // One step per control except the radio group, which is checked separately below.
    const std::function<void()> change[] = {[&] { e.name->setText(QStringLiteral("x")); },
                                            [&] { e.note->setPlainText(QStringLiteral("y")); },
                                            [&] { e.kind->setCurrentIndex(1); },
                                            [&] { e.city->setCurrentIndex(1); },
                                            [&] { e.size->setValue(5); },
                                            [&] { e.bold->setChecked(true); },
                                            [&] { e.percent->setEditText(QStringLiteral("9")); }};
    for (const auto &step : change) {
        const int before = e.changes;
        step();
        EXPECT_EQ(e.changes, before + 1);
    }
    // A radio button of the group: the one unchecked and the one checked each report.
    e.radios[0]->setChecked(true);
    const int before = e.changes;
    e.radios[1]->setChecked(true);
    EXPECT_EQ(e.changes, before + 2);

    // A control that has no value of its own cannot be watched.
    QLabel label;
    EXPECT_THROW(ConnectChange(&label, &e.window, [] {}), Exception);
}
