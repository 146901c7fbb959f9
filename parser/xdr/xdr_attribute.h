// A reference to an attribute type ("attribute" in an ElementType or group). Required and
// DefaultValue fall through to the linked declaration when the reference gives none.
#pragma once

#include <string>

#include "parser/xdr/xdr_attribute_type.h"
#include "parser/xdr/xdr_extensions.h"

namespace bv::xdr {

class XdrAttribute final : public com::DispatchImpl<XdrAttribute>, public com::ModelNode, public XdrExtensions {
public:
    static constexpr const char* kClassName = "XdrAttribute";
    static const com::DispatchTable<XdrAttribute>& Table();

    XdrAttribute() : com::ModelNode(this) {}

    // 91 when the own value is empty and the reference is not linked.
    std::string Required() const;
    Ptr<XdrAttributeType> AttributeType() const { return link_; }  // null until linked
    std::string DefaultValue() const;

    // Library-internal.
    void SetRequired(const std::string& v);  // checked (613)
    void SetDefaultValue(std::string v) { defaultValue_ = std::move(v); }
    // The "type" attribute of the reference (Dispatch::TypeName is the class name).
    const std::string& RefTypeName() const noexcept { return typeName_; }
    void SetRefTypeName(std::string v) { typeName_ = std::move(v); }
    void SetAttributeType(Ptr<XdrAttributeType> v) { link_ = std::move(v); }
    // Where the reference was read (1-based line and column), for the faults of linking.
    void SetSource(long line, long column) noexcept {
        sourceLine_ = line;
        sourceColumn_ = column;
    }
    long SourceLine() const noexcept { return sourceLine_; }
    long SourceColumn() const noexcept { return sourceColumn_; }
    const std::string& OwnRequired() const noexcept { return required_; }
    const std::string& OwnDefaultValue() const noexcept { return defaultValue_; }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

private:
    long sourceLine_ = 0, sourceColumn_ = 0;
    Ptr<XdrAttributeType> link_;
    std::string required_, defaultValue_, typeName_;
};

}  // namespace bv::xdr
