/*
 * Keeps the tree, the shown editor and the model in step. SelectNode is the centre: it commits the
 * shown editor, picks the next one by the node's image and binds it to the node; tree clicks, find
 * and the refill after a bulk replace go through it. Focus changes end in BoxLeft, which copies
 * boxes to the model. Load needs the schema set first, and it builds the tree before the index,
 * because the index is made from the tree and the searches walk it.
 */
#include "wizard/app/core/mapping/mapping_editor.h"

#include "platform/text/utf8.h"
#include "wizard/app/core/mapping/mapping_tree.h"
#include "wizard/app/core/procedures.h"

namespace bv::wizard::mapping {

// A click on a node selects it (the press says which node).
class MappingEditor::TreeSink : public ui::TreeViewEvents {
public:
    explicit TreeSink(MappingEditor& owner) : owner_(owner) {}
    void OnMouseDown(int16_t button, int16_t, float x, float y) override {
        if (button == 1) pressed_ = com::Ptr<ui::TreeViewNode>(owner_.tree_->HitTest(x, y));
    }
    void OnClick() override {
        com::Ptr<ui::TreeViewNode> node = std::move(pressed_);
        // A press that hit no node leaves pressed_ null, and the click then falls back to the
        // tree's selected node.
        if (!node) node = com::Ptr<ui::TreeViewNode>(owner_.tree_->SelectedItem());
        if (node) owner_.SelectNode(node.get());
    }

private:
    MappingEditor& owner_;
    com::Ptr<ui::TreeViewNode> pressed_;
};

MappingEditor::MappingEditor(WizardContext& ctx, com::Ptr<ui::TreeView> tree)
    : ctx_(ctx), tree_(std::move(tree)), sink_(std::make_unique<TreeSink>(*this)) {
    // Kinds count from 1, so an editor sits at kind - 1, where Editor(kind) looks it up; in
    // another slot it would show for the wrong nodes.
    editors_[kKindSchema - 1] = std::make_unique<SchemaEditor>(*this);
    editors_[kKindAttribute - 1] = std::make_unique<AttributeEditor>(*this);
    editors_[kKindClass - 1] = std::make_unique<ClassEditor>(*this);
    editors_[kKindEnum - 1] = std::make_unique<EnumEditor>(*this);
    editors_[kKindNamespace - 1] = std::make_unique<NamespaceEditor>(*this);
    editors_[kKindEnumValue - 1] = std::make_unique<EnumValueEditor>(*this);
    tree_->Events.Attach(sink_.get());
}

// The tree is reference-counted and can outlive this object, so the sink is detached before sink_
// is destroyed.
MappingEditor::~MappingEditor() { tree_->Events.Detach(sink_.get()); }

// Callers pass results out in captured locals, whose starting value (null or false) stands when
// the operation fails early.
template <class F>
void MappingEditor::Run(F&& f) {
    Guarded(ctx_, std::forward<F>(f));
}

void MappingEditor::Load() {
    Run([&] {
        BuildMappingTree(*tree_, schema_);
        index_.Build(*tree_);
        SelectNode(tree_->Roots().front().get());
    });
}

ISchemaItemCtrl* MappingEditor::SelectNode(ui::TreeViewNode* node) {
    ISchemaItemCtrl* shown = nullptr;
    Run([&] {
        if (!node) return;
        // Commit what the shown editor holds: a switch must not depend on the toolkit
        // delivering the focus-out before the tree changes.
        if (current_) current_->CopyScreenToObject();
        NodeEditor* editor = ShowEditor(node->Image());
        shown = editor;
        // One ClassEditor serves every class node, so the node is compared too: going from one
        // class to another must run Init again, while a second click on the same node keeps the
        // boxes as they are.
        if (editor == current_ && editor->TreeNode() == node) return;
        current_ = editor;
        editor->Init(schema_, node);
        tree_->SetSelectedItem(node);
    });
    return shown;
}

NodeEditor* MappingEditor::ShowEditor(int kind) {
    // Checked before any panel is hidden, so a bad kind leaves the visible panel as it was.
    if (kind < kKindSchema || kind > kKindEnumValue) com::ThrowVbError(com::vb::SubscriptOutOfRange);
    for (auto& e : editors_) e->Panel().SetVisible(false);
    NodeEditor& shown = Editor(kind);
    shown.Panel().SetVisible(true);
    return &shown;
}

bool MappingEditor::Apply() {
    bool saved = false;
    Run([&] {
        // What the shown editor holds goes in too, whether or not the button took the focus.
        if (current_) current_->CopyScreenToObject();
        try {
            schema_->SaveMappingXML(com::NullableString(fileName_));
            saved = true;
        } catch (const com::ComError& e) {
            // A failed save ends here and does not reach the fatal report of Run; saved is still
            // false, so Ok keeps the window open.
            ErrorBox(ctx_, kErrorSaveMapping, "Failed to save the mapping file " + fileName_ + "\r\n" + e.description());
        }
    });
    return saved;
}

bool MappingEditor::Ok() {
    if (!Apply()) return false;
    hidden_ = true;
    return true;
}

void MappingEditor::Cancel() { hidden_ = true; }

void MappingEditor::Help() {
    Run([&] { ctx_.ShowHelp(kMappingHelpTopic); });
}

void MappingEditor::FocusField(ui::Field* box) {
    // The old box is committed before the focus request; when the view then reports the same box,
    // FocusMoved returns at once.
    FocusMoved(box);
    if (box) box->RequestFocus();
}

void MappingEditor::FocusMoved(ui::Field* box) {
    if (box == focused_) return;
    ui::Field* old = focused_;
    focused_ = box;
    if (!old) return;
    Run([&] {
        for (auto& e : editors_)
            if (e->Owns(old)) e->BoxLeft(old);
    });
}

void MappingEditor::Pump(bool force) {
    const auto now = std::chrono::steady_clock::now();
    if (!force && now - lastPump_ < std::chrono::milliseconds(40)) return;
    // Stamped before the callbacks, so an unforced Pump reached from inside pumpEvents within the
    // 40 ms is dropped. After a pump at 100 ms, one at 130 ms returns early and one at 140 ms goes
    // through.
    lastPump_ = now;
    Changed();
    if (pumpEvents) pumpEvents();
}

void MappingEditor::SetAllInFind(bool on) {
    for (auto& e : editors_) e->SchemaItemHelper().SetInFindMethod(on);
}

// Positions count from 1, and a node's entries must lie side by side, as the loop stops at the
// first foreign one after them. If the selected node has entries 5 to 7 and the focus is on the
// property of 6, the result is 6; with the focus on none of them it is 5.
int32_t MappingEditor::CurrentPosition() const {
    const ui::TreeViewNode* selected = tree_->SelectedItem();
    const std::string focus = current_ ? current_->SchemaItemHelper().PropertyInFocus() : std::string();
    int32_t first = 0;
    for (int32_t i = 1; i <= index_.Count(); ++i) {
        const SearchItem& item = index_.Item(i);
        if (item.TreeNode() == selected) {
            if (first == 0) first = i;
            if (current_ && item.PropertyName() == focus) return i;
        } else if (first != 0) {
            break;
        }
    }
    return first != 0 ? first : 1;
}

bool MappingEditor::FindNext() {
    // The current entry is passed over. With 10 entries, position 10 gives 11 and wraps to 1,
    // while position 4 searches 5 to 10 and answers false if none of them matches.
    int32_t start = CurrentPosition() + 1;
    if (start > index_.Count()) start = 1;
    for (int32_t i = start; i <= index_.Count(); ++i) {
        const SearchItem& item = index_.Item(i);
        const std::string value = item.Value();
        if (value.empty() || FindText(value, findText, matchCase) < 0) continue;
        SelectNode(item.TreeNode());
        if (!current_) continue;
        SchemaItemCtrlHelper& helper = current_->SchemaItemHelper();
        const std::string name(item.PropertyName());
        if (!helper.IsPropertyEnabled(name)) continue;
        helper.SetPropertyInFocus(name);
        Pump(false);
        // The box shows the model's value; where they differ the model's place is kept.
        const ui::Field* box = helper.GetContolByPropertyName(name);
        int64_t at = FindText(box->Text(), findText, matchCase);
        if (at < 0) at = FindText(value, findText, matchCase);
        helper.SetSelectedText(static_cast<int32_t>(at), static_cast<int32_t>(text::Utf8Length(findText)));
        helper.ShowSelectedText(name, true);
        return true;
    }
    return false;
}

void MappingEditor::FindCommand() {
    Run([&] {
        if (!dialogs_) return;
        SetAllInFind(true);
        if (current_) {
            const std::string selected = current_->SchemaItemHelper().SelectedText();
            if (!selected.empty()) findText = selected;
        }
        if (dialogs_->GetFindInfo(findText, matchCase)) FindNext();
        SetAllInFind(false);
    });
}

void MappingEditor::FindNextCommand() {
    Run([&] {
        SetAllInFind(true);
        FindNext();
        SetAllInFind(false);
    });
}

void MappingEditor::ReplaceCommand() {
    Run([&] {
        if (!dialogs_) return;
        SetAllInFind(true);
        if (current_) {
            const std::string selected = current_->SchemaItemHelper().SelectedText();
            if (!selected.empty()) findText = selected;
        }
        // The dialog comes back only while FindNext finds a match; Replace All and closing the
        // dialog end the loop.
        for (bool again = true; again;) {
            again = false;
            switch (dialogs_->GetFindInfo(findText, replaceText, matchCase)) {
            case kFindNext:
                again = FindNext();
                break;
            case kFindReplace:
                if (current_) {
                    // The selection is replaced in the box first and then copied to the model,
                    // before FindNext moves on to another entry.
                    current_->SchemaItemHelper().LetSelectedText(replaceText);
                    current_->CopyScreenToObject();
                }
                again = FindNext();
                break;
            case kFindReplaceAll:
                ReplaceAll();
                break;
            default:
                break;
            }
        }
        SetAllInFind(false);
        // ReplaceAll leaves the bar visible and the window disabled; both are reset here.
        progress_.visible = false;
        enabled_ = true;
        Changed();
    });
}

void MappingEditor::ReplaceAll() {
    enabled_ = false;
    progress_ = {true, index_.Count(), 0};
    Changed();
    for (const SearchItem& item : index_.Items()) {
        std::string value = item.Value();
        // With "Item" replaced by nothing, the mapped name "Item" would become empty and is kept,
        // while "ItemList" becomes "List".
        const bool changed = ReplaceInPlace(value, findText, replaceText, matchCase);
        // A mapped name never becomes empty, as the editors refuse it too.
        if (!(changed && value.empty() && IsMappedName(item.Property()))) item.SetValue(std::move(value));
        // The clock is read every 64 entries only: an entry costs far less than a read.
        if ((++progress_.value & 63) == 0) Pump(false);
    }
    Changed();
    // Forget the editor, so that nothing it shows is written back, then fill it again.
    current_ = nullptr;
    // With current_ null, the test for an editor already on this node cannot match, so Init runs
    // and reads the new values.
    SelectNode(tree_->SelectedItem());
}

}  // namespace bv::wizard::mapping
