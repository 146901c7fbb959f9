/*
 * Reads a DTD by recursive descent and fills the tables of elements, entities and notations.
 * ParseFile sets up a scanner and calls MarkupItem until the text ends; that method takes one
 * opening token and hands over to the method for the construct, which reads up to and including
 * its own '>'. The scanner looks entities up in the same table this code fills, so a declaration
 * takes effect for the references after it. A fault found in the text ends the parse with an
 * exception, and the tables then hold what was read before it.
 */
#include "parser/dtd/dtd_parser.h"

#include <sys/stat.h>

#include "parser/dtd/dtd_config.h"
#include "parser/dtd/dtd_exception.h"
#include "platform/os/read_file.h"
#include "platform/text/utf8.h"

#include <map>

namespace bv::dtd {
namespace {

bool IsName(const CToken& t, const char* text) { return t.kind == TokenKind::Name && t.text == text; }

// `make` runs only when the name is new. The result refers to the object behind the table's
// pointer, so it stays valid while the table grows.
template <class Table, class Make>
auto& FindOrAdd(Table& table, const std::string& name, Make make) {
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(name, make()).first;
    return *it->second;
}

}  // namespace

void CParser::Fail(const std::string& message, const CToken& offending) {
    m_scanner->Fail(message, TokenText(offending));
}

void CParser::ParseFile(const std::string& path, IProgressReporter* progress) {
    m_elements.clear();
    m_entities.clear();
    m_notations.clear();
    m_openSections.clear();
    m_references.clear();
    m_warnings.clear();
    // A new scanner for each run: the lookahead token, the end-of-text mark and the entity texts
    // of an earlier run must not carry over.
    m_scanner = std::make_unique<CScanner>();
    m_folder = DtdFolder(path);
    struct stat st {};
    std::string bytes;
    // A folder or a device is not a DTD; reading one would fail or never end.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || os::ReadWholeFile(path, bytes) != 0)
        throw CDTDException("Failed to open file: '" + path + "'");
    m_scanner->SetInput(path, bytes, &m_entities);
    // The scanner holds its own decoded text by now. Assigning an empty string lets the raw bytes
    // go, where clear() could keep the memory.
    bytes = std::string();
    int count = 0;
    while (m_scanner->Peek().kind != TokenKind::Eof) {
        MarkupItem();
        ++count;
        // The value is a count, not a share of the text: 1 after 20 items, 2 after 40, and 49
        // after 980, the last one reported.
        if (count % 20 == 0 && count < 1000 && progress) progress->Report(count / 20);
    }
    // Only INCLUDE sections can be left here, since an IGNORE section is skipped in one go. The
    // message names the place where the innermost one began.
    if (!m_openSections.empty()) {
        const OpenSection& at = m_openSections.back();
        throw CDTDParserException(at.input, "Unexpected EOF in conditional section (expected ']]>')", "<![",
                                  at.line, at.column);
    }
    // The text and the entity texts are not needed any more.
    m_warnings = m_scanner->Warnings();
    m_scanner.reset();
}

// An INCLUDE section is not read as a unit: its opening is noted in m_openSections, its contents
// come through as ordinary items in later calls, and its ']]>' takes the entry off again.
void CParser::MarkupItem() {
    CToken t = m_scanner->Next();
    switch (t.kind) {
    case TokenKind::Comment:
        return;
    case TokenKind::SectionClose:
        if (m_openSections.empty()) Fail("Invalid item in DTD: ']]>' closes no conditional section", t);
        m_openSections.pop_back();
        return;
    case TokenKind::SectionOpen: {
        // Taken before the keyword is read, because the next token may lie on another line or come
        // from another file.
        OpenSection at{m_scanner->CurrentInputName(), m_scanner->Line(), m_scanner->Column()};
        CToken keyword = m_scanner->Next();
        if (IsName(keyword, "IGNORE")) {
            m_scanner->SkipIgnoredSection();
        } else if (IsName(keyword, "INCLUDE")) {
            // The scanner has no token for '[', so it is passed over by character. The keyword may
            // come from an entity, as in '<![%draft;[', since the reference is resolved before
            // Next returns.
            m_scanner->SkipPast('[', "Unexpected EOF in conditional section (expected '[')");
            if (m_openSections.size() >= static_cast<std::size_t>(config::kMaxGroupDepth))
                m_scanner->Fail("Conditional sections nested too deeply");
            m_openSections.push_back(std::move(at));
        } else
            Fail("Invalid item in DTD conditionalSect (expected 'IGNORE' or 'INCLUDE')", keyword);
        return;
    }
    case TokenKind::MarkupOpen: {
        CToken keyword = m_scanner->Next();
        if (keyword.kind != TokenKind::Name)
            Fail("Invalid item in DTD markupdecl (expected 'ELEMENT' or 'ATTLIST' or 'ENTITY' or 'NOTATION')", keyword);
        // A declaration with another keyword is not refused: its tokens are dropped up to the '>'.
        // A '>' within quotes does not end it, since a literal is one token. At the end of the
        // text the scanner fails, which ends the loop.
        if (keyword.text == "ELEMENT")
            ElementDecl();
        else if (keyword.text == "ATTLIST")
            AttlistDecl();
        else if (keyword.text == "ENTITY")
            EntityDecl();
        else if (keyword.text == "NOTATION")
            NotationDecl();
        else
            while (m_scanner->Next().kind != TokenKind::Close) {
            }
        return;
    }
    case TokenKind::PiOpen:
        // The instruction ends at the first "?" directly followed by ">".
        for (;;) {
            m_scanner->ReadUntil('?', "Unexpected EOF in processing instruction");
            if (m_scanner->PeekChar() == '>') {
                m_scanner->GetChar();
                return;
            }
        }
    default:
        m_scanner->Fail("Invalid item in DTD: '", TokenText(t) + "'");
    }
}

// An ATTLIST may have made the element already, without content. Content that is set therefore
// marks a second ELEMENT declaration, and only that is refused.
void CParser::ElementDecl() {
    CToken name = m_scanner->Next();
    if (name.kind != TokenKind::Name) Fail("Invalid item in DTD elementdecl", name);
    CElement& element = FindOrAdd(m_elements, name.text, [&] { return std::make_unique<CElement>(name.text); });
    if (element.content) Fail("Invalid item in DTD elementdecl. Duplicate definition of DTD ELEMENT", name);
    m_currentElement = name.text;
    element.content = ContentSpec();
    CToken close = m_scanner->Next();
    if (close.kind != TokenKind::Close) Fail("Invalid item in DTD elementdecl (expected '>')", close);
}

// The token after '(' is only peeked at, because MixedGroup takes '#PCDATA' itself and Group
// expects its first particle unread.
std::unique_ptr<CItem> CParser::ContentSpec() {
    CToken t = m_scanner->Next();
    if (t.kind == TokenKind::Name) {
        if (t.text == "EMPTY") return std::make_unique<CItem>(ItemKind::Empty);
        if (t.text == "ANY") return std::make_unique<CItem>(ItemKind::Any);
        Fail("Invalid contentspec in DTD ELEMENT (expected 'EMPTY' or 'ANY')", t);
    }
    if (t.kind != TokenKind::OpenParen) return nullptr;
    const CToken& next = m_scanner->Peek();
    if (IsName(next, "#PCDATA")) return MixedGroup();
    if (next.kind != TokenKind::Name && next.kind != TokenKind::OpenParen) return nullptr;
    std::unique_ptr<CContainer> group = Group(1);
    group->occurrence = ReadOccurrence();
    return group;
}

// '(#PCDATA|a|b)*' becomes a Mixed container with three members, the text first, and ZeroOrMore.
// ContentSpec has read the '('.
std::unique_ptr<CItem> CParser::MixedGroup() {
    auto mixed = std::make_unique<CContainer>(ItemKind::Mixed);
    mixed->members.push_back(std::make_unique<CItem>(ItemKind::PCData));
    m_scanner->Next();  // "#PCDATA"
    bool named = false;
    for (;;) {
        CToken t = m_scanner->Next();
        if (t.kind == TokenKind::CloseParen) break;
        if (t.kind != TokenKind::Bar) Fail("Invalid item in DTD ELEMENT contentspec Mixed (expected '(' or '|')", t);
        CToken member = m_scanner->Next();
        NoteReference(member.text);
        mixed->members.push_back(std::make_unique<CItem>(ItemKind::ElementName, member.text));
        named = true;
    }
    // As in XML, the star is required once element names are listed and optional for '(#PCDATA)'
    // alone.
    const CToken& after = m_scanner->Peek();
    if (after.kind == TokenKind::Star) {
        m_scanner->Next();
        mixed->occurrence = Occurrence::ZeroOrMore;
    } else if (named) {
        Fail("Invalid item in DTD ELEMENT contentspec Mixed (expected '*')", after);
    }
    return mixed;
}

// Reads the particles of a group whose '(' is already taken, up to its ')'. The first separator
// settles the kind: '(a|b|c)' gives a Choice of three and '(a)', without a separator, a Sequence
// of one.
std::unique_ptr<CContainer> CParser::Group(int depth) {
    // Group and Particle call each other for nested parentheses; the limit keeps deep nesting from
    // using up the stack. The outermost group has depth 1.
    if (depth > config::kMaxGroupDepth) m_scanner->Fail("Content model nested too deeply");
    std::unique_ptr<CContainer> container;
    TokenKind separator = TokenKind::None;
    for (;;) {
        std::unique_ptr<CItem> particle = Particle(depth);
        CToken t = m_scanner->Next();
        if (t.kind == TokenKind::Bar || t.kind == TokenKind::Comma) {
            // One group has one kind of separator: '(a,b|c)' fails at the '|', while '(a,(b|c))'
            // is read as a nested group.
            if (separator != TokenKind::None && t.kind != separator)
                Fail(std::string("Invalid item in DTD. Different separators (expected '") + KindText(separator) + "')", t);
            if (!container)
                container = std::make_unique<CContainer>(t.kind == TokenKind::Bar ? ItemKind::Choice : ItemKind::Sequence);
            container->members.push_back(std::move(particle));
            separator = t.kind;
            continue;
        }
        if (t.kind == TokenKind::CloseParen) {
            if (!container) container = std::make_unique<CContainer>(ItemKind::Sequence);
            container->members.push_back(std::move(particle));
            return container;
        }
        Fail("Invalid item in DTD ELEMENT contentspec", t);
    }
}

std::unique_ptr<CItem> CParser::Particle(int depth) {
    CToken t = m_scanner->Next();
    std::unique_ptr<CItem> item;
    if (t.kind == TokenKind::Name && t.text[0] == '#')
        Fail("Invalid item in DTD ELEMENT contentspec cp (#PCDATA only starts a mixed group)", t);
    if (t.kind == TokenKind::Name) {
        NoteReference(t.text);
        item = std::make_unique<CItem>(ItemKind::ElementName, t.text);
    } else if (t.kind == TokenKind::OpenParen)
        item = Group(depth + 1);
    else
        Fail("Invalid item in DTD ELEMENT contentspec cp (expected Name or choice or seq)", t);
    item->occurrence = ReadOccurrence();
    return item;
}

// Later uses of a name change nothing. For a name that comes from an entity's inner text, the
// place is that of the file around it, since the scanner counts lines only in files.
void CParser::NoteReference(const std::string& name) {
    if (m_references.count(name)) return;
    m_references.emplace(name, Reference{m_currentElement, m_scanner->CurrentInputName(), m_scanner->Line()});
}

Occurrence CParser::ReadOccurrence() {
    Occurrence o;
    switch (m_scanner->Peek().kind) {
    case TokenKind::Question: o = Occurrence::Optional; break;
    case TokenKind::Star: o = Occurrence::ZeroOrMore; break;
    case TokenKind::Plus: o = Occurrence::OneOrMore; break;
    // Without a sign the token is left unread, as it belongs to the caller: a separator, ')' or
    // '>'.
    default: return Occurrence::One;
    }
    m_scanner->Next();
    return o;
}

// The list can come before the ELEMENT declaration, so the element is made here if needed, still
// without content. Further lists for the same element add to the same attributes.
void CParser::AttlistDecl() {
    CToken name = m_scanner->Next();
    if (name.kind != TokenKind::Name) Fail("Invalid AttlistDecl in DTD", name);
    CElement& element = FindOrAdd(m_elements, name.text, [&] { return std::make_unique<CElement>(name.text); });
    while (m_scanner->Peek().kind != TokenKind::Close) AttDef(element);
    m_scanner->Next();
}

// Reads a name, a type and a default, in that order. A repeated name goes through the same steps,
// because its tokens have to be consumed and its faults are still reported.
void CParser::AttDef(CElement& element) {
    CToken name = m_scanner->Next();
    if (name.kind != TokenKind::Name) Fail("Invalid item in DTD ATTLIST AttDef", name);
    // The first definition of a name stays; a later one is read into this and dropped.
    std::unique_ptr<CAttribute> discarded;
    CAttribute* attribute;
    auto it = element.attributes.find(name.text);
    if (it == element.attributes.end()) {
        attribute = element.attributes.emplace(name.text, std::make_unique<CAttribute>(name.text)).first->second.get();
    } else {
        discarded = std::make_unique<CAttribute>(name.text);
        attribute = discarded.get();
    }
    CToken type = m_scanner->Next();
    // NOTATION is a Name token too, so it is tested before the general case, which would store it
    // as a type name.
    if (IsName(type, "NOTATION")) {
        attribute->kind = AttributeKind::Notation;
        NotationNames(*attribute);
    } else if (type.kind == TokenKind::Name) {
        attribute->kind = AttributeKind::Named;
        attribute->typeName = type.text;
    } else if (type.kind == TokenKind::OpenParen) {
        attribute->kind = AttributeKind::Enumerated;
        EnumeratedValues(*attribute);
    } else {
        Fail("Invalid item in DTD ATTLIST AttDef (expected attribute type)", type);
    }
    const CToken& next = m_scanner->Peek();
    if (next.kind == TokenKind::Name) {
        CToken keyword = m_scanner->Next();
        if (keyword.text == "#FIXED") {
            attribute->defaultKind = DefaultKind::Fixed;
            // The type has to be stored by now: NormalizeDefault decides by it whether spaces are
            // collapsed.
            attribute->defaultValue = NormalizeDefault(*attribute, m_scanner->Next());
        } else if (keyword.text == "#REQUIRED") {
            attribute->defaultKind = DefaultKind::Required;
        } else if (keyword.text == "#IMPLIED") {
            attribute->defaultKind = DefaultKind::Implied;
        } else {
            Fail("Invalid item in DTD ATTLIST AttDef (expected '#REQUIRED' or '#IMPLIED' or '#FIXED')", keyword);
        }
    } else if (next.kind == TokenKind::Literal) {
        attribute->defaultKind = DefaultKind::Value;
        attribute->defaultValue = NormalizeDefault(*attribute, m_scanner->Next());
    }
}

// Goes through the literal once and does not resolve references in its own output. So '&#38;lt;'
// gives the text '&lt;' and not '<': the reference yields '&', and 'lt;' is then copied as plain
// characters.
std::string CParser::NormalizeDefault(const CAttribute& attribute, const CToken& literal) {
    if (literal.kind != TokenKind::Literal) return literal.text;
    static const std::map<std::string, char, std::less<>> predefined = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"apos", '\''}, {"quot", '"'}};
    const std::string& in = literal.text;
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size();) {
        const char c = in[i];
        if (c == '\t' || c == '\n' || c == '\r') {
            out += ' ';
            ++i;
            continue;
        }
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        const std::size_t semi = in.find(';', i);
        if (semi == std::string::npos) {
            out.append(in, i, std::string::npos);
            break;
        }
        const std::string_view ref(in.data() + i + 1, semi - i - 1);
        if (!ref.empty() && ref[0] == '#') {
            // The character itself, white space included.
            out += text::Utf32ToUtf8(std::u32string(1, CharacterReference(ref, literal)));
        } else if (auto p = predefined.find(ref); p != predefined.end()) {
            out += p->second;
        } else {
            out.append(in, i, semi + 1 - i);  // another entity: kept as written
        }
        i = semi + 1;
    }
    // Values of a type other than CDATA have their spaces collapsed.
    if (attribute.kind == AttributeKind::Named && attribute.typeName == "CDATA") return out;
    // Leading spaces and repeats are dropped on the way, so at most one is left at the end: '  a
    // b ' becomes 'a b'. Only the space itself is compared; a line feed written as '&#10;' stays.
    std::string collapsed;
    for (char c : out) {
        if (c == ' ' && (collapsed.empty() || collapsed.back() == ' ')) continue;
        collapsed += c;
    }
    if (!collapsed.empty() && collapsed.back() == ' ') collapsed.pop_back();
    return collapsed;
}

