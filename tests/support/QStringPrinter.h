#pragma once

// Lets GoogleTest show a QString as its text (UTF-8, in quotes) in failure messages
// instead of a list of characters. Include it in a test file that compares QStrings.

#include <QString>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
