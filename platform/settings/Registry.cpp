/*
 * Each TRegistry opens its own QSettings store. When a redirection is set, that store is the
 * redirected ini file; otherwise it is the platform's native user settings. The current key is
 * held as a slash-separated group path that prefixes every value name. RegistryRedirect saves the
 * redirection it replaces and restores it when destroyed, so nested redirections unwind in reverse
 * order. The redirection is read only when a TRegistry is made, so an existing TRegistry keeps the
 * store it opened.
 */
#include "platform/settings/Registry.h"

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace {

// Function-local static shared by the whole process; an empty name means no redirection.
QString &Redirection()
{
    static QString fileName;
    return fileName;
}

std::unique_ptr<QSettings> OpenStore()
{
    if (!Redirection().isEmpty())
        return std::make_unique<QSettings>(Redirection(), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("bralkorpro"),
                                       QStringLiteral("bralkorpro"));
}

// "Software\Bralkor Pro" as a settings group: "Software/Bralkor Pro", without empty parts.
QString GroupPath(const QString &key)
{
    QString path = key;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Leading, trailing and doubled separators drop out, e.g. "\Software\\Bralkor Pro\" becomes
    // "Software/Bralkor Pro".
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join(QLatin1Char('/'));
}

} // namespace

RegistryRedirect::RegistryRedirect(const QString &fileName) : m_previous(Redirection())
{
    Redirection() = fileName;
}

RegistryRedirect::~RegistryRedirect()
{
    Redirection() = m_previous;
}

TRegistry::TRegistry() : m_settings(OpenStore())
{
}

TRegistry::~TRegistry() = default;

bool TRegistry::OpenKey(const QString &key, bool canCreate)
{
    const QString group = GroupPath(key);
    if (!canCreate) {
        m_settings->beginGroup(group);
        // A key counts as existing when its group holds any value or subgroup; endGroup right
        // after keeps the store's group prefix unchanged, since Path builds full paths itself.
        const bool exists = !m_settings->childKeys().isEmpty() || !m_settings->childGroups().isEmpty();
        m_settings->endGroup();
        if (!exists)
            return false;
    }
    m_key = group;
    m_open = true;
    return true;
}

void TRegistry::CloseKey()
{
    m_key.clear();
    m_open = false;
}

QString TRegistry::Path(const QString &name) const
{
    // With no current key the name is looked up at the top level of the store.
    return m_key.isEmpty() ? name : m_key + QLatin1Char('/') + name;
}

bool TRegistry::ValueExists(const QString &name) const
{
    return m_open && m_settings->contains(Path(name));
}

QString TRegistry::ReadString(const QString &name) const
{
    if (!m_open)
        return {};
    const QVariant value = m_settings->value(Path(name));
    if (!value.isValid())
        return {};
    // A stored value of any type other than QString raises here rather than being converted to
    // text.
    if (value.typeId() != QMetaType::QString)
        throw ERegistryError(QStringLiteral("Wartość „%1” w kluczu „%2” nie jest tekstem.").arg(name, m_key));
    return value.toString();
}

void TRegistry::WriteString(const QString &name, const QString &value)
{
    if (!m_open)
        throw ERegistryError(QStringLiteral("Nie otwarto klucza dla wartości „%1”.").arg(name));
    m_settings->setValue(Path(name), value);
    // sync writes at once, so status() reports a failure of this very write.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw ERegistryError(
            QStringLiteral("Nie można zapisać wartości „%1” w pliku %2.").arg(name, m_settings->fileName()));
}
