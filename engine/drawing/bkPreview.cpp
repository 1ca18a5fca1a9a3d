#include "engine/drawing/bkPreview.h"

#include "platform/canvas/PainterCanvas.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/DialogService.h"

#include <QPainter>
#include <QTimer>

#include <optional>

TBKPreview::TBKPreview(QWidget *parent) : QWidget(parent)
{
    // Nothing is erased behind the sheet's own painting, so a paint that draws nothing
    // leaves the surface as it was.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (PerPositionNumbering())
        m_sheet = TBKDrawSheet::CreateNumbered(nullptr, std::make_unique<TNumerator>(0), 10, false);
    else
        m_sheet = TBKDrawSheet::CreateSequential(nullptr, std::make_unique<TBKNumGen>(), 10);
}

TBKPreview::~TBKPreview() = default;

void TBKPreview::SetDrRamki(bool value)
{
    m_sheet->SetDrRamki(value);
    update();
}

void TBKPreview::SetDrNumer(bool value)
{
    m_sheet->SetDrNumer(value);
    update();
}

void TBKPreview::SetDrSwiadcz(bool value)
{
    m_sheet->SetDrSwiadcz(value);
    update();
}

void TBKPreview::SetDrSymbKCh(bool value)
{
    m_sheet->SetDrSymbKCh(value);
    update();
}

void TBKPreview::PlaceSheet(int left, int top, int width, int height)
{
    setGeometry(left, top, width, height);
    m_sheet->AreaWidth = width;
    m_sheet->AreaHeight = height;
    // The control paints in its own coordinates: its place in the parent does not shift the drawing.
    m_sheet->OriginX = 0;
    m_sheet->OriginY = 0;
}

void TBKPreview::EndUpdate()
{
    m_painting = true;
    repaint();
}

void TBKPreview::paintEvent(QPaintEvent *)
{
    if (!m_painting)
        return;
    QPainter painter(this);
    TPainterCanvas canvas(painter);
    m_sheet->SetCanvas(&canvas);
    std::optional<QString> error;
    try {
        m_sheet->Paint(m_showTitleSheet == 1);
    } catch (...) {
        error = CurrentExceptionMessage(QStringLiteral("nieznany błąd rysowania podglądu"));
    }
    if (error) {
        // What was drawn before the failure is covered by the bare page.
        try {
            canvas.ClearClipRect();
            m_sheet->PaintPage();
        } catch (...) {
            // The error is reported below; a page that cannot be drawn either adds nothing to it.
        }
    }
    m_sheet->SetCanvas(nullptr);
    if (error)
        ReportPaintError(*error);
    else
        m_reportedError.reset();
}

void TBKPreview::ReportPaintError(const QString &message)
{
    if (m_reportedError == message)
        return;
    m_reportedError = message;
    // The message box shows after the paint, never inside it.
    QTimer::singleShot(0, this, [message] { MessageDlg(ApplicationTitle(), message, MsgIcon::Error, mbOK); });
}
