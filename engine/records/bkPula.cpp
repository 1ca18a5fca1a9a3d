#include "engine/records/bkPula.h"

#include "engine/records/bkDB.h"
#include "engine/records/bkRecordQueries.h"
#include "engine/util/vmStrProc.h"
#include "engine/util/vmUtil.h"
#include "platform/ui/DialogService.h"

#include <algorithm>

namespace {

const QString kTable = QStringLiteral("data_201");
const QString kProfilTable = QStringLiteral("data_202");
const QString kSwiadczTable = QStringLiteral("data_203");

const TColumn<TPula> kColumns[] = {
    {"idProfil", &TPula::idProfil},   {"start", &TPula::start},
    {"stop", &TPula::stop},           {"timeImport", &TPula::timeImport},
    {"timePrint", &TPula::timePrint}, {"lastPrinted", &TPula::lastPrinted},
    {"opis", &TPula::opis},           {"printed", &TPula::printed},
    {"rodzaj", &TPula::rodzaj},
};

// True when b belongs to the series of a: the same kind and constant part (for two 20-digit
// numbers exactly what SameRecipeSeries tells). The series of a number is recognised by the
// number it builds with serial 0.
bool OfOneSeries(const QString &a, int kindOfA, const QString &seriesOfA, const QString &b)
{
    return SameRecipeSeries(a, b) && RecipeNumberKind(b) == kindOfA && BuildRecipeNumber(b, 0) == seriesOfA;
}

// The stored pools that can share a number with a range of the series whose numbers begin
// with first. Numbers of one series sort by serial as text, so the database hands over only
// the pools that can overlap, in three parts, each over an index of its own:
// - the pools that start inside the range, from..past (index on start);
// - those that start before it (below below) and stop inside it or after it, within the
//   series (index on stop; read only when some pool of the series starts before the range, so
//   a range before all others, or after all of them, is answered at once);
// - those that start before it and stop in another series (stored before such pools were
//   refused; partial index on the pools whose stop may lie outside their start's series).
// Columns start and stop; the rows may hold pools of other series.
std::unique_ptr<TSqlQuery> OverlapCandidates(const QString &first, const QString &from, const QString &past,
                                             const QString &below)
{
    // A leading '+' keeps SQLite from taking the index on start for a part that reads the one on stop.
    const QString columns = QStringLiteral("select start, stop from ") + kTable + QStringLiteral(" where ");
    // The pools by stop are read only when a pool of the series starts before the new range:
    // SQLite keeps the left side of a cross join as the outer loop.
    const QString anyBefore = QStringLiteral("select start, stop from (select 1 from ") + kTable +
                              QStringLiteral(" where start collate binary >= :first and start collate binary < :below"
                                             " limit 1) cross join ") +
                              kTable + QStringLiteral(" where ");
    auto query = CreateQuery(columns +
                             QStringLiteral("start collate binary >= :from and start collate binary < :past"
                                            " and (stop collate binary >= :from or stop collate binary < :first)") +
                             QStringLiteral(" union all ") + anyBefore +
                             QStringLiteral("stop collate binary >= :from and stop collate binary < :end"
                                            " and +start collate binary >= :first and +start collate binary < :below") +
                             QStringLiteral(" union all ") + columns +
                             QStringLiteral("start collate binary >= :first and start collate binary < :below"
                                            " and (stop collate binary < :first or stop collate binary >= :end) and ") +
                             QLatin1String(PoolStopElsewhere));
    query->SetParam(QStringLiteral("first"), first);
    // ':' sorts right after the digits: below first + ':' lies every number of the series.
    query->SetParam(QStringLiteral("end"), first + QLatin1Char(':'));
    query->SetParam(QStringLiteral("from"), from);
    query->SetParam(QStringLiteral("past"), past);
    query->SetParam(QStringLiteral("below"), below);
    query->Open();
    return query;
}

// The keys of the range Start..Stop in the pool table's indexes: the leading digits of its
// series, of its first number, past its last one (below the key of s2 + ':' lies every number
// whose key is at most s2's), and below which the pools start before it (before its stop too,
// should Stop precede Start).
struct TRangeKeys
{
    QString first, from, past, below;
};

TRangeKeys RangeKeys(const QString &Start, const QString &Stop, int lead)
{
    TRangeKeys keys;
    keys.first = Start.left(lead);
    keys.from = RecipeSerialKey(Start, RecipeSerialPart(Start));
    keys.past = RecipeSerialKey(Start, RecipeSerialPart(Stop)) + QLatin1Char(':');
    keys.below = std::min(keys.from, keys.past);
    return keys;
}

// True when a stored pool of the series of Start shares a number with Start..Stop: the
// candidates compared by serial, each a pool of the series of Start only.
bool OverlapsStoredPool(const QString &Start, const QString &Stop)
{
    const int kind = RecipeNumberKind(Start);
    const int lead = RecipeSerialOffset(kind);
    if (lead == 0)
        return false; // no number: no series to share
    const QString series = BuildRecipeNumber(Start, 0);
    const std::int64_t s1 = RecipeSerialPart(Start);
    const std::int64_t s2 = RecipeSerialPart(Stop);
    const TRangeKeys keys = RangeKeys(Start, Stop, lead);
    auto query = OverlapCandidates(keys.first, keys.from, keys.past, keys.below);
    for (; !query->Eof(); query->Next()) {
        const QString rowStart = query->FieldByName(QStringLiteral("start")).AsString();
        if (!OfOneSeries(Start, kind, series, rowStart))
            continue;
        const std::int64_t r1 = RecipeSerialPart(rowStart);
        const std::int64_t r2 = RecipeSerialPart(query->FieldByName(QStringLiteral("stop")).AsString());
        if (r1 <= s2 && r2 >= s1)
            return true;
    }
    return false;
}

// The series of a number in a TPoolRangeSet: kind and constant part (empty for no number)...
QString SeriesKey(const QString &number, int kind)
{
    return QString::number(kind) + QLatin1Char(':') + BuildRecipeNumber(number, 0);
}

// ... and what SameRecipeSeries compares of two 20-digit numbers of that kind: "*" for a number
// of another length (of one series with any), empty for a 20-digit number that is of no
// series with another 20-digit one.
QString SeriesMark(const QString &number, int kind)
{
    if (number.size() != 20)
        return QStringLiteral("*");
    if (kind == 1)
        return number.left(11) + number[18];
    if (kind == 2)
        return number.left(9) + number[13];
    return {};
}

} // namespace

