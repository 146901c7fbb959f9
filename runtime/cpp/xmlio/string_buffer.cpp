/*
 * Collects text in a list of blocks and can escape it for XML on the way in. Appending fills the
 * last block and AddBlock starts another when it is full, so text already stored is not moved.
 * GetString joins the blocks into m_Joined, which then takes the place of the first block; Clear
 * has to tell that pointer from the blocks it must delete. AppendEscaped checks the whole text
 * first, then copies runs of ordinary characters between the replacements.
 */
#include "bvxmllib5/string_buffer.h"

#include <cstring>
#include <memory>

#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/base/functions.h"

namespace BvXmlLib5 {

namespace {

// What escaping does with a character below 128: 0 copy it, 1 look at it closely.
struct EscapeTable {
    unsigned char content[128];
    unsigned char attribute[128];
    constexpr EscapeTable() : content(), attribute() {
        for (int c = 0; c < 0x20; ++c) content[c] = attribute[c] = 1;
        // A tab may stand as itself in content. In an attribute it stays marked, because an XML
        // parser would turn a literal tab there into a space.
        content[static_cast<int>('\t')] = 0;
        for (unsigned char c : {'"', '&', '<', '>'}) content[c] = attribute[c] = 1;
    }
};
constexpr EscapeTable kEscape;

// The cast to unsigned matters where BvChar is a signed char: octets above 127 would be negative
// and index before the table. A true result only asks for a closer look, and the caller may still
// copy the character.
inline bool IsSpecial(BvChar c, const unsigned char* table) {
    using U = std::make_unsigned_t<BvChar>;
    const U u = static_cast<U>(c);
#if defined(BVXML_UNICODE)
    return u < 128 ? table[u] != 0 : (u >= 0xD800 && (u <= 0xDFFF || u == 0xFFFE || u == 0xFFFF || u > 0x10FFFF));
#else
    return u < 128 ? table[u] != 0 : u == 0xEF;  // EF BF BE and EF BF BF are U+FFFE, U+FFFF
#endif
}

[[noreturn]] void ThrowBadCharacter(unsigned long value, std::size_t position) {
    throw CBvInvalidValueException(
        FormatString(BV_T("The character [U+%04lX] at position [%zu] is not allowed in XML"), value, position));
}

}  // namespace

// Throws at the first character XML does not allow. The reported position counts BvChar units from
// zero, so in the narrow build it is the octet offset of the character's first octet.
void CheckXmlCharacters(const BvChar* text, std::size_t length) {
    using U = std::make_unsigned_t<BvChar>;
    for (std::size_t i = 0; i < length; ++i) {
        const U c = static_cast<U>(text[i]);
        if (c < 0x20) {
            if (c != '\t' && c != '\n' && c != '\r') ThrowBadCharacter(c, i);
#if defined(BVXML_UNICODE)
        } else if (c >= 0xD800 && (c <= 0xDFFF || c == 0xFFFE || c == 0xFFFF || c > 0x10FFFF)) {
            ThrowBadCharacter(c, i);
#else
        } else if (c == 0xEF && i + 2 < length && static_cast<U>(text[i + 1]) == 0xBF &&
                   (static_cast<U>(text[i + 2]) == 0xBE || static_cast<U>(text[i + 2]) == 0xBF)) {
            ThrowBadCharacter(static_cast<U>(text[i + 2]) == 0xBE ? 0xFFFE : 0xFFFF, i);
#endif
        }
    }
}

CStringBuffer::CStringBuffer() : CInstanceMonitor(BV_T("CStringBuffer")), m_BlockSize(4095) {}

// AddBlock allocates one character more than m_BlockSize, so a request for 1024 holds 1023
// characters in an allocation of 1024. Requests of 0 and 1 both give blocks that hold one
// character.
CStringBuffer::CStringBuffer(std::uint32_t blockSize)
    : CInstanceMonitor(BV_T("CStringBuffer")), m_BlockSize(blockSize > 1 ? blockSize - 1 : 1) {}

CStringBuffer::~CStringBuffer() { Clear(); }

// The text must not point into this buffer, because Clear frees the blocks before Append reads it.
// Null leaves the buffer empty.
CStringBuffer& CStringBuffer::operator=(const BvChar* text) {
    Clear();
    Append(text);
    return *this;
}

void CStringBuffer::Clear() {
    // A block that is really m_Joined's own storage belongs to the string and must not be deleted.
    // The comparison needs the current address, so m_Joined is reset only afterwards.
    for (BvChar* block : m_Blocks)
        if (block != m_Joined.data()) delete[] block;
    m_Joined = BvString();
    m_Blocks.clear();
    m_BlockLengths.clear();
    m_LastBlock_DataIn = 0;
    m_LastBlock_SizeOf = 0;
    m_LastBlock_Ptr = nullptr;
}

void CStringBuffer::AddBlock() {
    // Only the last block may be partly filled; GetLength and GetString count every earlier one at
    // its full length.
    BV_ASSERT(m_LastBlock_SizeOf == m_LastBlock_DataIn);
    // Not zero-filled: lengths say where the text ends, and filling a block would touch
    // every page of it once more.
    std::unique_ptr<BvChar[]> owned(new BvChar[m_BlockSize + 1]);
    m_BlockLengths.push_back(m_BlockSize);
    // Keeps the two lists equally long if the second push fails. The block stays with the
    // unique_ptr until both entries are stored, so a failure frees it.
    try {
        m_Blocks.push_back(owned.get());
    } catch (...) {
        m_BlockLengths.pop_back();
        throw;
    }
    BvChar* block = owned.release();
    m_LastBlock_Ptr = block;
    m_LastBlock_DataIn = 0;
    m_LastBlock_SizeOf = m_BlockSize;
}

void CStringBuffer::Append(const BvChar* text) {
    if (text != nullptr) Append(text, std::char_traits<BvChar>::length(text));
}

void CStringBuffer::AppendLong(const BvChar* text, std::size_t length) {
    while (length > 0) {
        // Also true for an empty buffer, where both are zero, so the first append creates the
        // first block. With room for 4, a text of 10 is split into 4 and 6.
        if (m_LastBlock_DataIn == m_LastBlock_SizeOf) AddBlock();
        std::size_t room = m_LastBlock_SizeOf - m_LastBlock_DataIn;
        const std::size_t n = room < length ? room : length;
        std::memcpy(m_LastBlock_Ptr + m_LastBlock_DataIn, text, n * sizeof(BvChar));
        m_LastBlock_DataIn += static_cast<std::uint32_t>(n);
        text += n;
        length -= n;
    }
}

void CStringBuffer::AppendEscaped(const BvChar* text, EOLType eol) {
    if (text != nullptr) AppendEscaped(text, std::char_traits<BvChar>::length(text), eol, false);
}

void CStringBuffer::AppendEscaped(const BvChar* text, std::size_t length, EOLType eol, bool attribute) {
    if (eol != EOLType_CRLF && eol != EOLType_LF) throw CBvException(BV_T("Invalid EOL type."));
    CheckXmlCharacters(text, length);  // before anything is written: a refused text leaves no trace
    AppendEscapedChecked(text, length, eol, attribute);
}

// Expects text that has already passed CheckXmlCharacters, as it does not refuse bad characters
// itself. For a<b it appends "a", "&lt;" and "b".
void CStringBuffer::AppendEscapedChecked(const BvChar* text, std::size_t length, EOLType eol, bool attribute) {
    if (eol != EOLType_CRLF && eol != EOLType_LF) throw CBvException(BV_T("Invalid EOL type."));
    const unsigned char* table = attribute ? kEscape.attribute : kEscape.content;
    const BvChar* run = text;
    const BvChar* end = text + length;
    for (const BvChar* p = text; p != end; ++p) {
        const BvChar c = *p;
        if (!IsSpecial(c, table)) continue;
        const BvChar* replacement = nullptr;
        switch (c) {
            case '"': replacement = BV_T("&quot;"); break;
            case '&': replacement = BV_T("&amp;"); break;
            case '<': replacement = BV_T("&lt;"); break;
            case '>': replacement = BV_T("&gt;"); break;
            case '\t': replacement = BV_T("&#9;"); break;  // attributes only
            // In an attribute a literal line feed would be read back as a space, so it becomes a
            // reference and eol has no effect there.
            case '\n': replacement = attribute ? BV_T("&#10;") : eol == EOLType_CRLF ? BV_T("\r\n") : BV_T("\n"); break;
            // A carriage return written as itself would read back as a line feed (or not at
            // all before one): as a reference it survives in content and attributes alike.
            case '\r': replacement = BV_T("&#13;"); break;
            // This continues the for loop and leaves run unchanged, so the character is copied
            // with the run around it.
            default: continue;  // a character that only looked special (checked above)
        }
        Append(run, static_cast<std::size_t>(p - run));
        Append(replacement);
        run = p + 1;
    }
    // Appends what follows the last replacement, or the whole text if nothing was replaced.
    Append(run, static_cast<std::size_t>(end - run));
}

std::size_t CStringBuffer::GetLength() const {
    if (m_Blocks.empty()) return 0;
    std::size_t total = m_LastBlock_DataIn;
    for (std::size_t i = 0; i + 1 < m_BlockLengths.size(); ++i) total += m_BlockLengths[i];
    return total;
}

const BvString& CStringBuffer::GetString() {
    if (m_Blocks.empty()) {
        static const BvString empty;
        return empty;
    }
    // Already joined and nothing appended since, so repeated calls copy nothing.
    if (m_Blocks.size() == 1 && m_Blocks[0] == m_Joined.data()) return m_Joined;
    const std::size_t total = GetLength();
    BvString joined;
    joined.reserve(total);
    for (std::size_t i = 0; i < m_Blocks.size(); ++i)
        joined.append(m_Blocks[i], i + 1 < m_Blocks.size() ? m_BlockLengths[i] : m_LastBlock_DataIn);
    BV_ASSERT(joined.size() == total);
    // The blocks may be freed only now, after their text has been copied. This also resets
    // m_Joined, which could itself have been the first block.
    Clear();
    // The joined text is the single, full block; the next append starts a new one.
    m_Joined = std::move(joined);
    // The address is taken after the move, because a short string keeps its characters inside the
    // object and so changes address when moved.
    m_Blocks.push_back(m_Joined.data());
    m_BlockLengths.push_back(static_cast<std::uint32_t>(total));
    m_LastBlock_Ptr = m_Joined.data();
    m_LastBlock_DataIn = static_cast<std::uint32_t>(total);
    m_LastBlock_SizeOf = static_cast<std::uint32_t>(total);
    return m_Joined;
}

}  // namespace BvXmlLib5
