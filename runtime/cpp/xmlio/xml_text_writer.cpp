/*
 * Writes an XML document as text into m_pBuffer, strictly in the order of the calls. m_pContext is
 * the innermost open element: WriteStartElement adds a context and WriteEndElement removes it. A
 * start tag stays open for attributes until a child, text, a comment or a processing instruction
 * closes it; if nothing does, the element ends as "/>". Namespace prefixes are looked up in the
 * contexts and declared in the tag that first needs them. GetXml and GetXmlBinary return the
 * collected text.
 */
#include "bvxmllib5/xml_text_writer.h"

#include <cstring>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/xmlio/encoder.h"
#include "runtime/cpp/xmlio/xml_names.h"

namespace BvXmlLib5 {

namespace {

const BvChar kXsiNamespace[] = BV_T("http://www.w3.org/2001/XMLSchema-instance");
// The prefix xml is bound to this namespace by definition and may not be declared.
const BvChar kXmlNamespace[] = BV_T("http://www.w3.org/XML/1998/namespace");

}  // namespace

CXmlTextWriter::CXmlTextWriter()
    : CXmlWriter(BV_T("CXmlTextWriter")), m_pBuffer(std::make_unique<CStringBuffer>(65536)), m_strEOL(BV_T("\n")) {}

CXmlTextWriter::~CXmlTextWriter() = default;

void CXmlTextWriter::SetFormat(bool format) { m_bFormat = format; }

void CXmlTextWriter::SetEOL(EOLType type) {
    // m_strEOL ends the lines the writer adds itself, while m_eEOLType goes to the escaping of
    // values and text, so the two must change together. An unknown type throws before either is
    // touched.
    if (type == EOLType_CRLF)
        m_strEOL = BV_T("\r\n");
    else if (type == EOLType_LF)
        m_strEOL = BV_T("\n");
    else
        throw CBvException(BV_T("Invalid EOL type."));
    m_eEOLType = type;
}

void CXmlTextWriter::WriteStartDocument(XmlEncoding encoding) {
    if (m_pContext != nullptr || m_bRootWritten)
        throw CBvInvalidStateException(BV_T("The XML declaration must come before the first Element."));
    m_eEncoding = encoding;
    // Drops what was written before, so this call must precede WriteHeaderDirective. The encoding
    // named here is not compared with the one later passed to GetXmlBinary; the caller has to keep
    // them the same.
    m_pBuffer->Clear();
    m_pBuffer->AppendLiteral(BV_T("<?xml version=\"1.0\""));
    if (encoding == XmlEncoding_UTF8)
        m_pBuffer->AppendLiteral(BV_T(" encoding=\"UTF-8\""));
    else if (encoding == XmlEncoding_UTF16)
        m_pBuffer->AppendLiteral(BV_T(" encoding=\"UTF-16\""));
    m_pBuffer->AppendLiteral(BV_T("?>"));
    m_pBuffer->Append(m_strEOL);
}

void CXmlTextWriter::WriteHeaderDirective(const BvString& text) {
    if (m_pContext != nullptr || m_bRootWritten)
        throw CBvException(BV_T("Headed directives must appear before an Element has been added."));
    m_pBuffer->Append(text);
    m_pBuffer->Append(m_strEOL);
}

void CXmlTextWriter::CloseStartTag() {
    // Does nothing when no tag is open, so content writers can call it freely. It adds no line
    // end, which before text would become part of the content.
    if (m_pContext != nullptr && m_pContext->m_bStartTagOpen) {
        m_pBuffer->AppendChar('>');
        m_pContext->m_bStartTagOpen = false;
    }
}

void CXmlTextWriter::WriteComment(const BvString& text) {
    // A comment is written as it stands: text that XML does not allow in one ("--" inside,
    // "-" at the end) is refused rather than changed, so what reads back is what was given.
    CheckXmlCharacters(text.data(), text.size());
    // "a-b" passes, while "a--b" is refused at its first hyphen and "a-" at its last. Testing for
    // the end first keeps text[i + 1] in range. All checks come before any output, so a refused
    // comment leaves the buffer as it was.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '-' && (i + 1 == text.size() || text[i + 1] == '-'))
            throw CBvInvalidValueException(FormatString(
                BV_T("The comment [%s] can not be written: XML allows no \"--\" in a comment and no \"-\" at its end"),
                text.c_str()));
    // A comment inside an element would otherwise land in its open start tag.
    CloseStartTag();
    m_pBuffer->AppendLiteral(BV_T("<!--"));
    m_pBuffer->Append(text);
    m_pBuffer->AppendLiteral(BV_T("-->"));
    m_pBuffer->Append(m_strEOL);
}

void CXmlTextWriter::WriteProcessingInstruction(const BvString& text) {
    CloseStartTag();
    // Written as given, so the caller supplies the "<?" and "?>" as well.
    m_pBuffer->Append(text);
    m_pBuffer->Append(m_strEOL);
    m_pBuffer->Append(m_strEOL);
}

void CXmlTextWriter::WriteRawBlock(const BvString& text) {
    // Unlike WriteComment, this does not close an open start tag: straight after WriteStartElement
    // the block lands inside that tag.
    m_pBuffer->AppendChar(' ');
    m_pBuffer->Append(m_strEOL);
    m_pBuffer->Append(text);
    m_pBuffer->Append(m_strEOL);
}

void CXmlTextWriter::WriteTabs(std::int32_t depth) {
    static const BvChar kTabs[] = BV_T("\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t");
    // A depth of 35 writes 16, 16 and then 3 tabs; zero or less writes none.
    for (; depth > 16; depth -= 16) m_pBuffer->Append(kTabs, 16);
    if (depth > 0) m_pBuffer->Append(kTabs, static_cast<std::size_t>(depth));
}

void CXmlTextWriter::WriteDeclaration(const BvString& prefix, const BvString& namespaceUri) {
    // Only writes the declaration and records nothing in the context. An empty prefix declares the
    // default namespace.
    if (!prefix.empty()) CheckXmlName(prefix, false, BV_T("prefix"));
    if (prefix.empty()) {
        m_pBuffer->AppendLiteral(BV_T(" xmlns=\""));
    } else {
        m_pBuffer->AppendLiteral(BV_T(" xmlns:"));
        m_pBuffer->Append(prefix);
        m_pBuffer->AppendLiteral(BV_T("=\""));
    }
    m_pBuffer->AppendEscaped(namespaceUri.data(), namespaceUri.size(), m_eEOLType, true);
    m_pBuffer->AppendChar('"');
}

void CXmlTextWriter::WriteStartElement(const BvString& localName, const BvString& namespaceUri) {
    if (m_pContext == nullptr && m_bRootWritten)
        throw CBvInvalidStateException(BV_T("The document element has already been written."));
    // Whatever its source, a name that is not one would write markup, not a name.
    CheckXmlName(localName, !m_bNamespaces, BV_T("element"));
    // Inside content kept as written, no layout is added.
    const bool layout = m_bFormat && (m_pContext == nullptr || !m_pContext->m_bAsWritten);
    if (m_pContext != nullptr) {
        // Counts child elements only. WriteEndElement indents the end tag when there are some, so
        // an element with nothing but text stays on one line.
        ++m_pContext->m_nChildCount;
        if (m_pContext->m_bStartTagOpen) {
            m_pBuffer->AppendChar('>');
            if (layout) m_pBuffer->Append(m_strEOL);
            m_pContext->m_bStartTagOpen = false;
        }
    }
    const bool isRoot = m_pContext == nullptr;
    CXmlWriterContext* context =
        isRoot ? new CXmlWriterContext(localName, namespaceUri, m_strDefaultNamespace, m_mapNamespaces, nullptr)
               : new CXmlWriterContext(localName, namespaceUri, m_pContext);
    // Inherited from the parent, so the whole subtree below such content gets no layout.
    context->m_bAsWritten = !isRoot && m_pContext->m_bAsWritten;
    m_pContext = context;
    if (layout) WriteTabs(context->m_nDepth);
    m_pBuffer->AppendChar('<');
    if (!m_bNamespaces) {
        m_pBuffer->Append(localName);  // the whole name, as a DTD names it
    } else if (namespaceUri.empty() || namespaceUri == context->GetDefaultNamespace()) {
        m_pBuffer->Append(localName);
        // The root is left out because it writes its own default declaration below, and xmlns may
        // stand only once in a tag. The change is also recorded in the context, since
        // WriteAttributeType and WriteEndElement compare with its default namespace.
        if (namespaceUri.empty() && !isRoot && !context->GetDefaultNamespace().empty()) {
            // In no namespace under a default namespace: undeclare it, or the element would
            // read back in that namespace.
            context->SetDefaultNamespace(BvString());
            m_pBuffer->AppendLiteral(BV_T(" xmlns=\"\""));
        }
    } else if (namespaceUri == kXmlNamespace) {
        m_pBuffer->AppendLiteral(BV_T("xml:"));  // bound by definition, never declared
        m_pBuffer->Append(localName);
    } else {
        bool invented = false;
        const BvString prefix = PrefixInScope(namespaceUri, invented);  // checked where declared
        m_pBuffer->Append(prefix);
        m_pBuffer->AppendChar(':');
        m_pBuffer->Append(localName);
        // The declaration may follow the prefix it declares, because a declaration holds for the
        // whole tag, the element's own name included.
        if (invented) WriteDeclaration(prefix, namespaceUri);
    }
    if (isRoot) {
        if (!m_strDefaultNamespace.empty()) WriteDeclaration(BvString(), m_strDefaultNamespace);
        // The map runs from URI to prefix, so the arguments are turned round for WriteDeclaration.
        for (const auto& [uri, prefix] : m_mapNamespaces) WriteDeclaration(prefix, uri);
    }
}

void CXmlTextWriter::RequireOpenElement() const {
    if (m_pContext == nullptr) throw CBvInvalidStateException(BV_T("No Element is open."));
}

void CXmlTextWriter::RequireOpenStartTag() const {
    RequireOpenElement();
    // The tag is closed as soon as the element has content, and from then on an attribute has no
    // place to go.
    if (!m_pContext->m_bStartTagOpen) throw CBvException(BV_T("Attributes must be added before elements"));
}

void CXmlTextWriter::WriteAttributeNsString(const BvString& localName, const BvString& namespaceUri,
                                            const BvString& value) {
    RequireOpenStartTag();
    // Value and name are checked before the first character is written, so refusing either leaves
    // the buffer unchanged.
    CheckXmlCharacters(value.data(), value.size());
    CheckXmlName(localName, !m_bNamespaces, BV_T("attribute"));
    m_pBuffer->AppendChar(' ');
    if (namespaceUri == kXmlNamespace) {
        m_pBuffer->AppendLiteral(BV_T("xml:"));
    } else if (!namespaceUri.empty()) {
        // The default namespace does not apply to attributes, so even an attribute in that
        // namespace goes through the prefix lookup.
        bool invented = false;
        const BvString prefix = PrefixInScope(namespaceUri, invented);
        if (invented) CheckXmlName(prefix, false, BV_T("prefix"));
        // The declaration goes in front of the attribute, as in xmlns:p="urn:a" p:name="v". The
        // space already written serves the declaration, and its last literal brings the one before
        // the attribute.
        if (invented) {
            m_pBuffer->AppendLiteral(BV_T("xmlns:"));
            m_pBuffer->Append(prefix);
            m_pBuffer->AppendLiteral(BV_T("=\""));
            m_pBuffer->AppendEscaped(namespaceUri.data(), namespaceUri.size(), m_eEOLType, true);
            m_pBuffer->AppendLiteral(BV_T("\" "));
        }
        m_pBuffer->Append(prefix);
        m_pBuffer->AppendChar(':');
    }
    m_pBuffer->Append(localName);
    m_pBuffer->AppendLiteral(BV_T("=\""));
    m_pBuffer->AppendEscapedChecked(value.data(), value.size(), m_eEOLType, true);
    m_pBuffer->AppendChar('"');
}

void CXmlTextWriter::WriteAttributeType(const BvString& typeNamespaceUri, const BvString& typeName) {
    RequireOpenStartTag();
    BvString value;
    // A type name without a prefix is read in the default namespace, unlike an attribute name, so
    // only other namespaces need one. The prefix stands inside the value, so its declaration must
    // be written before the attribute begins.
    if (!typeNamespaceUri.empty() && typeNamespaceUri != m_pContext->GetDefaultNamespace()) {
        bool invented = false;
        const BvString prefix = PrefixInScope(typeNamespaceUri, invented);
        if (invented) WriteDeclaration(prefix, typeNamespaceUri);
        value = prefix + BV_T(":") + typeName;
    } else {
        value = typeName;
    }
    WriteAttributeNsString(BV_T("type"), kXsiNamespace, value);
}

void CXmlTextWriter::WriteString(const BvString& text) {
    // Returns before the start tag is closed, so an element given only empty text still ends as
    // "/>".
    if (text.empty()) return;
    RequireOpenElement();
    CheckXmlCharacters(text.data(), text.size());
    CloseStartTag();
    m_pBuffer->AppendEscapedChecked(text.data(), text.size(), m_eEOLType, false);
}

void CXmlTextWriter::WriteEndElement() {
    if (m_pContext == nullptr) throw CBvInvalidStateException(BV_T("No Element is open."));
    CXmlWriterContext* context = m_pContext;
    if (context->m_bStartTagOpen) {
        m_pBuffer->AppendLiteral(BV_T("/>"));
    } else {
        if (m_bFormat && !context->m_bAsWritten && context->m_nChildCount > 0) WriteTabs(context->m_nDepth);
        m_pBuffer->AppendLiteral(BV_T("</"));
        // Chooses the prefix again from the context instead of remembering it, so these conditions
        // must stay in step with those in WriteStartElement or the two tags would differ.
        if (m_bNamespaces && !context->m_strNamespace.empty() && context->m_strNamespace != context->GetDefaultNamespace()) {
            if (context->m_strNamespace == kXmlNamespace)
                m_pBuffer->AppendLiteral(BV_T("xml"));
            else
                m_pBuffer->Append(context->GetNamespaceMapValue(context->m_strNamespace));
            m_pBuffer->AppendChar(':');
        }
        m_pBuffer->Append(context->m_strName);
        m_pBuffer->AppendChar('>');
    }
    // The line end after this element lies in the parent's content, so the parent's flag decides,
    // whereas the indent above depends on the element's own.
    if (m_bFormat && (context->m_pParent == nullptr || !context->m_pParent->m_bAsWritten)) m_pBuffer->Append(m_strEOL);
    PopContext();
    // No context left means the root has ended; this bars a second root, a late declaration and
    // late header directives.
    if (m_pContext == nullptr) m_bRootWritten = true;
}

BvString CXmlTextWriter::GetXml() { return m_pBuffer->GetString(); }

CBinaryData CXmlTextWriter::GetXmlBinary(XmlEncoding encoding) {
#if !defined(BVXML_UNICODE)
    // The blocks go straight into the result's buffer: the document is not joined into one
    // string first, which would hold a third copy of it at the peak.
    if (encoding == XmlEncoding_UTF8 || encoding == XmlEncoding_UTF16 || encoding == XmlEncoding_UNICODE) {
        const CStringBuffer& text = *m_pBuffer;
        const std::size_t blocks = text.m_Blocks.size();
        // Only the blocks before the last have their length in m_BlockLengths; the last one's is
        // kept in m_LastBlock_DataIn.
        auto lengthOf = [&](std::size_t i) -> std::size_t {
            return i + 1 < blocks ? text.m_BlockLengths[i] : text.m_LastBlock_DataIn;
        };
        const std::size_t total = text.GetLength();
        if (encoding == XmlEncoding_UTF8) {
            auto* bytes = new std::uint8_t[total > 0 ? total : 1];
            std::size_t at = 0;
            for (std::size_t i = 0; i < blocks; ++i) {
                std::memcpy(bytes + at, text.m_Blocks[i], lengthOf(i));
                at += lengthOf(i);
            }
            return LocalBufferToUtf8(bytes, total);
        }
        // Pure ASCII can be widened byte by byte. The limit keeps 2 * total within 32 bits: 2 *
        // 2147483647 is 4294967294.
        bool ascii = total > 0 && total <= 0x7FFFFFFFu;
        for (std::size_t i = 0; i < blocks && ascii; ++i)
            for (std::size_t k = 0; k < lengthOf(i) && ascii; ++k)
                ascii = static_cast<unsigned char>(text.m_Blocks[i][k]) < 0x80;
        if (ascii) {
            auto* bytes = new std::uint8_t[2 * total];
            std::size_t at = 0;
            for (std::size_t i = 0; i < blocks; ++i)
                for (std::size_t k = 0; k < lengthOf(i); ++k) {
                    // Low byte first: 'A' becomes 41 00. No byte-order mark is put in front.
                    bytes[at++] = static_cast<std::uint8_t>(text.m_Blocks[i][k]);
                    bytes[at++] = 0;
                }
            return CBinaryData(bytes, static_cast<std::uint32_t>(2 * total), true);
        }
    }
#endif
    // In the narrow build, UTF-16 text that is empty, too long or not all ASCII also comes down
    // here and is joined into one string for conversion.
    if (encoding == XmlEncoding_UTF8) return TextToUtf8(m_pBuffer->GetString().c_str());
    if (encoding == XmlEncoding_UTF16 || encoding == XmlEncoding_UNICODE)
        return TextToUtf16(m_pBuffer->GetString().c_str());
    throw CBvException(BV_T("Unknown Encoding, select UTF-8"));
}

}  // namespace BvXmlLib5
