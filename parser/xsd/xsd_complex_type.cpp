// Pass 2: one model class filled from one complex type. The class takes the members of its
// base classes, and either holds the type's own attributes and content directly or, for a
// type that others derive from, refers to a base-aggregate class N + "_Type" that holds them.
#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/reader_support.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/xsd_misc.h"
#include "parser/xsd/xsd_namespace_helper.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_enum.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;
using reader::As;
using reader::UriOf;
using reader::HoldsClass;

namespace {

// Compares component() and not the pointers, so two SchemaItem objects count as one item when they
// stand for the same component. A null on either side gives false, even when both are null.
bool SameItem(const xsd::SchemaItem* a, const xsd::SchemaItem* b) {
    return a && b && a->component() == b->component();
}

// The three model-group kinds. ParticlesOf relies on this test before it casts to
// SchemaModelGroup, and ProcessContentModel uses it to tell nested groups from other particles.
bool IsGroup(int32_t t) { return t == xsd::SOMITEM_ALL || t == xsd::SOMITEM_CHOICE || t == xsd::SOMITEM_SEQUENCE; }

// The particles of a content model; none for a wildcard or the empty particle.
Ptr<xsd::SchemaItemCollection> ParticlesOf(const Ptr<xsd::SchemaParticle>& m) {
    // The cast below is valid only for a group, so a null model and all other kinds leave here
    // with nullptr. Length() turns that into 0, which lets callers loop without a test of their
    // own.
    if (!m || !IsGroup(m->itemType())) return nullptr;
    return static_cast<const xsd::SchemaModelGroup*>(m.get())->particles();
}

int32_t Length(const Ptr<xsd::SchemaItemCollection>& c) { return c ? c->length() : 0; }

}  // namespace

