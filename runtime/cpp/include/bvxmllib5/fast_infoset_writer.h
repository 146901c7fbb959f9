// CFastInfosetWriter: the CXmlWriter that encodes a document as Fast Infoset (ITU-T X.891):
// elements, attributes, namespace attributes and character chunks, every string in UTF-8,
// with the vocabulary tables of X.891 for repeated names and short values.
#ifndef BVXMLLIB5_FAST_INFOSET_WRITER_H
#define BVXMLLIB5_FAST_INFOSET_WRITER_H

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_enums.h"
#include "bvxmllib5/xml_writer.h"

namespace BvXmlLib5 {

class BVXML_API CFastInfosetWriter : public CXmlWriter {
public:
    CFastInfosetWriter();
    ~CFastInfosetWriter() override;

    /// Clears the output and writes the declaration of `decl` (none for FInfoDecl_None),
    /// then the identification, the version and the document's presence octet. Values
    /// outside 0 to 9 throw CBvInvalidParamException.
    void WriteStartDocument(FInfoDecl decl);
    /// Throws "An Element has not been closed." while an element is open; else writes the
    /// document's terminator.
    void WriteEndDocument() override;
    /// Fast Infoset documents written here carry no comments, processing instructions or
    /// raw blocks: these write nothing.
    void WriteComment(const BvString& text) override;
    void WriteProcessingInstruction(const BvString& text) override;
    void WriteRawBlock(const BvString& text) override;
    void WriteStartElement(const BvString& localName, const BvString& namespaceUri) override;
    void WriteString(const BvString& text) override;
    void WriteEndElement() override;
    /// Throws "Attributes must be added before elements" once the element has content.
    void WriteAttributeNsString(const BvString& localName, const BvString& namespaceUri,
                                const BvString& value) override;
    void WriteAttributeType(const BvString& typeNamespaceUri, const BvString& typeName) override;

    /// A copy of the octets written so far.
    CBinaryData GetXmlBinary() const;

private:
    using Vocabulary = std::unordered_map<std::string, std::uint32_t>;
    // An attribute of the started element, kept until the element's header is written
    // (namespace attributes come before the element's name in X.891, and a type attribute
    // may need one).
    struct PendingAttribute {
        BvString localName;
        BvString namespaceUri;
        BvString value;      // the type name for a type attribute
        BvString typeNamespace;
        bool isType;
    };

    void WritePendingHeader();
    void CloseStartTag();
    void CheckAttributeAllowed() const;
    bool IsDeclared(const BvString& prefix, const BvString& namespaceUri) const;

    void Octet(std::uint8_t octet) { m_output.push_back(static_cast<char>(octet)); }
    void Octets(const std::string& octets) { m_output += octets; }
    void IdentifyingString(Vocabulary& vocabulary, const std::string& utf8);
    void QualifiedName(Vocabulary& names, const BvString& prefix, const BvString& namespaceUri,
                       const BvString& localName, bool element, std::uint8_t bits);
    void AttributeValue(const BvString& value);
    void CharacterChunk(const BvString& text);
    void IndexOnSecondBit(std::uint8_t bits, std::uint32_t index);
    void IndexOnThirdBit(std::uint8_t bits, std::uint32_t index);
    void IndexOnFourthBit(std::uint8_t bits, std::uint32_t index);
    void LengthOnSecondBit(std::uint8_t bits, std::uint32_t length);
    void LengthOnFifthBit(std::uint8_t bits, std::uint32_t length);
    void LengthOnSeventhBit(std::uint8_t bits, std::uint32_t length);
    void Big32(std::uint32_t value);

    bool m_utf8Local;      // the narrow build's text is UTF-8 (asked once)
    std::string m_output;  // one growing buffer; copied out by GetXmlBinary
    CXmlWriterContext* m_pPendingContext = nullptr;
    bool m_bTerminatorPending = false;
    bool m_bRootWritten = false;
    bool m_bUndeclareDefault = false;  // the pending element undeclares the default namespace
    Vocabulary m_mapAttributeNames;
    Vocabulary m_mapAttributeValues;
    Vocabulary m_mapCharacterChunks;
    Vocabulary m_mapElementNames;
    Vocabulary m_mapLocalNames;
    Vocabulary m_mapNamespaceNames;
    Vocabulary m_mapPrefixes;
    std::vector<PendingAttribute> m_pendingAttributes;
    // Namespace attributes written on each open element (prefix, URI), innermost last;
    // the depth of the element that wrote them.
    std::vector<std::pair<std::int32_t, std::pair<BvString, BvString>>> m_declared;
    // Reused for every element header.
    std::vector<std::pair<BvString, BvString>> m_declarations;
    std::vector<BvString> m_attributePrefixes;
    std::string m_scratch, m_scratch2, m_scratch3;
};

}  // namespace BvXmlLib5

#endif
