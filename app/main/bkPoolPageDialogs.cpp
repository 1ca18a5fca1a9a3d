#include "app/main/bkPoolPageDialogs.h"

#include "app/dialogs/bkAddPool.h"
#include "app/dialogs/bkControlSum.h"
#include "app/dialogs/bkDzieleniePuli.h"
#include "app/dialogs/bkListaSwiadcz.h"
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
    TFormSwiadcz dialog(owner, selectMode, akronim);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.SelectedAkronim();
}

std::optional<TNewPoolInput> RunNewPool(QWidget *owner)
{
    TFormAddPool dialog(owner);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return TNewPoolInput{dialog.StartText(), dialog.StopText(), dialog.Description()};
}

void RunPoolInfo(QWidget *owner, const TPula &pool)
{
    TFormAddPool dialog(owner);
    dialog.ShowPool(pool);
    Dialogs().ExecDialog(dialog);
}

std::optional<std::pair<TPoolRange, TPoolRange>> RunPoolSplit(QWidget *owner, const QString &start, const QString &stop)
{
    TFormDzieleniePuli dialog(owner);
    dialog.SetPula(start, stop);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    return std::make_pair(TPoolRange{dialog.Part1Start(), dialog.Part1Stop()},
                          TPoolRange{dialog.Part2Start(), dialog.Part2Stop()});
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
