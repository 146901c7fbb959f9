// The XML document object model: a document over expat with MSXML's member names.
//
//   Ptr<Document> doc = Document::Create();
//   if (!doc->load("a.xml")) report(doc->parseError().reason);
//   for (Node n : doc->documentElement().childNodes()) ...
//
// Nodes are records owned by their document and allocated in blocks; a Node is a small
// handle that keeps its document alive. Two handles of the same node compare equal. A node
// removed from the tree still belongs to its document and can be inserted again. Text is
// UTF-8 everywhere. Failures of tree operations throw com::ComError; load and loadXML answer
// false and fill parseError instead.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/object.h"
#include "platform/com/ptr.h"

namespace bv::xml {

using com::HRESULT;
using com::Ptr;

enum NodeType : int {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
    NODE_DOCUMENT_TYPE = 10,  // the DOCTYPE, kept so that output carries it
};

// parseError.errorCode values.
inline constexpr HRESULT kErrorResourceNotFound = static_cast<HRESULT>(0x800C0005u);  // missing file
inline constexpr HRESULT kErrorAccessDenied = static_cast<HRESULT>(0x80070005u);      // unreadable file
// A well-formedness error is this base plus expat's error number.
inline constexpr HRESULT kErrorParseBase = static_cast<HRESULT>(0xC00CE500u);
inline constexpr HRESULT kErrorUndeclaredPrefix = static_cast<HRESULT>(0xC00CE01Du);
inline constexpr HRESULT kErrorNamespace = static_cast<HRESULT>(0xC00CE01Eu);  // other namespace rules
inline constexpr HRESULT kErrorTooDeep = static_cast<HRESULT>(0xC00CE0F0u);
inline constexpr HRESULT kErrorValidation = static_cast<HRESULT>(0xC00CE014u);  // DTD validation
inline constexpr HRESULT kErrorNoDtd = static_cast<HRESULT>(0xC00CE224u);       // validate() without DTD

// Namespace URIs the DOM gives to xmlns and xml: attributes.
inline constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
inline constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

// What the last load, loadXML or validate found; errorCode 0 when it succeeded.
struct ParseError {
    HRESULT errorCode = 0;
    std::string reason;   // what is wrong
    long line = 0;        // 1-based line of the fault
    long linepos = 0;     // 1-based character position in that line
    long filepos = 0;     // 0-based byte offset in the input
    std::string srcText;  // the text of the failing line
    std::string url;      // the file loaded; empty for loadXML
};

class Document;
class NodeList;
class NamedNodeMap;

namespace detail {
struct NodeRec;
class DocumentData;

// Counts a handle that may point into a document's node records, so that a reload frees
// the old records only when nothing can reach them.
// It holds the document too, so that it never outlives it whatever the order in which its
// owner's members go.
class Pin {
public:
    Pin() noexcept = default;
    explicit Pin(Document* doc) noexcept;
    Pin(const Pin& o) noexcept : Pin(o.doc_) {}
    Pin(Pin&& o) noexcept : doc_(o.doc_) { o.doc_ = nullptr; }
    Pin& operator=(Pin o) noexcept {
        std::swap(doc_, o.doc_);
        return *this;
    }
    ~Pin();

private:
    Document* doc_ = nullptr;  // counted and referenced while set
};
}  // namespace detail

class Node {
public:
    Node() noexcept = default;
    Node(Ptr<Document> doc, detail::NodeRec* rec) noexcept;

    // False for the null node (a navigation that found nothing).
    explicit operator bool() const noexcept { return rec_ != nullptr; }
    friend bool operator==(const Node& a, const Node& b) noexcept { return a.rec_ == b.rec_; }

    // 1 element, 2 attribute, 3 text, 4 CDATA, 7 PI, 8 comment, 9 document, 10 DOCTYPE.
    NodeType nodeType() const;
    // Qualified name; "#text", "#cdata-section", "#comment", "#document"; a PI's target.
    std::string nodeName() const;
    // Local part of the name (empty for text, comments and the document).
    std::string baseName() const;
    // Prefix of the name, empty when it has none.
    std::string prefix() const;
    // Namespace URI of an element or attribute, empty for none.
    std::string namespaceURI() const;
    // Value of an attribute, text, CDATA, comment or PI; empty for other nodes.
    std::string nodeValue() const;
    // Sets the value; throws for elements and documents.
    void setNodeValue(std::string_view value);
    // All descendant text and CDATA in document order; the value of other leaf nodes.
    std::string text() const;
    // Replaces an element's children with one text node (the value of a leaf node).
    void setText(std::string_view value);
    // Untyped nodes: the same as text; setting it sets text.
    std::string nodeTypedValue() const { return text(); }
    void setNodeTypedValue(std::string_view value) { setText(value); }
    // The markup of this node and everything below it.
    std::string xml() const;
    // Where the node was read: the 1-based line and column (in characters) of the '<' of an
    // element's start tag; an attribute answers its element's while it stays on it. 0 for
    // other nodes and for nodes created, copied or moved off their element in code.
    long sourceLine() const;
    long sourceColumn() const;

