// What the pages build their controls' events from: field models raise a text box's
// Change, an option button's Click (on becoming selected) and a check box's Click, also
// when the logic itself sets them, as the controls do; an option group keeps one of its
// buttons selected at most. Tooltips are a bold title over their text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/field_model.h"
#include "wizard/app/core/wizard_context.h"

namespace bv::wizard {

// A text box's Change: `f` runs after every change of the text.
void OnTextChange(ui::Field& field, std::function<void()> f);
// An option button's Click: `f` runs when the button becomes selected.
void OnSelected(ui::Field& field, std::function<void()> f);
// A check box's Click: `f` runs when its checked state changes.
void OnCheckedChange(ui::Field& field, std::function<void()> f);

// Option buttons of one frame: selecting one clears the others. Nothing is selected at
// first. Build the group before the buttons' own handlers, so that they see it settled.
class OptionGroup {
public:
    explicit OptionGroup(std::vector<ui::Field*> buttons);
    // -1 selects none.
    void Select(int index);
    int Selected() const;

private:
    std::vector<ui::Field*> buttons_;
};

struct Tooltip {
    std::string title, text;
};
// The tooltip as rich text: the bold title over the escaped text, CR LF as line breaks;
// "&&" shows as "&".
std::string TooltipHtml(const Tooltip& tip);

// The common Open dialog of the program's UiHost, raising on cancel as the pages set it
// up: true with the chosen name in `fileName`; false (and `fileName` kept) on Cancel.
bool BrowseForFile(const std::string& title, const std::string& filter, const std::string& defaultExt, int flags,
                   std::string& fileName);

// Shows the wait cursor for its lifetime.
class WaitCursor {
public:
    explicit WaitCursor(WizardContext& ctx) : ctx_(ctx) { ctx_.SetWaitCursor(true); }
    ~WaitCursor() { ctx_.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    WizardContext& ctx_;
};

}  // namespace bv::wizard
