#pragma once

// A forward-only reader of the lines of a byte stream, for looking at the first lines
// of a pool file. A line ends at CR, at LF, or at the pairs CR LF and LF CR; the line
// break is not part of the line. Lines are bytes: no decoding takes place.

#include <QByteArray>
#include <QIODevice>

#include <array>
#include <memory>

class TTextStream
{
public:
    // Takes the stream (open for reading) and fills the buffer at once.
    explicit TTextStream(std::unique_ptr<QIODevice> stream);
    ~TTextStream();
    TTextStream(const TTextStream &) = delete;
    TTextStream &operator=(const TTextStream &) = delete;

    // Reads the next bytes into the buffer; false when the stream gave none.
    bool FillBuffer();
    // The next line; false (and an empty line) when the stream is at its end.
    bool ReadLine(QByteArray &Line);

private:
    std::unique_ptr<QIODevice> Stream;
    int Pos = 0;   // next unread byte in Buffer
    int Count = 0; // bytes in Buffer
    std::array<char, 1024> Buffer{};
    bool HasData = false;
};
