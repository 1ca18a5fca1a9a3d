#pragma once

// The profile record (table data_202): one prescriber, doctor or nurse, with the
// identification lines printed on the blank, the provider the person works for
// and the settings scheme to print with.

#include "engine/records/bkActiveRecord.h"

#include <QString>
#include <QStringList>

#include <memory>

class TProfil : public TActiveRecord
{
public:
    // The current profile, shared by the whole program.
    static TProfil &Instance();

    void StoreFields(TDataSet &dataSet) override;
    void LoadFields(TDataSet &dataSet) override;
    TSqlTable &GetTable() override;
    QString GetTableName() const override;

    // The defaults of a new profile; Id and the three drDaneId choices keep their values.
    void SetDefaults();
    // Every profile with its provider's akronim (empty when it has none), ordered by Order
    // when it names columns of the query (each optionally ASC or DESC), else by akronim,
    // nazwa. Stands on the row AId (on the first row when there is none). The caller owns it.
    std::unique_ptr<TSqlQuery> QueryList(qint64 AId, const QString &Order);
    // Appends every profile's name in name order (emptying Strings first when Clear).
    void ListNames(QStringList &Strings, bool Clear);
    // The id of the profile whose nazwa, pesel or daneId2 equals the value, letter case
    // ignored (Polish letters too); EValueNotFoundException when there is none or the value
    // is blank. The fields stay.
    qint64 IdByName(const QString &Name);
    qint64 IdByPesel(const QString &Pesel);
    qint64 IdByDaneId2(const QString &Value);

    qint64 idSwiadcz = 0; // provider; 0 none
    qint64 idUstaw = 0;   // settings scheme; 1 = the provider's scheme
    QString nazwa;        // profile name, unique
    QString pesel;        // the prescriber's PESEL
    QString daneId;       // first and last name as printed
    QString daneId1;      // specialisation
    QString daneId2;      // number of the right to practise
    int drDaneId = 0;     // where daneId is printed: 0 not, 1 stamp, 2 above the dates, 3 both
    int drDaneId1 = 0;    // where daneId1 is printed: 0 not, 1 stamp
    int drDaneId2 = 0;    // where daneId2 is printed: as drDaneId
    int drnrtelefonu = 0; // where nrtelefonu is printed: 0 not, 1 stamp
    QString nrtelefonu;   // telephone number for direct contact
};
