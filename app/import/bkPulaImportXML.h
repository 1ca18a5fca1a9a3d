#pragma once

// The window through which pools come in from the health fund's files: it reads the
// file given to it, lists every range with its number count, the profile it goes to,
// the provider, a description and a note, and stores the ranges the operator picks.
// Its result is Accepted exactly when at least one pool was stored.

#include "app/import/bkPoolImport.h"
#include "ui_bkPulaImportXML.h"

#include <QDialog>

class QItemSelection;
class QMenu;
class TPoolImportModel;

class TFormPulaImportXml : public QDialog, private Ui::TFormPulaImportXml
{
    Q_OBJECT

public:
    // The window for one pool file (CreateForFile); the file is read when it is first shown.
    TFormPulaImportXml(QWidget *owner, const QString &fileName);
    ~TFormPulaImportXml() override;

    // Whether the file's provider data overwrite stored ones ("Tak ->").
    bool OverwriteProvider() const { return m_overwriteProvider; }
    const TPoolImport &Import() const { return m_import; }

    // Reads the file into the grid; on a reading error the window closes itself.
    void FormShow();
    // Stores the selected rows and closes: Accepted when a pool was stored.
    void BImportClick();
    void BAnulujClick();
    // Stores the selected rows and shows the summary; the number of pools stored.
    std::int64_t ImportSelected();

    void mnuOpisPustyClick();
    void mnuOpisSwdClick();
    void mnuZmienPustyClick();
    void mnuZmienSwdClick();
    // The grid's selection is the rows' choice: the "wybór" boxes show it.
    void GridPuleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

protected:
    void showEvent(QShowEvent *event) override;
    // A click in the "wybór" column adds its row to the selection or takes it out, the others
    // staying as they are; a resize of the grid fits its text columns.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the form cannot say: the grid's model and column widths, the two pop-up menus.
    void SetUpGrid();
    // The profile and provider columns grow, as far as the width the description needs leaves
    // room, to show the rows in view whole.
    void FitTextColumns();
    void SetUpMenus();
    void ConnectHandlers();
    // Selects in the grid the rows the importer chose.
    void ShowChosenRows();

    QString m_path;
    TPoolImport m_import;
    bool m_overwriteProvider = false;
    bool m_shown = false;
    bool m_checkPressed = false; // a press in the "wybór" column waits for its release

    TPoolImportModel *DataSet = nullptr;
    // The grid's viewport, whose clicks the window watches (not owned); null once the grid goes.
    QObject *m_gridViewport = nullptr;
    QMenu *PopupMenuOpis = nullptr;
    QMenu *PopupMenuZmien = nullptr;
};