TPula &TPula::Instance()
{
    return SharedInstance<TPula>(TSharedRank::Pula);
}

TSqlTable &TPula::GetTable()
{
    return OpenTable(&CreatePulaTable);
}

QString TPula::GetTableName() const
{
    return kTable;
}

void TPula::LoadFields(TDataSet &dataSet)
{
    Id = dataSet.FieldByName(QStringLiteral("id")).AsLargeInt();
    LoadColumns(*this, kColumns, dataSet);
}

void TPula::StoreFields(TDataSet &dataSet)
{
    StoreColumns(*this, kColumns, dataSet);
}

void TPula::SetDefaults()
{
    start.clear();
    stop.clear();
    timeImport = QDateTime::currentDateTime();
    timePrint = QDateTime();
    lastPrinted.clear();
    opis.clear();
    printed = false;
    rodzaj = 5;
}

std::unique_ptr<TSqlQuery> TPula::QueryForProfile(qint64 IdProfil, qint64 AId, int Filter, const QString &Order)
{
    QString sql =
        QStringLiteral("select * from ") + kTable + QStringLiteral(" where idProfil=") + QString::number(IdProfil);
    if (Filter == 1)
        sql += QStringLiteral(" and printed=True");
    else if (Filter == 2)
        sql += QStringLiteral(" and printed=False");
    const QString order = CheckedOrder(Order, TableColumnNames(kTable));
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    auto query = CreateQuery(sql);
    OpenOnId(*query, AId);
    return query;
}

std::unique_ptr<TSqlQuery> TPula::QueryUnprinted(const QString &Order)
{
    auto query = CreateQuery(UnprintedSql(Order));
    query->Open();
    return query;
}

QString TPula::UnprintedSql(const QString &Order)
{
    QString sql = QStringLiteral("select ") + kProfilTable + QStringLiteral(".id as idprofil,") + kSwiadczTable +
                  QStringLiteral(".id as idswiadcz,") + kProfilTable + QStringLiteral(".nazwa as profil,") +
                  kSwiadczTable + QStringLiteral(".akronim as swiadcz,") +
                  QStringLiteral("start, stop, timeImport, rodzaj, opis, ") + kTable + QStringLiteral(".id as id ") +
                  QStringLiteral(" from ") + QStringLiteral("(") + kTable + QStringLiteral(" left join ") +
                  kProfilTable + QStringLiteral(" on ") + kTable + QStringLiteral(".idProfil=") + kProfilTable +
                  QStringLiteral(".id)") + QStringLiteral(" left join ") + kSwiadczTable + QStringLiteral(" on ") +
                  kProfilTable + QStringLiteral(".idSwiadcz=") + kSwiadczTable + QStringLiteral(".id") +
                  QStringLiteral(" where printed=false");
    // The names of the result, and the table columns they come from.
    const QStringList poolColumns{QStringLiteral("start"),  QStringLiteral("stop"), QStringLiteral("timeImport"),
                                  QStringLiteral("rodzaj"), QStringLiteral("opis"), QStringLiteral("id")};
    const QStringList columns = QStringList{QStringLiteral("idprofil"), QStringLiteral("idswiadcz"),
                                            QStringLiteral("profil"), QStringLiteral("swiadcz")}
                                << poolColumns << Qualified(kTable, poolColumns)
                                << Qualified(kProfilTable, {QStringLiteral("id"), QStringLiteral("nazwa")})
                                << Qualified(kSwiadczTable, {QStringLiteral("id"), QStringLiteral("akronim")});
    const QString order = CheckedOrder(Order, columns);
    if (!order.isEmpty())
        sql += QStringLiteral(" order by ") + order;
    return sql;
}

