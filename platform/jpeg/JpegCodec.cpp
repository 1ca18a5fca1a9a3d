/*
 * Wraps libjpeg so that its fatal errors become EJpegError exceptions and its warnings stay
 * silent. Decompressor and Compressor pair the library's state with that error manager and release
 * it when they leave scope. Decoding reads the header, refuses pictures larger than Qt's
 * allocation limit, then reads rows one at a time into an RGB888 image, converting CMYK rows.
 * Encoding converts the image to RGB888 and writes rows into a buffer the library allocates,
 * copied out at the end.
 */
#include "platform/jpeg/JpegCodec.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <QImageReader>
#include <QString>
#include <vector>

namespace {

// The library reports a fatal error through error_exit, which must not return: ours throws, so
// that a damaged picture is an exception of the caller's and never ends the program.
[[noreturn]] void ThrowingErrorExit(j_common_ptr info)
{
    // JMSG_LENGTH_MAX is the size format_message needs for its text.
    char text[JMSG_LENGTH_MAX] = {};
    (*info->err->format_message)(info, text);
    throw EJpegError(QStringLiteral("błąd obrazu JPEG: %1").arg(QString::fromLocal8Bit(text)));
}

// Warnings (recoverable damage) are not printed.
void SilentOutput(j_common_ptr)
{
}

// The library's error manager with fatal errors thrown and warnings silent.
jpeg_error_mgr *ThrowingErrors(jpeg_error_mgr &error)
{
    // jpeg_std_error fills in every default first; only the two hooks are replaced afterwards.
    jpeg_std_error(&error);
    error.error_exit = ThrowingErrorExit;
    error.output_message = SilentOutput;
    return &error;
}

struct Decompressor
{
    // info.err points at error, so both live and die together in this struct.
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};

    explicit Decompressor(const QByteArray &data)
    {
        // This check comes before jpeg_create_decompress, so nothing of the library's exists yet
        // when it throws.
        if (data.isEmpty())
            throw EJpegError(QStringLiteral("błąd obrazu JPEG: brak danych"));
        info.err = ThrowingErrors(error);
        jpeg_create_decompress(&info);
        // The source reads the caller's bytes in place: data must outlive the Decompressor.
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

struct Compressor
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // jpeg_mem_dest allocates this buffer and updates size as the file is written.
    unsigned char *buffer = nullptr;
    unsigned long size = 0;

    Compressor()
    {
        info.err = ThrowingErrors(error);
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
    }
    ~Compressor()
    {
        jpeg_destroy_compress(&info);
        std::free(buffer); // the library's own malloc'ed output buffer
    }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;
};

} // namespace

bool LooksLikeJpeg(const QByteArray &data)
{
    // 0xFF 0xD8 is the start-of-image marker; the third 0xFF starts the marker that follows it.
    return data.size() >= 3 && static_cast<unsigned char>(data[0]) == 0xFF &&
           static_cast<unsigned char>(data[1]) == 0xD8 && static_cast<unsigned char>(data[2]) == 0xFF;
}

QSize JpegSize(const QByteArray &data)
{
    Decompressor jpeg(data);
    // TRUE demands an actual picture; a tables-only stream is a fatal error and throws.
    jpeg_read_header(&jpeg.info, TRUE);
    return QSize(static_cast<int>(jpeg.info.image_width), static_cast<int>(jpeg.info.image_height));
}

QImage DecodeJpeg(const QByteArray &data)
{
    Decompressor jpeg(data);
    jpeg_read_header(&jpeg.info, TRUE);
    const bool cmyk = jpeg.info.jpeg_color_space == JCS_CMYK || jpeg.info.jpeg_color_space == JCS_YCCK;
    // Grey and YCbCr pictures come out as 3-byte RGB, the same layout as Format_RGB888, so their
    // rows can be read straight into the image.
    jpeg.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;

    // A header may promise a picture far larger than its data: the same limit as Qt's readers of the
    // other formats applies before anything is allocated.
    jpeg_calc_output_dimensions(&jpeg.info);
    const int width = static_cast<int>(jpeg.info.output_width);
    const int height = static_cast<int>(jpeg.info.output_height);
    const auto tooLarge = [&] {
        return EJpegError(QStringLiteral("błąd obrazu JPEG: obraz %1 x %2 jest za duży").arg(width).arg(height));
    };
    // The limit is in megabytes and 0 means none; with 256 MB, a 10000 x 10000 picture needs
    // 300,000,000 bytes and is refused.
    const qint64 limit = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
    if (limit > 0 && qint64(width) * height * 3 > limit)
        throw tooLarge();
    jpeg_start_decompress(&jpeg.info);

    QImage image(width, height, QImage::Format_RGB888);
    // A null image means the allocation itself failed.
    if (image.isNull())
        throw tooLarge();
    // 4 bytes per pixel for CMYK; this buffer is used only for CMYK rows.
    std::vector<unsigned char> row(static_cast<size_t>(width) * static_cast<size_t>(jpeg.info.output_components));
    // Adobe writes CMYK inverted; the Adobe marker tells.
    const bool inverted = jpeg.info.saw_Adobe_marker;
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        const int y = static_cast<int>(jpeg.info.output_scanline);
        unsigned char *target = image.scanLine(y);
        // RGB rows decode directly into the image; CMYK rows go to the buffer for conversion.
        JSAMPROW rows[1] = {cmyk ? row.data() : target};
        jpeg_read_scanlines(&jpeg.info, rows, 1);
        if (cmyk) {
            for (int x = 0; x < width; ++x) {
                int c = row[x * 4], m = row[x * 4 + 1], ye = row[x * 4 + 2], k = row[x * 4 + 3];
                // Both cases end with each value as 255 minus the ink.
                if (!inverted) {
                    c = 255 - c;
                    m = 255 - m;
                    ye = 255 - ye;
                    k = 255 - k;
                }
                // With cyan ink 0 (c = 255) and black at half (k = 128), red is 255 * 128 / 255 =
                // 128.
                target[x * 3] = static_cast<unsigned char>(c * k / 255);
                target[x * 3 + 1] = static_cast<unsigned char>(m * k / 255);
                target[x * 3 + 2] = static_cast<unsigned char>(ye * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&jpeg.info);
    return image;
}

QByteArray EncodeJpeg(const QImage &image, int quality)
{
    if (image.isNull())
        throw EJpegError(QStringLiteral("błąd obrazu JPEG: pusty obraz"));
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    Compressor jpeg;
    jpeg.info.image_width = static_cast<JDIMENSION>(rgb.width());
    jpeg.info.image_height = static_cast<JDIMENSION>(rgb.height());
    jpeg.info.input_components = 3;
    jpeg.info.in_color_space = JCS_RGB;
    // jpeg_set_defaults depends on in_color_space, so the colour space must be set first.
    jpeg_set_defaults(&jpeg.info);
    // Quality 0 becomes 1 and 150 becomes 100; TRUE keeps the quantisation tables within baseline
    // limits.
    jpeg_set_quality(&jpeg.info, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&jpeg.info, TRUE);
    while (jpeg.info.next_scanline < jpeg.info.image_height) {
        // The library takes writable rows but only reads them here.
        JSAMPROW rows[1] = {const_cast<unsigned char *>(rgb.constScanLine(static_cast<int>(jpeg.info.next_scanline)))};
        jpeg_write_scanlines(&jpeg.info, rows, 1);
    }
    jpeg_finish_compress(&jpeg.info);
    // The bytes are copied out before the Compressor frees its buffer.
    return QByteArray(reinterpret_cast<const char *>(jpeg.buffer), static_cast<qsizetype>(jpeg.size));
}
