// The readers of the two regional pool-file formats ("komunikat" with "wniosek").
#include "engine/poolfiles/bkXMLLubuskieIterator.h"

#include "engine/numbers/bkGlobals.h"
#include "tests/support/ImportTestSupport.h"

using namespace importtest;

namespace {

// Tests the readers of the two regional formats, Lubuskie and Tormela, which both take one
// "wniosek" below a "komunikat" and yield a single range of numbers with the data of one person.
// Two fixture files check reading without an encoding declaration. Small documents built by the
// helpers below check which attribute or element each reader prefers and which structure errors it
// refuses. Each refusal is matched by exception type and Polish text, and the text's header tells
// the readers apart: "(1)" for Lubuskie, "(2)" for Tormela.
const QString Lubuskie = QStringLiteral("Błąd struktury pliku XML. (1)\r\n");
const QString Tormela = QStringLiteral("Błąd struktury pliku XML. (2)\r\n");

// Builds an empty "bloczki" element with both numbers put in exactly as given, so a test can pass
// an empty, short or non-digit number and check the refusal.
QByteArray Blocks(const QString &start, const QString &stop)
{
    return "<bloczki nr_recepty_od=\"" + start.toUtf8() + "\" nr_recepty_do=\"" + stop.toUtf8() + "\"/>";
}

// Wraps body in "komunikat" and "wniosek". The default adds rodzaj="1"; passing an empty string
// leaves the "wniosek" without that attribute, as the "no rodzaj" cases need.
QByteArray Wniosek(const QByteArray &body, const QByteArray &rodzaj = " rodzaj=\"1\"")
{
    return "<komunikat>\n<wniosek" + rodzaj + ">" + body + "</wniosek></komunikat>";
}

// FullPerson carries both "nr_prawa" and "kod", so a test can show which of the two each reader
// takes.
const QByteArray Provider = "<swiadczeniodawca nazwa=\"S\" nip=\"1\" nr_umowy=\"U\" ipu=\"I\"/>";
const QByteArray FullPerson = "<lekarz nr_prawa=\"5\" kod=\"6\" pesel=\"7\" nazwisko=\"Nowak\" imiona=\"Jan\"/>";

// Reads xml from memory and returns the data of the first range, leaving its ends in start and
// stop. If that first Next fails, the failure is reported but the default-built info is still
// returned.
template <class Iterator, class Info> Info ReadOne(const QByteArray &xml, QString &start, QString &stop)
{
    Iterator reader(xml, QStringLiteral("test.xml"));
    Info info;
    EXPECT_TRUE(reader.Next(start, stop, info));
    return info;
}

} // namespace

TEST(XMLRegionalReaderTest, LubuskieInWindows1250WithoutDeclaration)
{
    // "personel" wins over "lekarz"; "nr_prawa" over "kod"; nested blocks count, and the
    // range runs from the first start to the last stop over the gap between blocks.
    TXMLLubuskieIterator reader(DataFile("lubuskie_cp1250.xml"));
    QString start, stop;
    TXMLInfo info;
    ASSERT_TRUE(reader.Next(start, stop, info));
    EXPECT_EQ(start, K100);
    EXPECT_EQ(stop, K399);
    EXPECT_EQ(info, (TXMLInfo{"65010112345", "4444444", QString::fromUtf8("Żaneta Ewa Łęcka")}));
    // GetRange joins the two ends with a hyphen.
    EXPECT_EQ(reader.Facade().GetRange(), K100 + "-" + K399);
    EXPECT_FALSE(reader.Next(start, stop, info)) << "one range per file, yielded once";
}

TEST(XMLRegionalReaderTest, TormelaInUtf8WithoutDeclaration)
{
    // The fixture has no declaration, yet its UTF-8 letters come out right in the expected names.
    TXMLTormelaIterator reader(DataFile("tormela_utf8.xml"));
    QString start, stop;
    TXMLInfoTormela info;
    ASSERT_TRUE(reader.Next(start, stop, info));
    EXPECT_EQ(start, A1);
    EXPECT_EQ(stop, A3);
    EXPECT_EQ(info, (TXMLInfoTormela{QString::fromUtf8("Gabinet Śląski"), "", "U/12/2024", "IPU-7", "72030312345",
                                     "5555555", QString::fromUtf8("Michał Pióro")}));
    EXPECT_FALSE(reader.Next(start, stop, info));
}

