// Shortening, character filters, case helpers, duplicate namespaces and the class searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parser/naming/remap_names_common.h"
#include "parser/naming/tests/model_builder.h"
#include "platform/text/utf8.h"

namespace bv::parser {
namespace {

using com::Ptr;
using testing::ModelBuilder;

const std::string kAtoZ = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

TEST(AbbreviateName, Cases) {
    struct Case {
        std::string prefix, name, suffix;
        int32_t limit;
        std::string expected;
    };
    const Case cases[] = {
        {"", kAtoZ, "", 25, "ABCDEFGHIJKLOPQRSTUVWXYZ"},
        {"C", kAtoZ, "Col", 25, "CABCDEFGHIJQRSTUVWXYZCol"},
        {"C", "Order", "Col", 25, "COrderCol"},        // under the limit
        {"", "ABCDEFGHIJ", "", 10, "ABCDEFGHIJ"},       // equal to the limit, every part fits
        {"", "CustomerOrder", "", 7, "Custrder"},       // halves round up
        {"", std::string(60, 'n'), "Col", 50, std::string(24, 'n') + std::string(24, 'n') + "Col"},
        // Every part over its budget: each keeps its head and tail.
        {std::string(40, 'p'), std::string(40, 'n'), std::string(40, 's'), 50,
         std::string(20, 'p') + std::string(20, 'n') + std::string(10, 's')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AbbreviateName(c.prefix, c.name, c.suffix, c.limit), c.expected)
            << c.prefix << "|" << c.name << "|" << c.suffix << " limit " << c.limit;
    }
    // A 60-character name with "Col" under limit 50 comes out one character over.
    EXPECT_EQ(AbbreviateName("", std::string(60, 'n'), "Col", 50).size(), 51u);
}

TEST(AbbreviateName, CountsCharactersNotBytes) {
    // 26 two-byte letters: cut exactly as the ASCII alphabet is.
    std::string greek;
    for (char32_t c = U'\u03B1'; c < U'\u03B1' + 26; ++c) text::AppendUtf8(greek, c);
    const std::string cut = AbbreviateName("", greek, "", 25);
    EXPECT_EQ(text::Utf8Length(cut), 24u);
    EXPECT_EQ(std::string(text::Left(cut, 12)), std::string(text::Left(greek, 12)));
    EXPECT_EQ(std::string(text::Right(cut, 12)), std::string(text::Right(greek, 12)));
}

TEST(AbbreviateName, NoLimitLeftGivesNoNegativeLengths) {
    EXPECT_EQ(AbbreviateName("Pre", "Name", "Suf", 0), "");
    EXPECT_EQ(AbbreviateName("Pre", "Name", "Suf", -8), "");
}

TEST(CharacterFilters, ReplaceNonAlphanumerics) {
    EXPECT_EQ(ReplaceNonAlphanumerics("My.Name Space-1"), "My_Name_Space_1");
    EXPECT_EQ(ReplaceNonAlphanumerics("azAZ09_"), "azAZ09_");
    EXPECT_EQ(ReplaceNonAlphanumerics("Caf\u00E9"), "Caf_");  // one "_" per character
    EXPECT_EQ(ReplaceNonAlphanumerics(""), "");
}

TEST(CharacterFilters, PunctuationToWords) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"a-b", "aMinusb"},
        {"R&D", "RAndD"},
        {"\u00AC", "_"},
        {" !\"\u00A3$%^&*()", "SpaceApostQuotePoundDollarPercentCaretAndStarLBracketRBracket"},
        {"+-=[];'#,./\\", "PlusMinusEqualLSquBraketRSquBraketSemiColonDashHashCommaFullStopSlashBSlash"},
        {"{}:@~<>?`|", "LBraceRBraceColonAtTildaLessThanGreaterThanQuestionMarkFlighingCommaPipe"},
        {"a_b \u00E9", "a_bSpace\u00E9"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PunctuationToWords(c.in), c.out) << c.in;
}

TEST(CaseHelpers, FirstLetter) {
    EXPECT_EQ(UpperCaseFirstLetter(""), "");
    EXPECT_EQ(UpperCaseFirstLetter("x"), "X");
    EXPECT_EQ(UpperCaseFirstLetter("order"), "Order");
    EXPECT_EQ(UpperCaseFirstLetter("\u00E9t\u00E9"), "\u00C9t\u00E9");
    EXPECT_EQ(LowerCaseFirstLetter("Order"), "order");
    EXPECT_EQ(LowerCaseFirstLetter("ID"), "iD");
    EXPECT_EQ(LowerCaseFirstLetter("\u00C9T\u00C9"), "\u00E9T\u00C9");
    EXPECT_EQ(LowerCaseFirstLetter(""), "");
}