// Fills w's class from t in five steps: choose the type to read, take over the base classes, test
// for a split, then either fill directly or hand the content to an aggregate class. The split path
// calls this method again for the aggregate, whose name is kept from splitting on the type's own
// name. t is taken by value because step 1 may replace it.
void XSDGlobal::ProcessComplexType(const Ptr<XSDSchemaItemWrapper>& w, Ptr<xsd::SchemaComplexType> t, int32_t level) {
    const auto& c = w->ClassDef();
    const std::string cUri = UriOf(c);
    auto& all = AllClasses();
    auto& bases = BaseClasses();

    // 1. A type whose single base is the base class this wrapper stands for is read as that base.
    {
        // Example: t derives only from complex type B, B is listed in BaseClasses(), and the
        // entry's schema item is the same component as w's. Then t becomes B, and all later steps
        // read B's attributes and content instead of those of the derived type.
        const auto bt = t->baseTypes();
        if (bt->length() == 1) {
            const auto b = bt->item(0);
            if (bases.DoesClassExist(b->name(), b->namespaceURI()) &&
                SameItem(bases.FindByClassName(b->name(), b->namespaceURI())->SchemaItem().get(),
                         w->SchemaItem().get()) &&
                b->itemType() == xsd::SOMITEM_COMPLEXTYPE)
                t = As<xsd::SchemaComplexType>(b);
        }
    }

    // Recorded after step 1, so the pair holds the type that is really read. Wrappers that hold
    // base data are left out, as they also are from step 2.
    if (!w->HoldsBaseClassTypeData()) filledFromType_.emplace_back(c, t);

    // 2. Members and interfaces of the base classes.
    if (!w->HoldsBaseClassTypeData()) {
        const auto bt = t->baseTypes();
        for (int32_t i = 0; i < bt->length(); ++i) {
            const auto b = bt->item(i);
            const int32_t bty = b->itemType();
            if (bty == xsd::SOMITEM_COMPLEXTYPE) {
                // A complex base is looked up in BaseClasses() and the result is used at once, so
                // the base must be registered there before a type derived from it is processed.
                const auto bw = bases.FindByClassName(b->name(), b->namespaceURI());
                // The base has to be processed before its members are copied below; otherwise the
                // loop could run over a member list that is not filled yet.
                ProcessClass(bw, level + 1);
                const auto from = bw->ClassDef()->Attributes();
                const auto to = c->Attributes();
                // Each member is cloned, so later changes to this class's copy are made on a
                // separate object. Model collections count from 1, unlike the schema collections
                // in this method, which count from 0.
                for (int32_t a = 1; a <= from->Count(); ++a) to->Add(from->Item(a)->Clone());
                // The interface of base B is the class "I" + B. The link is made in both
                // directions, c to its base class and the interface to its derived class, and
                // HoldsClass keeps either list from getting a second entry.
                if (all.DoesClassExist("I" + b->name(), b->namespaceURI())) {
                    const auto iface = all.FindByClassName("I" + b->name(), b->namespaceURI())->ClassDef();
                    if (!iface->DerivedClasses()->Exists(c->Name(), cUri)) {
                        // A named type that supports an interface must keep its own class, even if
                        // no member refers to it. An unnamed type has no class to look up by name,
                        // hence the test.
                        if (!t->name().empty()) all.FindByClassName(t->name(), t->namespaceURI())->SetRemoveIfUnused(false);
                        if (!HoldsClass(c->BaseClasses(), iface.get())) c->BaseClasses()->AddItem(iface);
                        if (!HoldsClass(iface->DerivedClasses(), c.get())) iface->DerivedClasses()->AddItem(c);
                    }
                }
            } else if (xsd::IsBuiltInDataType(bty) || bty == xsd::SOMITEM_SIMPLETYPE) {
            } else if (bty == xsd::SOMITEM_ANYTYPE) {
                // Built-in and simple bases pass silently through the empty branch above, since
                // they bring no members or interface. anyType and unknown kinds are also ignored,
                // but leave a warning.
                SchemaLogging::LogWarning("Info : Processing a ComplexType; Ignoring base class type SOMITEM_ANYTYPE [" +
                                          b->namespaceURI() + ":" + b->name() + "] for complex type [" + t->name() +
                                          "]");
            } else {
                SchemaLogging::LogWarning("Info : Processing a ComplexType; Ignoring base class type " +
                                          std::to_string(bty) + " [" + b->namespaceURI() + ":" + b->name() +
                                          "] for complex type [" + t->name() + "]");
            }
        }
        // Walks the base classes linked so far and processes each one before the split test, which
        // counts this same list.
        const auto cb = c->BaseClasses();
        for (int32_t i = 1; i <= cb->Count(); ++i) {
            const auto b = cb->Item(i);
            ProcessClass(all.FindByClassName(b->Name().str(), UriOf(b)), level);
        }
    }

    // 3. Split test.
    const bool split = !t->name().empty() &&
                       ((c->Name().str() != t->name() + "_Type" && bases.DoesClassExist(t->name(), t->namespaceURI())) ||
                        c->BaseClasses()->Count() > 0 || c->IsAbstract() || bases.DoesClassExist(c->Name().str(), cUri));
    // Mixed and text-only content both admit character data. The value is worked out before the
    // branch because the direct fill and the split path both set it on their class.
    const bool text = t->contentType() == xsd::SCHEMACONTENTTYPE_MIXED || t->contentType() == xsd::SCHEMACONTENTTYPE_TEXTONLY;
    if (!split) {
        // 4. Direct fill.
        const auto owner = XsdMisc::FindAnyAttributeOwner(Ptr<xsd::SchemaItem>(t.get()));
        if (!owner) {
            c->SetAllowAnyAttribute(VARIANT_FALSE);
        } else {
            c->SetAllowAnyAttribute(VARIANT_TRUE);
            Ptr<xsd::SchemaAny> any;
            if (owner->itemType() == xsd::SOMITEM_ATTRIBUTEGROUP)
                any = static_cast<const xsd::SchemaAttributeGroup*>(owner.get())->anyAttribute();
            else
                any = static_cast<const xsd::SchemaComplexType*>(owner.get())->anyAttribute();
            // A namespace list is stored only when the wildcard names at least one namespace;
            // otherwise the class keeps the value it had.
            if (any && any->namespaces()->length() >= 1)
                c->SetAnyAttributeNamespace(XsdMisc::JoinStringCollection(any->namespaces()));
        }
        c->SetAllowText(text ? VARIANT_TRUE : VARIANT_FALSE);
        const auto m = t->contentModel();
        // The class takes its sequence, choice or all kind from the top particle. A type without a
        // content model leaves the kind as it was. This must come before ProcessContentModel,
        // which tests for a choice and may change the kind.
        if (m) c->SetType(Schema_Helpers::ContentModelType(m->itemType()));
        int32_t inherited = 0;
        const auto bt = t->baseTypes();
        // attributes() also counts what the bases contribute, so their share is added up here and
        // cut from the end of the list. A complex base counts with its number of attributes,
        // another base that does not derive from a built-in type counts as 1.
        if (bt->length() > 0 && !MSXML_Helpers::DerivesFromBuiltInType(t)) {
            for (int32_t i = 0; i < bt->length(); ++i) {
                const auto b = As<xsd::SchemaType>(bt->item(i));
                if (MSXML_Helpers::DerivesFromBuiltInType(b)) continue;
                inherited += b->itemType() == xsd::SOMITEM_COMPLEXTYPE
                                 ? static_cast<const xsd::SchemaComplexType*>(b.get())->attributes()->length()
                                 : 1;
            }
        }
        const auto attrs = t->attributes();
        // Example: 5 attributes, 3 of them counted for the base, gives 5 - 3 = 2, so items 0 and 1
        // are read. If the inherited count is as large as the list or larger, the loop does not
        // run.
        for (int32_t i = 0; i < attrs->length() - inherited; ++i)
            ProcessComplexTypeAttribute(w, t, As<xsd::SchemaAttribute>(attrs->item(i)), level);
        ProcessContentModel(w, t, level);
        return;
    }

    // 5. Split into a base-aggregate class.
    const std::string n = t->name();
    // The aggregate is made once per named type and namespace. A further class split on the same
    // type finds it here and only adds its own member that refers to it.
    if (!all.DoesClassExist(n + "_Type", t->namespaceURI())) {
        const auto aw = all.Add(n + "_Type", n + "_Type", GetNamespace(t->namespaceURI()), true);
        const auto& ac = aw->ClassDef();
        ac->SetIsComplexType(VARIANT_FALSE);
        ac->SetIsAbstract(VARIANT_FALSE);
        ac->SetIsElement(VARIANT_FALSE);
        ac->SetIsBaseAggregate(VARIANT_TRUE);
        // The schema item must be set before the nested call, because step 1 of that call compares
        // it with the base type's item.
        aw->SetSchemaItem(Ptr<xsd::SchemaItem>(t.get()));
        aw->SetProcessed(false);
        aw->SetRemoveIfUnused(false);
        // The nested call puts the attributes, the wildcard and the content model on the
        // aggregate. The processed flag is set only afterwards, when the class has been filled.
        ProcessComplexType(aw, t, level);
        aw->SetProcessed(true);
    }
    // The one member that stands for all the type's own content. It points to the aggregate, which
    // exists by now whether it was made above or by an earlier call.
    auto d = com::MakePtr<CAttributeClass>();
    d->SetAttributeType(AttributeType_ELEMENT);
    d->SetClassDefinition(all.FindByClassName(n + "_Type", t->namespaceURI())->ClassDef());
    d->SetDescription("Holds all the information contained within the element");
    // Step 2 may already have copied base members into c, so the name is made unique against the
    // members present.
    d->SetName(MakeUniqueAttributeName(c->Attributes(), n, "Data"));
    const auto m = t->contentModel();
    // The member takes over the occurrence of the content model, and a type without one counts as
    // exactly one.
    const int64_t maxO = m ? m->maxOccurs() : 1;
    const int64_t minO = m ? m->minOccurs() : 1;
    d->SetMaxOccurs(std::to_string(maxO));
    d->SetMinOccurs(std::to_string(minO));
    // maxOccurs -1 means unbounded. Thus 0..-1 and 1..5 give a collection, 1..1 mandatory and 0..1
    // optional. The collection test comes first, so a minimum of 0 does not make a repeated member
    // merely optional.
    if (maxO == -1 || maxO > 1)
        d->SetCardinality(Cardinality_COLLECTION);
    else if (minO == 1 && maxO == 1)
        d->SetCardinality(Cardinality_MANDATORY);
    else if (minO == 0)
        d->SetCardinality(Cardinality_OPTIONAL);
    else
        SchemaLogging::LogWarning("Error : Logic Error 25, incosistent Cardinality in attribute [" + d->Name().str() +
                                  "] in class [" + cUri + ":" + c->Name().str() + "]");
    d->SetNamespace(c->Namespace());
    d->SetRemarks(
        "Because this is a base type, all the objects in it must be contained within a second class. "
        "This means all classes supporting this interface can expose use the same interface regardless of how they "
        "are extended.");
    c->Attributes()->Add(d);
    // This class holds just members side by side. Whether the content is a choice or an all is
    // kept on the aggregate, so it cannot clash with the members taken from base classes.
    c->SetType(Type_SEQUENCE);
    // The wildcard was already recorded on the aggregate by the direct fill, so it is switched off
    // here and its namespace list cleared.
    c->SetAllowAnyAttribute(VARIANT_FALSE);
    c->SetAllowText(text ? VARIANT_TRUE : VARIANT_FALSE);
    c->SetAnyAttributeNamespace("");
    c->SetDescription("");
    c->SetRemarks(
        "This class exists to provide a base into which other interfaces can be placed, "
        "this is nessarsy because each class is either a sequence, choice or all. "
        "Without this class classes deriving from this, may contain elements that are part of a "
        "sequence and a choice, this would break the library.");
    // Applies when the class has another name than its type, for example class Invoice read from
    // type Order. Invoice then takes the base classes of Order as well. Abstract classes are left
    // out.
    if (t->name() != c->Name().str() && !c->IsAbstract()) {
        const auto tw = all.FindByClassName(t->name(), t->namespaceURI());
        // The type's class must be processed first, because that is the step which links its base
        // classes, the list read below.
        ProcessClass(tw, level);
        tw->SetProcessed(true);
        const auto tb = tw->ClassDef()->BaseClasses();
        for (int32_t i = 1; i <= tb->Count(); ++i) {
            const auto b = tb->Item(i);
            // Both directions are tested separately, so a link that exists on one side only is
            // completed without a duplicate on the other.
            if (!HoldsClass(c->BaseClasses(), b.get())) c->BaseClasses()->AddItem(b);
            if (!HoldsClass(b->DerivedClasses(), c.get())) b->DerivedClasses()->AddItem(c);
        }
    }
}

