/*
 * Presents each of the two regional facades as an iterator over its single range. Each constructor
 * builds its facade from a file or from bytes, with its own TTestNumber as the number check. Next
 * hands out the facade's range and record once, through NextOnce, and then reports the end.
 */
#include "app/import/bkXMLLubuskieIterator.h"

#include "app/import/bkXMZIterator.h"

namespace {

// Yields the facade's one range and record at the first call only.
template <class Facade, class Info>
bool NextOnce(const Facade &facade, bool &done, QString &Start, QString &Stop, Info &info)
{
    // Later calls leave Start, Stop and info as they were.
    if (done)
        return false;
    done = true;
    Start = facade.Range().Start;
    Stop = facade.Range().Stop;
    info = facade.GetInfo();
    return true;
}

} // namespace

TXMLLubuskieIterator::TXMLLubuskieIterator(const TXMZSource &source)
    : m_facade(std::make_unique<TXMLLubuskieFacade>(source, std::make_shared<TTestNumber>()))
{
}

TXMLLubuskieIterator::TXMLLubuskieIterator(const QString &fileName)
    : TXMLLubuskieIterator(TXMZSource::FromFile(fileName))
{
}

TXMLLubuskieIterator::TXMLLubuskieIterator(const QByteArray &content, const QString &name)
    : TXMLLubuskieIterator(TXMZSource::FromBytes(content, name))
{
}

bool TXMLLubuskieIterator::Next(QString &Start, QString &Stop, TXMLInfo &Info)
{
    return NextOnce(*m_facade, m_done, Start, Stop, Info);
}

TXMLTormelaIterator::TXMLTormelaIterator(const TXMZSource &source)
    : m_facade(std::make_unique<TXMLTormelaFacade>(source, std::make_shared<TTestNumber>()))
{
}

TXMLTormelaIterator::TXMLTormelaIterator(const QString &fileName) : TXMLTormelaIterator(TXMZSource::FromFile(fileName))
{
}

TXMLTormelaIterator::TXMLTormelaIterator(const QByteArray &content, const QString &name)
    : TXMLTormelaIterator(TXMZSource::FromBytes(content, name))
{
}

bool TXMLTormelaIterator::Next(QString &Start, QString &Stop, TXMLInfoTormela &Info)
{
    return NextOnce(*m_facade, m_done, Start, Stop, Info);
}
