#include "platform/xml/writer.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"
#include "platform/xml/source_encoding.h"

namespace bv::xml::detail {
namespace {

constexpr const char* kSource = "bv_xml";
constexpr std::size_t kChunk = 256 * 1024;

[[noreturn]] void Refuse(const std::string& why) { throw com::ComError(com::E_INVALIDARG, kSource, why); }

std::string Hex(unsigned v) {
    static const char* d = "0123456789ABCDEF";
    std::string s;
    for (int shift = 12; shift >= 0; shift -= 4) s.push_back(d[(v >> shift) & 0xF]);
    return s;
}

// U+XXXX with four hex digits, or as many as it takes.
std::string CodePointHex(char32_t cp) {
    std::string s = cp > 0xFFFF ? Hex(static_cast<unsigned>(cp >> 16)).substr(3) : "";
    if (cp > 0xFFFFF) s = Hex(static_cast<unsigned>(cp >> 16)).substr(2);
    return s + Hex(static_cast<unsigned>(cp & 0xFFFF));
}

// Byte classes for the writer: 0 plain, 1 needs a look (escaped or possibly not allowed).
struct ByteTable {
    unsigned char cls[256] = {};
    ByteTable() {
        for (int c = 0; c < 0x20; ++c) cls[c] = 1;
        for (int c : {int('<'), int('>'), int('&'), int('"'), 0xED, 0xEF}) cls[c] = 1;
    }
};
const ByteTable kBytes;

// The character at `s[i]` that XML 1.0 cannot hold, or 0 when it is allowed. Only lead
// bytes 0xED (surrogates) and 0xEF (U+FFFE, U+FFFF) and controls can start one.
unsigned BadCharAt(std::string_view s, std::size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x20) return c == '\t' || c == '\n' || c == '\r' ? 0 : (c ? c : 0x10000);
    if (c == 0xED && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0xA0) {
        unsigned cp = 0xD000 | ((static_cast<unsigned char>(s[i + 1]) & 0x3F) << 6);
        if (i + 2 < s.size()) cp |= static_cast<unsigned char>(s[i + 2]) & 0x3F;
        return cp;
    }
    if (c == 0xEF && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xBF) {
        auto c2 = static_cast<unsigned char>(s[i + 2]);
        if (c2 == 0xBE || c2 == 0xBF) return c2 == 0xBE ? 0xFFFE : 0xFFFF;
    }
    return 0;
}

[[noreturn]] void RefuseChar(unsigned cp, const char* what) {
    Refuse(std::string("The ") + what + " holds the character U+" + Hex(cp == 0x10000 ? 0 : cp) +
           ", which XML 1.0 cannot hold.");
}

// Text is UTF-8: other bytes would be written as they are and refused on reading.
void RefuseNonUtf8(std::string_view s, const char* what) {
    if (text::IsValidUtf8(s)) return;
    std::size_t at = 0;
    for (std::size_t pos = 0; pos < s.size();) {
        at = pos;
        text::DecodeUtf8(s, pos);
        if (pos == at + 1 && static_cast<unsigned char>(s[at]) >= 0x80) break;  // a byte that starts nothing
    }
    Refuse(std::string("The ") + what + " holds the byte 0x" + Hex(static_cast<unsigned char>(s[at])).substr(2) +
           " at offset " + std::to_string(at) + ", which is not UTF-8 text.");
}

// Appends `s` escaped for text (attr false) or a double-quoted attribute value (attr true).
// Line ends and tabs in values, and CR in text, become character references so that
// reading gives back the same value.
void AppendEscaped(std::string_view s, std::string& out, bool attr, const char* what) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        auto c = static_cast<unsigned char>(s[i]);
        if (!kBytes.cls[c]) continue;
        const char* rep = nullptr;
        switch (c) {
        case '<': rep = "&lt;"; break;
        case '&': rep = "&amp;"; break;
        case '>': rep = attr ? nullptr : "&gt;"; break;
        case '"': rep = attr ? "&quot;" : nullptr; break;
        case '\r': rep = "&#13;"; break;
        case '\n': rep = attr ? "&#10;" : nullptr; break;
        case '\t': rep = attr ? "&#9;" : nullptr; break;
        default:
            if (unsigned bad = BadCharAt(s, i)) RefuseChar(bad, what);
            break;
        }
        if (!rep) continue;
        out.append(s, start, i - start);
        out.append(rep);
        start = i + 1;
    }
    out.append(s, start, s.size() - start);
    RefuseNonUtf8(s, what);
}

