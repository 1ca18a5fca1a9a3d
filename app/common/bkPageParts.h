#pragma once

// Small pieces the pages of the main window share: their commands and the message boxes of
// the editors.

#include <QString>

#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

// A command of a page: an action named after the command that runs handler; the button, when
// given, triggers it (the action takes the button's caption).
QAction *MakeCommand(QWidget *page, const QString &name, QAbstractButton *button, std::function<void()> handler);

// "Błąd" with the error icon and OK.
void ShowErrorBox(const QString &text);
// "Uwaga" with OK only.
void ShowWarningBox(const QString &text);
// "Pytanie" with Yes and No and the question icon; true for Yes.
bool AskQuestion(const QString &text);
