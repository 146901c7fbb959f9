/*
 * Builds, reads and writes the untyped tree of elements and attributes, with a namespace
 * restriction carried by the objects in it. Reading goes down through FromXmlInt: an element takes
 * its attributes from its own DOM node, lets its child collection read the child elements, then
 * takes its text and, where needed, a record of content order. Each reader returns the node to go
 * on with, so a node handed back unread tells the caller it was refused. Writing goes down through
 * ToXmlInt, and an element chooses there between the recorded order and the plain order of
 * children, then text. Objects need their Init before use, which the Create_ functions see to.
 */
#include "runtime/com/engine/untyped_tree.h"

#include "platform/com/conversions.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/namespace_utils.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using bv::xml::Node;

namespace {

// The reference owns nothing, so the Global object must keep the helper alive for as long as a
// caller works with it.
XmlObjectBaseHelperCls& Helper() { return *Global::Current().XmlObjectBaseHelper(); }

// A namespace restriction that names one URI gives the collection's namespace when none was
// given.
std::string DefaultedNamespace(const std::string& ns, const std::string& restriction) {
    // A restriction that starts with "##" is a keyword and gives no default: an empty namespace
    // under "##any" stays empty, while under "urn:a" it becomes "urn:a". A namespace that was
    // given is kept whatever the restriction says.
    if (ns.empty() && restriction.size() >= 2 && restriction.compare(0, 2, "##") != 0) return restriction;
    return ns;
}

// Reads an optional argument and, when it is missing, also stores the fallback in the caller's
// Variant, so the caller sees which value was used. An empty string passed on purpose is not
// missing and does not take the fallback.
std::string OptionalText(Variant& v, const std::string& fallback) {
    if (v.IsMissing()) {
        v = Variant(fallback);
        return fallback;
    }
    return bv::com::CStr(v);
}

constexpr const char* kColText =
    "ElementCol does not contain elements of the same type, so the %s property is not meaningful";

// Being noreturn, it lets members with a bool or string result consist of this call alone, without
// a return value.
[[noreturn]] void ColNotMeaningful(const std::string& member) {
    std::string text = kColText;
    text.replace(text.find("%s"), 2, member);
    Raise(104, member, text);
}

constexpr const char* kAttrColText = "This property is not meaningful to an attribute collection";

}  // namespace

// --- Create_*.

bv::com::Ptr<Element> Create_Element(const std::string& ElementName, const std::string& elementNamespace,
                                     const std::string& namespaceRestriction, const std::string& TargetNamespace) {
    // MakePtr alone leaves both of the element's collections null; Init creates them. Creating
    // those collections makes no further elements, so this does not recurse.
    auto e = bv::com::MakePtr<Element>();
    e->Init(ElementName, elementNamespace, namespaceRestriction, TargetNamespace);
    return e;
}

bv::com::Ptr<ElementCol> Create_ElementCol(const std::string& elementNamespace, const std::string& namespaceRestriction,
                                           const std::string& TargetNamespace, int32_t iMinOccurs,
                                           int32_t iMaxOccurs) {
    auto c = bv::com::MakePtr<ElementCol>();
    c->InitCol(elementNamespace, namespaceRestriction, TargetNamespace, iMinOccurs, iMaxOccurs);
    return c;
}

bv::com::Ptr<AttributeCls> Create_Attribute(const std::string& AttributeName, const std::string& AttributeNamespace,
                                            const std::string& namespaceRestriction,
                                            const std::string& TargetNamespace) {
    auto a = bv::com::MakePtr<AttributeCls>();
    a->Init(AttributeName, AttributeNamespace, namespaceRestriction, TargetNamespace);
    return a;
}

bv::com::Ptr<AttributeCol> Create_AttributeCol(const std::string& AttributeNamespace,
                                               const std::string& namespaceRestriction,
                                               const std::string& TargetNamespace) {
    auto c = bv::com::MakePtr<AttributeCol>();
    c->Init(AttributeNamespace, namespaceRestriction, TargetNamespace);
    return c;
}

// --- Element.

