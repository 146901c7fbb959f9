/*
 * Checks a text against an XML Schema pattern by translating the pattern to PCRE2 syntax,
 * compiling it and matching the whole text. Parse gets the compiled form from Compile, which keeps
 * a cache for each thread, so no lock is needed. Success is a plain return; a bad pattern and a
 * mismatch both leave as ComError.
 */
#include "runtime/com/helpers/re_parser.h"

// Must come before the include: it selects the 8-bit functions that the unsuffixed pcre2 names
// stand for.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>
#include <unordered_map>

#include "runtime/com/helpers/help_error.h"
#include "bvxmllib5/xsd_pattern.h"

namespace BvXmlComHelp5 {

namespace {
constexpr std::string_view kClass = "REParser";

struct CodeDeleter {
    void operator()(pcre2_code* c) const noexcept { pcre2_code_free(c); }
};
struct MatchDataDeleter {
    void operator()(pcre2_match_data* m) const noexcept { pcre2_match_data_free(m); }
};

struct CompiledPattern {
    std::unique_ptr<pcre2_code, CodeDeleter> code;
    std::unique_ptr<pcre2_match_data, MatchDataDeleter> matchData;  // sized from the pattern
};

// The compiled pattern of `pattern` (as given, before translation); throws the compile
// failure, which is not kept.
const CompiledPattern& Compile(const std::string& pattern) {
    // Matching writes into the cached match data, so entries must not be shared between threads. A
    // returned reference holds only until a later Compile on the same thread empties the cache.
    thread_local std::unordered_map<std::string, CompiledPattern> cache;
    thread_local std::size_t cacheBytes = 0;
    if (auto it = cache.find(pattern); it != cache.end()) return it->second;

    std::string translated;
    try {
        translated = BvXmlLib5::TranslateXsdPattern(pattern);
    } catch (const BvXmlLib5::CBvException& e) {  // no XML Schema pattern, or none PCRE2 can hold
        Fail(kClass, "Invalid Regular Expression: " + pattern + " Error: '" + e.GetFullMessage() + "'");
    }
    int error = 0;
    PCRE2_SIZE offset = 0;
    CompiledPattern compiled;
    // The length is passed explicitly, so a zero byte does not end the pattern early.
    compiled.code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(translated.data()), translated.size(),
                                      PCRE2_UTF, &error, &offset, nullptr));
    if (!compiled.code) {
        PCRE2_UCHAR message[256];
        if (pcre2_get_error_message(error, message, sizeof message) < 0) message[0] = 0;
        Fail(kClass, "Invalid Regular Expression: " + pattern + " Error: '" +
                         reinterpret_cast<const char*>(message) + "'");
    }
    compiled.matchData.reset(pcre2_match_data_create_from_pattern(compiled.code.get(), nullptr));
    if (!compiled.matchData) throw std::bad_alloc();
    std::size_t codeBytes = 0;
    pcre2_pattern_info(compiled.code.get(), PCRE2_INFO_SIZE, &codeBytes);
    // An estimate: pattern text plus compiled code, without match data or the map's own overhead.
    const std::size_t bytes = pattern.size() + codeBytes;
    // Emptied before the insertion, so the new entry survives: with 256 patterns held, the next
    // one leaves a cache of one. A pattern above the byte limit by itself is still stored.
    if (cache.size() >= CREParser::kCachedPatterns || cacheBytes + bytes > CREParser::kCachedBytes) {
        cache.clear();
        cacheBytes = 0;
    }
    cacheBytes += bytes;
    return cache.emplace(pattern, std::move(compiled)).first->second;
}
}  // namespace

const bv::com::DispatchTable<CREParser>& CREParser::Table() {
    static const bv::com::DispatchTable<CREParser> t =
        bv::com::DispatchTable<CREParser>("REParser").Method("Parse", &CREParser::Parse);
    return t;
}

void CREParser::Parse(const std::string& regularExpression, const std::string& testString) const {
    const CompiledPattern& compiled = Compile(regularExpression);
    // Anchored at both ends: the pattern must cover the whole text. Text that is not
    // UTF-8 does not match.
    const int rc = pcre2_match(compiled.code.get(), reinterpret_cast<PCRE2_SPTR>(testString.data()),
                               testString.size(), 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED,
                               compiled.matchData.get(), nullptr);
    if (rc >= 0) {
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(compiled.matchData.get());
        // The reported range must also run from 0 to the end of the text before it is accepted.
        if (ovector[0] == 0 && ovector[1] == testString.size()) return;
    }
    // Reached for every negative result too, so invalid UTF-8 or an exhausted match limit reads as
    // a mismatch.
    Fail(kClass, "Invalid Expression, the string [" + testString + "] does not conform the regular expression [" +
                     regularExpression + "]");
}

}  // namespace BvXmlComHelp5
