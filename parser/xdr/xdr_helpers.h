// The loader's helpers over DOM nodes (attributes by qualified name, descriptions, particle
// counts), the data-type check and the text splitter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/xml/dom.h"

namespace bv::xdr {

class XdrDescription;

// The check error of a property given a value outside its closed set.
inline constexpr int kErrorInvalidValue = 613;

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
