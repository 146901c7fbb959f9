/*
 * Builds an XML document as UTF-8 text, one call at a time, and refuses names, characters and
 * namespace bindings that would make the result ill-formed. Each call appends to scratch_, which
 * is moved into buffer_ once it is large enough; Xml joins the two. Open elements form a stack of
 * Context objects indexed by depth_, while scopes_ holds the prefix bindings in force, and closing
 * an element rolls both back. A start tag stays open after WriteStartElement so that attributes
 * and declarations can follow, until content, a child or the end tag closes it. Checks mostly run
 * before state changes, and where escaping can still fail the text is cut back.
 */
#include "runtime/com/values/xml_text_writer.h"

#include <array>
#include <cstdio>
#include <limits>
#include <unordered_set>

#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/text/utf8.h"
#include "runtime/com/com_config.h"
#include "runtime/com/helpers/fast_string.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/namespace_scopes.h"

namespace BvXmlComLib5 {

namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
const std::string kXmlPrefix = "xml";
constexpr std::size_t kCulpritBytes = 200;  // longer culprits are cut in messages

// Common exit for bad arguments: the checks below end here, so callers may rely on it not
// returning.
[[noreturn]] void Refuse(const std::string& description) {
    Raise(bv::com::vb::InvalidProcedureCall, XmlTextWriter::kSource, description);
}

// `value` for a message: cut at a character boundary when it is long.
std::string Culprit(std::string_view value) {
    if (value.size() <= kCulpritBytes) return std::string(value);
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so that no character is split. If a
    // three-byte character starts at byte 199, value[200] is a continuation byte, cut becomes 199
    // and the whole character is left out.
    std::size_t cut = kCulpritBytes;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return std::string(value.substr(0, cut)) + "...";
}

// At least four hex digits, so 0x0B gives U+000B. The longest result, eight digits with the prefix
// and the terminator, takes 11 bytes of the buffer.
std::string CodePointText(char32_t cp) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
    return buf;
}

