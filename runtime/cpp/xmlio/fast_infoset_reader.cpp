/*
 * Decodes a Fast Infoset document held in memory and builds the tree of the CXmlDocument it was
 * given. Parse recognises the header and seeds the tables, ReadDocument walks the prolog, and
 * ReadElementTree then loops over the element content until the document element is closed. Octets
 * are consumed through Next and Take, which check the end of input and move one shared cursor, so
 * decoding steps must run in the order the octets lie. Names and strings met on the way are
 * appended to tables that later octets refer to by 1-based index; an entry left out or added out
 * of turn would shift the meaning of later indexes. The failures raised here empty those tables
 * and throw CBvException, while input without a Fast Infoset header merely makes Parse return
 * false.
 */
#include "runtime/cpp/xmlio/fast_infoset_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <type_traits>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_exception.h"
#include "runtime/cpp/xmlio/xml_names.h"
#include "runtime/cpp/base/functions.h"
#include "runtime/cpp/xmlio/expat_reader.h"
#include "runtime/cpp/xmlio/fast_infoset_common.h"
#include "runtime/cpp/xmlio/tree_store.h"

namespace BvXmlLib5 {

using namespace FastInfoset;

namespace {

// Restricted alphabets 1 to 15 are X.891's; those of an initial vocabulary start at 16.
constexpr std::uint32_t kFirstUserAlphabet = 16;

// Splits UTF-8 into one string per character: a first octet takes along the continuation octets
// (10xxxxxx) after it. The octets 61 C3 A9 give two entries, "a" and the two-octet character. The
// position in the result is the code DecodeAlphabet looks up, so repeated characters are kept and
// nothing is sorted. Empty input gives an empty vector.
std::vector<std::string> Characters(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = 1;
        while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) ++n;
        out.push_back(utf8.substr(i, n));
        i += n;
    }
    return out;
}

// The offset of the first character XML 1.0 does not allow (a C0 control but tab, line
// feed and carriage return, U+FFFE, U+FFFF) in `n` octets of well-formed UTF-8, that
// character in `character`; `n` when all are allowed. Eight octets at a time while none is
// below 0x20 or the lead octet 0xEF.
std::size_t FirstForbidden(const std::uint8_t* p, std::size_t n, std::uint32_t& character) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHigh = 0x8080808080808080u;
    for (std::size_t i = 0; i < n;) {
        if (n - i >= 8) {
            std::uint64_t w;
            // memcpy reads the word at whatever alignment p + i has. The byte order does not
            // matter, since the test below treats the eight octets alike.
            std::memcpy(&w, p + i, 8);
            const std::uint64_t ef = w ^ (kOnes * 0xEF);
            // An octet sets its high bit here when it is below 0x20, or when the XOR with 0xEF has
            // made it zero. A borrow can also mark the neighbour of such an octet, but only when
            // there is a real one, so a word with no mark can be skipped whole.
            if (((((w - kOnes * 0x20) & ~w) | ((ef - kOnes) & ~ef)) & kHigh) == 0) {
                i += 8;
                continue;
            }
        }
        // A marked word, or a tail shorter than eight, is gone through octet by octet. A tab or a
        // harmless character led by 0xEF marks a word too; the scan then passes over it and goes
        // back to whole words.
        for (const std::size_t end = n - i >= 8 ? i + 8 : n; i < end; ++i) {
            const std::uint8_t c = p[i];
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                character = c;
                return i;
            }
            // U+FFFE is EF BF BE and U+FFFF is EF BF BF, so masking the last bit matches both, and
            // the next line puts that bit back. The bound is n and not the end of the word, since
            // the three octets may straddle two words.
            if (c == 0xEF && n - i > 2 && p[i + 1] == 0xBF && (p[i + 2] & 0xFE) == 0xBE) {
                character = 0xFFFEu | (p[i + 2] & 1u);
                return i;
            }
        }
    }
    return n;
}

// A name for a message: control characters, which would end or garble it, as U+XXXX.
BvString Shown(const BvString& text) {
    // A line feed in the text comes out as U+000A, for instance, so the message stays on one line.
    BvString out;
    for (BvChar c : text) {
        const auto u = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<BvChar>>(c));
        if (u < 0x20 || u == 0x7F)
            out += FormatString(BV_T("U+%04X"), static_cast<unsigned>(u));
        else
            out += c;
    }
    return out;
}

}  // namespace

// The cursor pointers borrow the document's input buffer and do not own it, so the buffer must
// stay in place while the reader is at work. LocalTextIsUtf8 is asked once here and its answer is
// handed to the FromUtf8 calls.
CFastInfosetReader::CFastInfosetReader(CXmlDocument& document)
    : CInstanceMonitor(BV_T("CFastInfosetReader")),
      m_doc(document),
      m_pStart(document.m_input),
      m_pCurrent(document.m_input),
      m_pEnd(document.m_input + document.m_inputLength),
      m_utf8Local(LocalTextIsUtf8()) {}

CFastInfosetReader::~CFastInfosetReader() = default;

// Runs at the end of a successful Parse and before the throws in this reader. Several callers
// format their message after calling it, so the text they print must not be a reference into one
// of these tables. The name tables hold plain pointers, and clearing them frees no name.
void CFastInfosetReader::Clear() {
    m_attributeNames.clear();
    m_attributeValues.clear();
    m_characterChunks.clear();
    m_elementNames.clear();
    m_localNames.clear();
    m_namespaceNames.clear();
    m_prefixes.clear();
    m_restrictedAlphabets.clear();
}

// Does not return. The length and index decoders end in this call instead of a return value, so it
// has to go on throwing.
void CFastInfosetReader::Fail(const BvChar* message) {
    Clear();
    throw CBvException(message);
}

// Prints the number as passed: a 1-based table index from most callers, but a zero-based character
// code from DecodeAlphabet.
void CFastInfosetReader::FailIndex(std::uint32_t index) {
    Clear();
    throw CBvException(FormatString(BV_T("Failed to parse FastInfoset. Invalid index [%u]."), index));
}

