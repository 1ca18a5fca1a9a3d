/*
 * Hands out a 2018-format file's ranges one per call, each with the same file-wide info.
 */
#include "engine/poolfiles/bkXMZIterator2018.h"

bool TXMZIterator2018::Next(QString &Start, QString &Stop, TXMZInfo2018 &Info)
{
    const bool found = m_rangeIndex < m_facade->RangeCount();
    if (found) {
        const TXMZRange range = m_facade->Range(m_rangeIndex);
        Start = range.Start;
        Stop = range.Stop;
        Info = m_facade->GetInfo();
        // The index moves only on a hit, so once the ranges are done every later call returns
        // false.
        ++m_rangeIndex;
    }
    return found;
}
