// The Fast Infoset reader on hand-made documents, its failures, and round trips through
// the writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bvxmllib5/fast_infoset_writer.h"
#include "bvxmllib5/xml_document.h"
#include "runtime/cpp/xmlio/tests/fast_infoset_test_util.h"
#include "runtime/cpp/xmlio/tree_replay.h"

namespace BvXmlLib5 {
namespace {

using namespace std::string_literals;

// Four identification octets, then an octet of flags for optional parts, here none. These five
// octets are numbers 0 to 4 in the offsets of the error messages, so the first item of the body is
// at octet 5.
const std::string kHeader = "E0 00 00 01 00 ";

// A failure comes back as text instead of leaving the test, so a table-driven caller reports it as
// a mismatch and goes on to its next case. A good document gives one line for each element: depth,
// {namespace}name, attributes and the element's own text.
std::string TreeOf(const std::string& octets) {
    CXmlDocument doc;
    try {
        LoadOctets(doc, octets);
    } catch (const CBvException& e) {
        return "failed: " + U8(e.GetFullMessage());
    }
    return TreeText(doc.GetDocumentElement());
}

// --- recognition -------------------------------------------------------------------------

TEST(FastInfosetReader, Recognition) {
    // 3C starts an element with a literal name in no namespace, 00 is the name length less one and
    // 61 is the letter a. In FF the first half ends the element and the second half ends the
    // document.
    const std::string body = Octets(kHeader + "3C 00 61 FF");
    EXPECT_EQ(TreeOf(body), "0 {}a text=[]\n");
    EXPECT_EQ(TreeOf("<?xml version='1.0' encoding='finf'?>" + body), "0 {}a text=[]\n");
    EXPECT_EQ(TreeOf("<?xml encoding='finf' standalone='no'?>" + body), "0 {}a text=[]\n");
    // A line end after the declaration: not Fast Infoset, so XML text, which this is not.
    CXmlDocument doc;
    const std::string notFi = FailureOf([&] { LoadOctets(doc, "<?xml version='1.0' encoding='finf'?>\n" + body); });
    // The wording tells which reader ran: the Fast Infoset reader puts its name in the message,
    // and the XML text reader gives a line.
    EXPECT_EQ(notFi.find("FastInfoset"), std::string::npos) << notFi;
    EXPECT_NE(notFi.find("at line"), std::string::npos) << notFi;
    // The four identification octets alone are not recognised either.
    const std::string four = FailureOf([&] { LoadOctets(doc, Octets("E0 00 00 01")); });
    EXPECT_NE(four.find("at line"), std::string::npos) << four;
}

TEST(FastInfosetReader, FastInfosetTextIsNotReadByLoadXml) {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_V10);
    w.WriteStartElement(BV_T("a"), BV_T(""));
    w.WriteString(BV_T("hi"));
    w.WriteEndElement();
    w.WriteEndDocument();
    const std::string octets = OctetsOf(w);
    CXmlDocument doc;
    // LoadXml gets a pointer without a length and treats it as XML text, so recognition must not
    // happen here. The same octets load through LoadOctets below, into the same document object
    // that has just failed.
    const std::string failure = FailureOf([&] { doc.LoadXml(octets.c_str()); });
    EXPECT_EQ(failure.find("FastInfoset"), std::string::npos) << failure;
    EXPECT_NE(failure.find("at line"), std::string::npos) << failure;
    LoadOctets(doc, octets);
    EXPECT_EQ(U8(doc.GetDocumentElement()->GetText()), "hi");
}

// --- documents ---------------------------------------------------------------------------

struct Fixture {
    const char* name;
    std::string octets;  // after the header
    std::string tree;
};

TEST(FastInfosetReader, Documents) {
    // F0 ends one open item and fills up its octet, FF ends two. In the first case F0 closes the
    // namespace attributes, FF closes the attributes and the element, and the last F0 closes the
    // document. The element stays in no namespace although urn:d is declared as the default,
    // because a literal name says itself whether it has one. In the second case 81 is namespace
    // index 2, since index 1 is the XML namespace. As an attribute value FF is no terminator but
    // index 0, the empty string. In the numeric case 16 EF holds the four-bit codes 1, 6, 14 and
    // the all-ones filler.
    const Fixture cases[] = {
        {"78: attributes and namespace attributes",
         "78 CD 04 75 72 6E 3A 64 F0 3C 00 61 78 00 78 40 31 FF F0", "0 {}a {}x=[1] text=[]\n"},
        {"38: namespace attributes only", "38 CD 04 75 72 6E 3A 64 F0 3D 81 00 61 FF", "0 {urn:d}a text=[]\n"},
        {"attributes ended by FF: the next octet is the parent's",
         "3C 00 72 7C 00 61 78 00 78 40 31 FF 90 74 FF", "0 {}r text=[t]\n1 {}a {}x=[1] text=[]\n"},
        {"one FF ends two elements", "3C 00 72 3C 00 61 FF F0", "0 {}r text=[]\n1 {}a text=[]\n"},
        {"attribute value: literal with add bit, index, index 0",
         "7C 00 61 78 00 78 41 76 31 78 00 79 80 78 00 7A FF F0 FF", "0 {}a {}x=[v1] {}y=[v1] {}z=[] text=[]\n"},
        {"numeric alphabet, raw number 0: codes 1, 6, 14, end",
         "3C 00 61 88 01 16 EF FF", "0 {}a text=[16 ]\n"},
        {"date-and-time alphabet, raw number 1", "3C 00 61 88 04 1B FF", "0 {}a text=[1:]\n"},
        {"base64 chunk, raw number 1", "3C 00 61 8C 06 00 61 62 63 FF", "0 {}a text=[YWJj]\n"},
        {"hexadecimal attribute value, raw number 0", "7C 00 61 78 00 78 30 00 AB F0 FF", "0 {}a {}x=[AB] text=[]\n"},
        {"cdata chunk, raw number 9", "3C 00 61 8C 24 78 FF", "0 {}a text=[x]\n"},
        {"UTF-16 chunks are big-endian", "3C 00 61 86 01 00 E9 00 78 FF", "0 {}a text=[\xC3\xA9x]\n"},
        {"a comment before the document element", "E2 00 78 3C 00 61 FF", "0 {}a text=[]\n"},
        {"processing instructions and comments inside and after",
         "3C 00 61 E1 00 74 00 63 E2 00 78 90 74 F0 E2 00 78 F0", "0 {}a text=[t]\n"},
        {"namespace index 1 is the XML namespace", "7C 00 61 7B 80 80 03 6C 61 6E 67 41 65 6E F0 FF",
         "0 {}a {http://www.w3.org/XML/1998/namespace}lang=[en] text=[]\n"},
        {"document type declaration with a processing instruction",
         "C6 04 78 2E 64 74 64 E1 00 74 00 63 F0 3C 00 61 FF", "0 {}a text=[]\n"},
        {"entity reference inside an element", "3C 00 61 C8 00 65 90 74 FF", "0 {}a text=[t]\n"},
        {"carriage returns in text are kept", "3C 00 61 92 00 61 0D 62 FF", "0 {}a text=[a\rb]\n"},
    };
    for (const Fixture& c : cases) EXPECT_EQ(TreeOf(Octets(kHeader + c.octets)), c.tree) << c.name;
}

TEST(FastInfosetReader, NamespaceAttributesAreScoped) {
    CXmlDocument doc;
    // <r xmlns:p="urn:p"><a xmlns:p="urn:q"/><b/></r>
    LoadOctets(doc, Octets(kHeader + "38 CF 00 70 04 75 72 6E 3A 70 F0 3C 00 72 38 CF 81 04 75 72 6E 3A 71 F0 3C 00 61 F0 3C 00 62 FF F0"));
    const CXmlElement* r = doc.GetDocumentElement();
    EXPECT_EQ(U8(r->LookupNamespace(BV_T("p"))), "urn:p");
    EXPECT_EQ(U8(r->GetFirstElement()->LookupNamespace(BV_T("p"))), "urn:q");
    EXPECT_EQ(U8(r->GetFirstElement()->GetNextSiblingElement()->LookupNamespace(BV_T("p"))), "urn:p");
}

TEST(FastInfosetReader, InitialVocabularyKeepsItsIndexes) {
    // Prefix p (index 2), namespace urn:v (index 2), local name e (index 1), element name
    // surrogate 1 = {urn:v}e, attribute value "w" (index 1), restricted alphabet "ab" (16).
    const std::string vocabulary = "20 0B 92 00 01 61 62 00 00 70 00 04 75 72 6E 3A 76 00 00 65 00 00 77 00 01 01 00";
    // Document element by surrogate 1, attribute literal x with value index 1, then a chunk
    // in alphabet 16 (raw 15): codes a, b, a, end (2 bits each).
    const std::string body = "40 78 00 78 80 F0 88 3C 13 FF";
    EXPECT_EQ(TreeOf(Octets("E0 00 00 01 " + vocabulary + body)), "0 {urn:v}e {}x=[w] text=[aba]\n");
}

#if !defined(BVXML_UNICODE)
TEST(FastInfosetRoundTrip, NarrowTextInAnotherLocalCharacterSet) {
    SetLocalCharEncoding(28591);  // ISO-8859-1
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    w.WriteStartElement("\xE9", "");
    w.WriteAttributeNsString("a", "", "\xFC");
    w.WriteString("\xE9t\xE9");
    w.WriteEndElement();
    w.WriteEndDocument();
    const std::string octets = OctetsOf(w);
    CXmlDocument doc;
    LoadOctets(doc, octets);
    // Set back before the checks, so a failing one cannot leave the other character set behind for
    // later tests. The loaded tree already holds its text as single ISO-8859-1 bytes, which the
    // last checks compare.
    SetLocalCharEncoding(3);
    // The document itself is in UTF-8 whatever the local set is: E9 is written as C3 A9. The
    // text's length octet 02 stands for 3 + 2 = 5 octets.
    EXPECT_EQ(Hex(octets), Hex(Octets(kHeader + "7C 01 C3 A9 78 00 61 41 C3 BC F0 92 02 C3 A9 74 C3 A9 FF")));
    EXPECT_EQ(doc.GetDocumentElement()->GetLocalName(), "\xE9");
    EXPECT_EQ(doc.GetDocumentElement()->GetAttribute("a", ""), "\xFC");
    EXPECT_EQ(doc.GetDocumentElement()->GetText(), "\xE9t\xE9");
}
#endif

// --- failures ------------------------------------------------------------------------------

struct Failure {
    const char* name;
    std::string octets;  // whole document
    // Compared as a whole, so the doubled blanks in some of these messages are part of what is
    // checked.
    std::string message;
};

TEST(FastInfosetReader, Failures) {
    const std::string p = "Failed to parse FastInfoset. ";
    // Table indexes count from one and are stored less one: the name octet 04 asks for entry 5 and
    // the value octet 81 for entry 2, while both tables are too short. Alphabet codes count from
    // zero. With the five letters a to e a code takes three bits, and BF is 101 111 11, so its
    // first code is 5, one past the last letter's code 4.
    const Failure cases[] = {
        {"truncated", kHeader + "3C 00", p + "Unexpected End of File."},
        {"a length past the end", kHeader + "3C 05 61", p + "Unexpected End of File."},
        {"an unknown child octet", kHeader + "3C 00 61 C0", p + "Invalid Encoding of Element type."},
        {"prefix without namespace", kHeader + "3E 00 70 00 61 FF", p + "Invalid QName type Prefix without Namespace."},
        {"alphabet of one character",
         "E0 00 00 01 20 08 00 00 00 78 3C 00 61 88 3C 00 FF",
         p + "Invalid Encoding of Restricted Alphabet. Alphabet must contain between 2 and 2^20 characters."},
        {"unknown encoding algorithm", kHeader + "3C 00 61 8C 50 00 FF", p + "Invalid NonEmptyOctetEncryptedString."},
        {"C.22 length", kHeader + "3C 50", p + "Invalid NonEmptyOctetString type  on the second bit of an octet."},
        {"C.23 length", kHeader + "7C 00 61 78 00 78 0A", p + "Invalid NonEmptyOctetString type  on the fifth bit of an octet."},
        {"C.27 integer", kHeader + "38 F0 38", p + "Invalid Encoding of integers 1 To 2^20 type  on the third bit of an octet."},
        {"C.28 integer", kHeader + "3C 00 61 BC", p + "Invalid Encoding of integers 1 To 2^20 type  on the fourth bit of an octet."},
        {"element name index past its table", kHeader + "04", p + "Invalid index [5]."},
        {"attribute value index past its table", kHeader + "7C 00 61 78 00 78 81", p + "Invalid index [2]."},
        {"chunk index past its table", kHeader + "3C 00 61 A0", p + "Invalid index [1]."},
        {"a code past the alphabet", "E0 00 00 01 20 08 00 00 04 61 62 63 64 65 3C 00 61 88 3C BF FF", p + "Invalid index [5]."},
        {"reserved restricted alphabet", kHeader + "3C 00 61 88 14 00 FF", p + "Invalid restricted alphabet [5]."},
        {"external vocabulary", "E0 00 00 01 20 10 00 04 75 72 6E 3A 76", p + "External vocabulary [urn:v] is not known."},
        {"a second document element", kHeader + "3C 00 61 F0 3C 00 62 FF", p + "Invalid Encoding of Element type."},
    };
    for (const Failure& c : cases) {
        CXmlDocument doc;
        EXPECT_EQ(FailureOf([&] { LoadOctets(doc, Octets(c.octets)); }), c.message) << c.name;
    }
}

// Names, prefixes and namespace names are checked as XML names however they arrive: a name
// that is none (markup, blanks, a colon in a local name) would be written back as markup.
TEST(FastInfosetReader, NamesThatAreNoXmlNamesAreRefusedWithTheirOffset) {
    // Holds for names of 1 to 64 octets, the range of the one-octet length form; "1abc" becomes 03
    // 31 61 62 63. An empty name would turn into the length octet FF.
    auto literal = [](const std::string& name) {  // C.13 on the first bit: length, then the octets
        return std::string(1, static_cast<char>(name.size() - 1)) + name;
    };
    const std::string head = Octets(kHeader);
    struct Case {
        std::string octets;
        const char* message;
    };
    const std::string p = "Failed to parse FastInfoset. ";
    // The offset is that of the name's first character. After the five header octets come the
    // element octet at 5 and the length at 6, so the name starts at 7. In the last case the
    // element name and the attribute octet come first, which moves it to 10.
    const Case cases[] = {
        {head + "\x3C" + literal("recordSet><injected>owned</injected") + "\xFF",
         "The local name [recordSet><injected>owned</injected] at octet 7 is not an XML name."},
        {head + "\x3C" + literal("1abc") + "\xFF", "The local name [1abc] at octet 7 is not an XML name."},
        {head + "\x3C" + literal("a b") + "\xFF", "The local name [a b] at octet 7 is not an XML name."},
        // U+0CF3 is a name character only since the fifth edition of XML 1.0, which the XML
        // text reader does not follow.
        {head + "\x3C" + literal("a\xE0\xB3\xB3") + "\xFF", "The local name [a\xE0\xB3\xB3] at octet 7 is not an XML name."},
        {head + "\x3C" + literal("p:a") + "\xFF", "The local name [p:a] at octet 7 is not an XML name."},
        {head + "\x3F" + literal("x y") + literal("urn:x") + literal("a") + "\xFF",
         "The prefix [x y] at octet 7 is not an XML name."},
        {head + Octets("7C 00 61 78") + literal("k\"=\"") + Octets("40 31 F0 FF"),
         "The local name [k\"=\"] at octet 10 is not an XML name."},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        EXPECT_EQ(FailureOf([&] { LoadOctets(doc, c.octets); }), p + c.message) << Hex(c.octets);
        // A refused document leaves no partial tree behind.
        EXPECT_EQ(doc.GetDocumentElement(), nullptr);
    }
    // The same names are whole names of a DTD document, which has no namespaces: a colon is
    // allowed there, markup is not.
    CXmlDocument dtd(SchemaType_DTD);
    LoadOctets(dtd, head + "\x3C" + literal("p:a") + "\xFF");
    EXPECT_EQ(U8(dtd.GetDocumentElement()->GetLocalName()), "p:a");
    EXPECT_NE(FailureOf([&] { LoadOctets(dtd, head + "\x3C" + literal("a>b") + "\xFF"); }).find("[a>b]"),
              std::string::npos);
}


// Characters XML 1.0 does not allow (C0 controls but tab, line feed and carriage return,
// U+FFFE, U+FFFF, a surrogate without its pair) cannot be written back as XML: they are
// refused in every string that reaches the tree, however it is encoded, at the octet where
// the character starts.
TEST(FastInfosetReader, CharactersXmlDoesNotAllowAreRefusedWithTheirOffset) {
    struct Case {
        const char* octets;  // after the header
        const char* message;
    };
    const std::string p = "Failed to parse FastInfoset. ";
    // The offset points at the first octet of the character in the source. In the row with 1F, the
    // length octets 92 06 stand at 8 and 9 and announce 3 + 6 = 9 octets, so the text starts at 10
    // and its ninth octet is at 18. In the UTF-16 row with DC 00, the text also starts at 10 and
    // the letter a takes two octets, which puts the lone surrogate at 12.
    const Case cases[] = {
        {"3C 00 61 90 00 FF", "The character content holds the character [U+0000] at octet 9, which XML does not allow."},
        {"3C 00 61 91 61 01 FF", "The character content holds the character [U+0001] at octet 10, which XML does not allow."},
        {"3C 00 61 92 06 61 62 63 64 65 66 67 68 1F FF",  // past the first eight octets
         "The character content holds the character [U+001F] at octet 18, which XML does not allow."},
        {"3C 00 61 92 00 EF BF BF FF", "The character content holds the character [U+FFFF] at octet 10, which XML does not allow."},
        {"3C 00 61 92 00 EF BF BE FF", "The character content holds the character [U+FFFE] at octet 10, which XML does not allow."},
        {"3C 00 61 85 D8 00 FF", "The character content holds the character [U+D800] at octet 9, which XML does not allow."},
        {"3C 00 61 86 01 00 61 DC 00 FF", "The character content holds the character [U+DC00] at octet 12, which XML does not allow."},
        {"3C 00 61 8C 24 0B FF",  // the cdata algorithm
         "The character content holds the character [U+000B] at octet 10, which XML does not allow."},
        {"7C 00 61 78 00 6B 40 00 F0 FF", "The attribute value holds the character [U+0000] at octet 12, which XML does not allow."},
        {"7C 00 61 78 00 6B 11 00 07 F0 FF", "The attribute value holds the character [U+0007] at octet 12, which XML does not allow."},
        {"3D 00 00 00 61 FF", "The namespace name holds the character [U+0000] at octet 7, which XML does not allow."},
        {"3C 00 61 84 00 FF", "The UTF-16 string at octet 9 has an odd number of octets."},
        // Names were refused before; the control character is shown, not written into the message.
        {"3C 00 00 FF", "The local name [U+0000] at octet 7 is not an XML name."},
        {"3F 00 01 04 75 72 6E 3A 78 00 61 FF", "The prefix [U+0001] at octet 7 is not an XML name."},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        EXPECT_EQ(FailureOf([&] { LoadOctets(doc, Octets(kHeader + c.octets)); }), p + c.message) << c.octets;
        EXPECT_EQ(doc.GetDocumentElement(), nullptr);
    }
    // The characters XML allows pass, in each encoding: tab, line feed, carriage return, a
    // surrogate pair, U+FFFD; and a comment, which does not reach the tree, is read past.
    const char* allowed[] = {
        "3C 00 61 92 00 09 0A 0D FF",
        "3C 00 61 86 01 D8 3D DE 00 FF",
        "3C 00 61 92 00 EF BF BD FF",
        "3C 00 61 E2 00 00 F0 FF",
    };
    // D8 3D DE 00 is the pair for U+1F600 with the high octet first, so a surrogate is refused
    // only when its partner is absent.
    for (const char* octets : allowed) {
        CXmlDocument doc;
        EXPECT_NO_THROW(LoadOctets(doc, Octets(kHeader + octets))) << octets;
    }
}

// What Namespaces in XML reserves: the namespace of declarations holds no element or
// attribute, an attribute named xmlns is a declaration, and the prefixes xml and xmlns are
// bound once and for all. Each would be written back as XML that does not read back.
TEST(FastInfosetReader, NamesReservedForNamespaceDeclarationsAreRefused) {
    // Good for 1 to 64 octets, as the length has to fit one octet; the longer of the two reserved
    // namespace names has 36.
    auto literal = [](const std::string& name) { return std::string(1, static_cast<char>(name.size() - 1)) + name; };
    const std::string head = Octets(kHeader);
    const std::string xmlns = "http://www.w3.org/2000/xmlns/";
    const std::string xml = "http://www.w3.org/XML/1998/namespace";
    struct Case {
        std::string octets;
        std::string message;
    };
    const std::string p = "Failed to parse FastInfoset. ";
    // These offsets point at the start of the element, attribute or namespace attribute, not at a
    // name: the octet 3D is at 5, the attribute octet after a one-letter element name at 8, and CF
    // at 6. In CC to CF the last two bits say whether a prefix and a namespace name follow: CD has
    // only a namespace, CE only a prefix, CF both. The value's \x40 and "1" are separate strings
    // because a hexadecimal escape would take the digit in as well.
    const Case cases[] = {
        {head + "\x3D" + literal(xmlns) + literal("a") + "\xFF", "The element [a] at octet 5 is reserved for namespace declarations."},
        {head + "\x7C" + literal("a") + "\x79" + literal(xmlns) + literal("b") + "\x40" + "1" + "\xF0\xFF",
         "The attribute [b] at octet 8 is reserved for namespace declarations."},
        {head + "\x7C" + literal("a") + "\x78" + literal("xmlns") + "\x40" + "1" + "\xF0\xFF",
         "The attribute [xmlns] at octet 8 is reserved for namespace declarations."},
        {head + "\x38\xCF" + literal("xmlns") + literal("urn:x") + "\xF0\x3C" + literal("a") + "\xFF",
         "The namespace attribute at octet 6 binds the prefix [xmlns] to [urn:x], which Namespaces in XML does not allow."},
        {head + "\x38\xCF" + literal("xml") + literal("urn:x") + "\xF0\x3C" + literal("a") + "\xFF",
         "The namespace attribute at octet 6 binds the prefix [xml] to [urn:x], which Namespaces in XML does not allow."},
        {head + "\x38\xCF" + literal("p") + literal(xml) + "\xF0\x3C" + literal("a") + "\xFF",
         "The namespace attribute at octet 6 binds the prefix [p] to [" + xml + "], which Namespaces in XML does not allow."},
        {head + "\x38\xCD" + literal(xmlns) + "\xF0\x3C" + literal("a") + "\xFF",
         "The namespace attribute at octet 6 binds the prefix [] to [" + xmlns + "], which Namespaces in XML does not allow."},
        {head + "\x38\xCE" + literal("p") + "\xF0\x3C" + literal("a") + "\xFF",
         "The namespace attribute at octet 6 binds the prefix [p] to [], which Namespaces in XML does not allow."},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        EXPECT_EQ(FailureOf([&] { LoadOctets(doc, c.octets); }), p + c.message) << Hex(c.octets);
    }
    // Allowed: xml bound to its namespace, an attribute in it, an undeclared default
    // namespace, an attribute xmlns in a namespace; and in a DTD document, whose names are
    // whole names, an attribute named xmlns.
    const std::string allowed[] = {
        head + "\x38\xCF" + literal("xml") + literal(xml) + "\xF0\x3C" + literal("a") + "\xFF",
        head + "\x7C" + literal("a") + "\x7B\x80" + literal(xml) + literal("lang") + "\x40" + "1" + "\xF0\xFF",
        head + "\x38\xCC\xF0\x3C" + literal("a") + "\xFF",
        head + "\x7C" + literal("a") + "\x79" + literal("urn:q") + literal("xmlns") + "\x40" + "1" + "\xF0\xFF",
    };
    // CC carries neither prefix nor namespace, which undeclares the default namespace; CE, a
    // prefix bound to nothing, is refused above.
    for (const std::string& octets : allowed) {
        CXmlDocument doc;
        EXPECT_NO_THROW(LoadOctets(doc, octets)) << Hex(octets);
    }
    // In a DTD document the name is no declaration, so the attribute that was refused above
    // without a namespace is accepted here.
    CXmlDocument dtd(SchemaType_DTD);
    EXPECT_NO_THROW(LoadOctets(dtd, head + "\x7C" + literal("a") + "\x78" + literal("xmlns") + "\x40" + "1" + "\xF0\xFF"));
}

// An element names each attribute once (by namespace and local name), or its XML text
// would not read back; with a few attributes and with many.
TEST(FastInfosetReader, RepeatedAttributesAreRefused) {
    // Builds one element a with the attributes n0, n1 and so on, all with the value v. A non-empty
    // uri puts every one of them in that namespace. With repeatFirst the first name comes once
    // more at the end, with another value.
    auto withAttributes = [](int distinct, bool repeatFirst, const std::string& uri) {
        std::string octets = Octets(kHeader + "7C 00 61");
        for (int i = 0; i < distinct; ++i) {
            const std::string name = "n" + std::to_string(i);
            octets += uri.empty() ? "\x78" : "\x79";  // a literal name, in a namespace or none
            if (!uri.empty()) octets += std::string(1, static_cast<char>(uri.size() - 1)) + uri;
            octets += std::string(1, static_cast<char>(name.size() - 1)) + name + "\x40" + "v";
        }
        // Octet 00 is attribute name index 1, the first literal name read, so the repetition shows
        // only after the index is resolved. The s suffix keeps the leading zero octet, at which a
        // plain literal would already end. The value is w and not v, because the name alone
        // decides.
        if (repeatFirst) octets += "\x00\x40w"s;  // the first name again, by index
        return octets + "\xF0\xFF";
    };
    for (int distinct : {1, 3, 20}) {
        for (const std::string uri : {"", "urn:a"}) {
            CXmlDocument doc;
            EXPECT_EQ(FailureOf([&] { LoadOctets(doc, withAttributes(distinct, true, uri)); }),
                      "Failed to parse FastInfoset. The element [a] at octet 5 repeats the attribute [n0].")
                << distinct << " " << uri;
            // Loads into the document that has just refused the repeated name, so no names may be
            // left over from that attempt.
            EXPECT_NO_THROW(LoadOctets(doc, withAttributes(distinct, false, uri))) << distinct << " " << uri;
        }
    }
    // The same local name in two namespaces is two attributes.
    const std::string twice = Octets(kHeader + "7C 00 61 78 00 6B 40 31 79 04 75 72 6E 3A 61 00 6B 40 32 F0 FF");
    CXmlDocument doc;
    EXPECT_NO_THROW(LoadOctets(doc, twice));
}

TEST(FastInfosetReader, IllFormedUtf8IsRefused) {
    // In order: a lead octet followed by an ordinary character, the start of a surrogate with its
    // last octet cut off, a name made of C0 alone, and a sequence that starts past U+10FFFF. The
    // test asks only that loading fails, not for a certain message.
    for (const char* octets : {"3C 00 61 91 C3 28 FF", "3C 00 61 91 ED A0 FF", "3C 00 C0 FF", "3C 00 61 92 00 F4 90 80 FF"}) {
        CXmlDocument doc;
        EXPECT_FALSE(FailureOf([&] { LoadOctets(doc, Octets(kHeader + octets)); }).empty()) << octets;
    }
}

TEST(FastInfosetReader, RepeatedReferencesToALongEntryAreBounded) {
    // One 100,000-character chunk added to the table, then referred to 100,000 times by
    // index: 10^10 characters from half a megabyte of input.
    std::string octets = Octets(kHeader + "3C 00 72 3C 00 61 93") + Octets("00 01 85 9D");  // length 100000 (C.24 long form)
    octets += std::string(100000, 'x');
    // F0 ends the current element a, 01 opens another by name index 2 (r is index 1), and A0
    // refers to chunk index 1. Three octets thus stand for 100,000 characters each time.
    for (int i = 0; i < 100000; ++i) octets += Octets("F0 01 A0");
    octets += Octets("FF F0");
    CXmlDocument doc;
    // rfind with start 0 returns 0 only if the message begins with this text, so the numbers after
    // it stay out of the check.
    EXPECT_EQ(FailureOf([&] { LoadOctets(doc, octets); }).rfind("Failed to parse FastInfoset. The document repeats its table entries", 0), 0u);
}

TEST(FastInfosetReader, NoDocumentElementIsAnEmptyDocument) {
    CXmlDocument doc;
    // The octets are well formed and hold one comment and the end of the document. The failure
    // therefore comes without the Fast Infoset prefix that the reader's own errors have.
    EXPECT_EQ(FailureOf([&] { LoadOctets(doc, Octets(kHeader + "E2 00 78 F0")); }), "Invalid or empty XML document");
    EXPECT_EQ(doc.GetDocumentElement(), nullptr);
}

// Shared by the truncation test and the first round-trip test. The former relies on the XML
// declaration in front, the latter on the names, texts and namespaces, so a change here has to be
// carried over to both.
std::string SampleDocument() {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_V10);
    w.SetDefaultNamespace(BV_T("urn:d"));
    w.AddNamespace(BV_T("p"), BV_T("urn:p"));
    w.WriteStartElement(BV_T("root"), BV_T("urn:d"));
    w.WriteAttributeNsString(BV_T("id"), BV_T(""), BV_T("1"));
    w.WriteStartElement(BV_T("item"), BV_T("urn:p"));
    // No prefix is bound to urn:t at this point, so the writer has to invent and declare one for
    // the attribute's value.
    w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
    w.WriteString(BV_T("some longer text"));
    w.WriteEndElement();
    w.WriteStartElement(BV_T("item"), BV_T("urn:p"));
    w.WriteAttributeNsString(BV_T("id"), BV_T(""), BV_T("1"));
    w.WriteEndElement();
    w.WriteString(BV_T("tail"));
    w.WriteEndElement();
    w.WriteEndDocument();
    return OctetsOf(w);
}

