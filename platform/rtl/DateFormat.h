#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The format of dates shown as text (grids, messages), as QDate::toString takes it; the system's
// short date format until the program sets its own ("yyyy-MM-dd") at start.
QString ShortDateFormat();
void SetShortDateFormat(const QString &format);

// A date, and a date with its time ("hh:mm:ss"), in the short date format; empty for a null value.
QString DateToStr(const QDate &date);
QString DateTimeToStr(const QDateTime &dateTime);
