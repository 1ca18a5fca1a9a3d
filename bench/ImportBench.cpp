// Import rate of pool files against a bare libxml2 parse of the same bytes.
//
// Generated data: a 2018-format file of 10,000 ranges (each followed by five
// "recepta" elements, as the health fund's files list them), an old-format file of
// 100,000 numbers in 10,000 runs, and an ".xmz" archive of 1,000 entries of 10 ranges
// each. Every reader benchmark reads its file or archive whole and walks every range.
// The bare references parse the same bytes into a tree and free it, in process
// (xmlReadMemory) and as "xmllint --noout" (one process per iteration, so its start-up
// is included).
//
// The import window's work on a database holding 100,000 pools of the file's series, all
// before the file's ranges: the listing of the 2018 file (the reader, the profile lookup, the
// range validation, the overlap notes), the listing and import of all its 10,000 ranges as
// new pools, the listing of the file again once its ranges are stored (2,500, 5,000 and
// 10,000 of them), and the listing of an archive of 100 entries of 100 ranges each.
//
// The import window itself on the same databases: opened on the 2018 file, listed, shown and
// painted, when every range is new, when every range is stored, and when every other range is
// stored (5,000 chosen rows apart from each other).

#include "app/import/bkPoolImport.h"
#include "app/import/bkPulaImportXML.h"
#include "bench/BenchSupport.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/poolfiles/bkXMZIterator.h"
#include "engine/poolfiles/bkXMZIterator2018.h"
#include "engine/poolfiles/vmZipStream.h"
#include "platform/zip/ZipArchive.h"
#include "tests/support/ZipFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <cstdlib>

namespace {

constexpr int Ranges = 10000;
constexpr int ArchiveEntries = 1000;
constexpr int SmallArchiveEntries = 100;
constexpr int NumbersPerRun = 10;
// The pools stored before the import: 100 numbers each, 200 serials apart, all before the
// file's first serial.
constexpr int StoredPools = 100000;
constexpr std::int64_t FileSerials = 2 * 100 * std::int64_t(StoredPools);

QString Number(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("010700000100000000008"), serial);
}

QByteArray File2018(int firstRange, int ranges)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<komunikat typ=\"NR_REC\">\n"
                     "<swiadczeniodawca nazwa=\"Przychodnia Zdrowie\" ulica=\"Długa\" nr-domu=\"1\" "
                     "miejscowosc=\"Łódź\" kod-poczt=\"90-001\" regon=\"123456785\">\n"
                     "<osoba_upr nr-prawa=\"1234567\" nazwisko=\"Kowalski\" imiona=\"Jan\">\n";
    for (int i = firstRange; i < firstRange + ranges; ++i) {
        const std::int64_t first = FileSerials + std::int64_t(i) * 100;
        xml += "<zakres_numerow nr-pocz=\"" + Number(first).toLatin1() + "\" nr-konc=\"" +
               Number(first + 99).toLatin1() + "\">\n";
        for (int r = 0; r < 5; ++r)
            xml += "<recepta nr=\"" + Number(first + r).toLatin1() + "\"/>\n";
        xml += "</zakres_numerow>\n";
    }
    xml += "</osoba_upr>\n</swiadczeniodawca>\n</komunikat>\n";
    return xml;
}

QByteArray FileOld(int runs)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>\n<recepty typ=\"L\">\n"
                     "<lekarz imie_nazw=\"Jan Kowalski\" pr_zawod=\"1234567\" pesel=\"70010112345\" il_rec=\"1\">\n";
    for (int run = 0; run < runs; ++run)
        for (int n = 0; n < NumbersPerRun; ++n)
            xml += "<n>" + Number(std::int64_t(run) * 100 + n).toLatin1() + "</n>\n";
    xml += "</lekarz>\n</recepty>\n";
    return xml;
}

// The generated files, written once into a temporary folder.
struct Data
{
    QTemporaryDir Dir;
    QString Path2018, PathOld, PathArchive, EntriesDir, PathSmallArchive;
    QString Paths2018[3]; // the first 2,500, 5,000 and 10,000 ranges of the 2018 file
    // Databases: the stored pools, and the same with the 2018 file's ranges stored too.
    QString Stored, StoredWithFile;
    QString StoredWithHalfFile; // every other range of the file stored; written on first use
    QByteArray Bytes2018, BytesOld;
    std::int64_t ArchiveBytes = 0;