std::uint8_t CFastInfosetReader::Next() {
    // The end is tested before the octet is read, so truncated input ends in an exception and not
    // in a read past the buffer.
    if (m_pCurrent == m_pEnd) Fail(BV_T("Failed to parse FastInfoset. Unexpected End of File."));
    return *m_pCurrent++;
}

const std::uint8_t* CFastInfosetReader::Take(std::uint64_t count) {
    // The count is compared with what is left instead of being added to the pointer first, so a
    // huge length cannot overflow the pointer. It is 64 bits wide because a four-octet length plus
    // its offset, such as 0xFFFFFFFF + 321, does not fit in 32.
    if (count > static_cast<std::uint64_t>(m_pEnd - m_pCurrent))
        Fail(BV_T("Failed to parse FastInfoset. Unexpected End of File."));
    // The result points into the input itself; nothing is copied.
    const std::uint8_t* p = m_pCurrent;
    m_pCurrent += count;
    return p;
}

std::uint32_t CFastInfosetReader::Big32() {
    // The most significant octet comes first: 00 00 01 02 gives 258.
    const std::uint8_t* p = Take(4);
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Returns false, with the cursor unmoved and nothing thrown, when the input does not start as Fast
// Infoset. Once the header has matched, malformed content throws instead.
bool CFastInfosetReader::Parse() {
    const std::size_t length = static_cast<std::size_t>(m_pEnd - m_pStart);
    // Four octets are the header alone, with no content after it.
    if (length <= 4) return false;
    auto isHeader = [&](std::size_t at) {
        return length >= at + 4 && m_pStart[at] == 0xE0 && m_pStart[at + 1] == 0 && m_pStart[at + 2] == 0 &&
               m_pStart[at + 3] == 1;
    };
    std::size_t at = 0;
    if (!isHeader(0)) {
        bool found = false;
        for (const char* declaration : kDeclarations) {
            // An XML declaration in one of the listed spellings may stand before the header. When
            // one matches but no header follows directly, the input is rejected without trying the
            // others.
            const std::size_t n = std::strlen(declaration);
            if (n < length && std::memcmp(m_pStart, declaration, n) == 0) {
                if (!isHeader(n)) return false;
                at = n;
                found = true;
                break;
            }
        }
        if (!found) return false;
    }
    m_pCurrent = m_pStart + at + 4;

    // These entries are there before the document adds its own: index 1 in both tables is xml, and
    // the first prefix or namespace name the document supplies gets index 2. The seeding must
    // therefore come before ReadDocument.
    m_prefixes.push_back(BV_T("xml"));
    m_namespaceNames.push_back(kXmlNamespace);
    // The two built-in alphabets take indexes 1 and 2. Each has 15 characters, and their order is
    // the code order, so changing it would change the decoded text.
    m_restrictedAlphabets.push_back(Characters("0123456789-+.e "));
    m_restrictedAlphabets.push_back(Characters("0123456789-:TZ "));
    ReadDocument();
    Clear();
    return true;
}

// Text taken from the tables by index: a short document that refers many times to one
// long entry would otherwise build a tree far larger than itself (as entity expansion can
// in XML text). The bound is generous: 8 Mi characters plus 100 per input octet.
void CFastInfosetReader::CountReferenced(std::size_t characters) {
    // The total runs over the whole document, attribute values and character chunks together, and
    // is not reset between elements.
    m_referenced += characters;
    // An input of 1000 octets may refer to 8388608 + 100000 = 8488608 characters. The 64-bit
    // operands keep the product from overflowing on large input.
    const std::uint64_t bound = (std::uint64_t(8) << 20) + 100 * std::uint64_t(m_pEnd - m_pStart);
    if (m_referenced > bound) {
        Clear();
        throw CBvException(FormatString(
            BV_T("Failed to parse FastInfoset. The document repeats its table entries for more than [%llu] characters."),
            static_cast<unsigned long long>(bound)));
    }
}

void CFastInfosetReader::AddTo(std::vector<BvString>& table, const BvString& value) {
    // A full table drops the value without an error. Indexes already given out keep their meaning,
    // and decoding goes on.
    if (table.size() < kMaxTableSize) table.push_back(value);
}

// --- integers and lengths (X.891 Annex C) --------------------------------------------

std::uint32_t CFastInfosetReader::SequenceLength() {
    // One octet covers 1 to 128 and three octets start at 129: 0x05 gives 6, and 80 00 00 gives
    // 129. The result is at least 1, so the loops that count down from it run at least once.
    const std::uint8_t c = Next();
    if ((c & 0x80) == 0) return (c & 0x7Fu) + 1;
    if ((c & 0xF0) == 0x80) {
        const std::uint32_t high = c & 0x0Fu;
        // The middle octet is read in a statement of its own, because C++ does not fix the order
        // of two Next() calls within one such expression. The index decoders below do the same.
        const std::uint32_t mid = Next();
        return ((high << 16) | (mid << 8) | Next()) + 129;
    }
    Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of integers 1 To 2^20 type  on the first bit of an octet."));
}

// The top bit of c is ignored, as it belongs to the caller. Lengths 1 to 64 sit in the octet, 65
// to 320 take one more and larger ones four more: 40 10 gives 16 + 65 = 81. Zero cannot be
// expressed.
std::uint64_t CFastInfosetReader::LengthOnSecondBit(std::uint8_t c) {
    if ((c & 0x40) == 0) return (c & 0x3Fu) + 1;
    if ((c & 0x7F) == 0x40) return std::uint64_t(Next()) + 65;
    if ((c & 0x7F) == 0x60) return std::uint64_t(Big32()) + 321;
    Fail(BV_T("Failed to parse FastInfoset. Invalid NonEmptyOctetString type  on the second bit of an octet."));
}

// The same scheme with fewer bits, where the upper four bits of c are the caller's: 0x07 gives 8,
// 08 00 gives 9, and 0x0C announces a 32-bit length counted from 265.
std::uint64_t CFastInfosetReader::LengthOnFifthBit(std::uint8_t c) {
    if ((c & 0x08) == 0) return (c & 0x07u) + 1;
    if ((c & 0x0F) == 0x08) return std::uint64_t(Next()) + 9;
    if ((c & 0x0F) == 0x0C) return std::uint64_t(Big32()) + 265;
    Fail(BV_T("Failed to parse FastInfoset. Invalid NonEmptyOctetString type  on the fifth bit of an octet."));
}

// Only two bits are left here, and their four patterns all have a meaning, so there is no failure
// case: 1 or 2 directly, 3 to 258 with one more octet, 259 upwards with four.
std::uint64_t CFastInfosetReader::LengthOnSeventhBit(std::uint8_t c) {
    if ((c & 0x02) == 0) return (c & 0x01u) + 1;
    if ((c & 0x03) == 0x02) return std::uint64_t(Next()) + 3;
    return std::uint64_t(Big32()) + 259;
}

// Ranges follow on from one another without overlap: 1 to 64, 65 to 8256, then from 8257. 40 00
// gives 65 and 5F FF gives 8191 + 65 = 8256. The result is at least 1, so callers test only the
// upper bound against their table.
std::uint32_t CFastInfosetReader::IndexOnSecondBit(std::uint8_t c) {
    if ((c & 0x40) == 0) return (c & 0x3Fu) + 1;
    if ((c & 0x60) == 0x40) return (((c & 0x1Fu) << 8) | Next()) + 65;
    if ((c & 0x70) == 0x60) {
        const std::uint32_t high = c & 0x0Fu;
        const std::uint32_t mid = Next();
        return ((high << 16) | (mid << 8) | Next()) + 8257;
    }
    Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of integers 1 To 2^20 type  on the second bit of an octet."));
}

// Used for element names, with the top two bits of c left to the caller. The forms start at 1, 33,
// 2081 and 526369: 20 05 gives 5 + 33 = 38.
std::uint32_t CFastInfosetReader::IndexOnThirdBit(std::uint8_t c) {
    if ((c & 0x20) == 0) return (c & 0x1Fu) + 1;
    switch (c & 0x38) {
    case 0x20:
        return (((c & 0x07u) << 8) | Next()) + 33;
    case 0x28: {
        const std::uint32_t high = c & 0x07u;
        const std::uint32_t mid = Next();
        return ((high << 16) | (mid << 8) | Next()) + 2081;
    }
    case 0x30: {
        // In this longest form the first octet carries no index bits; the 20 bits start in the low
        // half of the next octet.
        const std::uint32_t high = Next() & 0x0Fu;
        const std::uint32_t mid = Next();
        return ((high << 16) | (mid << 8) | Next()) + 526369;
    }
    default:
        // What arrives here has the bits 0x38. StartElementAt takes those patterns out of an
        // element's first octet, as namespace attributes or a literal name, so one that gets this
        // far is malformed.
        Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of integers 1 To 2^20 type  on the third bit of an octet."));
    }
}

// Used for references to character chunks, with the top three bits of c left to the caller. The
// forms start at 1, 17, 1041 and 263185: 10 00 gives 17.
std::uint32_t CFastInfosetReader::IndexOnFourthBit(std::uint8_t c) {
    if ((c & 0x10) == 0) return (c & 0x0Fu) + 1;
    switch (c & 0x1C) {
    case 0x10:
        return (((c & 0x03u) << 8) | Next()) + 17;
    case 0x14: {
        const std::uint32_t high = c & 0x03u;
        const std::uint32_t mid = Next();
        return ((high << 16) | (mid << 8) | Next()) + 1041;
    }
    case 0x18: {
        const std::uint32_t high = Next() & 0x0Fu;
        const std::uint32_t mid = Next();
        return ((high << 16) | (mid << 8) | Next()) + 263185;
    }
    default:
        Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of integers 1 To 2^20 type  on the fourth bit of an octet."));
    }
}

// --- strings ---------------------------------------------------------------------------

void CFastInfosetReader::IdentifyingString(std::vector<BvString>* table, BvString& out) {
    // The top bit tells a table reference from a literal. A literal is checked and then appended,
    // so it gets the next free index; a reference adds nothing.
    const std::uint8_t c = Next();
    if (c & 0x80) {
        const std::uint32_t index = IndexOnSecondBit(c);
        // With no table the string is only stepped over. The index has to be decoded first all the
        // same, since that is what moves the cursor past it; out stays as it was.
        if (table == nullptr) return;
        if (index > table->size()) FailIndex(index);
        out = (*table)[index - 1];
        return;
    }
    const std::uint64_t length = LengthOnSecondBit(c);
    const std::uint8_t* p = Take(length);
    if (table == nullptr) return;
    FromUtf8(p, static_cast<std::size_t>(length), out, m_utf8Local);
    // The check comes before AddTo, so later references by index need not repeat it.
    CheckTableString(table, out, p, static_cast<std::size_t>(length), static_cast<std::size_t>(p - m_pStart));
    AddTo(*table, out);
}

void CFastInfosetReader::CheckTableString(const std::vector<BvString>* table, const BvString& text,
                                          const std::uint8_t* octets, std::size_t length, std::size_t at) {
    const BvChar* kind = nullptr;
    // Beyond ASCII, a name must also be one the XML text reader takes, or it would not
    // read back from the XML this document is written as.
    auto isName = [&](bool colons) {
        // The ASCII test comes first and spares pure ASCII names the call to ExpatReadsName.
        return IsXmlName(text, colons) &&
               (IsAscii(octets, length) || ExpatReadsName(reinterpret_cast<const char*>(octets), length));
    };
    // The rule is chosen by the table's address, so the caller must pass the reader's own member
    // and not a copy.
    if (table == &m_prefixes) {
        if (!isName(false)) kind = BV_T("prefix");
    } else if (table == &m_localNames) {
        // Colons are let through only for a DTD document, where a local name is the whole name:
        // "a:b" is refused under other schema types.
        if (!isName(m_doc.GetSchemaType() == SchemaType_DTD)) kind = BV_T("local name");
    } else if (table == &m_namespaceNames) {
        // A namespace name need not be an XML name; it must not be empty and must hold only
        // characters XML allows. CheckUtf8Characters throws its own message, with the exact octet.
        if (text.empty()) kind = BV_T("namespace name");
        CheckUtf8Characters(octets, length, BV_T("namespace name"));
    }
    if (kind == nullptr) return;
    Clear();
    throw CBvException(FormatString(BV_T("Failed to parse FastInfoset. The %s [%s] at octet %lu is not an XML name."), kind,
                                    Shown(text).c_str(), static_cast<unsigned long>(at)));
}

void CFastInfosetReader::CheckUtf8Characters(const std::uint8_t* p, std::size_t length, const BvChar* what) {
    std::uint32_t character = 0;
    // The scan goes over the input octets and not the converted text, so the failure can name the
    // exact position. p must therefore point into the input buffer; DecodeAlphabet, whose text
    // lies in a scratch buffer, calls FirstForbidden itself.
    const std::size_t i = FirstForbidden(p, length, character);
    if (i < length) FailCharacter(what, character, static_cast<std::size_t>(p - m_pStart) + i);
}

void CFastInfosetReader::FailCharacter(const BvChar* what, std::uint32_t character, std::size_t at) {
    Clear();
    throw CBvException(
        FormatString(BV_T("Failed to parse FastInfoset. The %s holds the character [U+%04X] at octet %lu, which XML does not allow."),
                     what, static_cast<unsigned>(character), static_cast<unsigned long>(at)));
}

void CFastInfosetReader::SkipIdentifyingString() {
    BvString ignored;
    // With a null table nothing is stored, and an index found here is not checked against a table.
    IdentifyingString(nullptr, ignored);
}

// Returns a copy of its own. Many callers discard it and call this just to move past the octets.
std::string CFastInfosetReader::OctetString() {
    const std::uint64_t length = LengthOnSecondBit(Next());
    const std::uint8_t* p = Take(length);
    return std::string(reinterpret_cast<const char*>(p), static_cast<std::size_t>(length));
}

void CFastInfosetReader::NonIdentifyingString(std::vector<BvString>* table, BvString& out, const BvChar* what) {
    const std::uint8_t c = Next();
    if (c & 0x80) {
        // Lengths start at 1, so an empty value has this octet to itself. The test must precede
        // IndexOnSecondBit, which would reject the pattern as invalid.
        if ((c & 0x7F) == 0x7F) {
            out.clear();
            return;
        }
        const std::uint32_t index = IndexOnSecondBit(c);
        if (table == nullptr) return;
        if (index > table->size()) FailIndex(index);
        out = (*table)[index - 1];
        // Only references are counted, because a literal already takes up room in the input.
        CountReferenced(out.size());
        return;
    }
    EncodedString(c, false, out, what);
    // Bit 0x40 is the document's request to add the string to the table. It must be honoured here,
    // or later indexes would point at the wrong entries.
    if (table != nullptr && (c & 0x40)) AddTo(*table, out);
}

void CFastInfosetReader::EncodedString(std::uint8_t c, bool fifthBit, BvString& out, const BvChar* what) {
    // One layout at two bit positions: the kind is in bits 0x0C for character chunks and in 0x30
    // for other strings, with the length starting right below. With fifthBit false, 0x04 is kind 0
    // with length 5, that is, five octets of UTF-8.
    const unsigned discriminant = fifthBit ? (c >> 2) & 3u : (c >> 4) & 3u;
    std::uint64_t length;
    std::uint32_t number = 0;
    if (discriminant < 2) {
        length = fifthBit ? LengthOnSeventhBit(c) : LengthOnFifthBit(c);
    } else {
        // An 8-bit table number split over two octets, then the length in the second.
        const std::uint8_t d = Next();
        if (fifthBit) {
            number = ((c & 0x03u) << 6) | (d >> 2);
            length = LengthOnSeventhBit(d);
        } else {
            // For c ending in 0 and d = 0x13 the number is 1, hence table index 2, and the length
            // is 3 + 1 = 4.
            number = ((c & 0x0Fu) << 4) | (d >> 4);
            length = LengthOnFifthBit(d);
        }
    }
    // A length beyond the input fails here, before a decoder allocates memory for it.
    const std::uint8_t* p = Take(length);
    const std::size_t n = static_cast<std::size_t>(length);
    switch (discriminant) {
    case 0:
        FromUtf8(p, n, out, m_utf8Local);
        // A null what marks a string that is being skipped, whose characters are not checked.
        if (what != nullptr) CheckUtf8Characters(p, n, what);
        break;
    case 1:
        DecodeUtf16(p, n, out, what);
        break;
    case 2:
        DecodeAlphabet(number + 1, p, n, out, what);  // the octet holds the table index minus one
        break;
    default:
        DecodeAlgorithm(number + 1, p, n, out, what);
        break;
    }
}

// UTF-16 big-endian, as X.891 fixes it.
void CFastInfosetReader::DecodeUtf16(const std::uint8_t* data, std::size_t length, BvString& out, const BvChar* what) {
    // Turns a unit's position into its octet offset in the input, for the messages.
    const auto at = [&](std::size_t unit) { return static_cast<std::size_t>(data - m_pStart) + 2 * unit; };
    if (length % 2 != 0) {
        Clear();
        throw CBvException(FormatString(BV_T("Failed to parse FastInfoset. The UTF-16 string at octet %lu has an odd number of octets."),
                                        static_cast<unsigned long>(at(0))));
    }
    std::u16string units(length / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i)
        units[i] = static_cast<char16_t>((data[2 * i] << 8) | data[2 * i + 1]);
    if (what != nullptr) {
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char16_t u = units[i];
            // A high surrogate followed by a low one is passed over as a unit: D83D DE00 is
            // accepted. A surrogate without its partner falls through to the test below and is
            // refused.
            if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                ++i;  // a pair
                continue;
            }
            if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || (u >= 0xD800 && u <= 0xDFFF) || u >= 0xFFFE)
                FailCharacter(what, u, at(i));
        }
    }
    out = Utf16ToText(units.data(), units.size());
}

