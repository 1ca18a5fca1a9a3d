#include "app/main/bkPoolPageDialogs.h"

#include "app/dialogs/bkControlSum.h"
#include "platform/ui/DialogService.h"

#include <QSettings>

namespace {

const QString kRegistryKey = QStringLiteral("Software/Bralkor Pro");
const QString kFolderValue = QStringLiteral("xmzdir");

QSettings RegistrySettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Bralkor Pro"),
                     QStringLiteral("Bralkor Pro"));
}

} // namespace

std::optional<QString> RunProviderList(QWidget *owner, bool selectMode, const QString &akronim)
{
    // The provider list window joins here.
    Q_UNUSED(owner);
    Q_UNUSED(selectMode);
    Q_UNUSED(akronim);
    return std::nullopt;
}

std::optional<TNewPoolInput> RunNewPool(QWidget *owner)
{
    // The new-pool window joins here.
    Q_UNUSED(owner);
    return std::nullopt;
}

void RunPoolInfo(QWidget *owner, const TPula &pool)
{
    // The new-pool window joins here.
    Q_UNUSED(owner);
    Q_UNUSED(pool);
}

std::optional<std::pair<TPoolRange, TPoolRange>> RunPoolSplit(QWidget *owner, const QString &start, const QString &stop)
{
    // The pool split window joins here.
    Q_UNUSED(owner);
    Q_UNUSED(start);
    Q_UNUSED(stop);
    return std::nullopt;
}

void RunControlSum(QWidget *owner)
{
    TFormControlSum dialog(owner);
    Dialogs().ExecDialog(dialog);
}

bool RunPoolImport(QWidget *owner, const QString &fileName)
{
    // The import window joins here.
    Q_UNUSED(owner);
    Q_UNUSED(fileName);
    return false;
}

QString ReadPoolFolder()
{
    QSettings settings = RegistrySettings();
    return settings.value(kRegistryKey + QLatin1Char('/') + kFolderValue).toString();
}

void WritePoolFolder(const QString &folder)
{
    QSettings settings = RegistrySettings();
    settings.setValue(kRegistryKey + QLatin1Char('/') + kFolderValue, folder);
}
