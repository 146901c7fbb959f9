// Conversions between the build's text and the UTF-8 and UTF-16LE bytes of documents.
// Ill-formed input (an unpaired surrogate, a broken UTF-8 sequence, bytes that are not
// text of the local character set) throws CBvInvalidValueException naming the position.
#ifndef BVXMLLIB5_XMLIO_ENCODER_H
#define BVXMLLIB5_XMLIO_ENCODER_H

#include <cstddef>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/encoding.h"

namespace BvXmlLib5 {

// Both builds: whatever the build's text is.
/// The build's text as UTF-8 bytes (no byte-order mark, no NUL).
BVXML_API CBinaryData TextToUtf8(const BvChar* text);
/// The build's text as UTF-16LE bytes (no byte-order mark, no NUL).
BVXML_API CBinaryData TextToUtf16(const BvChar* text);
/// `length` bytes of UTF-8 as the build's text.
BVXML_API BvString Utf8ToText(const char* utf8, std::size_t length);
/// `count` UTF-16 code units as the build's text.
BVXML_API BvString Utf16ToText(const char16_t* units, std::size_t count);
/// NUL-terminated UTF-16 text as UTF-8 bytes.
BVXML_API CBinaryData Utf16TextToUtf8(const char16_t* text);

#if defined(BVXML_UNICODE)
/// `length` bytes of UTF-8 as the build's wide text (the same as Utf8ToText).
BVXML_API BvString Utf8ToUtf16String(const char* utf8, std::size_t length);
#else
/// The local code page setting (SetLocalCharEncoding).
BVXML_API unsigned int GetLocalCharEncoding();
/// True when the local character set is UTF-8 (UTF-8 text then needs no conversion).
BVXML_API bool LocalCharsetIsUtf8();
/// UTF-8 (NUL-terminated, or `length` bytes) as local text. Characters that the local
/// character set lacks become '?'. The scratch-buffer form uses the caller's buffers when
/// they are large enough, to spare allocations for short texts.
BVXML_API BvString Utf8ToLocal(const char* utf8);
BVXML_API BvString Utf8ToLocal(const char* utf8, std::size_t length);
BVXML_API BvString Utf8ToLocal(const char* utf8, std::size_t length, char16_t* unitBuffer, std::size_t unitCapacity,
                               char* byteBuffer, std::size_t byteCapacity);
/// Local text as UTF-8 bytes.
BVXML_API CBinaryData LocalToUtf8(const char* text);
/// Local text as UTF-16LE bytes.
BVXML_API CBinaryData LocalToUtf16(const char* text);
/// `length` bytes of local text in a buffer made with new[], as UTF-8 bytes. The buffer is
/// taken over: kept as the result when the text needs no conversion (the local character set
/// is UTF-8, or the text is ASCII), else freed.
BVXML_API CBinaryData LocalBufferToUtf8(std::uint8_t* bytes, std::size_t length);
/// `count` UTF-16 code units as local text.
BVXML_API BvString Utf16ToLocal(const char16_t* units, std::size_t count);
#endif

}  // namespace BvXmlLib5

#endif
