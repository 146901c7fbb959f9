/*
 * Writes schemas as indented text, reading them through the schema object model's views. A Dumper
 * walks one schema from its global elements, types, attributes and attribute groups down into
 * anonymous types and content models, adding to one string as it goes. Element, Type and Particle
 * call each other in a cycle; TypeUse ends it by naming a named type and by not reopening an
 * anonymous type that is still being written. Dumping a cache joins the dumps of its schemas in
 * index order.
 */
#include "platform/xsd/som_dump.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bv::xsd {

namespace {

using com::Ptr;

std::string Hex(int32_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", static_cast<unsigned>(code));
    return buf;
}

// The XML Schema namespace is shortened to {xs}; a component without a namespace shows as {}.
std::string Ns(const std::string& ns) { return ns == kXsdNamespace ? "{xs}" : "{" + ns + "}"; }

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

std::string Occurs(int64_t n) { return n == kUnbounded ? "unbounded" : std::to_string(n); }

const char* KindName(int32_t t) {
    switch (t) {
        case SOMITEM_SCHEMA: return "schema";
        case SOMITEM_ATTRIBUTE: return "attribute";
        case SOMITEM_ATTRIBUTEGROUP: return "attributeGroup";
        case SOMITEM_ANYTYPE: return "anyType";
        case SOMITEM_SIMPLETYPE: return "simpleType";
        case SOMITEM_COMPLEXTYPE: return "complexType";
        case SOMITEM_ANY: return "any";
        case SOMITEM_ELEMENT: return "element";
        case SOMITEM_ALL: return "all";
        case SOMITEM_CHOICE: return "choice";
        case SOMITEM_SEQUENCE: return "sequence";
        case SOMITEM_EMPTYPARTICLE: return "empty";
        // Built-in types have one code each, so they are matched by range: 0x2125 masked with
        // 0xFF00 gives 0x2100, hence "datatype". Codes without a case, such as SOMITEM_GROUP, come
        // out as "item".
        default: return IsBuiltInDataType(t) ? "datatype" : "item";
    }
}

const char* DerivationName(int32_t d) {
    switch (d) {
        case SCHEMADERIVATION_EXTENSION: return "extension";
        case SCHEMADERIVATION_RESTRICTION: return "restriction";
        case SCHEMADERIVATION_LIST: return "list";
        case SCHEMADERIVATION_UNION: return "union";
        default: return "none";
    }
}

const char* VarietyName(int32_t v) {
    return v == SCHEMATYPEVARIETY_LIST ? "list" : v == SCHEMATYPEVARIETY_UNION ? "union" : "atomic";
}

const char* ContentTypeName(int32_t c) {
    switch (c) {
        case SCHEMACONTENTTYPE_TEXTONLY: return "textOnly";
        case SCHEMACONTENTTYPE_ELEMENTONLY: return "elementOnly";
        case SCHEMACONTENTTYPE_MIXED: return "mixed";
        default: return "empty";
    }
}

const char* UseName(int32_t u) {
    return u == SCHEMAUSE_REQUIRED ? "required" : u == SCHEMAUSE_PROHIBITED ? "prohibited" : "optional";
}

const char* WhitespaceName(int32_t w) {
    switch (w) {
        case SCHEMAWHITESPACE_PRESERVE: return "preserve";
        case SCHEMAWHITESPACE_REPLACE: return "replace";
        case SCHEMAWHITESPACE_COLLAPSE: return "collapse";
        default: return "none";
    }
}

// Holds the state of one dump: the text so far and the stack of anonymous types being written. The
// static_casts from SchemaItem rely on each view having the class that fits its component's
// itemType.
class Dumper {
public:
    std::string out;

    void Schema_(const Schema& s) {
        Line(0, std::string("schema ") + Ns(s.namespaceURI()) + " " + Hex(s.itemType()) +
                    " targetNamespace=" + Quote(s.targetNamespace()));
        // The collection is a temporary, but it lives until the whole Section call has finished,
        // so passing it by reference is fine.
        Section(1, "elements", *s.elements(), [&](const Ptr<SchemaItem>& i) { Element(2, static_cast<SchemaElement&>(*i)); });
        Section(1, "types", *s.types(), [&](const Ptr<SchemaItem>& i) { Type(2, static_cast<SchemaType&>(*i)); });
        Section(1, "attributes", *s.attributes(),
                [&](const Ptr<SchemaItem>& i) { Attribute(2, static_cast<SchemaAttribute&>(*i)); });
        Section(1, "attributeGroups", *s.attributeGroups(), [&](const Ptr<SchemaItem>& i) {
            auto& g = static_cast<SchemaAttributeGroup&>(*i);
            Line(2, Head(g));
            Section(3, "attributes", *g.attributes(),
                    [&](const Ptr<SchemaItem>& a) { Attribute(4, static_cast<SchemaAttribute&>(*a)); });
            if (auto any = g.anyAttribute()) AnyAttribute(3, *any);
        });
    }

private:
    // Everything the Dumper writes passes through here, two spaces per depth, so depth 2 starts
    // after four spaces.
    void Line(int depth, const std::string& text) {
        out.append(static_cast<size_t>(depth) * 2, ' ');
        out += text;
        out += '\n';
    }

