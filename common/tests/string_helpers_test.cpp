/*
 * Checks the splitting of a command line and the parsing of hexadecimal text, including their
 * error reports. The first two tests walk tables of input and expected result, naming the input
 * when a row fails; the last catches com::ComError and inspects its fields.
 */
#include <gtest/gtest.h>

#include "common/string_helpers.h"
#include "platform/com/com_error.h"

namespace bv {
namespace {

TEST(SplitCommandLine, Cases) {
    using A = std::vector<std::string>;
    struct Case { const char* line; A args; };
    const Case cases[] = {
        {"/T XSD /F \"/my files/a.xsd\"", {"/T", "XSD", "/F", "/my files/a.xsd"}},
        {"a  b", {"a", "b"}},
        {"  lead and trail  ", {"lead", "and", "trail"}},
        {"a\tb", {"a\tb"}},
        {"x \"\" y", {"x", "y"}},
        {"\"unclosed rest", {"unclosed rest"}},
        {"\"q\"tail", {"q", "tail"}},
        {"/O\"C:\\a b\"", {"O\"C:\\a b"}},   // a quote inside: first character lost, quote kept
        {"\xC3\xA9\"x y\"", {"\"x y"}},      // the lost first character is a whole character
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringHelpers::SplitCommandLine(c.line), c.args) << c.line;
}

// 7FFFFFFF is the largest value accepted; empty text gives 0, and both letter cases work.
TEST(HexToDec, Values) {
    struct Case { const char* text; int32_t value; };
    for (auto c : {Case{"7F", 127}, Case{"ff", 255}, Case{"7FFFFFFF", INT32_MAX}, Case{"", 0}, Case{"00a", 10}})
        EXPECT_EQ(StringHelpers::HexToDec(c.text), c.value) << c.text;
}

TEST(HexToDec, Errors) {
    // FAIL() returns from the test, so a call that throws nothing cannot pass unnoticed, and the
    // second block is then not run.
    try {
        StringHelpers::HexToDec("80000000");
        FAIL();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), com::vb::Overflow);
    }
    try {
        StringHelpers::HexToDec("1G");
        FAIL();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.source(), "HexToDec");
        EXPECT_EQ(e.description(), "Invalid Hex char G");
    }
}

}  // namespace
}  // namespace bv
