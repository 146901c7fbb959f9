// Compaction. The walks keep their own stacks (a chain of groups or of derived classes may
// be as deep as the schema is long) and visit classes in the order a recursive walk would,
// so that log lines and warnings come out in that order. The sets are keyed by identity.
#include <unordered_set>

#include "parser/xsd/model_stages.h"
#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/schema_logging.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"

namespace bv::parser {

using com::Ptr;
using schema::IAttribute;
using schema::IAttributeClass;
using schema::IDefClass;

namespace CollectionHelpers {
bool RemoveObject(const Ptr<schema::IAttributeCol>& attributes, const IAttribute* object) {
    const auto& items = attributes->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].get() == object) {
            attributes->Remove(static_cast<int32_t>(i + 1));
            return true;
        }
    return false;
}
bool RemoveObject(const Ptr<schema::IDefClassCol>& classes, const IDefClass* object) {
    const auto& items = classes->Items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (static_cast<const IDefClass*>(items[i].get()) == object) {
            classes->Remove(static_cast<int32_t>(i + 1));
            return true;
        }
    return false;
}
}  // namespace CollectionHelpers

namespace {

// Keyed by the interface pointer (IDefClass*), never by the implementation's address.
using ObjectSet = std::unordered_set<const void*>;

std::string Uri(const Ptr<IDefClass>& c) {
    const auto ns = c->Namespace();
    return ns ? ns->SchemaNamespace().str() : std::string();
}

// The class an element attribute of class type refers to; null for any other attribute.
Ptr<IDefClass> ElementClass(const Ptr<IAttribute>& a) {
    if (a->AttributeType() != schema::AttributeType_ELEMENT || a->ClassType() != schema::ClassType_CLASS) return nullptr;
    auto* ac = a->AsClassReference();
    return ac ? ac->ClassDefinition() : nullptr;
}

bool HasHierarchy(const Ptr<IDefClass>& c) {
    return c->DerivedClasses()->Count() > 0 || c->BaseClasses()->Count() > 0;
}

void MoveLocalEnumerations(const Ptr<IDefClass>& from, const Ptr<IDefClass>& to) {
    const auto enums = from->LocalEnumerations()->Items();  // a copy: AddItem may touch it
    for (const Ptr<schema::IDefEnum> e : enums) {
        to->LocalEnumerations()->AddItem(e);
        e->SetScope(to);
    }
}

void CollapseGroup(const Ptr<IAttribute>& a, const Ptr<IDefClass>& cls, bool copyOccurrences, int32_t level) {
    const auto g = ElementClass(a);
    SchemaLogging::Log("Colapsing " + a->Name().str() + " into " + cls->Name().str(), level);
    const auto members = g->Attributes()->Items();  // a copy: the group may be the class itself
    for (const auto& m : members) {
        auto clone = m->Clone();
        if (copyOccurrences) {
            clone->SetMinOccurs(a->MinOccurs());
            clone->SetMaxOccurs(a->MaxOccurs());
            clone->SetCardinality(a->Cardinality());
        }
        cls->Attributes()->AddBefore(clone, a);
    }
    MoveLocalEnumerations(g, cls);
    if (g->AllowAnyAttribute()) cls->SetAllowAnyAttribute(schema::VARIANT_TRUE);
    if (g->AllowText()) cls->SetAllowText(schema::VARIANT_TRUE);
    SchemaLogging::Log("Removing attribute " + a->Name().str() + " from " + cls->Name().str(), level);
    CollectionHelpers::RemoveObject(cls->Attributes(), a.get());
}

// One position of the attribute walk of FlattenGroups, after the referenced group has been
// flattened itself. True when it changed the class.
bool FlattenAt(const Ptr<IDefClass>& cls, int32_t i, int32_t level) {
    const auto a = cls->Attributes()->Item(i);
    const auto g = ElementClass(a);
    if (!g) return false;
    // The cheap questions first; all are plain reads, so the order changes no answer.
    const bool mayCollapse = !g->IsElement() && !HasHierarchy(cls) && !HasHierarchy(g) &&
                             g->AnyAttributeNamespace().empty() &&
                             cls->AnyAttributeNamespace() == g->AnyAttributeNamespace() && Uri(g) == Uri(cls);
    if (mayCollapse) {
        if (a->Cardinality() == schema::Cardinality_MANDATORY) {
            if (g->Type() == cls->Type()) {
                CollapseGroup(a, cls, false, level);
                return true;
            }
            if (Schema_Helpers::CountChildElements(cls) == 1) {
                CollapseGroup(a, cls, false, level);
                cls->SetType(g->Type());
                return true;
            }
            return false;
        }
        if (Schema_Helpers::CountChildElements(cls) == 1 && Schema_Helpers::CountChildElements(g) == 1 &&
                   a->Cardinality() == schema::Cardinality_COLLECTION) {
            CollapseGroup(a, cls, true, level);
            if (g->Type() == schema::Type_CHOICE)
                for (const auto& e : cls->Attributes()->Items()) {
                    if (e->AttributeType() != schema::AttributeType_ELEMENT) continue;
                    if (e->MinOccurs().str() != "0") e->SetMinOccurs("0");
                    if (e->Cardinality() == schema::Cardinality_MANDATORY)
                        e->SetCardinality(schema::Cardinality_OPTIONAL);
                }
            return true;
        }
        return false;
    }
    if (g->IsElement() && g->AllowText() && !g->AllowAnyAttribute() && g->Attributes()->Count() == 0) {
        Ptr<schema::IAttributePrimitive> p(new schema::CAttributePrimitive());
        p->SetAttributeType(schema::AttributeType_ELEMENT);
        p->SetDataType(schema::DataType_string);
        p->SetWhitespace(schema::Whitespace_preserve);
        p->SetFormatOverride("");
        p->SetCardinality(a->Cardinality());
        p->SetDefaultValue(a->DefaultValue());
        p->SetDescription(a->Description());
        p->SetMaxOccurs(a->MaxOccurs());
        p->SetMinOccurs(a->MinOccurs());
        p->SetName(a->Name());
        if (const auto n = a->Namespace()) p->SetNamespace(n);  // a null namespace stays unset
        p->SetProhibited(a->Prohibited());
        p->SetRemarks(a->Remarks());
        cls->Attributes()->AddBefore(p, a);
        cls->Attributes()->Remove(i + 1);
        return true;
    }
    return false;
}

// FlattenGroups with an explicit stack: a frame is a class and the position of its walk;
// at an element of class type the group's own walk runs first, then that position.
//
// Every class is walked again from each root that reaches it, yet a walk only changes the
// class it walks, and what it does depends only on that class and the classes it reaches.
// So a class whose walk changed nothing, and whose reached classes were all settled at that
// time, is settled: walking it again would change nothing, and it is left out (with what it
// reaches). Without this every root walks all it reaches, which is quadratic on a chain.
// A class on a cycle is never settled that way (the classes it reaches are still being
// walked), so a walk that changed nothing at all settles every class it visited.
void FlattenGroups(const Ptr<IDefClass>& root, ObjectSet& visited, ObjectSet& settled, int32_t level) {
    struct Frame {
        Ptr<IDefClass> cls;
        int32_t i;
        int32_t level;
        bool groupDone;  // the group at position i has been walked
        bool quiet;      // no position changed and every class reached is settled
    };
    if (settled.count(root.get()) || !visited.insert(root.get()).second) return;
    std::vector<Frame> stack{{root, 1, level, false, true}};
    bool changed = false;  // by any position of this walk
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.i > f.cls->Attributes()->Count()) {
            const bool quiet = f.quiet;
            if (quiet) settled.insert(f.cls.get());
            stack.pop_back();
            if (!quiet && !stack.empty()) stack.back().quiet = false;
            continue;
        }
        if (!f.groupDone) {
            f.groupDone = true;
            const auto g = ElementClass(f.cls->Attributes()->Item(f.i));
            if (g && !settled.count(g.get())) {
                if (visited.insert(g.get()).second) {
                    stack.push_back({g, 1, f.level + 1, false, true});  // f may dangle from here on
                    continue;
                }
                f.quiet = false;  // walked earlier from this root (or being walked) and not settled
            }
        }
        if (FlattenAt(f.cls, f.i, f.level)) {
            f.quiet = false;
            changed = true;
        }
        ++f.i;
        f.groupDone = false;
    }
    // A walk that changed nothing visited every class its classes reach (but the settled
    // ones): each of them would change nothing when walked again, cycles included.
    if (!changed) settled.insert(visited.begin(), visited.end());
}

