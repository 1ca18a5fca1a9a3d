#pragma once

// A test's local time zone: set while the object lives, the former one back afterwards.

#include <QByteArray>
#include <QtGlobal>

#include <time.h>

class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_previous(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_previous.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_previous);
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone &) = delete;
    ScopedTimeZone &operator=(const ScopedTimeZone &) = delete;

private:
    QByteArray m_previous;
};
