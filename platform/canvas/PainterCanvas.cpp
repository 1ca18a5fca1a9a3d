#include "platform/canvas/PainterCanvas.h"

#include "platform/rtl/Numeric.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Em size at which a face's cell height (ascent plus descent) is measured.
constexpr int kReferenceEm = 2048;
// Bounds of what a canvas keeps: realised fonts (a fitting loop makes one per height it
// tries) and measured widths (a print run measures every number it prints). Past them
// the fonts, or the widths, are dropped and measured anew.
constexpr std::size_t kMaxFonts = 512;
constexpr std::size_t kMaxWidths = 8192;

QFont BaseFont(const TCanvasFont &font)
{
    QFont q(font.Name);
    q.setBold(font.Style & fsBold);
    q.setItalic(font.Style & fsItalic);
    q.setUnderline(font.Style & fsUnderline);
    q.setStrikeOut(font.Style & fsStrikeOut);
    return q;
}

// The cell height of a face per unit of em size.
double MeasureCellPerEm(const TCanvasFont &font)
{
    QFont q = BaseFont(font);
    q.setPixelSize(kReferenceEm);
    const QFontMetricsF metrics(q);
    const double ratio = (metrics.ascent() + metrics.descent()) / kReferenceEm;
    return ratio > 0.1 ? ratio : 1.0;
}

QString FaceKey(const TCanvasFont &font)
{
    return font.Name + QLatin1Char('/') + QString::number(font.Style & (fsBold | fsItalic));
}

QFont FontOfCell(const TCanvasFont &font, double cellPerEm)
{
    QFont q = BaseFont(font);
    const double em = font.Height > 0 ? font.Height / cellPerEm : -double(font.Height);
    q.setPixelSize(std::max<int>(1, int(Round(em))));
    return q;
}

// Qt's dash patterns (in pen widths) for the styled thin pens.
QList<qreal> DashPattern(TPenStyle style)
{
    switch (style) {
    case psDash:
        return {18, 6};
    case psDot:
        return {3, 3};
    case psDashDot:
        return {9, 6, 3, 6};
    case psDashDotDot:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

bool IsThin(const TCanvasPen &pen)
{
    return pen.Width <= 1;
}

// The QPen of the canvas pen. Thin pens are cosmetic with flat ends, so that a line
// covers the units from its start up to, not including, its end; wider pens are drawn
// solid, with round ends and joins, centred on the line.
QPen ToQPen(const TCanvasPen &pen)
{
    if (pen.Style == psClear)
        return QPen(Qt::NoPen);
    QPen q(pen.Color);
    if (IsThin(pen)) {
        q.setWidth(0);
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        if (pen.Style != psSolid)
            q.setDashPattern(DashPattern(pen.Style));
    } else {
        q.setWidth(pen.Width);
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

QRectF Area(const TRect &r)
{
    const int left = std::min(r.Left, r.Right);
    const int top = std::min(r.Top, r.Bottom);
    return QRectF(left, top, std::abs(r.Width()), std::abs(r.Height()));
}

} // namespace

TPainterCanvas::TPainterCanvas(QPainter &painter) : m_painter(painter)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
}

TPainterCanvas::~TPainterCanvas() = default;

QFont TPainterCanvas::ToQFont(const TCanvasFont &font, const QPaintDevice *)
{
    return FontOfCell(font, MeasureCellPerEm(font));
}

std::size_t TPainterCanvas::FontKeyHash::operator()(const FontKey &key) const noexcept
{
    return qHashMulti(0, key.name, key.height, key.style);
}

double TPainterCanvas::CellPerEm(const TCanvasFont &font)
{
    const QString key = FaceKey(font);
    auto found = m_cellPerEm.constFind(key);
    if (found == m_cellPerEm.constEnd())
        found = m_cellPerEm.insert(key, MeasureCellPerEm(font));
    return *found;
}

void TPainterCanvas::FollowDevice()
{
    const QPaintDevice *device = m_painter.device();
    if (device == m_device)
        return;
    m_fonts.clear();
    m_current = nullptr;
    m_widthCount = 0;
    m_device = device;
}

TPainterCanvas::Realized &TPainterCanvas::Realize()
{
    FollowDevice();
    if (m_current && m_currentKey.height == Font.Height && m_currentKey.style == Font.Style &&
        m_currentKey.name == Font.Name)
        return *m_current;

    FontKey key{Font.Name, Font.Height, Font.Style};
    auto found = m_fonts.find(key);
    if (found == m_fonts.end()) {
        if (m_fonts.size() >= kMaxFonts) {
            m_fonts.clear();
            m_widthCount = 0;
        }
        const QFont font = FontOfCell(Font, CellPerEm(Font));
        const QFontMetrics metrics(font, m_device);
        auto realized = std::make_unique<Realized>(font, metrics, metrics.ascent(),
                                                   metrics.ascent() + metrics.descent(), QHash<QString, int>());
        found = m_fonts.emplace(key, std::move(realized)).first;
    }
    m_currentKey = std::move(key);
    m_current = found->second.get();
    return *m_current;
}

int TPainterCanvas::Width(Realized &realized, const QString &text)
{
    const auto found = realized.widths.constFind(text);
    if (found != realized.widths.constEnd())
        return *found;
    if (m_widthCount >= kMaxWidths) {
        for (auto &entry : m_fonts)
            entry.second->widths.clear();
        m_widthCount = 0;
    }
    const int width = realized.metrics.horizontalAdvance(text);
    realized.widths.insert(text, width);
    ++m_widthCount;
    return width;
}

void TPainterCanvas::DoLine(QPoint from, QPoint to)
{
    if (Pen.Style == psClear || from == to)
        return;
    m_painter.setPen(ToQPen(Pen));
    m_painter.setBrush(Qt::NoBrush);
    if (!IsThin(Pen)) {
        const QPointF centre(0.5, 0.5);
        m_painter.drawLine(QPointF(from) + centre, QPointF(to) + centre);
        return;
    }
    // A thin line covers the units from its lower to its upper end along its main
    // direction, upper end left out. A line drawn backwards must leave out its end, the
    // lower one, so it is drawn forwards one unit further on.
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    const int major = std::max(std::abs(dx), std::abs(dy));
    const bool backwards = std::abs(dx) >= std::abs(dy) ? dx < 0 : dy < 0;
    if (!backwards) {
        m_painter.drawLine(QPointF(from), QPointF(to));
        return;
    }
    const QPointF step(-double(dx) / major, -double(dy) / major);
    m_painter.drawLine(QPointF(to) + step, QPointF(from) + step);
}

void TPainterCanvas::DoRectangle(const TRect &r)
{
    const QRectF area = Area(r);
    if (area.width() < 1 || area.height() < 1)
        return;
    if (Brush.Style == bsSolid)
        m_painter.fillRect(area, Brush.Color);
    if (Pen.Style == psClear)
        return;
    m_painter.setPen(ToQPen(Pen));
    m_painter.setBrush(Qt::NoBrush);
    // The outline runs through the outermost units inside the rectangle.
    if (IsThin(Pen))
        m_painter.drawRect(area.adjusted(0, 0, -1, -1));
    else
        m_painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
}

void TPainterCanvas::DoFillRect(const TRect &r)
{
    if (Brush.Style == bsSolid)
        m_painter.fillRect(Area(r), Brush.Color);
}

void TPainterCanvas::DoFillRects(std::span<const TRect> rects)
{
    if (Brush.Style != bsSolid || rects.empty())
        return;
    // A raster engine fills a rectangle of a colour directly.
    const QPaintEngine *engine = m_painter.paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster) {
        for (const TRect &r : rects)
            m_painter.fillRect(Area(r), Brush.Color);
        return;
    }
    // Elsewhere (PDF, printers, pictures) fillRect sets the brush anew around every
    // rectangle; here it is set once for all of them. Each rectangle is still filled on its
    // own, as fillRect fills it (a device may align a lone rectangle to its pixels), and the
    // painter's pen and brush are restored as fillRect restores them.
    const QPen savedPen = m_painter.pen();
    const QBrush savedBrush = m_painter.brush();
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Brush.Color);
    for (const TRect &r : rects) {
        const QRectF area = Area(r);
        if (!area.isEmpty())
            m_painter.drawRect(area);
    }
    m_painter.setBrush(savedBrush);
    m_painter.setPen(savedPen);
}