    // An empty collection leaves no trace, not even its title. The Ptr from item(i) keeps the view
    // alive while the callback runs.
    template <class F>
    void Section(int depth, const char* title, const SchemaItemCollection& items, F&& each) {
        if (items.length() == 0) return;
        Line(depth, std::string(title) + ":");
        for (int32_t i = 0; i < items.length(); ++i) each(items.item(i));
    }

    // Gives, for example, element "order" {urn:a} 0x4003. An anonymous component has no quoted
    // name, only its kind, namespace and code.
    static std::string Head(const SchemaItem& i) {
        std::string s = KindName(i.itemType());
        if (!i.name().empty()) s.append(" ").append(Quote(i.name()));
        return s + " " + Ns(i.namespaceURI()) + " " + Hex(i.itemType());
    }

    // A minimum of 0 with a maximum of -1 reads occurs=0..unbounded.
    static std::string OccursText(const SchemaParticle& p) {
        return " occurs=" + Occurs(p.minOccurs()) + ".." + Occurs(p.maxOccurs());
    }

    // A named type is referred to; an anonymous one is written out here, unless it is
    // already being written further up (an element inside its own type's content).
    void TypeUse(int depth, const char* label, const SchemaType& t) {
        if (!t.name().empty()) {
            Line(depth, std::string(label) + ": " + Head(t));
            return;
        }
        // Comparing addresses is enough because a component has one view while that view is held,
        // and the callers hold the view of each open type until TypeUse returns. Without this test
        // a recursive anonymous type would never stop expanding.
        if (std::find(open_.begin(), open_.end(), &t) != open_.end()) {
            Line(depth, std::string(label) + ": (anonymous, enclosing)");
            return;
        }
        Line(depth, std::string(label) + ":");
        open_.push_back(&t);
        Type(depth + 1, t);
        open_.pop_back();
    }

    // Anonymous types being written, outermost first. TypeUse pushes before and pops after Type,
    // so a type used twice side by side is written out both times; only nesting inside itself is
    // cut short.
    std::vector<const SchemaType*> open_;

    void Element(int depth, const SchemaElement& e) {
        std::string s = Head(e) + OccursText(e);
        if (e.isReference()) s += " ref";
        if (e.isAbstract()) s += " abstract";
        if (auto h = e.substitutionGroup()) s += " substitutionGroup=" + Ns(h->namespaceURI()) + h->name();
        // An empty string stands for no value here, so neither default nor fixed is printed for
        // it.
        if (!e.defaultValue().empty()) s += " default=" + Quote(e.defaultValue());
        if (!e.fixedValue().empty()) s += " fixed=" + Quote(e.fixedValue());
        Line(depth, s);
        if (auto t = e.type()) {
            // A reference's anonymous type is written where the element is declared.
            if (e.isReference() && t->name().empty()) Line(depth + 1, "type: (anonymous, as declared)");
            else TypeUse(depth + 1, "type", *t);
        }
    }

    void Attribute(int depth, const SchemaAttribute& a) {
        std::string s = Head(a) + " use=" + UseName(a.use());
        if (a.isReference()) s += " ref";
        if (!a.defaultValue().empty()) s += " default=" + Quote(a.defaultValue());
        if (!a.fixedValue().empty()) s += " fixed=" + Quote(a.fixedValue());
        // Names the complex type or attribute group that declares the attribute. An anonymous type
        // gives just scope=complexType, and a global attribute has no scope text.
        if (auto sc = a.scope()) {
            s.append(" scope=").append(KindName(sc->itemType()));
            if (!sc->name().empty()) s.append(" ").append(Quote(sc->name()));
        }
        Line(depth, s);
        if (auto t = a.type()) {
            if (a.isReference() && t->name().empty()) Line(depth + 1, "type: (anonymous, as declared)");
            else TypeUse(depth + 1, "type", *t);
        }
    }

    void AnyAttribute(int depth, const SchemaAny& w) { Line(depth, "anyAttribute: " + Head(w) + Namespaces(w)); }

    static std::string Namespaces(const SchemaAny& w) {
        auto ns = w.namespaces();
        std::string s = " namespaces=[";
        // Tokens are separated by one space and left unquoted: ##local and urn:a give
        // namespaces=[##local urn:a].
        for (int32_t i = 0; i < ns->length(); ++i) s += (i ? " " : "") + ns->item(i);
        return s + "]";
    }

