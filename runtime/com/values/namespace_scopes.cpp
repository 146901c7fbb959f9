/*
 * Looks bindings up by a scan from the top of the stack while there are few, and through two hash
 * maps once there are more than kIndexAbove. Push and PopTo keep the maps in step with the live
 * bindings, which count_ alone marks off.
 */
#include "runtime/com/values/namespace_scopes.h"

namespace BvXmlComLib5 {

const std::string* NamespaceScopes::PrefixOf(std::string_view uri) const {
    if (indexed_) {
        auto it = byUri_.find(uri);
        return it == byUri_.end() ? nullptr : &bindings_[it->second]->prefix;
    }
    for (std::size_t i = count_; i-- > 0;) {
        if (bindings_[i]->uri == uri) return &bindings_[i]->prefix;
    }
    return nullptr;
}

const std::string* NamespaceScopes::UriOf(std::string_view prefix) const {
    if (indexed_) {
        auto it = byPrefix_.find(prefix);
        return it == byPrefix_.end() ? nullptr : &bindings_[it->second]->uri;
    }
    for (std::size_t i = count_; i-- > 0;) {
        if (bindings_[i]->prefix == prefix) return &bindings_[i]->uri;
    }
    return nullptr;
}

// The keys are views into the binding's strings; each Binding has its own heap block, so growth of
// bindings_ doesn't move them.
void NamespaceScopes::Index(std::size_t i) {
    byUri_.emplace(bindings_[i]->uri, i);
    byPrefix_.emplace(bindings_[i]->prefix, i);
}

const std::string& NamespaceScopes::Push(std::string_view prefix, std::string_view uri) {
    if (count_ == bindings_.size()) bindings_.push_back(std::make_unique<Binding>());
    Binding& b = *bindings_[count_];
    b.prefix.assign(prefix);
    b.uri.assign(uri);
    ++count_;
    if (indexed_) {
        Index(count_ - 1);
    } else if (count_ > kIndexAbove) {
        for (std::size_t i = 0; i < count_; ++i) Index(i);
        indexed_ = true;
    }
    return b.prefix;
}

void NamespaceScopes::PopTo(std::size_t count) {
    if (count >= count_) return;
    // Indexing starts at 9 bindings but ends at 4, so a depth swinging around the limit doesn't
    // rebuild the maps each time.
    if (indexed_ && count <= kIndexAbove / 2) {
        byUri_.clear();
        byPrefix_.clear();
        indexed_ = false;
    } else if (indexed_) {
        // Must happen before Push overwrites these slots, because the map keys point into them.
        for (std::size_t i = count; i < count_; ++i) {
            byUri_.erase(bindings_[i]->uri);
            byPrefix_.erase(bindings_[i]->prefix);
        }
    }
    count_ = count;
}

}  // namespace BvXmlComLib5