void TPainterCanvas::DoFrameRect(const TRect &r)
{
    const QRectF area = Area(r);
    if (Brush.Style != bsSolid || area.width() < 1 || area.height() < 1)
        return;
    const qreal w = area.width();
    const qreal h = area.height();
    m_painter.fillRect(QRectF(area.left(), area.top(), w, 1), Brush.Color);
    m_painter.fillRect(QRectF(area.left(), area.bottom() - 1, w, 1), Brush.Color);
    m_painter.fillRect(QRectF(area.left(), area.top(), 1, h), Brush.Color);
    m_painter.fillRect(QRectF(area.right() - 1, area.top(), 1, h), Brush.Color);
}

void TPainterCanvas::DoTextOut(int x, int y, const QString &text)
{
    if (Font.Height == 0 || text.isEmpty())
        return;
    const Realized &realized = Realize();
    // Setting a font, even the one in force, makes the painter look its glyphs up anew.
    if (m_painter.font() != realized.font)
        m_painter.setFont(realized.font);
    m_painter.setPen(QPen(Font.Color));
    m_painter.drawText(QPoint(x, y + realized.ascent), text);
}

QSize TPainterCanvas::DoTextExtent(const QString &text)
{
    if (Font.Height == 0)
        return QSize(0, 0);
    Realized &realized = Realize();
    return QSize(Width(realized, text), realized.cellHeight);
}

void TPainterCanvas::DoStretchDraw(const TRect &r, const QImage &image)
{
    const QRectF area = Area(r);
    if (image.isNull() || area.isEmpty())
        return;
    const bool smooth = m_painter.testRenderHint(QPainter::SmoothPixmapTransform);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter.drawImage(area, image);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

void TPainterCanvas::DoStretchDraw(const TRect &r, const QPicture &picture)
{
    const QRectF area = Area(r);
    const QRect bounds = picture.boundingRect();
    if (area.isEmpty() || bounds.isEmpty())
        return;
    m_painter.save();
    m_painter.translate(area.topLeft());
    m_painter.scale(area.width() / bounds.width(), area.height() / bounds.height());
    m_painter.translate(-bounds.topLeft());
    m_painter.drawPicture(0, 0, picture);
    m_painter.restore();
}

void TPainterCanvas::DoSetClip(const TRect *r)
{
    if (r)
        m_painter.setClipRect(Area(*r));
    else
        m_painter.setClipping(false);
}