// XML 1.0 (fifth edition) NameStartChar and NameChar, without the colon: a name the
// writer puts after a prefix must be an NCName.
bool IsNameStart(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
    // The gaps are deliberate parts of the XML grammar: 0xD7 and 0xF7, the multiplication and
    // division signs, and 0x37E, the Greek question mark, are not name characters.
    return (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
           (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) || (c >= 0x200C && c <= 0x200D) ||
           (c >= 0x2070 && c <= 0x218F) || (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
           (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
    return IsNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

// ASCII name characters: 1 may start a name, 2 may follow only.
const std::array<uint8_t, 128>& AsciiNameClasses() {
    // Derived from the two predicates above rather than typed in, so the fast ASCII path and the
    // decoding path of IsNCName cannot disagree.
    static const std::array<uint8_t, 128> t = [] {
        std::array<uint8_t, 128> a{};
        for (char32_t c = 0; c < 128; ++c) a[c] = IsNameStart(c) ? 1 : IsNameChar(c) ? 2 : 0;
        return a;
    }();
    return t;
}

// True for a non-empty name without a colon. The ASCII loop stops at the first byte of 0x80 or
// more; the decoding loop then takes over from that position to the end, including later ASCII
// characters, with first still telling whether a start character is due.
bool IsNCName(std::string_view s) {
    if (s.empty()) return false;
    std::size_t pos = 0;
    bool first = true;
    // ASCII first, the common case, without decoding.
    for (; pos < s.size(); ++pos, first = false) {
        const unsigned char b = static_cast<unsigned char>(s[pos]);
        if (b >= 0x80) break;
        const uint8_t k = AsciiNameClasses()[b];
        if (k == 0 || (first && k != 1)) return false;
    }
    while (pos < s.size()) {
        const std::size_t at = pos;
        const char32_t c = bv::text::DecodeUtf8(s, pos);
        // U+FFFD itself lies in the name ranges, so an undecodable byte would pass as a name
        // character without this test. A real U+FFFD takes three bytes, whereas a failed decode
        // advances by one.
        if (c == bv::text::kReplacementChar && pos - at == 1) return false;  // not UTF-8
        if (!(first ? IsNameStart(c) : IsNameChar(c))) return false;
        first = false;
    }
    return true;
}

void CheckName(std::string_view what, const std::string& name) {
    if (!IsNCName(name)) Refuse("The " + std::string(what) + " [" + Culprit(name) + "] is not an XML name");
}

// A name given without a namespace (as a DTD names things) may carry a prefix: an XML 1.0
// Name with at most one colon, between two NCNames, so that a namespace-aware reader takes it.
// Returns the prefix ("" for none).
std::string_view CheckPrefixedName(std::string_view what, const std::string& name) {
    // Splitting at the first colon is enough to refuse a second one: a:b:c leaves b:c, which is
    // not an NCName. An empty side, as in :a or a:, fails too because IsNCName refuses empty text.
    const std::size_t colon = name.find(':');
    if (colon == std::string::npos) {
        CheckName(what, name);
        return {};
    }
    const std::string_view view(name);
    if (!IsNCName(view.substr(0, colon)) || !IsNCName(view.substr(colon + 1)))
        Refuse("The " + std::string(what) + " [" + Culprit(name) + "] is not an XML name");
    // The view points into name, so it may be used only while the caller's string lives unchanged.
    return view.substr(0, colon);
}

// The first character at or after `pos` that XML 1.0 cannot hold; refuses the value.
[[noreturn]] void RefuseCharacter(std::string_view what, std::string_view value, std::size_t pos) {
    std::size_t next = pos;
    const char32_t c = bv::text::DecodeUtf8(value, next);
    const std::string where = " at byte " + std::to_string(pos);
    // Tells a malformed byte from a well-formed character outside XML's range: the first gets a
    // message about the encoding, the second one with its code point. The substr(1) drops the
    // leading space that only the second message needs.
    if (c == bv::text::kReplacementChar && next - pos == 1) {
        Refuse("The " + std::string(what) + " [" + Culprit(value) + "] is not UTF-8 text (" + where.substr(1) + ")");
    }
    Refuse("The " + std::string(what) + " [" + Culprit(value) + "] holds a character that XML 1.0 cannot hold (" +
           CodePointText(c) + where + ")");
}

// Byte classes of the escaping scan: 0 copied as it is, 1 escaped, 2 refused, 3 the start
// of a multi-byte character (checked).
enum : uint8_t { kPlain = 0, kEscape = 1, kRefused = 2, kMulti = 3 };

// One table per place a value can stand. Every table starts from the same base, where control
// bytes are refused and bytes from 0x80 up need decoding, and the loops below then overwrite
// single entries, so they must come after the base loop.
struct ByteClasses {
    std::array<uint8_t, 256> text{}, attribute{}, plain{};
    ByteClasses() {
        for (int b = 0; b < 256; ++b) {
            uint8_t c = b < 0x20 ? kRefused : b >= 0x80 ? kMulti : kPlain;
            plain[b] = text[b] = attribute[b] = c;
        }
        for (unsigned char b : {'\t', '\n', '\r'}) plain[b] = kPlain;
        // Escaping the greater-than sign keeps the CDATA end marker out of plain text, where XML
        // forbids it. CR is escaped because a parser turns a literal one into LF; LF is in the
        // list so that AppendText can replace it with the chosen line end.
        for (unsigned char b : {'&', '<', '>', '"', '\n', '\r'}) text[b] = kEscape;
        text['\t'] = kPlain;
        // Tab and line ends are escaped here as well, since a parser normalizes literal ones in an
        // attribute value to spaces and the original characters would be lost.
        for (unsigned char b : {'&', '<', '>', '"', '\n', '\r', '\t'}) attribute[b] = kEscape;
    }
};

const ByteClasses& Classes() {
    static const ByteClasses c;
    return c;
}

// A multi-byte character at `pos`: its length when XML can hold it, else refuses.
std::size_t CheckMulti(std::string_view what, std::string_view value, std::size_t pos) {
    std::size_t next = pos;
    const char32_t c = bv::text::DecodeUtf8(value, next);
    // U+FFFE and U+FFFF decode properly but are outside XML's character range. A genuine U+FFFD is
    // accepted, because only a replacement character that consumed a single byte marks a decoding
    // failure.
    if ((c == bv::text::kReplacementChar && next - pos == 1) || c == 0xFFFE || c == 0xFFFF) {
        RefuseCharacter(what, value, pos);
    }
    return next - pos;
}

// Appends `value` to `out`, escaped by `classes` (`escape` gives a byte's replacement),
// and refuses it when XML cannot hold one of its characters. Runs of ordinary bytes are
// copied in one piece.
template <class Escape>
void AppendChecked(std::string& out, std::string_view what, std::string_view value,
                   const std::array<uint8_t, 256>& classes, Escape escape) {
    const char* p = value.data();
    const std::size_t n = value.size();
    // Start of the stretch not yet copied; bytes from run up to i have been checked but not
    // appended. For a&b the escape at i = 1 appends a, then the replacement, and sets run and i to
    // 2; the final append copies b.
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < n) {
        const uint8_t k = classes[static_cast<unsigned char>(p[i])];
        if (k == kPlain) {
            ++i;
        } else if (k == kMulti) {
            i += CheckMulti(what, value, i);
        } else if (k == kEscape) {
            out.append(p + run, i - run);
            out.append(escape(p[i]));
            run = ++i;
        } else {
            // The throw can leave earlier runs already appended to out, so a caller whose value
            // has not been checked beforehand must remember the length and cut back to it.
            RefuseCharacter(what, value, i);
        }
    }
    out.append(p + run, n - run);
}

// A URI, comment or other value checked for XML characters and copied unescaped.
void CheckChars(std::string_view what, std::string_view value) {
    // Only the character range is checked. Rules about sequences, such as the double hyphen in a
    // comment, are left to the callers.
    const auto& classes = Classes().plain;
    for (std::size_t i = 0; i < value.size();) {
        const uint8_t k = classes[static_cast<unsigned char>(value[i])];
        if (k == kPlain) ++i;
        else if (k == kMulti) i += CheckMulti(what, value, i);
        else RefuseCharacter(what, value, i);
    }
}

std::string_view AttributeEscape(char c) {
    switch (c) {
        case '&': return "&amp;";
        case '<': return "&lt;";
        case '>': return "&gt;";
        case '"': return "&quot;";
        case '\t': return "&#9;";
        case '\n': return "&#10;";
        // Reached for CR only, the one remaining byte that the attribute table marks for escaping.
        default: return "&#13;";
    }
}

void AppendAttributeEscaped(std::string& out, std::string_view what, std::string_view value) {
    AppendChecked(out, what, value, Classes().attribute, AttributeEscape);
}

// A namespace that can be bound to a prefix or be the default: XML characters, and
// neither of the two namespaces that XML Namespaces reserves.
void CheckNamespace(const std::string& uri) {
    // Empty means no namespace and is accepted here; AddNamespace refuses it for a prefix on its
    // own. Returning early also keeps an empty uri from matching the unused, empty slots of the
    // cache.
    if (uri.empty()) return;
    // Generated code passes a handful of namespaces over and over: remember the last few
    // that passed (per thread, as the writer is used on its caller's thread).
    thread_local std::array<std::string, 4> passed;
    thread_local std::size_t next = 0;
    for (const auto& p : passed) {
        if (p == uri) return;
    }
    CheckChars("namespace", uri);
    if (uri == kXmlnsNamespace) Refuse("The namespace [" + uri + "] cannot be used for elements or attributes");
    // Stored only after every check has passed, so a match in the cache stands for a full check.
    // The slots are overwritten in turn: a fifth distinct namespace replaces the first.
    passed[next] = uri;
    next = (next + 1) % passed.size();
}

}  // namespace

// State of one open element. Objects are kept in contexts_ after their element closes and are
// reused by the next element at the same depth, so WriteStartElement must reset or assign each
// field that matters.
struct XmlTextWriter::Context {
    std::string qualifiedName;  // as written in the start tag, repeated by the end tag
    // Differs from inScopeDefault once SetDefaultNamespace is called inside an element: that
    // changes only this field and writes no declaration. Names must therefore be resolved against
    // inScopeDefault, which follows the text actually written.
    std::string nominalDefault;   // what WriteAttributeString takes as the namespace
    std::string inScopeDefault;   // the default namespace the output has declared here
    std::size_t bindingsAtOpen = 0;  // the parent's view: restored on close
    uint64_t firstFreeAtOpen = 0;
    int32_t indentDepth = 0;
    int32_t elementCount = 0;
    // True while the start tag is still open, that is, while its closing bracket has not been
    // written.
    bool allowMoreAttribs = true;
    // The prefix of a name given without a namespace, not bound when the tag was opened: its
    // own attributes may declare it; checked when the start tag closes.
    std::string unboundPrefix;

    // The attributes and namespace declarations of the open start tag, by (namespace, local
    // name); declarations as "\x02" + prefix. A scan for the few of a usual tag, a set beyond.
    static constexpr std::size_t kScanUpTo = 16;
    // Only the first writtenCount entries count. Older strings beyond them stay so that their
    // memory can be reused by the next tag.
    std::vector<std::string> written;
    std::size_t writtenCount = 0;
    std::unordered_set<std::string> writtenIndex;

    void ClearWritten() {
        writtenCount = 0;
        writtenIndex.clear();
    }
    bool Has(const std::string& key) const {
        if (writtenCount > kScanUpTo) return writtenIndex.count(key) != 0;
        for (std::size_t i = 0; i < writtenCount; ++i)
            if (written[i] == key) return true;
        return false;
    }
    void Add(std::string key) {
        if (writtenCount == written.size()) written.emplace_back();
        written[writtenCount++] = key;
        // The change from scan to set happens at the 17th key: all 17 are inserted at once,
        // matching the point where Has stops scanning. Later keys go in one by one. The two
        // thresholds must stay in step, or Has would consult an incomplete set.
        if (writtenCount == kScanUpTo + 1) writtenIndex.insert(written.begin(), written.begin() + writtenCount);
        else if (writtenCount > kScanUpTo + 1) writtenIndex.insert(std::move(key));
    }
};

namespace {
// The byte 0x01 parts namespace and local name. XML text cannot hold it and both halves are
// checked for XML characters, so different pairs give different keys, and none can equal a
// declaration key, which starts with 0x02.
std::string AttributeKey(std::string_view uri, std::string_view local) {
    std::string key;
    key.reserve(uri.size() + local.size() + 1);
    key.append(uri).push_back('\x01');
    key.append(local);
    return key;
}
std::string DeclarationKey(std::string_view prefix) { return "\x02" + std::string(prefix); }
}  // namespace

XmlTextWriter::Ptr XmlTextWriter::Create() { return Ptr(new XmlTextWriter()); }

XmlTextWriter::XmlTextWriter()
    : buffer_(bv::com::MakePtr<BvXmlComHelp5::CFastString>()), scopes_(std::make_unique<NamespaceScopes>()) {}

// Defined here, where Context and NamespaceScopes are complete types, as destroying the unique_ptr
// members requires.
XmlTextWriter::~XmlTextWriter() = default;

const bv::com::DispatchTable<XmlTextWriter>& XmlTextWriter::Table() {
    using W = XmlTextWriter;
    // Built once, on first use, and shared by all writers. WriteCData, WriteContentComment and
    // WriteProcessingInstruction have no entry here.
    static const bv::com::DispatchTable<W> t = bv::com::DispatchTable<W>("XmlTextWriter")
                                                   .Method("AddNamespace", &W::AddNamespace)
                                                   .Get("EOL", &W::EOL)
                                                   .Put("EOL", &W::SetEOL)
                                                   .Method("WriteStartDocument", &W::WriteStartDocument)
                                                   .Method("WriteHeaderDirective", &W::WriteHeaderDirective)
                                                   .Method("WriteEndDocument", &W::WriteEndDocument)
                                                   .Method("WriteEOL", &W::WriteEOL)
                                                   .Method("WriteComment", &W::WriteComment)
                                                   .Method("WriteStartElement", &W::WriteStartElement)
                                                   .Method("WriteString", &W::WriteString)
                                                   .Method("WriteRaw", &W::WriteRaw)
                                                   .Method("WriteEndElement", &W::WriteEndElement)
                                                   .Method("WriteAttributeString", &W::WriteAttributeString)
                                                   .Method("WriteAttributeNsString", &W::WriteAttributeNsString)
                                                   .Method("WriteAttributeType", &W::WriteAttributeType)
                                                   .Get("Xml", &W::Xml)
                                                   .Get("Format", &W::Format)
                                                   .Put("Format", &W::SetFormat)
                                                   .Get("defaultNamespace", &W::defaultNamespace)
                                                   .Put("defaultNamespace", &W::SetDefaultNamespace);
    return t;
}

// Maps a counter to a candidate prefix of capital letters. Results may repeat, so EnsurePrefix
// must test each one against the bindings in scope.
std::string XmlTextWriter::PrefixFromNumber(uint64_t n) {
    if (n < 664) {
        // 65 + n / 26 rounded to the nearest integer, an exact half to the even one.
        const uint64_t q = n / 26, r = n % 26;
        uint64_t first = 65 + q;
        // The rounding makes the first letter move on in the middle of a block: 12 gives AM, 13
        // gives BN, 14 gives BO and 26 gives BA. The tie at 39 (66.5) stays at 66 and gives BN
        // again. The range ends at 663, ZN, because 664 would round up to 91, which is past Z.
        if (r > 13 || (r == 13 && first % 2 == 1)) ++first;
        return {static_cast<char>(first), static_cast<char>(65 + r)};
    }
    // From here on plain base 26 with A as zero, first in three letters: 664 gives AAA and 665
    // gives AAB. The loop takes off each full block of a length, so after 17576 three-letter
    // prefixes, 18240 gives AAAA.
    uint64_t m = n - 664;
    std::size_t length = 3;
    uint64_t block = 26 * 26 * 26;
    while (m >= block) {
        m -= block;
        ++length;
        block *= 26;
    }
    std::string s(length, 'A');
    for (std::size_t i = length; i-- > 0; m /= 26) s[i] = static_cast<char>('A' + m % 26);
    return s;
}

// Counts the gathered text too, as it belongs to the document although it has not reached buffer_
// yet.
std::size_t XmlTextWriter::BufferLength() const noexcept { return buffer_->Length() + scratch_.size(); }
std::size_t XmlTextWriter::BufferCapacity() const noexcept { return buffer_->Capacity() + scratch_.capacity(); }

void XmlTextWriter::Flush() {
    // Small pieces are gathered first: one FastString append per few kilobytes.
    if (scratch_.size() >= kGatherBytes) FlushAll();
}

// Empties scratch_, so a length of scratch_ remembered for cutting back is void after any flush.
// Methods that keep such a mark call Flush only once the value has been accepted.
void XmlTextWriter::FlushAll() {
    if (scratch_.empty()) return;
    buffer_->Append(scratch_);
    scratch_.clear();
}

void XmlTextWriter::AppendText(std::string_view text) {
    AppendChecked(scratch_, "text", text, Classes().text, [this](char c) -> std::string_view {
        switch (c) {
            case '&': return "&amp;";
            case '<': return "&lt;";
            case '>': return "&gt;";
            case '"': return "&quot;";
            // A line feed becomes the line end in use, so under CRLF it is written as a literal CR
            // LF pair, while a CR in the caller's text takes the default branch and becomes a
            // character reference.
            case '\n': return eol_;
            default: return "&#13;";
        }
    });
}

void XmlTextWriter::AppendAttributeValue(std::string_view text) { AppendAttributeEscaped(scratch_, "attribute value", text); }

// Gate for everything that adds to a start tag: fails when no element is open, and raises 102 once
// the tag has been closed by content or a child.
XmlTextWriter::Context& XmlTextWriter::OpenStartTag() {
    Context* ctx = Current();
    if (!ctx) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet, kSource);
    if (!ctx->allowMoreAttribs) {
        Raise(102, kSource, "Attributes must be added before elements");
    }
    return *ctx;
}

// Finds a prefix for uri or generates and binds one. When isNew comes back true the binding exists
// in scopes_ but not yet in the text: the caller must write the xmlns declaration and record its
// key in the same start tag.
const std::string& XmlTextWriter::EnsurePrefix(const std::string& uri, bool& isNew) {
    isNew = false;
    if (uri == kXmlNamespace) return kXmlPrefix;  // bound everywhere, never declared
    if (const std::string* p = scopes_->PrefixOf(uri)) return *p;
    uint64_t n = scopes_->firstFree;
    std::string prefix;
    for (;; ++n) {
        prefix = PrefixFromNumber(n);
        // Prefixes starting with "xml" in any case are reserved by XML Namespaces.
        if (prefix.compare(0, 3, "XML") != 0 && !scopes_->UriOf(prefix)) break;
    }
    // The next search starts after this number instead of trying the taken ones again.
    // WriteEndElement restores the old value, so sibling elements can get the same generated
    // prefixes.
    scopes_->firstFree = n + 1;
    isNew = true;
    return scopes_->Push(prefix, uri);
}

// With no element open the binding is only stored, and the next root element declares it. With an
// open start tag it is declared there at once and ends with that element.
void XmlTextWriter::AddNamespace(const std::string& prefix, const std::string& ns) {
    CheckName("prefix", prefix);
    if (prefix == "xmlns") Refuse("The prefix [xmlns] is reserved for namespace declarations");
    if (ns.empty()) Refuse("The prefix [" + prefix + "] cannot be bound to the empty namespace");
    CheckNamespace(ns);
    // True when exactly one of the two is the xml one, which covers both the xml prefix with a
    // foreign namespace and the xml namespace with a foreign prefix.
    if ((prefix == kXmlPrefix) != (ns == kXmlNamespace)) {
        Refuse("The prefix [xml] and the namespace [" + std::string(kXmlNamespace) +
               "] belong only to each other, not to [" + (prefix == kXmlPrefix ? ns : prefix) + "]");
    }
    if (prefix == kXmlPrefix) return;  // bound in every document already

    Context* ctx = Current();
    if (ctx && !ctx->allowMoreAttribs) {
        Raise(102, kSource, "Attributes must be added before elements");
    }
    // One prefix per namespace: a second prefix for a namespace already in scope is an error, not
    // an alias, even when the prefix itself is free.
    if (scopes_->PrefixOf(ns)) bv::com::ThrowVbError(bv::com::vb::KeyAlreadyAssociated, kSource);
    if (const std::string* bound = scopes_->UriOf(prefix)) {
        Refuse("The prefix [" + prefix + "] is already bound to [" + *bound + "], not to [" + ns + "]");
    }
    scopes_->Push(prefix, ns);
    if (ctx) {
        ctx->Add(DeclarationKey(prefix));
        scratch_.append(" xmlns:").append(prefix).append("=\"");
        AppendAttributeEscaped(scratch_, "namespace", ns);
        scratch_.push_back('"');
        Flush();
    }
}

void XmlTextWriter::SetEOL(int32_t eolType) {
    // The value is stored as given, but only LF and CRLF change the characters written; any other
    // number leaves eol_ as it was.
    eolType_ = eolType;
    if (eolType == EOLType_LF) eol_ = "\n";
    else if (eolType == EOLType_CRLF) eol_ = "\r\n";
}

void XmlTextWriter::WriteStartDocument(int32_t eEncoding) {
    buffer_->Clear();
    scratch_.clear();
    scratch_ = "<?xml version=\"1.0\"";
    // The encoding only chooses the label in the XML declaration and does not change the bytes
    // written. A value other than these two gives a declaration without an encoding.
    if (eEncoding == XmlEncoding_UTF8) scratch_ += " encoding=\"UTF-8\"";
    else if (eEncoding == XmlEncoding_UTF16) scratch_ += " encoding=\"UTF-16\"";
    scratch_ += "?>";
    scratch_ += eol_;
    Flush();
}

void XmlTextWriter::WriteHeaderDirective(const std::string& directive) {
    if (depth_ > 0) {
        Raise(101, kSource, "Headed directives must appear before an Element has been added.");
    }
    scratch_.append(directive).append(eol_);
    Flush();
}

void XmlTextWriter::WriteEndDocument() {
    // Writes nothing: it only confirms that each started element has been ended.
    if (depth_ > 0) Raise(101, kSource, "An Element has not been closed.");
}

void XmlTextWriter::WriteEOL() {
    scratch_ += eol_;
    Flush();
}

void XmlTextWriter::WriteComment(const std::string& comment) {
    CheckChars("comment", comment);
    // XML forbids a double hyphen inside a comment, and a final hyphen would form one with the
    // closing marker. Both are tested before the start tag is touched, so a refused comment leaves
    // the writer unchanged.
    if (comment.find("--") != std::string::npos || (!comment.empty() && comment.back() == '-')) {
        Refuse("The comment [" + Culprit(comment) + "] holds \"--\" or ends with \"-\"");
    }
    // A comment cannot stand inside a start tag: close it as a child element would.
    Context* ctx = Current();
    if (ctx && ctx->allowMoreAttribs) {
        CheckStartTagComplete(*ctx);
        ctx->allowMoreAttribs = false;
        scratch_.push_back('>');
        if (format_) scratch_ += eol_;
    }
    scratch_.append("<!--").append(comment).append("-->").append(eol_);
    Flush();
}

void XmlTextWriter::WriteStartElement(const std::string& name, const std::string& strNamespace) {
    if (depth_ >= kMaxElementDepth) {
        Refuse("Element [" + Culprit(name) + "] is nested deeper than " + std::to_string(kMaxElementDepth) + " levels");
    }
    // With a namespace given, the name must be a bare local name, as the writer adds the prefix.
    // Without one it may bring its own prefix, which is kept in namePrefix.
    const std::string_view namePrefix =
        strNamespace.empty() ? CheckPrefixedName("element name", name) : (CheckName("element name", name), "");
    if (namePrefix == "xmlns") Refuse("The element name [" + Culprit(name) + "] uses the prefix [xmlns]");
    CheckNamespace(strNamespace);
    Context* parent = Current();
    // Checked but not yet closed: everything that can refuse the new element on the parent's side
    // comes before the first change to the parent or the text.
    if (parent && parent->allowMoreAttribs) CheckStartTagComplete(*parent);
    if (parent && parent->elementCount == std::numeric_limits<int32_t>::max()) {
        bv::com::ThrowVbError(bv::com::vb::Overflow, kSource);
    }

    // Contexts are held by pointer, so parent stays valid when the vector grows here.
    if (static_cast<std::size_t>(depth_) == contexts_.size()) contexts_.push_back(std::make_unique<Context>());
    Context& c = *contexts_[depth_];
    c.elementCount = 0;
    c.allowMoreAttribs = true;
    c.ClearWritten();
    c.unboundPrefix.clear();
    // Not an error yet, since a later xmlns attribute of this same tag may still bind the prefix;
    // CheckStartTagComplete decides.
    if (!namePrefix.empty() && namePrefix != kXmlPrefix && !scopes_->UriOf(namePrefix)) c.unboundPrefix = namePrefix;
    bool declareDefault = false;
    if (parent) {
        ++parent->elementCount;
        if (parent->allowMoreAttribs) {
            parent->allowMoreAttribs = false;
            scratch_.push_back('>');
            if (format_) scratch_ += eol_;
        }
        c.nominalDefault = parent->nominalDefault;
        c.inScopeDefault = parent->inScopeDefault;
        c.indentDepth = parent->indentDepth + 1;
    } else {
        c.nominalDefault = defaultNamespace_;
        // A root outside every namespace cannot carry the default declaration: its own
        // name would fall into it.
        declareDefault = !defaultNamespace_.empty() && !strNamespace.empty();
        // Has to be set before the name is written, because the comparison with strNamespace below
        // decides whether the root needs a prefix. With default urn:a, a root in urn:a is
        // unprefixed, while a root in urn:b gets a prefix and still declares urn:a as the default.
        c.inScopeDefault = declareDefault ? defaultNamespace_ : std::string();
        if (strNamespace.empty()) c.nominalDefault.clear();
        c.indentDepth = 0;
    }
    const std::size_t rootBindings = scopes_->Count();  // with no element open: the root map
    // Taken before EnsurePrefix can bind a prefix for this element, so that closing the element
    // removes that binding as well.
    c.bindingsAtOpen = rootBindings;
    c.firstFreeAtOpen = scopes_->firstFree;
    if (format_) scratch_.append(static_cast<std::size_t>(c.indentDepth), '\t');
    scratch_.push_back('<');

    c.qualifiedName.clear();
    bool undeclareDefault = false;
    const std::string* newPrefix = nullptr;
    if (strNamespace == c.inScopeDefault) {
        // unprefixed
    } else if (strNamespace.empty()) {
        // Under a default namespace: undeclare it, for this element and its children.
        undeclareDefault = true;
        // Only this context is changed. The parent keeps its own copies, so a following sibling is
        // again under the parent's default.
        c.inScopeDefault.clear();
        c.nominalDefault.clear();
    } else {
        bool isNew = false;
        const std::string& prefix = EnsurePrefix(strNamespace, isNew);
        c.qualifiedName.append(prefix).push_back(':');
        if (isNew) newPrefix = &prefix;
    }
    c.qualifiedName += name;
    scratch_ += c.qualifiedName;
    if (newPrefix) {
        c.Add(DeclarationKey(*newPrefix));
        scratch_.append(" xmlns:").append(*newPrefix).append("=\"");
        AppendAttributeEscaped(scratch_, "namespace", strNamespace);
        scratch_.push_back('"');
    }
    // An empty prefix stands for the default declaration in the record of this tag.
    if (undeclareDefault || declareDefault) c.Add(DeclarationKey(""));
    if (undeclareDefault) scratch_ += " xmlns=\"\"";
    if (!parent) {
        if (declareDefault) {
            scratch_ += " xmlns=\"";
            AppendAttributeEscaped(scratch_, "namespace", defaultNamespace_);
            scratch_.push_back('"');
        }
        // Only the root writes the bindings made before it. The count was taken earlier, so a
        // prefix generated for the root's own name, already declared above, is not written a
        // second time.
        for (std::size_t i = 0; i < rootBindings; ++i) {
            const auto& e = scopes_->At(i);
            c.Add(DeclarationKey(e.prefix));
            scratch_.append(" xmlns:").append(e.prefix).append("=\"");
            AppendAttributeEscaped(scratch_, "namespace", e.uri);
            scratch_.push_back('"');
        }
    }
    ++depth_;
    Flush();
}

void XmlTextWriter::WriteString(const std::string& strText) {
    // Empty text changes nothing, not even the open start tag, so the element can still take
    // attributes or end as an empty-element tag. It also raises no error when no element is open.
    if (strText.empty()) return;
    Context* ctx = Current();
    if (!ctx) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet, kSource);
    if (ctx->allowMoreAttribs) CheckStartTagComplete(*ctx);
    const std::size_t mark = scratch_.size();
    if (ctx->allowMoreAttribs) scratch_.push_back('>');
    try {
        AppendText(strText);
    } catch (...) {
        // Also takes back the closing bracket added above. As allowMoreAttribs is cleared only
        // after success, the start tag is still open after refused text.
        scratch_.resize(mark);
        throw;
    }
    ctx->allowMoreAttribs = false;
    Flush();
}

