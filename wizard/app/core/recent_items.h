// CRecentItems: the recent-projects list, most recent first, kept in the settings'
// "Recent" section as "Projects" (the count) and "Project1" .. "Project<n>".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bv::wizard {

class CRecentItems {
public:
    // The most items written back.
    int32_t MaxItems = 50;
    const std::vector<std::string>& RecentItems() const noexcept { return items_; }

    // Reads the list anew; a missing item reads as "" and is kept.
    void LoadRecentItems();
    // Puts `name` first (an equal older item, compared with case, goes), keeps at most ten
    // older items whatever MaxItems says, and writes the list. Keys above the new count
    // are left as they are.
    void AddRecentItem(const std::string& name);

private:
    std::vector<std::string> items_;
};

}  // namespace bv::wizard
