// Menus: a menu is a caption and its items; an item is a caption, an enabled flag and a
// click event. A library builds its context menus once and asks a UiHost to pop one up;
// what the user picks comes back as the item's OnClick. Without a screen nothing is picked:
// the commands stay plain methods of their owner, and Click() raises an item as a pick would.
#pragma once

#include <string>
#include <vector>

#include "platform/com/events.h"
#include "platform/com/object.h"
#include "platform/com/ptr.h"

namespace bv::ui {

using com::Ptr;

class MenuItem;

class MenuItemEvents {
public:
    virtual ~MenuItemEvents() = default;
    virtual void OnClick(MenuItem& /*item*/) {}
};

class MenuItem : public com::Object {
public:
    explicit MenuItem(std::string caption) : caption_(std::move(caption)) {}
    const std::string& Caption() const noexcept { return caption_; }
    void SetCaption(std::string c) { caption_ = std::move(c); }
    bool Enabled() const noexcept { return enabled_; }
    void SetEnabled(bool e) noexcept { enabled_ = e; }
    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool v) noexcept { visible_ = v; }
    // What a pick of the item does: raises OnClick, unless the item is disabled.
    void Click();

    com::EventSource<MenuItemEvents> Events;

private:
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
};

class Menu : public com::Object {
public:
    explicit Menu(std::string caption) : caption_(std::move(caption)) {}
    const std::string& Caption() const noexcept { return caption_; }
    // Appends an item and answers it.
    Ptr<MenuItem> AddItem(std::string caption);
    const std::vector<Ptr<MenuItem>>& Items() const noexcept { return items_; }
    // The first item of that caption (exact), or null.
    MenuItem* Find(const std::string& caption) const;

private:
    std::string caption_;
    std::vector<Ptr<MenuItem>> items_;
};

// Flags of UiHost::PopupMenu (those of VB's PopupMenu).
inline constexpr int kPopupLeftButton = 0;
inline constexpr int kPopupRightButton = 2;

}  // namespace bv::ui
