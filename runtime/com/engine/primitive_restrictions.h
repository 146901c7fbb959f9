// PrimitiveRestrictions: the facets of one simple type. An empty text or a negative length
// is a facet not in force.
#pragma once

#include <cstdint>
#include <string>

namespace BvXmlComLib5 {

struct PrimitiveRestrictions {
    std::string pattern;
    int32_t iMinLength = -1;
    int32_t iMaxLength = -1;
    std::string minInclusive;
    std::string maxInclusive;
    std::string minExclusive;
    std::string maxExclusive;
    int32_t iLength = -1;
};

}  // namespace BvXmlComLib5
