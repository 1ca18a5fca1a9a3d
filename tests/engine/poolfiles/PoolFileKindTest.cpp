// What the import looks at before a reader parses a pool file: the line reader, the character
// references, the kind of a file by its name and first lines, the cleaning of control bytes.

#include "engine/poolfiles/bkCharRefs.h"
#include "engine/poolfiles/bkPoolFileKind.h"
#include "engine/poolfiles/bkTextStream.h"
#include "tests/support/QStringPrinter.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

std::vector<QByteArray> Lines(const QByteArray &bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    TTextStream stream(std::move(buffer));
    std::vector<QByteArray> lines;
    QByteArray line;
    while (stream.ReadLine(line) && lines.size() < 100)
        lines.push_back(line);
    EXPECT_TRUE(line.isEmpty());
    return lines;
}

using L = std::vector<QByteArray>;

TEST(TextStream, LineBreaksOfEveryKind)
{
    EXPECT_EQ(Lines(""), L{});
    EXPECT_EQ(Lines("a"), L{"a"});
    EXPECT_EQ(Lines("a\r\nb\n\rc\rd\ne"), (L{"a", "b", "c", "d", "e"}));
    // Two equal breaks enclose an empty line; a break at the end adds none.
    EXPECT_EQ(Lines("a\r\rb\n\nc\n"), (L{"a", "", "b", "", "c"}));
    EXPECT_EQ(Lines("\r\n"), L{""});
    EXPECT_EQ(Lines("\n\r\n"), (L{"", ""}));
}

TEST(TextStream, LinesAcrossTheBuffer)
{
    const QByteArray full(1024, 'x');
    // A line ending exactly where the buffer ends keeps its text; the break after it too.
    EXPECT_EQ(Lines(full + "\r\nb"), (L{full, "b"}));
    EXPECT_EQ(Lines(full), L{full});
    // A CR LF pair split by the buffer's end is one break.
    const QByteArray first(1023, 'y');
    EXPECT_EQ(Lines(first + "\r\nz"), (L{first, "z"}));
    // A line over several buffers.
    const QByteArray longLine(5000, 'q');
    EXPECT_EQ(Lines("a\n" + longLine + "\nb"), (L{"a", longLine, "b"}));
}

TEST(CharRefs, PolishLettersAndMalformedReferences)
{
    const struct
    {
        QString in, out;
    } cases[] = {
        {u"Gabinet"_qs, u"Gabinet"_qs},
        {u"&#211;&#243;&#260;&#261;&#262;&#263;&#280;&#281;&#321;"_qs, u"ÓóĄąĆćĘęŁ"_qs},
        {u"&#322;&#323;&#324;&#346;&#347;&#377;&#378;&#379;&#380;"_qs, u"łŃńŚśŹźŻż"_qs},
        {u"Zdr&#243;j"_qs, u"Zdrój"_qs},
        {u"a&#065;b"_qs, u"a?b"_qs}, // not a Polish letter
        {u"a&#12x;b"_qs, u"a?b"_qs}, // not three digits
        {u"&#261b"_qs, u"ąb"_qs},    // no ";": the next character stays
        {u"&#261"_qs, u"ą"_qs},
        {u"A&B &amp; C&"_qs, u"A&B &amp; C&"_qs},
        {u"&#26"_qs, u"&#26"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DecodeCharRefs(c.in), c.out) << c.in.toStdString();
}

TEST(PoolFileKind, FirstTwoLinesDecide)
{
    const struct
    {
        QByteArray line1, line2;
        TPoolFileKind kind;
    } cases[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>", "<recepty typ=\"S\">", TPoolFileKind::Old},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><recepty>", "", TPoolFileKind::Unknown},
        {"<!-- pula -->", "<recepty typ=\"L\">", TPoolFileKind::Old},
        // The same declaration in other letters is the 2018 format's.
        {"<?xml version=\"1.0\" encoding=\"iso-8859-2\"?>", "<recepty typ=\"S\">", TPoolFileKind::Format2018},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<komunikat typ=\"NR_REC\">", TPoolFileKind::Format2018},
        {"<?xml version='1.0'?>", "", TPoolFileKind::Format2018},
        {"<komunikat nadawca=\"NFZ\" rodzaj=\"umowa_up\">", "", TPoolFileKind::Lubuskie},
        {"<komunikat nadawca=\"NFZ\">", "<wniosek umowa_up=\"1\">", TPoolFileKind::Tormela},
        {"<komunikat typ=\"NR_REC\">", "", TPoolFileKind::Tormela},
        {"<Komunikat>", "<recepty>", TPoolFileKind::Old},
        {" <komunikat>", " <recepty>", TPoolFileKind::Unknown},
        {"PK\x03\x04", "", TPoolFileKind::Unknown},
        {"", "", TPoolFileKind::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PoolFileKind(c.line1, c.line2), c.kind) << c.line1.constData() << " / " << c.line2.constData();

    QByteArray line1, line2;
    FirstTwoLines("one\r\ntwo\nthree", line1, line2);
    EXPECT_EQ(line1, "one");
    EXPECT_EQ(line2, "two");
    FirstTwoLines("only", line1, line2);
    EXPECT_EQ(line1, "only");
    EXPECT_EQ(line2, "");
}

TEST(PoolFileKind, ArchivesByNameInAnyLetterCase)
{
    EXPECT_TRUE(IsPoolArchiveName(u"/tmp/pule.xmz"_qs));
    EXPECT_TRUE(IsPoolArchiveName(u"/tmp/PULE.XMZ"_qs));
    EXPECT_TRUE(IsPoolArchiveName(u"pule.Xmz"_qs));
    EXPECT_FALSE(IsPoolArchiveName(u"pule.xmz.xml"_qs));
    EXPECT_FALSE(IsPoolArchiveName(u"pulexmz"_qs));
}

TEST(PoolFileKind, ControlBytesBecomeTheReplacement)
{
    const QByteArray in("a\tb\r\nc\x01\xfa\xfb\xff\x7f\xc4\x85", 13);
    EXPECT_EQ(ReplaceControlBytes(in, ' '), QByteArray("a b\r\nc \xfa  \x7f\xc4\x85", 13));
}

} // namespace