void Element::Init(const std::string& ElementName, const std::string& elementNamespace,
                   const std::string& namespaceRestriction, const std::string& TargetNamespace) {
    name_ = ElementName;
    namespace_ = elementNamespace;
    restriction_ = namespaceRestriction;
    targetNamespace_ = TargetNamespace;
    // Both collections get the element's namespace as their default, so a child or attribute added
    // without one takes it. They keep that value if the element's namespace changes later. Their
    // restriction is "##any", not the element's own, which therefore limits this element but not
    // what lies inside it.
    attributes_ = Create_AttributeCol(elementNamespace, "##any", TargetNamespace);
    elements_ = Create_ElementCol(elementNamespace, "##any", TargetNamespace, 0, -1);
}

// The root is passed as parent and as child, but FromXmlInt uses the child argument alone.
// Attributes and children are added to those already held; nothing is cleared first.
void Element::FromXml(const std::string& xmlIn, ContextPtr& oContext) {
    if (!oContext) oContext = Global::Current().DefaultXmlSerializationContext();
    auto doc = ParseXmlText(xmlIn);
    const Node root = doc->documentElement();
    FromXmlInt(root, root, oContext, false);
}

// Sorts out the Variant, then hands over to the overload above. An object of another class raises
// 13 instead of being replaced by the default, while a Variant without an object gets the default
// context written back into it.
void Element::FromXml(const std::string& xmlIn, Variant& oContext) {
    ContextPtr context;
    if (oContext.IsObject() && oContext.objVal()) {
        context = bv::com::Ptr<XmlSerializationContext>(
            dynamic_cast<XmlSerializationContext*>(oContext.objVal().get()));
        if (!context) Raise(13, "Element", "Type mismatch");
    }
    const bool filled = !context;
    if (filled) {
        context = Global::Current().DefaultXmlSerializationContext();
        oContext = Variant(context);
    }
    FromXml(xmlIn, context);
}

void Element::AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) {
    if (attributes_) attributes_->AttributesToXmlInt(oXmlOut, oContext);
}

// Returns the next sibling element once this node has been read, or the same node when it is
// refused. The namespace test comes before any change, so a refused node leaves the element as it
// was. Name and namespace are taken over near the end, which means that the error for a leftover
// child still shows the name held before the read.
Node Element::FromXmlInt(const Node&, const Node& oXmlElmChild, const ContextPtr& oContext, bool) {
    XmlObjectBaseHelperCls& helper = Helper();
    if (!oXmlElmChild) return oXmlElmChild;
    if (!helper.IsNamespaceValid(oXmlElmChild.namespaceURI(), restriction_, targetNamespace_)) return oXmlElmChild;
    if (!attributes_) Raise(91, "Element.FromXmlInt", "Object variable or With block variable not set");
    attributes_->FromXmlInt(oXmlElmChild, Node(), oContext, false);
    const Node first = helper.FindFirstSliblingElement(oXmlElmChild.firstChild());
    if (!elements_) Raise(91, "Element.FromXmlInt", "Object variable or With block variable not set");
    // Counted before the children are read, because the collection may already hold some. With 2
    // elements present, the first child read from this node is At(2), and RecordContent starts
    // pairing there.
    const int32_t firstChild = elements_->Count();
    const Node left = elements_->FromXmlInt(oXmlElmChild, first, oContext, false);
    // The collection hands back a node when its namespace falls outside the collection's
    // restriction. An untyped element has no other place for such a child, so the read fails.
    if (left)
        Raise(105, "Element.FromXmlInt",
              "Invalid Element [" + left.baseName() + "] found in element [" + name_ + "]");
    value_ = helper.GetElementText(oXmlElmChild);
    RecordContent(oXmlElmChild, firstChild);
    name_ = oXmlElmChild.baseName();
    namespace_ = oXmlElmChild.namespaceURI();
    return helper.MoveNextSiblingElement(oXmlElmChild);
}

