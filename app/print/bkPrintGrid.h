#pragma once

// The print grid: the unprinted pools of all profiles, one row per pool, each with the
// settings that decide how it is numbered on the sheets (stack switch, stack height, the
// sheet positions it is printed on) and whether it is selected for printing. TPrintGrid holds
// the rows and their rules; TPrintGridModel shows them in a table view.

#include "engine/numbers/bkNumbering.h"

#include <QAbstractTableModel>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class TDataSet;
class TField;
class TLocalTimes;

// One unprinted pool and its print settings.
struct TPrintGridRow
{
    // The pool's id: rows, kept settings, selection and marking go by it.
    qint64 Id = 0;
    QString Profil;
    QString Swiadcz;
    QString Start;
    QString Stop;
    QString TimeImport;
    QString Opis;
    qint64 IdProfil = 0;
    qint64 IdSwiadcz = 0;
    // Why the pool cannot be printed: its ends fail the check a new pool passes (ValidatePoolRange: check digits,
    // order, one series, at most a run's count of numbers), its import time cannot be read, or its profile or that
    // profile's provider is gone. Such a row is shown flagged with this text, has no stack and
    // is never selected. Empty for a pool that prints.
    QString Flag;
    bool Flagged() const { return !Flag.isEmpty(); }
    std::int64_t Count = 0; // numbers from Start to Stop

    bool StosOn = true; // numbered in stacks of Stos sheets
    int Stos = 0;       // sheets per stack
    QString ListaPol;   // stored position list; empty: all positions
    bool Selected = false;
};

// Sheets and title sheets of the selection.
struct TSheetTotals
{
    int Sheets = 0;
    int TitleSheets = 0;
    // Both together; a total past 32 bits raises ERangeError.
    int Total() const { return CheckedSheetCount(std::int64_t(Sheets) + TitleSheets); }
};

// The pool's numbers over positions, rounded up; 0 for fewer than one position.
int SheetsForPool(const QString &start, const QString &stop, int positions);
int SheetsForCount(std::int64_t count, int positions);
// The import time as the grid shows it, "yyyy-MM-dd hh:mm:ss"; empty for none.
QString ImportTimeText(const QDateTime &time);
// The same of a stored import time, read as a data set's date-time field reads it.
QString ImportTimeText(const TField &stored, TLocalTimes &times);
// "25+3", or "25" without title sheets.
QString TotalsText(const TSheetTotals &totals);
// "liczba wybranych do druku pul: 2/5".
QString SelectionText(int selected, int rows);

class TPrintGrid
{
public:
    // Reads the rows of an unprinted-pools query (TPula::QueryUnprinted). A pool already
    // listed keeps its stack switch, stack height, position list and selection; a new one
    // starts with the switch on, all positions and the stack of all its sheets at perSheet.
    // The grid itself is left as it was: ReadRows may raise, SetRows cannot.
    std::vector<TPrintGridRow> ReadRows(TDataSet &query, int perSheet) const;
    void SetRows(std::vector<TPrintGridRow> rows) noexcept { m_rows = std::move(rows); }
    // ReadRows, then SetRows.
    void Load(TDataSet &query, int perSheet);

    int RowCount() const { return int(m_rows.size()); }
    const TPrintGridRow &Row(int row) const { return m_rows.at(std::size_t(row)); }
    const std::vector<TPrintGridRow> &Rows() const { return m_rows; }
    // The row of a pool id, or -1.
    int FindRow(qint64 id) const;

    // The stored list without positions above perSheet, or all positions when that leaves none.
    static QString EffectiveList(const QString &listaPol, int perSheet);
    // Sheets of a row over the positions of its effective list; 0 for a flagged row.
    int RowSheets(int row, int perSheet) const;

    // Every row: the stack of all its sheets at perSheet and all positions.
    void ResetStacks(int perSheet);
    // Selects or deselects a row; false (nothing changes) for a flagged row.
    bool ToggleSelected(int row);
    // Switches the stack off (height 0), or on with the sheets of the row's positions; nothing
    // for a flagged row.
    void ToggleStack(int row, int perSheet);
    // What the stack and position dialog chose; the height only counts with the switch on.
    // Nothing for a flagged row.
    void SetStackAndList(int row, int stack, const QString &listaPol);
    void ClearSelection();

