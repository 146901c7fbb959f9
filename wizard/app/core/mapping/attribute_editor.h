// The attribute editor: the names of the public interface and the internal members, the
// comments, and one group of details by the kind of the attribute's type.
#pragma once

#include <string>

#include "wizard/app/core/mapping/node_editor.h"

namespace bv::wizard::mapping {

// "hexBinary" .. "integer" for 11 .. 37; any other raises 1 "Unknown data type".
std::string DataTypeName(int32_t dataType);
// "An Optional primitive type", "A collection of generated classes", ...
std::string AttributeTypeText(int32_t cardinality, int32_t classType);

class AttributeEditor final : public NodeEditor {
public:
    explicit AttributeEditor(FocusHost& focus);
    void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) override;
    void CopyScreenToObject() override;

    // C# and VB6: one property name for getter and setter.
    bool SingleName() const noexcept { return singleName_; }

private:
    com::Ptr<schema::IAttribute> object_;
    com::Ptr<schema::IAttributePrimitive> primitive_;
    bool singleName_ = false;

public:
    EditorGroup& top;
    EditorGroup& internal;
    EditorGroup& publicInterface;
    EditorGroup& primitiveGroup;
    EditorGroup& enumGroup;
    EditorGroup& classGroup;
    EditorGroup& anyGroup;
    EditorGroup& comments;

    EditorBox& name;
    EditorBox& type;
    EditorBox& defaultValue;
    EditorBox& displayName;
    EditorBox& getter;
    EditorBox& isValidMember;
    EditorBox& isValid;
    EditorBox& memberName;
    EditorBox& setter;
    EditorBox& setValid;
    EditorBox& dataType;
    EditorBox& format;
    EditorBox& enumName;
    EditorList& enumValues;
    EditorBox& relatedClass;
    EditorList& classAttributes;
    EditorBox& namespaceRestrictions;
    EditorBox& description;
    EditorBox& remarks;
};

}  // namespace bv::wizard::mapping
