// XmlObjectBaseHelperCls: the choice bookkeeping, the property guards, the namespace tests
// and the DOM reading helpers.
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/values/lib_error.h"

namespace BvXmlComLib5 {

using bv::com::Variant;
using bv::xml::Node;
using Str = const std::string&;

namespace {
// True for an object variant that holds a null pointer. A variant of another kind, such as an
// empty one, is not Nothing here and counts as a value.
bool IsNothing(const Variant& v) { return v.IsObject() && !v.objVal(); }
}  // namespace

// Keeps the rule that one element of a choice is set at a time. The caller owns
// CurrentlySelectedElement, and an empty string there means that none is selected. With "a"
// selected, setting "b" to an object raises 104, setting "b" to Nothing changes nothing, and
// setting "a" to Nothing frees the choice.
void XmlObjectBaseHelperCls::Choice_SelectElement(Str ChoiceItemName, const Variant& SelectedObject,
                                                  std::string& CurrentlySelectedElement) {
    if (ChoiceItemName == CurrentlySelectedElement) {
        if (IsNothing(SelectedObject)) CurrentlySelectedElement.clear();
    } else if (CurrentlySelectedElement.empty()) {
        CurrentlySelectedElement = ChoiceItemName;
    } else if (!IsNothing(SelectedObject)) {
        Raise(104, "Choice_SelectElement",
              "The Property [" + CurrentlySelectedElement +
                  "] is already set. Only one element within this class bay be set at a time");
    }
}

void XmlObjectBaseHelperCls::Choice_SetElementValid(bool, Str, std::string&) {}

// The same rule for a collection in a choice, with the item count in place of the object. With "a"
// selected, a count of 0 for "a" frees the choice, a count of 0 for "b" is ignored and a count of
// 2 for "b" raises 104.
void XmlObjectBaseHelperCls::Choice_CollectionChanged(Str PropteryName, int32_t ColCount,
                                                      std::string& CurrentlySelectedElement) {
    if (PropteryName == CurrentlySelectedElement) {
        if (ColCount == 0) CurrentlySelectedElement.clear();
    } else if (CurrentlySelectedElement.empty()) {
        if (ColCount > 0) CurrentlySelectedElement = PropteryName;
    } else if (ColCount != 0) {
        Raise(104, "Choice_CollectionChanged",
              "The Property " + CurrentlySelectedElement +
                  " is already set. Only one element within this class bay be set at a time");
    }
}

void XmlObjectBaseHelperCls::Throw_IfPropertyIsNull(XmlObjectBase* obj, Str ObjectName) {
    if (!obj)
        Raise(105, "Throw_IfPropertyIsNull", "The Property [" + ObjectName + "] is mandatory, it may node be null");
}

void XmlObjectBaseHelperCls::Throw_IfInvalidSubstitution(const ObjectPtr& obj, Str BaseName) {
    // An object without the interface raises 13 inside the cast. Null passes through it, which is
    // why the next line has to test for it.
    XmlObjectBase* face = General::AsXmlObjectBase(obj.get());
    if (!face) bv::com::ThrowVbError(91, "Throw_IfInvalidSubstitution");
    if (!face->IsSuitableSubstitution(BaseName)) {
        // The class name serves the message alone; an object that is not a Dispatch is called
        // "Object".
        auto* d = dynamic_cast<bv::com::Dispatch*>(obj.get());
        const std::string className = d ? d->TypeName() : std::string("Object");
        Raise(105, "Throw_IfInvalidSubstitution",
              "It is not posible to place the object [" + className + "] in this property. It must be derived from [" +
                  BaseName + "] in the XML Schema");
    }
}

void XmlObjectBaseHelperCls::Throw_IfElementNameDiffers(XmlObjectBase* CurrentElement, Str ElementName) {
    // Null has no name to compare and is accepted; Throw_IfPropertyIsNull is the guard against it.
    if (!CurrentElement) return;
    const std::string current = CurrentElement->ElementName();
    if (current != ElementName)
        Raise(105, "Throw_IfElementNameDiffers",
              "This property requrires an element with the name " + ElementName +
                  " the element being set has the element name " + current);
}

// Reads a collection as one branch of a choice. oXmlElmChild is the reading position and
// ElementsRead the count of branches taken; both belong to the caller and are updated here, so the
// next branches tried see that one has matched.
void XmlObjectBaseHelperCls::Choice_Read_Collection(const ObjectPtr& col, const Node& oXmlElmParent,
                                                    Node& oXmlElmChild, int32_t& ElementsRead,
                                                    const ContextPtr& oContext) {
    // Once a branch has matched, the remaining ones must not read further elements.
    if (ElementsRead >= 1) return;
    XmlObjectBase* reader = General::AsXmlObjectBase(col.get());
    XmlCollectionBase* collection = General::AsXmlCollectionBase(col.get());
    if (!reader || !collection) bv::com::ThrowVbError(91, "Choice_Read_Collection");
    Node next = reader->FromXmlInt(oXmlElmParent, oXmlElmChild, oContext, false);
    // An unmoved position means that the collection found nothing of its own. The count is not
    // validated then, as a minimum of 1 would otherwise raise for a branch that was not chosen.
    if (next == oXmlElmChild) return;
    // The position moves before the count is validated. If that raises, the caller's child has
    // advanced while ElementsRead has not.
    oXmlElmChild = next;
    collection->ValidateCount(oContext);
    ++ElementsRead;
}

// True when at least one token of the list accepts the namespace; an empty list accepts every one.
// With the list "##targetNamespace urn:a" and the target "urn:t", the namespace "urn:a" fails the
// first token and matches the second.
bool XmlObjectBaseHelperCls::IsNamespaceValid(Str namespaceToTest, Str namespaceRestriction, Str TargetNamespace) {
    if (namespaceRestriction.empty()) return true;
    // Tokens split at every single space: two spaces make an empty token, which accepts the
    // empty namespace.
    std::string_view rest(namespaceRestriction);
    while (true) {
        const std::size_t space = rest.find(' ');
        const std::string_view token = rest.substr(0, space);
        if (token == "##any") return true;
        if (token == "##other") {
            if (namespaceToTest != TargetNamespace) return true;
        } else if (token == "##local") {
            if (namespaceToTest.empty()) return true;
        } else if (token == "##targetNamespace") {
            if (namespaceToTest == TargetNamespace) return true;
        } else if (token == namespaceToTest) {
            return true;
        }
        // No space left means that this was the last token. The test must come before the next
        // line, where npos + 1 would wrap to 0 and the loop would never end.
        if (space == std::string_view::npos) return false;
        rest.remove_prefix(space + 1);
    }
}

void XmlObjectBaseHelperCls::TestNamespace(Str namespaceToTest, Str namespaceRestriction, Str TargetNamespace) {
    if (!IsNamespaceValid(namespaceToTest, namespaceRestriction, TargetNamespace))
        Raise(106, "TestNamespace",
              "Invalid namespace [" + namespaceToTest + "]. The namespace must be one of [" + namespaceRestriction +
                  "] where the target namespace is [" + TargetNamespace + "]");
}

// Starts behind oElm and skips text, comments and other nodes, giving an empty node when no
// element follows.
Node XmlObjectBaseHelperCls::MoveNextSiblingElement(const Node& oElm) {
    if (!oElm) return {};
    Node n = oElm.nextSibling();
    while (n && n.nodeType() != bv::xml::NODE_ELEMENT) n = n.nextSibling();
    return n;
}

// Unlike MoveNextSiblingElement it starts at oElm itself, so a node that is already an element is
// returned unchanged.
Node XmlObjectBaseHelperCls::FindFirstSliblingElement(const Node& oElm) {
    Node n = oElm;
    while (n && n.nodeType() != bv::xml::NODE_ELEMENT) n = n.nextSibling();
    return n;
}

// Joins the text and CDATA among the direct children and does not go into child elements: for
// "a<b>x</b>c" the result is "ac". A comment in the middle of the text does not cut it off.
std::string XmlObjectBaseHelperCls::GetElementText(const Node& oElm) {
    std::string text;
    if (!oElm) return text;
    for (Node n = oElm.firstChild(); n; n = n.nextSibling()) {
        const auto type = n.nodeType();
        if (type == bv::xml::NODE_TEXT || type == bv::xml::NODE_CDATA_SECTION) text += n.nodeValue();
    }
    return text;
}

std::string XmlObjectBaseHelperCls::GetElementType(const Node& oElmParent) {
    if (!oElmParent) return {};
    // Looked up by namespace, so the prefix the document uses for it does not matter.
    Node attr = oElmParent.attributes().getQualifiedItem("type", XmlTextWriter::kXsiNamespace);
    if (!attr) return {};
    std::string value = attr.nodeValue();
    const std::size_t colon = value.find(':');
    // Cuts off everything up to the first colon, so "p:Address" gives "Address". The prefix is not
    // resolved, and types of the same name in two namespaces look alike to the caller.
    return colon == std::string::npos ? value : value.substr(colon + 1);
}

// Wraps the collection in a variant because General::ValidateCount reads its Count by name; a null
// context there means the thread's default.
void XmlObjectBaseHelperCls::ValidateCountHelper(const ContextPtr& oContext, const ObjectPtr& oCol, int32_t MinOccurs,
                                                 int32_t maxOccurs, Str ElementName) {
    General::ValidateCount(oContext, Variant(oCol), MinOccurs, maxOccurs, ElementName);
}

}  // namespace BvXmlComLib5
