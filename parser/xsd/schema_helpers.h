// The small rules the XSD reader applies again and again: XSD built-in names to the model's
// data types, content models to class types, and walks over base types and particles of
// the schema object model.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/ptr.h"
#include "platform/xsd/schema_items.h"
#include "schema/model/enums.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

namespace Schema_Helpers {
// Members of the class that are elements (AttributeType 1).
int32_t CountChildElements(const com::Ptr<schema::IDefClass>& cls);
// choice 5; any, sequence and the empty particle 6; all 7; error 1 for anything else.
schema::TypeEnum ContentModelType(int32_t itemType);
// A name of the built-in type table, "anySimpleType" excepted.
bool IsBuiltInType(const std::string& name);
}  // namespace Schema_Helpers

// The model data type of an XSD built-in type name; error 1 "The data type [...] is not
// supported" for any other name.
schema::DataTypeEnum MapXsdDataType(const std::string& name);

namespace MSXML_Helpers {
// The type reached by following the first base type until a type without any.
com::Ptr<xsd::SchemaType> UltimateBaseType(const com::Ptr<xsd::SchemaType>& type);
// True for a built-in type or a simple type derived from one (unions: every member).
bool DerivesFromBuiltInType(const com::Ptr<xsd::SchemaType>& type);
// True when an item of the collection has exactly this name.
bool ContainsItemNamed(const com::Ptr<xsd::SchemaItemCollection>& items, const std::string& name);
}  // namespace MSXML_Helpers

// The whitespace rule of a type: its own facet, else the default taken from its base.
schema::WhitespaceEnum MsXmlToBvWhitespace(const com::Ptr<xsd::SchemaType>& type);
// True when no element below the group is required.
bool AreAllElementsUltimalteyOptional(const com::Ptr<xsd::SchemaModelGroup>& group);
// True when some element below the group is optional (nested optional groups not looked into).
bool AreAnyElementsOptional(const com::Ptr<xsd::SchemaModelGroup>& group);

}  // namespace bv::parser
