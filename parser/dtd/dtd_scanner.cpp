/*
 * Turns the text of a DTD into tokens for the parser, with one token of lookahead. Inputs form a
 * stack: the main file lies at the bottom, and a parameter entity reference puts the entity's text
 * on top, so that text is scanned in place of the reference. Characters go through PeekChar and
 * GetChar, which drop an expansion when it is used up; NextToken builds tokens from them, Peek
 * holds one and Next hands it out. Calls that read by character, such as ReadUntil, need the
 * lookahead to be empty, or they start behind the waiting token.
 */
#include "parser/dtd/dtd_scanner.h"

#include <algorithm>

#include "parser/dtd/dtd_config.h"
#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/dtd_text.h"
#include "parser/dtd/name_chars.h"
#include "platform/os/read_file.h"
#include "platform/text/utf8.h"

namespace bv::dtd {
namespace {

// Indexed by the numeric value of TokenKind, so the order has to follow the enum and a new kind
// needs its entry at the same place.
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
    in.path = name;
    in.name = std::move(name);
    in.file = true;
    in.owned = std::make_unique<std::u32string>();
    std::string unknown;
    m_inputs.clear();
    // Pushed before decoding, so that Fail can name the file if the encoding is not known. The
    // text sits behind a pointer of its own, so its address stays the same when the inputs move
    // within the vector.
    m_inputs.push_back(std::move(in));
    if (!DecodeDtdBytes(bytes, *m_inputs.back().owned, unknown))
        Fail("Unsupported encoding '" + unknown + "'");
    m_inputs.back().text = m_inputs.back().owned.get();
    m_read = m_inputs.back().text->size();
    m_produced = 0;
}

std::string CScanner::CurrentFolder() const { return DtdFolder(CurrentFile().path); }

// An entity's inner text has no position of its own, so messages give the nearest file below it,
// where the reference stands. The empty source answers calls made before there is any input.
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

// Returns the next character without taking it. The bottom input is kept even at its end, so that
// Fail still has a file and a position to report.
char32_t CScanner::PeekChar() {
    while (!m_inputs.empty()) {
        CInputSource& in = m_inputs.back();
        if (in.pos < in.text->size()) {
            char32_t c = (*in.text)[in.pos];
            // A character counts towards the position when first looked at; the flag, cleared by
            // GetChar, keeps a second look from counting it twice.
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

// Skips raw characters, so quotes and references mean nothing here. `depth` counts sections opened
// inside this one: in 'a <![INCLUDE[ b ]]> c ]]>' the first ']]>' brings it from 1 to 0 and the
// second ends the section.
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

// The first definition stays. Open inputs point to the stored text, so an entry must not be
// changed or removed while the scanner is in use.
void CScanner::DefineParameterText(const std::string& name, const std::string& text) {
    std::string key = "%" + name + ";";
    if (m_parameterTexts.count(key)) return;
    m_parameterTexts.emplace(std::move(key), text::Utf8ToUtf32(text));
}

// The reference holds until Next is called. Looking ahead can already resolve entity references
// and so change the current file and position.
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

// '--' may stand only at the end of a comment, so '<!-- a -- b -->' fails at the space after it. A
// single '-' goes into the text, and the character behind it is read in the next round.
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

// The loop goes round again only after a parameter entity reference, to go on with the entity's
// text, or behind the reference when it was dropped.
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
            // The quote that opened the literal ends it; the other kind may stand inside.
            // References are not resolved here: EntityDef and NormalizeDefault treat them later,
            // each in its own way.
            CToken t{TokenKind::Literal, {}};
            for (;;) {
                char32_t ch = PeekChar();
                if (ch == c) break;
                if (ch == kEndOfInput) Fail("Unexpected EOF in literal");
                GetChar();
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
            // Eof is given once. A loop that reads on for a missing '>' is stopped here instead of
            // running for ever.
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

// Counts the characters that entity expansion adds over the whole parse; the sum does not go down
// when an expansion ends. This stops short entities that multiply by naming each other many times.
void CScanner::Produce(std::size_t chars) {
    const std::size_t limit = std::max(config::kMinExpansionChars, config::kExpansionFactor * m_read);
    // Compared as what is left, so no sum can overflow: with a limit of 1000 and 900 used, 100
    // more pass and 101 fail.
    if (chars > limit - std::min(limit, m_produced)) Fail("Parameter entity expansion limit exceeded");
    m_produced += chars;
}

// An entity on the stack is still being read, so opening it again inside itself would never end.
// The main file has no entity name and is left out of the comparison.
void CScanner::Push(CInputSource input) {
    for (const CInputSource& in : m_inputs)
        if (!in.entity.empty() && in.entity == input.entity)
            Fail("Recursive parameter entity reference '%" + input.entity + ";'");
    if (static_cast<int>(m_inputs.size()) > config::kMaxEntityDepth) Fail("Parameter entities nested too deeply");
    m_inputs.push_back(std::move(input));
}

// Fills `in` from the entity's file without putting it on the stack: Resolve pushes it, ExpandInto
// copies it into a value. False means there is nothing to read, and the callers drop the
// reference.
bool CScanner::LoadExternal(const CEntity& entity, CInputSource& in) {
    // An internal entity with an empty text is nothing to read.
    if (entity.systemLiteral.empty() && entity.publicLiteral.empty()) return false;
    auto seen = m_loaded.find(entity.name);
    std::string path = entity.ExternalPath();
    if (path.empty()) {
        // Later references to the same entity are dropped without another warning.
        if (seen == m_loaded.end()) {
            m_loaded.emplace(entity.name, false);
            std::string id;
            if (!entity.publicLiteral.empty()) id += " PUBLIC \"" + entity.publicLiteral + "\"";
            if (!entity.systemLiteral.empty()) id += " \"" + entity.systemLiteral + "\"";
            const CInputSource& at = CurrentFile();
            m_warnings.push_back("Parameter entity '%" + entity.name + ";'" + id +
                                 " is not available locally (no such file and no XML catalog entry); "
                                 "its declarations are left out. Referred to in " + at.name + ", line " +
                                 std::to_string(at.line));
        }
        return false;
    }
    std::string bytes;
    if (os::ReadWholeFile(path, bytes) != 0) return false;
    in.name = entity.systemLiteral;
    in.path = path;
    in.entity = entity.name;
    in.file = true;
    in.owned = std::make_unique<std::u32string>();
    std::string unknown;
    // Thrown directly, as the entity is not on the stack yet and Fail would name the file that
    // refers to it.
    if (!DecodeDtdBytes(bytes, *in.owned, unknown))
        throw CDTDParserException(in.name, "Unsupported encoding '" + unknown + "'", in.line, in.column);
    in.text = in.owned.get();
    // The text declaration of an external entity is not part of its replacement text.
    const std::u32string& t = *in.text;
    // The white space test keeps an instruction like '<?xml-stylesheet' in the text. The skipped
    // characters still count for line and column, so later positions match the file.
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
    // A file is input the first time it is read; reading it again is expansion.
    if (seen == m_loaded.end()) {
        m_loaded.emplace(entity.name, true);
        m_read += t.size();
    } else {
        Produce(t.size());
    }
    return true;
}

void CScanner::Resolve(const std::string& reference) {
    std::string name = reference.substr(1, reference.size() - 2);
    // Looked up with the full '%name;', the form of the keys. A literal text comes before an
    // external file; it is not marked as a file, so positions stay with the reference.
    auto text = m_parameterTexts.find(reference);
    if (text != m_parameterTexts.end()) {
        CInputSource in;
        in.entity = name;
        in.text = &text->second;
        Produce(text->second.size());
        Push(std::move(in));
        return;
    }
    if (!m_entities) return;
    auto entity = m_entities->find(name);
    if (entity == m_entities->end()) return;  // undeclared: dropped
    CInputSource in;
    if (!LoadExternal(*entity->second, in)) return;  // not to be had locally: dropped
    Push(std::move(in));
}

// Runs when the entity is declared, so a parameter entity declared later is not known yet and its
// reference is dropped.
std::string CScanner::ExpandEntityValue(const std::string& literal) {
    std::u32string out;
    std::vector<std::string> open;
    ExpandInto(text::Utf8ToUtf32(literal), out, open);
    return text::Utf32ToUtf8(out);
}

// `open` holds the names being expanded at the moment. It does for literals what the input stack
// does outside them: it finds recursion and limits the depth.
void CScanner::ExpandInto(const std::u32string& text, std::u32string& out, std::vector<std::string>& open) {
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const char32_t c = text[i];
        // A '%' without a name after it is plain text, as in '100% wool'.
        if (c == '%' && i + 1 < n && IsNameStartChar(text[i + 1])) {
            std::size_t end = i + 1;
            while (end < n && IsNameChar(text[end])) ++end;
            std::string name = text::Utf32ToUtf8(text.substr(i + 1, end - i - 1));
            if (end == n || text[end] != ';') Fail("Invalid DTD after PEReference '%" + name + "' (expected ';')");
            i = end + 1;
            for (const std::string& o : open)
                if (o == name) Fail("Recursive parameter entity reference '%" + name + ";'");
            // The included text is read again in place of the reference, as if written there
            // (its character references too).
            if (static_cast<int>(open.size()) >= config::kMaxEntityDepth) Fail("Parameter entities nested too deeply");
            auto internal = m_parameterTexts.find("%" + name + ";");
            if (internal != m_parameterTexts.end()) {
                Produce(internal->second.size());
                open.push_back(name);
                ExpandInto(internal->second, out, open);
                open.pop_back();
                continue;
            }
            if (!m_entities) continue;
            auto entity = m_entities->find(name);
            if (entity == m_entities->end()) continue;  // undeclared: dropped, as outside literals
            CInputSource in;
            if (!LoadExternal(*entity->second, in)) continue;
            open.push_back(name);
            // LoadExternal has already accounted for the size. Copying starts at in.pos, behind
            // the text declaration.
            ExpandInto(in.text->substr(in.pos), out, open);
            open.pop_back();
            continue;
        }
        // The character goes straight to the output: '&#37;x;' gives the text '%x;', which becomes
        // a reference only when the entity itself is read. Other uses of '&' are copied, so
        // general references stay.
        if (c == '&' && i + 1 < n && text[i + 1] == '#') {
            std::size_t j = i + 2;
            const bool hex = j < n && text[j] == 'x';
            if (hex) ++j;
            char32_t value = 0;
            std::size_t digits = 0;
            for (; j < n && text[j] != ';'; ++j, ++digits) {
                const char32_t d = text[j];
                int v = d >= '0' && d <= '9' ? static_cast<int>(d - '0')
                        : hex && d >= 'a' && d <= 'f' ? static_cast<int>(d - 'a' + 10)
                        : hex && d >= 'A' && d <= 'F' ? static_cast<int>(d - 'A' + 10)
                                                      : -1;
                // Tested before multiplying, so 32 bits suffice whatever the number of digits.
                // Setting `digits` to 0 leads to the failure below.
                if (v < 0 || value > 0x10FFFF) {
                    digits = 0;
                    break;
                }
                value = value * (hex ? 16 : 10) + static_cast<char32_t>(v);
            }
            const bool legal = value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                               (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF);
            if (digits == 0 || j >= n || !legal)
                Fail("Invalid character reference in entity value",
                     text::Utf32ToUtf8(text.substr(i, std::min<std::size_t>(j + 1, n) - i)));
            out += value;
            i = j + 1;
            continue;
        }
        out += c;
        ++i;
    }
}

}  // namespace bv::dtd