void CFastInfosetReader::DecodeAlphabet(std::uint32_t index, const std::uint8_t* data, std::size_t length,
                                        BvString& out, const BvChar* what) {
    // The index counts from 1. An empty entry is a reserved alphabet left by the padding in
    // ReadInitialVocabulary. The message shows index - 1, the number as it stands in the octets.
    if (index > m_restrictedAlphabets.size() || m_restrictedAlphabets[index - 1].empty()) {
        Clear();
        throw CBvException(
            FormatString(BV_T("Failed to parse FastInfoset. Invalid restricted alphabet [%u]."), index - 1));
    }
    const Alphabet& alphabet = m_restrictedAlphabets[index - 1];
    const std::size_t size = alphabet.size();
    if (size < 2 || size > kMaxTableSize)
        Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of Restricted Alphabet. Alphabet must contain between 2 and 2^20 characters."));
    // Finds the smallest width, at least 2, that leaves the all-ones code unused, since that code
    // is the terminator. 15 characters take 4 bits with terminator 15; 16 characters need 5 bits
    // with terminator 31.
    unsigned bits = 2;
    while ((std::size_t(1) << bits) <= size) ++bits;
    const std::uint32_t terminator = (1u << bits) - 1;
    m_scratch.clear();
    auto put = [&](std::uint32_t code) {
        // Codes between the alphabet's size and the terminator stand for no character. With two
        // characters the width is still 2 bits, so code 2 is refused.
        if (code >= size) FailIndex(code);
        m_scratch += alphabet[code];
    };
    // Counts only whole codes; bits left over at the end are ignored. This also keeps data[at++]
    // within length, because the loop asks for no more than length * 8 bits.
    const std::uint64_t codes = std::uint64_t(length) * 8 / bits;
    std::uint64_t acc = 0;
    unsigned held = 0;
    std::size_t at = 0;
    for (std::uint64_t i = 0; i < codes; ++i) {
        // Octets are shifted in until one code is complete; older bits stay above it and are
        // masked off. With the first built-in alphabet, 12 3F splits into the codes 1, 2, 3 and
        // 15, which gives "123" and then the terminator.
        while (held < bits) {
            acc = (acc << 8) | data[at++];
            held += 8;
        }
        const std::uint32_t code = static_cast<std::uint32_t>((acc >> (held - bits)) & terminator);
        held -= bits;
        // The terminator fills up the last octet when the codes end before it does, so what
        // follows it is not text.
        if (code == terminator) break;
        put(code);
    }
    const auto* text = reinterpret_cast<const std::uint8_t*>(m_scratch.data());
    FromUtf8(text, m_scratch.size(), out, m_utf8Local);
    // An alphabet of the initial vocabulary may hold any character; the codes are packed in
    // bits, so the string's first octet is named.
    std::uint32_t character = 0;
    if (what != nullptr && FirstForbidden(text, m_scratch.size(), character) < m_scratch.size())
        FailCharacter(what, character, static_cast<std::size_t>(data - m_pStart));
}

