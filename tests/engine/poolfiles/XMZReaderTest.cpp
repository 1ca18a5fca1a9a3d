// The reader of old-format pool files ("recepty").
#include "engine/numbers/bkGlobals.h"
#include "engine/poolfiles/bkXMZIterator.h"

#include "tests/support/ImportTestSupport.h"

using namespace importtest;

namespace {

const QString Header = QStringLiteral("Błąd struktury pliku XMZ.\r\n");

// Builds one prescriber element: attrs is spliced in verbatim after a space, and numbers becomes
// the element body, so it can hold several n elements or even a nested prescriber.
QByteArray Lekarz(const QByteArray &attrs, const QByteArray &numbers)
{
    return "<lekarz " + attrs + ">" + numbers + "</lekarz>";
}

// Carries all four attributes a prescriber needs; the refusal cases below drop one at a time so
// that each missing attribute reaches its own error.
const QByteArray FullAttrs = "imie_nazw=\"Jan\" pr_zawod=\"1\" pesel=\"2\" il_rec=\"3\"";

// Wraps one number in an n element as UTF-8 with no escaping, so the number is placed in the XML
// exactly as given.
QByteArray N(const QString &number)
{
    return "<n>" + number.toUtf8() + "</n>";
}

} // namespace

TEST(XMZReaderTest, YieldsRunsPrescriberByPrescriberWithTheProvider)
{
    // ISO-8859-2 file of type "S": the first prescriber's numbers 101-103, another
    // series, then 104 give three runs (a run never resumes); the second prescriber
    // sits deeper below "recepty".
    TXMZIterator reader(DataFile("old_s.xml"));
    std::vector<TXMZInfo> infos;
    // ReadAll drains the reader into (start, stop) pairs and fills infos alongside, so infos has
    // one entry per run.
    const auto ranges = ReadAll(reader, infos);
    // A1-A3 make one run, B breaks the series, and A4 opens a fresh run even though it follows A3;
    // C is the second prescriber's only number.
    const std::vector<std::pair<QString, QString>> expected{{A1, A3}, {B, B}, {A4, A4}, {C, C}};
    EXPECT_EQ(ranges, expected);
    ASSERT_EQ(infos.size(), 4u);
    const TXMZInfo first{QString::fromUtf8("Przychodnia Źródło"), QString::fromUtf8("ul. Łąkowa 5, Łódź"),
                         "70010112345", "1234567", "Jan Kowalski"};
    // Runs 0 and 2 belong to the same prescriber, so both carry identical provider and prescriber
    // fields; the series break does not change them.
    EXPECT_EQ(infos[0], first);
    EXPECT_EQ(infos[2], first);
    EXPECT_EQ(infos[3].LekNazw, QString::fromUtf8("Żaneta Wiśniewska"));
    EXPECT_EQ(infos[3].SwdNazwa, first.SwdNazwa);
    // The facade counts prescribers rather than runs, so four runs from two prescribers give 2.
    EXPECT_EQ(reader.Facade().LekarzCount(), 2);
    EXPECT_EQ(reader.Facade().GetRange(0, 0), A1 + "-" + A3);
    // Prescriber 0 has runs 0 to 2 (A1-A3, B, A4), so run 3 is past its end and yields an empty
    // string instead of an error.
    EXPECT_EQ(reader.Facade().GetRange(0, 3), "");
    QString start, stop;
    TXMZInfo info;
    EXPECT_FALSE(reader.Next(start, stop, info)) << "stays at the end";
}

TEST(XMZReaderTest, FileWithoutDirectProviderIsNonContracted)
{
    // Type "L", one prescriber, a "swiad" that is not a direct child of "recepty".
    TXMZIterator reader(DataFile("old_l.xml"));
    std::vector<TXMZInfo> infos;
    const auto ranges = ReadAll(reader, infos);
    ASSERT_EQ(ranges.size(), 1u);
    EXPECT_EQ(ranges[0], std::make_pair(K100, K102));
    // In type L the nested swiad is ignored, so the provider name falls back to the placeholder
    // and the address stays empty.
    EXPECT_EQ(infos[0], (TXMZInfo{"<niekontraktowy>", "", "75050512345", "2222222", "Ewa Nowak"}));
}

