/*
 * Stores the checked values of an attribute declaration, fills its enumeration and publishes its
 * members for late binding, with AttributeName as default. The required check is a free function
 * so that references apply the same rule and message. Tracing and dropping test the lazily made
 * members directly, because their getters would create them.
 */
#include "parser/xdr/xdr_attribute_type.h"

#include "parser/xdr/xdr_helpers.h"

namespace bv::xdr {

const com::DispatchTable<XdrAttributeType>& XdrAttributeType::Table() {
    static const com::DispatchTable<XdrAttributeType> t = com::DispatchTable<XdrAttributeType>(kClassName)
        .Get("UserAttributes", &XdrAttributeType::UserAttributes)
        .Get("UserElements", &XdrAttributeType::UserElements)
        .Get("Properties", &XdrAttributeType::Properties)
        .Get("EnumerationValues", &XdrAttributeType::EnumerationValues)
        .Get("AttributeType", &XdrAttributeType::AttributeType)
        .Get("AttributeName", &XdrAttributeType::AttributeName)
        .Get("Required", &XdrAttributeType::Required)
        .Get("DefaultValue", &XdrAttributeType::DefaultValue)
        .Get("Description", &XdrAttributeType::Description)
        .Default("AttributeName");
    return t;
}

void CheckRequired(const std::string& v) {
    CheckValue(v, {"yes", "no"}, "Required", "Required must be either yes or no");
}

void XdrAttributeType::SetAttributeType(const std::string& v) {
    // Must come before the assignment: it throws on an unknown name, and the old type then stays.
    IsAttributeTypeValid(v);
    attributeType_ = v;
}

void XdrAttributeType::SetRequired(const std::string& v) {
    CheckRequired(v);
    required_ = v;
}

void XdrAttributeType::SetEnumerationValues(const std::string& values) {
    const auto col = EnumerationValues();
    // "a b  c" appends a, b, an empty value and c. A second call adds to the values already there.
    for (const std::string& piece : SplitByDelimiter(values, " ")) col->Add(piece);
}

void XdrAttributeType::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    TraceExtensions(visit);
    if (enumerationValues_) visit(enumerationValues_.get());
    if (description_) visit(description_.get());
}

void XdrAttributeType::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    DropExtensions(sink);
    if (enumerationValues_) sink.emplace_back(std::move(enumerationValues_));
    if (description_) sink.emplace_back(std::move(description_));
}

}  // namespace bv::xdr
