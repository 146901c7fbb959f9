/*
 * Encodes XML write calls as Fast Infoset octets appended to m_output. A started element waits in
 * m_pPendingContext and its attributes in m_pendingAttributes, because the octets that open an
 * element already announce attributes and namespace declarations; the next start, text or end call
 * runs WritePendingHeader, which settles the prefixes and writes the whole header. Names and short
 * values go through vocabulary maps numbered in the order of first writing, so a repeat shrinks to
 * an index. An end marker takes half an octet, so m_bTerminatorPending holds one back until it can
 * be paired or padded. WriteStartDocument comes first, since it clears the output.
 */
#include "bvxmllib5/fast_infoset_writer.h"

#include <cstring>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/string_buffer.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/xmlio/fast_infoset_common.h"
#include "runtime/cpp/xmlio/xml_names.h"

namespace BvXmlLib5 {

using namespace FastInfoset;

namespace {

const BvChar kXsiNamespace[] = BV_T("http://www.w3.org/2001/XMLSchema-instance");

void AppendKeyPart(std::string& key, const BvString& part, std::string& scratch, bool utf8Local) {
    ToUtf8(part, scratch, utf8Local);
    key += scratch;
}

}  // namespace

// Both tables start with the built-in xml entry at index 1, so the first prefix or namespace name
// written as a literal gets index 2.
CFastInfosetWriter::CFastInfosetWriter() : CXmlWriter(BV_T("CFastInfosetWriter")), m_utf8Local(LocalTextIsUtf8()) {
    std::string xml;
    ToUtf8(kXmlNamespace, xml, m_utf8Local);
    m_mapNamespaceNames.emplace(xml, 1);
    m_mapPrefixes.emplace("xml", 1);
}

// Frees the context of an element whose header was never written. Once WritePendingHeader has
// moved the pointer to m_pContext, this one is null and the delete does nothing.
CFastInfosetWriter::~CFastInfosetWriter() { delete m_pPendingContext; }

void CFastInfosetWriter::WriteStartDocument(FInfoDecl decl) {
    const int value = static_cast<int>(decl);
    // 0 writes no XML declaration; 1 to 9 pick kDeclarations[0] to kDeclarations[8].
    if (value < 0 || value > 9)
        throw CBvInvalidParamException(FormatString(BV_T("Invalid FInfoDecl [%d]"), value));
    m_output.clear();
    if (value > 0) m_output += kDeclarations[value - 1];
    // The length is passed because the header contains zero octets: appended as a plain C string
    // it would end after E0.
    m_output.append("\xE0\x00\x00\x01\x00", 5);
}

void CFastInfosetWriter::WriteEndDocument() {
    // A pending context is an element that was started but has neither content nor an end yet.
    if (m_pPendingContext != nullptr) throw CBvException(BV_T("An Element has not been closed."));
    CXmlWriter::WriteEndDocument();
    // An end marker is the four bits 1111. For a root without children, its own marker is still
    // held back here, so FF closes both. For a root with one empty child, the child's and the
    // root's markers already went out as FF, and the document's end stands alone as F0.
    if (m_bTerminatorPending) {
        Octet(0xFF);  // the last element's children and the document's end together
        m_bTerminatorPending = false;
    } else {
        Octet(0xF0);
    }
}

void CFastInfosetWriter::WriteComment(const BvString&) {}
// Nothing is written, so the pending header may stay pending (writing it here would make
// a later attribute of the same element land after a header that announced none).
void CFastInfosetWriter::WriteProcessingInstruction(const BvString&) {}
void CFastInfosetWriter::WriteRawBlock(const BvString&) {}

void CFastInfosetWriter::WriteStartElement(const BvString& localName, const BvString& namespaceUri) {
    // Text is checked as the XML text writer checks it, before anything is written: the
    // reader refuses what XML does not allow, so it must never be written.
    CheckXmlCharacters(namespaceUri.data(), namespaceUri.size());
    // Writes the header of the element started before this one, which becomes m_pContext and so
    // the parent of the new element. The checks below depend on that.
    WritePendingHeader();
    if (m_pContext == nullptr && m_bRootWritten)
        throw CBvInvalidStateException(BV_T("The document element has already been written."));
    // The previous sibling's end marker is still held back. A new element starts on a whole octet,
    // so the marker goes out alone, padded with four zero bits.
    if (m_bTerminatorPending) {
        Octet(0xF0);
        m_bTerminatorPending = false;
    }
    if (m_pContext != nullptr) {
        ++m_pContext->m_nChildCount;
        CloseStartTag();
    }
    // Only the root is built from the writer's own default namespace and prefix map; a child is
    // built from its parent's context.
    m_pPendingContext =
        m_pContext == nullptr
            ? new CXmlWriterContext(localName, namespaceUri, m_strDefaultNamespace, m_mapNamespaces, nullptr)
            : new CXmlWriterContext(localName, namespaceUri, m_pContext);
    m_bRootWritten = true;
}

// Attributes can be added only while the header is pending. After text or a child element the
// header octets are already in m_output, which the second message reports; the first one means
// that no element is open at all.
void CFastInfosetWriter::CheckAttributeAllowed() const {
    if (m_pPendingContext != nullptr) return;
    if (m_pContext == nullptr) throw CBvInvalidStateException(BV_T("No Element is open."));
    throw CBvException(BV_T("Attributes must be added before elements"));
}

void CFastInfosetWriter::WriteAttributeNsString(const BvString& localName, const BvString& namespaceUri,
                                                const BvString& value) {
    CheckAttributeAllowed();
    CheckXmlCharacters(namespaceUri.data(), namespaceUri.size());
    CheckXmlCharacters(value.data(), value.size());
    // The prefix is left open here; WritePendingHeader chooses it once all attributes of the
    // element are known.
    m_pendingAttributes.push_back(PendingAttribute{localName, namespaceUri, value, BvString(), false});
}

void CFastInfosetWriter::WriteAttributeType(const BvString& typeNamespaceUri, const BvString& typeName) {
    CheckAttributeAllowed();
    CheckXmlCharacters(typeNamespaceUri.data(), typeNamespaceUri.size());
    // The type name is stored without a prefix and its namespace kept beside it. The flag makes
    // WritePendingHeader put the prefix in front of the value.
    m_pendingAttributes.push_back(PendingAttribute{BV_T("type"), kXsiNamespace, typeName, typeNamespaceUri, true});
}

void CFastInfosetWriter::WriteString(const BvString& text) {
    CheckXmlCharacters(text.data(), text.size());
    WritePendingHeader();
    if (m_pContext == nullptr) throw CBvInvalidStateException(BV_T("No Element is open."));
    CloseStartTag();
    if (m_bTerminatorPending) {
        Octet(0xF0);
        m_bTerminatorPending = false;
    }
    // Chunk lengths are stored minus one, so an empty text cannot be encoded and adds no chunk. It
    // still writes the header, so no attribute can follow it.
    if (!text.empty()) CharacterChunk(text);
}

void CFastInfosetWriter::WriteEndElement() {
    WritePendingHeader();
    if (m_pContext == nullptr) throw CBvInvalidStateException(BV_T("No Element is open."));
    CloseStartTag();
    // Markers are joined in pairs: for three nested elements closed in a row, the first end is
    // held back, the second writes FF for both, and the third is held back again.
    if (m_bTerminatorPending) {
        Octet(0xFF);  // the pending terminator and this element's one together
        m_bTerminatorPending = false;
    } else {
        m_bTerminatorPending = true;
    }
    // Declarations end with the element that made them. The depth is read before PopContext
    // changes m_pContext, and popping from the back is enough because deeper elements add their
    // entries later.
    const std::int32_t depth = m_pContext->m_nDepth;
    while (!m_declared.empty() && m_declared.back().first >= depth) m_declared.pop_back();
    PopContext();
}

CBinaryData CFastInfosetWriter::GetXmlBinary() const {
    return CBinaryData(reinterpret_cast<std::uint8_t*>(const_cast<char*>(m_output.data())),
                       static_cast<std::uint32_t>(m_output.size()), false);
}

// Ends the attribute list once, before the first content or the end of the element; later calls
// return at the first test. Without attributes there is no list, so no marker is written.
void CFastInfosetWriter::CloseStartTag() {
    if (!m_pContext->m_bStartTagOpen) return;
    m_pContext->m_bStartTagOpen = false;
    if (m_pContext->m_bHasAttributes) Octet(0xF0);  // end of the attribute list
}

// Searches from the innermost declaration outwards, and the first entry for the prefix decides. If
// p means A on the root and B on a child, then inside the child p counts as declared for B but not
// for A.
bool CFastInfosetWriter::IsDeclared(const BvString& prefix, const BvString& namespaceUri) const {
    for (auto it = m_declared.rbegin(); it != m_declared.rend(); ++it)
        if (it->second.first == prefix) return it->second.second == namespaceUri;
    return false;
}

// Does all its deciding before it writes: namespace declarations precede the element name in the
// output, yet which ones are needed is known only after the prefixes of the element, its
// attributes and its type value have been chosen. With nothing pending it returns at once, so each
// writing method can call it first.
void CFastInfosetWriter::WritePendingHeader() {
    if (m_pPendingContext == nullptr) return;
    // Must be read before m_pContext is replaced on the next line, since a null m_pContext is what
    // marks the root.
    const bool isRoot = m_pContext == nullptr;
    m_pContext = m_pPendingContext;
    m_pPendingContext = nullptr;
    CXmlWriterContext& scope = *m_pContext;
    const bool hasAttributes = !m_pendingAttributes.empty();
    // Kept for CloseStartTag, which runs after m_pendingAttributes has been emptied.
    scope.m_bHasAttributes = hasAttributes;
    bool invented = false;

    // Names are checked as the text writer checks them: a reader takes them as names.
    CheckXmlName(scope.m_strName, !m_bNamespaces, BV_T("element"));
    for (const PendingAttribute& a : m_pendingAttributes) CheckXmlName(a.localName, !m_bNamespaces, BV_T("attribute"));

    auto& declarations = m_declarations;  // namespace attributes (prefix, URI)
    declarations.clear();
    // The writer's default namespace and every mapped prefix are declared on the root, whether or
    // not a name uses them.
    if (isRoot) {
        if (!m_strDefaultNamespace.empty()) declarations.emplace_back(BvString(), m_strDefaultNamespace);
        for (const auto& [uri, prefix] : m_mapNamespaces) {
            CheckXmlName(prefix, false, BV_T("prefix"));
            declarations.emplace_back(prefix, uri);
        }
    }
    // Records the depth with each declaration, so that WriteEndElement can drop them when this
    // element closes.
    for (const auto& d : declarations) m_declared.emplace_back(scope.m_nDepth, d);
    // Every prefix a name uses is declared by a namespace attribute in scope (X.891 7.3
    // and the namespace rules of XML it carries): a prefix that none declares yet is
    // declared on this element.
    auto declare = [&](const BvString& prefix, const BvString& uri) {
        if (IsDeclared(prefix, uri)) return;  // checked when it was declared
        CheckXmlName(prefix, false, BV_T("prefix"));
        declarations.emplace_back(prefix, uri);
        m_declared.emplace_back(scope.m_nDepth, declarations.back());
    };

    // Prefixes in the order a header written at the first attribute would invent them. An
    // element in the default namespace in scope needs none; one in no namespace under a
    // default namespace undeclares it, as in text.
    BvString elementPrefix;
    static const BvString kNoNamespace;
    // With namespaces switched off the element's namespace is treated as empty, so its name gets
    // no prefix and no declaration.
    const BvString& elementNamespace = m_bNamespaces ? scope.m_strNamespace : kNoNamespace;
    // The default kept in the scope is not enough by itself: the prefix is left out only if a
    // matching default declaration is also recorded in m_declared.
    if (!elementNamespace.empty() && elementNamespace == scope.GetDefaultNamespace() && IsDeclared(BvString(), elementNamespace)) {
        // unprefixed, in the declared default namespace
    } else if (elementNamespace == kXmlNamespace) {
        elementPrefix = BV_T("xml");  // bound by definition, never declared
    } else if (!elementNamespace.empty()) {
        elementPrefix = PrefixInScope(elementNamespace, invented);
        declare(elementPrefix, elementNamespace);
    } else if (m_bNamespaces && !isRoot && !scope.GetDefaultNamespace().empty()) {
        // Clearing the default in the scope keeps it in step with the xmlns="" written below.
        // Example: under xmlns="urn:a", a child in no namespace would otherwise be read as
        // belonging to urn:a.
        scope.SetDefaultNamespace(BvString());
        m_bUndeclareDefault = true;
    }
    auto& prefixes = m_attributePrefixes;
    // Runs parallel to m_pendingAttributes: prefixes[i] belongs to attribute i, both here and in
    // the writing loop at the end.
    prefixes.resize(m_pendingAttributes.size());
    for (std::size_t i = 0; i < m_pendingAttributes.size(); ++i) {
        PendingAttribute& a = m_pendingAttributes[i];
        if (a.isType) {
            // A type without a namespace, or in the default namespace, keeps its bare name.
            // Otherwise the value changes here, before it is written: name "int" with prefix "xs"
            // becomes "xs:int".
            if (!a.typeNamespace.empty() && a.typeNamespace != scope.GetDefaultNamespace()) {
                const BvString typePrefix = PrefixInScope(a.typeNamespace, invented);
                // A reader resolves the prefix of a type value only through namespace
                // attributes in scope, so one it has not met is declared here.
                if (!IsDeclared(typePrefix, a.typeNamespace)) {
                    declarations.emplace_back(typePrefix, a.typeNamespace);
                    m_declared.emplace_back(scope.m_nDepth, declarations.back());
                }
                a.value = typePrefix + BV_T(":") + a.value;
            }
        }
        // The default namespace does not apply to attributes, so one with a namespace needs a
        // prefix even where the element itself goes without.
        if (a.namespaceUri.empty()) {
            prefixes[i].clear();
        } else if (a.namespaceUri == kXmlNamespace) {
            prefixes[i] = BV_T("xml");  // bound by definition, never declared
        } else {
            prefixes[i] = PrefixInScope(a.namespaceUri, invented);
            declare(prefixes[i], a.namespaceUri);
        }
    }

    // 0x40 announces attributes. It must appear once, in the first octet of the element: either
    // with 0x38, which announces namespace declarations, or in the first octet of the name.
    std::uint8_t first = hasAttributes ? 0x40 : 0x00;
    if (!declarations.empty() || m_bUndeclareDefault) {
        Octet(first | 0x38);
        if (m_bUndeclareDefault) {
            Octet(0xCC);  // a namespace attribute without prefix and name: xmlns=""
            // The empty pair hides the outer default from IsDeclared, so a descendant that returns
            // to that namespace declares it again.
            m_declared.emplace_back(scope.m_nDepth, std::make_pair(BvString(), BvString()));
            m_bUndeclareDefault = false;
        }
        for (const auto& [prefix, uri] : declarations) {
            // The low two bits say what follows: 0x02 a prefix, 0x01 a namespace name. CD
            // therefore carries only a URI, CF both, and CC above neither.
            Octet(prefix.empty() ? 0xCD : 0xCF);
            if (!prefix.empty()) {
                ToUtf8(prefix, m_scratch, m_utf8Local);
                IdentifyingString(m_mapPrefixes, m_scratch);
            }
            ToUtf8(uri, m_scratch, m_utf8Local);
            IdentifyingString(m_mapNamespaceNames, m_scratch);
        }
        // Ends the declarations, padded to a whole octet. The attribute flag is already out, so
        // the name starts with clear bits.
        Octet(0xF0);
        first = 0x00;  // the name starts on the third bit of a new octet
    }
    QualifiedName(m_mapElementNames, elementPrefix, elementNamespace, scope.m_strName, true, first);
    for (std::size_t i = 0; i < m_pendingAttributes.size(); ++i) {
        const PendingAttribute& a = m_pendingAttributes[i];
        QualifiedName(m_mapAttributeNames, prefixes[i], a.namespaceUri, a.localName, false, 0x00);
        AttributeValue(a.value);
    }
    // Emptied only now, because the loop above still reads names and values from it.
    m_pendingAttributes.clear();
}

// --- encodings of X.891 Annex C ------------------------------------------------------

void CFastInfosetWriter::Big32(std::uint32_t value) {
    Octet(static_cast<std::uint8_t>(value >> 24));
    Octet(static_cast<std::uint8_t>(value >> 16));
    Octet(static_cast<std::uint8_t>(value >> 8));
    Octet(static_cast<std::uint8_t>(value));
}

// C.25: an integer 1 to 2^20 behind one given bit.
void CFastInfosetWriter::IndexOnSecondBit(std::uint8_t bits, std::uint32_t index) {
    if (index <= 64) {
        Octet(bits | static_cast<std::uint8_t>(index - 1));
    } else if (index <= 8256) {
        const std::uint32_t v = index - 65;
        Octet(bits | 0x40 | static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    } else {
        const std::uint32_t v = index - 8257;
        Octet(bits | 0x60 | static_cast<std::uint8_t>(v >> 16));
        Octet(static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    }
}

// C.27: behind two given bits.
void CFastInfosetWriter::IndexOnThirdBit(std::uint8_t bits, std::uint32_t index) {
    if (index <= 32) {
        Octet(bits | static_cast<std::uint8_t>(index - 1));
    } else if (index <= 2080) {
        const std::uint32_t v = index - 33;
        Octet(bits | 0x20 | static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    } else if (index <= 526368) {
        const std::uint32_t v = index - 2081;
        Octet(bits | 0x28 | static_cast<std::uint8_t>(v >> 16));
        Octet(static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    } else {
        const std::uint32_t v = index - 526369;
        Octet(bits | 0x30);
        Octet(static_cast<std::uint8_t>((v >> 16) & 0x0F));
        Octet(static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    }
}

// C.28: behind three given bits.
void CFastInfosetWriter::IndexOnFourthBit(std::uint8_t bits, std::uint32_t index) {
    if (index <= 16) {
        Octet(bits | static_cast<std::uint8_t>(index - 1));
    } else if (index <= 1040) {
        const std::uint32_t v = index - 17;
        Octet(bits | 0x10 | static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    } else if (index <= 263184) {
        const std::uint32_t v = index - 1041;
        Octet(bits | 0x14 | static_cast<std::uint8_t>(v >> 16));
        Octet(static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    } else {
        const std::uint32_t v = index - 263185;
        Octet(bits | 0x18);
        Octet(static_cast<std::uint8_t>((v >> 16) & 0x0F));
        Octet(static_cast<std::uint8_t>(v >> 8));
        Octet(static_cast<std::uint8_t>(v));
    }
}

// C.22
void CFastInfosetWriter::LengthOnSecondBit(std::uint8_t bits, std::uint32_t length) {
    if (length <= 64) {
        Octet(bits | static_cast<std::uint8_t>(length - 1));
    } else if (length <= 320) {
        Octet(bits | 0x40);
        Octet(static_cast<std::uint8_t>(length - 65));
    } else {
        Octet(bits | 0x60);
        Big32(length - 321);
    }
}

// C.23
void CFastInfosetWriter::LengthOnFifthBit(std::uint8_t bits, std::uint32_t length) {
    if (length <= 8) {
        Octet(bits | static_cast<std::uint8_t>(length - 1));
    } else if (length <= 264) {
        Octet(bits | 0x08);
        Octet(static_cast<std::uint8_t>(length - 9));
    } else {
        Octet(bits | 0x0C);
        Big32(length - 265);
    }
}

// C.24
void CFastInfosetWriter::LengthOnSeventhBit(std::uint8_t bits, std::uint32_t length) {
    if (length <= 2) {
        Octet(bits | static_cast<std::uint8_t>(length - 1));
    } else if (length <= 258) {
        Octet(bits | 0x02);
        Octet(static_cast<std::uint8_t>(length - 3));
    } else {
        Octet(bits | 0x03);
        Big32(length - 259);
    }
}

// C.13 on the first bit of a new octet.
void CFastInfosetWriter::IdentifyingString(Vocabulary& vocabulary, const std::string& utf8) {
    if (utf8.empty()) throw CBvInvalidValueException(BV_T("A Fast Infoset name or namespace cannot be empty"));
    auto it = vocabulary.find(utf8);
    if (it != vocabulary.end()) {
        IndexOnSecondBit(0x80, it->second);
        return;
    }
    LengthOnSecondBit(0x00, static_cast<std::uint32_t>(utf8.size()));
    Octets(utf8);
    // The number is the table size before insertion plus one. It has to match a reader's count of
    // the literals in the order they arrive, so an entry must be added exactly when its literal is
    // written. A full table still allows literals.
    if (vocabulary.size() < kMaxTableSize)
        vocabulary.emplace(utf8, static_cast<std::uint32_t>(vocabulary.size() + 1));
}

// Writes a known name as an index and a new one as its parts, each through its own string table.
// Elements and attributes use separate name tables, so the same name can have different numbers in
// them.
void CFastInfosetWriter::QualifiedName(Vocabulary& names, const BvString& prefix, const BvString& namespaceUri,
                                       const BvString& localName, bool element, std::uint8_t bits) {
    // The key needs its own buffer, because m_scratch is overwritten for each part here and again
    // while the parts are written, and the key is still needed at the end.
    std::string& key = m_scratch2;
    key.clear();
    AppendKeyPart(key, prefix, m_scratch, m_utf8Local);
    // U+0001 is not allowed in XML, so it separates the parts clearly: "a" with "bc" cannot give
    // the same key as "ab" with "c".
    key += '\1';
    AppendKeyPart(key, namespaceUri, m_scratch, m_utf8Local);
    key += '\1';
    AppendKeyPart(key, localName, m_scratch, m_utf8Local);
    auto it = names.find(key);
    if (it != names.end()) {
        if (element)
            IndexOnThirdBit(bits, it->second);
        else
            IndexOnSecondBit(bits, it->second);
        return;
    }
    const bool hasPrefix = !prefix.empty() && !namespaceUri.empty();
    const bool hasNamespace = !namespaceUri.empty();
    // For an element with attributes, a prefix and a namespace this is 0x40 | 0x3C | 0x03 = 7F;
    // for an attribute with prefix and namespace it is 7B.
    Octet(bits | (element ? 0x3C : 0x78) | (hasPrefix ? 0x02 : 0x00) | (hasNamespace ? 0x01 : 0x00));
    if (hasPrefix) {
        ToUtf8(prefix, m_scratch, m_utf8Local);
        IdentifyingString(m_mapPrefixes, m_scratch);
    }
    if (hasNamespace) {
        ToUtf8(namespaceUri, m_scratch, m_utf8Local);
        IdentifyingString(m_mapNamespaceNames, m_scratch);
    }
    ToUtf8(localName, m_scratch, m_utf8Local);
    IdentifyingString(m_mapLocalNames, m_scratch);
    if (names.size() < kMaxTableSize) names.emplace(key, static_cast<std::uint32_t>(names.size() + 1));
}

// C.14, attribute values: short values go into the table, longer ones never.
void CFastInfosetWriter::AttributeValue(const BvString& value) {
    if (value.empty()) {
        Octet(0xFF);  // index 0: the empty string
        return;
    }
    std::string& utf8 = m_scratch3;
    ToUtf8(value, utf8, m_utf8Local);
    // The limit counts characters, not octets: five characters of three octets each make 15 octets
    // and still go into the table.
    const bool isShort = CodePoints(utf8) < 6;
    if (isShort) {
        auto it = m_mapAttributeValues.find(utf8);
        if (it != m_mapAttributeValues.end()) {
            IndexOnSecondBit(0x80, it->second);
            return;
        }
    }
    const bool add = isShort && m_mapAttributeValues.size() < kMaxTableSize;
    // 0x40 tells the reader to add the value to its table, so it must be set exactly when the map
    // below gains an entry; otherwise all later indexes would shift. "abc" on first use gives 42
    // and its three octets.
    LengthOnFifthBit(add ? 0x40 : 0x00, static_cast<std::uint32_t>(utf8.size()));
    Octets(utf8);
    if (add) m_mapAttributeValues.emplace(utf8, static_cast<std::uint32_t>(m_mapAttributeValues.size() + 1));
}

// C.7 with C.15: the bits 10, then an index or a literal.
void CFastInfosetWriter::CharacterChunk(const BvString& text) {
    std::string& utf8 = m_scratch3;
    ToUtf8(text, utf8, m_utf8Local);
    const bool isShort = CodePoints(utf8) < 6;
    if (isShort) {
        auto it = m_mapCharacterChunks.find(utf8);
        if (it != m_mapCharacterChunks.end()) {
            // 0xA0 is the chunk mark 10 plus the index bit, so the first chunk in the table is
            // written as the single octet A0.
            IndexOnFourthBit(0xA0, it->second);
            return;
        }
    }
    const bool add = isShort && m_mapCharacterChunks.size() < kMaxTableSize;
    // 0x90 asks the reader to add the chunk to its table, 0x80 does not. "abc" on first use gives
    // 92 00 and its three octets.
    LengthOnSeventhBit(add ? 0x90 : 0x80, static_cast<std::uint32_t>(utf8.size()));
    Octets(utf8);
    if (add) m_mapCharacterChunks.emplace(utf8, static_cast<std::uint32_t>(m_mapCharacterChunks.size() + 1));
}

}  // namespace BvXmlLib5
