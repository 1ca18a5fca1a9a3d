#pragma once

// The pool split window: splits one pool into two consecutive pools. The operator moves a
// track bar or types the size of either part and sees the start and stop of both parts.
// The window only computes; its opener deletes the pool and stores the two parts.
//
// Object name of the window: "FormDzieleniePuli"; controls: TrackBarPodzial, LbMin, LbMax,
// EdOrygStart, EdOrygEnd, LbOrygLiczba, Ed1Start, Ed1End, Ed1Liczba, Ed2Start, Ed2End,
// Ed2Liczba, BOk, BAnuluj, btSumaKontrolna. The opener calls SetPula before running it through
// Dialogs().ExecDialog and on Accepted reads Part1Start() .. Part2Stop().

#include "ui_bkDzieleniePuli.h"

#include <QDialog>
#include <QString>

// The two parts of the pool Start..Stop when the first one takes P numbers.
struct TPoolSplit
{
    QString end1;   // the P-th number
    QString start2; // the (P+1)-th number
};
TPoolSplit SplitPool(const QString &Start, const QString &Stop, int P);

// The count of numbers of a pool the window can split: Exception "Pula zbyt mała, by ją
// dzielić" below 2, and a message of its own for a pool too large for the window.
int SplitPoolCount(const QString &Start, const QString &Stop);

class TFormDzieleniePuli : public QDialog, private Ui::TFormDzieleniePuli
{
    Q_OBJECT

public:
    explicit TFormDzieleniePuli(QWidget *parent = nullptr);

    // Loads the pool to split (see SplitPoolCount for what it refuses) and splits it in half.
    void SetPula(const QString &Start, const QString &Stop);

    QString Part1Start() const;
    QString Part1Stop() const;
    QString Part2Start() const;
    QString Part2Stop() const;

    void TrackBarPodzialChange();
    void Ed1LiczbaExit();
    void Ed2LiczbaExit();
    void btSumaKontrolnaClick();

private:
    QString m_start;
    QString m_stop;
    int m_count = 0;
};
