// The part the model's collections and the XDR tree's collections share: counted members in
// order, their enumerator, and the tracing the cycle collector needs. Each collection adds
// its own index, key and error rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/com/model_node.h"

namespace bv::com {

template <class Self, class Item>
class NodeList : public DispatchImpl<Self>, public ModelNode {
public:
    NodeList() : ModelNode(this) {}

    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }

    Ptr<Enumerator> NewEnum() override {
        return Ptr<Enumerator>(new IndexEnumerator(
            Ptr<Object>(this), [this] { return items_.size(); },
            [this](std::size_t i) { return Variant(Ptr<Object>(items_[i])); }));
    }

    // The members in order, for the library's own code.
    const std::vector<Ptr<Item>>& Items() const noexcept { return items_; }

    void TraceRefs(const std::function<void(const Object*)>& visit) const override {
        for (const auto& p : items_) visit(p.get());
    }
    void DropRefs(std::vector<Ptr<Object>>& sink) override {
        for (auto& p : items_) sink.emplace_back(std::move(p));
        items_.clear();
    }

protected:
    std::vector<Ptr<Item>> items_;
};

}  // namespace bv::com