void CFastInfosetReader::DecodeAlgorithm(std::uint32_t index, const std::uint8_t* data, std::size_t length,
                                         BvString& out, const BvChar* what) {
    // Only the ten built-in algorithms are decoded. Further ones that an initial vocabulary lists
    // by URI are read past there and end here as an error.
    if (index < 1 || index > 10) Fail(BV_T("Failed to parse FastInfoset. Invalid NonEmptyOctetEncryptedString."));
    if (index == 10) {  // cdata: the octets are UTF-8
        FromUtf8(data, length, out, m_utf8Local);
        if (what != nullptr) CheckUtf8Characters(data, length, what);
        return;
    }
    const CBinaryData bytes(const_cast<std::uint8_t*>(data), static_cast<std::uint32_t>(length), false);
    // Indexes 3 to 9 are cast straight to ByteEncoding below, so the values of that enumeration
    // must keep the algorithm numbering.
    if (index == 1)
        out = bytes.GetAsHexString();
    else if (index == 2)
        out = bytes.GetAsBase64();
    else
        out = bytes.GetAsString(static_cast<ByteEncoding>(index));
}

// --- document ----------------------------------------------------------------------------

void CFastInfosetReader::ReadDocument() {
    // A bit in this octet announces an optional part, and the parts follow in order from the high
    // bit to the low one. The tests below must keep that order.
    const std::uint8_t presence = Next();
    if (presence & 0x40) {  // additional data: pairs of octet strings
        for (std::uint32_t n = SequenceLength(); n > 0; --n) {
            OctetString();
            OctetString();
        }
    }
    // Must come before whatever uses the tables, as its entries take the first free indexes after
    // the seeded ones.
    if (presence & 0x20) ReadInitialVocabulary();
    if (presence & 0x10) {  // notations
        for (;;) {
            const std::uint8_t c = Next();
            // The first octet that is not a notation ends the list and is consumed with it. The
            // two low bits each announce one further string.
            if ((c & 0xFC) != 0xC0) break;
            SkipIdentifyingString();
            if (c & 0x02) SkipIdentifyingString();
            if (c & 0x01) SkipIdentifyingString();
        }
    }
    if (presence & 0x08) {  // unparsed entities
        for (;;) {
            const std::uint8_t c = Next();
            // The same pattern for entities: three strings are required, and the low bit announces
            // an optional one that stands before the last.
            if ((c & 0xFE) != 0xD0) break;
            SkipIdentifyingString();
            SkipIdentifyingString();
            if (c & 0x01) SkipIdentifyingString();
            SkipIdentifyingString();
        }
    }
    if (presence & 0x04) OctetString();  // character encoding scheme
    if (presence & 0x02) Next();         // standalone
    if (presence & 0x01) {               // version
        BvString ignored;
        NonIdentifyingString(nullptr, ignored, nullptr);
    }
    for (;;) {
        // Octets below 0x80 start an element. What may come before the document element is read
        // past and leaves nothing in the tree.
        const std::uint8_t c = Next();
        if (c < 0x80) {
            ReadElementTree(c);
            break;
        }
        if (c == 0xE1) {
            SkipProcessingInstruction();
        } else if (c == 0xE2) {
            BvString ignored;
            NonIdentifyingString(nullptr, ignored, nullptr);
        } else if ((c & 0xFC) == 0xC4) {
            SkipDocumentTypeDeclaration(c);
        } else {
            return;  // no document element: the document reports it
        }
    }
    // After the document element: processing instructions and comments, then the
    // document's terminator (unless the element's last octet ended the document too).
    while (!m_bDocumentEnded) {
        // Input that stops before the document's terminator fails here, in Next.
        const std::uint8_t c = Next();
        if (c == 0xE1) {
            SkipProcessingInstruction();
        } else if (c == 0xE2) {
            BvString ignored;
            NonIdentifyingString(nullptr, ignored, nullptr);
        } else if ((c & 0xF0) == 0xF0) {
            m_bDocumentEnded = true;
        } else {
            Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of Element type."));
        }
    }
}

