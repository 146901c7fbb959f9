// CStringBuffer: text built in fixed-size blocks that never move, joined once when taken.
#ifndef BVXMLLIB5_STRING_BUFFER_H
#define BVXMLLIB5_STRING_BUFFER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "bvxmllib5/bv_char.h"
#include "bvxmllib5/instance_monitor.h"

namespace BvXmlLib5 {

/// Line ends that text content is written with.
enum EOLType {
    EOLType_CRLF = 0,  // carriage return and line feed
    EOLType_LF = 1     // line feed alone
};

class BVXML_API CStringBuffer : public CInstanceMonitor {
public:
    /// Blocks of 4095 characters.
    CStringBuffer();
    /// Blocks of blockSize - 1 characters (at least 1).
    explicit CStringBuffer(std::uint32_t blockSize);
    CStringBuffer(const CStringBuffer&) = delete;
    CStringBuffer& operator=(const CStringBuffer&) = delete;
    ~CStringBuffer();

    /// Clears the buffer and appends `text`.
    CStringBuffer& operator=(const BvChar* text);

    void Append(const BvChar* text);
    void Append(const BvString& text) { Append(text.data(), text.size()); }
    void Append(const BvChar* text, std::size_t length) {
        // Most appends of a writer are a few characters that fit: copied here, no call.
        if (length <= 16 && length <= m_LastBlock_SizeOf - m_LastBlock_DataIn) {
            BvChar* out = m_LastBlock_Ptr + m_LastBlock_DataIn;
            for (std::size_t i = 0; i < length; ++i) out[i] = text[i];
            m_LastBlock_DataIn += static_cast<std::uint32_t>(length);
            return;
        }
        AppendLong(text, length);
    }
    /// A literal, without measuring it.
    template <std::size_t N>
    void AppendLiteral(const BvChar (&text)[N]) {
        Append(text, N - 1);
    }
    void AppendChar(BvChar c) {
        if (m_LastBlock_DataIn == m_LastBlock_SizeOf) AddBlock();
        m_LastBlock_Ptr[m_LastBlock_DataIn++] = c;
    }
    /// Appends NUL-terminated text escaped as element content: line feeds become the line
    /// end of `eol`, carriage returns become &#13;, " & < > become entity references.
    /// Throws CBvException "Invalid EOL type." for another line-end type.
    void AppendEscaped(const BvChar* text, EOLType eol);
    /// Appends `length` characters escaped as content, or as an attribute value when
    /// `attribute` is set (tab, line feed and carriage return then become character
    /// references, so that they read back unchanged).
    void AppendEscaped(const BvChar* text, std::size_t length, EOLType eol, bool attribute);

    /// The whole text, valid until the buffer changes. The blocks are joined into one,
    /// which the buffer then keeps, so a second call does not join again.
    const BvString& GetString();
    /// Number of characters held.
    std::size_t GetLength() const;
    /// Frees every block.
    void Clear();

private:
    friend class CXmlTextWriter;
    void AddBlock();
    void AppendLong(const BvChar* text, std::size_t length);
    /// AppendEscaped for text whose characters were checked already.
    void AppendEscapedChecked(const BvChar* text, std::size_t length, EOLType eol, bool attribute);

    std::vector<BvChar*> m_Blocks;
    std::vector<std::uint32_t> m_BlockLengths;
    std::uint32_t m_BlockSize;
    std::uint32_t m_LastBlock_DataIn = 0;
    std::uint32_t m_LastBlock_SizeOf = 0;
    BvChar* m_LastBlock_Ptr = nullptr;
    BvString m_Joined;  // the first block after a join (not freed with delete[])
};

/// Throws CBvInvalidValueException when `text` holds a character that XML 1.0 does not
/// allow (control characters other than tab, line feed and carriage return; U+FFFE,
/// U+FFFF; in the wide build also surrogates and values above U+10FFFF).
BVXML_API void CheckXmlCharacters(const BvChar* text, std::size_t length);

}  // namespace BvXmlLib5

#endif
