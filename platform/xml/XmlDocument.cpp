#include "platform/xml/XmlDocument.h"

#include <QFile>
#include <QStringDecoder>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>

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

struct ParserContextDeleter
{
    void operator()(xmlParserCtxt *context) const { xmlFreeParserCtxt(context); }
};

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
    if (!children)
        return QString();
    if (children->type == XML_TEXT_NODE && !children->next)
        return FromXml(children->content);
    xmlChar *value = xmlNodeListGetString(m_node->doc, children, 1);
    QString result = FromXml(value);
    xmlFree(value);
    return result;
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
    if (!m_node)
        return result;
    xmlNode *node = m_node;
    for (;;) {
        if (ElementNamed(node, name))
            result.emplace_back(node);
        const bool container = node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE;
        if (container && node->children) {
            node = node->children;
            continue;
        }
        while (node != m_node && !node->next)
            node = node->parent;
        if (node == m_node)
            break;
        node = node->next;
    }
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
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EXmlError(QStringLiteral("Nie można odczytać pliku \"%1\": %2").arg(path, file.errorString()));
    return ParseBytes(bytes, path, options);
}

std::unique_ptr<TXmlDocument> TXmlDocument::ParseBytes(const QByteArray &bytes, const QString &name,
                                                       const TXmlParseOptions &options)
{
    if (bytes.size() > INT_MAX)
        throw EXmlError(QStringLiteral("Plik \"%1\" jest za duży.").arg(name));
    InitialiseParserOnce();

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
        const QString message = error && error->message
                                    ? FromXml(reinterpret_cast<const xmlChar *>(error->message)).trimmed()
                                    : QStringLiteral("nieznany błąd");
        const int line = error ? error->line : 0;
        throw EXmlError(QStringLiteral("Plik \"%1\" nie jest poprawnym plikiem XML (wiersz %2): %3")
                            .arg(name)
                            .arg(line)
                            .arg(message));
    }
    return std::unique_ptr<TXmlDocument>(new TXmlDocument(doc));
}

TXmlNode TXmlDocument::Node() const
{
    return TXmlNode(reinterpret_cast<xmlNode *>(m_doc));
}

TXmlNode TXmlDocument::Root() const
{
    return TXmlNode(xmlDocGetRootElement(m_doc));
}
