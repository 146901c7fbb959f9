// ClassInfo: how one generated class describes itself to the engine: its element, how its
// child elements are grouped, whether it holds text, and the ordered lists of element and
// attribute descriptors that its registration calls create. One ClassInfo serves every
// object of a class; a class fills it once, on first use (a function-local static), setting
// the fields and then registering attributes and elements in document order.
// Creatable as "BvXmlComLib5.ClassInfo".
//
// Each registration method makes its descriptor through one table of makers keyed by the
// descriptor's class name ("ElementInfoSeqPrimMnd", "AttributeInfoPrimitive"), which the
// descriptor areas of the library fill. A descriptor whose maker is not there fails with
// 429 "The descriptor <name> is not available".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "runtime/com/engine/element_info.h"
#include "runtime/com/engine/primitive_restrictions.h"
#include "runtime/com/values/conversions.h"
#include "runtime/com/values/whitespace_utils_cls.h"

namespace BvXmlComLib5 {

// An ordered list of descriptors (1-based; 9 outside 1 to Count). Each item is a Dispatch
// object implementing I; adding anything else is 13.
template <class I>
class DescriptorCol : public bv::com::DispatchImpl<DescriptorCol<I>> {
public:
    using ObjectPtr = bv::com::Ptr<bv::com::Dispatch>;

    void Add(const ObjectPtr& item) {
        I* face = item ? dynamic_cast<I*>(item.get()) : nullptr;
        if (!face) bv::com::ThrowVbError(13, "BvXmlComLib5");
        items_.push_back(Entry{item, face});
    }
    ObjectPtr Item(int32_t index) const { return items_[Position(index)].object; }
    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    void Remove(int32_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(Position(index))); }
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override {
        bv::com::VariantArray all;
        all.reserve(items_.size());
        for (const auto& e : items_) all.emplace_back(e.object);
        return bv::com::MakeArrayEnumerator(std::move(all));
    }

    // C++ callers: the descriptor at a 0-based position, no checks.
    I& At(std::size_t i) const noexcept { return *items_[i].face; }
    const ObjectPtr& ObjectAt(std::size_t i) const noexcept { return items_[i].object; }
    std::size_t size() const noexcept { return items_.size(); }

    static const bv::com::DispatchTable<DescriptorCol>& Table() {
        static const bv::com::DispatchTable<DescriptorCol> t =
            bv::com::DispatchTable<DescriptorCol>(std::is_same_v<I, ElementInfo> ? "ElementInfoCol" : "AttributeInfoCol")
                .Method("Add", &DescriptorCol::Add)
                .Get("Item", &DescriptorCol::Item)
                .Get("Count", &DescriptorCol::Count)
                .Method("Remove", &DescriptorCol::Remove)
                .Default("Item")
                .Enum(&DescriptorCol::NewEnum, "NewEnum");
        return t;
    }

private:
    struct Entry {
        ObjectPtr object;
        I* face;
    };
    std::size_t Position(int32_t index) const {
        if (index < 1 || index > Count()) bv::com::ThrowVbError(9, "BvXmlComLib5");
        return static_cast<std::size_t>(index - 1);
    }
    std::vector<Entry> items_;
};

using ElementInfoCol = DescriptorCol<ElementInfo>;
using AttributeInfoCol = DescriptorCol<AttributeInfo>;

// What a registration method hands to the descriptor's initialiser; each kind reads the
// fields its method takes.
struct ElementDescriptorArgs {
    std::string elementName;
    std::string elementNamespace;
    std::string propertyName;
    XmlElementType classElementType = XmlElementType::Element;  // Cls and AbsCls
    bool classContainsMandatoryElements = false;                 // Cls Mnd
    int32_t classTypeId = 0;                                     // Cls Opt
    std::string createClassMethodName;                           // AbsCls Mnd and Opt
    std::string propertyIsValidName;                             // Prim and Enum Opt
    XmlDataType dataType = type_string;                          // Prim Mnd and Opt
    std::string formatOverride;
    WhitespaceRule wsRule = WhitespaceRule_Collapse;
    PrimitiveRestrictions restrictions;
    std::string enumToStringFnName;  // Enum Mnd and Opt
    std::string enumFromStringFnName;
    std::string namespaceRestriction;  // Untpd Mnd and Opt
    std::string targetNamespace;
};

