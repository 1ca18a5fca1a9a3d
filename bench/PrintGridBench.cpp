// The print page's grid and totals with 100,000 stored pools.
//
// Generated data, in a database file of its own: 50 providers, 500 profiles and 100,000 pools,
// dealt over the profiles in turn, imported on 100 days. The first 100 pools hold 10,000
// numbers each, the others 100. Either the first 1,000 pools are unprinted (the rest
// printed) or all 100,000 are; `unprinted` names which.
//
// Measured:
// - `ForwardOnlyRead`: the grid's statement (TPula::QueryUnprinted's text) read through a
//   forward-only QSqlQuery, every value of every row taken out: the floor a grid that
//   shows all its rows can reach. `...SqliteApi`: the same read through the sqlite3 C API.
// - `PageShown`: the print page shown as the main window shows it (`PageShown`: printers and
//   papers listed, the grid loaded, the preview measured and laid out, the totals and the note
//   on the printable area), then the whole page painted once: what one frame must hold.
// - `PageShowsGrid`: the print page loading its grid (`TPageWydrukSeryjny::LoadPrintGrid`:
//   the rows read, columns sized, current row set, selection count and totals shown), then
//   the grid painted once.
// - `PageSortsByProfile`: a click on the profile column's title (ascending and descending in
//   turn: the grid read again in that order), then the grid painted; against
//   `ForwardOnlyReadByProfile`, the same read sorted by the profile's name.
// - `PageReloadsWithSelection`: the reload after a print or an import, 100 pools selected
//   with their settings kept.
// - `SelectionClick`: one click on the selection box of a pool of 10,000 numbers while 100
//   such pools are selected, each in stacks of one sheet (10,000 stacks a pool), four blanks
//   a sheet, numbering per position: the grid's row changed and the totals counted again
//   (`fast` 1) or through the distributor of the selection (`fast` 0, how the totals were
//   counted before); with and without title sheets.

#include "app/print/bkPageWydrukSeryjny.h"
#include "app/print/bkPrintGridView.h"
#include "bench/BenchSupport.h"
#include "engine/numbers/bkGlobals.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkPula.h"
#include "platform/settings/IniFile.h"
#include "platform/sql/SqlQuery.h"

#include <QApplication>
#include <QImage>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <utility>

namespace {

constexpr int Pools = 100000;
constexpr int LargePools = 100;
constexpr std::int64_t LargePoolSize = 10000;
constexpr int Profiles = 500;
constexpr int Providers = 50;
constexpr std::int64_t PoolSize = 100;

QString Number(std::int64_t serial)
{
    return BuildRecipeNumber(QStringLiteral("010700000100000000008"), serial);
}

// The first serial of stored pool i and its size; a gap follows each pool.
std::int64_t PoolStart(int i)
{
    if (i < LargePools)
        return 1000 + std::int64_t(i) * 2 * LargePoolSize;
    return 1000 + LargePools * 2 * LargePoolSize + std::int64_t(i - LargePools) * 2 * PoolSize;
}

std::int64_t PoolLength(int i)
{
    return i < LargePools ? LargePoolSize : PoolSize;
}

struct Data
{
    QTemporaryDir Dir;
    IniFileRedirect Ini{Dir.filePath(QStringLiteral("bralkorpro.ini"))};
    int Unprinted = Pools;

    Data()
    {
        SetDatabaseFile(Dir.filePath(QString::fromLatin1(DatabaseFileName)));
        TSqlConnection &db = Connection();
        db.Open();
        db.StartTransaction();
        AddProvidersAndProfiles(db, Providers, Profiles);
        for (int i = 0; i < Pools; ++i) {
            const QString imported = QStringLiteral("2024-%1-%2 10:%3:00")
                                         .arg(1 + i / 10000 % 12, 2, 10, QLatin1Char('0'))
                                         .arg(1 + i / 1000 % 10, 2, 10, QLatin1Char('0'))
                                         .arg(i % 60, 2, 10, QLatin1Char('0'));
            db.Exec(QStringLiteral("INSERT INTO data_201 (idProfil, start, stop, timeImport, printed, rodzaj, opis) "
                                   "VALUES (?, ?, ?, ?, 0, 5, ?)"),
                    {1 + i % Profiles, Number(PoolStart(i)), Number(PoolStart(i) + PoolLength(i) - 1), imported,
                     QStringLiteral("dostawa %1").arg(i / 1000)});
        }
        db.Commit();
    }
    ~Data() { ShutdownDatabase(); }

    // The first `unprinted` pools unprinted, the others printed.
    void SetUnprinted(int unprinted)
    {
        if (unprinted == Unprinted)
            return;
        Connection().Exec(QStringLiteral("UPDATE data_201 SET printed = (id > ?)"), {unprinted});
        Unprinted = unprinted;
    }
};

Data &Database(int unprinted)
{
    static Data data;
    data.SetUnprinted(unprinted);
    return data;
}

QString GridSql(const QString &order)
{
    return TPula::Instance().QueryUnprinted(order)->SqlText();
}

void ForwardOnly(benchmark::State &state, const QString &order)
{
    const int unprinted = int(state.range(0));
    Database(unprinted);
    const QString sql = GridSql(order);
    ReadForwardOnly(state, sql, unprinted);
}

void ForwardOnlyRead(benchmark::State &state)
{
    ForwardOnly(state, QString());
}

void ForwardOnlyReadByProfile(benchmark::State &state)
{
    ForwardOnly(state, QStringLiteral("profil ASC"));
}

// The same statement through the sqlite3 C API.
void ForwardOnlyReadSqliteApi(benchmark::State &state)
{
    const int unprinted = int(state.range(0));
    Database(unprinted);
    ReadForwardOnlySqliteApi(state, GridSql(QString()), unprinted);
}

// The page in a window of the usual size, its grid shown.
struct Page
{
    TQuietShell Shell;
    TPageWydrukSeryjny Widget{Shell};
    QTableView *Grid = nullptr;
    QImage Image;

