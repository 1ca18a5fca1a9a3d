/*
 * Keeps the print grid's rows, which are pools read from a dataset, with each row's stack switch,
 * stack height, position list and selection, and derives sheet counts and numerators from them.
 * ReadRows merges a new reading with the rows shown, matching them by pool id, and flags every
 * pool that cannot be printed. A flagged row counts no sheets, ignores edits to its stack and
 * selection, and contributes nothing to a print. TPrintGridModel presents a TPrintGrid it does not
 * own, calling its perSheet function whenever a value needs it. It resets the view around each
 * replacement of the rows, and RowsChanged repaints after edits made in place.
 */
#include "app/print/bkPrintGrid.h"

#include "engine/numbers/bkGlobals.h"
#include "engine/numbers/bkPositionSheets.h"
#include "platform/rtl/DateFormat.h"
#include "platform/rtl/Exception.h"
#include "platform/sql/SqlDataSet.h"

#include <QBrush>
#include <QColor>

#include <algorithm>
#include <map>
#include <unordered_map>

int SheetsForCount(std::int64_t count, int positions)
{
    return CheckedSheetCount(StackCount(count, positions));
}

int SheetsForPool(const QString &start, const QString &stop, int positions)
{
    return SheetsForCount(RecipeCountInRange(start, stop), positions);
}

QString TotalsText(const TSheetTotals &totals)
{
    QString text = QString::number(totals.Sheets);
    // Written as "12+3": 12 sheets of numbers, plus 3 title sheets when there are any.
    if (totals.TitleSheets > 0)
        text += QStringLiteral("+") + QString::number(totals.TitleSheets);
    return text;
}

QString SelectionText(int selected, int rows)
{
    return QStringLiteral("liczba wybranych do druku pul: %1/%2").arg(selected).arg(rows);
}

QString ImportTimeText(const QDateTime &time)
{
    if (!time.isValid())
        return QString();
    const QDate date = time.date();
    const QTime clock = time.time();
    // The fixed buffer below holds exactly four year digits, so any other year is written by the
    // general formatter.
    if (date.year() < 1000 || date.year() > 9999)
        return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    // Written digit by digit: QDateTime::toString parses its format at every call.
    char16_t text[19];
    // Writes the digits from the last one back, padding with zeros: a value of 7 with 2 digits
    // becomes "07".
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    put(0, date.year(), 4);
    text[4] = u'-';
    put(5, date.month(), 2);
    text[7] = u'-';
    put(8, date.day(), 2);
    text[10] = u' ';
    put(11, clock.hour(), 2);
    text[13] = u':';
    put(14, clock.minute(), 2);
    text[16] = u':';
    put(17, clock.second(), 2);
    // 19 characters: four for the year, two each for the other five fields, and five separators.
    return QString(reinterpret_cast<const QChar *>(text), 19);
}

QString ImportTimeText(const TField &stored, TLocalTimes &times)
{
    // The stored text of an ordinary local time is what writing it out would give; a year
    // before 1000 is left to the general path.
    const QVariant value = stored.Value();
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (times.IsPlainStored(text) && text.front() != u'0')
            return text;
    }
    // Whatever AsDateTime raises for an unreadable value reaches the handler in ReadRows, which
    // flags the pool.
    return ImportTimeText(stored.AsDateTime());
}

namespace {

const char16_t SPoolWithoutProfile[] = u"pula bez profilu lub świadczeniodawcy - nie można jej drukować";
const char16_t SImportTimeUnreadable[] =
    u"nie można odczytać daty wczytania puli %1 - %2 (%3) - nie można jej drukować";

// The stack a row starts with: all its sheets at perSheet; none for a flagged row.
int FullStack(const TPrintGridRow &row, int perSheet)
{
    // A flagged row starts with an empty stack.
    return row.Flagged() ? 0 : SheetsForCount(row.Count, perSheet);
}

} // namespace

