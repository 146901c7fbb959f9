// Windows-1252 both ways, and other code pages through iconv.
#include "platform/text/code_page.h"

#include <iconv.h>

#include <cerrno>

#include "platform/text/utf8.h"

namespace bv::text {

namespace {

// 0x80..0x9F; the undefined bytes map to the C1 control of the same value, as Windows does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

// Outside 0x80 to 0x9F a byte is its own code point: 0xE9 is U+00E9, while 0x93 reads entry 19 and
// gives U+201C.
char32_t Cp1252ToCodePoint(uint8_t byte) noexcept {
    if (byte >= 0x80 && byte <= 0x9F) return kHigh[byte - 0x80];
    return byte;
}

int CodePointToCp1252(char32_t cp) noexcept {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    // Finds the typographic characters and the five C1 controls in the table. U+0081 gives 0x81,
    // but U+0080 is not listed and gives -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == cp) return 0x80 + i;
    return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) out.push_back(ch);
        else AppendUtf8(out, Cp1252ToCodePoint(b));
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text, bool* lossless) {
    std::string out;
    out.reserve(text.size());
    bool ok = true;
    for (size_t pos = 0; pos < text.size();) {
        auto b = static_cast<unsigned char>(text[pos]);
        if (b < 0x80) {
            out.push_back(text[pos++]);
            continue;
        }
        size_t at = pos;
        char32_t cp = DecodeUtf8(text, pos);
        // A replacement character decoded from a single byte marks malformed input; a real U+FFFD
        // takes three bytes. Neither has a Windows-1252 byte, so both become '?' and clear the
        // lossless flag.
        int mapped = (cp == kReplacementChar && pos - at == 1) ? -1 : CodePointToCp1252(cp);
        if (mapped < 0) {
            ok = false;
            out.push_back('?');
        } else {
            out.push_back(static_cast<char>(mapped));
        }
    }
    if (lossless) *lossless = ok;
    return out;
}

bool TryUtf8ToCp1252(std::string_view text, std::string& out) {
    bool ok = false;
    // The whole text is converted even after a failure, so on false `out` holds the version with
    // question marks.
    out = Utf8ToCp1252(text, &ok);
    return ok;
}

std::string CodePageName(int cp) {
    switch (cp) {
    case 65001: return "UTF-8";
    case 1200: return "UTF-16LE";
    case 1201: return "UTF-16BE";
    case 20127: return "ASCII";
    case 20866: return "KOI8-R";
    case 21866: return "KOI8-U";
    case 10000: return "MACINTOSH";
    case 28605: return "ISO-8859-15";
    default: break;
    }
    if (cp >= 1250 && cp <= 1258) return "WINDOWS-" + std::to_string(cp);
    // Part numbers follow from the page number: 28592 - 28590 gives "ISO-8859-2". No name is
    // checked here; iconv_open decides later whether it is known.
    if (cp >= 28591 && cp <= 28599) return "ISO-8859-" + std::to_string(cp - 28590);
    return "CP" + std::to_string(cp);
}

namespace {

// Owns one iconv descriptor and closes it once, which is why copying is deleted. Check ok() before
// calling Run.
class Iconv {
public:
    Iconv(const std::string& to, const std::string& from) : cd_(iconv_open(to.c_str(), from.c_str())) {}
    ~Iconv() { if (ok()) iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; at a byte iconv cannot take, calls onBad(in, pos) which appends
    // its replacement to `out` and answers how many input bytes to skip (0: give up).
    template <class OnBad>
    bool Run(std::string_view in, std::string& result, OnBad onBad) {
        std::string out;  // `in` may view `result`: write aside, then swap
        out.reserve(in.size());
        char buf[4096];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        while (true) {
            char* dst = buf;
            size_t dstLeft = sizeof buf;
            // With the input used up, a call without input makes iconv write what it still holds,
            // such as the bytes that bring a stateful charset back to its initial state.
            size_t r = srcLeft ? iconv(cd_, &src, &srcLeft, &dst, &dstLeft)
                               : iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
            out.append(buf, static_cast<size_t>(dst - buf));
            if (r != static_cast<size_t>(-1)) {
                // Output in this round means another round follows, so the flush above gets its
                // turn after the last converted bytes.
                if (srcLeft == 0 && dst == buf) {  // all converted and flushed
                    result.swap(out);
                    return true;
                }
                continue;
            }
            // The buffer was full. Its content is already appended and iconv has moved src on, so
            // the next round continues with an empty buffer.
            if (errno == E2BIG) continue;
            // EILSEQ or EINVAL (an incomplete sequence at the end).
            size_t pos = static_cast<size_t>(src - in.data());
            size_t skip = onBad(in, pos, out);
            // Leaves before the swap, so the caller's result keeps its old content.
            if (skip == 0) return false;
            // Without this limit, a skip beyond the end would make the unsigned srcLeft wrap
            // around.
            if (skip > srcLeft) skip = srcLeft;
            src += skip;
            srcLeft -= skip;
        }
    }

private:
    iconv_t cd_;
};

}  // namespace

bool BytesToUtf8(std::string_view bytes, const std::string& charset, std::string& out) {
    Iconv cv("UTF-8", charset);
    if (!cv.ok()) return false;
    return cv.Run(bytes, out, [](std::string_view, size_t, std::string& o) -> size_t {
        AppendUtf8(o, kReplacementChar);
        // Skipping a single byte lets decoding pick up again at the next possible start. As this
        // is not 0, bad input cannot make the call fail.
        return 1;
    });
}

bool Utf8ToBytes(std::string_view text, const std::string& charset, std::string& out, bool replace) {
    Iconv cv(charset, "UTF-8");
    if (!cv.ok()) return false;
    return cv.Run(text, out, [replace](std::string_view in, size_t pos, std::string& o) -> size_t {
        // Gives up at the first character the charset cannot take, leaving `out` unchanged.
        if (!replace) return 0;
        o.push_back('?');
        size_t next = pos;
        DecodeUtf8(in, next);  // skip one character (or one malformed byte)
        return next - pos;
    });
}

}  // namespace bv::text
