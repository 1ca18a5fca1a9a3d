#pragma once

#include "platform/canvas/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>

#include <optional>

class QPainter;
class QPaintDevice;

// The canvas over a QPainter: draws on whatever the painter is open on (printer, PDF,
// widget, QImage, QPicture) and measures text with that device's metrics. The painter
// must be active and draw in device units (no transform); it is not owned. Lines and
// rectangles are drawn without antialiasing, so that they cover whole device units.
class TPainterCanvas : public TCanvas
{
public:
    explicit TPainterCanvas(QPainter &painter);

    QPainter &Painter() const { return m_painter; }

    // The Qt font that the canvas font stands for on the given device: a positive
    // Height (the character cell) is turned into the face's em size.
    static QFont ToQFont(const TCanvasFont &font, const QPaintDevice *device);

protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoRectangle(const TRect &r) override;
    void DoFillRect(const TRect &r) override;
    void DoFrameRect(const TRect &r) override;
    void DoTextOut(int x, int y, const QString &text) override;
    QSize DoTextExtent(const QString &text) override;
    void DoStretchDraw(const TRect &r, const QImage &image) override;
    void DoStretchDraw(const TRect &r, const QPicture &picture) override;
    void DoSetClip(const TRect *r) override;

private:
    // The Qt font and its metrics on the device for the current canvas font.
    struct Realized
    {
        QString name;
        int height;
        TFontStyles style;
        QFont font;
        QFontMetrics metrics;
    };
    const Realized &Realize();
    double CellPerEm(const TCanvasFont &font);

    QPainter &m_painter;
    QHash<QString, double> m_cellPerEm; // per face and style
    std::optional<Realized> m_realized;
};
