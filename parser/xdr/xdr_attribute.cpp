/*
 * Answers for an attribute reference: its own Required and DefaultValue win, otherwise the linked
 * declaration is asked. Linking happens after construction, so a read before it raises 91 unless
 * an own value is set. TraceRefs and DropRefs must cover the same references, the extensions' and
 * the link.
 */
#include "parser/xdr/xdr_attribute.h"

namespace bv::xdr {

const com::DispatchTable<XdrAttribute>& XdrAttribute::Table() {
    static const com::DispatchTable<XdrAttribute> t = com::DispatchTable<XdrAttribute>(kClassName)
        .Get("UserAttributes", &XdrAttribute::UserAttributes)
        .Get("UserElements", &XdrAttribute::UserElements)
        .Get("Properties", &XdrAttribute::Properties)
        .Get("Required", &XdrAttribute::Required)
        .Get("AttributeType", &XdrAttribute::AttributeType)
        .Get("DefaultValue", &XdrAttribute::DefaultValue);
    return t;
}

std::string XdrAttribute::Required() const {
    if (!required_.empty()) return required_;
    if (!link_) com::ThrowVbError(com::vb::ObjectVariableNotSet, kClassName);
    return link_->Required();
}

std::string XdrAttribute::DefaultValue() const {
    // Empty means "not given", so a reference cannot override a declared default with empty text.
    if (!defaultValue_.empty()) return defaultValue_;
    if (!link_) com::ThrowVbError(com::vb::ObjectVariableNotSet, kClassName);
    return link_->DefaultValue();
}

void XdrAttribute::SetRequired(const std::string& v) {
    // Throws before the assignment, so a refused value leaves the old one.
    CheckRequired(v);
    required_ = v;
}

void XdrAttribute::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    TraceExtensions(visit);
    if (link_) visit(link_.get());
}

void XdrAttribute::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    DropExtensions(sink);
    if (link_) sink.emplace_back(std::move(link_));
}

}  // namespace bv::xdr