void XmlTextWriter::WriteRaw(const std::string& strText) {
    scratch_ += strText;
    Flush();
}

void XmlTextWriter::WriteEndElement() {
    Context* ctx = Current();
    if (!ctx) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet, kSource);
    if (ctx->allowMoreAttribs) {
        CheckStartTagComplete(*ctx);
        scratch_ += "/>";
    } else {
        // Indents the end tag only when child elements stand before it; after text alone the tabs
        // would become part of the element's value.
        if (ctx->elementCount > 0 && format_) scratch_.append(static_cast<std::size_t>(ctx->indentDepth), '\t');
        scratch_.append("</").append(ctx->qualifiedName).push_back('>');
    }
    if (format_) scratch_ += eol_;
    // Drops the prefixes bound since this element was opened, its own and those made on it later,
    // so the bindings match what a reader sees after the end tag.
    scopes_->PopTo(ctx->bindingsAtOpen);
    scopes_->firstFree = ctx->firstFreeAtOpen;
    --depth_;
    Flush();
}

void XmlTextWriter::WriteAttributeString(const std::string& name, const std::string& value) {
    Context& ctx = OpenStartTag();
    // The nominal default is passed as an explicit namespace, so a non-empty one gives the
    // attribute a prefix: in XML an unprefixed attribute belongs to no namespace, whatever the
    // default is.
    WriteAttributeNsString(name, ctx.nominalDefault, value);
}

