// XSDSchemaItemWrapper ties a model class the XSD reader creates to the schema item it is
// filled from, with the reader's bookkeeping for it; XSDSchemaItemWrapperCol is an ordered
// list of wrappers that also creates a wrapper together with its new class. A wrapper may
// stand in several lists at once (all classes, substitution heads, base classes).
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/com/object.h"
#include "platform/com/ptr.h"
#include "platform/xsd/schema_items.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

class XSDSchemaItemWrapperCol;

class XSDSchemaItemWrapper : public com::Object {
public:
    XSDSchemaItemWrapper();
    ~XSDSchemaItemWrapper() override;

    // Renames the class. The lists find classes through an index of their names, so a
    // wrapped class is renamed here, never by setting its Name directly: every list that
    // holds the wrapper then finds it under the new name.
    void Rename(const std::string& newName);

    const std::string& ShortName() const { return shortName_; }
    void SetShortName(std::string v) { shortName_ = std::move(v); }
    bool HoldsBaseClassTypeData() const { return holdsBaseClassTypeData_; }
    void SetHoldsBaseClassTypeData(bool v) { holdsBaseClassTypeData_ = v; }
    // Created with the wrapper; no stage of the reader fills it.
    const com::Ptr<XSDSchemaItemWrapperCol>& ReferencedBy() const { return referencedBy_; }
    bool RemoveIfUnused() const { return removeIfUnused_; }
    void SetRemoveIfUnused(bool v) { removeIfUnused_ = v; }
    const com::Ptr<schema::IDefClass>& ClassDef() const { return classDef_; }
    void SetClassDef(com::Ptr<schema::IDefClass> v) { classDef_ = std::move(v); }
    // The item the class is filled from in pass 2.
    const com::Ptr<xsd::SchemaItem>& SchemaItem() const { return schemaItem_; }
    void SetSchemaItem(com::Ptr<xsd::SchemaItem> v) { schemaItem_ = std::move(v); }
    bool Processed() const { return processed_; }
    void SetProcessed(bool v) { processed_ = v; }

private:
    std::string shortName_;
    bool holdsBaseClassTypeData_ = false;
    com::Ptr<XSDSchemaItemWrapperCol> referencedBy_;
    bool removeIfUnused_ = false;
    com::Ptr<schema::IDefClass> classDef_;
    com::Ptr<xsd::SchemaItem> schemaItem_;
    bool processed_ = false;
    std::vector<XSDSchemaItemWrapperCol*> holders_;  // the lists that hold this wrapper
    friend class XSDSchemaItemWrapperCol;
};

class XSDSchemaItemWrapperCol : public com::Object {
public:
    using WrapperPtr = com::Ptr<XSDSchemaItemWrapper>;

    XSDSchemaItemWrapperCol() = default;
    ~XSDSchemaItemWrapperCol() override;
    XSDSchemaItemWrapperCol(const XSDSchemaItemWrapperCol&) = delete;
    XSDSchemaItemWrapperCol& operator=(const XSDSchemaItemWrapperCol&) = delete;

    // A new class named Name (also its LongName), ElementName ShortName, in Namespace,
    // and its wrapper, appended. The name is not tested: callers ask DoesClassExist first.
    WrapperPtr Add(const std::string& Name, const std::string& ShortName,
                   const com::Ptr<schema::INamespace>& Namespace, bool HoldsBaseClassTypeData);
    // A class with exactly this Name in the namespace of exactly this URI.
    bool DoesClassExist(const std::string& Name, const std::string& SchemaNamespace) const;
    void AddItem(const WrapperPtr& wrapper);
    // The first match; error 1 "Failed to find the item " + URI + ":" + name when none.
    WrapperPtr FindByClassName(const std::string& Name, const std::string& SchemaNamespace) const;
    void RemoveByClassName(const std::string& Name, const std::string& SchemaNamespace);
    // Positions count from 1; outside 1..Count "Subscript out of range" (9).
    WrapperPtr Item(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    void Remove(int32_t Index);

    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    friend class XSDSchemaItemWrapper;
    struct Entry {
        uint64_t seq;  // order of insertion, which is list order
        XSDSchemaItemWrapper* wrapper;
    };
    static std::string Key(const std::string& Name, const std::string& SchemaNamespace);
    static std::string KeyOf(const XSDSchemaItemWrapper& w);
    // The first wrapper, in list order, whose class has this name and namespace; null when none.
    XSDSchemaItemWrapper* Find(const std::string& Name, const std::string& SchemaNamespace) const;
    void Append(const WrapperPtr& wrapper);
    void Erase(std::size_t position);
    // Moves the entries of `w` from the bucket of `from` to that of `to`.
    void Reindex(XSDSchemaItemWrapper* w, const std::string& from, const std::string& to);
    [[noreturn]] static void ThrowNotFound(const std::string& Name, const std::string& SchemaNamespace);
    std::size_t CheckedIndex(int32_t Index) const;

    std::vector<WrapperPtr> items_;
    std::vector<uint64_t> seqs_;  // beside items_
    uint64_t nextSeq_ = 0;
    // Name and namespace URI -> the wrappers under that key. Lookups cost the same however
    // many classes a schema has.
    std::unordered_map<std::string, std::vector<Entry>> index_;
    std::unordered_map<const XSDSchemaItemWrapper*, int> positions_;  // how often each wrapper stands here
};

}  // namespace bv::parser
