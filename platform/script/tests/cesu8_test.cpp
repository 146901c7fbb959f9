// Text between our UTF-8 and the engine's CESU-8.
#include <gtest/gtest.h>

#include "platform/script/cesu8.h"

namespace bv::script {
namespace {

struct CesuCase {
    const char* utf8;
    const char* cesu8;
};

TEST(Cesu8, CharactersAboveTheBmpBecomeSurrogatePairsAndBack) {
    // U+1F600 splits into the surrogates D83D and DE00, each written as three bytes, so four bytes
    // grow to six.
    const CesuCase cases[] = {
        {"plain ascii", "plain ascii"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},                            // BMP: unchanged
        {"a\xF0\x9F\x98\x80z", "a\xED\xA0\xBD\xED\xB8\x80z"},                   // U+1F600
        {"\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},                       // U+10FFFF
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToCesu8(c.utf8), c.cesu8) << c.utf8;
        EXPECT_EQ(Cesu8ToUtf8(c.cesu8), c.utf8) << c.utf8;
        // Both predicates must be true exactly when conversion would change the text, so they are
        // false for the first two rows.
        EXPECT_EQ(NeedsCesu8(c.utf8), std::string(c.utf8) != c.cesu8);
        EXPECT_EQ(NeedsUtf8(c.cesu8), std::string(c.utf8) != c.cesu8);
    }
}

TEST(Cesu8, LoneSurrogatesBecomeReplacementCharacters) {
    EXPECT_EQ(Cesu8ToUtf8("a\xED\xA0\xBDz"), "a\xEF\xBF\xBDz");          // high alone
    // A low surrogate followed by a high one is no pair, so each half is replaced on its own.
    EXPECT_EQ(Cesu8ToUtf8("\xED\xB8\x80\xED\xA0\xBD"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // reversed pair
    EXPECT_EQ(Cesu8ToUtf8("\xED\xA0"), "\xED\xA0");                      // truncated: copied
}

}  // namespace
}  // namespace bv::script