    int SelectedCount() const;
    // The selected rows in grid order.
    std::vector<int> SelectedRows() const;

    // The pools one row shows in the preview: its range shared by its positions (stacks not
    // applied); random sample numbers on every position when there is no usable row.
    std::unique_ptr<TNumerator> NumeratorForRow(int row, int perSheet) const;
    // The selected pools dealt over the positions: stacks as pads per position, otherwise
    // one range shared by the row's positions. printedIds receives the pools that get at
    // least one position (the pools a run of it prints). Scheme, profile and provider rows
    // are loaded once per pool.
    std::unique_ptr<TNumerator> NumeratorForSelection(int perSheet, std::vector<qint64> *printedIds = nullptr) const;
    // Sheets, title sheets and waste of a run of the selection numbered per position: what
    // the statistics of NumeratorForSelection give, counted from the pools' sizes, stacks and
    // positions without dealing them (TPositionSheets); no record is loaded.
    TSheetStatistics SelectionStatistics(int perSheet, bool titleSheets) const;
    // The sheets of the selection: per position as SelectionStatistics counts them,
    // sequentially per pool and its stacks (title sheets one per stack).
    TSheetTotals CountTotalSheets(bool perPosition, bool titleSheets, int perSheet) const;

private:
    std::vector<TPrintGridRow> m_rows;
};

// The grid's columns.
enum TPrintGridColumn {
    colWybor,
    colIle,
    colStosOn,
    colStos,
    colArkusze,
    colProfil,
    colSwiadcz,
    colStart,
    colStop,
    colOpis,
    colTimeImport,
    colListaPol,
    colCount
};

// One column of the grid: its position, title and usual width in pixels.
struct TPrintGridColumnRow
{
    TPrintGridColumn Column;
    const char16_t *Title;
    int Width;
};

// The grid's columns in their order: each row names its position, and a column is one row.
inline constexpr TPrintGridColumnRow kPrintGridColumns[] = {
    {colWybor, u"wybór", 34},
    {colIle, u"liczba recept", 40},
    {colStosOn, u"włącz", 44},
    {colStos, u"liczba", 50},
    {colArkusze, u"liczba arkuszy", 40},
    {colProfil, u"profil lekarza/pielęgniarki", 105},
    {colSwiadcz, u"świadczeniodawca", 105},
    {colStart, u"nr początkowy", 130},
    {colStop, u"nr końcowy", 130},
    {colOpis, u"opis", 100},
    {colTimeImport, u"data wczytania", 110},
    {colListaPol, u"wydruk na polach ...", 150},
};

// Every column has its row, at its position, with a title and a width.
constexpr bool PrintGridColumnsInOrder()
{
    for (std::size_t i = 0; i < std::size(kPrintGridColumns); ++i) {
        const TPrintGridColumnRow &row = kPrintGridColumns[i];
        if (std::size_t(row.Column) != i || row.Title == nullptr || row.Title[0] == u'\0' || row.Width <= 0)
            return false;
    }
    return true;
}
static_assert(std::size(kPrintGridColumns) == colCount, "one row of kPrintGridColumns for each column");
static_assert(PrintGridColumnsInOrder(), "row i of kPrintGridColumns is column i, with its title and width");

// The column of the query a title click sorts by; empty for computed columns.
QString SortColumnName(int column);

// The table of the grid, reading the rows and the present count per sheet.
class TPrintGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    TPrintGridModel(TPrintGrid &grid, std::function<int()> perSheet, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Loads the grid from the query (TPrintGrid::Load) inside a reset of the model. The rows
    // are read before the reset begins: an error while reading leaves grid and views as they
    // were, never a view inside an unfinished reset.
    void Load(TDataSet &query, int perSheet);
    // The rows changed in their values.
    void RowsChanged();
    // No rows at all.
    void Clear();

private:
    TPrintGrid &m_grid;
    std::function<int()> m_perSheet;
};