void XmlTextWriter::WriteAttributeNsString(const std::string& strName, const std::string& strNamespace,
                                           const std::string& value) {
    Context& ctx = OpenStartTag();
    std::string key;
    if (strNamespace.empty()) {
        const std::string_view prefix = CheckPrefixedName("attribute name", strName);
        const std::string_view local = std::string_view(strName).substr(prefix.empty() ? 0 : prefix.size() + 1);
        // An xmlns:p name is a declaration rather than an attribute, and has to change the
        // bindings as well as the text.
        if (prefix == "xmlns") return WriteDeclarationAttribute(ctx, std::string(local), value);
        if (prefix.empty()) {
            key = AttributeKey("", strName);
        } else {
            // For the xml prefix the pointer is only a non-null marker that passes the test below;
            // the real namespace is put into the key afterwards.
            const std::string* uri = prefix == kXmlPrefix ? &kXmlPrefix : scopes_->UriOf(prefix);
            if (!uri)
                Refuse("The prefix [" + std::string(prefix) + "] of the attribute [" + Culprit(strName) +
                       "] is not bound to a namespace");
            // Keyed by namespace, not by prefix, so one attribute written in two ways is caught:
            // with p bound to urn:x, the name p:a without a namespace and the name a in urn:x give
            // the same key.
            key = AttributeKey(prefix == kXmlPrefix ? kXmlNamespace : std::string_view(*uri), local);
        }
    } else {
        CheckName("attribute name", strName);
        key = AttributeKey(strNamespace, strName);
    }
    if (strName == "xmlns") Refuse("The attribute name [xmlns] is reserved for namespace declarations");
    CheckNamespace(strNamespace);
    if (ctx.Has(key)) {
        Refuse("The attribute [" + Culprit(strName) + "]" +
               (strNamespace.empty() ? std::string() : " of the namespace [" + Culprit(strNamespace) + "]") +
               " is written twice on the element [" + ctx.qualifiedName + "]");
    }
    // A namespace that needs a new prefix binds it: the value is checked before that, so
    // that a refused value leaves the prefixes and the text as they were.
    if (!strNamespace.empty() && !scopes_->PrefixOf(strNamespace)) CheckChars("attribute value", value);
    // Valid until the Flush at the end. Cutting back to it after a failure cannot remove a new
    // declaration, as a value that comes with a new prefix has already been checked.
    const std::size_t mark = scratch_.size();
    scratch_.push_back(' ');
    if (!strNamespace.empty()) {
        bool isNew = false;
        const std::string& prefix = EnsurePrefix(strNamespace, isNew);
        if (isNew) {
            ctx.Add(DeclarationKey(prefix));
            scratch_.append("xmlns:").append(prefix).append("=\"");
            AppendAttributeEscaped(scratch_, "namespace", strNamespace);
            scratch_.append("\" ");
        }
        scratch_.append(prefix).push_back(':');
    }
    scratch_.append(strName).append("=\"");
    try {
        AppendAttributeEscaped(scratch_, "attribute value", value);
    } catch (...) {
        scratch_.resize(mark);
        throw;
    }
    scratch_.push_back('"');
    // Recorded only once the attribute is complete, so after a refused value the same name can be
    // written again.
    ctx.Add(std::move(key));
    Flush();
}

