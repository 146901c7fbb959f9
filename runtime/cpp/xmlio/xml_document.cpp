/*
 * Holds an XML document as a tree of elements and fills it from a file, a byte stream or text.
 * Each loader first calls Cleanup, then hands its bytes to ParseInput, either directly where they
 * lie or through m_buffer and Parse, which inflates compressed input. The tree is built by ordered
 * calls: DeclareNamespace before the element it belongs to, then StartElement, attributes and
 * text, then EndElement. The store holds the nodes, the interned names and the stack of open
 * elements that these calls share. A load that fails leaves the document empty.
 */
#include "bvxmllib5/xml_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/bv_zip.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/base/native_text.h"
#include "runtime/cpp/xmlio/expat_reader.h"
#include "runtime/cpp/xmlio/fast_infoset_reader.h"
#include "runtime/cpp/xmlio/tree_store.h"

namespace BvXmlLib5 {

using TreeDetail::Binding;
using TreeDetail::QName;
using TreeDetail::Scope;
using TreeDetail::Store;

namespace {

const BvChar kXsiNamespace[] = BV_T("http://www.w3.org/2001/XMLSchema-instance");
const BvChar kXmlnsNamespace[] = BV_T("http://www.w3.org/2000/xmlns/");

// Returned by reference to a static, so FindNamespace can hand out its address without tying it to
// a document.
const BvString& XmlNamespace() {
    static const BvString uri = BV_T("http://www.w3.org/XML/1998/namespace");
    return uri;
}

bool IsEmptyText(const BvChar* text) { return text == nullptr || *text == 0; }

// Appends `n` characters, leaving out carriage returns.
void AppendWithoutCR(BvString& out, const BvChar* text, std::size_t n) {
    using Traits = std::char_traits<BvChar>;
    const BvChar* end = text + n;
    // Copies whole runs between carriage returns: "a\r\nb" appends "a", skips the return, then
    // appends "\nb".
    while (text != end) {
        const BvChar* cr = Traits::find(text, static_cast<std::size_t>(end - text), BvChar('\r'));
        if (cr == nullptr) {
            out.append(text, end);
            return;
        }
        out.append(text, cr);
        text = cr + 1;
    }
}

// True when the bytes start like a gzip (RFC 1952) or zlib (RFC 1950) stream.
bool MayBeCompressed(const unsigned char* data, unsigned long length) {
    if (length < 2) return false;
    if (data[0] == 0x1F && data[1] == 0x8B) return true;
    // A zlib header has 8 (deflate) in the low four bits, a window size of at most 7 in the high
    // four, and both bytes as one big-endian number divisible by 31. For 78 9C that number is
    // 30876 = 31 * 996. Markup that starts with '<' (3C) fails on its low four bits.
    return (data[0] & 0x0F) == 8 && (data[0] >> 4) <= 7 && ((data[0] << 8) | data[1]) % 31 == 0;
}

// Closes a file descriptor on every path out of Load.
struct FileCloser {
    // Holds -1 when the open failed, and then nothing is closed. Must not be copied, since each
    // copy would close the same descriptor.
    int fd;
    ~FileCloser() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

// --- CXmlAttribute -------------------------------------------------------------------

bool CXmlAttribute::IsNamespaceAttribute() const {
    // Namespace and local name must both match, so a plain "type" attribute in no namespace is an
    // ordinary attribute and gives false.
    const BvString& uri = GetNamespaceURI();
    if (uri != kXsiNamespace && uri != kXmlnsNamespace) return false;
    const BvString& name = GetLocalName();
    return name == BV_T("xmlns") || name == BV_T("type") || name == BV_T("schemaLocation") ||
           name == BV_T("noNamespaceSchemaLocation");
}

// --- CXmlElement ---------------------------------------------------------------------

const BvString& CXmlElement::GetAttribute(const BvString& localName, const BvString& namespaceUri) const {
    // Scans in stored order and returns the first match. A missing attribute gives the store's
    // shared empty string rather than an error, so the result alone does not tell a missing
    // attribute from an empty one.
    for (std::uint32_t i = 0; i < m_attributeCount; ++i) {
        const CXmlAttribute& a = m_attributes[i];
        if (a.GetLocalName() == localName && a.GetNamespaceURI() == namespaceUri) return a.GetValue();
    }
    return Store::EmptyString();
}

// An element keeps no document pointer of its own; StartElement puts the document into each scope
// it makes.
const CXmlDocument* CXmlElement::GetDocument() const { return m_scope->document; }

const BvString* CXmlElement::FindNamespace(const BvChar* prefix) const {
    // GetDefaultNamespace dereferences this same pointer, so a scope's defaultNamespace must not
    // be null even when no default is declared. For a named prefix, by contrast, null means that
    // nothing binds it.
    if (IsEmptyText(prefix)) return m_scope->defaultNamespace;
    const std::size_t n = std::char_traits<BvChar>::length(prefix);
    if (n == 3 && prefix[0] == 'x' && prefix[1] == 'm' && prefix[2] == 'l') return &XmlNamespace();
    // Innermost declarations first; an element's own later declaration of a prefix
    // cannot repeat an earlier one (the parser refuses duplicate attributes).
    for (const Scope* s = m_scope; s != nullptr; s = s->parent) {
        for (std::uint32_t i = 0; i < s->count; ++i) {
            const Binding& b = s->bindings[i];
            // The first hit ends the search even when its URI is empty, so an inner undeclaration
            // hides an outer binding of the same prefix instead of falling through to it.
            if (b.prefix->size() == n && b.prefix->compare(0, n, prefix, n) == 0)
                return b.uri->empty() ? nullptr : b.uri;  // an XML 1.1 undeclaration
        }
    }
    return nullptr;
}

// Folds "not bound" into the empty string; call FindNamespace where the difference matters.
const BvString& CXmlElement::LookupNamespace(const BvChar* prefix) const {
    const BvString* uri = FindNamespace(prefix);
    return uri != nullptr ? *uri : Store::EmptyString();
}

const BvString& CXmlElement::GetDefaultNamespace() const { return *m_scope->defaultNamespace; }

// --- CXmlDocument: tree --------------------------------------------------------------

CXmlDocument::CXmlDocument(SchemaType schemaType)
    : CInstanceMonitor(BV_T("CXmlDocument")), m_store(std::make_unique<Store>(this)), m_schemaType(schemaType) {}

// The store frees the tree with it; nothing here may allocate.
CXmlDocument::~CXmlDocument() { FreeBuffer(); }

void CXmlDocument::Cleanup() {
    // Cleared before the store it points into is replaced. Element pointers and string references
    // taken from the old tree are invalid after this.
    m_root = nullptr;
    m_store = std::make_unique<Store>(this);
    FreeBuffer();
    m_prefixMap.clear();
}

// Ignores scopes: the map covers the whole document and the last declaration of a prefix wins.
// With p bound to "a" on an outer element and to "b" on an inner one, this returns "b" for both;
// FindNamespace answers for one element. A null prefix asks for the default namespace.
BvString CXmlDocument::LookupNamespaceFromAlias(const BvChar* prefix) const {
    auto it = m_prefixMap.find(prefix == nullptr ? BvString() : BvString(prefix));
    return it == m_prefixMap.end() ? BvString() : it->second;
}

const QName* CXmlDocument::InternName(const BvString& namespaceUri, const BvString& localName) {
    Store& s = *m_store;
    BvString key;
    key.reserve(namespaceUri.size() + 1 + localName.size());
    key += namespaceUri;
    // The separator keeps pairs apart that would otherwise join to the same key, such as "ab" +
    // "c" and "a" + "bc".
    key += BvChar(1);
    key += localName;
    auto it = s.nameIndex.find(key);
    if (it != s.nameIndex.end()) return it->second;
    // The index and the elements keep this address, so s.names must be a container that does not
    // move its entries as it grows.
    const QName* name = &s.names.emplace_back(QName{namespaceUri, localName});
    s.nameIndex.emplace(std::move(key), name);
    return name;
}

// Adds an element under the innermost open one, or as the root, and leaves it open; an EndElement
// call must match it. Elements that declare no namespace share their parent's scope object.
CXmlElement* CXmlDocument::StartElement(const QName* name) {
    Store& s = *m_store;
    const Scope* scope = s.stack.empty() ? &s.rootScope : s.stack.back().element->m_scope;
    if (!s.pending.empty()) {
        // The element declares namespaces: a scope of its own over its parent's.
        auto* bindings = static_cast<Binding*>(s.arena.Allocate(sizeof(Binding) * s.pending.size()));
        // Starts from the inherited default, which a pending binding with an empty prefix
        // replaces. Pending "" to "urn:a" and p to "urn:b" gives a scope of two bindings whose
        // default is "urn:a".
        const BvString* defaultNamespace = scope->defaultNamespace;
        for (std::size_t i = 0; i < s.pending.size(); ++i) {
            bindings[i] = s.pending[i];
            if (bindings[i].prefix->empty()) defaultNamespace = bindings[i].uri;
        }
        auto* own = static_cast<Scope*>(s.arena.Allocate(sizeof(Scope)));
        *own = Scope{this, scope, defaultNamespace, bindings, static_cast<std::uint32_t>(s.pending.size())};
        scope = own;
        // Without this the next element would take these declarations as its own.
        s.pending.clear();
    }
    CXmlElement* element = s.NewElement(name, scope);
    if (s.stack.empty()) {
        BV_ASSERT(m_root == nullptr);
        // Set only once, so the first top-level element stays the root.
        if (m_root == nullptr) m_root = element;
    } else {
        // The frame remembers the last child, so appending needs no walk along the siblings. For
        // children a and b, a becomes the parent's m_firstChild and b becomes a's m_next.
        TreeDetail::Frame& parent = s.stack.back();
        if (parent.lastChild != nullptr)
            parent.lastChild->m_next = element;
        else
            parent.element->m_firstChild = element;
        parent.lastChild = element;
    }
    s.stack.push_back(TreeDetail::Frame{element, nullptr});
    return element;
}

// Differs from AddChildElement only in what it asserts: here no element may be open, there one
// must be. Both turn null arguments into empty text and leave the new element open.
CXmlElement* CXmlDocument::AddDocElement(const BvChar* namespaceUri, const BvChar* localName) {
    BV_ASSERT(m_store->stack.empty());
    return StartElement(InternName(namespaceUri ? namespaceUri : BV_T(""), localName ? localName : BV_T("")));
}

CXmlElement* CXmlDocument::AddChildElement(const BvChar* namespaceUri, const BvChar* localName) {
    BV_ASSERT(!m_store->stack.empty());
    return StartElement(InternName(namespaceUri ? namespaceUri : BV_T(""), localName ? localName : BV_T("")));
}

// Sets up the names only; the values are filled in afterwards. Meant to be called once for an
// element, before it has any attributes.
void CXmlDocument::SetAttributes(CXmlElement* element, const QName* const* names, std::uint32_t count) {
    BV_ASSERT(element->m_attributeCount == 0);
    if (count == 0) return;
    element->m_attributes = m_store->NewAttributes(names, count);
    element->m_attributeCount = count;
}

// Works on the document that owns the element. Names are not checked for duplicates, and
// GetAttribute finds the earlier of two equal ones. Do not keep attribute pointers across this
// call, since the attributes may move.
void CXmlDocument::AddElementAttribute(CXmlElement* element, const BvString& localName, const BvString& value,
                                       const BvString& namespaceUri) {
    CXmlDocument* document = const_cast<CXmlDocument*>(element->GetDocument());
    Store& s = *document->m_store;
    const QName* name = document->InternName(namespaceUri, localName);
    const std::uint32_t count = element->m_attributeCount;
    // An element's attributes must lie side by side. The run can grow in place only while the
    // pool's next slot directly follows its last attribute, which stops being so once another
    // element has been given attributes.
    if (count == 0 || s.attributes.IsNext(element->m_attributes + count)) {
        CXmlAttribute* added = s.NewAttributes(&name, 1);
        if (count == 0) element->m_attributes = added;
    } else {
        // The pool went on elsewhere: move the element's attributes to a fresh run (the
        // emptied ones stay in the pool until the tree is freed).
        std::vector<const QName*> names(count + 1);
        for (std::uint32_t i = 0; i < count; ++i) names[i] = element->m_attributes[i].m_name;
        names[count] = name;
        CXmlAttribute* run = s.NewAttributes(names.data(), count + 1);
        // Swapping hands the strings over without copying their characters. It comes after the
        // allocations, so a failed one leaves the element's attributes as they were.
        for (std::uint32_t i = 0; i < count; ++i) run[i].m_value.swap(element->m_attributes[i].m_value);
        element->m_attributes = run;
    }
    element->m_attributeCount = count + 1;
    element->m_attributes[count].m_value = value;
}

// Adds to the text already there, so pieces delivered in several calls, even around child
// elements, join into one string. `length` is an upper limit.
void CXmlDocument::AppendTextExcludingCR(CXmlElement* element, const BvChar* text, unsigned long length) {
    if (text == nullptr) return;
    std::size_t n = 0;
    while (n < length && text[n] != 0) ++n;  // stops early at a NUL
    AppendWithoutCR(element->m_text, text, n);
}

void CXmlDocument::AppendTextExcludingCR(CXmlElement* element, const BvChar* text) {
    if (text == nullptr) return;
    AppendWithoutCR(element->m_text, text, std::char_traits<BvChar>::length(text));
}

void CXmlDocument::DeclareNamespace(const BvString& prefix, const BvString& namespaceUri) {
    Store& s = *m_store;
    // Waits in `pending` until the next StartElement takes it. The strings are interned because a
    // Binding holds only pointers, which must outlast the arguments.
    s.pending.push_back(Binding{s.InternString(prefix), s.InternString(namespaceUri)});
    m_prefixMap[prefix] = namespaceUri;
}

void CXmlDocument::EndElement() {
    BV_ASSERT(!m_store->stack.empty());
    // Only closes the element; it stays in the tree.
    if (!m_store->stack.empty()) m_store->stack.pop_back();
}

CXmlElement* CXmlDocument::CurrentElement() const {
    // Also null after a finished load, because ParseInput empties the stack.
    return m_store->stack.empty() ? nullptr : m_store->stack.back().element;
}

std::size_t CXmlDocument::OpenDepth() const { return m_store->stack.size(); }

// --- CXmlDocument: loading -----------------------------------------------------------

void CXmlDocument::FreeBuffer() {
    // Can be called repeatedly, since deleting null does nothing.
    delete[] m_buffer;
    m_buffer = nullptr;
    m_bufferLength = 0;
}

// Takes ownership; the buffer must come from new[], because FreeBuffer uses delete[].
void CXmlDocument::TakeBuffer(std::uint8_t* buffer, std::uint32_t length) {
    FreeBuffer();
    m_buffer = buffer;
    m_bufferLength = length;
}

void CXmlDocument::Load(const BvChar* path) {
    Cleanup();
    const BvChar* shown = path != nullptr ? path : BV_T("");
    const std::string file = ToNarrowText(shown);
    FileCloser closer{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (closer.fd < 0)
        throw CBvException(FormatString(BV_T("Failed to open the file [%s] Error [0x%08x]"), shown, errno));
    struct stat info {};
    if (::fstat(closer.fd, &info) != 0)
        throw CBvException(FormatString(BV_T("Failed to get the size of the file [%s] Error [0x%08x]"), shown, errno));
    // Lengths are kept in 32 bits, so larger files are refused. fstat succeeded here and errno
    // says nothing, hence the explicit EFBIG.
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > std::numeric_limits<std::uint32_t>::max())
        throw CBvException(FormatString(BV_T("Failed to get the size of the file [%s] Error [0x%08x]"), shown, EFBIG));
    const auto size = static_cast<std::uint32_t>(info.st_size);
    ::posix_fadvise(closer.fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    auto* buffer = new std::uint8_t[size > 0 ? size : 1];
    std::uint32_t done = 0;
    int error = 0;
    // A read may return fewer bytes than asked for, so it is repeated until the size is reached; a
    // call interrupted by a signal is simply tried again.
    while (done < size) {
        const ssize_t got = ::read(closer.fd, buffer + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            error = got < 0 ? errno : EIO;  // EIO: the file ended before its size
            break;
        }
        done += static_cast<std::uint32_t>(got);
    }
    if (done < size) {
        // The document does not own the buffer yet, so it must be freed here. The error code was
        // saved earlier because later calls may change errno.
        delete[] buffer;
        throw CBvException(
            FormatString(BV_T("Failed to read the contents of the file [%s] Error [0x%08x]"), shown, error));
    }
    // Files written by earlier versions put FF FE in front of a compressed UTF-16 stream
    // instead of inside it; such a file is read as its compressed stream.
    std::uint32_t length = size;
    // FF FE 1F 8B loses its first two bytes, while plain UTF-16 text such as FF FE 3C 00 does not
    // match and keeps its byte-order mark. The ranges overlap, hence memmove.
    if (length > 2 && buffer[0] == 0xFF && buffer[1] == 0xFE && MayBeCompressed(buffer + 2, length - 2)) {
        std::memmove(buffer, buffer + 2, length - 2);
        length -= 2;
    }
    TakeBuffer(buffer, length);
    Parse(false, shown);
}

void CXmlDocument::LoadXmlStream(const unsigned char* data, unsigned long length) {
    // Runs before the arguments are checked, so even a refused call drops the previous document.
    Cleanup();
    if (length == 0 || data == nullptr) throw CBvException(BV_T("XML Stream is empty!"));
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw CBvException(FormatString(BV_T("XML Stream is too large [%lu bytes]"), length));
    if (MayBeCompressed(data, length)) {
        // Inflating works on m_buffer through its address, so it needs memory the document owns,
        // not the caller's.
        auto* buffer = new std::uint8_t[length];
        std::memcpy(buffer, data, length);
        TakeBuffer(buffer, static_cast<std::uint32_t>(length));
        Parse(false);
    } else {
        // Nothing to inflate: the caller's bytes are parsed where they are.
        ParseInput(data, static_cast<std::uint32_t>(length), false);
    }
}

void CXmlDocument::LoadXml(const char* text) {
    Cleanup();
    const std::size_t n = text != nullptr ? std::strlen(text) : 0;
    if (n == 0) throw CBvException(BV_T("XML String is empty!"));
    if (n > std::numeric_limits<std::uint32_t>::max())
        throw CBvException(FormatString(BV_T("XML String is too large [%zu bytes]"), n));
    // Text is never inflated, so it is parsed where it is.
    ParseInput(reinterpret_cast<const std::uint8_t*>(text), static_cast<std::uint32_t>(n), true);
}

void CXmlDocument::LoadXml(const char16_t* text) {
    Cleanup();
    std::size_t n = 0;
    if (text != nullptr)
        while (text[n] != 0) ++n;
    if (n == 0) throw CBvException(BV_T("XML String is empty!"));
    // Keeps 2 * n + 2 within 32 bits: the largest n allowed, 2147483646, gives 4294967294 bytes.
    if (n > (std::numeric_limits<std::uint32_t>::max() - 2) / 2)
        throw CBvException(FormatString(BV_T("XML String is too large [%zu characters]"), n));
    const std::size_t size = 2 * n + 2;
    auto* buffer = new std::uint8_t[size];
    buffer[0] = 0xFF;  // little-endian byte-order mark
    buffer[1] = 0xFE;
    // Splitting by value gives little-endian bytes on any host, matching the mark above. "<a/>"
    // becomes ten bytes: FF FE 3C 00 61 00 2F 00 3E 00.
    for (std::size_t i = 0; i < n; ++i) {
        buffer[2 + 2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        buffer[3 + 2 * i] = static_cast<std::uint8_t>(text[i] >> 8);
    }
    TakeBuffer(buffer, static_cast<std::uint32_t>(size));
    Parse(true);
}

void CXmlDocument::Parse(bool isText, const BvChar* file) {
    // Bytes that start like a gzip or zlib stream are no XML text and no Fast Infoset: a
    // stream that does not inflate is reported as such, not as markup that is not well-formed.
    if (!isText && MayBeCompressed(m_buffer, m_bufferLength)) {
        try {
            // Replaces m_buffer and m_bufferLength, so both must be read again afterwards, as the
            // ParseInput call below does.
            CBvZip::DecompressStream(&m_buffer, &m_bufferLength);
        } catch (const CBvException& e) {
            FreeBuffer();
            // Without a file name the original exception goes on unchanged; with one it is wrapped
            // in an exception that names the file.
            if (file == nullptr) throw;
            throw CBvException(FormatString(BV_T("Failed to read the file [%s]"), file), e);
        }
    }
    ParseInput(m_buffer, m_bufferLength, isText);
}

void CXmlDocument::ParseInput(const std::uint8_t* data, std::uint32_t length, bool isText) {
    // The readers are given only the document, so their input reaches them through these two
    // fields. The bytes are borrowed, possibly from the caller, so the fields are reset on every
    // way out.
    m_input = data;
    m_inputLength = length;
    try {
        // Byte input is tried as Fast Infoset first; the reader reads nothing of input
        // that does not start like it.
        bool done = false;
        if (!isText) {
            CFastInfosetReader fastInfoset(*this);
            done = fastInfoset.Parse();
        }
        if (!done) {
            CExpatReader reader(*this);
            reader.Parse();
        }
    } catch (...) {
        m_input = nullptr;
        m_inputLength = 0;
        // Also frees m_buffer, which the input may point into.
        Cleanup();  // no part of a document that failed stays readable
        throw;
    }
    m_input = nullptr;
    m_inputLength = 0;
    if (m_root == nullptr) {
        Cleanup();
        throw CBvException(BV_T("Invalid or empty XML document"));
    }
    // Names and text were copied into the tree, so the source bytes can go.
    FreeBuffer();
    // The build state is no longer needed; the tree stays.
    m_store->stack = {};
    m_store->pending = {};
}

}  // namespace BvXmlLib5
