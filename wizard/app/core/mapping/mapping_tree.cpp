/*
 * Turns the schema model into the tree the mapping window works on, walking it top down and giving
 * each node below the root its own key. AddNode stores the model object as the tag and the kind as
 * the image. The window later picks an editor by the image and that editor casts the tag back, so
 * the two have to agree.
 */
#include "wizard/app/core/mapping/mapping_tree.h"

#include <cstdint>
#include <string>

#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"
#include "wizard/app/core/mapping/schema_item_ctrl.h"

namespace bv::wizard::mapping {
namespace {

// One counter per key letter, across parents; 32-bit, so large schemas keep unique keys.
struct Keys {
    int32_t n = 0, e = 0, v = 0, c = 0, a = 0;
    // The counter is read before it grows, so the first class is "C0". If one class has the
    // attributes A0 to A2, the next class starts at A3.
    static std::string Next(char letter, int32_t& counter) { return letter + std::to_string(counter++); }
};

ui::TreeViewNode* AddNode(ui::TreeView& tree, ui::TreeViewNode* parent, const std::string& key,
                          const com::NullableString& text, int kind, const com::Ptr<com::Object>& tag) {
    com::Ptr<ui::TreeViewNode> node = tree.Add(parent, ui::TreeRelationship::Child, key, text.str(), kind, kind);
    node->SetTag(com::Variant(tag));
    // The tree holds the node, so the raw pointer is good for adding children until the node is
    // removed.
    return node.get();
}

// Global and local enumerations draw on the same counters, so a local one does not repeat a global
// key.
void AddEnum(ui::TreeView& tree, ui::TreeViewNode* parent, const com::Ptr<schema::CDefEnum>& e, Keys& keys) {
    ui::TreeViewNode* node = AddNode(tree, parent, Keys::Next('E', keys.e), e->Name(), kKindEnum, e);
    for (const auto& v : e->Values()->Items())
        AddNode(tree, node, Keys::Next('V', keys.v), v->Value(), kKindEnumValue, v);
}

}  // namespace

void BuildMappingTree(ui::TreeView& tree, const com::Ptr<schema::ISchema>& schema) {
    tree.Clear();
    com::Ptr<ui::TreeViewNode> root = tree.Add(nullptr, ui::TreeRelationship::Last, "", "Schema", kKindSchema, kKindSchema);
    root->SetTag(com::Variant(schema));
    Keys keys;
    for (const auto& ns : schema->Namespaces()->Items())
        AddNode(tree, root.get(), Keys::Next('N', keys.n), ns->SchemaNamespace(), kKindNamespace, ns);
    for (const auto& e : schema->GlobalEnumerations()->Items()) AddEnum(tree, root.get(), e, keys);
    for (const auto& c : schema->Classes()->Items()) {
        ui::TreeViewNode* node = AddNode(tree, root.get(), Keys::Next('C', keys.c), c->Name(), kKindClass, c);
        for (const auto& a : c->Attributes()->Items())
            AddNode(tree, node, Keys::Next('A', keys.a), a->Name(), kKindAttribute, a);
        for (const auto& e : c->LocalEnumerations()->Items()) AddEnum(tree, node, e, keys);
    }
}

}  // namespace bv::wizard::mapping
