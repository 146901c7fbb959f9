// Field models: the state of one control of a page or dialog (text, choice, checked,
// enabled, visible, focus, selection) without a toolkit. The logic sets and reads them;
// a view binds a widget to one and follows its changes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bv::ui {

// What a text may become; false refuses the change.
using FieldValidator = std::function<bool(const std::string&)>;
// Decimal digits only (the digits-only text box); "" is allowed.
bool DigitsOnly(const std::string& text);

class Field {
public:
    using Observer = std::function<void(const Field&)>;

    const std::string& Text() const noexcept { return text_; }
    // False (and nothing changes) when the validator refuses the text.
    bool SetText(std::string text);
    void SetValidator(FieldValidator v) { validator_ = std::move(v); }

    const std::vector<std::string>& Choices() const noexcept { return choices_; }
    void SetChoices(std::vector<std::string> choices);
    // -1 for none.
    int32_t Choice() const noexcept { return choice_; }
    void SetChoice(int32_t index);

    bool Checked() const noexcept { return checked_; }
    void SetChecked(bool on) { Change(checked_, on); }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool on) { Change(enabled_, on); }
    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool on) { Change(visible_, on); }
    // A read-only text box shows its text but takes no typing.
    bool ReadOnly() const noexcept { return readOnly_; }
    void SetReadOnly(bool on) { Change(readOnly_, on); }

    // Asks the view to give the control the focus; counts the requests.
    void RequestFocus();
    int FocusRequests() const noexcept { return focusRequests_; }

    // The selection, in code points of the text.
    int32_t SelectionStart() const noexcept { return selStart_; }
    int32_t SelectionLength() const noexcept { return selLength_; }
    void SetSelection(int32_t start, int32_t length);

    // Observers hear every change; the id removes one.
    int Observe(Observer o);
    void Unobserve(int id) { observers_.erase(id); }

private:
    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        Notify();
    }
    void Notify();

    std::string text_;
    FieldValidator validator_;
    std::vector<std::string> choices_;
    int32_t choice_ = -1;
    bool checked_ = false, enabled_ = true, visible_ = true, readOnly_ = false;
    int focusRequests_ = 0;
    int32_t selStart_ = 0, selLength_ = 0;
    std::map<int, Observer> observers_;
    int nextId_ = 1;
};

}  // namespace bv::ui
