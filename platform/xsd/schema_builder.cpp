#include "platform/xsd/schema_builder.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/xsd/builtin_types.h"
#include "platform/xsd/schema_error.h"

namespace bv::xsd {

namespace {

using som::AttributeDecl;
using som::AttributeGroupDef;
using som::Component;
using som::ElementDecl;
using som::ModelGroup;
using som::Particle;
using som::SchemaDef;
using som::TypeDef;
using som::Wildcard;
using xml::Node;

bool IsXsdElement(const Node& n) { return n.nodeType() == xml::NODE_ELEMENT && n.namespaceURI() == kXsdNamespace; }

// The XSD child elements of `n`, annotations left out.
template <class F>
void ForEachChild(const Node& n, F&& f) {
    for (Node c = n.firstChild(); c; c = c.nextSibling()) {
        if (!IsXsdElement(c)) continue;
        std::string kind = c.baseName();
        if (kind == "annotation") continue;
        f(c, kind);
    }
}

Node FirstChild(const Node& n, std::initializer_list<std::string_view> kinds) {
    for (Node c = n.firstChild(); c; c = c.nextSibling()) {
        if (!IsXsdElement(c)) continue;
        std::string kind = c.baseName();
        for (auto k : kinds)
            if (kind == k) return c;
    }
    return Node();
}

std::vector<std::string> SplitList(const std::string& s) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
        size_t j = i;
        while (j < s.size() && !(s[j] == ' ' || s[j] == '\t' || s[j] == '\n' || s[j] == '\r')) ++j;
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

std::string Key(const std::string& ns, const std::string& name) { return ns + '\x1f' + name; }

enum class State { Declared, Building, Done };

struct Global {
    Component* c = nullptr;
    Node node;
    const DocumentUse* use = nullptr;
    State state = State::Declared;
};

class Builder {
public:
    Builder(const SchemaDocuments& docs, SchemaSet& set) : docs_(docs), set_(set), builtins_(MakeBuiltinTypes(set)) {}

    void Build() {
        for (const auto& ns : docs_.namespaces()) {
            auto* s = set_.New<SchemaDef>(SOMITEM_SCHEMA);
            s->ns = ns;
            s->targetNamespace = ns;
            set_.schemas.push_back(s);
            for (const auto& use : docs_.uses(ns)) Declare(*s, use);
        }
        for (auto& [key, g] : groups_) CompleteGroup(g);
        for (auto& [key, g] : attributeGroups_) CompleteAttributeGroup(g);
        for (auto& [key, g] : attributes_) CompleteAttribute(g);
        for (auto& [key, g] : types_) CompleteType(g);
        for (auto& [key, g] : elements_) CompleteElement(g);
    }

private:
    // ---- errors and attribute reading ----

    // At the start tag of `at`, the element that holds the fault.
    [[noreturn]] static void Fail(const DocumentUse& u, const Node& at, const std::string& message) {
        ThrowAtNode(u.doc->path, at, message);
    }

    static std::string Attr(const Node& n, std::string_view name) { return n.getAttribute(name).value_or(""); }
    static bool Flag(const Node& n, std::string_view name) {
        auto v = n.getAttribute(name);
        return v && (*v == "true" || *v == "1");
    }

    int64_t Number(const DocumentUse& u, const Node& n, std::string_view name, int64_t dflt) {
        auto v = n.getAttribute(name);
        if (!v) return dflt;
        if (*v == "unbounded") return kUnbounded;
        int64_t x = 0;
        const char* b = v->data();
        const char* e = b + v->size();
        while (b < e && (*b == ' ' || *b == '\t' || *b == '\n' || *b == '\r')) ++b;
        if (b < e && *b == '+') ++b;  // xs:nonNegativeInteger allows a plus sign
        auto r = std::from_chars(b, e, x);
        if (r.ec != std::errc() || x < 0) Fail(u, n, std::string(name) + " \"" + *v + "\" is not a valid count");
        return x;
    }

