#pragma once

// The ranges of the regional pool files: each file yields its one range once.

#include "engine/poolfiles/bkXMLLubuskieFacade.h"
#include "engine/poolfiles/bkXMZIterator.h"

template <class TFacade, class TInfo> class TXMLRegionalIterator : public TPoolFileIterator<TFacade>
{
public:
    using TPoolFileIterator<TFacade>::TPoolFileIterator;

    // The file's range at the first call; false afterwards.
    bool Next(QString &Start, QString &Stop, TInfo &Info)
    {
        if (m_done)
            return false;
        m_done = true;
        Start = this->Facade().Range().Start;
        Stop = this->Facade().Range().Stop;
        Info = this->Facade().GetInfo();
        return true;
    }

private:
    bool m_done = false;
};

class TXMLLubuskieIterator : public TXMLRegionalIterator<TXMLLubuskieFacade, TXMLInfo>
{
public:
    using TXMLRegionalIterator::TXMLRegionalIterator;
};

class TXMLTormelaIterator : public TXMLRegionalIterator<TXMLTormelaFacade, TXMLInfoTormela>
{
public:
    using TXMLRegionalIterator::TXMLRegionalIterator;
};
