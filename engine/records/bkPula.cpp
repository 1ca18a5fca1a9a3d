#include "engine/records/bkPula.h"

#include "engine/records/bkRecordQueries.h"
#include "engine/util/vmStrProc.h"
#include "engine/util/vmUtil.h"
#include "platform/ui/DialogService.h"

namespace {

const QString kTable = QStringLiteral("data_201");
const QString kProfilTable = QStringLiteral("data_202");
const QString kSwiadczTable = QStringLiteral("data_203");

const TColumn<TPula> kColumns[] = {
    {"idProfil", &TPula::idProfil},
    {"start", &TPula::start},
    {"stop", &TPula::stop},
    {"timeImport", &TPula::timeImport},
    {"timePrint", &TPula::timePrint},
    {"lastPrinted", &TPula::lastPrinted},
    {"opis", &TPula::opis},
    {"printed", &TPula::printed},
    {"rodzaj", &TPula::rodzaj},
};

// True when b belongs to the series of a: the same kind and constant part (for two 20-digit
// numbers exactly what SameRecipeSeries tells). The series of a number is recognised by the
// number it builds with serial 0.
bool OfOneSeries(const QString &a, int kindOfA, const QString &seriesOfA, const QString &b)
{
    return SameRecipeSeries(a, b) && RecipeNumberKind(b) == kindOfA && BuildRecipeNumber(b, 0) == seriesOfA;
}

// True when a stored pool of the series of Start shares a number with Start..Stop. The
// database finds the candidates through the index on start and stop: numbers of one series
// sort by serial as text, so a stored pool can overlap only when its start lies between the
// series' first number and the key of Stop's serial, and its stop at or after the key of
// Start's serial (a stop of another series, stored before pools were checked for it, is
// left to the test below).
bool OverlapsStoredPool(const QString &Start, const QString &Stop)
{
    const int kind = RecipeNumberKind(Start);
    const int lead = RecipeSerialOffset(kind);
    if (lead == 0)
        return false; // no number: no series to share
    const QString series = BuildRecipeNumber(Start, 0);
    const std::int64_t s1 = RecipeSerialPart(Start);
    const std::int64_t s2 = RecipeSerialPart(Stop);
    const QString first = Start.left(lead);

    auto query = CreateQuery(QStringLiteral("select start, stop from ") + kTable +
                             QStringLiteral(" where start collate binary >= :first and start collate binary < :past"
                                            " and (stop collate binary >= :from or stop collate binary < :first)"));
    query->SetParam(QStringLiteral("first"), first);
    // ':' sorts right after the digits: below it lies every number whose key is at most s2's.
    query->SetParam(QStringLiteral("past"), RecipeSerialKey(Start, s2) + QLatin1Char(':'));
    query->SetParam(QStringLiteral("from"), RecipeSerialKey(Start, s1));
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
    auto query = CreateQuery(sql);
    query->Open();
    return query;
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
