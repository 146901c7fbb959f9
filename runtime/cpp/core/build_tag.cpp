// The tag of this build (see bv_char.h): the one symbol that code built with the same
// definitions refers to.
#include "bvxmllib5/bv_char.h"

extern "C" BVXML_API const char BVXML_BUILD_TAG = 0;
