#pragma once

// Small pieces the pages of the main window share: the header panel, the separator, the
// message boxes of the editors and list selection by index.

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QWidget;

// The coloured header over a page's editor (a gradient panel with its caption).
QLabel *MakeHeaderPanel(const QString &objectName, const QString &text, QWidget *parent);
// A vertical separator between groups of buttons.
QFrame *MakeBevel(const QString &objectName, QWidget *parent);

// A command of a page: an action named after the command that runs handler; the button, when
// given, triggers it (the action takes the button's caption).
QAction *MakeCommand(QWidget *page, const QString &name, QAbstractButton *button, std::function<void()> handler);

// "Błąd" with the error icon and OK.
void ShowErrorBox(const QString &text);
// "Uwaga" with OK only.
void ShowWarningBox(const QString &text);
// "Pytanie" with Yes and No and the question icon; true for Yes.
bool AskQuestion(const QString &text);

// Selects item index; an index outside the list leaves the list without a selection.
void SetItemIndex(QComboBox &list, int index);
