#pragma once

// The ranges of the regional pool files: each file yields its one range once.

#include "app/import/bkXMLLubuskieFacade.h"

#include <memory>

class TXMLLubuskieIterator
{
public:
    // Reads and validates the file (its error is shown and raised again).
    explicit TXMLLubuskieIterator(const QString &fileName);
    TXMLLubuskieIterator(const QByteArray &content, const QString &name);

    // The file's range at the first call; false afterwards.
    bool Next(QString &Start, QString &Stop, TXMLInfo &Info);

    const TXMLLubuskieFacade &Facade() const { return *m_facade; }

private:
    explicit TXMLLubuskieIterator(const TXMZSource &source);

    std::unique_ptr<TXMLLubuskieFacade> m_facade;
    bool m_done = false;
};

class TXMLTormelaIterator
{
public:
    // Reads and validates the file (its error is shown and raised again).
    explicit TXMLTormelaIterator(const QString &fileName);
    TXMLTormelaIterator(const QByteArray &content, const QString &name);

    // The file's range at the first call; false afterwards.
    bool Next(QString &Start, QString &Stop, TXMLInfoTormela &Info);

    const TXMLTormelaFacade &Facade() const { return *m_facade; }

private:
    explicit TXMLTormelaIterator(const TXMZSource &source);

    std::unique_ptr<TXMLTormelaFacade> m_facade;
    bool m_done = false;
};
