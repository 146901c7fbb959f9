// The loader's helpers over DOM nodes (attributes by qualified name, descriptions, particle
// counts), the data-type check and the text splitter.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/dom.h"
#include "schema/model/enums.h"

namespace bv::xdr {

class XdrDescription;

// The check error of a property given a value outside its closed set.
inline constexpr int kErrorInvalidValue = 613;

// An XDR data type (dt:type) and the model type its values read as; "enumeration" has
// none of its own.
struct XdrDataType {
    std::string_view name;
    std::optional<schema::DataTypeEnum> modelType;
};

// The XDR data types, in the order the type check's message lists them.
inline constexpr std::array<XdrDataType, 35> kXdrDataTypes = {{
    {"bin.base64", schema::DataType_base64Binary},
    {"bin.hex", schema::DataType_hexBinary},
    {"boolean", schema::DataType_boolean},
    {"char", schema::DataType_char},
    {"date", schema::DataType_date},
    {"dateTime", schema::DataType_datetime},
    {"dateTime.tz", schema::DataType_datetime},
    {"fixed.14.4", schema::DataType_r8},
    {"float", schema::DataType_r8},
    {"int", schema::DataType_i8},
    {"number", schema::DataType_r8},
    {"time", schema::DataType_time},
    {"time.tz", schema::DataType_time},
    {"i1", schema::DataType_i1},
    {"i2", schema::DataType_i2},
    {"i4", schema::DataType_i4},
    {"i8", schema::DataType_i8},
    {"r4", schema::DataType_r4},
    {"r8", schema::DataType_r8},
    {"ui1", schema::DataType_ui1},
    {"ui2", schema::DataType_ui2},
    {"ui4", schema::DataType_ui4},
    {"ui8", schema::DataType_ui8},
    {"uri", schema::DataType_string},
    {"uuid", schema::DataType_string},
    {"entity", schema::DataType_string},
    {"entities", schema::DataType_string},
    {"enumeration", std::nullopt},
    {"id", schema::DataType_string},
    {"idref", schema::DataType_string},
    {"idrefs", schema::DataType_string},
    {"nmtoken", schema::DataType_string},
    {"nmtokens", schema::DataType_string},
    {"notation", schema::DataType_string},
    {"string", schema::DataType_string},
}};

// True when one of the element's attributes has exactly this qualified name.
bool AttributeExists(const xml::Node& element, std::string_view name);
// The attribute of exactly this qualified name; 501 "GetChildNode" when there is none.
xml::Node GetChildNode(const xml::Node& element, std::string_view name);
// The attribute's value, or `fallback` when the element has none of that name.
std::string GetAttributeValue(const xml::Node& element, std::string_view name, std::string_view fallback);
// Adds the element's child elements and attributes to the description; its Value becomes
// the element's text.
void ReadDescription(const xml::Node& element, XdrDescription& description);
// The number of child elements named "element" or "group" (local name).
long CountElementChildren(const xml::Node& element);
// Returns when `name` is one of the XDR data types (or "group"); otherwise 613.
void IsAttributeTypeValid(const std::string& name);
// The pieces of `text` between the occurrences of `delimiter` (not empty); no empty piece
// after a final delimiter.
std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter);

// The checked writes: 613 with the property's source and text when `value` is not one of
// `accepted`.
void CheckValue(const std::string& value, std::initializer_list<std::string_view> accepted, const char* source,
                const char* description);

}  // namespace bv::xdr