    Data()
    {
        Path2018 = Dir.filePath("duzy_2018.xml");
        PathOld = Dir.filePath("duzy_stary.xml");
        PathArchive = Dir.filePath("pule.xmz");
        EntriesDir = Dir.filePath("wpisy");
        Bytes2018 = File2018(0, Ranges);
        BytesOld = FileOld(Ranges);
        Write(Path2018, Bytes2018);
        Write(PathOld, BytesOld);
        QDir().mkpath(EntriesDir);
        std::vector<std::pair<QString, QByteArray>> entries;
        const int perEntry = Ranges / ArchiveEntries;
        for (int e = 0; e < ArchiveEntries; ++e) {
            const QString name = QStringLiteral("pula_%1.xml").arg(e, 4, 10, QLatin1Char('0'));
            entries.emplace_back(name, File2018(e * perEntry, perEntry));
            Write(EntriesDir + "/" + name, entries.back().second);
            ArchiveBytes += entries.back().second.size();
        }
        importtest::WriteZip(PathArchive, entries);
        PathSmallArchive = Dir.filePath("male.xmz");
        entries.clear();
        const int perSmallEntry = Ranges / SmallArchiveEntries;
        for (int e = 0; e < SmallArchiveEntries; ++e)
            entries.emplace_back(QStringLiteral("pula_%1.xml").arg(e, 3, 10, QLatin1Char('0')),
                                 File2018(e * perSmallEntry, perSmallEntry));
        importtest::WriteZip(PathSmallArchive, entries);
        for (int i = 0; i < 3; ++i) {
            Paths2018[i] = Dir.filePath(QStringLiteral("czesc_%1.xml").arg(i));
            Write(Paths2018[i], File2018(0, RelistedRanges(i)));
        }
        Stored = Dir.filePath("pule.add");
        StoredWithFile = Dir.filePath("pule_i_plik.add");
        WriteDatabase(Stored, 0);
        WriteDatabase(StoredWithFile, 1);
    }

    static int RelistedRanges(int i) { return Ranges / 4 << i; }

    // 100,000 pools of one profile, and every fileStep-th range of the 2018 file (none for 0).
    static void WriteDatabase(const QString &path, int fileStep)
    {
        ShutdownDatabase();
        SetDatabaseFile(path);
        TSqlConnection &db = Connection();
        db.Open();
        db.StartTransaction();
        db.Exec(QStringLiteral("INSERT INTO data_203 (id, idUstaw, akronim) VALUES (1, 1, 'Przychodnia')"));
        db.Exec(QStringLiteral("INSERT INTO data_202 (id, idSwiadcz, idUstaw, nazwa) VALUES (1, 1, 1, 'Lekarz')"));
        const auto store = [&](std::int64_t first) {
            db.Exec(QStringLiteral("INSERT INTO data_201 (idProfil, start, stop, timeImport, printed, rodzaj) "
                                   "VALUES (1, ?, ?, '2024-01-01 10:00:00', 0, 5)"),
                    {Number(first), Number(first + 99)});
        };
        for (int i = 0; i < StoredPools; ++i)
            store(std::int64_t(i) * 200);
        for (int i = 0; fileStep > 0 && i < Ranges; i += fileStep)
            store(FileSerials + std::int64_t(i) * 100);
        db.Commit();
        UpgradeDatabase(); // as the program does when it starts
        ShutdownDatabase();
    }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            std::abort();
    }
};

const Data &TheData()
{
    static const Data data;
    return data;
}

const QString &HalfStoredDatabase()
{
    static const QString path = [] {
        const QString file = TheData().Dir.filePath("pule_i_pol_pliku.add");
        Data::WriteDatabase(file, 2);
        return file;
    }();
    return path;
}

void BareParse(const QByteArray &bytes)
{
    xmlDoc *doc = xmlReadMemory(bytes.constData(), static_cast<int>(bytes.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!doc)
        std::abort();
    xmlFreeDoc(doc);
}

void Xmllint(const QString &arguments)
{
    const QByteArray command = "xmllint --noout " + arguments.toLocal8Bit();
    if (std::system(command.constData()) != 0)
        std::abort();
}

template <class Iterator, class Info> int ReadAllRanges(Iterator &reader)
{
    QString start, stop;
    Info info;
    int count = 0;
    while (reader.Next(start, stop, info))
        ++count;
    return count;
}

void Report(benchmark::State &state, std::int64_t bytes)
{
    state.SetItemsProcessed(state.iterations() * Ranges);
    state.SetBytesProcessed(state.iterations() * bytes);
}

void Reader2018File(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state) {
        TXMZIterator2018 reader(data.Path2018);
        if (ReadAllRanges<TXMZIterator2018, TXMZInfo2018>(reader) != Ranges)
            std::abort();
    }
    Report(state, data.Bytes2018.size());
}

void BareParse2018File(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state)
        BareParse(data.Bytes2018);
    Report(state, data.Bytes2018.size());
}

void Xmllint2018File(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state)
        Xmllint(data.Path2018);
    Report(state, data.Bytes2018.size());
}

void ReaderOldFile(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state) {
        TXMZIterator reader(data.PathOld);
        if (ReadAllRanges<TXMZIterator, TXMZInfo>(reader) != Ranges)
            std::abort();
    }
    Report(state, data.BytesOld.size());
}

void BareParseOldFile(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state)
        BareParse(data.BytesOld);
    Report(state, data.BytesOld.size());
}

void XmllintOldFile(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state)
        Xmllint(data.PathOld);
    Report(state, data.BytesOld.size());
}

void ReaderArchive(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state) {
        TZipFile zip(data.PathArchive);
        int count = 0;
        for (const QString &name : zip.FileList()) {
            TXMZIterator2018 reader(zip.ReadEntry(name), name);
            count += ReadAllRanges<TXMZIterator2018, TXMZInfo2018>(reader);
        }
        if (count != Ranges)
            std::abort();
    }
    Report(state, data.ArchiveBytes);
}

