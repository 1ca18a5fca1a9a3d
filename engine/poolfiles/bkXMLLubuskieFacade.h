#pragma once

// Readers of the two regional pool-file formats: a root "komunikat" with one
// application ("wniosek") holding one prescriber and blocks of numbers ("bloczki").
// Each file gives one range, from the first number of its first block to the last
// number of its last block. The Lubuskie format carries no provider; the Tormela
// format names one ("swiadczeniodawca") or a contract ("umowa_up").
//
// These files have no XML declaration: a text that is not valid UTF-8 is read as
// windows-1250.

#include "engine/poolfiles/bkXMZFacade.h"

#include <memory>

// What a Lubuskie file yields.
struct TXMLInfo
{
    QString LekPesel;
    QString LekPwz;  // "nr_prawa" when present, else "kod"
    QString LekNazw; // first names, one space, surname
    bool operator==(const TXMLInfo &) const = default;
};

// What a Tormela file yields.
struct TXMLInfoTormela
{
    QString SwdNazwa;
    QString SwdAdres; // the format carries none: always empty
    QString SwdUmowa;
    QString SwdIpu;
    QString LekPesel;
    QString LekPwz;
    QString LekNazw; // first names, one space, surname
    bool operator==(const TXMLInfoTormela &) const = default;
};

// What both regional readers share: parsing, the checks and the one range.
class TXMLRegionalFacade
{
public:
    virtual ~TXMLRegionalFacade() = default;

    // "start-stop" of the file; empty when either end is empty.
    QString GetRange() const { return m_range.Joined(); }
    const TXMZRange &Range() const { return m_range; }

protected:
    // Parses and validates the file; an error is shown and raised again. The Tormela
    // format also requires a provider and the prescriber's "nr_prawa".
    TXMLRegionalFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker, bool tormela);

    TXmlNode Person() const { return m_person; }
    // The "swiadczeniodawca" element, or none (Tormela only).
    TXmlNode Swiadczeniodawca() const { return m_swiadczeniodawca; }

private:
    void Validate(bool tormela);

    std::unique_ptr<TXmlDocument> m_doc;
    std::shared_ptr<const IXMZTestNumber> m_checker;
    QString m_header;
    TXmlNode m_person;
    TXmlNode m_swiadczeniodawca;
    TXMZRange m_range;
};

class TXMLLubuskieFacade : public TXMLRegionalFacade
{
public:
    TXMLLubuskieFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker);
    TXMLInfo GetInfo() const;
};

class TXMLTormelaFacade : public TXMLRegionalFacade
{
public:
    TXMLTormelaFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker);
    TXMLInfoTormela GetInfo() const;
};
