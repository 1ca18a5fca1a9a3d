#pragma once

// The splash window: a picture with the program title, shown without blocking for the first
// seconds after the main window is shown. The main window creates it, keeps it in FormSplash and
// frees it on its start timer; a click hides it earlier. Its form (bkSplash.ui) holds the
// picture, the title label and Shape1, which lies over both and takes the mouse clicks.

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "ui_bkSplash.h"

class TFormSplash : public QWidget, private Ui::TFormSplash
{
    Q_OBJECT

public:
    // The splash window of the given owner (the main window), not shown yet.
    static TFormSplash *CreateAt(QWidget *owner);
    explicit TFormSplash(QWidget *owner);

    // Puts the title in, places the label with equal right and bottom margins and the window
    // beside the centre of the screen.
    void FormShow();
    // Any mouse button on the window hides it.
    void Shape1MouseDown();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The splash window while it exists; set and cleared by the main window.
extern QPointer<TFormSplash> FormSplash;

// Client size of the splash window.
inline constexpr QSize SplashSize(635, 253);

// Top-left corner of a window of size window on a screen of size screen: centred vertically and
// 60 pixels right of the centre horizontally (divisions truncate).
QPoint SplashPosition(QSize screen, QSize window);
// Left of a label so that its right margin in the window equals its bottom margin.
int LabelLeftForEqualMargins(QSize window, const QRect &label);
