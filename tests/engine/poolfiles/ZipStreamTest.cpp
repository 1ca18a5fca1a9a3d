// Archive entries by name, read into memory.
#include "engine/poolfiles/bkXMZIterator2018.h"
#include "engine/poolfiles/vmZipStream.h"

#include "tests/support/ImportTestSupport.h"
#include "tests/support/ZipFixture.h"

#include <QDir>
#include <QTemporaryDir>

using namespace importtest;

namespace {

QByteArray Komunikat2018(const QString &start, const QString &stop)
{
    // A minimal 2018-format message with one authorised person and one number range, start to
    // stop.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><komunikat><osoba_upr_ind>"
           "<osoba_upr nr-prawa=\"1\" nazwisko=\"N\" imiona=\"I\"><zakres_numerow nr-pocz=\"" +
           start.toUtf8() + "\" nr-konc=\"" + stop.toUtf8() + "\"/></osoba_upr></osoba_upr_ind></komunikat>";
}

} // namespace

TEST(ZipStreamTest, ListsFilesAndFindsThemWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pule.xmz");
    // The "podkatalog/" entry with no content is a folder entry.
    WriteZip(path, {{QString::fromUtf8("ŁÓDŹ_1.XML"), Komunikat2018(K100, K199)},
                    {"podkatalog/", ""},
                    {"b.xml", Komunikat2018(K300, K399)},
                    {"c.xml", "<c/>"}});
    TZipFile zip(path);
    const QStringList &names = zip.FileList();
    // Folder entries are left out; files keep archive order and their stored case.
    EXPECT_EQ(names, QStringList({QString::fromUtf8("ŁÓDŹ_1.XML"), "b.xml", "c.xml"}));
    // FileList returns a reference to one cached list, not a fresh copy each time.
    EXPECT_EQ(&zip.FileList(), &names) << "the same list at every call";

    // The way the import reads an archive: every entry as a 2018 file, from memory.
    std::vector<std::pair<QString, QString>> ranges;
    // Lookups ignore case, even for the non-ASCII letters in the first name, so lower- and
    // upper-case spellings both find the stored entries.
    for (const QString &name : {QString::fromUtf8("łódź_1.xml"), QString("B.XML")}) {
        TXMZIterator2018 reader(zip.ReadEntry(name), name);
        std::vector<TXMZInfo2018> infos;
        const auto read = ReadAll(reader, infos);
        ranges.insert(ranges.end(), read.begin(), read.end());
    }
    EXPECT_EQ(ranges, (std::vector<std::pair<QString, QString>>{{K100, K199}, {K300, K399}}));

    // The stream is a read-only device over one entry, found by the same case-blind match.
    TZipFileStream stream(zip, "C.xml");
    EXPECT_TRUE(stream.isReadable());
    EXPECT_FALSE(stream.isWritable());
    EXPECT_EQ(stream.readAll(), "<c/>");

    EXPECT_THROW(zip.ReadEntry("brak.xml"), EZipError);
    // A folder entry cannot be opened as a stream, just as a missing name cannot be read.
    EXPECT_THROW(TZipFileStream(zip, "podkatalog/"), EZipError) << "a folder is no file";
}

TEST(ZipStreamTest, HostileEntryNamesWriteNothing)
{
    QTemporaryDir archiveDir;
    QTemporaryDir workDir;
    ASSERT_TRUE(QDir(workDir.path()).mkdir("w"));
    const QString work = workDir.filePath("w");
    const QString path = archiveDir.filePath("zle.xmz");
    // Names that climb to the parent folder (with / or \), an absolute path, and a plain name;
    // each must be readable while no file is written anywhere.
    const QStringList hostile{"../uciekinier.xml", "/tmp/bralkor-bezwzgledny.xml", "data_200.add", "..\\wstecz.xml"};
    std::vector<std::pair<QString, QByteArray>> entries;
    for (const QString &name : hostile)
        entries.emplace_back(name, "<x/>");
    WriteZip(path, entries);

    const QString previous = QDir::currentPath();
    // Any relative write made while reading would land in the empty folder w, so the checks below
    // would see it.
    ASSERT_TRUE(QDir::setCurrent(work));
    {
        TZipFile zip(path);
        // Entry names are listed exactly as stored, including the hostile ones.
        EXPECT_EQ(zip.FileList(), hostile);
        for (const QString &name : hostile)
            EXPECT_EQ(zip.ReadEntry(name), "<x/>");
    }
    QDir::setCurrent(previous);

    // Reading left w, its parent and the archive's folder as they were, and created nothing at the
    // absolute path.
    EXPECT_TRUE(QDir(work).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    EXPECT_EQ(QDir(workDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"w"}));
    EXPECT_EQ(QDir(archiveDir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"zle.xmz"}));
    EXPECT_FALSE(QFile::exists("/tmp/bralkor-bezwzgledny.xml"));
}
