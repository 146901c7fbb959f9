/*
 * Tests class registration, the whitespace rules and the growing string buffer of the helper
 * library. Registration is checked by creating objects from their program ids; the other two
 * classes are made directly and then driven both by member name and through C++ calls. For
 * CFastString the capacity is checked as well as the text, which ties these tests to its growth
 * formula.
 */
#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "runtime/com/helpers/fast_string.h"
#include "runtime/com/helpers/register_classes.h"
#include "runtime/com/helpers/tests/help_test_util.h"
#include "runtime/com/helpers/whitespace_utils.h"

namespace BvXmlComHelp5 {
namespace {

using namespace testing;

TEST(HelpClasses, EveryClassIsCreatedByItsProgIds) {
    // Registration has to come before CreateObject, which looks the classes up by id.
    RegisterHelpClasses();
    const struct {
        const char* name;
        const char* member;
    } classes[] = {{"REParser", "Parse"},       {"FastString", "Append"},          {"XmlEncoding", "DoubleToString"},
                   {"BinaryFile", "OpenFile"},  {"UnicodeFile", "AppendString"},    {"WhitespaceUtils", "CollapseWhitespace"},
                   {"Decimal", "Accuracy"},     {"BigInteger", "AsLong"}};
    for (const auto& c : classes) {
        // Both the id with the version suffix and the one without must create the class, and
        // TypeName gives the bare name in either case.
        for (std::string id : {std::string("BvXmlComHelp5.") + c.name + ".1", std::string("BvXmlComHelp5.") + c.name}) {
            bv::com::Ptr<bv::com::Dispatch> obj = bv::com::CreateObject(id);
            // ASSERT stops the test here, since the next lines dereference obj.
            ASSERT_TRUE(obj) << id;
            EXPECT_EQ(obj->TypeName(), c.name);
            EXPECT_TRUE(obj->HasMember(c.member)) << id;
        }
    }
}

TEST(WhitespaceUtils, Rules) {
    struct Case {
        std::string in, collapse, preserve, replace;
    };
    // In the first row replace turns the tab and the line feed into one space each, so the length
    // stays 7. Collapse also folds runs into one space and trims both ends, leaving "a b".
    const Case cases[] = {
        {"  a\t\nb ", "a b", "  a\t\nb ", "  a  b "},
        // A carriage return (only a reference &#13; brings one) is kept by preserve and is
        // whitespace to replace and collapse.
        {" \t\n\r ", "", " \t\n\r ", "     "},
        {"a\r\nb", "a b", "a\r\nb", "a  b"},
        {"a\rb", "a b", "a\rb", "a b"},
        {"", "", "", ""},
        // Other Unicode spaces are not whitespace here.
        {"a\xC2\xA0 b", "a\xC2\xA0 b", "a\xC2\xA0 b", "a\xC2\xA0 b"},
    };
    auto obj = bv::com::MakePtr<CWhitespaceUtils>();
    const Variant v{bv::com::Ptr<bv::com::Object>(obj)};
    for (const Case& c : cases) {
        EXPECT_EQ(Call(v, "CollapseWhitespace", {c.in}).strVal(), c.collapse) << c.in;
        EXPECT_EQ(Call(v, "PreserveWhitespace", {c.in}).strVal(), c.preserve) << c.in;
        EXPECT_EQ(Call(v, "ReplaceWhitespace", {c.in}).strVal(), c.replace) << c.in;
        EXPECT_EQ(obj->CollapseWhitespace(c.in), c.collapse);
        // ApplyRule picks the rule by number and must agree with the named methods: 0 collapses, 1
        // preserves and 2 replaces.
        EXPECT_EQ(obj->ApplyRule(0, c.in), c.collapse);
        EXPECT_EQ(obj->ApplyRule(1, c.in), c.preserve);
        EXPECT_EQ(obj->ApplyRule(2, c.in), c.replace);
    }
    // The COM runtime's rule numbers.
    EXPECT_EQ(CWhitespaceUtils::Rule_Collapse, 0);
    EXPECT_EQ(CWhitespaceUtils::Rule_Preserve, 1);
    EXPECT_EQ(CWhitespaceUtils::Rule_Replace, 2);
}

TEST(FastString, AppendAndAssign) {
    auto fs = bv::com::MakePtr<CFastString>();
    const Variant v{bv::com::Ptr<bv::com::Object>(fs)};
    EXPECT_EQ(fs->Capacity(), 0u);
    EXPECT_EQ(Get(v, "Text").strVal(), "");
    Call(v, "Append", {std::string("")});
    EXPECT_EQ(fs->Capacity(), 0u);  // nothing to hold, nothing allocated

    Call(v, "Append", {std::string("abc")});
    EXPECT_EQ(fs->Capacity(), 4099u);  // N + 4096 beats 2N for small N
    Call(v, "Append", {std::string("\xC3\xA9")});
    EXPECT_EQ(Get(v, "Text").strVal(), "abc\xC3\xA9");
    EXPECT_EQ(fs->Length(), 5u);  // bytes of UTF-8

    const std::string big(10000, 'x');
    Call(v, "Append", {big});
    // N is the length needed after the append: 5 + 10000 = 10005, and twice that, 20010, exceeds
    // 10005 + 4096 = 14101.
    EXPECT_EQ(fs->Capacity(), 2u * 10005u);  // 2N beats N + 4096 for large N
    EXPECT_EQ(Get(v, "Text").strVal(), "abc\xC3\xA9" + big);

    // A short text replaces a long one exactly, and the buffer shrinks.
    bv::com::LetProperty(v, "Text", std::string("short"));
    EXPECT_EQ(Get(v, "Text").strVal(), "short");
    // The new length 5 gives 5 + 4096 = 4101, so assigning sizes the buffer afresh from the short
    // text.
    EXPECT_EQ(fs->Capacity(), 4101u);
    // Within the growth step the buffer is kept.
    fs->SetText(std::string(4000, 'y'));
    EXPECT_EQ(fs->Capacity(), 4101u);
    EXPECT_EQ(fs->Text(), std::string(4000, 'y'));

    // Clear gives the buffer back instead of just setting the length to zero, and the object can
    // be appended to again.
    Call(v, "Clear");
    EXPECT_EQ(fs->Capacity(), 0u);
    EXPECT_EQ(Get(v, "Text").strVal(), "");
    Call(v, "Append", {std::string("again")});
    EXPECT_EQ(fs->Text(), "again");
}

TEST(FastString, ManySmallAppendsReallocateLogarithmically) {
    CFastString fs;
    std::size_t reallocations = 0, last = 0;
    for (int i = 0; i < 100000; ++i) {
        fs.Append("0123456789");
        // A reallocation is seen as a change in capacity. The first append gives 10 + 4096 = 4106,
        // and about eight doublings from there pass the final 1000000 bytes, which leaves some
        // room below the limit of 12.
        if (fs.Capacity() != last) ++reallocations, last = fs.Capacity();
    }
    EXPECT_EQ(fs.Length(), 1000000u);
    EXPECT_LE(reallocations, 12u);
    EXPECT_EQ(fs.Text().substr(999990), "0123456789");
}

}  // namespace
}  // namespace BvXmlComHelp5