void TPrintGrid::Load(TDataSet &query, int perSheet)
{
    SetRows(ReadRows(query, perSheet));
}

std::vector<TPrintGridRow> TPrintGrid::ReadRows(TDataSet &query, int perSheet) const
{
    // The rows shown by pool: a pool listed again keeps its stack switch and height, positions
    // and selection, and shares the texts that did not change (so that replacing the rows
    // shown frees little).
    std::unordered_map<qint64, const TPrintGridRow *> shown;
    shown.reserve(m_rows.size());
    for (const TPrintGridRow &row : m_rows)
        shown.emplace(row.Id, &row);
    // Assigning the old text when the two are equal makes the new row share the old string's data,
    // so the old rows can be dropped cheaply.
    const auto share = [](QString &text, const QString &was) {
        if (text == was)
            text = was;
    };
    // The fields are handles on the current row: looked up once, read at every row.
    const TField id = query.FieldByName(QStringLiteral("id"));
    const TField profil = query.FieldByName(QStringLiteral("profil"));
    const TField swiadcz = query.FieldByName(QStringLiteral("swiadcz"));
    const TField start = query.FieldByName(QStringLiteral("start"));
    const TField stop = query.FieldByName(QStringLiteral("stop"));
    const TField timeImport = query.FieldByName(QStringLiteral("timeImport"));
    const TField opis = query.FieldByName(QStringLiteral("opis"));
    const TField profile = query.FieldByName(QStringLiteral("idprofil"));
    const TField provider = query.FieldByName(QStringLiteral("idswiadcz"));
    TLocalTimes times;
    std::vector<TPrintGridRow> rows;
    rows.reserve(m_rows.size());
    for (query.First(); !query.Eof(); query.Next()) {
        TPrintGridRow row;
        row.Profil = profil.AsString();
        row.Swiadcz = swiadcz.AsString();
        row.Start = start.AsString();
        row.Stop = stop.AsString();
        row.Opis = opis.AsString();
        // Read before the ids, so that a missing profile or provider is stored as id 0 and flagged
        // further down.
        const bool noProfile = profile.IsNull();
        const bool noProvider = provider.IsNull();
        row.Id = id.AsLargeInt();
        row.IdProfil = noProfile ? 0 : profile.AsLargeInt();
        row.IdSwiadcz = noProvider ? 0 : provider.AsLargeInt();
        // A range that yields a negative count is shown as 0 numbers.
        row.Count = std::max<std::int64_t>(RecipeCountInRange(row.Start, row.Stop), 0);
        // A pool that cannot be printed is listed all the same, flagged with the reason. Ends
        // the entry check refuses (check digits, order, series, size) would print other
        // numbers than they name, or none.
        row.Flag = StoredPoolRangeError(row.Start, row.Stop);
        try {
            row.TimeImport = ImportTimeText(timeImport, times);
        } catch (const std::exception &e) {
            // Shown as stored; marking the pool printed would fail on it.
            row.TimeImport = timeImport.AsString();
            if (!row.Flagged())
                row.Flag = QString::fromUtf16(SImportTimeUnreadable).arg(row.Start, row.Stop, ExceptionMessage(e));
        }
        if ((noProfile || noProvider) && !row.Flagged())
            row.Flag = QString::fromUtf16(SPoolWithoutProfile);
        const auto found = shown.find(row.Id);
        if (found != shown.end()) {
            const TPrintGridRow &was = *found->second;
            row.StosOn = was.StosOn;
            // A pool flagged in this reading loses the stack height and selection it had, even
            // though its switch and position list are kept.
            row.Stos = row.Flagged() ? 0 : was.Stos;
            row.ListaPol = was.ListaPol;
            row.Selected = was.Selected && !row.Flagged();
            share(row.Profil, was.Profil);
            share(row.Swiadcz, was.Swiadcz);
            share(row.Start, was.Start);
            share(row.Stop, was.Stop);
            share(row.TimeImport, was.TimeImport);
            share(row.Opis, was.Opis);
        } else {
            // A pool seen for the first time starts with stacking on and a stack of all its
            // sheets.
            row.StosOn = true;
            row.Stos = FullStack(row, perSheet);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// A linear search, which gives -1 when the pool is no longer listed.
int TPrintGrid::FindRow(qint64 id) const
{
    for (int i = 0; i < RowCount(); ++i) {
        if (m_rows[std::size_t(i)].Id == id)
            return i;
    }
    return -1;
}

QString TPrintGrid::EffectiveList(const QString &listaPol, int perSheet)
{
    // A list that names no position of the sheet is dealt over all positions.
    const QString positions = TNumerator::FilterPositions(listaPol, perSheet);
    // Filtering an empty list gives the list of all positions of the sheet.
    return positions.isEmpty() ? TNumerator::FilterPositions(QString(), perSheet) : positions;
}

int TPrintGrid::RowSheets(int row, int perSheet) const
{
    const TPrintGridRow &r = Row(row);
    if (r.Flagged())
        return 0;
    const QString positions = EffectiveList(r.ListaPol, perSheet);
    // Counts over the positions the row actually uses, not the whole sheet, so a pool dealt to
    // fewer positions needs more sheets.
    return SheetsForCount(r.Count, positions.isEmpty() ? 0 : TNumerator::CountPositions(positions));
}

// Stacks go back to full height and position lists are cleared. The stack switch and the selection
// are kept.
void TPrintGrid::ResetStacks(int perSheet)
{
    for (TPrintGridRow &row : m_rows) {
        row.Stos = FullStack(row, perSheet);
        row.ListaPol.clear();
    }
}

bool TPrintGrid::ToggleSelected(int row)
{
    TPrintGridRow &r = m_rows.at(std::size_t(row));
    // Returning false lets the caller know that nothing changed, so it can skip a repaint.
    if (r.Flagged())
        return false;
    r.Selected = !r.Selected;
    return true;
}

void TPrintGrid::ToggleStack(int row, int perSheet)
{
    TPrintGridRow &r = m_rows.at(std::size_t(row));
    if (r.Flagged())
        return;
    // Switching stacking on sets the height to every sheet the row needs with its current list,
    // and switching it off sets the height to 0.
    r.Stos = r.StosOn ? 0 : RowSheets(row, perSheet);
    r.StosOn = !r.StosOn;
}

void TPrintGrid::SetStackAndList(int row, int stack, const QString &listaPol)
{
    TPrintGridRow &r = m_rows.at(std::size_t(row));
    if (r.Flagged())
        return;
    // The height is kept only while stacking is on. The list is stored either way.
    if (r.StosOn)
        r.Stos = stack;
    r.ListaPol = listaPol;
}

void TPrintGrid::ClearSelection()
{
    for (TPrintGridRow &row : m_rows)
        row.Selected = false;
}

int TPrintGrid::SelectedCount() const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const TPrintGridRow &r) { return r.Selected; }));
}

