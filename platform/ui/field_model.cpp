/*
 * Updates the state of a field and tells its observers. Values are stored before Notify runs the
 * observers, synchronously and in order of id, so they read the new state. Changes through Change
 * or SetSelection stay silent when nothing differs, while SetChoices and RequestFocus notify on
 * every call.
 */
#include "platform/ui/field_model.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace bv::ui {

bool DigitsOnly(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool Field::SetText(std::string text) {
    if (validator_ && !validator_(text)) return false;
    Change(text_, std::move(text));
    return true;
}

void Field::SetChoices(std::vector<std::string> choices) {
    choices_ = std::move(choices);
    // The choice is kept by index, not by string, so an index still in range may now select a
    // different entry.
    if (choice_ >= static_cast<int32_t>(choices_.size())) choice_ = -1;
    Notify();
}

void Field::SetChoice(int32_t index) {
    if (index < -1 || index >= static_cast<int32_t>(choices_.size())) index = -1;
    Change(choice_, index);
}

void Field::RequestFocus() {
    ++focusRequests_;
    Notify();
}

void Field::SetSelection(int32_t start, int32_t length) {
    const int32_t size = static_cast<int32_t>(text::Utf8Length(text_));
    start = std::clamp(start, 0, size);
    // start is clamped first so that size - start cannot be negative. With five characters, start
    // 9 and length 3 become 5 and 0.
    length = std::clamp(length, 0, size - start);
    if (start == selStart_ && length == selLength_) return;
    selStart_ = start, selLength_ = length;
    Notify();
}

int Field::Observe(Observer o) {
    observers_[nextId_] = std::move(o);
    return nextId_++;
}

void Field::Notify() {
    // A copy: an observer may remove itself.
    auto observers = observers_;
    for (auto& [id, o] : observers) o(*this);
}

}  // namespace bv::ui
