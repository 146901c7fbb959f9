// TypedCollection<Traits>: the one template behind the typed collections of primitive values
// (stringCol here; the other 24 instantiate it with their own traits). Items are kept in
// insertion order in a VbCollection (1-based, no keys), so enumeration visits every item once
// as the object layer's collections do. It reads the run of sibling elements that are its
// items and writes each item as an element of its own name. Every Add checks the range and
// kind of the item type and the facets (lengths are 32-bit), writing checks the range and
// kind of each item again, and Add announces the change; Clear announces once when it removed
// anything; Remove announces nothing. The count check goes through General.ValidateCount,
// so it honours the context's IgnoreInvalidCollectionCounts.
//
// Traits give: `Item` (the C++ item type), `static constexpr const char* kClassName`,
// `static Item FromVariant(const Variant&)`, `static Variant ToVariant(const Item&)`,
// `static Item FromText(const std::string&, WhitespaceRule)`,
// `static std::string ToText(const Item&, const std::string& formatOverride)`,
// `static void Check(const std::string& itemName, const Item&, const PrimitiveRestrictions&)`,
// `static constexpr bool kHasFormat`, `static constexpr XmlDataType kType`.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/vb_collection.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/primitive_restrictions.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/whitespace_utils_cls.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {

template <class Traits>
class TypedCollection : public bv::com::DispatchImpl<TypedCollection<Traits>>,
                        public XmlObjectBase,
                        public XmlCollectionBase {
public:
    using ItemType = typename Traits::Item;
    using Variant = bv::com::Variant;

    TypedCollection() : items_(bv::com::MakePtr<bv::com::VbCollection>()) {}

    // The library's own initialiser (the class factory calls it once).
    void InitCollection(const std::string& elementName, const std::string& targetNamespace, int32_t minOccurs,
                        int32_t maxOccurs, const std::string& pattern, int32_t iMinLength, int32_t iMaxLength,
                        const std::string& minInclusive, const std::string& maxInclusive,
                        const std::string& minExclusive, const std::string& maxExclusive, int32_t iLength,
                        WhitespaceRule ws, const std::string& formatOverride) {
        elementName_ = elementName;
        targetNamespace_ = targetNamespace;
        minOccurs_ = minOccurs;
        maxOccurs_ = maxOccurs;
        facets_ = PrimitiveRestrictions{pattern,      iMinLength,   iMaxLength,   minInclusive,
                                        maxInclusive, minExclusive, maxExclusive, iLength};
        ws_ = ws;
        if constexpr (Traits::kHasFormat) formatOverride_ = formatOverride;
    }

    int32_t Count() const noexcept { return items_->Count(); }
    void Add(const ItemType& Value, const Variant& Before = Variant::Missing(), const Variant& After = Variant::Missing()) {
        // An object item is held by reference; Nothing would only fail later, at a write.
        if constexpr (bv::com::dispatch_detail::IsPtr<ItemType>::value) {
            if (!Value) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet, "BvXmlComLib5");
        }
        CheckItem(Value);
        items_->Add(Traits::ToVariant(Value), Variant::Missing(), Before, After);
        FireOnCollectionChange();
    }
    ItemType Item(int32_t index) const { return Traits::FromVariant(items_->Item(Variant(index))); }
    void Remove(int32_t index) { items_->Remove(Variant(index)); }
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override { return items_->NewEnum(); }
    void Clear() {
        if (items_->Count() == 0) return;
        items_ = bv::com::MakePtr<bv::com::VbCollection>();
        FireOnCollectionChange();
    }

    // XmlObjectBase.
    bool IsSuitableSubstitution(const std::string&) override {
        Raise(104, "XmlObjectBase_IsSuitableSubstitution", "This method should never be called");
    }
    std::string ElementName() override { return elementName_; }
    std::string TargetNamespace() override { return targetNamespace_; }
    void PrivateSetElementName(const std::string& vNewValue) override { elementName_ = vNewValue; }
    void AttributesToXmlInt(const WriterPtr&, const ContextPtr&) override {}
    bv::xml::Node FromXmlInt(const bv::xml::Node&, const bv::xml::Node& oXmlElmChild, const ContextPtr& oContext,
                             bool) override {
        const XmlSerializationContext& context =
            oContext ? *oContext : *Global::Current().DefaultXmlSerializationContext();
        bv::xml::Node node = oXmlElmChild;
        while (node) {
            if (node.nodeType() == bv::xml::NODE_ELEMENT) {
                if (!ElementInfoHelpers::DoesElementNameMatch(context, node, elementName_, targetNamespace_)) break;
                const std::string read = node.text();
                General::Reading("element", node, read, [&] { Add(Traits::FromText(read, ws_)); });
            }
            node = NextElement(node);
        }
        return node;
    }
    void ToXmlInt(const WriterPtr& oXmlOut, bool, const std::string&, const ContextPtr& oContext, bool) override {
        ValidateCount(oContext);
        const int32_t n = items_->Count();
        for (int32_t i = 0; i < n; ++i) {
            // The range and kind checked again: an object item may have changed since it was added.
            const ItemType item = Traits::FromVariant(items_->At(static_cast<std::size_t>(i)));
            CheckKind(item);
            oXmlOut->WriteStartElement(elementName_, targetNamespace_);
            oXmlOut->WriteString(Traits::ToText(item, formatOverride_));
            oXmlOut->WriteEndElement();
        }
    }

    // XmlCollectionBase. Init changes nothing in a typed collection.
    void ValidateCount(const ContextPtr& oContext) override {
        General::ValidateCount(oContext, Variant(bv::com::Ptr<bv::com::Object>(items_)), minOccurs_, maxOccurs_,
                               elementName_);
    }
    void Init(const std::string&, const std::string&, int32_t, int32_t) override {}
    int32_t MinOccurs() override { return minOccurs_; }
    int32_t MaxOccurs() const noexcept { return maxOccurs_; }

    static const bv::com::DispatchTable<TypedCollection>& Table() {
        using C = TypedCollection;
        static const bv::com::DispatchTable<C> t =
            bv::com::DispatchTable<C>(Traits::kClassName)
                .Inherit(XmlObjectBase::Table())
                .Inherit(XmlCollectionBase::Table())
                .Get("Count", &C::Count)
                .Method("Add", &C::Add, bv::com::Optional(2))
                .Get("Item", &C::Item)
                .Method("Remove", &C::Remove)
                .Method("Clear", &C::Clear)
                .Default("Item")
                .Enum(&C::NewEnum, "NewEnum");
        return t;
    }

