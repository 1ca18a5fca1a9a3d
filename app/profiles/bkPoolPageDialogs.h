#pragma once

// The windows the profiles page opens, each run modally through the dialog service with
// the main window as owner.

#include "app/profiles/bkPoolCommands.h"

#include <QString>

#include <optional>
#include <utility>

class QWidget;
class TPula;

// The provider list; in selection mode with the acronym to highlight. The acronym chosen
// when the list closes with OK (empty when the list was empty); nothing otherwise.
std::optional<QString> RunProviderList(QWidget *owner, bool selectMode, const QString &akronim);

// A pool entered by hand in the new-pool window: a checked range and its description.
struct TNewPoolInput
{
    QString start;
    QString stop;
    QString opis;
};
std::optional<TNewPoolInput> RunNewPool(QWidget *owner);
// The new-pool window showing a pool read-only.
void RunPoolInfo(QWidget *owner, const TPula &pool);
// The pool split window for start..stop: the two parts when it closes with OK. A pool too
// small to split is refused with an exception before the window shows.
std::optional<std::pair<TPoolRange, TPoolRange>> RunPoolSplit(QWidget *owner, const QString &start,
                                                              const QString &stop);
// The check-digit calculator.
void RunControlSum(QWidget *owner);