struct AttributeDescriptorArgs {
    std::string attributeName;
    std::string attributeNamespace;
    std::string propertyName;
    std::string propertyIsValidName;  // Enum, Primitive
    bool optional = false;
    std::string enumToStringFnName;  // Enum
    std::string enumFromStringFnName;
    XmlDataType dataType = type_string;  // Primitive
    std::string formatOverride;
    WhitespaceRule wsRule = WhitespaceRule_Collapse;
    PrimitiveRestrictions restrictions;
    std::string anyAttributeNamespace;  // Any
    std::string defaultNamespace;
};

// A maker creates and initialises one descriptor of the class it is registered under (an
// object implementing ElementInfo, respectively AttributeInfo); an initialiser's error
// passes through. Registering returns the maker the name had (null for none); a null maker
// removes the name.
using ElementDescriptorMaker = bv::com::Ptr<bv::com::Dispatch> (*)(std::string_view className,
                                                                   const ElementDescriptorArgs&);
using AttributeDescriptorMaker = bv::com::Ptr<bv::com::Dispatch> (*)(std::string_view className,
                                                                     const AttributeDescriptorArgs&);
ElementDescriptorMaker RegisterElementDescriptorMaker(std::string_view className, ElementDescriptorMaker maker);
AttributeDescriptorMaker RegisterAttributeDescriptorMaker(std::string_view className, AttributeDescriptorMaker maker);

class ClassInfo : public bv::com::DispatchImpl<ClassInfo> {
public:
    using Ptr = bv::com::Ptr<ClassInfo>;
    using Str = const std::string&;

    bool IsClassDerived() const noexcept { return isClassDerived_; }
    void SetIsClassDerived(bool v) noexcept { isClassDerived_ = v; }
    bool FromXmlFailIfAttributeUnknown() const noexcept { return failIfAttributeUnknown_; }
    void SetFromXmlFailIfAttributeUnknown(bool v) noexcept { failIfAttributeUnknown_ = v; }
    bool AllowText() const noexcept { return allowText_; }
    void SetAllowText(bool v) noexcept { allowText_ = v; }
    const std::string& ElementNamespaceURI() const noexcept { return elementNamespaceUri_; }
    void SetElementNamespaceURI(Str v) { elementNamespaceUri_ = v; }
    const std::string& ElementName() const noexcept { return elementName_; }
    void SetElementName(Str v) { elementName_ = v; }
    XmlElementType ElementType() const noexcept { return elementType_; }
    void SetElementType(XmlElementType v) noexcept { elementType_ = v; }
    XmlGroupType GroupType() const noexcept { return groupType_; }
    void SetGroupType(XmlGroupType v) noexcept { groupType_ = v; }
    const bv::com::Ptr<bv::com::Dispatch>& ClassFactory() const noexcept { return classFactory_; }
    void SetClassFactory(const bv::com::Ptr<bv::com::Dispatch>& v) { classFactory_ = v; }

