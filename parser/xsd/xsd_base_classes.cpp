// Pass 1, base classes and substitution groups: which classes others derive from (each
// gets an abstract interface "I" + name), and one choice class "SubGrp" + head name per
// substitution group with a member for the head.
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/reader_support.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/xsd_misc.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;
using reader::As;
using reader::UriOf;
using reader::HoldsClass;

namespace {

void AdvanceCounter() { SchemaLogging::SetCounterPosition(SchemaLogging::GetCounterPosition() + 1); }

// One entry of the walk in FindBaseClasses. TopLevel is true for global components and the base
// types reached from them, and turns false once the walk goes through an element's type or a
// content model.
struct XsdBaseClassEntry {
    Ptr<xsd::SchemaItem> Item;
    bool TopLevel = false;
};

}  // namespace

// Works in three steps: queue the global elements, their substitution heads and the global types;
// walk what can be reached from them and mark in BaseClasses() the classes that need an interface;
// then make the interfaces. AllClasses() must already hold a class for each name that gets marked,
// since mark looks it up there and uses the result.
void XSDGlobal::FindBaseClasses(const Ptr<xsd::Schema>& schema, int32_t level) {
    std::vector<XsdBaseClassEntry> work;
    // Identity of the component: one view per component while it is held, and the work
    // list holds every item it names.
    std::unordered_set<const xsd::som::Component*> examined;
    const auto add = [&](const Ptr<xsd::SchemaItem>& item, bool top) {
        if (item) work.push_back({item, top});
    };
    const auto elements = schema->elements();
    for (int32_t i = 0; i < elements->length(); ++i) {
        const auto item = elements->item(i);
        add(item, true);
        if (item->itemType() == xsd::SOMITEM_ELEMENT)
            if (auto head = As<xsd::SchemaElement>(item)->substitutionGroup()) add(Ptr<xsd::SchemaItem>(head.get()), true);
    }
    // All seeds stand before anything the walk appends, so a component of these lists is examined
    // as top level first. Were it met through a local element first, `examined` would block the
    // later entry and its abstract or substitution marks would be lost.
    const auto types = schema->types();
    for (int32_t i = 0; i < types->length(); ++i) add(types->item(i), true);

    auto& bases = BaseClasses();
    // A global element and a complex type of one name share one class, whose item is the
    // element; the interface made for the type must be filled from the type, or it takes
    // the element's type (and that type's bases) for its own.
    std::unordered_map<const XSDSchemaItemWrapper*, Ptr<xsd::SchemaItem>> baseTypeItems;
    // The first call for a name settles it; later ones return at once. The map's key is the
    // wrapper's address, which stays good because `bases` holds the wrapper.
    const auto mark = [&](const std::string& name, const std::string& ns, const Ptr<xsd::SchemaItem>& type = nullptr) {
        if (bases.DoesClassExist(name, ns)) return;
        const auto w = AllClasses().FindByClassName(name, ns);
        bases.AddItem(w);
        if (type && type->itemType() == xsd::SOMITEM_COMPLEXTYPE) baseTypeItems.emplace(w.get(), type);
    };
    const auto process = [&](const XsdBaseClassEntry& entry) {
        const auto& x = entry.Item;
        const bool top = entry.TopLevel;
        // Stops the walk on recursive schemas, such as a type whose content holds an element of
        // that same type.
        if (!examined.insert(x->component()).second) return;
        const int32_t t = x->itemType();
        switch (t) {
        case xsd::SOMITEM_ALL:
        case xsd::SOMITEM_CHOICE:
        case xsd::SOMITEM_SEQUENCE: {
            const auto particles = As<xsd::SchemaModelGroup>(x)->particles();
            for (int32_t i = 0; i < particles->length(); ++i) add(particles->item(i), top);
            return;
        }
        case xsd::SOMITEM_ELEMENT: {
            const auto el = As<xsd::SchemaElement>(x);
            // An abstract global element gets an interface of its own name. A global member of a
            // substitution group instead needs one for the type of its head, which
            // MakeSubstitutionGroupClass later looks up. Head "shape" of named type "ShapeType"
            // marks "ShapeType"; with an unnamed complex type it marks "shape".
            if (el->isAbstract()) {
                if (top) mark(el->name(), el->namespaceURI());
            } else if (const auto head = el->substitutionGroup(); head && top) {
                const auto ht = head->type();
                const int32_t htt = ht ? ht->itemType() : 0;
                if (ht && !xsd::IsBuiltInDataType(htt) && htt != xsd::SOMITEM_ANYTYPE && htt != xsd::SOMITEM_SIMPLETYPE) {
                    if (!ht->name().empty())
                        mark(ht->name(), ht->namespaceURI(), Ptr<xsd::SchemaItem>(ht.get()));
                    else
                        mark(head->name(), head->namespaceURI());
                }
            }
            add(Ptr<xsd::SchemaItem>(el->type().get()), false);
            return;
        }
        case xsd::SOMITEM_COMPLEXTYPE: {
            const auto ct = As<xsd::SchemaComplexType>(x);
            const auto baseTypes = ct->baseTypes();
            for (int32_t i = 0; i < baseTypes->length(); ++i) {
                const auto b = baseTypes->item(i);
                // anyType is the ur-type every complex type without a base names; no class
                // stands for it.
                if (bases.DoesClassExist(b->name(), b->namespaceURI()) || b->name().empty() ||
                    xsd::IsBuiltInDataType(b->itemType()) || b->itemType() == xsd::SOMITEM_ANYTYPE)
                    continue;
                if (b->itemType() == xsd::SOMITEM_SIMPLETYPE)
                    SchemaLogging::Log(
                        "Ignoring schema element [" + b->namespaceURI() + ":" + b->name() + "] as it is a simple type",
                        level);
                else
                    mark(b->name(), b->namespaceURI(), b);
                // Queuing the base carries the walk up the chain: with C derived from B and B from
                // A, handling C marks B, and handling B marks A.
                add(b, top);
            }
            if (ct->isAbstract() && top) mark(ct->name(), ct->namespaceURI(), x);
            add(Ptr<xsd::SchemaItem>(ct->contentModel().get()), false);
            return;
        }
        default: break;
        }
        if (t == xsd::SOMITEM_ANYTYPE || t == xsd::SOMITEM_SIMPLETYPE || xsd::IsBuiltInDataType(t) ||
            t == xsd::SOMITEM_EMPTYPARTICLE)
            return;
        if (t == xsd::SOMITEM_ANY)
            SchemaLogging::LogWarning(
                "Warning : While looking at the base classes, an unknown type ID SOMITEM_ANY was found - name [" +
                x->name() + "]. It was ignored, this should not cause problems");
        else
            SchemaLogging::LogWarning("Error : While looking at the base classes, an unknown type ID [" +
                                      std::to_string(t) + "] was found - name [" + x->name() +
                                      "]. It was ignored, this may cause problems");
    };
    // The inner loop reads work.size() anew on each turn, so one pass already takes in the entries
    // it appends. The next pass finds nothing new and ends the loop, but still advances the
    // counter: ten entries move it by twenty.
    for (;;) {
        const std::size_t before = examined.size();
        for (std::size_t i = 0; i < work.size(); ++i) {
            const XsdBaseClassEntry entry = work[i];  // a copy: `work` may grow
            process(entry);
            AdvanceCounter();
        }
        if (examined.size() == before) break;
    }

    // Interfaces.
    for (const auto& w : bases) {
        const auto& cls = w->ClassDef();
        const std::string name = cls->Name().str();
        const auto ns = cls->Namespace();
        // A class already named "I" + name in that namespace is left as it is and not linked here.
        if (!AllClasses().DoesClassExist("I" + name, UriOf(cls))) {
            SchemaLogging::Log("Creating an interface for type [" + ns->SchemaAlias().str() + ":I" + name + "]", level);
            auto iw = AllClasses().Add("I" + name, "I" + name, ns, false);
            const auto& icls = iw->ClassDef();
            icls->SetIsComplexType(VARIANT_FALSE);
            // The link is kept on both sides, interface to derived class and back, each guarded
            // against a second entry.
            if (!HoldsClass(icls->DerivedClasses(), cls.get())) icls->DerivedClasses()->AddItem(cls);
            if (!HoldsClass(cls->BaseClasses(), icls.get())) cls->BaseClasses()->AddItem(icls);
            icls->SetNamespace(ns);
            icls->SetIsElement(VARIANT_TRUE);
            icls->SetIsAbstract(VARIANT_TRUE);
            // Just the frame is made here. The members still have to be filled from the schema
            // item set next, hence not processed.
            iw->SetProcessed(false);
            iw->SetSchemaItem(w->SchemaItem());
            if (const auto typeItem = baseTypeItems.find(w.get()); typeItem != baseTypeItems.end()) {
                const auto& item = w->SchemaItem();
                if (item && item->itemType() == xsd::SOMITEM_ELEMENT) {
                    const auto elementType = As<xsd::SchemaElement>(item)->type();
                    // Take a type "Order" next to an element "Order" of type "OrderType": the
                    // class item is the element, the components differ, and "IOrder" gets the
                    // type. If the element's type is "Order" itself, both lead to the same content
                    // and the element stays.
                    if (!elementType || elementType->component() != typeItem->second->component())
                        iw->SetSchemaItem(typeItem->second);
                }
            }
            w->SetRemoveIfUnused(false);
        }
        AdvanceCounter();
    }
}

