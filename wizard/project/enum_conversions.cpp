/*
 * Converts the project file's enumerations between numbers and texts. Each public method picks one
 * constant table and passes its own name along, and the two helpers ToText and FromText do the
 * work. A number is an index into the table's texts, so their order must stay that of the values
 * in enums.h. Both helpers end in the same error when nothing fits, and it names the enumeration,
 * the calling method and the value refused.
 */
#include "wizard/project/enum_conversions.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/whitespace_utils_cls.h"

namespace bv::wizproj {

namespace {

// One enumeration: its name and its texts in the order of their numbers.
struct EnumTexts {
    const char* name;
    // The array has four slots for every enumeration, so this tells how many are in use. Without
    // it, 3 would pass as a schema type and give an empty text.
    std::size_t count;
    std::array<std::string_view, 4> texts;
};

// Has the same texts as the next table; the separate name shows up in the error message, which
// tells a language element's mapping from the schema element's.
constexpr EnumTexts kColMappingType{"ColMappingType", 3, {"Original", "AppendCol", "Pluralize"}};
constexpr EnumTexts kSchemaCollectionMapping{"Schema_CollectionMapping", 3, {"Original", "AppendCol", "Pluralize"}};
constexpr EnumTexts kSchemaCurrentLanguage{"Schema_CurrentLanguage", 4, {"CS", "CPP", "JAVA", "VB6"}};
constexpr EnumTexts kSchemaSchemaType{"Schema_SchemaType", 3, {"DTD", "XDR", "XSD"}};

// Must not return, since ToText and FromText have no return value after calling it.
[[noreturn]] void Unknown(const EnumTexts& e, const char* function, const std::string& value) {
    BvXmlComLib5::Raise(9, function, std::string("Unknown enumeration value for BVWizProjLib5.") + e.name + " [" + value + "]");
}

std::string ToText(const EnumTexts& e, const char* function, int32_t value) {
    // The sign is tested before the cast to an unsigned type. For the languages 3 gives "VB6"; for
    // the schema types 3 equals count and is refused as "[3]".
    if (value >= 0 && static_cast<std::size_t>(value) < e.count) return std::string(e.texts[static_cast<std::size_t>(value)]);
    Unknown(e, function, std::to_string(value));
}

int32_t FromText(const EnumTexts& e, const char* function, const std::string& text) {
    // Only the comparison uses the collapsed text; the error below quotes the text as it came. "
    // CPP " matches index 1, while "cpp" is refused, as case counts.
    const std::string collapsed = BvXmlComLib5::SharedWhitespaceUtils().CollapseWhitespace(text);
    for (std::size_t i = 0; i < e.count; ++i)
        if (e.texts[i] == collapsed) return static_cast<int32_t>(i);
    Unknown(e, function, text);
}

}  // namespace

std::string EnumConversions::ColMappingTypeToString(Schema_CollectionMapping enumValue) const {
    // An unscoped enum converts to int32_t by itself, so a number outside the named values arrives
    // unchanged and is refused in ToText.
    return ToText(kColMappingType, "ColMappingTypeToString", enumValue);
}
Schema_CollectionMapping EnumConversions::ColMappingTypeFromString(const std::string& enumValue) const {
    return static_cast<Schema_CollectionMapping>(FromText(kColMappingType, "ColMappingTypeFromString", enumValue));
}
std::string EnumConversions::Schema_CollectionMappingToString(Schema_CollectionMapping enumValue) const {
    return ToText(kSchemaCollectionMapping, "Schema_CollectionMappingToString", enumValue);
}
Schema_CollectionMapping EnumConversions::Schema_CollectionMappingFromString(const std::string& enumValue) const {
    // The cast stays within the named values: FromText returns an index below count, here 0 to 2.
    return static_cast<Schema_CollectionMapping>(
        FromText(kSchemaCollectionMapping, "Schema_CollectionMappingFromString", enumValue));
}
std::string EnumConversions::Schema_CurrentLanguageToString(Schema_CurrentLanguage enumValue) const {
    return ToText(kSchemaCurrentLanguage, "Schema_CurrentLanguageToString", enumValue);
}
Schema_CurrentLanguage EnumConversions::Schema_CurrentLanguageFromString(const std::string& enumValue) const {
    return static_cast<Schema_CurrentLanguage>(
        FromText(kSchemaCurrentLanguage, "Schema_CurrentLanguageFromString", enumValue));
}
std::string EnumConversions::Schema_SchemaTypeToString(Schema_SchemaType enumValue) const {
    return ToText(kSchemaSchemaType, "Schema_SchemaTypeToString", enumValue);
}
Schema_SchemaType EnumConversions::Schema_SchemaTypeFromString(const std::string& enumValue) const {
    return static_cast<Schema_SchemaType>(FromText(kSchemaSchemaType, "Schema_SchemaTypeFromString", enumValue));
}

const bv::com::DispatchTable<EnumConversions>& EnumConversions::Table() {
    using E = EnumConversions;
    // These strings must equal the converter names given to AddEnumAttribute. CSharp, CPP and Java
    // name the ColMappingType pair, not the Schema_CollectionMapping one.
    static const bv::com::DispatchTable<E> t =
        bv::com::DispatchTable<E>("EnumConversions")
            .Method("ColMappingTypeToString", &E::ColMappingTypeToString)
            .Method("ColMappingTypeFromString", &E::ColMappingTypeFromString)
            .Method("Schema_CollectionMappingToString", &E::Schema_CollectionMappingToString)
            .Method("Schema_CollectionMappingFromString", &E::Schema_CollectionMappingFromString)
            .Method("Schema_CurrentLanguageToString", &E::Schema_CurrentLanguageToString)
            .Method("Schema_CurrentLanguageFromString", &E::Schema_CurrentLanguageFromString)
            .Method("Schema_SchemaTypeToString", &E::Schema_SchemaTypeToString)
            .Method("Schema_SchemaTypeFromString", &E::Schema_SchemaTypeFromString);
    return t;
}

}  // namespace bv::wizproj