std::vector<int> TPrintGrid::SelectedRows() const
{
    std::vector<int> rows;
    for (int i = 0; i < RowCount(); ++i) {
        if (m_rows[std::size_t(i)].Selected)
            rows.push_back(i);
    }
    return rows;
}

std::unique_ptr<TNumerator> TPrintGrid::NumeratorForRow(int row, int perSheet) const
{
    auto numerator = std::make_unique<TNumerator>(std::max(perSheet, 0));
    // A row that does not exist or is flagged still gives the preview random numbers over all
    // positions.
    if (row < 0 || row >= RowCount() || Row(row).Flagged()) {
        numerator->AddGenerator(EffectiveList(QString(), perSheet), TNumGen::CreateRandom());
        return numerator;
    }
    const TPrintGridRow &r = Row(row);
    // The records are read anew at every call.
    const TRecordIds ids = LoadRangeRecords(r.IdProfil, r.IdSwiadcz);
    numerator->AddGenerator(EffectiveList(r.ListaPol, perSheet),
                            std::make_unique<TNumGen>(r.Start, r.Stop, ids, TPoolInfo{r.Id, r.Opis}));
    return numerator;
}

std::unique_ptr<TNumerator> TPrintGrid::NumeratorForSelection(int perSheet, std::vector<qint64> *printedIds) const
{
    auto numerator = std::make_unique<TNumerator>(std::max(perSheet, 0));
    std::map<std::pair<qint64, qint64>, TRecordIds> loaded;
    for (const TPrintGridRow &r : m_rows) {
        if (!r.Selected || r.Flagged())
            continue;
        // Records are loaded once for each pair of profile and provider, and rows with the same
        // pair reuse them.
        auto found = loaded.find({r.IdProfil, r.IdSwiadcz});
        if (found == loaded.end())
            found = loaded.emplace(std::pair{r.IdProfil, r.IdSwiadcz}, LoadRangeRecords(r.IdProfil, r.IdSwiadcz)).first;
        const TRecordIds &ids = found->second;
        const QString positions = EffectiveList(r.ListaPol, perSheet);
        const TPoolInfo pool{r.Id, r.Opis};
        // A stacked row is split into stacks of Stos sheets, while an unstacked one becomes a
        // single generator.
        if (r.StosOn)
            numerator->SplitRange(positions, r.Start, r.Stop, r.Stos, ids, pool);
        else
            numerator->AddGenerator(positions, std::make_unique<TNumGen>(r.Start, r.Stop, ids, pool));
        // A pool is reported as printed only when it yields numbers: at least one blank per sheet,
        // a count above zero, and either stacking off or a stack of at least 1.
        if (printedIds && perSheet >= 1 && r.Count > 0 && (!r.StosOn || r.Stos >= 1))
            printedIds->push_back(r.Id);
    }
    return numerator;
}

