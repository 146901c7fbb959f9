#include "platform/xsd/schema_builder.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <unordered_map>
#include <unordered_set>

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

// Visiting: waiting for the components it derives from; Building: being filled.
enum class State { Declared, Visiting, Building, Done };

// One xs:redefine of a component: the definition inside the redefine element.
struct Redefinition {
    Node node;
    const DocumentUse* use = nullptr;
};

struct Global {
    Component* c = nullptr;
    Node node;
    const DocumentUse* use = nullptr;
    State state = State::Declared;
    std::vector<Redefinition> redefinitions;  // in the order they apply
};

// A type's own definition steps: the original, then each redefinition.
struct Step {
    Node node;
    const DocumentUse* use;
};

std::vector<Step> StepsOf(const Global& g) {
    std::vector<Step> steps{{g.node, g.use}};
    for (const auto& r : g.redefinitions) steps.push_back({r.node, r.use});
    return steps;
}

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
        // Groups first (a reference to a group not yet filled is completed afterwards),
        // then what derives from what, then the anonymous types of elements, which may
        // extend the very type or group that contains them.
        for (auto& [key, g] : groups_) FillGroup(g);
        CheckGroupCycles();
        for (auto [ref, def] : groupFixups_) ref->particles = def->particles;
        for (auto& [key, g] : attributeGroups_) CompleteAttributeGroup(g);
        for (auto& [key, g] : attributes_) CompleteAttribute(g);
        for (auto& [key, g] : types_) CompleteType(g);
        for (auto& [key, g] : elements_) CompleteElement(g);
        while (!pending_.empty()) {
            Pending p = pending_.front();
            pending_.pop_front();
            FillType(p.type, p.node, *p.use);
        }
        ResolveEffectiveFacets();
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
            if (kind == "redefine") {
                DeclareRedefinitions(use, n);
                return;
            }
            std::string name = Attr(n, "name");
            auto add = [&](std::unordered_map<std::string, Global>& space, Component* c) {
                c->name = name;
                c->ns = use.targetNamespace;
                if (!space.emplace(Key(c->ns, name), Global{c, n, &use, State::Declared, {}}).second)
                    Fail(use, n, kind + " \"" + name + "\" is declared twice in {" + c->ns + "}");
            };
            if (kind == "element") {
                auto* e = set_.New<ElementDecl>(SOMITEM_ELEMENT);
                add(elements_, e);
                s.elements.push_back(e);
            } else if (kind == "complexType" || kind == "simpleType") {
                // The schema for XML Schema defines the built-in types too: they stay built in.
                if (use.targetNamespace == kXsdNamespace && builtins_.Find(name)) {
                    s.types.push_back(builtins_.Find(name));
                    return;
                }
                auto* t = set_.New<TypeDef>(kind == "complexType" ? SOMITEM_COMPLEXTYPE : SOMITEM_SIMPLETYPE);
                allTypes_.push_back(t);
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

    // The components an xs:redefine replaces: each keeps its place and identity, and is
    // filled from its original definition and then from each redefinition in turn.
    void DeclareRedefinitions(const DocumentUse& use, const Node& redefine) {
        ForEachChild(redefine, [&](const Node& n, const std::string& kind) {
            std::unordered_map<std::string, Global>* space = nullptr;
            const char* what = "";
            if (kind == "complexType" || kind == "simpleType") space = &types_, what = "type";
            else if (kind == "group") space = &groups_, what = "group";
            else if (kind == "attributeGroup") space = &attributeGroups_, what = "attribute group";
            else return;
            std::string name = Attr(n, "name");
            auto it = space->find(Key(use.targetNamespace, name));
            if (it == space->end())
                Fail(use, n, std::string("the redefined ") + what + " \"" + name + "\" is not declared in {" +
                                 use.targetNamespace + "} by the schema \"" + Attr(redefine, "schemaLocation") + "\"");
            it->second.redefinitions.push_back(Redefinition{n, &use});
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
            if (!types_.count(Key(ns, local))) Fail(u, at, "\"" + qname + "\" is not a built-in type of XML Schema");
        }
        auto it = types_.find(Key(ns, local));
        if (it == types_.end()) Fail(u, at, "the type \"" + qname + "\" ({" + ns + "}" + local + ") is not declared");
        return static_cast<const TypeDef*>(it->second.c);
    }

    // A base type, complete, since what derives from it copies from it. Inside a
    // redefinition the type's own name means its definition before that step.
    const TypeDef* BaseType(const DocumentUse& u, const Node& at, const std::string& qname) {
        const TypeDef* t = TypeRef(u, at, qname);
        if (t == redefinedSelf_) return redefinedPrevious_;
        auto it = types_.find(Key(t->ns, t->name));
        if (it != types_.end() && it->second.c == t) CompleteType(it->second);
        return t;
    }

    // The global type named by a QName attribute, if it is one of ours.
    Global* GlobalType(const DocumentUse& u, const Node& at, const std::string& qname) {
        auto [ns, local] = ResolveQName(u, at, qname);
        auto it = types_.find(Key(ns, local));
        return it == types_.end() ? nullptr : &it->second;
    }

    // The global types a type's derivation names: its base, item or member types, also
    // those of the anonymous simple types inside its derivation step.
    std::vector<Global*> DerivedFrom(Global& g) {
        std::vector<Global*> out;
        for (const Step& st : StepsOf(g)) {
            std::vector<Node> todo{st.node};
            while (!todo.empty()) {
                Node n = todo.back();
                todo.pop_back();
                Node step = n;
                if (Node content = FirstChild(n, {"simpleContent", "complexContent"}))
                    step = FirstChild(content, {"restriction", "extension"});
                else if (n.baseName() == "simpleType")
                    step = FirstChild(n, {"restriction", "list", "union"});
                else
                    step = Node();
                if (!step) continue;
                std::vector<std::string> names = SplitList(Attr(step, "memberTypes"));
                for (const char* a : {"base", "itemType"})
                    if (auto v = step.getAttribute(a)) names.push_back(*v);
                for (const auto& q : names)
                    if (Global* b = GlobalType(*st.use, step, q); b && b != &g) out.push_back(b);
                ForEachChild(step, [&](const Node& c, const std::string& k) {
                    if (k == "simpleType") todo.push_back(c);
                });
            }
        }
        return out;
    }

    // Completes a type after the types it derives from, walking the chain with a stack of
    // our own so that a long chain of derivations cannot exhaust the call stack.
    void CompleteType(Global& first) {
        if (first.state == State::Done) return;
        if (first.state != State::Declared)
            Fail(*first.use, first.node, "the type \"" + first.c->name + "\" derives from itself");
        struct Frame {
            Global* g;
            std::vector<Global*> bases;
        };
        std::vector<Frame> stack;
        first.state = State::Visiting;
        stack.push_back({&first, DerivedFrom(first)});
        while (!stack.empty()) {
            if (!stack.back().bases.empty()) {
                Global* b = stack.back().bases.back();
                stack.back().bases.pop_back();
                if (b->state == State::Done) continue;
                if (b->state != State::Declared)
                    Fail(*b->use, b->node, "the type \"" + b->c->name + "\" derives from itself");
                b->state = State::Visiting;
                stack.push_back({b, DerivedFrom(*b)});
                continue;
            }
            Global* g = stack.back().g;
            stack.pop_back();
            g->state = State::Building;
            FillGlobalType(*g);
            g->state = State::Done;
        }
    }

    // A global type from its definition, then from each redefinition, which sees the type
    // as it stood before that step and is presented as one derivation from the original's base.
    void FillGlobalType(Global& g) {
        auto* t = static_cast<TypeDef*>(g.c);
        FillType(t, g.node, *g.use);
        // A simple type of an attribute inside the step may complete another redefined type.
        const TypeDef* outerSelf = redefinedSelf_;
        const TypeDef* outerPrevious = redefinedPrevious_;
        for (const auto& r : g.redefinitions) {
            TypeDef* previous = set_.New<TypeDef>(t->itemType);
            *previous = *t;
            previous->view = nullptr;
            ResetType(t);
            redefinedSelf_ = t;
            redefinedPrevious_ = previous;
            if (t->itemType == SOMITEM_COMPLEXTYPE) FillComplex(t, r.node, *r.use);
            else FillSimple(t, r.node, *r.use);
            redefinedSelf_ = outerSelf;
            redefinedPrevious_ = outerPrevious;
            if (t->derivedBy == SCHEMADERIVATION_EXTENSION && !t->anyAttribute) t->anyAttribute = previous->anyAttribute;
            t->baseTypes = previous->baseTypes;
            t->derivedBy = previous->derivedBy;
            t->variety = previous->variety;
            if (t->itemType == SOMITEM_SIMPLETYPE) InheritFacets(t, previous);
        }
    }

    static void ResetType(TypeDef* t) {
        TypeDef blank;
        blank.itemType = t->itemType;
        blank.name = t->name;
        blank.ns = t->ns;
        blank.view = t->view;
        *t = blank;
    }

    // Each facet the type's own step leaves unset comes from `from` (its base's effective
    // facets); enumeration and patterns come as a whole, from the nearest step that has any.
    static void InheritFacets(TypeDef* t, const TypeDef* from) {
        if (t->enumeration.empty()) t->enumeration = from->enumeration;
        if (t->patterns.empty()) t->patterns = from->patterns;
        if (t->whitespace == SCHEMAWHITESPACE_NONE) t->whitespace = from->whitespace;
        if (t->length == -1) t->length = from->length;
        if (t->minLength == -1) t->minLength = from->minLength;
        if (t->maxLength == -1) t->maxLength = from->maxLength;
        if (t->minInclusive.empty()) t->minInclusive = from->minInclusive;
        if (t->maxInclusive.empty()) t->maxInclusive = from->maxInclusive;
        if (t->minExclusive.empty()) t->minExclusive = from->minExclusive;
        if (t->maxExclusive.empty()) t->maxExclusive = from->maxExclusive;
    }

    // Every type answers its effective facets: restriction and extension steps take what
    // their base chain sets, nearest first. Bases are resolved before what derives from
    // them, without recursion.
    void ResolveEffectiveFacets() {
        std::unordered_set<const TypeDef*> ours(allTypes_.begin(), allTypes_.end()), done;
        std::vector<const TypeDef*> chain;
        for (TypeDef* t : allTypes_) {
            chain.clear();
            const TypeDef* c = t;
            while (c && ours.count(c) && !done.count(c)) {
                done.insert(c);
                chain.push_back(c);
                bool inherits = c->derivedBy == SCHEMADERIVATION_RESTRICTION || c->derivedBy == SCHEMADERIVATION_EXTENSION;
                c = inherits && c->baseTypes.size() == 1 ? c->baseTypes.front() : nullptr;
            }
            if (c) chain.push_back(c);  // resolved already, or built in (its facets are final)
            for (size_t i = chain.size(); i-- > 1;) InheritFacets(const_cast<TypeDef*>(chain[i - 1]), chain[i]);
        }
    }

    // An anonymous type: created, then filled, so that what it contains may refer back.
    TypeDef* LocalType(const DocumentUse& u, const Node& n) {
        auto* t = set_.New<TypeDef>(n.baseName() == "complexType" ? SOMITEM_COMPLEXTYPE : SOMITEM_SIMPLETYPE);
        t->ns = u.targetNamespace;
        allTypes_.push_back(t);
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
                const AttributeGroupDef* def = static_cast<const AttributeGroupDef*>(g.c);
                if (&g == redefinedAttributeGroup_) def = &redefinedAttributesBefore_;  // its own original
                else CompleteAttributeGroup(g);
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

    // The attribute groups a group's definition steps refer to (not itself, which inside
    // a redefinition means the original).
    std::vector<Global*> ReferredAttributeGroups(Global& g) {
        std::vector<Global*> out;
        for (const Step& st : StepsOf(g))
            ForEachChild(st.node, [&](const Node& c, const std::string& k) {
                if (k != "attributeGroup") return;
                auto [ns, local] = ResolveQName(*st.use, c, Attr(c, "ref"));
                auto it = attributeGroups_.find(Key(ns, local));
                if (it != attributeGroups_.end() && &it->second != &g) out.push_back(&it->second);
            });
        return out;
    }

    // Completes an attribute group after those it refers to, with a stack of our own: a
    // chain of references may be as long as the schema.
    void CompleteAttributeGroup(Global& first) {
        if (first.state == State::Done) return;
        if (first.state != State::Declared)
            Fail(*first.use, first.node, "the attribute group \"" + first.c->name + "\" refers to itself");
        struct Frame {
            Global* g;
            std::vector<Global*> refs;
        };
        std::vector<Frame> stack;
        first.state = State::Visiting;
        stack.push_back({&first, ReferredAttributeGroups(first)});
        while (!stack.empty()) {
            if (!stack.back().refs.empty()) {
                Global* r = stack.back().refs.back();
                stack.back().refs.pop_back();
                if (r->state == State::Done) continue;
                if (r->state != State::Declared)
                    Fail(*r->use, r->node, "the attribute group \"" + r->c->name + "\" refers to itself");
                r->state = State::Visiting;
                stack.push_back({r, ReferredAttributeGroups(*r)});
                continue;
            }
            Global* g = stack.back().g;
            stack.pop_back();
            g->state = State::Building;
            FillAttributeGroup(*g);
            g->state = State::Done;
        }
    }

    // From the definition, then from each redefinition, in which a reference to the group
    // itself stands for its attributes before that step.
    void FillAttributeGroup(Global& g) {
        auto* def = static_cast<AttributeGroupDef*>(g.c);
        def->attributes = Attributes(*g.use, g.node, def, &def->anyAttribute);
        for (const auto& r : g.redefinitions) {
            redefinedAttributesBefore_.attributes = def->attributes;
            redefinedAttributesBefore_.anyAttribute = def->anyAttribute;
            redefinedAttributeGroup_ = &g;
            def->anyAttribute = nullptr;
            def->attributes = Attributes(*r.use, r.node, def, &def->anyAttribute);
            redefinedAttributeGroup_ = nullptr;
        }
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
            const ModelGroup* def = static_cast<const ModelGroup*>(g.c);
            bool filled = g.state == State::Done;
            if (&g == redefinedGroup_) {
                def = redefinedGroupBefore_;  // inside its redefinition: the original content
                filled = true;
            } else if (fillingGroup_) {
                groupRefs_[fillingGroup_].push_back(&g);
            }
            if (minOccurs == 1 && maxOccurs == 1) return def;
            // Other occurrences than the definition's: a particle of its own, same content
            // (copied once every group is filled, when this one is not yet).
            auto* ref = set_.New<ModelGroup>(def->itemType);
            ref->ns = def->ns;
            if (filled) ref->particles = def->particles;
            else groupFixups_.emplace_back(ref, def);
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

    // A group's particles, from its definition, then from each redefinition, in which a
    // reference to the group itself stands for its content before that step. Groups it
    // refers to need not be filled yet: particles name them, and copies wait for the end.
    void FillGroup(Global& g) {
        auto* mg = static_cast<ModelGroup*>(g.c);
        fillingGroup_ = &g;
        ModelGroup* target = g.redefinitions.empty() ? mg : set_.New<ModelGroup>(mg->itemType);
        target->ns = mg->ns;
        if (Node compositor = FirstChild(g.node, {"sequence", "choice", "all"})) FillParticles(target, *g.use, compositor);
        for (size_t i = 0; i < g.redefinitions.size(); ++i) {
            const Redefinition& r = g.redefinitions[i];
            Node compositor = FirstChild(r.node, {"sequence", "choice", "all"});
            ModelGroup* next = i + 1 == g.redefinitions.size() ? mg : set_.New<ModelGroup>(mg->itemType);
            next->itemType = GroupCode(compositor ? compositor.baseName() : "sequence");
            next->ns = mg->ns;
            next->particles.clear();
            redefinedGroup_ = &g;
            redefinedGroupBefore_ = target;
            if (compositor) FillParticles(next, *r.use, compositor);
            redefinedGroup_ = nullptr;
            target = next;
        }
        fillingGroup_ = nullptr;
        g.state = State::Done;
    }

    // A group that reaches itself through group references alone (not through an
    // element's type) has no finite content.
    void CheckGroupCycles() {
        std::unordered_map<const Global*, int> mark;  // 1 on the path, 2 finished
        for (auto& [key, start] : groups_) {
            if (mark[&start]) continue;
            std::vector<std::pair<const Global*, size_t>> stack{{&start, 0}};
            mark[&start] = 1;
            while (!stack.empty()) {
                auto& [g, next] = stack.back();
                auto it = groupRefs_.find(g);
                if (it == groupRefs_.end() || next >= it->second.size()) {
                    mark[g] = 2;
                    stack.pop_back();
                    continue;
                }
                const Global* r = it->second[next++];
                if (mark[r] == 1) Fail(*r->use, r->node, "the group \"" + Attr(r->node, "name") + "\" contains itself");
                if (mark[r] == 0) {
                    mark[r] = 1;
                    stack.emplace_back(r, 0);
                }
            }
        }
    }

    // The element's type: named, inline (created before it is filled) or inherited.
    void SetElementType(ElementDecl* e, const DocumentUse& u, const Node& n) {
        if (auto t = n.getAttribute("type")) {
            e->type = TypeRef(u, n, *t);
            return;
        }
        if (Node inl = FirstChild(n, {"complexType", "simpleType"})) {
            // Filled once every global is complete: it may derive from a type still being built.
            TypeDef* t = LocalType(u, inl);
            e->type = t;
            pending_.push_back(Pending{t, inl, &u});
            return;
        }
        if (!e->substitutionGroup) e->type = builtins_.anyType;  // else its head's, set by CompleteElement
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

    // A global element; one without a type of its own takes its head's, and the heads are
    // followed in a loop, however long the chain of substitution groups.
    void CompleteElement(Global& first) {
        std::vector<Global*> chain;
        for (Global* g = &first; g && g->state == State::Declared;) {
            g->state = State::Building;
            chain.push_back(g);
            auto* e = static_cast<ElementDecl*>(g->c);
            const DocumentUse& u = *g->use;
            e->isAbstract = Flag(g->node, "abstract");
            e->defaultValue = Attr(g->node, "default");
            e->fixedValue = Attr(g->node, "fixed");
            Global* head = nullptr;
            if (auto h = g->node.getAttribute("substitutionGroup")) {
                head = &Lookup(elements_, "element", u, g->node, *h);
                e->substitutionGroup = static_cast<const ElementDecl*>(head->c);
            }
            SetElementType(e, u, g->node);
            g = e->type ? nullptr : head;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            auto* e = static_cast<ElementDecl*>((*it)->c);
            if (!e->type) e->type = e->substitutionGroup && e->substitutionGroup->type ? e->substitutionGroup->type : builtins_.anyType;
            (*it)->state = State::Done;
        }
    }

    struct Pending {
        TypeDef* type;
        Node node;
        const DocumentUse* use;
    };

    const SchemaDocuments& docs_;
    SchemaSet& set_;
    BuiltinTypes builtins_;
    std::unordered_map<std::string, Global> types_, elements_, attributes_, attributeGroups_, groups_;
    std::vector<TypeDef*> allTypes_;  // ours, global and anonymous, in the order made
    std::deque<Pending> pending_;     // anonymous types of elements, to fill at the end
    // Group filling: the group being filled, the groups each refers to, copies to finish.
    const Global* fillingGroup_ = nullptr;
    std::unordered_map<const Global*, std::vector<const Global*>> groupRefs_;
    std::vector<std::pair<ModelGroup*, const ModelGroup*>> groupFixups_;
    // The component a redefinition step is filling and what it stood for before that step.
    const TypeDef* redefinedSelf_ = nullptr;
    const TypeDef* redefinedPrevious_ = nullptr;
    const Global* redefinedGroup_ = nullptr;
    const ModelGroup* redefinedGroupBefore_ = nullptr;
    const Global* redefinedAttributeGroup_ = nullptr;
    AttributeGroupDef redefinedAttributesBefore_;
};

}  // namespace

com::Ptr<SchemaSet> BuildSchemaSet(const SchemaDocuments& docs) {
    auto set = com::MakePtr<SchemaSet>();
    Builder(docs, *set).Build();
    return set;
}

}  // namespace bv::xsd
