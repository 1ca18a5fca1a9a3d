#pragma once

// One statement prepared once and run any number of times with new values: for work that
// repeats a statement many times (an import of thousands of rows).

#include "platform/sql/SqlConnection.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

class TSqlStatement
{
public:
    // Prepares sql on the connection (connecting it first); raises EDatabaseError with the
    // engine's text when it cannot.
    TSqlStatement(TSqlConnection &connection, const QString &sql);

    // Runs the statement with the values bound in order to its positional (?) parameters, drops
    // any rows and returns the key of the row it inserted (0 when none); raises EDatabaseError
    // with the engine's text on failure.
    qint64 Run(const QVariantList &params = {});

private:
    QSqlQuery m_query;
};
