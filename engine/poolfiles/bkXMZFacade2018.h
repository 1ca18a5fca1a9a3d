#pragma once

// Reader of the health fund's pool files of the 2018 format (root element
// "komunikat"), plain or taken from an ".xmz" archive: one prescriber ("osoba_upr")
// of a provider ("swiadczeniodawca") or an individual practice ("osoba_upr_ind"),
// with its number ranges ("zakres_numerow").

#include "engine/poolfiles/bkXMZFacade.h"

#include <memory>
#include <vector>

// What the 2018 format yields with each range (the same for every range of a file).
struct TXMZInfo2018
{
    QString SwdNazwa;
    QString SwdAdres; // street, house number, town and postcode joined by single spaces
    QString SwdRegon;
    QString LekPesel; // the format carries none: always empty
    QString LekPwz;
    QString LekNazw; // surname, one space, first names
    bool operator==(const TXMZInfo2018 &) const = default;
};

class TXMZFacade2018
{
public:
    // Parses and validates the file; an error is shown and raised again. The checker
    // is kept but not consulted: check digits of this format are not tested.
    TXMZFacade2018(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker);

    int RangeCount() const;
    // "nr-pocz-nr-konc" of the index-th range; empty when out of range.
    QString GetRange(int index) const;
    TXMZRange Range(int index) const;
    const TXMZInfo2018 &GetInfo() const { return m_info; }

private:
    void Validate();

    std::unique_ptr<TXmlDocument> m_doc;
    std::shared_ptr<const IXMZTestNumber> m_checker;
    TXMZInfo2018 m_info;
    std::vector<TXMZRange> m_ranges;
};
