// Case: UCase / LCase on UTF-8, comparison and lookup without case.
#include "platform/text/case_fold.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <unordered_map>

namespace bv::text {
namespace {

TEST(Case, UCaseLCase) {
    struct Case {
        const char* in;
        const char* upper;
        const char* lower;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Hello, World 1!", "HELLO, WORLD 1!", "hello, world 1!"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9"},           // été
        {"\xC3\xBF", "\xC5\xB8", "\xC3\xBF"},                                     // ÿ / Ÿ
        {"\xC3\x9F", "\xC3\x9F", "\xC3\x9F"},                                     // ß stays
        {"\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97", "\xC3\xB7\xC3\x97"},             // ÷ × are not letters
        {"\xC5\x93", "\xC5\x92", "\xC5\x93"},                                     // œ / Œ
        {"\xCE\xB1\xCE\xB2\xCF\x82", "\xCE\x91\xCE\x92\xCE\xA3", "\xCE\xB1\xCE\xB2\xCF\x82"},  // αβς
        {"\xD0\x96\xD1\x91", "\xD0\x96\xD0\x81", "\xD0\xB6\xD1\x91"},             // Жё
        {"a\xFF" "b", "A\xFF" "B", "a\xFF" "b"},                                   // malformed bytes kept
        {"\xE2\x82\xAC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
        // Every script Unicode gives case, one code point to one.
        {"\xC7\x8E", "\xC7\x8D", "\xC7\x8E"},                                     // ǎ / Ǎ (Latin Extended-B)
        {"\xE1\xBA\xA1", "\xE1\xBA\xA0", "\xE1\xBA\xA1"},                       // ạ / Ạ (Vietnamese)
        {"\xD5\xA1", "\xD4\xB1", "\xD5\xA1"},                                     // ա / Ա (Armenian)
        {"\xE1\x83\x90", "\xE1\xB2\x90", "\xE1\x83\x90"},                       // ა / Ა (Georgian)
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8"},           // 𐐨 / 𐐀 (Deseret)
        {"\xE2\xB1\xA5", "\xC8\xBA", "\xE2\xB1\xA5"},                           // ⱥ / Ⱥ: lengths in bytes differ
        {"\xEF\xBD\x81", "\xEF\xBC\xA1", "\xEF\xBD\x81"},                       // fullwidth a / A
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UCase(c.in), c.upper) << c.in;
        EXPECT_EQ(LCase(c.in), c.lower) << c.in;
    }
}

TEST(Case, CompareNoCase) {
    struct Case {
        const char* a;
        const char* b;
        int want;
    };
    const Case cases[] = {
        {"Item", "ITEM", 0},
        {"item", "Item", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"ab", "AB", 0},
        {"ab", "abc", -1},
        {"abc", "ab", 1},
        {"", "", 0},
        {"\xC3\x89L\xC3\x89MENT", "\xC3\xA9l\xC3\xA9ment", 0},  // ÉLÉMENT / élément
        {"\xCE\xA3", "\xCF\x82", 0},                             // Σ / ς
        {"\xCE\xA3", "\xCF\x83", 0},                             // Σ / σ
        {"\xC4\xB0", "i", 0},                                    // İ folds to i
        {"\xC5\xBF", "S", 0},                                    // ſ folds to s
        {"\xC7\x8E", "\xC7\x8D", 0},                             // ǎ / Ǎ
        {"\xF0\x90\x90\xA8", "\xF0\x90\x90\x80", 0},               // 𐐨 / 𐐀
        {"\xFF", "\xFE", 1},                                     // malformed bytes differ
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.want) << c.a << " / " << c.b;
        EXPECT_EQ(CompareNoCase(c.b, c.a), -c.want) << c.b << " / " << c.a;
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.want == 0);
    }
    EXPECT_EQ(FoldCase("\xC3\x89T\xC3\x89 Abc"), "\xC3\xA9t\xC3\xA9 abc");
}

TEST(Case, Functors) {
    std::map<std::string, int, CaseInsensitiveLess> m;
    m["Item"] = 1;
    m["ITEM"] = 2;
    m["NewEnum"] = 3;
    EXPECT_EQ(m.size(), 2u);
    EXPECT_EQ(m.find(std::string_view("item"))->second, 2);
    EXPECT_EQ(m.count("newenum"), 1u);

    std::unordered_map<std::string, int, CaseInsensitiveHash, CaseInsensitiveEqual> u;
    u["Count"] = 1;
    u["COUNT"] = 2;
    u["\xC3\x89t\xC3\xA9"] = 3;
    EXPECT_EQ(u.size(), 2u);
    EXPECT_EQ(u.at("count"), 2);
    EXPECT_EQ(u.at("\xC3\xA9T\xC3\xA9"), 3);
    CaseInsensitiveHash h;
    EXPECT_EQ(h("BVSchemaParser5.Parser"), h("BvSchemaParser5.parser"));
}

}  // namespace
}  // namespace bv::text