    // The element registration methods: AddElm + group + kind + cardinality.
    void AddElmSeqClsMnd(Str ElementName, Str elementNamespace, Str PropertyName, XmlElementType attributeClassElementType, bool doesClassContainMandatoryElements);
    void AddElmSeqClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, int32_t iClassTypeID);
    void AddElmSeqClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType);
    void AddElmSeqAbsClsMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName);
    void AddElmSeqAbsClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName);
    void AddElmSeqAbsClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType);
    void AddElmSeqPrimMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength);
    void AddElmSeqPrimOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength);
    void AddElmSeqPrimCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmSeqEnumMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sEnumToStringFnName, Str sEnumFromStringFnName);
    void AddElmSeqEnumOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, Str sEnumToStringFnName, Str sEnumFromStringFnName);
    void AddElmSeqEnumCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmSeqUntpdMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace);
    void AddElmSeqUntpdOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace);
    void AddElmSeqUntpdCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmAllClsMnd(Str ElementName, Str elementNamespace, Str PropertyName, XmlElementType attributeClassElementType, bool doesClassContainMandatoryElements);
    void AddElmAllClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, int32_t iClassTypeID);
    void AddElmAllClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType);
    void AddElmAllAbsClsMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName);
    void AddElmAllAbsClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName);
    void AddElmAllAbsClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType);
    void AddElmAllPrimMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength);
    void AddElmAllPrimOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength);
    void AddElmAllPrimCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmAllEnumMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sEnumToStringFnName, Str sEnumFromStringFnName);
    void AddElmAllEnumOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, Str sEnumToStringFnName, Str sEnumFromStringFnName);
    void AddElmAllEnumCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmAllUntpdMnd(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace);
    void AddElmAllUntpdOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace);
    void AddElmAllUntpdCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmChoiceClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, int32_t iClassTypeID);
    void AddElmChoiceClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType);
    void AddElmChoiceAbsClsOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType, Str sCreateClassMethodName);
    void AddElmChoiceAbsClsCol(Str sElementName, Str sElementNamespace, Str sPropertyName, XmlElementType eAttributeClassElementType);
    void AddElmChoicePrimOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, XmlDataType eDataType, Str sFormatOverride, WhitespaceRule eWSRule, Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive, Str minExclusive, Str maxExclusive, int32_t iLength);
    void AddElmChoicePrimCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmChoiceEnumOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sPropertyIsValidName, Str sEnumToStringFnName, Str sEnumFromStringFnName);
    void AddElmChoiceEnumCol(Str sElementName, Str sElementNamespace, Str sPropertyName);
    void AddElmChoiceUntpdOpt(Str sElementName, Str sElementNamespace, Str sPropertyName, Str sNamespaceRestriction, Str sTargetNamespace);
    void AddElmChoiceUntpdCol(Str sElementName, Str sElementNamespace, Str sPropertyName);

    // The attribute registration methods. AddAttrPrimitive's sixth and eighth texts carry
    // the XmlDataType and the WhitespaceRule as decimal numbers (13 for any other text, the
    // empty one included); the seventh is the format override.
    void AddAttrAny(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sAnyAttributeNamespace,
                    Str sDefaultNamespace);
    void AddAttrEnum(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sPropertyIsValidName,
                     bool bOptional, Str sEnumToStringFnName, Str sEnumFromStringFnName);
    void AddAttrPrimitive(Str sAttributeName, Str sAttributeNamespace, Str sPropertyName, Str sPropertyIsValidName,
                          bool bOptional, Str sEnumToStringFnName, Str sEnumFromStringFnName, Str sFormatOverride,
                          Str pattern, int32_t iMinLength, int32_t iMaxLength, Str minInclusive, Str maxInclusive,
                          Str minExclusive, Str maxExclusive, int32_t iLength);

    // The lists, made on first request.
    bv::com::Ptr<AttributeInfoCol> HiddenAttributes() { return &Attributes(); }
    bv::com::Ptr<ElementInfoCol> HiddenElements() { return &Elements(); }
    // The library's own access (and tests that append fake descriptors).
    ElementInfoCol& Elements();
    AttributeInfoCol& Attributes();

    // The descriptor at the 1-based position checks `val` (9 for a position not there).
    void CheckAttributeRestriction(int16_t index, const bv::com::Variant& val);
    void CheckElementRestriction(int16_t index, const bv::com::Variant& val);

    static const bv::com::DispatchTable<ClassInfo>& Table();

private:
    void AddElement(std::string_view descriptorClass, const ElementDescriptorArgs& args);
    void AddAttribute(std::string_view descriptorClass, const AttributeDescriptorArgs& args);

    bool isClassDerived_ = false;
    bool failIfAttributeUnknown_ = false;
    bool allowText_ = false;
    std::string elementNamespaceUri_;
    std::string elementName_;
    XmlElementType elementType_ = XmlElementType::Element;
    XmlGroupType groupType_ = XmlGroupType::Sequence;
    bv::com::Ptr<bv::com::Dispatch> classFactory_;
    bv::com::Ptr<ElementInfoCol> elements_;
    bv::com::Ptr<AttributeInfoCol> attributes_;
};

}  // namespace BvXmlComLib5