void XmlTextWriter::WriteDeclarationAttribute(Context& ctx, const std::string& prefix, const std::string& uri) {
    // Declarations that the writer made itself are recorded under the same keys, so repeating one
    // of those on the same element is refused too.
    if (ctx.Has(DeclarationKey(prefix)))
        Refuse("The namespace declaration [xmlns:" + Culprit(prefix) + "] is written twice on the element [" +
               ctx.qualifiedName + "]");
    const std::string* bound = scopes_->UriOf(prefix);
    // An unbound prefix, or one bound to another namespace, goes through AddNamespace, which binds
    // and writes the first and refuses the second.
    if (!bound || *bound != uri) return AddNamespace(prefix, uri);
    // Bound to the same namespace by an enclosing element: declared again, as it was given.
    CheckNamespace(uri);
    ctx.Add(DeclarationKey(prefix));
    scratch_.append(" xmlns:").append(prefix).append("=\"");
    AppendAttributeEscaped(scratch_, "namespace", uri);
    scratch_.push_back('"');
    Flush();
}

// Called before a start tag is closed. The prefix is looked up again because attributes written
// since the tag was opened may have bound it.
void XmlTextWriter::CheckStartTagComplete(const Context& ctx) const {
    if (!ctx.unboundPrefix.empty() && !scopes_->UriOf(ctx.unboundPrefix))
        Refuse("The prefix [" + ctx.unboundPrefix + "] of the element [" + Culprit(ctx.qualifiedName) +
               "] is not bound to a namespace");
}

