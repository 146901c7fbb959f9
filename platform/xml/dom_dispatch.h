// The DOM reachable through Dispatch, for scripts and late-bound callers, with MSXML's
// member names. One face object per node while any caller holds it, so the same node
// always answers the same object. "MSXML2.DOMDocument" (and .4.0, .6.0) create a
// DomDocument through ClassRegistry.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "platform/xml/dom.h"

namespace bv::xml {

class DomNode : public com::DispatchImpl<DomNode> {
public:
    explicit DomNode(Node node);
    ~DomNode() override;
    static const com::DispatchTable<DomNode>& Table();
    std::string TypeName() const override;

    const Node& node() const noexcept { return node_; }

protected:
    Node node_;

private:
    com::Variant nodeValue() const;
    void setNodeValue(const com::Variant& v);
    void setText(const com::Variant& v);
    com::Variant parentNode() const;
    com::Variant firstChild() const;
    com::Variant lastChild() const;
    com::Variant nextSibling() const;
    com::Variant previousSibling() const;
    com::Variant ownerDocument() const;
    com::Variant childNodes() const;
    com::Variant appendChild(com::Ptr<DomNode> c);
    com::Variant insertBefore(com::Ptr<DomNode> c, const com::Variant& ref);
    com::Variant removeChild(com::Ptr<DomNode> c);
    com::Variant replaceChild(com::Ptr<DomNode> c, com::Ptr<DomNode> old);
    com::Variant cloneNode(bool deep) const;
    com::Variant getAttribute(const std::string& name) const;
    void setAttribute(const std::string& name, const com::Variant& value);
    com::Variant getElementsByTagName(const std::string& name) const;
    com::Variant attributes() const;
    com::Variant selectNodes(const std::string& e) const;
    com::Variant selectSingleNode(const std::string& e) const;
};

class DomDocument : public com::DispatchImpl<DomDocument, DomNode> {
public:
    DomDocument();  // a new, empty document
    explicit DomDocument(Ptr<Document> doc);
    static const com::DispatchTable<DomDocument>& Table();
    std::string TypeName() const override { return "DOMDocument"; }

    const Ptr<Document>& document() const noexcept { return doc_; }

private:
    bool load(const com::Variant& source);
    com::Variant documentElement() const;
    com::Variant create(Node n);
    com::Variant createNode(const com::Variant& type, const std::string& name, const com::Variant& ns);
    com::Variant parseError() const;
    com::Variant validate();

    Ptr<Document> doc_;
};

// The Dispatch face of a node (the one that lives, or a new one); Nothing for null.
com::Variant ToDispatch(const Node& n);
// The node behind a Dispatch face; null when the object is not a DOM node.
Node FromDispatch(const com::Variant& v);

// Registers "MSXML2.DOMDocument", "MSXML2.DOMDocument.4.0" and "MSXML2.DOMDocument.6.0".
void RegisterXmlClasses();

}  // namespace bv::xml
