#pragma once

// Walks the ranges of an old-format pool file, prescriber by prescriber, runs in file
// order; and the number check that the pool-file readers use.

#include "app/import/bkXMZFacade.h"

#include <memory>

// A prescription number as pool files must give it: digits only, complete, with a
// right check digit.
class TTestNumber : public IXMZTestNumber
{
public:
    bool Test(const QString &number) const override;
};

class TXMZIterator
{
public:
    // Reads and validates the file (its error is shown and raised again).
    explicit TXMZIterator(const QString &fileName);
    TXMZIterator(const QByteArray &content, const QString &name);

    // The next range with its provider and prescriber; false when all are done.
    bool Next(QString &Start, QString &Stop, TXMZInfo &Info);

    const TXMZFacade &Facade() const { return *m_facade; }

private:
    explicit TXMZIterator(const TXMZSource &source);

    std::unique_ptr<TXMZFacade> m_facade;
    int m_lekarzIndex = 0;
    int m_runIndex = 0;
};
