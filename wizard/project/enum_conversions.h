// EnumConversions: the enumeration converter the engine calls by name, one pair per
// enumeration of the project file. To-string maps a number to its text; from-string
// collapses the text's whitespace and compares it exactly. Anything else is error 9,
// source the converter's name, "Unknown enumeration value for BVWizProjLib5.<E> [..]".
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "wizard/project/enums.h"

namespace bv::wizproj {

class EnumConversions final : public bv::com::DispatchImpl<EnumConversions> {
public:
    std::string ColMappingTypeToString(Schema_CollectionMapping enumValue) const;
    Schema_CollectionMapping ColMappingTypeFromString(const std::string& enumValue) const;
    std::string Schema_CollectionMappingToString(Schema_CollectionMapping enumValue) const;
    Schema_CollectionMapping Schema_CollectionMappingFromString(const std::string& enumValue) const;
    std::string Schema_CurrentLanguageToString(Schema_CurrentLanguage enumValue) const;
    Schema_CurrentLanguage Schema_CurrentLanguageFromString(const std::string& enumValue) const;
    std::string Schema_SchemaTypeToString(Schema_SchemaType enumValue) const;
    Schema_SchemaType Schema_SchemaTypeFromString(const std::string& enumValue) const;

    static const bv::com::DispatchTable<EnumConversions>& Table();
};

}  // namespace bv::wizproj