TEST(RemoveDuplicateNamespaces, KeepsTheLastOfEachGroup) {
    ModelBuilder m;
    auto a = m.Namespace("urn:a", "A", "NsA");
    auto b = m.Namespace("urn:b", "B", "NsB");
    auto a2 = m.Namespace("urn:a", "A", "NsA");
    auto c = m.Namespace("urn:c", "C");
    auto c2 = m.Namespace("urn:c", "C2");  // differs only in the alias: both stay
    auto& col = *m.schema->Namespaces();
    RemoveDuplicateNamespaces(col);
    ASSERT_EQ(col.Count(), 4);
    EXPECT_EQ(col.Item(1), b);
    EXPECT_EQ(col.Item(2), a2);
    EXPECT_EQ(col.Item(3), c);
    EXPECT_EQ(col.Item(4), c2);
}

TEST(RemoveDuplicateNamespaces, RunsOfDuplicates) {
    ModelBuilder m;
    for (int i = 0; i < 3; ++i) m.Namespace("urn:x", "X");
    auto last = m.Namespace("urn:x", "X");
    auto& col = *m.schema->Namespaces();
    RemoveDuplicateNamespaces(col);
    ASSERT_EQ(col.Count(), 1);
    EXPECT_EQ(col.Item(1), last);
}

TEST(ClassSearches, FindAttributeByName) {
    ModelBuilder m;
    auto ns = m.Namespace("urn:a", "A");
    auto base1 = m.Class(ns, "Base1");
    auto base2 = m.Class(ns, "Base2");
    ModelBuilder::Attribute(base1, "other");
    auto first = ModelBuilder::Attribute(base2, "id");
    ModelBuilder::Attribute(base2, "id");
    auto cls = m.Class(ns, "Order");
    auto probe = ModelBuilder::Attribute(cls, "id");
    cls->BaseClasses()->AddItem(base1);
    cls->BaseClasses()->AddItem(base2);
    EXPECT_EQ(FindAttributeByName(*probe, *cls->BaseClasses()), first);
    auto missing = ModelBuilder::Attribute(cls, "none");
    EXPECT_EQ(FindAttributeByName(*missing, *cls->BaseClasses()), nullptr);
}

TEST(ClassSearches, FindDeclaringClass) {
    ModelBuilder m;
    auto root = ModelBuilder::LooseClass("Root");
    auto middle = ModelBuilder::LooseClass("Middle");
    auto other = ModelBuilder::LooseClass("Other");
    auto leaf = ModelBuilder::LooseClass("Leaf");
    ModelBuilder::Attribute(root, "id");
    ModelBuilder::Attribute(middle, "id");
    ModelBuilder::Attribute(other, "id");
    ModelBuilder::Attribute(leaf, "id");
    ModelBuilder::Attribute(leaf, "own");
    ModelBuilder::Derive(root, middle);
    ModelBuilder::Derive(middle, leaf);
    ModelBuilder::Derive(other, leaf);
    // The most basic holder through the first base that has one.
    EXPECT_EQ(FindDeclaringClass(leaf, "id"), root);
    EXPECT_EQ(FindDeclaringClass(leaf, "own"), leaf);
    // A class without the attribute: nothing, even when a base has it.
    ModelBuilder::Attribute(middle, "baseOnly");
    EXPECT_EQ(FindDeclaringClass(leaf, "baseOnly"), nullptr);
    EXPECT_EQ(FindDeclaringClass(leaf, "ID"), nullptr);  // exact comparison
}

TEST(ClassSearches, CollectDerivedClassesDepthFirst) {
    ModelBuilder m;
    auto a = ModelBuilder::LooseClass("A");
    auto b = ModelBuilder::LooseClass("B");
    auto c = ModelBuilder::LooseClass("C");
    auto d = ModelBuilder::LooseClass("D");
    ModelBuilder::Derive(a, b);
    ModelBuilder::Derive(b, d);
    ModelBuilder::Derive(a, c);
    ModelBuilder::Derive(c, d);  // d is reachable twice
    std::vector<Ptr<IDefClass>> found;
    CollectDerivedClasses(*a, found);
    const std::vector<Ptr<IDefClass>> expected{b, d, c, d};
    EXPECT_EQ(found, expected);
}

// A model whose base links hold a cycle is wrong, but the searches over it still end: a
// class already on the path is not entered again.
TEST(ClassSearches, CyclesOfBaseAndDerivedClassesEnd) {
    ModelBuilder m;
    auto a = ModelBuilder::LooseClass("A");
    auto b = ModelBuilder::LooseClass("B");
    auto c = ModelBuilder::LooseClass("C");
    ModelBuilder::Attribute(a, "id");
    ModelBuilder::Attribute(b, "id");
    ModelBuilder::Derive(a, b);
    ModelBuilder::Derive(b, c);
    ModelBuilder::Derive(c, a);  // A -> B -> C -> A
    std::vector<Ptr<IDefClass>> found;
    CollectDerivedClasses(*a, found);
    const std::vector<Ptr<IDefClass>> expected{b, c};
    EXPECT_EQ(found, expected);
    // B's bases: A, whose base C does not hold "id"; A is the most basic holder.
    EXPECT_EQ(FindDeclaringClass(b, "id"), a);
    ModelBuilder::Attribute(c, "id");  // now every class of the cycle holds it
    EXPECT_NE(FindDeclaringClass(b, "id"), nullptr);
}

}  // namespace
}  // namespace bv::parser