// Walks the DOM children a second time and pairs the element nodes, in order, with the objects the
// collection has just added. This needs the collection to have added one object per element node,
// so it must run after the children are read and before anything else changes the collection.
void Element::RecordContent(const Node& element, int32_t firstChild) {
    content_.clear();
    bool text = false, child = false, other = false;
    for (Node n = element.firstChild(); n; n = n.nextSibling()) {
        switch (n.nodeType()) {
        case bv::xml::NODE_TEXT: content_.push_back({Content::Text, n.nodeValue(), {}, nullptr}), text = true; break;
        case bv::xml::NODE_CDATA_SECTION: content_.push_back({Content::CData, n.nodeValue(), {}, nullptr}), other = true; break;
        case bv::xml::NODE_COMMENT: content_.push_back({Content::Comment, n.nodeValue(), {}, nullptr}), other = true; break;
        case bv::xml::NODE_PROCESSING_INSTRUCTION:
            content_.push_back({Content::Pi, n.nodeValue(), n.nodeName(), nullptr}), other = true;
            break;
        case bv::xml::NODE_ELEMENT: {
            // If the collection holds fewer elements than the DOM, the entry gets a null child.
            // ContentIsCurrent then reports false, which keeps WriteContent from reaching it.
            Element::Ptr e(firstChild < elements_->Count() ? elements_->At(firstChild) : nullptr);
            ++firstChild;
            content_.push_back({Content::Child, {}, {}, e}), child = true;
            break;
        }
        default: break;
        }
    }
    // Elements alone, or text alone, are written back the same without the record.
    if (!other && !(text && child)) std::vector<Content>().swap(content_);
}

// Compares the record with the live children and text. Children are compared by identity, so an
// edit inside a child does not void the record; the child writes its own new state. If the
// collection held elements before the read, the recorded children do not start at At(0), and the
// result is false.
bool Element::ContentIsCurrent() const {
    if (content_.empty() || !elements_) return false;
    int32_t k = 0;
    std::size_t textLength = 0;
    for (const Content& c : content_) {
        if (c.kind == Content::Child) {
            if (k >= elements_->Count() || elements_->At(k) != c.child.get()) return false;
            ++k;
        } else if (c.kind == Content::Text || c.kind == Content::CData) {
            // Checks each text piece at its place in the joined value. With pieces "a" and "b" and
            // the value "ab", "a" is compared at 0 and "b" at 1. The position moves on only after
            // a match, so it cannot pass the end of the value, where compare would throw.
            if (value_.compare(textLength, c.text.size(), c.text) != 0) return false;
            textLength += c.text.size();
        }
    }
    // Catches additions at the end, which the loop cannot see: if the value has become "abc", the
    // pieces "a" and "b" still match, but 2 differs from 3. An added child shows up in the same
    // way through the count.
    return k == elements_->Count() && textLength == value_.size();
}

// Call this only after ContentIsCurrent has returned true, because the Child case uses its pointer
// without a null check.
void Element::WriteContent(const WriterPtr& oXmlOut, const ContextPtr& oContext) {
    for (const Content& c : content_) {
        switch (c.kind) {
        case Content::Text: oXmlOut->WriteString(c.text); break;
        case Content::CData: oXmlOut->WriteCData(c.text); break;
        case Content::Comment: oXmlOut->WriteContentComment(c.text); break;
        case Content::Pi: oXmlOut->WriteProcessingInstruction(c.target, c.text); break;
        case Content::Child: c.child->ToXmlInt(oXmlOut, false, c.child->Namespace(), oContext, false); break;
        }
    }
}

void Element::ToXmlInt(const WriterPtr& oXmlOut, bool, const std::string& NamespaceURI, const ContextPtr& oContext,
                       bool isOptionalChoice) {
    // The start tag takes its place in the enclosing layout; inside, nothing is added.
    const bool format = oXmlOut->Format();
    // Written before formatting is switched off, so the start tag still follows the writer's
    // current setting.
    oXmlOut->WriteStartElement(name_, namespace_);
    oXmlOut->SetFormat(false);
    try {
        AttributesToXmlInt(oXmlOut, oContext);
        if (ContentIsCurrent()) {
            // WriteContent goes past the collection's ToXmlInt, where the occurrence check
            // otherwise happens, so the check is made here.
            if (elements_) elements_->ValidateCount(oContext);
            WriteContent(oXmlOut, oContext);
        } else {
            if (elements_) elements_->ToXmlInt(oXmlOut, false, NamespaceURI, oContext, isOptionalChoice);
            if (!value_.empty()) oXmlOut->WriteString(value_);
        }
        oXmlOut->WriteEndElement();
    } catch (...) {
        // The writer is shared with the enclosing objects, so its setting must be put back on
        // failure as well as on success.
        oXmlOut->SetFormat(format);
        throw;
    }
    oXmlOut->SetFormat(format);
    // Nested untyped elements find formatting already off and add no line end; the outermost one
    // adds it when the writer was formatting.
    if (format) oXmlOut->WriteEOL();
}