struct ClassKey {
    std::string name, uri;
    bool operator==(const ClassKey&) const = default;
};
struct ClassKeyHash {
    std::size_t operator()(const ClassKey& k) const {
        return std::hash<std::string>()(k.name) * 31 + std::hash<std::string>()(k.uri);
    }
};

// Whether the members of `cls` can be rebuilt in one pass: no member object stands twice in
// the list and no member refers to `cls` itself (inlining a class into itself reads the
// members it is inserting).
bool RebuildsInOnePass(const Ptr<IDefClass>& cls) {
    ObjectSet seen;
    for (const auto& a : cls->Attributes()->Items()) {
        if (!seen.insert(a.get()).second) return false;
        if (a->AttributeType() == schema::AttributeType_ATTRIBUTE) continue;
        if (a->ClassType() == schema::ClassType_CLASS && ElementClass(a).get() == cls.get()) return false;
    }
    return true;
}

void InlineDataAttributes(const Ptr<schema::IDefClassCol>& classes, const Ptr<IDefClass>& root, ObjectSet& done) {
    std::vector<Ptr<IDefClass>> stack{root};
    while (!stack.empty()) {
        const auto cls = stack.back();
        stack.pop_back();
        if (!done.insert(cls.get()).second) continue;
        // Each inlined member is replaced in place by clones of its holder's members. In one
        // pass the new list is built aside and put in at once; inserting each clone before
        // the member and then removing the member costs a search of the list per clone.
        const bool onePass = RebuildsInOnePass(cls);
        std::vector<Ptr<IAttribute>> rebuilt;
        std::vector<Ptr<IAttribute>> inlined;
        for (int32_t i = 1; i <= cls->Attributes()->Count(); ++i) {
            const auto a = cls->Attributes()->Item(i);
            if (onePass) rebuilt.push_back(a);
            if (a->AttributeType() == schema::AttributeType_ATTRIBUTE) continue;
            if (a->ClassType() != schema::ClassType_CLASS) {
                SchemaLogging::LogWarning(
                    "Error : There should be no items in the base class that are not XXXData types - One was found in [" +
                    Uri(cls) + " : " + cls->Name().str() + "]");
                continue;
            }
            const auto d = ElementClass(a);
            const bool once =
                a->Cardinality() == schema::Cardinality_MANDATORY || a->Cardinality() == schema::Cardinality_OPTIONAL;
            if (!d || !once || d->Type() != schema::Type_SEQUENCE || d->IsElement()) continue;
            if (d->AllowText() && !cls->AllowText()) cls->SetAllowText(schema::VARIANT_TRUE);
            if (onePass) rebuilt.pop_back();
            const auto members = d->Attributes()->Items();
            for (const auto& m : members) {
                auto clone = m->Clone();
                if (m->Cardinality() == schema::Cardinality_MANDATORY &&
                    a->Cardinality() == schema::Cardinality_OPTIONAL)
                    clone->SetCardinality(schema::Cardinality_OPTIONAL);
                if (onePass) {
                    rebuilt.push_back(std::move(clone));
                } else {
                    cls->Attributes()->AddBefore(clone, a);
                    ++i;
                }
            }
            inlined.push_back(a);
        }
        if (onePass && !inlined.empty()) {
            const auto attrs = cls->Attributes();
            for (int32_t i = attrs->Count(); i >= 1; --i) attrs->Remove(i);
            for (const auto& a : rebuilt) attrs->Add(a);
        }
        for (const auto& a : inlined) {
            const auto d = ElementClass(a);
            if (!onePass) CollectionHelpers::RemoveObject(cls->Attributes(), a.get());
            const std::string uri = Uri(d);
            if (classes->Exists(d->Name(), uri)) {
                MoveLocalEnumerations(d, cls);
                // The holder itself: another class of the same name must not go in its place.
                if (!classes->Holds(d.get()) || !CollectionHelpers::RemoveObject(classes, d.get()))
                    classes->RemoveByName(d->Name(), uri);
            }
        }
        const auto& derived = cls->DerivedClasses()->Items();
        for (auto it = derived.rbegin(); it != derived.rend(); ++it) stack.push_back(Ptr<IDefClass>(*it));
    }
}