TEST(FastInfosetReader, EveryTruncationIsAnUnexpectedEnd) {
    const std::string whole = SampleDocument();
    const std::size_t declaration = std::string("<?xml version='1.0' encoding='finf'?>").size();
    CXmlDocument doc;
    // The whole document has to load first; otherwise the failures below would say nothing about
    // the cut.
    LoadOctets(doc, whole);
    // Starts where the declaration and five header octets are present. A shorter piece is not
    // recognised as Fast Infoset and would fail in the XML text reader with another message. The
    // last piece lacks a single octet.
    for (std::size_t n = declaration + 5; n < whole.size(); ++n)
        EXPECT_EQ(FailureOf([&] { LoadOctets(doc, whole.substr(0, n)); }),
                  "Failed to parse FastInfoset. Unexpected End of File.")
            << n;
}

TEST(FastInfosetReader, DepthIsBounded) {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    for (int i = 0; i < 5; ++i) w.WriteStartElement(BV_T("e"), BV_T(""));
    for (int i = 0; i < 5; ++i) w.WriteEndElement();
    w.WriteEndDocument();
    CXmlDocument doc;
    doc.SetMaxDepth(3);
    // Five nested elements against a limit of three. Only the start of the message is compared.
    EXPECT_EQ(FailureOf([&] { LoadOctets(doc, OctetsOf(w)); }).rfind("Elements are nested deeper than [3] levels", 0), 0u);
}

