#include "platform/xml/parser.h"

#include <expat.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/text/case_fold.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"
#include "platform/xml/xml_config.h"

namespace bv::xml::detail {
namespace {

bool IsCp1252Name(std::string_view e) {
    return text::EqualsAsciiNoCase(e, "windows-1252") || text::EqualsAsciiNoCase(e, "cp1252") ||
           text::EqualsAsciiNoCase(e, "x-cp1252");
}

bool IsLatin1Name(std::string_view e) {
    return text::EqualsAsciiNoCase(e, "iso-8859-1") || text::EqualsAsciiNoCase(e, "latin1") ||
           text::EqualsAsciiNoCase(e, "us-ascii") || text::EqualsAsciiNoCase(e, "ascii") ||
           text::EqualsAsciiNoCase(e, "iso_8859-1");
}

bool IsWhitespace(std::string_view s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// The code points of a single-byte charset's 256 bytes through iconv; -1 for a byte it
// does not map. False when iconv does not know the charset or it is not single-byte.
bool SingleByteMap(const std::string& charset, int map[256]) {
    iconv_t cd = iconv_open("UTF-32LE", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    bool ok = true;
    for (int b = 0; b < 256 && ok; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 1, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        if (r == static_cast<size_t>(-1)) {
            if (errno == EINVAL) ok = false;  // a lead byte: the charset is multi-byte
            map[b] = -1;
            continue;
        }
        if (sizeof out - ol != 4) {
            map[b] = -1;
            continue;
        }
        map[b] = static_cast<int>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned>(out[3]) << 24);
    }
    iconv_close(cd);
    return ok;
}

uint32_t Clamp32(XML_Size v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); }

class Builder {
public:
    Builder(DocumentData& doc, const ParseOptions& opt, ParseError& err, ParseOutcome& outcome)
        : doc_(doc), opt_(opt), err_(err), outcome_(outcome) {
        parser_ = XML_ParserCreate(opt.forceUtf8 ? "UTF-8" : nullptr);
        if (!parser_) throw std::bad_alloc();
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &Builder::OnStart, &Builder::OnEnd);
        XML_SetCharacterDataHandler(parser_, &Builder::OnText);
        XML_SetCommentHandler(parser_, &Builder::OnComment);
        XML_SetProcessingInstructionHandler(parser_, &Builder::OnPi);
        XML_SetCdataSectionHandler(parser_, &Builder::OnCdataStart, &Builder::OnCdataEnd);
        XML_SetXmlDeclHandler(parser_, &Builder::OnXmlDecl);
        XML_SetDoctypeDeclHandler(parser_, &Builder::OnDoctypeStart, &Builder::OnDoctypeEnd);
        XML_SetUnknownEncodingHandler(parser_, &Builder::OnUnknownEncoding, this);
        // Nothing external is ever read: no external entity handler, no parameter entities.
        XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser_, config::kMaxEntityAmplification);
        XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, config::kEntityAmplificationThreshold);
        current_ = doc_.docNode();
    }
    ~Builder() { XML_ParserFree(parser_); }

    bool Run(std::string_view text, std::FILE* file) {
        if (!file) {
            // expat takes int lengths: feed big strings in pieces.
            constexpr std::size_t kMax = 1u << 30;
            do {
                std::size_t n = text.size() < kMax ? text.size() : kMax;
                bool last = n == text.size();
                if (XML_Parse(parser_, text.data(), static_cast<int>(n), last) != XML_STATUS_OK) return Fail();
                text.remove_prefix(n);
                if (last) break;
            } while (true);
        } else {
            for (;;) {
                void* buf = XML_GetBuffer(parser_, static_cast<int>(config::kReadChunk));
                if (!buf) return Fail();
                std::size_t n = std::fread(buf, 1, config::kReadChunk, file);
                bool last = n < config::kReadChunk;
                if (last && std::ferror(file)) {
                    SetError(kErrorAccessDenied, std::string("The file could not be read: ") + std::strerror(errno));
                    return false;
                }
                if (XML_ParseBuffer(parser_, static_cast<int>(n), last) != XML_STATUS_OK) return Fail();
                if (last) break;
            }
        }
        return !ownError_;
    }

