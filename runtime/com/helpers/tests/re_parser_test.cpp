/*
 * Checks CREParser, whose Parse returns nothing on a match and raises an error both for text that
 * does not match and for a pattern that does not compile. The tests read that outcome through
 * ErrorOf, where number 0 means no error was raised. They cover the matching rules, the error
 * texts, reuse of compiled patterns beyond the cache size, use from several threads and very long
 * input.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "runtime/com/helpers/re_parser.h"
#include "runtime/com/helpers/tests/help_test_util.h"

namespace BvXmlComHelp5 {
namespace {

using namespace testing;

TEST(REParser, Matches) {
    auto re = bv::com::MakePtr<CREParser>();
    const Variant v{bv::com::Ptr<bv::com::Object>(re)};
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"[0-9]+", "123", true},
        {"[0-9]+", "123a", false},
        {"a|ab", "ab", true},  // the whole text is matched, as XML Schema means
        {"a|ab", "a", true},
        {"", "", true},
        {"", "a", false},
        {".", "\xC3\xA9", true},                 // one character, two bytes
        {"\xC3\xA9+", "\xC3\xA9\xC3\xA9", true},  // non-ASCII in the pattern
        {"[^a]", "\xF0\x9F\x98\x80", true},
        {"\\i\\c*", "_a1.b-c:d", true},
        {"\\i\\c*", "1abc", false},
        {"\\I", "1", true},
        {"\\C+", "  ", true},
        {"\\\\i", "\\i", true},  // an escaped backslash, then the letter i
        {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)(l)", "abcdefghijkl", true},
        {"x", "\xFF", false},  // not UTF-8: no match
    };
    // The same object parses all the rows, so a failed match must not disturb the ones after it.
    for (const auto& c : cases) {
        bv::com::ComError e = ErrorOf([&] { Call(v, "Parse", {std::string(c.pattern), std::string(c.text)}); });
        if (c.matches) {
            EXPECT_EQ(e.number(), 0) << c.pattern << " " << c.text << ": " << e.description();
        } else {
            EXPECT_EQ(e.number(), bv::com::E_FAIL) << c.pattern << " " << c.text;
            EXPECT_EQ(e.source(), "BvXmlComHelp5.REParser.1");
            EXPECT_EQ(e.description(), std::string("Invalid Expression, the string [") + c.text +
                                           "] does not conform the regular expression [" + c.pattern + "]");
        }
    }
}

TEST(REParser, CompileFailuresCarryPcreMessage) {
    CREParser re;
    for (int round = 0; round < 2; ++round) {  // a failed pattern is not cached as good
        bv::com::ComError e = ErrorOf([&] { re.Parse("(ab", "ab"); });
        EXPECT_EQ(e.number(), bv::com::E_FAIL);
        EXPECT_EQ(e.source(), "BvXmlComHelp5.REParser.1");
        EXPECT_EQ(e.description(), "Invalid Regular Expression: (ab Error: 'missing closing parenthesis'");
    }
    // Comparing rfind with position 0 tests for a prefix. The pattern is not valid UTF-8, and the
    // library's own wording after the quote is left open.
    EXPECT_EQ(ErrorOf([&] { re.Parse("\xFF", "a"); }).description().rfind("Invalid Regular Expression: \xFF Error: '", 0),
              0u);
}

TEST(REParser, ManyPatternsStayCorrectPastTheCache) {
    CREParser re;
    // Over twice the cache size in distinct patterns forces entries to be replaced. Pattern n must
    // accept n and refuse n + "x", so a compiled pattern returned for the wrong key would show up.
    for (std::size_t i = 0; i < CREParser::kCachedPatterns * 2 + 3; ++i) {
        const std::string n = std::to_string(i);
        EXPECT_EQ(ErrorOf([&] { re.Parse(n, n); }).number(), 0) << n;
        EXPECT_EQ(ErrorOf([&] { re.Parse(n, n + "x"); }).number(), bv::com::E_FAIL) << n;
    }
}

TEST(REParser, ThreadsKeepTheirOwnPatterns) {
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the totals are read after
    // join.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            CREParser re;
            for (int i = 0; i < 500; ++i) {
                // Thread 2, for example, cycles through 2000 to 2049 ten times, so patterns are
                // both reused and different between threads, while "[0-9]+" is common to all of
                // them.
                const std::string n = std::to_string(t * 1000 + i % 50);
                // A digit cannot start an XML name, so the optional \i matches nothing and the
                // digits match the rest.
                if (ErrorOf([&] { re.Parse("\\i?" + n, n); }).number() != 0) ++failures[t];
                if (ErrorOf([&] { re.Parse("[0-9]+", n + "a"); }).number() == 0) ++failures[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int f : failures) EXPECT_EQ(f, 0);
}

TEST(REParser, LongTextAndLongPattern) {
    CREParser re;
    // About a million characters (1048576) must match without hitting a stack or match limit, and
    // one trailing "b" must still turn the result into a mismatch.
    const std::string text(1 << 20, 'a');
    EXPECT_EQ(ErrorOf([&] { re.Parse("a*", text); }).number(), 0);
    EXPECT_EQ(ErrorOf([&] { re.Parse("a*", text + "b"); }).number(), bv::com::E_FAIL);
    const std::string literal(10000, 'x');
    EXPECT_EQ(ErrorOf([&] { re.Parse(literal, literal); }).number(), 0);
}

}  // namespace
}  // namespace BvXmlComHelp5
