#include "engine/poolfiles/bkTextStream.h"

TTextStream::TTextStream(std::unique_ptr<QIODevice> stream) : Stream(std::move(stream))
{
    FillBuffer();
}

TTextStream::~TTextStream() = default;

bool TTextStream::FillBuffer()
{
    Pos = 0;
    const qint64 read = Stream ? Stream->read(Buffer.data(), static_cast<qint64>(Buffer.size())) : 0;
    Count = read > 0 ? static_cast<int>(read) : 0;
    HasData = Count > 0;
    return HasData;
}

bool TTextStream::ReadLine(QByteArray &Line)
{
    Line.clear();
    if (Pos >= Count && !FillBuffer())
        return false;
    // The line's bytes, over as many buffers as it takes.
    for (;;) {
        int end = Pos;
        while (end < Count && Buffer[end] != '\r' && Buffer[end] != '\n')
            ++end;
        Line.append(Buffer.data() + Pos, end - Pos);
        Pos = end;
        if (Pos < Count)
            break;
        if (!FillBuffer())
            return true;
    }
    // The line break: one character, or a CR LF or LF CR pair.
    const char other = Buffer[Pos] == '\r' ? '\n' : '\r';
    ++Pos;
    if (Pos >= Count && !FillBuffer())
        return true;
    if (Buffer[Pos] == other)
        ++Pos;
    return true;
}
