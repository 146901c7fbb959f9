// Debugger output of the Debug builds (BVXML_DEBUG): traces and the instance monitor's
// report go to one sink, stderr unless another is set; failed assertions are reported on
// stderr. Release builds have no trace at all.
#ifndef BVXMLLIB5_BV_DEBUG_H
#define BVXMLLIB5_BV_DEBUG_H

#include <cstddef>

#include "bvxmllib5/bv_char.h"

namespace BvXmlLib5 {

#if defined(BVXML_DEBUG)
/// Receives one piece of debugger output (at most 128 characters, not NUL-terminated).
using BvTraceSink = void (*)(const BvChar* text, std::size_t length, void* context);

/// Sends the debugger output to `sink` with `context`; a null sink restores stderr.
/// Set it before other threads trace.
BVXML_API void SetTraceSink(BvTraceSink sink, void* context);
#endif

}  // namespace BvXmlLib5

#endif