    // Enumeration and patterns get a line each when they have values; the single-valued facets
    // share one line, which is dropped when none is set. They belong to this type's own
    // restriction step, so facets of a base type are not repeated here.
    void Facets(int depth, const SchemaType& t) {
        auto list = [&](const char* label, const SchemaStringCollection& c) {
            if (c.length() == 0) return;
            std::string s = std::string(label) + ":";
            for (int32_t i = 0; i < c.length(); ++i) s.append(" ").append(Quote(c.item(i)));
            Line(depth, s);
        };
        list("enumeration", *t.enumeration());
        list("patterns", *t.patterns());
        std::string s;
        if (t.whitespace() != SCHEMAWHITESPACE_NONE) s += " whitespace=" + std::string(WhitespaceName(t.whitespace()));
        // Absence is -1 rather than 0, so a minLength of 0 is still printed.
        if (t.length() != -1) s += " length=" + std::to_string(t.length());
        if (t.minLength() != -1) s += " minLength=" + std::to_string(t.minLength());
        if (t.maxLength() != -1) s += " maxLength=" + std::to_string(t.maxLength());
        if (!t.minInclusive().empty()) s += " minInclusive=" + Quote(t.minInclusive());
        if (!t.maxInclusive().empty()) s += " maxInclusive=" + Quote(t.maxInclusive());
        if (!t.minExclusive().empty()) s += " minExclusive=" + Quote(t.minExclusive());
        if (!t.maxExclusive().empty()) s += " maxExclusive=" + Quote(t.maxExclusive());
        if (!s.empty()) Line(depth, "facets:" + s);
    }

    void Type(int depth, const SchemaType& t) {
        std::string s = Head(t) + " derivedBy=" + DerivationName(t.derivedBy());
        // The itemType is tested before the cast because simple and built-in types have no
        // SchemaComplexType members. The same pointer later decides whether attributes and content
        // model are written.
        auto* ct = t.itemType() == SOMITEM_COMPLEXTYPE || t.itemType() == SOMITEM_ANYTYPE
                       ? static_cast<const SchemaComplexType*>(&t)
                       : nullptr;
        if (ct) {
            s += " contentType=" + std::string(ContentTypeName(ct->contentType()));
            if (ct->isAbstract()) s += " abstract";
        } else {
            s += " variety=" + std::string(VarietyName(t.variety()));
        }
        Line(depth, s);
        auto bases = t.baseTypes();
        // A named base takes one line, while an anonymous base is written out in full beneath this
        // type. The list has several entries when a type has more than one base.
        for (int32_t i = 0; i < bases->length(); ++i) TypeUse(depth + 1, "base", static_cast<SchemaType&>(*bases->item(i)));
        Facets(depth + 1, t);
        if (!ct) return;
        Section(depth + 1, "attributes", *ct->attributes(),
                [&](const Ptr<SchemaItem>& a) { Attribute(depth + 2, static_cast<SchemaAttribute&>(*a)); });
        if (auto any = ct->anyAttribute()) AnyAttribute(depth + 1, *any);
        if (auto m = ct->contentModel()) {
            Line(depth + 1, "contentModel:");
            Particle(depth + 2, *m);
        }
    }

    // Elements, wildcards and the empty particle have their own forms; whatever is left is cast to
    // a model group and its particles are written one level deeper. A new particle kind that is
    // not a group therefore needs its own case ahead of the default.
    void Particle(int depth, const SchemaParticle& p) {
        switch (p.itemType()) {
            case SOMITEM_ELEMENT: Element(depth, static_cast<const SchemaElement&>(p)); return;
            case SOMITEM_ANY: Line(depth, Head(p) + OccursText(p) + Namespaces(static_cast<const SchemaAny&>(p))); return;
            case SOMITEM_EMPTYPARTICLE: Line(depth, Head(p)); return;
            default: {
                Line(depth, Head(p) + OccursText(p));
                auto parts = static_cast<const SchemaModelGroup&>(p).particles();
                for (int32_t i = 0; i < parts->length(); ++i)
                    Particle(depth + 1, static_cast<SchemaParticle&>(*parts->item(i)));
            }
        }
    }
};

}  // namespace

std::string DumpSchema(const Schema& schema) {
    // A fresh Dumper per schema starts with empty text and no open types.
    Dumper d;
    d.Schema_(schema);
    return d.out;
}

std::string DumpSchemaCache(const XMLSchemaCache& cache) {
    std::string out;
    for (int32_t i = 0; i < cache.length(); ++i) {
        // The blank line goes between schemas only, so there is none at either end, and an empty
        // cache gives an empty string.
        if (i) out += '\n';
        out += DumpSchema(*cache.getSchema(cache.namespaceURI(i)));
    }
    return out;
}

}  // namespace bv::xsd
