// PropertyMap (name -> any value, objects included) and PropertyStringCol (name -> text,
// with a dirty flag), with their entries PropertyEntry and PropertyString. Names compare
// with letter case; entries enumerate in name order (the helper library's BVCollection
// keeps them so). Creatable as "BVScriptLib5.PropertyMap" and
// "BVScriptLib5.PropertyStringCol".
#pragma once

#include <cstdint>
#include <string>

#include "helpers/bv_collection.h"
#include "platform/com/dispatch_impl.h"

namespace bv::script {

// Number of the error a missing name raises from Item.
inline constexpr com::HRESULT kItemNotFound = 21004;

class PropertyEntry : public com::DispatchImpl<PropertyEntry> {
public:
    static const com::DispatchTable<PropertyEntry>& Table();
    explicit PropertyEntry(std::string name = {}) : name_(std::move(name)) {}
    const std::string& PropertyName() const noexcept { return name_; }
    const com::Variant& PropertyValue() const noexcept { return value_; }
    // An object is held as the object; anything else as a plain value.
    void SetPropertyValue(const com::Variant& v) { value_ = v; }

private:
    std::string name_;
    com::Variant value_;
};

class PropertyString : public com::DispatchImpl<PropertyString> {
public:
    static const com::DispatchTable<PropertyString>& Table();
    explicit PropertyString(std::string name = {}) : name_(std::move(name)) {}
    const std::string& PropertyName() const noexcept { return name_; }
    const std::string& PropertyValue() const noexcept { return value_; }
    void SetPropertyValue(const std::string& v) { value_ = v; }

private:
    std::string name_;
    std::string value_;
};

class PropertyMap : public com::DispatchImpl<PropertyMap> {
public:
    static const com::DispatchTable<PropertyMap>& Table();
    PropertyMap();

    bool Exists(const std::string& sKey) const;
    // Replaces the value of an entry of that name, or adds one; returns the entry.
    com::Ptr<PropertyEntry> Add(const std::string& Key, const com::Variant& PropertyValue);
    // The value; a missing name adds `defaultVal` when given, else fails with 21004.
    com::Variant Item(const std::string& sKey, const com::Variant& defaultVal = com::Variant::Missing());
    void Clear();
    int32_t Count() const noexcept { return entries_->Count(); }
    void Remove(const std::string& sKey);
    // The PropertyEntry objects in name order.
    com::Ptr<com::Enumerator> NewEnum() override { return entries_->NewEnum(); }
    // C++ callers: the entry at a 0-based position in name order.
    com::Ptr<PropertyEntry> EntryAt(std::size_t i) const;

private:
    com::Ptr<PropertyEntry> Find(const std::string& key) const;
    com::Ptr<helpers::BVCollection> entries_;
};

class PropertyStringCol : public com::DispatchImpl<PropertyStringCol> {
public:
    static const com::DispatchTable<PropertyStringCol>& Table();
    PropertyStringCol();

    bool IsDirty() const noexcept { return dirty_; }
    void ClearDirty() noexcept { dirty_ = false; }
    void Clear();
    bool Exists(const std::string& sKey) const;
    com::Ptr<PropertyString> Add(const std::string& Key, const std::string& PropertyValue);
    std::string Item(const std::string& sKey, const com::Variant& defaultVal = com::Variant::Missing());
    int32_t Count() const noexcept { return entries_->Count(); }
    void Remove(const std::string& sKey);
    com::Ptr<com::Enumerator> NewEnum() override { return entries_->NewEnum(); }

private:
    com::Ptr<PropertyString> Find(const std::string& key) const;
    com::Ptr<helpers::BVCollection> entries_;
    bool dirty_ = false;
};

}  // namespace bv::script