void XmlTextWriter::WriteAttributeType(const std::string& elementNamespace, const std::string& elementName) {
    Context& ctx = OpenStartTag();
    CheckName("type name", elementName);
    CheckNamespace(elementNamespace);
    // The unprefixed type name resolves through the default namespace the output declared.
    if (!elementNamespace.empty() && elementNamespace != ctx.inScopeDefault) {
        bool isNew = false;
        const std::string& prefix = EnsurePrefix(elementNamespace, isNew);
        // The prefix is inside the attribute's value, where the attribute writer does not see it,
        // so its declaration has to be written here. The value is a copy, independent of any
        // prefix that the call below may bind for the type attribute itself.
        std::string value = prefix + ":" + elementName;
        if (isNew) {
            ctx.Add(DeclarationKey(prefix));
            scratch_.append(" xmlns:").append(prefix).append("=\"");
            AppendAttributeEscaped(scratch_, "namespace", elementNamespace);
            scratch_.append("\" ");
            Flush();
        }
        WriteAttributeNsString("type", kXsiNamespace, value);
    } else {
        WriteAttributeNsString("type", kXsiNamespace, elementName);
    }
}

// Shared first step of the content writers below. Does nothing when the tag is already closed, and
// fails when no element is open, so these writers work only inside an element.
void XmlTextWriter::CloseStartTagForContent() {
    Context* ctx = Current();
    if (!ctx) bv::com::ThrowVbError(bv::com::vb::ObjectVariableNotSet, kSource);
    if (!ctx->allowMoreAttribs) return;
    CheckStartTagComplete(*ctx);
    ctx->allowMoreAttribs = false;
    scratch_.push_back('>');
    if (format_) scratch_ += eol_;
}

