// An AttributeType declaration: name, data type, default, whether required, and the
// values of an enumeration.
#pragma once

#include <string>

#include "parser/xdr/xdr_description.h"
#include "parser/xdr/xdr_enumeration_value_col.h"
#include "parser/xdr/xdr_extensions.h"

namespace bv::xdr {

class XdrAttributeType final : public com::DispatchImpl<XdrAttributeType>, public com::ModelNode, public XdrExtensions {
public:
    static constexpr const char* kClassName = "XdrAttributeType";
    static const com::DispatchTable<XdrAttributeType>& Table();

    XdrAttributeType() : com::ModelNode(this) {}

    Ptr<XdrEnumerationValueCol> EnumerationValues() const { return Lazy(enumerationValues_); }
    std::string AttributeType() const { return attributeType_; }
    std::string AttributeName() const { return attributeName_; }
    std::string Required() const { return required_; }
    std::string DefaultValue() const { return defaultValue_; }
    Ptr<XdrDescription> Description() const { return Lazy(description_); }

    // Library-internal writes; the checked ones raise 613 and keep the old value.
    void SetAttributeType(const std::string& v);
    void SetRequired(const std::string& v);
    void SetAttributeName(std::string v) { attributeName_ = std::move(v); }
    void SetDefaultValue(std::string v) { defaultValue_ = std::move(v); }
    // Appends the pieces of `values` between single blanks, untrimmed, repeats kept.
    void SetEnumerationValues(const std::string& values);

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

private:
    mutable Ptr<XdrEnumerationValueCol> enumerationValues_;
    mutable Ptr<XdrDescription> description_;
    std::string attributeType_, attributeName_, required_, defaultValue_;
};

// The "Required" check shared by declarations and references.
void CheckRequired(const std::string& v);

}  // namespace bv::xdr
