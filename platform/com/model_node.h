// Cycle collection for object models (the schema model, the XDR schema tree). Model objects
// refer to each other with counted references, and models have cycles (base and derived
// classes, an attribute that refers to its own class, an enumeration's Scope, an XDR element
// type that contains itself), which a reference count alone never frees.
// Every model object registers itself with the registry of its thread; a collection finds
// the objects that only model references keep alive (no holder outside the model reaches
// them) and drops their references, so that the counts take them down. Anything a caller
// still holds, and everything reachable from it, stays alive and unchanged. A model is used
// on the thread that made it (the objects are apartment-threaded); a collection looks only
// at the objects of the calling thread.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/ptr.h"

namespace bv::com {

namespace detail {
struct NodeRegistry;
}

class ModelNode {
public:
    ModelNode(const ModelNode&) = delete;
    ModelNode& operator=(const ModelNode&) = delete;

    // Calls `visit` once per counted reference this object holds to another object.
    virtual void TraceRefs(const std::function<void(const Object*)>& visit) const = 0;
    // Moves every counted reference this object holds into `sink` (the collector frees it).
    virtual void DropRefs(std::vector<Ptr<Object>>& sink) = 0;

    // The object this node is part of (its count says how many hold it).
    const Object* Self() const noexcept { return self_; }

protected:
    explicit ModelNode(const Object* self);
    virtual ~ModelNode();

private:
    const Object* self_;
    std::shared_ptr<detail::NodeRegistry> registry_;
};

// Frees the model objects of this thread that only cycles among model objects keep alive;
// answers how many were released. Runs when a Schema goes away and when the thread ends.
std::size_t CollectModelCycles();

// The number of model objects alive that were created on this thread (for diagnostics).
std::size_t LiveModelObjectCount();

}  // namespace bv::com