// '#x41' gives 4 * 16 + 1 = 65, the same as '#65'. Only a small 'x' marks hexadecimal, and a
// reference without digits fails.
char32_t CParser::CharacterReference(std::string_view ref, const CToken& literal) {
    // `ref` is "#" digits or "#x" hex digits, without "&" and ";".
    const bool hex = ref.size() > 1 && ref[1] == 'x';
    const std::string_view digits = ref.substr(hex ? 2 : 1);
    char32_t value = 0;
    bool ok = !digits.empty();
    for (char d : digits) {
        int v = d >= '0' && d <= '9' ? d - '0'
                : hex && d >= 'a' && d <= 'f' ? d - 'a' + 10
                : hex && d >= 'A' && d <= 'F' ? d - 'A' + 10
                                              : -1;
        // The value is checked before it is multiplied: 0x10FFFF * 16 + 15 still fits in 32 bits,
        // so a long row of digits cannot wrap round to a legal character.
        if (v < 0 || value > 0x10FFFF) {
            ok = false;
            break;
        }
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(v);
    }
    // These are the characters XML 1.0 allows. The test also catches a last digit that took the
    // value past 0x10FFFF, and refuses zero and the surrogates.
    ok = ok && (value == 0x9 || value == 0xA || value == 0xD || (value >= 0x20 && value <= 0xD7FF) ||
                (value >= 0xE000 && value <= 0xFFFD) || (value >= 0x10000 && value <= 0x10FFFF));
    if (!ok) Fail("Invalid character reference in attribute default '&" + std::string(ref) + ";'", literal);
    return value;
}

