/*
 * Keeps an editor's boxes in a list under their property names and works on the one that holds the
 * focus. The focus is asked from the FocusHost at each call and matched against the list, so it is
 * not stored here. Reading, replacing or selecting text goes through GetControlInFocus and does
 * nothing when no registered box has the focus. The list holds plain pointers, so the boxes must
 * outlive their registration.
 */
#include "wizard/app/core/mapping/schema_item_ctrl.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace bv::wizard::mapping {

// A name registered again keeps its place in the order and only gets the new box, so a lookup by
// name has one answer.
void SchemaItemCtrlHelper::AddControl(std::string propertyName, ui::Field& box) {
    for (auto& [name, field] : boxes_) {
        if (name == propertyName) {
            field = &box;
            return;
        }
    }
    boxes_.emplace_back(std::move(propertyName), &box);
}

ui::Field* SchemaItemCtrlHelper::GetContolByPropertyName(std::string_view propertyName) const {
    for (const auto& [name, field] : boxes_)
        if (name == propertyName) return field;
    return nullptr;
}

std::string SchemaItemCtrlHelper::GetPropertyNameFromControl(const ui::Field* box) const {
    for (const auto& [name, field] : boxes_)
        if (field == box && box) return name;
    return {};
}

ui::Field* SchemaItemCtrlHelper::GetControlInFocus() const {
    ui::Field* focused = focus_.FocusedField();
    if (!focused) return nullptr;
    for (const auto& entry : boxes_)
        if (entry.second == focused) return focused;
    return nullptr;
}

bool SchemaItemCtrlHelper::IsPropertyEnabled(std::string_view propertyName) const {
    const ui::Field* box = GetContolByPropertyName(propertyName);
    return box && box->Visible() && box->Enabled();
}

void SchemaItemCtrlHelper::SetPropertyInFocus(std::string_view propertyName) {
    if (!IsPropertyEnabled(propertyName)) return;
    focus_.FocusField(GetContolByPropertyName(propertyName));
}

std::string SchemaItemCtrlHelper::PropertyInFocus() const { return GetPropertyNameFromControl(GetControlInFocus()); }

std::string SchemaItemCtrlHelper::SelectedText() const {
    const ui::Field* box = GetControlInFocus();
    if (!box) return {};
    return std::string(text::Utf8Substr(box->Text(), static_cast<size_t>(box->SelectionStart()),
                                        static_cast<size_t>(box->SelectionLength())));
}

void SchemaItemCtrlHelper::LetSelectedText(const std::string& replacement) {
    ui::Field* box = GetControlInFocus();
    if (!box) return;
    const std::string& text = box->Text();
    const auto start = static_cast<size_t>(box->SelectionStart());
    const auto length = static_cast<size_t>(box->SelectionLength());
    // Selections count code points while the string is cut by bytes: in "Äb", start 1 and length 1
    // give the bytes from 2 to 3.
    const size_t from = text::Utf8Offset(text, start);
    const size_t to = text::Utf8Offset(text, start + length);
    std::string changed = text.substr(0, from) + replacement + text.substr(to);
    // The box may refuse the new text; its selection is then not touched here.
    if (!box->SetText(std::move(changed))) return;
    // As a text box does: the caret after the inserted text, nothing selected.
    box->SetSelection(static_cast<int32_t>(start + text::Utf8Length(replacement)), 0);
}

void SchemaItemCtrlHelper::SetSelectedText(int32_t start, int32_t length) {
    if (ui::Field* box = GetControlInFocus()) box->SetSelection(start, length);
}

// The other boxes keep their start and lose only the length, so the caret lands where the
// selection began.
void SchemaItemCtrlHelper::ShowSelectedText(std::string_view propertyName, bool force) {
    if (!force && inFindMethod_) return;
    for (const auto& [name, field] : boxes_) {
        if (name == propertyName) continue;
        field->SetSelection(field->SelectionStart(), 0);
    }
}

}  // namespace bv::wizard::mapping
