// The schema object model: one view object per schema component, with the member names
// late-bound callers use. A view keeps the whole loaded schema set alive; asking for the
// same component again while a view of it is held gives that same view. A cache and the
// items it gave out are used from one thread at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/ptr.h"
#include "platform/xsd/som_components.h"

namespace bv::xsd {

class SchemaItem;
class SchemaType;

// The view of a component (created on first use, shared while held). Null for null.
com::Ptr<SchemaItem> ViewOf(const com::Ptr<SchemaSet>& set, const som::Component* c);

// Items of a collection, from position 0.
class SchemaItemCollection : public com::DispatchImpl<SchemaItemCollection> {
public:
    SchemaItemCollection(com::Ptr<SchemaSet> set, std::vector<const som::Component*> items)
        : set_(std::move(set)), items_(std::move(items)) {}
    template <class C>
    SchemaItemCollection(com::Ptr<SchemaSet> set, const std::vector<const C*>& items)
        : set_(std::move(set)), items_(items.begin(), items.end()) {}

    // The item at `index` (0-based); E_INVALIDARG outside 0..length-1.
    com::Ptr<SchemaItem> item(int32_t index) const;
    int32_t length() const { return static_cast<int32_t>(items_.size()); }
    com::Ptr<com::Enumerator> NewEnum() override;

    static const com::DispatchTable<SchemaItemCollection>& Table();

private:
    com::Ptr<SchemaSet> set_;
    std::vector<const som::Component*> items_;
};

// Strings of a collection (namespaces of a wildcard, facet values), from position 0.
class SchemaStringCollection : public com::DispatchImpl<SchemaStringCollection> {
public:
    SchemaStringCollection(com::Ptr<com::Object> owner, const std::vector<std::string>* items)
        : owner_(std::move(owner)), items_(items) {}

    const std::string& item(int32_t index) const;
    int32_t length() const { return static_cast<int32_t>(items_->size()); }
    com::Ptr<com::Enumerator> NewEnum() override;

    static const com::DispatchTable<SchemaStringCollection>& Table();

private:
    com::Ptr<com::Object> owner_;  // keeps the strings alive
    const std::vector<std::string>* items_;
};

class SchemaItem : public com::DispatchImpl<SchemaItem> {
public:
    ~SchemaItem() override;
    const std::string& name() const { return c_->name; }
    const std::string& namespaceURI() const { return c_->ns; }
    int32_t itemType() const { return c_->itemType; }

    const som::Component* component() const { return c_; }
    static const com::DispatchTable<SchemaItem>& Table();

    // Use ViewOf: it keeps one view per component.
    SchemaItem(com::Ptr<SchemaSet> set, const som::Component* c);

protected:
    template <class V>
    com::Ptr<V> View(const som::Component* c) const {
        return com::Ptr<V>(static_cast<V*>(ViewOf(set_, c).get()));
    }
    com::Ptr<SchemaItemCollection> Items(const auto& list) const {
        return com::MakePtr<SchemaItemCollection>(set_, list);
    }
    com::Ptr<SchemaStringCollection> Strings(const std::vector<std::string>& list) const {
        return com::MakePtr<SchemaStringCollection>(set_, &list);
    }

