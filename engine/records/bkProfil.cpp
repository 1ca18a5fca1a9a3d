/*
 * Maps the profile record onto table data_202 through kColumns, a list of column names paired with
 * member pointers that LoadFields and StoreFields both walk, so a column added there is read and
 * written alike. Instance hands out one shared record and GetTable opens its table. The list and
 * lookup queries build their SQL from kTable, and QueryList joins the provider table data_203 for
 * its akronim.
 */
#include "engine/records/bkProfil.h"

#include "engine/records/bkRecordQueries.h"

namespace {

const QString kTable = QStringLiteral("data_202");
const QString kSwiadczTable = QStringLiteral("data_203");

// Each entry pairs a column name with the member it fills; the order of the entries is the order
// in which columns are loaded and stored.
const TColumn<TProfil> kColumns[] = {
    {"idSwiadcz", &TProfil::idSwiadcz},
    {"idUstaw", &TProfil::idUstaw},
    {"nazwa", &TProfil::nazwa},
    {"pesel", &TProfil::pesel},
    {"daneId", &TProfil::daneId},
    {"daneId1", &TProfil::daneId1},
    {"daneId2", &TProfil::daneId2},
    {"drDaneId", &TProfil::drDaneId},
    {"drDaneId1", &TProfil::drDaneId1},
    {"drDaneId2", &TProfil::drDaneId2},
    {"drnrtelefonu", &TProfil::drnrtelefonu},
    {"nrtelefonu", &TProfil::nrtelefonu},
};

} // namespace

TProfil &TProfil::Instance()
{
    return SharedInstance<TProfil>(TSharedRank::Profil);
}

TSqlTable &TProfil::GetTable()
{
    return OpenTable(&CreateProfilTable);
}

QString TProfil::GetTableName() const
{
    return kTable;
}

void TProfil::LoadFields(TDataSet &dataSet)
{
    // The id is read here, outside kColumns, so StoreFields never writes it.
    Id = dataSet.FieldByName(QStringLiteral("id")).AsLargeInt();
    LoadColumns(*this, kColumns, dataSet);
}

void TProfil::StoreFields(TDataSet &dataSet)
{
    StoreColumns(*this, kColumns, dataSet);
}

void TProfil::SetDefaults()
{
    idSwiadcz = 0;
    // A new profile starts on scheme 1, not on the member's initial 0.
    idUstaw = 1;
    nazwa.clear();
    pesel.clear();
    daneId.clear();
    daneId1.clear();
    daneId2.clear();
    drnrtelefonu = 0;
    nrtelefonu.clear();
}

std::unique_ptr<TSqlQuery> TProfil::QueryList(qint64 AId, const QString &Order)
{
    // With a left join, a profile whose idSwiadcz matches no provider still appears, with a null
    // akronim.
    const QString base = QStringLiteral("select ") + kTable + QStringLiteral(".*, ") + kSwiadczTable +
                         QStringLiteral(".akronim from ") + kTable + QStringLiteral(" left join ") + kSwiadczTable +
                         QStringLiteral(" on (") + kTable + QStringLiteral(".idswiadcz=") + kSwiadczTable +
                         QStringLiteral(".id)");
    // The profile's own columns and the provider's acronym, each also qualified by its table.
    const QStringList columns = TableColumnNames(kTable)
                                << QStringLiteral("akronim") << Qualified(kSwiadczTable, {QStringLiteral("akronim")});
    QString order = CheckedOrder(Order, columns);
    // When CheckedOrder yields nothing, the rows sort by the provider's akronim, then by nazwa.
    if (order.isEmpty())
        order = QStringLiteral("akronim, nazwa");
    auto query = CreateQuery(base + QStringLiteral(" order by ") + order);
    OpenOnId(*query, AId);
    return query;
}

void TProfil::ListNames(QStringList &Strings, bool Clear)
{
    auto query = CreateQuery(QStringLiteral("select * from ") + kTable + QStringLiteral(" order by nazwa"));
    if (Clear)
        Strings.clear();
    query->Open();
    for (; !query->Eof(); query->Next())
        Strings << query->FieldByName(QStringLiteral("nazwa")).AsString();
}

qint64 TProfil::IdByName(const QString &Name)
{
    return IdByColumn(*this, QStringLiteral("nazwa"), Name);
}

qint64 TProfil::IdByPesel(const QString &Pesel)
{
    return IdByColumn(*this, QStringLiteral("pesel"), Pesel);
}

qint64 TProfil::IdByDaneId2(const QString &Value)
{
    return IdByColumn(*this, QStringLiteral("DaneId2"), Value);
}