// A name has to follow the '(' and each '|', so an empty list or a trailing '|' leaves the loop
// and fails.
void CParser::NotationNames(CAttribute& attribute) {
    CToken t = m_scanner->Next();
    if (t.kind != TokenKind::OpenParen) Fail("Invalid item in DTD ATTLIST NotationType (expected '(')", t);
    t = m_scanner->Next();
    while (t.kind == TokenKind::Name) {
        attribute.notationNames.push_back(t.text);
        const CToken& next = m_scanner->Peek();
        if (next.kind == TokenKind::CloseParen) {
            m_scanner->Next();
            return;
        }
        if (next.kind != TokenKind::Bar) Fail("Invalid item in DTD ATTLIST NotationType (expected '|' or ')')", next);
        m_scanner->Next();
        t = m_scanner->Next();
    }
    Fail("Invalid item in DTD ATTLIST NotationType", t);
}

// AttDef has read the '('. Values may start with a digit, which the scanner returns as Nmtoken, so
// '(1|2|auto)' is accepted. Order and duplicates are kept as written.
void CParser::EnumeratedValues(CAttribute& attribute) {
    for (;;) {
        CToken t = m_scanner->Next();
        if (t.kind != TokenKind::Name && t.kind != TokenKind::Nmtoken) Fail("Invalid item in DTD ATTLIST Enumeration", t);
        attribute.values.values.push_back(t.text);
        const CToken& next = m_scanner->Peek();
        if (next.kind == TokenKind::CloseParen) {
            m_scanner->Next();
            return;
        }
        if (next.kind != TokenKind::Bar) Fail("Invalid item in DTD ATTLIST Enumeration (expected '|' or ')')", next);
        m_scanner->Next();
    }
}

