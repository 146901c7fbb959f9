/*
 * Exposes the XML tree to late-bound callers: each class here pairs a dispatch table, which maps
 * member names to handlers, with a value that the handlers forward to. Node arguments are
 * unwrapped to a Node, the Node or Document does the work, and node results go back out through
 * ToDispatch. The state shared between them is the wrapper pointer in a node's record: DomNode's
 * constructor sets it, its destructor clears it, and ToDispatch reads it to reuse a living face.
 * New code should therefore obtain a node's face from ToDispatch rather than construct a DomNode
 * itself.
 */
#include "platform/xml/dom_dispatch.h"

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/com/enumerators.h"
#include "platform/xml/node_store.h"

namespace bv::xml {

using com::Variant;

namespace {

// The source name that goes with each VB error raised here.
constexpr const char* kSource = "bv_xml";

// Faces for the items are made on access, not when the list is built. Since they come from
// ToDispatch, item(0) asked for twice is the same object as long as the first answer is still
// held.
class DomNodeList : public com::DispatchImpl<DomNodeList> {
public:
    explicit DomNodeList(NodeList list) : list_(std::move(list)) {}
    static const com::DispatchTable<DomNodeList>& Table() {
        static const com::DispatchTable<DomNodeList> t = com::DispatchTable<DomNodeList>("IXMLDOMNodeList")
            .Get("item", &DomNodeList::item)
            .Get("length", &DomNodeList::length)
            .Default("item")
            .Enum(&DomNodeList::NewEnum);
        return t;
    }

private:
    // The index is passed on unchecked, and a null Node in reply becomes Nothing rather than an
    // error.
    Variant item(int32_t i) const { return ToDispatch(list_.item(i)); }
    int32_t length() const { return static_cast<int32_t>(list_.length()); }
    com::Ptr<com::Enumerator> NewEnum() override {
        // The lambdas capture a bare this, so the enumerator is also given a counted pointer to
        // the list; without it, a loop over a temporary list could outlive the list. The length is
        // asked for when the lambda runs, not fixed when the enumerator is made.
        return com::MakePtr<com::IndexEnumerator>(
            com::Ptr<com::Object>(this), [this] { return static_cast<std::size_t>(list_.length()); },
            [this](std::size_t i) { return ToDispatch(list_.item(static_cast<long>(i))); });
    }
    NodeList list_;
};

class DomNamedNodeMap : public com::DispatchImpl<DomNamedNodeMap> {
public:
    explicit DomNamedNodeMap(NamedNodeMap map) : map_(std::move(map)) {}
    static const com::DispatchTable<DomNamedNodeMap>& Table() {
        static const com::DispatchTable<DomNamedNodeMap> t = com::DispatchTable<DomNamedNodeMap>("IXMLDOMNamedNodeMap")
            .Method("getNamedItem", &DomNamedNodeMap::getNamedItem)
            .Method("getQualifiedItem", &DomNamedNodeMap::getQualifiedItem)
            .Get("item", &DomNamedNodeMap::item)
            .Get("length", &DomNamedNodeMap::length)
            .Method("setNamedItem", &DomNamedNodeMap::setNamedItem)
            .Method("removeNamedItem", &DomNamedNodeMap::removeNamedItem)
            .Default("item")
            .Enum(&DomNamedNodeMap::NewEnum);
        return t;
    }

private:
    Variant getNamedItem(const std::string& n) const { return ToDispatch(map_.getNamedItem(n)); }
    Variant getQualifiedItem(const std::string& b, const std::string& ns) const {
        return ToDispatch(map_.getQualifiedItem(b, ns));
    }
    Variant item(int32_t i) const { return ToDispatch(map_.item(i)); }
    int32_t length() const { return static_cast<int32_t>(map_.length()); }
    Variant setNamedItem(com::Ptr<DomNode> a) {
        // The same test as NeedNode, which is declared only further down. Nothing must be caught
        // before a->node() dereferences it.
        if (!a) com::ThrowVbError(com::vb::ObjectVariableNotSet, kSource);
        return ToDispatch(map_.setNamedItem(a->node()));
    }
    Variant removeNamedItem(const std::string& n) { return ToDispatch(map_.removeNamedItem(n)); }
    com::Ptr<com::Enumerator> NewEnum() override {
        return com::MakePtr<com::IndexEnumerator>(
            com::Ptr<com::Object>(this), [this] { return static_cast<std::size_t>(map_.length()); },
            [this](std::size_t i) { return ToDispatch(map_.item(static_cast<long>(i))); });
    }
    NamedNodeMap map_;
};

// Holds its own ParseError by value, so an object that a script keeps still describes the same
// parse after the document has loaded something else.
class DomParseError : public com::DispatchImpl<DomParseError> {
public:
    explicit DomParseError(ParseError e) : e_(std::move(e)) {}
    static const com::DispatchTable<DomParseError>& Table() {
        // With errorCode as the default member, a script that uses the object itself as a value,
        // as in "If doc.parseError <> 0", tests the code.
        static const com::DispatchTable<DomParseError> t = com::DispatchTable<DomParseError>("IXMLDOMParseError")
            .Get("errorCode", &DomParseError::errorCode)
            .Get("reason", &DomParseError::reason)
            .Get("line", &DomParseError::line)
            .Get("linepos", &DomParseError::linepos)
            .Get("filepos", &DomParseError::filepos)
            .Get("srcText", &DomParseError::srcText)
            .Get("url", &DomParseError::url)
            .Default("errorCode");
        return t;
    }

private:
    int32_t errorCode() const { return e_.errorCode; }
    std::string reason() const { return e_.reason; }
    // Positions are narrowed to the 32-bit integer that Automation calls Long; values up to
    // 2147483647 come through unchanged.
    int32_t line() const { return static_cast<int32_t>(e_.line); }
    int32_t linepos() const { return static_cast<int32_t>(e_.linepos); }
    int32_t filepos() const { return static_cast<int32_t>(e_.filepos); }
    std::string srcText() const { return e_.srcText; }
    std::string url() const { return e_.url; }
    ParseError e_;
};

// Turns a Nothing argument into the VB error "object variable not set" before the tree is touched,
// so a failed call leaves the tree as it was.
Node NeedNode(const com::Ptr<DomNode>& p) {
    if (!p) com::ThrowVbError(com::vb::ObjectVariableNotSet, kSource);
    return p->node();
}

}  // namespace

Variant ToDispatch(const Node& n) {
    // The result is an object Variant holding a null pointer, not an Empty one, so a script's "Is
    // Nothing" test works on it.
    if (!n) return Variant(com::Ptr<com::Object>());
    detail::NodeRec* r = n.rec();
    // The record's pointer does not own the face: it lasts only as long as callers hold the
    // object, and ~DomNode resets it. Reusing it here is what makes "Is" comparisons between two
    // routes to one node come out true.
    if (r->wrapper) return Variant(com::Ptr<com::Object>(r->wrapper));
    // A document node needs the derived face; a plain DomNode would lack load, createElement and
    // the other document members. The DomDocument constructor passes the document's node down to
    // DomNode, which records the new face for the next call.
    if (r->type == NODE_DOCUMENT) return Variant(com::Ptr<com::Object>(com::MakePtr<DomDocument>(Ptr<Document>(n.document()))));
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomNode>(n)));
}

