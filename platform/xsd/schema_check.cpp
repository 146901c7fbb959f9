#include "platform/xsd/schema_check.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/xsd/schema_error.h"
#include "platform/xsd/schema_location.h"
#include "platform/xsd/som_constants.h"

namespace bv::xsd {

namespace {

struct FirstError {
    bool set = false;
    std::string file, message;
    long line = 0, column = 0;
    std::vector<size_t> path;  // element indices from the document element down to the culprit
    std::string nodeName;      // its local name, to confirm we found the same element
};

struct CheckContext {
    const SchemaDocuments* docs = nullptr;
    FirstError first;
    std::map<std::string, std::string> texts;  // what libxml2 was given, kept while it reads
};

constexpr const char* kEmptyXsdSchema =
    "<schema xmlns='http://www.w3.org/2001/XMLSchema' targetNamespace='http://www.w3.org/2001/XMLSchema'/>";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool IsQNameAttribute(std::string_view name) {
    return name == "type" || name == "base" || name == "ref" || name == "itemType" || name == "substitutionGroup" ||
           name == "refer";
}

bool IsOccursAttribute(std::string_view name) { return name == "minOccurs" || name == "maxOccurs"; }

// libxml2 reads QName-valued schema attributes and occurrence counts without collapsing
// their whitespace, and refuses a count's plus sign, so type=" xs:string " and
// maxOccurs="+2" (both valid) would be refused. Moves such whitespace just outside the
// quotes and writes the sign as a leading zero: as many bytes and line breaks, so every
// element stays on its line. Documents in UTF-16 or UTF-32 are left as they are.
void TrimQNameValues(std::string& s) {
    if (s.size() >= 2 && (s[0] == '\0' || s[1] == '\0' || static_cast<unsigned char>(s[0]) >= 0xFE)) return;
    const size_t n = s.size();
    auto skipPast = [&](size_t from, std::string_view end) {
        size_t at = s.find(end, from);
        return at == std::string::npos ? n : at + end.size();
    };
    size_t i = 0;
    while (i < n) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        std::string_view rest(s.data() + i, n - i);
        if (rest.starts_with("<!--")) { i = skipPast(i + 4, "-->"); continue; }
        if (rest.starts_with("<![CDATA[")) { i = skipPast(i + 9, "]]>"); continue; }
        if (rest.starts_with("<?")) { i = skipPast(i + 2, "?>"); continue; }
        if (rest.starts_with("<!")) {  // a DOCTYPE, perhaps with an internal subset
            int depth = 0;
            char quote = 0;
            for (i += 2; i < n; ++i) {
                char c = s[i];
                if (quote) { if (c == quote) quote = 0; continue; }
                if (c == '"' || c == '\'') quote = c;
                else if (c == '<' && std::string_view(s.data() + i, n - i).starts_with("<!--")) i = skipPast(i + 4, "-->") - 1;
                else if (c == '[') ++depth;
                else if (c == ']') --depth;
                else if (c == '>' && depth <= 0) break;
            }
            ++i;
            continue;
        }
        // A start or end tag: its name, then its attributes.
        ++i;
        while (i < n && !IsSpace(s[i]) && s[i] != '>' && s[i] != '/') ++i;
        while (i < n && s[i] != '>') {
            while (i < n && (IsSpace(s[i]) || s[i] == '/')) ++i;
            size_t nameStart = i;
            while (i < n && !IsSpace(s[i]) && s[i] != '=' && s[i] != '>' && s[i] != '/') ++i;
            std::string_view name(s.data() + nameStart, i - nameStart);
            while (i < n && IsSpace(s[i])) ++i;
            if (i >= n || s[i] != '=') continue;
            ++i;
            while (i < n && IsSpace(s[i])) ++i;
            if (i >= n || (s[i] != '"' && s[i] != '\'')) continue;
            char quote = s[i];
            size_t open = i, close = s.find(quote, open + 1);
            if (close == std::string::npos) return;
            i = close + 1;
            bool occurs = IsOccursAttribute(name);
            if (!occurs && !IsQNameAttribute(name)) continue;
            size_t b = open + 1, e = close;
            while (b < e && IsSpace(s[b])) ++b;
            while (e > b && IsSpace(s[e - 1])) --e;
            bool sign = occurs && b < e && s[b] == '+';
            if (b == open + 1 && e == close && !sign) continue;
            std::string moved = s.substr(open + 1, b - open - 1) + s.substr(e, close - e);
            std::string value = s.substr(b, e - b);
            if (sign) value[0] = '0';
            s.replace(open, close + 1 - open, std::string(1, quote) + value + quote + moved);
        }
        ++i;
    }
}

// A document of the set as libxml2 reads it, under its own file name so that relative
// locations inside it resolve as they did for us.
xmlParserInputPtr InputFromText(xmlParserCtxtPtr ctxt, const std::string& path, const std::string& text) {
    xmlParserInputBufferPtr buf =
        xmlParserInputBufferCreateMem(text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_NONE);
    if (!buf) return nullptr;
    xmlParserInputPtr in = xmlNewIOInputStream(ctxt, buf, XML_CHAR_ENCODING_NONE);
    if (!in) {
        xmlFreeParserInputBuffer(buf);
        return nullptr;
    }
    in->filename = reinterpret_cast<const char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(path.c_str())));
    return in;
}

