#include "bvxmllib5/xsd_pattern.h"

#include <gtest/gtest.h>

namespace BvXmlLib5 {
namespace {

TEST(TranslateXsdPattern, WritesOutTheNameEscapesAndKeepsEscapedBackslashes) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"", ""},
        {"[0-9]{3}", "[0-9]{3}"},
        {"\\i\\c*", "([^\\W\\d]|:)(\\w|\\.|-|:)*"},
        {"\\I\\C", "([\\W\\d])([^\\w\\.\\-\\:])"},
        {"\\\\i", "\\\\i"},            // a backslash, then the letter i
        {"\\\\\\i", "\\\\([^\\W\\d]|:)"},  // a backslash, then \i
        {"\\d\\w\\.", "\\d\\w\\."},    // other escapes untouched
        {"a\\", "a\\"},                // a trailing backslash stays
        {"\xC3\xA9\\c", "\xC3\xA9(\\w|\\.|-|:)"},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslateXsdPattern(c.pattern), c.expected) << c.pattern;
}

}  // namespace
}  // namespace BvXmlLib5
