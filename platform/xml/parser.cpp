/*
 * Feeds XML from memory or a stream to expat and builds a DocumentData tree from the callbacks.
 * Namespace rules are checked here, because the parser is created without expat's own namespace
 * processing. Run pushes the input in, and static callbacks pass through Guard to the Builder
 * registered as user data. Start and End move current_ down and up the tree and keep the stacks of
 * bindings and whitespace settings in step with it. Once a callback has recorded an error, later
 * callbacks do nothing. The remaining functions decode source bytes to UTF-8 and pick out single
 * lines for quoting.
 */
#include "platform/xml/parser.h"

#include <expat.h>
#include <iconv.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/com/hresult.h"
#include "platform/text/case_fold.h"
#include "platform/text/code_page.h"
#include "platform/text/utf8.h"
#include "platform/xml/source_encoding.h"
#include "platform/xml/xml_config.h"

namespace bv::xml::detail {
namespace {

// Matched ahead of other charset handling both while parsing and in SourceToUtf8, so these names
// go to the text library's own table and not to iconv.
bool IsCp1252Name(std::string_view e) {
    return text::EqualsAsciiNoCase(e, "windows-1252") || text::EqualsAsciiNoCase(e, "cp1252") ||
           text::EqualsAsciiNoCase(e, "x-cp1252");
}

// The ASCII names count as Latin-1 here, so a byte above 0x7F in a source declared as ASCII still
// decodes to a character.
bool IsLatin1Name(std::string_view e) {
    return text::EqualsAsciiNoCase(e, "iso-8859-1") || text::EqualsAsciiNoCase(e, "latin1") ||
           text::EqualsAsciiNoCase(e, "us-ascii") || text::EqualsAsciiNoCase(e, "ascii") ||
           text::EqualsAsciiNoCase(e, "iso_8859-1");
}

// These four characters are the whole of XML's white space; a no-break space, for instance, counts
// as text. An empty string gives true.
bool IsWhitespace(std::string_view s) {
    for (char c : s) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    }
    return true;
}

// The code points of a single-byte charset's 256 bytes through iconv; -1 for a byte it
// does not map. False when iconv does not know the charset or it is not single-byte.
bool SingleByteMap(const std::string& charset, int map[256]) {
    // Naming the byte order keeps iconv from writing a byte order mark, so one character comes out
    // as exactly four bytes, lowest first.
    iconv_t cd = iconv_open("UTF-32LE", charset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    bool ok = true;
    for (int b = 0; b < 256 && ok; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        size_t il = 1, ol = sizeof out;
        // Returns the descriptor to its initial state, so that a failed or half-read byte cannot
        // affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        if (r == static_cast<size_t>(-1)) {
            if (errno == EINVAL) ok = false;  // a lead byte: the charset is multi-byte
            map[b] = -1;
            continue;
        }
        // Anything but one code point, that is no output or two characters for one byte, cannot be
        // put in a one-entry map and counts as unmapped.
        if (sizeof out - ol != 4) {
            map[b] = -1;
            continue;
        }
        // Joins the four little-endian bytes: for the euro sign they are AC 20 00 00, which gives
        // 0xAC | 0x20 << 8 = 0x20AC.
        map[b] = static_cast<int>(out[0] | out[1] << 8 | out[2] << 16 | static_cast<unsigned>(out[3]) << 24);
    }
    iconv_close(cd);
    // When this is false the loop stopped early and the rest of map was not written, so the caller
    // must not use it.
    return ok;
}

// Source positions are stored in 32 bits while XML_Size may be 64 bits wide; a larger value sticks
// at the maximum and does not wrap round to a small one.
uint32_t Clamp32(XML_Size v) { return v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v); }

