#pragma once

// Walks the ranges of a 2018-format pool file in file order.

#include "app/import/bkXMZFacade2018.h"

#include <memory>

class TXMZIterator2018
{
public:
    // Reads and validates the file (its error is shown and raised again).
    explicit TXMZIterator2018(const QString &fileName);
    // The same for bytes already read, such as an archive entry; name serves the texts.
    TXMZIterator2018(const QByteArray &content, const QString &name);

    // The next range with the file's provider and prescriber; false when all are done.
    bool Next(QString &Start, QString &Stop, TXMZInfo2018 &Info);

    const TXMZFacade2018 &Facade() const { return *m_facade; }

private:
    explicit TXMZIterator2018(const TXMZSource &source);

    std::unique_ptr<TXMZFacade2018> m_facade;
    int m_rangeIndex = 0;
};
