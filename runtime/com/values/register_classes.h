// The creatable classes of BvXmlComLib5 by ProgID: "BvXmlComLib5.<Class>.1" (and the
// version-independent "BvXmlComLib5.<Class>"). ConversionsCls and WhitespaceUtilsCls are
// not creatable: the runtime hands out one shared instance of each per thread.
#pragma once

namespace BvXmlComLib5 {

// Idempotent; runs when the library is loaded.
void RegisterLibClasses();

}  // namespace BvXmlComLib5
