/*
 * Moves values between the boxes and the model for the node editors: Fill puts a model value into
 * a box, and CopyBox takes the text back by the box's rule. Derived constructors set up both
 * directions through AddBox, and the order of those calls becomes the order of filling and
 * copying.
 */
#include "wizard/app/core/mapping/node_editor.h"

#include <algorithm>

namespace bv::wizard::mapping {

NodeEditor::NodeEditor(FocusHost& focus, int kind) : focus_(focus), helper_(focus), kind_(kind) {
    panel_.SetVisible(false);
}

NodeEditor::~NodeEditor() = default;

EditorGroup& NodeEditor::AddGroup(std::string caption) {
    groups_.push_back(std::make_unique<EditorGroup>());
    groups_.back()->frame.SetText(std::move(caption));
    return *groups_.back();
}

EditorBox& NodeEditor::AddBox(EditorGroup& group, std::string label, BoxRule rule, std::string property,
                              std::function<com::NullableString()> get,
                              std::function<void(com::NullableString)> set) {
    // Held by pointer, so the returned reference stays valid when the vector grows.
    boxes_.push_back(std::make_unique<EditorBox>());
    EditorBox& b = *boxes_.back();
    b.label.SetText(std::move(label));
    b.rule = rule;
    b.get = std::move(get);
    b.set = std::move(set);
    b.box.SetReadOnly(rule == BoxRule::ReadOnly);
    group.boxes.push_back(&b);
    // The property name alone decides this: a read-only box that has one is registered too, but
    // stays out of the copy order.
    if (!property.empty()) helper_.AddControl(std::move(property), b.box);
    if (rule != BoxRule::ReadOnly) copyOrder_.push_back(&b);
    return b;
}

EditorList& NodeEditor::AddList(EditorGroup& group, std::string label) {
    lists_.push_back(std::make_unique<EditorList>());
    lists_.back()->label.SetText(std::move(label));
    group.lists.push_back(lists_.back().get());
    return *lists_.back();
}

bool NodeEditor::Owns(const ui::Field* box) const {
    return std::any_of(copyOrder_.begin(), copyOrder_.end(), [box](const EditorBox* b) { return &b->box == box; });
}

void NodeEditor::Fill(EditorBox& box, const com::NullableString& value) {
    // The earlier value is restored, not plain false, so a fill inside another fill does not end
    // the outer one.
    const bool was = filling_;
    filling_ = true;
    box.box.SetText(value.str());
    box.box.SetSelection(0, 0);
    filling_ = was;
}

void NodeEditor::FillEditable() {
    for (EditorBox* b : copyOrder_)
        if (b->get) Fill(*b, b->get());
}

void NodeEditor::Rebind(ui::TreeViewNode* node) { node_ = com::Ptr<ui::TreeViewNode>(node); }

void NodeEditor::CopyBox(EditorBox& b) {
    if (!b.set || !b.get) return;
    switch (b.rule) {
    case BoxRule::ReadOnly:
        return;
    case BoxRule::Name:
        // With "Order" in the model, clearing the box brings "Order" back and the setter is not
        // called.
        if (b.box.Text().empty()) {
            b.box.SetText(b.get().str());
            return;
        }
        b.set(com::NullableString(b.box.Text()));
        return;
    case BoxRule::Free:
        b.set(com::NullableString(b.box.Text()));
        return;
    }
}

void NodeEditor::CopyScreenToObject() {
    if (!node_) return;
    for (EditorBox* b : copyOrder_) CopyBox(*b);
}

void NodeEditor::BoxLeft(ui::Field* box) {
    if (!Owns(box)) return;
    // Leaving one box copies every editable box of the editor, not just that one.
    CopyScreenToObject();
    helper_.ShowSelectedText("", false);
}

}  // namespace bv::wizard::mapping
