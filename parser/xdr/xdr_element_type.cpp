/*
 * Exposes an element type's properties by member name, checks the loader's writes, and reports or
 * gives up the objects the type holds. The checked setters test the text before assigning it, so a
 * refused value throws 613 and the old one stays.
 */
#include "parser/xdr/xdr_element_type.h"

#include "parser/xdr/xdr_helpers.h"

namespace bv::xdr {

const com::DispatchTable<XdrElementType>& XdrElementType::Table() {
    static const com::DispatchTable<XdrElementType> t = com::DispatchTable<XdrElementType>(kClassName)
        .Get("UserAttributes", &XdrElementType::UserAttributes)
        .Get("UserElements", &XdrElementType::UserElements)
        .Get("Properties", &XdrElementType::Properties)
        .Get("Elements", &XdrElementType::Elements)
        .Get("Attributes", &XdrElementType::Attributes)
        .Get("AttributeTypes", &XdrElementType::AttributeTypes)
        .Get("Content", &XdrElementType::Content)
        .Get("ElementType", &XdrElementType::ElementType)
        .Get("Order", &XdrElementType::Order)
        .Get("Model", &XdrElementType::Model)
        .Get("ElementName", &XdrElementType::ElementName)
        .Get("Description", &XdrElementType::Description)
        .Default("ElementName");
    return t;
}

// The match is exact: "textonly" fails, and so does the empty text the property starts with. The
// loader therefore calls this for an ElementType only when the attribute is present.
void XdrElementType::SetContent(const std::string& v) {
    CheckValue(v, {"empty", "textOnly", "eltOnly", "mixed"}, "Content",
               "Content must be either empty, textOnly, eltOnly or mixed");
    content_ = v;
}

// The loader writes the dt:type attribute first and a datatype child later, so the child's type
// wins when both are given.
void XdrElementType::SetElementType(const std::string& v) {
    IsAttributeTypeValid(v);
    elementType_ = v;
}

void XdrElementType::SetOrder(const std::string& v) {
    CheckValue(v, {"one", "seq", "many"}, "Order", "Order must be either one, seq or many");
    order_ = v;
}

void XdrElementType::SetModel(const std::string& v) {
    CheckValue(v, {"open", "closed"}, "Model", "Model must be either open or closed");
    model_ = v;
}

// Tests the members directly, because the getters would create missing collections during the
// trace. A recursive element's linked reference leads back to its own type, so both this and
// DropRefs must cover every held object.
void XdrElementType::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    TraceExtensions(visit);
    if (elements_) visit(elements_.get());
    if (attributes_) visit(attributes_.get());
    if (attributeTypes_) visit(attributeTypes_.get());
    if (description_) visit(description_.get());
}

void XdrElementType::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    DropExtensions(sink);
    if (elements_) sink.emplace_back(std::move(elements_));
    if (attributes_) sink.emplace_back(std::move(attributes_));
    if (attributeTypes_) sink.emplace_back(std::move(attributeTypes_));
    if (description_) sink.emplace_back(std::move(description_));
}

}  // namespace bv::xdr
