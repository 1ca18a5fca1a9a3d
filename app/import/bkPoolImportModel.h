#pragma once

// The import window's grid: the ranges the importer listed, a check box to pick each, the
// note's sign, the numbers, the profile (chosen from the stored ones or typed in), the provider
// and the description to be stored.

#include <QAbstractTableModel>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <functional>

class TPoolImport;

// The grid's columns.
enum TPoolImportColumn { colWybor, colOk, colStart, colStop, colLiczba, colProfil, colSwiadcz, colOpis, ColumnCount };

class TPoolImportModel : public QAbstractTableModel
{
public:
    TPoolImportModel(TPoolImport &import, QObject *parent);

    // Shows the importer's rows as they are now. The rows are read and changed before; the
    // reset itself cannot fail, so the grid always hears its end. Until then the grid keeps
    // the number of rows it was last given.
    void Reload() noexcept;
    // The importer's rows first..last changed their choice, every row its texts.
    void SelectionChanged(int first, int last);
    void RowsChanged();

    // Where a tick or untick of the "wybór" box goes: the grid's selection, which then chooses
    // the row. Without it the row's choice changes at once.
    std::function<void(int row, bool selected)> OnCheck;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    // True when row is one the grid was given and the importer still holds.
    bool Holds(int row) const;

    TPoolImport &m_import; // not owned
    int m_rows = 0;
    QPixmap m_ok;
    QPixmap m_note;
};

// The choice of a row's profile: every stored profile or "<nowy>", or a name typed in.
class TProfilDelegate : public QStyledItemDelegate
{
public:
    TProfilDelegate(const QStringList &names, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    // The typed profile goes into the row; what fails in looking it up is reported.
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    const QStringList &m_names; // not owned: the importer's list of profile names
};
