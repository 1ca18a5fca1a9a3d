#pragma once

// A turn of the mouse wheel as the window system gives it.

#include <QApplication>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

// Turns the wheel by notches (down when positive) over the middle of widget: the event comes to
// the widget under the pointer, as the operator's do, and goes on to the widgets around it
// while none uses it (which an event sent by the program never does).
inline void TurnWheel(QWidget *widget, int notches)
{
    const QPointF at = widget->rect().center();
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(widget, &wheel);
}
