// Reserved words, special names, leading digits and punctuation, by language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "parser/naming/identifier_cleaner.h"
#include "platform/com/com_error.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/text/unicode_category.h"
#include "platform/text/utf8.h"

namespace bv::parser {
namespace {

using schema::LanguageType_CPP;
using schema::LanguageType_CS;
using schema::LanguageType_JAVA;
using schema::LanguageType_VB6;

// The cleaned identifier of one input in C++, C#, Java and VB6 (keepDots off).
struct CleanCase {
    std::string input;
    std::string cpp, cs, java, vb6;
};

const CleanCase kCases[] = {
    {"", "", "", "", ""},
    {"Order", "Order", "Order", "Order", "Order"},
    // Reserved words: the replacement's spelling whatever the input's case.
    {"Class", "class_", "class_", "class_", "Class"},
    {"CLASS", "class_", "class_", "class_", "CLASS"},
    {"GETBASE", "GetBase_", "GetBase_", "GetBase_", "GetBase_"},
    {"TargetNamespace", "targetNamespace_", "targetNamespace_", "targetNamespace_", "TargetNamespace_"},
    {"To", "To_", "To_", "To_", "To_"},
    {"registration", "registration", "registration_", "registration", "registration"},
    {"enumerations", "enumerations_", "enumerations_", "enumerations_", "Enumerations_"},
    {"toString", "toString", "toString", "toString_", "toString"},
    {"HashCode", "HashCode", "HashCode", "hashCode_", "HashCode"},
    {"wait", "wait", "wait", "wait_", "wait"},
    {"notifyall", "notifyall", "notifyall", "notifyAll_", "notifyall"},
    {"byval", "byval", "byval", "byval", "ByVal_"},
    {"elementname", "elementname", "elementname", "elementname", "ElementName_"},
    {"targetnamespace", "targetNamespace_", "targetNamespace_", "targetNamespace_", "TargetNamespace_"},
    {"nothing", "nothing", "nothing", "nothing", "Nothing_"},
    {"string", "string_", "string_", "string_", "String_"},
    {"classic", "classic", "classic", "classic", "classic"},  // a keyword inside a word stays
    // Keywords of C++ and Java the shared list lacks: exact case only.
    {"delete", "delete_", "delete", "delete", "delete"},
    {"Delete", "Delete", "Delete", "Delete", "Delete"},
    {"template", "template_", "template", "template", "template"},
    {"nullptr", "nullptr_", "nullptr", "nullptr", "nullptr"},
    {"and", "and_", "and", "and", "And_"},
    {"char16_t", "char16_t_", "char16_t", "char16_t", "char16_t"},
    {"boolean", "boolean", "boolean", "boolean_", "Boolean_"},
    {"extends", "extends", "extends", "extends_", "extends"},
    {"synchronized", "synchronized", "synchronized", "synchronized_", "synchronized"},
    {"Final", "Final", "Final", "Final", "Final"},
    {"_", "_", "_", "__", "x_"},
    // Special names: the whole input only.
    {".", "FullStop", "FullStop", "FullStop", "FullStop"},
    {",", "Comma", "Comma", "Comma", "Comma"},
    {"a.b", "a_b", "a_b", "a_b", "a_b"},
    {"DD/MM/YYYY", "DD_MM_YYYY_SlashSep", "DD_MM_YYYY_SlashSep", "DD_MM_YYYY_SlashSep", "DD_MM_YYYY_SlashSep"},
    {"yyyy-mm-dd", "YYYY_MM_DD_DashSep", "YYYY_MM_DD_DashSep", "YYYY_MM_DD_DashSep", "YYYY_MM_DD_DashSep"},
    {"mm.dd.yyyy", "MM_DD_YYYY_DotSep", "MM_DD_YYYY_DotSep", "MM_DD_YYYY_DotSep", "MM_DD_YYYY_DotSep"},
    // Leading digit, punctuation, leading "_".
    {"2nd", "n2nd", "n2nd", "n2nd", "n2nd"},
    {"123abc", "n123abc", "n123abc", "n123abc", "n123abc"},
    {"first name", "first_name", "first_name", "first_name", "first_name"},
    {"@home", "_home", "_home", "_home", "x_home"},
    {"-abc", "_abc", "_abc", "_abc", "x_abc"},
    {"_x", "_x", "_x", "_x", "x_x"},
    {"a!b\"c$d%e^f&g*h(i)j+k-l=m[n]o;p'q#r,s/t{u}v:w~x<y>z?`|\\",
     "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u_v_w_x_y_z____",
     "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u_v_w_x_y_z____",
     "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u_v_w_x_y_z____",
     "a_b_c_d_e_f_g_h_i_j_k_l_m_n_o_p_q_r_s_t_u_v_w_x_y_z____"},
    // Outside ASCII: C++ and VB6 transliterate, C# and Java keep the letters.
    {"Caf\u00E9", "Cafe", "Caf\u00E9", "Caf\u00E9", "Cafe"},
    {"\u00A3x\u00ACy", "_x_y", "_x_y", "_x_y", "x_x_y"},
    // C++ and VB6 keep control characters; C# and Java accept only letters, digits and
    // connector punctuation (marks after the first character, currency signs in Java).
    {"tab\there", "tab\there", "tab_here", "tab_here", "tab\there"},
    {"\u00B0C", "_C", "_C", "_C", "x_C"},
    {"m\u00B2", "m2", "m_", "m_", "m2"},
    {"a\u00B7b", "a_b", "a_b", "a_b", "a_b"},
    {"a\u200Db", "a_b", "a_b", "a_b", "a_b"},  // a zero-width joiner
    {"\u4E2D\u6587", "__", "\u4E2D\u6587", "\u4E2D\u6587", "x__"},
    {"\u2166x", "_x", "\u2166x", "\u2166x", "x_x"},   // a Roman numeral is a letter number
    {"a\u203Fb", "a_b", "a\u203Fb", "a\u203Fb", "a_b"},  // connector punctuation
    {"e\u0301t", "e_t", "e\u0301t", "e\u0301t", "e_t"},  // a combining mark after a letter
    {"\u0301x", "_x", "_x", "_x", "x_x"},             // but not first
    {"x\u0663", "x_", "x\u0663", "x\u0663", "x_"},    // a digit of another script
    {"\u0663x", "_x", "n\u0663x", "n\u0663x", "x_x"},  // protected when it leads
    {"\u20ACx", "_x", "_x", "\u20ACx", "x_x"},
};

TEST(CleanIdentifier, ByLanguage) {
    for (const auto& c : kCases) {
        EXPECT_EQ(CleanIdentifier(LanguageType_CPP, c.input), c.cpp) << "C++: " << c.input;
        EXPECT_EQ(CleanIdentifier(LanguageType_CS, c.input), c.cs) << "C#: " << c.input;
        EXPECT_EQ(CleanIdentifier(LanguageType_JAVA, c.input), c.java) << "Java: " << c.input;
        EXPECT_EQ(CleanIdentifier(LanguageType_VB6, c.input), c.vb6) << "VB6: " << c.input;
    }
}

// What a C# or Java compiler accepts as a name, by Unicode category: a letter, letter
// number or connector (Java: also a currency sign) first, then also digits and marks.
bool Compiles(schema::LanguageType language, const std::string& name) {
    if (name.empty()) return false;
    size_t pos = 0;
    bool first = true;
    while (pos < name.size()) {
        const char32_t c = text::DecodeUtf8(name, pos);
        const bool start = text::IsLetter(c) || text::IsLetterNumber(c) || text::IsConnectorPunctuation(c) ||
                           (language == LanguageType_JAVA && text::IsCurrencySymbol(c));
        if (!start && (first || !(text::IsDecimalDigit(c) || text::IsCombiningMark(c)))) return false;
        first = false;
    }
    return true;
}

TEST(CleanIdentifier, EveryCSharpAndJavaNameCompiles) {
    for (const auto& c : kCases) {
        if (c.input.empty()) continue;
        EXPECT_TRUE(Compiles(LanguageType_CS, c.cs)) << c.cs;
        EXPECT_TRUE(Compiles(LanguageType_JAVA, c.java)) << c.java;
    }
}

TEST(CleanIdentifier, DotsStayOnlyInDottedCSharpAndJavaNames) {
    for (auto language : {LanguageType_CS, LanguageType_JAVA}) {
        EXPECT_EQ(CleanDottedIdentifier(language, "My.Name-Space"), "My.Name_Space");
        EXPECT_EQ(CleanIdentifier(language, "My.Name-Space", false), "My_Name_Space");
        EXPECT_EQ(CleanDottedIdentifier(language, "."), "FullStop");
    }
    EXPECT_EQ(CleanIdentifier(LanguageType_CPP, "My.Name", true), "My_Name");
    EXPECT_EQ(CleanIdentifier(LanguageType_VB6, "My.Name", true), "My_Name");
}

// Each segment of a dotted C# or Java name is cleaned on its own; a reserved word only
// in lower case, the way the languages spell theirs.
struct DottedCase {
    const char* input;
    const char* out;
};
const DottedCase kDottedCases[] = {
    {"com.class", "com.class_"},
    {"Com.Base.event", "Com.Base.event_"},
    {"new.int.default", "new_.int_.default_"},
    {"Com.Base.Class", "Com.Base.Class"},
    {"Com.2nd", "Com.n2nd"},
    {"Com.a b.\u00B0C", "Com.a_b._C"},
    {".Alias", ".Alias"},
    {"a..b", "a..b"},
    {"dd.mm.yyyy", "DD_MM_YYYY_DotSep"},  // a special name is still the whole input
    {"Base", "base_"},                    // no dot: one identifier, as ever
};

TEST(CleanIdentifier, DottedSegmentsAreCleanedOneByOne) {
    for (auto language : {LanguageType_CS, LanguageType_JAVA})
        for (const auto& c : kDottedCases) EXPECT_EQ(CleanDottedIdentifier(language, c.input), c.out) << c.input;
    EXPECT_EQ(CleanDottedIdentifier(LanguageType_JAVA, "org.synchronized"), "org.synchronized_");
    EXPECT_EQ(CleanDottedIdentifier(LanguageType_CS, "org.synchronized"), "org.synchronized");
}

// Where a Java compiler is installed, it gets the Java names of both tables: the single
// names as fields of one class, each dotted name as a package.
TEST(CleanIdentifier, JavaNamesCompileWithJavac) {
    if (std::system("command -v javac >/dev/null 2>&1") != 0) GTEST_SKIP() << "no javac";
    os::testing::TempDir dir("bv_naming_javac_");
    ASSERT_TRUE(dir.ok());
    std::set<std::string> fields;
    for (const auto& c : kCases)
        if (!c.java.empty()) fields.insert(c.java);
    std::ofstream(dir.File("Names.java"), std::ios::binary) << [&] {
        std::string text = "class Names {\n";
        for (const auto& f : fields) text += "    int " + f + ";\n";
        return text + "}\n";
    }();
    int k = 0;
    for (const auto& c : kDottedCases) {
        const std::string package = CleanDottedIdentifier(LanguageType_JAVA, c.input);
        if (package.front() == '.' || package.find("..") != std::string::npos) continue;  // joined later
        std::ofstream(dir.File("P" + std::to_string(k) + ".java"), std::ios::binary)
            << "package " << package << ";\nclass P" << k << " {}\n";
        ++k;
    }
    const std::string command = "cd '" + dir.path() + "' && javac -encoding UTF-8 -d out *.java > javac.log 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << [&] {
        std::ifstream log(dir.File("javac.log"));
        return std::string(std::istreambuf_iterator<char>(log), {});
    }();
}

TEST(CleanIdentifier, UnknownLanguageIsAnError) {
    try {
        CleanIdentifier(schema::LanguageType_None, "x");
        FAIL() << "no error";
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), com::E_INVALIDARG);
        EXPECT_NE(e.description().find("50"), std::string::npos) << e.description();
    }
}

}  // namespace
}  // namespace bv::parser
