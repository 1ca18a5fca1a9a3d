#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QImage;
class QPicture;

// A rectangle by its four edges in device units. Right and Bottom lie just outside
// the area (a rectangle (0, 0, 10, 5) covers the units 0..9 across and 0..4 down).
struct TRect
{
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const { return Right - Left; }
    constexpr int Height() const { return Bottom - Top; }
    friend constexpr bool operator==(const TRect &, const TRect &) = default;
};

// A set of font styles, one bit each.
using TFontStyles = std::uint8_t;
constexpr TFontStyles fsBold = 1u << 0;
constexpr TFontStyles fsItalic = 1u << 1;
constexpr TFontStyles fsUnderline = 1u << 2;
constexpr TFontStyles fsStrikeOut = 1u << 3;

// One set of font styles per text line.
using TFontStyleArr = std::vector<TFontStyles>;
// One text height per line, in device units.
using TIntArray = std::vector<int>;

// Character set numbers a font can carry. Text is Unicode throughout, so the
// number is kept for the callers that set and read it and changes no glyph.
constexpr int DEFAULT_CHARSET = 1;
constexpr int EASTEUROPE_CHARSET = 238;

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum TBrushStyle { bsSolid, bsClear };

// The canvas font.
// Height > 0: height of the character cell (ascent plus descent) in device units.
// Height < 0: height of the characters without internal leading (the em size), -Height units.
// Height 0: no text is drawn and every measure is 0.
struct TCanvasFont
{
    QString Name = QStringLiteral("Liberation Sans");
    int Height = 16;
    TFontStyles Style = 0;
    int Charset = DEFAULT_CHARSET;
    QColor Color = Qt::black;
};

// The canvas pen. Width 0 draws the thinnest line the device can show; so does width 1.
// Dashed and dotted styles apply to lines of width 0 or 1; a wider pen draws them solid.
struct TCanvasPen
{
    QColor Color = Qt::black;
    int Width = 1;
    TPenStyle Style = psSolid;
};

// The canvas brush: fills rectangles (bsClear leaves their inside alone).
struct TCanvasBrush
{
    QColor Color = Qt::white;
    TBrushStyle Style = bsSolid;
};

// A drawing surface in device units (printer dots or screen pixels), with the drawing
// rules the engine is written to:
// - text is placed by the top-left corner of its character cell and drawn without background;
// - a line leaves out its end point, a rectangle its right and bottom edges;
// - the font, pen and brush are the public state below and are used as they stand at each call;
// - text is measured with the metrics of the device drawn on.
class TCanvas
{
public:
    virtual ~TCanvas() = default;

    TCanvasFont Font;
    TCanvasPen Pen;
    TCanvasBrush Brush;

    // The current pen position: where the next LineTo starts.
    QPoint PenPos() const { return m_penPos; }
    void MoveTo(int x, int y) { m_penPos = QPoint(x, y); }
    // A line from the pen position to (x, y), the end point itself left out; the pen moves there.
    void LineTo(int x, int y);

    // Outline with the pen, inside filled with the brush; the right and bottom edges lie outside.
    void Rectangle(int x1, int y1, int x2, int y2) { DoRectangle(TRect{x1, y1, x2, y2}); }
    void Rectangle(const TRect &r) { DoRectangle(r); }
    // Fills the rectangle with the brush; no outline.
    void FillRect(const TRect &r) { DoFillRect(r); }
    // Fills each rectangle as FillRect does, in one go (e.g. the bars of a barcode).
    void FillRects(std::span<const TRect> rects) { DoFillRects(rects); }
    // A frame one unit wide just inside the rectangle, in the brush colour.
    void FrameRect(const TRect &r) { DoFrameRect(r); }

    // Text with the top-left corner of its character cell at (x, y), in the current font.
    void TextOut(int x, int y, const QString &text) { DoTextOut(x, y, text); }
    int TextWidth(const QString &text) { return DoTextExtent(text).width(); }
    // The height of the character cell of the current font (the same for every text).
    int TextHeight(const QString &text) { return DoTextExtent(text).height(); }
    QSize TextExtent(const QString &text) { return DoTextExtent(text); }

    // A picture scaled into the rectangle, each direction on its own, to fill it exactly.
    void StretchDraw(const TRect &r, const QImage &image) { DoStretchDraw(r, image); }
    void StretchDraw(const TRect &r, const QPicture &picture) { DoStretchDraw(r, picture); }

    // Limits all drawing to the rectangle until ClearClipRect.
    void SetClipRect(const TRect &r) { DoSetClip(&r); }
    void ClearClipRect() { DoSetClip(nullptr); }

protected:
    virtual void DoLine(QPoint from, QPoint to) = 0;
    virtual void DoRectangle(const TRect &r) = 0;
    virtual void DoFillRect(const TRect &r) = 0;
    // By default one DoFillRect per rectangle.
    virtual void DoFillRects(std::span<const TRect> rects);
    virtual void DoFrameRect(const TRect &r) = 0;
    virtual void DoTextOut(int x, int y, const QString &text) = 0;
    virtual QSize DoTextExtent(const QString &text) = 0;
    virtual void DoStretchDraw(const TRect &r, const QImage &image) = 0;
    virtual void DoStretchDraw(const TRect &r, const QPicture &picture) = 0;
    // nullptr removes the clip rectangle.
    virtual void DoSetClip(const TRect *r) = 0;

private:
    QPoint m_penPos;
};

// Puts the canvas font, pen and brush back as they were when it was made, when it goes
// (also by an exception): a drawing step changes them freely under one.
class TCanvasStateGuard
{
public:
    explicit TCanvasStateGuard(TCanvas &canvas)
        : m_canvas(canvas), m_font(canvas.Font), m_pen(canvas.Pen), m_brush(canvas.Brush)
    {
    }
    ~TCanvasStateGuard()
    {
        m_canvas.Font = m_font;
        m_canvas.Pen = m_pen;
        m_canvas.Brush = m_brush;
    }
    TCanvasStateGuard(const TCanvasStateGuard &) = delete;
    TCanvasStateGuard &operator=(const TCanvasStateGuard &) = delete;

private:
    TCanvas &m_canvas; // not owned
    TCanvasFont m_font;
    TCanvasPen m_pen;
    TCanvasBrush m_brush;
};

inline void TCanvas::DoFillRects(std::span<const TRect> rects)
{
    for (const TRect &r : rects)
        DoFillRect(r);
}

inline void TCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    DoLine(m_penPos, to);
    m_penPos = to;
}
