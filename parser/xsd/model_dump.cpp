/*
 * Writes a schema model as indented text by walking its collections in stored order. DumpModel
 * prints three headed sections, passing each class to DumpClass and each global enumeration to
 * DumpEnum; DumpClass in turn uses DumpAttribute for its members and DumpEnum for its local
 * enumerations. The helpers append to one shared stream and receive their indentation from the
 * caller. A class mentioned by another class or member is printed as a namespace and name through
 * Ref and not descended into, so cycles between classes cannot make the walk endless.
 */
#include "parser/xsd/model_dump.h"

#include <sstream>
#include <vector>

#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;

namespace {

// A string as a quoted literal; a null string as "null".
std::string Q(const NullableString& s) {
    // The bare word keeps null apart from an empty string, which prints as two quotes, and from
    // the text null, which prints inside quotes.
    if (s.IsNull()) return "null";
    std::string out = "\"";
    // Escaping quotes, backslashes and line breaks keeps a value on one output line: a"b becomes
    // "a\"b". Other bytes, including those of multi-byte characters, pass through unchanged.
    for (char c : s.str()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// A missing namespace object gives none without quotes, so it differs from a namespace whose URI
// is empty or null.
std::string NsRef(const Ptr<INamespace>& ns) { return ns ? Q(ns->SchemaNamespace()) : "none"; }

std::string Card(CardinalityEnum c) {
    switch (c) {
    case Cardinality_COLLECTION: return "collection";
    case Cardinality_MANDATORY: return "mandatory";
    case Cardinality_OPTIONAL: return "optional";
    }
    // A value outside the named ones is shown as its number instead of being hidden behind a
    // default word.
    return std::to_string(c);
}

std::string TypeName(TypeEnum t) {
    switch (t) {
    case Type_CHOICE: return "choice";
    case Type_SEQUENCE: return "sequence";
    case Type_ALL: return "all";
    }
    return std::to_string(t);
}

void Flag(std::ostream& o, const char* name, VARIANT_BOOL v) {
    // Tests for nonzero because VARIANT_TRUE is -1, not 1. A false flag leaves no trace on the
    // line.
    if (v) o << ' ' << name;
}

void Mapped(std::ostream& o, const std::string& indent, const char* name, const NullableString& v) {
    // An empty value writes no line at all, so setting a name later adds a line and leaves the
    // others as they were.
    if (!v.empty()) o << indent << name << ' ' << Q(v) << '\n';
}

std::string Ref(const Ptr<IDefClass>& c) {
    if (!c) return "none";
    // A class Order in namespace urn:a gives "urn:a":"Order"; without a namespace it gives
    // none:"Order".
    return NsRef(c->Namespace()) + ":" + Q(c->Name());
}

void DumpEnum(std::ostream& o, const std::string& indent, const Ptr<IDefEnum>& e) {
    o << indent << "enum " << Q(e->Name()) << " ns=" << NsRef(e->Namespace());
    if (e->Scope()) o << " scope=" << Ref(e->Scope());
    o << '\n';
    const std::string in = indent + "  ";
    Mapped(o, in, "mapped-name", e->MappedEnumName());
    Mapped(o, in, "mapped-full-name", e->MappedEnumFullName());
    Mapped(o, in, "mapped-file", e->MappedEnumFileName());
    Mapped(o, in, "mapped-col-name", e->MappedEnumColName());
    Mapped(o, in, "mapped-col-full-name", e->MappedEnumColFullName());
    Mapped(o, in, "mapped-dir", e->MappedEnumDir());
    Mapped(o, in, "mapped-col-dir", e->MappedEnumColDir());
    Mapped(o, in, "mapped-col-file", e->MappedEnumColFileName());
    const auto values = e->Values();
    // The model's collections count from 1, so the loop runs up to and including Count. The other
    // loops over the model here follow the same rule.
    for (int32_t i = 1; i <= values->Count(); ++i) {
        const auto v = values->Item(i);
        o << in << "value " << Q(v->Value());
        if (!v->MappedValue().empty()) o << " mapped=" << Q(v->MappedValue());
        if (!v->MappedFullValue().empty()) o << " full=" << Q(v->MappedFullValue());
        o << '\n';
    }
}

void DumpAttribute(std::ostream& o, const std::string& indent, const Ptr<IAttribute>& a) {
    o << indent;
    switch (a->ClassType()) {
    case ClassType_PRIMITIVE: o << "primitive"; break;
    case ClassType_CLASS: o << "class"; break;
    case ClassType_ABSTRACT_CLASS: o << "abstract-class"; break;
    case ClassType_ENUMERATION: o << "enum"; break;
    case ClassType_ANY: o << "any"; break;
    // An unlisted kind still gets a readable marker with its number, so the line keeps its layout.
    default: o << "kind-" << a->ClassType();
    }
    // Whatever is not ELEMENT is printed as attribute. The occurrence bounds are strings in the
    // model, hence the quotes, as in min="0".
    o << ' ' << Q(a->Name()) << ' ' << (a->AttributeType() == AttributeType_ELEMENT ? "element" : "attribute") << ' '
      << Card(a->Cardinality()) << " min=" << Q(a->MinOccurs()) << " max=" << Q(a->MaxOccurs())
      << " ns=" << NsRef(a->Namespace());
    if (a->Prohibited()) o << " prohibited";
    if (!a->DefaultValue().empty()) o << " default=" << Q(a->DefaultValue());
    // The interface the object implements, not the ClassType printed above, decides which details
    // follow, and the first match wins. The raw pointers only borrow the object that `a` keeps
    // alive. An object matching none of the four gets just the common fields.
    if (auto* p = dynamic_cast<IAttributePrimitive*>(a.get())) {
        o << " type=" << p->DataType() << " ws=" << p->Whitespace();
        if (p->ReadOnly()) o << " readonly";
        if (!p->Pattern().empty()) o << " pattern=" << Q(p->Pattern());
        // Unlike the text facets around them, the lengths are written unconditionally, so an unset
        // one shows whatever number the model holds for it.
        o << " length=" << p->Length() << " minLength=" << p->MinLength() << " maxLength=" << p->MaxLength();
        if (!p->MinInclusive().empty()) o << " minInclusive=" << Q(p->MinInclusive());
        if (!p->MaxInclusive().empty()) o << " maxInclusive=" << Q(p->MaxInclusive());
        if (!p->MinExclusive().empty()) o << " minExclusive=" << Q(p->MinExclusive());
        if (!p->MaxExclusive().empty()) o << " maxExclusive=" << Q(p->MaxExclusive());
    } else if (auto* c = dynamic_cast<IAttributeClass*>(a.get())) {
        o << " class=" << Ref(c->ClassDefinition());
    } else if (auto* e = dynamic_cast<IAttributeEnum*>(a.get())) {
        const auto def = e->EnumDefinition();
        o << " enum=" << (def ? NsRef(def->Namespace()) + ":" + Q(def->Name()) : "none");
    } else if (auto* any = dynamic_cast<IAttributeAny*>(a.get())) {
        o << " namespaces=" << Q(any->NamespaceRestriction());
    }
    o << '\n';
    // Detail lines sit two spaces deeper than the member: DumpClass passes four, so these start at
    // six.
    const std::string in = indent + "  ";
    Mapped(o, in, "mapped-member", a->MappedMemberName());
    Mapped(o, in, "mapped-getter", a->MappedGetterName());
    Mapped(o, in, "mapped-setter", a->MappedSetterName());
    Mapped(o, in, "mapped-is-valid-member", a->MappedIsValidMember());
    Mapped(o, in, "mapped-is-valid", a->MappedIsValidName());
    Mapped(o, in, "mapped-set-valid", a->MappedSetValidName());
    Mapped(o, in, "mapped-display", a->MappedDisplayName());
    Mapped(o, in, "mapped-help-file", a->MappedHelpFileName());
    if (!a->Remarks().empty()) o << in << "remarks " << Q(a->Remarks()) << '\n';
}

void DumpClass(std::ostream& o, const Ptr<IDefClass>& c) {
    o << "  class " << Q(c->Name()) << " ns=" << NsRef(c->Namespace()) << " long=" << Q(c->LongName())
      << " element=" << Q(c->ElementName()) << " type=" << TypeName(c->Type());
    Flag(o, "is-element", c->IsElement());
    Flag(o, "complex-type", c->IsComplexType());
    Flag(o, "abstract", c->IsAbstract());
    Flag(o, "base-aggregate", c->IsBaseAggregate());
    Flag(o, "text", c->AllowText());
    // The namespace is printed even when empty, since its presence is what shows that the flag is
    // set.
    if (c->AllowAnyAttribute()) o << " any-attribute=" << Q(c->AnyAttributeNamespace());
    o << '\n';
    Mapped(o, "    ", "mapped-name", c->MappedClassName());
    Mapped(o, "    ", "mapped-full-name", c->MappedClassFullName());
    Mapped(o, "    ", "mapped-file", c->MappedClassFileName());
    Mapped(o, "    ", "mapped-col-name", c->MappedClassColName());
    Mapped(o, "    ", "mapped-col-full-name", c->MappedClassColFullName());
    Mapped(o, "    ", "mapped-dir", c->MappedClassDir());
    Mapped(o, "    ", "mapped-col-dir", c->MappedClassColDir());
    Mapped(o, "    ", "mapped-col-file", c->MappedClassColFileName());
    if (!c->Description().empty()) o << "    description " << Q(c->Description()) << '\n';
    if (!c->Remarks().empty()) o << "    remarks " << Q(c->Remarks()) << '\n';
    // Bases, derived classes, members and local enumerations follow in the order the model stores
    // them. Nothing is sorted, so a stage that reorders a collection changes the text.
    const auto bases = c->BaseClasses();
    for (int32_t i = 1; i <= bases->Count(); ++i) o << "    base " << Ref(bases->Item(i)) << '\n';
    // Both directions of inheritance are written, so a link recorded on only one of the two
    // classes can be seen.
    const auto derived = c->DerivedClasses();
    for (int32_t i = 1; i <= derived->Count(); ++i) o << "    derived " << Ref(derived->Item(i)) << '\n';
    const auto attrs = c->Attributes();
    for (int32_t i = 1; i <= attrs->Count(); ++i) DumpAttribute(o, "    ", attrs->Item(i));
    const auto local = c->LocalEnumerations();
    for (int32_t i = 1; i <= local->Count(); ++i) DumpEnum(o, "    ", local->Item(i));
}

}  // namespace

void DumpModel(std::ostream& o, const Ptr<ISchema>& model) {
    const auto namespaces = model->Namespaces();
    const auto def = namespaces->Default();
    o << "namespaces\n";
    for (int32_t i = 1; i <= namespaces->Count(); ++i) {
        const auto ns = namespaces->Item(i);
        o << "  namespace " << Q(ns->SchemaNamespace()) << " alias=" << Q(ns->SchemaAlias())
          << " class=" << Q(ns->ClassNamespace());
        // Compares object identity, not URIs, so a second namespace object with an equal URI is
        // not marked too. If there is no default, no line gets the mark.
        if (ns.get() == def.get()) o << " default";
        o << '\n';
    }
    o << "classes\n";
    const auto classes = model->Classes();
    for (int32_t i = 1; i <= classes->Count(); ++i) DumpClass(o, classes->Item(i));
    o << "enumerations\n";
    // Enumerations held by a class were already printed beneath it; this section takes the model's
    // global collection only.
    const auto globals = model->GlobalEnumerations();
    for (int32_t i = 1; i <= globals->Count(); ++i) DumpEnum(o, "  ", globals->Item(i));
}

std::string DumpModel(const Ptr<ISchema>& model) {
    std::ostringstream o;
    // Delegates to the stream overload, so both forms give the same text.
    DumpModel(o, model);
    return o.str();
}

}  // namespace bv::parser