TEST(FastInfosetReader, DeepValidTreeReadsWithoutRecursion) {
    const int depth = 100000;
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    for (int i = 0; i < depth; ++i) w.WriteStartElement(BV_T("e"), BV_T(""));
    w.WriteString(BV_T("deep"));
    for (int i = 0; i < depth; ++i) w.WriteEndElement();
    w.WriteEndDocument();
    CXmlDocument doc;
    // The limit is inclusive: a tree exactly as deep as the limit loads.
    doc.SetMaxDepth(depth);
    LoadOctets(doc, OctetsOf(w));
    const CXmlElement* e = doc.GetDocumentElement();
    int n = 1;
    // The test walks down in a loop too, since one call for each of 100,000 levels could exhaust
    // the stack. n starts at 1 for the document element.
    while (e->GetFirstElement() != nullptr) {
        e = e->GetFirstElement();
        ++n;
    }
    EXPECT_EQ(n, depth);
    EXPECT_EQ(U8(e->GetText()), "deep");
}

// --- round trips -------------------------------------------------------------------------

TEST(FastInfosetRoundTrip, TypeAttributeWithAnInventedPrefix) {
    CXmlDocument doc;
    LoadOctets(doc, SampleDocument());
    const CXmlElement* item = doc.GetDocumentElement()->GetFirstElement();
    const BvString type = item->GetAttribute(BV_T("type"), BV_T("http://www.w3.org/2001/XMLSchema-instance"));
    // The invented prefix is not known to the test, so it splits the value at the colon, compares
    // the local part and checks the prefix only through the namespace it resolves to.
    const std::size_t colon = type.find(BvChar(':'));
    ASSERT_NE(colon, BvString::npos) << U8(type);
    EXPECT_EQ(U8(type.substr(colon + 1)), "T");
    EXPECT_EQ(U8(item->LookupNamespace(type.substr(0, colon).c_str())), "urn:t");
    EXPECT_EQ(U8(item->GetText()), "some longer text");
    // An element's text is its own and leaves out that of its children: root gives "tail", not the
    // text of item.
    EXPECT_EQ(U8(doc.GetDocumentElement()->GetText()), "tail");
    EXPECT_EQ(U8(doc.GetDocumentElement()->GetDefaultNamespace()), "urn:d");
}