void CFastInfosetReader::ReadInitialVocabulary() {
    // Two octets of flags tell which tables follow, in a fixed order. Both are read first because
    // the tables start right after the second.
    const std::uint8_t a = Next();
    const std::uint8_t b = Next();
    // Its entries would come before the document's own and shift their indexes, so without knowing
    // them the rest cannot be decoded.
    if (a & 0x10) {
        const std::string uri = OctetString();
        const BvString shown = Utf8ToText(uri.data(), uri.size());
        Clear();
        throw CBvException(
            FormatString(BV_T("Failed to parse FastInfoset. External vocabulary [%s] is not known."), shown.c_str()));
    }
    if (a & 0x08) {
        // The padding leaves 3 to 15 empty, which DecodeAlphabet refuses, and makes the first
        // alphabet pushed below number 16. Without it that one would become number 3.
        m_restrictedAlphabets.resize(kFirstUserAlphabet - 1);  // 3 to 15 are reserved
        for (std::uint32_t n = SequenceLength(); n > 0; --n) m_restrictedAlphabets.push_back(Characters(OctetString()));
    }
    if (a & 0x04)  // encoding algorithms: URIs of algorithms this reader does not have
        for (std::uint32_t n = SequenceLength(); n > 0; --n) OctetString();
    // These lists hold plain lengths and octets, with no references to other entries. The offset
    // is taken before the length is read, so a message names the start of the entry.
    auto strings = [&](std::vector<BvString>* table) {
        for (std::uint32_t n = SequenceLength(); n > 0; --n) {
            const std::size_t at = static_cast<std::size_t>(m_pCurrent - m_pStart);
            const auto length = static_cast<std::size_t>(LengthOnSecondBit(Next()));
            const std::uint8_t* p = Take(length);
            if (table != nullptr) {
                FromUtf8(p, length, m_strValue, m_utf8Local);
                CheckTableString(table, m_strValue, p, length, at);
                AddTo(*table, m_strValue);
            }
        }
    };
    // Here the entries go into the table whatever their 0x40 bit says, unlike in
    // NonIdentifyingString.
    auto encoded = [&](std::vector<BvString>* table, const BvChar* what) {
        for (std::uint32_t n = SequenceLength(); n > 0; --n) {
            EncodedString(Next(), false, m_strValue, what);
            if (table != nullptr) AddTo(*table, m_strValue);
        }
    };
    if (a & 0x02) strings(&m_prefixes);
    if (a & 0x01) strings(&m_namespaceNames);
    if (b & 0x80) strings(&m_localNames);
    // No table is kept for these, but the octets must be passed over to reach the tables behind
    // them.
    if (b & 0x40) strings(nullptr);  // other NCNames
    if (b & 0x20) strings(nullptr);  // other URIs
    if (b & 0x10) encoded(&m_attributeValues, BV_T("attribute value"));
    if (b & 0x08) encoded(&m_characterChunks, BV_T("character content"));
    if (b & 0x04) encoded(nullptr, nullptr);  // other strings
    // Builds names out of indexes into the prefix, namespace and local name tables, so it can run
    // only after those have been filled.
    auto surrogates = [&](std::vector<const TreeDetail::QName*>& table) {
        for (std::uint32_t n = SequenceLength(); n > 0; --n) {
            const std::uint8_t c = Next();
            if ((c & 0x03) == 0x02) Fail(BV_T("Failed to parse FastInfoset. Invalid QName type Prefix without Namespace."));
            if (c & 0x02) {
                const std::uint32_t prefix = IndexOnSecondBit(Next());
                // The prefix is checked for range and then dropped, since InternName is given only
                // the namespace and the local name.
                if (prefix > m_prefixes.size()) FailIndex(prefix);
            }
            const BvString* uri = nullptr;
            if (c & 0x01) {
                const std::uint32_t index = IndexOnSecondBit(Next());
                if (index > m_namespaceNames.size()) FailIndex(index);
                uri = &m_namespaceNames[index - 1];
            }
            const std::uint32_t local = IndexOnSecondBit(Next());
            if (local > m_localNames.size()) FailIndex(local);
            // Names reserved for declarations are not refused here; CheckNotDeclaration does that
            // when an element or attribute uses the entry.
            const TreeDetail::QName* name = m_doc.InternName(uri ? *uri : BvString(), m_localNames[local - 1]);
            if (table.size() < kMaxTableSize) table.push_back(name);
        }
    };
    if (b & 0x02) surrogates(m_elementNames);
    if (b & 0x01) surrogates(m_attributeNames);
}