private:
    bool Fail() {
        if (ownError_) return false;
        XML_Error code = XML_GetErrorCode(parser_);
        std::string reason = XML_ErrorString(code);
        if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        if (code == XML_ERROR_UNKNOWN_ENCODING && !badEncoding_.empty()) {
            reason = "Switch from current encoding to specified encoding '" + badEncoding_ + "' not supported";
        } else if (code == XML_ERROR_TAG_MISMATCH && current_ && current_->type == NODE_ELEMENT) {
            reason = "End tag does not match the start tag '" + std::string(current_->Name()) + "'";
        } else if (code == XML_ERROR_NO_ELEMENTS && !sawElement_) {
            reason = "XML document must have a top level element";
        }
        reason += '.';
        err_.errorCode = kErrorParseBase + static_cast<HRESULT>(code);
        err_.reason = std::move(reason);
        err_.line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
        err_.linepos = static_cast<long>(XML_GetCurrentColumnNumber(parser_)) + 1;
        err_.filepos = static_cast<long>(XML_GetCurrentByteIndex(parser_));
        if (err_.filepos < 0) err_.filepos = 0;
        return false;
    }

    void SetError(HRESULT code, std::string reason) {
        ownError_ = true;
        err_.errorCode = code;
        err_.reason = std::move(reason);
        err_.line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
        err_.linepos = static_cast<long>(XML_GetCurrentColumnNumber(parser_)) + 1;
        err_.filepos = static_cast<long>(XML_GetCurrentByteIndex(parser_));
        if (err_.filepos < 0) err_.filepos = 0;
        XML_StopParser(parser_, XML_FALSE);
    }

    void Link(NodeRec* n) {
        n->parent = current_;
        LinkLast(current_->first, n);
    }

    void FlushText() {
        if (text_.empty()) return;
        if (!opt_.preserveWhiteSpace && IsWhitespace(text_)) {
            text_.clear();
            return;
        }
        NodeRec* t = doc_.NewNode(NODE_TEXT);
        doc_.SetValue(t, text_);
        Link(t);
        text_.clear();
    }

    // The namespace a prefix is bound to in scope; null when none.
    const std::string_view* Lookup(std::string_view prefix) const {
        for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
            if (it->prefix == prefix) return &it->uri;
        }
        return nullptr;
    }

    void Start(const char* name, const char** atts) {
        FlushText();
        sawElement_ = true;
        if (++depth_ > opt_.maxElementDepth) {
            SetError(kErrorTooDeep, "Element '" + std::string(name) + "' is nested deeper than " +
                                        std::to_string(opt_.maxElementDepth) + " levels.");
            return;
        }
        NodeRec* e = doc_.NewNode(NODE_ELEMENT);
        doc_.SetName(e, name);
        // At a start tag expat's position is the tag's '<'; its column counts from 0.
        e->pos = SourcePos{Clamp32(XML_GetCurrentLineNumber(parser_)), Clamp32(XML_GetCurrentColumnNumber(parser_) + 1)};
        marks_.push_back(bindings_.size());
        bool anyPrefixedAttr = false;
        for (const char** a = atts; *a; a += 2) {
            NodeRec* at = doc_.NewNode(NODE_ATTRIBUTE);
            std::string_view an(a[0]);
            doc_.SetName(at, an);
            doc_.SetValue(at, a[1]);
            at->flags = kReadHere;
            at->parent = e;
            LinkLast(e->attrs, at);
            if (an.size() >= 5 && an.compare(0, 5, "xmlns") == 0 && (an.size() == 5 || an[5] == ':')) {
                doc_.SetNs(at, kXmlnsNamespace);
                std::string_view uri = at->valueLen ? doc_.Intern(at->Value()) : std::string_view();
                bindings_.push_back({an.size() == 5 ? std::string_view() : an.substr(6), uri});
            } else if (at->prefixLen) {
                anyPrefixedAttr = true;
            }
        }
        if (!bindings_.empty()) {
            const std::string_view* uri = Lookup(e->Prefix());
            if (uri) {
                e->ns = uri->empty() ? "" : uri->data();
                e->nsLen = static_cast<uint32_t>(uri->size());
            } else if (e->prefixLen && e->Prefix() != "xml") {
                return UndeclaredPrefix(e->Prefix(), e);
            }
        } else if (e->prefixLen && e->Prefix() != "xml") {
            return UndeclaredPrefix(e->Prefix(), e);
        }
        if (e->prefixLen && e->Prefix() == "xml") doc_.SetNs(e, kXmlNamespace);
        if (anyPrefixedAttr) {
            for (NodeRec* at = e->attrs; at; at = at->next) {
                if (!at->prefixLen || at->nsLen) continue;
                std::string_view p = at->Prefix();
                if (p == "xml") {
                    doc_.SetNs(at, kXmlNamespace);
                    continue;
                }
                const std::string_view* uri = Lookup(p);
                if (!uri || uri->empty()) return UndeclaredPrefix(p, e);
                at->ns = uri->data();
                at->nsLen = static_cast<uint32_t>(uri->size());
            }
        }
        Link(e);
        current_ = e;
    }

    void UndeclaredPrefix(std::string_view prefix, NodeRec* e) {
        current_ = e;  // not linked; keeps the tree walkable until the document is emptied
        SetError(kErrorUndeclaredPrefix, "Reference to undeclared namespace prefix: '" + std::string(prefix) + "'.");
    }

    void End() {
        FlushText();
        --depth_;
        bindings_.resize(marks_.back());
        marks_.pop_back();
        current_ = current_->parent;
    }

    static void XMLCALL OnStart(void* u, const XML_Char* name, const XML_Char** atts) {
        Guard(u, [&](Builder* b) {
            b->Start(name, atts);
        });
    }
    static void XMLCALL OnEnd(void* u, const XML_Char*) {
        Guard(u, [&](Builder* b) {
            b->End();
        });
    }
    static void XMLCALL OnText(void* u, const XML_Char* s, int len) {
        Guard(u, [&](Builder* b) {
            (b->inCdata_ ? b->cdata_ : b->text_).append(s, static_cast<std::size_t>(len));
        });
    }
    static void XMLCALL OnComment(void* u, const XML_Char* data) {
        Guard(u, [&](Builder* b) {
            b->FlushText();
            NodeRec* c = b->doc_.NewNode(NODE_COMMENT);
            b->doc_.SetValue(c, data);
            b->Link(c);
        });
    }
    static void XMLCALL OnPi(void* u, const XML_Char* target, const XML_Char* data) {
        Guard(u, [&](Builder* b) {
            b->FlushText();
            NodeRec* p = b->doc_.NewNode(NODE_PROCESSING_INSTRUCTION);
            b->doc_.SetName(p, target);
            b->doc_.SetValue(p, data ? data : "");
            b->Link(p);
        });
    }
    static void XMLCALL OnCdataStart(void* u) {
        Guard(u, [&](Builder* b) {
            b->FlushText();
            b->inCdata_ = true;
        });
    }
    static void XMLCALL OnCdataEnd(void* u) {
        Guard(u, [&](Builder* b) {
            NodeRec* c = b->doc_.NewNode(NODE_CDATA_SECTION);
            b->doc_.SetValue(c, b->cdata_);
            b->Link(c);
            b->cdata_.clear();
            b->inCdata_ = false;
        });
    }
    static void XMLCALL OnXmlDecl(void* u, const XML_Char* version, const XML_Char* encoding, int standalone) {
        Guard(u, [&](Builder* b) {
            std::string v = "version=\"" + std::string(version ? version : "1.0") + "\"";
            if (encoding) {
                v += " encoding=\"" + std::string(encoding) + "\"";
                b->outcome_.encoding = encoding;
            }
            if (standalone >= 0) v += standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
            NodeRec* p = b->doc_.NewNode(NODE_PROCESSING_INSTRUCTION);
            b->doc_.SetName(p, "xml");
            b->doc_.SetValue(p, v);
            b->Link(p);
        });
    }
    static void XMLCALL OnDoctypeStart(void* u, const XML_Char* name, const XML_Char* sysid,
                                       const XML_Char* pubid, int hasInternalSubset) {
        Guard(u, [&](Builder* b) {
            b->outcome_.hasDoctype = true;
            DoctypeInfo& info = b->doc_.doctype();
            info.systemId = sysid ? sysid : "";
            info.publicId = pubid ? pubid : "";
            info.external = sysid != nullptr;
            info.line = Clamp32(XML_GetCurrentLineNumber(b->parser_));
            b->doctype_ = b->doc_.NewNode(NODE_DOCUMENT_TYPE);
            b->doc_.SetName(b->doctype_, name);
            // A system literal may hold one kind of quote; it is written in the other.
            auto literal = [](const char* v) {
                std::string s(v ? v : "");
                char q = s.find('"') == std::string::npos ? '"' : '\'';
                return std::string(1, q) + s + q;
            };
            b->doctypeText_ = "<!DOCTYPE " + std::string(name);
            if (pubid) {
                b->doctypeText_ += " PUBLIC " + literal(pubid) + " " + literal(sysid);
            } else if (sysid) {
                b->doctypeText_ += " SYSTEM " + literal(sysid);
            }
            b->hasSubset_ = hasInternalSubset != 0;
            b->subset_.clear();
            // The declarations of the internal subset reach the default handler; they are kept as
            // written so that output carries them unchanged.
            XML_SetDefaultHandler(b->parser_, &Builder::OnSubset);
        });
    }
    static void XMLCALL OnSubset(void* u, const XML_Char* s, int len) {
        Guard(u, [&](Builder* b) {
            b->subset_.append(s, static_cast<std::size_t>(len));
        });
    }
    static void XMLCALL OnDoctypeEnd(void* u) {
        Guard(u, [&](Builder* b) {
            XML_SetDefaultHandlerExpand(b->parser_, nullptr);  // entities expand again in content
            if (b->hasSubset_) b->doctypeText_ += " [" + b->subset_ + "]";
            b->doctypeText_ += ">";
            b->doc_.SetValue(b->doctype_, b->doctypeText_);
            b->Link(b->doctype_);
            b->subset_.clear();
        });
    }
    static int XMLCALL OnUnknownEncoding(void* u, const XML_Char* name, XML_Encoding* info) try {
        auto* b = static_cast<Builder*>(u);
        std::string n(name);
        info->data = nullptr;
        info->convert = nullptr;
        info->release = nullptr;
        if (IsCp1252Name(n)) {
            for (int i = 0; i < 256; ++i) info->map[i] = static_cast<int>(text::Cp1252ToCodePoint(static_cast<uint8_t>(i)));
            return XML_STATUS_OK;
        }
        if (!SingleByteMap(n, info->map)) {
            b->badEncoding_ = n;
            return XML_STATUS_ERROR;
        }
        // expat wants every ASCII byte to map to itself in a single-byte charset.
        for (int i = 0; i < 128; ++i) {
            if (info->map[i] != i) {
                b->badEncoding_ = n;
                return XML_STATUS_ERROR;
            }
        }
        return XML_STATUS_OK;
    } catch (...) {
        return XML_STATUS_ERROR;
    }

    // Runs a callback's work; an exception must not cross expat's C frames, so it ends the
    // parse as an error instead.
    template <class F>
    static void Guard(void* u, F&& f) {
        auto* b = static_cast<Builder*>(u);
        if (b->ownError_) return;
        try {
            f(b);
        } catch (const std::bad_alloc&) {
            b->SetError(com::E_OUTOFMEMORY, "Out of memory while reading the document.");
        } catch (const std::exception& e) {
            b->SetError(com::E_FAIL, e.what());
        }
    }

    struct Binding {
        std::string_view prefix;
        std::string_view uri;
    };

    DocumentData& doc_;
    const ParseOptions& opt_;
    ParseError& err_;
    ParseOutcome& outcome_;
    XML_Parser parser_ = nullptr;
    NodeRec* current_ = nullptr;
    NodeRec* doctype_ = nullptr;
    int depth_ = 0;
    bool ownError_ = false;
    bool inCdata_ = false;
    bool sawElement_ = false;
    bool hasSubset_ = false;
    std::string text_, cdata_, subset_, doctypeText_, badEncoding_;
    std::vector<Binding> bindings_;
    std::vector<std::size_t> marks_;
};

}  // namespace

