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

/// The XML declaration written in front of a Fast Infoset document (ITU-T X.891 allows
/// these nine, and the reader recognises the same nine).
enum FInfoDecl {
    FInfoDecl_None = 0,
    FInfoDecl_Encoding = 1,                  // <?xml encoding='finf'?>
    FInfoDecl_Encoding_StandaloneYes = 2,    // <?xml encoding='finf' standalone='yes'?>
    FInfoDecl_Encoding_StandaloneNo = 3,     // <?xml encoding='finf' standalone='no'?>
    FInfoDecl_V10 = 4,                       // <?xml version='1.0' encoding='finf'?>
    FInfoDecl_V10_StandaloneYes = 5,         // <?xml version='1.0' encoding='finf' standalone='yes'?>
    FInfoDecl_V10_StandaloneNo = 6,          // <?xml version='1.0' encoding='finf' standalone='no'?>
    FInfoDecl_V11 = 7,                       // <?xml version='1.1' encoding='finf'?>
    FInfoDecl_V11_StandaloneYes = 8,         // <?xml version='1.1' encoding='finf' standalone='yes'?>
    FInfoDecl_V11_StandaloneNo = 9           // <?xml version='1.1' encoding='finf' standalone='no'?>
};

}  // namespace BvXmlLib5

#endif
