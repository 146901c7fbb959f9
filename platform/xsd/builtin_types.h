// The built-in data types of XML Schema and anyType, as components of a schema set.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/xsd/som_components.h"

namespace bv::xsd {

struct BuiltinTypes {
    const som::TypeDef* anyType = nullptr;
    const som::TypeDef* anySimpleType = nullptr;
    std::unordered_map<std::string_view, const som::TypeDef*> byName;  // local names

    // The built-in type or anyType of that local name in the XSD namespace; null if none.
    const som::TypeDef* Find(std::string_view localName) const {
        auto it = byName.find(localName);
        return it == byName.end() ? nullptr : it->second;
    }
};

// Creates anyType and every built-in data type in `set`.
BuiltinTypes MakeBuiltinTypes(SchemaSet& set);

}  // namespace bv::xsd
