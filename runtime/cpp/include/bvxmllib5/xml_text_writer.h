// CXmlTextWriter: the CXmlWriter that produces XML 1.0 text.
#ifndef BVXMLLIB5_XML_TEXT_WRITER_H
#define BVXMLLIB5_XML_TEXT_WRITER_H

#include <memory>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_enums.h"
#include "bvxmllib5/string_buffer.h"
#include "bvxmllib5/xml_writer.h"

namespace BvXmlLib5 {

/// Start tags are closed lazily ("/>" for empty elements); with formatting on, children
/// are indented by tabs and each element ends its line. Text and attribute values are
/// escaped; characters that XML 1.0 does not allow are refused; an element in no
/// namespace under a default namespace declares xmlns="".
class BVXML_API CXmlTextWriter : public CXmlWriter {
public:
    CXmlTextWriter();
    ~CXmlTextWriter() override;

    /// Indentation and line ends between elements (default on); before the first element.
    void SetFormat(bool format);
    /// Line ends: CR LF or LF (default). Throws CBvException "Invalid EOL type." otherwise.
    void SetEOL(EOLType type);
    /// Clears the text and writes the XML declaration naming `encoding` (none for
    /// XmlEncoding_NONE and XmlEncoding_UNICODE).
    void WriteStartDocument(XmlEncoding encoding);
    /// A line before the root element, e.g. a document type declaration.
    void WriteHeaderDirective(const BvString& text);

    void WriteComment(const BvString& text) override;
    void WriteProcessingInstruction(const BvString& text) override;
    void WriteRawBlock(const BvString& text) override;
    void WriteStartElement(const BvString& localName, const BvString& namespaceUri) override;
    void WriteString(const BvString& text) override;
    void WriteEndElement() override;
    void WriteAttributeNsString(const BvString& localName, const BvString& namespaceUri,
                                const BvString& value) override;
    void WriteAttributeType(const BvString& typeNamespaceUri, const BvString& typeName) override;

    /// The text written so far.
    BvString GetXml();
    /// The text as UTF-8 (XmlEncoding_UTF8) or UTF-16LE (XmlEncoding_UTF16,
    /// XmlEncoding_UNICODE) bytes without a byte-order mark. Throws CBvException
    /// "Unknown Encoding, select UTF-8" for any other value.
    CBinaryData GetXmlBinary(XmlEncoding encoding);

private:
    void CloseStartTag();
    void RequireOpenElement() const;
    void RequireOpenStartTag() const;
    void WriteTabs(std::int32_t depth);
    void WriteDeclaration(const BvString& prefix, const BvString& namespaceUri);

    std::unique_ptr<CStringBuffer> m_pBuffer;
    BvString m_strEOL;
    EOLType m_eEOLType = EOLType_LF;
    bool m_bFormat = true;
    XmlEncoding m_eEncoding = XmlEncoding_NONE;
    bool m_bRootWritten = false;
};

}  // namespace BvXmlLib5

#endif
