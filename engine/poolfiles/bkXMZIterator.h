#pragma once

// Walks the ranges of an old-format pool file, prescriber by prescriber, runs in file
// order; and what every pool-file iterator shares: the number check and the facade
// over one file.

#include "engine/poolfiles/bkXMZFacade.h"

#include <memory>

// A prescription number as pool files must give it: digits only, complete, with a
// right check digit.
class TTestNumber : public IXMZTestNumber
{
public:
    bool Test(const QString &number) const override;
};

// An iterator's facade over one pool file, read and validated with TTestNumber when
// the iterator is made (an error is shown and raised again).
template <class TFacade> class TPoolFileIterator
{
public:
    explicit TPoolFileIterator(const QString &fileName) : TPoolFileIterator(TXMZSource::FromFile(fileName)) {}
    // Bytes already read, such as an archive entry; name serves the texts.
    TPoolFileIterator(const QByteArray &content, const QString &name)
        : TPoolFileIterator(TXMZSource::FromBytes(content, name))
    {
    }

    const TFacade &Facade() const { return *m_facade; }

protected:
    explicit TPoolFileIterator(const TXMZSource &source)
        : m_facade(std::make_unique<TFacade>(source, std::make_shared<TTestNumber>()))
    {
    }

    std::unique_ptr<TFacade> m_facade;
};

class TXMZIterator : public TPoolFileIterator<TXMZFacade>
{
public:
    using TPoolFileIterator::TPoolFileIterator;

    // The next range with its provider and prescriber; false when all are done.
    bool Next(QString &Start, QString &Stop, TXMZInfo &Info);

private:
    int m_lekarzIndex = 0;
    int m_runIndex = 0;
};
