#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <optional>
#include <unordered_map>

// The format of dates shown as text (grids, messages), as QDate::toString takes it; the system's
// short date format until the program sets its own ("yyyy-MM-dd") at start.
QString ShortDateFormat();
void SetShortDateFormat(const QString &format);

// A date, and a date with its time ("hh:mm:ss"), in the short date format; empty for a null value.
QString DateToStr(const QDate &date);
QString DateTimeToStr(const QDateTime &dateTime);

// Stored date-times ("yyyy-MM-dd hh:mm:ss", optionally ".zzz", or with "T") read as local
// wall-clock times without asking the system for each one: the offset from UTC of every hour
// met is asked once and kept. The result shows the same date and time and is the same instant
// as QDateTime(date, time) in local time; an hour in which the offset changes (a clock change)
// is made the system's way. A wall time the clock skipped (stored under another time zone)
// keeps its date and time, with the offset in force before the gap: the instant of that wall
// time moved past the gap. One object serves one reader (a data set), not several threads.
class TLocalTimes
{
public:
    // An invalid QDateTime when text is not such a date-time.
    QDateTime FromStored(QStringView text);
    QDateTime Make(const QDate &date, const QTime &time);
    // True when text is "yyyy-MM-dd hh:mm:ss" of a valid local time in an hour without a clock
    // change: read and written out again, it comes back as the same text.
    bool IsPlainStored(QStringView text);

private:
    // The offset from UTC of a local hour; none for an hour the offset changes in.
    std::optional<int> Offset(const QDate &date, int hour);

    std::unordered_map<qint64, int> m_offsets; // local hour (days * 24 + hour) -> offset in seconds
};
