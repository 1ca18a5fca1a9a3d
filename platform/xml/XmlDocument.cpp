#include "platform/xml/XmlDocument.h"

#include <QFile>
#include <QStringDecoder>

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

QString FromXml(const xmlChar *text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char *>(text)) : QString();
}

// An element named name: the local name and the prefix, when name carries one, match.
bool ElementNamed(const xmlNode *node, const char *name)
{
    if (node->type != XML_ELEMENT_NODE)
        return false;
    const char *local = reinterpret_cast<const char *>(node->name);
    const xmlChar *prefix = node->ns ? node->ns->prefix : nullptr;
    if (!prefix)
        return std::strcmp(local, name) == 0;
    const std::size_t prefixLength = std::strlen(reinterpret_cast<const char *>(prefix));
    return std::strncmp(name, reinterpret_cast<const char *>(prefix), prefixLength) == 0 && name[prefixLength] == ':' &&
           std::strcmp(name + prefixLength + 1, local) == 0;
}

// True when the text announces its own encoding: a byte-order mark or an XML declaration.
bool DeclaresItself(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return true;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    return bytes.startsWith("<?xml");
}

bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

// Internal entities referenced from attribute values are expanded when a value is read
// (references in element content are not). A document whose attribute values would
// together expand beyond this many bytes and nodes is refused when it is parsed, so
// that a small file cannot make its readers build gigabytes of text.
constexpr qint64 MaxAttributeExpansion = qint64(16) * 1024 * 1024;
// Deeper nesting of entities than the parser itself allows.
constexpr int kMaxEntityDepth = 64;

// Appends the text of an attribute value's node list to out (when given), expanding
// references to internal entities. Every node visited and every byte taken is counted
// against budget; false once it is spent.
bool ExpandAttributeText(const xmlDoc *doc, const xmlNode *list, std::string *out, qint64 &budget, int depth = 0)
{
    if (depth > kMaxEntityDepth)
        return false;
    for (const xmlNode *node = list; node; node = node->next) {
        const xmlChar *text = nullptr;
        if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
            text = node->content;
        } else if (node->type == XML_ENTITY_REF_NODE) {
            const xmlEntity *entity = xmlGetDocEntity(doc, node->name);
            if (entity && entity->children) {
                if (!ExpandAttributeText(doc, entity->children, out, budget, depth + 1))
                    return false;
            } else if (entity) {
                text = entity->content; // a predefined entity
            }
        }
        const int length = xmlStrlen(text);
        budget -= 1 + length;
        if (budget < 0)
            return false;
        if (out && length > 0)
            out->append(reinterpret_cast<const char *>(text), static_cast<std::size_t>(length));
    }
    return true;
}

// True for an attribute value held as one text node (or none): it has no entity to expand.
bool IsPlainValue(const xmlNode *children)
{
    return !children || (children->type == XML_TEXT_NODE && !children->next);
}

// Calls visit on every element at or below top, in document order (top first when it
// is an element). Entity references are not entered.
template <class Visit> void WalkElements(xmlNode *top, Visit visit)
{
    if (!top)
        return;
    xmlNode *node = top;
    for (;;) {
        if (node->type == XML_ELEMENT_NODE)
            visit(node);
        const bool container = node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
        if (container && node->children) {
            node = node->children;
            continue;
        }
        while (node != top && !node->next)
            node = node->parent;
        if (node == top)
            break;
        node = node->next;
    }
}

// True when the document's attribute values, with their entities expanded, stay
// within MaxAttributeExpansion together. Only a document with its own DTD can hold
// entity references in attribute values.
bool AttributeExpansionBounded(xmlDoc *doc)
{
    if (!doc->intSubset)
        return true;
    qint64 budget = MaxAttributeExpansion;
    bool bounded = true;
    WalkElements(reinterpret_cast<xmlNode *>(doc), [&](xmlNode *element) {
        for (const xmlAttr *attr = element->properties; attr && bounded; attr = attr->next) {
            if (!IsPlainValue(attr->children))
                bounded = ExpandAttributeText(doc, attr->children, nullptr, budget);
        }
    });
    return bounded;
}

// ---------------------------------------------------------------------------------------
// Bounds checked on the raw text before it is parsed

// How the text stores its characters: bytes (UTF-8 and the single-byte code pages), or
// 16- or 32-bit units in either byte order, told by a byte-order mark or by how "<?" is
// written, as the parser itself tells them.
struct TUnitLayout
{
    int width = 1;
    bool bigEndian = false;
};

