/*
 * Tells a plain pool file's kind from its first two lines, and blanks control bytes. FirstTwoLines
 * reads the lines through a TTextStream over an in-memory buffer, so CR, LF, CR LF and LF CR all
 * end a line alike.
 */
#include "engine/poolfiles/bkPoolFileKind.h"

#include "engine/poolfiles/bkTextStream.h"

#include <QBuffer>

#include <memory>

namespace {

// The declaration of the old format's files; any other declaration is the 2018 format's.
const QByteArray OldDeclaration("<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?>");

} // namespace

TPoolFileKind PoolFileKind(const QByteArray &Line1, const QByteArray &Line2)
{
    // Order matters: an old-format file also starts with "<?xml version", so only its exact
    // ISO-8859-2 declaration lets it fall through to the "<recepty" test on line two.
    if (Line1.startsWith("<?xml version") && Line1.left(OldDeclaration.size()) != OldDeclaration)
        return TPoolFileKind::Format2018;
    if (Line1.startsWith("<komunikat"))
        return Line1.contains("umowa_up") ? TPoolFileKind::Lubuskie : TPoolFileKind::Tormela;
    if (Line2.startsWith("<recepty"))
        return TPoolFileKind::Old;
    return TPoolFileKind::Unknown;
}

void FirstTwoLines(const QByteArray &bytes, QByteArray &Line1, QByteArray &Line2)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    TTextStream lines(std::move(buffer));
    lines.ReadLine(Line1);
    lines.ReadLine(Line2);
}

bool IsPoolArchiveName(const QString &path)
{
    return path.endsWith(QLatin1String(".xmz"), Qt::CaseInsensitive);
}

QByteArray ReplaceControlBytes(QByteArray bytes, char Replacement)
{
    for (char &c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab (9) is below 32 and is replaced too; CR and LF are the only bytes below 32 that
        // stay.
        if ((byte < 32 || byte > 250) && byte != '\n' && byte != '\r')
            c = Replacement;
    }
    return bytes;
}
