// What the mapping editor's window, find and replace know of a node editor: the interface
// every editor implements, and the helper that registers an editor's editable boxes by
// model property name and works on the one that holds the focus.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/field_model.h"
#include "platform/ui/tree_view.h"
#include "schema/model/interfaces.h"

namespace bv::wizard::mapping {

// The keyboard focus among the boxes of the window's editors. The window keeps it; a view
// reports where the focus went and moves its widget when the logic moves the focus.
class FocusHost {
public:
    virtual ~FocusHost() = default;
    // The box that holds the focus, or null (the tree or a button has it).
    virtual ui::Field* FocusedField() const = 0;
    // Moves the focus to `box` (null: away from every box).
    virtual void FocusField(ui::Field* box) = 0;
};

class SchemaItemCtrlHelper {
public:
    explicit SchemaItemCtrlHelper(FocusHost& focus) : focus_(focus) {}

    // Forgets all registrations.
    void Init() { boxes_.clear(); }
    void AddControl(std::string propertyName, ui::Field& box);
    ui::Field* GetContolByPropertyName(std::string_view propertyName) const;
    // "" when the box is not registered.
    std::string GetPropertyNameFromControl(const ui::Field* box) const;
    ui::Field* GetControlInFocus() const;
    // The box is visible and enabled.
    bool IsPropertyEnabled(std::string_view propertyName) const;
    // Moves the focus to the box when IsPropertyEnabled holds; otherwise nothing.
    void SetPropertyInFocus(std::string_view propertyName);
    std::string PropertyInFocus() const;
    // The selected text of the box in focus ("" when no registered box has it) / replaces it.
    std::string SelectedText() const;
    void LetSelectedText(const std::string& text);
    // Selects [start, start + length) code points in the box in focus (clipped).
    void SetSelectedText(int32_t start, int32_t length);
    bool InFindMethod() const noexcept { return inFindMethod_; }
    void SetInFindMethod(bool on) noexcept { inFindMethod_ = on; }
    // When force is set or no find runs: every registered box but the named one loses its
    // selection.
    void ShowSelectedText(std::string_view propertyName, bool force);

    const std::vector<std::pair<std::string, ui::Field*>>& Controls() const noexcept { return boxes_; }

private:
    FocusHost& focus_;
    std::vector<std::pair<std::string, ui::Field*>> boxes_;  // registration order
    bool inFindMethod_ = false;
};

// Node kinds, which are also the tree images.
enum NodeKind : int {
    kKindSchema = 1,
    kKindAttribute = 2,
    kKindClass = 3,
    kKindEnum = 4,
    kKindNamespace = 5,
    kKindEnumValue = 6,
};

class ISchemaItemCtrl {
public:
    virtual ~ISchemaItemCtrl() = default;
    // Keeps the node and its model object and fills every box from the model.
    virtual void Init(const com::Ptr<schema::ISchema>& schema, ui::TreeViewNode* node) = 0;
    virtual SchemaItemCtrlHelper& SchemaItemHelper() = 0;
    // The node of the last Init (null before the first).
    virtual ui::TreeViewNode* TreeNode() const = 0;
    // Copies the editable boxes into the model object by the copy rule.
    virtual void CopyScreenToObject() = 0;
};

}  // namespace bv::wizard::mapping
