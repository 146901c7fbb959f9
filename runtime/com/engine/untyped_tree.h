// The untyped tree that holds wildcard content: `Element` (one element with its name,
// namespace, text, attributes and children), `ElementCol` (an ordered list of Element),
// `AttributeCol` (an ordered list of AttributeCls) and `AttributeCls` (one attribute). All
// four answer XmlObjectBase, so the generic reader and writer treat them like generated
// objects. Clients do not create them by name: the Create_* functions below make one and
// call its Init (the class factory calls the same).
//
// An element read from a document also keeps its content in document order (text, CDATA
// sections, comments, processing instructions and child elements) when it holds more than
// child elements alone, and writes it back so while its children and text are still those it
// read; Elements and ElementValue give the child elements and the joined direct text as
// before. An element built or changed by hand writes its children, then its text. The
// content of an untyped element is written as it stands, without added indentation (which
// a reader would take as text). The walks recurse once per level of the tree; the DOM's depth bound keeps a tree read from
// a document within the stack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"
#include "platform/com/vb_collection.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_object_base.h"

namespace BvXmlComLib5 {

class Element;
class ElementCol;
class AttributeCol;
class AttributeCls;

bv::com::Ptr<Element> Create_Element(const std::string& ElementName, const std::string& elementNamespace,
                                     const std::string& namespaceRestriction, const std::string& TargetNamespace);
bv::com::Ptr<ElementCol> Create_ElementCol(const std::string& elementNamespace, const std::string& namespaceRestriction,
                                           const std::string& TargetNamespace, int32_t iMinOccurs,
                                           int32_t iMaxOccurs);
bv::com::Ptr<AttributeCls> Create_Attribute(const std::string& AttributeName, const std::string& AttributeNamespace,
                                            const std::string& namespaceRestriction,
                                            const std::string& TargetNamespace);
bv::com::Ptr<AttributeCol> Create_AttributeCol(const std::string& AttributeNamespace,
                                               const std::string& namespaceRestriction,
                                               const std::string& TargetNamespace);

class Element : public bv::com::DispatchImpl<Element>, public XmlObjectBase {
public:
    using Ptr = bv::com::Ptr<Element>;

    void Init(const std::string& ElementName, const std::string& elementNamespace,
              const std::string& namespaceRestriction, const std::string& TargetNamespace);

    bv::com::Ptr<ElementCol> Elements() const { return elements_; }
    void SetElements(const bv::com::Ptr<ElementCol>& v) { elements_ = v; }
    bv::com::Ptr<AttributeCol> Attributes() const { return attributes_; }
    void SetAttributes(const bv::com::Ptr<AttributeCol>& v) { attributes_ = v; }
    std::string ElementValue() const { return value_; }
    void SetElementValue(const std::string& v) { value_ = v; }
    void SetElementName(const std::string& v) { name_ = v; }
    std::string Namespace() const { return namespace_; }
    void SetNamespace(const std::string& v) { namespace_ = v; }
    const std::string& NamespaceRestriction() const noexcept { return restriction_; }

    // A missing or Nothing context becomes the thread's default, written back to the caller.
    void FromXml(const std::string& xmlIn, bv::com::Variant& oContext);
    void FromXml(const std::string& xmlIn, ContextPtr& oContext);

    bool IsSuitableSubstitution(const std::string&) override { return true; }
    std::string ElementName() override { return name_; }
    std::string TargetNamespace() override { return targetNamespace_; }
    void PrivateSetElementName(const std::string& vNewValue) override { name_ = vNewValue; }
    void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) override;
    bv::xml::Node FromXmlInt(const bv::xml::Node& oXmlElmParent, const bv::xml::Node& oXmlElmChild,
                             const ContextPtr& oContext, bool isOptionalChoice) override;
    void ToXmlInt(const WriterPtr& oXmlOut, bool bRootElement, const std::string& NamespaceURI,
                  const ContextPtr& oContext, bool isOptionalChoice) override;

