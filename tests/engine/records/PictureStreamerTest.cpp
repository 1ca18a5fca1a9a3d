// Picture blobs: the tag and the picture's own file, kept byte for byte and decoded when drawn.
#include "engine/util/vmPictureStreamer.h"
#include "platform/jpeg/JpegCodec.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

QImage Sample()
{
    // The one white pixel makes the image not uniform, so a round trip that moved or flipped
    // pixels would not compare equal.
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(QColor(10, 120, 200));
    image.setPixelColor(0, 0, Qt::white);
    return image;
}

// Encodes the image in the given format with Qt's writers into memory.
QByteArray Encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The smallest enhanced metafile header: record type 1, " EMF" at offset 40.
QByteArray Metafile()
{
    QByteArray bytes(88, '\0');
    bytes[0] = 1;
    // Only these bytes are set: the rest of the 88-byte header stays zero.
    bytes[4] = 88;
    bytes.replace(40, 4, " EMF");
    return bytes;
}

// A GIF of one white pixel.
const QByteArray Gif =
    QByteArray::fromHex("47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");

// The raw pointer is kept before the buffer is moved into the streamer, so the bytes SetPicture
// wrote can be read back while the streamer lives.
QByteArray Store(const TPicture &picture)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->open(QIODevice::ReadWrite);
    QBuffer *raw = buffer.get();
    TPictureStreamer streamer(std::move(buffer));
    streamer.SetPicture(picture);
    return raw->data();
}

std::unique_ptr<QIODevice> Reader(const QByteArray &blob)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(blob);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

TPicture Read(const QByteArray &blob)
{
    TPictureStreamer streamer(Reader(blob));
    return streamer.GetPicture();
}

TEST(PictureStreamer, EveryKindRoundTripsByteForByte)
{
    struct Case
    {
        const char *name;
        QByteArray file;
        TGraphicKind kind;
        const char *tag;
        QSize size;
    };
    // Each kind is stored as its three-letter tag followed by the file's bytes unchanged: BIT,
    // ICO, JPG and MET.
    const Case cases[] = {
        {"bitmap", Encoded(Sample(), "BMP"), TGraphicKind::Bitmap, "BIT", {6, 4}},
        {"icon", Encoded(Sample(), "ICO"), TGraphicKind::Icon, "ICO", {6, 4}},
        {"jpeg", EncodeJpeg(Sample()), TGraphicKind::Jpeg, "JPG", {6, 4}},
        {"metafile", Metafile(), TGraphicKind::Metafile, "MET", {}}, // kept, but not drawn here
    };
    for (const Case &c : cases) {
        TPicture picture;
        picture.LoadFromData(c.file);
        EXPECT_EQ(picture.Kind(), c.kind) << c.name;
        EXPECT_EQ(picture.Data(), c.file) << c.name;
        const QByteArray blob = Store(picture);
        EXPECT_EQ(blob, c.tag + c.file) << c.name;
        const TPicture read = Read(blob);
        EXPECT_EQ(read, picture) << c.name;
        // A metafile has no size here, so its image must be 0×0.
        EXPECT_EQ(read.Image().size(), c.size.isValid() ? c.size : QSize(0, 0)) << c.name;
        // Storing a picture that was read gives the same blob again, byte for byte.
        EXPECT_EQ(Store(read), blob) << c.name;
    }
}

TEST(PictureStreamer, BitmapKeepsItsPixels)
{
    TPicture picture;
    picture.SetImage(Sample());
    const QByteArray blob = Store(picture);
    EXPECT_TRUE(blob.startsWith("BITBM"));
    // The decoded image may come in another format, so it is converted before the pixels are
    // compared.
    EXPECT_EQ(Read(blob).Image().convertToFormat(QImage::Format_RGB32), Sample());
}

TEST(PictureStreamer, OtherFormatsAreKeptAsBitmaps)
{
    TPicture picture;
    // A GIF becomes a Bitmap picture and is written as a BMP, read back at 1×1.
    picture.LoadFromData(Gif);
    EXPECT_EQ(picture.Kind(), TGraphicKind::Bitmap);
    EXPECT_TRUE(Store(picture).startsWith("BITBM"));
    EXPECT_EQ(Read(Store(picture)).Image().size(), QSize(1, 1));
}

TEST(PictureStreamer, EmptyShortAndUnknownBlobsGiveNoPicture)
{
    // An empty picture writes nothing. Blobs that are too short, have a lower-case tag or have no
    // tag at all read as an empty picture.
    EXPECT_TRUE(Store(TPicture()).isEmpty());
    for (const QByteArray &blob : {QByteArray(), QByteArray("BI"), QByteArray("bitBM123"), QByteArray("GIF89a")})
        EXPECT_TRUE(Read(blob).IsEmpty()) << blob.toStdString();
}

TEST(PictureStreamer, ReadsTheStreamOnce)
{
    const QByteArray blob = "JPG" + EncodeJpeg(Sample());
    TPictureStreamer streamer(Reader(blob));
    // GetPicture reads the stream on its first call and then returns the same picture by
    // reference.
    TPicture &first = streamer.GetPicture();
    TPicture &second = streamer.GetPicture();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Kind(), TGraphicKind::Jpeg);
    EXPECT_EQ(streamer.TagForGraphic(), "JPG");
    EXPECT_EQ(streamer.GraphicForTag("MET"), TGraphicKind::Metafile);
    // Tags are matched case-sensitively: "met" is not known.
    EXPECT_EQ(streamer.GraphicForTag("met"), TGraphicKind::None);
}

TEST(PictureStreamer, DamagedPicturesRaiseWhenReadFromAFileAndShowEmptyWhenStored)
{
    // The first 30 bytes of a JPEG, too few to decode.
    QByteArray damaged = EncodeJpeg(Sample()).left(30);
    TPicture picture;
    picture.SetImage(Sample());
    const TPicture before = picture;
    // Bad data, plain text and a missing file all throw, and the picture stays as it was.
    EXPECT_THROW(picture.LoadFromData(damaged), Exception);
    EXPECT_THROW(picture.LoadFromData("no picture at all"), Exception);
    EXPECT_THROW(picture.LoadFromFile("/nonexistent/picture.bmp"), Exception);
    EXPECT_EQ(picture, before);

    const QByteArray blob = "JPG" + damaged;
    // The same damaged bytes inside a stored blob do not throw: the picture is a Jpeg with a null
    // image and width 0, and writing it back gives the original blob.
    const TPicture stored = Read(blob);
    EXPECT_EQ(stored.Kind(), TGraphicKind::Jpeg);
    EXPECT_TRUE(stored.Image().isNull());
    EXPECT_EQ(stored.Width(), 0);
    EXPECT_EQ(Store(stored), blob);
}

} // namespace