// Serves one parse: it owns the expat parser, while the document, options, error and outcome
// belong to the caller and must outlive it, since only references are kept.
class Builder {
public:
    Builder(DocumentData& doc, const ParseOptions& opt, ParseError& err, ParseOutcome& outcome)
        : doc_(doc), opt_(opt), err_(err), outcome_(outcome) {
        // A name given here overrides the encoding declared in the document, which matters for
        // text already converted to UTF-8 whose declaration still names the old charset. With
        // null, expat goes by the byte order mark and the declaration.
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
        // Entities declared in the internal subset do expand in content, so expat is told how far
        // their output may outgrow the input once the total passes the threshold.
        XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser_, config::kMaxEntityAmplification);
        XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, config::kEntityAmplificationThreshold);
        // Nodes outside the root element, such as comments and the doctype, become children of the
        // document node.
        current_ = doc_.docNode();
    }
    ~Builder() { XML_ParserFree(parser_); }

    // Reads from file when it is not null and ignores text in that case. False means that err_ has
    // been filled in.
    bool Run(std::string_view text, std::FILE* file) {
        if (!file) {
            // expat takes int lengths: feed big strings in pieces.
            constexpr std::size_t kMax = 1u << 30;
            // The body runs at least once, so empty text still makes a final call and is reported
            // as a document without elements. A text of 2.5 GiB goes in as 1, 1 and 0.5 GiB, with
            // last set on the third call.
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
                // A short read means end of file or an error, and ferror tells them apart. A file
                // whose size is an exact multiple of the chunk takes one more read of 0 bytes,
                // which then ends the parse.
                bool last = n < config::kReadChunk;
                if (last && std::ferror(file)) {
                    SetError(kErrorAccessDenied, std::string("The file could not be read: ") + std::strerror(errno));
                    return false;
                }
                if (XML_ParseBuffer(parser_, static_cast<int>(n), last) != XML_STATUS_OK) return Fail();
                if (last) break;
            }
        }
        // An error recorded by a callback counts even if expat reported success for the last
        // piece.
        return !ownError_;
    }

