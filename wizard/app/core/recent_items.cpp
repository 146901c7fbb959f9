/*
 * Keeps the recent list in memory and mirrors it to the settings. Loading replaces the memory copy
 * from the store, and adding works on that copy before writing it back, so LoadRecentItems has to
 * run first or the older entries are not taken over.
 */
#include "wizard/app/core/recent_items.h"

#include <algorithm>

#include "wizard/app/core/settings.h"

namespace bv::wizard {
namespace {
constexpr size_t kOldItemsKept = 10;
}

void CRecentItems::LoadRecentItems() {
    items_.clear();
    // A count of 0 or below leaves the list empty.
    const int32_t n = GetIntSetting(kRecentSection, kRecentCount, 0);
    for (int32_t i = 1; i <= n; ++i)
        items_.push_back(GetSetting(kRecentSection, kRecentProject + std::to_string(i)));
}

void CRecentItems::AddRecentItem(const std::string& name) {
    std::vector<std::string> items{name};
    const size_t old = std::min(items_.size(), kOldItemsKept);
    for (size_t i = 0; i < old; ++i)
        if (items_[i] != name) items.push_back(items_[i]);
    items_ = std::move(items);
    // Limits what is written, not items_; a negative MaxItems writes a count of 0.
    const int32_t n = std::max<int32_t>(0, std::min(static_cast<int32_t>(items_.size()), MaxItems));
    for (int32_t i = 1; i <= n; ++i)
        SaveSetting(kRecentSection, kRecentProject + std::to_string(i), items_[static_cast<size_t>(i - 1)]);
    SaveIntSetting(kRecentSection, kRecentCount, n);
}

}  // namespace bv::wizard