void CFastInfosetReader::SkipProcessingInstruction() {
    SkipIdentifyingString();
    BvString ignored;
    NonIdentifyingString(nullptr, ignored, nullptr);
}

void CFastInfosetReader::SkipDocumentTypeDeclaration(std::uint8_t octet) {
    // The low bits announce up to two identifiers. After them only processing instructions are
    // accepted until the terminator.
    if (octet & 0x02) SkipIdentifyingString();
    if (octet & 0x01) SkipIdentifyingString();
    for (;;) {
        const std::uint8_t c = Next();
        if (c == 0xE1)
            SkipProcessingInstruction();
        else if ((c & 0xF0) == 0xF0)
            return;  // the terminator of its children
        else
            Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of Element type."));
    }
}

void CFastInfosetReader::SkipEntityReference(std::uint8_t octet) {
    // The reference leaves no trace in the tree: its name and up to two identifiers are read past,
    // and the element's text gets nothing for it.
    SkipIdentifyingString();
    if (octet & 0x02) SkipIdentifyingString();
    if (octet & 0x01) SkipIdentifyingString();
}

// --- elements ------------------------------------------------------------------------------

const TreeDetail::QName* CFastInfosetReader::ReadQualifiedNameLiteral(std::uint8_t octet) {
    if ((octet & 0x03) == 0x02) Fail(BV_T("Failed to parse FastInfoset. Invalid QName type Prefix without Namespace."));
    // The interned name carries no prefix. It is read so that it is checked and takes its place in
    // the prefix table, which later indexes count on.
    if (octet & 0x02) IdentifyingString(&m_prefixes, m_strPrefix);
    // m_strNamespace still holds the namespace of an earlier name, so it must be cleared when this
    // name has none.
    if (octet & 0x01)
        IdentifyingString(&m_namespaceNames, m_strNamespace);
    else
        m_strNamespace.clear();
    IdentifyingString(&m_localNames, m_strLocalName);
    return m_doc.InternName(m_strNamespace, m_strLocalName);
}

