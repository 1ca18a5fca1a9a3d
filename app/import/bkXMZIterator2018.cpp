/*
 * Walks a 2018-format pool file's ranges in order, giving each the file's single provider and
 * prescriber record.
 */
#include "app/import/bkXMZIterator2018.h"

#include "app/import/bkXMZIterator.h"

TXMZIterator2018::TXMZIterator2018(const TXMZSource &source)
    : m_facade(std::make_unique<TXMZFacade2018>(source, std::make_shared<TTestNumber>()))
{
}

TXMZIterator2018::TXMZIterator2018(const QString &fileName) : TXMZIterator2018(TXMZSource::FromFile(fileName))
{
}

TXMZIterator2018::TXMZIterator2018(const QByteArray &content, const QString &name)
    : TXMZIterator2018(TXMZSource::FromBytes(content, name))
{
}

bool TXMZIterator2018::Next(QString &Start, QString &Stop, TXMZInfo2018 &Info)
{
    // Once the index reaches RangeCount it stays there, and each further call returns false with
    // the out parameters untouched.
    const bool found = m_rangeIndex < m_facade->RangeCount();
    if (found) {
        const TXMZRange range = m_facade->Range(m_rangeIndex);
        Start = range.Start;
        Stop = range.Stop;
        Info = m_facade->GetInfo();
        ++m_rangeIndex;
    }
    return found;
}