qint64 TPula::IdByRange(const QString &Start, const QString &Stop)
{
    TSqlTable &table = GetTable();
    // Numbers are stored without trailing blanks, so they are looked for without them too.
    if (!table.Locate({QStringLiteral("start"), QStringLiteral("stop")},
                      {TrimBlanksRight(Start), TrimBlanksRight(Stop)}))
        return -1;
    return table.FieldByName(QStringLiteral("id")).AsLargeInt();
}

int TPula::CheckOverlap(const QString &Start, const QString &Stop, bool Silent)
{
    IShortWait wait = StartShortWait(crAppStart);
    const bool overlap = OverlapsStoredPool(Start, Stop);
    wait.reset();
    return overlap ? OverlapAnswer(Silent) : PoolRangeOk;
}

int TPula::OverlapAnswer(bool Silent)
{
    if (Silent)
        return PoolRangeRefused;
    const QString question = SPoolOverlap.toString() + QStringLiteral(", czy chcesz mimo to dopisac pulę?");
    return MessageDlg(QStringLiteral("Uwaga"), question, MsgIcon::Warning, mbYesNo) == mbYes ? PoolRangeOk
                                                                                             : PoolRangeRefused;
}

bool TPoolRangeSet::TSeries::Overlaps(std::int64_t s1, std::int64_t s2) const
{
    // The union's part that starts last at or before s2 reaches furthest.
    const auto after = Union.upper_bound(s2);
    if (after != Union.begin() && std::prev(after)->second >= s1)
        return true;
    return std::any_of(Reversed.begin(), Reversed.end(),
                       [&](const auto &pool) { return pool.first <= s2 && pool.second >= s1; });
}

const QString &TPoolRangeSet::SeriesKeyOf(const QString &number, int kind) const
{
    if (kind != m_lastKind || number.size() != m_lastNumber.size() || !SameRecipeConstantPart(number, m_lastNumber)) {
        m_lastKey = SeriesKey(number, kind);
        m_lastKind = kind;
    }
    m_lastNumber = number;
    return m_lastKey;
}

const TPoolRangeSet::TMarks *TPoolRangeSet::Find(const QString &Start, int kind) const
{
    const auto found = m_series.constFind(SeriesKeyOf(Start, kind));
    return found == m_series.constEnd() ? nullptr : &*found;
}

TPoolRangeSet::TSeries &TPoolRangeSet::Series(const QString &Start, int kind)
{
    return m_series[SeriesKeyOf(Start, kind)][SeriesMark(Start, kind)];
}

bool TPoolRangeSet::Overlaps(const TMarks &marks, const QString &Start, int kind, std::int64_t s1, std::int64_t s2)
{
    const QString mark = SeriesMark(Start, kind);
    for (auto series = marks.constBegin(); series != marks.constEnd(); ++series) {
        // A 20-digit start shares a series with numbers of another length and with 20-digit
        // numbers of its own mark.
        const bool sameSeries = mark == u"*" || series.key() == u"*" || (!mark.isEmpty() && series.key() == mark);
        if (sameSeries && series->Overlaps(s1, s2))
            return true;
    }
    return false;
}

void TPoolRangeSet::Add(const QString &Start, const QString &Stop)
{
    const int kind = RecipeNumberKind(Start);
    if (kind == 0)
        return; // of no series: overlaps nothing
    TSeries &series = Series(Start, kind);
    std::int64_t r1 = RecipeSerialPart(Start);
    std::int64_t r2 = RecipeSerialPart(Stop);
    if (r2 < r1) {
        series.Reversed.emplace_back(r1, r2);
        return;
    }
    // Merged with every part of the union it shares a serial with.
    auto next = series.Union.upper_bound(r2);
    while (next != series.Union.begin()) {
        const auto part = std::prev(next);
        if (part->second < r1)
            break;
        r1 = std::min(r1, part->first);
        r2 = std::max(r2, part->second);
        next = series.Union.erase(part);
    }
    series.Union.emplace(r1, r2);
}

bool TPoolRangeSet::Overlaps(const QString &Start, const QString &Stop) const
{
    const int kind = RecipeNumberKind(Start);
    if (kind == 0)
        return false;
    const TMarks *marks = Find(Start, kind);
    return marks && Overlaps(*marks, Start, kind, RecipeSerialPart(Start), RecipeSerialPart(Stop));
}

