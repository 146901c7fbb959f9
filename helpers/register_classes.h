// The classes of the helper library, by ProgID ("BVHelperLib5.<class>.1" and the
// version-independent name): BVCollection, StringBuffer, StringUtils, XFile, FileSystem.
#pragma once

namespace bv::helpers {

// Registers them with com::ClassRegistry; runs when the library is loaded, and may be
// called again (registration replaces).
void RegisterHelperClasses();

}  // namespace bv::helpers
