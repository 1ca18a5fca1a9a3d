#pragma once

// Small touches that the number dialogs of the profiles page give their controls.

#include <QFont>
#include <QString>
#include <QStringList>

class QLineEdit;

// Makes an edit read-only and gives it the button face as background.
void SetButtonFaceReadOnly(QLineEdit &edit);
// The monospaced font numbers are shown in, so that digits stand under digits.
QFont DigitsFont();
// Makes edit no narrower than it must be to show the widest of texts whole, in its own font.
void FitEditToTexts(QLineEdit &edit, const QStringList &texts);