private:
    // The range and kind of the item type (what its reader accepts).
    void CheckKind(const ItemType& value) const {
        if constexpr (ConversionsCls::ChecksWritable(Traits::kType))
            SharedConversions().CheckWritable(Traits::kType, Traits::ToVariant(value), elementName_);
    }
    // The range and kind, then the facets.
    void CheckItem(const ItemType& value) const {
        CheckKind(value);
        Traits::Check(elementName_, value, facets_);
    }
    static bv::xml::Node NextElement(const bv::xml::Node& n) {
        bv::xml::Node next = n.nextSibling();
        while (next && next.nodeType() != bv::xml::NODE_ELEMENT) next = next.nextSibling();
        return next;
    }

    std::string elementName_, targetNamespace_;
    int32_t minOccurs_ = 0, maxOccurs_ = 0;
    PrimitiveRestrictions facets_;  // none in force
    WhitespaceRule ws_ = WhitespaceRule_Collapse;
    std::string formatOverride_;
    bv::com::Ptr<bv::com::VbCollection> items_;
};

// A collection that a client creates directly keeps empty values: no facets.
struct StringColTraits {
    using Item = std::string;
    static constexpr const char* kClassName = "stringCol";
    static constexpr XmlDataType kType = type_string;
    static constexpr bool kHasFormat = false;
    static Item FromVariant(const bv::com::Variant& v) { return bv::com::CStr(v); }
    static bv::com::Variant ToVariant(const Item& s) { return bv::com::Variant(s); }
    static Item FromText(const std::string& text, WhitespaceRule rule) {
        return SharedConversions().stringFromString(text, rule);
    }
    static std::string ToText(const Item& s, const std::string&) { return SharedConversions().stringToString(s); }
    static void Check(const std::string& name, const Item& s, const PrimitiveRestrictions& f) {
        Global::Current().XmlObjectBaseHelper()->CheckRestrictionForstring(
            name, s, f.pattern, f.iMinLength, f.iMaxLength, f.minInclusive, f.maxInclusive, f.minExclusive,
            f.maxExclusive, f.iLength);
    }
};

using stringCol = TypedCollection<StringColTraits>;

// The library's do-nothing collection ("BvXmlComLib5.XmlCollectionBase").
class NullXmlCollectionBase : public bv::com::DispatchImpl<NullXmlCollectionBase>, public XmlCollectionBase {
public:
    void ValidateCount(const ContextPtr&) override {}
    void Init(const std::string&, const std::string&, int32_t, int32_t) override {}
    int32_t MinOccurs() override { return 0; }
    static const bv::com::DispatchTable<NullXmlCollectionBase>& Table() {
        static const bv::com::DispatchTable<NullXmlCollectionBase> t =
            bv::com::DispatchTable<NullXmlCollectionBase>("XmlCollectionBase").Inherit(XmlCollectionBase::Table());
        return t;
    }
};

}  // namespace BvXmlComLib5
