// CAttributePrimitive: a member holding a value of an XSD primitive type, with its facets
// stored as given.
#pragma once

#include "schema/model/attribute_impl.h"

namespace bv::schema {

// The facets read from the schema, shared by the clones of a member until one is set.
struct PrimitiveFacetTexts {
    SharedText Pattern = BV_EMPTY;
    SharedText MinInclusive = BV_UNSET;
    SharedText MaxInclusive = BV_UNSET;
    SharedText MinExclusive = BV_UNSET;
    SharedText MaxExclusive = BV_UNSET;
};

class CAttributePrimitive final : public AttributeImpl<CAttributePrimitive, IAttributePrimitive> {
public:
    static constexpr std::string_view kClassName = "AttributePrimitive";

    ClassTypeEnum ClassType() const override { return ClassType_PRIMITIVE; }

    BV_MODEL_PROPERTY(int32_t, MaxLength, -1)
    BV_MODEL_PROPERTY(int32_t, MinLength, -1)
    BV_SHARED_TEXT_PROPERTY(facets_, Pattern)
    BV_MODEL_PROPERTY(VARIANT_BOOL, ReadOnly, VARIANT_FALSE)
    BV_MODEL_PROPERTY(DataTypeEnum, DataType, DataType_i1)
    BV_SHARED_TEXT_PROPERTY(facets_, MinInclusive)
    BV_SHARED_TEXT_PROPERTY(facets_, MaxInclusive)
    BV_SHARED_TEXT_PROPERTY(facets_, MinExclusive)
    BV_SHARED_TEXT_PROPERTY(facets_, MaxExclusive)
    BV_MODEL_PROPERTY(int32_t, Length, -1)
    BV_MODEL_PROPERTY(WhitespaceEnum, Whitespace, Whitespace_none)
    BV_TEXT_PROPERTY(FormatOverride, BV_UNSET)

    // The facets travel with a clone; FormatOverride does not (a clone starts without one).
    void CopyKind(const CAttributePrimitive& src);
    void TraceKind(const std::function<void(const com::Object*)>&) const {}
    void DropKind(std::vector<Ptr<com::Object>>&) {}

    static const com::DispatchTable<CAttributePrimitive>& Table();

private:
    SharedFields<PrimitiveFacetTexts> facets_;
};

}  // namespace bv::schema
