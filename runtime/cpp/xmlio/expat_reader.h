// CExpatReader: builds the reading tree of a CXmlDocument from XML text with expat.
#ifndef BVXMLLIB5_XMLIO_EXPAT_READER_H
#define BVXMLLIB5_XMLIO_EXPAT_READER_H

#include <expat.h>

#include <cstddef>
#include <deque>
#include <exception>
#include <string>
#include <vector>

#include "bvxmllib5/instance_monitor.h"
#include "bvxmllib5/xml_document.h"

namespace BvXmlLib5 {

/// Whether the XML text reader takes `length` octets of UTF-8 as an element name: expat
/// knows the name characters of XML 1.0 before its fifth edition, which allows more. For
/// readers of other forms, so that each name they let through reads back from XML text.
bool ExpatReadsName(const char* utf8, std::size_t length);

/// One parse of the document's input buffer. The whole input goes to expat in one final
/// call, so a truncated document is an error. No external entity or DTD is fetched: no
/// handler for them is installed and parameter entities are never parsed. A document
/// without a root element leaves the document empty for it to report.
class CExpatReader : public CInstanceMonitor {
public:
    explicit CExpatReader(CXmlDocument& document);
    CExpatReader(const CExpatReader&) = delete;
    CExpatReader& operator=(const CExpatReader&) = delete;
#if defined(BVXML_DEBUG)
    ~CExpatReader() override;
#else
    ~CExpatReader();
#endif

    /// Builds the tree or throws CBvException "<expat's error> at line <n>".
    void Parse();

private:
    static void XMLCALL OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes);
    static void XMLCALL OnEndElement(void* userData, const XML_Char* name);
    static void XMLCALL OnStartNamespaceDecl(void* userData, const XML_Char* prefix, const XML_Char* uri);
    static void XMLCALL OnEndNamespaceDecl(void* userData, const XML_Char* prefix);
    static void XMLCALL OnCharacterData(void* userData, const XML_Char* text, int length);

    void StartElement(const XML_Char* name, const XML_Char** attributes);
    void CharacterData(const XML_Char* text, int length);
    const TreeDetail::QName* Intern(const char* rawName);
    /// UTF-8 from expat as the build's text.
    void Convert(const char* utf8, std::size_t length, BvString& out) const;
    /// Stops the parser after a failure inside a callback (exceptions must not cross
    /// expat's C frames); Parse rethrows it.
    void Fail(std::exception_ptr error);
    /// Moves the text gathered for the innermost element into it.
    void FlushText();

    CXmlDocument& m_doc;
    TreeDetail::Store* m_store = nullptr;  // the document's, for the hot paths
    XML_Parser m_parser = nullptr;
    bool m_namespaces;
    bool m_utf8Local;  // the narrow build's text is UTF-8: names and text are used as they come
    std::exception_ptr m_error;
    // Names by expat's form of them: an open-addressed table (a power of two in size),
    // since a lookup happens for every element and attribute.
    struct NameSlot {
        std::uint64_t hash;
        std::size_t length;
        const char* raw;  // null: free slot
        const TreeDetail::QName* name;
    };
    std::vector<NameSlot> m_slots;
    std::size_t m_slotsUsed = 0;
    std::deque<std::string> m_rawNames;  // what the slots' raw point to
    std::vector<const TreeDetail::QName*> m_attributeNames;
    // Text of the innermost element is gathered here and stored once, at exactly its size,
    // when a child starts or the element ends: no reallocation per piece of text.
    BvString m_text;
    CXmlElement* m_textOwner = nullptr;
    BvString m_scratch;
    BvString m_scratch2;
};

}  // namespace BvXmlLib5

#endif
