#include "platform/xsd/schema_check.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlschemas.h>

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


// A global complex type of the set and the type its content derives from.
struct TypeLink {
    std::string base;  // namespace + '\n' + local name; empty when it names no base
    std::string file;
    long line = 0, column = 0;
    std::string name;
    size_t depth = 0;   // derivations from here down to a type that derives from none of ours
    int state = 0;      // 0 not reached, 1 on the walk now, 2 depth known
};

std::string TypeKey(const std::string& ns, const std::string& local) { return ns + '\n' + local; }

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

// The base named by the complexContent or simpleContent of a complexType element.
std::string BaseOf(const DocumentUse& u, const xml::Node& type) {
    for (xml::Node c = type.firstChild(); c; c = c.nextSibling()) {
        if (c.nodeType() != xml::NODE_ELEMENT || c.namespaceURI() != kXsdNamespace) continue;
        std::string what = c.baseName();
        if (what != "complexContent" && what != "simpleContent") continue;
        for (xml::Node d = c.firstChild(); d; d = d.nextSibling()) {
            if (d.nodeType() != xml::NODE_ELEMENT || d.namespaceURI() != kXsdNamespace) continue;
            if (d.baseName() != "extension" && d.baseName() != "restriction") continue;
            auto written = d.getAttribute("base");
            if (!written) return {};
            std::string qname = *written;
            size_t b = qname.find_first_not_of(" \t\r\n"), e = qname.find_last_not_of(" \t\r\n");
            if (b == std::string::npos) return {};
            qname = qname.substr(b, e + 1 - b);
            size_t colon = qname.find(':');
            std::string prefix = colon == std::string::npos ? "" : qname.substr(0, colon);
            std::string ns;
            if (!NamespaceOfPrefix(d, prefix, ns)) return {};
            if (ns.empty() && u.chameleon) ns = u.targetNamespace;
            return TypeKey(ns, colon == std::string::npos ? qname : qname.substr(colon + 1));
        }
    }
    return {};
}

}  // namespace

void CheckDerivationChains(const SchemaDocuments& docs, size_t maxDerivations) {
    // One pass over the global complex types of every document use.
    std::unordered_map<std::string, TypeLink> types;
    std::vector<std::string> order;
    for (const auto& ns : docs.namespaces()) {
        for (const auto& u : docs.uses(ns)) {
            for (xml::Node c = u.doc->root.firstChild(); c; c = c.nextSibling()) {
                if (c.nodeType() != xml::NODE_ELEMENT || c.namespaceURI() != kXsdNamespace ||
                    c.baseName() != "complexType")
                    continue;
                auto name = c.getAttribute("name");
                if (!name) continue;
                std::string key = TypeKey(u.targetNamespace, *name);
                auto [it, added] = types.try_emplace(key);
                if (!added) continue;  // a duplicate: refused elsewhere
                it->second.base = BaseOf(u, c);
                it->second.file = u.doc->path;
                it->second.line = c.sourceLine();
                it->second.column = c.sourceColumn();
                it->second.name = *name;
                order.push_back(key);
            }
        }
    }
    // Each type's depth, walking each base chain once: a walk stops at a type whose depth
    // is known, then gives the types it passed their depths from the far end back.
    const TypeLink* longest = nullptr;
    std::vector<TypeLink*> walk;
    for (const auto& key : order) {
        TypeLink* t = &types.at(key);
        if (t->state == 2) continue;
        walk.clear();
        size_t below = 0;
        while (t && t->state == 0) {
            t->state = 1;
            walk.push_back(t);
            auto next = t->base.empty() ? types.end() : types.find(t->base);
            if (next == types.end()) break;
            t = &next->second;
            if (t->state == 1) break;  // a cycle: refused elsewhere; it ends the chain here
            if (t->state == 2) below = t->depth + 1;
        }
        for (auto r = walk.rbegin(); r != walk.rend(); ++r) {
            (*r)->depth = below;
            (*r)->state = 2;
            ++below;
        }
        if (!walk.empty() && (!longest || walk.front()->depth > longest->depth)) longest = walk.front();
    }
    if (!longest || longest->depth <= maxDerivations) return;
    const TypeLink* last = longest;
    for (size_t i = 0; i < longest->depth; ++i) last = &types.at(last->base);
    ThrowSchemaError(longest->file, longest->line, longest->column,
                     "the complex type \"" + longest->name + "\" derives from \"" + last->name + "\" through a chain of " +
                         std::to_string(longest->depth) + " derivations, more than the " +
                         std::to_string(maxDerivations) + " this schema cache checks");
}

void CheckSchemaSet(const SchemaDocuments& docs) {
    CheckDerivationChains(docs, kMaxDerivationChain);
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
