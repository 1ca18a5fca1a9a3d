#pragma once

#include <QString>

// What is wrong with a PDF file written by the program, or an empty text when it is whole: its
// end (cross-reference table and trailer) is there and every object the table names stands at
// its place. A file that a full disk or a failed write left short or holed fails this check.
QString PdfFileFault(const QString &fileName);