    // The namespace and local name of a QName attribute value, read where it is written.
    std::pair<std::string, std::string> ResolveQName(const DocumentUse& u, const Node& at, const std::string& written) {
        auto words = SplitList(written);  // QName values are whitespace-collapsed
        std::string qname = words.empty() ? std::string() : words.front();
        size_t colon = qname.find(':');
        std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
        std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
        if (prefix == "xml") return {std::string(xml::kXmlNamespace), local};
        std::string decl = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
        std::string ns;
        bool found = false;
        for (Node e = at; e && e.nodeType() == xml::NODE_ELEMENT; e = e.parentNode()) {
            if (auto v = e.getAttribute(decl)) {
                ns = *v;
                found = true;
                break;
            }
        }
        if (!found && !prefix.empty()) Fail(u, at, "the prefix \"" + prefix + "\" of \"" + qname + "\" is not declared");
        if (ns.empty() && u.chameleon) ns = u.targetNamespace;
        return {ns, local};
    }

    Global& Lookup(std::unordered_map<std::string, Global>& space, const char* what, const DocumentUse& u,
                   const Node& at, const std::string& qname) {
        auto [ns, local] = ResolveQName(u, at, qname);
        auto it = space.find(Key(ns, local));
        if (it == space.end())
            Fail(u, at, std::string("the ") + what + " \"" + qname + "\" ({" + ns + "}" + local + ") is not declared");
        return it->second;
    }

    // ---- declarations ----

    void Declare(SchemaDef& s, const DocumentUse& use) {
        ForEachChild(use.doc->root, [&](const Node& n, const std::string& kind) {
            std::string name = Attr(n, "name");
            auto add = [&](std::unordered_map<std::string, Global>& space, Component* c) {
                c->name = name;
                c->ns = use.targetNamespace;
                if (!space.emplace(Key(c->ns, name), Global{c, n, &use}).second)
                    Fail(use, n, kind + " \"" + name + "\" is declared twice in {" + c->ns + "}");
            };
            if (kind == "element") {
                auto* e = set_.New<ElementDecl>(SOMITEM_ELEMENT);
                add(elements_, e);
                s.elements.push_back(e);
            } else if (kind == "complexType" || kind == "simpleType") {
                auto* t = set_.New<TypeDef>(kind == "complexType" ? SOMITEM_COMPLEXTYPE : SOMITEM_SIMPLETYPE);
                add(types_, t);
                s.types.push_back(t);
            } else if (kind == "attribute") {
                auto* a = set_.New<AttributeDecl>(SOMITEM_ATTRIBUTE);
                add(attributes_, a);
                s.attributes.push_back(a);
            } else if (kind == "attributeGroup") {
                auto* g = set_.New<AttributeGroupDef>(SOMITEM_ATTRIBUTEGROUP);
                add(attributeGroups_, g);
                s.attributeGroups.push_back(g);
            } else if (kind == "group") {
                Node compositor = FirstChild(n, {"sequence", "choice", "all"});
                std::string ck = compositor ? compositor.baseName() : "sequence";
                auto* g = set_.New<ModelGroup>(GroupCode(ck));
                add(groups_, g);
                g->name.clear();  // model groups are anonymous; the definition's name is its key
            }
        });
    }

    static int32_t GroupCode(const std::string& kind) {
        if (kind == "choice") return SOMITEM_CHOICE;
        if (kind == "all") return SOMITEM_ALL;
        return SOMITEM_SEQUENCE;
    }

    // ---- types ----

    const TypeDef* TypeRef(const DocumentUse& u, const Node& at, const std::string& qname) {
        auto [ns, local] = ResolveQName(u, at, qname);
        if (ns == kXsdNamespace) {
            if (auto* t = builtins_.Find(local)) return t;
            Fail(u, at, "\"" + qname + "\" is not a built-in type of XML Schema");
        }
        auto it = types_.find(Key(ns, local));
        if (it == types_.end()) Fail(u, at, "the type \"" + qname + "\" ({" + ns + "}" + local + ") is not declared");
        return static_cast<const TypeDef*>(it->second.c);
    }

