// MappingEditor: the logic of the mapping editor window ("XML Schema to Object Mapping"):
// the tree over the caller's schema model, the six node editors of which one shows, the
// buttons, help, the focus among the editors' boxes, and find and replace over the
// search index. A view (Qt, or a test) draws it and forwards what the user does.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/tree_view.h"
#include "schema/model/interfaces.h"
#include "wizard/app/core/mapping/attribute_editor.h"
#include "wizard/app/core/mapping/node_editors.h"
#include "wizard/app/core/mapping/search_index.h"
#include "wizard/app/core/wizard_context.h"

namespace bv::wizard::mapping {

inline constexpr const char* kMappingCaption = "XML Schema to Object Mapping";
inline constexpr int kMappingHelpTopic = 1009;
// The error box of a mapping file that cannot be written.
inline constexpr int kErrorSaveMapping = 2102;

// Replace dialog results.
enum FindReplaceAction : int { kFindClosed = 0, kFindNext = 1, kFindReplace = 2, kFindReplaceAll = 3 };

// The two find dialogs; each copies the values back into its arguments on every return.
class FindDialogs {
public:
    virtual ~FindDialogs() = default;
    // "Find": true when its button was pressed.
    virtual bool GetFindInfo(std::string& findText, bool& matchCase) = 0;
    // "Find and Replace": a FindReplaceAction.
    virtual int GetFindInfo(std::string& findText, std::string& replaceText, bool& matchCase) = 0;
};

struct ProgressState {
    bool visible = false;
    int32_t maximum = 0;
    int32_t value = 0;
};

class MappingEditor : public FocusHost {
public:
    MappingEditor(WizardContext& ctx, com::Ptr<ui::TreeView> tree);
    ~MappingEditor() override;
    MappingEditor(const MappingEditor&) = delete;
    MappingEditor& operator=(const MappingEditor&) = delete;

    void SetMappingSchema(com::Ptr<schema::ISchema> schema) { schema_ = std::move(schema); }
    const com::Ptr<schema::ISchema>& MappingSchema() const noexcept { return schema_; }
    void SetMappingFileName(std::string name) { fileName_ = std::move(name); }
    const std::string& MappingFileName() const noexcept { return fileName_; }

    // Builds the tree and the index, then selects the root.
    void Load();
    ui::TreeView& Tree() noexcept { return *tree_; }

    // Commits the current editor, shows the node's editor and fills it unless it already
    // shows this node. Null for a node of no kind.
    ISchemaItemCtrl* SelectNode(ui::TreeViewNode* node);
    // Hides all six editors and shows that of `kind` (1 to 6).
    NodeEditor* ShowEditor(int kind);
    NodeEditor* CurrentEditor() const noexcept { return current_; }
    NodeEditor& Editor(int kind) const { return *editors_.at(static_cast<size_t>(kind - 1)); }

    // Buttons. Apply and OK answer false (and the window stays) when the file cannot be
    // written; the error box 2102 says why.
    bool Apply();
    bool Ok();
    void Cancel();
    // Hidden by OK or Cancel.
    bool Hidden() const noexcept { return hidden_; }
    // The Help menu and F1.
    void Help();

    // Find and replace (the Edit menu). Dialogs are needed by Find and Replace.
    void SetFindDialogs(FindDialogs* dialogs) noexcept { dialogs_ = dialogs; }
    void FindCommand();
    void FindNextCommand();
    void ReplaceCommand();
    // Enabled state of "Replace" when the Edit menu opens.
    bool ReplaceEnabled() const noexcept { return current_ != nullptr; }
    bool FindNext();
    void ReplaceAll();
    // The entry that stands for what the user is on (1 when nothing matches).
    int32_t CurrentPosition() const;
    const SearchIndex& Index() const noexcept { return index_; }

    std::string findText, replaceText;
    bool matchCase = false;

    // Lets pending window messages through (the view sets it); called at most every 40 ms.
    std::function<void()> pumpEvents;
    // Told when the progress bar or the window's enabled state changed.
    std::function<void()> stateChanged;
    const ProgressState& Progress() const noexcept { return progress_; }
    bool WindowEnabled() const noexcept { return enabled_; }

    // FocusHost: the logic moves the focus (the view follows through the field's focus
    // requests); the view reports where the user put it with FocusMoved.
    ui::Field* FocusedField() const override { return focused_; }
    void FocusField(ui::Field* box) override;
    void FocusMoved(ui::Field* box);

private:
    class TreeSink;
    // Runs a window operation: an unexpected error ends in the fatal report.
    template <class F>
    void Run(F&& f);
    void Pump(bool force);
    void SetAllInFind(bool on);
    void Changed() {
        if (stateChanged) stateChanged();
    }

    WizardContext& ctx_;
    com::Ptr<ui::TreeView> tree_;
    std::unique_ptr<TreeSink> sink_;
    com::Ptr<schema::ISchema> schema_;
    std::string fileName_;
    std::array<std::unique_ptr<NodeEditor>, 6> editors_;
    NodeEditor* current_ = nullptr;
    ui::Field* focused_ = nullptr;
    SearchIndex index_;
    FindDialogs* dialogs_ = nullptr;
    ProgressState progress_;
    bool enabled_ = true;
    bool hidden_ = false;
    std::chrono::steady_clock::time_point lastPump_{};
};

}  // namespace bv::wizard::mapping
