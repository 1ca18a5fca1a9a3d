/*
 * Shows and hides the page's parts so that one of the two large boxes fills the page, swaps each
 * box's up and down buttons to match, and records in the two flags, which the getters answer,
 * which box is expanded.
 */
#include "app/print/bkPrintPageBoxes.h"

#include <QToolButton>

void TPrintPageBoxes::ExpandPoolGrid()
{
    m_c.Bottom->hide();
    m_c.PoolUp->show();
    m_c.PoolDown->hide();
    m_poolGridExpanded = true;
}

void TPrintPageBoxes::RestorePoolGrid()
{
    m_c.Bottom->show();
    m_c.PoolDown->show();
    m_c.PoolUp->hide();
    m_poolGridExpanded = false;
}

void TPrintPageBoxes::ExpandPreview()
{
    m_c.PoolBox->hide();
    m_c.Settings->hide();
    m_c.PrevUp->hide();
    m_c.PrevDown->show();
    m_previewExpanded = true;
}

void TPrintPageBoxes::RestorePreview()
{
    m_c.PoolBox->show();
    m_c.Settings->show();
    m_c.PrevUp->show();
    m_c.PrevDown->hide();
    m_previewExpanded = false;
}

void TPrintPageBoxes::ShowTitleButtons(bool titles)
{
    m_c.PrevTitle->setVisible(!titles);
    m_c.PrevRecepta->setVisible(titles);
}

void TPrintPageBoxes::PlacePreviewButtons()
{
    const int width = m_c.PreviewBox->width();
    // For example, with a box 400 wide and a PrevUp hint 20 wide, PrevUp goes to x 376; a
    // PrevTitle hint 30 wide puts PrevTitle at 344. PrevDown and PrevRecepta take those same
    // places.
    m_c.PrevUp->move(width - m_c.PrevUp->sizeHint().width() - 4, 0);
    m_c.PrevDown->move(m_c.PrevUp->pos());
    m_c.PrevTitle->move(m_c.PrevUp->x() - m_c.PrevTitle->sizeHint().width() - 2, 0);
    m_c.PrevRecepta->move(m_c.PrevTitle->pos());
    // The buttons are placed by hand rather than by a layout, so they are raised to stay above the
    // preview.
    for (QToolButton *button : {m_c.PrevUp, m_c.PrevDown, m_c.PrevTitle, m_c.PrevRecepta})
        button->raise();
}