const bv::com::DispatchTable<Element>& Element::Table() {
    using C = Element;
    // Built on the first call and shared by all instances. FromXml is overloaded, so the table
    // names the DispatchFromXml wrapper, which has a single signature.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("Element")
            .Inherit(XmlObjectBase::Table())
            .Get("Elements", &C::Elements)
            .PutRef("Elements", &C::SetElements)
            .Get("Attributes", &C::Attributes)
            .PutRef("Attributes", &C::SetAttributes)
            .Get("ElementValue", &C::ElementValue)
            .Put("ElementValue", &C::SetElementValue)
            .Put("ElementName", &C::SetElementName)
            .Get("Namespace", &C::Namespace)
            .Put("Namespace", &C::SetNamespace)
            .Method("FromXml", &C::DispatchFromXml, bv::com::Optional(1));
    return t;
}

// --- ElementCol.

void ElementCol::InitCol(const std::string& elementNamespace, const std::string& namespaceRestriction,
                         const std::string& TargetNamespace, int32_t iMinOccurs, int32_t iMaxOccurs) {
    // Defaulted before the test: an empty namespace under a one-URI restriction would
    // otherwise always fail it.
    namespace_ = DefaultedNamespace(elementNamespace, namespaceRestriction);
    Helper().TestNamespace(namespace_, namespaceRestriction, TargetNamespace);
    restriction_ = namespaceRestriction;
    targetNamespace_ = TargetNamespace;
    minOccurs_ = iMinOccurs;
    maxOccurs_ = iMaxOccurs;
}

// Takes a 0-based index and does no range check of its own, so callers keep i below Count. The
// static_cast relies on the list holding nothing but Element objects, which Add and AddNew ensure
// by their parameter and result types.
Element* ElementCol::At(int32_t i) const {
    return static_cast<Element*>(General::AsXmlObjectBase(items_->At(static_cast<std::size_t>(i))));
}

// The index follows the VB collection and starts at 1: Item(1) is the element that At(0) returns.
Element::Ptr ElementCol::Item(int32_t index) const {
    const Variant v = items_->Item(Variant(index));
    return Element::Ptr(dynamic_cast<Element*>(v.objVal().get()));
}

void ElementCol::Remove(int32_t index) {
    items_->Remove(Variant(index));
    FireOnCollectionChange();
}

// Goes through Remove, so listeners get one change event per element: three elements give three
// events.
void ElementCol::Clear() {
    while (Count() >= 1) Remove(1);
}

Element::Ptr ElementCol::AddNew(const std::string& ElementName, Variant& elementNamespace) {
    // A missing namespace becomes the collection's own and is written back to the caller. The test
    // that follows therefore runs on the namespace the element will really have.
    const std::string ns = OptionalText(elementNamespace, namespace_);
    Helper().TestNamespace(ns, restriction_, targetNamespace_);
    Element::Ptr e = Create_Element(ElementName, ns, restriction_, targetNamespace_);
    items_->Add(Variant(e));
    // Fired after the insertion, so a listener already finds the new element in the collection.
    FireOnCollectionChange();
    return e;
}

void ElementCol::Add(const Element::Ptr& elm, const Variant& Before, const Variant& After) {
    // Must come before the namespace test, which dereferences the pointer.
    if (!elm) Raise(91, "ElementCol.Add", "Object variable or With block variable not set");
    Helper().TestNamespace(elm->Namespace(), restriction_, targetNamespace_);
    items_->Add(Variant(elm), Variant::Missing(), Before, After);
    FireOnCollectionChange();
}