private:
    bool Fail() {
        // After SetError expat reports only that parsing was aborted; returning here keeps the
        // more exact message already in err_.
        if (ownError_) return false;
        XML_Error code = XML_GetErrorCode(parser_);
        std::string reason = XML_ErrorString(code);
        if (!reason.empty() && reason[0] >= 'a' && reason[0] <= 'z') reason[0] = static_cast<char>(reason[0] - 'a' + 'A');
        if (code == XML_ERROR_UNKNOWN_ENCODING && !badEncoding_.empty()) {
            reason = "Switch from current encoding to specified encoding '" + badEncoding_ + "' not supported";
        } else if (code == XML_ERROR_TAG_MISMATCH && current_ && current_->type == NODE_ELEMENT) {
            // expat compares the names before it calls the end handler, so current_ is still the
            // element whose end tag was expected.
            reason = "End tag does not match the start tag '" + std::string(current_->Name()) + "'";
        } else if (code == XML_ERROR_NO_ELEMENTS && !sawElement_) {
            reason = "XML document must have a top level element";
        }
        reason += '.';
        // Adding expat's code to a base keeps the cause recoverable from the single error number.
        err_.errorCode = kErrorParseBase + static_cast<HRESULT>(code);
        err_.reason = std::move(reason);
        err_.line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
        // expat counts lines from 1 but columns from 0, hence the added 1 here only.
        err_.linepos = static_cast<long>(XML_GetCurrentColumnNumber(parser_)) + 1;
        err_.filepos = static_cast<long>(XML_GetCurrentByteIndex(parser_));
        // expat gives -1 when it has no position, for instance before any input was parsed.
        if (err_.filepos < 0) err_.filepos = 0;
        KeepContext();
        return false;
    }

    // The bytes expat still holds around the fault (at least a kilobyte before it), so that
    // the faulty line can be quoted without reading the source again.
    void KeepContext() {
        int offset = 0, size = 0;
        const char* ctx = XML_GetInputContext(parser_, &offset, &size);
        if (!ctx || offset < 0 || size < offset) return;
        // The buffer belongs to expat and goes away with the parser, so the bytes are copied.
        outcome_.context.assign(ctx, static_cast<std::size_t>(size));
        outcome_.contextFault = static_cast<std::size_t>(offset);
        const XML_Index at = XML_GetCurrentByteIndex(parser_);
        // The kept bytes begin at the source's first byte just when the fault's index in the
        // source equals its index in the buffer. A fault at byte 300 with offset 300 does; one at
        // byte 5000 with offset 1024 begins at byte 3976. FaultLineOf needs this to know whether a
        // byte order mark may be present.
        outcome_.contextAtStart = at >= 0 && at == static_cast<XML_Index>(offset);
    }

    void SetError(HRESULT code, std::string reason) {
        // Set at once because expat may still deliver a few callbacks after XML_StopParser; Guard
        // drops them when it sees this flag.
        ownError_ = true;
        err_.errorCode = code;
        err_.reason = std::move(reason);
        err_.line = static_cast<long>(XML_GetCurrentLineNumber(parser_));
        err_.linepos = static_cast<long>(XML_GetCurrentColumnNumber(parser_)) + 1;
        err_.filepos = static_cast<long>(XML_GetCurrentByteIndex(parser_));
        if (err_.filepos < 0) err_.filepos = 0;
        KeepContext();
        XML_StopParser(parser_, XML_FALSE);
    }

    // Appends to the children of the open node and leaves current_ alone; Start moves it down
    // itself after linking an element.
    void Link(NodeRec* n) {
        n->parent = current_;
        LinkLast(current_->first, n);
    }

    // Turns the gathered character data into one text node. It has to run before another node is
    // linked and before an element closes, or the text would land after its sibling or in the
    // wrong parent.
    void FlushText() {
        if (text_.empty()) return;
        const bool preserve = preserve_.empty() ? opt_.preserveWhiteSpace : preserve_.back() != 0;
        // Drops the line breaks and indentation between tags, such as "\n  ", unless white space
        // is kept here. Text with even one other character is stored whole, with its outer blanks.
        if (!preserve && IsWhitespace(text_)) {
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
        // The result may point to an empty URI: that is xmlns="", which cancels an outer default
        // namespace, as opposed to null for no declaration at all.
        if (prefix.empty()) return defaults_.empty() ? nullptr : &defaults_.back();
        if (scope_.empty()) return nullptr;
        auto it = scope_.find(prefix);
        // End pops URIs but leaves the prefix's entry in the map, so an empty stack also means not
        // bound.
        return it == scope_.end() || it->second.empty() ? nullptr : &it->second.back();
    }

    // A name with a colon must be prefix ":" local, both non-empty, with one colon.
    bool CheckQName(std::string_view name, const char* what) {
        // So "a" and "a:b" pass, while ":b", "a:" and "a:b:c" are refused.
        std::size_t colon = name.find(':');
        if (colon == std::string_view::npos) return true;
        if (colon == 0 || colon + 1 == name.size() || name.find(':', colon + 1) != std::string_view::npos) {
            SetError(kErrorNamespace, std::string("The ") + what + " name '" + std::string(name) +
                                          "' is not a valid qualified name: it needs a prefix and a local part around one colon.");
            return false;
        }
        return true;
    }

    bool NoColon(const char* name, const char* what) {
        if (!std::strchr(name, ':')) return true;
        SetError(kErrorNamespace, std::string("The ") + what + " name '" + name + "' must not contain a colon.");
        return false;
    }

    // Entity and notation names may not hold a colon. They are found in the subset's text
    // (a handler of their own would keep their text from the subset); comments, PIs and
    // literals are passed over.
    bool CheckDeclaredNames(std::string_view t) {
        std::size_t i = 0;
        long line = 0;
        // An end marker that is not found gives the end of the text, which finishes the scan.
        auto skipTo = [&](std::string_view end, std::size_t from) {
            std::size_t e = t.find(end, from);
            return e == std::string_view::npos ? t.size() : e + end.size();
        };
        auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (i < t.size()) {
            char c = t[i];
            std::size_t next;
            // Comments are tested before quotes, so the apostrophe in a comment such as "<!--
            // don't -->" does not open a literal and swallow the declarations after it.
            if (t.compare(i, 4, "<!--") == 0) {
                next = skipTo("-->", i + 4);
            } else if (t.compare(i, 2, "<?") == 0) {
                next = skipTo("?>", i + 2);
            } else if (c == '"' || c == '\'') {
                // A literal ends at the same kind of quote that opened it, so the other kind may
                // occur inside, and a "<!ENTITY" within an entity's value is not taken for a
                // declaration.
                next = skipTo(std::string_view(&t[i], 1), i + 1);
            } else if (t.compare(i, 8, "<!ENTITY") == 0 || t.compare(i, 10, "<!NOTATION") == 0) {
                // The third character tells the two keywords apart, and 8 and 10 are their
                // lengths, so j starts just behind the keyword.
                const bool entity = t[i + 2] == 'E';
                std::size_t j = i + (entity ? 8 : 10);
                while (j < t.size() && blank(t[j])) ++j;
                // A parameter entity has a percent sign before its name: in "<!ENTITY % p 'x'>"
                // the name to check is p.
                if (entity && j < t.size() && t[j] == '%') {
                    ++j;
                    while (j < t.size() && blank(t[j])) ++j;
                }
                std::size_t k = j;
                while (k < t.size() && !blank(t[k]) && t[k] != '>' && t[k] != '"' && t[k] != '\'') ++k;
                std::string_view name = t.substr(j, k - j);
                if (name.find(':') != std::string_view::npos) {
                    for (std::size_t p = 0; p < i; ++p) line += t[p] == '\n';
                    SetError(kErrorNamespace, std::string("The ") + (entity ? "entity" : "notation") + " name '" +
                                                  std::string(name) + "' must not contain a colon.");
                    // Replaces the line SetError took from expat, because the check runs when the
                    // doctype closes and expat already stands at its end.
                    err_.line = static_cast<long>(doc_.doctype().line) + line;
                    err_.linepos = 1;
                    return false;
                }
                // Goes on right behind the name; the entity's value is then passed over as a
                // literal by the next turns.
                next = k;
            } else {
                next = i + 1;
            }
            i = next;
        }
        return true;
    }

    // The rules of XML namespaces for one declaration; false (and the error set) when broken.
    bool CheckDeclaration(std::string_view prefix, bool isDefault, std::string_view uri) {
        auto fail = [&](const std::string& why) {
            SetError(kErrorNamespace, why);
            return false;
        };
        if (!isDefault && prefix == "xmlns") return fail("The prefix 'xmlns' cannot be declared.");
        if (uri == kXmlnsNamespace) return fail("The namespace '" + std::string(kXmlnsNamespace) + "' cannot be bound to a prefix.");
        if (!isDefault && prefix == "xml") {
            // Declaring xml again is allowed as long as it names its own namespace.
            if (uri != kXmlNamespace) return fail("The prefix 'xml' cannot be bound to '" + std::string(uri) + "'.");
            return true;
        }
        if (uri == kXmlNamespace) return fail("The namespace '" + std::string(kXmlNamespace) + "' belongs to the prefix 'xml' only.");
        // An empty URI is accepted for the default namespace only: xmlns="" is valid, xmlns:a=""
        // is not.
        if (!isDefault && uri.empty()) return fail("The prefix '" + std::string(prefix) + "' cannot be bound to an empty namespace.");
        return true;
    }

    void Bind(std::string_view prefix, std::string_view uri) {
        // Views are stored, not copies, so the characters behind prefix and uri must outlive the
        // parse. Each push is matched by an entry in declared_, from which End learns what to pop.
        if (prefix.empty()) defaults_.push_back(uri);
        else scope_[prefix].push_back(uri);
        declared_.push_back(prefix);
    }

    // Two attributes may not share a namespace and local name under different prefixes.
    bool CheckUniqueExpandedNames(const NodeRec* e, int prefixed) {
        auto clash = [&](const NodeRec* a) {
            SetError(kErrorNamespace, "The attribute '" + std::string(a->Name()) + "' repeats the namespace and local name of another attribute.");
            return false;
        };
        // An attribute without a prefix is in no namespace, so a clash needs at least two prefixed
        // ones. With a and b bound to the same URI, a:x and b:x clash.
        if (prefixed < 2) return true;
        // Small sets are compared pair by pair, at most 120 comparisons for 16 attributes, without
        // allocating; larger ones go through a hash set so that the cost does not grow with the
        // square of their number.
        if (prefixed <= 16) {
            for (const NodeRec* a = e->attrs; a; a = a->next) {
                if (!a->prefixLen || a->Ns() == kXmlnsNamespace) continue;
                for (const NodeRec* b = a->next; b; b = b->next) {
                    if (b->prefixLen && b->Local() == a->Local() && b->Ns() == a->Ns()) return clash(b);
                }
            }
            return true;
        }
        seen_.clear();
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            if (!a->prefixLen || a->Ns() == kXmlnsNamespace) continue;
            std::string key(a->Ns());
            // The zero byte, which XML text cannot contain, separates the parts; without it "ab"
            // with "c" and "a" with "bc" would give the same key.
            key.push_back('\0');
            key.append(a->Local());
            if (!seen_.insert(std::move(key)).second) return clash(a);
        }
        return true;
    }

    // Works in two passes: the first creates the attributes and binds the declarations, the second
    // resolves prefixes. A prefix may thus be used in a tag ahead of the xmlns attribute that
    // declares it.
    void Start(const char* name, const char** atts) {
        FlushText();
        sawElement_ = true;
        // The root has depth 1, so a limit of 3 accepts three nested elements and refuses the
        // fourth.
        if (++depth_ > opt_.maxElementDepth) {
            SetError(kErrorTooDeep, "Element '" + std::string(name) + "' is nested deeper than " +
                                        std::to_string(opt_.maxElementDepth) + " levels.");
            return;
        }
        if (!CheckQName(name, "element")) return;
        NodeRec* e = doc_.NewNode(NODE_ELEMENT);
        doc_.SetName(e, name);
        // At a start tag expat's position is the tag's '<'; its column counts from 0.
        e->pos = SourcePos{Clamp32(XML_GetCurrentLineNumber(parser_)), Clamp32(XML_GetCurrentColumnNumber(parser_) + 1)};
        // Remembers how many bindings were in force before this element; whatever declared_ holds
        // beyond the mark is undone by End. It must be taken before the attributes are read.
        marks_.push_back(declared_.size());
        uint8_t preserve = preserve_.empty() ? opt_.preserveWhiteSpace : preserve_.back();
        int prefixedAttrs = 0;
        // expat passes names and values alternately, ended by a null name.
        for (const char** a = atts; *a; a += 2) {
            std::string_view an(a[0]);
            if (!CheckQName(an, "attribute")) return Abandon(e);
            NodeRec* at = doc_.NewNode(NODE_ATTRIBUTE);
            doc_.SetName(at, an);
            doc_.SetValue(at, a[1]);
            at->flags = kReadHere;
            at->parent = e;
            LinkLast(e->attrs, at);
            // Takes "xmlns" itself and "xmlns:p", but not a name that merely begins with those
            // letters, such as "xmlnsx".
            if (an.size() >= 5 && an.compare(0, 5, "xmlns") == 0 && (an.size() == 5 || an[5] == ':')) {
                doc_.SetNs(at, kXmlnsNamespace);
                const bool isDefault = an.size() == 5;
                std::string_view prefix = isDefault ? std::string_view() : at->Local();
                if (!CheckDeclaration(prefix, isDefault, at->Value())) return Abandon(e);
                if (!isDefault && prefix == "xml") continue;  // bound already, to the same URI
                // Done after the checks, so a refused declaration is never bound. An empty value
                // is bound as an empty URI and hides an outer default.
                Bind(prefix, at->valueLen ? doc_.Intern(at->Value()) : std::string_view());
            } else if (at->prefixLen) {
                ++prefixedAttrs;
            }
        }
        if (e->prefixLen && e->Prefix() == "xml") {
            doc_.SetNs(e, kXmlNamespace);
        } else if (const std::string_view* uri = Lookup(e->Prefix())) {
            // An empty view may hold a null pointer, so ns gets a real empty string. An element
            // without a prefix and with no default in scope passes through all the branches and
            // keeps its ns as created.
            e->ns = uri->empty() ? "" : uri->data();
            e->nsLen = static_cast<uint32_t>(uri->size());
        } else if (e->prefixLen) {
            return UndeclaredPrefix(e->Prefix(), e);
        }
        if (prefixedAttrs) {
            for (NodeRec* at = e->attrs; at; at = at->next) {
                // Attributes without a prefix do not take the default namespace, and declarations
                // already got theirs in the first pass.
                if (!at->prefixLen || at->nsLen) continue;
                std::string_view p = at->Prefix();
                if (p == "xml") {
                    doc_.SetNs(at, kXmlNamespace);
                    // xml:space="preserve" keeps whitespace-only text below it; "default" drops it again.
                    if (at->Local() == "space") {
                        // "default" goes back to the parse option, not to the parent's setting, so
                        // under a parent with "preserve" it can turn the dropping of blanks on
                        // again. Other values leave the inherited setting.
                        if (at->Value() == "preserve") preserve = 1;
                        else if (at->Value() == "default") preserve = opt_.preserveWhiteSpace;
                    }
                    continue;
                }
                const std::string_view* uri = Lookup(p);
                if (!uri || uri->empty()) return UndeclaredPrefix(p, e);
                at->ns = uri->data();
                at->nsLen = static_cast<uint32_t>(uri->size());
            }
            if (!CheckUniqueExpandedNames(e, prefixedAttrs)) return Abandon(e);
        }
        // Pushed last, whereas marks_ grew earlier. A refused element therefore leaves the two
        // stacks uneven, which does no harm only because SetError has run by then and Guard lets
        // no End follow.
        preserve_.push_back(preserve);
        Link(e);
        current_ = e;
    }

    // An element refused at its start tag: not linked; keeps the tree walkable until the
    // document is emptied.
    void Abandon(NodeRec* e) { current_ = e; }

    void UndeclaredPrefix(std::string_view prefix, NodeRec* e) {
        current_ = e;  // not linked; keeps the tree walkable until the document is emptied
        SetError(kErrorUndeclaredPrefix, "Reference to undeclared namespace prefix: '" + std::string(prefix) + "'.");
    }

    // Undoes Start. The text is flushed first, while current_ and the top of preserve_ still
    // belong to the closing element.
    void End() {
        FlushText();
        --depth_;
        // Pops one URI for each prefix this element declared: with a mark of 1 and three entries,
        // the last two are undone and the outer bindings show again. An empty prefix stands for
        // the default namespace.
        for (std::size_t i = declared_.size(); i > marks_.back(); --i) {
            if (declared_[i - 1].empty()) defaults_.pop_back();
            else scope_.find(declared_[i - 1])->second.pop_back();
        }
        declared_.resize(marks_.back());
        marks_.pop_back();
        preserve_.pop_back();
        current_ = current_->parent;
    }

    // expat needs plain C functions, so the callbacks are static and find their Builder through
    // the user data pointer.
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
    // One run of text may arrive in several calls, split at line ends, entities or buffer edges,
    // so pieces are only appended here. They are not zero-terminated, hence the length.
    static void XMLCALL OnText(void* u, const XML_Char* s, int len) {
        Guard(u, [&](Builder* b) {
            (b->inCdata_ ? b->cdata_ : b->text_).append(s, static_cast<std::size_t>(len));
        });
    }
    static void XMLCALL OnComment(void* u, const XML_Char* data) {
        Guard(u, [&](Builder* b) {
            // Inside the doctype this hands the comment's source text to the default handler,
            // OnSubset, and no node is made.
            if (b->inDoctype_) return XML_DefaultCurrent(b->parser_);  // kept in the subset's text
            b->FlushText();
            NodeRec* c = b->doc_.NewNode(NODE_COMMENT);
            b->doc_.SetValue(c, data);
            b->Link(c);
        });
    }
    static void XMLCALL OnPi(void* u, const XML_Char* target, const XML_Char* data) {
        Guard(u, [&](Builder* b) {
            // Checked ahead of the doctype test, so it also covers instructions in the internal
            // subset, which CheckDeclaredNames skips.
            if (!b->NoColon(target, "processing instruction target")) return;
            if (b->inDoctype_) return XML_DefaultCurrent(b->parser_);
            b->FlushText();
            NodeRec* p = b->doc_.NewNode(NODE_PROCESSING_INSTRUCTION);
            b->doc_.SetName(p, target);
            b->doc_.SetValue(p, data ? data : "");
            b->Link(p);
        });
    }
    static void XMLCALL OnCdataStart(void* u) {
        Guard(u, [&](Builder* b) {
            // Text before the section becomes its own node and is not merged with it.
            b->FlushText();
            b->inCdata_ = true;
        });
    }
    static void XMLCALL OnCdataEnd(void* u) {
        Guard(u, [&](Builder* b) {
            // The node is made without the blank test of FlushText, so an empty or blank section
            // is kept whatever the white space setting.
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
                // Keeps the declared name for the caller.
                b->outcome_.encoding = encoding;
            }
            // expat passes -1 when the declaration has no standalone part, 0 for no and 1 for yes.
            if (standalone >= 0) v += standalone ? " standalone=\"yes\"" : " standalone=\"no\"";
            // The declaration is stored as a processing instruction named xml, with the rebuilt
            // attributes as its value.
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
            // The node is created now but linked in OnDoctypeEnd, when its full text is known.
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
                // A PUBLIC identifier in a doctype is always followed by a system one, so both are
                // written.
                b->doctypeText_ += " PUBLIC " + literal(pubid) + " " + literal(sysid);
            } else if (sysid) {
                b->doctypeText_ += " SYSTEM " + literal(sysid);
            }
            b->hasSubset_ = hasInternalSubset != 0;
            b->inDoctype_ = true;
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
            // XML_SetDefaultHandler also switched off the expansion of internal entities; this
            // variant switches it back on as it removes the handler.
            XML_SetDefaultHandlerExpand(b->parser_, nullptr);  // entities expand again in content
            b->inDoctype_ = false;
            if (b->hasSubset_) {
                // On failure the doctype stays unlinked, and the error set by the check ends the
                // parse.
                if (!b->CheckDeclaredNames(b->subset_)) return;
                b->doctypeText_ += " [" + b->subset_ + "]";
            }
            b->doctypeText_ += ">";
            b->doc_.SetValue(b->doctype_, b->doctypeText_);
            b->Link(b->doctype_);
            b->subset_.clear();
        });
    }
    // Does not use Guard, because it must return a status; the catch at its end keeps exceptions
    // from crossing into expat. An error status makes expat report an unknown encoding, and Fail
    // then names it from badEncoding_.
    static int XMLCALL OnUnknownEncoding(void* u, const XML_Char* name, XML_Encoding* info) try {
        auto* b = static_cast<Builder*>(u);
        std::string n(name);
        info->data = nullptr;
        // Without a convert function expat treats the charset as single-byte and goes by map
        // alone, where -1 marks a byte that is not allowed.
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
            // Refuses EBCDIC charsets, for example, where byte 0x40 is a space, and also charsets
            // that leave an ASCII byte unmapped.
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
            // This case must come before std::exception, from which bad_alloc derives, or memory
            // failures would be reported as general ones.
            b->SetError(com::E_OUTOFMEMORY, "Out of memory while reading the document.");
        } catch (const std::exception& e) {
            b->SetError(com::E_FAIL, e.what());
        }
    }

    struct Hash {
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>()(s); }
    };

    DocumentData& doc_;
    const ParseOptions& opt_;
    ParseError& err_;
    ParseOutcome& outcome_;
    XML_Parser parser_ = nullptr;
    // The node that receives new children: the document at first, then the innermost open element.
    NodeRec* current_ = nullptr;
    NodeRec* doctype_ = nullptr;
    int depth_ = 0;
    bool ownError_ = false;
    bool inCdata_ = false;
    bool sawElement_ = false;
    bool hasSubset_ = false;
    bool inDoctype_ = false;
    // text_ and cdata_ gather character data until a node is made of it; subset_ holds the raw
    // internal subset and doctypeText_ the declaration rebuilt around it.
    std::string text_, cdata_, subset_, doctypeText_, badEncoding_;
    // The bindings in scope, a stack of URIs per prefix ("" the default), and the prefixes
    // each open element declared, so that a lookup costs the same however many are in scope.
    std::unordered_map<std::string_view, std::vector<std::string_view>, Hash> scope_;
    std::vector<std::string_view> defaults_;  // the default namespace, kept apart: most lookups
    std::vector<std::string_view> declared_;
    // For each open element, the size declared_ had before its start tag was read.
    std::vector<std::size_t> marks_;
    std::vector<uint8_t> preserve_;  // whitespace-only text kept, per open element
    // Kept as a member so that its storage can be reused from one element to the next.
    std::unordered_set<std::string> seen_;
};

}  // namespace

