#pragma once

// The two large boxes of the print page: the pool grid's box and the preview box, each
// expanded over the page and restored, and the small buttons at the preview box's top right.

class QToolButton;
class QWidget;

class TPrintPageBoxes
{
public:
    // The page's controls (not owned).
    struct TControls
    {
        QWidget *PoolBox;    // GBRozmPula
        QWidget *Bottom;     // PDolny: the settings and the preview box
        QWidget *Settings;   // the scrolling settings panel
        QWidget *PreviewBox; // GroupPreview
        QToolButton *PoolUp;
        QToolButton *PoolDown;
        QToolButton *PrevUp;
        QToolButton *PrevDown;
        QToolButton *PrevTitle;
        QToolButton *PrevRecepta;
    };
    explicit TPrintPageBoxes(const TControls &controls) : m_c(controls) {}

    // The grid's box over the page: the settings and the preview go.
    void ExpandPoolGrid();
    void RestorePoolGrid();
    // The preview box over the page: the grid's box and the settings go.
    void ExpandPreview();
    void RestorePreview();
    bool PoolGridExpanded() const { return m_poolGridExpanded; }
    bool PreviewExpanded() const { return m_previewExpanded; }

    // "O" and "R" at one place: the title sheets shown, "R" leads back to the blanks.
    void ShowTitleButtons(bool titles);
    // The preview's small buttons at the top right of its box, over the preview.
    void PlacePreviewButtons();

private:
    TControls m_c;
    bool m_poolGridExpanded = false;
    bool m_previewExpanded = false;
};