Node FromDispatch(const Variant& v) {
    if (!v.IsObject() || !v.objVal()) return {};
    // DomDocument derives from DomNode, so a document's face is unwrapped here too, while a node
    // list or parse error object fails the cast and gives a null Node.
    auto* d = dynamic_cast<DomNode*>(v.objVal().get());
    return d ? d->node() : Node();
}

// ---- DomNode ----

DomNode::DomNode(Node node) : node_(std::move(node)) {
    // Registration is unconditional: a second face constructed for the same node takes over the
    // slot from the first.
    if (node_) node_.rec()->wrapper = this;
}

DomNode::~DomNode() {
    // Clears the slot only if it still names this face. If face A was replaced by face B, A's
    // destruction must leave B registered; if the slot kept a destroyed face, ToDispatch would
    // hand out a dangling pointer.
    if (node_ && node_.rec()->wrapper == this) node_.rec()->wrapper = nullptr;
}

std::string DomNode::TypeName() const {
    // A null node is mapped to NODE_INVALID first, so it reaches the default branch without
    // nodeType() being called on it.
    switch (node_ ? node_.nodeType() : NODE_INVALID) {
    case NODE_ELEMENT: return "IXMLDOMElement";
    case NODE_ATTRIBUTE: return "IXMLDOMAttribute";
    case NODE_TEXT: return "IXMLDOMText";
    case NODE_CDATA_SECTION: return "IXMLDOMCDATASection";
    case NODE_PROCESSING_INSTRUCTION: return "IXMLDOMProcessingInstruction";
    case NODE_COMMENT: return "IXMLDOMComment";
    case NODE_DOCUMENT_TYPE: return "IXMLDOMDocumentType";
    default: return "IXMLDOMNode";
    }
}