    // A base type, complete, since what derives from it copies from it.
    const TypeDef* BaseType(const DocumentUse& u, const Node& at, const std::string& qname) {
        const TypeDef* t = TypeRef(u, at, qname);
        auto it = types_.find(Key(t->ns, t->name));
        if (it != types_.end() && it->second.c == t) CompleteType(it->second);
        return t;
    }

    void CompleteType(Global& g) {
        if (g.state == State::Done) return;
        if (g.state == State::Building) Fail(*g.use, g.node, "the type \"" + g.c->name + "\" derives from itself");
        g.state = State::Building;
        FillType(static_cast<TypeDef*>(g.c), g.node, *g.use);
        g.state = State::Done;
    }

    // An anonymous type: created, then filled, so that what it contains may refer back.
    TypeDef* LocalType(const DocumentUse& u, const Node& n) {
        auto* t = set_.New<TypeDef>(n.baseName() == "complexType" ? SOMITEM_COMPLEXTYPE : SOMITEM_SIMPLETYPE);
        t->ns = u.targetNamespace;
        return t;
    }

    void FillType(TypeDef* t, const Node& n, const DocumentUse& u) {
        if (t->itemType == SOMITEM_COMPLEXTYPE) FillComplex(t, n, u);
        else FillSimple(t, n, u);
    }

    // An inline simpleType child of `n`, built; null when there is none.
    const TypeDef* InlineSimple(const DocumentUse& u, const Node& n) {
        Node st = FirstChild(n, {"simpleType"});
        if (!st) return nullptr;
        TypeDef* t = LocalType(u, st);
        FillSimple(t, st, u);
        return t;
    }

    void FillSimple(TypeDef* t, const Node& n, const DocumentUse& u) {
        Node step = FirstChild(n, {"restriction", "list", "union"});
        if (!step) Fail(u, n, "the simple type \"" + t->name + "\" has no restriction, list or union");
        std::string kind = step.baseName();
        if (kind == "restriction") {
            auto base = step.getAttribute("base");
            const TypeDef* b = base ? BaseType(u, step, *base) : InlineSimple(u, step);
            if (!b) Fail(u, step, "the restriction of \"" + t->name + "\" names no base type");
            t->baseTypes = {b};
            t->derivedBy = SCHEMADERIVATION_RESTRICTION;
            t->variety = b->variety;
            ReadFacets(t, step, u);
        } else if (kind == "list") {
            auto item = step.getAttribute("itemType");
            const TypeDef* b = item ? BaseType(u, step, *item) : InlineSimple(u, step);
            if (!b) Fail(u, step, "the list type \"" + t->name + "\" names no item type");
            t->baseTypes = {b};
            t->derivedBy = SCHEMADERIVATION_LIST;
            t->variety = SCHEMATYPEVARIETY_LIST;
        } else {
            for (const auto& m : SplitList(Attr(step, "memberTypes"))) t->baseTypes.push_back(BaseType(u, step, m));
            ForEachChild(step, [&](const Node& c, const std::string& k) {
                if (k != "simpleType") return;
                TypeDef* m = LocalType(u, c);
                FillSimple(m, c, u);
                t->baseTypes.push_back(m);
            });
            t->derivedBy = SCHEMADERIVATION_UNION;
            t->variety = SCHEMATYPEVARIETY_UNION;
        }
    }

    void ReadFacets(TypeDef* t, const Node& step, const DocumentUse& u) {
        ForEachChild(step, [&](const Node& f, const std::string& k) {
            std::string v = Attr(f, "value");
            if (k == "enumeration") t->enumeration.push_back(v);
            else if (k == "pattern") t->patterns.push_back(v);
            else if (k == "length") t->length = Number(u, f, "value", -1);
            else if (k == "minLength") t->minLength = Number(u, f, "value", -1);
            else if (k == "maxLength") t->maxLength = Number(u, f, "value", -1);
            else if (k == "minInclusive") t->minInclusive = v;
            else if (k == "maxInclusive") t->maxInclusive = v;
            else if (k == "minExclusive") t->minExclusive = v;
            else if (k == "maxExclusive") t->maxExclusive = v;
            else if (k == "whiteSpace") {
                if (v == "preserve") t->whitespace = SCHEMAWHITESPACE_PRESERVE;
                else if (v == "replace") t->whitespace = SCHEMAWHITESPACE_REPLACE;
                else if (v == "collapse") t->whitespace = SCHEMAWHITESPACE_COLLAPSE;
                else Fail(u, f, "whiteSpace \"" + v + "\" is not preserve, replace or collapse");
            }
        });
    }

