// Pass 3's name rationalisation and the lookups the passes share.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parser/naming/duplicate_suffix.h"
#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/xsd_misc.h"
#include "parser/xsd/reader_support.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;
using reader::UriOf;

namespace {

// Depth first over a class's base classes, in order, without recursion; the first
// answer that is not null wins.
template <class R, class F>
Ptr<R> SearchBases(const Ptr<IDefClass>& start, F&& ask) {
    std::vector<Ptr<IDefClass>> stack{start};
    // Remembers visited classes by address, so a base reached by two paths is asked once and a
    // cycle in the hierarchy cannot loop for ever.
    std::unordered_set<const IDefClass*> seen;
    while (!stack.empty()) {
        Ptr<IDefClass> cls = std::move(stack.back());
        stack.pop_back();
        if (!cls || !seen.insert(cls.get()).second) continue;
        if (Ptr<R> found = ask(cls)) return found;
        const auto bases = cls->BaseClasses();
        // Pushed last to first, because the stack hands back the latest entry first. With bases A
        // and B, B is pushed, then A, so A and everything above A is asked before B.
        for (int32_t i = bases->Count(); i >= 1; --i) stack.push_back(bases->Item(i));
    }
    return nullptr;
}

}  // namespace

// Works in two steps: classes whose current name differs from their short name are renamed first,
// then each class's attributes are checked against the prohibited and removed sets.
void XSDGlobal::RationalizeNames(int32_t level) {
    (void)level;
    auto& all = AllClasses();
    // Collected before any rename, so that the loop over all classes does not run while names are
    // changing.
    std::vector<Ptr<XSDSchemaItemWrapper>> longNamed;
    for (const auto& w : all)
        if (w->ShortName() != w->ClassDef()->Name().str()) longNamed.push_back(w);
    for (const auto& w : longNamed) {
        const auto& cls = w->ClassDef();
        const std::string ns = UriOf(cls);
        const std::string& shortName = w->ShortName();
        // The plain short name goes to the first class that finds it free in its own namespace. A
        // later one wanting the same name falls through to the suffix loop, which relies on this
        // lookup seeing the renames already made.
        if (!all.DoesClassExist(shortName, ns)) {
            w->Rename(shortName);
            continue;
        }
        // Has no upper bound; it ends at the first candidate that is free in the namespace.
        for (int32_t n = 0;; ++n) {
            const std::string candidate = shortName + DuplicateSuffixOrNumber(n);
            if (!all.DoesClassExist(candidate, ns)) {
                w->Rename(candidate);
                break;
            }
        }
    }
    const auto classes = model_->Classes();
    for (int32_t c = 1; c <= classes->Count(); ++c) {
        const Ptr<IDefClass> cls = classes->Item(c);
        const auto attrs = cls->Attributes();
        for (int32_t a = 1; a <= attrs->Count(); ++a) {
            const Ptr<IAttribute> attr = attrs->Item(a);
            // No separator stands between "_Type" and the attribute name: namespace "urn:a", class
            // "Order" and attribute "id" give "urn:a:Order_Typeid". Entries in both sets must be
            // spelled exactly this way to match.
            const std::string key = UriOf(cls) + ":" + cls->Name().str() + "_Type" + attr->Name().str();
            if (attr->ClassType() == ClassType_PRIMITIVE && (attr->Prohibited() || prohibitedAttributes_.count(key))) {
                attr->SetProhibited(VARIANT_TRUE);
                InheritProhibitedAttribute(cls, attr);
            }
            // Unlike the test above, this applies to members of every class type and takes nothing
            // over from a base.
            if (removedElements_.count(key)) attr->SetProhibited(VARIANT_TRUE);
        }
    }
}

// Looks at the direct bases in order, not at their own bases, and copies from the first member
// with the same name. Without a match the attribute keeps its own type and occurrence limits.
void XSDGlobal::InheritProhibitedAttribute(const Ptr<IDefClass>& cls, const Ptr<IAttribute>& attr) {
    const auto bases = cls->BaseClasses();
    for (int32_t b = 1; b <= bases->Count(); ++b) {
        const auto attrs = bases->Item(b)->Attributes();
        for (int32_t a = 1; a <= attrs->Count(); ++a) {
            const Ptr<IAttribute> from = attrs->Item(a);
            if (!(from->Name() == attr->Name())) continue;
            // The data type is copied only when both members are primitive; the cardinality and
            // limits below are copied either way.
            auto* target = dynamic_cast<IAttributePrimitive*>(attr.get());
            auto* source = dynamic_cast<IAttributePrimitive*>(from.get());
            if (target && source) target->SetDataType(source->DataType());
            attr->SetCardinality(from->Cardinality());
            attr->SetMaxOccurs(from->MaxOccurs());
            attr->SetMinOccurs(from->MinOccurs());
            return;
        }
    }
}