// Reads sibling elements until none is left or one lies outside the restriction; that one goes
// back to the caller. The occurrence limits play no part here and are checked on writing.
Node ElementCol::FromXmlInt(const Node& oXmlElmParent, const Node& oXmlElmChild, const ContextPtr& oContext, bool) {
    XmlObjectBaseHelperCls& helper = Helper();
    Node node = oXmlElmChild;
    while (node) {
        const std::string ns = node.namespaceURI();
        if (!helper.IsNamespaceValid(ns, restriction_, targetNamespace_)) return node;
        Element::Ptr e = Create_Element(node.baseName(), ns, restriction_, targetNamespace_);
        // The new element has the same restriction and target namespace as the collection, so the
        // test just passed holds there too and the loop moves on. Adding follows reading:
        // listeners see a filled element, and one whose read raises is not added.
        node = e->FromXmlInt(oXmlElmParent, node, oContext, false);
        Add(e);
    }
    return node;
}

// Matches on the local name and leaves the namespace to the restriction. For the siblings a, a, b
// and the name "a" it adds two elements and returns b.
Node ElementCol::ReadNamed(const std::string& elementName, const std::string&, const Node& oXmlElmParent,
                           const Node& oXmlElmChild, const ContextPtr& oContext) {
    Node node = oXmlElmChild;
    while (node && node.baseName() == elementName) {
        Element::Ptr e = Create_Element(node.baseName(), node.namespaceURI(), restriction_, targetNamespace_);
        const Node next = e->FromXmlInt(oXmlElmParent, node, oContext, false);
        // Without this test a refused node would come back again and again, and the loop would not
        // end. The element made for it is dropped.
        if (next == node) return node;  // outside the restriction: the run ends here
        Add(e);
        node = next;
    }
    return node;
}

bool ElementCol::IsSuitableSubstitution(const std::string&) { ColNotMeaningful("IsSuitableSubstitution"); }
std::string ElementCol::ElementName() { ColNotMeaningful("elementName"); }
void ElementCol::PrivateSetElementName(const std::string&) { ColNotMeaningful("PrivateSetElementName"); }

// Writes the attributes of all the elements through the same writer, with no start tags in
// between.
void ElementCol::AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) {
    ValidateCount(oContext);
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) At(i)->AttributesToXmlInt(oXmlOut, oContext);
}

void ElementCol::ToXmlInt(const WriterPtr& oXmlOut, bool, const std::string& NamespaceURI, const ContextPtr& oContext,
                          bool isOptionalChoice) {
    // Checked before the loop, so a wrong count raises before any element of the collection is
    // written.
    ValidateCount(oContext);
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i) At(i)->ToXmlInt(oXmlOut, false, NamespaceURI, oContext, isOptionalChoice);
}

void ElementCol::ValidateCount(const ContextPtr& oContext) {
    General::ValidateCount(oContext, Variant(bv::com::Ptr<bv::com::Object>(items_)), minOccurs_, maxOccurs_,
                           "[Elements]");
}

const bv::com::DispatchTable<ElementCol>& ElementCol::Table() {
    using C = ElementCol;
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("ElementCol")
            .Inherit(XmlObjectBase::Table())
            .Inherit(XmlCollectionBase::Table())
            .Get("Item", &C::Item)
            .Get("Count", &C::Count)
            .Method("Remove", &C::Remove)
            .Method("Clear", &C::Clear)
            .Method("AddNew", &C::DispatchAddNew, bv::com::Optional(1))
            .Method("Add", &C::DispatchAdd, bv::com::Optional(2))
            .Default("Item")
            .Enum(&C::NewEnum, "NewEnum");
    return t;
}

// --- AttributeCls.

void AttributeCls::Init(const std::string& AttributeName, const std::string& AttributeNamespace,
                        const std::string& namespaceRestriction, const std::string& TargetNamespace) {
    // The namespace is stored untested here. AttributeCol tests it before creating an attribute,
    // and SetNamespace tests later changes.
    name_ = AttributeName;
    namespace_ = AttributeNamespace;
    restriction_ = namespaceRestriction;
    targetNamespace_ = TargetNamespace;
}