TEST(FastInfosetRoundTrip, TypeAttributeInTheNamespaceOfAnInventedElementPrefix) {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    w.WriteStartElement(BV_T("root"), BV_T("urn:a"));     // prefix invented for the name only
    w.WriteStartElement(BV_T("child"), BV_T("urn:b"));
    w.WriteAttributeType(BV_T("urn:a"), BV_T("Base"));    // the same prefix, never declared
    w.WriteEndElement();
    w.WriteEndElement();
    w.WriteEndDocument();
    CXmlDocument doc;
    LoadOctets(doc, OctetsOf(w));
    const CXmlElement* child = doc.GetDocumentElement()->GetFirstElement();
    const BvString type = child->GetAttribute(BV_T("type"), BV_T("http://www.w3.org/2001/XMLSchema-instance"));
    const std::size_t colon = type.find(BvChar(':'));
    ASSERT_NE(colon, BvString::npos);
    // Fails if the value takes over the prefix from the root's name without declaring it, because
    // the lookup would then not find urn:a.
    EXPECT_EQ(U8(child->LookupNamespace(type.substr(0, colon).c_str())), "urn:a");
}

// In the line-end fixture the XML reader turns the pair of carriage return and line feed into one
// line feed, while &#13; stays a carriage return; the copy must keep both results. Another fixture
// repeats values of five and six characters, both as attributes and as text, so that the same
// strings are met again in either place.
const char* const kXmlFixtures[] = {
    "<a/>",
    "<a>hi</a>",
    "<r><a/><b/><c>x</c></r>",
    "<r>one<a/>two<b>in</b>three</r>",
    "<r xmlns='urn:d' xmlns:p='urn:p' id='1'><p:item p:k='v' k=''>text</p:item><item/></r>",
    "<r xml:lang='en'><a xmlns='urn:x'><b xmlns=''/></a></r>",
    "<r xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns:t='urn:t'><v xsi:type='t:T'>1</v></r>",
    "<r a='1' b='12345' c='123456' d='1' e='12345' f='123456'>12345<x>123456</x>12345<x>123456</x></r>",
    "<r>\xC3\xA9l\xC3\xA8ve &amp; &lt;tag&gt; \xE2\x82\xAC \xF0\x9F\x98\x80</r>",
    "<r>line1\r\nline2&#13;</r>",
    "<r><deep><deeper><deepest>x</deepest></deeper></deep><deep/></r>",
};

