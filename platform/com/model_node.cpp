#include "platform/com/model_node.h"

#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace bv::com {

namespace detail {
// The objects created on one thread. The mutex only guards the set: an object may be
// released on another thread than the one that made it.
struct NodeRegistry {
    std::mutex mutex;
    std::unordered_set<ModelNode*> nodes;
};
}  // namespace detail

namespace {

std::size_t Collect(detail::NodeRegistry& registry);

thread_local bool t_collecting = false;
// Set once the thread's registry is gone (objects destroyed late in the thread's exit).
thread_local bool t_exited = false;

// A thread's registry; what is left in cycles when the thread ends is collected then.
struct ThreadRegistry {
    std::shared_ptr<detail::NodeRegistry> registry = std::make_shared<detail::NodeRegistry>();
    ~ThreadRegistry() {
        Collect(*registry);
        t_exited = true;
    }
};

std::shared_ptr<detail::NodeRegistry> ThisThread() {
    if (t_exited) {
        // Objects made this late are only counted, never collected.
        static const auto late = std::make_shared<detail::NodeRegistry>();
        return late;
    }
    thread_local ThreadRegistry r;
    return r.registry;
}

}  // namespace

ModelNode::ModelNode(const Object* self) : self_(self), registry_(ThisThread()) {
    std::lock_guard lock(registry_->mutex);
    registry_->nodes.insert(this);
}

ModelNode::~ModelNode() {
    std::lock_guard lock(registry_->mutex);
    registry_->nodes.erase(this);
}

namespace {

struct NodeInfo {
    ModelNode* node;
    long external;  // holders outside the model
    bool live;
};

std::size_t Collect(detail::NodeRegistry& registry) {
    if (t_collecting) return 0;
    t_collecting = true;

    std::vector<ModelNode*> nodes;
    {
        std::lock_guard lock(registry.mutex);
        nodes.assign(registry.nodes.begin(), registry.nodes.end());
    }

    // An object with no count is being built or being destroyed: it is left alone, and
    // what it holds counts as held from outside.
    std::unordered_map<const Object*, NodeInfo> info;
    info.reserve(nodes.size());
    for (ModelNode* n : nodes) {
        const Object* o = n->Self();
        long refs = o->RefCount();
        if (refs > 0) info.emplace(o, NodeInfo{n, refs, false});
    }
    for (auto& [o, i] : info) {
        i.node->TraceRefs([&](const Object* child) {
            auto it = info.find(child);
            if (it != info.end()) --it->second.external;
        });
    }
    std::vector<NodeInfo*> stack;
    for (auto& [o, i] : info) {
        if (i.external > 0) {
            i.live = true;
            stack.push_back(&i);
        }
    }
    while (!stack.empty()) {
        NodeInfo* i = stack.back();
        stack.pop_back();
        i->node->TraceRefs([&](const Object* child) {
            auto it = info.find(child);
            if (it != info.end() && !it->second.live) {
                it->second.live = true;
                stack.push_back(&it->second);
            }
        });
    }

    // Hold every garbage object while the references between them are dropped, so that
    // none is destroyed half way; then let go of all of them at once.
    std::vector<Ptr<Object>> held;
    std::vector<ModelNode*> garbage;
    for (auto& [o, i] : info) {
        if (!i.live) {
            held.emplace_back(const_cast<Object*>(o));
            garbage.push_back(i.node);
        }
    }
    std::vector<Ptr<Object>> sink;
    for (ModelNode* n : garbage) n->DropRefs(sink);
    std::size_t freed = garbage.size();
    info.clear();
    sink.clear();
    held.clear();

    t_collecting = false;
    return freed;
}

}  // namespace

std::size_t CollectModelCycles() { return t_exited ? 0 : Collect(*ThisThread()); }

std::size_t LiveModelObjectCount() {
    auto& r = *ThisThread();
    std::lock_guard lock(r.mutex);
    return r.nodes.size();
}

}  // namespace bv::com