void AttributeCls::SetNamespace(const std::string& v) {
    // Tested before the assignment, so a refused value leaves the old namespace in place.
    if (!Helper().IsNamespaceValid(v, restriction_, targetNamespace_)) Raise(106, "Namespace", "Invalid Namespce");
    namespace_ = v;
}

bool AttributeCls::IsSuitableSubstitution(const std::string&) {
    Raise(104, "Attribute.IsSuitableSubstitution", "This is not meaningful for an Attribute");
}
std::string AttributeCls::ElementName() {
    Raise(104, "Attribute.ElementName", "This is not meaningful for an Attribute");
}
void AttributeCls::PrivateSetElementName(const std::string&) {
    Raise(104, "Attribute.PrivateSetElementName", "Attribute has no element name!");
}
// An attribute does not read itself: AttributeCol walks the attribute map of the owning element
// and creates one object per entry.
Node AttributeCls::FromXmlInt(const Node&, const Node&, const ContextPtr&, bool) {
    Raise(104, "Attribute.FromXmlInt", "This should be done by the collection");
}

// Has to run while the start tag is still open, which is why Element::ToXmlInt writes attributes
// ahead of any content.
void AttributeCls::AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr&) {
    oXmlOut->WriteAttributeNsString(name_, namespace_, value_);
}

const bv::com::DispatchTable<AttributeCls>& AttributeCls::Table() {
    using C = AttributeCls;
    static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("AttributeCls")
                                                   .Inherit(XmlObjectBase::Table())
                                                   .Get("Namespace", &C::Namespace)
                                                   .Put("Namespace", &C::SetNamespace)
                                                   .Get("AttributeValue", &C::AttributeValue)
                                                   .Put("AttributeValue", &C::SetAttributeValue)
                                                   .Get("AttributeName", &C::AttributeName)
                                                   .Put("AttributeName", &C::SetAttributeName);
    return t;
}

// --- AttributeCol.

void AttributeCol::Init(const std::string& AttributeNamespace, const std::string& namespaceRestriction,
                        const std::string& TargetNamespace) {
    // Defaulted ahead of the test for the same reason as in InitCol.
    namespace_ = DefaultedNamespace(AttributeNamespace, namespaceRestriction);
    Helper().TestNamespace(namespace_, namespaceRestriction, TargetNamespace);
    restriction_ = namespaceRestriction;
    targetNamespace_ = TargetNamespace;
}

void AttributeCol::Clear() {
    while (Count() >= 1) Remove(1);
}

// The shared path of AddNew, both AddNewEx overloads and the reader. The value is set before the
// attribute is added, so a listener sees it complete.
AttributeCls::Ptr AttributeCol::Append(const std::string& name, const std::string& ns, const std::string& value) {
    Helper().TestNamespace(ns, restriction_, targetNamespace_);
    AttributeCls::Ptr a = Create_Attribute(name, ns, restriction_, targetNamespace_);
    a->SetAttributeValue(value);
    items_->Add(Variant(a));
    Fire();
    return a;
}

AttributeCls::Ptr AttributeCol::AddNew(const std::string& sAttributeName, Variant& sNamespace) {
    const std::string ns = OptionalText(sNamespace, namespace_);
    return Append(sAttributeName, ns, {});
}

// Missing arguments are filled in and written back: the namespace with the collection's own, the
// value with an empty string.
AttributeCls::Ptr AttributeCol::AddNewEx(const std::string& sAttributeName, Variant& sNamespace, Variant& sValue) {
    const std::string ns = OptionalText(sNamespace, namespace_);
    const std::string value = OptionalText(sValue, {});
    return Append(sAttributeName, ns, value);
}

// Takes the namespace as given. An empty one stays empty here and is not replaced by the
// collection's default.
AttributeCls::Ptr AttributeCol::AddNewEx(const std::string& sAttributeName, const std::string& sNamespace,
                                         const std::string& sValue) {
    return Append(sAttributeName, sNamespace, sValue);
}

