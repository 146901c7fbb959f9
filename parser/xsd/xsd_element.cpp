// Pass 2: one particle of a class's content becomes one member of the class. Classes the
// member needs (local types, referenced elements, nested groups) are made here and left
// unfilled: the pass-2 driver fills them in a later walk, so nesting costs no recursion.
#include "parser/naming/duplicate_suffix.h"
#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/reader_support.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_global.h"
#include "parser/xsd/xsd_misc.h"
#include "platform/com/com_error.h"
#include "platform/xsd/som_constants.h"
#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_enum.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;
using reader::As;
using reader::UriOf;

namespace {

// Rule A: collection, else optional, else mandatory.
void SetOccurrence(const Ptr<IAttribute>& m, const xsd::SchemaParticle& p) {
    // -1 is unbounded. Examples: 0..-1 gives a collection, 0..1 optional, 1..1 mandatory. The
    // numbers are stored as text beside the cardinality, so the minimum of a collection is not
    // lost.
    const int64_t maxO = p.maxOccurs(), minO = p.minOccurs();
    m->SetCardinality(maxO == -1 || maxO > 1 ? Cardinality_COLLECTION
                                             : (minO == 0 ? Cardinality_OPTIONAL : Cardinality_MANDATORY));
    m->SetMinOccurs(std::to_string(minO));
    m->SetMaxOccurs(std::to_string(maxO));
}

}  // namespace

