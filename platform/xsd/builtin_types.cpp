/*
 * Builds the built-in XSD simple types, and anyType, as objects of a given SchemaSet. A constant
 * table supplies each simple type's name, whitespace handling and variety, while the row's
 * position supplies its code. MakeBuiltinTypes turns the rows into type objects entered by name,
 * then puts anyType together by hand, as it needs a content model and an attribute wildcard.
 */
#include "platform/xsd/builtin_types.h"

#include <array>

namespace bv::xsd {

namespace {

struct BuiltinInfo {
    const char* name;
    int32_t whitespace;
    int32_t variety;
};

constexpr int32_t P = SCHEMAWHITESPACE_PRESERVE;
constexpr int32_t R = SCHEMAWHITESPACE_REPLACE;
constexpr int32_t C = SCHEMAWHITESPACE_COLLAPSE;
constexpr int32_t A = SCHEMATYPEVARIETY_ATOMIC;
constexpr int32_t L = SCHEMATYPEVARIETY_LIST;

// In code order from SOMITEM_DATATYPE: alphabetical, which puts string at 0x2125;
// anySimpleType comes last. Append only, so that codes never move.
constexpr std::array<BuiltinInfo, 45> kBuiltins = {{
    {"anyURI", C, A},        {"base64Binary", C, A},       {"boolean", C, A},
    {"byte", C, A},          {"date", C, A},               {"dateTime", C, A},
    {"decimal", C, A},       {"double", C, A},             {"duration", C, A},
    {"ENTITIES", C, L},      {"ENTITY", C, A},             {"float", C, A},
    {"gDay", C, A},          {"gMonth", C, A},             {"gMonthDay", C, A},
    {"gYear", C, A},         {"gYearMonth", C, A},         {"hexBinary", C, A},
    {"ID", C, A},            {"IDREF", C, A},              {"IDREFS", C, L},
    {"int", C, A},           {"integer", C, A},            {"language", C, A},
    {"long", C, A},          {"Name", C, A},               {"NCName", C, A},
    {"negativeInteger", C, A}, {"NMTOKEN", C, A},          {"NMTOKENS", C, L},
    {"nonNegativeInteger", C, A}, {"nonPositiveInteger", C, A}, {"normalizedString", R, A},
    {"NOTATION", C, A},      {"positiveInteger", C, A},    {"QName", C, A},
    {"short", C, A},         {"string", P, A},             {"time", C, A},
    {"token", C, A},         {"unsignedByte", C, A},       {"unsignedInt", C, A},
    {"unsignedLong", C, A},  {"unsignedShort", C, A},      {"anySimpleType", SCHEMAWHITESPACE_NONE, A},
}};

// Stops the build if a row is added or removed ahead of "string", which must stay at index 37
// (0x25). Two letters are compared because the row before it, "short", also begins with 's'.
static_assert(kBuiltins[SOMITEM_DATATYPE_STRING - SOMITEM_DATATYPE].name[0] == 's' &&
              kBuiltins[SOMITEM_DATATYPE_STRING - SOMITEM_DATATYPE].name[1] == 't');

}  // namespace

BuiltinTypes MakeBuiltinTypes(SchemaSet& set) {
    BuiltinTypes out;
    for (size_t i = 0; i < kBuiltins.size(); ++i) {
        // The code is the base plus the row index, so reordering rows would silently give types
        // different codes.
        auto* t = set.New<som::TypeDef>(SOMITEM_DATATYPE + static_cast<int32_t>(i));
        t->name = kBuiltins[i].name;
        t->ns = kXsdNamespace;
        t->whitespace = kBuiltins[i].whitespace;
        t->variety = kBuiltins[i].variety;
        out.byName.emplace(kBuiltins[i].name, t);
    }
    // Has to follow the loop, which creates this type from the last row.
    out.anySimpleType = out.Find("anySimpleType");

    // anyType: any content, any attribute, no bases.
    auto* any = set.New<som::Wildcard>(SOMITEM_ANY);
    any->ns = kXsdNamespace;
    // Zero to unbounded occurrences let the content be empty or hold any number of elements; the
    // mixed content type below also allows text between them.
    any->minOccurs = 0;
    any->maxOccurs = kUnbounded;
    auto* anyAttr = set.New<som::Wildcard>(SOMITEM_ANY);
    anyAttr->ns = kXsdNamespace;
    anyAttr->namespaces = {"##any"};
    auto* t = set.New<som::TypeDef>(SOMITEM_ANYTYPE);
    t->name = "anyType";
    t->ns = kXsdNamespace;
    t->contentType = SCHEMACONTENTTYPE_MIXED;
    t->contentModel = any;
    t->anyAttribute = anyAttr;
    out.anyType = t;
    // anyType has a code of its own outside the table's run, so the loop does not enter it and it
    // is added by name here.
    out.byName.emplace("anyType", t);
    return out;
}

}  // namespace bv::xsd
