#include "wizard/app/core/pages/page_controls.h"

#include <memory>

#include "platform/com/com_error.h"
#include "platform/ui/ui_host.h"

namespace bv::wizard {

void OnTextChange(ui::Field& field, std::function<void()> f) {
    // The field copies its observers when it notifies: the last value is shared.
    field.Observe([last = std::make_shared<std::string>(field.Text()), f = std::move(f)](const ui::Field& fl) {
        if (fl.Text() == *last) return;
        *last = fl.Text();
        f();
    });
}

void OnSelected(ui::Field& field, std::function<void()> f) {
    field.Observe([last = std::make_shared<bool>(field.Checked()), f = std::move(f)](const ui::Field& fl) {
        if (fl.Checked() == *last) return;
        *last = fl.Checked();
        if (*last) f();
    });
}

void OnCheckedChange(ui::Field& field, std::function<void()> f) {
    field.Observe([last = std::make_shared<bool>(field.Checked()), f = std::move(f)](const ui::Field& fl) {
        if (fl.Checked() == *last) return;
        *last = fl.Checked();
        f();
    });
}

OptionGroup::OptionGroup(std::vector<ui::Field*> buttons) : buttons_(std::move(buttons)) {
    for (ui::Field* b : buttons_) {
        b->SetChecked(false);
        OnSelected(*b, [this, b] {
            for (ui::Field* other : buttons_)
                if (other != b) other->SetChecked(false);
        });
    }
}

void OptionGroup::Select(int index) {
    if (index < 0 || index >= static_cast<int>(buttons_.size())) {
        for (ui::Field* b : buttons_) b->SetChecked(false);
        return;
    }
    buttons_[static_cast<size_t>(index)]->SetChecked(true);
}

int OptionGroup::Selected() const {
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->Checked()) return static_cast<int>(i);
    return -1;
}

namespace {

std::string Escaped(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&' && i + 1 < text.size() && text[i + 1] == '&') {
            out += "&amp;";
            ++i;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += "<br>";
            ++i;
        } else if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

std::string TooltipHtml(const Tooltip& tip) {
    return "<b>" + Escaped(tip.title) + "</b><br>" + Escaped(tip.text);
}

bool BrowseForFile(const std::string& title, const std::string& filter, const std::string& defaultExt, int flags,
                   std::string& fileName) {
    com::Ptr<ui::FileDialog> dialog = ui::CurrentUiHost().CreateFileDialog();
    dialog->SetCancelError(true);
    dialog->SetDefaultExt(defaultExt);
    dialog->SetDialogTitle(title);
    dialog->SetFileName(fileName);
    dialog->SetFilter(filter);
    dialog->SetFlags(flags);
    try {
        dialog->ShowOpen();
    } catch (const com::ComError& e) {
        if (e.number() == ui::kErrorDialogCancel) return false;
        throw;
    }
    fileName = dialog->FileName();
    return true;
}

}  // namespace bv::wizard