// Turns a standard exception from the lookup into null, so callers must test the result.
// XsdNamespaceHelper::GetNamespaceObject is the variant that throws instead.
Ptr<INamespace> XSDGlobal::GetNamespace(const std::string& uri) const {
    try {
        return model_->Namespaces()->Item(com::Variant(uri));
    } catch (const std::exception&) {
        return nullptr;
    }
}

Ptr<IDefEnum> XSDGlobal::FindEnumerationInClass(const std::string& name, const std::string& uri,
                                                const Ptr<IDefClass>& cls) const {
    return SearchBases<IDefEnum>(cls, [&](const Ptr<IDefClass>& c) -> Ptr<IDefEnum> {
        const auto local = c->LocalEnumerations();
        return local->Exists(name, uri) ? local->FindItem(name, uri) : nullptr;
    });
}

// A local class is registered as its owner's name, an underscore and its own name, in the owner's
// namespace. Looking for "Line" from class Order with base Document tries "Order_Line", then
// "Document_Line", each in the namespace of the class being asked.
Ptr<IDefClass> XSDGlobal::FindLocalClass(const std::string& name, const Ptr<IDefClass>& cls) const {
    if (!allClasses_) return nullptr;
    return SearchBases<IDefClass>(cls, [&](const Ptr<IDefClass>& c) -> Ptr<IDefClass> {
        const std::string local = c->Name().str() + "_" + name;
        const std::string ns = UriOf(c);
        return allClasses_->DoesClassExist(local, ns) ? allClasses_->FindByClassName(local, ns)->ClassDef() : nullptr;
    });
}

// The number goes between base and suffix: "item" and "List" give "itemList", then "item0List",
// "item1List" and so on. The name is not reserved, so the caller must add its attribute before
// asking for another.
std::string XSDGlobal::MakeUniqueAttributeName(const Ptr<IAttributeCol>& attributes, const std::string& base,
                                               const std::string& suffix) const {
    if (!attributes->Exists(base + suffix)) return base + suffix;
    for (int64_t n = 0;; ++n) {
        const std::string candidate = base + std::to_string(n) + suffix;
        if (!attributes->Exists(candidate)) return candidate;
    }
}

std::string XSDGlobal::MakeUniqueClassName(const XSDSchemaItemWrapperCol& collection, const std::string& base,
                                           const std::string& suffix, const std::string& uri) const {
    if (!collection.DoesClassExist(base + suffix, uri)) return base + suffix;
    for (int64_t n = 0;; ++n) {
        const std::string candidate = base + std::to_string(n) + suffix;
        if (!collection.DoesClassExist(candidate, uri)) return candidate;
    }
}

// True for an element whose complex type is abstract and also has an entry in baseClasses_ under
// its name and namespace. Before that collection exists the answer is false.
bool XSDGlobal::IsAbstractBaseElement(const Ptr<xsd::SchemaElement>& element) const {
    const auto type = element->type();
    if (!type || type->itemType() != xsd::SOMITEM_COMPLEXTYPE) return false;
    if (!static_cast<const xsd::SchemaComplexType*>(type.get())->isAbstract()) return false;
    return baseClasses_ && baseClasses_->DoesClassExist(type->name(), type->namespaceURI());
}

namespace {

using RestatedUses = std::unordered_map<std::string, Ptr<xsd::SchemaAttribute>>;

// Gives one member the use a restriction restates for it.
void ApplyAttributeUse(IAttribute& m, const xsd::SchemaAttribute& a) {
    // A prohibited member keeps its type, limits and default; just the mark is set.
    if (a.use() == xsd::SCHEMAUSE_PROHIBITED) {
        m.SetProhibited(VARIANT_TRUE);
        return;
    }
    // A restated optional or required use also lifts a prohibition the member carried before.
    m.SetProhibited(VARIANT_FALSE);
    const bool required = a.use() == xsd::SCHEMAUSE_REQUIRED;
    m.SetCardinality(required ? Cardinality_MANDATORY : Cardinality_OPTIONAL);
    m.SetMinOccurs(required ? "1" : "0");
    m.SetMaxOccurs("1");
    auto* prim = dynamic_cast<IAttributePrimitive*>(&m);
    if (!a.defaultValue().empty()) m.SetDefaultValue(a.defaultValue());
    // Runs after the default, so a fixed value wins when both are present.
    if (!a.fixedValue().empty()) {
        m.SetDefaultValue(a.fixedValue());
        if (prim) prim->SetReadOnly(VARIANT_TRUE);
    }
    const auto type = a.type();
    // A narrower atomic type: its facets (an enumerated one keeps the member's enumeration).
    if (!prim || !type || type->variety() != xsd::SCHEMATYPEVARIETY_ATOMIC || type->enumeration()->length() > 0)
        return;
    if (type->itemType() == xsd::SOMITEM_ANYTYPE || type->name() == "anySimpleType") return;
    // The data type comes from the type at the root of the derivation, while the facets below are
    // read from the restating type itself.
    prim->SetDataType(MapXsdDataType(MSXML_Helpers::UltimateBaseType(type)->name()));
    prim->SetMaxLength(static_cast<int32_t>(type->maxLength()));
    prim->SetMinLength(static_cast<int32_t>(type->minLength()));
    prim->SetLength(static_cast<int32_t>(type->length()));
    prim->SetMinExclusive(type->minExclusive());
    prim->SetMaxExclusive(type->maxExclusive());
    prim->SetMinInclusive(type->minInclusive());
    prim->SetMaxInclusive(type->maxInclusive());
    prim->SetPattern(XsdMisc::FirstString(type->patterns()));
    prim->SetWhitespace(MsXmlToBvWhitespace(type));
}

}  // namespace