    ModelGroup* EmptyParticle(const DocumentUse& u) {
        auto* e = set_.New<ModelGroup>(SOMITEM_EMPTYPARTICLE);
        e->ns = u.targetNamespace;
        return e;
    }

    // Content that admits nothing: no particle, maxOccurs 0, or an empty sequence or all.
    static bool IsEmptyContent(const Particle* p) {
        if (!p || p->maxOccurs == 0) return true;
        if (p->itemType == SOMITEM_SEQUENCE || p->itemType == SOMITEM_ALL)
            return static_cast<const ModelGroup*>(p)->particles.empty();
        return p->itemType == SOMITEM_EMPTYPARTICLE;
    }

    const Particle* ContentParticle(const DocumentUse& u, const Node& n) {
        Node p = FirstChild(n, {"group", "all", "choice", "sequence"});
        return p ? BuildParticle(u, p) : nullptr;
    }

    void FillComplex(TypeDef* t, const Node& n, const DocumentUse& u) {
        t->isAbstract = Flag(n, "abstract");
        bool mixed = Flag(n, "mixed");
        Node content = FirstChild(n, {"simpleContent", "complexContent"});
        if (!content) {
            const Particle* p = ContentParticle(u, n);
            t->attributes = Attributes(u, n, t, &t->anyAttribute);
            SetContent(t, u, p, mixed);
            return;
        }
        Node step = FirstChild(content, {"restriction", "extension"});
        if (!step) Fail(u, content, "the content of type \"" + t->name + "\" has no restriction or extension");
        bool extension = step.baseName() == "extension";
        auto baseName = step.getAttribute("base");
        if (!baseName) Fail(u, step, "the derivation of type \"" + t->name + "\" names no base type");
        const TypeDef* base = BaseType(u, step, *baseName);
        t->baseTypes = {base};
        t->derivedBy = extension ? SCHEMADERIVATION_EXTENSION : SCHEMADERIVATION_RESTRICTION;
        std::vector<const AttributeDecl*> own = Attributes(u, step, t, &t->anyAttribute);
        if (!extension && base->IsComplex()) NewBeforeRedeclared(own, base->attributes);
        bool userComplexBase = base->itemType == SOMITEM_COMPLEXTYPE;

        if (content.baseName() == "simpleContent") {
            t->contentType = SCHEMACONTENTTYPE_TEXTONLY;
            t->contentModel = EmptyParticle(u);
            if (!extension) ReadFacets(t, step, u);
            t->attributes = own;
            if (base->IsComplex()) Inherit(t->attributes, base->attributes, extension ? nullptr : &own);
            return;
        }

        if (auto m = content.getAttribute("mixed")) mixed = *m == "true" || *m == "1";
        const Particle* p = ContentParticle(u, step);
        t->attributes = own;
        if (base->IsComplex()) Inherit(t->attributes, base->attributes, extension ? nullptr : &own);
        if (!extension || !userComplexBase) {
            // A restriction restates its content; an extension of anyType adds to nothing.
            SetContent(t, u, p, mixed);
            return;
        }
        const Particle* baseContent = base->contentModel;
        bool baseEmpty = IsEmptyContent(baseContent);
        if (IsEmptyContent(p)) {
            t->contentModel = baseEmpty ? EmptyParticle(u) : baseContent;
            t->contentType = mixed ? SCHEMACONTENTTYPE_MIXED : base->contentType;
        } else if (baseEmpty) {
            t->contentModel = p;
            t->contentType = mixed ? SCHEMACONTENTTYPE_MIXED : SCHEMACONTENTTYPE_ELEMENTONLY;
        } else {
            // The base's content, then the extension's own particles.
            auto* seq = set_.New<ModelGroup>(SOMITEM_SEQUENCE);
            seq->ns = u.targetNamespace;
            seq->particles.push_back(baseContent);
            if (p->itemType == SOMITEM_SEQUENCE && p->minOccurs == 1 && p->maxOccurs == 1) {
                const auto& own_ = static_cast<const ModelGroup*>(p)->particles;
                seq->particles.insert(seq->particles.end(), own_.begin(), own_.end());
            } else {
                seq->particles.push_back(p);
            }
            t->contentModel = seq;
            t->contentType = mixed || base->contentType == SCHEMACONTENTTYPE_MIXED ? SCHEMACONTENTTYPE_MIXED
                                                                                   : SCHEMACONTENTTYPE_ELEMENTONLY;
        }
    }

