/*
 * Implements a class of the model: its name, its namespace and four collections, for enumerations,
 * attributes, base classes and derived classes. The collections are created with the object and
 * handed out through getters, so callers change their contents, not the collections themselves.
 * Each real rename raises a counter shared by all classes, which name indexes compare to learn
 * whether they are out of date. TraceRefs and DropRefs expose the held references.
 */
#include "schema/model/def_class.h"

#include <atomic>

#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/model_dispatch.h"
#include "schema/model/model_error.h"

namespace bv::schema {

// The collections exist from the start, so their getters give non-null pointers until DropRefs has
// moved them out. The namespace starts null.
CDefClass::CDefClass()
    : com::ModelNode(this),
      localEnumerations_(new CDefEnumCol()),
      attributes_(new CAttributeCol()),
      baseClasses_(new CDefClassCol()),
      derivedClasses_(new CDefClassCol()) {}

CDefClass::~CDefClass() = default;

namespace {
// One counter for the whole process, not one per class: renaming any class makes every index built
// earlier count as out of date.
std::atomic<std::uint64_t> classRenames{0};
}  // namespace

// Relaxed order makes the count itself atomic but does not order other data between threads.
std::uint64_t CDefClass::NameGeneration() noexcept { return classRenames.load(std::memory_order_relaxed); }

void CDefClass::SetName(NullableString v) {
    // Setting the same name again must not count, or indexes would be rebuilt for nothing. From a
    // count of 5, changing A to B gives 6, and setting B again leaves 6.
    if (v == Name_) return;
    Name_ = std::move(v);
    // Counted after the name is stored, so on the same thread an index rebuilt at the new count
    // reads the new name.
    classRenames.fetch_add(1, std::memory_order_relaxed);
}

Ptr<IDefEnumCol> CDefClass::LocalEnumerations() const { return localEnumerations_; }
Ptr<IAttributeCol> CDefClass::Attributes() const { return attributes_; }
Ptr<IDefClassCol> CDefClass::BaseClasses() const { return baseClasses_; }
Ptr<IDefClassCol> CDefClass::DerivedClasses() const { return derivedClasses_; }
Ptr<INamespace> CDefClass::Namespace() const { return namespace_; }

void CDefClass::SetNamespace(const Ptr<INamespace>& v) {
    namespace_ = OwnGivenObject<CNamespace>(v, kClassName, kNamespaceIdentityMessage);
}

// These references can form a ring, for example a class whose attribute list holds a
// CAttributeClass that refers back to it. A new Ptr member must be added here and in DropRefs.
void CDefClass::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    // The casts give the list one element type, since the pointers are of different classes. The
    // namespace may be null, and the collections are too once dropped.
    for (const com::Object* o : {static_cast<const com::Object*>(localEnumerations_.get()),
                                 static_cast<const com::Object*>(attributes_.get()),
                                 static_cast<const com::Object*>(baseClasses_.get()),
                                 static_cast<const com::Object*>(derivedClasses_.get()),
                                 static_cast<const com::Object*>(namespace_.get())})
        if (o) visit(o);
}

// Moves without testing, so sink receives five entries at each call, an empty one included when no
// namespace is set. The object should not be used for its collections afterwards.
void CDefClass::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    sink.emplace_back(std::move(localEnumerations_));
    sink.emplace_back(std::move(attributes_));
    sink.emplace_back(std::move(baseClasses_));
    sink.emplace_back(std::move(derivedClasses_));
    sink.emplace_back(std::move(namespace_));
}

// The collections have only a Get entry, while Namespace can also be set by reference.
const com::DispatchTable<CDefClass>& CDefClass::Table() {
    static const com::DispatchTable<CDefClass> t = com::DispatchTable<CDefClass>("DefClass")
        .BV_STR_PROP(CDefClass, Name)
        .Get("LocalEnumerations", &CDefClass::LocalEnumerations)
        .Get("Attributes", &CDefClass::Attributes)
        .BV_BOOL_PROP(CDefClass, IsElement)
        .BV_BOOL_PROP(CDefClass, AllowText)
        .BV_STR_PROP(CDefClass, ElementName)
        .Get("BaseClasses", &CDefClass::BaseClasses)
        .BV_VALUE_PROP(CDefClass, Type)
        .Get("Namespace", &CDefClass::Namespace)
        .PutRef("Namespace", &CDefClass::SetNamespace)
        .BV_BOOL_PROP(CDefClass, AllowAnyAttribute)
        .BV_STR_PROP(CDefClass, AnyAttributeNamespace)
        .BV_BOOL_PROP(CDefClass, IsAbstract)
        .Get("DerivedClasses", &CDefClass::DerivedClasses)
        .BV_STR_PROP(CDefClass, Description)
        .BV_STR_PROP(CDefClass, Remarks)
        .BV_BOOL_PROP(CDefClass, IsBaseAggregate)
        .BV_BOOL_PROP(CDefClass, IsComplexType)
        .BV_STR_PROP(CDefClass, MappedClassName)
        .BV_STR_PROP(CDefClass, MappedClassFileName)
        .BV_STR_PROP(CDefClass, MappedClassDir)
        .BV_STR_PROP(CDefClass, MappedClassColName)
        .BV_STR_PROP(CDefClass, MappedClassColFullName)
        .BV_STR_PROP(CDefClass, MappedClassColFileName)
        .BV_STR_PROP(CDefClass, MappedClassFullName)
        .BV_STR_PROP(CDefClass, MappedClassColDir)
        .BV_STR_PROP(CDefClass, LongName)
        .Default("Name");
    return t;
}

}  // namespace bv::schema
