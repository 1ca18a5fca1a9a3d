#pragma once

// The rules behind the pool commands of the profiles page: the text of a pool's dates,
// the answer to "how many prescriptions in one pool", the parts of a split, and the
// stores that replace a pool by its parts or change its description.

#include <QDateTime>
#include <QList>
#include <QString>

#include <cstdint>

// One range of numbers, start to stop.
struct TPoolRange
{
    QString start;
    QString stop;
    bool operator==(const TPoolRange &) const = default;
};

// A date or date-time column as the pool grid shows it: the date ("yyyy-MM-dd"), followed by
// the time unless it is midnight; empty for "never" (no value, or a date of day 0).
QString PoolDateText(const QDateTime &value);

// How the answer to "Ile recept ma byc w jednej puli?" is taken.
enum class TPartSizeAnswer {
    Blank,     // "Proszę wpisać liczbę"
    NotNumber, // "Proszę wpisać poprawną liczbę"
    Nothing,   // 1 or less: nothing happens
    TooLarge,  // not below the pool's size: "Proszę podać liczbę mniejszą od obecnego rozmiaru puli"
    Split,     // split into parts of that size
};
// Checks the answer text against the pool's count of numbers; size receives the number read.
TPartSizeAnswer CheckPartSize(const QString &answer, std::int64_t poolCount, int &size);
// The message shown for an answer (empty for Nothing and Split).
QString PartSizeMessage(TPartSizeAnswer answer);

// The parts of the pool start..stop in parts of size numbers: full parts from the start, and a
// last part with the rest when there is one. The count is narrowed to 32 bits (ERangeError).
QList<TPoolRange> SplitIntoParts(const QString &start, const QString &stop, int size);

// Deletes the pool poolId and stores each part as a new pool of profile idProfil with the
// description opis (defaults of a new pool: import time now, not printed, kind 5), all in one
// transaction: on any error nothing is changed and the error goes on. Uses the shared pool.
void ReplacePoolByParts(qint64 poolId, qint64 idProfil, const QString &opis, const QList<TPoolRange> &parts);

// Stores a new pool of profile idProfil entered by hand (kind from its start number).
void AddPoolByHand(qint64 idProfil, const QString &start, const QString &stop, const QString &opis);

// Replaces the description of pool poolId and keeps everything else it stores.
void SetPoolDescription(qint64 poolId, const QString &opis);