TEST(XMZReaderTest, FacadeWithoutCheckerLeavesNumbersUntested)
{
    auto dialogs = ScriptedDialogs::Install();
    const QByteArray xml = "<recepty typ=\"P\">" + Lekarz(FullAttrs, "<n>1</n><n>x</n>") + "</recepty>";
    // With no checker, numbers are not validated: "x" is accepted and cannot join 1, so it forms a
    // second run.
    TXMZFacade facade(TXMZSource::FromBytes(xml, "test.xml"), nullptr);
    EXPECT_EQ(facade.RangeCount(0), 2);
    EXPECT_EQ(facade.GetRange(0, 1), "x-x");
    // An out-of-range prescriber index still returns the file's provider fields.
    EXPECT_EQ(facade.GetInfo(5).SwdNazwa, "<niekontraktowy>") << "provider fields whatever the index";
    // There is only one prescriber, so index 1 gives a null element.
    EXPECT_TRUE(facade.GetLekarz(1).IsNull());
}

TEST(XMZReaderTest, RefusesEachStructureErrorWithItsText)
{
    const QByteArray one = Lekarz(FullAttrs, N(A1));
    const QByteArray swiad = "<swiad nazwa=\"\" adres=\"\"/>";
    // typ must bring its own leading space, so an empty typ leaves the recepty tag with no
    // attribute at all.
    const auto recepty = [](const QByteArray &typ, const QByteArray &body) {
        return "<?xml version=\"1.0\"?>\n<recepty" + typ + ">" + body + "</recepty>";
    };
    // For type S the swiad must be a direct child of recepty, so one wrapped in x counts as
    // missing. When both pesel and il_rec are absent, pesel is reported. For type L each
    // prescriber's attributes are checked before their number is counted. An unclosed root fails
    // in the XML parser itself.
    const RefusalCase cases[] = {
        {"no recepty", "<komunikat/>", typeid(EXMZNoTagRecepty), Header + "Brak znacznika: \"recepty\"."},
        {"no typ", recepty("", one), typeid(EXMZNoAttrTyp),
         Header + "Brak atrybutu: \"typ\" w znaczniku: \"recepty\"."},
        {"lower-case typ", recepty(" typ=\"l\"", one), typeid(EXMZUnknownType),
         Header + QString::fromUtf8("Nieprawidłowa wartość atrybutu \"typ\" w znaczniku: \"recepty\".")},
        {"S without swiad", recepty(" typ=\"S\"", "<x>" + swiad + "</x>" + one), typeid(EXMZNoTagSwiad),
         Header + "Brak znacznika: \"swiad\"."},
        {"swiad without nazwa", recepty(" typ=\"S\"", "<swiad adres=\"a\"/>" + one), typeid(EXMZNoAttrNazwa),
         Header + "Brak atrybutu: \"nazwa\" w znaczniku: \"swiad\"."},
        {"swiad without adres", recepty(" typ=\"S\"", "<swiad nazwa=\"a\"/>" + one), typeid(EXMZNoAttrAdres),
         Header + "Brak atrybutu: \"adres\" w znaczniku: \"swiad\"."},
        {"no lekarz", recepty(" typ=\"S\"", swiad), typeid(EXMZNoTagLekarz), Header + "Brak znacznika: \"lekarz\"."},
        {"no imie_nazw", recepty(" typ=\"L\"", Lekarz("pr_zawod=\"1\" pesel=\"2\" il_rec=\"3\"", N(A1))),
         typeid(EXMZNoAttrImieNazw), Header + "Brak atrybutu: \"imie_nazw\" w znaczniku: \"lekarz\"."},
        {"no pr_zawod", recepty(" typ=\"L\"", Lekarz("imie_nazw=\"J\" pesel=\"2\" il_rec=\"3\"", N(A1))),
         typeid(EXMZNoAttrPrZawod), Header + "Brak atrybutu: \"pr_zawod\" w znaczniku: \"lekarz\"."},
        {"neither pesel nor il_rec", recepty(" typ=\"L\"", Lekarz("imie_nazw=\"J\" pr_zawod=\"1\"", N(A1))),
         typeid(EXMZNoAttrPesel), Header + "Brak atrybutu: \"pesel\" w znaczniku: \"lekarz\"."},
        {"no il_rec", recepty(" typ=\"L\"", Lekarz("imie_nazw=\"J\" pr_zawod=\"1\" pesel=\"2\"", N(A1))),
         typeid(EXMZNoAttrIlRec), Header + "Brak atrybutu: \"il_rec\" w znaczniku: \"lekarz\"."},
        {"no n", recepty(" typ=\"L\"", Lekarz(FullAttrs, "<nn>1</nn>")), typeid(EXMZNoTagN),
         Header + "Brak znacznika: \"n\"."},
        {"two prescribers of type L", recepty(" typ=\"L\"", one + one), typeid(EXMZMoreThanOneLekarz),
         Header + QString::fromUtf8("Więcej niż jeden wymagany znacznik: \"lekarz\".")},
        {"type L: the second prescriber is checked before the count",
         recepty(" typ=\"L\"", one + Lekarz("imie_nazw=\"J\" pr_zawod=\"1\" il_rec=\"3\"", N(A1))),
         typeid(EXMZNoAttrPesel), Header + "Brak atrybutu: \"pesel\" w znaczniku: \"lekarz\"."},
        {"not well-formed", "<recepty typ=\"S\">", typeid(EXmlError), ""},
    };
    for (const RefusalCase &c : cases)
        ExpectRefused<TXMZIterator>(c);
}

