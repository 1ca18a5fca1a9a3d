/*
 * Checks prescription numbers for pool files and walks an old-format file's ranges through its
 * facade, prescriber by prescriber.
 */
#include "engine/poolfiles/bkXMZIterator.h"

#include "engine/numbers/bkGlobals.h"

bool TTestNumber::Test(const QString &number) const
{
    return IsRecipeNumber(number) && RecipeCheckDigitOk(number);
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
    // The indexes move on after every call: past a prescriber's last run, the run index goes back
    // to 0 and the next prescriber begins.
    if (++m_runIndex >= m_facade->RangeCount(m_lekarzIndex)) {
        m_runIndex = 0;
        ++m_lekarzIndex;
    }
    return found;
}