bool ParseXml(DocumentData& doc, std::string_view text, std::FILE* file, const ParseOptions& opt,
              ParseError& err, ParseOutcome& outcome) {
    Builder b(doc, opt, err, outcome);
    return b.Run(text, file);
}

std::string SourceToUtf8(std::string_view bytes, std::string_view declared) {
    auto u8 = [](std::string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string out;
    if (bytes.size() >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        text::BytesToUtf8(bytes.substr(2), p[0] == 0xFF ? "UTF-16LE" : "UTF-16BE", out);
        return out;
    }
    if (bytes.size() >= 4 && p[0] == '<' && p[1] == 0 && p[2] == '?' && p[3] == 0) {
        text::BytesToUtf8(bytes, "UTF-16LE", out);
        return out;
    }
    if (bytes.size() >= 4 && p[0] == 0 && p[1] == '<' && p[2] == 0 && p[3] == '?') {
        text::BytesToUtf8(bytes, "UTF-16BE", out);
        return out;
    }
    if (bytes.size() >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) return u8(bytes.substr(3));
    if (declared.empty() || text::EqualsAsciiNoCase(declared, "utf-8")) return u8(bytes);
    if (IsCp1252Name(declared)) return text::Cp1252ToUtf8(bytes);
    if (IsLatin1Name(declared)) {
        for (unsigned char c : bytes) text::AppendUtf8(out, c);
        return out;
    }
    if (text::BytesToUtf8(bytes, std::string(declared), out)) return out;
    return u8(bytes);
}

std::string LineOf(std::string_view s, long line) {
    std::size_t pos = 0;
    for (long l = 1; l < line; ++l) {
        std::size_t nl = s.find_first_of("\r\n", pos);
        if (nl == std::string_view::npos) return {};
        pos = nl + ((s[nl] == '\r' && nl + 1 < s.size() && s[nl + 1] == '\n') ? 2 : 1);
    }
    std::size_t end = s.find_first_of("\r\n", pos);
    return std::string(s.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
}

}  // namespace bv::xml::detail
