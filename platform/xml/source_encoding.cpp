/*
 * Judges from a source's first bytes whether expat can read it or iconv must turn it into UTF-8
 * first, does that conversion, and encodes UTF-8 output for saving. SniffEncoding tests byte
 * patterns before the declaration, because the declaration's text can be read only once the width
 * of its characters is known. ConvertToUtf8 takes the encoding name it yields but no skip, so BOM
 * bytes have to be cut off by the caller. An Encoder keeps two iconv descriptors: one carries the
 * output's shift state from call to call until Finish, the other tries single characters without
 * disturbing it.
 */
#include "platform/xml/source_encoding.h"

#include <cerrno>
#include <string>

#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::xml::detail {
namespace {

bool Is(std::string_view a, const char* b) { return text::EqualsAsciiNoCase(a, b); }

// Encodings expat reads itself from ASCII-compatible bytes (single-byte charsets with ASCII
// as it is are mapped for it by the parser's unknown-encoding handler).
bool ExpatReadsAscii(const std::string& e) {
    // An empty name means nothing was declared, which XML reads as UTF-8.
    if (e.empty() || Is(e, "utf-8") || Is(e, "iso-8859-1") || Is(e, "us-ascii")) return true;
    iconv_t cd = iconv_open("UTF-32LE", e.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return true;  // unknown: expat names it in its error
    // Single-byte and ASCII as it is: every byte alone converts, and 0x00-0x7F to themselves.
    bool single = true;
    // UTF-32LE as the target keeps the test simple: byte 0x41 has to give 41 00 00 00. A charset
    // with U+00A5 at 0x5C gives A5 00 00 00 and so gets converted. Shift_JIS has lead bytes such
    // as 0x82, which iconv reports as incomplete.
    for (int b = 0; b < 256 && single; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[8];
        char* ip = &in;
        char* op = reinterpret_cast<char*>(out);
        std::size_t il = 1, ol = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        std::size_t r = iconv(cd, &ip, &il, &op, &ol);
        // A byte that is merely unassigned does not count against the charset: a gap like 0x81 in
        // windows-1252 leaves it single-byte.
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == EINVAL) single = false;  // a lead byte
            continue;
        }
        if (sizeof out - ol != 4 && b < 128) single = false;
        else if (b < 128 && (out[0] != b || out[1] || out[2] || out[3])) single = false;
    }
    iconv_close(cd);
    return single;
}

