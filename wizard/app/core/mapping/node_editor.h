// NodeEditor: what the six mapping node editors share: the frame and its groups of
// labelled boxes and lists, the registration of the editable boxes, and the copy rule.
// A view draws the groups; the logic works on the field models only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/com/nullable_string.h"
#include "wizard/app/core/mapping/schema_item_ctrl.h"

namespace bv::wizard::mapping {

// How a box reaches the model.
enum class BoxRule {
    ReadOnly,  // shown only, never copied
    Name,      // a mapped name: an empty box is refilled and the model left alone
    Free,      // copied as it is, empty included
};

struct EditorBox {
    ui::Field label;  // text: the label's caption; visible
    ui::Field box;
    BoxRule rule = BoxRule::ReadOnly;
    bool multiLine = false;
    std::string tooltip;
    // The model property (editable boxes).
    std::function<com::NullableString()> get;
    std::function<void(com::NullableString)> set;
};

struct EditorList {
    ui::Field label;
    ui::Field list;  // the rows are its choices
};

// A titled frame of boxes and lists; the first group of an editor is its own frame.
struct EditorGroup {
    ui::Field frame;  // text: the caption in mnemonic form ("&&" shows as one "&"); visible
    std::string tooltip;
    std::vector<EditorBox*> boxes;
    std::vector<EditorList*> lists;
};

class NodeEditor : public ISchemaItemCtrl {
public:
    NodeEditor(FocusHost& focus, int kind);
    ~NodeEditor() override;

    int Kind() const noexcept { return kind_; }
    SchemaItemCtrlHelper& SchemaItemHelper() override { return helper_; }
    ui::TreeViewNode* TreeNode() const override { return node_.get(); }
    void CopyScreenToObject() override;

    // Shown or hidden as a whole (exactly one editor shows).
    ui::Field& Panel() noexcept { return panel_; }
    const std::vector<std::unique_ptr<EditorGroup>>& Groups() const noexcept { return groups_; }
    // The editable boxes in copy order.
    const std::vector<EditorBox*>& CopyOrder() const noexcept { return copyOrder_; }
    bool Owns(const ui::Field* box) const;

    // The view (or the window) tells that `box` of this editor lost the focus.
    virtual void BoxLeft(ui::Field* box);

protected:
    EditorGroup& AddGroup(std::string caption);
    // A box in `group`; an editable one is registered under `property` and joins the copy
    // order.
    EditorBox& AddBox(EditorGroup& group, std::string label, BoxRule rule, std::string property = {},
                      std::function<com::NullableString()> get = {},
                      std::function<void(com::NullableString)> set = {});
    EditorList& AddList(EditorGroup& group, std::string label);
    // Fills a box without the editor taking it as typing.
    void Fill(EditorBox& box, const com::NullableString& value);
    void FillEditable();
    void Rebind(ui::TreeViewNode* node);
    // Copies one box by its rule.
    static void CopyBox(EditorBox& box);

    FocusHost& focus_;
    SchemaItemCtrlHelper helper_;
    com::Ptr<ui::TreeViewNode> node_;
    bool filling_ = false;

private:
    int kind_;
    ui::Field panel_;
    std::vector<std::unique_ptr<EditorGroup>> groups_;
    std::vector<std::unique_ptr<EditorBox>> boxes_;
    std::vector<std::unique_ptr<EditorList>> lists_;
    std::vector<EditorBox*> copyOrder_;
};

// The model object of a node's tag, as the kind's interface (null when it is another).
template <class I>
com::Ptr<I> TagAs(const ui::TreeViewNode* node) {
    if (!node) return nullptr;
    return com::ptr_cast<I>(node->Tag().objVal());
}

}  // namespace bv::wizard::mapping
