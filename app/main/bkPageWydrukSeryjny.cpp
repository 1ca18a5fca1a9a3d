/*
 * The serial print page creates its preview widget on demand and frees it on request; PageShown
 * and LoadPrintGrid do nothing.
 */
#include "app/main/bkPageWydrukSeryjny.h"

#include "app/main/bkMainShell.h"
#include "engine/drawing/bkPreview.h"

TPageWydrukSeryjny::TPageWydrukSeryjny(IMainShell &shell, QWidget *parent) : QWidget(parent), m_shell(shell)
{
    setObjectName(QStringLiteral("PWydrukSeryjny"));
}

TPageWydrukSeryjny::~TPageWydrukSeryjny() = default;

void TPageWydrukSeryjny::CreatePreview()
{
    // At most one preview exists, parented to the page.
    if (!m_preview)
        m_preview = new TBKPreview(this);
}

void TPageWydrukSeryjny::PageShown() {}
void TPageWydrukSeryjny::LoadPrintGrid() {}

void TPageWydrukSeryjny::FreePreview()
{
    delete m_preview;
    // Nulled so that CreatePreview can build a new one later and a second FreePreview deletes
    // nothing.
    m_preview = nullptr;
}
