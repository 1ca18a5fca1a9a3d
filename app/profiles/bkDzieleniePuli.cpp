/*
 * Splits a pool of numbers Start..Stop into two consecutive parts and runs the window where the
 * operator picks the split point. SetPula checks the pool with SplitPoolCount, keeps start, stop
 * and count, fills the fixed edits and gives the track bar and both count boxes the range
 * 1..count-1. TrackBarPodzialChange then derives both counts and the two inner boundaries from the
 * track bar position. The count boxes never set the boundaries themselves: they move the track
 * bar, which recomputes everything.
 */
#include "app/profiles/bkDzieleniePuli.h"

#include "app/common/bkGuard.h"
#include "app/profiles/bkControlSum.h"
#include "app/profiles/bkDialogControls.h"
#include "engine/numbers/bkGlobals.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DialogService.h"

#include <QSignalBlocker>

#include <cstdint>
#include <limits>

TPoolSplit SplitPool(const QString &Start, const QString &Stop, int P)
{
    // Both offsets count from Start. With P = 3, end1 is Start plus 2 (the third number) and
    // start2 is Start plus 3.
    return {AddToRecipeNumber(Start, P - 1, Start, Stop, false), AddToRecipeNumber(Start, P, Start, Stop, false)};
}

int SplitPoolCount(const QString &Start, const QString &Stop)
{
    const std::int64_t count = RecipeCountInRange(Start, Stop);
    if (count < 2)
        throw Exception(QStringLiteral("Pula zbyt mała, by ją dzielić"));
    // The track bar and spin boxes hold int, so a count beyond int's range cannot be shown and is
    // refused here.
    if (count > std::numeric_limits<int>::max())
        throw Exception(QStringLiteral("Pula zbyt duża, by ją dzielić w tym oknie"));
    return static_cast<int>(count);
}

TFormDzieleniePuli::TFormDzieleniePuli(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    for (QLineEdit *edit : {EdOrygStart, EdOrygEnd, Ed1Start, Ed1End, Ed2Start, Ed2End}) {
        SetButtonFaceReadOnly(*edit);
        edit->setFont(DigitsFont());
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QString(23, u'0')));
    }
    // Both count boxes get room for fourteen digits in their own font.
    for (QSpinBox *count : {Ed1Liczba, Ed2Liczba})
        count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")));

    ConnectGuarded(TrackBarPodzial, &QSlider::valueChanged, this, [this](int) { TrackBarPodzialChange(); });
    ConnectGuarded(Ed1Liczba, &QSpinBox::valueChanged, this, [this](int) { Ed1LiczbaExit(); });
    ConnectGuarded(Ed1Liczba, &QSpinBox::editingFinished, this, [this] { Ed1LiczbaExit(); });
    ConnectGuarded(Ed2Liczba, &QSpinBox::valueChanged, this, [this](int) { Ed2LiczbaExit(); });
    ConnectGuarded(Ed2Liczba, &QSpinBox::editingFinished, this, [this] { Ed2LiczbaExit(); });
    connect(BOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BAnuluj, &QPushButton::clicked, this, &QDialog::reject);
    ConnectGuarded(btSumaKontrolna, &QPushButton::clicked, this, [this](bool) { btSumaKontrolnaClick(); });
}

void TFormDzieleniePuli::SetPula(const QString &Start, const QString &Stop)
{
    const int count = SplitPoolCount(Start, Stop);
    m_start = Start;
    m_stop = Stop;
    m_count = count;
    EdOrygStart->setText(Start);
    Ed1Start->setText(Start);
    EdOrygEnd->setText(Stop);
    Ed2End->setText(Stop);
    LbOrygLiczba->setText(QString::number(count));
    {
        // The blockers keep range changes and the initial position from running the count handlers
        // while the controls are only partly set.
        const QSignalBlocker trackBar(TrackBarPodzial);
        const QSignalBlocker first(Ed1Liczba);
        const QSignalBlocker second(Ed2Liczba);
        TrackBarPodzial->setRange(1, count - 1);
        Ed1Liczba->setRange(1, count - 1);
        Ed2Liczba->setRange(1, count - 1);
        LbMax->setText(QString::number(count - 1));
        TrackBarPodzial->setValue(count / 2);
    }
    // It runs explicitly because the blocked setValue emits nothing, and a track bar already at
    // count/2 would emit nothing anyway.
    TrackBarPodzialChange(); // also when the position stayed where it was
}

QString TFormDzieleniePuli::Part1Start() const
{
    return Ed1Start->text();
}

QString TFormDzieleniePuli::Part1Stop() const
{
    return Ed1End->text();
}

QString TFormDzieleniePuli::Part2Start() const
{
    return Ed2Start->text();
}

QString TFormDzieleniePuli::Part2Stop() const
{
    return Ed2End->text();
}

void TFormDzieleniePuli::TrackBarPodzialChange()
{
    // m_count is 0 until SetPula succeeds, so a track bar move before then computes nothing.
    if (m_count < 2)
        return;
    const int P = TrackBarPodzial->value();
    Ed1Liczba->setValue(P);
    // For a pool of 10 with P = 3 the boxes show 3 and 7. Their valueChanged moves the track bar
    // back to 3, which it already holds, so no further signal follows.
    Ed2Liczba->setValue(m_count - P);
    const TPoolSplit split = SplitPool(m_start, m_stop, P);
    Ed1End->setText(split.end1);
    Ed2Start->setText(split.start2);
}

void TFormDzieleniePuli::Ed1LiczbaExit()
{
    TrackBarPodzial->setValue(Ed1Liczba->value());
}

void TFormDzieleniePuli::Ed2LiczbaExit()
{
    // The maximum is count-1, so a second part of n numbers puts the track bar at count-n. For a
    // pool of 10 and n = 7 that is 9-7+1 = 3.
    TrackBarPodzial->setValue(TrackBarPodzial->maximum() - Ed2Liczba->value() + 1);
}

void TFormDzieleniePuli::btSumaKontrolnaClick()
{
    // The calculator runs modally on its own, and nothing is read back from it.
    TFormControlSum calculator(this);
    Dialogs().ExecDialog(calculator);
}
