#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every exception the program raises. Carries a message for the operator.
class Exception : public std::exception
{
public:
    explicit Exception(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    ~Exception() override = default;

    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// An error reported by the database engine; the message is the engine's text.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// A value outside the range it must fit (checked narrowing, range checks).
class ERangeError : public Exception
{
public:
    using Exception::Exception;
};

// An integer division or remainder by zero.
class EDivByZero : public Exception
{
public:
    using Exception::Exception;
};

// The text to show for an exception: the message of ours, or what() of any other.
inline QString ExceptionMessage(const std::exception &e)
{
    if (const auto *own = dynamic_cast<const Exception *>(&e))
        return own->Message();
    return QString::fromLocal8Bit(e.what());
}

// The text of the exception being handled; call only inside a catch block.
// An exception that is no std::exception gives unknownText.
inline QString CurrentExceptionMessage(const QString &unknownText)
{
    try {
        throw;
    } catch (const std::exception &e) {
        return ExceptionMessage(e);
    } catch (...) {
        return unknownText;
    }
}
