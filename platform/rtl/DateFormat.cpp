#include "platform/rtl/DateFormat.h"

#include <QLocale>

namespace {

QString &Format()
{
    static QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    return format;
}

} // namespace

QString ShortDateFormat()
{
    return Format();
}

void SetShortDateFormat(const QString &format)
{
    Format() = format;
}

QString DateToStr(const QDate &date)
{
    return date.isValid() ? date.toString(Format()) : QString();
}

QString DateTimeToStr(const QDateTime &dateTime)
{
    return dateTime.isValid() ? dateTime.toString(Format() + QStringLiteral(" hh:mm:ss")) : QString();
}

namespace {

// The value of count digits at text[at], or -1 when one of them is not a digit.
int Digits(QStringView text, qsizetype at, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const QChar c = text[at + i];
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

} // namespace

namespace {

// Reads "yyyy-MM-dd hh:mm:ss", optionally ".zzz" and with "T" for the blank; false when text
// is not such a valid date and time.
bool ReadStored(QStringView text, QDate &date, QTime &time)
{
    if (text.size() != 19 && text.size() != 23)
        return false;
    if (text[4] != u'-' || text[7] != u'-' || (text[10] != u' ' && text[10] != u'T') || text[13] != u':' ||
        text[16] != u':' || (text.size() == 23 && text[19] != u'.'))
        return false;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    const int msec = text.size() == 23 ? Digits(text, 20, 3) : 0;
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || msec < 0)
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, msec);
    return date.isValid() && time.isValid();
}

} // namespace

QDateTime TLocalTimes::FromStored(QStringView text)
{
    QDate date;
    QTime time;
    if (!ReadStored(text, date, time))
        return {};
    return Make(date, time);
}

bool TLocalTimes::IsPlainStored(QStringView text)
{
    QDate date;
    QTime time;
    return text.size() == 19 && text[10] == u' ' && ReadStored(text, date, time) && Offset(date, time.hour());
}

QDateTime TLocalTimes::Make(const QDate &date, const QTime &time)
{
    const std::optional<int> offset = Offset(date, time.hour());
    if (offset)
        return QDateTime(date, time, Qt::OffsetFromUTC, *offset);
    // An hour the clock changes in is made the system's way, every time.
    const QDateTime local(date, time);
    if (local.isValid() || !date.isValid() || !time.isValid())
        return local;
    // A wall time the clock skipped (written under another time zone): taken with the offset
    // in force before the gap, it keeps its date and time as stored and is the instant the
    // same wall time moved past the gap.
    const QDateTime before(date.addDays(-1), QTime(12, 0));
    if (!before.isValid())
        return local;
    return QDateTime(date, time, Qt::OffsetFromUTC, before.offsetFromUtc());
}

std::optional<int> TLocalTimes::Offset(const QDate &date, int hour)
{
    const qint64 hourKey = date.toJulianDay() * 24 + hour;
    auto found = m_offsets.find(hourKey);
    if (found == m_offsets.end()) {
        const QDateTime start(date, QTime(hour, 0));
        const QDateTime end(date, QTime(hour, 59, 59, 999));
        if (!start.isValid() || !end.isValid() || start.offsetFromUtc() != end.offsetFromUtc())
            return std::nullopt;
        found = m_offsets.emplace(hourKey, start.offsetFromUtc()).first;
    }
    return found->second;
}