    void SetContent(TypeDef* t, const DocumentUse& u, const Particle* p, bool mixed) {
        bool empty = IsEmptyContent(p);
        t->contentModel = empty ? EmptyParticle(u) : p;
        t->contentType = mixed ? SCHEMACONTENTTYPE_MIXED : empty ? SCHEMACONTENTTYPE_EMPTY : SCHEMACONTENTTYPE_ELEMENTONLY;
    }

    static bool Declares(const std::vector<const AttributeDecl*>& list, const AttributeDecl* a) {
        for (const auto* o : list)
            if (o->name == a->name && o->ns == a->ns) return true;
        return false;
    }

    // A restriction's own uses: those new to it first, then those that restate one of the
    // base's, each in document order. Readers take the uses before the inherited ones, as
    // many as the type has beyond its base's, as the type's own additions.
    static void NewBeforeRedeclared(std::vector<const AttributeDecl*>& own, const std::vector<const AttributeDecl*>& base) {
        std::stable_partition(own.begin(), own.end(), [&](const AttributeDecl* a) { return !Declares(base, a); });
    }

    // Appends the base's attribute uses; a restriction's own declarations replace theirs.
    static void Inherit(std::vector<const AttributeDecl*>& to, const std::vector<const AttributeDecl*>& base,
                        const std::vector<const AttributeDecl*>* own) {
        for (const auto* a : base)
            if (!own || !Declares(*own, a)) to.push_back(a);
    }

    // ---- attributes ----

    std::vector<const AttributeDecl*> Attributes(const DocumentUse& u, const Node& n, const Component* owner,
                                                 const Wildcard** anyAttribute) {
        std::vector<const AttributeDecl*> out;
        const Wildcard* fromGroup = nullptr;
        ForEachChild(n, [&](const Node& c, const std::string& k) {
            if (k == "attribute") {
                out.push_back(c.getAttribute("ref") ? AttributeRef(u, c, owner) : LocalAttribute(u, c, owner));
            } else if (k == "attributeGroup") {
                Global& g = Lookup(attributeGroups_, "attribute group", u, c, Attr(c, "ref"));
                CompleteAttributeGroup(g);
                auto* def = static_cast<const AttributeGroupDef*>(g.c);
                out.insert(out.end(), def->attributes.begin(), def->attributes.end());
                if (!fromGroup) fromGroup = def->anyAttribute;
            } else if (k == "anyAttribute") {
                *anyAttribute = BuildWildcard(u, c, 1, 1);
            }
        });
        if (!*anyAttribute) *anyAttribute = fromGroup;
        return out;
    }

    static int32_t Use(const Node& n) {
        std::string v = Attr(n, "use");
        if (v == "required") return SCHEMAUSE_REQUIRED;
        if (v == "prohibited") return SCHEMAUSE_PROHIBITED;
        return SCHEMAUSE_OPTIONAL;
    }

    void FillAttribute(AttributeDecl* a, const DocumentUse& u, const Node& n) {
        if (auto t = n.getAttribute("type")) a->type = TypeRef(u, n, *t);
        else if (const TypeDef* inl = InlineSimple(u, n)) a->type = inl;
        else a->type = builtins_.anySimpleType;
        a->defaultValue = Attr(n, "default");
        a->fixedValue = Attr(n, "fixed");
    }

