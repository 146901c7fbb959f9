#include "parser/naming/identifier_cleaner.h"

#include <optional>

#include "helpers/string_utils.h"
#include "parser/naming/reserved_words.h"
#include "platform/text/case_fold.h"
#include "platform/text/unicode_category.h"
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

// C# and Java take letters, digits and connector punctuation in names, combining marks
// after the first character, and Java also currency signs ("$" is punctuation here and
// already gone). Anything else would not compile.
bool AllowedInName(LanguageType language, char32_t c, bool first) {
    if (text::IsLetter(c) || text::IsLetterNumber(c) || text::IsConnectorPunctuation(c)) return true;
    if (language == schema::LanguageType_JAVA && text::IsCurrencySymbol(c)) return true;
    return !first && (text::IsDecimalDigit(c) || text::IsCombiningMark(c));
}

// One identifier: replacements, leading digit, punctuation, and in C# and Java every
// other character the language does not accept. With `exactCase` a reserved word is
// replaced only when written as the languages write it (lower case).
std::string CleanName(LanguageType language, std::string input, bool dotsStay, bool exactCase = false) {
    std::string result;
    const std::string lowered = text::LCase(input);
    std::optional<std::string_view> replacement;
    if (!exactCase || lowered == input) replacement = LookupReplacement(language, lowered);
    if (replacement)
        result = *replacement;
    else if (auto k = LookupExactKeyword(language, input))
        result = *k;
    else
        result = std::move(input);

    if (!result.empty() && result[0] >= '0' && result[0] <= '9') result = Prefixed('n', result);

    const bool byCategory = language == schema::LanguageType_CS || language == schema::LanguageType_JAVA;
    std::string out;
    out.reserve(result.size());
    size_t pos = 0;
    while (pos < result.size()) {
        const size_t start = pos;
        const char32_t c = text::DecodeUtf8(result, pos);
        if (c == U'.' && dotsStay) {
            out += '.';
        } else if (IsPunctuation(c) || c == U'.') {
            out += '_';
        } else if (byCategory && !AllowedInName(language, c, out.empty())) {
            // Another script's digit may not begin a name either.
            if (out.empty() && text::IsDecimalDigit(c))
                out.append("n").append(result, start, pos - start);
            else
                out += '_';
        } else {
            out.append(result, start, pos - start);
        }
    }
    if (language == schema::LanguageType_VB6 && !out.empty() && out[0] == '_') out = Prefixed('x', out);
    return out;
}

}  // namespace

std::string CleanIdentifier(LanguageType language, std::string_view s, bool keepDots) {
    const bool collapse = language == schema::LanguageType_CPP || language == schema::LanguageType_VB6;
    const bool dotsMayStay = language == schema::LanguageType_CS || language == schema::LanguageType_JAVA;
    if (!collapse && !dotsMayStay) ThrowUnknownLanguage("CleanIdentifier", language);

    std::string input = collapse ? helpers::CollapseUnicodeString(s) : std::string(s);
    if (!(keepDots && dotsMayStay) || input.find('.') == std::string::npos ||
        LookupReplacement(language, text::LCase(input)))
        return CleanName(language, std::move(input), keepDots && dotsMayStay);

    // Each segment of a dotted name is cleaned on its own, so that "Com.Base.event" keeps
    // no keyword and no segment begins with a digit. A segment is replaced as a reserved
    // word only in lower case, the way C# and Java spell theirs: a chosen base namespace
    // such as "Com.Base" compiles and stays. Empty segments stay empty.
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t dot = input.find('.', start);
        out += CleanName(language, input.substr(start, dot == std::string::npos ? std::string::npos : dot - start),
                         false, true);
        if (dot == std::string::npos) break;
        out += '.';
        start = dot + 1;
    }
    return out;
}

std::string CleanDottedIdentifier(LanguageType language, std::string_view s) {
    return CleanIdentifier(language, s, true);
}

}  // namespace bv::parser
