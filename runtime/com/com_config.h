// Settings shared by the COM runtime's writer and readers.
#pragma once

namespace BvXmlComLib5 {

// The deepest nesting of elements the writer and the readers accept. Bound classes nest
// as their elements do, so a cyclic object graph fails with a clear error at this depth
// instead of overflowing the stack.
inline constexpr int kMaxElementDepth = 1000;

}  // namespace BvXmlComLib5
