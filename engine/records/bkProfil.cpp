#include "engine/records/bkProfil.h"

#include "engine/records/bkRecordQueries.h"

namespace {

const QString kTable = QStringLiteral("data_202");
const QString kSwiadczTable = QStringLiteral("data_203");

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
    Id = dataSet.FieldByName(QStringLiteral("id")).AsInteger();
    idSwiadcz = dataSet.FieldByName(QStringLiteral("idSwiadcz")).AsInteger();
    idUstaw = dataSet.FieldByName(QStringLiteral("idUstaw")).AsInteger();
    nazwa = dataSet.FieldByName(QStringLiteral("nazwa")).AsString();
    pesel = dataSet.FieldByName(QStringLiteral("pesel")).AsString();
    daneId = dataSet.FieldByName(QStringLiteral("daneId")).AsString();
    daneId1 = dataSet.FieldByName(QStringLiteral("daneId1")).AsString();
    daneId2 = dataSet.FieldByName(QStringLiteral("daneId2")).AsString();
    drDaneId = dataSet.FieldByName(QStringLiteral("drDaneId")).AsInteger();
    drDaneId1 = dataSet.FieldByName(QStringLiteral("drDaneId1")).AsInteger();
    drDaneId2 = dataSet.FieldByName(QStringLiteral("drDaneId2")).AsInteger();
    drnrtelefonu = dataSet.FieldByName(QStringLiteral("drnrtelefonu")).AsInteger();
    nrtelefonu = dataSet.FieldByName(QStringLiteral("nrtelefonu")).AsString();
}

void TProfil::StoreFields(TDataSet &dataSet)
{
    dataSet.FieldByName(QStringLiteral("idSwiadcz")).SetAsInteger(idSwiadcz);
    dataSet.FieldByName(QStringLiteral("idUstaw")).SetAsInteger(idUstaw);
    dataSet.FieldByName(QStringLiteral("nazwa")).SetAsString(nazwa);
    dataSet.FieldByName(QStringLiteral("pesel")).SetAsString(pesel);
    dataSet.FieldByName(QStringLiteral("daneId")).SetAsString(daneId);
    dataSet.FieldByName(QStringLiteral("daneId1")).SetAsString(daneId1);
    dataSet.FieldByName(QStringLiteral("daneId2")).SetAsString(daneId2);
    dataSet.FieldByName(QStringLiteral("drDaneId")).SetAsInteger(drDaneId);
    dataSet.FieldByName(QStringLiteral("drDaneId1")).SetAsInteger(drDaneId1);
    dataSet.FieldByName(QStringLiteral("drDaneId2")).SetAsInteger(drDaneId2);
    dataSet.FieldByName(QStringLiteral("drnrtelefonu")).SetAsInteger(drnrtelefonu);
    dataSet.FieldByName(QStringLiteral("nrtelefonu")).SetAsString(nrtelefonu);
}

void TProfil::SetDefaults()
{
    idSwiadcz = 0;
    idUstaw = 1;
    nazwa.clear();
    pesel.clear();
    daneId.clear();
    daneId1.clear();
    daneId2.clear();
    drnrtelefonu = 0;
    nrtelefonu.clear();
}

std::unique_ptr<TSqlQuery> TProfil::QueryList(const QString &Order)
{
    const QString base = QStringLiteral("select ") + kTable + QStringLiteral(".*, ") + kSwiadczTable +
                         QStringLiteral(".akronim from ") + kTable + QStringLiteral(" left join ") + kSwiadczTable +
                         QStringLiteral(" on (") + kTable + QStringLiteral(".idswiadcz=") + kSwiadczTable +
                         QStringLiteral(".id)");
    // The profile's own columns and the provider's acronym, each also qualified by its table.
    const QStringList columns = TableColumnNames(kTable)
                                << QStringLiteral("akronim") << Qualified(kSwiadczTable, {QStringLiteral("akronim")});
    QString order = CheckedOrder(Order, columns);
    if (order.isEmpty())
        order = QStringLiteral("akronim, nazwa");
    auto query = CreateQuery(base + QStringLiteral(" order by ") + order);
    OpenOnId(*query, Id);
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

int TProfil::IdByName(const QString &Name)
{
    return IdByColumn(*this, QStringLiteral("nazwa"), Name);
}

int TProfil::IdByPesel(const QString &Pesel)
{
    return IdByColumn(*this, QStringLiteral("pesel"), Pesel);
}

int TProfil::IdByDaneId2(const QString &Value)
{
    return IdByColumn(*this, QStringLiteral("DaneId2"), Value);
}
