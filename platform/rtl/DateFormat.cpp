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
