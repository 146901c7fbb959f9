/*
 * Lays out the boxes for each kind of node and binds them to its model object. The getters and
 * setters read object_ when they are called, so Init can swap object_ and refill without binding
 * again. Init must set object_ before FillEditable, whose getters dereference it. Read-only boxes
 * are filled one by one, since FillEditable leaves them out.
 */
#include "wizard/app/core/mapping/node_editors.h"

namespace bv::wizard::mapping {

using com::NullableString;

// A get/set pair over the editor's current model object.
#define BV_MAPPED(obj, Prop)                                                   \
    [this]() -> NullableString { return obj->Prop(); },                        \
        [this](NullableString v) { obj->Set##Prop(std::move(v)); }

// The first AddBox call also creates the group that the later initializers fetch with
// Groups().front(), so language has to be declared ahead of the other two members.
SchemaEditor::SchemaEditor(FocusHost& focus)
    : NodeEditor(focus, kKindSchema),
      language(AddBox(AddGroup("Schema Properies"), "Language", BoxRule::ReadOnly)),
      namespacePrefix(AddBox(*Groups().front(), "Namespace Prefix", BoxRule::ReadOnly, "NamespacePrefix")),
      frame_(*Groups().front()) {}

void SchemaEditor::Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) {
    Rebind(node);
    schema_ = schema;
    switch (schema->TargetLanguage()) {
    case schema::LanguageType_CPP: Fill(language, "C++"); break;
    case schema::LanguageType_CS: Fill(language, "C#"); break;
    case schema::LanguageType_JAVA: Fill(language, "Java"); break;
    case schema::LanguageType_VB6: Fill(language, "Visual Basic 6"); break;
    default: break;  // the box keeps what it showed
    }
    Fill(namespacePrefix, schema->NamespacePrefix());
}

// Members are initialised in declaration order, so frame_ must be declared before the boxes that
// are added to it.
NamespaceEditor::NamespaceEditor(FocusHost& focus)
    : NodeEditor(focus, kKindNamespace),
      frame_(AddGroup("Namespace Properties")),
      schemaNamespace(AddBox(frame_, "Schema Namespace", BoxRule::ReadOnly)),
      schemaAlias(AddBox(frame_, "Schema Alias", BoxRule::ReadOnly)),
      classNamespace(AddBox(frame_, "Class Namespace", BoxRule::Name, "ClassNamespace", BV_MAPPED(object_, ClassNamespace))) {
    // Every observed change that is typing (not a fill, not a selection) is copied.
    classNamespace.box.Observe([this](const ui::Field& f) {
        // A change that leaves the text equal to the model, such as a moved selection, stops here.
        // With "Shop" in the model, typing "Shop1" is copied at once; clearing the box makes
        // CopyBox put "Shop" back, and a notification from that refill ends here because the texts
        // match.
        if (filling_ || !object_ || f.Text() == object_->ClassNamespace().str()) return;
        CopyScreenToObject();
        helper_.ShowSelectedText("", false);
    });
}

void NamespaceEditor::Init(const com::Ptr<schema::ISchema>&, ui::TreeViewNode* node) {
    Rebind(node);
    // TagAs gives null for another kind of object and the lines below dereference the result, so
    // the node must be a namespace node; choosing the editor by image keeps the two matched.
    object_ = TagAs<schema::INamespace>(node);
    Fill(schemaNamespace, object_->SchemaNamespace());
    Fill(schemaAlias, object_->SchemaAlias());
    FillEditable();
}

ClassEditor::ClassEditor(FocusHost& focus)
    : NodeEditor(focus, kKindClass),
      frame_(AddGroup("Class Properties")),
      name(AddBox(frame_, "Name", BoxRule::ReadOnly)),
      longName(AddBox(frame_, "Long Name", BoxRule::ReadOnly)),
      className(AddBox(frame_, "Class Name", BoxRule::Name, "MappedClassName", BV_MAPPED(object_, MappedClassName))),
      collectionName(AddBox(frame_, "Collection Name", BoxRule::Name, "MappedClassColName",
                            BV_MAPPED(object_, MappedClassColName))),
      description(AddBox(frame_, "Description", BoxRule::Free, "Description", BV_MAPPED(object_, Description))),
      remarks(AddBox(frame_, "Remarks", BoxRule::Free, "Remarks", BV_MAPPED(object_, Remarks))) {
    // These two are free text: emptying one stores an empty value, unlike the mapped names above,
    // which are refilled.
    description.multiLine = remarks.multiLine = true;
}

void ClassEditor::Init(const com::Ptr<schema::ISchema>&, ui::TreeViewNode* node) {
    Rebind(node);
    object_ = TagAs<schema::IDefClass>(node);
    Fill(name, object_->Name());
    Fill(longName, object_->LongName());
    FillEditable();
}

// Both mapped names follow the Name rule, so neither can be cleared from its box.
EnumEditor::EnumEditor(FocusHost& focus)
    : NodeEditor(focus, kKindEnum),
      frame_(AddGroup("Enum Properties")),
      name(AddBox(frame_, "Name", BoxRule::ReadOnly)),
      enumName(AddBox(frame_, "Enum Name", BoxRule::Name, "MappedEnumName", BV_MAPPED(object_, MappedEnumName))),
      collectionName(AddBox(frame_, "Enum Collection Name", BoxRule::Name, "MappedEnumColName",
                            BV_MAPPED(object_, MappedEnumColName))) {}

void EnumEditor::Init(const com::Ptr<schema::ISchema>&, ui::TreeViewNode* node) {
    Rebind(node);
    object_ = TagAs<schema::IDefEnum>(node);
    Fill(name, object_->Name());
    FillEditable();
}

EnumValueEditor::EnumValueEditor(FocusHost& focus)
    : NodeEditor(focus, kKindEnumValue),
      frame_(AddGroup("Value Properties")),
      value(AddBox(frame_, "Value", BoxRule::ReadOnly)),
      mappedValue(AddBox(frame_, "Mapped Value", BoxRule::Name, "MappedValue", BV_MAPPED(object_, MappedValue))) {}

void EnumValueEditor::Init(const com::Ptr<schema::ISchema>&, ui::TreeViewNode* node) {
    Rebind(node);
    object_ = TagAs<schema::IDefEnumValue>(node);
    // The schema's own value is only shown; the mapped value is the one that is copied back.
    Fill(value, object_->Value());
    FillEditable();
}

}  // namespace bv::wizard::mapping
