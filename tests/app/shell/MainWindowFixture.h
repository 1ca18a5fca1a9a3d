#pragma once

// A main window on a fresh folder: its own database file (not yet made), ini file and
// registry, the scripted dialog service and the recording help service. The globals the
// window sets when shown are given back afterwards.

#include "app/shell/bkApplication.h"
#include "app/shell/bkMain.h"
#include "engine/drawing/bkRecipe.h"
#include "engine/records/bkDB.h"
#include "platform/settings/IniFile.h"
#include "platform/settings/Registry.h"
#include "tests/support/FindChild.h"
#include "tests/support/RecordingHelp.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAction>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class MainWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShutdownDatabase();
        SetDatabaseFile(DatabasePath());
        SetApplicationTitle(QStringLiteral("Bralkor Pro 9.01"));
        m_recipeHeight = RecipeHeight;
        m_recipeWidth = RecipeWidth;
        m_napisRegon = NapisRegon;
    }
    // The page the window's stack shows.
    QWidget *CurrentPage() const { return Child<QStackedWidget>(*m_window, "Pages")->currentWidget(); }

    void TearDown() override
    {
        m_window.reset();
        ShutdownDatabase();
        RecipeHeight = m_recipeHeight;
        RecipeWidth = m_recipeWidth;
        NapisRegon = m_napisRegon;
        SetApplicationTitle({});
    }

    QString DatabasePath() const { return m_dir.filePath(QStringLiteral("data_200.add")); }

    // Creates the window; with show, also shows it and frees the splash as the timer would.
    TFormMain &Window(bool show = true)
    {
        m_window = std::make_unique<TFormMain>();
        EXPECT_TRUE(m_window->FormCreate());
        if (show) {
            m_window->show();
            Child<QAction>(*m_window, "AHideSplash")->trigger();
        }
        return *m_window;
    }

    QTemporaryDir m_dir;
    IniFileRedirect m_ini{m_dir.filePath(QStringLiteral("bralkorpro.ini"))};
    RegistryRedirect m_registry{m_dir.filePath(QStringLiteral("registry.conf"))};
    RecordingHelp m_help;
    ScriptedDialogs::Guard m_dialogs;
    std::unique_ptr<TFormMain> m_window;
    int m_recipeHeight = 0, m_recipeWidth = 0;
    bool m_napisRegon = true;
};