// MarkReachable with an explicit stack, children in the order of the recursive walk: base
// classes, derived classes, then the classes of class and abstract-class attributes.
void MarkReachable(const Ptr<IDefClass>& root, ObjectSet& unreached,
                   const std::unordered_set<ClassKey, ClassKeyHash>& inModel) {
    struct Frame {
        Ptr<IDefClass> cls;
        std::size_t next;  // index over bases, then derived, then attributes
    };
    if (!unreached.erase(root.get())) return;
    std::vector<Frame> stack{{root, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        const auto& bases = f.cls->BaseClasses()->Items();
        const auto& derived = f.cls->DerivedClasses()->Items();
        const auto& attrs = f.cls->Attributes()->Items();
        const std::size_t k = f.next++;
        Ptr<IDefClass> child;
        if (k < bases.size()) {
            child = Ptr<IDefClass>(bases[k]);
        } else if (k < bases.size() + derived.size()) {
            child = Ptr<IDefClass>(derived[k - bases.size()]);
        } else if (k < bases.size() + derived.size() + attrs.size()) {
            const auto& a = attrs[k - bases.size() - derived.size()];
            if (a->ClassType() != schema::ClassType_CLASS && a->ClassType() != schema::ClassType_ABSTRACT_CLASS)
                continue;
            auto* ac = a->AsClassReference();
            const auto d = ac ? ac->ClassDefinition() : nullptr;
            if (!d) continue;
            if (!inModel.count({d->Name().str(), Uri(d)})) {
                SchemaLogging::LogWarning("Warning : Failed to find the class [" + Uri(d) + ":" + d->Name().str() +
                                          "] when removing redundant classes");
                continue;
            }
            child = d;
        } else {
            stack.pop_back();
            continue;
        }
        if (child && unreached.erase(child.get())) stack.push_back({child, 0});
    }
}

// After removal no kept class may point at a class this call took out of the model.
void ReportDanglingReferences(const Ptr<schema::ISchema>& model, const ObjectSet& removed) {
    if (removed.empty()) return;
    for (const Ptr<IDefClass> c : model->Classes()->Items())
        for (const auto& a : c->Attributes()->Items()) {
            auto* ac = a->AsClassReference();
            const auto d = ac ? ac->ClassDefinition() : nullptr;
            if (d && removed.count(d.get()))
                SchemaLogging::LogWarning("Error : The attribute [" + a->Name().str() + "] in class [" + Uri(c) + ":" +
                                          c->Name().str() + "] refers to the class [" + Uri(d) + ":" +
                                          d->Name().str() + "], which compaction removed from the model");
        }
}

bool IsClassWanted(const ElementFilter& filter, const std::string& elementName, const std::string& uri) {
    return filter.empty() || filter.Contains(ElementKey(uri, elementName));
}

bool IsDataAttribute(const Ptr<IAttribute>& a) {
    const std::string n = a->Name().str();
    return n.size() >= 4 && n.compare(n.size() - 4, 4, "Data") == 0;
}

}  // namespace

