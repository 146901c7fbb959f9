// Renderings of a byte buffer as text (CBinaryData::GetAsString).
#ifndef BVXMLLIB5_BYTE_ENCODING_H
#define BVXMLLIB5_BYTE_ENCODING_H

namespace BvXmlLib5 {

/// How CBinaryData::GetAsString renders its bytes. The numbers are the indices of the
/// built-in encoding algorithms of Fast Infoset (ITU-T X.891), so a reader can pass an
/// algorithm index straight through. The numeric renderings read their items big-endian.
enum ByteEncoding {
    ByteEncoding_String = 0,   // the bytes as text (GetString)
    ByteEncoding_Hex = 1,      // GetAsHexString
    ByteEncoding_Base64 = 2,   // GetAsBase64
    ByteEncoding_Short = 3,    // 16-bit signed integers
    ByteEncoding_Int = 4,      // 32-bit signed integers
    ByteEncoding_Long = 5,     // 64-bit signed integers
    ByteEncoding_Boolean = 6,  // packed booleans, padding count in the first 4 bits
    ByteEncoding_Float = 7,    // IEEE 754 single precision
    ByteEncoding_Double = 8,   // IEEE 754 double precision
    ByteEncoding_UUID = 9      // 16-byte identifiers as 32 hex digits
};

}  // namespace BvXmlLib5

#endif