TEST(XMZReaderTest, RefusesWrongNumbersAsSuch)
{
    const QString wrong = Header + QString::fromUtf8("Nieprawidłowy numer recepty w znaczniku: \"n\".");
    // Keeps the first 19 characters of A1 and puts a 9 last, giving a number whose check digit is
    // expected to fail.
    const QString badCheckDigit = A1.left(19) + "9";
    const struct
    {
        const char *what;
        QByteArray n;
    } numbers[] = {
        {"empty", "<n></n>"},
        {"wrong check digit", N(badCheckDigit)},
        {"non-digit", N(A1.left(19) + "x")},
        {"too short", "<n>123</n>"},
        {"without check digit", N(A1.left(19))},
        {"blank around", N(" " + A1 + " ")},
        {"an unexpanded entity", "<n>&e;</n>"},
    };
    for (const auto &number : numbers) {
        // The entity declaration appears in every case and the valid A1 comes first, so the
        // refusal comes from the second n. An entity reference is not taken as the number it
        // names, and spaces around a number are not trimmed.
        const QByteArray xml = "<!DOCTYPE recepty [<!ENTITY e \"" + A1.toUtf8() + "\">]>\n<recepty typ=\"L\">" +
                               Lekarz(FullAttrs, N(A1) + number.n) + "</recepty>";
        ExpectRefused<TXMZIterator>({number.what, xml, typeid(EXMZWrongNumber), wrong});
    }
}

// A run ends where the constant part of the numbers changes, whatever the serials say,
// and every number belongs to its nearest prescriber only.
TEST(XMZReaderTest, RunsNeverJoinNumbersOfTwoSeries)
{
    const auto at = [](const char *templ, std::int64_t serial) {
        // Builds a number from a 21-character template and a serial, so cases can differ in the
        // template alone while the serials stay in order.
        return BuildRecipeNumber(QString::fromLatin1(templ), serial);
    };
    const char *rp = "010700000100000000008";
    const QString rp5 = at(rp, 5), rp6 = at(rp, 6), rp7 = at(rp, 7);
    // rpw6's template differs from rp only in its last digit, branch7's in the second to fourth
    // digits, and kind3At6's in the second digit; each difference must end a run.
    const QString rpw6 = at("010700000100000000009", 6);
    const QString branch7 = at("031200000100000000008", 7);
    const QString kind3At6 = at("000700000100000000008", 6);
    using Runs = std::vector<std::pair<QString, QString>>;
    const struct
    {
        const char *what;
        std::vector<QString> numbers;
        Runs runs;
    } cases[] = {
        {"one series", {rp5, rp6, rp7}, {{rp5, rp7}}},
        {"the Rpw number after it, then another branch",
         {rp5, rpw6, branch7},
         {{rp5, rp5}, {rpw6, rpw6}, {branch7, branch7}}},
        {"a branch change between neighbours", {rp5, rp6, branch7}, {{rp5, rp6}, {branch7, branch7}}},
        {"a kind change", {rp5, kind3At6, rp7}, {{rp5, rp5}, {kind3At6, kind3At6}, {rp7, rp7}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray numbers;
        for (const QString &number : c.numbers)
            numbers += N(number);
        TXMZIterator reader("<recepty typ=\"L\">" + Lekarz(FullAttrs, numbers) + "</recepty>", "test.xml");
        std::vector<TXMZInfo> infos;
        EXPECT_EQ(ReadAll(reader, infos), c.runs);
    }

    // Nested prescribers: each takes the numbers directly its own.
    TXMZIterator nested("<recepty typ=\"S\"><swiad nazwa=\"\" adres=\"\"/>" +
                            Lekarz(FullAttrs, N(rp5) + Lekarz(FullAttrs, N(rp6)) + N(rp7)) + "</recepty>",
                        "test.xml");
    std::vector<TXMZInfo> infos;
    // The outer prescriber's rp5 and rp7 are not joined across the inner rp6. The outer
    // prescriber's runs come before those of the nested one.
    EXPECT_EQ(ReadAll(nested, infos), (Runs{{rp5, rp5}, {rp7, rp7}, {rp6, rp6}}));
}
