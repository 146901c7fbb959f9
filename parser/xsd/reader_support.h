// Small helpers the XSD reader's passes share.
#pragma once

#include <string>

#include "platform/com/ptr.h"
#include "platform/xsd/schema_items.h"
#include "schema/model/def_class_col.h"
#include "schema/model/namespace.h"

namespace bv::parser::reader {

// A schema item seen as the kind its item type already told.
template <class T>
com::Ptr<T> As(const com::Ptr<xsd::SchemaItem>& item) {
    return com::Ptr<T>(static_cast<T*>(item.get()));
}

// The namespace URI of a class ("" for none).
inline std::string UriOf(const com::Ptr<schema::IDefClass>& cls) {
    const auto ns = cls->Namespace();
    return ns ? ns->SchemaNamespace().str() : std::string();
}

// Whether `col` holds this very class.
inline bool HoldsClass(const com::Ptr<schema::IDefClassCol>& col, const schema::IDefClass* cls) {
    return col->Holds(cls);
}

}  // namespace bv::parser::reader
