#pragma once

// Draws through a canvas over a white image, for tests that look at the pixels drawn.

#include "platform/canvas/PainterCanvas.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <utility>

// A white image of the given size with what draw(TCanvas &) painted on it.
template <class DrawFn> QImage PaintOnWhite(QSize size, DrawFn &&draw)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TPainterCanvas canvas(painter);
        std::forward<DrawFn>(draw)(canvas);
    }
    return image;
}