void CFastInfosetReader::ReadNamespaceAttribute(std::uint8_t octet) {
    // The caller has already consumed the attribute's first octet, hence the minus one to point
    // back at it.
    const std::size_t at = static_cast<std::size_t>(m_pCurrent - m_pStart) - 1;
    // A missing part must read as empty and not as a leftover: no prefix means the default
    // namespace, and neither part means the default is undeclared.
    m_strPrefix.clear();
    m_strNamespace.clear();
    if (octet & 0x02) IdentifyingString(&m_prefixes, m_strPrefix);
    if (octet & 0x01) IdentifyingString(&m_namespaceNames, m_strNamespace);
    // Namespaces in XML: xmlns is bound by definition and never declared, xml only to its
    // own namespace, neither namespace to another prefix or as the default, and a prefix is
    // not undeclared.
    const bool xmlPrefix = m_strPrefix == BV_T("xml");
    // The != catches both directions: prefix "p" with the xml namespace gives false != true, and
    // "xml" with another namespace gives true != false. An empty prefix with an empty namespace
    // passes.
    if (m_strPrefix == BV_T("xmlns") || m_strNamespace == kXmlnsNamespace ||
        xmlPrefix != (m_strNamespace == kXmlNamespace) || (!m_strPrefix.empty() && m_strNamespace.empty())) {
        Clear();
        throw CBvException(FormatString(
            BV_T("Failed to parse FastInfoset. The namespace attribute at octet %lu binds the prefix [%s] to [%s], which Namespaces in XML does not allow."),
            static_cast<unsigned long>(at), m_strPrefix.c_str(), m_strNamespace.c_str()));
    }
    m_doc.DeclareNamespace(m_strPrefix, m_strNamespace);
}

// A name in the namespace of namespace declarations, or an attribute named xmlns in none,
// would be written back as a declaration (or refused); Fast Infoset carries declarations
// as namespace attributes of their own.
void CFastInfosetReader::CheckNotDeclaration(const TreeDetail::QName* name, bool attribute, std::size_t at) {
    // This holds for elements and attributes alike, whereas the plain name xmlns is refused only
    // for attributes.
    const bool reserved = name->uri == kXmlnsNamespace;
    const bool declaration = attribute && name->uri.empty() && name->localName == BV_T("xmlns") &&
                             m_doc.GetSchemaType() != SchemaType_DTD;  // a DTD document's names are whole names
    if (!reserved && !declaration) return;
    Clear();
    throw CBvException(FormatString(
        BV_T("Failed to parse FastInfoset. The %s [%s] at octet %lu is reserved for namespace declarations."),
        attribute ? BV_T("attribute") : BV_T("element"), name->localName.c_str(), static_cast<unsigned long>(at)));
}

void CFastInfosetReader::ReadAttribute(std::uint8_t octet) {
    const std::size_t at = static_cast<std::size_t>(m_pCurrent - m_pStart) - 1;
    const TreeDetail::QName* name;
    // These bits mark a literal name. They must be tested before IndexOnSecondBit, which rejects
    // them.
    if ((octet & 0x78) == 0x78) {
        name = ReadQualifiedNameLiteral(octet);
        // The name is entered before the value is read, and a repeated literal gets a second
        // entry, so that the indexes keep step with the document.
        if (m_attributeNames.size() < kMaxTableSize) m_attributeNames.push_back(name);
    } else {
        const std::uint32_t index = IndexOnSecondBit(octet);
        if (index > m_attributeNames.size()) FailIndex(index);
        name = m_attributeNames[index - 1];
    }
    CheckNotDeclaration(name, true, at);
    // Names and values are parallel lists, joined by position. They wait here because the number
    // of attributes and any repetition are known only at the end of the list.
    m_pendingNames.push_back(name);
    m_pendingValues.emplace_back();
    // The value is decoded straight into its slot, which saves a copy. The reference holds because
    // the call does not grow m_pendingValues.
    NonIdentifyingString(&m_attributeValues, m_pendingValues.back(), BV_T("attribute value"));
}

void CFastInfosetReader::ReadCharacterChunk(std::uint8_t c, CXmlElement* element) {
    if (c & 0x20) {
        const std::uint32_t index = IndexOnFourthBit(c);
        if (index > m_characterChunks.size()) FailIndex(index);
        const BvString& text = m_characterChunks[index - 1];
        // Counted before the text is appended, so a chunk over the bound does not reach the tree.
        CountReferenced(text.size());
        CXmlDocument::TextOf(element) += text;
        return;
    }
    EncodedString(c, true, m_strValue, BV_T("character content"));
    // Must come before the swap below, which leaves m_strValue empty.
    if (c & 0x10) AddTo(m_characterChunks, m_strValue);
    BvString& text = CXmlDocument::TextOf(element);
    // Fast Infoset carries the characters themselves: a carriage return is one and is kept.
    if (text.empty())
        text.swap(m_strValue);  // the usual case: the element's only chunk, moved, not copied
    else
        text += m_strValue;
}

