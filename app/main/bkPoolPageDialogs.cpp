/*
 * Thin wrappers that run the pool and provider dialogs modally through the dialog service and hand
 * back what the operator entered, plus a pair of string accessors for the user's native settings
 * store. Each Run function builds its dialog on the stack, so nothing outlives the call. Functions
 * returning std::optional answer std::nullopt on any result other than Accepted. ReadRegString and
 * WriteRegString both go through SettingsKey, so a key written with backslashes is read back under
 * the same slash-separated path.
 */
#include "app/main/bkPoolPageDialogs.h"

#include "app/dialogs/bkAddPool.h"
#include "app/dialogs/bkControlSum.h"
#include "app/dialogs/bkDzieleniePuli.h"
#include "app/dialogs/bkListaSwiadcz.h"
#include "platform/ui/DialogService.h"

#include <QSettings>

namespace {

// One settings object per call, bound to the native store in the user's scope, with the same
// organization and application name on every call.
QSettings RegistrySettings()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Bralkor Pro"),
                     QStringLiteral("Bralkor Pro"));
}

// "Software\\Bralkor Pro", "xmzdir" -> "Software/Bralkor Pro/xmzdir".
QString SettingsKey(const QString &key, const QString &name)
{
    // The caller's key is copied before replace(), so the argument is left unchanged.
    return QString(key).replace(QLatin1Char('\\'), QLatin1Char('/')) + QLatin1Char('/') + name;
}

} // namespace

std::optional<QString> RunProviderList(QWidget *owner, bool selectMode, const QString &akronim)
{
    // selectMode and akronim are passed straight to the dialog; the result is read only after
    // Accepted.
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
    // All three texts are taken as the dialog holds them; checking them is left to the dialog.
    return TNewPoolInput{dialog.StartText(), dialog.StopText(), dialog.Description()};
}

void RunPoolInfo(QWidget *owner, const TPula &pool)
{
    // The add-pool dialog is reused to display an existing pool; its result is ignored because
    // nothing is written back.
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
    // The first pair of the result is part 1 and the second is part 2, each as the start and stop
    // texts from the split dialog.
    return std::make_pair(TPoolRange{dialog.Part1Start(), dialog.Part1Stop()},
                          TPoolRange{dialog.Part2Start(), dialog.Part2Stop()});
}

void RunControlSum(QWidget *owner)
{
    TFormControlSum dialog(owner);
    Dialogs().ExecDialog(dialog);
}

QString ReadRegString(const QString &key, const QString &name)
{
    QSettings settings = RegistrySettings();
    // A missing value gives an invalid QVariant, so the answer is an empty string.
    return settings.value(SettingsKey(key, name)).toString();
}

void WriteRegString(const QString &key, const QString &name, const QString &value)
{
    QSettings settings = RegistrySettings();
    settings.setValue(SettingsKey(key, name), value);
}