void XSDGlobal::ApplyRestrictedAttributeUses() {
    if (filledFromType_.empty()) return;
    // filledFromType_ can hold classes that are no longer in the model; these are recognised by
    // address and skipped below.
    std::unordered_set<const IDefClass*> inModel;
    const auto classes = model_->Classes();
    for (int32_t i = 1; i <= classes->Count(); ++i) inModel.insert(classes->Item(i).get());

    // The uses in force for each type: its base's, with those its own restriction restates
    // put in their place. A type that restates nothing shares its base's table, so the
    // tables together hold no more than the types' own attribute lists.
    static const auto kNone = std::make_shared<const RestatedUses>();
    std::unordered_map<const xsd::som::Component*, std::shared_ptr<const RestatedUses>> inForce;
    const auto usesOf = [&](const Ptr<xsd::SchemaComplexType>& type) {
        // Up the chain of complex bases to a type already known (or the top), then down.
        std::vector<Ptr<xsd::SchemaComplexType>> chain;
        std::unordered_set<const xsd::som::Component*> onChain;
        for (Ptr<xsd::SchemaComplexType> t = type; t && !inForce.count(t->component());) {
            // A type met twice on the way up means a circular derivation, so the climb stops
            // there.
            if (!onChain.insert(t->component()).second) break;
            chain.push_back(t);
            const auto bt = t->baseTypes();
            Ptr<xsd::SchemaComplexType> next;
            if (bt->length() == 1 && bt->item(0)->itemType() == xsd::SOMITEM_COMPLEXTYPE)
                next = reader::As<xsd::SchemaComplexType>(bt->item(0));
            t = next;
        }
        // Runs from the topmost type down, so a base's table is ready before the type that needs
        // it. If C derives from B and B from A, the chain is C, B, A and the tables are made for
        // A, B, C.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            const auto& t = *it;
            std::shared_ptr<const RestatedUses> base = kNone;
            const auto bt = t->baseTypes();
            if (bt->length() == 1 && bt->item(0)->itemType() == xsd::SOMITEM_COMPLEXTYPE)
                if (const auto hit = inForce.find(bt->item(0)->component()); hit != inForce.end()) base = hit->second;
            std::shared_ptr<RestatedUses> own;
            // Extensions restate nothing here and go on with their base's table.
            if (t->derivedBy() == xsd::SCHEMADERIVATION_RESTRICTION) {
                const auto attrs = t->attributes();
                for (int32_t i = 0; i < attrs->length(); ++i) {
                    const auto a = reader::As<xsd::SchemaAttribute>(attrs->item(i));
                    const auto scope = a->scope();
                    if (!scope || scope->component() != t->component()) continue;  // inherited as it was
                    // The base's table is copied at the first restated attribute, since other
                    // types may share it and must not see this type's changes.
                    if (!own) own = std::make_shared<RestatedUses>(*base);
                    (*own)[a->name()] = a;
                }
            }
            inForce[t->component()] = own ? std::shared_ptr<const RestatedUses>(own) : base;
        }
        const auto hit = inForce.find(type->component());
        return hit != inForce.end() ? hit->second : kNone;
    };
    for (const auto& [cls, type] : filledFromType_) {
        if (!inModel.count(cls.get())) continue;
        const auto uses = usesOf(type);
        if (uses->empty()) continue;
        const auto attrs = cls->Attributes();
        for (int32_t i = 1; i <= attrs->Count(); ++i) {
            const Ptr<IAttribute> m = attrs->Item(i);
            // Elements are passed over, because one may bear the same name as an attribute.
            if (m->AttributeType() != AttributeType_ATTRIBUTE) continue;
            if (const auto use = uses->find(m->Name().str()); use != uses->end()) ApplyAttributeUse(*m, *use->second);
        }
    }
}

}  // namespace bv::parser