bool TPoolRangeSet::AddOverlapping(const QString &Start, const QString &Stop)
{
    const bool overlaps = Overlaps(Start, Stop);
    Add(Start, Stop);
    return overlaps;
}

void TPoolRangeSet::AddStoredNear(const std::vector<TPoolBounds> &ranges)
{
    // One window of keys for each series: from the first range's start to past the last one's
    // stop, the pools before the earliest of them. Within one series the keys sort as the
    // serials do, so the serials are gathered and the keys made once.
    struct TWindow
    {
        QString Template;
        int lead;
        std::int64_t first, last, below;
    };
    QHash<QString, TWindow> windows;
    for (const TPoolBounds &range : ranges) {
        const int kind = RecipeNumberKind(range.Start);
        const int lead = RecipeSerialOffset(kind);
        if (lead == 0)
            continue;
        const std::int64_t s1 = RecipeSerialPart(range.Start);
        const std::int64_t s2 = RecipeSerialPart(range.Stop);
        // The pools start before s1 (or, should the stop come first, at or before s2).
        const std::int64_t below = s1 <= s2 ? s1 : s2 + 1;
        const QString group = QString::number(kind) + QLatin1Char(':') + range.Start.left(lead);
        auto window = windows.find(group);
        if (window == windows.end()) {
            windows.insert(group, {range.Start, lead, s1, s2, below});
            continue;
        }
        window->first = std::min(window->first, s1);
        window->last = std::max(window->last, s2);
        window->below = std::min(window->below, below);
    }
    for (const TWindow &window : std::as_const(windows)) {
        const QString from = RecipeSerialKey(window.Template, window.first);
        const QString past = RecipeSerialKey(window.Template, window.last) + QLatin1Char(':');
        const QString below = RecipeSerialKey(window.Template, window.below);
        auto query = OverlapCandidates(window.Template.left(window.lead), from, std::max(past, from), below);
        for (; !query->Eof(); query->Next())
            Add(query->FieldByName(QStringLiteral("start")).AsString(),
                query->FieldByName(QStringLiteral("stop")).AsString());
    }
}

// The columns of the pool table, holding one new row as the table would store it.
class TPoolInserter::TRow : public TDataSet
{
public:
    explicit TRow(const std::vector<TColumnInfo> &columns) : TDataSet(nullptr, QStringLiteral("pool_insert"))
    {
        QStringList names, types;
        for (const TColumnInfo &column : columns) {
            if (column.primaryKey)
                continue;
            names << column.name;
            types << column.declaredType;
        }
        SetColumns(names, types);
        m_values.resize(names.size());
        m_set.resize(names.size());
        SetState(TDataSetState::Insert);
    }

    // The columns given a value, and their values: what an insert of the row writes.
    QStringList SetNames() const
    {
        QStringList names;
        for (std::size_t i = 0; i < m_set.size(); ++i)
            if (m_set[i])
                names << ColumnNames()[static_cast<qsizetype>(i)];
        return names;
    }
    QVariantList SetValues() const
    {
        QVariantList values;
        for (std::size_t i = 0; i < m_set.size(); ++i)
            if (m_set[i])
                values << m_values[i];
        return values;
    }

    void Open() override {}
    void Close() override {}
    void First() override {}
    void Next() override {}
    bool Eof() const override { return true; }
    bool IsEmpty() const override { return true; }
    bool Locate(const QStringList &, const QVariantList &, TLocateOptions) override { return false; }

protected:
    QVariant GetValue(int index) const override { return m_values[static_cast<std::size_t>(index)]; }
    void SetValue(int index, const QVariant &value) override
    {
        m_values[static_cast<std::size_t>(index)] = value;
        m_set[static_cast<std::size_t>(index)] = true;
    }

private:
    std::vector<QVariant> m_values;
    std::vector<bool> m_set;
};

TPoolInserter::TPoolInserter() : m_row(std::make_unique<TRow>(Connection().Columns(kTable)))
{
}

TPoolInserter::~TPoolInserter() = default;

qint64 TPoolInserter::Insert(const TPula &pool)
{
    StoreColumns(pool, kColumns, *m_row);
    const QVariantList values = m_row->SetValues();
    if (!m_insert) {
        // The columns of the record, as the table's insert names them.
        QStringList columns, marks;
        for (const QString &name : m_row->SetNames()) {
            columns << QLatin1Char('"') + name + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        m_insert = std::make_unique<TSqlStatement>(
            Connection(), QStringLiteral("insert into ") + kTable + QStringLiteral(" (") +
                              columns.join(QStringLiteral(", ")) + QStringLiteral(") values (") +
                              marks.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    try {
        return m_insert->Run(values);
    } catch (const Exception &error) {
        throw Exception(error.Message()); // as Save reports it
    }
}