void CParser::EntityDecl() {
    CToken t = m_scanner->Next();
    bool parameter = false;
    // The scanner returns Percent only when white space follows the '%', as in '<!ENTITY % x';
    // '%x;' would be resolved as a reference.
    if (t.kind == TokenKind::Percent) {
        parameter = true;
        t = m_scanner->Next();
    }
    if (t.kind != TokenKind::Name) Fail("Invalid item in DTD ENTITY", t);
    auto it = m_entities.find(t.text);
    if (it != m_entities.end()) {
        it->second->parameter = parameter;
        EntityDef(*it->second);
        return;
    }
    CEntity& entity = *m_entities.emplace(t.text, std::make_unique<CEntity>(t.text, m_folder)).first->second;
    entity.parameter = parameter;
    entity.declaredIn = m_scanner->CurrentFolder();
    EntityDef(entity);
    // Done before any token after the '>' is read, so that a reference right behind the
    // declaration finds the text. External entities are not registered here: the scanner reads
    // their file when they are referred to.
    if (parameter && !entity.value.empty()) m_scanner->DefineParameterText(entity.name, entity.value);
}

void CParser::EntityDef(CEntity& entity) {
    CToken t = m_scanner->Next();
    bool external = false;
    if (t.kind == TokenKind::Literal) {
        // The first text of an entity stays, as in XML. Parameter entities and character
        // references are put in now, while general references such as '&x;' stay in the value.
        if (entity.value.empty()) entity.value = m_scanner->ExpandEntityValue(t.text);
    } else if (IsName(t, "SYSTEM")) {
        CToken system = m_scanner->Next();
        if (system.kind != TokenKind::Literal) Fail("Invalid item in DTD ENTITY ExternalID", system);
        entity.systemLiteral = system.text;
        external = true;
    } else if (IsName(t, "PUBLIC")) {
        CToken publicId = m_scanner->Next();
        if (publicId.kind != TokenKind::Literal) Fail("Invalid item in DTD ENTITY ExternalID", publicId);
        CToken system = m_scanner->Next();
        if (system.kind != TokenKind::Literal) Fail("Invalid item in DTD ENTITY ExternalID", system);
        entity.publicLiteral = publicId.text;
        entity.systemLiteral = system.text;
        external = true;
    } else if (t.kind == TokenKind::Name) {
        Fail("Invalid item in DTD ENTITY ExternalID (expected 'SYSTEM' or 'PUBLIC')", t);
    } else {
        Fail("Invalid item in DTD ENTITY", t);
    }
    // Only a general external entity can name a notation; for a parameter entity a name here is
    // left to fail as a missing '>'.
    if (external && !entity.parameter && m_scanner->Peek().kind == TokenKind::Name) {
        CToken ndata = m_scanner->Next();
        if (ndata.text != "NDATA") Fail("Invalid item in DTD ENTITY NDataDecl (expected 'NDATA')", ndata);
        CToken notation = m_scanner->Next();
        if (notation.kind != TokenKind::Name) Fail("Invalid item in DTD ENTITY NDataDecl", notation);
        entity.notationName = notation.text;
    }
    CToken close = m_scanner->Next();
    if (close.kind != TokenKind::Close) Fail("Invalid item in DTD ENTITY EntityDecl (expected '>')", close);
}

