#pragma once

// JPEG pictures through libjpeg. Errors of the library never end the program:
// a corrupt file raises EJpegError. A file cut short after its header still decodes,
// as the library does it: the rows past the end of the data are filled in by the library.

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

class EJpegError : public Exception
{
public:
    using Exception::Exception;
};

// True when the bytes begin like a JPEG file (the start-of-image marker).
bool LooksLikeJpeg(const QByteArray &data);

// Decodes a whole JPEG file (grey or colour) into an RGB image; EJpegError when it cannot.
QImage DecodeJpeg(const QByteArray &data);

// Reads only the header: the picture's size in pixels; EJpegError when it is no JPEG.
QSize JpegSize(const QByteArray &data);

// Encodes an image as a baseline JPEG file (quality 1..100).
QByteArray EncodeJpeg(const QImage &image, int quality = 90);