TUnitLayout UnitLayoutOf(const QByteArray &bytes)
{
    const auto starts = [&](const char *prefix, int length) {
        return bytes.size() >= length && std::memcmp(bytes.constData(), prefix, std::size_t(length)) == 0;
    };
    if (starts("\xFF\xFE\x00\x00", 4) || starts("\x3C\x00\x00\x00", 4))
        return {4, false};
    if (starts("\x00\x00\xFE\xFF", 4) || starts("\x00\x00\x00\x3C", 4))
        return {4, true};
    if (starts("\xFF\xFE", 2) || starts("\x3C\x00\x3F\x00", 4))
        return {2, false};
    if (starts("\xFE\xFF", 2) || starts("\x00\x3C\x00\x3F", 4))
        return {2, true};
    return {};
}

// Walks the text's markup the way the parser will meet it, counting tags and each start
// tag's attributes (the equals signs outside quoted values). Comments, character data
// sections and instructions are passed over whole. Raises EXmlError at the first bound
// the text breaks.
class TMarkupScan
{
public:
    TMarkupScan(const QByteArray &bytes, const QString &name, const TXmlParseOptions &options)
        : m_data(reinterpret_cast<const unsigned char *>(bytes.constData())), m_layout(UnitLayoutOf(bytes)),
          m_count(bytes.size() / m_layout.width), m_name(name), m_options(options)
    {
    }

    void Run()
    {
        qint64 tags = 0;
        for (qint64 i = 0; i < m_count; ++i) {
            if (m_layout.width == 1) {
                // Text of a byte encoding: straight to its next tag.
                const void *next = std::memchr(m_data + i, '<', std::size_t(m_count - i));
                if (!next)
                    break;
                i = static_cast<const unsigned char *>(next) - m_data;
            } else if (At(i) != '<') {
                continue;
            }
            if (m_options.MaxTags > 0 && ++tags > m_options.MaxTags)
                Refuse(QStringLiteral("ma ponad %1 znaczników").arg(m_options.MaxTags));
            if (Follows(i + 1, "!--"))
                i = After(i + 4, "-->");
            else if (Follows(i + 1, "![CDATA["))
                i = After(i + 9, "]]>");
            else if (Follows(i + 1, "?"))
                i = After(i + 2, "?>");
            else
                i = EndOfTag(i + 1, At(i + 1) != '!' && At(i + 1) != '/');
        }
    }

private:
    char32_t At(qint64 i) const
    {
        if (i >= m_count)
            return 0;
        if (m_layout.width == 1)
            return m_data[i];
        const unsigned char *unit = m_data + i * m_layout.width;
        char32_t c = 0;
        for (int b = 0; b < m_layout.width; ++b)
            c |= char32_t(unit[m_layout.bigEndian ? m_layout.width - 1 - b : b]) << (8 * b);
        return c;
    }

    bool Follows(qint64 i, const char *text) const
    {
        for (; *text; ++text, ++i)
            if (At(i) != char32_t(static_cast<unsigned char>(*text)))
                return false;
        return true;
    }

    // The index of the last unit of the first end at or after i (the text's end when none).
    qint64 After(qint64 i, const char *end) const
    {
        const qint64 length = qint64(std::strlen(end));
        for (; i < m_count; ++i)
            if (Follows(i, end))
                return i + length - 1;
        return m_count;
    }

    // The index of the '>' closing a tag (outside quoted values); a start tag has its
    // attributes counted on the way.
    qint64 EndOfTag(qint64 i, bool startTag) const
    {
        char32_t quote = 0;
        int attributes = 0;
        for (; i < m_count; ++i) {
            const char32_t c = At(i);
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                return i;
            } else if (c == '=' && startTag && ++attributes > m_options.MaxAttributes) {
                Refuse(QStringLiteral("ma element o ponad %1 atrybutach").arg(m_options.MaxAttributes));
            }
        }
        return m_count;
    }

    [[noreturn]] void Refuse(const QString &why) const
    {
        throw EXmlError(QStringLiteral("Plik \"%1\" nie został odczytany: %2.").arg(m_name, why));
    }

    const unsigned char *m_data;
    TUnitLayout m_layout;
    qint64 m_count;
    const QString &m_name;
    const TXmlParseOptions &m_options;
};

// ---------------------------------------------------------------------------------------
// The parser's messages

