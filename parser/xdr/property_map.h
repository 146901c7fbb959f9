// A map of named values that callers keep on any object of the tree. Keys compare without
// regard to case while Exists compares exactly, so a name that differs from a present one
// only in case fails Add with 457.
#pragma once

#include <string>
#include <unordered_map>

#include "parser/xdr/property_item.h"
#include "parser/xdr/xdr_col.h"
#include "platform/text/case_fold.h"

namespace bv::xdr {

class PropertyMap final : public XdrCol<PropertyMap, PropertyItem> {
public:
    static constexpr const char* kClassName = "PropertyMap";
    static const com::DispatchTable<PropertyMap>& Table();

    // Adds or replaces; answers the item.
    Ptr<PropertyItem> Add(const std::string& PropertyName, const Variant& PropertyValue);
    bool Exists(const std::string& PropertyName) const;
    Ptr<PropertyItem> Item(const std::string& PropertyName) const;  // 5 when not there
    void Remove(const std::string& PropertyName);                    // 5 when not there

private:
    std::unordered_map<std::string, PropertyItem*, text::CaseInsensitiveHash, text::CaseInsensitiveEqual> keys_;
};

}  // namespace bv::xdr
