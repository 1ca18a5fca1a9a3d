/*
 * Reads a 2018-format pool file into a parsed document, checks its structure, and keeps the
 * prescriber's number ranges and the provider and prescriber details. The constructor parses and
 * validates in one step. Validate fills m_ranges and m_info. RangeCount, Range and GetRange only
 * read them, so they can be called only after construction has succeeded.
 */
#include "engine/poolfiles/bkXMZFacade2018.h"

#include "engine/numbers/bkGlobals.h"

namespace {

// The common first part of every error text that Validate builds.
const QString kStructureError = QStringLiteral("Błąd struktury pliku XMZ.");

} // namespace

TXMZFacade2018::TXMZFacade2018(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker)
    : m_checker(std::move(checker))
{
    ShowingReaderErrors([&] {
        m_doc = ParsePoolFile(source);
        // Validate reads m_doc, so it must run after parsing; an exception from either step goes
        // through ShowingReaderErrors.
        Validate();
    });
}

// Besides the provider, every element and attribute that is read must be there, so
// that nothing is read through a missing node; numbers must at least be numbers.
void TXMZFacade2018::Validate()
{
    const TXmlNode komunikat = m_doc->Node().FirstChild("komunikat");
    if (!komunikat)
        throw EXMZNoTagKomunikat(XMZMissingTagText(kStructureError, QStringLiteral("komunikat")));
    const TXmlNode swiadczeniodawca = komunikat.FirstChild("swiadczeniodawca");
    // A provider comes first; osoba_upr_ind is looked at only when there is no swiadczeniodawca,
    // so a file that has both ignores it.
    const TXmlNode holder = swiadczeniodawca ? swiadczeniodawca : komunikat.FirstChild("osoba_upr_ind");
    if (!holder)
        throw EXMZNoTagSwiad(XMZMissingTagText(kStructureError, QStringLiteral("swiadczeniodawca/osoba_upr_ind")));
    const QString personTag = QStringLiteral("osoba_upr");
    const TXmlNode person = holder.FirstChild("osoba_upr");
    if (!person)
        throw EXMZNoTagLekarz(XMZMissingTagText(kStructureError, personTag));
    // Each of these throws its own exception type when its attribute is absent, which tells the
    // caller which attribute was missing.
    const QString pwz = RequireAttribute<EXMZNoAttrPrZawod>(person, "nr-prawa", kStructureError, personTag);
    const QString nazwisko = RequireAttribute<EXMZNoAttrNazw>(person, "nazwisko", kStructureError, personTag);
    const QString imiona = RequireAttribute<EXMZNoAttrImie>(person, "imiona", kStructureError, personTag);

    const QString rangeTag = QStringLiteral("zakres_numerow");
    const std::vector<TXmlNode> ranges = person.ElementsNamed("zakres_numerow");
    // Too many ranges are refused before any is stored, while a prescriber with no ranges is
    // accepted with an empty list.
    if (ranges.size() > std::size_t(MaxPoolFileRanges))
        throw EXMZTooManyRanges(XMZTooManyRangesText(kStructureError));
    // Cleared so that calling Validate again does not add ranges twice.
    m_ranges.clear();
    m_ranges.reserve(ranges.size());
    for (const TXmlNode &range : ranges) {
        const QString start = RequireAttribute<EXMZNoAttrOd>(range, "nr-pocz", kStructureError, rangeTag);
        const QString stop = RequireAttribute<EXMZNoAttrDo>(range, "nr-konc", kStructureError, rangeTag);
        if (!IsRecipeNumber(start) || !IsRecipeNumber(stop))
            throw EXMZWrongNumber(XMZWrongNumberText(kStructureError, rangeTag));
        // Check digits are not tested here, but a range never joins two series.
        if (!SameRecipeConstantPart(start, stop))
            throw EXMZWrongNumber(XMZMixedSeriesText(kStructureError, rangeTag));
        m_ranges.push_back(TXMZRange::Of(start, stop));
    }

    // Reset first, so LekPesel stays empty, and the provider fields stay empty for an individual
    // practice.
    m_info = {};
    if (swiadczeniodawca) {
        m_info.SwdNazwa = swiadczeniodawca.AttributeValue("nazwa");
        // Street, house number, town and postcode, in that order, joined by single spaces.
        m_info.SwdAdres =
            QStringList{swiadczeniodawca.AttributeValue("ulica"), swiadczeniodawca.AttributeValue("nr-domu"),
                        swiadczeniodawca.AttributeValue("miejscowosc"), swiadczeniodawca.AttributeValue("kod-poczt")}
                .join(QLatin1Char(' '));
        m_info.SwdRegon = swiadczeniodawca.AttributeValue("regon");
    }
    m_info.LekPwz = pwz;
    // For example, surname "X" with first names "Y Z" gives "X Y Z".
    m_info.LekNazw = nazwisko + QLatin1Char(' ') + imiona;
}

int TXMZFacade2018::RangeCount() const
{
    return static_cast<int>(m_ranges.size());
}

TXMZRange TXMZFacade2018::Range(int index) const
{
    // An index outside the list gives a default range instead of reading past the vector.
    if (index < 0 || index >= RangeCount())
        return {};
    return m_ranges[index];
}

QString TXMZFacade2018::GetRange(int index) const
{
    return Range(index).Joined();
}