    com::Ptr<SchemaSet> set_;
    const som::Component* c_;
};

class Schema : public com::DispatchImpl<Schema, SchemaItem> {
public:
    using DispatchImpl::DispatchImpl;
    const std::string& targetNamespace() const { return def().targetNamespace; }
    com::Ptr<SchemaItemCollection> elements() const { return Items(def().elements); }
    com::Ptr<SchemaItemCollection> types() const { return Items(def().types); }
    com::Ptr<SchemaItemCollection> attributes() const { return Items(def().attributes); }
    com::Ptr<SchemaItemCollection> attributeGroups() const { return Items(def().attributeGroups); }
    static const com::DispatchTable<Schema>& Table();

private:
    const som::SchemaDef& def() const { return static_cast<const som::SchemaDef&>(*c_); }
};

class SchemaParticle : public com::DispatchImpl<SchemaParticle, SchemaItem> {
public:
    using DispatchImpl::DispatchImpl;
    // -1 for unbounded.
    int64_t minOccurs() const { return part().minOccurs; }
    int64_t maxOccurs() const { return part().maxOccurs; }
    static const com::DispatchTable<SchemaParticle>& Table();

private:
    const som::Particle& part() const { return static_cast<const som::Particle&>(*c_); }
};

class SchemaElement : public com::DispatchImpl<SchemaElement, SchemaParticle> {
public:
    using DispatchImpl::DispatchImpl;
    com::Ptr<SchemaType> type() const;
    com::Ptr<SchemaElement> substitutionGroup() const { return View<SchemaElement>(def().substitutionGroup); }
    bool isAbstract() const { return def().isAbstract; }
    bool isReference() const { return def().isReference; }
    const std::string& defaultValue() const { return def().defaultValue; }
    const std::string& fixedValue() const { return def().fixedValue; }
    static const com::DispatchTable<SchemaElement>& Table();

private:
    const som::ElementDecl& def() const { return static_cast<const som::ElementDecl&>(*c_); }
};

// Sequence, choice, all and the empty particle (which has no particles).
class SchemaModelGroup : public com::DispatchImpl<SchemaModelGroup, SchemaParticle> {
public:
    using DispatchImpl::DispatchImpl;
    com::Ptr<SchemaItemCollection> particles() const {
        return Items(static_cast<const som::ModelGroup&>(*c_).particles);
    }
    static const com::DispatchTable<SchemaModelGroup>& Table();
};

// An element or attribute wildcard.
class SchemaAny : public com::DispatchImpl<SchemaAny, SchemaParticle> {
public:
    using DispatchImpl::DispatchImpl;
    com::Ptr<SchemaStringCollection> namespaces() const {
        return Strings(static_cast<const som::Wildcard&>(*c_).namespaces);
    }
    static const com::DispatchTable<SchemaAny>& Table();
};

class SchemaAttribute : public com::DispatchImpl<SchemaAttribute, SchemaItem> {
public:
    using DispatchImpl::DispatchImpl;
    com::Ptr<SchemaType> type() const;
    // The complex type or attribute group declaring it; null for a global attribute.
    com::Ptr<SchemaItem> scope() const { return View<SchemaItem>(def().scope); }
    int32_t use() const { return def().use; }
    bool isReference() const { return def().isReference; }
    const std::string& defaultValue() const { return def().defaultValue; }
    const std::string& fixedValue() const { return def().fixedValue; }
    static const com::DispatchTable<SchemaAttribute>& Table();

private:
    const som::AttributeDecl& def() const { return static_cast<const som::AttributeDecl&>(*c_); }
};

class SchemaAttributeGroup : public com::DispatchImpl<SchemaAttributeGroup, SchemaItem> {
public:
    using DispatchImpl::DispatchImpl;
    com::Ptr<SchemaItemCollection> attributes() const { return Items(def().attributes); }
    com::Ptr<SchemaAny> anyAttribute() const { return View<SchemaAny>(def().anyAttribute); }
    static const com::DispatchTable<SchemaAttributeGroup>& Table();

private:
    const som::AttributeGroupDef& def() const { return static_cast<const som::AttributeGroupDef&>(*c_); }
};

// Simple types and built-in data types; the base of complex types.
class SchemaType : public com::DispatchImpl<SchemaType, SchemaItem> {
public:
    using DispatchImpl::DispatchImpl;
    com::Ptr<SchemaItemCollection> baseTypes() const { return Items(def().baseTypes); }
    int32_t variety() const { return def().variety; }
    int32_t derivedBy() const { return def().derivedBy; }
    com::Ptr<SchemaStringCollection> enumeration() const { return Strings(def().enumeration); }
    com::Ptr<SchemaStringCollection> patterns() const { return Strings(def().patterns); }
    int32_t whitespace() const { return def().whitespace; }
    // -1 when the facet is absent.
    int64_t length() const { return def().length; }
    int64_t minLength() const { return def().minLength; }
    int64_t maxLength() const { return def().maxLength; }
    // Empty when the facet is absent.
    const std::string& minInclusive() const { return def().minInclusive; }
    const std::string& maxInclusive() const { return def().maxInclusive; }
    const std::string& minExclusive() const { return def().minExclusive; }
    const std::string& maxExclusive() const { return def().maxExclusive; }
    static const com::DispatchTable<SchemaType>& Table();

protected:
    const som::TypeDef& def() const { return static_cast<const som::TypeDef&>(*c_); }
};

// Complex types and anyType.
class SchemaComplexType : public com::DispatchImpl<SchemaComplexType, SchemaType> {
public:
    using DispatchImpl::DispatchImpl;
    bool isAbstract() const { return def().isAbstract; }
    com::Ptr<SchemaItemCollection> attributes() const { return Items(def().attributes); }
    int32_t contentType() const { return def().contentType; }
    com::Ptr<SchemaParticle> contentModel() const { return View<SchemaParticle>(def().contentModel); }
    com::Ptr<SchemaAny> anyAttribute() const { return View<SchemaAny>(def().anyAttribute); }
    static const com::DispatchTable<SchemaComplexType>& Table();
};

}  // namespace bv::xsd
