/*
 * Holds the rules and stores behind the pool commands of the profiles page. CheckPartSize reads
 * the operator's part size and PartSizeMessage turns its verdict into text. SplitIntoParts turns
 * RecipeStacks into ranges, and ReplacePoolByParts writes them. Every store works through the one
 * shared TPula record, so each call sets that record up fully before it saves.
 */
#include "app/profiles/bkPoolCommands.h"

#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "engine/util/vmStrProc.h"
#include "platform/rtl/Numeric.h"
#include "platform/sql/SqlConnection.h"

QString PoolDateText(const QDateTime &value)
{
    // An invalid value and a valid one with a null date both count as "never" and give empty text.
    if (!value.isValid() || value.date().isNull())
        return {};
    QString text = value.date().toString(QStringLiteral("yyyy-MM-dd"));
    // Only a time other than midnight is appended: 00:00:00 gives the date alone, 08:15:00 gives
    // the date, a space and "08:15:00".
    if (value.time() != QTime(0, 0))
        text += QLatin1Char(' ') + value.time().toString(QStringLiteral("hh:mm:ss"));
    return text;
}

TPartSizeAnswer CheckPartSize(const QString &answer, std::int64_t poolCount, int &size)
{
    // Cleared first, so a blank answer leaves size at 0; toInt also leaves 0 when the text is not
    // a number.
    size = 0;
    const QString text = TrimBlanks(answer);
    if (text.isEmpty())
        return TPartSizeAnswer::Blank;
    bool ok = false;
    size = text.toInt(&ok);
    if (!ok)
        return TPartSizeAnswer::NotNumber;
    // For a pool of 20 numbers: "1" gives Nothing, "20" gives TooLarge, " 5 " gives Split with
    // size 5.
    if (size <= 1)
        return TPartSizeAnswer::Nothing;
    if (size >= CheckedNarrow(poolCount))
        return TPartSizeAnswer::TooLarge;
    return TPartSizeAnswer::Split;
}

QString PartSizeMessage(TPartSizeAnswer answer)
{
    switch (answer) {
    case TPartSizeAnswer::Blank:
        return QStringLiteral("Proszę wpisać liczbę");
    case TPartSizeAnswer::NotNumber:
        return QStringLiteral("Proszę wpisać poprawną liczbę");
    case TPartSizeAnswer::TooLarge:
        return QStringLiteral("Proszę podać liczbę mniejszą od obecnego rozmiaru puli");
    case TPartSizeAnswer::Nothing:
    case TPartSizeAnswer::Split:
        break;
    }
    return {};
}

QList<TPoolRange> SplitIntoParts(const QString &start, const QString &stop, int size)
{
    QList<TPoolRange> parts;
    for (const TRecipeStack &stack : RecipeStacks(start, stop, size))
        parts << TPoolRange{stack.First, stack.Last};
    return parts;
}

namespace {

void StoreNewPool(qint64 idProfil, const QString &start, const QString &stop, const QString &opis, int kind)
{
    auto &pool = TPula::Instance();
    // The id is cleared and the defaults are set before the fields below, so nothing of the pool
    // the shared record held last carries over.
    pool.SetId(0);
    pool.SetDefaults();
    pool.idProfil = idProfil;
    pool.start = start;
    pool.stop = stop;
    pool.opis = opis;
    // A negative kind keeps the default kind of a new pool.
    if (kind >= 0)
        pool.rodzaj = kind;
    pool.Save();
}

} // namespace

void ReplacePoolByParts(qint64 poolId, qint64 idProfil, const QString &opis, const QList<TPoolRange> &parts)
{
    auto &connection = Connection();
    connection.StartTransaction();
    try {
        auto &pool = TPula::Instance();
        pool.SetId(poolId);
        // The old pool is deleted before its parts are stored, inside the same transaction, so a
        // failing part also brings the deleted pool back.
        pool.Delete();
        for (const auto &part : parts)
            StoreNewPool(idProfil, part.start, part.stop, opis, -1);
        connection.Commit();
    } catch (...) {
        connection.Rollback();
        throw;
    }
}

void AddPoolByHand(qint64 idProfil, const QString &start, const QString &stop, const QString &opis)
{
    StoreNewPool(idProfil, start, stop, opis, RecipeNumberKind(start));
}

void SetPoolDescription(qint64 poolId, const QString &opis)
{
    auto &pool = TPula::Instance();
    // Loading first keeps every other stored field as it is when Save writes the record back.
    pool.Load(poolId);
    pool.opis = opis;
    pool.Save();
}