// When this returns false, doc may already hold the nodes built before the error, so the caller
// has to discard them. The parser is freed on return, and what is needed to quote the fault has
// been copied to outcome.
bool ParseXml(DocumentData& doc, std::string_view text, std::FILE* file, const ParseOptions& opt,
              ParseError& err, ParseOutcome& outcome) {
    Builder b(doc, opt, err, outcome);
    return b.Run(text, file);
}

// Evidence in the bytes comes before the declared name: first the sniffer's verdict, then byte
// order marks and the UTF-16 pattern of "<?", and only then declared.
std::string SourceToUtf8(std::string_view bytes, std::string_view declared) {
    SourceEncoding how = SniffEncoding(bytes.substr(0, 1024));
    if (how.convert) {
        std::string converted;
        long bad = 0;
        // The skip is capped at the size, since substr throws for a start beyond the end. The
        // count of bad characters is not passed on.
        ConvertToUtf8(bytes.substr(how.skip < bytes.size() ? how.skip : bytes.size()), how.from, converted, bad);
        return converted;
    }
    auto u8 = [](std::string_view s) { return std::string(reinterpret_cast<const char*>(s.data()), s.size()); };
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::string out;
    // The mark's first byte gives the order, FF for little-endian and FE for big-endian, and its
    // two bytes are left out of the result.
    if (bytes.size() >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        text::BytesToUtf8(bytes.substr(2), p[0] == 0xFF ? "UTF-16LE" : "UTF-16BE", out);
        return out;
    }
    // UTF-16 without a mark shows in the zero bytes around "<?": 3C 00 3F 00 is little-endian, and
    // the next test looks for 00 3C 00 3F.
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
        // A Latin-1 byte equals its code point: 0xE9 becomes U+00E9, written as C3 A9.
        for (unsigned char c : bytes) text::AppendUtf8(out, c);
        return out;
    }
    if (text::BytesToUtf8(bytes, std::string(declared), out)) return out;
    // For a charset that cannot be converted the bytes are returned as they are, so the result
    // need not be valid UTF-8.
    return u8(bytes);
}

