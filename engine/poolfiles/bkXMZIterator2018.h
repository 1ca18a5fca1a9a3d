#pragma once

// Walks the ranges of a 2018-format pool file in file order.

#include "engine/poolfiles/bkXMZFacade2018.h"
#include "engine/poolfiles/bkXMZIterator.h"

class TXMZIterator2018 : public TPoolFileIterator<TXMZFacade2018>
{
public:
    using TPoolFileIterator::TPoolFileIterator;

    // The next range with the file's provider and prescriber; false when all are done.
    bool Next(QString &Start, QString &Stop, TXMZInfo2018 &Info);

private:
    int m_rangeIndex = 0;
};
