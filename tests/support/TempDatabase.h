#pragma once

// A fresh program database for one test: "data_200.add" created in a temporary
// folder on first use, the connection pointed there; on destruction the shared
// records, open tables and queries and the connection are shut down, and the
// folder removed. One at a time: a second one shuts the first one's connection down, and
// after either goes the program's connection points at its default file again.
//
//   TEST(Something, Works) {
//       TempDatabase db;
//       TPula::Instance().Load(1);   // or CreateQuery(...), Connection().Exec(...)
//   }

#include "engine/records/bkDB.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

class TempDatabase
{
public:
    TempDatabase()
    {
        ShutdownDatabase();
        EXPECT_TRUE(m_dir.isValid());
        SetDatabaseFile(FilePath());
        Connection().Open();
    }
    ~TempDatabase() { ShutdownDatabase(); }
    TempDatabase(const TempDatabase &) = delete;
    TempDatabase &operator=(const TempDatabase &) = delete;

    QString FilePath() const { return m_dir.filePath(QString::fromLatin1(DatabaseFileName)); }
    QString DirPath() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