    Page()
    {
        Widget.resize(1200, 800);
        Widget.show();
        Grid = Widget.findChild<QTableView *>(QStringLiteral("GSpecPula"));
        Image = QImage(Grid->size(), QImage::Format_RGB32);
    }
    void Paint() { Grid->render(&Image); }
};

void PageShown(benchmark::State &state)
{
    const int unprinted = int(state.range(0));
    Database(unprinted);
    Page page;
    page.Widget.CreatePreview();
    QImage whole(page.Widget.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        page.Widget.PageShown();
        page.Widget.render(&whole);
    }
    if (page.Widget.Grid().RowCount() != unprinted)
        state.SkipWithError("wrong count");
}

void PageShowsGrid(benchmark::State &state)
{
    const int unprinted = int(state.range(0));
    Database(unprinted);
    Page page;
    for (auto _ : state)
        page.Widget.LoadPrintGrid();
    if (page.Widget.Grid().RowCount() != unprinted)
        state.SkipWithError("wrong count");
}

// One paint of the grid as loaded: the rows in view, whatever the number of rows.
void PagePaintsGrid(benchmark::State &state)
{
    Database(int(state.range(0)));
    Page page;
    page.Widget.LoadPrintGrid();
    for (auto _ : state)
        page.Paint();
}

void PageSortsByProfile(benchmark::State &state)
{
    const int unprinted = int(state.range(0));
    Database(unprinted);
    Page page;
    for (auto _ : state)
        page.Widget.GSpecPulaTitleClick(colProfil);
    if (page.Widget.Grid().RowCount() != unprinted)
        state.SkipWithError("wrong count");
}

void PageReloadsWithSelection(benchmark::State &state)
{
    const int unprinted = int(state.range(0));
    Database(unprinted);
    Page page;
    page.Widget.LoadPrintGrid();
    for (int row = 0; row < LargePools; ++row)
        page.Widget.GSpecPulaCellClick(row * 7, colWybor);
    for (auto _ : state)
        page.Widget.LoadPrintGrid();
    if (page.Widget.Grid().SelectedCount() != LargePools)
        state.SkipWithError("the selection was not kept");
}

// A click on the selection box of a pool: the row changed, the selection count and the totals.
void SelectionClick(benchmark::State &state)
{
    const bool fast = state.range(0) != 0;
    const bool titles = state.range(1) != 0;
    constexpr int perSheet = 4;
    Database(Pools);
    QTableView view;
    view.resize(800, 400);
    TPrintGridView gridView(&view, [] { return perSheet; });
    gridView.Load(perSheet);
    TPrintGrid &grid = gridView.Grid();
    for (int row = 0; row < grid.RowCount(); ++row) {
        if (grid.Row(row).Count == LargePoolSize) {
            grid.SetStackAndList(row, 1, QString());
            grid.ToggleSelected(row);
        }
    }
    if (grid.SelectedCount() != LargePools)
        state.SkipWithError("wrong selection");
    const int clicked = grid.SelectedRows().front();
    int sheets = 0;
    for (auto _ : state) {
        grid.ToggleSelected(clicked);
        gridView.Model().RowsChanged();
        benchmark::DoNotOptimize(SelectionText(grid.SelectedCount(), grid.RowCount()));
        if (fast) {
            sheets = grid.CountTotalSheets(true, titles, perSheet).Total();
        } else {
            const TSheetStatistics statistics = grid.NumeratorForSelection(perSheet)->SheetStatistics(titles);
            sheets = statistics.Sheets + statistics.TitleSheets;
        }
    }
    state.counters["sheets"] = sheets;
}
BENCHMARK(SelectionClick)->ArgNames({"fast", "titles"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);

// The grid's benchmarks, those of 1,000 unprinted pools first, then those of all: the
// benchmarks compared run one after the other on the same stored pools.
void RegisterGridBenchmarks()
{
    const std::pair<const char *, void (*)(benchmark::State &)> benchmarks[] = {
        {"ForwardOnlyRead", ForwardOnlyRead},
        {"ForwardOnlyReadSqliteApi", ForwardOnlyReadSqliteApi},
        {"PageShown", PageShown},
        {"PageShowsGrid", PageShowsGrid},
        {"PageReloadsWithSelection", PageReloadsWithSelection},
        {"ForwardOnlyReadByProfile", ForwardOnlyReadByProfile},
        {"PageSortsByProfile", PageSortsByProfile},
        {"PagePaintsGrid", PagePaintsGrid}};
    for (const int unprinted : {1000, Pools}) {
        for (const auto &[name, run] : benchmarks)
            benchmark::RegisterBenchmark(name, run)
                ->ArgName("unprinted")
                ->Arg(unprinted)
                ->Unit(benchmark::kMillisecond);
    }
}

// The offscreen platform's note on every window shown is left out of the figures.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%d: %s\n", int(type), qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(QuietOffscreenNotes);
    QApplication app(argc, argv);
    RegisterGridBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
