#pragma once

// Rows stored for tests through record objects of their own (the shared instances stay
// where they are).

#include "engine/records/bkProfil.h"
#include "engine/records/bkSwiadcz.h"

#include <QString>

inline qint64 AddProvider(const QString &akronim, const QString &symbol = {}, qint64 idUstaw = 1)
{
    TSwiadcz provider;
    provider.SetDefaults();
    provider.akronim = akronim;
    provider.symbolNFZ = symbol;
    provider.idUstaw = idUstaw;
    provider.Save();
    return provider.GetId();
}

inline qint64 AddProfile(const QString &name, qint64 idSwiadcz, qint64 idUstaw = 1)
{
    TProfil profile;
    profile.SetDefaults();
    profile.nazwa = name;
    profile.idSwiadcz = idSwiadcz;
    profile.idUstaw = idUstaw;
    profile.Save();
    return profile.GetId();
}
