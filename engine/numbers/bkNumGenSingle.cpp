/*
 * Implements the number sources. The base source hands out one random 22-digit sample. A single
 * pool steps serial by serial from its start to its stop. The universal source joins pools into
 * one 1-based sequence, reaches each number through its pool's NumberAt, and makes that pool's
 * scheme, provider and profile records current whenever the pool changes. Its position and sheet
 * counters move on each NextNumber and EndSheet, so calls must follow sheet order.
 */
#include "engine/numbers/bkNumGenSingle.h"

#include "engine/numbers/bkGlobals.h"

#include <algorithm>
#include <utility>

namespace {

// Each digit is drawn independently from 0 to 9, so the result carries no valid check digit.
QString RandomDigits(QRandomGenerator &random, int count)
{
    QString digits;
    digits.reserve(count);
    for (int i = 0; i < count; ++i)
        digits += QChar(u'0' + random.bounded(10));
    return digits;
}

} // namespace

// ---------------------------------------------------------------------------------------
// TBKNumGen

TBKNumGen::TBKNumGen() : TBKNumGen(*QRandomGenerator::global())
{
}

TBKNumGen::TBKNumGen(QRandomGenerator &random) : m_sample(RandomDigits(random, 22))
{
}

TBKNumGen::~TBKNumGen() = default;

QString TBKNumGen::NextNumber()
{
    return m_sample;
}

bool TBKNumGen::PadRange(int, QString &first, QString &last)
{
    first.clear();
    last.clear();
    return false;
}

std::int64_t TBKNumGen::PadSize(int)
{
    return 0;
}

void TBKNumGen::ActivateFirstPool()
{
}

void TBKNumGen::EndSheet()
{
}

std::optional<TRecordIds> TBKNumGen::LastNumberIds() const
{
    return std::nullopt;
}

