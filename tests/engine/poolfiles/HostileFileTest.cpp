// Pool files built to exhaust the reader: each is read or refused within the bounds of
// one file (size, tags, attributes per element, ranges), with a Polish reason.
#include "engine/numbers/bkGlobals.h"
#include "engine/poolfiles/bkXMZIterator.h"
#include "engine/poolfiles/bkXMZIterator2018.h"
#include "engine/poolfiles/vmZipStream.h"

#include "tests/support/ImportTestSupport.h"
#include "tests/support/ZipFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace importtest;

namespace {

const QByteArray Prescriber = "imie_nazw=\"Jan\" pr_zawod=\"1\" pesel=\"2\" il_rec=\"3\"";

// The text an old-format reader over xml shows before it raises; empty when it reads the file.
QString RefusalOf(const QByteArray &xml)
{
    auto dialogs = ScriptedDialogs::Install();
    dialogs->AcceptPlainMessages();
    try {
        TXMZIterator reader(xml, QStringLiteral("test.xml"));
    } catch (const std::exception &) {
        return dialogs->Messages().empty() ? QStringLiteral("(nothing shown)") : dialogs->Messages()[0].request.text;
    }
    return {};
}

QString Numbered(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("0712345678900000001"), serial);
}

} // namespace

TEST(HostileFileTest, ElementWithTooManyAttributesIsRefusedBeforeParsing)
{
    // libxml2 compares every attribute of an element with every other one.
    QByteArray xml = "<recepty typ=\"L\"";
    for (int i = 0; i < 200000; ++i)
        xml += " a" + QByteArray::number(i) + "=\"\"";
    xml += "><lekarz " + Prescriber + "><n>" + Numbered(1).toLatin1() + "</n></lekarz></recepty>";
    EXPECT_TRUE(RefusalOf(xml).contains(QString::fromUtf8("ponad 64 atrybutach"))) << RefusalOf(xml).toStdString();

    // Equals signs inside quoted values, comments and character data are no attributes.
    QByteArray quoted = "<recepty typ=\"L\" x=\"" + QByteArray(500, '=') + "\"><!--" + QByteArray(500, '=') +
                        "--><lekarz " + Prescriber + "><![CDATA[" + QByteArray(500, '=') + "]]><n>" +
                        Numbered(1).toLatin1() + "</n></lekarz></recepty>";
    EXPECT_EQ(RefusalOf(quoted), QString());
}

TEST(HostileFileTest, TooManyTagsOrRangesAreRefused)
{
    // Tiny elements: the tree would take thirty times the text.
    QByteArray tiny = "<recepty typ=\"L\"><lekarz " + Prescriber + ">";
    tiny += QByteArray("<a/>").repeated(int(MaxPoolFileTags));
    tiny += "</lekarz></recepty>";
    EXPECT_TRUE(RefusalOf(tiny).contains(QString::fromUtf8("znaczników"))) << RefusalOf(tiny).toStdString();

    // Numbers that never follow one another: one range each.
    QByteArray apart = "<recepty typ=\"L\"><lekarz " + Prescriber + ">";
    for (int i = 0; i <= MaxPoolFileRanges; ++i)
        apart += "<n>" + Numbered(2 * i).toLatin1() + "</n>";
    apart += "</lekarz></recepty>";
    EXPECT_EQ(RefusalOf(apart),
              QString::fromUtf8("Błąd struktury pliku XMZ.\r\nPlik zawiera ponad 100000 zakresów numerów."));
}

TEST(HostileFileTest, NestedPrescribersEachTakeTheirOwnNumbersOnly)
{
    // 250 prescribers nested in one another, 100 numbers each (none following another):
    // read whole, each number is one range of its nearest prescriber.
    constexpr int Depth = 250, PerPrescriber = 100;
    QByteArray xml = "<recepty typ=\"S\"><swiad nazwa=\"\" adres=\"\"/>";
    for (int d = 0; d < Depth; ++d) {
        xml += "<lekarz " + Prescriber + ">";
        for (int i = 0; i < PerPrescriber; ++i)
            xml += "<n>" + Numbered(2 * (d * PerPrescriber + i)).toLatin1() + "</n>";
    }
    for (int d = 0; d < Depth; ++d)
        xml += "</lekarz>";
    xml += "</recepty>";
    auto dialogs = ScriptedDialogs::Install();
    const TXMZIterator reader(xml, QStringLiteral("test.xml"));
    ASSERT_EQ(reader.Facade().LekarzCount(), Depth);
    for (int d = 0; d < Depth; ++d) {
        ASSERT_EQ(reader.Facade().RangeCount(d), PerPrescriber) << d;
        EXPECT_EQ(reader.Facade().Range(d, 0).Start, Numbered(2 * d * PerPrescriber));
    }
}

TEST(HostileFileTest, OnlyRegularFilesWithinTheSizeBoundAreRead)
{
    QTemporaryDir dir;
    const QString large = dir.filePath("duzy.xml");
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxPoolFileBytes + 1)); // sparse: nothing written
    }
    for (const QString &path : {large, QStringLiteral("/dev/zero"), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        auto dialogs = ScriptedDialogs::Install();
        dialogs->AcceptPlainMessages();
        EXPECT_THROW(TXMZIterator reader(path), EXmlError);
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        const QString text = dialogs->Messages()[0].request.text;
        EXPECT_TRUE(text.contains(QString::fromUtf8("za duży (ponad 8 MiB)")) ||
                    text.contains(QString::fromUtf8("nie jest zwykłym plikiem")) ||
                    text.contains(QString::fromUtf8("Nie można otworzyć")))
            << text.toStdString();
    }
}

TEST(HostileFileTest, ArchiveEntriesAreBoundedOneByOneAndTogether)
{
    QTemporaryDir dir;
    // 10 MiB of tiny elements packs into some 10 KB.
    const QString bomb = dir.filePath("bomba.xmz");
    WriteZip(bomb, {{"a.xml", "<komunikat>" + QByteArray("<a/>").repeated(10 * 256 * 1024) + "</komunikat>"}});
    EXPECT_LT(QFile(bomb).size(), 100 * 1024);
    TZipFile zip(bomb);
    try {
        zip.ReadEntry("a.xml");
        ADD_FAILURE() << "read";
    } catch (const EZipError &e) {
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8("za duży (ponad 8 MiB)"))) << e.Message().toStdString();
    }

    // Many entries below the entry bound: together they stop at the archive's bound.
    const QString many = dir.filePath("wiele.xmz");
    const QByteArray entry(3 * 1024 * 1024, ' ');
    WriteZip(
        many,
        {{"1.xml", entry}, {"2.xml", entry}, {"3.xml", entry}, {"4.xml", entry}, {"5.xml", entry}, {"6.xml", entry}});
    TZipFile archive(many);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(archive.ReadEntry(QString::number(i) + ".xml").size(), entry.size()) << i;
    EXPECT_THROW(archive.ReadEntry("6.xml"), EZipError);
}

TEST(HostileFileTest, ParserMessagesGoIntoTheErrorNotToStandardError)
{
    testing::internal::CaptureStderr();
    const QString text =
        RefusalOf("<?xml version=\"1.0\" encoding=\"UTF-16\"?><recepty typ=\"L\">\xff\xfe\x01</recepty>");
    const QString broken =
        RefusalOf("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?><recepty>\x1b$B\xff\xff</recepty>");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(broken.isEmpty());
}
