#pragma once

// The pool grid of the profiles page: a profile's printed or unprinted pools, their order by a
// click on a column title, the hint on the title "Rodzaj" and the highlighted pool. The grid
// keeps its query from one load to the next; each load closes and frees the one before. Its
// columns are sized from the rows in view, once the grid is shown.

#include <QObject>
#include <QString>

#include <memory>

class QTableView;
class TQueryModel;
class TSqlQuery;

// A click on a column title orders by that field, and a second click reverses the order.
QString NextOrder(const QString &current, const QString &field);

class TPoolGrid : public QObject
{
    Q_OBJECT

public:
    // One pool of the grid.
    struct TRow
    {
        qint64 id = 0;
        QString start;
        QString stop;
        QString opis;
        int rodzaj = 0;
    };

    // Gives the grid its model and its title hint; the grid is not owned.
    TPoolGrid(QTableView &grid, QObject *parent);
    ~TPoolGrid() override;

    // The pools of profile idProfil, the printed ones or the others, in the grid's order; the
    // first row is selected. The columns are sized now when the grid is shown, otherwise when
    // it next is.
    void Load(qint64 idProfil, bool printed);
    // Closes and frees the query; the grid shows no rows.
    void Close();
    int RowCount() const;
    // The highlighted pool (the first one when none is); false when the grid has no row.
    bool Current(TRow &row) const;
    // The order after a click on column's title; false when that column keeps no order (the
    // computed count). The grid is loaded again by its owner.
    bool OrderBy(int column);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every column as wide as its title and the texts of the rows in view.
    void SizeColumns();

    QTableView &m_grid;
    // The grid and the viewport of its titles, whose events the grid watches (not owned): kept
    // as they were when the grid was made, so that their events are known without calling them
    // while they are being destroyed.
    const QObject *m_view;
    const QObject *m_titles;
    TQueryModel *m_model; // owned as a child object
    std::unique_ptr<TSqlQuery> m_query;
    QString m_order;
    bool m_sizePending = false; // loaded while hidden: sized when shown
};
