/*
 * Exposes compiled schema components to late-bound callers as reference-counted view objects.
 * ViewOf turns a component into the view class for its item type, and the collections call it as
 * items are asked for, so views come into being on demand. Component and view are tied through the
 * component's `view` pointer, which the SchemaItem constructor sets and its destructor clears. The
 * Table functions at the end map the names callers use to the methods, each derived interface
 * building on the table of its base.
 */
#include "platform/xsd/schema_items.h"

#include "platform/com/com_error.h"
#include "platform/com/enumerators.h"

namespace bv::xsd {

using com::DispatchTable;
using com::Ptr;
using com::Variant;

namespace {

// Counts and bounds travel as Long, as late-bound callers expect; larger ones as 64-bit.
Variant Count(int64_t v) {
    // 2147483647 still goes out as a 32-bit value and 2147483648 as a 64-bit one. Negative values
    // within range, such as -1, pass through unchanged.
    if (v >= INT32_MIN && v <= INT32_MAX) return Variant(static_cast<int32_t>(v));
    return Variant(v);
}

// Shared by both collections. Indexes start at 0, so asking for item 3 of three gives "Index 3 is
// outside the collection (length 3)".
[[noreturn]] void ThrowIndex(int32_t index, int32_t length) {
    throw com::ComError(com::E_INVALIDARG, kSchemaCacheSource,
                        "Index " + std::to_string(index) + " is outside the collection (length " +
                            std::to_string(length) + ")");
}

}  // namespace

// A null component gives a null view, so callers can pass an optional component without testing it
// first.
Ptr<SchemaItem> ViewOf(const Ptr<SchemaSet>& set, const som::Component* c) {
    if (!c) return nullptr;
    // An existing view must be reused: while it lives, repeated requests yield the same object. A
    // second view would overwrite `view`, and whichever of the two died first would clear the
    // pointer while the other was still in use.
    if (c->view) return Ptr<SchemaItem>(c->view);
    SchemaItem* v = nullptr;
    switch (c->itemType) {
        case SOMITEM_SCHEMA: v = new Schema(set, c); break;
        case SOMITEM_ELEMENT: v = new SchemaElement(set, c); break;
        case SOMITEM_ALL:
        case SOMITEM_CHOICE:
        case SOMITEM_SEQUENCE:
        // The four group kinds share one class, so a caller tells them apart by itemType.
        case SOMITEM_EMPTYPARTICLE: v = new SchemaModelGroup(set, c); break;
        case SOMITEM_ANY: v = new SchemaAny(set, c); break;
        case SOMITEM_ATTRIBUTE: v = new SchemaAttribute(set, c); break;
        case SOMITEM_ATTRIBUTEGROUP: v = new SchemaAttributeGroup(set, c); break;
        case SOMITEM_COMPLEXTYPE:
        // The any type is presented as a complex type, so its view answers contentModel and
        // attributes as well as the simple type members.
        case SOMITEM_ANYTYPE: v = new SchemaComplexType(set, c); break;
        // An item type without a case above lands here too, so a new kind of component that needs
        // its own class must be given its own case.
        default: v = new SchemaType(set, c); break;  // simple and built-in types
    }
    return Ptr<SchemaItem>(v);
}

// Registers the view with its component, which is what lets ViewOf find it again. The component's
// pointer does not keep the view alive; the view in turn holds the set through set_.
SchemaItem::SchemaItem(Ptr<SchemaSet> set, const som::Component* c) : set_(std::move(set)), c_(c) {
    c_->view = this;
}

// Without this reset ViewOf would hand out a destroyed object. The write needs the component to be
// alive still, and set_ is still held at this point, since members are released after the
// destructor body has run.
SchemaItem::~SchemaItem() { c_->view = nullptr; }

Ptr<SchemaItem> SchemaItemCollection::item(int32_t index) const {
    // The negative test has to come before the cast below, where -1 would turn into a huge size_t.
    // For a length of 3 the accepted indexes are 0 to 2.
    if (index < 0 || index >= length()) ThrowIndex(index, length());
    return ViewOf(set_, items_[static_cast<size_t>(index)]);
}

Ptr<com::Enumerator> SchemaItemCollection::NewEnum() {
    // The callbacks capture a bare `this`, so the enumerator is also given a counted reference to
    // the collection; a caller may then drop the collection in the middle of a loop. The callbacks
    // index without a range check and rely on the enumerator staying below the size it is told.
    return com::MakePtr<com::IndexEnumerator>(
        Ptr<com::Object>(this), [this] { return items_.size(); },
        [this](size_t i) { return Variant(ViewOf(set_, items_[i])); });
}

// Returns a reference into the list behind items_, not a copy, so it is good only as long as that
// list exists and is unchanged.
const std::string& SchemaStringCollection::item(int32_t index) const {
    if (index < 0 || index >= length()) ThrowIndex(index, length());
    return (*items_)[static_cast<size_t>(index)];
}

Ptr<com::Enumerator> SchemaStringCollection::NewEnum() {
    // Follows the same ownership pattern as the item collection, but the strings go straight into
    // a Variant, with no view in between.
    return com::MakePtr<com::IndexEnumerator>(
        Ptr<com::Object>(this), [this] { return items_->size(); },
        [this](size_t i) { return Variant((*items_)[i]); });
}

Ptr<SchemaType> SchemaElement::type() const { return View<SchemaType>(def().type); }
Ptr<SchemaType> SchemaAttribute::type() const { return View<SchemaType>(def().type); }

const DispatchTable<SchemaItemCollection>& SchemaItemCollection::Table() {
    // The table is a function-local static: it is built on the first call and shared by every
    // later one. The other Table functions work the same way.
    static const DispatchTable<SchemaItemCollection> t =
        DispatchTable<SchemaItemCollection>("ISchemaItemCollection")
            .Get("item", &SchemaItemCollection::item)
            .Get("length", &SchemaItemCollection::length)
            .Default("item")
            .Enum(&SchemaItemCollection::NewEnum);
    return t;
}

const DispatchTable<SchemaStringCollection>& SchemaStringCollection::Table() {
    static const DispatchTable<SchemaStringCollection> t =
        DispatchTable<SchemaStringCollection>("ISchemaStringCollection")
            .Get("item", &SchemaStringCollection::item)
            .Get("length", &SchemaStringCollection::length)
            .Default("item")
            .Enum(&SchemaStringCollection::NewEnum);
    return t;
}

// Root of the item tables. A derived table passes the result of its base's Table() to Inherit, and
// that call builds the base first if needed, so the order in which the tables are first used does
// not matter.
const DispatchTable<SchemaItem>& SchemaItem::Table() {
    static const DispatchTable<SchemaItem> t = DispatchTable<SchemaItem>("ISchemaItem")
                                                   .Get("name", &SchemaItem::name)
                                                   .Get("namespaceURI", &SchemaItem::namespaceURI)
                                                   .Get("itemType", &SchemaItem::itemType);
    return t;
}

const DispatchTable<Schema>& Schema::Table() {
    static const DispatchTable<Schema> t = DispatchTable<Schema>("ISchema")
                                               .Inherit(SchemaItem::Table())
                                               .Get("targetNamespace", &Schema::targetNamespace)
                                               .Get("elements", &Schema::elements)
                                               .Get("types", &Schema::types)
                                               .Get("attributes", &Schema::attributes)
                                               .Get("attributeGroups", &Schema::attributeGroups);
    return t;
}

const DispatchTable<SchemaParticle>& SchemaParticle::Table() {
    // The two bounds use GetRaw because the width of the result depends on the value: the lambda
    // returns the Variant that Count picked.
    static const DispatchTable<SchemaParticle> t =
        DispatchTable<SchemaParticle>("ISchemaParticle")
            .Inherit(SchemaItem::Table())
            .GetRaw("minOccurs", [](SchemaParticle& p, std::span<Variant>) { return Count(p.minOccurs()); })
            .GetRaw("maxOccurs", [](SchemaParticle& p, std::span<Variant>) { return Count(p.maxOccurs()); });
    return t;
}

const DispatchTable<SchemaElement>& SchemaElement::Table() {
    // Inherits in two steps, through SchemaParticle to SchemaItem, so an element also answers
    // minOccurs, maxOccurs, name and itemType.
    static const DispatchTable<SchemaElement> t = DispatchTable<SchemaElement>("ISchemaElement")
                                                      .Inherit(SchemaParticle::Table())
                                                      .Get("type", &SchemaElement::type)
                                                      .Get("substitutionGroup", &SchemaElement::substitutionGroup)
                                                      .Get("isAbstract", &SchemaElement::isAbstract)
                                                      .Get("isReference", &SchemaElement::isReference)
                                                      .Get("defaultValue", &SchemaElement::defaultValue)
                                                      .Get("fixedValue", &SchemaElement::fixedValue);
    return t;
}

const DispatchTable<SchemaModelGroup>& SchemaModelGroup::Table() {
    static const DispatchTable<SchemaModelGroup> t = DispatchTable<SchemaModelGroup>("ISchemaModelGroup")
                                                         .Inherit(SchemaParticle::Table())
                                                         .Get("particles", &SchemaModelGroup::particles);
    return t;
}

const DispatchTable<SchemaAny>& SchemaAny::Table() {
    static const DispatchTable<SchemaAny> t =
        DispatchTable<SchemaAny>("ISchemaAny").Inherit(SchemaParticle::Table()).Get("namespaces", &SchemaAny::namespaces);
    return t;
}

const DispatchTable<SchemaAttribute>& SchemaAttribute::Table() {
    // Builds on SchemaItem directly, so an attribute has no minOccurs or maxOccurs; `use` is
    // registered here instead.
    static const DispatchTable<SchemaAttribute> t = DispatchTable<SchemaAttribute>("ISchemaAttribute")
                                                        .Inherit(SchemaItem::Table())
                                                        .Get("type", &SchemaAttribute::type)
                                                        .Get("scope", &SchemaAttribute::scope)
                                                        .Get("use", &SchemaAttribute::use)
                                                        .Get("isReference", &SchemaAttribute::isReference)
                                                        .Get("defaultValue", &SchemaAttribute::defaultValue)
                                                        .Get("fixedValue", &SchemaAttribute::fixedValue);
    return t;
}

const DispatchTable<SchemaAttributeGroup>& SchemaAttributeGroup::Table() {
    static const DispatchTable<SchemaAttributeGroup> t =
        DispatchTable<SchemaAttributeGroup>("ISchemaAttributeGroup")
            .Inherit(SchemaItem::Table())
            .Get("attributes", &SchemaAttributeGroup::attributes)
            .Get("anyAttribute", &SchemaAttributeGroup::anyAttribute);
    return t;
}

const DispatchTable<SchemaType>& SchemaType::Table() {
    // The three length facets go through Count like the occurrence bounds, while the inclusive and
    // exclusive limits are registered as plain getters.
    static const DispatchTable<SchemaType> t =
        DispatchTable<SchemaType>("ISchemaType")
            .Inherit(SchemaItem::Table())
            .Get("baseTypes", &SchemaType::baseTypes)
            .Get("variety", &SchemaType::variety)
            .Get("derivedBy", &SchemaType::derivedBy)
            .Get("enumeration", &SchemaType::enumeration)
            .Get("patterns", &SchemaType::patterns)
            .Get("whitespace", &SchemaType::whitespace)
            .GetRaw("length", [](SchemaType& x, std::span<Variant>) { return Count(x.length()); })
            .GetRaw("minLength", [](SchemaType& x, std::span<Variant>) { return Count(x.minLength()); })
            .GetRaw("maxLength", [](SchemaType& x, std::span<Variant>) { return Count(x.maxLength()); })
            .Get("minInclusive", &SchemaType::minInclusive)
            .Get("maxInclusive", &SchemaType::maxInclusive)
            .Get("minExclusive", &SchemaType::minExclusive)
            .Get("maxExclusive", &SchemaType::maxExclusive);
    return t;
}

const DispatchTable<SchemaComplexType>& SchemaComplexType::Table() {
    // Because it extends the SchemaType table, code written for a simple type's members such as
    // baseTypes or derivedBy works on a complex type too.
    static const DispatchTable<SchemaComplexType> t =
        DispatchTable<SchemaComplexType>("ISchemaComplexType")
            .Inherit(SchemaType::Table())
            .Get("isAbstract", &SchemaComplexType::isAbstract)
            .Get("attributes", &SchemaComplexType::attributes)
            .Get("contentType", &SchemaComplexType::contentType)
            .Get("contentModel", &SchemaComplexType::contentModel)
            .Get("anyAttribute", &SchemaComplexType::anyAttribute);
    return t;
}

}  // namespace bv::xsd
