#pragma once

// Pictures kept in database blobs.
//
// A stored picture is a three-letter tag followed by the picture's own file:
// "BIT" a BMP file, "ICO" an ICO file, "MET" a Windows metafile (EMF or placeable WMF),
// "JPG" a JPEG file. An empty blob is no picture.
//
// A picture keeps its kind and its file bytes as they were read, so an unchanged
// picture is written back byte for byte; it is decoded only when first drawn or
// measured. A picture that cannot be decoded here (a metafile, a damaged file)
// shows as empty and still keeps its bytes.

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <memory>

class TDataSet;

// The graphic classes a picture can hold.
enum class TGraphicKind { None, Bitmap, Icon, Metafile, Jpeg };

class TPicture
{
public:
    TPicture() = default;

    bool IsEmpty() const { return m_kind == TGraphicKind::None; }
    TGraphicKind Kind() const { return m_kind; }
    // The graphic's own file (BMP, ICO, EMF/WMF or JPEG bytes); empty for no picture.
    const QByteArray &Data() const { return m_data; }

    // Takes a graphic as stored: its kind and file bytes (None or no bytes: empty picture).
    void SetGraphic(TGraphicKind kind, const QByteArray &data);
    // Takes an image as a bitmap (a null image empties the picture).
    void SetImage(const QImage &image);
    // Copies another picture (the VCL-style name of the copy assignment).
    void Assign(const TPicture &source) { *this = source; }
    void Clear();

    // Reads a picture file: BMP, ICO, EMF/WMF and JPEG are kept as their own bytes; any other
    // format Qt reads (GIF, PNG, ...) is kept as a bitmap. Raises Exception when the file cannot
    // be read or decoded (a damaged JPEG included); the picture is then unchanged.
    void LoadFromFile(const QString &fileName);
    // The same from bytes already read.
    void LoadFromData(const QByteArray &data);

    // The decoded picture; a null image when empty or when it cannot be decoded here.
    QImage Image() const;
    int Width() const { return Image().width(); }
    int Height() const { return Image().height(); }

    bool operator==(const TPicture &other) const { return m_kind == other.m_kind && m_data == other.m_data; }

private:
    TGraphicKind m_kind = TGraphicKind::None;
    QByteArray m_data;
    mutable QImage m_image; // decoded on first use
    mutable bool m_decoded = false;
};

// Turns a blob stream into a picture and back.
class TPictureStreamer
{
public:
    // Takes ownership of the stream (an open blob stream, see TDataSet::CreateBlobStream).
    explicit TPictureStreamer(std::unique_ptr<QIODevice> stream);
    virtual ~TPictureStreamer();
    TPictureStreamer(const TPictureStreamer &) = delete;
    TPictureStreamer &operator=(const TPictureStreamer &) = delete;

    // The picture stored in the stream, read on the first call; the same object afterwards.
    // Owned by the streamer: copy it before the streamer goes.
    virtual TPicture &GetPicture();
    // Stores a copy of the source into the stream: its tag, then its file; nothing for an empty
    // picture (the blob stays empty).
    virtual void SetPicture(const TPicture &source);
    // Writes the tag of the held picture.
    virtual void WriteTag(QIODevice &stream);
    // Reads up to three bytes at the stream's position as a tag (shorter at the end of the blob).
    virtual QString ReadTag(QIODevice &stream);
    // The tag of the held picture's graphic ("BIT", "ICO", "MET", "JPG"; empty for none).
    virtual QString TagForGraphic();
    // The graphic a tag names (exact, case-sensitive); None for any other text.
    virtual TGraphicKind GraphicForTag(const QString &tag);

private:
    std::unique_ptr<QIODevice> m_stream;
    std::unique_ptr<TPicture> m_picture;
};

// For the record classes: reads the picture of a blob column of the current row into target.
void LoadPictureField(TDataSet &dataSet, const QString &column, TPicture &target);
// Writes a picture into a blob column of the row being edited (an empty picture empties it).
void StorePictureField(TDataSet &dataSet, const QString &column, const TPicture &source);
