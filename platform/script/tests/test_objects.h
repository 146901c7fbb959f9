// A small model-like object tree for the host-binding tests: a class with properties of
// every kind and a collection with a default member, as the schema model's are.
#pragma once

#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"

namespace bv::script::testing {

// Provides the host objects that scripts act on in the tests: an item with readable and writable
// properties, and a collection that owns items and counts them from 1. Each class describes itself
// in a static dispatch table that ties script-visible names to C++ methods, so a script call and a
// direct C++ call run the same code on the same fields. The default members chain: calling the
// collection with an index gives an item, and using that item as a value gives its name.
class Item : public com::DispatchImpl<Item> {
public:
    static const com::DispatchTable<Item>& Table() {
        static const com::DispatchTable<Item> t = com::DispatchTable<Item>("Item")
                                                      .Get("Name", &Item::Name)
                                                      .Put("Name", &Item::SetName)
                                                      .Get("Size", &Item::Size)
                                                      .Put("Size", &Item::SetSize)
                                                      .Get("Parent", &Item::Parent)
                                                      .PutRef("Parent", &Item::SetParent)
                                                      .Get("Value", &Item::Value)
                                                      .Put("Value", &Item::SetValue)
                                                      .Method("Describe", &Item::Describe, com::Defaults{com::Variant("-")})
                                                      .Method("Fail", &Item::Fail)
                                                      .Default("Name");
        return t;
    }
    explicit Item(std::string name = {}) : name_(std::move(name)) {}
    std::string Name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    int32_t Size() const { return size_; }
    void SetSize(int32_t s) { size_ = s; }
    com::Ptr<Item> Parent() const { return parent_; }
    void SetParent(const com::Ptr<Item>& p) { parent_ = p; }
    com::Variant Value() const { return value_; }
    void SetValue(const com::Variant& v) { value_ = v; }
    std::string Describe(const std::string& separator) const { return name_ + separator + std::to_string(size_); }
    // The caller picks the number, so a test can follow one error through the script and back by
    // number and text.
    void Fail(int32_t number) { throw com::ComError(number, "Item", "Item failed with " + std::to_string(number)); }

private:
    std::string name_;
    int32_t size_ = 0;
    // A counted reference: items that point to each other, or to themselves, stay alive until a
    // test clears the link.
    com::Ptr<Item> parent_;
    com::Variant value_;
};

class ItemCol : public com::DispatchImpl<ItemCol> {
public:
    static const com::DispatchTable<ItemCol>& Table() {
        static const com::DispatchTable<ItemCol> t = com::DispatchTable<ItemCol>("ItemCol")
                                                         .Get("Item", &ItemCol::ItemAt)
                                                         .Get("Count", &ItemCol::Count)
                                                         .Method("Add", &ItemCol::Add)
                                                         .Default("Item")
                                                         .Enum(&ItemCol::NewEnum);
        return t;
    }
    // From 1, as the model's collections count.
    com::Ptr<Item> ItemAt(int32_t i) const {
        // Must come before the cast below, where an index of 0 would become a huge unsigned
        // position.
        if (i < 1 || i > Count()) com::ThrowVbError(com::vb::SubscriptOutOfRange, "ItemCol");
        return items_[static_cast<size_t>(i - 1)];
    }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    com::Ptr<Item> Add(const std::string& name) {
        items_.push_back(com::MakePtr<Item>(name));
        // Returns the stored item itself, so the caller can go on to set its size or parent.
        return items_.back();
    }
    com::Ptr<com::Enumerator> NewEnum() override {
        com::VariantArray all;
        // Copies the pointers, not the items: an Add during a walk does not change that walk, but
        // a changed name does show in it.
        for (const auto& i : items_) all.emplace_back(i);
        return com::MakeArrayEnumerator(std::move(all));
    }

private:
    std::vector<com::Ptr<Item>> items_;
};

}  // namespace bv::script::testing
