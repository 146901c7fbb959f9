// The shared enumerations of the schema model. Readers, the naming stage and the templates
// compare these numbers directly, so they are part of the contract; properties store any
// number unchanged, in range or not.
#pragma once

#include <cstdint>

#include "platform/com/variant.h"

namespace bv::schema {

// Booleans of the model are 16-bit values stored as given (true is -1).
using VARIANT_BOOL = int16_t;
using com::VARIANT_FALSE;
using com::VARIANT_TRUE;

enum AttributeTypeEnum : int32_t {
    AttributeType_ATTRIBUTE = 0,
    AttributeType_ELEMENT = 1,
};

enum CardinalityEnum : int32_t {
    Cardinality_COLLECTION = 2,
    Cardinality_MANDATORY = 3,
    Cardinality_OPTIONAL = 4,
};

enum TypeEnum : int32_t {
    Type_CHOICE = 5,
    Type_SEQUENCE = 6,
    Type_ALL = 7,
};

enum ClassTypeEnum : int32_t {
    ClassType_PRIMITIVE = 8,
    ClassType_CLASS = 9,
    ClassType_ENUMERATION = 10,
    ClassType_ANY = 35,
    ClassType_ABSTRACT_CLASS = 36,
};

// 35, 36 and 37 are also ClassType numbers: a number means something only together with
// the property it came from.
enum DataTypeEnum : int32_t {
    DataType_hexBinary = 11,
    DataType_base64Binary = 12,
    DataType_i1 = 13,
    DataType_i2 = 14,
    DataType_i4 = 15,
    DataType_i8 = 16,
    DataType_ui1 = 17,
    DataType_ui2 = 18,
    DataType_ui4 = 19,
    DataType_ui8 = 20,
    DataType_r4 = 21,
    DataType_r8 = 22,
    DataType_duration = 23,
    DataType_yearMonth = 24,
    DataType_monthYear = 25,
    DataType_year = 26,
    DataType_month = 27,
    DataType_day = 28,
    DataType_date = 29,
    DataType_datetime = 30,
    DataType_time = 31,
    DataType_char = 32,
    DataType_string = 33,
    DataType_boolean = 34,
    DataType_monthDay = 35,
    DataType_decimal = 36,
    DataType_integer = 37,
};

enum WhitespaceEnum : int32_t {
    Whitespace_none = 40,
    Whitespace_preserve = 41,
    Whitespace_replace = 42,
    Whitespace_collapse = 43,
};

enum LanguageType : int32_t {
    LanguageType_None = 50,
    LanguageType_CPP = 51,
    LanguageType_CS = 52,
    LanguageType_JAVA = 53,
    LanguageType_VB6 = 54,
};

enum ColMappingType : int32_t {
    ColMappingType_Original = 60,
    ColMappingType_PostfixCol = 61,
    ColMappingType_Pluralize = 62,
};

// The schema language a model is read from.
enum SchemaKind : int32_t {
    SchemaKind_Xsd = 0,
    SchemaKind_Xdr = 1,
    SchemaKind_Dtd = 2,
};

}  // namespace bv::schema
