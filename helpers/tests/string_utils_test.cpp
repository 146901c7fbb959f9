#include <gtest/gtest.h>

#include "helpers/string_utils.h"
#include "platform/com/class_registry.h"
#include "platform/text/code_page.h"

namespace bv::helpers {
namespace {

TEST(CollapseUnicodeString, Cases) {
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"\xC3\x86r\xC3\xB8", "AEro"},                     // Ærø
        {"\xC5\x92uvre", "OEuvre"},                        // Œuvre
        {"Stra\xC3\x9F" "e", "StraSSe"},                   // Straße
        {"a\xE2\x80\x93" "b", "a_b"},                      // en dash
        {"\xC5\x81\xC3\xB3" "d\xC5\xBA", "Lodz"},          // Łódź: best-fit letters
        {"\xE4\xB8\xAD", "?"},                             // outside the code page
        // Beyond Latin Extended-A, through the code page's best-fit table.
        {"\xC7\x8D" "b\xC6\xA0" "c", "AbOc"},                // Ǎ, Ơ
        {"\xC7\x9B", "U"},                                // Ǜ: best fit Ü, then U
        {"\xEF\xBC\xA1" "1", "A1"},                         // fullwidth A
        {"\xC4\x90\xC4\xBF\xC5\x80\xC5\x89\xC4\xB8\xC5\xBF", "DLlnks"},  // Đ Ŀ ŀ ŉ ĸ ſ: one answer each
        {"plain ASCII ~!", "plain ASCII ~!"},
        {"\x7F", "_"},
        {"x\xC2\xA6y\xC2\xADz", "x|y-z"},
        {"\xC3\x9E\xC3\xBE", "pP"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CollapseUnicodeString(c.in), c.out) << c.in;
    EXPECT_EQ(CollapseUnicodeString(std::string_view("ab\0cd", 5)), "ab");
}

TEST(CollapseUnicodeString, EveryHighByteBecomesAscii) {
    for (int b = 0x7F; b <= 0xFF; ++b) {
        std::string in = text::Cp1252ToUtf8(std::string(1, static_cast<char>(b)));
        std::string out = CollapseUnicodeString(in);
        ASSERT_FALSE(out.empty()) << b;
        for (char ch : out) EXPECT_TRUE(ch > 0 && ch < 127) << b;
    }
}

TEST(StringUtils, ThroughDispatch) {
    com::Variant u(com::CreateObject("BVHelperLib5.StringUtils"));
    com::Variant a[] = {com::Variant("\xC3\xA9t\xC3\xA9")};
    EXPECT_EQ(com::CallMethod(u, "CollapseUnicodeString", a).strVal(), "ete");
}

}  // namespace
}  // namespace bv::helpers
