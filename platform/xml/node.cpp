// Node, NodeList and NamedNodeMap: handles over the document's records.
#include <utility>

#include "platform/com/com_error.h"
#include "platform/xml/dom.h"
#include "platform/xml/node_store.h"
#include "platform/xml/writer.h"
#include "platform/xml/xpath.h"

namespace bv::xml {

using detail::NodeRec;

namespace {

constexpr const char* kSource = "bv_xml";

// Being noreturn, this lets a check stand as a plain if: the code after it may rely on the
// condition, because the ComError has already left the method.
[[noreturn]] void Fail(const std::string& what) { throw com::ComError(com::E_FAIL, kSource, what); }

const char* TypeName(int type) {
    switch (type) {
    case NODE_ELEMENT: return "ELEMENT";
    case NODE_ATTRIBUTE: return "ATTRIBUTE";
    case NODE_TEXT: return "TEXT";
    case NODE_CDATA_SECTION: return "CDATA_SECTION";
    case NODE_PROCESSING_INSTRUCTION: return "PROCESSING_INSTRUCTION";
    case NODE_COMMENT: return "COMMENT";
    case NODE_DOCUMENT: return "DOCUMENT";
    case NODE_DOCUMENT_TYPE: return "DOCUMENT_TYPE";
    default: return "INVALID";
    }
}

[[noreturn]] void WrongType(const NodeRec* n) {
    Fail(std::string("This operation can not be performed with a Node of type ") + TypeName(n->type) + ".");
}

// Turns a handle into its record, and an empty handle into an error instead of a null dereference.
// Methods call it before they use doc_, since a handle built on a null record holds no document
// either.
NodeRec* Need(const Node& n) {
    if (!n) Fail("The node is null (Nothing).");
    return n.rec();
}

NodeRec* NeedElement(const Node& n) {
    NodeRec* r = Need(n);
    if (r->type != NODE_ELEMENT) WrongType(r);
    return r;
}

// Compares the whole qualified name, case included, and resolves no prefix: "p:id" does not find
// "q:id" even when both prefixes are bound to one namespace. getQualifiedItem is the lookup by
// namespace.
NodeRec* FindAttr(const NodeRec* e, std::string_view name) {
    for (NodeRec* a = e->attrs; a; a = a->next) {
        if (a->Name() == name) return a;
    }
    return nullptr;
}

// The namespace a prefix is bound to at element `e` by the declarations in the tree.
std::string_view LookupNamespace(const NodeRec* e, std::string_view prefix) {
    // XML binds these two prefixes itself, so they are answered without any declaration in the
    // tree.
    if (prefix == "xml") return kXmlNamespace;
    if (prefix == "xmlns") return kXmlnsNamespace;
    // The walk goes outward from `e`, so the nearest declaration wins over one on an outer
    // element.
    for (const NodeRec* p = e; p && p->type == NODE_ELEMENT; p = p->parent) {
        for (const NodeRec* a = p->attrs; a; a = a->next) {
            // An empty prefix asks for the default namespace, declared as xmlns="..."; prefix "p"
            // asks for xmlns:p="...", whose Prefix() is "xmlns" and Local() is "p". The first
            // match ends the search even when its value is empty, so xmlns="" hides an outer
            // default.
            if (prefix.empty() ? a->Name() == "xmlns" : (a->Prefix() == "xmlns" && a->Local() == prefix)) {
                return a->Value();
            }
        }
    }
    return {};
}

// A value is refused when set, not only when written, if XML 1.0 cannot hold it there.
void CheckValue(const NodeRec* n, std::string_view v) {
    switch (n->type) {
    case NODE_COMMENT: detail::CheckComment(v); break;
    case NODE_PROCESSING_INSTRUCTION: detail::CheckPiData(v); break;
    case NODE_ATTRIBUTE: detail::CheckXmlChars(v, "attribute value"); break;
    case NODE_CDATA_SECTION: detail::CheckXmlChars(v, "CDATA section"); break;
    default: detail::CheckXmlChars(v, "text"); break;
    }
}

bool IsAncestorOrSelf(const NodeRec* candidate, const NodeRec* n) {
    for (const NodeRec* p = n; p; p = p->parent) {
        if (p == candidate) return true;
        // An attribute's parent link names the element that carries it, which is not a parent in
        // the tree (parentNode answers none either), so the climb ends here.
        if (p->type == NODE_ATTRIBUTE) break;
    }
    return false;
}

// Takes an attribute off its element; it no longer stands where it was read.
void DetachAttr(NodeRec* e, NodeRec* a) {
    detail::Unlink(e->attrs, a);
    a->parent = nullptr;
    // With the flag cleared, SourcePosOf answers {0, 0} for the attribute, even after it is put on
    // another element whose position is known.
    a->flags &= static_cast<uint8_t>(~detail::kReadHere);
}

// Unlinks a node from whichever list holds it; a node without a parent is left as it is. It does
// not bump the version, so a caller that changes the tree must call Touch itself.
void Detach(NodeRec* n) {
    if (!n->parent) return;
    if (n->type == NODE_ATTRIBUTE) return DetachAttr(n->parent, n);
    detail::Unlink(n->parent->first, n);
    n->parent = nullptr;
}

// Copies one record with its attributes but without children; cloneNode adds those. The recursion
// goes one level deep, as attributes carry no attributes. Name, value and namespace pointers are
// shared with the source: SetValue stores a new copy and never writes into old bytes, so changing
// one node leaves the other alone.
NodeRec* CopyOne(detail::DocumentData& d, const NodeRec* s) {
    NodeRec* c = d.NewNode(static_cast<NodeType>(s->type));
    c->name = s->name;
    c->nameLen = s->nameLen;
    c->prefixLen = s->prefixLen;
    if (s->type != NODE_ELEMENT) {  // an element's slot is its source position; a copy has none
        c->value = s->value;
        c->valueLen = s->valueLen;
    }
    c->ns = s->ns;
    c->nsLen = s->nsLen;
    // kDeclareNs goes along, since the copy has the same namespace; kReadHere does not, since the
    // copy was never read from a source.
    c->flags = static_cast<uint8_t>(s->flags & ~detail::kReadHere);
    for (const NodeRec* a = s->attrs; a; a = a->next) {
        NodeRec* ca = CopyOne(d, a);
        ca->parent = c;
        detail::LinkLast(c->attrs, ca);
    }
    return c;
}

}  // namespace

// ---- Node ----

namespace detail {
// The reference keeps the document alive; the pin count is separate and tells DocumentData::Reset
// that something may still point into the current records, so that it retires the arena instead of
// freeing it.
Pin::Pin(Document* doc) noexcept : doc_(doc) {
    if (doc_) {
        doc_->AddRef();
        ++doc_->pins_;
    }
}
Pin::~Pin() {
    if (doc_) {
        // The count must drop before Release, which may destroy the document and pins_ with it.
        --doc_->pins_;
        doc_->Release();
    }
}
}  // namespace detail

// The document node is the same record for the document's life: a handle to it pins nothing.
Node::Node(Ptr<Document> doc, NodeRec* rec) noexcept
    : doc_(rec ? std::move(doc) : nullptr), rec_(rec),
      pin_(doc_ && rec != doc_->data().docNode() ? doc_.get() : nullptr) {}

NodeType Node::nodeType() const { return static_cast<NodeType>(Need(*this)->type); }

std::string Node::nodeName() const {
    const NodeRec* r = Need(*this);
    switch (r->type) {
    case NODE_TEXT: return "#text";
    case NODE_CDATA_SECTION: return "#cdata-section";
    case NODE_COMMENT: return "#comment";
    case NODE_DOCUMENT: return "#document";
    default: return std::string(r->Name());
    }
}

std::string Node::baseName() const {
    const NodeRec* r = Need(*this);
    switch (r->type) {
    case NODE_ELEMENT:
    case NODE_ATTRIBUTE:
    case NODE_PROCESSING_INSTRUCTION:
    case NODE_DOCUMENT_TYPE: return std::string(r->Local());
    default: return {};
    }
}

std::string Node::prefix() const {
    const NodeRec* r = Need(*this);
    return (r->type == NODE_ELEMENT || r->type == NODE_ATTRIBUTE) ? std::string(r->Prefix()) : std::string();
}

std::string Node::namespaceURI() const { return std::string(Need(*this)->Ns()); }

std::string Node::nodeValue() const {
    const NodeRec* r = Need(*this);
    switch (r->type) {
    case NODE_ELEMENT:
    case NODE_DOCUMENT:
    case NODE_DOCUMENT_TYPE: return {};
    default: return std::string(r->Value());
    }
}

// The value is checked before it is stored, so a refused one changes nothing. There is no Touch:
// the shape of the tree stays the same, and positions cached by lists remain right.
void Node::setNodeValue(std::string_view value) {
    NodeRec* r = Need(*this);
    if (r->type == NODE_ELEMENT || r->type == NODE_DOCUMENT || r->type == NODE_DOCUMENT_TYPE) WrongType(r);
    CheckValue(r, value);
    doc_->data().SetValue(r, value);
}

std::string Node::text() const {
    std::string out;
    detail::AppendText(Need(*this), out);
    return out;
}

void Node::setText(std::string_view value) {
    NodeRec* r = Need(*this);
    if (r->type == NODE_DOCUMENT || r->type == NODE_DOCUMENT_TYPE) WrongType(r);
    detail::DocumentData& d = doc_->data();
    // Checked before any child is removed, so a refused value leaves an element's content intact.
    CheckValue(r, value);
    if (r->type != NODE_ELEMENT) {
        d.SetValue(r, value);
        return;
    }
    // The old children are cut loose one by one, not freed: their records stay in the arena, so
    // handles to them still work and see nodes without a parent or siblings.
    while (r->first) {
        NodeRec* c = r->first;
        detail::Unlink(r->first, c);
        c->parent = nullptr;
    }
    // An empty value leaves the element with no children at all, not with an empty text node.
    if (!value.empty()) {
        NodeRec* t = d.NewNode(NODE_TEXT);
        d.SetValue(t, value);
        t->parent = r;
        detail::LinkLast(r->first, t);
    }
    d.Touch();
}

std::string Node::xml() const {
    std::string out;
    detail::WriteXml(Need(*this), out);
    return out;
}

// An attribute answers no parent, although its record does link to its element. A detached node
// gives an empty handle too, because its parent is null.
Node Node::parentNode() const {
    const NodeRec* r = Need(*this);
    if (r->type == NODE_ATTRIBUTE) return {};
    return Node(doc_, r->parent);
}

Node Node::firstChild() const { return Node(doc_, Need(*this)->first); }
Node Node::lastChild() const { return Node(doc_, Need(*this)->LastChild()); }
// Attributes have no siblings: the map is their only order.
Node Node::nextSibling() const {
    const NodeRec* r = Need(*this);
    return r->type == NODE_ATTRIBUTE ? Node() : Node(doc_, r->next);
}
Node Node::previousSibling() const {
    const NodeRec* r = Need(*this);
    return r->type == NODE_ATTRIBUTE ? Node() : Node(doc_, r->PrevSibling());
}

long Node::sourceLine() const { return detail::SourcePosOf(Need(*this)).line; }
long Node::sourceColumn() const { return detail::SourcePosOf(Need(*this)).column; }

Ptr<Document> Node::ownerDocument() const {
    return Need(*this)->type == NODE_DOCUMENT ? nullptr : doc_;
}

NodeList Node::childNodes() const { return NodeList::Children(doc_, Need(*this)); }

bool Node::hasChildNodes() const { return Need(*this)->first != nullptr; }

// An empty reference node means "at the end", as LinkBefore appends when its ref is null.
Node Node::appendChild(const Node& newChild) { return insertBefore(newChild, Node()); }

// Moves or inserts newChild before refChild. All checks come before the first link is changed, so
// a refusal leaves both the old and the new place untouched; replaceChild depends on this to undo
// its own step.
Node Node::insertBefore(const Node& newChild, const Node& refChild) {
    NodeRec* p = Need(*this);
    NodeRec* c = Need(newChild);
    if (p->type != NODE_ELEMENT && p->type != NODE_DOCUMENT) WrongType(p);
    // A record lives in the arena of its own document; linked into another tree, it would be left
    // dangling once that arena is freed.
    if (newChild.document() != doc_.get()) Fail("The node belongs to another document; insert a copy made in this one.");
    if (c->type == NODE_ATTRIBUTE || c->type == NODE_DOCUMENT) WrongType(c);
    NodeRec* ref = refChild.rec();
    if (ref && ref->parent != p) Fail("The reference node is not a child of this node.");
    // Putting a node before itself is no move. Without this return, Detach would take the
    // reference out of the list before LinkBefore could use it.
    if (ref == c) return newChild;
    // Otherwise the node would become its own descendant, and every walk up or down that loop
    // would never end.
    if (IsAncestorOrSelf(c, p)) Fail("Inserting a Node or its ancestor under itself is not allowed.");
    if (p->type == NODE_DOCUMENT) {
        if (c->type == NODE_TEXT || c->type == NODE_CDATA_SECTION) {
            Fail("Text can not be inserted at the top level of a document.");
        }
        if (c->type == NODE_ELEMENT) {
            for (NodeRec* k = p->first; k; k = k->next) {
                // The test `k != c` lets the present top-level element be moved among its
                // siblings, for instance in front of a comment, without being counted as a second
                // one.
                if (k->type == NODE_ELEMENT && k != c) Fail("Only one top level element is allowed in an XML document.");
            }
        }
    } else if (c->type == NODE_DOCUMENT_TYPE) {
        WrongType(c);
    }
    // The node leaves its old place only now. It may come from this same list, so LinkBefore must
    // read p->first after the detach, not before.
    Detach(c);
    c->parent = p;
    detail::LinkBefore(p->first, c, ref);
    doc_->data().Touch();
    return newChild;
}

Node Node::removeChild(const Node& oldChild) {
    NodeRec* p = Need(*this);
    NodeRec* c = Need(oldChild);
    // The type test is needed besides the parent test: an attribute's parent is its element, so it
    // would otherwise pass as a child and be unlinked from the wrong list.
    if (c->parent != p || c->type == NODE_ATTRIBUTE) Fail("The node to remove is not a child of this node.");
    Detach(c);
    doc_->data().Touch();
    return oldChild;
}

Node Node::replaceChild(const Node& newChild, const Node& oldChild) {
    NodeRec* p = Need(*this);
    NodeRec* o = Need(oldChild);
    if (o->parent != p || o->type == NODE_ATTRIBUTE) Fail("The node to replace is not a child of this node.");
    Need(newChild);
    if (newChild == oldChild) return oldChild;
    // Insert first, so that a refused insertion leaves the old child in place. The top-level
    // element check must not count the element being replaced.
    Node after(doc_, o->next);
    // The old child is out of the list while insertBefore runs, so the top-level element count
    // does not see it; the catch block puts it back.
    Detach(o);
    try {
        // If newChild already follows oldChild, `after` is newChild itself and insertBefore
        // returns at once. With children A, B, replacing A by B takes A out and leaves B where it
        // stands.
        insertBefore(newChild, after);
    } catch (...) {
        // A refused insertion changed no links, so `after` is still the right neighbour, or null
        // if the old child was last.
        o->parent = p;
        detail::LinkBefore(p->first, o, after.rec());
        throw;
    }
    // Needed for the case where insertBefore returned early and did not count a change: the old
    // child has left the list all the same.
    doc_->data().Touch();
    return oldChild;
}

// The copy belongs to the same document but has no parent, so the tree keeps its shape and no
// Touch is needed. The deep copy walks in a loop instead of recursing, so deep nesting does not
// use up the stack.
Node Node::cloneNode(bool deep) const {
    const NodeRec* src = Need(*this);
    if (src->type == NODE_DOCUMENT) Fail("A document is copied by loading its xml into a new one.");
    detail::DocumentData& d = doc_->data();
    NodeRec* root = CopyOne(d, src);
    if (deep && src->first) {
        // Walk the source in document order, copying each node under the copy of its parent.
        const NodeRec* s = src->first;
        NodeRec* parentCopy = root;
        while (s) {
            NodeRec* c = CopyOne(d, s);
            c->parent = parentCopy;
            detail::LinkLast(parentCopy->first, c);
            if (s->first) {
                parentCopy = c;
                s = s->first;
                continue;
            }
            // Climbs source and copy in step until a node has a next sibling. For
            // <a><b><c/></b><d/></a>, after c the source climbs to b and parentCopy from b's copy
            // to a's, so d is copied under a.
            while (s != src && !s->next) {
                s = s->parent;
                parentCopy = parentCopy->parent;
            }
            // Back at the start node the copy is complete; going on to its next sibling would copy
            // nodes outside the subtree.
            if (s == src) break;
            s = s->next;
        }
    }
    return Node(doc_, root);
}

// A missing attribute gives nullopt, while x="" gives an empty string, so callers can tell the two
// apart.
std::optional<std::string> Node::getAttribute(std::string_view name) const {
    const NodeRec* a = FindAttr(NeedElement(*this), name);
    if (!a) return std::nullopt;
    return std::string(a->Value());
}

void Node::setAttribute(std::string_view name, std::string_view value) {
    NodeRec* e = NeedElement(*this);
    detail::DocumentData& d = doc_->data();
    detail::CheckXmlChars(value, "attribute value");
    // An existing attribute keeps its record and its place in the map, so handles to it see the
    // new value.
    if (NodeRec* a = FindAttr(e, name)) {
        d.SetValue(a, value);
        return;
    }
    Node a = doc_->createAttribute(name);
    d.SetValue(a.rec(), value);
    // Linked last, with its value already set; setNamedItem appends it, resolves its prefix
    // against the element and bumps the version.
    attributes().setNamedItem(a);
}

// A name that is not there is ignored, without an error and without a version bump.
void Node::removeAttribute(std::string_view name) {
    NodeRec* e = NeedElement(*this);
    if (NodeRec* a = FindAttr(e, name)) {
        DetachAttr(e, a);
        doc_->data().Touch();
    }
}

NodeList Node::getElementsByTagName(std::string_view name) const {
    NodeRec* r = Need(*this);
    if (r->type != NODE_ELEMENT && r->type != NODE_DOCUMENT) WrongType(r);
    std::vector<NodeRec*> found;
    const bool all = name == "*";
    // Starts at the first child, so the node itself is never in the result. The matches are
    // collected once: unlike childNodes, this list does not follow later changes to the tree.
    for (NodeRec* n = r->first; n; n = detail::NextInTree(n, r)) {
        if (n->type == NODE_ELEMENT && (all || n->Name() == name)) found.push_back(n);
    }
    return NodeList(doc_, std::move(found));
}

NamedNodeMap Node::attributes() const { return NamedNodeMap(doc_, NeedElement(*this)); }

NodeList Node::selectNodes(std::string_view expression) const {
    NodeRec* r = Need(*this);
    detail::XPath path = detail::ParseXPath(expression, "selectNodes");
    return NodeList(doc_, detail::EvaluateXPath(path, r, doc_->data().docNode()));
}

Node Node::selectSingleNode(std::string_view expression) const {
    NodeRec* r = Need(*this);
    detail::XPath path = detail::ParseXPath(expression, "selectSingleNode");
    auto found = detail::EvaluateXPath(path, r, doc_->data().docNode(), 1);
    return found.empty() ? Node() : Node(doc_, found.front());
}

// ---- NodeList ----

NodeList::NodeList(Ptr<Document> doc, std::vector<NodeRec*> nodes)
    : doc_(std::move(doc)), pin_(doc_ && !nodes.empty() ? doc_.get() : nullptr), nodes_(std::move(nodes)) {}

// Makes a live list: it keeps just the parent, and length and item walk its children when asked. A
// null parent_ marks the other kind, a fixed vector of nodes.
NodeList NodeList::Children(Ptr<Document> doc, NodeRec* parent) {
    NodeList l;
    l.doc_ = std::move(doc);
    // The children of the document node are read afresh after a reload; others are records.
    if (l.doc_ && parent != l.doc_->data().docNode()) l.pin_ = detail::Pin(l.doc_.get());
    l.parent_ = parent;
    return l;
}

NamedNodeMap::NamedNodeMap(Ptr<Document> doc, NodeRec* element)
    : doc_(std::move(doc)), pin_(doc_ ? doc_.get() : nullptr), element_(element) {}

long NodeList::length() const {
    if (!parent_) return static_cast<long>(nodes_.size());
    // Counted once per shape of the tree: loops that test length on every step stay linear.
    uint64_t v = doc_->data().version();
    if (lengthVersion_ != v) {
        long n = 0;
        for (const NodeRec* c = parent_->first; c; c = c->next) ++n;
        cacheLength_ = n;
        lengthVersion_ = v;
    }
    return cacheLength_;
}

Node NodeList::item(long index) const {
    if (index < 0) return {};
    if (!parent_) return index < static_cast<long>(nodes_.size()) ? Node(doc_, nodes_[index]) : Node();
    uint64_t v = doc_->data().version();
    NodeRec* c;
    long i;
    // Goes on from the last item found when the tree has not changed and the index is not behind
    // it. Reading 0 to 999 in order thus takes about 1,000 steps, not the 499,500 of starting over
    // each time; item(3) after item(5) does start over. The version must be compared before
    // cacheRec_ is followed: after a reload that record may be freed.
    if (cacheVersion_ == v && cacheRec_ && cacheIndex_ <= index) {
        c = cacheRec_;
        i = cacheIndex_;
    } else {
        c = parent_->first;
        i = 0;
    }
    while (c && i < index) {
        c = c->next;
        ++i;
    }
    // An index past the end leaves the cache as it was and gives an empty handle.
    if (c) {
        cacheRec_ = c;
        cacheIndex_ = i;
        cacheVersion_ = v;
    }
    return Node(doc_, c);
}

// ---- NamedNodeMap ----

long NamedNodeMap::length() const {
    long n = 0;
    for (const NodeRec* a = element_ ? element_->attrs : nullptr; a; a = a->next) ++n;
    return n;
}

Node NamedNodeMap::item(long index) const {
    if (index < 0 || !element_) return {};
    uint64_t v = doc_->data().version();
    NodeRec* a;
    long i;
    // The same resumption as in NodeList::item. It holds for attributes because setNamedItem,
    // removeNamedItem and removeAttribute all bump the version.
    if (cacheVersion_ == v && cacheRec_ && cacheIndex_ <= index) {
        a = cacheRec_;
        i = cacheIndex_;
    } else {
        a = element_->attrs;
        i = 0;
    }
    while (a && i < index) {
        a = a->next;
        ++i;
    }
    if (a) {
        cacheRec_ = a;
        cacheIndex_ = i;
        cacheVersion_ = v;
    }
    return Node(doc_, a);
}

Node NamedNodeMap::getNamedItem(std::string_view name) const {
    return element_ ? Node(doc_, FindAttr(element_, name)) : Node();
}

// Finds by local name and namespace, whatever the prefix: with p and q bound to one namespace,
// "id" there finds both p:id and q:id, and the first in the map is returned.
Node NamedNodeMap::getQualifiedItem(std::string_view baseName, std::string_view namespaceURI) const {
    for (NodeRec* a = element_ ? element_->attrs : nullptr; a; a = a->next) {
        if (a->Local() == baseName && a->Ns() == namespaceURI) return Node(doc_, a);
    }
    return {};
}

// Answers the attribute passed in, not one it replaced. An attribute on another element is refused
// instead of moved; it has to be removed there first.
Node NamedNodeMap::setNamedItem(const Node& attribute) {
    NodeRec* a = Need(attribute);
    if (!element_) Fail("The attribute map has no element.");
    if (a->type != NODE_ATTRIBUTE) WrongType(a);
    if (attribute.document() != doc_.get()) Fail("The attribute belongs to another document.");
    if (a->parent == element_) return attribute;
    if (a->parent) Fail("The attribute '" + std::string(a->Name()) + "' already belongs to another element.");
    NodeRec* old = FindAttr(element_, a->Name());
    // Linking before the old attribute and then detaching that one gives the new attribute the
    // same place in the order; with no old one it goes last.
    detail::LinkBefore(element_->attrs, a, old);
    if (old) DetachAttr(element_, old);
    a->parent = element_;
    // A prefixed attribute made without a namespace takes the one its prefix has at this element,
    // and keeps none if the prefix is unbound. One flagged kDeclareNs came with its own namespace
    // and is left alone.
    if (a->prefixLen && !a->nsLen && !(a->flags & detail::kDeclareNs)) {
        doc_->data().SetNs(a, LookupNamespace(element_, a->Prefix()));
    }
    doc_->data().Touch();
    return attribute;
}

Node NamedNodeMap::removeNamedItem(std::string_view name) {
    NodeRec* a = element_ ? FindAttr(element_, name) : nullptr;
    if (!a) return {};
    DetachAttr(element_, a);
    doc_->data().Touch();
    return Node(doc_, a);
}

// XPath 1.0 literals have no escape for a quote, so the delimiter must be a kind the value does
// not hold: it's becomes "it's", and a "b" becomes 'a "b"'. A value with both kinds is refused.
std::string QuoteXPathLiteral(std::string_view value) {
    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "x" + std::string + "x".
    auto quoted = [&](char q) {
        std::string s(1, q);
        s.append(value);
        s.push_back(q);
        return s;
    };
    if (value.find('"') == std::string_view::npos) return quoted('"');
    if (value.find('\'') == std::string_view::npos) return quoted('\'');
    throw com::ComError(com::E_INVALIDARG, kSource,
                        "The value '" + std::string(value) + "' holds both quote kinds and cannot be written as an XPath literal.");
}

}  // namespace bv::xml
