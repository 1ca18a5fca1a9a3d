// JPEG through libjpeg: decoding, encoding, and damaged files raising instead of ending the program.
#include "platform/jpeg/JpegCodec.h"

#include <gtest/gtest.h>

namespace {

// The picture has two flat halves, (200,30,40) on the left and (20,40,220) on the right. Points
// away from the edge between them keep their colour through lossy encoding.
QImage Sample()
{
    QImage image(40, 24, QImage::Format_RGB32);
    image.fill(QColor(200, 30, 40));
    for (int x = 20; x < 40; ++x)
        for (int y = 0; y < 24; ++y)
            image.setPixelColor(x, y, QColor(20, 40, 220));
    return image;
}

TEST(JpegCodec, RoundTripsAPicture)
{
    // The encoding quality is 95.
    const QByteArray jpeg = EncodeJpeg(Sample(), 95);
    EXPECT_TRUE(LooksLikeJpeg(jpeg));
    EXPECT_EQ(JpegSize(jpeg), QSize(40, 24));
    const QImage decoded = DecodeJpeg(jpeg);
    ASSERT_EQ(decoded.size(), QSize(40, 24));
    const QColor left = decoded.pixelColor(5, 5);
    const QColor right = decoded.pixelColor(35, 5);
    // A margin of 12 allows for what JPEG compression loses.
    EXPECT_NEAR(left.red(), 200, 12);
    EXPECT_NEAR(left.blue(), 40, 12);
    EXPECT_NEAR(right.blue(), 220, 12);
}

TEST(JpegCodec, GreyPicturesDecodeToRgb)
{
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(128);
    // The greyscale source must come back as RGB, with each channel near the grey level, 128.
    const QImage decoded = DecodeJpeg(EncodeJpeg(grey));
    EXPECT_NEAR(decoded.pixelColor(3, 3).green(), 128, 4);
}

TEST(JpegCodec, DamagedFilesRaise)
{
    const QByteArray good = EncodeJpeg(Sample());
    QByteArray noSize = good; // a frame header that gives the picture no width
    const qsizetype frame = noSize.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    // In a JPEG frame header the two bytes at +7 and +8 are the width, stored big-endian. Zeroing
    // them makes the width 0.
    noSize[frame + 7] = noSize[frame + 8] = 0;
    // The cases are: empty data, a file cut off after its first marker, plain text, a width of 0,
    // a header followed by junk, and the first 20 bytes of a good file.
    const QByteArray cases[] = {QByteArray(),
                                QByteArray("\xFF\xD8\xFF", 3),
                                QByteArray("not a jpeg"),
                                noSize,
                                QByteArray("\xFF\xD8\xFF\xE0garbage without any image", 30),
                                good.left(20)};
    for (const QByteArray &data : cases) {
        EXPECT_THROW(DecodeJpeg(data), EJpegError) << data.toHex().toStdString();
        EXPECT_THROW(JpegSize(data), EJpegError);
    }
    EXPECT_FALSE(LooksLikeJpeg("BM"));

    // A small file whose header promises 12288 x 12288 pixels is refused before anything is allocated.
    QByteArray huge = good;
    // Height (+5,+6) and width (+7,+8) each become 0x30, 0x00, that is 48 × 256 = 12288.
    huge[frame + 5] = huge[frame + 7] = '\x30';
    huge[frame + 6] = huge[frame + 8] = 0;
    // The size can still be read from the header alone, even though decoding is refused.
    EXPECT_EQ(JpegSize(huge), QSize(12288, 12288));
    EXPECT_THROW(DecodeJpeg(huge), EJpegError);
}

} // namespace
