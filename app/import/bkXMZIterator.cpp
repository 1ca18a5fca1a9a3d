/*
 * Supplies the number check the pool-file facades use and walks an old-format file's ranges,
 * prescriber by prescriber.
 */
#include "app/import/bkXMZIterator.h"

#include "engine/numbers/bkGlobals.h"

bool TTestNumber::Test(const QString &number) const
{
    // A number passes only when both checks hold; the check digit is tested only after the format
    // test succeeds.
    return IsRecipeNumber(number) && RecipeCheckDigitOk(number);
}

TXMZIterator::TXMZIterator(const TXMZSource &source)
    : m_facade(std::make_unique<TXMZFacade>(source, std::make_shared<TTestNumber>()))
{
}

TXMZIterator::TXMZIterator(const QString &fileName) : TXMZIterator(TXMZSource::FromFile(fileName))
{
}

TXMZIterator::TXMZIterator(const QByteArray &content, const QString &name)
    : TXMZIterator(TXMZSource::FromBytes(content, name))
{
}

bool TXMZIterator::Next(QString &Start, QString &Stop, TXMZInfo &Info)
{
    if (m_lekarzIndex >= m_facade->LekarzCount())
        return false;
    const bool found = m_runIndex < m_facade->RangeCount(m_lekarzIndex);
    if (found) {
        const TXMZRange range = m_facade->Range(m_lekarzIndex, m_runIndex);
        Start = range.Start;
        Stop = range.Stop;
        Info = m_facade->GetInfo(m_lekarzIndex);
    }
    // After each call the run index moves on, and past a prescriber's last range it resets as the
    // next prescriber starts. With two ranges for prescriber 0 the calls read (0,0), then (0,1),
    // then (1,0).
    if (++m_runIndex >= m_facade->RangeCount(m_lekarzIndex)) {
        m_runIndex = 0;
        ++m_lekarzIndex;
    }
    return found;
}