void AttributeCol::Add(const AttributeCls::Ptr& oAttr, const Variant& Before, const Variant& After) {
    if (!oAttr) Raise(91, "AttributeCol.Add", "Object variable or With block variable not set");
    Helper().TestNamespace(oAttr->Namespace(), restriction_, targetNamespace_);
    items_->Add(Variant(oAttr), Variant::Missing(), Before, After);
    Fire();
}

// Counts from 1, as ElementCol::Item does.
AttributeCls::Ptr AttributeCol::Item(int32_t index) const {
    const Variant v = items_->Item(Variant(index));
    return AttributeCls::Ptr(dynamic_cast<AttributeCls*>(v.objVal().get()));
}

// These members exist because XmlObjectBase asks for them; a list of attributes has no element
// name and no element form, so they raise 104.
bool AttributeCol::IsSuitableSubstitution(const std::string&) { Raise(104, "IsSuitableSubstitution", kAttrColText); }
std::string AttributeCol::ElementName() { Raise(104, "ElementName", kAttrColText); }
void AttributeCol::PrivateSetElementName(const std::string&) { Raise(104, "PrivateSetElementName", kAttrColText); }
void AttributeCol::ToXmlInt(const WriterPtr&, bool, const std::string&, const ContextPtr&, bool) {
    Raise(104, "ToXmlInt", kAttrColText);
}

void AttributeCol::AttributesToXmlInt(const WriterPtr& oXmlOut, const ContextPtr& oContext) {
    const int32_t n = Count();
    for (int32_t i = 0; i < n; ++i)
        General::AsXmlObjectBase(items_->At(static_cast<std::size_t>(i)))->AttributesToXmlInt(oXmlOut, oContext);
}

// The attributes come from oXmlElmParent, the element that owns them. The child node is returned
// unchanged, since reading attributes uses up no child. Entries are added to those already
// present.
Node AttributeCol::FromXmlInt(const Node& oXmlElmParent, const Node& oXmlElmChild, const ContextPtr&, bool) {
    XmlObjectBaseHelperCls& helper = Helper();
    const NamespaceUtilsCls& utils = *Global::Current().NamespaceUtils();
    const bv::xml::NamedNodeMap attrs = oXmlElmParent.attributes();
    const long n = attrs.length();
    for (long i = 0; i < n; ++i) {
        const Node a = attrs.item(i);
        // Declarations are passed over before the namespace test: they are no content, and
        // their own namespace would fail any restriction but "##any".
        if (utils.IsNamespaceAttribute(a)) continue;
        // An attribute without a prefix belongs to no namespace, even where its element has a
        // default one, so the test then works on an empty string.
        const std::string ns = a.namespaceURI();
        // Unlike ElementCol, which hands an unsuitable node back, this raises at once, because no
        // other reader follows for attributes. Those appended before it remain in the collection.
        if (!helper.IsNamespaceValid(ns, restriction_, targetNamespace_))
            Raise(106, "ToXmlInt",
                  "Invalid Attribute [" + a.baseName() + "]. The attributes namespace is Inappropriate.");
        Append(a.baseName(), ns, a.nodeValue());
    }
    return oXmlElmChild;
}

const bv::com::DispatchTable<AttributeCol>& AttributeCol::Table() {
    using C = AttributeCol;
    // AddNew, AddNewEx and Add go through wrappers that take the optional arguments as Variant
    // references; for the first two, this lets a filled-in default travel back to the caller.
    static const bv::com::DispatchTable<C> t =
        bv::com::DispatchTable<C>("AttributeCol")
            .Inherit(XmlObjectBase::Table())
            .Method("Clear", &C::Clear)
            .Method("AddNew", &C::DispatchAddNew, bv::com::Optional(1))
            .Method("AddNewEx", &C::DispatchAddNewEx, bv::com::Optional(2))
            .Method("Add", &C::DispatchAdd, bv::com::Optional(2))
            .Get("Item", &C::Item)
            .Get("Count", &C::Count)
            .Method("Remove", &C::Remove)
            .Default("Item")
            .Enum(&C::NewEnum, "NewEnum");
    return t;
}

}  // namespace BvXmlComLib5
