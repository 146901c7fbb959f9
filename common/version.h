// The toolkit's one version, shared by bsw and the wizard.
#pragma once

namespace bv {

inline constexpr int kVersionMajor = 5, kVersionMinor = 0, kVersionRevision = 8;
inline constexpr const char* kVersionText = "5.0.8";

}  // namespace bv