// Collects what libxml2 reports while it is installed (on this thread), in place of its
// default of writing to the standard error stream; the previous handlers return after.
class TParserMessages
{
public:
    TParserMessages()
        : m_genericFunction(xmlGenericError), m_genericContext(xmlGenericErrorContext),
          m_structuredFunction(xmlStructuredError), m_structuredContext(xmlStructuredErrorContext)
    {
        xmlSetGenericErrorFunc(this, &TParserMessages::Generic);
        xmlSetStructuredErrorFunc(this, &TParserMessages::Structured);
    }
    ~TParserMessages()
    {
        xmlSetGenericErrorFunc(m_genericContext, m_genericFunction);
        xmlSetStructuredErrorFunc(m_structuredContext, m_structuredFunction);
    }
    TParserMessages(const TParserMessages &) = delete;
    TParserMessages &operator=(const TParserMessages &) = delete;

    // The first message reported, without its line break; empty when none.
    const QString &First() const { return m_first; }

private:
    void Add(const char *text)
    {
        if (m_first.isEmpty() && text)
            m_first = QString::fromUtf8(text).trimmed();
    }

    static void Generic(void *context, const char *format, ...)
    {
        char text[512];
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text, sizeof text, format, arguments);
        va_end(arguments);
        static_cast<TParserMessages *>(context)->Add(text);
    }

    static void Structured(void *context, xmlErrorPtr error)
    {
        if (error)
            static_cast<TParserMessages *>(context)->Add(error->message);
    }

    xmlGenericErrorFunc m_genericFunction;
    void *m_genericContext;
    xmlStructuredErrorFunc m_structuredFunction;
    void *m_structuredContext;
    QString m_first;
};

struct ParserContextDeleter
{
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};

QString TooLongText(const QString &name, qint64 limit)
{
    const qint64 mib = qint64(1024) * 1024;
    const QString size =
        limit % mib == 0 ? QStringLiteral("%1 MiB").arg(limit / mib) : QStringLiteral("%1 B").arg(limit);
    return QStringLiteral("Plik \"%1\" jest za duży (ponad %2).").arg(name, size);
}

void InitialiseParserOnce()
{
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    (void)initialised;
}

} // namespace

QString TXmlNode::Name() const
{
    if (!m_node)
        return {};
    const QString local = FromXml(m_node->name);
    if (m_node->type == XML_ELEMENT_NODE && m_node->ns && m_node->ns->prefix)
        return FromXml(m_node->ns->prefix) + QLatin1Char(':') + local;
    return local;
}

TXmlNode TXmlNode::FirstChild(const char *name) const
{
    if (!m_node)
        return {};
    for (xmlNode *child = m_node->children; child; child = child->next)
        if (ElementNamed(child, name))
            return TXmlNode(child);
    return {};
}

TXmlNode TXmlNode::NearestAncestor(const char *name) const
{
    if (!m_node)
        return {};
    for (xmlNode *parent = m_node->parent; parent; parent = parent->parent)
        if (ElementNamed(parent, name))
            return TXmlNode(parent);
    return {};
}

std::optional<QString> TXmlNode::Attribute(const char *name) const
{
    if (!m_node || m_node->type != XML_ELEMENT_NODE)
        return std::nullopt;
    xmlAttr *attr = xmlHasNsProp(m_node, reinterpret_cast<const xmlChar *>(name), nullptr);
    if (!attr)
        return std::nullopt;
    // A value defaulted by the document's own DTD comes back as the declaration.
    if (attr->type == XML_ATTRIBUTE_DECL)
        return FromXml(reinterpret_cast<xmlAttribute *>(attr)->defaultValue);
    const xmlNode *children = attr->children;
    if (IsPlainValue(children))
        return FromXml(children ? children->content : nullptr);
    // The document passed its expansion check when it was parsed, so this ends.
    std::string value;
    qint64 budget = MaxAttributeExpansion;
    if (!ExpandAttributeText(m_node->doc, children, &value, budget))
        throw EXmlError(QStringLiteral("Wartość atrybutu \"%1\" jest za długa.").arg(QString::fromUtf8(name)));
    return QString::fromStdString(value);
}

bool TXmlNode::HasAttribute(const char *name) const
{
    return m_node && m_node->type == XML_ELEMENT_NODE &&
           xmlHasNsProp(m_node, reinterpret_cast<const xmlChar *>(name), nullptr) != nullptr;
}

