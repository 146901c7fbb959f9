/*
 * Implements an enumeration that owns its list of values and may refer to a declaring class and a
 * namespace. Changes of name feed one counter shared by all enumerations, by which a name index
 * can tell that it is out of date. TraceRefs shows the three references without changing them,
 * while DropRefs gives them up.
 */
#include "schema/model/def_enum.h"

#include <atomic>

#include "schema/model/def_class.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/model_dispatch.h"
#include "schema/model/model_error.h"

namespace bv::schema {

// The value list is made together with the enumeration, so callers of Values() can add to it at
// once.
CDefEnum::CDefEnum() : com::ModelNode(this), values_(new CDefEnumValueCol()) {}
CDefEnum::~CDefEnum() = default;

namespace {
// Relaxed order is enough for the atomic count itself; it does not publish the new name to other
// threads.
std::atomic<std::uint64_t> enumRenames{0};
}  // namespace

std::uint64_t CDefEnum::NameGeneration() noexcept { return enumRenames.load(std::memory_order_relaxed); }

void CDefEnum::SetName(NullableString v) {
    // Setting an equal name leaves the counter alone, so indexes built on it stay current.
    if (v == Name_) return;
    Name_ = std::move(v);
    enumRenames.fetch_add(1, std::memory_order_relaxed);
}

Ptr<IDefClass> CDefEnum::Scope() const { return scope_; }

void CDefEnum::SetScope(const Ptr<IDefClass>& v) {
    // Null is accepted and makes the enumeration global again; it must not reach the downcast
    // below.
    if (!v) {
        scope_.reset();
        return;
    }
    scope_ = OwnObject<CDefClass>(v, kClassName, "Failed to resolve the class CDefEnum from the interface IDefEnum");
}

Ptr<IDefEnumValueCol> CDefEnum::Values() const { return values_; }
Ptr<INamespace> CDefEnum::Namespace() const { return namespace_; }

void CDefEnum::SetNamespace(const Ptr<INamespace>& v) {
    // There is no null branch as in SetScope; OwnGivenObject gets the pointer as it came.
    namespace_ = OwnGivenObject<CNamespace>(v, kClassName, kNamespaceIdentityMessage);
}

void CDefEnum::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    if (scope_) visit(scope_.get());
    if (values_) visit(values_.get());
    if (namespace_) visit(namespace_.get());
}

void CDefEnum::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    // Moving the references into the sink keeps the objects alive until the sink lets go of them,
    // so none is destroyed in the middle of this call.
    sink.emplace_back(std::move(scope_));
    sink.emplace_back(std::move(values_));
    sink.emplace_back(std::move(namespace_));
}

const com::DispatchTable<CDefEnum>& CDefEnum::Table() {
    static const com::DispatchTable<CDefEnum> t = com::DispatchTable<CDefEnum>("DefEnum")
        .BV_STR_PROP(CDefEnum, Name)
        .Get("Scope", &CDefEnum::Scope)
        .PutRef("Scope", &CDefEnum::SetScope)
        .Get("Values", &CDefEnum::Values)
        .Get("Namespace", &CDefEnum::Namespace)
        .PutRef("Namespace", &CDefEnum::SetNamespace)
        .BV_STR_PROP(CDefEnum, MappedEnumName)
        .BV_STR_PROP(CDefEnum, MappedEnumFullName)
        .BV_STR_PROP(CDefEnum, MappedEnumFileName)
        .BV_STR_PROP(CDefEnum, MappedEnumDir)
        .BV_STR_PROP(CDefEnum, MappedEnumColName)
        .BV_STR_PROP(CDefEnum, MappedEnumColFullName)
        .BV_STR_PROP(CDefEnum, MappedEnumColDir)
        .BV_STR_PROP(CDefEnum, MappedEnumColFileName)
        .Default("Name");
    return t;
}

}  // namespace bv::schema
