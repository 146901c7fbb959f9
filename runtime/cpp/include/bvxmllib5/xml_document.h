// The reading tree: every read of XML into generated objects first builds this tree, then
// walks it.
//
// CXmlDocument owns the tree. Elements carry their namespace URI, local name, the text met
// directly inside them (carriage returns removed), their attributes and their children;
// each element also answers the namespace bindings in scope at it. Nodes live in pools
// owned by the document (a load costs a few allocations, not one per node) and are all
// freed together, without recursion, at the next load or when the document is destroyed.
// Nothing in the tree can be changed from outside the document and its readers.
#ifndef BVXMLLIB5_XML_DOCUMENT_H
#define BVXMLLIB5_XML_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/instance_monitor.h"
#include "bvxmllib5/xml_serialization_context.h"

namespace BvXmlLib5 {

class CXmlDocument;
class CXmlElement;
class CExpatReader;
class CFastInfosetReader;

namespace TreeDetail {
/// A namespace URI and a local name, stored once per document for each distinct name.
struct QName {
    BvString uri;
    BvString localName;
};
struct Scope;
struct Store;
template <typename T>
class Pool;
}  // namespace TreeDetail

/// One attribute of an element of the reading tree.
class BVXML_API CXmlAttribute final : public CInstanceMonitor {
public:
    CXmlAttribute(const CXmlAttribute&) = delete;
    CXmlAttribute& operator=(const CXmlAttribute&) = delete;

    /// The namespace URI; empty for an unprefixed attribute.
    const BvString& GetNamespaceURI() const { return m_name->uri; }
    const BvString& GetLocalName() const { return m_name->localName; }
    const BvString& GetValue() const { return m_value; }
    /// True for xmlns, type, schemaLocation and noNamespaceSchemaLocation in the XML Schema
    /// instance namespace or the xmlns namespace (the attributes no descriptor claims).
    bool IsNamespaceAttribute() const;

private:
    friend class CXmlDocument;
    friend struct TreeDetail::Store;
    template <typename T>
    friend class TreeDetail::Pool;
    explicit CXmlAttribute(const TreeDetail::QName* name) : CInstanceMonitor(BV_T("CXmlAttribute")), m_name(name) {}
    ~CXmlAttribute() = default;

    const TreeDetail::QName* m_name;
    BvString m_value;
};

/// The attributes of an element in document order; a view valid as long as the tree.
class CXmlAttributeList {
public:
    class Iterator {
    public:
        explicit Iterator(CXmlAttribute* p) : m_p(p) {}
        const CXmlAttribute* operator*() const { return m_p; }
        Iterator& operator++() {
            ++m_p;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_p == other.m_p; }
        bool operator!=(const Iterator& other) const { return m_p != other.m_p; }

    private:
        CXmlAttribute* m_p;
    };

    CXmlAttributeList(CXmlAttribute* first, std::uint32_t count) : m_first(first), m_count(count) {}
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    /// The attribute at `index` (0 to size() - 1).
    const CXmlAttribute* operator[](std::size_t index) const { return m_first + index; }
    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(m_first + m_count); }

private:
    CXmlAttribute* m_first;
    std::uint32_t m_count;
};

/// One element of the reading tree.
class BVXML_API CXmlElement final : public CInstanceMonitor {
public:
    CXmlElement(const CXmlElement&) = delete;
    CXmlElement& operator=(const CXmlElement&) = delete;

    /// The first child element, or null.
    CXmlElement* GetFirstElement() const { return m_firstChild; }
    /// The next element under the same parent, or null.
    CXmlElement* GetNextSiblingElement() const { return m_next; }
    /// The namespace URI; empty for an element in no namespace.
    const BvString& GetNamespaceURI() const { return m_name->uri; }
    const BvString& GetLocalName() const { return m_name->localName; }
    /// All character data directly inside the element, in document order, without
    /// carriage returns.
    const BvString& GetText() const { return m_text; }
    CXmlAttributeList GetAttributes() const { return CXmlAttributeList(m_attributes, m_attributeCount); }
    /// The value of the first attribute with this local name and namespace URI (exact
    /// match), or an empty string.
    const BvString& GetAttribute(const BvString& localName, const BvString& namespaceUri) const;
    const CXmlDocument* GetDocument() const;

    /// The namespace URI that `prefix` is bound to at this element (the declarations of
    /// the element and its ancestors; "xml" is always bound), or null when the prefix is
    /// not bound here. The empty prefix asks for the default namespace.
    const BvString* FindNamespace(const BvChar* prefix) const;
    /// As FindNamespace, with an empty string for an unbound prefix.
    const BvString& LookupNamespace(const BvChar* prefix) const;
    /// The default namespace in scope at this element (empty when there is none).
    const BvString& GetDefaultNamespace() const;

private:
    friend class CXmlDocument;
    friend struct TreeDetail::Store;
    template <typename T>
    friend class TreeDetail::Pool;
    CXmlElement(const TreeDetail::QName* name, const TreeDetail::Scope* scope)
        : CInstanceMonitor(BV_T("CXmlElement")), m_name(name), m_scope(scope) {}
    ~CXmlElement() = default;

