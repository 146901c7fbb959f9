// The enumerations of the project file and the class identifiers of the class factory.
// Values travel as Long; a property stores whatever number it is given.
#pragma once

#include <cstdint>
#include <optional>

#include "schema/model/enums.h"

namespace bv::wizproj {

enum Schema_SchemaType : int32_t {
    Schema_SchemaType_DTD = 0,
    Schema_SchemaType_XDR = 1,
    Schema_SchemaType_XSD = 2,
};

enum Schema_CurrentLanguage : int32_t {
    Schema_CurrentLanguage_CS = 0,
    Schema_CurrentLanguage_CPP = 1,
    Schema_CurrentLanguage_JAVA = 2,
    Schema_CurrentLanguage_VB6 = 3,
};

enum Schema_CollectionMapping : int32_t {
    Schema_CollectionMapping_Original = 0,
    Schema_CollectionMapping_AppendCol = 1,
    Schema_CollectionMapping_Pluralize = 2,
};

// The model's numbering of the project file's values; a number outside the project's own
// maps to none.
constexpr schema::LanguageType LanguageTypeOf(int32_t language) noexcept {
    switch (language) {
        case Schema_CurrentLanguage_CS: return schema::LanguageType_CS;
        case Schema_CurrentLanguage_CPP: return schema::LanguageType_CPP;
        case Schema_CurrentLanguage_JAVA: return schema::LanguageType_JAVA;
        case Schema_CurrentLanguage_VB6: return schema::LanguageType_VB6;
        default: return schema::LanguageType_None;
    }
}

// The model's rule for the project file's collection mapping (the language elements store
// it under the name "ColMappingType", the schema element as "Schema_CollectionMapping").
constexpr std::optional<schema::ColMappingType> ColMappingTypeOf(int32_t mapping) noexcept {
    switch (mapping) {
        case Schema_CollectionMapping_Original: return schema::ColMappingType_Original;
        case Schema_CollectionMapping_AppendCol: return schema::ColMappingType_PostfixCol;
        case Schema_CollectionMapping_Pluralize: return schema::ColMappingType_Pluralize;
        default: return std::nullopt;
    }
}

constexpr std::optional<schema::SchemaKind> SchemaKindOf(int32_t type) noexcept {
    switch (type) {
        case Schema_SchemaType_DTD: return schema::SchemaKind_Dtd;
        case Schema_SchemaType_XDR: return schema::SchemaKind_Xdr;
        case Schema_SchemaType_XSD: return schema::SchemaKind_Xsd;
        default: return std::nullopt;
    }
}

enum BVWizProjLib5_Classes : int32_t {
    ClsName_NONE = 0,
    ClsName_BSWWizardProject = 1,
    ClsName_CPP = 2,
    ClsName_CSharp = 3,
    ClsName_Java = 4,
    ClsName_Output_ = 5,
    ClsName_PostBuild = 6,
    ClsName_SampleXML = 7,
    ClsName_Schema = 8,
    ClsName_SelectedElements = 9,
    ClsName_VB6 = 10,
    ClsName_SampleXMLCol = 11,
    ClsName_SelectedElementsCol = 12,
};

}  // namespace bv::wizproj
