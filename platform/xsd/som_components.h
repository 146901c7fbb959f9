// The schema components as plain records, built once per load and never changed after.
// They point at each other with raw pointers and are all owned by one SchemaSet; the
// schema object model (schema_items.h) hands out reference-counted views over them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/object.h"
#include "platform/xsd/som_constants.h"

namespace bv::xsd {

class SchemaItem;

namespace som {

struct Component {
    int32_t itemType = 0;
    std::string name;
    std::string ns;
    // The live view of this component, if one is held; views clear it when they die.
    mutable SchemaItem* view = nullptr;
    virtual ~Component() = default;
};

struct AttributeDecl;
struct Particle;
struct Wildcard;

struct TypeDef : Component {
    std::vector<const TypeDef*> baseTypes;
    int32_t variety = SCHEMATYPEVARIETY_ATOMIC;
    int32_t derivedBy = SCHEMADERIVATION_NONE;
    // Facets of this type's own restriction step.
    std::vector<std::string> enumeration;
    std::vector<std::string> patterns;
    int32_t whitespace = SCHEMAWHITESPACE_NONE;
    int64_t length = -1, minLength = -1, maxLength = -1;
    std::string minInclusive, maxInclusive, minExclusive, maxExclusive;
    // Complex types (and anyType) only.
    bool isAbstract = false;
    std::vector<const AttributeDecl*> attributes;  // own first, inherited last
    int32_t contentType = SCHEMACONTENTTYPE_EMPTY;
    const Particle* contentModel = nullptr;
    const Wildcard* anyAttribute = nullptr;

    bool IsComplex() const { return itemType == SOMITEM_COMPLEXTYPE || itemType == SOMITEM_ANYTYPE; }
};

struct Particle : Component {
    int64_t minOccurs = 1;
    int64_t maxOccurs = 1;
};

struct ElementDecl : Particle {
    const TypeDef* type = nullptr;
    const ElementDecl* substitutionGroup = nullptr;
    bool isAbstract = false;
    bool isReference = false;
    std::string defaultValue, fixedValue;
};

// Sequence, choice, all, and the empty particle (no particles).
struct ModelGroup : Particle {
    std::vector<const Particle*> particles;
};

struct Wildcard : Particle {
    std::vector<std::string> namespaces;  // lexical tokens as written
};

struct AttributeDecl : Component {
    const TypeDef* type = nullptr;
    const Component* scope = nullptr;  // complex type or attribute group; null when global
    int32_t use = SCHEMAUSE_OPTIONAL;
    bool isReference = false;
    std::string defaultValue, fixedValue;
};

struct AttributeGroupDef : Component {
    std::vector<const AttributeDecl*> attributes;
    const Wildcard* anyAttribute = nullptr;
};

struct SchemaDef : Component {
    std::string targetNamespace;
    std::vector<const ElementDecl*> elements;
    std::vector<const TypeDef*> types;
    std::vector<const AttributeDecl*> attributes;
    std::vector<const AttributeGroupDef*> attributeGroups;
};

}  // namespace som

// Owns every component of one load. Views hold it, so it lives while any view does.
class SchemaSet : public com::Object {
public:
    template <class C>
    C* New(int32_t itemType) {
        auto c = std::make_unique<C>();
        c->itemType = itemType;
        C* raw = c.get();
        components_.push_back(std::move(c));
        return raw;
    }

    // The schemas in enumeration order (the first added root's namespace first).
    std::vector<const som::SchemaDef*> schemas;

    const som::SchemaDef* Find(const std::string& ns) const {
        for (auto* s : schemas)
            if (s->targetNamespace == ns) return s;
        return nullptr;
    }

private:
    std::deque<std::unique_ptr<som::Component>> components_;
};

}  // namespace bv::xsd