    const AttributeDecl* LocalAttribute(const DocumentUse& u, const Node& n, const Component* owner) {
        auto* a = set_.New<AttributeDecl>(SOMITEM_ATTRIBUTE);
        a->name = Attr(n, "name");
        auto form = n.getAttribute("form");
        bool qualified = form ? *form == "qualified" : u.doc->attributesQualified;
        a->ns = qualified ? u.targetNamespace : "";
        a->scope = owner;
        a->use = Use(n);
        FillAttribute(a, u, n);
        return a;
    }

    const AttributeDecl* AttributeRef(const DocumentUse& u, const Node& n, const Component* owner) {
        std::string ref = Attr(n, "ref");
        auto [ns, local] = ResolveQName(u, n, ref);
        auto it = attributes_.find(Key(ns, local));
        if (it == attributes_.end()) Fail(u, n, "the attribute \"" + ref + "\" ({" + ns + "}" + local + ") is not declared");
        CompleteAttribute(it->second);
        auto* g = static_cast<const AttributeDecl*>(it->second.c);
        auto* a = set_.New<AttributeDecl>(SOMITEM_ATTRIBUTE);
        a->name = g->name;
        a->ns = g->ns;
        a->type = g->type;
        a->isReference = true;
        a->scope = owner;
        a->use = Use(n);
        a->defaultValue = n.getAttribute("default").value_or(g->defaultValue);
        a->fixedValue = n.getAttribute("fixed").value_or(g->fixedValue);
        return a;
    }

    void CompleteAttribute(Global& g) {
        if (g.state != State::Declared) return;
        g.state = State::Building;
        FillAttribute(static_cast<AttributeDecl*>(g.c), *g.use, g.node);
        g.state = State::Done;
    }

    void CompleteAttributeGroup(Global& g) {
        if (g.state == State::Done) return;
        if (g.state == State::Building)
            Fail(*g.use, g.node, "the attribute group \"" + g.c->name + "\" refers to itself");
        g.state = State::Building;
        auto* def = static_cast<AttributeGroupDef*>(g.c);
        def->attributes = Attributes(*g.use, g.node, def, &def->anyAttribute);
        g.state = State::Done;
    }

    // ---- particles ----

    const Wildcard* BuildWildcard(const DocumentUse& u, const Node& n, int64_t minOccurs, int64_t maxOccurs) {
        auto* w = set_.New<Wildcard>(SOMITEM_ANY);
        w->ns = u.targetNamespace;
        w->namespaces = SplitList(Attr(n, "namespace"));
        w->minOccurs = minOccurs;
        w->maxOccurs = maxOccurs;
        return w;
    }

    const Particle* BuildParticle(const DocumentUse& u, const Node& n) {
        std::string kind = n.baseName();
        int64_t minOccurs = Number(u, n, "minOccurs", 1);
        int64_t maxOccurs = Number(u, n, "maxOccurs", 1);
        if (kind == "element") {
            ElementDecl* e = n.getAttribute("ref") ? ElementRef(u, n) : LocalElement(u, n);
            e->minOccurs = minOccurs;
            e->maxOccurs = maxOccurs;
            return e;
        }
        if (kind == "any") return BuildWildcard(u, n, minOccurs, maxOccurs);
        if (kind == "group") {
            Global& g = Lookup(groups_, "group", u, n, Attr(n, "ref"));
            CompleteGroup(g);
            auto* def = static_cast<const ModelGroup*>(g.c);
            if (minOccurs == 1 && maxOccurs == 1) return def;
            // Other occurrences than the definition's: a particle of its own, same content.
            auto* ref = set_.New<ModelGroup>(def->itemType);
            ref->ns = def->ns;
            ref->particles = def->particles;
            ref->minOccurs = minOccurs;
            ref->maxOccurs = maxOccurs;
            return ref;
        }
        auto* mg = set_.New<ModelGroup>(GroupCode(kind));
        mg->ns = u.targetNamespace;
        mg->minOccurs = minOccurs;
        mg->maxOccurs = maxOccurs;
        FillParticles(mg, u, n);
        return mg;
    }

