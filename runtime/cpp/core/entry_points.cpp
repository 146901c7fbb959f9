// The serialisation entry points of CXmlObjectBase: each builds a writer or a reading tree,
// hands the whole object to its own ToXml_Int or FromXml_Int, and converts, compresses or
// stores the result.
#include <cstring>
#include <memory>

#include "bvxmllib5/fast_infoset_writer.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_object_base.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5 {

namespace {

[[noreturn]] void RefuseZlibFile() {
    throw CBvException(BV_T("ZLIB Compression only available for To Stream methods."));
}

bool IsUtf16(XmlEncoding encoding) { return encoding == XmlEncoding_UTF16 || encoding == XmlEncoding_UNICODE; }

// Where the object starts reading `element`: a generated class at its first child, an
// untyped element at the element itself (it takes the name, the attributes and every child).
CXmlElement* CursorFor(const CXmlObjectBase* object, CXmlElement* element) {
    return dynamic_cast<const CElement*>(object) != nullptr ? element : element->GetFirstElement();
}

// The document element and its first child to the object.
void ReadDocument(CXmlObjectBase* object, CXmlDocument& document, const CXmlSerializationContext& context,
                  CXmlElement* (*read)(CXmlObjectBase*, CXmlElement*, CXmlElement*,
                                       const CXmlSerializationContext&)) {
    CXmlElement* root = document.GetDocumentElement();
    read(object, root, CursorFor(object, root), context);
}

}  // namespace

const CXmlSerializationContext& CXmlObjectBase::GetDefaultContext() {
    return CXmlSerializationContext::GetDefaultContext();
}

// --- writing ---------------------------------------------------------------------------

BvString CXmlObjectBase::ToXml(bool includeDeclaration, bool format, EOLType eol,
                               const CXmlSerializationContext& context) const {
    CXmlTextWriter writer;
    writer.SetFormat(format);
    writer.SetEOL(eol);
    // A DTD has no namespaces: names are written whole, as they were read.
    writer.SetNamespaceProcessing(context.GetSchemaType() != SchemaType_DTD);
    if (includeDeclaration) writer.WriteStartDocument(XmlEncoding_NONE);
    const BvString target = GetTargetNamespace();
    ToXml_Int(&writer, true, target.c_str(), context, false);
    if (includeDeclaration) writer.WriteEndDocument();
    return writer.GetXml();
}

CBinaryData CXmlObjectBase::ToXmlStream(bool includeDeclaration, bool format, XmlEncoding encoding, EOLType eol,
                                        const CXmlSerializationContext& context,
                                        CompressionType compression) const {
    CXmlTextWriter writer;
    writer.SetFormat(format);
    writer.SetEOL(eol);
    // A DTD has no namespaces: names are written whole, as they were read.
    writer.SetNamespaceProcessing(context.GetSchemaType() != SchemaType_DTD);
    if (includeDeclaration) writer.WriteStartDocument(encoding);
    const BvString target = GetTargetNamespace();
    ToXml_Int(&writer, true, target.c_str(), context, false);
    if (includeDeclaration) writer.WriteEndDocument();
    CBinaryData bytes = writer.GetXmlBinary(encoding);
    return bytes.CompressData(compression);
}

void CXmlObjectBase::ToXmlFile(const BvChar* fileName, bool includeDeclaration, bool format, XmlEncoding encoding,
                               EOLType eol, const CXmlSerializationContext& context,
                               CompressionType compression) const {
    if (compression == CompressionType_ZLIB) RefuseZlibFile();
    CBinaryData bytes = ToXmlStream(includeDeclaration, format, encoding, eol, context, CompressionType_NONE);
    if (compression == CompressionType_NONE) {
        bytes.ToFile(fileName, encoding);
        return;
    }
    // The byte-order mark goes inside the compressed stream, in front of the text: the file
    // inflates to exactly what the uncompressed call writes.
    if (IsUtf16(encoding)) {
        CBinaryData marked;
        static const std::uint8_t kByteOrderMark[] = {0xFF, 0xFE};
        marked.Append(kByteOrderMark, 2);
        marked.Append(bytes);
        bytes = marked;
    }
    bytes.CompressData(compression).ToFile(fileName, XmlEncoding_NONE);
}