const com::DispatchTable<DomNode>& DomNode::Table() {
    // Built once, on first use, and shared by all node kinds. Members that belong to one kind,
    // such as tagName, are therefore entries for the others as well, where they answer nodeName().
    // Assigning nodeTypedValue goes through setText, just as assigning text does.
    static const com::DispatchTable<DomNode> t = com::DispatchTable<DomNode>("IXMLDOMNode")
        .GetRaw("nodeType", [](DomNode& s, std::span<Variant>) { return Variant(static_cast<int32_t>(s.node_.nodeType())); })
        .GetRaw("nodeName", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.nodeName()); })
        .GetRaw("baseName", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.baseName()); })
        .GetRaw("prefix", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.prefix()); })
        .GetRaw("namespaceURI", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.namespaceURI()); })
        .Get("nodeValue", &DomNode::nodeValue).Put("nodeValue", &DomNode::setNodeValue)
        // An attribute's name and value, an element's tagName.
        .GetRaw("name", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.nodeName()); })
        .Get("value", &DomNode::nodeValue).Put("value", &DomNode::setNodeValue)
        .GetRaw("tagName", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.nodeName()); })
        .GetRaw("text", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.text()); })
        .Put("text", &DomNode::setText)
        .GetRaw("nodeTypedValue", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.nodeTypedValue()); })
        .Put("nodeTypedValue", &DomNode::setText)
        .GetRaw("xml", [](DomNode& s, std::span<Variant>) { return Variant(s.node_.xml()); })
        .Get("parentNode", &DomNode::parentNode)
        .Get("childNodes", &DomNode::childNodes)
        .Get("firstChild", &DomNode::firstChild)
        .Get("lastChild", &DomNode::lastChild)
        .Get("nextSibling", &DomNode::nextSibling)
        .Get("previousSibling", &DomNode::previousSibling)
        .Get("ownerDocument", &DomNode::ownerDocument)
        .Method("appendChild", &DomNode::appendChild)
        .Method("insertBefore", &DomNode::insertBefore, com::Optional(1))
        .Method("removeChild", &DomNode::removeChild)
        .Method("replaceChild", &DomNode::replaceChild)
        .Method("cloneNode", &DomNode::cloneNode)
        .MethodRaw("hasChildNodes", [](DomNode& s, std::span<Variant> a) {
            // A raw handler gets the argument span as it is, so it checks the count itself.
            if (!a.empty()) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return Variant(s.node_.hasChildNodes());
        })
        .Method("getAttribute", &DomNode::getAttribute)
        .Method("setAttribute", &DomNode::setAttribute)
        .MethodRaw("removeAttribute", [](DomNode& s, std::span<Variant> a) {
            // This check must come before a[0], which has no bounds check of its own.
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            s.node_.removeAttribute(com::CStr(a[0]));
            return Variant();
        })
        .Method("getElementsByTagName", &DomNode::getElementsByTagName)
        .Get("attributes", &DomNode::attributes)
        .Method("selectNodes", &DomNode::selectNodes)
        .Method("selectSingleNode", &DomNode::selectSingleNode);
    return t;
}

