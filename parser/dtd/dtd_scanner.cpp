#include "parser/dtd/dtd_scanner.h"

#include <algorithm>

#include "parser/dtd/dtd_config.h"
#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/dtd_text.h"
#include "parser/dtd/name_chars.h"
#include "platform/text/utf8.h"

namespace bv::dtd {
namespace {

constexpr const char* kShown[] = {
    "NONE", "*", ",", "<!--", "<![", "]]>", "EOF", "=", ">", "", "(",
    "<", "<!", "<?", "Nmtoken", "%", "|", "+", "?", "?>", ")", "\" or '",
};

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A character as messages show it; the end of input shows as nothing.
std::string CharText(char32_t c) { return c == kEndOfInput ? std::string() : text::EncodeUtf8(c); }

}  // namespace

const char* KindText(TokenKind kind) noexcept { return kShown[static_cast<int>(kind)]; }

std::string TokenText(const CToken& token) {
    switch (token.kind) {
    case TokenKind::Name:
    case TokenKind::Nmtoken:
    case TokenKind::Literal:
        return token.text;
    default:
        return KindText(token.kind);
    }
}

void CScanner::SetInput(std::string name, std::string_view bytes, const EntityTable* entities) {
    m_entities = entities;
    CInputSource in;
    in.name = std::move(name);
    in.file = true;
    in.owned = std::make_unique<std::u32string>();
    std::string unknown;
    m_inputs.clear();
    m_inputs.push_back(std::move(in));
    if (!DecodeDtdBytes(bytes, *m_inputs.back().owned, unknown))
        Fail("Unsupported encoding '" + unknown + "'");
    m_inputs.back().text = m_inputs.back().owned.get();
    m_limit = std::max(config::kMinExpansionChars, config::kExpansionFactor * m_inputs.back().text->size());
}

const CScanner::CInputSource& CScanner::CurrentFile() const {
    for (auto it = m_inputs.rbegin(); it != m_inputs.rend(); ++it)
        if (it->file) return *it;
    static const CInputSource none;
    return none;
}

const std::string& CScanner::CurrentInputName() const { return CurrentFile().name; }
int CScanner::Line() const { return CurrentFile().line; }
int CScanner::Column() const { return CurrentFile().column; }

void CScanner::Fail(const std::string& message, const std::string& tokenText) const {
    const CInputSource& in = CurrentFile();
    throw CDTDParserException(in.name, message, tokenText, in.line, in.column);
}

char32_t CScanner::PeekChar() {
    while (!m_inputs.empty()) {
        CInputSource& in = m_inputs.back();
        if (in.pos < in.text->size()) {
            char32_t c = (*in.text)[in.pos];
            if (in.file && !in.counted) {
                in.counted = true;
                if (c == '\n') {
                    ++in.line;
                    in.column = 0;
                } else {
                    ++in.column;
                }
            }
            return c;
        }
        if (m_inputs.size() == 1) break;
        m_inputs.pop_back();  // an expansion has ended: the input below goes on
    }
    return kEndOfInput;
}

char32_t CScanner::GetChar() {
    char32_t c = PeekChar();
    if (c != kEndOfInput) {
        CInputSource& in = m_inputs.back();
        ++in.pos;
        in.counted = false;
    }
    return c;
}

void CScanner::SkipPast(char32_t c, const char* eofMessage) {
    for (;;) {
        char32_t ch = GetChar();
        if (ch == c) return;
        if (ch == kEndOfInput) Fail(eofMessage);
    }
}

std::string CScanner::ReadUntil(char32_t c, const char* eofMessage) {
    std::string out;
    for (;;) {
        char32_t ch = GetChar();
        if (ch == c) return out;
        if (ch == kEndOfInput) Fail(eofMessage);
        text::AppendUtf8(out, ch);
    }
}

void CScanner::SkipIgnoredSection() {
    int depth = 0;
    for (;;) {
        char32_t ch = GetChar();
        if (ch == kEndOfInput) Fail("Unexpected EOF in ignored section");
        if (ch == '<') {
            if (PeekChar() == '!') {
                GetChar();
                if (PeekChar() == '[') {
                    GetChar();
                    ++depth;
                }
            }
        } else if (ch == ']' && PeekChar() == ']') {
            GetChar();
            // In "]]]>" the last two brackets end the section.
            while (PeekChar() == ']') GetChar();
            if (PeekChar() == '>') {
                GetChar();
                if (depth == 0) return;
                --depth;
            }
        }
    }
}

void CScanner::DefineParameterText(const std::string& name, const std::string& text) {
    std::string key = "%" + name + ";";
    if (m_parameterTexts.count(key)) return;
    m_parameterTexts.emplace(std::move(key), text::Utf8ToUtf32(text));
}

const CToken& CScanner::Peek() {
    if (!m_lookahead) m_lookahead = std::make_unique<CToken>(NextToken());
    return *m_lookahead;
}

CToken CScanner::Next() {
    Peek();
    CToken t = std::move(*m_lookahead);
    m_lookahead.reset();
    return t;
}

std::string CScanner::ReadNameRest(char32_t first) {
    std::string out;
    text::AppendUtf8(out, first);
    while (IsNameChar(PeekChar())) text::AppendUtf8(out, GetChar());
    return out;
}

CToken CScanner::ReadComment() {
    CToken t{TokenKind::Comment, {}};
    for (;;) {
        char32_t c = PeekChar();
        if (c == kEndOfInput) Fail("Unexpected EOF in comment block");
        GetChar();
        if (c != '-') {
            text::AppendUtf8(t.text, c);
            continue;
        }
        c = PeekChar();
        if (c == kEndOfInput) Fail("Unexpected EOF in comment block");
        if (c != '-') {
            t.text += '-';
            continue;
        }
        GetChar();
        c = PeekChar();
        if (c != '>') Fail("Invalid characters in sequence (expected '-->')", "'--" + CharText(c) + "'");
        GetChar();
        return t;
    }
}

CToken CScanner::NextToken() {
    for (;;) {
        char32_t c = GetChar();
        while (IsSpace(c)) c = GetChar();
        switch (c) {
        case '<':
            if (PeekChar() == '!') {
                GetChar();
                char32_t n = PeekChar();
                if (n == '[') {
                    GetChar();
                    return {TokenKind::SectionOpen, {}};
                }
                if (n == '-') {
                    GetChar();
                    char32_t m = GetChar();
                    if (m != '-')
                        Fail("Invalid characters in sequence (expected '<!--')", "'<!-" + CharText(m) + "'");
                    return ReadComment();
                }
                return {TokenKind::MarkupOpen, {}};
            }
            if (PeekChar() == '?') {
                GetChar();
                return {TokenKind::PiOpen, {}};
            }
            return {TokenKind::Less, {}};
        case '?': return {TokenKind::Question, {}};
        case '(': return {TokenKind::OpenParen, {}};
        case ')': return {TokenKind::CloseParen, {}};
        case '|': return {TokenKind::Bar, {}};
        case '>': return {TokenKind::Close, {}};
        case '=': return {TokenKind::Equals, {}};
        case '*': return {TokenKind::Star, {}};
        case '+': return {TokenKind::Plus, {}};
        case ',': return {TokenKind::Comma, {}};
        case '"':
        case '\'': {
            CToken t{TokenKind::Literal, {}};
            for (;;) {
                char32_t ch = PeekChar();
                if (ch == c) break;
                if (ch == kEndOfInput) Fail("Unexpected EOF in literal");
                GetChar();
                // A backslash lets the next character stand for itself, quotes included.
                if (ch == '\\') {
                    ch = GetChar();
                    if (ch == kEndOfInput) Fail("Unexpected EOF in literal");
                }
                text::AppendUtf8(t.text, ch);
            }
            GetChar();
            return t;
        }
        case ']': {
            char32_t second = GetChar();
            if (second != ']')
                Fail("Invalid characters in sequence (expected ']]>')", "']" + CharText(second) + "'");
            char32_t third = GetChar();
            if (third != '>')
                Fail("Invalid character in sequence (expected ']]>')", "']]" + CharText(third) + "'");
            return {TokenKind::SectionClose, {}};
        }
        case '#': {
            CToken t{TokenKind::Name, "#"};
            if (IsNameStartChar(PeekChar())) t.text = "#" + ReadNameRest(GetChar());
            return t;
        }
        case '%':
        case '&': {
            if (c == '%' && IsSpace(PeekChar())) return {TokenKind::Percent, {}};
            std::string ref(1, static_cast<char>(c));
            if (IsNameStartChar(PeekChar())) ref += ReadNameRest(GetChar());
            if (PeekChar() != ';')
                Fail(std::string(c == '%' ? "Invalid DTD after PEReference '" : "Invalid DTD after EntityRef '") +
                     ref + "' (expected ';')");
            GetChar();
            ref += ';';
            // General entities are never expanded: the reference is a name.
            if (c == '&') return {TokenKind::Name, ref};
            Resolve(ref);
            continue;
        }
        case kEndOfInput:
            if (m_eofSeen) Fail("Invalid DTD: Read past EOF");
            m_eofSeen = true;
            return {TokenKind::Eof, {}};
        default:
            if (IsNameStartChar(c)) return {TokenKind::Name, ReadNameRest(c)};
            if (IsNameChar(c)) return {TokenKind::Nmtoken, ReadNameRest(c)};
            Fail("Invalid DTD: Unexpected value: " + CharText(c));
        }
    }
}

void CScanner::Push(CInputSource input, std::size_t chars) {
    for (const CInputSource& in : m_inputs)
        if (!in.entity.empty() && in.entity == input.entity)
            Fail("Recursive parameter entity reference '%" + input.entity + ";'");
    if (static_cast<int>(m_inputs.size()) > config::kMaxEntityDepth) Fail("Parameter entities nested too deeply");
    if (chars > m_limit - std::min(m_limit, m_drawn)) Fail("Parameter entity expansion limit exceeded");
    m_drawn += chars;
    m_inputs.push_back(std::move(input));
}

void CScanner::Resolve(const std::string& reference) {
    std::string name = reference.substr(1, reference.size() - 2);
    auto text = m_parameterTexts.find(reference);
    if (text != m_parameterTexts.end()) {
        CInputSource in;
        in.entity = name;
        in.text = &text->second;
        Push(std::move(in), text->second.size());
        return;
    }
    if (!m_entities) return;
    auto entity = m_entities->find(name);
    if (entity == m_entities->end()) return;  // undeclared: dropped
    std::string bytes;
    if (!entity->second->OpenExternal(bytes)) return;  // not a local regular file: dropped
    CInputSource in;
    in.name = entity->second->systemLiteral;
    in.entity = name;
    in.file = true;
    in.owned = std::make_unique<std::u32string>();
    std::string unknown;
    if (!DecodeDtdBytes(bytes, *in.owned, unknown))
        throw CDTDParserException(in.name, "Unsupported encoding '" + unknown + "'", in.line, in.column);
    in.text = in.owned.get();
    // The text declaration of an external entity is not part of its replacement text.
    const std::u32string& t = *in.text;
    if (t.size() > 5 && t.compare(0, 5, U"<?xml") == 0 && IsSpace(t[5])) {
        auto end = t.find(U"?>");
        if (end != std::u32string::npos) {
            for (std::size_t i = 0; i < end + 2; ++i) {
                if (t[i] == '\n') {
                    ++in.line;
                    in.column = 0;
                } else {
                    ++in.column;
                }
            }
            in.pos = end + 2;
        }
    }
    std::size_t chars = in.text->size();
    Push(std::move(in), chars);
}

}  // namespace bv::dtd