// Names are interned: the same name is the same pointer. An element of many attributes is
// checked by sorting, so that the cost stays n log n.
void CFastInfosetReader::CheckAttributesUnique(const TreeDetail::QName* element, std::size_t at) {
    const TreeDetail::QName* repeated = nullptr;
    const std::size_t count = m_pendingNames.size();
    // Up to eight names mean at most 28 pointer comparisons, with no copy and no sort.
    if (count <= 8) {
        for (std::size_t i = 1; i < count && repeated == nullptr; ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (m_pendingNames[i] == m_pendingNames[j]) repeated = m_pendingNames[i];
    } else {
        // A copy is sorted, because m_pendingNames must keep the order that matches
        // m_pendingValues.
        m_sortedNames.assign(m_pendingNames.begin(), m_pendingNames.end());
        // std::less gives a total order even for pointers to unrelated objects, which a plain <
        // does not guarantee.
        std::sort(m_sortedNames.begin(), m_sortedNames.end(), std::less<const TreeDetail::QName*>());
        const auto it = std::adjacent_find(m_sortedNames.begin(), m_sortedNames.end());
        if (it != m_sortedNames.end()) repeated = *it;
    }
    if (repeated == nullptr) return;
    Clear();
    throw CBvException(FormatString(
        BV_T("Failed to parse FastInfoset. The element [%s] at octet %lu repeats the attribute [%s]."),
        element->localName.c_str(), static_cast<unsigned long>(at), repeated->localName.c_str()));
}

// Starts the element whose first octet is `octet`; false when its attribute list also
// ended its children (it then has none).
bool CFastInfosetReader::StartElementAt(std::uint8_t octet) {
    // Checked before the element is opened, so the depth does not go past the limit.
    if (m_doc.OpenDepth() >= m_doc.GetMaxDepth()) {
        Clear();
        throw CBvException(FormatString(BV_T("Elements are nested deeper than [%u] levels at octet %lu"),
                                        m_doc.GetMaxDepth(),
                                        static_cast<unsigned long>(m_pCurrent - m_pStart)));
    }
    // Taken from the first octet now, since c is replaced when namespace attributes come before
    // the name.
    const bool hasAttributes = (octet & 0x40) != 0;
    std::uint8_t c = octet;
    // These bits say that namespace attributes come first. They are declared before StartElement
    // is called, and the octet after their terminator then holds the name.
    if ((c & 0x3C) == 0x38) {
        for (;;) {
            const std::uint8_t d = Next();
            if ((d & 0xFC) != 0xCC) break;  // the terminator
            ReadNamespaceAttribute(d);
        }
        c = Next();
    }
    const std::size_t at = static_cast<std::size_t>(m_pCurrent - m_pStart) - 1;
    const TreeDetail::QName* name;
    // These bits announce a literal name, which is also added to the element name table; the
    // remaining patterns are an index into that table.
    if ((c & 0x3C) == 0x3C) {
        name = ReadQualifiedNameLiteral(c);
        if (m_elementNames.size() < kMaxTableSize) m_elementNames.push_back(name);
    } else {
        const std::uint32_t index = IndexOnThirdBit(c);
        if (index > m_elementNames.size()) FailIndex(index);
        name = m_elementNames[index - 1];
    }
    CheckNotDeclaration(name, false, at);
    CXmlElement* element = m_doc.StartElement(name);
    if (!hasAttributes) return true;
    // The lists are reused from element to element and still hold the previous element's
    // attributes.
    m_pendingNames.clear();
    m_pendingValues.clear();
    std::uint8_t d;
    for (;;) {
        d = Next();
        // An octet from 0x80 up ends the list. It is kept in d, because 0xFF ends the element
        // along with its attributes.
        if (d >= 0x80) break;
        ReadAttribute(d);
    }
    const std::uint32_t count = static_cast<std::uint32_t>(m_pendingNames.size());
    if (count > 1) CheckAttributesUnique(name, at);
    if (count > 0) {
        m_doc.SetAttributes(element, m_pendingNames.data(), count);
        CXmlAttribute* attributes = CXmlDocument::AttributesOf(element);
        // SetAttributes has laid out the attributes from the names; the values are swapped in by
        // position, which avoids copying them.
        for (std::uint32_t i = 0; i < count; ++i) CXmlDocument::ValueOf(attributes[i]).swap(m_pendingValues[i]);
    }
    return d != 0xFF;
}

void CFastInfosetReader::ReadElementTree(std::uint8_t first) {
    // A document element that ends with its attribute list has no content. The document's own
    // terminator is still to come, so m_bDocumentEnded stays false.
    if (!StartElementAt(first)) {
        m_doc.EndElement();
        return;
    }
    // The open elements are kept by the document and this loop does not recurse, so deep nesting
    // uses no call stack. The depth returns to zero when the document element closes.
    while (m_doc.OpenDepth() > 0) {
        const std::uint8_t c = Next();
        if (c < 0x80) {
            if (!StartElementAt(c)) m_doc.EndElement();
        } else if ((c & 0xC0) == 0x80) {
            ReadCharacterChunk(c, m_doc.CurrentElement());
        } else if (c == 0xF0) {
            m_doc.EndElement();
        } else if (c == 0xFF) {
            // This element's children and its parent's end together; for the document
            // element, its children and the document's.
            m_doc.EndElement();
            // With b open inside a, 0xFF closes b and then a. If b was the document element there
            // is no parent left, and the document ends instead.
            if (m_doc.OpenDepth() > 0)
                m_doc.EndElement();
            else
                m_bDocumentEnded = true;
        } else if (c == 0xE1) {
            SkipProcessingInstruction();
        } else if (c == 0xE2) {
            // The comment is dropped, so character chunks on either side of it end up joined in
            // the element's text.
            BvString ignored;
            NonIdentifyingString(nullptr, ignored, nullptr);
        } else if ((c & 0xFC) == 0xC8) {
            SkipEntityReference(c);
        } else {
            Fail(BV_T("Failed to parse FastInfoset. Invalid Encoding of Element type."));
        }
    }
}

}  // namespace BvXmlLib5