TEST(XMLRegionalReaderTest, PersonAndProviderVariants)
{
    // Installing the dialogs records any message shown during these reads, and the check at the
    // end expects none.
    auto dialogs = ScriptedDialogs::Install();
    QString start, stop;
    // Lubuskie without "nr_prawa" takes "kod", and needs no provider.
    const auto lubuskie = ReadOne<TXMLLubuskieIterator, TXMLInfo>(
        Wniosek("<lekarz kod=\"6\" pesel=\"7\" nazwisko=\"Nowak\" imiona=\"Jan Piotr\"/>" + Blocks(K100, K199)), start,
        stop);
    // The name is the given names followed by the surname, and with no "nr_prawa" the second field
    // holds the "kod" value 6.
    EXPECT_EQ(lubuskie, (TXMLInfo{"7", "6", "Jan Piotr Nowak"}));
    // Lubuskie with an empty "nr_prawa" takes it all the same.
    EXPECT_EQ(
        (ReadOne<TXMLLubuskieIterator, TXMLInfo>(
             Wniosek("<lekarz nr_prawa=\"\" kod=\"6\" pesel=\"7\" nazwisko=\"N\" imiona=\"J\"/>" + Blocks(K100, K199)),
             start, stop)
             .LekPwz),
        "");
    // Tormela with "umowa_up" in place of "swiadczeniodawca" has empty provider fields.
    const auto tormela = ReadOne<TXMLTormelaIterator, TXMLInfoTormela>(
        Wniosek("<umowa_up nazwa=\"S\" nip=\"1\" nr_umowy=\"U\"/>" + FullPerson + Blocks(K100, K199)), start, stop);
    // Tormela takes "nr_prawa" (5) over "kod" (6). Its provider fields stay empty under
    // "umowa_up", even though that element carries "nazwa", "nip" and "nr_umowy".
    EXPECT_EQ(tormela, (TXMLInfoTormela{"", "", "", "", "7", "5", "Jan Nowak"}));
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST(XMLRegionalReaderTest, RefusesEachStructureErrorWithItsText)
{
    const QByteArray blocks = Blocks(K100, K199);
    const QByteArray person = "<personel kod=\"6\" pesel=\"7\" nazwisko=\"N\" imiona=\"I\"/>";
    // Every expected text is the reader's header followed by the Polish sentence for a missing
    // attribute or a missing element.
    const auto missingAttr = [](const QString &header, const char *attr, const char *tag) {
        return header + QStringLiteral("Brak atrybutu: \"%1\" w znaczniku: \"%2\".").arg(attr, tag);
    };
    const auto missingTag = [](const QString &header, const char *tag) {
        return header + QStringLiteral("Brak znacznika: \"%1\".").arg(tag);
    };
    const QString wrongL = Lubuskie + QString::fromUtf8("Nieprawidłowy numer recepty w znaczniku: \"bloczki\".");
    // Each case gives a name, the bytes, the exception type the reader must raise and the text it
    // must show; the external-entity case expects only an XML error with empty text. The "wniosek"
    // nested below "inny" and the person nested below "x" are both refused, so these elements are
    // not looked for at any depth.
    const RefusalCase lubuskie[] = {
        {"no komunikat", "<wniosek rodzaj=\"1\"/>", typeid(EXMZNoTagKomunikat), missingTag(Lubuskie, "komunikat")},
        {"no wniosek", "<komunikat><inny><wniosek rodzaj=\"1\"/></inny></komunikat>", typeid(EXMZNoTagWniosek),
         missingTag(Lubuskie, "wniosek")},
        {"no rodzaj, nothing else either", Wniosek("", ""), typeid(EXMZNoAttrTyp),
         missingAttr(Lubuskie, "rodzaj", "wniosek")},
        {"no person", Wniosek("<x>" + person + "</x>" + blocks), typeid(EXMZNoTagLekarz),
         missingTag(Lubuskie, "lekarz/personel")},
        {"no kod", Wniosek("<personel pesel=\"7\" nazwisko=\"N\" imiona=\"I\"/>" + blocks), typeid(EXMZNoAttrPrZawod),
         missingAttr(Lubuskie, "kod", "lekarz/personel")},
        {"no pesel", Wniosek("<personel kod=\"6\" nazwisko=\"N\" imiona=\"I\"/>" + blocks), typeid(EXMZNoAttrPesel),
         missingAttr(Lubuskie, "pesel", "lekarz/personel")},
        {"no nazwisko", Wniosek("<personel kod=\"6\" pesel=\"7\" imiona=\"I\"/>" + blocks), typeid(EXMZNoAttrNazw),
         missingAttr(Lubuskie, "nazwisko", "lekarz/personel")},
        {"no imiona", Wniosek("<personel kod=\"6\" pesel=\"7\" nazwisko=\"N\"/>" + blocks), typeid(EXMZNoAttrImie),
         missingAttr(Lubuskie, "imiona", "lekarz/personel")},
        {"no bloczki", Wniosek(person + "<bloczek/>"), typeid(EXMZNoTagBloczek), missingTag(Lubuskie, "bloczki")},
        {"no nr_recepty_od", Wniosek(person + "<bloczki nr_recepty_do=\"" + K199.toUtf8() + "\"/>"),
         typeid(EXMZNoAttrOd), missingAttr(Lubuskie, "nr_recepty_od", "bloczki")},
        {"no nr_recepty_do", Wniosek(person + "<bloczki nr_recepty_od=\"" + K100.toUtf8() + "\"/>"),
         typeid(EXMZNoAttrDo), missingAttr(Lubuskie, "nr_recepty_do", "bloczki")},
        {"a stop between first and last is checked too", Wniosek(person + Blocks(K100, K199Wrong) + Blocks(K300, K399)),
         typeid(EXMZWrongNumber), wrongL},
        {"non-digit start", Wniosek(person + Blocks(K100.left(21) + "x", K199)), typeid(EXMZWrongNumber), wrongL},
        {"empty start", Wniosek(person + Blocks("", K199)), typeid(EXMZWrongNumber), wrongL},
        {"first start and last stop of two series",
         Wniosek(person + Blocks(K100, K199) + Blocks(K300, BuildRecipeNumber("011200000100000000008", 399))),
         typeid(EXMZWrongNumber),
         Lubuskie + QString::fromUtf8("Niezgodność stałych części numerów w znaczniku: \"bloczki\".")},
        {"external entity",
         "<!DOCTYPE komunikat [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
             Wniosek("<personel kod=\"&x;\" pesel=\"7\" nazwisko=\"N\" imiona=\"I\"/>" + blocks),
         typeid(EXmlError), ""},
    };
    for (const RefusalCase &c : lubuskie)
        ExpectRefused<TXMLLubuskieIterator>(c);

    // Lubuskie falls back to "kod" when "nr_prawa" is absent, so only this list refuses a person
    // without "nr_prawa".
    const RefusalCase tormela[] = {
        {"no komunikat", "<wniosek rodzaj=\"1\"/>", typeid(EXMZNoTagKomunikat), missingTag(Tormela, "komunikat")},
        {"no rodzaj", Wniosek(Provider + FullPerson + blocks, ""), typeid(EXMZNoAttrTyp),
         missingAttr(Tormela, "rodzaj", "wniosek")},
        {"no provider", Wniosek(FullPerson + blocks), typeid(EXMZNoTagSwiad),
         missingTag(Tormela, "swiadczeniodawca/umowa_up")},
        {"provider without nazwa", Wniosek("<umowa_up nip=\"1\"/>" + FullPerson + blocks), typeid(EXMZNoAttrNazwa),
         "nazwa"},
        {"provider without nip", Wniosek("<swiadczeniodawca nazwa=\"S\"/>" + FullPerson + blocks),
         typeid(EXMZNoTAG_NIP), missingTag(Tormela, "NIP")},
        {"no person", Wniosek(Provider + blocks), typeid(EXMZNoTagLekarz), missingTag(Tormela, "lekarz/personel")},
        {"no nr_prawa", Wniosek(Provider + person + blocks), typeid(EXMZNoAttrPr2Zawod),
         missingAttr(Tormela, "nr_prawa", "lekarz/personel")},
        {"no kod", Wniosek(Provider + "<lekarz nr_prawa=\"5\" pesel=\"7\" nazwisko=\"N\" imiona=\"I\"/>" + blocks),
         typeid(EXMZNoAttrPrZawod), missingAttr(Tormela, "kod", "lekarz/personel")},
        {"no bloczki", Wniosek(Provider + FullPerson), typeid(EXMZNoTagBloczek), missingTag(Tormela, "bloczki")},
        {"wrong check digit", Wniosek(Provider + FullPerson + Blocks(K100, K199Wrong)), typeid(EXMZWrongNumber),
         Tormela + QString::fromUtf8("Nieprawidłowy numer recepty w znaczniku: \"bloczki\".")},
    };
    for (const RefusalCase &c : tormela)
        ExpectRefused<TXMLTormelaIterator>(c);
}
