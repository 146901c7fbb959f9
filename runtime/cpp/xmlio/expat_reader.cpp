#include "runtime/cpp/xmlio/expat_reader.h"

#include <cstring>
#include <new>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/xmlio/tree_store.h"
#include "runtime/cpp/xmlio/encoder.h"

namespace BvXmlLib5 {

namespace {

// What joins a namespace URI and a local name in the names expat reports: an octet that
// UTF-8 never holds, so no URI can hold it. (expat refuses a URI that holds the separator,
// as "|" would be in "urn:a|b".)
constexpr XML_Char kNameSeparator = static_cast<XML_Char>(0xFF);

#if defined(BVXML_UNICODE)
// Appends expat's UTF-8 (always well-formed) as wide characters, optionally leaving out
// carriage returns.
void AppendUtf8(BvString& out, const char* text, std::size_t n, bool dropCR) {
    const std::size_t old = out.size();
    out.resize(old + n);
    BvChar* d = out.data() + old;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    const auto* end = p + n;
    while (p < end) {
        const unsigned c = *p;
        if (c < 0x80) {
            ++p;
            if (dropCR && c == '\r') continue;
            *d++ = static_cast<BvChar>(c);
        } else if (c < 0xE0 && end - p >= 2) {
            *d++ = static_cast<BvChar>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if (c < 0xF0 && end - p >= 3) {
            *d++ = static_cast<BvChar>(((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else if (end - p >= 4) {
            *d++ = static_cast<BvChar>(((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) |
                                       (p[3] & 0x3F));
            p += 4;
        } else {
            break;  // cannot happen: expat hands out complete characters only
        }
    }
    out.resize(static_cast<std::size_t>(d - out.data()));
}
#endif

}  // namespace

bool ExpatReadsName(const char* utf8, std::size_t length) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (parser == nullptr) throw std::bad_alloc();
    bool read = XML_Parse(parser, "<", 1, 0) == XML_STATUS_OK;
    for (std::size_t at = 0; read && at < length;) {  // in pieces that an int counts
        const std::size_t n = length - at < (std::size_t(1) << 30) ? length - at : std::size_t(1) << 30;
        read = XML_Parse(parser, utf8 + at, static_cast<int>(n), 0) == XML_STATUS_OK;
        at += n;
    }
    read = read && XML_Parse(parser, "/>", 2, 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return read;
}

CExpatReader::CExpatReader(CXmlDocument& document)
    : CInstanceMonitor(BV_T("CExpatReader")),
      m_doc(document),
      m_namespaces(document.GetSchemaType() != SchemaType_DTD),
#if defined(BVXML_UNICODE)
      m_utf8Local(false)
#else
      m_utf8Local(LocalCharsetIsUtf8())
#endif
      ,
      m_slots(64, NameSlot{0, 0, nullptr, nullptr}) {
}

CExpatReader::~CExpatReader() {
    if (m_parser != nullptr) XML_ParserFree(m_parser);
}

void CExpatReader::Convert(const char* utf8, std::size_t length, BvString& out) const {
#if defined(BVXML_UNICODE)
    out.clear();
    AppendUtf8(out, utf8, length, false);
#else
    if (m_utf8Local)
        out.assign(utf8, length);
    else
        out = Utf8ToLocal(utf8, length);
#endif
}

const TreeDetail::QName* CExpatReader::Intern(const char* rawName) {
    // The length, then a hash of it and the first and last eight bytes: names differ
    // mostly there, and the full comparison follows anyway.
    const std::size_t length = std::strlen(rawName);
    std::uint64_t head = 0, tail = 0;
    if (length >= 8) {
        std::memcpy(&head, rawName, 8);
        std::memcpy(&tail, rawName + length - 8, 8);
    } else {
        std::memcpy(&head, rawName, length);
    }
    std::uint64_t hash = (head * 0x9E3779B97F4A7C15ull) ^ (tail + length) * 0xC2B2AE3D27D4EB4Full;
    hash ^= hash >> 29;
    std::size_t mask = m_slots.size() - 1;
    std::size_t i = static_cast<std::size_t>(hash) & mask;
    for (;; i = (i + 1) & mask) {
        const NameSlot& slot = m_slots[i];
        if (slot.raw == nullptr) break;
        if (slot.hash == hash && slot.length == length && std::memcmp(slot.raw, rawName, length) == 0) return slot.name;
    }
    // Namespace processing reports the URI and the local name joined by kNameSeparator.
    const char* bar = m_namespaces ? std::strrchr(rawName, kNameSeparator) : nullptr;
    if (bar != nullptr) {
        Convert(rawName, static_cast<std::size_t>(bar - rawName), m_scratch);
        Convert(bar + 1, std::strlen(bar + 1), m_scratch2);
    } else {
        m_scratch.clear();
        Convert(rawName, length, m_scratch2);
    }
    const TreeDetail::QName* name = m_doc.InternName(m_scratch, m_scratch2);
    const std::string& stored = m_rawNames.emplace_back(rawName, length);
    m_slots[i] = NameSlot{hash, length, stored.data(), name};
    if (++m_slotsUsed * 2 > m_slots.size()) {
        // Keep the table at most half full.
        std::vector<NameSlot> larger(m_slots.size() * 2, NameSlot{0, 0, nullptr, nullptr});
        mask = larger.size() - 1;
        for (const NameSlot& slot : m_slots) {
            if (slot.raw == nullptr) continue;
            std::size_t j = static_cast<std::size_t>(slot.hash) & mask;
            while (larger[j].raw != nullptr) j = (j + 1) & mask;
            larger[j] = slot;
        }
        m_slots.swap(larger);
    }
    return name;
}

void CExpatReader::Fail(std::exception_ptr error) {
    if (!m_error) m_error = std::move(error);
    XML_StopParser(m_parser, XML_FALSE);
}

void CExpatReader::FlushText() {
    if (m_textOwner != nullptr && !m_text.empty()) {
        CXmlDocument::TextOf(m_textOwner).append(m_text);
        m_text.clear();
    }
    m_textOwner = nullptr;
}

void CExpatReader::StartElement(const XML_Char* name, const XML_Char** attributes) {
    FlushText();
    if (m_store->stack.size() >= m_doc.GetMaxDepth())
        throw CBvException(FormatString(BV_T("Elements are nested deeper than [%u] levels at line %lu"),
                                        m_doc.GetMaxDepth(),
                                        static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser))));
    const TreeDetail::QName* elementName = Intern(name);
    m_attributeNames.clear();
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) m_attributeNames.push_back(Intern(*a));
    CXmlElement* element = m_doc.StartElement(elementName);
    const auto count = static_cast<std::uint32_t>(m_attributeNames.size());
    if (count == 0) return;
    m_doc.SetAttributes(element, m_attributeNames.data(), count);
    CXmlAttribute* stored = CXmlDocument::AttributesOf(element);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* value = attributes[2 * i + 1];
        Convert(value, std::strlen(value), CXmlDocument::ValueOf(stored[i]));
    }
}

void CExpatReader::CharacterData(const XML_Char* text, int length) {
    if (m_store->stack.empty() || length <= 0) return;
    CXmlElement* element = m_store->stack.back().element;
    if (element != m_textOwner) {
        FlushText();
        m_textOwner = element;
    }
    // expat has turned every line end of the text into a line feed already: a carriage
    // return that arrives here was written as the reference &#13; and is kept.
    BvString& out = m_text;
#if defined(BVXML_UNICODE)
    AppendUtf8(out, text, static_cast<std::size_t>(length), false);
#else
    if (m_utf8Local)
        out.append(text, static_cast<std::size_t>(length));
    else
        out += Utf8ToLocal(text, static_cast<std::size_t>(length));
#endif
}

void XMLCALL CExpatReader::OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes) {
    auto* self = static_cast<CExpatReader*>(userData);
    try {
        self->StartElement(name, attributes);
    } catch (...) {
        self->Fail(std::current_exception());
    }
}

void XMLCALL CExpatReader::OnEndElement(void* userData, const XML_Char*) {
    auto* self = static_cast<CExpatReader*>(userData);
    try {
        self->FlushText();
    } catch (...) {
        self->Fail(std::current_exception());
    }
    if (!self->m_store->stack.empty()) self->m_store->stack.pop_back();
}

void XMLCALL CExpatReader::OnStartNamespaceDecl(void* userData, const XML_Char* prefix, const XML_Char* uri) {
    auto* self = static_cast<CExpatReader*>(userData);
    try {
        BvString p, u;
        if (prefix != nullptr) self->Convert(prefix, std::strlen(prefix), p);
        if (uri != nullptr) self->Convert(uri, std::strlen(uri), u);
        self->m_doc.DeclareNamespace(p, u);
    } catch (...) {
        self->Fail(std::current_exception());
    }
}

void XMLCALL CExpatReader::OnEndNamespaceDecl(void*, const XML_Char*) {
    // Scopes end with their elements.
}

void XMLCALL CExpatReader::OnCharacterData(void* userData, const XML_Char* text, int length) {
    auto* self = static_cast<CExpatReader*>(userData);
    try {
        self->CharacterData(text, length);
    } catch (...) {
        self->Fail(std::current_exception());
    }
}

void CExpatReader::Parse() {
    m_store = m_doc.m_store.get();
    m_parser = m_namespaces ? XML_ParserCreateNS(nullptr, kNameSeparator) : XML_ParserCreate(nullptr);
    if (m_parser == nullptr) throw std::bad_alloc();
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &OnStartElement, &OnEndElement);
    XML_SetCharacterDataHandler(m_parser, &OnCharacterData);
    if (m_namespaces) XML_SetNamespaceDeclHandler(m_parser, &OnStartNamespaceDecl, &OnEndNamespaceDecl);
    XML_SetParamEntityParsing(m_parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // The input goes to expat in pieces through its own buffer, the last piece marked
    // final. Expat copies whatever it is given into that buffer, so handing it the whole
    // input at once would double the memory of a load; a piece at a time keeps its buffer
    // small (it grows only for a single token larger than a piece).
    constexpr std::uint32_t kPiece = 4u * 1024u * 1024u;
    const std::uint8_t* data = m_doc.m_input;
    std::uint32_t left = m_doc.m_inputLength;
    XML_Status status = XML_STATUS_OK;
    do {
        const std::uint32_t n = left > kPiece ? kPiece : left;
        if (n == 0) {  // empty input: only the end to report
            status = XML_Parse(m_parser, "", 0, XML_TRUE);
            break;
        }
        void* buffer = XML_GetBuffer(m_parser, static_cast<int>(n));
        if (buffer == nullptr) {
            status = XML_STATUS_ERROR;
            if (!m_error && XML_GetErrorCode(m_parser) == XML_ERROR_NO_MEMORY)
                m_error = std::make_exception_ptr(std::bad_alloc());
            break;
        }
        std::memcpy(buffer, data, n);
        left -= n;
        data += n;
        status = XML_ParseBuffer(m_parser, static_cast<int>(n), left == 0 ? XML_TRUE : XML_FALSE);
    } while (status == XML_STATUS_OK && left > 0);

    try {
        FlushText();  // what a failed parse had read stays in the tree
    } catch (...) {
        if (!m_error) m_error = std::current_exception();
        if (status == XML_STATUS_OK) status = XML_STATUS_ERROR;
    }
    if (status == XML_STATUS_OK) {
        XML_ParserFree(m_parser);
        m_parser = nullptr;
        return;
    }
    // Asked only on failure: expat counts lines lazily, over the text since the last ask.
    const XML_Error code = XML_GetErrorCode(m_parser);
    const auto line = static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser));
    XML_ParserFree(m_parser);
    m_parser = nullptr;
    if (m_error) std::rethrow_exception(m_error);
    // Input without any element: the document reports that itself.
    if (code == XML_ERROR_NO_ELEMENTS && m_doc.GetDocumentElement() == nullptr) return;
    throw CBvException(FormatString(BV_T("%hs at line %lu"), XML_ErrorString(code), line));
}

}  // namespace BvXmlLib5
