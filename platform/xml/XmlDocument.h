#pragma once

// A parsed XML document and the few operations the pool-file readers need of it:
// the first child element of a name, the nearest ancestor of a name, attributes,
// an element's text and a walk over elements in document order.
//
// Parsing treats the file as outside input: no external entity, DTD or network
// access, bounded entity expansion. The declared encoding is honoured
// (windows-1250 and ISO-8859-2 included). A document whose attribute values would
// expand, through its own entities, to more than 16 MiB is refused, and so is, before
// it is parsed, a text beyond the size, tag or attribute bounds of its parse options.
// Only regular files are read. The parser's messages go into the error raised, never
// to the standard error stream.

#include "platform/rtl/Exception.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct _xmlNode;
struct _xmlDoc;

// A file that cannot be read or is not well-formed XML.
class EXmlError : public Exception
{
public:
    using Exception::Exception;
};

// A node of a document: the document itself or an element. A handle, valid while
// its document lives; a default-constructed node is "none".
class TXmlNode
{
public:
    TXmlNode() = default;
    explicit TXmlNode(_xmlNode *node) : m_node(node) {}

    bool IsNull() const { return m_node == nullptr; }
    // The node's identity within its document, for maps keyed by node.
    quintptr Key() const { return reinterpret_cast<quintptr>(m_node); }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const TXmlNode &other) const = default;

    // The element's name as written (with its prefix, if any). Names given to the
    // operations below compare exactly, prefix included.
    QString Name() const;

    // The first child element named name, or none.
    TXmlNode FirstChild(const char *name) const;
    // The nearest enclosing element named name (the node itself not included), or none.
    TXmlNode NearestAncestor(const char *name) const;

    // The attribute named name: absent, or present with its value (possibly empty), the
    // internal entities it refers to expanded.
    std::optional<QString> Attribute(const char *name) const;
    bool HasAttribute(const char *name) const;
    // The attribute's value, or an empty string when it is absent.
    QString AttributeValue(const char *name) const;

    // The value of the node's first child node: the text of an element that begins with
    // text; empty when the first child is an element or there is no child.
    QString FirstChildValue() const;

    // Every element named name at or below this node, in document order (the node
    // itself first when it bears the name). Entity references are not entered.
    std::vector<TXmlNode> ElementsNamed(const char *name) const;

private:
    _xmlNode *m_node = nullptr;
};

struct TXmlParseOptions
{
    // For a text without an XML declaration that is not valid UTF-8: the encoding to
    // read it in instead (e.g. "windows-1250"). Empty: such a text is an error.
    QByteArray FallbackEncoding;
    // The longest text parsed, in bytes; a longer file is refused without being read
    // further. 0: up to 2 GiB.
    qint64 MaxBytes = 0;
    // The most tags (elements, end tags, comments, instructions) the text may hold, which
    // bounds the tree the parser builds. 0: no bound.
    qint64 MaxTags = 0;
    // The most attributes one element may carry (the parser checks an element's
    // attributes for duplicates pairwise, so their count must stay small).
    int MaxAttributes = 256;
};

class TXmlDocument
{
public:
    ~TXmlDocument();
    TXmlDocument(const TXmlDocument &) = delete;
    TXmlDocument &operator=(const TXmlDocument &) = delete;

    // Reads and parses a file. Raises EXmlError when it cannot be read or is not well-formed.
    static std::unique_ptr<TXmlDocument> ParseFile(const QString &path, const TXmlParseOptions &options = {});
    // Parses bytes already read; name only serves the error text.
    static std::unique_ptr<TXmlDocument> ParseBytes(const QByteArray &bytes, const QString &name,
                                                    const TXmlParseOptions &options = {});

    // The document node (parent of the root element).
    TXmlNode Node() const;
    // The root element, or none.
    TXmlNode Root() const;

private:
    explicit TXmlDocument(_xmlDoc *doc) : m_doc(doc) {}
    _xmlDoc *m_doc;
};
