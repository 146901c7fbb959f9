// CFastInfosetReader: builds the reading tree of a CXmlDocument from a Fast Infoset
// document (ITU-T X.891).
#ifndef BVXMLLIB5_XMLIO_FAST_INFOSET_READER_H
#define BVXMLLIB5_XMLIO_FAST_INFOSET_READER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bvxmllib5/instance_monitor.h"
#include "bvxmllib5/xml_document.h"

namespace BvXmlLib5 {

/// One parse of the document's input. Elements, attributes, namespace attributes and
/// character chunks are read with the vocabulary tables of X.891 (an initial vocabulary
/// included); processing instructions, comments, document type declarations, notations,
/// unparsed entities and entity references are read past. Elements are read without
/// recursion, so nesting is bounded only by the document's depth limit.
class CFastInfosetReader : public CInstanceMonitor {
public:
    explicit CFastInfosetReader(CXmlDocument& document);
    CFastInfosetReader(const CFastInfosetReader&) = delete;
    CFastInfosetReader& operator=(const CFastInfosetReader&) = delete;
#if defined(BVXML_DEBUG)
    ~CFastInfosetReader() override;
#else
    ~CFastInfosetReader();
#endif

    /// False when the input does not start as Fast Infoset (nothing is read); true when a
    /// document was read. Malformed Fast Infoset throws CBvException "Failed to parse
    /// FastInfoset. ...".
    bool Parse();

private:
    using Alphabet = std::vector<std::string>;  // the UTF-8 octets of each character

    [[noreturn]] void Fail(const BvChar* message);
    [[noreturn]] void FailIndex(std::uint32_t index);
    std::uint8_t Next();
    const std::uint8_t* Take(std::uint64_t count);
    std::uint32_t Big32();
    void Clear();

    void ReadDocument();
    void ReadInitialVocabulary();
    void ReadElementTree(std::uint8_t first);
    bool StartElementAt(std::uint8_t octet);
    void ReadNamespaceAttribute(std::uint8_t octet);
    void ReadAttribute(std::uint8_t octet);
    void ReadCharacterChunk(std::uint8_t octet, CXmlElement* element);
    const TreeDetail::QName* ReadQualifiedNameLiteral(std::uint8_t octet);
    void CheckNotDeclaration(const TreeDetail::QName* name, bool attribute, std::size_t at);
    /// The attributes just read (m_pendingNames) are each named once.
    void CheckAttributesUnique(const TreeDetail::QName* element, std::size_t at);
    void SkipProcessingInstruction();
    void SkipDocumentTypeDeclaration(std::uint8_t octet);
    void SkipEntityReference(std::uint8_t octet);

    // X.891 Annex C: integers and lengths, each decoded from its first octet.
    std::uint32_t SequenceLength();                     // C.21
    std::uint64_t LengthOnSecondBit(std::uint8_t c);    // C.22
    std::uint64_t LengthOnFifthBit(std::uint8_t c);     // C.23
    std::uint64_t LengthOnSeventhBit(std::uint8_t c);   // C.24
    std::uint32_t IndexOnSecondBit(std::uint8_t c);     // C.25
    std::uint32_t IndexOnThirdBit(std::uint8_t c);      // C.27
    std::uint32_t IndexOnFourthBit(std::uint8_t c);     // C.28

    /// C.13: an index into `table` or a literal, added to it; `out` receives the string.
    /// A null table reads past the string.
    void IdentifyingString(std::vector<BvString>* table, BvString& out);
    /// A prefix or local name that goes into its table must be an XML name (an NCName, a
    /// local name of a DTD document may hold colons), a namespace name must not be empty
    /// nor hold a character XML does not allow (`octets`, its UTF-8); `at` is the octet
    /// offset of the string, for the message.
    void CheckTableString(const std::vector<BvString>* table, const BvString& text, const std::uint8_t* octets,
                          std::size_t length, std::size_t at);
    /// Throws unless every character of `length` octets of UTF-8 at `p` is one XML 1.0
    /// allows; `what` names the string in the message ("attribute value", ...).
    void CheckUtf8Characters(const std::uint8_t* p, std::size_t length, const BvChar* what);
    [[noreturn]] void FailCharacter(const BvChar* what, std::uint32_t character, std::size_t at);
    void SkipIdentifyingString();
    /// C.22 on the second bit of a new octet: the octets.
    std::string OctetString();
    /// C.14: an index into `table` (0: empty) or a literal; null table reads past.
    /// `what` names a string that goes into the tree, whose characters are checked; null
    /// for one that is read past (a comment, an instruction).
    void NonIdentifyingString(std::vector<BvString>* table, BvString& out, const BvChar* what);
    /// C.19 / C.20: an encoded character string whose discriminant starts on the third
    /// (`fifthBit` false) or the fifth bit of `c`; `what` as for NonIdentifyingString.
    void EncodedString(std::uint8_t c, bool fifthBit, BvString& out, const BvChar* what);
    void DecodeUtf16(const std::uint8_t* data, std::size_t length, BvString& out, const BvChar* what);
    void DecodeAlphabet(std::uint32_t index, const std::uint8_t* data, std::size_t length, BvString& out,
                        const BvChar* what);
    void DecodeAlgorithm(std::uint32_t index, const std::uint8_t* data, std::size_t length, BvString& out,
                         const BvChar* what);
    void CountReferenced(std::size_t characters);
    static void AddTo(std::vector<BvString>& table, const BvString& value);

    CXmlDocument& m_doc;
    const std::uint8_t* m_pStart;
    const std::uint8_t* m_pCurrent;
    const std::uint8_t* m_pEnd;
    bool m_utf8Local;  // the narrow build's text is UTF-8: valid UTF-8 is taken as it is
    bool m_bDocumentEnded = false;
    std::uint64_t m_referenced = 0;  // characters taken from the value tables by index
    BvString m_strPrefix, m_strNamespace, m_strLocalName, m_strValue;
    std::vector<const TreeDetail::QName*> m_attributeNames;
    std::vector<BvString> m_attributeValues;
    std::vector<BvString> m_characterChunks;
    std::vector<const TreeDetail::QName*> m_elementNames;
    std::vector<BvString> m_localNames;
    std::vector<BvString> m_namespaceNames;
    std::vector<BvString> m_prefixes;
    std::vector<Alphabet> m_restrictedAlphabets;
    // The attributes of the element being read, handed to the tree in one run.
    std::vector<const TreeDetail::QName*> m_pendingNames;
    std::vector<BvString> m_pendingValues;
    std::vector<const TreeDetail::QName*> m_sortedNames;
    std::string m_scratch;
};

}  // namespace BvXmlLib5

#endif
