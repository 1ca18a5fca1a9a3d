#pragma once

// The keyboard rules every window of the program follows. One object, installed by the shell as
// an event filter on the application, so that the windows of every folder keep them:
// - Tab and Shift+Tab leave a grid (an item view never moves between its cells with Tab);
// - Enter (Return or the keypad's Enter) presses the focused push button of a window that is
//   not a dialog, as a dialog's push buttons already do;
// - Alt with an ASCII letter or digit that no shortcut took does nothing (it would otherwise
//   type the letter into the focused edit); letters typed with AltGr type as usual;
// - F1 in a dialog that has no help of its own opens the help topic of the page that opened it;
// - a mouse wheel over a list (combo box) or a number (spin box) without the keyboard focus
//   changes nothing and scrolls the panel under it instead; the wheel gives such a control no
//   focus;
// - a control that takes the focus by the keyboard (Tab, its Alt letter) or from the program is
//   scrolled into view in the scroll areas around it.

#include <QObject>

#include <functional>

class QKeyEvent;

// True when a key press is an Alt+letter that is to do nothing: Alt held (Shift may be), no
// Control or Meta, the key an ASCII letter or digit, and the text, when there is one, that
// letter or digit itself (a text of another letter is a character of the layout, as AltGr gives
// them, and types).
bool IsBareAltLetter(int key, Qt::KeyboardModifiers modifiers, const QString &text);

class TKeyRules : public QObject
{
    Q_OBJECT

public:
    // dialogHelpTopic gives the topic F1 opens in a dialog (the current page's); without it F1
    // in a dialog is left to the dialog.
    explicit TKeyRules(std::function<int()> dialogHelpTopic, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool KeyPress(QObject *watched, QKeyEvent &key);

    std::function<int()> m_dialogHelpTopic;
};
