#pragma once

// The program's own pictures, drawn rather than stored: the splash picture and the emblem of the
// about box, both a prescription blank with its barcode.

#include <QPixmap>

// 641 x 257: the picture of the splash window.
QPixmap SplashPicture();
// A square emblem of the given side for the about box.
QPixmap EmblemPicture(int side);
