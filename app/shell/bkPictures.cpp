/*
 * Draws the program's pictures in code with QPainter rather than loading them. SplashPicture
 * paints a diagonal gradient, three tilted blanks and two lines of text on a fixed 641 x 257
 * pixmap. EmblemPicture paints one blank on a rounded square of any side. Both use DrawBlank,
 * which places every part of a blank as a fraction of the rectangle it is given, so the same
 * drawing scales to either size.
 */
#include "app/shell/bkPictures.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const QColor Navy(0x1F, 0x3A, 0x6E);

// A small prescription blank in rect: the paper, a header bar, text lines and a barcode.
void DrawBlank(QPainter &p, const QRectF &rect)
{
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xBF), 1));
    p.setBrush(Qt::white);
    p.drawRect(rect);
    const double w = rect.width();
    const double h = rect.height();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xD6, 0xE2, 0xF3));
    p.drawRect(QRectF(rect.left() + w * 0.08, rect.top() + h * 0.06, w * 0.84, h * 0.12));
    p.setPen(QPen(QColor(0xB5, 0xBF, 0xCE), 1));
    for (int i = 0; i < 6; ++i) {
        const double y = rect.top() + h * (0.30 + i * 0.07);
        p.drawLine(QPointF(rect.left() + w * 0.08, y), QPointF(rect.right() - w * 0.08, y));
    }
    // Bars of varying width, as a Code 128 symbol looks from afar.
    static const int widths[] = {2, 1, 1, 3, 1, 2, 2, 1, 3, 1, 1, 2, 1, 3, 2, 1, 1, 2, 3, 1, 2, 1, 1, 2};
    // The bar widths add up to 40 modules out of 60, so the barcode starts at the left margin and
    // ends short of the right one; a 96-wide blank gives a module of 96 * 0.84 / 60 = 1.344 px and
    // a barcode 53.76 px wide.
    const double module = w * 0.84 / 60.0;
    double x = rect.left() + w * 0.08;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // Entries alternate between bar and gap, starting with a bar, so only every other width is
    // painted while x advances for all of them.
    bool bar = true;
    for (int width : widths) {
        if (bar)
            p.drawRect(QRectF(x, rect.top() + h * 0.76, width * module, h * 0.14));
        x += width * module;
        bar = !bar;
    }
}

} // namespace

QPixmap SplashPicture()
{
    // The new pixmap's content is undefined until fillRect below covers all of it.
    QPixmap pixmap(641, 257);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 641, 257);
    background.setColorAt(0, QColor(0xE8, 0xEF, 0xFA));
    background.setColorAt(1, Qt::white);
    p.fillRect(pixmap.rect(), background);
    // A fanned stack of three blanks on the left.
    for (int i = 2; i >= 0; --i) {
        // save and restore keep each blank's translate and rotate from adding to the next one's.
        p.save();
        p.translate(40 + i * 34, 22 + i * 8);
        p.rotate(-6 + i * 4);
        DrawBlank(p, QRectF(0, 0, 96, 204));
        p.restore();
    }
    p.setPen(Navy);
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(250, 40, 380, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Bralkor Pro"));
    QFont line(QStringLiteral("DejaVu Sans"));
    line.setPixelSize(16);
    p.setFont(line);
    p.setPen(QColor(0x44, 0x4C, 0x5A));
    p.drawText(QRect(252, 104, 380, 60), Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("seryjne drukowanie recept lekarskich\nz numerami i kodem paskowym"));
    return pixmap;
}

QPixmap EmblemPicture(int side)
{
    QPixmap pixmap(side, side);
    // The transparent fill keeps the corners outside the rounded square clear.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xEF, 0xFA));
    p.drawRoundedRect(QRectF(0, 0, side, side), side * 0.12, side * 0.12);
    // 0.28 + 0.44 + 0.28 and 0.08 + 0.84 + 0.08 make 1, so the blank is centred; a side of 64
    // gives a 28.16 x 53.76 blank at (17.92, 5.12).
    DrawBlank(p, QRectF(side * 0.28, side * 0.08, side * 0.44, side * 0.84));
    return pixmap;
}