// Turns one schema attribute into one member: an enum member if its type lists values, otherwise a
// primitive member. The caller has already cut off the trailing inherited attributes; the scope
// test below catches others that belong to a base.
void XSDGlobal::ProcessComplexTypeAttribute(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaComplexType>& t,
                                            const Ptr<xsd::SchemaAttribute>& a, int32_t level) {
    const auto& c = w->ClassDef();
    const std::string cUri = UriOf(c);
    // An attribute declared within a named type that t derives from belongs to that base, so it is
    // not added again here. An attribute with no scope, or with an unnamed one, is kept.
    if (const auto scope = a->scope(); scope && !scope->name().empty() && XsdTools::IsDerivedFromType(t, scope->name())) {
        SchemaLogging::Log("Skipping Attribute " + a->name() + " in class " + c->Name().str(), level);
        return;
    }
    const auto type = a->type();
    // Required becomes 1..1 and everything else 0..1. Prohibited would also land in the optional
    // branch, so both callers test for it before they call this.
    const auto setUse = [&](const Ptr<IAttribute>& m) {
        if (a->use() == xsd::SCHEMAUSE_REQUIRED) {
            m->SetCardinality(Cardinality_MANDATORY);
            m->SetMinOccurs("1");
            m->SetMaxOccurs("1");
        } else {
            m->SetCardinality(Cardinality_OPTIONAL);
            m->SetMinOccurs("0");
            m->SetMaxOccurs("1");
        }
    };
    // A null type fails this test and goes on to the primitive branch, which has its own checks
    // for it.
    if (type && type->enumeration()->length() > 0) {
        auto m = com::MakePtr<CAttributeEnum>();
        c->Attributes()->Add(m);
        m->SetAttributeType(AttributeType_ATTRIBUTE);
        m->SetName(a->name());
        if (a->use() == xsd::SCHEMAUSE_PROHIBITED)
            m->SetProhibited(VARIANT_TRUE);
        else
            setUse(m);
        m->SetDefaultValue(a->defaultValue());
        // A definition is looked for from wide to narrow: a global one under the type's name, a
        // global one under the key k and u, one already in this class, and only then is a new one
        // created.
        if (!type->name().empty() && GlobalEnumerationExists(type->name(), type->namespaceURI())) {
            m->SetEnumDefinition(FindGlobalEnumeration(type->name(), type->namespaceURI()));
        } else {
            // k and u form the lookup key. They start as the type's name and namespace; an unnamed
            // type has no usable name, so the attribute's name and namespace take over.
            std::string k = type->name(), u = type->namespaceURI();
            if (k.empty()) {
                k = a->name();
                u = a->namespaceURI();
                if (!a->isReference()) {
                    // An attribute without a namespace is searched for in the schema of the
                    // model's default namespace. Only this lookup uses the default; the key's
                    // namespace u stays empty.
                    const std::string uri =
                        a->namespaceURI().empty() ? model_->Namespaces()->Default()->SchemaNamespace().str()
                                                  : a->namespaceURI();
                    bool found = false;
                    if (const auto schema = cache_ ? cache_->getSchema(uri) : nullptr) {
                        const auto groups = schema->attributeGroups();
                        for (int32_t g = 0; g < groups->length() && !found; ++g) {
                            const auto group = As<xsd::SchemaAttributeGroup>(groups->item(g));
                            const auto ga = group->attributes();
                            for (int32_t i = 0; i < ga->length(); ++i)
                                if (ga->item(i)->component() == a->component()) {
                                    k = group->name() + "_" + a->name();
                                    found = true;
                                    break;
                                }
                        }
                    }
                }
            }
            Ptr<IDefEnum> e;
            if (GlobalEnumerationExists(k, u))
                e = FindGlobalEnumeration(k, u);
            else if (!(e = FindEnumerationInClass(k, u, c)))
                e = CreateEnumeration(c->LocalEnumerations(), type, c, a->name(), a->namespaceURI(), level);
            if (e) m->SetEnumDefinition(e);
        }
        m->SetNamespace(GetNamespace(a->namespaceURI()));
        return;
    }
    auto m = com::MakePtr<CAttributePrimitive>();
    c->Attributes()->Add(m);
    m->SetAttributeType(AttributeType_ATTRIBUTE);
    m->SetName(a->name());
    if (a->use() == xsd::SCHEMAUSE_PROHIBITED) {
        // A prohibited attribute stays in the class as a marked member, without cardinality, data
        // type or facets.
        m->SetProhibited(VARIANT_TRUE);
    } else if (type) {
        setUse(m);
        const int32_t variety = type->variety();
        if (variety == xsd::SCHEMATYPEVARIETY_UNION || variety == xsd::SCHEMATYPEVARIETY_LIST) {
            SchemaLogging::LogWarning("Unsupported : The attribute [" + a->name() + "] in class [" + cUri + ":" +
                                      c->Name().str() +
                                      "] is represented by a union in the schema. Unions are not fully supported, "
                                      "and are treated as strings.");
            // A union or list has no single base type to map, so it becomes a string and its
            // facets are not copied.
            m->SetDataType(DataType_string);
        } else if (variety == xsd::SCHEMATYPEVARIETY_ATOMIC) {
            // The data type comes from the end of the derivation chain, whereas the limits and the
            // pattern come from the attribute's own type. MapXsdDataType is thus given the root
            // type's name, not a user-defined one.
            m->SetDataType(MapXsdDataType(MSXML_Helpers::UltimateBaseType(type)->name()));
            m->SetDefaultValue(a->defaultValue());
            m->SetMaxLength(static_cast<int32_t>(type->maxLength()));
            m->SetMinLength(static_cast<int32_t>(type->minLength()));
            m->SetLength(static_cast<int32_t>(type->length()));
            m->SetMinExclusive(type->minExclusive());
            m->SetMaxExclusive(type->maxExclusive());
            m->SetMinInclusive(type->minInclusive());
            m->SetMaxInclusive(type->maxInclusive());
            m->SetPattern(XsdMisc::FirstString(type->patterns()));
        } else {
            SchemaLogging::LogWarning(
                "Error : While processing a ComplexType, an unknown attribute type variety was found [" +
                std::to_string(variety) + "] [" + a->name() + "] in class [" + cUri + ":" + c->Name().str() + "]");
        }
        // Must follow the default value set above, because a fixed value replaces it. The member
        // is also made read-only, as no other value is allowed.
        if (!a->fixedValue().empty()) {
            m->SetDefaultValue(a->fixedValue());
            m->SetReadOnly(VARIANT_TRUE);
        }
    }
    if (type) m->SetWhitespace(MsXmlToBvWhitespace(type));
    m->SetNamespace(GetNamespace(a->namespaceURI()));
}

