// Token streams and the scanner's messages with their token texts and positions.
#include <gtest/gtest.h>

#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/dtd_scanner.h"

namespace bv::dtd {
namespace {

// The strings are picked by the enumerator's numeric value, so they must stand in the order in
// which TokenKind declares its kinds. A kind inserted in the middle shifts every later name, and a
// value past the last string reads outside the array.
const char* KindName(TokenKind k) {
    static const char* names[] = {"None", "Star", "Comma", "Comment", "SectionOpen", "SectionClose",
                                  "Eof", "Equals", "Close", "Name", "OpenParen", "Less",
                                  "MarkupOpen", "PiOpen", "Nmtoken", "Percent", "Bar", "Plus",
                                  "Question", "PiClose", "CloseParen", "Literal"};
    return names[static_cast<int>(k)];
}

// Every token up to Eof as "Kind" or "Kind:text", space-separated; a fault as
// "error: message | token @line:column".
std::string Scan(const std::string& text, const std::map<std::string, std::string>& parameters = {}) {
    // A scanner of its own for each call keeps parameter texts and positions from carrying over
    // into the next case.
    CScanner scanner;
    std::string out;
    try {
        scanner.SetInput("test.dtd", text, nullptr);
        // Parameter texts are given before the first Next, so that a reference at the very start
        // of the text, as in "%outer;c)", can already be expanded.
        for (const auto& [name, value] : parameters) scanner.DefineParameterText(name, value);
        for (;;) {
            CToken t = scanner.Next();
            if (!out.empty()) out += ' ';
            // The text is added only when there is one, so a literal with nothing between its
            // quotes would print as plain "Literal".
            out += KindName(t.kind);
            if (!t.text.empty()) out += ":" + t.text;
            // The loop has to stop at Eof, since one more Next throws.
            if (t.kind == TokenKind::Eof) return out;
        }
    } catch (const CDTDParserException& e) {
        // A fault replaces the tokens gathered so far: "a [" gives only the error, without
        // "Name:a". An empty token text leaves two spaces before the "@".
        return "error: " + e.Message() + " | " + e.TokenText() + " @" + std::to_string(e.Line()) + ":" +
               std::to_string(e.Column());
    }
}

// The second field is the whole string expected from Scan, which in the Messages test is an error
// line.
struct Case {
    const char* text;
    const char* tokens;
};

TEST(Scanner, TokenStreams) {
    // The rows also fix where names begin and end: "#PCDATA" is one name, but in "#1" the digit
    // does not continue the name, which leaves "#" and the Nmtoken "1". A reference to an
    // undeclared parameter entity gives neither a token nor a fault.
    const Case cases[] = {
        {"<!ELEMENT a (b|c)*>", "MarkupOpen Name:ELEMENT Name:a OpenParen Name:b Bar Name:c CloseParen Star Close Eof"},
        {"<!-- one - two -->", "Comment: one - two  Eof"},
        {"<!--a-b-c-->x", "Comment:a-b-c Name:x Eof"},
        // A backslash is an ordinary character, also before a quote.
        {"\"it's\" 'C:\\dir\\' 'a\\'", "Literal:it's Literal:C:\\dir\\ Literal:a\\ Eof"},
        {"'two\nlines'", "Literal:two\nlines Eof"},
        {"&amp; #PCDATA 1st a_b:c.d-e", "Name:&amp; Name:#PCDATA Nmtoken:1st Name:a_b:c.d-e Eof"},
        {"# #1", "Name:# Name:# Nmtoken:1 Eof"},
        {"<![INCLUDE ]]>", "SectionOpen Name:INCLUDE SectionClose Eof"},
        {"<? <x = , + ? % a", "PiOpen Less Name:x Equals Comma Plus Question Percent Name:a Eof"},
        {"%undeclared; x", "Name:x Eof"},
        {"\xC3\xA9l\xC3\xA8ve \xE3\x80\x87\xE3\x80\x85", "Name:\xC3\xA9l\xC3\xA8ve Name:\xE3\x80\x87\xE3\x80\x85 Eof"},
        {"", "Eof"},
    };
    for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
}

// In the second case "%outer;" gives "(%inner;" and "%inner;" gives "b", so with the rest of the
// input the scanner reads "(bc)". The b from the replacement text and the c from the file form one
// name.
TEST(Scanner, ParameterTextExpandsInPlace) {
    EXPECT_EQ(Scan("<!ELEMENT a %m;>", {{"m", "(b|c)"}}),
              "MarkupOpen Name:ELEMENT Name:a OpenParen Name:b Bar Name:c CloseParen Close Eof");
    // A reference inside a replacement text, and a name continued across its end.
    EXPECT_EQ(Scan("%outer;c)", {{"outer", "(%inner;"}, {"inner", "b"}}), "OpenParen Name:bc CloseParen Eof");
}

// In "<!-- a -- b -->" the space after the second "--" is the tenth character and the one that
// breaks the sequence, hence 1:10. The end of input adds no column, and the three bytes of
// "\xEF\xBF\xBF" count as one. Column 0 for the unsupported encoding means that no character had
// been counted yet.
TEST(Scanner, Messages) {
    // Positions: the 1-based line and the column of the last character read.
    const Case cases[] = {
        {"<!-x", "error: Invalid characters in sequence (expected '<!--') | '<!-x' @1:4"},
        {"<!-- a", "error: Unexpected EOF in comment block |  @1:6"},
        {"<!-- a -", "error: Unexpected EOF in comment block |  @1:8"},
        {"<!-- a -- b -->", "error: Invalid characters in sequence (expected '-->') | '-- ' @1:10"},
        {"]x", "error: Invalid characters in sequence (expected ']]>') | ']x' @1:2"},
        {"]]x", "error: Invalid character in sequence (expected ']]>') | ']]x' @1:3"},
        {"\n\n  %name x", "error: Invalid DTD after PEReference '%name' (expected ';') |  @3:8"},
        {"&name x", "error: Invalid DTD after EntityRef '&name' (expected ';') |  @1:6"},
        {"a [", "error: Invalid DTD: Unexpected value: [ |  @1:3"},
        {"'open", "error: Unexpected EOF in literal |  @1:5"},
        {"'open\\", "error: Unexpected EOF in literal |  @1:6"},
        {"\xEF\xBF\xBF", "error: Invalid DTD: Unexpected value: \xEF\xBF\xBF |  @1:1"},
        {"<?xml version='1.0' encoding='no-such-charset'?>", "error: Unsupported encoding 'no-such-charset' |  @1:0"},
    };
    for (const Case& c : cases) EXPECT_EQ(Scan(c.text), c.tokens) << c.text;
}

TEST(Scanner, ReadingPastEofFails) {
    CScanner scanner;
    scanner.SetInput("x.dtd", "a", nullptr);
    EXPECT_EQ(scanner.Next().kind, TokenKind::Name);
    EXPECT_EQ(scanner.Next().kind, TokenKind::Eof);
    try {
        // Eof is delivered once; the next call throws instead of repeating it.
        scanner.Next();
        FAIL();
    } catch (const CDTDParserException& e) {
        EXPECT_EQ(e.Message(), "Invalid DTD: Read past EOF");
        EXPECT_EQ(e.InputName(), "x.dtd");
    }
}

// TokenText gives a name's or literal's own text but the fixed opening mark for a comment, whose
// body is left out. KindText knows only the kind, so for a literal it offers both quotes.
TEST(Scanner, TokenTextsOfKinds) {
    EXPECT_EQ(TokenText({TokenKind::Close, {}}), ">");
    EXPECT_EQ(TokenText({TokenKind::Eof, {}}), "EOF");
    EXPECT_EQ(TokenText({TokenKind::Name, "abc"}), "abc");
    EXPECT_EQ(TokenText({TokenKind::Literal, "v"}), "v");
    EXPECT_EQ(TokenText({TokenKind::Comment, "body"}), "<!--");
    EXPECT_STREQ(KindText(TokenKind::Literal), "\" or '");
    EXPECT_STREQ(KindText(TokenKind::Nmtoken), "Nmtoken");
    EXPECT_STREQ(KindText(TokenKind::Bar), "|");
}

// Each text starts just inside an ignored section, as if its opening had been read already. In the
// second row the inner "<![" raises the depth, so the first "]]>" closes only the inner section.
// In "]]]>" the last two brackets close, and "<!<" or "]>" alone changes nothing.
TEST(Scanner, IgnoredSectionsNestAndReuseBrackets) {
    struct {
        const char* text;
        const char* rest;
    } cases[] = {
        {" <!ELEMENT a ANY> ]]> x", "Name:x Eof"},
        {" <![ IGNORE [ a ]]> b ]]> x", "Name:x Eof"},
        {" a ]]]> x", "Name:x Eof"},
        {" <!< ] ]> ]]> x", "Name:x Eof"},
    };
    for (const auto& c : cases) {
        CScanner scanner;
        scanner.SetInput("x.dtd", c.text, nullptr);
        scanner.SkipIgnoredSection();
        std::string out;
        // Scan cannot be used here, because it would read tokens from the start of the text
        // without skipping first.
        for (;;) {
            CToken t = scanner.Next();
            if (!out.empty()) out += ' ';
            out += KindName(t.kind);
            if (!t.text.empty()) out += ":" + t.text;
            if (t.kind == TokenKind::Eof) break;
        }
        EXPECT_EQ(out, c.rest) << c.text;
    }
    // The "]]>" closes the section opened by "<![", so the outer one is still open when the input
    // ends.
    CScanner scanner;
    scanner.SetInput("x.dtd", "<![ a ]]>", nullptr);
    EXPECT_THROW(scanner.SkipIgnoredSection(), CDTDParserException);
}

TEST(Scanner, Decoding) {
    struct {
        // A std::string with an explicit length keeps the zero bytes of the UTF-16 rows: two bytes
        // of mark and two for each of two characters make 6. A plain C string would end at the
        // first zero.
        std::string bytes;
        const char* tokens;
    } cases[] = {
        {"\xEF\xBB\xBF" "caf\xC3\xA9", "Name:caf\xC3\xA9 Eof"},                            // UTF-8 mark skipped
        {std::string("\xFF\xFE" "c\0\xE9\0", 6), "Name:c\xC3\xA9 Eof"},                    // UTF-16LE
        {std::string("\xFE\xFF\0c\0\xE9", 6), "Name:c\xC3\xA9 Eof"},                       // UTF-16BE
        {"caf\xE9", "Name:caf\xC3\xA9 Eof"},                                                // not UTF-8: Latin-1
        {"<?xml version='1.0' encoding='ISO-8859-7'?>\xE1", "PiOpen Name:xml Name:version Equals Literal:1.0 "
                                                          "Name:encoding Equals Literal:ISO-8859-7 Question Close "
                                                          "Name:\xCE\xB1 Eof"},
        {"a\r\nb\rc", "Name:a Name:b Name:c Eof"},
    };
    for (const auto& c : cases) EXPECT_EQ(Scan(c.bytes), c.tokens);
}

TEST(Scanner, LinesCountCarriageReturnLineFeedOnce) {
    // 38 is the length of the message up to the value it reports.
    EXPECT_EQ(Scan("a\r\nb\r\n[").substr(0, 38), "error: Invalid DTD: Unexpected value: ");
    EXPECT_NE(Scan("a\r\nb\r\n[").find("@3:1"), std::string::npos);
}

}  // namespace
}  // namespace bv::dtd
