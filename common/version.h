// The toolkit's one version, shared by bsw and the wizard.
#pragma once

#include <string_view>

namespace bv {

inline constexpr int kVersionMajor = 5, kVersionMinor = 0, kVersionRevision = 8;
inline constexpr const char* kVersionText = "5.0.8";
#ifdef BV_VERSION_TEXT
static_assert(std::string_view(BV_VERSION_TEXT) == kVersionText, "the build's version and common/version.h differ");
#endif

}  // namespace bv
