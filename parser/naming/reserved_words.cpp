/*
 * Finds the replacement for an identifier that an output language reserves or that has a fixed
 * spelling. One hash table per language is built from the literal lists on first use and only read
 * after that. LookupReplacement searches that table with a lower-cased key and falls back to the
 * special names, which all languages share. LookupExactKeyword scans the case-sensitive C++ and
 * Java lists and uses no table. Both compare the whole input, so a keyword inside a longer word is
 * not found.
 */
#include "parser/naming/reserved_words.h"

#include <string>
#include <unordered_map>

namespace bv::parser {

namespace {

using Table = std::unordered_map<std::string, std::string>;

// The C-family list; each key becomes itself followed by "_" unless given a spelling.
constexpr const char* kCFamilyKeywords[] = {
    "abstract", "as", "base", "bool", "break", "byte", "case", "catch", "char", "checked",
    "class", "const", "continue", "decimal", "default", "delegate", "do", "double", "else",
    "enum", "enumerations", "event", "explicit", "extern", "false", "finally", "fixed",
    "float", "for", "foreach", "getbase", "goto", "if", "implicit", "in", "int", "interface",
    "internal", "is", "lock", "long", "namespace", "new", "null", "object", "operator", "out",
    "override", "params", "private", "protected", "public", "readonly", "ref",
    "registration", "return", "sbyte", "sealed", "short", "sizeof", "stackalloc", "static",
    "string", "struct", "switch", "targetnamespace", "this", "throw", "to", "true", "try",
    "typeof", "uint", "ulong", "unchecked", "unsafe", "ushort", "using", "virtual",
    "volatile", "void", "while",
};

// The members every Java object has, which a generated class must not hide.
constexpr const char* kJavaObjectMembers[] = {
    "clone", "equals", "finalize", "getclass", "hashcode", "notify", "notifyall", "tostring", "wait",
};

// Only the replacements are listed; BuildTable derives each key by dropping the last character and
// lower-casing the rest, so "ByVal_" is found under "byval". An entry must therefore end in its
// "_": "ByVal" would be stored under "byva".
constexpr const char* kVb6Replacements[] = {
    "Alias_", "And_", "Any_", "As_", "Attribute_", "Base_", "Binary_", "Boolean_", "Byte_",
    "ByVal_", "Call_", "Case_", "CBool_", "CByte_", "CCur_", "CDate_", "CDbl_", "CDec_",
    "CInt_", "CLng_", "Close_", "Compare_", "Const_", "CSng_", "CStr_", "Currency_", "CVar_",
    "CVErr_", "Date_", "Debug_", "Decimal_", "Declare_", "DefBool_", "DefByte_", "DefCur_",
    "DefDate_", "DefDbl_", "DefDec_", "DefInt_", "DefLng_", "DefObj_", "DefSng_", "DefStr_",
    "DefVar_", "Dim_", "Do_", "Double_", "Each_", "ElementName_", "Else_", "ElseIf_",
    "Empty_", "End_", "Enum_", "Enumerations_", "Eqv_", "Erase_", "Error_", "Exit_",
    "Explicit_", "False_", "For_", "Function_", "General_", "Get_", "GetBase_", "Global_",
    "GoSub_", "GoTo_", "If_", "Imp_", "In_", "Int_", "Input_", "Integer_", "Is_", "LBound_",
    "Len_", "Let_", "Lib_", "Like_", "Line_", "Lock_", "Long_", "Loop_", "LSet_", "Name_",
    "New_", "Next_", "Not_", "Null_", "Object_", "On_", "Open_", "Option_", "Optional_",
    "Or_", "Output_", "Print_", "Private_", "Property_", "Public_", "Put_", "Random_",
    "Read_", "ReDim_", "Resume_", "Return_", "RSet_", "Seek_", "Select_", "Set_", "Single_",
    "Shared_", "Spc_", "Static_", "String_", "Stop_", "Sub_", "Tab_", "TargetNamespace_",
    "Then_", "To_", "True_", "Type_", "UBound_", "Unlock_", "Variant_", "Wend_", "While_",
    "With_", "Write_", "Xor_", "Nothing_",
};

// Keys must be in lower case because they are compared with the lowered input: "DD/MM/YYYY"
// arrives as "dd/mm/yyyy" and gives "DD_MM_YYYY_SlashSep". The separator is named in the
// replacement so that the three forms of one pattern stay distinct.
constexpr std::pair<const char*, const char*> kSpecialNames[] = {
    {".", "FullStop"},
    {",", "Comma"},
    {"dd.mm.yyyy", "DD_MM_YYYY_DotSep"},
    {"dd/mm/yyyy", "DD_MM_YYYY_SlashSep"},
    {"dd-mm-yyyy", "DD_MM_YYYY_DashSep"},
    {"mm.dd.yyyy", "MM_DD_YYYY_DotSep"},
    {"mm/dd/yyyy", "MM_DD_YYYY_SlashSep"},
    {"mm-dd-yyyy", "MM_DD_YYYY_DashSep"},
    {"yyyy.mm.dd", "YYYY_MM_DD_DotSep"},
    {"yyyy/mm/dd", "YYYY_MM_DD_SlashSep"},
    {"yyyy-mm-dd", "YYYY_MM_DD_DashSep"},
};

// C++ keywords outside the C-family list. Matched with their case, so that only names
// that would not compile change.
constexpr const char* kCppExtraKeywords[] = {
    "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand", "bitor", "char8_t",
    "char16_t", "char32_t", "co_await", "co_return", "co_yield", "compl", "concept",
    "const_cast", "consteval", "constexpr", "constinit", "decltype", "delete",
    "dynamic_cast", "export", "friend", "inline", "mutable", "noexcept", "not", "not_eq",
    "nullptr", "or", "or_eq", "register", "reinterpret_cast", "requires", "signed",
    "static_assert", "static_cast", "template", "thread_local", "typedef", "typeid",
    "typename", "union", "unsigned", "wchar_t", "xor", "xor_eq",
};

// Java keywords outside the C-family list, matched with their case ("_" alone is one too).
constexpr const char* kJavaExtraKeywords[] = {
    "_", "assert", "boolean", "extends", "final", "implements", "import", "instanceof", "native",
    "package", "strictfp", "super", "synchronized", "throws", "transient",
};

// Only C# passes true: there "registration" becomes "registration_", while C++ and Java leave the
// word alone.
void AddCFamily(Table& t, bool withRegistration) {
    for (const char* k : kCFamilyKeywords) {
        const std::string key = k;
        if (!withRegistration && key == "registration") continue;
        t.emplace(key, key + "_");
    }
    // Assignment overwrites the "getbase_" stored by the loop, where emplace would keep it. The
    // key stays in lower case; only the spelling handed out changes.
    t["getbase"] = "GetBase_";
    t["targetnamespace"] = "targetNamespace_";
    t["to"] = "To_";
}

// VB6 takes nothing from the C-family list, so a word found in both, such as "string", gets its
// own spelling there: "String_" instead of "string_".
Table BuildTable(LanguageType language) {
    Table t;
    switch (language) {
        case schema::LanguageType_CPP:
            AddCFamily(t, false);
            break;
        case schema::LanguageType_CS:
            AddCFamily(t, true);
            break;
        case schema::LanguageType_JAVA:
            AddCFamily(t, false);
            for (const char* k : kJavaObjectMembers) t.emplace(k, std::string(k) + "_");
            // The loop stored these four with the lower-case spelling; assigning puts Java's
            // capitals back, so "getclass" gives "getClass_" and not "getclass_".
            t["getclass"] = "getClass_";
            t["hashcode"] = "hashCode_";
            t["notifyall"] = "notifyAll_";
            t["tostring"] = "toString_";
            break;
        case schema::LanguageType_VB6:
            for (const char* r : kVb6Replacements) {
                // "CVErr_" has length 6, so the key takes the first 5 characters and the next loop
                // turns them into "cverr". The subtraction is unsigned and needs a non-empty
                // entry.
                std::string key(r, std::char_traits<char>::length(r) - 1);
                for (char& c : key) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                t.emplace(std::move(key), r);
            }
            break;
        default:
            ThrowUnknownLanguage("CleanIdentifier", language);
    }
    return t;
}

// The first call builds all four tables, whatever its language, and C++ runs the initialisation of
// such statics once even with several threads. The tables are const and last until the program
// exits, so views into them stay valid after the call.
const Table& ReservedWords(LanguageType language) {
    static const Table cpp = BuildTable(schema::LanguageType_CPP);
    static const Table cs = BuildTable(schema::LanguageType_CS);
    static const Table java = BuildTable(schema::LanguageType_JAVA);
    static const Table vb6 = BuildTable(schema::LanguageType_VB6);
    switch (language) {
        case schema::LanguageType_CPP: return cpp;
        case schema::LanguageType_CS: return cs;
        case schema::LanguageType_JAVA: return java;
        case schema::LanguageType_VB6: return vb6;
        default: ThrowUnknownLanguage("CleanIdentifier", language);
    }
}

}  // namespace

// The caller does the lower-casing: "Class" passed unchanged would miss the key "class". An
// unknown language throws in ReservedWords before any name is compared.
std::optional<std::string_view> LookupReplacement(LanguageType language, std::string_view lowered) {
    const Table& t = ReservedWords(language);
    // The map has no transparent hash, so find needs a std::string. The returned view points into
    // the static table and not at this temporary key.
    if (auto it = t.find(std::string(lowered)); it != t.end()) return std::string_view(it->second);
    for (const auto& [key, replacement] : kSpecialNames)
        if (lowered == key) return std::string_view(replacement);
    return std::nullopt;
}

// Returns an owned string, unlike LookupReplacement, because the result is put together here: in
// Java "_" gives "__".
std::optional<std::string> LookupExactKeyword(LanguageType language, std::string_view s) {
    // Generic because the two lists are arrays of different lengths and so of different types.
    auto find = [s](const auto& list) -> std::optional<std::string> {
        for (const char* k : list)
            if (s == k) return std::string(s) + "_";
        return std::nullopt;
    };
    if (language == schema::LanguageType_CPP) return find(kCppExtraKeywords);
    if (language == schema::LanguageType_JAVA) return find(kJavaExtraKeywords);
    // An unknown language also ends here, without an error, unlike in LookupReplacement.
    return std::nullopt;
}

}  // namespace bv::parser
