// The reader of 2018-format pool files ("komunikat" with "zakres_numerow").
#include "engine/poolfiles/bkXMZIterator2018.h"

#include "engine/numbers/bkGlobals.h"
#include "tests/support/EntityExpansion.h"
#include "tests/support/ImportTestSupport.h"

using namespace importtest;

namespace {

// Tests the reader of 2018-format pool files, which yields the ranges of the first prescriber
// under a provider or an individual practice, with one info per range. Two fixture files check
// what is read and what is skipped. Small documents built by the helpers below check the address,
// a prescriber with no ranges and each refusal. Refusals are matched by exception type and by
// Polish text after the common header, and a last group checks that documents abusing entities end
// as XML errors.
const QString Header = QStringLiteral("Błąd struktury pliku XMZ.\r\n");

// Every built document has a UTF-8 declaration and a "komunikat" with typ "NR_REC"; the body goes
// in unchanged.
QByteArray Komunikat(const QByteArray &body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<komunikat typ=\"NR_REC\">" + body + "</komunikat>";
}

// Builds an empty "zakres_numerow" with both ends put in exactly as given, so refusal cases can
// pass empty, short or non-digit ones.
QByteArray Zakres(const QString &start, const QString &stop)
{
    return "<zakres_numerow nr-pocz=\"" + start.toUtf8() + "\" nr-konc=\"" + stop.toUtf8() + "\"/>";
}

// The opening tag is left open, so each use closes it with "</osoba_upr>" after its ranges.
const QByteArray Person = "<osoba_upr nr-prawa=\"1\" nazwisko=\"N\" imiona=\"I\">";

// ReadAll fills infos alongside the returned pairs of start and stop.
std::vector<std::pair<QString, QString>> ReadBytes(const QByteArray &xml, std::vector<TXMZInfo2018> &infos)
{
    TXMZIterator2018 reader(xml, QStringLiteral("test.xml"));
    return ReadAll(reader, infos);
}

} // namespace

TEST(XMZReader2018Test, YieldsTheRangesOfTheProvidersFirstPrescriber)
{
    // Three ranges of the first "osoba_upr" below "swiadczeniodawca", one nested deeper
    // and one with a wrong check digit; the second "osoba_upr", the "osoba_upr_ind"
    // and a range outside the prescriber are not read.
    TXMZIterator2018 reader(DataFile("2018_swiadczeniodawca.xml"));
    std::vector<TXMZInfo2018> infos;
    const auto ranges = ReadAll(reader, infos);
    const std::vector<std::pair<QString, QString>> expected{
        {K100, K199}, {K300, K399}, {"0107000001000000050081", "0107000001000000059986"}};
    EXPECT_EQ(ranges, expected);
    // The name is surname then given names, the reverse of the regional readers.
    const TXMZInfo2018 info{QString::fromUtf8("NZOZ „Zdrój” Sp. z o.o."),
                            QString::fromUtf8("Żeromskiego 12a Łódź 90-001"),
                            "123456785",
                            "",
                            "1234567",
                            QString::fromUtf8("Gęsiarz Józef Michał")};
    ASSERT_EQ(infos.size(), 3u);
    for (const TXMZInfo2018 &each : infos)
        EXPECT_EQ(each, info);
    // GetRange takes a zero-based index and joins the ends with a hyphen; index 3 is past the last
    // of the three ranges, so it gives an empty string.
    EXPECT_EQ(reader.Facade().GetRange(1), K300 + "-" + K399);
    EXPECT_EQ(reader.Facade().GetRange(3), "");
}

TEST(XMZReader2018Test, IndividualPracticeInWindows1250HasNoProviderFields)
{
    TXMZIterator2018 reader(DataFile("2018_ind_cp1250.xml"));
    std::vector<TXMZInfo2018> infos;
    const auto ranges = ReadAll(reader, infos);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], std::make_pair(QString("0107000001000000100082"), QString("0107000001000000104983")));
    // Under "osoba_upr_ind" every provider field is empty.
    EXPECT_EQ(infos[0], (TXMZInfo2018{"", "", "", "", "3216549", QString::fromUtf8("Świątek-Żółć Anna Maria")}));
}

TEST(XMZReader2018Test, AddressKeepsTheSeparatorsOfAbsentParts)
{
    std::vector<TXMZInfo2018> infos;
    ReadBytes(Komunikat("<swiadczeniodawca miejscowosc=\"Opole\">" + Person + Zakres(K100, K199) +
                        "</osoba_upr></swiadczeniodawca>"),
              infos);
    ASSERT_EQ(infos.size(), 1u);
    // This matches four address parts joined by single spaces, as in "Żeromskiego 12a Łódź 90-001"
    // above: empty, empty, "Opole", empty gives two spaces, the town and one space.
    EXPECT_EQ(infos[0].SwdAdres, "  Opole ");
    EXPECT_EQ(infos[0].SwdNazwa, "");
    EXPECT_EQ(infos[0].LekNazw, "N I");
}

TEST(XMZReader2018Test, PrescriberWithoutRangesYieldsNothing)
{
    std::vector<TXMZInfo2018> infos;
    // A prescriber with no ranges is no error: the reader yields nothing and raises nothing.
    EXPECT_TRUE(ReadBytes(Komunikat("<osoba_upr_ind>" + Person + "</osoba_upr></osoba_upr_ind>"), infos).empty());
}