// The check of this thread, if one runs. libxml2's loader hook is global to the process:
// loads of other threads meanwhile go to the loader that was in place before.
thread_local CheckContext* g_check = nullptr;
std::atomic<xmlExternalEntityLoader> g_otherLoader{nullptr};

std::string EscapeAttribute(const std::string& v) {
    std::string out;
    for (char c : v) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The documents of the set only: what our reader already read, found the way it found them.
xmlParserInputPtr SchemaSetLoader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (!g_check) {
        xmlExternalEntityLoader other = g_otherLoader.load();
        return other ? other(url, id, ctxt) : nullptr;
    }
    if (!url) return nullptr;
    auto path = ResolveSchemaLocation(url, "");
    // XML Schema's own namespace is built in: an import of it reads an empty schema.
    if (g_check->docs->IsXsdImportLocation(url) || (path && g_check->docs->IsXsdImportLocation(*path))) {
        std::string key = std::string("\n") + url;
        auto& text = g_check->texts[key];
        text = kEmptyXsdSchema;
        return InputFromText(ctxt, path ? *path : std::string(url), text);
    }
    // A skipped import reads as an empty schema of its namespace: what the set uses of
    // that namespace is then refused as undeclared, with the place that uses it.
    const std::string* skipped = g_check->docs->SkippedImportNamespace(url);
    if (!skipped && path) skipped = g_check->docs->SkippedImportNamespace(*path);
    if (skipped) {
        std::string key = std::string("\n") + url;
        auto& text = g_check->texts[key];
        text = "<schema xmlns='http://www.w3.org/2001/XMLSchema'";
        if (!skipped->empty()) text += " targetNamespace='" + EscapeAttribute(*skipped) + "'";
        text += "/>";
        return InputFromText(ctxt, path ? *path : std::string(url), text);
    }
    if (!path || !g_check->docs->Find(*path)) return nullptr;  // external DTDs, entities: not read
    auto it = g_check->texts.find(*path);
    if (it == g_check->texts.end()) {
        std::ifstream in(*path, std::ios::binary);
        if (!in) return nullptr;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TrimQNameValues(text);
        it = g_check->texts.emplace(*path, std::move(text)).first;
    }
    return InputFromText(ctxt, *path, it->second);
}

// Element indices of `n` (or of the element holding an attribute) from the document element.
std::vector<size_t> ElementPath(xmlNodePtr n) {
    if (n && n->type == XML_ATTRIBUTE_NODE) n = n->parent;
    std::vector<size_t> rev;
    while (n && n->type == XML_ELEMENT_NODE) {
        size_t i = 0;
        for (xmlNodePtr s = n->prev; s; s = s->prev)
            if (s->type == XML_ELEMENT_NODE) ++i;
        rev.push_back(i);
        n = n->parent;
    }
    return {rev.rbegin(), rev.rend()};
}

void OnError(void*, xmlErrorPtr e) {
    if (!g_check || !e || e->level < XML_ERR_ERROR || g_check->first.set) return;
    FirstError& f = g_check->first;
    f.set = true;
    f.file = e->file ? NormalizePath(e->file) : std::string();
    f.line = e->line;
    f.column = e->int2;
    f.message = e->message ? e->message : "the schema is not valid";
    while (!f.message.empty() && (f.message.back() == '\n' || f.message.back() == ' ')) f.message.pop_back();
    if (auto* n = static_cast<xmlNodePtr>(e->node)) {
        if (n->type == XML_ATTRIBUTE_NODE) n = n->parent;
        f.path = ElementPath(n);
        if (n && n->name) f.nodeName = reinterpret_cast<const char*>(n->name);
    }
}