std::string FaultLineOf(const ParseOutcome& outcome, std::string_view head, std::string_view declared,
                        std::size_t* faultAt) {
    std::string_view ctx(outcome.context);
    // Keeps the split point within the bytes, as substr would throw beyond the end.
    const std::size_t fault = outcome.contextFault < ctx.size() ? outcome.contextFault : ctx.size();
    // A piece from inside the source is decoded as the source would be: behind the BOM its
    // start carries (UTF-16 without one gets one, so that its byte order is known).
    std::string bom;
    const auto* h = reinterpret_cast<const unsigned char*>(head.data());
    if (head.size() >= 3 && h[0] == 0xEF && h[1] == 0xBB && h[2] == 0xBF) bom = "\xEF\xBB\xBF";
    else if (head.size() >= 2 && ((h[0] == 0xFF && h[1] == 0xFE) || (h[0] == 0xFE && h[1] == 0xFF))) bom = std::string(head.substr(0, 2));
    else if (head.size() >= 4 && h[0] == '<' && h[1] == 0 && h[2] == '?' && h[3] == 0) bom = "\xFF\xFE";
    else if (head.size() >= 4 && h[0] == 0 && h[1] == '<' && h[2] == 0 && h[3] == '?') bom = "\xFE\xFF";
    auto decode = [&](std::string_view piece, bool atStart) {
        // A piece from the very start may carry the mark already; a second one would be decoded as
        // a character and shift the fault by its length.
        if (atStart && !bom.empty() && piece.substr(0, bom.size()) == bom) return SourceToUtf8(piece, declared);
        return SourceToUtf8(bom + std::string(piece), declared);
    };
    // The two sides of the fault are decoded separately, so the decoded length of the first part
    // gives the fault's place in UTF-8, whatever the source's charset.
    std::string before = decode(ctx.substr(0, fault), outcome.contextAtStart);
    std::string after = decode(ctx.substr(fault), false);
    std::size_t start = before.find_last_of("\r\n");
    start = start == std::string::npos ? 0 : start + 1;
    // Kept bytes that start inside a character: from the next whole one.
    while (start < before.size() && (static_cast<unsigned char>(before[start]) & 0xC0) == 0x80) ++start;
    std::string line = before.substr(start);
    // Counted in UTF-8 bytes from 0: if "<a><b>" precedes the fault on its line, this is 6.
    if (faultAt) *faultAt = line.size();
    // With no line break in the rest, all of it is appended; a fault right at a line break adds
    // nothing.
    line.append(after, 0, after.find_first_of("\r\n"));
    return line;
}

// Lines count from 1, and a number below 1 gives the first line. A line past the end gives an
// empty string, just as an empty line does.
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
