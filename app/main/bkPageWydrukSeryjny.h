#pragma once

#include <QWidget>

class IMainShell;
class TBKPreview;

// The page "Drukowanie": printer, paper, arrangement of the blanks with a live preview, the
// print grid of unprinted pools and the serial print.
class TPageWydrukSeryjny : public QWidget
{
    Q_OBJECT

public:
    explicit TPageWydrukSeryjny(IMainShell &shell, QWidget *parent = nullptr);
    ~TPageWydrukSeryjny() override;

    // Creates the sheet preview in the page's preview box (main window creation, after the
    // database is upgraded).
    void CreatePreview();
    TBKPreview *Preview() const { return m_preview; }
    // Shown by the main window (after the page became visible): printer and paper read again,
    // the print grid loaded, the preview repainted.
    void PageShown();
    void LoadPrintGrid();
    // Frees the preview (main window shutdown).
    void FreePreview();

private:
    IMainShell &m_shell;
    TBKPreview *m_preview = nullptr; // owned as a child widget
};
