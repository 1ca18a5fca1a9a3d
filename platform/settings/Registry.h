#pragma once

#include "platform/rtl/Exception.h"

#include <QString>

#include <memory>

class QSettings;

// The one remembered value of the program ("xmzdir" under "Software\Bralkor Pro") lives in the
// user's settings of the platform (QSettings in its native form: ~/.config/bralkorpro/
// bralkorpro.conf on Linux). Keys are paths with backslashes, as the program names them; the
// key path and the value name are the value's identity.

// A value that cannot be stored, or that is stored but is no text.
class ERegistryError : public Exception
{
public:
    using Exception::Exception;
};

// Points the store at an ini-format file for as long as the object lives (tests use a file in a
// temporary folder). Redirections nest.
class RegistryRedirect
{
public:
    explicit RegistryRedirect(const QString &fileName);
    ~RegistryRedirect();
    RegistryRedirect(const RegistryRedirect &) = delete;
    RegistryRedirect &operator=(const RegistryRedirect &) = delete;

private:
    QString m_previous;
};

// One key of the store at a time. Reading creates nothing: a key exists only once a value is
// written under it.
class TRegistry
{
public:
    TRegistry();
    ~TRegistry();
    TRegistry(const TRegistry &) = delete;
    TRegistry &operator=(const TRegistry &) = delete;

    // Makes key (e.g. "Software\Bralkor Pro") the current one. Without canCreate a key that holds
    // no value yet is not opened and false is returned.
    bool OpenKey(const QString &key, bool canCreate);
    void CloseKey();
    bool ValueExists(const QString &name) const;
    // The text stored under name in the current key; empty when there is none. ERegistryError
    // when the stored value is not a single text.
    QString ReadString(const QString &name) const;
    // Stores the text at once; ERegistryError when the store cannot be written.
    void WriteString(const QString &name, const QString &value);

private:
    QString Path(const QString &name) const;

    std::unique_ptr<QSettings> m_settings;
    QString m_key; // the current key as a group path ("Software/Bralkor Pro"); empty when closed
    bool m_open = false;
};
