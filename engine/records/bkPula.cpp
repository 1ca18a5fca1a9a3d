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

// True when a stored pool of the series of Start shares a number with Start..Stop. Numbers of
// one series sort by serial as text, so the database hands over only the pools that can
// overlap, in three parts, each over an index of its own:
// - the pools that start inside the new range (index on start);
// - those that start before it and stop inside it or after it, within the series (index on
//   stop; read only when some pool of the series starts before the new range, so a new pool
//   before all others, or after all of them, is answered at once);
// - those that start before it and stop in another series (stored before such pools were
//   refused; partial index on the pools whose stop may lie outside their start's series).
// The rows are then compared by serial, each a pool of the series of Start only.
bool OverlapsStoredPool(const QString &Start, const QString &Stop)
{
    const int kind = RecipeNumberKind(Start);
    const int lead = RecipeSerialOffset(kind);
    if (lead == 0)
        return false; // no number: no series to share
    const QString series = BuildRecipeNumber(Start, 0);
    const std::int64_t s1 = RecipeSerialPart(Start);
    const std::int64_t s2 = RecipeSerialPart(Stop);
    // Keys of the index: ':' sorts right after the digits, so below first + ':' lies every
    // number of the series and below the key of s2 + ':' every number whose key is at most s2's.
    const QString first = Start.left(lead);
    const QString from = RecipeSerialKey(Start, s1);
    const QString past = RecipeSerialKey(Start, s2) + QLatin1Char(':');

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
    query->SetParam(QStringLiteral("end"), first + QLatin1Char(':'));
    query->SetParam(QStringLiteral("from"), from);
    query->SetParam(QStringLiteral("past"), past);
    // The pools that start before the new range (before its stop too, should Stop precede Start).
    query->SetParam(QStringLiteral("below"), std::min(from, past));
    query->Open();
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
    Id = dataSet.FieldByName(QStringLiteral("id")).AsInteger();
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

std::unique_ptr<TSqlQuery> TPula::QueryForProfile(int IdProfil, int AId, int Filter, const QString &Order)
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

int TPula::IdByRange(const QString &Start, const QString &Stop)
{
    TSqlTable &table = GetTable();
    // Numbers are stored without trailing blanks, so they are looked for without them too.
    if (!table.Locate({QStringLiteral("start"), QStringLiteral("stop")},
                      {TrimBlanksRight(Start), TrimBlanksRight(Stop)}))
        return -1;
    return table.FieldByName(QStringLiteral("id")).AsInteger();
}

int TPula::CheckOverlap(const QString &Start, const QString &Stop, bool Silent)
{
    IShortWait wait = StartShortWait(crAppStart);
    const bool overlap = OverlapsStoredPool(Start, Stop);
    wait.reset();
    if (!overlap)
        return PoolRangeOk;
    if (Silent)
        return PoolRangeRefused;
    const QString question = SPoolOverlap.toString() + QStringLiteral(", czy chcesz mimo to dopisac pulę?");
    return MessageDlg(QStringLiteral("Uwaga"), question, MsgIcon::Warning, mbYesNo) == mbYes ? PoolRangeOk
                                                                                             : PoolRangeRefused;
}