    // The parent; null for attributes, the document and detached nodes.
    Node parentNode() const;
    Node firstChild() const;
    Node lastChild() const;
    Node nextSibling() const;
    Node previousSibling() const;
    // The document the node belongs to; null for the document itself.
    Ptr<Document> ownerDocument() const;
    // The children, live: later changes of the tree show.
    NodeList childNodes() const;
    bool hasChildNodes() const;

    // Tree changes. A node being inserted is first taken out of where it is. Inserting a
    // node under itself, an attribute or document as a child, or a node of another
    // document throws. Each answers the node inserted or removed.
    Node appendChild(const Node& newChild);
    Node insertBefore(const Node& newChild, const Node& refChild);  // null ref: append
    Node removeChild(const Node& oldChild);
    Node replaceChild(const Node& newChild, const Node& oldChild);
    // A copy in the same document, detached; deep copies the children too. Attributes of
    // an element are always copied.
    Node cloneNode(bool deep) const;

    // Elements only (others throw).
    std::optional<std::string> getAttribute(std::string_view name) const;  // by qualified name
    void setAttribute(std::string_view name, std::string_view value);      // adds at the end
    void removeAttribute(std::string_view name);
    // Descendant elements named `name` ("*": all) in document order; a snapshot.
    NodeList getElementsByTagName(std::string_view name) const;
    // The attributes in document order, namespace declarations included; live.
    NamedNodeMap attributes() const;

    // The XPath subset: relative and absolute paths of child element names, steps with a
    // predicate [@name="value"] or [@name='value'], and a final @attribute step. Anything
    // else throws naming the expression.
    NodeList selectNodes(std::string_view expression) const;
    Node selectSingleNode(std::string_view expression) const;

    detail::NodeRec* rec() const noexcept { return rec_; }
    Document* document() const noexcept { return doc_.get(); }

private:
    Ptr<Document> doc_;
    detail::NodeRec* rec_ = nullptr;
    detail::Pin pin_;
};

class NodeList {
public:
    NodeList() = default;
    // A list of the given nodes.
    NodeList(Ptr<Document> doc, std::vector<detail::NodeRec*> nodes);
    // The live children of `parent`.
    static NodeList Children(Ptr<Document> doc, detail::NodeRec* parent);

    long length() const;
    // The node at 0-based `index`; null outside the list.
    Node item(long index) const;

    class iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Node;
        iterator(const NodeList* list, long i) : list_(list), i_(i) {}
        Node operator*() const { return list_->item(i_); }
        iterator& operator++() { ++i_; return *this; }
        iterator operator++(int) { iterator t = *this; ++i_; return t; }
        friend bool operator==(const iterator& a, const iterator& b) { return a.i_ == b.i_; }
    private:
        const NodeList* list_;
        long i_;
    };
    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, length()); }

private:
    Ptr<Document> doc_;
    detail::Pin pin_;
    detail::NodeRec* parent_ = nullptr;  // live children when set
    std::vector<detail::NodeRec*> nodes_;
    // Position cache of the live form, so that walking by index costs one step each.
    mutable long cacheIndex_ = -1;
    mutable detail::NodeRec* cacheRec_ = nullptr;
    mutable uint64_t cacheVersion_ = 0;
    mutable long cacheLength_ = -1;
    mutable uint64_t lengthVersion_ = 0;
};

class NamedNodeMap {
public:
    NamedNodeMap() = default;
    NamedNodeMap(Ptr<Document> doc, detail::NodeRec* element);

    long length() const;
    Node item(long index) const;                   // 0-based, document order
    Node getNamedItem(std::string_view name) const;  // by qualified name
    Node getQualifiedItem(std::string_view baseName, std::string_view namespaceURI) const;
    // Adds an attribute node (from createAttribute), replacing one of the same name in its
    // place; an attribute that belongs to another element throws.
    Node setNamedItem(const Node& attribute);
    // Removes and answers the attribute; null when there is none.
    Node removeNamedItem(std::string_view name);

private:
    Ptr<Document> doc_;
    detail::Pin pin_;
    detail::NodeRec* element_ = nullptr;
    mutable long cacheIndex_ = -1;
    mutable detail::NodeRec* cacheRec_ = nullptr;
    mutable uint64_t cacheVersion_ = 0;
};