TEST(FastInfosetRoundTrip, XmlFixturesReplayedReloadToTheSameTree) {
    for (const char* xml : kXmlFixtures) {
        CXmlDocument text;
        text.LoadXml(xml);
        CFastInfosetWriter w;
        w.WriteStartDocument(FInfoDecl_None);
        // Writes the tree that was just read from XML, so the XML text reader supplies the
        // expected result and no tree has to be spelled out by hand.
        ReplayTree(text.GetDocumentElement(), w);
        w.WriteEndDocument();
        const std::string octets = OctetsOf(w);
        // Packed octets go to the same load call as plain ones, with no hint about the
        // compression, so the reader has to notice and undo it by itself.
        for (CompressionType compression : {CompressionType_NONE, CompressionType_GZIP, CompressionType_ZLIB}) {
            CXmlDocument fi;
            LoadOctets(fi, compression == CompressionType_NONE ? octets : Deflated(octets, compression));
            EXPECT_EQ(TreeText(fi.GetDocumentElement()), TreeText(text.GetDocumentElement()))
                << xml << " compression " << compression;
        }
    }
}

TEST(FastInfosetRoundTrip, LongValuesAndIndexesOfEveryForm) {
    // Enough distinct short values and names to reach the longer index forms (C.25 to
    // C.28), and long strings for every length form.
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    w.WriteStartElement(BV_T("r"), BV_T(""));
    std::string expected = "0 {}r text=[]\n";
    // In the four-octet length form, which stores the length less 259, 300 becomes 00 00 00 29 and
    // 70,000 becomes 00 01 10 6D. The second one needs more than the two lower octets.
    const BvString long1(300, BvChar('x')), long2(70000, BvChar('y'));
    // Gives 3000 different element names, 100 attribute names and 9000 attribute values. The text
    // repeats the attribute value except at each full thousand, where the short and the long
    // filler take turns: i = 0 gets 300 characters, i = 1000 gets 70,000.
    for (int i = 0; i < 9000; ++i) {
        const BvString v = T(std::to_string(i));
        const BvString name = T("e" + std::to_string(i % 3000));
        w.WriteStartElement(name, BV_T(""));
        w.WriteAttributeNsString(T("a" + std::to_string(i % 100)), BV_T(""), v);
        w.WriteString(i % 1000 == 0 ? (i % 2000 == 0 ? long1 : long2) : v);
        w.WriteEndElement();
        // Must follow the same conditions as the writing calls above, or the expected tree no
        // longer fits the document.
        expected += "1 {}" + U8(name) + " {}a" + std::to_string(i % 100) + "=[" + U8(v) + "] text=[" +
                    U8(i % 1000 == 0 ? (i % 2000 == 0 ? long1 : long2) : v) + "]\n";
    }
    // Index 1041 of the chunk table (the first of the third form of C.28).
    w.WriteStartElement(BV_T("last"), BV_T(""));
    w.WriteString(BV_T("1041"));
    w.WriteEndElement();
    expected += "1 {}last text=[1041]\n";
    w.WriteEndElement();
    w.WriteEndDocument();
    CXmlDocument doc;
    LoadOctets(doc, OctetsOf(w));
    EXPECT_EQ(TreeText(doc.GetDocumentElement()), expected);
}