// Declarations in scope while writing: a stack of URIs per prefix ("" the default), with
// what each open element pushed, so that a lookup costs the same at any depth.
class Scope {
public:
    const std::string_view* Lookup(std::string_view prefix) const {
        if (prefix.empty()) return defaults_.empty() ? nullptr : &defaults_.back();
        if (map_.empty()) return nullptr;
        auto it = map_.find(prefix);
        return it == map_.end() || it->second.empty() ? nullptr : &it->second.back();
    }
    void Bind(std::string_view prefix, std::string_view uri) {
        if (prefix.empty()) defaults_.push_back(uri);
        else map_[prefix].push_back(uri);
        pushed_.push_back(prefix);
    }
    std::size_t Mark() const { return pushed_.size(); }
    void Release(std::size_t mark) {
        while (pushed_.size() > mark) {
            if (pushed_.back().empty()) defaults_.pop_back();
            else map_.find(pushed_.back())->second.pop_back();
            pushed_.pop_back();
        }
    }

private:
    std::unordered_map<std::string_view, std::vector<std::string_view>> map_;
    std::vector<std::string_view> defaults_;  // the default namespace, kept apart: most lookups
    std::vector<std::string_view> pushed_;
};

class Writer {
public:
    Writer(std::string& out, const ChunkSink* sink, Encoder* encoder) : out_(out), sink_(sink), encoder_(encoder) {}

    void Node(const NodeRec* n) {
        if (n->type == NODE_DOCUMENT) {
            for (const NodeRec* c = n->first; c; c = c->next) {
                Node(c);
                if (c->next) out_.append("\r\n");
            }
        } else if (n->type == NODE_ELEMENT) {
            Element(n);
        } else {
            Leaf(n);
        }
        Spill();
    }

private:
    void Spill() {
        if (sink_ && out_.size() >= kChunk) (*sink_)(out_);
    }

    void Attr(const NodeRec* a) {
        out_.append(a->Name());
        out_.append("=\"");
        AppendEscaped(a->Value(), out_, true, "attribute value");
        out_.push_back('"');
    }

    void Declare(std::string_view prefix, std::string_view uri) {
        out_.append(prefix.empty() ? " xmlns=\"" : " xmlns:");
        if (!prefix.empty()) {
            out_.append(prefix);
            out_.append("=\"");
        }
        AppendEscaped(uri, out_, true, "namespace URI");
        out_.push_back('"');
        scope_.Bind(prefix, uri);
    }

