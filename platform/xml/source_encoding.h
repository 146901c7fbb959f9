// Which encodings the reader hands to expat as they are and which it converts to UTF-8
// through iconv first; and the writer's side, UTF-8 to the declared encoding in chunks.
// Internal to the XML layer.
#pragma once

#include <iconv.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace bv::xml::detail {

// How to read a source, judged from its first bytes (a BOM, the byte pattern of "<?xml",
// the encoding its declaration names).
struct SourceEncoding {
    bool convert = false;  // false: expat reads the bytes itself
    std::string from;      // the iconv name to convert from
    std::size_t skip = 0;  // bytes of a BOM to drop before converting
    // The declared encoding when the bytes cannot be in it (a UTF-16 BOM or byte pattern
    // and a declaration naming an encoding with one byte for "<"): not well-formed.
    std::string conflict;
};
SourceEncoding SniffEncoding(std::string_view head);

// `bytes` in `from` as UTF-8. False at the first byte sequence that is not `from`;
// `badLine` is then its 1-based line. Line ends convert to themselves, so lines (and
// characters within them) are counted alike in both.
bool ConvertToUtf8(std::string_view bytes, const std::string& from, std::string& out, long& badLine);

// UTF-8 to `encoding`, a chunk at a time; characters the encoding lacks become character
// references (written in the encoding too).
class Encoder {
public:
    // Throws a ComError when iconv cannot write `encoding`.
    explicit Encoder(const std::string& encoding);
    ~Encoder();
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;

    // True when the bytes are the UTF-8 as it is.
    bool passThrough() const noexcept { return cd_ == reinterpret_cast<iconv_t>(-1); }
    // Appends the encoded form of `utf8` (whole characters) to `out`.
    void Encode(std::string_view utf8, std::string& out);
    // Appends what ends the output in a stateful encoding (UTF-7's open run, ISO-2022's shift).
    void Finish(std::string& out);
    // The first character of `utf8` the encoding lacks (one that would be written as a
    // character reference); 0 when it holds them all.
    char32_t FirstMissing(std::string_view utf8);
    // The encoding's name as the document gives it.
    const std::string& name() const noexcept { return name_; }

private:
    void Convert(std::string_view utf8, std::string& out, bool refs);
    bool Holds(char32_t cp);
    iconv_t cd_ = reinterpret_cast<iconv_t>(-1);
    iconv_t probe_ = reinterpret_cast<iconv_t>(-1);  // for one character at a time
    bool unicode_ = false;                           // holds every character
    std::string bom_, name_;
    signed char ascii_[128] = {};                    // 1 held, -1 not, 0 not asked yet
    std::unordered_map<char32_t, bool> held_;
};

}  // namespace bv::xml::detail