class Document : public com::Object {
public:
    static Ptr<Document> Create();
    ~Document() override;

    // Reads a local file; false with parseError filled when it is missing or not
    // well-formed (or, with validateOnParse and a DOCTYPE, not valid). On failure the
    // document is left empty. Loads are always synchronous.
    bool load(const std::string& path);
    // The same from text; an encoding named in its declaration is ignored (the text is
    // UTF-8).
    bool loadXML(std::string_view text);
    // Writes the document, in the encoding its declaration names (UTF-8 when none), through
    // a temporary file renamed over `path`. Throws a ComError naming the file on failure.
    void save(const std::string& path) const;
    // The document's markup, XML declaration included, UTF-8.
    std::string xml() const;

    // Validates the tree against the document's DTD: the internal subset and the external
    // subset the DOCTYPE names (a local file, relative to the loaded file, or one an XML
    // catalog maps; never fetched). No other external entity is read. Answers the error,
    // with the line, column and line text where the faulty node was read (in the loaded file,
    // or in loadXML's text); errorCode 0 when valid.
    ParseError validate() const;

    Node documentElement() const;
    // The document as a node (type 9): its children are the prolog and the root.
    Node node() const;

    // New nodes belong to this document and are detached until inserted.
    Node createElement(std::string_view tagName);
    Node createAttribute(std::string_view name);
    Node createTextNode(std::string_view data);
    Node createCDATASection(std::string_view data);
    Node createComment(std::string_view data);
    Node createProcessingInstruction(std::string_view target, std::string_view data);
    // Any of the types 1, 2, 3, 4, 7, 8, with a namespace for elements and attributes that
    // the output declares where it is not already in scope.
    Node createNode(int type, std::string_view name, std::string_view namespaceURI);

    // False (the default): whitespace-only text is dropped on load. True: kept.
    bool preserveWhiteSpace() const noexcept { return preserveWhiteSpace_; }
    void setPreserveWhiteSpace(bool v) noexcept { preserveWhiteSpace_ = v; }
    // True (the default): a document with a DOCTYPE is validated against its DTD on load;
    // one whose external DTD cannot be had locally loads without validation.
    bool validateOnParse() const noexcept { return validateOnParse_; }
    void setValidateOnParse(bool v) noexcept { validateOnParse_ = v; }
    // Accepted and kept; loads are synchronous whatever it says.
    bool async() const noexcept { return async_; }
    void setAsync(bool v) noexcept { async_ = v; }
    // Deeper element nesting fails the load.
    int maxElementDepth() const noexcept { return maxElementDepth_; }
    void setMaxElementDepth(int v) noexcept { maxElementDepth_ = v; }

    const ParseError& parseError() const noexcept { return parseError_; }
    // The file last loaded; empty after loadXML.
    const std::string& url() const noexcept { return url_; }

    // Shortcuts of node().
    NodeList childNodes() { return node().childNodes(); }
    Node appendChild(const Node& n) { return node().appendChild(n); }
    NodeList selectNodes(std::string_view e) { return node().selectNodes(e); }
    Node selectSingleNode(std::string_view e) { return node().selectSingleNode(e); }

    detail::DocumentData& data() noexcept { return *data_; }
    const detail::DocumentData& data() const noexcept { return *data_; }

private:
    Document();
    Ptr<Document> self() const { return Ptr<Document>(const_cast<Document*>(this)); }

    detail::DocumentData* data_;
    bool preserveWhiteSpace_ = false;
    bool validateOnParse_ = true;
    bool async_ = true;
    int maxElementDepth_;
    ParseError parseError_;
    std::string url_;
    std::string sourceEncoding_;  // the encoding the loaded file declared
    std::string sourceText_;      // loadXML's text, kept only when it has a DOCTYPE
    long pins_ = 0;               // handles into the node records (detail::Pin)
    friend class detail::Pin;
    friend class detail::DocumentData;
};

// `value` as an XPath string literal, in the quote kind it does not contain; throws
// E_INVALIDARG when it contains both (XPath 1.0 literals cannot escape a quote).
std::string QuoteXPathLiteral(std::string_view value);

}  // namespace bv::xml