    static const bv::com::DispatchTable<Element>& Table();

private:
    void DispatchFromXml(const std::string& xmlIn, bv::com::Variant& oContext) { FromXml(xmlIn, oContext); }

    // One piece of content as read.
    struct Content {
        enum Kind : uint8_t { Text, CData, Comment, Pi, Child } kind;
        std::string text;    // the text, comment or instruction data
        std::string target;  // an instruction's target
        bv::com::Ptr<Element> child;
    };
    void RecordContent(const bv::xml::Node& element, int32_t firstChild);
    bool ContentIsCurrent() const;
    void WriteContent(const WriterPtr& oXmlOut, const ContextPtr& oContext);

    std::vector<Content> content_;  // empty unless the read content was more than elements
    std::string namespace_, name_, value_, restriction_, targetNamespace_;
    bv::com::Ptr<AttributeCol> attributes_;
    bv::com::Ptr<ElementCol> elements_;
};

class ElementCol : public bv::com::DispatchImpl<ElementCol>, public XmlObjectBase, public XmlCollectionBase {
public:
    using Variant = bv::com::Variant;

    ElementCol() : items_(bv::com::MakePtr<bv::com::VbCollection>()) {}

    void InitCol(const std::string& elementNamespace, const std::string& namespaceRestriction,
                 const std::string& TargetNamespace, int32_t iMinOccurs, int32_t iMaxOccurs);

    Element::Ptr Item(int32_t index) const;
    int32_t Count() const noexcept { return items_->Count(); }
    void Remove(int32_t index);
    void Clear();
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override { return items_->NewEnum(); }
    Element::Ptr AddNew(const std::string& ElementName, Variant& elementNamespace);
    Element::Ptr AddNew(const std::string& ElementName) {
        Variant ns = Variant::Missing();
        return AddNew(ElementName, ns);
    }
    void Add(const Element::Ptr& elm, const Variant& Before = Variant::Missing(),
             const Variant& After = Variant::Missing());

    // Library-internal: the run of following siblings with this local name.
    bv::xml::Node ReadNamed(const std::string& elementName, const std::string& elementNamespace,
                            const bv::xml::Node& oXmlElmParent, const bv::xml::Node& oXmlElmChild,
                            const ContextPtr& oContext);

    const std::string& ElementNamespace() const noexcept { return namespace_; }
    int32_t MaxOccurs() const noexcept { return maxOccurs_; }

    bool IsSuitableSubstitution(const std::string&) override;
    std::string ElementName() override;
    std::string TargetNamespace() override { return targetNamespace_; }
    void PrivateSetElementName(const std::string&) override;
    void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) override;
    bv::xml::Node FromXmlInt(const bv::xml::Node& oXmlElmParent, const bv::xml::Node& oXmlElmChild,
                             const ContextPtr& oContext, bool isOptionalChoice) override;
    void ToXmlInt(const WriterPtr& oXmlOut, bool bRootElement, const std::string& NamespaceURI,
                  const ContextPtr& oContext, bool isOptionalChoice) override;

    void ValidateCount(const ContextPtr& oContext) override;
    void Init(const std::string&, const std::string&, int32_t, int32_t) override {}
    int32_t MinOccurs() override { return minOccurs_; }

    static const bv::com::DispatchTable<ElementCol>& Table();

    Element* At(int32_t i) const;  // 0-based, for the library

private:
    Element::Ptr DispatchAddNew(const std::string& ElementName, Variant& elementNamespace) {
        return AddNew(ElementName, elementNamespace);
    }
    void DispatchAdd(const Element::Ptr& elm, Variant& Before, Variant& After) { Add(elm, Before, After); }

    std::string namespace_, restriction_, targetNamespace_;
    int32_t minOccurs_ = 0, maxOccurs_ = -1;
    bv::com::Ptr<bv::com::VbCollection> items_;
};

class AttributeCls : public bv::com::DispatchImpl<AttributeCls>, public XmlObjectBase {
public:
    using Ptr = bv::com::Ptr<AttributeCls>;