// Needs the interfaces made by FindBaseClasses, so it must run after it. `visited` is shared by
// all calls, so a component reached from several places is handled once.
void XSDGlobal::FindSubstitutionGroups(const Ptr<xsd::Schema>& schema, int32_t level) {
    std::unordered_set<const xsd::som::Component*> visited;
    const auto elements = schema->elements();
    for (int32_t i = 0; i < elements->length(); ++i) {
        AddSubstitutionGroupClass(elements->item(i), visited, level);
        AdvanceCounter();
    }
    const auto types = schema->types();
    for (int32_t i = 0; i < types->length(); ++i) {
        AddSubstitutionGroupClass(types->item(i), visited, level);
        AdvanceCounter();
    }
}

void XSDGlobal::AddSubstitutionGroupClass(const Ptr<xsd::SchemaItem>& start,
                                          std::unordered_set<const xsd::som::Component*>& visited, int32_t level) {
    // Depth first in document order with a stack: element -> its type's particles -> ...
    // may run as long as the schema's chain of local elements.
    std::vector<Ptr<xsd::SchemaItem>> stack{start};
    while (!stack.empty()) {
        const Ptr<xsd::SchemaItem> x = std::move(stack.back());
        stack.pop_back();
        if (!x || !visited.insert(x->component()).second) continue;
        if (x->itemType() != xsd::SOMITEM_ELEMENT) continue;
        const auto el = As<xsd::SchemaElement>(x);
        const auto head = el->substitutionGroup();
        // Many members may name one head. The first one met makes the class and registers the head
        // in SubstitutionHeads(), and the others find it there.
        if (head && !SubstitutionHeads().DoesClassExist(head->name(), head->namespaceURI()))
            MakeSubstitutionGroupClass(head, level);
        const auto type = el->type();
        if (type && type->itemType() == xsd::SOMITEM_COMPLEXTYPE) {
            const auto model = static_cast<const xsd::SchemaComplexType*>(type.get())->contentModel();
            if (model && model->itemType() != xsd::SOMITEM_ANY && model->itemType() != xsd::SOMITEM_EMPTYPARTICLE) {
                const auto particles = static_cast<const xsd::SchemaModelGroup*>(model.get())->particles();
                // Pushed from last to first, so the first particle is popped first: a, b, c go in
                // as c, b, a and come out in schema order. The classes are made in that order too.
                for (int32_t i = particles->length() - 1; i >= 0; --i) stack.push_back(particles->item(i));
            }
        }
    }
}