// Unlike WriteComment it needs an open element and adds no line end after the comment.
void XmlTextWriter::WriteContentComment(const std::string& comment) {
    CheckChars("comment", comment);
    if (comment.find("--") != std::string::npos || (!comment.empty() && comment.back() == '-')) {
        Refuse("The comment [" + Culprit(comment) + "] holds \"--\" or ends with \"-\"");
    }
    CloseStartTagForContent();
    scratch_.append("<!--").append(comment).append("-->");
    Flush();
}

void XmlTextWriter::WriteCData(const std::string& text) {
    // Checked before the start tag is closed, so that refused text leaves the tag open for
    // attributes.
    CheckChars("CDATA section", text);
    CloseStartTagForContent();
    std::size_t from = 0;
    // A section cannot hold its own end marker, so the text is cut after the two brackets: a]]>b
    // becomes one section with a]] and a second with >b, which a reader joins again. Stepping by
    // two, not three, leaves the greater-than sign for the next section.
    for (std::size_t at; (at = text.find("]]>", from)) != std::string::npos; from = at + 2)
        scratch_.append("<![CDATA[").append(text, from, at + 2 - from).append("]]>");
    scratch_.append("<![CDATA[").append(text, from, std::string::npos).append("]]>");
    Flush();
}

void XmlTextWriter::WriteProcessingInstruction(const std::string& target, const std::string& data) {
    CheckName("processing instruction target", target);
    // Setting bit 0x20 makes ASCII letters lower case, so xml is refused in any mix of cases.
    // Longer targets that merely begin with it, such as xml-stylesheet, pass.
    if (target.size() == 3 && (target[0] | 0x20) == 'x' && (target[1] | 0x20) == 'm' && (target[2] | 0x20) == 'l')
        Refuse("The processing instruction target [" + target + "] is reserved");
    CheckChars("processing instruction", data);
    if (data.find("?>") != std::string::npos)
        Refuse("The processing instruction [" + Culprit(data) + "] holds \"?>\"");
    CloseStartTagForContent();
    scratch_.append("<?").append(target);
    if (!data.empty()) scratch_.append(" ").append(data);
    scratch_.append("?>");
    Flush();
}

std::string XmlTextWriter::Xml() {
    // Gathered text must reach buffer_ first or the end of the document would be missing. Nothing
    // is closed or reset, so writing can go on afterwards.
    FlushAll();
    return buffer_->Text();
}

void XmlTextWriter::SetDefaultNamespace(const std::string& ns) {
    CheckNamespace(ns);
    if (ns == kXmlNamespace) Refuse("The namespace [" + ns + "] cannot be the default namespace");
    // Inside an element this affects later WriteAttributeString calls and children started
    // afterwards, which copy it; no declaration is written. With no element open it becomes the
    // default that the next root declares, if that root has a namespace.
    if (Context* ctx = Current()) ctx->nominalDefault = ns;
    else defaultNamespace_ = ns;
}

}  // namespace BvXmlComLib5
