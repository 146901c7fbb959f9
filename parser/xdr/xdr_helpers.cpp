/*
 * Reads attributes, descriptions and particle counts from DOM nodes for the loader, and checks
 * property texts against closed sets. A missing attribute is reported as false, a 501 error or a
 * fallback, depending on which function is asked; both value checks return silently or throw 613.
 */
#include "parser/xdr/xdr_helpers.h"

#include <algorithm>

#include "parser/xdr/xdr_description.h"
#include "platform/com/com_error.h"

namespace bv::xdr {

bool AttributeExists(const xml::Node& element, std::string_view name) {
    return static_cast<bool>(element.attributes().getNamedItem(name));
}

xml::Node GetChildNode(const xml::Node& element, std::string_view name) {
    xml::Node a = element.attributes().getNamedItem(name);
    if (!a) throw com::ComError(501, "GetChildNode", "The Attribute " + std::string(name) + " was not found");
    return a;
}

// The fallback stands in only for an absent attribute; one that is present but empty does not get
// it.
std::string GetAttributeValue(const xml::Node& element, std::string_view name, std::string_view fallback) {
    xml::Node a = element.attributes().getNamedItem(name);
    return a ? a.nodeTypedValue() : std::string(fallback);
}

void ReadDescription(const xml::Node& element, XdrDescription& description) {
    for (xml::Node child : element.childNodes())
        if (child.nodeType() == xml::NODE_ELEMENT) description.Elements()->Add(child);
    description.Attributes()->AddFromNode(element);
    // Sets the value instead of appending, so when one owner has several description elements the
    // last text read stays.
    description.SetValue(element.text());
}

// Counts direct children only: a group holding three elements adds one. The loader folds a group
// into its parent only when this count is at most 1.
long CountElementChildren(const xml::Node& element) {
    long n = 0;
    for (xml::Node child : element.childNodes()) {
        if (child.nodeType() != xml::NODE_ELEMENT) continue;
        const std::string local = child.baseName();
        if (local == "element" || local == "group") ++n;
    }
    return n;
}

// Names are compared case-sensitively, so "String" is refused although "string" passes. The error
// text is built from the same table that is searched, so a type added there appears in both.
void IsAttributeTypeValid(const std::string& name) {
    // "group" is the type of the loader's synthetic group types; the message leaves it out.
    if (name == "group" || std::any_of(kXdrDataTypes.begin(), kXdrDataTypes.end(),
                                       [&](const XdrDataType& t) { return t.name == name; }))
        return;
    std::string text = "Attribute Type " + name + ", is invalid must be one of the following:-";
    for (const XdrDataType& t : kXdrDataTypes) {
        text += "\r\n";
        text += t.name;
    }
    throw com::ComError(kErrorInvalidValue, "IsAttributeTypeValid", text);
}

std::vector<std::string> SplitByDelimiter(std::string_view text, std::string_view delimiter) {
    std::vector<std::string> out;
    // An empty delimiter would be found at 0 and remove nothing, so the loop below would never
    // end; the whole text is answered as one piece instead.
    if (delimiter.empty()) {
        if (!text.empty()) out.emplace_back(text);
        return out;
    }
    // With "|", the text "a||b|" gives "a", "" and "b": the inner empty piece is kept, and the
    // loop stops once the final delimiter leaves nothing.
    while (!text.empty()) {
        const std::size_t at = text.find(delimiter);
        if (at == std::string_view::npos) {
            out.emplace_back(text);
            break;
        }
        out.emplace_back(text.substr(0, at));
        text.remove_prefix(at + delimiter.size());
    }
    return out;
}

void CheckValue(const std::string& value, std::initializer_list<std::string_view> accepted, const char* source,
                const char* description) {
    for (std::string_view a : accepted)
        if (value == a) return;
    throw com::ComError(kErrorInvalidValue, source, description);
}

}  // namespace bv::xdr
