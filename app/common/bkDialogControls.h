#pragma once

// Small makers of the controls the number windows share.

#include <QFont>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QWidget;

// A label with its object name.
QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text);
// A read-only edit that shows a result; the Tab key passes it by.
QLineEdit *ResultEdit(QWidget *parent, const char *name, const QString &hint = {});
// Makes an edit read-only and gives it the button face as background.
void SetButtonFaceReadOnly(QLineEdit &edit);
// The monospaced font numbers are shown in, so that digits stand under digits.
QFont DigitsFont();
// Makes edit no narrower than it must be to show the widest of texts whole, in its own font.
void FitEditToTexts(QLineEdit &edit, const QStringList &texts);
