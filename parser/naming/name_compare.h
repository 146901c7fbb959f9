// How names of the model are compared with a candidate identifier, shared by the makers
// and the index of class-level names.
#pragma once

#include <string>
#include <string_view>

#include "platform/com/nullable_string.h"
#include "platform/text/case_fold.h"
#include "schema/model/interfaces.h"
#include "schema/model/namespace.h"
#include "schema/model/namespace_col.h"

namespace bv::parser::naming_detail {

// Exact; without case (folded); Java's class level: the upper-cased forms.
enum class Compare { Exact, IgnoreCase, UpperCase };

// A null model string reads as empty text here, as the names were compared by value.
inline bool Same(Compare how, const com::NullableString& a, std::string_view b) {
    switch (how) {
        case Compare::Exact: return a.view() == b;
        case Compare::IgnoreCase: return text::EqualsNoCase(a.view(), b);
        case Compare::UpperCase: return text::UCase(a.view()) == text::UCase(b);
    }
    return false;
}

// The key a name is filed under in a case-insensitive map, such that names Same(how, ...)
// calls equal always share it (the map may put more together; Same decides).
inline std::string KeyOf(Compare how, std::string_view name) {
    return how == Compare::UpperCase ? text::UCase(name) : std::string(name);
}

inline bool IsSelf(const com::Object* object, const com::Object* self) { return self && object == self; }

inline com::NullableString DefaultClassNamespace(const schema::ISchema& schema) {
    const auto d = schema.Namespaces()->Default();
    return d ? d->ClassNamespace() : com::NullableString();
}

}  // namespace bv::parser::naming_detail
