/*
 * Raises item clicks and keeps items in the order added, so Find gives the earliest match.
 */
#include "platform/ui/menu.h"

namespace bv::ui {

void MenuItem::Click() {
    if (!enabled_) return;
    // Keeps the item alive should a handler release its last other reference.
    Ptr<MenuItem> hold(this);
    Events.Raise([&](MenuItemEvents& s) { s.OnClick(*this); });
}

Ptr<MenuItem> Menu::AddItem(std::string caption) {
    items_.push_back(com::MakePtr<MenuItem>(std::move(caption)));
    return items_.back();
}

MenuItem* Menu::Find(const std::string& caption) const {
    for (const auto& i : items_)
        if (i->Caption() == caption) return i.get();
    return nullptr;
}

}  // namespace bv::ui
