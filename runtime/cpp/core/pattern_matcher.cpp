// Pattern facets: XML Schema patterns translated for PCRE2, compiled once per pattern text
// and matched against the UTF-8 form of the value.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "runtime/cpp/core/pattern_matcher.h"

#include <pcre2.h>

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xsd_pattern.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5 {

namespace {

// One compiled pattern, or the reason it does not compile (then code is null).
struct CompiledPattern {
    pcre2_code* code = nullptr;
    BvString error;
    ~CompiledPattern() { pcre2_code_free(code); }
};

std::string ToUtf8(const BvString& text) {
    const CBinaryData bytes = TextToUtf8(text.c_str());
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

std::shared_ptr<const CompiledPattern> Compile(const BvString& pattern) {
    auto compiled = std::make_shared<CompiledPattern>();
    std::string translated;
    try {
        translated = TranslateXsdPattern(ToUtf8(pattern));
    } catch (const CBvException& e) {  // no XML Schema pattern: it fails every check
        compiled->error = e.GetFullMessage();
        return compiled;
    }
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    compiled->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(), PCRE2_UTF,
                                   &errorCode, &errorOffset, nullptr);
    if (compiled->code == nullptr) {
        PCRE2_UCHAR message[256];
        const int length = pcre2_get_error_message(errorCode, message, sizeof message);
        compiled->error = Utf8ToText(reinterpret_cast<const char*>(message), length > 0 ? std::size_t(length) : 0);
    }
    return compiled;
}

// The process-wide table of compiled patterns. Schemas have a fixed set of patterns, so it
// only grows to that set; should it ever pass the limit it is emptied and refilled (entries
// still in use live on through their shared pointers).
class PatternTable {
public:
    std::shared_ptr<const CompiledPattern> Get(const BvString& pattern) {
        {
            std::shared_lock lock(m_mutex);
            const auto found = m_table.find(pattern);
            if (found != m_table.end()) return found->second;
        }
        auto compiled = Compile(pattern);
        std::unique_lock lock(m_mutex);
        if (m_table.size() >= kLimit) m_table.clear();
        return m_table.emplace(pattern, std::move(compiled)).first->second;
    }

private:
    static constexpr std::size_t kLimit = 4096;
    std::shared_mutex m_mutex;
    std::unordered_map<BvString, std::shared_ptr<const CompiledPattern>> m_table;
};

PatternTable& Table() {
    static PatternTable table;
    return table;
}

// Per thread: the last pattern used (a facet is checked for many values in a row) and the
// match data, so that a check takes no lock and allocates nothing.
struct ThreadState {
    BvString lastPattern;
    std::shared_ptr<const CompiledPattern> last;
    pcre2_match_data* matchData = pcre2_match_data_create(1, nullptr);
    std::string subject;
    ThreadState() = default;
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;
    ~ThreadState() { pcre2_match_data_free(matchData); }
};

ThreadState& State() {
    thread_local ThreadState state;
    return state;
}

#if defined(BVXML_UNICODE)
// UTF-8 of wide text into `out`; false for a value that is not a Unicode scalar value.
bool WideToUtf8(const BvString& text, std::string& out) {
    out.clear();
    for (const wchar_t wc : text) {
        const auto c = static_cast<std::uint32_t>(wc);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            if (c >= 0xD800 && c <= 0xDFFF) return false;
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c <= 0x10FFFF) {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            return false;
        }
    }
    return true;
}
#else
// ASCII is the same bytes in UTF-8 and in every local character set, and asking which
// character set is in force costs more than looking at a short value.
bool IsAscii(const BvString& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}
#endif

}  // namespace

bool MatchesXsdPattern(const BvString& pattern, const BvString& value, const BvChar* itemName) {
    ThreadState& state = State();
    if (!state.last || state.lastPattern != pattern) {
        state.last = Table().Get(pattern);
        state.lastPattern = pattern;
    }
    const CompiledPattern& compiled = *state.last;
    if (compiled.code == nullptr)
        throw CBvException(FormatString(BV_T("Invalid Regular Expression: %s Error: '%s' for '%s'"), pattern.c_str(),
                                        compiled.error.c_str(), itemName != nullptr ? itemName : BV_T("")));
    if (state.matchData == nullptr) throw CBvException(BV_T("Out of memory"));

    const char* subject = nullptr;
    std::size_t length = 0;
#if defined(BVXML_UNICODE)
    if (!WideToUtf8(value, state.subject)) state.subject = ToUtf8(value);  // throws, naming the position
    subject = state.subject.data();
    length = state.subject.size();
#else
    if (IsAscii(value) || LocalCharsetIsUtf8()) {
        subject = value.data();
        length = value.size();
    } else {
        state.subject = ToUtf8(value);
        subject = state.subject.data();
        length = state.subject.size();
    }
#endif
    const int rc = pcre2_match(compiled.code, reinterpret_cast<PCRE2_SPTR>(subject), length, 0,
                               PCRE2_ANCHORED | PCRE2_ENDANCHORED, state.matchData, nullptr);
    if (rc >= 0) return true;
    // Text that is not UTF-8 is not a valid value either.
    if (rc == PCRE2_ERROR_NOMATCH || (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21)) return false;
    // PCRE2 gave up (its match or memory limit): that says nothing about the value, so it
    // is reported as a fault of the pattern rather than as an invalid value.
    PCRE2_UCHAR message[256];
    const int messageLength = pcre2_get_error_message(rc, message, sizeof message);
    const BvString error =
        Utf8ToText(reinterpret_cast<const char*>(message), messageLength > 0 ? std::size_t(messageLength) : 0);
    throw CBvException(FormatString(BV_T("Invalid Regular Expression: %s Error: '%s' for '%s'"), pattern.c_str(),
                                    error.c_str(), itemName != nullptr ? itemName : BV_T("")));
}

std::size_t CodePointLength(const BvString& text) {
#if defined(BVXML_UNICODE)
    return text.size();  // wchar_t holds one code point on this platform
#else
    if (IsAscii(text)) return text.size();
    if (!LocalCharsetIsUtf8()) {
        const CBinaryData bytes = TextToUtf8(text.c_str());
        const std::uint8_t* data = bytes.GetData();
        std::size_t count = 0;
        for (std::uint32_t i = 0; i < bytes.GetLength(); ++i) count += (data[i] & 0xC0) != 0x80;
        return count;
    }
    std::size_t count = 0;
    for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
#endif
}

}  // namespace BvXmlLib5
