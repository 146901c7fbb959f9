// CScanner: the tokens of a DTD, with parameter-entity references expanded.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "parser/dtd/dtd_model.h"

namespace bv::dtd {

enum class TokenKind {
    None = 0,
    Star,
    Comma,
    Comment,
    SectionOpen,
    SectionClose,
    Eof,
    Equals,
    Close,
    Name,
    OpenParen,
    Less,
    MarkupOpen,
    PiOpen,
    Nmtoken,
    Percent,
    Bar,
    Plus,
    Question,
    PiClose,
    CloseParen,
    Literal,
};

struct CToken {
    TokenKind kind = TokenKind::None;
    std::string text;  // Name, Nmtoken, Literal and Comment only
};

// How a message names a kind ("" for Name, "Nmtoken", "\" or '" for Literal).
const char* KindText(TokenKind kind) noexcept;
// How a message names a token: its own text for Name, Nmtoken and Literal.
std::string TokenText(const CToken& token);

// The end of all input: outside Unicode, so no character of the text can be taken for it.
inline constexpr char32_t kEndOfInput = 0x110000;

class CScanner {
public:
    CScanner() = default;
    CScanner(const CScanner&) = delete;
    CScanner& operator=(const CScanner&) = delete;

    // The main DTD: its name for messages (the path as given), its bytes, and the entity
    // table through which external parameter entities are found.
    void SetInput(std::string name, std::string_view bytes, const EntityTable* entities);

    const CToken& Peek();
    CToken Next();

    char32_t PeekChar();
    char32_t GetChar();
    // Consume through the first `c`; `eofMessage` when the input ends first.
    void SkipPast(char32_t c, const char* eofMessage);
    std::string ReadUntil(char32_t c, const char* eofMessage);
    void SkipIgnoredSection();

    // Registers the replacement text of an internal parameter entity; the first one stays.
    void DefineParameterText(const std::string& name, const std::string& text);

    // The replacement text of an entity literal (XML 1.0 4.4.5, 4.5): its parameter-entity
    // references are replaced by their texts and its character references by their
    // characters, now, where the entity is declared; general entity references stay.
    std::string ExpandEntityValue(const std::string& literal);

    // The folder of the file being read, with its trailing "/".
    std::string CurrentFolder() const;

    // What the DTD refers to and cannot be had locally, each with the file and line that
    // named it first.
    const std::vector<std::string>& Warnings() const noexcept { return m_warnings; }

    // The file being read (the innermost one when internal texts are being expanded), and
    // the 1-based line and the column of its last character read.
    const std::string& CurrentInputName() const;
    int Line() const;
    int Column() const;

    [[noreturn]] void Fail(const std::string& message, const std::string& tokenText = {}) const;

private:
    // One input being read: a file (the DTD or an external entity), or the replacement
    // text of an internal parameter entity, which reads in place from the table.
    struct CInputSource {
        std::string name;    // files only: as messages name it
        std::string path;    // files only: where it was read from
        std::string entity;  // the entity being expanded; "" for the main DTD
        const std::u32string* text = nullptr;
        std::unique_ptr<std::u32string> owned;  // an external file's characters
        std::size_t pos = 0;
        bool file = false;
        bool counted = false;  // text[pos] is already in line and column
        int line = 1;
        int column = 0;
    };

    CToken NextToken();
    CToken ReadComment();
    std::string ReadNameRest(char32_t first);
    void Resolve(const std::string& reference);
    // The file of the external parameter entity `entity` into `in`, its text declaration
    // skipped; false (with a warning, once) when it cannot be had locally.
    bool LoadExternal(const CEntity& entity, CInputSource& in);
    void ExpandInto(const std::u32string& text, std::u32string& out, std::vector<std::string>& open);
    // Counts `chars` more characters produced by expansion against the limit.
    void Produce(std::size_t chars);
    void Push(CInputSource input);
    const CInputSource& CurrentFile() const;

    const EntityTable* m_entities = nullptr;
    std::vector<CInputSource> m_inputs;
    std::unique_ptr<CToken> m_lookahead;
    bool m_eofSeen = false;
    std::map<std::string, std::u32string> m_parameterTexts;  // "%name;" -> text
    // Characters read from files (each file once) and characters produced by expansion:
    // the second may grow to a factor of the first (with a floor), not beyond.
    std::size_t m_read = 0;
    std::size_t m_produced = 0;
    std::map<std::string, bool> m_loaded;  // external entities read once (true) or refused
    std::vector<std::string> m_warnings;
};

}  // namespace bv::dtd
