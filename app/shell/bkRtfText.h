#pragma once

// The text of a rich-text (RTF) document, for showing the licence file as plain text: groups,
// paragraph and line breaks, tabs, "\'hh" characters of the Polish Windows code page, "\uN"
// characters with their fallback skipped, and the common typographic symbols. Font and colour
// tables, style sheets, pictures and every other destination are left out.
//
// Malformed input never fails: unbalanced braces and a text cut short give the text read up to
// there. Nesting deeper than RtfMaxDepth is left out, and the result is cut at RtfMaxChars.
// Input that does not start with "{\rtf" is taken as a plain text file.

#include <QByteArray>
#include <QString>

inline constexpr int RtfMaxDepth = 64;
inline constexpr qsizetype RtfMaxChars = 4 * 1024 * 1024;

QString RtfToText(const QByteArray &rtf);