void Discard(void*, const char*, ...) {}

// Puts libxml2's loader and this thread's error channels back however the check ends.
class ScopedHooks {
public:
    explicit ScopedHooks(CheckContext& c)
        : loader_(xmlGetExternalEntityLoader()),
          structured_(xmlStructuredError),
          structuredContext_(xmlStructuredErrorContext),
          generic_(xmlGenericError),
          genericContext_(xmlGenericErrorContext) {
        g_check = &c;
        if (loader_ != SchemaSetLoader) g_otherLoader.store(loader_);
        xmlSetExternalEntityLoader(SchemaSetLoader);
        xmlSetStructuredErrorFunc(nullptr, OnError);
        xmlSetGenericErrorFunc(nullptr, Discard);
    }
    ~ScopedHooks() {
        xmlSetStructuredErrorFunc(structuredContext_, structured_);
        xmlSetGenericErrorFunc(genericContext_, generic_);
        xmlSetExternalEntityLoader(loader_);
        g_check = nullptr;
    }
    ScopedHooks(const ScopedHooks&) = delete;
    ScopedHooks& operator=(const ScopedHooks&) = delete;

private:
    xmlExternalEntityLoader loader_;
    xmlStructuredErrorFunc structured_;
    void* structuredContext_;
    xmlGenericErrorFunc generic_;
    void* genericContext_;
};

// The line and column of the element libxml2 named, as our DOM read it.
void PlaceFromOurDocument(const SchemaDocuments& docs, FirstError& f) {
    const SchemaDocument* d = docs.Find(f.file);
    if (!d || f.path.empty()) return;
    xml::Node n = d->doc->documentElement();
    if (!n || f.path.front() != 0) return;
    for (size_t level = 1; level < f.path.size() && n; ++level) {
        size_t want = f.path[level], i = 0;
        xml::Node c = n.firstChild();
        for (; c; c = c.nextSibling()) {
            if (c.nodeType() != xml::NODE_ELEMENT) continue;
            if (i++ == want) break;
        }
        n = c;
    }
    if (!n || (!f.nodeName.empty() && n.baseName() != f.nodeName)) return;
    f.line = n.sourceLine();
    f.column = n.sourceColumn();
}


// A complex type of the set, the type its content derives from and the size of its content model.
struct TypeLink {
    std::string base;  // namespace + '\n' + local name; empty when it names no base
    bool extends = false;  // by extension: its content model holds its base's
    double own = 0;        // particles written in its own content, referenced groups expanded
    std::string file;
    long line = 0, column = 0;
    std::string name;
    size_t depth = 0;      // derivations from here down to a type that derives from none of ours
    double particles = 0;  // particles of its content model, inherited ones included
    int state = 0;         // 0 not reached, 1 on the walk now, 2 depth known
};

std::string TypeKey(const std::string& ns, const std::string& local) { return ns + '\n' + local; }

bool IsXsdElement(const xml::Node& n, std::string_view name) {
    return n.nodeType() == xml::NODE_ELEMENT && n.namespaceURI() == kXsdNamespace && n.baseName() == name;
}

// The namespace bound to `prefix` where `at` is written; false when it is not declared.
bool NamespaceOfPrefix(const xml::Node& at, const std::string& prefix, std::string& ns) {
    if (prefix == "xml") {
        ns = std::string(xml::kXmlNamespace);
        return true;
    }
    std::string decl = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (xml::Node e = at; e && e.nodeType() == xml::NODE_ELEMENT; e = e.parentNode())
        if (auto v = e.getAttribute(decl)) {
            ns = *v;
            return true;
        }
    ns.clear();
    return prefix.empty();
}

// The particles written under `content`, a complex type or a group: elements and wildcards
// one each, a reference to a global group as many as that group expands to (`groupSize`;
// 1 when it is not one of ours), not counting what local elements declare inside them.
template <class GroupSize>
double OwnParticles(const xml::Node& content, const GroupSize& groupSize) {
    double n = 0;
    std::vector<xml::Node> todo{content};
    while (!todo.empty()) {
        xml::Node at = todo.back();
        todo.pop_back();
        for (xml::Node c = at.firstChild(); c; c = c.nextSibling()) {
            if (c.nodeType() != xml::NODE_ELEMENT || c.namespaceURI() != kXsdNamespace) continue;
            std::string what = c.baseName();
            if (what == "element" || what == "any") n += 1;
            else if (what == "group") n += groupSize(c);
            else if (what == "sequence" || what == "choice" || what == "all" || what == "complexContent" ||
                     what == "extension" || what == "restriction")
                todo.push_back(c);
        }
    }
    return n;
}

