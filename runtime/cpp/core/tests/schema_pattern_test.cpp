#include "runtime/cpp/core/schema_pattern.h"

#include <gtest/gtest.h>

namespace BvXmlLib5 {
namespace {

TEST(TranslateSchemaPatternEscapes, Table) {
    struct Case {
        const BvChar* pattern;
        const BvChar* expected;
    };
    const Case cases[] = {
        {BV_T(""), BV_T("")},
        {BV_T("[0-9]+"), BV_T("[0-9]+")},
        {BV_T("\\i\\c*"), BV_T("([^\\W\\d]|:)(\\w|\\.|-|:)*")},
        {BV_T("\\I"), BV_T("([\\W\\d])")},
        {BV_T("\\C"), BV_T("([^\\w\\.\\-\\:])")},
        // An escaped backslash followed by i is a backslash and the letter i.
        {BV_T("\\\\i"), BV_T("\\\\i")},
        // ... and a third backslash escapes the i again.
        {BV_T("\\\\\\i"), BV_T("\\\\([^\\W\\d]|:)")},
        {BV_T("\\w\\d\\s"), BV_T("\\w\\d\\s")},
        {BV_T("a\\ib\\cc"), BV_T("a([^\\W\\d]|:)b(\\w|\\.|-|:)c")},
    };
    for (const Case& c : cases) EXPECT_EQ(TranslateSchemaPatternEscapes(c.pattern), c.expected) << c.pattern;
}

TEST(TranslateSchemaPatternEscapes, TranslatingTwiceChangesNothing) {
    const BvString once = TranslateSchemaPatternEscapes(BV_T("\\i\\c*\\I\\C\\\\c"));
    EXPECT_EQ(TranslateSchemaPatternEscapes(once), once);
}

}  // namespace
}  // namespace BvXmlLib5
