/*
 * Holds an element reference's occurrence limits and its link to the element type, which is null
 * until set. The limits are kept as text and checked before they are stored. Trace and drop must
 * both cover the extensions and the link.
 */
#include "parser/xdr/xdr_element.h"

#include "parser/xdr/xdr_element_type.h"
#include "parser/xdr/xdr_helpers.h"

namespace bv::xdr {

const com::DispatchTable<XdrElement>& XdrElement::Table() {
    static const com::DispatchTable<XdrElement> t = com::DispatchTable<XdrElement>(kClassName)
        .Get("UserAttributes", &XdrElement::UserAttributes)
        .Get("UserElements", &XdrElement::UserElements)
        .Get("Properties", &XdrElement::Properties)
        .Get("MaxOccurs", &XdrElement::MaxOccurs)
        .Get("MinOccurs", &XdrElement::MinOccurs)
        .Get("ElementType", &XdrElement::ElementType);
    return t;
}

XdrElement::XdrElement() : com::ModelNode(this) {}
// Defined here, where xdr_element_type.h is included, so releasing the link sees the complete
// type.
XdrElement::~XdrElement() = default;

Ptr<XdrElementType> XdrElement::ElementType() const { return link_; }
void XdrElement::SetElementType(Ptr<XdrElementType> v) { link_ = std::move(v); }

void XdrElement::SetMaxOccurs(const std::string& v) {
    // Throws 613 for anything but these two, so "2" leaves the earlier limit in place.
    CheckValue(v, {"1", "*"}, "MaxOccurs", "MaxOccurs must be either 1 or *");
    maxOccurs_ = v;
}

void XdrElement::SetMinOccurs(const std::string& v) {
    CheckValue(v, {"0", "1"}, "MinOccurs", "MinOccurs must be either 0 or 1");
    minOccurs_ = v;
}

void XdrElement::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    TraceExtensions(visit);
    // An element type can contain an element that links back to it; visiting the link makes such a
    // cycle visible to the collector.
    if (link_) visit(link_.get());
}

void XdrElement::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    DropExtensions(sink);
    if (link_) sink.emplace_back(std::move(link_));
}

}  // namespace bv::xdr
