#include "platform/xml/writer.h"

#include <string_view>

namespace bv::xml::detail {
namespace {

// Appends `s` with each character that `ref` answers a text for replaced by that text.
template <class Ref>
void AppendEscaped(std::string_view s, std::string& out, Ref ref) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char* rep = ref(s[i]);
        if (!rep) continue;
        out.append(s, start, i - start);
        out.append(rep);
        start = i + 1;
    }
    out.append(s, start, s.size() - start);
}

void EscapeText(std::string_view s, std::string& out) {
    AppendEscaped(s, out, [](char c) -> const char* {
        switch (c) {
        case '<': return "&lt;";
        case '&': return "&amp;";
        case '>': return "&gt;";
        default: return nullptr;
        }
    });
}

// Line ends and tabs as character references, so that attribute-value normalisation
// gives back the same value on reading.
void EscapeAttr(std::string_view s, std::string& out) {
    AppendEscaped(s, out, [](char c) -> const char* {
        switch (c) {
        case '<': return "&lt;";
        case '&': return "&amp;";
        case '"': return "&quot;";
        case '\n': return "&#10;";
        case '\r': return "&#13;";
        case '\t': return "&#9;";
        default: return nullptr;
        }
    });
}

void WriteAttr(const NodeRec* a, std::string& out) {
    out.append(a->Name());
    out.append("=\"");
    EscapeAttr(a->Value(), out);
    out.push_back('"');
}

// True when `prefix` is bound to `ns` at element `e`, counting the declarations that the
// writer itself adds for created nodes.
bool InScope(const NodeRec* e, std::string_view prefix, std::string_view ns) {
    for (const NodeRec* p = e; p && p->type == NODE_ELEMENT; p = p->parent) {
        for (const NodeRec* a = p->attrs; a; a = a->next) {
            std::string_view n = a->Name();
            if (prefix.empty() ? n == "xmlns"
                               : (a->prefixLen == 5 && a->Prefix() == "xmlns" && a->Local() == prefix)) {
                return a->Value() == ns;
            }
        }
        if (p != e && (p->flags & kDeclareNs) && p->Prefix() == prefix && p->nsLen) return p->Ns() == ns;
    }
    return ns.empty();
}

void DeclareIfNeeded(const NodeRec* e, const NodeRec* named, std::string& out) {
    if (!(named->flags & kDeclareNs) || !named->nsLen) return;
    std::string_view prefix = named->Prefix();
    if (prefix == "xml" || prefix == "xmlns") return;
    if (named->type == NODE_ATTRIBUTE && prefix.empty()) return;  // unprefixed attributes are in no namespace
    if (InScope(e, prefix, named->Ns())) return;
    out.append(prefix.empty() ? " xmlns=\"" : " xmlns:");
    if (!prefix.empty()) {
        out.append(prefix);
        out.append("=\"");
    }
    EscapeAttr(named->Ns(), out);
    out.push_back('"');
}

void WriteStartTag(const NodeRec* e, std::string& out) {
    out.push_back('<');
    out.append(e->Name());
    DeclareIfNeeded(e, e, out);
    for (const NodeRec* a = e->attrs; a; a = a->next) {
        out.push_back(' ');
        WriteAttr(a, out);
        DeclareIfNeeded(e, a, out);
    }
}

void WriteCdata(std::string_view v, std::string& out) {
    // "]]>" cannot stand inside a section: end it after "]]" and open another.
    out.append("<![CDATA[");
    std::size_t start = 0, pos;
    while ((pos = v.find("]]>", start)) != std::string_view::npos) {
        out.append(v, start, pos + 2 - start);
        out.append("]]><![CDATA[");
        start = pos + 2;
    }
    out.append(v, start, v.size() - start);
    out.append("]]>");
}

void WriteLeaf(const NodeRec* n, std::string& out) {
    switch (n->type) {
    case NODE_TEXT: EscapeText(n->Value(), out); break;
    case NODE_CDATA_SECTION: WriteCdata(n->Value(), out); break;
    case NODE_COMMENT:
        out.append("<!--");
        out.append(n->Value());
        out.append("-->");
        break;
    case NODE_PROCESSING_INSTRUCTION:
        out.append("<?");
        out.append(n->Name());
        if (n->valueLen) {
            out.push_back(' ');
            out.append(n->Value());
        }
        out.append("?>");
        break;
    case NODE_DOCUMENT_TYPE: out.append(n->Value()); break;
    case NODE_ATTRIBUTE: WriteAttr(n, out); break;
    default: break;
    }
}

// An element and its subtree, walked without recursion so depth costs no stack.
void WriteElement(const NodeRec* root, std::string& out) {
    const NodeRec* n = root;
    for (;;) {
        if (n->type == NODE_ELEMENT) {
            WriteStartTag(n, out);
            if (n->first) {
                out.push_back('>');
                n = n->first;
                continue;
            }
            out.append("/>");
        } else {
            WriteLeaf(n, out);
        }
        // Close finished elements on the way up to the next sibling.
        while (n != root && !n->next) {
            n = n->parent;
            out.append("</");
            out.append(n->Name());
            out.push_back('>');
        }
        if (n == root) return;
        n = n->next;
    }
}

}  // namespace

void WriteXml(const NodeRec* n, std::string& out) {
    if (n->type == NODE_DOCUMENT) {
        for (const NodeRec* c = n->first; c; c = c->next) {
            WriteXml(c, out);
            if (c->next) out.append("\r\n");
        }
    } else if (n->type == NODE_ELEMENT) {
        WriteElement(n, out);
    } else {
        WriteLeaf(n, out);
    }
}

std::string DeclaredEncoding(const NodeRec* docNode) {
    const NodeRec* d = docNode->first;
    if (!d || d->type != NODE_PROCESSING_INSTRUCTION || d->Name() != "xml") return {};
    std::string_view v = d->Value();
    std::size_t p = v.find("encoding");
    if (p == std::string_view::npos) return {};
    p = v.find_first_of("\"'", p);
    if (p == std::string_view::npos) return {};
    std::size_t e = v.find(v[p], p + 1);
    if (e == std::string_view::npos) return {};
    return std::string(v.substr(p + 1, e - p - 1));
}

}  // namespace bv::xml::detail
