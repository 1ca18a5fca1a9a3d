#pragma once

// The fixture of a page test: a page of the main window in a window of its own on a stand-in
// shell (Shell, a FakeShell), with the scripted dialog service; its controls are reached by
// their names. The test's own fixture adds what the page reads (database, ini file) and readies
// the page between MakePage and ShowPage as the main window does.
//
//   struct SchemesPage : PageFixture<TPageUstawienia>
//   {
//       TempDatabase db;
//       void Open() { MakePage(QSize(820, 560)).PrepareShow(); ShowPage(); }
//   };
//   TEST_F(SchemesPage, Something) { Open(); Child<QPushButton>("BUstawNowy")->click(); }

#include "tests/support/FakeShell.h"
#include "tests/support/FindChild.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <memory>

#include <gtest/gtest.h>

template <class Page, class Shell = FakeShell> class PageFixture : public ::testing::Test
{
protected:
    // A new page on the shell at the size, not shown yet.
    Page &MakePage(QSize size)
    {
        page = std::make_unique<Page>(shell);
        page->resize(size);
        return *page;
    }
    // The page shown, with the events its showing posted handled.
    void ShowPage()
    {
        page->show();
        QCoreApplication::processEvents();
    }
    // The page goes while what the test's fixture made for it (database, ini file) is still there.
    void TearDown() override { page.reset(); }

    // The page's control of type T named name; fails the test when there is none.
    template <class T> T *Child(const char *name) const { return ::Child<T>(*page, name); }
    // The text of the last message box shown, empty when there was none.
    QString LastMessage() const
    {
        return dialogs->Messages().empty() ? QString() : dialogs->Messages().back().request.text;
    }

    ScriptedDialogs::Guard dialogs = ScriptedDialogs::Install();
    Shell shell;
    std::unique_ptr<Page> page;
};