// Whether `encoding` writes "<" as the one byte 0x3C (UTF-8 and the ASCII-based charsets).
bool OneByteForLess(const std::string& encoding) {
    // Writes "<?xml" in the encoding and wants the same five bytes back. UTF-16 yields at least
    // ten and EBCDIC five different ones, so both give false, as does a name iconv does not know.
    iconv_t cd = iconv_open(encoding.c_str(), "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;
    char in[] = "<?xml";
    char out[32];
    char* ip = in;
    char* op = out;
    std::size_t il = 5, ol = sizeof out;
    bool one = iconv(cd, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && sizeof out - ol == 5 &&
               std::string_view(out, 5) == "<?xml";
    iconv_close(cd);
    return one;
}

// The encoding named by the declaration in `decl` (ASCII text); empty when none.
std::string DeclaredIn(std::string_view decl) {
    // Only "<?xml" and a blank start the declaration: "<?xml-stylesheet ...?>" is a
    // processing instruction, whatever its pseudo-attributes say.
    if (decl.compare(0, 5, "<?xml") != 0 || decl.size() < 6 || (decl[5] != ' ' && decl[5] != '\t' && decl[5] != '\r' && decl[5] != '\n'))
        return {};
    // Without "?>" end is npos and the whole of decl is searched, so a head cut short can still
    // yield its encoding.
    std::size_t end = decl.find("?>");
    std::string_view d = decl.substr(0, end);
    std::size_t p = d.find("encoding");
    if (p == std::string_view::npos) return {};
    p = d.find_first_of("\"'", p);
    if (p == std::string_view::npos) return {};
    // The closing quote must be the same character as the opening one.
    std::size_t e = d.find(d[p], p + 1);
    if (e == std::string_view::npos) return {};
    return std::string(d.substr(p + 1, e - p - 1));
}

// The start of `head` decoded from `from`, as far as it converts (enough for a declaration).
std::string HeadAs(std::string_view head, const char* from) {
    std::string out;
    iconv_t cd = iconv_open("UTF-8", from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return out;
    // 1024 bytes of UTF-16 are at most 512 units of up to three UTF-8 bytes each, 1536 in all, so
    // one call fits buf.
    head = head.substr(0, 1024);
    char* ip = const_cast<char*>(head.data());
    std::size_t il = head.size();
    char buf[4096];
    char* op = buf;
    std::size_t ol = sizeof buf;
    // The result is ignored: a character cut off at the end just stops the conversion, and what
    // came before it is kept.
    iconv(cd, &ip, &il, &op, &ol);
    iconv_close(cd);
    return std::string(buf, sizeof buf - ol);
}

}  // namespace

SourceEncoding SniffEncoding(std::string_view h) {
    // Past the end b gives 0x100, which equals no byte, so a short or empty head matches no
    // pattern and needs no length checks.
    auto b = [&](std::size_t i) { return i < h.size() ? static_cast<unsigned char>(h[i]) : 0x100u; };
    SourceEncoding s;
    auto convert = [&](std::string from, std::size_t skip) {
        s.convert = true;
        s.from = std::move(from);
        s.skip = skip;
        return s;
    };
    // The four-byte forms come first, since FF FE 00 00 also starts with UTF-16LE's BOM.
    if (b(0) == 0xFF && b(1) == 0xFE && b(2) == 0 && b(3) == 0) return convert("UTF-32LE", 4);
    if (b(0) == 0 && b(1) == 0 && b(2) == 0xFE && b(3) == 0xFF) return convert("UTF-32BE", 4);
    if (b(0) == '<' && b(1) == 0 && b(2) == 0 && b(3) == 0) return convert("UTF-32LE", 0);
    if (b(0) == 0 && b(1) == 0 && b(2) == 0 && b(3) == '<') return convert("UTF-32BE", 0);
    const bool le16 = (b(0) == 0xFF && b(1) == 0xFE) || (b(0) == '<' && b(1) == 0 && b(2) == '?' && b(3) == 0);
    const bool be16 = (b(0) == 0xFE && b(1) == 0xFF) || (b(0) == 0 && b(1) == '<' && b(2) == 0 && b(3) == '?');
    if (le16 || be16) {
        const char* from = le16 ? "UTF-16LE" : "UTF-16BE";
        std::size_t skip = b(0) == 0xFF || b(0) == 0xFE ? 2 : 0;
        std::string decl = DeclaredIn(HeadAs(h.substr(skip), from));
        // UTF-16 bytes that declare, say, ISO-8859-1 contradict themselves. convert stays false
        // here, so the caller has to look at conflict as well.
        if (!decl.empty() && OneByteForLess(decl)) {
            s.conflict = decl;
            return s;
        }
        // expat reads UTF-16 itself; a declaration naming another 16-bit form (UCS-2) it refuses.
        if (decl.empty() || Is(decl, "utf-16") || Is(decl, "utf-16le") || Is(decl, "utf-16be") || Is(decl, "unicode") ||
            Is(decl, "iso-10646-ucs-2"))
            return s;
        // The bytes decide, not the name: "UCS-2" declared in little-endian bytes is converted
        // from UTF-16LE.
        return convert(from, skip);
    }
    if (b(0) == 0x4C && b(1) == 0x6F && b(2) == 0xA7 && b(3) == 0x94) {  // "<?xm" in EBCDIC
        std::string decl = DeclaredIn(HeadAs(h, "IBM037"));
        iconv_t cd = decl.empty() ? reinterpret_cast<iconv_t>(-1) : iconv_open("UTF-8", decl.c_str());
        // Opened just to learn whether iconv knows the name; after the close cd serves only as a
        // flag.
        if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
        return convert(cd != reinterpret_cast<iconv_t>(-1) ? decl : "IBM037", 0);
    }
    if (h.compare(0, 4, "+ADw") == 0) return convert("UTF-7", 0);  // "<" in UTF-7
    // After a UTF-8 BOM the declaration is not consulted.
    if (b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return s;
    std::string decl = DeclaredIn(h);
    if (ExpatReadsAscii(decl)) return s;
    return convert(decl, 0);
}

bool ConvertToUtf8(std::string_view bytes, const std::string& from, std::string& out, long& badLine) {
    out.clear();
    badLine = 0;
    iconv_t cd = iconv_open("UTF-8", from.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        badLine = 1;
        return false;
    }
    char* ip = const_cast<char*>(bytes.data());
    std::size_t il = bytes.size();
    std::string buf(64 * 1024, '\0');
    bool ok = true;
    while (il > 0) {
        char* op = buf.data();
        std::size_t ol = buf.size();
        std::size_t r = iconv(cd, &ip, &il, &op, &ol);
        out.append(buf.data(), buf.size() - ol);
        // E2BIG only means buf is full, so the loop goes on. Any other error ends it, including a
        // character cut off at the end of bytes.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    if (ok) {
        char* op = buf.data();
        std::size_t ol = buf.size();
        // A null input makes iconv write out what it still holds back.
        iconv(cd, nullptr, nullptr, &op, &ol);
        out.append(buf.data(), buf.size() - ol);
    }
    iconv_close(cd);
    if (!ok) {
        badLine = 1;
        for (char c : out) badLine += c == '\n';
    }
    return ok;
}

Encoder::Encoder(const std::string& e) : name_(e) {
    // cd_ stays at -1, which is what passThrough() tests.
    if (e.empty() || Is(e, "utf-8")) return;
    std::string to = e;
    if (Is(e, "utf-16") || Is(e, "unicode")) {
        to = "UTF-16LE";  // written little-endian, after a BOM
        bom_ = "\xFF\xFE";
    } else if (Is(e, "x-cp1252")) {
        to = "CP1252";
    }
    cd_ = iconv_open(to.c_str(), "UTF-8");
    if (cd_ == reinterpret_cast<iconv_t>(-1))
        throw com::ComError(com::E_FAIL, "bv_xml", "The document's encoding '" + e + "' is not supported for saving.");
    probe_ = iconv_open(to.c_str(), "UTF-8");
    // For these encodings Holds and FirstMissing answer without asking iconv.
    for (const char* u : {"utf-16", "unicode", "utf-16le", "utf-16be", "utf-32", "utf-32le", "utf-32be", "utf-7",
                          "ucs-4", "ucs-4le", "ucs-4be", "iso-10646-ucs-4", "gb18030"})
        unicode_ |= Is(e, u);
}

Encoder::~Encoder() {
    if (!passThrough()) iconv_close(cd_);
    if (probe_ != reinterpret_cast<iconv_t>(-1)) iconv_close(probe_);
}

bool Encoder::Holds(char32_t cp) {
    if (passThrough() || unicode_) return true;
    if (cp < 128 && ascii_[cp]) return ascii_[cp] > 0;
    if (cp >= 128) {
        auto it = held_.find(cp);
        if (it != held_.end()) return it->second;
    }
    bool ok = false;
    if (probe_ != reinterpret_cast<iconv_t>(-1)) {
        std::string in = text::EncodeUtf8(cp);
        char* ip = in.data();
        std::size_t il = in.size();
        char buf[32];
        char* op = buf;
        std::size_t ol = sizeof buf;
        // Clears the state an earlier probe left, so each answer depends on cp alone.
        iconv(probe_, nullptr, nullptr, nullptr, nullptr);
        ok = iconv(probe_, &ip, &il, &op, &ol) != static_cast<std::size_t>(-1) && il == 0;
    }
    if (cp < 128) ascii_[cp] = ok ? 1 : -1;
    else if (held_.size() < 65536) held_.emplace(cp, ok);
    return ok;
}

char32_t Encoder::FirstMissing(std::string_view utf8) {
    if (passThrough() || unicode_) return 0;
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t cp = text::DecodeUtf8(utf8, pos);
        if (!Holds(cp)) return cp;
    }
    return 0;
}

// There is no pass-through branch here, so callers test passThrough() first. The BOM goes out with
// the first chunk and is then cleared.
void Encoder::Encode(std::string_view utf8, std::string& out) {
    if (!bom_.empty()) {
        out += bom_;
        bom_.clear();
    }
    Convert(utf8, out, true);
}

// Belongs after the last Encode: it returns the output to the initial shift state.
void Encoder::Finish(std::string& out) {
    if (passThrough()) return;
    char buf[64];
    char* op = buf;
    std::size_t ol = sizeof buf;
    iconv(cd_, nullptr, nullptr, &op, &ol);
    out.append(buf, sizeof buf - ol);
}

void Encoder::Convert(std::string_view utf8, std::string& out, bool refs) {
    char* ip = const_cast<char*>(utf8.data());
    std::size_t il = utf8.size();
    char buf[16 * 1024];
    while (il > 0) {
        char* op = buf;
        std::size_t ol = sizeof buf;
        std::size_t r = iconv(cd_, &ip, &il, &op, &ol);
        out.append(buf, sizeof buf - ol);
        if (r != static_cast<std::size_t>(-1) || errno == E2BIG) continue;
        // A character the encoding lacks (or a stray byte): its reference instead.
        std::string_view rest(ip, il);
        std::size_t pos = 0;
        // iconv stops with ip at the character it could not write. For U+20AC into ISO-8859-1, pos
        // becomes 3, "&#8364;" is written and ip moves past the three bytes.
        char32_t cp = text::DecodeUtf8(rest, pos);
        if (pos == 0) pos = 1;
        if (!refs) throw com::ComError(com::E_FAIL, "bv_xml", "The document's encoding cannot hold a character reference.");
        // The reference goes through cd_ too, so it is in the encoding and shift state of the text
        // around it. refs is false to make a reference that cannot be written throw instead of
        // recursing without end.
        Convert("&#" + std::to_string(static_cast<unsigned long>(cp)) + ";", out, false);
        ip += pos;
        il -= pos;
    }
}

}  // namespace bv::xml::detail
