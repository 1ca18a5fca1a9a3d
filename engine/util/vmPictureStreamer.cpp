/*
 * Stores pictures in database blobs as a three-letter tag followed by the graphic's own file
 * bytes, and reads them back. TPicture treats its kind and bytes as the real content and decodes a
 * QImage into mutable fields only on first use, so every setter must reset that cache.
 * TPictureStreamer owns one blob stream and one held picture. GetPicture reads the tag and the
 * rest of the stream once, and SetPicture writes the tag and then the bytes. LoadPictureField and
 * StorePictureField each wrap a single streamer around a new blob stream for a column.
 */
#include "engine/util/vmPictureStreamer.h"

#include "platform/jpeg/JpegCodec.h"
#include "platform/sql/SqlDataSet.h"

#include <QBuffer>
#include <QFile>

#include <array>

namespace {

// Pairs a graphic kind with its stored tag; the streamer searches TagTable by kind when writing
// and by tag when reading.
struct TagRow
{
    TGraphicKind kind;
    const char *tag;
};

// The stored tags, searched in this order.
constexpr std::array<TagRow, 4> TagTable{{
    {TGraphicKind::Bitmap, "BIT"},
    {TGraphicKind::Icon, "ICO"},
    {TGraphicKind::Metafile, "MET"},
    {TGraphicKind::Jpeg, "JPG"},
}};

bool StartsWith(const QByteArray &data, std::initializer_list<unsigned char> bytes)
{
    // Data shorter than the prefix cannot match, and this check keeps the indexing below inside
    // the array.
    if (data.size() < static_cast<qsizetype>(bytes.size()))
        return false;
    qsizetype i = 0;
    for (unsigned char b : bytes)
        if (static_cast<unsigned char>(data[i++]) != b)
            return false;
    return true;
}

bool IsMetafile(const QByteArray &data)
{
    // A placeable Windows metafile, or an enhanced metafile (record 1 with " EMF" at offset 40).
    if (StartsWith(data, {0xD7, 0xCD, 0xC6, 0x9A}))
        return true;
    // The size check guarantees that mid(40, 4) really has four bytes to compare.
    return data.size() >= 44 && StartsWith(data, {0x01, 0x00, 0x00, 0x00}) && data.mid(40, 4) == " EMF";
}

} // namespace

// ---- TPicture ----

void TPicture::SetGraphic(TGraphicKind kind, const QByteArray &data)
{
    // Kind None and empty bytes always go together, so IsEmpty can test the kind alone.
    if (kind == TGraphicKind::None || data.isEmpty()) {
        Clear();
        return;
    }
    m_kind = kind;
    m_data = data;
    // The cached image belongs to the old bytes; clearing it and the flag makes Image decode the
    // new bytes.
    m_image = QImage();
    m_decoded = false;
}

void TPicture::SetImage(const QImage &image)
{
    if (image.isNull()) {
        Clear();
        return;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The image is kept as BMP file bytes so that it can be stored under the BIT tag.
    if (!image.save(&buffer, "BMP"))
        throw Exception(QStringLiteral("nie można zapisać obrazu jako mapy bitowej"));
    SetGraphic(TGraphicKind::Bitmap, bytes);
}

void TPicture::Clear()
{
    m_kind = TGraphicKind::None;
    m_data.clear();
    m_image = QImage();
    m_decoded = false;
}

void TPicture::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("nie można odczytać pliku %1: %2").arg(fileName, file.errorString()));
    LoadFromData(file.readAll());
}

void TPicture::LoadFromData(const QByteArray &data)
{
    // The result is built in a temporary and assigned only at the end, so an exception from any
    // decoder leaves this picture as it was.
    TPicture loaded;
    if (LooksLikeJpeg(data)) {
        // Decoding checks the whole file; it is kept as its own bytes.
        const QImage image = DecodeJpeg(data);
        loaded.SetGraphic(TGraphicKind::Jpeg, data);
        // This is set after SetGraphic, which resets the cache, so the image already decoded is
        // kept and not decoded again.
        loaded.m_image = image;
        loaded.m_decoded = true;
    } else if (IsMetafile(data)) {
        loaded.SetGraphic(TGraphicKind::Metafile, data);
    } else if (StartsWith(data, {'B', 'M'}) || StartsWith(data, {0x00, 0x00, 0x01, 0x00})) {
        const bool bitmap = StartsWith(data, {'B', 'M'});
        const QImage image = QImage::fromData(data, bitmap ? "BMP" : "ICO");
        if (image.isNull())
            throw Exception(QStringLiteral("uszkodzony plik obrazu"));
        loaded.SetGraphic(bitmap ? TGraphicKind::Bitmap : TGraphicKind::Icon, data);
        loaded.m_image = image;
        loaded.m_decoded = true;
    } else {
        // Any other format that can be read (GIF, PNG, ...) is kept as a bitmap.
        const QImage image = QImage::fromData(data);
        if (image.isNull())
            throw Exception(QStringLiteral("nieznany lub uszkodzony format obrazu"));
        // SetImage re-encodes the image as BMP, so the bytes of the original file are not kept for
        // these formats.
        loaded.SetImage(image);
    }
    *this = loaded;
}