TSheetStatistics TPrintGrid::SelectionStatistics(int perSheet, bool titleSheets) const
{
    // Rows are chosen as in NumeratorForSelection, so the statistics describe the same run.
    TPositionSheets run(std::max(perSheet, 0), titleSheets);
    for (const TPrintGridRow &r : m_rows) {
        if (!r.Selected || r.Flagged())
            continue;
        const QString positions = EffectiveList(r.ListaPol, perSheet);
        if (r.StosOn)
            run.SplitRange(positions, r.Start, r.Stop, r.Stos);
        else
            run.AddRange(positions, r.Start, r.Stop);
    }
    return run.Statistics();
}

TSheetTotals TPrintGrid::CountTotalSheets(bool perPosition, bool titleSheets, int perSheet) const
{
    TSheetTotals totals;
    if (perPosition) {
        const TSheetStatistics statistics = SelectionStatistics(perSheet, titleSheets);
        totals.Sheets = statistics.Sheets;
        totals.TitleSheets = statistics.TitleSheets;
        return totals;
    }
    std::int64_t sheets = 0;
    std::int64_t titles = 0;
    for (const TPrintGridRow &r : m_rows) {
        if (!r.Selected || r.Flagged())
            continue;
        const int poolSheets = SheetsForCount(r.Count, perSheet);
        sheets += poolSheets;
        const int height = r.StosOn ? r.Stos : poolSheets;
        // Title sheets are counted per stack. With stacking off, the whole pool is one stack.
        if (titleSheets)
            titles += StackCount(poolSheets, height);
    }
    totals.Sheets = CheckedSheetCount(sheets);
    totals.TitleSheets = CheckedSheetCount(titles);
    return totals;
}