    void Init(const std::string& AttributeName, const std::string& AttributeNamespace,
              const std::string& namespaceRestriction, const std::string& TargetNamespace);

    std::string Namespace() const { return namespace_; }
    void SetNamespace(const std::string& v);  // 106 outside the restriction
    std::string AttributeValue() const { return value_; }
    void SetAttributeValue(const std::string& v) { value_ = v; }
    std::string AttributeName() const { return name_; }
    void SetAttributeName(const std::string& v) { name_ = v; }

    bool IsSuitableSubstitution(const std::string&) override;
    std::string ElementName() override;
    std::string TargetNamespace() override { return targetNamespace_; }
    void PrivateSetElementName(const std::string&) override;
    void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) override;
    bv::xml::Node FromXmlInt(const bv::xml::Node&, const bv::xml::Node&, const ContextPtr&, bool) override;
    void ToXmlInt(const WriterPtr&, bool, const std::string&, const ContextPtr&, bool) override {}

    static const bv::com::DispatchTable<AttributeCls>& Table();

private:
    std::string name_, value_, namespace_, targetNamespace_, restriction_;
};

class AttributeCol : public bv::com::DispatchImpl<AttributeCol>, public XmlObjectBase {
public:
    using Variant = bv::com::Variant;

    AttributeCol() : items_(bv::com::MakePtr<bv::com::VbCollection>()) {}

    void Init(const std::string& AttributeNamespace, const std::string& namespaceRestriction,
              const std::string& TargetNamespace);

    void Clear();
    AttributeCls::Ptr AddNew(const std::string& sAttributeName, Variant& sNamespace);
    AttributeCls::Ptr AddNewEx(const std::string& sAttributeName, Variant& sNamespace, Variant& sValue);
    AttributeCls::Ptr AddNewEx(const std::string& sAttributeName, const std::string& sNamespace,
                               const std::string& sValue);
    void Add(const AttributeCls::Ptr& oAttr, const Variant& Before = Variant::Missing(),
             const Variant& After = Variant::Missing());
    AttributeCls::Ptr Item(int32_t index) const;
    int32_t Count() const noexcept { return items_->Count(); }
    void Remove(int32_t index) { items_->Remove(Variant(index)); }
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override { return items_->NewEnum(); }

    const std::string& AttributeNamespace() const noexcept { return namespace_; }
    bv::com::EventSource<XmlCollectionBaseEvents>& CollectionEvents() noexcept { return events_; }

    bool IsSuitableSubstitution(const std::string&) override;
    std::string ElementName() override;
    std::string TargetNamespace() override { return targetNamespace_; }
    void PrivateSetElementName(const std::string&) override;
    void AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) override;
    bv::xml::Node FromXmlInt(const bv::xml::Node& oXmlElmParent, const bv::xml::Node& oXmlElmChild,
                             const ContextPtr& oContext, bool isOptionalChoice) override;
    void ToXmlInt(const WriterPtr&, bool, const std::string&, const ContextPtr&, bool) override;

    static const bv::com::DispatchTable<AttributeCol>& Table();

private:
    AttributeCls::Ptr Append(const std::string& name, const std::string& ns, const std::string& value);
    AttributeCls::Ptr DispatchAddNew(const std::string& n, Variant& ns) { return AddNew(n, ns); }
    AttributeCls::Ptr DispatchAddNewEx(const std::string& n, Variant& ns, Variant& v) { return AddNewEx(n, ns, v); }
    void DispatchAdd(const AttributeCls::Ptr& a, Variant& Before, Variant& After) { Add(a, Before, After); }
    void Fire() {
        events_.Raise([](XmlCollectionBaseEvents& s) { s.OnCollectionChange(); });
    }

    std::string namespace_, restriction_, targetNamespace_;
    bv::com::Ptr<bv::com::VbCollection> items_;
    bv::com::EventSource<XmlCollectionBaseEvents> events_;
};

}  // namespace BvXmlComLib5