CBinaryData CXmlObjectBase::ToFastInfosetStream(FInfoDecl declaration, const CXmlSerializationContext& context,
                                                CompressionType compression) const {
    CFastInfosetWriter writer;
    writer.SetNamespaceProcessing(context.GetSchemaType() != SchemaType_DTD);
    writer.WriteStartDocument(declaration);
    const BvString target = GetTargetNamespace();
    ToXml_Int(&writer, true, target.c_str(), context, false);
    writer.WriteEndDocument();
    CBinaryData octets = writer.GetXmlBinary();
    return octets.CompressData(compression);
}

void CXmlObjectBase::ToFastInfosetFile(const BvChar* fileName, FInfoDecl declaration,
                                       const CXmlSerializationContext& context, CompressionType compression) const {
    if (compression == CompressionType_ZLIB) RefuseZlibFile();
    ToFastInfosetStream(declaration, context, compression).ToFile(fileName, XmlEncoding_NONE);
}

// --- reading ---------------------------------------------------------------------------

void CXmlObjectBase::FromXmlFile(const BvChar* fileName, const CXmlSerializationContext& context) {
    CXmlDocument document(context.GetSchemaType());
    document.Load(fileName);
    ReadDocument(this, document, context, &CXmlObjectBase::FromXml_Int);
}

void CXmlObjectBase::FromXml(const char* text, const CXmlSerializationContext& context) {
    CXmlDocument document(context.GetSchemaType());
    document.LoadXml(text);
    ReadDocument(this, document, context, &CXmlObjectBase::FromXml_Int);
}

void CXmlObjectBase::FromXml(const char16_t* text, const CXmlSerializationContext& context) {
    CXmlDocument document(context.GetSchemaType());
    document.LoadXml(text);
    ReadDocument(this, document, context, &CXmlObjectBase::FromXml_Int);
}

#if defined(BVXML_UNICODE)
void CXmlObjectBase::FromXml(const wchar_t* text, const CXmlSerializationContext& context) {
    // UTF-8 is read like any 8-bit text; a declaration written by ToXml names no encoding.
    const CBinaryData utf8 = TextToUtf8(text != nullptr ? text : L"");
    const std::string bytes(reinterpret_cast<const char*>(utf8.GetData()), utf8.GetLength());
    FromXml(bytes.c_str(), context);
}
#endif

void CXmlObjectBase::FromXmlStream(const CBinaryData& data, const CXmlSerializationContext& context) {
    FromXmlStream(data.GetData(), data.GetLength(), context);
}

void CXmlObjectBase::FromXmlStream(const std::uint8_t* data, std::uint32_t length,
                                   const CXmlSerializationContext& context) {
    CXmlDocument document(context.GetSchemaType());
    document.LoadXmlStream(data, length);
    ReadDocument(this, document, context, &CXmlObjectBase::FromXml_Int);
}

void CXmlObjectBase::FromXmlElement(const CXmlElement* element, const CXmlSerializationContext& context) {
    if (element == nullptr) throw CBvInvalidParamException(BV_T("The element to read from is null"));
    // The readers do not change the tree; they take elements by non-const pointer only to
    // hand them on as cursors.
    auto* source = const_cast<CXmlElement*>(element);
    FromXml_Int(this, source, CursorFor(this, source), context);
}

void CXmlObjectBase::FromXmlElement(const CElement* element, const CXmlSerializationContext& context) {
    if (element == nullptr) throw CBvInvalidParamException(BV_T("The element to read from is null"));
    // Written with the reading context's schema kind only: a DTD element's whole names stay whole.
    CXmlSerializationContext plain;
    plain.SetSchemaType(context.GetSchemaType());
    const BvString text = element->ToXml(false, false, EOLType_LF, plain);
    FromXml(text.c_str(), context);
}

}  // namespace BvXmlLib5