    static bool DeclaresItself(const NodeRec* e, std::string_view prefix) {
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            if (prefix.empty() ? a->Name() == "xmlns" : (a->Prefix() == "xmlns" && a->Local() == prefix)) return true;
        }
        return false;
    }

    // Declares the namespace of an element or prefixed attribute where the scope does not
    // already bind its prefix to it.
    void DeclareIfNeeded(const NodeRec* e, const NodeRec* named) {
        std::string_view prefix = named->Prefix();
        if (prefix == "xml" || prefix == "xmlns") return;
        if (named->type == NODE_ATTRIBUTE && prefix.empty()) return;  // unprefixed attributes are in no namespace
        const std::string_view* bound = scope_.Lookup(prefix);
        std::string_view ns = named->Ns();
        if (bound ? *bound == ns : (ns.empty() && prefix.empty())) return;
        if (DeclaresItself(e, prefix)) return;  // the element's own declaration stands
        if (ns.empty() && !prefix.empty()) {
            // A prefixed name bound nowhere (created with its prefix and no namespace): the
            // output would not read back. A bound prefix is taken as the namespace meant.
            if (bound) return;
            Refuse("The " + std::string(named->type == NODE_ELEMENT ? "element" : "attribute") + " '" +
                   std::string(named->Name()) + "' has the prefix '" + std::string(prefix) +
                   "', which no namespace declaration in scope binds.");
        }
        Declare(prefix, ns);
    }

    void StartTag(const NodeRec* e) {
        RefuseNonUtf8(e->Name(), "element name");
        RequireEncodableName(e, "element");
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            RefuseNonUtf8(a->Name(), "attribute name");
            RequireEncodableName(a, "attribute");
        }
        out_.push_back('<');
        out_.append(e->Name());
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            if (a->Ns() != kXmlnsNamespace) continue;
            scope_.Bind(a->Name().size() == 5 ? std::string_view() : a->Local(), a->Value());
        }
        DeclareIfNeeded(e, e);
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            out_.push_back(' ');
            Attr(a);
            if (a->prefixLen) DeclareIfNeeded(e, a);
        }
    }

    void Cdata(std::string_view v) {
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (kBytes.cls[static_cast<unsigned char>(v[i])])
                if (unsigned bad = BadCharAt(v, i)) RefuseChar(bad, "CDATA section");
        }
        RefuseNonUtf8(v, "CDATA section");
        RequireEncodable("<![CDATA[]]>", "a CDATA section (its markup)");
        // "]]>" cannot stand inside a section: end it after "]]" and open another. Nor can a
        // character the encoding lacks: it goes between two sections, where the encoder
        // writes it as a character reference.
        out_.append("<![CDATA[");
        std::size_t start = 0;
        for (std::size_t i = 0; i < v.size();) {
            if (v.compare(i, 3, "]]>") == 0) {
                out_.append(v, start, i + 2 - start);
                out_.append("]]><![CDATA[");
                start = i + 2;
                i += 2;
                continue;
            }
            std::size_t next = i;
            text::DecodeUtf8(v, next);
            if (encoder_ && static_cast<unsigned char>(v[i]) >= 0x80 && encoder_->FirstMissing(v.substr(i, next - i))) {
                out_.append(v, start, i - start);
                out_.append("]]>");
                out_.append(v, i, next - i);
                out_.append("<![CDATA[");
                start = next;
            }
            i = next;
        }
        out_.append(v, start, v.size() - start);
        out_.append("]]>");
    }

    void Leaf(const NodeRec* n) {
        switch (n->type) {
        case NODE_TEXT: AppendEscaped(n->Value(), out_, false, "text"); break;
        case NODE_CDATA_SECTION: Cdata(n->Value()); break;
        case NODE_COMMENT:
            CheckComment(n->Value());
            RequireEncodable("<!---->", "a comment (its markup)");
            RequireEncodable(n->Value(), "the comment '" + std::string(n->Value()) + "'");
            out_.append("<!--");
            out_.append(n->Value());
            out_.append("-->");
            break;
        case NODE_PROCESSING_INSTRUCTION:
            // "xml" (in any case) is reserved: only the declaration, first in the document,
            // may carry it, and a reader refuses it anywhere else.
            if (text::EqualsAsciiNoCase(n->Name(), "xml") &&
                !(n->parent && n->parent->type == NODE_DOCUMENT && n->parent->first == n))
                Refuse("A processing instruction named '" + std::string(n->Name()) +
                       "' may only be the XML declaration at the start of the document.");
            CheckPiData(n->Value());
            RefuseNonUtf8(n->Name(), "processing instruction target");
            RequireEncodable("<?" "?>", "a processing instruction (its markup)");
            RequireEncodableName(n, "processing instruction");
            RequireEncodable(n->Value(), "the processing instruction '" + std::string(n->Name()) + "'");
            out_.append("<?");
            out_.append(n->Name());
            if (n->valueLen) {
                out_.push_back(' ');
                out_.append(n->Value());
            }
            out_.append("?>");
            break;
        case NODE_DOCUMENT_TYPE:
            RequireEncodable(n->Value(), "the DOCTYPE");
            out_.append(n->Value());
            break;
        case NODE_ATTRIBUTE: Attr(n); break;
        default: break;
        }
    }

    // An element and its subtree, walked without recursion so depth costs no stack.
    void Element(const NodeRec* root) {
        std::vector<std::size_t> marks;
        const NodeRec* n = root;
        for (;;) {
            if (n->type == NODE_ELEMENT) {
                marks.push_back(scope_.Mark());
                StartTag(n);
                if (n->first) {
                    out_.push_back('>');
                    n = n->first;
                    continue;
                }
                out_.append("/>");
                scope_.Release(marks.back());
                marks.pop_back();
            } else {
                Leaf(n);
            }
            Spill();
            // Close finished elements on the way up to the next sibling.
            while (n != root && !n->next) {
                n = n->parent;
                out_.append("</");
                out_.append(n->Name());
                out_.push_back('>');
                scope_.Release(marks.back());
                marks.pop_back();
            }
            if (n == root) return;
            n = n->next;
        }
    }

    // What a character reference cannot stand for must be in the encoding: `what` names
    // the node ("the element name 'x'").
    void RequireEncodable(std::string_view s, const std::string& what) {
        if (!encoder_) return;
        if (char32_t cp = encoder_->FirstMissing(s))
            Refuse("Cannot save: " + what + " holds the character U+" + CodePointHex(cp) + ", which the encoding '" + encoder_->name() +
                   "' cannot hold and a character reference cannot stand for there.");
    }
    void RequireEncodableName(const NodeRec* n, const char* kind) {
        if (encoder_) RequireEncodable(n->Name(), std::string("the ") + kind + " name '" + std::string(n->Name()) + "'");
    }

    std::string& out_;
    const ChunkSink* sink_;
    Encoder* encoder_;
    Scope scope_;
};

}  // namespace

void CheckXmlChars(std::string_view s, const char* what) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (kBytes.cls[static_cast<unsigned char>(s[i])])
            if (unsigned bad = BadCharAt(s, i)) RefuseChar(bad, what);
    }
    RefuseNonUtf8(s, what);
}

void CheckComment(std::string_view s) {
    CheckXmlChars(s, "comment");
    if (s.find("--") != std::string_view::npos || (!s.empty() && s.back() == '-'))
        Refuse("The comment '" + std::string(s) + "' holds \"--\" or ends with \"-\", which a comment cannot hold.");
}

void CheckPiData(std::string_view s) {
    CheckXmlChars(s, "processing instruction");
    if (s.find("?>") != std::string_view::npos)
        Refuse("The processing instruction data '" + std::string(s) + "' holds \"?>\", which ends a processing instruction.");
}

void WriteXml(const NodeRec* n, std::string& out, const ChunkSink* sink, Encoder* encoder) {
    Writer w(out, sink, encoder);
    w.Node(n);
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