// Kinds that have no value answer Null, which a script can tell apart from the empty string of,
// say, an empty comment.
Variant DomNode::nodeValue() const {
    switch (node_.nodeType()) {
    case NODE_ELEMENT:
    case NODE_DOCUMENT:
    case NODE_DOCUMENT_TYPE: return Variant::Null();
    default: return Variant(node_.nodeValue());
    }
}
void DomNode::setNodeValue(const Variant& v) { node_.setNodeValue(com::CStr(v)); }
void DomNode::setText(const Variant& v) { node_.setText(com::CStr(v)); }
Variant DomNode::parentNode() const { return ToDispatch(node_.parentNode()); }
Variant DomNode::firstChild() const { return ToDispatch(node_.firstChild()); }
Variant DomNode::lastChild() const { return ToDispatch(node_.lastChild()); }
Variant DomNode::nextSibling() const { return ToDispatch(node_.nextSibling()); }
Variant DomNode::previousSibling() const { return ToDispatch(node_.previousSibling()); }
Variant DomNode::ownerDocument() const {
    Ptr<Document> d = node_.ownerDocument();
    // Going through the document's own node lets ToDispatch find the face the script may already
    // hold, instead of making a second one.
    return d ? ToDispatch(d->node()) : Variant(com::Ptr<com::Object>());
}
Variant DomNode::childNodes() const {
    // A new list object is made on each call, so unlike nodes, two reads of childNodes are not the
    // same object.
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomNodeList>(node_.childNodes())));
}
// The argument c keeps its face alive during the call, so when the tree answers with that same
// node, the caller gets back the very object it passed in.
Variant DomNode::appendChild(com::Ptr<DomNode> c) { return ToDispatch(node_.appendChild(NeedNode(c))); }
Variant DomNode::insertBefore(com::Ptr<DomNode> c, const Variant& ref) {
    // An omitted, Null or Empty reference becomes a null Node, which in the DOM means adding at
    // the end.
    Node r = ref.IsMissing() || ref.IsNull() || ref.IsEmpty() ? Node() : FromDispatch(ref);
    // An object that is no DOM node also unwraps to null. Raising a type mismatch keeps it from
    // being taken for "no reference"; a reference of Nothing passes this test and counts as none.
    if (!r && ref.IsObject() && ref.objVal()) com::ThrowVbError(com::vb::TypeMismatch, kSource);
    return ToDispatch(node_.insertBefore(NeedNode(c), r));
}
Variant DomNode::removeChild(com::Ptr<DomNode> c) { return ToDispatch(node_.removeChild(NeedNode(c))); }
Variant DomNode::replaceChild(com::Ptr<DomNode> c, com::Ptr<DomNode> old) {
    return ToDispatch(node_.replaceChild(NeedNode(c), NeedNode(old)));
}
Variant DomNode::cloneNode(bool deep) const { return ToDispatch(node_.cloneNode(deep)); }
Variant DomNode::getAttribute(const std::string& name) const {
    auto v = node_.getAttribute(name);
    // An absent attribute gives Null, while one that is present but empty gives an empty string.
    return v ? Variant(*v) : Variant::Null();
}
void DomNode::setAttribute(const std::string& name, const Variant& value) { node_.setAttribute(name, com::CStr(value)); }
Variant DomNode::getElementsByTagName(const std::string& name) const {
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomNodeList>(node_.getElementsByTagName(name))));
}
Variant DomNode::attributes() const {
    // Only elements carry attributes; other kinds answer Nothing instead of an empty map.
    if (node_.nodeType() != NODE_ELEMENT) return Variant(com::Ptr<com::Object>());
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomNamedNodeMap>(node_.attributes())));
}
Variant DomNode::selectNodes(const std::string& e) const {
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomNodeList>(node_.selectNodes(e))));
}
// With no match, the null Node becomes Nothing, so callers must test the result before using it.
Variant DomNode::selectSingleNode(const std::string& e) const { return ToDispatch(node_.selectSingleNode(e)); }

// ---- DomDocument ----

DomDocument::DomDocument() : DomDocument(Document::Create()) {}

// The base is initialised before doc_, so doc->node() is read while doc still holds the document;
// the move comes afterwards.
DomDocument::DomDocument(Ptr<Document> doc) : DispatchImpl(doc->node()), doc_(std::move(doc)) {}