    void FillParticles(ModelGroup* mg, const DocumentUse& u, const Node& n) {
        ForEachChild(n, [&](const Node& c, const std::string&) { mg->particles.push_back(BuildParticle(u, c)); });
    }

    void CompleteGroup(Global& g) {
        if (g.state == State::Done) return;
        if (g.state == State::Building) Fail(*g.use, g.node, "the group \"" + Attr(g.node, "name") + "\" contains itself");
        g.state = State::Building;
        auto* mg = static_cast<ModelGroup*>(g.c);
        if (Node compositor = FirstChild(g.node, {"sequence", "choice", "all"})) FillParticles(mg, *g.use, compositor);
        g.state = State::Done;
    }

    // The element's type: named, inline (created before it is filled) or inherited.
    void SetElementType(ElementDecl* e, const DocumentUse& u, const Node& n) {
        if (auto t = n.getAttribute("type")) {
            e->type = TypeRef(u, n, *t);
            return;
        }
        if (Node inl = FirstChild(n, {"complexType", "simpleType"})) {
            TypeDef* t = LocalType(u, inl);
            e->type = t;
            FillType(t, inl, u);
            return;
        }
        e->type = builtins_.anyType;
        if (e->substitutionGroup) {
            auto it = elements_.find(Key(e->substitutionGroup->ns, e->substitutionGroup->name));
            if (it != elements_.end()) CompleteElement(it->second);
            if (e->substitutionGroup->type) e->type = e->substitutionGroup->type;
        }
    }

    ElementDecl* LocalElement(const DocumentUse& u, const Node& n) {
        auto* e = set_.New<ElementDecl>(SOMITEM_ELEMENT);
        e->name = Attr(n, "name");
        auto form = n.getAttribute("form");
        bool qualified = form ? *form == "qualified" : u.doc->elementsQualified;
        e->ns = qualified ? u.targetNamespace : "";
        e->isAbstract = Flag(n, "abstract");
        e->defaultValue = Attr(n, "default");
        e->fixedValue = Attr(n, "fixed");
        SetElementType(e, u, n);
        return e;
    }

    ElementDecl* ElementRef(const DocumentUse& u, const Node& n) {
        Global& g = Lookup(elements_, "element", u, n, Attr(n, "ref"));
        CompleteElement(g);  // while it is being built its fields are already set
        auto* d = static_cast<const ElementDecl*>(g.c);
        auto* e = set_.New<ElementDecl>(SOMITEM_ELEMENT);
        e->name = d->name;
        e->ns = d->ns;
        e->type = d->type;
        e->substitutionGroup = d->substitutionGroup;
        e->isAbstract = d->isAbstract;
        e->isReference = true;
        e->defaultValue = d->defaultValue;
        e->fixedValue = d->fixedValue;
        return e;
    }

    void CompleteElement(Global& g) {
        if (g.state != State::Declared) return;
        g.state = State::Building;
        auto* e = static_cast<ElementDecl*>(g.c);
        const DocumentUse& u = *g.use;
        e->isAbstract = Flag(g.node, "abstract");
        e->defaultValue = Attr(g.node, "default");
        e->fixedValue = Attr(g.node, "fixed");
        if (auto head = g.node.getAttribute("substitutionGroup"))
            e->substitutionGroup = static_cast<const ElementDecl*>(Lookup(elements_, "element", u, g.node, *head).c);
        SetElementType(e, u, g.node);
        g.state = State::Done;
    }

    const SchemaDocuments& docs_;
    SchemaSet& set_;
    BuiltinTypes builtins_;
    std::unordered_map<std::string, Global> types_, elements_, attributes_, attributeGroups_, groups_;
};

}  // namespace

com::Ptr<SchemaSet> BuildSchemaSet(const SchemaDocuments& docs) {
    auto set = com::MakePtr<SchemaSet>();
    Builder(docs, *set).Build();
    return set;
}

}  // namespace bv::xsd
