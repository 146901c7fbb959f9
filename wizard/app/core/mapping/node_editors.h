// The five simple mapping node editors: schema, namespace, class, enumeration and
// enumeration value. The attribute editor is in attribute_editor.h.
#pragma once

#include "wizard/app/core/mapping/node_editor.h"

namespace bv::wizard::mapping {

// Shows the target language and the namespace prefix; writes nothing.
class SchemaEditor final : public NodeEditor {
public:
    explicit SchemaEditor(FocusHost& focus);
    void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) override;
    void CopyScreenToObject() override {}
    void BoxLeft(ui::Field*) override {}

    EditorBox& language;
    EditorBox& namespacePrefix;

private:
    EditorGroup& frame_;
    com::Ptr<schema::ISchema> schema_;
};

// Copies its one editable box at every change, not when the box is left.
class NamespaceEditor final : public NodeEditor {
public:
    explicit NamespaceEditor(FocusHost& focus);
    void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) override;
    void BoxLeft(ui::Field*) override {}

private:
    com::Ptr<schema::INamespace> object_;
    EditorGroup& frame_;

public:
    EditorBox& schemaNamespace;
    EditorBox& schemaAlias;
    EditorBox& classNamespace;
};

class ClassEditor final : public NodeEditor {
public:
    explicit ClassEditor(FocusHost& focus);
    void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) override;

private:
    com::Ptr<schema::IDefClass> object_;
    EditorGroup& frame_;

public:
    EditorBox& name;
    EditorBox& longName;
    EditorBox& className;
    EditorBox& collectionName;
    EditorBox& description;
    EditorBox& remarks;
};

class EnumEditor final : public NodeEditor {
public:
    explicit EnumEditor(FocusHost& focus);
    void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) override;

private:
    com::Ptr<schema::IDefEnum> object_;
    EditorGroup& frame_;

public:
    EditorBox& name;
    EditorBox& enumName;
    EditorBox& collectionName;
};

class EnumValueEditor final : public NodeEditor {
public:
    explicit EnumValueEditor(FocusHost& focus);
    void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) override;

private:
    com::Ptr<schema::IDefEnumValue> object_;
    EditorGroup& frame_;

public:
    EditorBox& value;
    EditorBox& mappedValue;
};

}  // namespace bv::wizard::mapping
