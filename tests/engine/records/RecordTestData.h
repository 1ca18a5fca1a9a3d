#pragma once

// Rows and query readers shared by the tests of the record classes.

#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"

#include <QStringList>

// A provider stored as new with the defaults; returns its id.
inline qint64 AddProvider(const QString &akronim, const QString &umowa = {})
{
    TSwiadcz provider;
    provider.SetDefaults();
    provider.akronim = akronim;
    provider.umowa = umowa;
    provider.Save();
    return provider.GetId();
}

// A profile stored as new with the defaults; returns its id.
inline qint64 AddProfile(const QString &name, qint64 idSwiadcz, const QString &pesel = {}, const QString &daneId2 = {})
{
    TProfil profile;
    profile.SetDefaults();
    profile.nazwa = name;
    profile.idSwiadcz = idSwiadcz;
    profile.pesel = pesel;
    profile.daneId2 = daneId2;
    profile.Save();
    return profile.GetId();
}

// The values of one column over every row of a query, from its first row on.
inline QStringList ColumnValues(TSqlQuery &query, const QString &column)
{
    QStringList values;
    for (query.First(); !query.Eof(); query.Next())
        values << query.FieldByName(column).AsString();
    return values;
}
