// What every declaration and reference of the tree carries beside its own members: the
// attributes and extension elements found on it in the file and a property map for
// callers. Each is made on its first read and the same object is answered afterwards.
#pragma once

#include <functional>
#include <vector>

#include "parser/xdr/property_map.h"
#include "parser/xdr/xdr_user_attribute_col.h"
#include "parser/xdr/xdr_user_element_col.h"

namespace bv::xdr {

class XdrExtensions {
public:
    Ptr<XdrUserAttributeCol> UserAttributes() const { return Lazy(userAttributes_); }
    Ptr<XdrUserElementCol> UserElements() const { return Lazy(userElements_); }
    Ptr<PropertyMap> Properties() const { return Lazy(properties_); }

protected:
    void TraceExtensions(const std::function<void(const com::Object*)>& visit) const {
        if (userAttributes_) visit(userAttributes_.get());
        if (userElements_) visit(userElements_.get());
        if (properties_) visit(properties_.get());
    }
    void DropExtensions(std::vector<Ptr<com::Object>>& sink) {
        if (userAttributes_) sink.emplace_back(std::move(userAttributes_));
        if (userElements_) sink.emplace_back(std::move(userElements_));
        if (properties_) sink.emplace_back(std::move(properties_));
    }
    template <class T>
    static Ptr<T> Lazy(Ptr<T>& p) {
        if (!p) p = com::MakePtr<T>();
        return p;
    }

private:
    mutable Ptr<XdrUserAttributeCol> userAttributes_;
    mutable Ptr<XdrUserElementCol> userElements_;
    mutable Ptr<PropertyMap> properties_;
};

}  // namespace bv::xdr
