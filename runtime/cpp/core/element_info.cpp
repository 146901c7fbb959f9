// The element descriptor base: name test, wildcard default namespace, facet check and the
// writing and reading steps the concrete descriptors share.
#include "bvxmllib5/element_info.h"

#include <string_view>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xml_collection_base.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_writer.h"
#include "runtime/cpp/core/facet_checks.h"

namespace BvXmlLib5Data {

using namespace BvXmlLib5;
using BvStringView = std::basic_string_view<BvChar>;

namespace {
// The object or collection a property holds; null for an unset property, without the
// variant's assertion for a wrong kind.
CSmartPtr<CXmlObjectBase> HeldObject(const BvVariant& value) {
    if (value.m_type != ItemType_XmlObjectBase && value.m_type != ItemType_XmlCollection) return nullptr;
    return value.GetXmlObject();
}
CSmartPtr<CXmlCollectionBase> HeldCollection(const BvVariant& value) {
    if (value.m_type != ItemType_XmlCollection) return nullptr;
    return value.GetXmlCollection();
}
}  // namespace

// Null names are stored as empty strings. A descriptor built here is not primitive, so
// CheckRestriction refuses it until the other constructor sets the item type, format and
// restrictions.
CElementInfo::CElementInfo(const BvChar* elementName, const BvChar* elementNamespace, std::int32_t propertyIndex)
    : m_strElementName(elementName != nullptr ? elementName : BV_T("")),
      m_strElementNamespace(elementNamespace != nullptr ? elementNamespace : BV_T("")),
      m_nPropertyIndex(propertyIndex),
      m_eItemType(static_cast<ItemType>(0)),
      m_pszFormatOverride(nullptr),
      m_eWhitespaceRule(CWhitespaceUtils::WhitespaceRule_Preserve),
      m_bIsPrimitive(false) {}

CElementInfo::CElementInfo(const BvChar* elementName, const BvChar* elementNamespace, std::int32_t propertyIndex,
                           ItemType itemType, const BvChar* formatOverride, WhitespaceRule whitespaceRule,
                           const CPrimitiveRestrictions& restrictions)
    : CElementInfo(elementName, elementNamespace, propertyIndex) {
    m_restrictions = restrictions;
    m_eItemType = itemType;
    m_pszFormatOverride = formatOverride;
    m_eWhitespaceRule = whitespaceRule;
    m_bIsPrimitive = true;
}

CElementInfo::~CElementInfo() = default;

void CElementInfo::PseudoChildAttributeToXml(const CXmlSerializationContext&, const CXmlGeneratedClass*,
                                             CXmlWriter*) const {}

// Only descriptors built with the primitive constructor hold an item type and restrictions to test
// against; for others the call itself is the error, whatever the value.
void CElementInfo::CheckRestriction(const BvVariant& value) const {
    if (!m_bIsPrimitive) throw CBvException(BvString(BV_T("Cannot CheckRestriction for type: ")) + value.GetType());
    BvXmlLib5::CheckRestriction(m_strElementName.c_str(), value, m_eItemType, m_restrictions);
}

// A null element answers false, so a reader can pass a cursor that has run past the last sibling.
// The local name must match in every case; the namespace test is dropped when the context ignores
// namespaces.
bool CElementInfo::IsThisElement(const CXmlSerializationContext& context, const CXmlElement* element) const {
    if (element == nullptr) return false;
    if (element->GetLocalName() != m_strElementName) return false;
    return context.GetIgnoreNamespaces() || element->GetNamespaceURI() == m_strElementNamespace;
}

// Works out the namespace an untyped element gets from its wildcard restriction. With parent
// "urn:a", "##any" gives "urn:a" and "##other" gives an empty string; with an empty parent,
// "##other" gives "DefaultNamespace". "##targetNamespace ##local" is cut to its first token and
// gives the target namespace. Null arguments count as empty strings.
BvString CElementInfo::GetAnyDefaultNamespace(const BvChar* namespaceRestriction, const BvChar* parentNamespace,
                                              const BvChar* targetNamespace) {
    const BvStringView restriction(namespaceRestriction != nullptr ? namespaceRestriction : BV_T(""));
    BvStringView token = restriction;
    // A list of keywords is decided by its first token.
    const std::size_t blank = restriction.find(BV_T(' '));
    // Only a list that starts with "##" is cut at the blank. A list such as "urn:a urn:b" stays
    // whole, matches no keyword below and ends in the empty result. The size test keeps the two
    // index reads within the view.
    if (blank != BvStringView::npos && restriction.size() >= 3 && restriction[0] == BV_T('#') &&
        restriction[1] == BV_T('#'))
        token = restriction.substr(0, blank);
    const BvChar* parent = parentNamespace != nullptr ? parentNamespace : BV_T("");
    if (token == BV_T("##any")) return parent;
    if (token == BV_T("##other")) return parent[0] == 0 ? BV_T("DefaultNamespace") : BV_T("");
    if (token == BV_T("##targetNamespace")) return targetNamespace != nullptr ? targetNamespace : BV_T("");
    return BvString();  // ##local, a URI or a list of URIs
}

// False means nothing was written: the property is unset, holds something other than a collection,
// or holds an empty one.
bool CElementInfo::ElementToXmlCol(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                   CXmlWriter* writer) const {
    BvVariant value;
    ReadProperty(object, value);
    CSmartPtr<CXmlCollectionBase> collection = HeldCollection(value);
    if (collection == nullptr || collection->GetCount() <= 0) return false;
    const CXmlObjectBase* base = collection->GetBase();
    base->ToXml_Int(writer, false, m_strElementNamespace.c_str(), context, false);
    return true;
}

// The held object writes itself under this descriptor's namespace. optionalChoice is handed on to
// it unchanged, and an unset property answers false without touching the writer.
bool CElementInfo::ElementToXmlCls(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                   CXmlWriter* writer, bool optionalChoice) const {
    BvVariant value;
    ReadProperty(object, value);
    CSmartPtr<CXmlObjectBase> held = HeldObject(value);
    if (held == nullptr) return false;
    const CXmlObjectBase* base = held;
    base->ToXml_Int(writer, false, m_strElementNamespace.c_str(), context, optionalChoice);
    return true;
}

bool CElementInfo::ElementToXmlPrim(const CXmlSerializationContext&, const CXmlGeneratedClass* object,
                                    CXmlWriter* writer) const {
    BvVariant value;
    ReadProperty(object, value);
    if (!value.IsValid()) return false;
    // Stands outside the try, so a failed restriction reaches the caller as it was thrown, while a
    // failed conversion is wrapped with the element name and keeps its cause as the inner
    // exception. Both steps come before WriteStartElement, so neither failure leaves an element
    // open.
    CheckRestriction(value);
    BvString text;
    try {
        text = value.ToString(m_pszFormatOverride);
    } catch (const CBvException& e) {  // a value without a lexical form: nothing is written
        throw CBvInvalidValueException(
            FormatString(BV_T("Failed to write the element [%s]"), m_strElementName.c_str()), e);
    }
    writer->WriteStartElement(m_strElementName, m_strElementNamespace);
    writer->WriteString(text);
    writer->WriteEndElement();
    return true;
}

// Same as the mandatory form: in both, an unset property is reported by a false answer and not by
// an exception.
bool CElementInfo::ElementToXmlPrimOpt(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                       CXmlWriter* writer) const {
    return ElementToXmlPrim(context, object, writer);
}

bool CElementInfo::ElementToXmlEnum(const CXmlSerializationContext&, const CXmlGeneratedClass* object,
                                    CXmlWriter* writer, EnumToStringFn toString) const {
    BvVariant value;
    ReadProperty(object, value);
    if (!value.IsValid()) return false;
    const std::int32_t number = value.GetI4();
    writer->WriteStartElement(m_strElementName, m_strElementNamespace);
    // A number for which toString returns null still yields an element, with empty content.
    const BvChar* text = toString(number);
    writer->WriteString(text != nullptr ? BvString(text) : BvString());
    writer->WriteEndElement();
    return true;
}

bool CElementInfo::ElementToXmlEnumOpt(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                       CXmlWriter* writer, EnumToStringFn toString) const {
    return ElementToXmlEnum(context, object, writer, toString);
}

// Returns the element at which the object stopped reading. Descriptors that read in place compare
// it with the element they passed in: the same element means that nothing was consumed.
CXmlElement* CElementInfo::FromXml_Int(CXmlObjectBase* object, CXmlElement* element, CXmlElement* firstChild,
                                       const CXmlSerializationContext& context, bool optionalChoice) {
    return object->FromXml_Int(element, firstChild, context, optionalChoice);
}

void CElementInfo::AttributesToXml_Int(const CXmlObjectBase* object, CXmlWriter* writer,
                                       const CXmlSerializationContext& context) const {
    object->AttributesToXml_Int(writer, context);
}

// The flag given to AccessProperty sets the direction: true fetches the property into the variant,
// false stores the variant in the property. The result is null when the property is unset or holds
// a plain value.
CSmartPtr<CXmlObjectBase> CElementInfo::FetchObject(CXmlGeneratedClass* object) const {
    BvVariant value;
    AccessProperty(object, true, value);
    return HeldObject(value);
}

CSmartPtr<CXmlCollectionBase> CElementInfo::FetchCollection(CXmlGeneratedClass* object) const {
    BvVariant value;
    AccessProperty(object, true, value);
    return HeldCollection(value);
}

// A null held is allowed; the choice descriptors use it to clear the property.
void CElementInfo::StoreObject(CXmlGeneratedClass* object, CXmlObjectBase* held) const {
    BvVariant value;
    value.SetXmlObject(held);
    AccessProperty(object, false, value);
}

// The cursor must not be null, which callers ensure by testing IsThisElement first. The text is
// converted before the store, so if the conversion throws, both the property and the cursor stay
// as they were.
void CElementInfo::ReadPrimitive(CXmlGeneratedClass* object, CXmlElement** cursor) const {
    BvVariant value;
    value.FromString((*cursor)->GetText(), m_eItemType, m_eWhitespaceRule);
    AccessProperty(object, false, value);
    *cursor = (*cursor)->GetNextSiblingElement();
}

// The enumeration is kept as the number fromString returns, the same form ElementToXmlEnum later
// reads back with GetI4. The cursor must not be null here either.
void CElementInfo::ReadEnum(CXmlGeneratedClass* object, CXmlElement** cursor, EnumFromStringFn fromString) const {
    BvVariant value;
    value.SetI4(fromString((*cursor)->GetText().c_str()));
    AccessProperty(object, false, value);
    *cursor = (*cursor)->GetNextSiblingElement();
}

// Reads an object that has an element of its own: that element becomes the parent and its first
// child element the start, which is null for an element without children. The cursor then moves to
// the element's next sibling, wherever the read among the children stopped.
void CElementInfo::ReadObject(const CXmlSerializationContext& context, CXmlObjectBase* held, CXmlElement** cursor,
                              bool optionalChoice) const {
    CXmlElement* element = *cursor;
    FromXml_Int(held, element, element->GetFirstElement(), context, optionalChoice);
    *cursor = element->GetNextSiblingElement();
}

// An object already in the property is reused, so repeated calls read into the same one. Otherwise
// the new object is stored before the caller reads into it. A null createClass is accepted as long
// as the property already holds an object; without either, the call throws.
CSmartPtr<CXmlObjectBase> CElementInfo::FetchOrCreate(CXmlGeneratedClass* object, CreateClassFn createClass,
                                                      std::int32_t classTypeId) const {
    CSmartPtr<CXmlObjectBase> held = FetchObject(object);
    if (held != nullptr) return held;
    if (createClass != nullptr) held = createClass(classTypeId, m_strElementName.c_str());
    if (held == nullptr)
        throw CBvException(FormatString(BV_T("The mandatory element [%s] has no object to read into"),
                                        m_strElementName.c_str()));
    StoreObject(object, held);
    return held;
}

// The new element is not attached to any property. The caller decides when to store it, which lets
// the optional kinds drop it if nothing was read.
CSmartPtr<CXmlObjectBase> CElementInfo::NewUntyped(const BvString& namespaceRestriction,
                                                   const BvString& targetNamespace,
                                                   const BvChar* parentNamespace) const {
    const BvString defaultNamespace =
        GetAnyDefaultNamespace(namespaceRestriction.c_str(), parentNamespace, targetNamespace.c_str());
    return CSmartPtr<CXmlObjectBase>(new CElement(m_strElementName.c_str(), defaultNamespace.c_str(),
                                                  namespaceRestriction.c_str(), targetNamespace.c_str()));
}

// Unlike NewUntyped alone, this puts the new element in the property at once, so it stays there
// even if the read that follows consumes nothing.
CSmartPtr<CXmlObjectBase> CElementInfo::FetchOrCreateUntyped(CXmlGeneratedClass* object,
                                                             const BvString& namespaceRestriction,
                                                             const BvString& targetNamespace,
                                                             const BvChar* parentNamespace) const {
    CSmartPtr<CXmlObjectBase> held = FetchObject(object);
    if (held != nullptr) return held;
    held = NewUntyped(namespaceRestriction, targetNamespace, parentNamespace);
    StoreObject(object, held);
    return held;
}

// An element collection is held to this descriptor's name, with the namespace taken from the
// current element and not from the descriptor. It therefore needs a non-null current. Other
// collections read by their own rules.
CXmlElement* CElementInfo::ReadElementsNamed(CXmlCollectionBase* collection, CXmlElement* parent,
                                             CXmlElement* current, const CXmlSerializationContext& context) const {
    if (auto* elements = dynamic_cast<CElementCol*>(collection))
        return elements->FromXmlLockElementName_Int(m_strElementName, current->GetNamespaceURI(), parent, current,
                                                    context);
    return FromXml_Int(collection->GetBase(), parent, current, context, false);
}

void CElementInfo::CheckCount(const CXmlSerializationContext& context, const CXmlCollectionBase* collection) {
    if (!context.GetIgnoreInvalidCollectionCounts()) collection->ValidateCount(context);
}

// Looks for this element from the cursor on. Under an element parent a failed search ends in
// Missing or an exception; under other parents it ends in NotFound, so that the caller can decide.
// With unknown elements ignored, siblings x, y and a search for y, x is skipped and y is Found.
CElementInfo::Seek CElementInfo::SeekMandatory(const CXmlSerializationContext& context, CXmlElement** cursor,
                                               XmlElementType parentType, bool skipInPseudo) const {
    const bool elementMode = ParentIsElement(parentType);
    for (;;) {
        if (IsThisElement(context, *cursor)) return Seek::Found;
        // Tested before the skip below, so when missing elements are tolerated the first mismatch
        // ends the search and the cursor stays on it.
        if (elementMode && context.GetIgnoreMissingMandatoryElements()) return Seek::Missing;
        // The null test ends the loop after the last sibling. The skipping moves the caller's own
        // cursor and is not undone, so after NotFound it may be null.
        if (context.GetIgnoreUnknownElements() && *cursor != nullptr && (elementMode || skipInPseudo)) {
            *cursor = (*cursor)->GetNextSiblingElement();
            continue;
        }
        if (elementMode) ThrowRequired();
        return Seek::NotFound;
    }
}

void CElementInfo::ThrowRequired() const {
    throw CBvValidationException(FormatString(BV_T("Failed to find a required element [%s]"), m_strElementName.c_str()));
}

void CElementInfo::ThrowMandatory() const {
    throw CBvValidationException(FormatString(BV_T("Failed to find the mandatory element [%s]"), m_strElementName.c_str()));
}

// The name "AnyElement" accepts whatever element comes; any other name must equal the local name,
// and the namespace plays no part. The element must not be null unless the name is "AnyElement",
// so callers test for null first.
bool CElementInfo::IsThisUntypedElement(const CXmlElement* element) const {
    return m_strElementName == BV_T("AnyElement") || m_strElementName == element->GetLocalName();
}

// Writes the held object's attributes without starting an element, so they go to the element the
// writer has open. Descriptors of other element types leave at once.
void CElementInfo::PseudoChildAttributes(const CXmlSerializationContext& context, const CXmlGeneratedClass* object,
                                         CXmlWriter* writer, XmlElementType elementType) const {
    if (elementType != PseudoElement) return;
    BvVariant value;
    ReadProperty(object, value);
    // GetXmlObject gives a held collection as an object too.
    CSmartPtr<CXmlObjectBase> held = HeldObject(value);
    if (held != nullptr) AttributesToXml_Int(held->GetBase(), writer, context);
}

}  // namespace BvXmlLib5Data
