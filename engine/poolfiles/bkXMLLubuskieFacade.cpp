/*
 * Parses and checks a regional pool file once, at construction, keeping the prescriber element,
 * the Tormela provider element and the one range. The Lubuskie and Tormela readers differ only in
 * the flag passed to the shared base and in what GetInfo copies from the kept elements. Every
 * check raises an EXMZ error whose text starts with the reader's header line.
 */
#include "engine/poolfiles/bkXMLLubuskieFacade.h"

#include "engine/numbers/bkGlobals.h"

namespace {

const QString kPersonTag = QStringLiteral("lekarz/personel");
const QString kBlockTag = QStringLiteral("bloczki");

QString FullName(const TXmlNode &person)
{
    return person.AttributeValue("imiona") + QLatin1Char(' ') + person.AttributeValue("nazwisko");
}

} // namespace

// The header differs by format: "(1)" for Lubuskie and "(2)" for Tormela, so an operator's message
// tells which reader failed.
TXMLRegionalFacade::TXMLRegionalFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker,
                                       bool tormela)
    : m_checker(std::move(checker)), m_header(tormela ? QStringLiteral("Błąd struktury pliku XML. (2)")
                                                      : QStringLiteral("Błąd struktury pliku XML. (1)"))
{
    // Parsing runs inside ShowingReaderErrors too, so an XML error is shown just like a structure
    // error before it leaves the constructor.
    ShowingReaderErrors([&] {
        m_doc = ParsePoolFile(source, TXmlParseOptions{"windows-1250"});
        Validate(tormela);
    });
}

void TXMLRegionalFacade::Validate(bool tormela)
{
    const QString &h = m_header;
    const TXmlNode komunikat = m_doc->Node().FirstChild("komunikat");
    if (!komunikat)
        throw EXMZNoTagKomunikat(XMZMissingTagText(h, QStringLiteral("komunikat")));
    const TXmlNode wniosek = komunikat.FirstChild("wniosek");
    if (!wniosek)
        throw EXMZNoTagWniosek(XMZMissingTagText(h, QStringLiteral("wniosek")));
    RequireAttribute<EXMZNoAttrTyp>(wniosek, "rodzaj", h, QStringLiteral("wniosek"));

    if (tormela) {
        m_swiadczeniodawca = wniosek.FirstChild("swiadczeniodawca");
        // When there is no "swiadczeniodawca", "umowa_up" passes the checks but m_swiadczeniodawca
        // stays empty, so Tormela GetInfo then leaves the provider fields empty.
        const TXmlNode provider = m_swiadczeniodawca ? m_swiadczeniodawca : wniosek.FirstChild("umowa_up");
        if (!provider)
            throw EXMZNoTagSwiad(XMZMissingTagText(h, QStringLiteral("swiadczeniodawca/umowa_up")));
        if (!provider.HasAttribute("nazwa"))
            throw EXMZNoAttrNazwa(QStringLiteral("nazwa"));
        if (!provider.HasAttribute("nip"))
            throw EXMZNoTAG_NIP(XMZMissingTagText(h, QStringLiteral("NIP")));
    }

    const TXmlNode personel = wniosek.FirstChild("personel");
    // "personel" wins over "lekarz" when both are present; kPersonTag names both in error texts.
    m_person = personel ? personel : wniosek.FirstChild("lekarz");
    if (!m_person)
        throw EXMZNoTagLekarz(XMZMissingTagText(h, kPersonTag));
    if (tormela)
        RequireAttribute<EXMZNoAttrPr2Zawod>(m_person, "nr_prawa", h, kPersonTag);
    RequireAttribute<EXMZNoAttrPrZawod>(m_person, "kod", h, kPersonTag);
    RequireAttribute<EXMZNoAttrPesel>(m_person, "pesel", h, kPersonTag);
    RequireAttribute<EXMZNoAttrNazw>(m_person, "nazwisko", h, kPersonTag);
    RequireAttribute<EXMZNoAttrImie>(m_person, "imiona", h, kPersonTag);

    // The blocks are looked up from the prescriber's nearest "wniosek", using what ElementsNamed
    // gives for "bloczki" under it.
    const std::vector<TXmlNode> blocks = m_person.NearestAncestor("wniosek").ElementsNamed("bloczki");
    if (blocks.empty())
        throw EXMZNoTagBloczek(XMZMissingTagText(h, kBlockTag));
    const auto checked = [&](const QString &value) {
        if (m_checker && !m_checker->Test(value))
            throw EXMZWrongNumber(XMZWrongNumberText(h, kBlockTag));
        return value;
    };
    // The range runs from the first start to the last stop, whatever lies between.
    QString start;
    QString stop;
    // Both ends of every block pass the number check, but only the first non-empty start and the
    // last stop are kept: blocks A..B then C..D give A..D, and B and C are dropped.
    for (const TXmlNode &block : blocks) {
        const QString od = checked(RequireAttribute<EXMZNoAttrOd>(block, "nr_recepty_od", h, kBlockTag));
        stop = checked(RequireAttribute<EXMZNoAttrDo>(block, "nr_recepty_do", h, kBlockTag));
        if (start.isEmpty())
            start = od;
    }
    // A range from the first start to the last stop makes one pool only when both ends are
    // of one series.
    if (IsRecipeNumber(start) && IsRecipeNumber(stop) && !SameRecipeConstantPart(start, stop))
        throw EXMZWrongNumber(XMZMixedSeriesText(h, kBlockTag));
    // Of empties both ends when either end is empty, so GetRange then returns an empty string.
    m_range = TXMZRange::Of(start, stop);
}

TXMLLubuskieFacade::TXMLLubuskieFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker)
    : TXMLRegionalFacade(source, std::move(checker), false)
{
}

TXMLInfo TXMLLubuskieFacade::GetInfo() const
{
    const TXmlNode person = Person();
    TXMLInfo info;
    info.LekPesel = person.AttributeValue("pesel");
    // "kod" is the fallback; Validate has already required it, so LekPwz has a value.
    info.LekPwz = person.Attribute("nr_prawa").value_or(person.AttributeValue("kod"));
    info.LekNazw = FullName(person);
    return info;
}

TXMLTormelaFacade::TXMLTormelaFacade(const TXMZSource &source, std::shared_ptr<const IXMZTestNumber> checker)
    : TXMLRegionalFacade(source, std::move(checker), true)
{
}

TXMLInfoTormela TXMLTormelaFacade::GetInfo() const
{
    const TXmlNode person = Person();
    const TXmlNode provider = Swiadczeniodawca();
    TXMLInfoTormela info;
    // The provider fields come only from "swiadczeniodawca"; for a file that names only "umowa_up"
    // they stay empty.
    if (provider) {
        info.SwdNazwa = provider.AttributeValue("nazwa");
        info.SwdUmowa = provider.AttributeValue("nr_umowy");
        info.SwdIpu = provider.AttributeValue("ipu");
    }
    info.LekPesel = person.AttributeValue("pesel");
    // Tormela takes "nr_prawa" alone, which Validate requires for this format.
    info.LekPwz = person.AttributeValue("nr_prawa");
    info.LekNazw = FullName(person);
    return info;
}
