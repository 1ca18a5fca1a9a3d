/*
 * Exercises the XML document wrapper through its byte and file parsers: navigation over elements,
 * attributes and text, choice of character encoding with an optional fallback, error messages that
 * name the file and line, and refusal of external entities, external DTDs and oversized entity
 * expansion. Every byte parse goes through Parse, which gives the document the name test.xml so
 * that error messages can be checked for it. Ids turns a node list into its id attributes in the
 * list's order, so one string list comparison checks both membership and document order.
 */
#include "platform/xml/XmlDocument.h"
#include "tests/support/EntityExpansion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Options default to none, so no fallback encoding applies unless a case passes one.
std::unique_ptr<TXmlDocument> Parse(const QByteArray &bytes, const TXmlParseOptions &options = {})
{
    return TXmlDocument::ParseBytes(bytes, QStringLiteral("test.xml"), options);
}

QStringList Ids(const std::vector<TXmlNode> &nodes)
{
    QStringList ids;
    for (const TXmlNode &node : nodes)
        ids << node.AttributeValue("id");
    return ids;
}

// ASSERT_TRUE in a void helper only returns from the helper; the calling test goes on even if the
// file could not be written. The QFile destructor closes the file, so the bytes are on disk before
// anything parses them.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(XmlDocumentTest, NavigatesChildrenAncestorsAttributesAndText)
{
    const auto doc = Parse("<?xml version=\"1.0\"?>\n"
                           "<a id=\"0\"><!--c--><b id=\"1\"/><b id=\"2\" e=\"\"><c><b id=\"3\"/></c></b>"
                           "<x:b xmlns:x=\"urn:x\" id=\"4\"/><t>tekst &amp; &#261;<i/></t><u><i/>po</u></a>");
    // Node() is the document node and Root() its element, so FirstChild on the document finds a
    // but not the nested b.
    const TXmlNode root = doc->Root();
    EXPECT_EQ(root.Name(), "a");
    EXPECT_EQ(doc->Node().FirstChild("a"), root);
    EXPECT_TRUE(doc->Node().FirstChild("b").IsNull());

    EXPECT_EQ(root.FirstChild("b").AttributeValue("id"), "1");
    EXPECT_TRUE(root.FirstChild("c").IsNull()) << "only direct children count";

    // Document order, at any depth, the start node included; a prefixed name is another name.
    EXPECT_EQ(Ids(root.ElementsNamed("b")), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Ids(root.ElementsNamed("x:b")), QStringList({"4"}));
    EXPECT_EQ(Ids(root.ElementsNamed("a")), QStringList({"0"}));
    EXPECT_EQ(Ids(doc->Node().ElementsNamed("b")).size(), 3);

    // Index 2 is the b with id 3, which sits inside c inside b id 2; NearestAncestor passes over c
    // and stops at the first b above it.
    const TXmlNode inner = root.ElementsNamed("b")[2];
    EXPECT_EQ(inner.NearestAncestor("b").AttributeValue("id"), "2");
    EXPECT_EQ(inner.NearestAncestor("a"), root);
    EXPECT_TRUE(inner.NearestAncestor("zz").IsNull());

    const TXmlNode second = root.ElementsNamed("b")[1];
    // An attribute present with an empty value gives an engaged empty optional, which is how it
    // differs from the absent f.
    EXPECT_TRUE(second.HasAttribute("e"));
    EXPECT_EQ(second.Attribute("e"), QString());
    EXPECT_FALSE(second.Attribute("f").has_value());
    EXPECT_FALSE(second.HasAttribute("f"));

    // The first text child comes back with &amp; and the character reference decoded, and it stops
    // before <i/>. In u the first child is an element, so the text po after it is not returned.
    EXPECT_EQ(root.FirstChild("t").FirstChildValue(), QString::fromUtf8("tekst & ą"));
    EXPECT_EQ(root.FirstChild("u").FirstChildValue(), "") << "the first child is an element";
    EXPECT_EQ(second.FirstChildValue(), "");
    EXPECT_TRUE(TXmlNode().ElementsNamed("b").empty());
}

