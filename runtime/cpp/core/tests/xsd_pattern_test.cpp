#include "bvxmllib5/xsd_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/cpp/core/pattern_matcher.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

bool Matches(const char* pattern, const char* value) { return MatchesXsdPattern(T(pattern), T(value), BV_T("item")); }

// Each XML Schema regular expression means what XML Schema says, also where PCRE2 would
// read the same text otherwise.
TEST(TranslateXsdPattern, PatternsMeanWhatXmlSchemaSays) {
    struct Case {
        const char* pattern;
        const char* value;
        bool matches;
    };
    const Case cases[] = {
        // Class subtraction, also nested and from a negated class.
        {"[a-z-[aeiou]]+", "xyz", true},
        {"[a-z-[aeiou]]+", "xaz", false},
        {"[a-z-[aeiou-[e]]]", "e", true},
        {"[a-z-[aeiou-[e]]]", "a", false},
        {"[^0-9-[a]]", "b", true},
        {"[^0-9-[a]]", "a", false},
        {"[^0-9-[a]]", "5", false},
        // Names: \i\c* without colons, the NCName pattern of XML Schema.
        {"[\\i-[:]][\\c-[:]]*", "po:order", false},
        {"[\\i-[:]][\\c-[:]]*", "order-1.x", true},
        {"[\\i-[:]][\\c-[:]]*", "\xC3\xA9l\xC3\xA9ment", true},
        {"[\\i-[:]][\\c-[:]]*", "1abc", false},
        {"\\i\\c*", "a1-b.c:d_e", true},
        {"\\I\\C*", "1 !", true},
        {"\\\\i", "\\i", true},  // an escaped backslash, then the letter i
        {"\\\\i", "a", false},
        // ^ and $ are ordinary characters.
        {"^a$", "^a$", true},
        {"^a$", "a", false},
        {"a^b", "a^b", true},
        {"[$^]+", "$^", true},
        {"\\^", "^", true},
        // "." is no line end; \s is XML's four blanks, \d and \w are Unicode's.
        {".", "\n", false},
        {".", "\r", false},
        {"a.b", "a\xE2\x82\xAC" "b", true},
        {"\\s", "\x0B", false},
        {"\\s\\s\\s\\s", " \t\n\r", true},
        {"\\d", "\xD9\xA3", true},  // ARABIC-INDIC DIGIT THREE
        {"\\w+", "\xC3\xA9t\xC3\xA9", true},
        {"\\w", "-", false},
        {"\\W", "-", true},
        {"[\\w-]+", "a-b", true},
        {"[^\\w]", "a", false},
        {"[^\\w]", ".", true},
        {"[\\S]", " ", false},
        {"\\p{Lu}\\P{Lu}", "Ab", true},
        {"[\\p{Nd}x]+", "1x2", true},
        // Characters PCRE2 would read as syntax inside a class.
        {"[a\\-z]", "-", true},
        {"[-a]", "-", true},
        {"[a-]", "-", true},
        {"[\\--/]", ".", true},
        {"x{2,3}", "xxx", true},
        {"x{2,3}", "xxxx", false},
        {"a{,2}", "a{,2}", true},  // no quantity: characters
    };
    for (const Case& c : cases) {
        bool result = !c.matches;
        EXPECT_NO_THROW(result = Matches(c.pattern, c.value)) << c.pattern;
        EXPECT_EQ(result, c.matches) << c.pattern << " on " << testing::PrintToString(std::string(c.value));
    }
}

// What is no XML Schema regular expression, or has no PCRE2 translation, is refused when
// the pattern is compiled, naming the reason, the position and the pattern.
TEST(TranslateXsdPattern, WhatCannotBeTranslatedIsRefused) {
    struct Case {
        const char* pattern;
        const char* reason;
    };
    const Case cases[] = {
        {"(?i)abc", "\"(?\" is no XML Schema group"},
        {"(?=a)a", "\"(?\" is no XML Schema group"},
        {"a*?", "a quantifier may not follow another one"},
        {"a+?", "a quantifier may not follow another one"},
        {"a*+", "a quantifier may not follow another one"},
        {"a{2}?", "a quantifier may not follow another one"},
        {"*a", "a quantifier needs something to repeat"},
        {"a|+", "a quantifier needs something to repeat"},
        {"\\bword", "no such escape in XML Schema"},
        {"\\x41", "no such escape in XML Schema"},
        {"[\\b]", "no such escape in XML Schema"},
        {"\\p{IsBasicLatin}", "block escapes (\\p{Is...}) are not supported"},
        {"\\p{Xx}", "unknown character category"},
        {"[abc", "the character class is not closed"},
        {"[]", "an empty character class"},
        {"[a-[b]c]", "a subtraction must end its character class"},
        {"a]", "\"]\" must be escaped outside a character class"},
        {"abc\\", "the pattern ends in a backslash"},
        {"[[:alpha:]]", "\"[\" must be escaped inside a character class"},
        {"\\$", "no such escape in XML Schema"},
    };
    for (const Case& c : cases) {
        const std::string failure = FailureOf([&] { TranslateXsdPattern(c.pattern); });
        EXPECT_EQ(failure.rfind(c.reason, 0), 0u) << c.pattern << ": " << failure;
        EXPECT_NE(failure.find(std::string("[") + c.pattern + "]"), std::string::npos) << failure;
        // A facet with such a pattern fails every check with the reason.
        const std::string check = FailureOf([&] { Matches(c.pattern, "a"); });
        EXPECT_EQ(check.rfind(std::string("Invalid Regular Expression: ") + c.pattern + " Error: '" + c.reason, 0), 0u)
            << check;
    }
    EXPECT_EQ(FailureOf([] { TranslateXsdPattern("ab(?x)"); }), "\"(?\" is no XML Schema group (a quantifier needs "
                                                                "something to repeat) at position 2 [ab(?x)]");
    // Unbalanced groups are PCRE2's to report.
    EXPECT_NE(FailureOf([] { Matches("(ab", "ab"); }).find("missing closing parenthesis"), std::string::npos);
}

}  // namespace
}  // namespace BvXmlLib5