void CParser::NotationDecl() {
    CToken name = m_scanner->Next();
    if (name.kind != TokenKind::Name) Fail("Invalid item in DTD NotationDecl", name);
    std::unique_ptr<CNotation> discarded;
    CNotation* notation;
    auto it = m_notations.find(name.text);
    if (it == m_notations.end()) {
        notation = m_notations.emplace(name.text, std::make_unique<CNotation>(name.text)).first->second.get();
    } else {
        discarded = std::make_unique<CNotation>(name.text);
        notation = discarded.get();
    }
    CToken keyword = m_scanner->Next();
    if (IsName(keyword, "SYSTEM")) {
        CToken system = m_scanner->Next();
        if (system.kind != TokenKind::Literal) Fail("Invalid item in DTD NotationDecl", system);
        notation->systemLiteral = system.text;
    } else if (IsName(keyword, "PUBLIC")) {
        CToken publicId = m_scanner->Next();
        if (publicId.kind != TokenKind::Literal) Fail("Invalid item in DTD NotationDecl", publicId);
        notation->publicLiteral = publicId.text;
        // A notation may have a public identifier alone, so the second literal is optional here,
        // unlike in EntityDef.
        if (m_scanner->Peek().kind == TokenKind::Literal) notation->systemLiteral = m_scanner->Next().text;
    } else {
        Fail("Invalid item in DTD NotationDecl (expected 'SYSTEM' or 'PUBLIC')", keyword);
    }
    CToken close = m_scanner->Next();
    if (close.kind != TokenKind::Close) Fail("Invalid item in DTD NotationDecl (expected '>')", close);
}

}  // namespace bv::dtd
