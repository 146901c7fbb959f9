// An ElementType declaration (or a synthetic group type the loader makes for a group that
// stands beside other particles): content, model, order, data type, its element and
// attribute references and its local AttributeType declarations.
#pragma once

#include <string>

#include "parser/xdr/xdr_attribute_col.h"
#include "parser/xdr/xdr_attribute_type_col.h"
#include "parser/xdr/xdr_description.h"
#include "parser/xdr/xdr_element_col.h"
#include "parser/xdr/xdr_extensions.h"

namespace bv::xdr {

class XdrElementType final : public com::DispatchImpl<XdrElementType>, public com::ModelNode, public XdrExtensions {
public:
    static constexpr const char* kClassName = "XdrElementType";
    static const com::DispatchTable<XdrElementType>& Table();

    XdrElementType() : com::ModelNode(this) {}

    Ptr<XdrElementCol> Elements() const { return Lazy(elements_); }
    Ptr<XdrAttributeCol> Attributes() const { return Lazy(attributes_); }
    Ptr<XdrAttributeTypeCol> AttributeTypes() const { return Lazy(attributeTypes_); }
    std::string Content() const { return content_; }
    std::string ElementType() const { return elementType_; }  // the data type name
    std::string Order() const { return order_; }
    std::string Model() const { return model_; }
    std::string ElementName() const { return elementName_; }
    Ptr<XdrDescription> Description() const { return Lazy(description_); }

    // Library-internal writes; all but the name are checked (613, old value kept).
    void SetContent(const std::string& v);
    void SetElementType(const std::string& v);
    void SetOrder(const std::string& v);
    void SetModel(const std::string& v);
    void SetElementName(std::string v) { elementName_ = std::move(v); }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

private:
    mutable Ptr<XdrElementCol> elements_;
    mutable Ptr<XdrAttributeCol> attributes_;
    mutable Ptr<XdrAttributeTypeCol> attributeTypes_;
    mutable Ptr<XdrDescription> description_;
    std::string content_, elementType_, order_, model_, elementName_;
};

}  // namespace bv::xdr
