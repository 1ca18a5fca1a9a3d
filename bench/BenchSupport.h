#pragma once

// What the benchmark programs share: the sqlite3 handle of the program's database connection,
// and a main that runs the benchmarks under a widget application (offscreen unless a platform
// is given in QT_QPA_PLATFORM).

#include "engine/records/bkDB.h"

#include <QApplication>
#include <QSqlDriver>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

inline sqlite3 *SqliteHandle()
{
    const QVariant handle = Connection().Database().driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.constData());
}

inline int RunWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
