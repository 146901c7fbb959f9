// Enumerations shared by the runtime's values, readers and writers.
#ifndef BVXMLLIB5_BV_ENUMS_H
#define BVXMLLIB5_BV_ENUMS_H

namespace BvXmlLib5 {

/// Byte encoding of a document.
enum XmlEncoding {
    XmlEncoding_NONE = 0,
    XmlEncoding_UTF8 = 1,
    XmlEncoding_UTF16 = 2,    // UTF-16LE bytes
    XmlEncoding_UNICODE = 3   // UTF-16LE bytes, no encoding attribute in the declaration
};

/// Compression of a serialised document.
enum CompressionType {
    CompressionType_NONE = 0,
    CompressionType_GZIP = 1,  // RFC 1952 framing
    CompressionType_ZLIB = 2   // RFC 1950 framing
};

}  // namespace BvXmlLib5

#endif