QImage TPicture::Image() const
{
    if (!m_decoded) {
        // The flag is set before decoding, so a failed decode is cached as a null image and not
        // retried on every call.
        m_decoded = true;
        switch (m_kind) {
        case TGraphicKind::Bitmap:
            m_image = QImage::fromData(m_data, "BMP");
            break;
        case TGraphicKind::Icon:
            m_image = QImage::fromData(m_data, "ICO");
            break;
        case TGraphicKind::Jpeg:
            try {
                m_image = DecodeJpeg(m_data);
            } catch (const EJpegError &) {
                m_image = QImage(); // a damaged stored picture shows empty and keeps its bytes
            }
            break;
        case TGraphicKind::Metafile: // no metafile player here: shows empty
        case TGraphicKind::None:
            m_image = QImage();
            break;
        }
    }
    return m_image;
}

// ---- TPictureStreamer ----

TPictureStreamer::TPictureStreamer(std::unique_ptr<QIODevice> stream) : m_stream(std::move(stream))
{
}

TPictureStreamer::~TPictureStreamer()
{
    m_stream.reset(); // a blob write stream hands its bytes over here
    m_picture.reset();
}

TPicture &TPictureStreamer::GetPicture()
{
    if (!m_picture) {
        m_picture = std::make_unique<TPicture>();
        // An unknown tag, a short tag or an empty blob gives None; the picture stays empty and the
        // rest of the stream is left unread.
        const TGraphicKind kind = GraphicForTag(ReadTag(*m_stream));
        if (kind != TGraphicKind::None)
            m_picture->SetGraphic(kind, m_stream->readAll());
    }
    return *m_picture;
}

void TPictureStreamer::SetPicture(const TPicture &source)
{
    // The copy is held even when it is empty, because TagForGraphic looks the kind up through
    // m_picture.
    if (!m_picture)
        m_picture = std::make_unique<TPicture>();
    *m_picture = source;
    if (m_picture->IsEmpty())
        return;
    // WriteTag reads the kind of m_picture, so the copy above must be made first.
    WriteTag(*m_stream);
    if (m_stream->write(m_picture->Data()) != m_picture->Data().size())
        throw Exception(QStringLiteral("nie można zapisać obrazu: %1").arg(m_stream->errorString()));
}

void TPictureStreamer::WriteTag(QIODevice &stream)
{
    const QByteArray tag = TagForGraphic().toLatin1();
    if (stream.write(tag) != tag.size())
        throw Exception(QStringLiteral("nie można zapisać obrazu: %1").arg(stream.errorString()));
}

QString TPictureStreamer::ReadTag(QIODevice &stream)
{
    char buffer[4] = {0, 0, 0, 0};
    // The fourth zero byte ends the text. When fewer bytes are read, the zeros shorten the tag;
    // two bytes read give a two-letter tag that matches no row.
    stream.read(buffer, 3);
    return QString::fromLatin1(buffer); // up to the first zero byte
}

QString TPictureStreamer::TagForGraphic()
{
    if (m_picture)
        for (const TagRow &row : TagTable)
            if (row.kind == m_picture->Kind())
                return QString::fromLatin1(row.tag);
    return QString();
}

TGraphicKind TPictureStreamer::GraphicForTag(const QString &tag)
{
    for (const TagRow &row : TagTable)
        if (tag == QLatin1String(row.tag))
            return row.kind;
    return TGraphicKind::None;
}

void LoadPictureField(TDataSet &dataSet, const QString &column, TPicture &target)
{
    TPictureStreamer streamer(dataSet.CreateBlobStream(column, TBlobStreamMode::Read));
    // Assign copies the picture out before the streamer, which owns it, is destroyed at the end of
    // this function.
    target.Assign(streamer.GetPicture());
}

void StorePictureField(TDataSet &dataSet, const QString &column, const TPicture &source)
{
    TPictureStreamer streamer(dataSet.CreateBlobStream(column, TBlobStreamMode::Write));
    // The streamer's destructor runs when this function returns and releases the write stream
    // after the bytes are written.
    streamer.SetPicture(source);
}
