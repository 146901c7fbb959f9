// The local character set of the narrow build.
#ifndef BVXMLLIB5_ENCODING_H
#define BVXMLLIB5_ENCODING_H

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/bv_exception.h"

namespace BvXmlLib5 {

#if !defined(BVXML_UNICODE)
/// Names the character set of the narrow build's text by its Windows code-page number:
/// 0 and 3 (the initial value) mean the calling thread's locale character set (UTF-8 when
/// the locale is the plain C locale), 65001 UTF-8, 20127 ASCII, 28591 to 28605 ISO-8859-n,
/// others the iconv character set "CP<n>" (1252, 1251, 932, ...). An unknown number makes
/// the conversions throw. Process-wide and unsynchronised: set it before other threads
/// convert.
BVXML_API void SetLocalCharEncoding(unsigned int codePage);
#endif

}  // namespace BvXmlLib5

#endif
