// Codes of the schema object model: item kinds and the enumerated member values.
#pragma once

#include <cstdint>

namespace bv::xsd {

// itemType of every schema item. Built-in data types use 0x2100-0x21FF, one code each.
enum SomItemType : int32_t {
    SOMITEM_SCHEMA = 0x1000,
    SOMITEM_ATTRIBUTE = 0x1001,
    SOMITEM_ATTRIBUTEGROUP = 0x1002,
    SOMITEM_ANYTYPE = 0x2000,
    SOMITEM_DATATYPE = 0x2100,  // first built-in data type code
    SOMITEM_DATATYPE_STRING = 0x2125,
    SOMITEM_DATATYPE_LAST = 0x21FF,
    SOMITEM_SIMPLETYPE = 0x2200,
    SOMITEM_COMPLEXTYPE = 0x2400,
    SOMITEM_PARTICLE = 0x4000,
    SOMITEM_ANY = 0x4001,
    SOMITEM_ELEMENT = 0x4003,
    SOMITEM_GROUP = 0x4100,
    SOMITEM_ALL = 0x4101,
    SOMITEM_CHOICE = 0x4102,
    SOMITEM_SEQUENCE = 0x4103,
    SOMITEM_EMPTYPARTICLE = 0x4104,
};

inline bool IsBuiltInDataType(int32_t itemType) { return (itemType & 0xFF00) == SOMITEM_DATATYPE; }

// ISchemaAttribute.use
enum SchemaUse : int32_t { SCHEMAUSE_OPTIONAL = 0, SCHEMAUSE_PROHIBITED = 1, SCHEMAUSE_REQUIRED = 2 };

// ISchemaType.variety
enum SchemaTypeVariety : int32_t { SCHEMATYPEVARIETY_ATOMIC = 0, SCHEMATYPEVARIETY_LIST = 1, SCHEMATYPEVARIETY_UNION = 2 };

// ISchemaType.derivedBy
enum SchemaDerivation : int32_t {
    SCHEMADERIVATION_NONE = 0,
    SCHEMADERIVATION_EXTENSION = 2,
    SCHEMADERIVATION_RESTRICTION = 4,
    SCHEMADERIVATION_LIST = 8,
    SCHEMADERIVATION_UNION = 16,
};

// ISchemaComplexType.contentType
enum SchemaContentType : int32_t {
    SCHEMACONTENTTYPE_EMPTY = 0,
    SCHEMACONTENTTYPE_TEXTONLY = 1,
    SCHEMACONTENTTYPE_ELEMENTONLY = 2,
    SCHEMACONTENTTYPE_MIXED = 3,
};

// ISchemaType.whitespace
enum SchemaWhitespace : int32_t {
    SCHEMAWHITESPACE_NONE = -1,
    SCHEMAWHITESPACE_PRESERVE = 0,
    SCHEMAWHITESPACE_REPLACE = 1,
    SCHEMAWHITESPACE_COLLAPSE = 2,
};

// maxOccurs of an unbounded particle.
constexpr int64_t kUnbounded = -1;

// The namespace of XML Schema itself.
inline constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";

// The source of every error the schema cache raises.
inline constexpr const char* kSchemaCacheSource = "XMLSchemaCache";

}  // namespace bv::xsd
