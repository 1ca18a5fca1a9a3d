#pragma once

// Controls of a window reached from a test by their object names.

#include <QObject>
#include <QString>

#include <gtest/gtest.h>

// A child of parent by its type and name; fails the test when there is none.
template <class T> T *Child(const QObject &parent, const char *name)
{
    T *child = parent.findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}