const com::DispatchTable<DomDocument>& DomDocument::Table() {
    using T = DomDocument;
    // Starts from the node members and adds those of a document. The name xml is in both tables:
    // the entry here serialises through the Document rather than through its node.
    static const com::DispatchTable<T> t = com::DispatchTable<T>("DOMDocument")
        .Inherit(DomNode::Table())
        .Method("load", &T::load)
        .MethodRaw("loadXML", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            // The argument is converted to a string, unlike in load, which refuses anything that
            // is not one already.
            return Variant(s.doc_->loadXML(com::CStr(a[0])));
        })
        .MethodRaw("save", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            s.doc_->save(com::CStr(a[0]));
            return Variant();
        })
        .GetRaw("xml", [](T& s, std::span<Variant>) { return Variant(s.doc_->xml()); })
        .Get("documentElement", &T::documentElement)
        .MethodRaw("createElement", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return s.create(s.doc_->createElement(com::CStr(a[0])));
        })
        .MethodRaw("createAttribute", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return s.create(s.doc_->createAttribute(com::CStr(a[0])));
        })
        .MethodRaw("createTextNode", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return s.create(s.doc_->createTextNode(com::CStr(a[0])));
        })
        .MethodRaw("createComment", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return s.create(s.doc_->createComment(com::CStr(a[0])));
        })
        .MethodRaw("createCDATASection", [](T& s, std::span<Variant> a) {
            if (a.size() != 1) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return s.create(s.doc_->createCDATASection(com::CStr(a[0])));
        })
        .MethodRaw("createProcessingInstruction", [](T& s, std::span<Variant> a) {
            if (a.size() != 2) com::ThrowVbError(com::vb::WrongNumberOfArguments, kSource);
            return s.create(s.doc_->createProcessingInstruction(com::CStr(a[0]), com::CStr(a[1])));
        })
        .Method("createNode", &T::createNode)
        .GetRaw("preserveWhiteSpace", [](T& s, std::span<Variant>) { return Variant(s.doc_->preserveWhiteSpace()); })
        .PutRaw("preserveWhiteSpace", [](T& s, std::span<Variant> a) {
            // The assigned value is the last argument of a property put, so the handler relies on
            // the span holding at least that one.
            s.doc_->setPreserveWhiteSpace(com::CBool(a.back()));
            return Variant();
        })
        .GetRaw("validateOnParse", [](T& s, std::span<Variant>) { return Variant(s.doc_->validateOnParse()); })
        .PutRaw("validateOnParse", [](T& s, std::span<Variant> a) {
            s.doc_->setValidateOnParse(com::CBool(a.back()));
            return Variant();
        })
        .GetRaw("async", [](T& s, std::span<Variant>) { return Variant(s.doc_->async()); })
        .PutRaw("async", [](T& s, std::span<Variant> a) {
            s.doc_->setAsync(com::CBool(a.back()));
            return Variant();
        })
        .Get("parseError", &T::parseError)
        .Method("validate", &T::validate);
    return t;
}

bool DomDocument::load(const Variant& source) {
    // Only a string is accepted as a source; a number or an object raises a type mismatch rather
    // than being converted to a file name.
    if (!source.IsString()) com::ThrowVbError(com::vb::TypeMismatch, kSource);
    return doc_->load(source.strVal());
}
Variant DomDocument::documentElement() const { return ToDispatch(doc_->documentElement()); }
// The face for a created node is made at once and returned, before the node has been put anywhere
// in the tree.
Variant DomDocument::create(Node n) { return ToDispatch(n); }
Variant DomDocument::createNode(const Variant& type, const std::string& name, const Variant& ns) {
    // The type may be given as a number or as its name ("element", "attribute", ...).
    int t = 0;
    if (type.IsString()) {
        static const std::pair<const char*, int> kNames[] = {
            {"element", 1}, {"attribute", 2}, {"text", 3}, {"cdatasection", 4},
            {"processinginstruction", 7}, {"comment", 8}};
        for (const auto& [n, v] : kNames) {
            // The comparison is exact and case-sensitive: "comment" gives 8, while "Comment"
            // leaves t at 0 and raises the error below.
            if (type.strVal() == n) t = v;
        }
        if (!t) com::ThrowVbError(com::vb::InvalidProcedureCall, kSource);
    } else {
        t = com::CLng(type);
    }
    // Null and Empty both mean no namespace and are replaced by an empty string before CStr could
    // see them. A type given as a number is not checked here but left to the Document.
    return ToDispatch(doc_->createNode(t, name, ns.IsNull() || ns.IsEmpty() ? std::string() : com::CStr(ns)));
}
Variant DomDocument::parseError() const {
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomParseError>(doc_->parseError())));
}
Variant DomDocument::validate() {
    // The outcome of validation comes back as an error object of the same class as parseError, not
    // as an exception or a Boolean.
    return Variant(com::Ptr<com::Object>(com::MakePtr<DomParseError>(doc_->validate())));
}

void RegisterXmlClasses() {
    auto& r = com::ClassRegistry::Instance();
    // All three identifiers share one factory, so the version in the name makes no difference to
    // the object created.
    for (const char* id : {"MSXML2.DOMDocument", "MSXML2.DOMDocument.4.0", "MSXML2.DOMDocument.6.0"}) {
        r.Register(id, &com::MakeDispatch<DomDocument>);
    }
}

namespace {
// Constructed during static initialisation, which hands over the registration function without any
// explicit call; this needs the object file to be part of the link.
const com::LibraryRegistrar kRegistrar(&RegisterXmlClasses);
}  // namespace

}  // namespace bv::xml