TEST(XmlDocumentTest, HonoursTheDeclaredEncodingAndFallsBackForUndeclaredText)
{
    // "Zażółć gęślą jaźń" in each encoding.
    const QByteArray cp1250 = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1";
    const QByteArray latin2 = "Za\xBF\xF3\xB3\xE6 g\xEA\xB6l\xB1 ja\xBC\xF1";
    const QString expected = QString::fromUtf8("Zażółć gęślą jaźń");
    // The fallback applies only when the bytes carry neither a declaration nor a byte-order mark.
    const TXmlParseOptions fallback{"windows-1250"};
    struct Case
    {
        const char *what;
        QByteArray bytes;
        TXmlParseOptions options;
    };
    // A declared encoding decides the reading. A byte-order mark, or bytes that are valid UTF-8,
    // are read as UTF-8 even when a fallback is given; only undeclared non-UTF-8 bytes use the
    // fallback.
    const Case cases[] = {
        {"windows-1250 declared", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><a v=\"" + cp1250 + "\"/>", {}},
        {"ISO-8859-2 declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a v=\"" + latin2 + "\"/>", {}},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a v=\"" + expected.toUtf8() + "\"/>", {}},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF<a v=\"" + expected.toUtf8() + "\"/>", fallback},
        {"undeclared UTF-8 with fallback", "<a v=\"" + expected.toUtf8() + "\"/>", fallback},
        {"undeclared windows-1250 with fallback", "<a v=\"" + cp1250 + "\"/>", fallback},
        {"character references", "<a v=\"Za&#380;&#243;&#322;&#263; g&#281;&#347;l&#261; ja&#378;&#324;\"/>", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Parse(c.bytes, c.options)->Root().AttributeValue("v"), expected) << c.what;

    // The same undeclared windows-1250 bytes are refused once no fallback is given.
    EXPECT_THROW(Parse("<a v=\"" + cp1250 + "\"/>"), EXmlError) << "no fallback asked for";
}

TEST(XmlDocumentTest, RefusesMalformedAndUnreadableFiles)
{
    try {
        // The unmatched </a> is on the second line, so the message must carry both the document
        // name and the text wiersz 2.
        Parse("<a>\n<b></a>");
        FAIL() << "not well-formed";
    } catch (const EXmlError &e) {
        EXPECT_TRUE(e.Message().contains("test.xml")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("wiersz 2")) << e.Message().toStdString();
    }
    EXPECT_THROW(Parse(""), EXmlError);
    // A missing file raises EXmlError rather than returning a null document.
    EXPECT_THROW(TXmlDocument::ParseFile(QStringLiteral("/nonexistent/pula.xml")), EXmlError);
}

TEST(XmlDocumentTest, NeverLoadsExternalEntitiesOrDtdsAndBoundsExpansion)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file holds a known text, so any leak of it into the parsed values would be visible.
    const QString secret = dir.filePath("secret.txt");
    WriteFile(secret, "TAJNE");
    const QString dtd = dir.filePath("defaults.dtd");
    // This DTD would add a default for attribute v to a, so a v that is present after parsing
    // would show the DTD was read.
    WriteFile(dtd, "<!ATTLIST a v CDATA \"Z-DTD\"><!ENTITY s \"Z-DTD\">");
    const QByteArray secretUrl = QUrl::fromLocalFile(secret).toEncoded();
    const QByteArray dtdUrl = QUrl::fromLocalFile(dtd).toEncoded();

    // An external entity in content stays an unexpanded reference.
    auto doc = Parse("<!DOCTYPE a [<!ENTITY x SYSTEM \"" + secretUrl + "\">]><a><n>&x;</n></a>");
    EXPECT_EQ(doc->Root().FirstChild("n").FirstChildValue(), "");
    // An external entity in an attribute is refused by the parser.
    EXPECT_THROW(Parse("<!DOCTYPE a [<!ENTITY x SYSTEM \"" + secretUrl + "\">]><a v=\"&x;\"/>"), EXmlError);
    // An external DTD is not read: its attribute default does not appear.
    doc = Parse("<!DOCTYPE a SYSTEM \"" + dtdUrl + "\"><a/>");
    EXPECT_FALSE(doc->Root().HasAttribute("v"));
    // An external parameter entity is not read either.
    doc = Parse("<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + dtdUrl + "\"> %p;]><a/>");
    EXPECT_FALSE(doc->Root().HasAttribute("v"));

    // Exponential expansion ("billion laughs") is stopped, in content and in attributes.
    const QByteArray laughs = EntityExpansionDoctype("a", "ha");
    // With ten levels, &l10; would grow to 10^10 copies of ha.
    EXPECT_THROW(Parse(laughs + "<a>&l10;</a>"), EXmlError);
    EXPECT_THROW(Parse(laughs + "<a v=\"&l10;\"/>"), EXmlError);

    // Internal entities in an attribute are expanded when read; a quadratic expansion (one
    // large entity referred to many times, in one value or over many) is refused.
    doc = Parse("<!DOCTYPE a [<!ENTITY f \"Z\"><!ENTITY e \"x&f;y\">]><a v=\"1&e;2&amp;\"/>");
    // e expands to x, then f's Z, then y, so 1&e;2&amp; gives 1xZy2&.
    EXPECT_EQ(doc->Root().AttributeValue("v"), "1xZy2&");
    const QByteArray large = "<!DOCTYPE a [<!ENTITY e \"" + QByteArray(20000, 'a') + "\">]>";
    // Each reference to e adds 20000 characters, so 1000 of them make 20,000,000 characters,
    // whether in one value or spread over 1000 elements.
    EXPECT_THROW(Parse(large + "<a v=\"" + QByteArray("&e;").repeated(1000) + "\"/>"), EXmlError);
    EXPECT_THROW(Parse(large + "<a>" + QByteArray("<b v=\"&e;\"/>").repeated(1000) + "</a>"), EXmlError);
}
