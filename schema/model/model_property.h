// Declares a stored property of a model class: the getter and setter that override the
// interface's, and the field. Strings start empty (assigned) or unset (null) as given.
#pragma once

#include <utility>

#include "platform/com/nullable_string.h"

#define BV_MODEL_PROPERTY(Type, Name, Init)                       \
public:                                                           \
    Type Name() const override { return Name##_; }                \
    void Set##Name(Type v) override { Name##_ = std::move(v); }   \
                                                                  \
private:                                                          \
    Type Name##_ = Init;                                          \
                                                                  \
public:

// An assigned empty string and a null string, as property defaults.
#define BV_EMPTY ::bv::com::NullableString(std::string())
#define BV_UNSET ::bv::com::NullableString()