// Adds the members for t's content model to w's class. Without a real base type, the model is
// either read in place or wrapped in a group class. With one, the particles that came from the
// bases are skipped and only the rest is read.
void XSDGlobal::ProcessContentModel(const Ptr<XSDSchemaItemWrapper>& w, const Ptr<xsd::SchemaComplexType>& t,
                                    int32_t level) {
    const auto& c = w->ClassDef();
    const std::string cUri = UriOf(c);
    const auto m = t->contentModel();
    if (!m) return;
    const auto particles = ParticlesOf(m);
    const int32_t count = Length(particles);
    // 7.1
    bool allOptional = false;
    // An optional model can still be read in place if each particle is optional too, because
    // leaving out the group then equals leaving out its members. With a at 0..1 and b at 0..1 it
    // is inlined; with b at 1..1 it needs a group class. A wildcard particle rules it out, and an
    // empty group passes.
    if (m->minOccurs() == 0 && m->maxOccurs() == 1) {
        allOptional = true;
        for (int32_t i = 0; i < count && allOptional; ++i) {
            const auto p = particles->item(i);
            const int32_t pt = p->itemType();
            if (IsGroup(pt) || pt == xsd::SOMITEM_ELEMENT) {
                if (static_cast<const xsd::SchemaParticle*>(p.get())->minOccurs() != 0) allOptional = false;
            } else {
                allOptional = false;
            }
        }
    }
    const auto bt = t->baseTypes();
    if (bt->length() == 0 || MSXML_Helpers::DerivesFromBuiltInType(t)) {
        if ((m->minOccurs() == 1 && m->maxOccurs() == 1) || allOptional) {
            if (IsGroup(m->itemType()) || m->itemType() == xsd::SOMITEM_EMPTYPARTICLE || m->itemType() == xsd::SOMITEM_ANY)
                ProcessModelGroup(w, As<xsd::SchemaModelGroup>(Ptr<xsd::SchemaItem>(m.get())), level);
            return;
        }
        // The model repeats, or is optional with required parts, and the members' own
        // cardinalities cannot express that. Its content therefore goes to a separate class that
        // one member refers to.
        Ptr<IDefClass> g = FindLocalClass("Group", c);
        if (!g) {
            const auto gw = AllClasses().Add(c->Name().str() + "_Group", c->Name().str() + "_Group", c->Namespace(), false);
            g = gw->ClassDef();
            g->SetAllowAnyAttribute(VARIANT_FALSE);
            g->SetAllowText(VARIANT_FALSE);
            g->SetIsAbstract(VARIANT_FALSE);
            g->SetIsElement(VARIANT_FALSE);
            gw->SetRemoveIfUnused(true);
            g->SetNamespace(c->Namespace());
            // The group itself is the schema item, so the new class can later be filled from it.
            // The entry in groupClasses_ lets ProcessElement find this class when it meets the
            // same group.
            gw->SetSchemaItem(Ptr<xsd::SchemaItem>(m.get()));
            groupClasses_[m->component()] = gw;
        }
        auto member = com::MakePtr<CAttributeClass>();
        c->Attributes()->Add(member);
        member->SetAttributeType(AttributeType_ELEMENT);
        member->SetName(g->Name());
        // 1..1 has already returned above, so a regular model is either repeated or optional here.
        if (m->maxOccurs() == -1 || m->maxOccurs() > 1)
            member->SetCardinality(Cardinality_COLLECTION);
        else if (m->minOccurs() == 0)
            member->SetCardinality(Cardinality_OPTIONAL);
        else
            SchemaLogging::LogWarning("Error : Logic Error 15, incosistent Cardinality in attribute [" +
                                      member->Name().str() + "] in class [" + cUri + ":" + c->Name().str() + "]");
        // A choice with an optional branch can be met by nothing at all. Example: a choice at
        // 1..-1 with one branch at 0..1 is stored with minimum 0, while its cardinality stays a
        // collection.
        const bool choiceOptional =
            m->itemType() == xsd::SOMITEM_CHOICE &&
            AreAnyElementsOptional(As<xsd::SchemaModelGroup>(Ptr<xsd::SchemaItem>(m.get())));
        member->SetMinOccurs(choiceOptional ? std::string("0") : std::to_string(m->minOccurs()));
        member->SetMaxOccurs(std::to_string(m->maxOccurs()));
        member->SetDefaultValue("");
        member->SetClassDefinition(g);
        member->SetNamespace(GetNamespace(t->namespaceURI()));
        c->SetType(Type_SEQUENCE);
        return;
    }
    // 7.3: the leading particles that belong to the base types.
    int32_t s = 0;
    const int32_t derivedBy = t->derivedBy();
    // For an extension, s counts the leading particles that come from the bases. If the type
    // shares the base's model, all its particles are skipped. If the base's model is nested as one
    // particle at s, as in (base, d, e), s grows by 1 and d and e are read. Otherwise the base's 3
    // particles, say, are taken as listed in place and s grows by 3.
    if (derivedBy == xsd::SCHEMADERIVATION_EXTENSION) {
        for (int32_t i = 0; i < bt->length(); ++i) {
            const auto b = As<xsd::SchemaType>(bt->item(i));
            if (MSXML_Helpers::DerivesFromBuiltInType(b)) continue;
            if (b->itemType() != xsd::SOMITEM_COMPLEXTYPE) {
                ++s;
                continue;
            }
            const auto bm = static_cast<const xsd::SchemaComplexType*>(b.get())->contentModel();
            if (SameItem(bm.get(), m.get()))
                s += Length(ParticlesOf(bm));
            else if (s < count && SameItem(particles->item(s).get(), bm.get()))
                s += 1;
            else
                s += Length(ParticlesOf(bm));
        }
    } else if (derivedBy == xsd::SCHEMADERIVATION_RESTRICTION) {
        const auto attrs = t->attributes();
        // Keys join class name and member name without a separator: namespace u, class Order and
        // attribute note give u:Ordernote. Code that looks up either set must build the key in the
        // same way.
        const std::string prefix = cUri + ":" + c->Name().str();
        for (int32_t i = 0; i < attrs->length(); ++i) {
            const auto a = As<xsd::SchemaAttribute>(attrs->item(i));
            const auto at = a->type();
            if ((!at || at->enumeration()->length() == 0) && a->use() == xsd::SCHEMAUSE_PROHIBITED)
                prohibitedAttributes_.insert(prefix + a->name());
        }
        for (int32_t i = 0; i < bt->length(); ++i) {
            const auto b = As<xsd::SchemaType>(bt->item(i));
            if (MSXML_Helpers::DerivesFromBuiltInType(b) || b->itemType() != xsd::SOMITEM_COMPLEXTYPE) continue;
            const auto bm = static_cast<const xsd::SchemaComplexType*>(b.get())->contentModel();
            // With the same model as the base no element was dropped. Otherwise each direct
            // element of the base that the restricted model does not name is recorded; elements
            // inside nested groups are not compared. If the model has no particles, all of the
            // base's direct elements are recorded.
            if (SameItem(bm.get(), m.get())) continue;
            const auto bp = ParticlesOf(bm);
            for (int32_t j = 0; j < Length(bp); ++j) {
                const auto p = bp->item(j);
                if (p->itemType() != xsd::SOMITEM_ELEMENT) continue;
                if (particles && MSXML_Helpers::ContainsItemNamed(particles, p->name())) continue;
                removedElements_.insert(prefix + p->name());
            }
        }
        // A restriction adds no content of its own, so the loop below reads nothing. What it takes
        // away is held in the two sets.
        s = count;
    } else {
        // s stays 0 here, so after the warning all particles are read as the type's own.
        SchemaLogging::LogWarning("Error : The class [" + cUri + ":" + c->Name().str() +
                                  "] is dervied by an unknown mechanisum [" + std::to_string(derivedBy) + "]");
    }
    // One counter for the whole class, passed by reference: ProcessElement raises it for each
    // nested group, which keeps the group names apart.
    int32_t groupCount = 0;
    for (int32_t i = s; i < count; ++i) {
        auto p = particles->item(i);
        ProcessElement(w, p, groupCount, !w->HoldsBaseClassTypeData(), level);
    }
    // A choice without child elements is turned into a sequence first. In a real choice only one
    // branch need appear, so its elements are then made optional.
    if (c->Type() == Type_CHOICE && Schema_Helpers::CountChildElements(c) == 0) c->SetType(Type_SEQUENCE);
    if (c->Type() == Type_CHOICE) MakeElementsOptional(c);
}

}  // namespace bv::parser
