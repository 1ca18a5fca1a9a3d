// Printing and previewing sheets.
//
// Whole runs: a print run of 100, 1,000 and 10,000 A4 sheets into a PDF file at 600 dpi,
// four blanks of 99 x 148 mm to a sheet, each blank with its number as text and as a
// Code 128 barcode, the provider's REGON and the prescriber's right-to-practise number as
// Interleaved 2 of 5 barcodes. The run numbers per position: one pool shared by the four
// positions. Every run goes in a process of its own, so that its peak memory is its own.
//
// Preview: one repaint of the preview control (its paint handler drawing into an image)
// for a sheet of 4 blanks (99 x 148 mm) and of 8 blanks (99 x 74 mm), at the size the
// print page gives it and expanded over the page.
//
//   PrintBench                  the three runs, then the preview benchmarks
//   PrintBench --run <sheets> [file.pdf]   one run, one line of figures (the PDF kept as file.pdf)
//   PrintBench --benchmark_filter=Preview   the preview benchmarks alone

#include "engine/drawing/bkPreview.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/numbers/bkNumbering.h"
#include "engine/printing/bkPrinting.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"
#include "engine/records/bkUstawienia.h"
#include "platform/print/Printer.h"
#include "platform/settings/IniFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

QString Number(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("0100000010000000000000"), serial);
}

// A database in a temporary folder with one provider and one prescriber, whose settings
// scheme prints both barcodes besides the number's, and an ini file of its own.
class BenchData
{
public:
    BenchData() : m_ini(m_dir.filePath(QStringLiteral("bralkorpro.ini")))
    {
        SetDatabaseFile(m_dir.filePath(QString::fromLatin1(DatabaseFileName)));
        Connection().Open();

        TUstawienia &scheme = TUstawienia::Instance();
        scheme.Load(1);
        scheme.regonDrukuj = 2;
        scheme.nrPrawaDrukuj = 2;
        scheme.LinieCiecia = 2;
        scheme.Save();

        TSwiadcz provider;
        provider.SetId(0);
        provider.SetDefaults();
        provider.akronim = QStringLiteral("PRZYCHODNIA");
        provider.regon = QStringLiteral("123456785");
        provider.idUstaw = 1;
        provider.linia1 = QStringLiteral("Przychodnia Zdrowie sp. z o.o.");
        provider.linia2 = QStringLiteral("ul. Polna 1, 00-001 Warszawa");
        provider.linia3 = QStringLiteral("tel. 22 123 45 67");
        provider.Save();
        ProviderId = provider.GetId();

        TProfil profile;
        profile.SetId(0);
        profile.SetDefaults();
        profile.nazwa = QStringLiteral("dr Anna Nowak");
        profile.idSwiadcz = ProviderId;
        profile.idUstaw = 1;
        profile.daneId = QStringLiteral("lek. Anna Nowak");
        profile.daneId1 = QStringLiteral("pediatra, lekarz rodzinny");
        profile.daneId2 = QStringLiteral("1234567");
        profile.drDaneId = 1;
        profile.drDaneId1 = 1;
        profile.Save();
        ProfileId = profile.GetId();
    }
    ~BenchData() { ShutdownDatabase(); }

    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Numbers 1..count of the pool, shared by positions 1..positions.
    std::unique_ptr<TNumerator> SharedPool(int positions, std::int64_t count) const
    {
        auto numerator = std::make_unique<TNumerator>(positions);
        numerator->AddGenerator(TNumerator::FilterPositions(QString(), positions),
                                TNumGen::Create(Number(1), Number(count), ProfileId, ProviderId));
        return numerator;
    }

    qint64 ProviderId = 0;
    qint64 ProfileId = 0;

private:
    QTemporaryDir m_dir;
    IniFileRedirect m_ini;
};

// The process's peak resident memory in kB (VmHWM).
long PeakMemoryKB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

int RunPrint(int sheets, const QString &keepAs)
{
    BenchData data;
    RecipeHeight = 148;
    RecipeWidth = 99;
    const QString pdf = keepAs.isEmpty() ? data.FilePath(QStringLiteral("run.pdf")) : keepAs;
    auto printer = TPrinter::CreatePdf(pdf, 600);

    auto job = std::make_unique<TPrintingData>();
    job->Printer = printer.get();
    job->Numerator = data.SharedPool(4, std::int64_t(sheets) * 4);
    job->SheetCount = sheets;
    job->RecipeCount = 4;
    job->HAlign = 1;
    job->VAlign = 1;
    TPrintJobs jobs;
    jobs.push_back(std::move(job));

    const long before = PeakMemoryKB();
    QElapsedTimer timer;
    timer.start();
    TBKPrinting printing(std::move(jobs), {});
    printing.Print(1, sheets);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (printing.Failed()) {
        std::fprintf(stderr, "run failed: %s\n", qPrintable(printing.ErrorMessage()));
        return 1;
    }
    const qint64 bytes = QFileInfo(pdf).size();
    std::printf("%6d sheets: %7.2f s, %7.0f sheets/s, %8.0f blanks/s, PDF %6.1f MB, peak memory %6.1f MB "
                "(%.1f MB before the run)\n",
                sheets, seconds, sheets / seconds, 4 * sheets / seconds, bytes / 1048576.0, PeakMemoryKB() / 1024.0,
                before / 1024.0);
    return 0;
}

// One repaint of a preview showing `blanks` blanks (4 or 8) in an area of width x height pixels.
void PreviewRepaint(benchmark::State &state)
{
    const int blanks = int(state.range(0));
    const int width = int(state.range(1));
    const int height = int(state.range(2));
    BenchData data;
    RecipeHeight = blanks == 8 ? 74 : 148;
    RecipeWidth = 99;
    TBKPreview preview;
    preview.PlaceSheet(5, 15, width, height);
    preview.SetPageSize(TRect{0, 0, 210, 297});
    preview.SetPrintArea(TRect{5, 5, 205, 292});
    preview.SetLiczbaRecept(blanks);
    preview.SetNumerator(data.SharedPool(blanks, 1000));
    QImage image(preview.size(), QImage::Format_RGB32);
    for (auto _ : state)
        preview.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    if (int(preview.Positions().size()) != blanks)
        state.SkipWithError("the sheet does not hold the blanks");
    RecipeHeight = 210;
}
BENCHMARK(PreviewRepaint)
    ->ArgNames({"blanks", "width", "height"})
    ->Args({4, 300, 420})
    ->Args({8, 300, 420})
    ->Args({4, 800, 1120})
    ->Args({8, 800, 1120})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if ((argc == 3 || argc == 4) && QByteArray(argv[1]) == "--run")
        return RunPrint(QByteArray(argv[2]).toInt(), argc == 4 ? QString::fromLocal8Bit(argv[3]) : QString());

    // The whole runs, unless only some benchmarks are asked for.
    bool filtered = false;
    for (int i = 1; i < argc; ++i)
        filtered = filtered || QByteArray(argv[i]).startsWith("--benchmark_filter");
    for (const int sheets : {100, 1000, 10000}) {
        if (filtered)
            break;
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run"), QString::number(sheets)});
        run.waitForFinished(-1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
