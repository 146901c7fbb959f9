// The five character classes of XML 1.0 Appendix B, checked against libxml2's own tables
// over the whole Basic Multilingual Plane.
#include <gtest/gtest.h>
#include <libxml/chvalid.h>

#include "parser/dtd/name_chars.h"

namespace bv::dtd {
namespace {

struct ClassCase {
    const char* name;
    bool (*ours)(char32_t) noexcept;
    int (*theirs)(unsigned int);
};

// The libxml2 checks are macros and have no address; these wrappers give the table something to
// point to.
int LibBase(unsigned int c) { return xmlIsBaseCharQ(c); }
int LibIdeographic(unsigned int c) { return xmlIsIdeographicQ(c); }
int LibDigit(unsigned int c) { return xmlIsDigitQ(c); }
int LibCombining(unsigned int c) { return xmlIsCombiningQ(c); }
int LibExtender(unsigned int c) { return xmlIsExtenderQ(c); }

TEST(NameChars, ClassesAgreeWithLibxml2BelowU10000) {
    const ClassCase cases[] = {
        {"BaseChar", &IsBaseChar, &LibBase},
        {"Ideographic", &IsIdeographic, &LibIdeographic},
        {"Digit", &IsDigit, &LibDigit},
        {"CombiningChar", &IsCombiningChar, &LibCombining},
        {"Extender", &IsExtender, &LibExtender},
    };
    for (const ClassCase& k : cases) {
        int differences = 0;
        // The range takes in the surrogates and unassigned code points too, so both sides must
        // also agree on what belongs to no class.
        for (char32_t c = 0; c < 0x10000; ++c) {
            if (k.ours(c) != (k.theirs(c) != 0)) {
                // Only the first five differences of a class are printed, but counting goes on, so
                // the check after the loop shows the full number.
                if (++differences <= 5) ADD_FAILURE() << k.name << " differs at U+" << std::hex << unsigned(c);
            }
        }
        EXPECT_EQ(differences, 0) << k.name;
    }
}

// Ideographs such as U+3007 may start a name, while digits, combining characters (U+0300) and
// extenders (U+0EC6, U+3005) may only follow. U+00D7 lies between two ranges of letters, and
// U+10000 is the first code point past the plane, refused in both places.
TEST(NameChars, StartAndNameCharacters) {
    struct Case {
        char32_t c;
        bool start, name;
    } cases[] = {
        {U'A', true, true},   {U'z', true, true},    {U'_', true, true},      {U':', true, true},
        {U'0', false, true},  {U'.', false, true},   {U'-', false, true},     {U'#', false, false},
        {0x3007, true, true}, {0x3021, true, true},  {0x3029, true, true},    {0x0EC6, false, true},
        {0x3005, false, true}, {0x00E9, true, true}, {0x0300, false, true},   {0x00D7, false, false},
        {0x10000, false, false},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(IsNameStartChar(k.c), k.start) << std::hex << unsigned(k.c);
        EXPECT_EQ(IsNameChar(k.c), k.name) << std::hex << unsigned(k.c);
    }
}

}  // namespace
}  // namespace bv::dtd
