// FastTextReplace: the table, the order of recording and the errors.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "schema/model/fast_text_replace.h"
#include "schema/model/tests/model_test_util.h"

namespace bv::schema {
namespace {

using com::NullableString;
using com::Ptr;

// One run of the replacer. The pairs are kept in a vector, not a map, because the same character
// may be recorded twice and the order then decides the result.
struct Case {
    std::string what;
    std::vector<std::pair<std::string, std::string>> table;  // recorded in this order
    std::string input;
    std::string expected;
};

TEST(FastTextReplace, ReplacesEachCharacterOnce) {
    using namespace std::string_literals;
    // The s suffix keeps what follows a NUL: "ab\0cd"s has five characters, so the shortened
    // result "ab" is the replacer's work and not the literal's. For a character recorded twice the
    // later text wins, whatever the lengths: a to "bb" and then a to "c" turns "aa" into "cc".
    const std::vector<Case> cases = {
        {"one-character replacement", {{"<", "["}}, "a<b", "a[b"},
        {"nothing to replace", {{"<", "["}}, "ab", "ab"},
        {"empty input", {{"<", "["}}, "", ""},
        {"entity is not rescanned", {{"&", "&amp;"}}, "a&b", "a&amp;b"},
        {"empty replacement removes", {{"x", ""}}, "xaxbx", "ab"},
        {"character above 255 through the map", {{"\u20ac", "E"}}, "5\u20ac", "5E"},
        {"non-ASCII below 256 to a longer text", {{"\u00e9", "e'"}}, "caf\u00e9", "cafe'"},
        {"one letter recorded after two", {{"a", "bb"}, {"a", "c"}}, "aa", "cc"},
        {"two letters recorded after one", {{"a", "c"}, {"a", "bb"}}, "aa", "bbbb"},
        {"replacement text cut at NUL", {{"a", "b\0c"s}}, "xay", "xby"},
        {"result cut at NUL", {}, "ab\0cd"s, "ab"},
        {"several characters", {{"<", "&lt;"}, {">", "&gt;"}}, "<a>", "&lt;a&gt;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new replacer for each case, since recorded replacements stay in the table and would
        // leak into the next one.
        Ptr<CFastTextReplace> r(new CFastTextReplace());
        for (const auto& [chr, text] : c.table) r->AddReplacement(chr, text);
        EXPECT_EQ(r->replaceString(c.input), NullableString(c.expected));
        EXPECT_EQ(r->replaceString(c.input), NullableString(c.expected));  // the table stays
    }
}

TEST(FastTextReplace, Errors) {
    Ptr<CFastTextReplace> r(new CFastTextReplace());
    // One valid entry comes first, so that the last check can tell whether a failed call damaged
    // the table.
    r->AddReplacement("a", "b");
    for (const char* chr : {"", "ab"})
        testing::ExpectComError([&] { r->AddReplacement(chr, "x"); }, com::E_FAIL,
                                "BVSchemaLib5.FastTextReplace.1", "The char to replace must be just a single char");
    testing::ExpectComError([&] { r->AddReplacement(NullableString(), "x"); }, com::E_POINTER,
                            "BVSchemaLib5.FastTextReplace.1", "");
    // A null text is refused, while an empty one is valid and removes the character.
    testing::ExpectComError([&] { r->AddReplacement("a", NullableString()); }, com::E_POINTER,
                            "BVSchemaLib5.FastTextReplace.1", "");
    testing::ExpectComError([&] { r->replaceString(NullableString()); }, com::E_POINTER,
                            "BVSchemaLib5.FastTextReplace.1", "");
    // Only the a is replaced; the b it becomes and the b already there stay, so "abc" gives "bbc".
    EXPECT_EQ(r->replaceString("abc"), NullableString("bbc"));  // unchanged by the failures
}

}  // namespace
}  // namespace bv::schema
