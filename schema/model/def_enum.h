// CDefEnum: an enumeration (global, or local to the class in its Scope) and its values.
#pragma once

#include "platform/com/dispatch_impl.h"
#include "schema/model/interfaces.h"
#include "platform/com/model_node.h"
#include "schema/model/model_property.h"
#include "schema/model/namespace.h"

namespace bv::schema {

// A forward declaration suffices because the constructor, the destructor and the methods that use
// scope_ are defined in the .cpp, which includes the full class.
class CDefClass;

// Readers and templates reach it as an IDefEnum, while the ModelNode base lets its references be
// traced and dropped.
class CDefEnum final : public com::DispatchImpl<CDefEnum, IDefEnum>, public com::ModelNode {
public:
    static constexpr std::string_view kClassName = "DefEnum";

    CDefEnum();
    ~CDefEnum() override;

    NullableString Name() const override { return Name_; }
    // Counts the rename for the collections' name indexes.
    void SetName(NullableString v) override;
    BV_MODEL_PROPERTY(NullableString, MappedEnumName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumFullName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumFileName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumDir, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumColName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumColFullName, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumColDir, BV_EMPTY)
    BV_MODEL_PROPERTY(NullableString, MappedEnumColFileName, BV_EMPTY)

    Ptr<IDefClass> Scope() const override;
    // Only this side of the link changes: the enumeration is not added to the class's
    // LocalEnumerations.
    void SetScope(const Ptr<IDefClass>& v) override;
    Ptr<IDefEnumValueCol> Values() const override;
    Ptr<INamespace> Namespace() const override;
    void SetNamespace(const Ptr<INamespace>& v) override;

    // How many times any enumeration has changed its name (see CDefClass::NameGeneration).
    static std::uint64_t NameGeneration() noexcept;

    // Returns a reference to the member, so it shows later renames and is valid only as long as
    // the enumeration lives.
    const NullableString& StoredName() const noexcept { return Name_; }
    const Ptr<CNamespace>& StoredNamespace() const noexcept { return namespace_; }

    // Must visit the same members that DropRefs moves out; a new Ptr member has to be added to
    // both.
    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

    static const com::DispatchTable<CDefEnum>& Table();

private:
    // Changed only through SetName, since a direct write would go uncounted.
    NullableString Name_ = BV_EMPTY;
    // Null for a global enumeration. A class can list this enumeration while it points back here,
    // which makes a cycle of references.
    Ptr<CDefClass> scope_;
    Ptr<CDefEnumValueCol> values_;
    Ptr<CNamespace> namespace_;
};

}  // namespace bv::schema
