/*
 * Checks TZipArchive against archives built with WriteZip in a per-test temporary directory. It
 * covers the listing of entries in the order they were written, folder detection, bounded reads,
 * the default 64 MiB limit, and errors for missing files, files that are not archives, and content
 * that fails its checksum. Errors surface either when the archive is opened or when an entry is
 * read, as each test shows.
 */
#include "platform/zip/ZipArchive.h"

#include "tests/support/ZipFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using importtest::WriteZip;

namespace {

class ZipArchiveTest : public ::testing::Test
{
protected:
    QString Path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ZipArchiveTest, ListsAndReadsEntriesInDirectoryOrder)
{
    const QByteArray big(100000, 'x');
    // Entry 1 ends in a slash and is the only folder; entry 3 is empty and reads back as an empty
    // array.
    WriteZip(Path("a.zip"), {{"b.xml", "<b/>"}, {QString::fromUtf8("katalog/"), ""}, {"a.xml", big}, {"pusty", ""}});
    TZipArchive archive(Path("a.zip"));
    ASSERT_EQ(archive.EntryCount(), 4);
    EXPECT_EQ(archive.EntryName(0), "b.xml");
    EXPECT_EQ(archive.EntryName(2), "a.xml");
    EXPECT_TRUE(archive.IsFolder(1));
    EXPECT_FALSE(archive.IsFolder(2));
    EXPECT_EQ(archive.ReadEntry(0), "<b/>");
    EXPECT_EQ(archive.ReadEntry(2), big);
    EXPECT_EQ(archive.ReadEntry(3), "");
    // The bound is inclusive: a 100000-byte entry passes with 100000 and is refused with 99999.
    EXPECT_EQ(archive.ReadEntry(2, 100000), big) << "exactly the bound is allowed";
    EXPECT_THROW(archive.ReadEntry(2, 99999), EZipError);
    // An index past the four entries raises EZipError.
    EXPECT_THROW(archive.ReadEntry(7), EZipError);
}

TEST_F(ZipArchiveTest, RefusesEntriesOverSixtyFourMebibytes)
{
    // The entry is one byte over the default limit, so the refusal must name the entry and the
    // limit.
    WriteZip(Path("bomb.zip"), {{"bomb.xml", QByteArray(TZipArchive::DefaultMaxEntrySize + 1, '\0')}});
    TZipArchive archive(Path("bomb.zip"));
    try {
        archive.ReadEntry(0);
        FAIL() << "read";
    } catch (const EZipError &e) {
        EXPECT_TRUE(e.Message().contains("bomb.xml")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("64 MiB")) << e.Message().toStdString();
    }
}

TEST_F(ZipArchiveTest, RefusesDamagedAndMissingArchives)
{
    // A missing or non-archive file already fails in the constructor, before any entry is read.
    EXPECT_THROW(TZipArchive(Path("brak.zip")), EZipError);
    {
        QFile file(Path("tekst.zip"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("to nie jest archiwum");
    }
    EXPECT_THROW(TZipArchive(Path("tekst.zip")), EZipError);

    // A changed byte of stored content fails the checksum.
    WriteZip(Path("crc.zip"), {{"a.xml", "<komunikat>ZAWARTOSC</komunikat>"}}, true);
    QFile file(Path("crc.zip"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype at = bytes.indexOf("ZAWARTOSC");
    ASSERT_GE(at, 0);
    // One letter changes in place and the file keeps its length, so opening still works and only
    // the checksum check at ReadEntry catches the change.
    bytes[at] = 'z';
    file.seek(0);
    file.write(bytes);
    file.close();
    TZipArchive archive(Path("crc.zip"));
    EXPECT_THROW(archive.ReadEntry(0), EZipError);
}
