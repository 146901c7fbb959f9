#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "parser/xsd/model_stages.h"
#include "parser/xsd/schema_logging.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"

namespace bv::parser {

// An unstable quicksort whose exchanges are fixed, so that classes of equal name always
// come out in the same order: pivot is the last item of the range, the larger part is
// pushed on a 32-deep stack and the smaller one sorted first.
void QuickSortByName(std::vector<com::Ptr<schema::IDefClass>>& items) {
    const int64_t n = static_cast<int64_t>(items.size());
    if (n < 2) return;
    std::vector<std::string> keys;  // the names, kept beside the items and exchanged with them
    keys.reserve(items.size());
    for (const auto& c : items) keys.push_back(c->Name().str());
    auto key = [&](int64_t pos) -> const std::string& { return keys[static_cast<std::size_t>(pos - 1)]; };
    auto exchange = [&](int64_t a, int64_t b) {
        if (a == b) return;
        std::swap(items[static_cast<std::size_t>(a - 1)], items[static_cast<std::size_t>(b - 1)]);
        std::swap(keys[static_cast<std::size_t>(a - 1)], keys[static_cast<std::size_t>(b - 1)]);
    };

    constexpr int kDepth = 32;
    std::array<std::pair<int64_t, int64_t>, kDepth> stack{};
    int sp = 0;  // entry 0 is the whole range, never popped for sorting
    stack[0] = {1, n};
    int64_t L = 1, R = n;
    for (;;) {
        if (R <= L) {
            if (sp == 0) return;
            std::tie(L, R) = stack[static_cast<std::size_t>(sp)];
            --sp;
            continue;
        }
        const std::string pivot = key(R);
        int64_t i = L - 1, j = R;
        do {
            do ++i; while (key(i) < pivot);
            do --j; while (!(key(j) <= pivot || j == L));
            exchange(i, j);
        } while (!(j <= i));
        exchange(i, j);  // undo the last exchange
        exchange(i, R);
        std::pair<int64_t, int64_t> pushed;
        if (i - L <= R - i) {
            pushed = {i + 1, R};
            R = i - 1;
        } else {
            pushed = {L, i - 1};
            L = i + 1;
        }
        if (++sp >= kDepth) throw com::ComError(com::E_FAIL, "SortClasses", "Subscript out of range");
        stack[static_cast<std::size_t>(sp)] = pushed;
    }
}

namespace {

// When no two classes share a name the order the quicksort gives is the order of the names
// alone, and any sort gives it; the quicksort's own cost is quadratic on names already in
// order. True when it sorted `items` (no name repeats), false when it left them as they are.
bool SortDistinctNames(std::vector<com::Ptr<schema::IDefClass>>& items) {
    std::vector<std::string> keys;
    keys.reserve(items.size());
    for (const auto& c : items) keys.push_back(c->Name().str());
    std::vector<std::size_t> order(items.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    for (std::size_t k = 1; k < order.size(); ++k)
        if (keys[order[k - 1]] == keys[order[k]]) return false;
    std::vector<com::Ptr<schema::IDefClass>> sorted;
    sorted.reserve(items.size());
    for (const std::size_t k : order) sorted.push_back(items[k]);
    items.swap(sorted);
    return true;
}

}  // namespace

void SortClasses(const com::Ptr<schema::IDefClassCol>& classes) {
    SchemaLogging::StartPercentageStage("Sorting Classes", 100);
    std::vector<com::Ptr<schema::IDefClass>> work(classes->Items().begin(), classes->Items().end());
    SchemaLogging::SetPercentagePosition(20);
    // Classes of one name keep the order the quicksort's fixed exchanges give them.
    if (!SortDistinctNames(work)) QuickSortByName(work);
    SchemaLogging::SetPercentagePosition(60);
    // Emptied from the end: the same empty collection, without moving every entry up.
    while (classes->Count() > 0) classes->Remove(classes->Count());
    SchemaLogging::SetPercentagePosition(80);
    for (const auto& c : work) classes->AddItem(c);
    SchemaLogging::SetPercentagePosition(100);
}

}  // namespace bv::parser