// Sorts the particle by kind: a nested group, a wildcard, or an element. Elements then pass tests
// E1 to E6, and the first match returns, so the order of the tests decides which member is made.
// nGroupCount is shared by all particles of the class and changes only for groups.
void XSDGlobal::ProcessElement(const Ptr<XSDSchemaItemWrapper>& w, Ptr<xsd::SchemaItem>& particle,
                               int32_t& nGroupCount, bool bTypeHolder, int32_t level) {
    const auto& owner = w->ClassDef();
    const std::string ownerUri = UriOf(owner);
    const std::string ownerName = owner->Name().str();
    auto& all = AllClasses();
    const int32_t pt = particle->itemType();

    if (pt == xsd::SOMITEM_SEQUENCE || pt == xsd::SOMITEM_ALL || pt == xsd::SOMITEM_CHOICE) {
        const auto g = As<xsd::SchemaModelGroup>(particle);
        // G1
        const char* kind = pt == xsd::SOMITEM_CHOICE ? "Choice" : (pt == xsd::SOMITEM_SEQUENCE ? "Seq" : "Any");
        // The counter runs across all kinds of group, not per kind: a choice after two sequences
        // is numbered with 2. An all group gets the word Any.
        const std::string groupName = kind + DuplicateSuffixOrNumber(nGroupCount);
        // Tested before the increment, since overflow of a signed integer is undefined in C++. The
        // error is raised instead.
        if (nGroupCount == INT32_MAX) com::ThrowVbError(6);  // Overflow
        ++nGroupCount;
        // G2
        // The last class made for this very group (only group classes stand for a group).
        Ptr<IDefClass> gc;
        // Looked up by component, so a group that was given a class earlier, here or in
        // ProcessContentModel, gets the same class again. Only if that fails is the owner searched
        // by the group's name.
        if (const auto hit = groupClasses_.find(g->component()); hit != groupClasses_.end()) gc = hit->second->ClassDef();
        if (!gc) gc = FindLocalClass(groupName, owner);
        // G3
        if (!gc) {
            Ptr<XSDSchemaItemWrapper> gw;
            // In type-holder mode the class is named after the owner with _Type; otherwise the
            // wrapper's short name and the group name are joined, such as Order_ and the Choice
            // name. Either way the name is made unique among the existing classes.
            if (bTypeHolder) {
                const std::string name = MakeUniqueClassName(all, ownerName, "_Type", ownerUri);
                gw = all.Add(name, name, owner->Namespace(), true);
            } else {
                const std::string name = MakeUniqueClassName(all, w->ShortName(), "_" + groupName, ownerUri);
                gw = all.Add(name, name, owner->Namespace(), false);
            }
            gc = gw->ClassDef();
            gc->SetIsComplexType(VARIANT_FALSE);
            gc->SetIsAbstract(VARIANT_FALSE);
            gc->SetIsElement(VARIANT_FALSE);
            gc->SetAllowAnyAttribute(VARIANT_FALSE);
            gc->SetAllowText(VARIANT_FALSE);
            gc->SetAnyAttributeNamespace("");
            // Marked unprocessed and tied to the group's schema item, which is what the later walk
            // needs to fill it.
            gw->SetProcessed(false);
            gw->SetRemoveIfUnused(true);
            gw->SetSchemaItem(particle);
            // Recorded under the group's component, so the lookup in G2 finds this class the next
            // time the group is met.
            groupClasses_[g->component()] = gw;
        }
        // G4
        auto m = com::MakePtr<CAttributeClass>();
        owner->Attributes()->Add(m);
        m->SetAttributeType(AttributeType_ELEMENT);
        m->SetName(bTypeHolder ? NullableString(MakeUniqueAttributeName(owner->Attributes(), ownerName, "Data"))
                               : gc->Name());
        const int64_t maxO = g->maxOccurs(), minO = g->minOccurs();
        // The collection test comes first: 0..5 is a collection, not an optional member. A
        // combination that fits none of the tests is only logged, and the member keeps its initial
        // cardinality.
        if (maxO == -1 || maxO > 1)
            m->SetCardinality(Cardinality_COLLECTION);
        else if (minO == 1 && maxO == 1)
            m->SetCardinality(Cardinality_MANDATORY);
        else if (minO == 0)
            m->SetCardinality(Cardinality_OPTIONAL);
        else
            SchemaLogging::LogWarning("Error : Logic Error 16, incosistent Cardinality in attribute [" +
                                      m->Name().str() + "] in class [" + ownerUri + ":" + ownerName + "]");
        m->SetMinOccurs(std::to_string(minO));
        m->SetMaxOccurs(std::to_string(maxO));
        m->SetDefaultValue("");
        m->SetClassDefinition(gc);
        m->SetNamespace(GetNamespace(g->namespaceURI()));
        // G5
        if (pt == xsd::SOMITEM_CHOICE && m->MinOccurs().str() != "0" && AreAllElementsUltimalteyOptional(g)) {
            // A choice whose elements may all be absent can itself be empty. A 1..1 choice of
            // optional branches thus becomes 0..1 and optional, while a collection stays a
            // collection and only its minimum drops to 0.
            m->SetMinOccurs("0");
            if (m->Cardinality() == Cardinality_MANDATORY) m->SetCardinality(Cardinality_OPTIONAL);
        }
        return;
    }

    if (pt == xsd::SOMITEM_ANY) {
        const auto any = As<xsd::SchemaAny>(particle);
        auto m = com::MakePtr<CAttributeAny>();
        owner->Attributes()->Add(m);
        m->SetAttributeType(AttributeType_ELEMENT);
        SetOccurrence(m, *any);
        m->SetDefaultValue("");
        // A wildcard has no name in the schema, so the member gets a constant one.
        m->SetName("AnyElement");
        m->SetNamespace(GetNamespace(""));
        const auto nss = any->namespaces();
        // No listed namespaces means no restriction, which XSD writes as ##any.
        m->SetNamespaceRestriction(nss->length() > 0 ? XsdMisc::JoinStringCollection(nss) : std::string("##any"));
        return;
    }

    // The cast below is valid only for an element. Any other kind is logged and adds no member.
    if (pt != xsd::SOMITEM_ELEMENT) {
        SchemaLogging::LogWarning("Unsupported : schema item type [" + std::to_string(pt) + "] unknown, in class [" +
                                  ownerUri + ":" + ownerName + "]");
        return;
    }

    const auto el = As<xsd::SchemaElement>(particle);
    const auto t = el->type();
    if (!t) {
        SchemaLogging::LogWarning("Error : Logic Error 17, Unknown element type [" + el->name() + "] in class [" +
                                  ownerUri + ":" + ownerName + "]");
        return;
    }
    const int32_t tt = t->itemType();
    // E0
    const int32_t enumCount = t->enumeration()->length();
    // For a reference the element's own name decides whether it heads a substitution group; for a
    // local element the name of its type does.
    const bool head = el->isReference() ? SubstitutionHeads().DoesClassExist(el->name(), el->namespaceURI())
                                        : SubstitutionHeads().DoesClassExist(t->name(), t->namespaceURI());
    if (head) {  // E1
        // The class of the element is preferred, and that of its type is the fallback. This branch
        // comes before the enum and simple-type tests because the member must refer to the
        // substitution class whatever the type is.
        const auto target = all.DoesClassExist("SubGrp" + el->name(), el->namespaceURI())
                                ? all.FindByClassName("SubGrp" + el->name(), el->namespaceURI())
                                : all.FindByClassName("SubGrp" + t->name(), t->namespaceURI());
        auto m = com::MakePtr<CAttributeClass>();
        m->SetAttributeType(AttributeType_ELEMENT);
        m->SetName(el->name());
        SetOccurrence(m, *el);
        m->SetDefaultValue("");
        m->SetClassDefinition(target->ClassDef());
        m->SetNamespace(owner->Namespace());
        owner->Attributes()->Add(m);
        return;
    }
    // A complex type may also report enumeration values, but it needs a class for its attributes,
    // so it goes on to the later branches.
    if (enumCount > 0 && tt != xsd::SOMITEM_COMPLEXTYPE) {  // E2
        auto m = com::MakePtr<CAttributeEnum>();
        owner->Attributes()->Add(m);
        m->SetAttributeType(AttributeType_ELEMENT);
        m->SetName(el->name());
        SetOccurrence(m, *el);
        m->SetDefaultValue(el->defaultValue());
        Ptr<IDefEnum> e;
        // A named type with a global enumeration shares that definition. Otherwise the owner's
        // enumerations are searched under the element's name, and a new one is created there only
        // if none is found.
        if (!t->name().empty() && GlobalEnumerationExists(t->name(), t->namespaceURI())) {
            e = FindGlobalEnumeration(t->name(), t->namespaceURI());
        } else {
            std::string name = el->name(), uri = el->namespaceURI();
            // An element without a name is keyed by its type's name and namespace, so the lookup
            // and the creation below still have a name to use.
            if (name.empty()) {
                name = t->name();
                uri = t->namespaceURI();
            }
            e = FindEnumerationInClass(name, uri, owner);
            if (!e) e = CreateEnumeration(owner->LocalEnumerations(), t, owner, name, uri, level);
        }
        if (e) m->SetEnumDefinition(e);
        m->SetNamespace(GetNamespace(el->namespaceURI()));
        return;
    }
    // A user type that happens to share a built-in's name is not a built-in.
    const bool builtIn = Schema_Helpers::IsBuiltInType(t->name()) && tt != xsd::SOMITEM_COMPLEXTYPE;
    // anyType is kept out even if the name test accepts it, because it has no primitive data type
    // to map to; E4 takes it.
    if ((builtIn || tt == xsd::SOMITEM_SIMPLETYPE) && tt != xsd::SOMITEM_ANYTYPE) {  // E3
        auto m = com::MakePtr<CAttributePrimitive>();
        m->SetAttributeType(AttributeType_ELEMENT);
        m->SetName(el->name());
        SetOccurrence(m, *el);
        m->SetDefaultValue(el->defaultValue());
        // Comes after the default value on purpose: a fixed value replaces it and makes the member
        // read-only.
        if (!el->fixedValue().empty()) {
            m->SetDefaultValue(el->fixedValue());
            m->SetReadOnly(VARIANT_TRUE);
        }
        const auto bt = t->baseTypes();
        // More than one base type is treated as a union even if the variety does not say so. The
        // member is a string, and the names of the types are listed in its remarks because the
        // data type can no longer show them.
        if (t->variety() == xsd::SCHEMATYPEVARIETY_UNION || bt->length() > 1) {
            m->SetDataType(DataType_string);
            std::string remarks = m->Remarks().str() + "This objects data type is a union of a ";
            for (int32_t i = 0; i < bt->length(); ++i) remarks += bt->item(i)->name() + ", ";
            m->SetRemarks(remarks + ". It may contain any value that is valid for any of these types");
        } else if (t->variety() == xsd::SCHEMATYPEVARIETY_LIST) {
            m->SetDataType(DataType_string);
        } else {
            // The data type is taken from the end of the derivation chain, the pattern and limits
            // from the element's own type. Unions and lists skip this, so their facets are not
            // carried over.
            m->SetDataType(MapXsdDataType(MSXML_Helpers::UltimateBaseType(t)->name()));
            m->SetPattern(XsdMisc::FirstString(t->patterns()));
            m->SetMinLength(static_cast<int32_t>(t->minLength()));
            m->SetMaxLength(static_cast<int32_t>(t->maxLength()));
            m->SetLength(static_cast<int32_t>(t->length()));
            m->SetMinExclusive(t->minExclusive());
            m->SetMaxExclusive(t->maxExclusive());
            m->SetMinInclusive(t->minInclusive());
            m->SetMaxInclusive(t->maxInclusive());
        }
        m->SetWhitespace(MsXmlToBvWhitespace(t));
        m->SetNamespace(GetNamespace(el->namespaceURI()));
        owner->Attributes()->Add(m);
        return;
    }
    // Unlike the wildcard above, this member keeps the element's name and namespace; only its
    // content is open.
    if (tt == xsd::SOMITEM_ANYTYPE) {  // E4
        auto m = com::MakePtr<CAttributeAny>();
        owner->Attributes()->Add(m);
        m->SetAttributeType(AttributeType_ELEMENT);
        m->SetName(el->name());
        SetOccurrence(m, *el);
        m->SetDefaultValue("");
        m->SetNamespace(GetNamespace(el->namespaceURI()));
        return;
    }
    if (!el->isReference() && tt == xsd::SOMITEM_COMPLEXTYPE) {  // E5
        const auto ct = static_cast<const xsd::SchemaComplexType*>(t.get());
        auto m = com::MakePtr<CAttributeClass>();
        owner->Attributes()->Add(m);
        m->SetAttributeType(AttributeType_ELEMENT);
        m->SetName(el->name());
        SetOccurrence(m, *el);
        m->SetDefaultValue("");
        m->SetNamespace(GetNamespace(el->namespaceURI()));
        std::string className;
        bool clash = false;
        if (t->name().empty()) {
            className = el->name();
            // A class that already bears the element's name was not made for this unnamed type, so
            // it must not be reused. The flag steers the code below past the global lookup.
            clash = all.DoesClassExist(el->name(), t->namespaceURI());
        } else {
            className = t->name();
            const bool iface = all.DoesClassExist("I" + t->name(), t->namespaceURI()) &&
                               all.FindByClassName("I" + t->name(), t->namespaceURI())->ClassDef()->DerivedClasses()->Count() > 0;
            // Members refer to the interface when the type is abstract or when its interface
            // already has derived classes. Example: type Shape with IShape implemented by Circle
            // gives IShape, so the member can hold either kind.
            if (ct->isAbstract() || iface) className = "I" + className;
        }
        Ptr<IDefClass> def;
        const bool anonymous = t->name().empty();
        if (anonymous) {
            // An unnamed type is recognised by its component, so meeting it again returns the
            // class made the first time.
            if (const auto hit = localTypeClasses_.find(t->component()); hit != localTypeClasses_.end())
                def = hit->second->ClassDef();
        }
        // For an unnamed type the existence test here is the same as the one behind clash, so this
        // branch serves named types only. Unnamed ones go on to the owner's local classes.
        if (!def && all.DoesClassExist(className, t->namespaceURI()) && !clash) {
            def = all.FindByClassName(className, t->namespaceURI())->ClassDef();
        } else if (!def) {
            def = FindLocalClass(className, owner);
            if (!def) {
                // Example: owner Order and element Item with an unnamed type give the class
                // Order_Item, with Item as its second name. The owner's name in front keeps equal
                // element names in different classes apart.
                const auto lw = all.Add(ownerName + "_" + className, className, owner->Namespace(), false);
                def = lw->ClassDef();
                def->SetIsComplexType(VARIANT_TRUE);
                def->SetIsAbstract(VARIANT_FALSE);
                def->SetIsElement(VARIANT_TRUE);
                // A local class is worth keeping only while something refers to it, in contrast to
                // the classes of referenced elements made in E6.
                lw->SetRemoveIfUnused(true);
                lw->SetProcessed(false);
                lw->SetSchemaItem(Ptr<xsd::SchemaItem>(t.get()));
                // Only unnamed types are recorded, since named ones are found by name.
                if (anonymous) localTypeClasses_[t->component()] = lw;
            }
        }
        m->SetClassDefinition(def);
        return;
    }
    // From here on only references remain, and these are bound to a class by name, not to a local
    // type.
    if (!el->isReference()) {  // E6
        SchemaLogging::LogWarning("Error : Logic Error 17, Unknown element type [" + el->name() + "] in class [" +
                                  ownerUri + ":" + ownerName + "]");
        return;
    }
    std::string className, uri;
    if (IsAbstractBaseElement(el)) {
        className = "I" + t->name();
        uri = t->namespaceURI();
    } else {
        className = (el->isAbstract() ? "I" : "") + el->name();
        uri = el->namespaceURI();
    }
    auto m = com::MakePtr<CAttributeClass>();
    owner->Attributes()->Add(m);
    m->SetAttributeType(AttributeType_ELEMENT);
    m->SetName(el->name());
    SetOccurrence(m, *el);
    m->SetDefaultValue("");
    const auto ns = GetNamespace(el->namespaceURI());
    m->SetNamespace(ns);
    // The class is made on the first reference; later ones find it by name and namespace.
    if (!all.DoesClassExist(className, uri)) {
        const std::string alias = ns ? ns->SchemaAlias().str() : std::string();
        Ptr<XSDSchemaItemWrapper> nw;
        if (el->isAbstract()) {
            SchemaLogging::Log("Creating interface for Element     [" + alias + ":" + el->name() + "]", level);
            nw = all.Add("I" + el->name(), "I" + el->name(), ns, false);
            // An abstract element's class is also listed among the base classes, where
            // ProcessComplexType looks when it tests for a split.
            BaseClasses().AddItem(nw);
        } else {
            SchemaLogging::Log("Creating class for Element     [" + alias + ":" + el->name() + "]", level);
            nw = all.Add(el->name(), el->name(), ns, false);
        }
        const auto& nc = nw->ClassDef();
        nc->SetIsComplexType(VARIANT_FALSE);
        nc->SetIsElement(VARIANT_TRUE);
        nc->SetIsAbstract(el->isAbstract() ? VARIANT_TRUE : VARIANT_FALSE);
        // The class stands for a declared element in its own right, so it is kept even if no
        // member uses it in the end.
        nw->SetRemoveIfUnused(false);
        nw->SetSchemaItem(particle);
    }
    // Looked up again by name, so one line serves both a class that existed before and one just
    // made.
    m->SetClassDefinition(all.FindByClassName(className, uri)->ClassDef());
}

}  // namespace bv::parser
