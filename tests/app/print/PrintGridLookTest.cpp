#include "app/print/bkPrintGridView.h"
#include "engine/records/bkDB.h"
#include "platform/sql/SqlQuery.h"
#include "tests/support/PrintRoadFixture.h"

#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// The grid draws its cells itself; they look as the style draws them: plain, elided, flagged,
// checked, selected, current with the focus.
TEST(PrintGridView, CellsLookAsTheStyleDrawsThem)
{
    PrintRoadFixture db;
    db.AddPool(1, 100, -1, QStringLiteral("opis puli, który jest dłuższy niż kolumna"));
    const qint64 flagged = db.AddPool(101, 106);
    Connection().Exec(QStringLiteral("update data_201 set timeImport='?' where id=?"), {flagged});
    db.AddPool(9000000000, 9000000001, -1, QStringLiteral("ąęśćżźółń"));
    QTableView view;
    view.resize(1000, 200);
    TPrintGridView gridView(&view, [] { return 4; });
    gridView.Load(4);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const int flaggedRow = gridView.Grid().FindRow(flagged);
    ASSERT_TRUE(gridView.Grid().Row(flaggedRow).Flagged());
    gridView.Grid().ToggleSelected((flaggedRow + 1) % 3);
    // The current cell takes the focus with the click.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, colStart)).center());
    ASSERT_TRUE(view.hasFocus());
    view.setColumnWidth(colProfil, 20); // elided
    const auto drawn = [&view] {
        QImage image(view.viewport()->size(), QImage::Format_RGB32);
        view.viewport()->render(&image);
        return image;
    };
    const QImage own = drawn();
    QAbstractItemDelegate *delegate = view.itemDelegate();
    QStyledItemDelegate styled;
    view.setItemDelegate(&styled);
    const QImage style = drawn();
    view.setItemDelegate(delegate);
    EXPECT_TRUE(own == style);
}

// A load measures its cells again only when what they show changed: a description made longer
// widens its column, and a shorter one narrows it back.
TEST(PrintGridView, ColumnsFollowTheCellsOfEachLoad)
{
    PrintRoadFixture db;
    const qint64 pool = db.AddPool(1, 100, -1, QStringLiteral("krótki"));
    QTableView view;
    view.resize(1000, 200);
    view.show();
    TPrintGridView gridView(&view, [] { return 4; });
    gridView.Load(4);
    const int shortWidth = view.columnWidth(colOpis);
    gridView.Load(4);
    EXPECT_EQ(view.columnWidth(colOpis), shortWidth);
    Connection().Exec(QStringLiteral("update data_201 set opis=? where id=?"),
                      {QStringLiteral("opis puli, który jest dłuższy niż kolumna"), pool});
    gridView.Load(4);
    EXPECT_GE(view.columnWidth(colOpis), view.itemDelegate()->sizeHint({}, view.model()->index(0, colOpis)).width());
    EXPECT_GT(view.columnWidth(colOpis), shortWidth);
    Connection().Exec(QStringLiteral("update data_201 set opis=? where id=?"), {QStringLiteral("krótki"), pool});
    gridView.Load(4);
    EXPECT_EQ(view.columnWidth(colOpis), shortWidth);
}