// The namespace and local name a QName attribute value names where `at` is written, as a
// key; empty when its prefix is not declared.
std::string ResolvedKey(const DocumentUse& u, const xml::Node& at, std::string qname) {
    size_t b = qname.find_first_not_of(" \t\r\n"), e = qname.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    qname = qname.substr(b, e + 1 - b);
    size_t colon = qname.find(':');
    std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
    std::string ns;
    if (!NamespaceOfPrefix(at, prefix, ns)) return {};
    if (ns.empty() && u.chameleon) ns = u.targetNamespace;
    return TypeKey(ns, colon == std::string::npos ? qname : qname.substr(colon + 1));
}

// Reads the base (complexContent or simpleContent) of a complexType element.
void ReadBase(const DocumentUse& u, const xml::Node& type, TypeLink& t) {
    for (xml::Node c = type.firstChild(); c; c = c.nextSibling()) {
        if (!IsXsdElement(c, "complexContent") && !IsXsdElement(c, "simpleContent")) continue;
        for (xml::Node d = c.firstChild(); d; d = d.nextSibling()) {
            if (!IsXsdElement(d, "extension") && !IsXsdElement(d, "restriction")) continue;
            t.extends = d.baseName() == "extension";
            if (auto written = d.getAttribute("base")) t.base = ResolvedKey(u, d, *written);
            return;
        }
    }
}

// A global group: its element and the groups it refers to, sized once.
struct GroupSizes {
    struct Group {
        const DocumentUse* use;
        xml::Node element;
        double size = 0;
        int state = 0;  // 0 not sized, 1 being sized, 2 sized
    };
    std::unordered_map<std::string, Group> groups;

    // The particles the group `key` expands to, its references expanded; each group's
    // size is found once, depth first on an explicit stack (a cycle counts as empty).
    double Size(const std::string& key) {
        auto found = groups.find(key);
        if (found == groups.end()) return 1;
        if (found->second.state == 2) return found->second.size;
        std::vector<Group*> stack{&found->second};
        while (!stack.empty()) {
            Group* g = stack.back();
            if (g->state == 2) {
                stack.pop_back();
                continue;
            }
            g->state = 1;
            bool pending = false;
            double size = OwnParticles(g->element, [&](const xml::Node& ref) -> double {
                auto written = ref.getAttribute("ref");
                auto it = written ? groups.find(ResolvedKey(*g->use, ref, *written)) : groups.end();
                if (it == groups.end()) return 1;
                if (it->second.state == 0) {
                    stack.push_back(&it->second);
                    pending = true;
                }
                return it->second.state == 2 ? it->second.size : 0;
            });
            if (pending) continue;  // sized again once what it refers to is sized
            g->size = std::min(size, 1e15);
            g->state = 2;
            stack.pop_back();
        }
        return found->second.size;
    }
};

std::string Megabytes(double bytes) {
    if (bytes < (1 << 20)) return std::to_string(static_cast<long long>(bytes / 1024 + 0.5)) + " KB";
    return std::to_string(static_cast<long long>(bytes / (1 << 20) + 0.5)) + " MB";
}

}  // namespace

