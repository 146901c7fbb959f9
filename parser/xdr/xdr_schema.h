// XdrSchema: an XDR schema read into a tree of objects. ParseSchema loads the file and
// fills the tree (xdr_loader.cpp); callers only read it. The only class of the library
// that callers create ("BVXDRSchemaLib5.XdrSchema").
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>

#include "parser/xdr/xdr_attribute_type_col.h"
#include "parser/xdr/xdr_description.h"
#include "parser/xdr/xdr_element_type_col.h"
#include "parser/xdr/xdr_extensions.h"

namespace bv::xdr {

class XdrSchema final : public com::DispatchImpl<XdrSchema>, public com::ModelNode, public XdrExtensions {
public:
    static constexpr const char* kClassName = "XdrSchema";
    static const com::DispatchTable<XdrSchema>& Table();

    XdrSchema() : com::ModelNode(this) {}
    // Lets go of the tree, then frees what only its own cycles (recursive element types)
    // keep alive.
    ~XdrSchema() override;

    Ptr<XdrDescription> Description() const { return Lazy(description_); }
    std::string SchemaName() const { return schemaName_; }
    // Reads the file into this object (adding to what an earlier call read). With
    // AllowUserElements false an element the loader does not know fails the read (601);
    // with it true it is kept in the UserElements of its owner.
    void ParseSchema(const std::string& Filename, bool AllowUserElements = false);
    Ptr<XdrAttributeTypeCol> AttributeTypes() const { return Lazy(attributeTypes_); }
    Ptr<XdrElementTypeCol> ElementTypes() const { return Lazy(elementTypes_); }
    // The next two-letter suffix of the counter (the counter moves on). The sequence rounds
    // counter / 26 half to even, so it repeats itself (39 and 65 both give "CN"); a pair this
    // object gave out before gets the decimal counter appended ("CN65").
    std::string NextUniqueID();

    // Library-internal.
    void SetSchemaName(std::string v) { schemaName_ = std::move(v); }
    // For an owner that gave the tree to no one: drops the links of every reference to its
    // declaration, the only cycles of the tree, so that the tree goes with its counts and
    // the destructor need not look for cycles among all the thread's model objects.
    void Dismantle();
    bool AllowUserElements() const noexcept { return allowUserElements_; }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

private:
    void ParseSchemaLateBound(const std::string& Filename, const Variant& AllowUserElements);

    mutable Ptr<XdrDescription> description_;
    mutable Ptr<XdrAttributeTypeCol> attributeTypes_;
    mutable Ptr<XdrElementTypeCol> elementTypes_;
    std::string schemaName_;
    bool allowUserElements_ = false;
    int64_t counter_ = 0;
    bool dismantled_ = false;
    std::unordered_set<std::string> givenIds_;
};

// Registers "BVXDRSchemaLib5.XdrSchema.1" (reached as "BVXDRSchemaLib5.XdrSchema" too).
void RegisterXdrSchemaClasses();

}  // namespace bv::xdr