TEST(XMZReader2018Test, RefusesMissingNodesAndMalformedNumbers)
{
    const QByteArray ranges = Zakres(K100, K199);
    const auto inProvider = [](const QByteArray &person) {
        return Komunikat("<swiadczeniodawca nazwa=\"S\">" + person + "</swiadczeniodawca>");
    };
    const QString wrong = Header + QString::fromUtf8("Nieprawidłowy numer recepty w znaczniku: \"zakres_numerow\".");
    // The "holder without osoba_upr" case shows that a prescriber nested deeper than the holder's
    // children is not found, unlike a range. The "no nr-pocz" case shows that a good range before
    // a broken one does not save the file.
    const RefusalCase cases[] = {
        {"another root", "<recepty typ=\"S\"/>", typeid(EXMZNoTagKomunikat), Header + "Brak znacznika: \"komunikat\"."},
        {"no holder", Komunikat("<inny>" + Person + ranges + "</osoba_upr></inny>"), typeid(EXMZNoTagSwiad),
         Header + "Brak znacznika: \"swiadczeniodawca/osoba_upr_ind\"."},
        {"holder without osoba_upr", inProvider("<grupa>" + Person + "</osoba_upr></grupa>"), typeid(EXMZNoTagLekarz),
         Header + "Brak znacznika: \"osoba_upr\"."},
        {"no nr-prawa", inProvider("<osoba_upr nazwisko=\"N\" imiona=\"I\"/>"), typeid(EXMZNoAttrPrZawod),
         Header + "Brak atrybutu: \"nr-prawa\" w znaczniku: \"osoba_upr\"."},
        {"no nazwisko", inProvider("<osoba_upr nr-prawa=\"1\" imiona=\"I\"/>"), typeid(EXMZNoAttrNazw),
         Header + "Brak atrybutu: \"nazwisko\" w znaczniku: \"osoba_upr\"."},
        {"no imiona", inProvider("<osoba_upr nr-prawa=\"1\" nazwisko=\"N\"/>"), typeid(EXMZNoAttrImie),
         Header + "Brak atrybutu: \"imiona\" w znaczniku: \"osoba_upr\"."},
        {"no nr-pocz", inProvider(Person + ranges + "<zakres_numerow nr-konc=\"" + K199.toUtf8() + "\"/></osoba_upr>"),
         typeid(EXMZNoAttrOd), Header + "Brak atrybutu: \"nr-pocz\" w znaczniku: \"zakres_numerow\"."},
        {"no nr-konc", inProvider(Person + "<zakres_numerow nr-pocz=\"" + K100.toUtf8() + "\"/></osoba_upr>"),
         typeid(EXMZNoAttrDo), Header + "Brak atrybutu: \"nr-konc\" w znaczniku: \"zakres_numerow\"."},
        {"non-digit start", inProvider(Person + Zakres(K100.left(21) + "x", K199) + "</osoba_upr>"),
         typeid(EXMZWrongNumber), wrong},
        {"too short stop", inProvider(Person + Zakres(K100, "12345") + "</osoba_upr>"), typeid(EXMZWrongNumber), wrong},
        {"empty stop", inProvider(Person + Zakres(K100, "") + "</osoba_upr>"), typeid(EXMZWrongNumber), wrong},
        {"ends of two series (Rp and Rpw)",
         inProvider(Person + Zakres(K100, BuildRecipeNumber("010700000100000000009", 199)) + "</osoba_upr>"),
         typeid(EXMZWrongNumber),
         Header + QString::fromUtf8("Niezgodność stałych części numerów w znaczniku: \"zakres_numerow\".")},
        {"undeclared windows-1250",
         "<komunikat><osoba_upr_ind><osoba_upr nr-prawa=\"1\" nazwisko=\"\xA3\" imiona=\"I\"/>"
         "</osoba_upr_ind></komunikat>",
         typeid(EXmlError), ""},
    };
    for (const RefusalCase &c : cases)
        ExpectRefused<TXMZIterator2018>(c);
}

TEST(XMZReader2018Test, RefusesHostileDocuments)
{
    // Built by the support helper around K100; both ends of the range below reference it as
    // "&l10;".
    const QByteArray laughs = EntityExpansionDoctype("komunikat", K100.toUtf8());
    // Every case must end in an XML error with no structure text. The last one repeats a
    // 20000-byte entity 1000 times in one attribute, some 20 million bytes once expanded.
    const RefusalCase cases[] = {
        {"external entity",
         "<!DOCTYPE komunikat [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n<komunikat><osoba_upr_ind>"
         "<osoba_upr nr-prawa=\"&x;\" nazwisko=\"N\" imiona=\"I\"/></osoba_upr_ind></komunikat>",
         typeid(EXmlError), ""},
        {"entity expansion",
         laughs + "<komunikat><osoba_upr_ind>" + Person + "<zakres_numerow nr-pocz=\"&l10;\" nr-konc=\"&l10;\"/>" +
             "</osoba_upr></osoba_upr_ind></komunikat>",
         typeid(EXmlError), ""},
        {"quadratic expansion",
         "<!DOCTYPE komunikat [<!ENTITY e \"" + QByteArray(20000, 'x') + "\">]><komunikat><osoba_upr_ind>" +
             "<osoba_upr nr-prawa=\"" + QByteArray("&e;").repeated(1000) + "\" nazwisko=\"N\" imiona=\"I\"/>" +
             "</osoba_upr_ind></komunikat>",
         typeid(EXmlError), ""},
    };
    for (const RefusalCase &c : cases)
        ExpectRefused<TXMZIterator2018>(c);
}
