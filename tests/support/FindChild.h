#pragma once

// Controls of a window reached from a test by their type and object name.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// The child of parent of type T named name. When there is none the test fails, naming the
// control and the window, and the answer is null.
template <class T> T *Child(const QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    if (!child)
        ADD_FAILURE() << "no control " << name << " in " << parent.objectName().toStdString();
    return child;
}