QString TXmlNode::AttributeValue(const char *name) const
{
    return Attribute(name).value_or(QString());
}

QString TXmlNode::FirstChildValue() const
{
    if (!m_node || !m_node->children)
        return {};
    const xmlNode *child = m_node->children;
    switch (child->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return FromXml(child->content);
    default:
        return {};
    }
}

std::vector<TXmlNode> TXmlNode::ElementsNamed(const char *name) const
{
    std::vector<TXmlNode> result;
    WalkElements(m_node, [&](xmlNode *element) {
        if (ElementNamed(element, name))
            result.emplace_back(element);
    });
    return result;
}

TXmlDocument::~TXmlDocument()
{
    xmlFreeDoc(m_doc);
}

std::unique_ptr<TXmlDocument> TXmlDocument::ParseFile(const QString &path, const TXmlParseOptions &options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EXmlError(QStringLiteral("Nie można otworzyć pliku \"%1\": %2").arg(path, file.errorString()));
    // A device or a pipe never ends, or ends anywhere: only a regular file is a document.
    struct stat status;
    if (fstat(file.handle(), &status) != 0 || !S_ISREG(status.st_mode))
        throw EXmlError(QStringLiteral("\"%1\" nie jest zwykłym plikiem.").arg(path));
    const qint64 limit = options.MaxBytes > 0 ? std::min<qint64>(options.MaxBytes, INT_MAX) : INT_MAX;
    if (status.st_size > limit)
        throw EXmlError(TooLongText(path, limit));
    // One byte beyond the size tells a file that grew while it was read.
    const QByteArray bytes = file.read(qint64(status.st_size) + 1);
    if (file.error() != QFileDevice::NoError)
        throw EXmlError(QStringLiteral("Nie można odczytać pliku \"%1\": %2").arg(path, file.errorString()));
    if (bytes.size() > limit)
        throw EXmlError(TooLongText(path, limit));
    return ParseBytes(bytes, path, options);
}

std::unique_ptr<TXmlDocument> TXmlDocument::ParseBytes(const QByteArray &bytes, const QString &name,
                                                       const TXmlParseOptions &options)
{
    const qint64 limit = options.MaxBytes > 0 ? std::min<qint64>(options.MaxBytes, INT_MAX) : INT_MAX;
    if (bytes.size() > limit)
        throw EXmlError(TooLongText(name, limit));
    TMarkupScan(bytes, name, options).Run();
    InitialiseParserOnce();
    TParserMessages messages;

    QByteArray encoding;
    if (!options.FallbackEncoding.isEmpty() && !DeclaresItself(bytes) && !IsValidUtf8(bytes))
        encoding = options.FallbackEncoding;

    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context)
        throw EXmlError(QStringLiteral("Brak pamięci na odczyt pliku \"%1\".").arg(name));
    // No NOENT (entities stay references), no DTDLOAD, no HUGE (the parser's expansion
    // limits stay on), NONET; messages are collected, not printed.
    const int flags = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;
    xmlDoc *doc = xmlCtxtReadMemory(context.get(), bytes.constData(), static_cast<int>(bytes.size()), nullptr,
                                    encoding.isEmpty() ? nullptr : encoding.constData(), flags);
    if (!doc || !context->wellFormed) {
        xmlFreeDoc(doc);
        const xmlError *error = xmlCtxtGetLastError(context.get());
        QString message = error && error->message ? FromXml(reinterpret_cast<const xmlChar *>(error->message)).trimmed()
                                                  : messages.First();
        if (message.isEmpty())
            message = QStringLiteral("nieznany błąd");
        const int line = error ? error->line : 0;
        throw EXmlError(QStringLiteral("Plik \"%1\" nie jest poprawnym plikiem XML (wiersz %2): %3")
                            .arg(name)
                            .arg(line)
                            .arg(message));
    }
    std::unique_ptr<TXmlDocument> document(new TXmlDocument(doc));
    if (!AttributeExpansionBounded(doc))
        throw EXmlError(
            QStringLiteral("Plik \"%1\" nie jest poprawnym plikiem XML: encje w wartościach atrybutów rozwijają się "
                           "w zbyt długi tekst.")
                .arg(name));
    return document;
}

TXmlNode TXmlDocument::Node() const
{
    return TXmlNode(reinterpret_cast<xmlNode *>(m_doc));
}

TXmlNode TXmlDocument::Root() const
{
    return TXmlNode(xmlDocGetRootElement(m_doc));
}
