/*
 * Runs each window the profiles page opens. Every function builds its dialog on the stack, runs it
 * modally through Dialogs().ExecDialog, and reads its results only when it closed with Accepted.
 * The two windows that only display something ignore how they were closed.
 */
#include "app/profiles/bkPoolPageDialogs.h"

#include "app/profiles/bkAddPool.h"
#include "app/profiles/bkControlSum.h"
#include "app/profiles/bkDzieleniePuli.h"
#include "app/providers/bkListaSwiadcz.h"
#include "engine/util/bkConfig.h"
#include "platform/ui/DialogService.h"

std::optional<QString> RunProviderList(QWidget *owner, bool selectMode, const QString &akronim)
{
    TFormSwiadcz dialog(owner, selectMode, akronim);
    // The list only emits a topic; showing the help is left to ShowHelpTopic here.
    QObject::connect(&dialog, &TFormSwiadcz::HelpRequested, &dialog, [](int topic) { ShowHelpTopic(topic); });
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Read before the dialog goes out of scope at return.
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
    // The same form that enters a new pool is filled with this pool; its result does not matter.
    dialog.ShowPool(pool);
    Dialogs().ExecDialog(dialog);
}

std::optional<std::pair<TPoolRange, TPoolRange>> RunPoolSplit(QWidget *owner, const QString &start, const QString &stop)
{
    TFormDzieleniePuli dialog(owner);
    dialog.SetPula(start, stop);
    if (Dialogs().ExecDialog(dialog) != QDialog::Accepted)
        return std::nullopt;
    // Part 1 comes first in the pair and part 2 second.
    return std::make_pair(TPoolRange{dialog.Part1Start(), dialog.Part1Stop()},
                          TPoolRange{dialog.Part2Start(), dialog.Part2Stop()});
}

void RunControlSum(QWidget *owner)
{
    TFormControlSum dialog(owner);
    Dialogs().ExecDialog(dialog);
}