void CheckContentModelSizes(const SchemaDocuments& docs, double maxBytes) {
    // One pass over every element of every document use: the global groups, then the
    // complex types, global ones by name and local ones in the order met.
    std::unordered_map<std::string, TypeLink> types;
    std::vector<TypeLink> local;
    GroupSizes groups;
    std::vector<std::pair<const DocumentUse*, xml::Node>> complexTypes;
    for (const auto& ns : docs.namespaces()) {
        for (const auto& u : docs.uses(ns)) {
            std::vector<xml::Node> todo{u.doc->root};
            while (!todo.empty()) {
                xml::Node at = todo.back();
                todo.pop_back();
                for (xml::Node c = at.firstChild(); c; c = c.nextSibling()) {
                    if (c.nodeType() != xml::NODE_ELEMENT || c.namespaceURI() != kXsdNamespace) continue;
                    todo.push_back(c);
                    bool global = at == u.doc->root;
                    if (IsXsdElement(c, "complexType")) complexTypes.emplace_back(&u, c);
                    else if (global && IsXsdElement(c, "group"))
                        if (auto name = c.getAttribute("name"))
                            groups.groups.try_emplace(TypeKey(u.targetNamespace, *name), GroupSizes::Group{&u, c});
                }
            }
        }
    }
    std::vector<std::string> order;
    for (auto& [u, c] : complexTypes) {
        auto name = c.getAttribute("name");
        bool global = c.parentNode() == u->doc->root;
        if (name && !global) continue;  // a redefinition: sized as the type it redefines
        TypeLink* t = nullptr;
        if (name) {
            auto [it, added] = types.try_emplace(TypeKey(u->targetNamespace, *name));
            if (!added) continue;  // a duplicate: refused elsewhere
            order.push_back(it->first);
            t = &it->second;
            t->name = *name;
        } else {
            t = &local.emplace_back();
        }
        ReadBase(*u, c, *t);
        t->own = OwnParticles(c, [&, u = u](const xml::Node& ref) {
            auto written = ref.getAttribute("ref");
            return written ? groups.Size(ResolvedKey(*u, ref, *written)) : 1.0;
        });
        t->file = u->doc->path;
        t->line = c.sourceLine();
        t->column = c.sourceColumn();
    }
    // Each type's depth and particles, walking each base chain once: a walk stops at a type
    // already known, then gives the types it passed theirs from the far end back.
    const TypeLink* largest = nullptr;
    double cost = 0;  // the sum of the squares of the content models' particles
    std::vector<TypeLink*> walk;
    std::vector<TypeLink*> starts;
    for (const auto& key : order) starts.push_back(&types.at(key));
    for (auto& t : local) starts.push_back(&t);
    for (TypeLink* t : starts) {
        if (t->state == 2) continue;
        walk.clear();
        size_t below = 0;
        double inherited = 0;
        while (t && t->state == 0) {
            t->state = 1;
            walk.push_back(t);
            auto next = t->base.empty() ? types.end() : types.find(t->base);
            if (next == types.end()) break;
            t = &next->second;
            if (t->state == 1) break;  // a cycle: refused elsewhere; it ends the chain here
            if (t->state == 2) {
                below = t->depth + 1;
                inherited = t->particles;
            }
        }
        for (auto r = walk.rbegin(); r != walk.rend(); ++r) {
            TypeLink& at = **r;
            at.depth = below++;
            at.particles = at.own + (at.extends && at.depth > 0 ? inherited : 0);
            inherited = at.particles;
            at.state = 2;
            cost += at.particles * at.particles;
            if (!largest || at.particles > largest->particles) largest = &at;
        }
    }
    double bytes = cost * kCheckBytesPerParticleSquared;
    if (!largest || bytes <= maxBytes) return;
    std::string what = largest->name.empty() ? "a local complex type" : "the complex type \"" + largest->name + "\"";
    if (largest->depth > 0) {
        const TypeLink* last = largest;
        for (size_t i = 0; i < largest->depth; ++i) last = &types.at(last->base);
        what += " derives from \"" + last->name + "\" through a chain of " + std::to_string(largest->depth) +
                " derivations and";
    }
    ThrowSchemaError(largest->file, largest->line, largest->column,
                     what + " holds " + std::to_string(static_cast<long long>(largest->particles)) +
                         " particles in its content model: libxml2's check of the schema set would take about " +
                         Megabytes(bytes) + ", more than the " + Megabytes(maxBytes) + " this schema cache allows");
}

void CheckSchemaSet(const SchemaDocuments& docs) {
    CheckContentModelSizes(docs, kMaxCheckBytes);
    InitCatalogs();  // installs its loader once, before ours goes on top of it
    CheckContext c;
    c.docs = &docs;
    {
        ScopedHooks hooks(c);
        for (const auto& file : docs.rootFiles()) {
            xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(file.c_str());
            if (!p) {
                OnError(nullptr, nullptr);
                break;
            }
            xmlSchemaSetParserStructuredErrors(p, OnError, nullptr);
            xmlSchemaPtr s = xmlSchemaParse(p);
            xmlSchemaFreeParserCtxt(p);
            if (s) xmlSchemaFree(s);
            if (!s && !c.first.set) {
                c.first.set = true;
                c.first.file = file;
                c.first.message = "the schema is not valid";
            }
            if (c.first.set) break;
        }
    }
    if (!c.first.set) return;
    if (c.first.file.empty()) c.first.file = docs.rootFiles().empty() ? std::string() : docs.rootFiles().front();
    PlaceFromOurDocument(docs, c.first);
    ThrowSchemaError(c.first.file, c.first.line, c.first.column, c.first.message);
}

}  // namespace bv::xsd