void CompactClasses(const Ptr<schema::ISchema>& model, const ElementFilter& filter, int32_t level) {
    const auto classes = model->Classes();
    auto advance = [] { SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1); };
    ObjectSet removed;

    SchemaLogging::StartPercentageStage("Flatterning Unused Groups", classes->Count());
    {
        const auto snapshot = classes->Items();
        ObjectSet settled;
        for (const Ptr<IDefClass> c : snapshot) {
            ObjectSet visited;
            FlattenGroups(c, visited, settled, level);
            advance();
        }
    }

    SchemaLogging::StartPercentageStage("Remove XXXXData attributes from base classes", classes->Count());
    {
        ObjectSet done;
        const auto before = classes->Items();
        for (const Ptr<IDefClass> c : before) {
            // A holder removed by an earlier class's walk is no longer a class of the model.
            if (c->Attributes()->Count() == 1 && c->BaseClasses()->Count() == 0 &&
                c->DerivedClasses()->Count() > 0) {
                const auto a = c->Attributes()->Item(1);
                const auto d = ElementClass(a);
                if (d && a->Cardinality() == schema::Cardinality_MANDATORY && IsDataAttribute(a) &&
                    d->Type() == schema::Type_SEQUENCE)
                    InlineDataAttributes(classes, c, done);
            }
            advance();
        }
        ObjectSet now;
        for (const Ptr<IDefClass> c : classes->Items()) now.insert(c.get());
        for (const Ptr<IDefClass> c : before)
            if (!now.count(c.get())) removed.insert(c.get());
    }

    SchemaLogging::StartCounterStage("Find unreachable/unwanted classes");
    ObjectSet unreached;
    std::vector<Ptr<IDefClass>> order(classes->Items().begin(), classes->Items().end());
    std::unordered_set<ClassKey, ClassKeyHash> inModel;
    for (const auto& c : order) {
        unreached.insert(c.get());
        inModel.insert({c->Name().str(), Uri(c)});
    }
    for (const auto& c : order)
        if (IsClassWanted(filter, c->ElementName().str(), Uri(c))) {
            SchemaLogging::SetCounterPosition(SchemaLogging::GetCounterPosition() + 1);
            MarkReachable(c, unreached, inModel);
        }

    SchemaLogging::StartPercentageStage("Remove unreachable/unwanted classes", static_cast<int32_t>(unreached.size()));
    // The collection is still in the order of `order`: removed by position from the end, so
    // that neither a search nor moving later entries makes the stage quadratic.
    for (int32_t i = classes->Count(); i >= 1; --i) {
        const Ptr<IDefClass> c = classes->Item(i);
        if (unreached.count(c.get())) {
            classes->Remove(i);
            removed.insert(c.get());
            advance();
        }
    }
    ReportDanglingReferences(model, removed);
}

}  // namespace bv::parser
