#pragma once

#include "platform/canvas/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <cstddef>
#include <memory>
#include <unordered_map>

class QPainter;
class QPaintDevice;

// The canvas over a QPainter: draws on whatever the painter is open on (printer, PDF,
// widget, QImage, QPicture) and measures text with that device's metrics. The painter
// must be active and draw in device units (no transform); it is not owned. Lines and
// rectangles are drawn without antialiasing, so that they cover whole device units.
//
// Fonts are realised once per face, cell height and style, and the width of each text
// once per realised font: a text fitted or measured again (every blank of a print run
// repeats its labels) costs a lookup. Both are kept while the painter draws on the same
// device and dropped when it is opened on another one.
class TPainterCanvas : public TCanvas
{
public:
    explicit TPainterCanvas(QPainter &painter);
    ~TPainterCanvas() override;

    QPainter &Painter() const { return m_painter; }

    // The Qt font that the canvas font stands for on the given device: a positive
    // Height (the character cell) is turned into the face's em size.
    static QFont ToQFont(const TCanvasFont &font, const QPaintDevice *device);

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoRectangle(const TRect &r) override;
    void DoFillRect(const TRect &r) override;
    void DoFillRects(std::span<const TRect> rects) override;
    void DoFrameRect(const TRect &r) override;
    void DoTextOut(int x, int y, const QString &text) override;
    QSize DoTextExtent(const QString &text) override;
    void DoStretchDraw(const TRect &r, const QImage &image) override;
    void DoStretchDraw(const TRect &r, const QPicture &picture) override;
    void DoSetClip(const TRect *r) override;

private:
    // What decides a realised font: face, cell height and styles.
    struct FontKey
    {
        QString name;
        int height = 0;
        TFontStyles style = 0;
        bool operator==(const FontKey &) const = default;
    };
    struct FontKeyHash
    {
        std::size_t operator()(const FontKey &key) const noexcept;
    };
    // A canvas font on the device: the Qt font, its metrics and the texts measured in it.
    struct Realized
    {
        QFont font;
        QFontMetrics metrics;
        int ascent = 0;
        int cellHeight = 0;
        QHash<QString, int> widths;
    };

    Realized &Realize();
    int Width(Realized &realized, const QString &text);
    double CellPerEm(const TCanvasFont &font);
    // Drops the realised fonts when the painter now draws on another device.
    void FollowDevice();

    QPainter &m_painter;
    QHash<QString, double> m_cellPerEm; // per face and style, whatever the device
    std::unordered_map<FontKey, std::unique_ptr<Realized>, FontKeyHash> m_fonts;
    Realized *m_current = nullptr; // the one for Font, when its key is m_currentKey
    FontKey m_currentKey;
    const QPaintDevice *m_device = nullptr; // the device the fonts were realised for
    std::size_t m_widthCount = 0;           // widths kept over all fonts
};