// Vectors made by another producer (fast_infoset_vectors/make_vectors.sh) from the XML
// beside them.
TEST(FastInfosetRoundTrip, VectorsOfAnotherProducerLoadLikeTheirXml) {
    // The folder is found from the path the compiler was given for this source, so the source tree
    // has to be reachable when the test runs.
    const std::filesystem::path folder = std::filesystem::path(__FILE__).parent_path() / "fast_infoset_vectors";
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Each XML file leads to the vector with the same base name; other entries in the folder,
        // such as the vectors themselves, are passed over here.
        if (entry.path().extension() != ".xml") continue;
        std::filesystem::path vector = entry.path();
        vector.replace_extension(".finf");
        CXmlDocument xml, fi;
        // Both files go through the same load call, and the octets alone decide which reader is
        // used.
        LoadOctets(xml, read(entry.path()));
        LoadOctets(fi, read(vector));
        EXPECT_EQ(TreeText(fi.GetDocumentElement()), TreeText(xml.GetDocumentElement())) << vector;
        ++count;
    }
    // Without this lower bound an empty folder would pass, as the loop would compare nothing.
    EXPECT_GE(count, 7);
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with this macro, Clang through __has_feature. The second
// test is nested because a compiler without __has_feature could not parse its argument in the same
// condition.
#define BV_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BV_UNDER_SANITIZER 1
#endif
#endif