QString SortColumnName(int column)
{
    switch (column) {
    case colProfil:
        return QStringLiteral("profil");
    case colSwiadcz:
        return QStringLiteral("swiadcz");
    case colStart:
        return QStringLiteral("start");
    case colStop:
        return QStringLiteral("stop");
    case colOpis:
        return QStringLiteral("opis");
    case colTimeImport:
        return QStringLiteral("timeImport");
    default:
        // Columns that cannot be sorted on give an empty name.
        return QString();
    }
}

TPrintGridModel::TPrintGridModel(TPrintGrid &grid, std::function<int()> perSheet, QObject *parent)
    : QAbstractTableModel(parent), m_grid(grid), m_perSheet(std::move(perSheet))
{
}

int TPrintGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.RowCount();
}

int TPrintGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : colCount;
}

QVariant TPrintGridModel::data(const QModelIndex &index, int role) const
{
    // Guards against a view asking for a row that the latest rows no longer have.
    if (!index.isValid() || index.row() >= m_grid.RowCount())
        return {};
    const TPrintGridRow &r = m_grid.Row(index.row());
    const int column = index.column();
    if (role == Qt::DisplayRole) {
        switch (column) {
        case colWybor:
            return r.Flagged() ? QStringLiteral("!") : QString();
        case colIle:
            return QString::number(r.Count);
        case colStos:
            return r.StosOn && !r.Flagged() ? QString::number(r.Stos) : QStringLiteral("-");
        case colArkusze:
            // perSheet is asked again at each paint, so the sheet count follows the current
            // arrangement without a reset.
            return r.Flagged() ? QStringLiteral("-") : QString::number(m_grid.RowSheets(index.row(), m_perSheet()));
        case colProfil:
            return r.Profil;
        case colSwiadcz:
            return r.Swiadcz;
        case colStart:
            return r.Start;
        case colStop:
            return r.Stop;
        case colOpis:
            return r.Opis;
        case colTimeImport:
            return r.TimeImport;
        case colListaPol:
            // An empty list is shown as all positions, because that is how the print deals it.
            return TPrintGrid::EffectiveList(r.ListaPol, m_perSheet());
        default:
            return {};
        }
    }
    if (role == Qt::CheckStateRole) {
        // A flagged row shows no check boxes, so it cannot be chosen or stacked from the view.
        if (r.Flagged())
            return {};
        if (column == colWybor)
            return r.Selected ? Qt::Checked : Qt::Unchecked;
        if (column == colStosOn)
            return r.StosOn ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    if (role == Qt::BackgroundRole) {
        if (r.Flagged())
            return QBrush(QColor(255, 205, 205));
        if (column == colStosOn || column == colStos || column == colListaPol)
            return QBrush(QColor(252, 252, 210));
        return {};
    }
    if (role == Qt::ToolTipRole && r.Flagged())
        return r.Flag;
    if (role == Qt::TextAlignmentRole && (column == colIle || column == colStos || column == colArkusze))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TPrintGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return section >= 0 && section < colCount ? QString::fromUtf16(kPrintGridColumns[section].Title) : QVariant();
    if (role == Qt::ToolTipRole && (section == colStosOn || section == colStos))
        return QStringLiteral("numeracja w stosie");
    if (role == Qt::BackgroundRole)
        return QBrush(QColor(250, 221, 204));
    return {};
}

void TPrintGridModel::Load(TDataSet &query, int perSheet)
{
    // The rows are read before the reset begins, so a read that throws leaves both the model and
    // the grid as they were.
    std::vector<TPrintGridRow> rows = m_grid.ReadRows(query, perSheet);
    beginResetModel();
    m_grid.SetRows(std::move(rows));
    endResetModel();
}

void TPrintGridModel::Clear()
{
    beginResetModel();
    m_grid.SetRows({});
    endResetModel();
}

void TPrintGridModel::RowsChanged()
{
    // Skipped for an empty grid, where the last row would be -1 and the index invalid.
    if (m_grid.RowCount() > 0)
        emit dataChanged(index(0, 0), index(m_grid.RowCount() - 1, colCount - 1));
}