void BareParseArchive(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state) {
        TZipArchive archive(data.PathArchive);
        for (std::int64_t i = 0; i < archive.EntryCount(); ++i)
            BareParse(archive.ReadEntry(i));
    }
    Report(state, data.ArchiveBytes);
}

void XmllintArchiveEntries(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state)
        Xmllint(data.EntriesDir + "/*.xml");
    Report(state, data.ArchiveBytes);
}

// A copy of one of the generated databases in a temporary folder, open.
class BenchDatabase
{
public:
    explicit BenchDatabase(const QString &from)
    {
        ShutdownDatabase();
        const QString path = m_dir.filePath(QString::fromLatin1(DatabaseFileName));
        if (!QFile::copy(from, path))
            std::abort();
        SetDatabaseFile(path);
        Connection().Open();
    }
    ~BenchDatabase() { ShutdownDatabase(); }

private:
    QTemporaryDir m_dir;
};

// Lists the file, every range new.
void ListFile2018(benchmark::State &state)
{
    const Data &data = TheData();
    BenchDatabase db(data.Stored);
    for (auto _ : state) {
        TPoolImport import;
        if (import.ReadFile(data.Path2018) != TPoolFileKind::Format2018 || import.Rows.size() != Ranges ||
            import.SelectedCount() != Ranges)
            std::abort();
    }
    Report(state, data.Bytes2018.size());
}

// Lists the file and stores all its ranges, in a copy of the database made beforehand.
void ListAndImportFile2018(benchmark::State &state)
{
    const Data &data = TheData();
    for (auto _ : state) {
        state.PauseTiming();
        auto db = std::make_unique<BenchDatabase>(data.Stored);
        state.ResumeTiming();
        TPoolImport import;
        import.ReadFile(data.Path2018);
        if (import.ImportSelected(false).Pools != Ranges)
            std::abort();
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    Report(state, data.Bytes2018.size());
}

// Lists the first ranges of the file again, every one of them stored.
void RelistFile2018(benchmark::State &state)
{
    const Data &data = TheData();
    const int part = static_cast<int>(state.range(0));
    const int ranges = Data::RelistedRanges(part);
    BenchDatabase db(data.StoredWithFile);
    for (auto _ : state) {
        TPoolImport import;
        import.ReadFile(data.Paths2018[part]);
        if (import.Rows.size() != std::size_t(ranges) || import.SelectedCount() != 0)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * ranges);
    state.SetLabel(std::to_string(ranges) + " ranges");
}

// Lists an archive of 100 entries of 100 new ranges each.
void ListArchive100(benchmark::State &state)
{
    const Data &data = TheData();
    BenchDatabase db(data.Stored);
    for (auto _ : state) {
        TPoolImport import;
        import.ReadArchive(data.PathSmallArchive);
        if (import.Rows.size() != Ranges || import.SelectedCount() != Ranges)
            std::abort();
    }
    state.SetItemsProcessed(state.iterations() * Ranges);
}

// The import window opened on the 2018 file: read, listed, the chosen rows selected, shown and
// painted once; closed outside the time.
void ListWindow(benchmark::State &state, const QString &database, int chosen)
{
    const Data &data = TheData();
    BenchDatabase db(database);
    for (auto _ : state) {
        auto form = std::make_unique<TFormPulaImportXml>(nullptr, data.Path2018);
        form->show();
        QCoreApplication::processEvents();
        if (form->Import().Rows.size() != Ranges || form->Import().SelectedCount() != chosen)
            std::abort();
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Ranges);
}

void ListWindowFile2018(benchmark::State &state)
{
    ListWindow(state, TheData().Stored, Ranges);
}

void RelistWindowFile2018(benchmark::State &state)
{
    ListWindow(state, TheData().StoredWithFile, 0);
}

void ListWindowHalfStored2018(benchmark::State &state)
{
    ListWindow(state, HalfStoredDatabase(), Ranges / 2);
}

} // namespace

BENCHMARK(Reader2018File)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParse2018File)->Unit(benchmark::kMillisecond);
BENCHMARK(ListFile2018)->Unit(benchmark::kMillisecond);
BENCHMARK(ListAndImportFile2018)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(RelistFile2018)->Unit(benchmark::kMillisecond)->DenseRange(0, 2);
BENCHMARK(ListArchive100)->Unit(benchmark::kMillisecond);
BENCHMARK(ListWindowFile2018)->Unit(benchmark::kMillisecond);
BENCHMARK(RelistWindowFile2018)->Unit(benchmark::kMillisecond);
BENCHMARK(ListWindowHalfStored2018)->Unit(benchmark::kMillisecond);
BENCHMARK(Xmllint2018File)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReaderOldFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParseOldFile)->Unit(benchmark::kMillisecond);
BENCHMARK(XmllintOldFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(ReaderArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(BareParseArchive)->Unit(benchmark::kMillisecond);
BENCHMARK(XmllintArchiveEntries)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    return RunWidgetBenchmarks(argc, argv);
}
