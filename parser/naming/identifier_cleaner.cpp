#include "parser/naming/identifier_cleaner.h"

#include "helpers/string_utils.h"
#include "parser/naming/reserved_words.h"
#include "platform/text/case_fold.h"
#include "platform/text/utf8.h"

namespace bv::parser {

namespace {

// The 34 characters that become "_"; "." is handled apart because of keepDots.
bool IsPunctuation(char32_t c) {
    switch (c) {
        case U' ': case U'!': case U'"': case U'\u00A3': case U'$': case U'%': case U'^':
        case U'&': case U'*': case U'(': case U')': case U'+': case U'-': case U'=':
        case U'[': case U']': case U';': case U'\'': case U'#': case U',': case U'/':
        case U'{': case U'}': case U':': case U'@': case U'~': case U'<': case U'>':
        case U'?': case U'`': case U'\u00AC': case U'|': case U'\\':
            return true;
        default:
            return false;
    }
}

// `prefix` followed by `s`, built by appending (an insert at 0 trips a false -Wrestrict
// warning of GCC 12).
std::string Prefixed(char prefix, const std::string& s) {
    std::string out;
    out.reserve(s.size() + 1);
    out += prefix;
    out += s;
    return out;
}

}  // namespace

std::string CleanIdentifier(LanguageType language, std::string_view s, bool keepDots) {
    const bool collapse = language == schema::LanguageType_CPP || language == schema::LanguageType_VB6;
    const bool dotsMayStay = language == schema::LanguageType_CS || language == schema::LanguageType_JAVA;
    if (!collapse && !dotsMayStay) ThrowUnknownLanguage("CleanIdentifier", language);

    std::string input = collapse ? helpers::CollapseUnicodeString(s) : std::string(s);
    std::string result;
    if (auto r = LookupReplacement(language, text::LCase(input)))
        result = *r;
    else if (auto k = LookupExactKeyword(language, input))
        result = *k;
    else
        result = std::move(input);

    if (!result.empty() && result[0] >= '0' && result[0] <= '9') result = Prefixed('n', result);

    std::string out;
    out.reserve(result.size());
    size_t pos = 0;
    while (pos < result.size()) {
        const size_t start = pos;
        const char32_t c = text::DecodeUtf8(result, pos);
        if (IsPunctuation(c) || (c == U'.' && !(keepDots && dotsMayStay)))
            out += '_';
        else
            out.append(result, start, pos - start);
    }
    if (language == schema::LanguageType_VB6 && !out.empty() && out[0] == '_') out = Prefixed('x', out);
    return out;
}

std::string CleanDottedIdentifier(LanguageType language, std::string_view s) {
    return CleanIdentifier(language, s, true);
}

}  // namespace bv::parser