// Slow: kept out of sanitizer builds.
TEST(FastInfosetRoundTrip, SlowMoreShortValuesThanTheTablesHold) {
#if defined(BV_UNDER_SANITIZER)
    GTEST_SKIP() << "slow; not run under the sanitizers";
#else
    // The tables hold 2^20 = 1,048,576 entries, so the last 5000 values find them full and must
    // still be written and read correctly.
    const int count = (1 << 20) + 5000;
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    w.WriteStartElement(BV_T("r"), BV_T(""));
    // Writes i as five digits in base 62, lowest digit first: 0 gives "00000" and 63 gives
    // "11000". 62^5 is over 900 million, so no two values below count are equal.
    auto value = [](int i) {
        std::string s;
        for (int k = 0; k < 5; ++k, i /= 62) s += "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"[i % 62];
        return s;
    };
    for (int i = 0; i < count; ++i) {
        w.WriteStartElement(BV_T("v"), BV_T(""));
        w.WriteAttributeNsString(BV_T("a"), BV_T(""), T(value(i)));
        w.WriteString(T(value(i)));
        w.WriteEndElement();
    }
    // Values from the start of the table and from past its end, again.
    for (int i : {0, 1, (1 << 20) - 1, (1 << 20), count - 1}) {
        w.WriteStartElement(BV_T("v"), BV_T(""));
        w.WriteAttributeNsString(BV_T("a"), BV_T(""), T(value(i)));
        w.WriteString(T(value(i)));
        w.WriteEndElement();
    }
    w.WriteEndElement();
    w.WriteEndDocument();
    CXmlDocument doc;
    LoadOctets(doc, OctetsOf(w));
    const CXmlElement* e = doc.GetDocumentElement()->GetFirstElement();
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    // Has to list the same numbers in the same order as the loop that wrote the repeats.
    for (int i : {0, 1, (1 << 20) - 1, (1 << 20), count - 1}) order.push_back(i);
    for (int i : order) {
        // The checks in this loop are ASSERTs, so that one lost or shifted entry ends the test and
        // is not reported again for a million elements. The null check has to come before e is
        // used.
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(U8(e->GetText()), value(i)) << i;
        ASSERT_EQ(U8(e->GetAttribute(BV_T("a"), BV_T(""))), value(i)) << i;
        e = e->GetNextSiblingElement();
    }
    // After the last expected value no sibling may be left over.
    EXPECT_EQ(e, nullptr);
#endif
}

}  // namespace
}  // namespace BvXmlLib5
