#pragma once

// Text comparison as Polish readers expect: letter case ignored, the Polish
// letters in their alphabet order (a ą b c ć d e ę ... l ł ... n ń o ó ... s ś ... z ź ż).

#include <QString>

// The text folded for comparison ignoring case (lower case; "ŁUKASZ" -> "łukasz").
QString FoldCase(const QString &text);

// <0, 0 or >0; 0 when the texts differ only in letter case.
int ComparePolish(const QString &a, const QString &b);