std::optional<TRecordIds> TBKNumGen::PadIds(int) const
{
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------
// TBKNumGenSingle

TBKNumGenSingle::TBKNumGenSingle(QString start, QString stop, const TRecordIds &ids)
    : TBKNumGen(NoSample{}), m_start(std::move(start)), m_stop(std::move(stop)), m_ids(ids)
{
}

std::unique_ptr<TBKNumGenSingle> TBKNumGenSingle::Create(const QString &start, const QString &stop, qint64 idProfil,
                                                         qint64 idSwiadcz)
{
    return std::make_unique<TBKNumGenSingle>(start, stop, LoadRangeRecords(idProfil, idSwiadcz));
}

int TBKNumGenSingle::Count() const
{
    // RecipeCountInRange counts in 64 bits; CheckedRangeCount narrows the count to int, which
    // raises ERangeError beyond 32 bits as declared.
    return CheckedRangeCount(RecipeCountInRange(m_start, m_stop), m_start, m_stop);
}

QString TBKNumGenSingle::NumberAt(std::int64_t n) const
{
    if (n <= 0 || n > Count())
        return {};
    // Example: a start serial of 500 and n = 3 give serial 502. The next check keeps
    // BuildRecipeNumber from raising for a serial wider than its field.
    const std::int64_t serial = RecipeSerialPart(m_start) + n - 1;
    if (serial > LastRecipeSerial)
        return {};
    return BuildRecipeNumber(m_start, serial);
}

QString TBKNumGenSingle::NextNumber()
{
    // First call: Start is handed out unless both ends share a series and Stop's serial is below
    // Start's. In that case m_current becomes Stop, so every later call answers empty.
    if (m_current.isEmpty()) {
        m_current = m_start;
        if (!SameRecipeSeries(m_start, m_stop) || RecipeSerialPart(m_start) <= RecipeSerialPart(m_stop))
            return m_current;
        m_current = m_stop;
        return {};
    }
    const std::int64_t serial = RecipeSerialPart(m_current);
    // Nothing follows the field's last serial. m_current stays there, so every further call
    // answers empty.
    if (serial >= LastRecipeSerial)
        return {};
    // Past Stop the range is done; checked before building, since a serial past the
    // series' last one cannot be built.
    if (SameRecipeSeries(m_current, m_stop) && serial >= RecipeSerialPart(m_stop)) {
        m_current = m_stop;
        return {};
    }
    // The number is built from m_current, so the kind and constant part remain Start's.
    m_current = BuildRecipeNumber(m_current, serial + 1);
    return m_current;
}

// ---------------------------------------------------------------------------------------
// TBKNumGenUniversal

TBKNumGenUniversal::TBKNumGenUniversal(TBKPoolList pools, int positionsPerSheet, int padLength)
    : TBKNumGen(NoSample{}), m_pools(std::move(pools)), m_positionsPerSheet(positionsPerSheet), m_padLength(padLength)
{
}

TBKNumGenUniversal::~TBKNumGenUniversal() = default;

int TBKNumGenUniversal::TotalCount() const
{
    // The total is summed in 64 bits before narrowing, so pools that together pass 32 bits raise
    // instead of wrapping.
    std::int64_t total = 0;
    for (const auto &pool : m_pools)
        total += pool->Count();
    if (m_pools.empty())
        return 0;
    return CheckedRangeCount(total, m_pools.front()->Start(), m_pools.back()->Stop());
}

QString TBKNumGenUniversal::NumberAt(std::int64_t index)
{
    if (index <= 0)
        return {};
    std::int64_t before = 0;
    for (std::size_t i = 0; i < m_pools.size(); ++i) {
        const TBKNumGenSingle &pool = *m_pools[i];
        // A negative count (stop before start) adds nothing, so later pools keep their indices.
        // Example: with pools of 100 and 50 numbers, index 130 is the second pool's 30th number.
        const int count = pool.Count();
        if (index > before && index <= before + count) {
            const QString number = pool.NumberAt(index - before);
            if (m_activePool != static_cast<int>(i)) {
                m_activePool = static_cast<int>(i);
                SelectRangeRecords(pool.Ids());
            }
            return number;
        }
        before += std::max(count, 0);
    }
    return {};
}

QString TBKNumGenUniversal::NextNumber()
{
    // Once every sheet of the stack is served, the source is used up and the position no longer
    // moves.
    if (m_sheet > m_padLength)
        return {};
    // Example: with padLength 100, sheet 3 at position 2 reads index 203, the third number of pad
    // 2.
    const QString number = NumberAt(m_sheet + static_cast<std::int64_t>(m_padLength) * m_position);
    // The position moves even when the number is empty.
    if (++m_position >= m_positionsPerSheet) {
        m_position = 0;
        ++m_sheet;
    }
    return number;
}

bool TBKNumGenUniversal::PadRange(int position, QString &first, QString &last)
{
    first.clear();
    last.clear();
    const std::int64_t total = TotalCount();
    // Example: with padLength 100 and a total of 250, pad 2 covers 201 to 250; pad 3 would start
    // at 301 and is refused.
    const std::int64_t firstIndex = static_cast<std::int64_t>(position) * m_padLength + 1;
    if (position < 0 || m_padLength < 1 || firstIndex > total)
        return false;
    first = NumberAt(firstIndex);
    last = NumberAt(std::min(firstIndex + m_padLength - 1, total));
    return !first.isEmpty();
}

std::int64_t TBKNumGenUniversal::PadSize(int position)
{
    const std::int64_t total = TotalCount();
    const std::int64_t firstIndex = static_cast<std::int64_t>(position) * m_padLength + 1;
    if (position < 0 || m_padLength < 1 || firstIndex > total)
        return 0;
    return std::min(firstIndex + m_padLength - 1, total) - firstIndex + 1;
}

void TBKNumGenUniversal::ActivateFirstPool()
{
    // m_activePool stays -1, so the first NumberAt selects its pool's records again.
    if (!m_pools.empty())
        SelectRangeRecords(m_pools.front()->Ids());
}

void TBKNumGenUniversal::EndSheet()
{
    // A full sheet already moved on in NextNumber; this check keeps EndSheet from skipping a
    // sheet.
    if (m_position != 0) {
        m_position = 0;
        ++m_sheet;
    }
}

std::optional<TRecordIds> TBKNumGenUniversal::LastNumberIds() const
{
    if (m_activePool < 0 || m_activePool >= int(m_pools.size()))
        return std::nullopt;
    return m_pools[std::size_t(m_activePool)]->Ids();
}

std::optional<TRecordIds> TBKNumGenUniversal::PadIds(int pad) const
{
    // Pools are counted as NumberAt counts them, with negative counts as empty, but no records are
    // selected.
    const std::int64_t index = std::int64_t(pad) * m_padLength + 1;
    std::int64_t before = 0;
    for (const auto &pool : m_pools) {
        const std::int64_t count = std::max(pool->Count(), 0);
        if (index > before && index <= before + count)
            return pool->Ids();
        before += count;
    }
    return std::nullopt;
}
