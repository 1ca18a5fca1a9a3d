// The three record editors (profiles page, schemes page, provider list) when a row the operator
// clicks cannot be entered: the editor goes back to the record it showed, and so do the grid's
// highlight and its current row, so that the buttons act on the row the operator sees.

#include "app/profiles/bkPagePulaNumerow.h"
#include "app/providers/bkListaSwiadcz.h"
#include "app/schemes/bkPageUstawienia.h"
#include "engine/records/bkDB.h"
#include "engine/records/bkProfil.h"
#include "engine/records/bkUstawienia.h"
#include "platform/settings/IniFile.h"
#include "tests/support/FakeShell.h"
#include "tests/support/FindChild.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordRows.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempDatabase.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

namespace {

qint64 AddScheme(const QString &name)
{
    auto &scheme = TUstawienia::Instance();
    scheme.Load(1);
    scheme.SetId(0);
    scheme.SetDefaults();
    scheme.Nazwa = name;
    scheme.Save();
    return scheme.GetId();
}

// One editor: its window opened on the record shown, the grid and delete button by name, the
// broken record's row made impossible to enter, and the delete question the shown record gets.
struct EditorCase
{
    const char *name;
    const char *grid;
    const char *deleteButton;
    QString shown;
    QString broken;
    std::function<std::unique_ptr<QWidget>(FakeShell &)> open; // makes the records, shows the window
    std::function<void()> breakRow;                            // after opening
    QString question;
};

void PrintTo(const EditorCase &c, std::ostream *out)
{
    *out << c.name;
}

template <class Page> std::unique_ptr<QWidget> ShowPage(FakeShell &shell)
{
    auto page = std::make_unique<Page>(shell);
    page->resize(820, 560);
    page->PrepareShow();
    page->show();
    QCoreApplication::processEvents();
    return page;
}

const EditorCase kCases[] = {
    {"ProfilesPage", "GProfil", "BProfilUsun", QStringLiteral("Anna"), QStringLiteral("Bogdan"),
     [](FakeShell &shell) {
         const qint64 provider = AddProvider(QStringLiteral("POZ Zdrowie"));
         const qint64 anna = AddProfile(QStringLiteral("Anna"), provider);
         AddProfile(QStringLiteral("Bogdan"), provider);
         TProfil::Instance().Load(anna);
         return ShowPage<TPagePulaNumerow>(shell);
     },
     [] { Connection().Exec(QStringLiteral("UPDATE data_202 SET idSwiadcz=999 WHERE nazwa='Bogdan'")); },
     QStringLiteral("Jesteś pewien, że chcesz usunąć profil Anna ?")},
    {"SchemesPage", "GUstaw", "BUstawUsun", QStringLiteral("Drugi"), QStringLiteral("Trzeci"),
     [](FakeShell &shell) {
         const qint64 second = AddScheme(QStringLiteral("Drugi"));
         AddScheme(QStringLiteral("Trzeci"));
         TUstawienia::Instance().Load(second);
         return ShowPage<TPageUstawienia>(shell);
     },
     [] { Connection().Exec(QStringLiteral("DELETE FROM data_209 WHERE nazwa='Trzeci'")); },
     QStringLiteral("Jesteś pewien, że chcesz usunąć schemat Drugi ?")},
    {"ProviderList", "Grid", "BUsun", QStringLiteral("Alfa"), QStringLiteral("Beta"),
     [](FakeShell &) -> std::unique_ptr<QWidget> {
         AddProvider(QStringLiteral("Alfa"));
         AddProvider(QStringLiteral("Beta"));
         auto form = std::make_unique<TFormSwiadcz>(nullptr, true, QStringLiteral("Alfa"));
         form->show();
         QCoreApplication::processEvents();
         return form;
     },
     [] { Connection().Exec(QStringLiteral("DELETE FROM data_203 WHERE akronim='Beta'")); },
     QStringLiteral("Jesteś pewien, że chcesz usunąć świadczeniodawcę Alfa ?")},
};

class EditorHighlight : public ::testing::TestWithParam<EditorCase>
{
protected:
    TempDatabase db;
    QTemporaryDir dir;
    IniFileRedirect ini{dir.filePath(QStringLiteral("bralkorpro.ini"))};
    ScriptedDialogs::Guard dialogs = ScriptedDialogs::Install();
    FakeShell shell;
};

int RowNamed(const QTableView &grid, const QString &name)
{
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        if (grid.model()->index(row, 0).data().toString() == name)
            return row;
    return -1;
}

std::vector<int> SelectedRows(const QTableView &grid)
{
    std::vector<int> rows;
    for (const QModelIndex &index : grid.selectionModel()->selectedRows())
        rows.push_back(index.row());
    return rows;
}

} // namespace

TEST_P(EditorHighlight, AFailedRowEntryTakesTheHighlightBackToTheRowShown)
{
    const EditorCase &c = GetParam();
    dialogs->AcceptPlainMessages();
    const std::unique_ptr<QWidget> window = c.open(shell);
    auto *grid = Child<QTableView>(*window, c.grid);
    const int shown = RowNamed(*grid, c.shown);
    const int broken = RowNamed(*grid, c.broken);
    ASSERT_GE(shown, 0);
    ASSERT_GE(broken, 0);
    ASSERT_EQ(grid->currentIndex().row(), shown);
    c.breakRow();

    // By the mouse: the click selects after the row change has been refused.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(broken, 0)).center());
    ASSERT_EQ(dialogs->Messages().size(), 1u); // the entry's error
    EXPECT_EQ(grid->currentIndex().row(), shown);
    EXPECT_EQ(SelectedRows(*grid), std::vector<int>{shown});

    // By the keys, the same.
    grid->setFocus();
    QTest::keyClick(grid, broken > shown ? Qt::Key_Down : Qt::Key_Up);
    EXPECT_EQ(dialogs->Messages().size(), 2u);
    EXPECT_EQ(grid->currentIndex().row(), shown);
    EXPECT_EQ(SelectedRows(*grid), std::vector<int>{shown});

    // The delete button asks about the row highlighted, the one the editor shows.
    dialogs->Answer(mbNo);
    Child<QAbstractButton>(*window, c.deleteButton)->click();
    EXPECT_EQ(dialogs->Messages().back().request.text, c.question);
}

INSTANTIATE_TEST_SUITE_P(ThreeEditors, EditorHighlight, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EditorCase> &info) { return info.param.name; });
