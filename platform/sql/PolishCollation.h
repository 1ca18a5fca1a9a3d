#pragma once

// Text comparison as Polish readers expect: letter case ignored, the Polish
// letters in their alphabet order (a ą b c ć d e ę ... l ł ... n ń o ó ... s ś ... z ź ż).

#include <QString>
#include <QStringView>

// The text folded for comparison ignoring case (lower case; "ŁUKASZ" -> "łukasz").
QString FoldCase(const QString &text);

// <0, 0 or >0; 0 when the texts differ only in letter case. Folds character by character
// as it compares: nothing is built (the database calls it for every comparison it makes).
int ComparePolish(QStringView a, QStringView b);
// The same over UTF-8 text, as the database stores it (a byte that is no UTF-8 compares as itself).
int ComparePolishUtf8(const char *a, qsizetype lengthA, const char *b, qsizetype lengthB);