// Makes the choice class for one head and gives it one member, whose kind depends on the head's
// type: a wildcard for anyType, a class reference for other complex types, a string value for the
// rest. The caller must have checked that the head is not registered yet.
void XSDGlobal::MakeSubstitutionGroupClass(const Ptr<xsd::SchemaElement>& head, int32_t level) {
    const std::string name = "SubGrp" + head->name();
    SchemaLogging::Log("Found Substitution Group Base  [" + head->namespaceURI() + ":" + head->name() +
                           "] Creating class [" + name + "] to represent it",
                       level);
    const auto ns = GetNamespace(head->namespaceURI());
    const auto s = AllClasses().Add(name, name, ns, false);
    const auto hw = AllClasses().FindByClassName(head->name(), ns ? ns->SchemaNamespace().str() : std::string());
    SubstitutionHeads().AddItem(hw);
    const auto& sc = s->ClassDef();
    sc->SetAllowAnyAttribute(VARIANT_FALSE);
    sc->SetAllowText(VARIANT_FALSE);
    sc->SetAnyAttributeNamespace("");
    sc->SetIsAbstract(VARIANT_FALSE);
    sc->SetIsElement(VARIANT_FALSE);
    sc->SetType(Type_CHOICE);
    s->SetRemoveIfUnused(false);
    // Unlike the interfaces, this class has its content when this method returns, so it counts as
    // processed.
    s->SetProcessed(true);

    const auto& hcls = hw->ClassDef();
    const std::string memberName = hcls->Name().str();
    const std::string where = "] to class [" + UriOf(sc) + ":" + name + "]";
    const auto ht = head->type();
    // A head without a type has 0 here and ends in the last branch, as a string with no whitespace
    // rule set.
    const int32_t htt = ht ? ht->itemType() : 0;
    Ptr<IAttribute> member;
    if (htt == xsd::SOMITEM_ANYTYPE) {
        auto any = com::MakePtr<CAttributeAny>();
        std::string restriction = "##any";
        const auto model = static_cast<const xsd::SchemaComplexType*>(ht.get())->contentModel();
        if (model && model->itemType() == xsd::SOMITEM_ANY) {
            const auto nss = static_cast<const xsd::SchemaAny*>(model.get())->namespaces();
            if (nss->length() > 0) restriction = XsdMisc::JoinStringCollection(nss);
        }
        any->SetNamespaceRestriction(restriction);
        SchemaLogging::Log("Adding Any Element [" + memberName + where, level);
        member = any;
    } else if (ht && !xsd::IsBuiltInDataType(htt) && htt != xsd::SOMITEM_SIMPLETYPE) {
        auto ref = com::MakePtr<CAttributeClass>();
        // Must choose the name as the marks in FindBaseClasses do: "IShapeType" for a head of that
        // named type, "Ishape" for head "shape" with an unnamed one. The result is used at once,
        // so the interface has to exist.
        const auto def = ht->name().empty() ? AllClasses().FindByClassName("I" + head->name(), head->namespaceURI())
                                            : AllClasses().FindByClassName("I" + ht->name(), ht->namespaceURI());
        ref->SetClassDefinition(def->ClassDef());
        SchemaLogging::Log("Adding Class Element [" + memberName + "] type [" + UriOf(def->ClassDef()) + ":" +
                               def->ClassDef()->Name().str() + "]to class [" + UriOf(sc) + ":" + name + "]",
                           level);
        member = ref;
    } else {
        auto prim = com::MakePtr<CAttributePrimitive>();
        prim->SetDataType(DataType_string);
        if (ht) prim->SetWhitespace(MsXmlToBvWhitespace(ht));
        SchemaLogging::Log("Adding DataType Element [" + memberName + where, level);
        member = prim;
    }
    member->SetAttributeType(AttributeType_ELEMENT);
    // One option of a choice may be absent, so the member is 0..1 whatever the head's type.
    member->SetCardinality(Cardinality_OPTIONAL);
    member->SetMinOccurs("0");
    member->SetMaxOccurs("1");
    member->SetName(memberName);
    member->SetNamespace(hcls->Namespace());
    sc->Attributes()->Add(member);
}

}  // namespace bv::parser