    const TreeDetail::QName* m_name;
    const TreeDetail::Scope* m_scope;  // namespace bindings in scope; also leads to the document
    CXmlElement* m_next = nullptr;
    CXmlElement* m_firstChild = nullptr;
    CXmlAttribute* m_attributes = nullptr;  // m_attributeCount consecutive attributes
    std::uint32_t m_attributeCount = 0;
    BvString m_text;
};

/// Owns a reading tree and loads it from a file, bytes or text.
class BVXML_API CXmlDocument : public CInstanceMonitor {
public:
    /// The nesting depth that a load accepts unless SetMaxDepth says otherwise.
    static constexpr std::uint32_t kDefaultMaxDepth = 10000;

    /// An empty document; the DTD kind reads without namespace processing.
    explicit CXmlDocument(SchemaType schemaType = SchemaType_XSD);
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    virtual ~CXmlDocument();

    /// The root element, or null while the document is empty.
    CXmlElement* GetDocumentElement() const { return m_root; }
    /// The URI that the last declaration of `prefix` anywhere in the document bound it to,
    /// or an empty string. Prefer CXmlElement::FindNamespace, which honours scopes.
    BvString LookupNamespaceFromAlias(const BvChar* prefix) const;
    SchemaType GetSchemaType() const { return m_schemaType; }
    /// Elements nested deeper than this make a load fail instead of exhausting memory or
    /// the stack of a caller that walks the tree recursively.
    std::uint32_t GetMaxDepth() const { return m_maxDepth; }
    void SetMaxDepth(std::uint32_t depth) { m_maxDepth = depth; }

    /// Reads the file whole and parses it as bytes: gzip or zlib framing is inflated, the
    /// encoding comes from the document. Throws CBvException on failure.
    void Load(const BvChar* path);
    /// Copies `length` bytes and parses them as Load does.
    void LoadXmlStream(const unsigned char* data, unsigned long length);
    /// NUL-terminated XML text in the encoding its declaration names (UTF-8 by default);
    /// never inflated.
    void LoadXml(const char* text);
    /// NUL-terminated UTF-16 XML text.
    void LoadXml(const char16_t* text);

protected:
    /// Empties the document: the tree, the input buffer and the prefix map.
    virtual void Cleanup();

private:
    friend class CExpatReader;
    friend class CFastInfosetReader;
    friend class CXmlElement;

    // Building operations of the readers, in document order. Namespace declarations of an
    // element come before its start (DeclareNamespace), then the element, its attributes,
    // its text and children, and its end (EndElement).
    CXmlElement* AddDocElement(const BvChar* namespaceUri, const BvChar* localName);
    CXmlElement* AddChildElement(const BvChar* namespaceUri, const BvChar* localName);
    static void AddElementAttribute(CXmlElement* element, const BvString& localName, const BvString& value,
                                    const BvString& namespaceUri);
    static void AppendTextExcludingCR(CXmlElement* element, const BvChar* text, unsigned long length);
    static void AppendTextExcludingCR(CXmlElement* element, const BvChar* text);
    void DeclareNamespace(const BvString& prefix, const BvString& namespaceUri);
    void EndElement();
    /// The innermost open element, or null.
    CXmlElement* CurrentElement() const;
    /// Number of open elements.
    std::size_t OpenDepth() const;

    // The readers' fast paths: names interned once per distinct name.
    const TreeDetail::QName* InternName(const BvString& namespaceUri, const BvString& localName);
    CXmlElement* StartElement(const TreeDetail::QName* name);
    /// Room for `count` attributes of `element`, constructed with the given names.
    void SetAttributes(CXmlElement* element, const TreeDetail::QName* const* names, std::uint32_t count);

    static BvString& TextOf(CXmlElement* element) { return element->m_text; }
    static BvString& ValueOf(CXmlAttribute& attribute) { return attribute.m_value; }
    static CXmlAttribute* AttributesOf(CXmlElement* element) { return element->m_attributes; }

    /// `file` names the file the bytes came from in a failure to inflate them.
    void Parse(bool isText, const BvChar* file = nullptr);
    void ParseInput(const std::uint8_t* data, std::uint32_t length, bool isText);
    void TakeBuffer(std::uint8_t* buffer, std::uint32_t length);
    void FreeBuffer();

    CXmlElement* m_root = nullptr;
    std::unique_ptr<TreeDetail::Store> m_store;
    std::map<BvString, BvString> m_prefixMap;
    std::uint8_t* m_buffer = nullptr;
    std::uint32_t m_bufferLength = 0;
    // What the reader parses: the input buffer, or the caller's bytes when they need no
    // inflating (so they are not copied).
    const std::uint8_t* m_input = nullptr;
    std::uint32_t m_inputLength = 0;
    SchemaType m_schemaType;
    std::uint32_t m_maxDepth = kDefaultMaxDepth;
};

}  // namespace BvXmlLib5

#endif
