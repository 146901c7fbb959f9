/*
 * Drives CXmlTextWriter through sequences of write calls and compares the whole output, so layout,
 * escapes, invented prefixes and declarations are checked to the character. Calls have to follow
 * the shape of a document: attributes while the start tag is open, one end for each start, a
 * single root. Sequences that break this are expected to throw, and the messages are read through
 * FailureOf. Prefix choice depends on scopes that open and close with the elements, so the
 * expected text often shows what an earlier call left behind. The last test covers CStringBuffer,
 * a text buffer built from blocks.
 */
#include "bvxmllib5/xml_text_writer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

const char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";

// The writer's protected helpers, for the prefix tests.
class PrefixWriter : public CXmlTextWriter {
public:
    using CXmlWriter::GetUniquePrefix;
    using CXmlWriter::NsIntToString;
};

// Reads the output so far without ending anything, so tests may call it while elements are open
// and go on writing afterwards.
std::string Xml(CXmlTextWriter& w) { return U8(w.GetXml()); }

// A writer with formatting off.
struct Flat : CXmlTextWriter {
    // Formatting is switched off before the first write, so expected strings hold no indentation
    // and no final line end, and a difference points to the feature under test.
    Flat() { SetFormat(false); }
};

TEST(XmlTextWriter, LayoutWithFormattingAndLineEnds) {
    struct Case {
        bool format;
        EOLType eol;
        const char* expected;
    };
    // With formatting, child elements go on lines of their own with one tab per level, while b
    // stays on one line because its content is text, where added whitespace would change the data.
    // Without it, the line end after the declaration is still written, but none follows the root.
    const Case cases[] = {
        {true, EOLType_LF, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\n\t<b>x</b>\n\t<c/>\n</a>\n"},
        {true, EOLType_CRLF,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a>\r\n\t<b>x</b>\r\n\t<c/>\r\n</a>\r\n"},
        {false, EOLType_LF, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a><b>x</b><c/></a>"},
        {false, EOLType_CRLF, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a><b>x</b><c/></a>"},
    };
    for (const Case& c : cases) {
        CXmlTextWriter w;
        w.SetFormat(c.format);
        w.SetEOL(c.eol);
        w.WriteStartDocument(XmlEncoding_UTF8);
        w.WriteStartElement(BV_T("a"), BV_T(""));
        w.WriteStartElement(BV_T("b"), BV_T(""));
        w.WriteString(BV_T("x"));
        w.WriteEndElement();
        w.WriteStartElement(BV_T("c"), BV_T(""));
        w.WriteEndElement();
        w.WriteEndElement();
        w.WriteEndDocument();
        EXPECT_EQ(Xml(w), c.expected) << c.format << " " << c.eol;
    }
}

TEST(XmlTextWriter, DeclarationsAndEmptyRoot) {
    struct Case {
        XmlEncoding encoding;
        const char* expected;
    };
    // The declaration names an encoding for UTF8 and UTF16 only; the other two values leave it
    // out.
    const Case cases[] = {
        {XmlEncoding_UTF8, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>\n"},
        {XmlEncoding_UTF16, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<r/>\n"},
        {XmlEncoding_UNICODE, "<?xml version=\"1.0\"?>\n<r/>\n"},
        {XmlEncoding_NONE, "<?xml version=\"1.0\"?>\n<r/>\n"},
    };
    for (const Case& c : cases) {
        CXmlTextWriter w;
        w.WriteStartDocument(c.encoding);
        w.WriteStartElement(BV_T("r"), BV_T(""));
        // No WriteEndDocument follows: closing the root already completes the text, final line end
        // included.
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), c.expected);
    }
}

TEST(XmlTextWriter, ContentEscapeTable) {
    struct Case {
        const char* text;
        EOLType eol;
        const char* written;
    };
    // Content escapes the double quote and ">" along with "&" and "<", but leaves the apostrophe
    // and the tab. A line feed is written as the chosen line end. With CRLF, the text "x\r\ny"
    // therefore gives a reference for its own carriage return and then a full line end for its
    // line feed.
    const Case cases[] = {
        {"a\"b&c<d>e'f\tg", EOLType_LF, "a&quot;b&amp;c&lt;d&gt;e'f\tg"},
        {"x\ny", EOLType_CRLF, "x\r\ny"},
        // A carriage return as itself would read back as a line feed or not at all.
        {"x\r\ny", EOLType_CRLF, "x&#13;\r\ny"},
        {"x\r\ny", EOLType_LF, "x&#13;\ny"},
        {"x\ry", EOLType_LF, "x&#13;y"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", EOLType_LF, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) {
        Flat w;
        w.SetEOL(c.eol);
        w.WriteStartElement(BV_T("e"), BV_T(""));
        w.WriteString(T(c.text));
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), std::string("<e>") + c.written + "</e>") << c.text;
    }
}

TEST(XmlTextWriter, AttributeValuesKeepWhitespaceAsReferences) {
    Flat w;
    // Set to show that the line-end setting does not touch attribute values: the line feed still
    // becomes "&#10;" alone.
    w.SetEOL(EOLType_CRLF);
    w.WriteStartElement(BV_T("e"), BV_T(""));
    // Tab, line feed and carriage return must be references here, since a reader turns the literal
    // characters into spaces.
    w.WriteAttributeNsString(BV_T("v"), BV_T(""), T("a\"b'c\td\ne\rf&<>"));
    w.WriteEndElement();
    EXPECT_EQ(Xml(w), "<e v=\"a&quot;b'c&#9;d&#10;e&#13;f&amp;&lt;&gt;\"/>");
}

TEST(XmlTextWriter, RefusesCharactersXmlDoesNotAllow) {
    // The first literal is split because the hexadecimal escape would otherwise take in the letter
    // b. The others are U+001F, U+FFFE and U+FFFF, with ordinary letters placed before or after to
    // vary the position.
    const char* bad[] = {"a\x01" "b", "\x1F", "x\xEF\xBF\xBE", "\xEF\xBF\xBFy"};
    for (const char* text : bad) {
        Flat w;
        w.WriteStartElement(BV_T("e"), BV_T(""));
        // A snapshot with the start tag still open, to be compared after the two refused calls. It
        // proves that text is checked before any of it is written, so a caller can catch the
        // exception and carry on.
        const std::string before = Xml(w);
        EXPECT_NE(FailureOf([&] { w.WriteString(T(text)); }).find("is not allowed in XML"), std::string::npos);
        EXPECT_NE(FailureOf([&] { w.WriteAttributeNsString(BV_T("a"), BV_T(""), T(text)); }).find("U+"),
                  std::string::npos);
        EXPECT_EQ(Xml(w), before) << "a refused text writes nothing";
        // The start tag is still open: the element can go on.
        w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), "<e a=\"1\"/>");
    }
    Flat w;
    w.WriteStartElement(BV_T("e"), BV_T(""));
    // The position counts from zero: a is 0, b is 1, and the refused character is 2.
    EXPECT_EQ(FailureOf([&] { w.WriteString(T("ab\x02")); }), "The character [U+0002] at position [2] is not allowed in XML");
#if defined(BVXML_UNICODE)
    BvString surrogate = BV_T("a");
    // Half of a surrogate pair has no valid UTF-8 form, so it cannot come from T() and is appended
    // by hand.
    surrogate += static_cast<wchar_t>(0xD800);
    EXPECT_NE(FailureOf([&] { w.WriteString(surrogate); }).find("U+D800"), std::string::npos);
#endif
}

TEST(XmlTextWriter, CommentsAreWrittenAsTheyAreOrRefused) {
    struct Case {
        const char* text;
        const char* written;  // nullptr: refused
    };
    // Comments know no escapes, so "&" and "<" go out unchanged. XML forbids "--" inside a comment
    // and a hyphen at its end, which would run into the closing mark. Such text cannot be
    // represented and is refused rather than altered; a single hyphen inside and an empty comment
    // are fine.
    const Case cases[] = {
        {"plain", "<!--plain-->\n"},
        {"x & y <z>", "<!--x & y <z>-->\n"},
                {"a-b", "<!--a-b-->\n"},
        {"a--b", nullptr},
        {"---", nullptr},
        {"end-", nullptr},
        {"-", nullptr},
        {"", "<!---->\n"},
    };
    for (const Case& c : cases) {
        CXmlTextWriter w;
        if (c.written == nullptr) {
            // The message quotes the refused text in brackets, for example "[a--b]", so the caller
            // can find it.
            EXPECT_NE(FailureOf([&] { w.WriteComment(T(c.text)); }).find(std::string("[") + c.text + "]"),
                      std::string::npos)
                << c.text;
            EXPECT_EQ(Xml(w), "") << "a refused comment writes nothing";
        } else {
            w.WriteComment(T(c.text));
            EXPECT_EQ(Xml(w), c.written) << c.text;
        }
    }
}

// A name that is not an XML name is refused whatever its source, so that no name can write
// markup; names of a DTD document (namespace processing off) may hold colons.
TEST(XmlTextWriter, RefusesNamesThatAreNoXmlNames) {
    struct Case {
        const char* what;
        std::function<void(CXmlTextWriter&)> write;
        const char* message;
    };
    // Names cannot be escaped, so checking is the one way to keep them from changing the markup:
    // "a><b" would otherwise come out as two tags. A colon is refused in a local name because the
    // writer adds the prefix itself. Where a case takes two calls, the error may come from either,
    // as both run inside FailureOf.
    const Case cases[] = {
        {"element with markup", [](CXmlTextWriter& w) { w.WriteStartElement(T("a><b"), BV_T("")); },
         "The element name [a><b] is not an XML name"},
        {"empty element name", [](CXmlTextWriter& w) { w.WriteStartElement(BV_T(""), BV_T("urn:x")); },
         "The element name [] is not an XML name"},
        {"colon in a local name", [](CXmlTextWriter& w) { w.WriteStartElement(BV_T("p:a"), BV_T("urn:x")); },
         "The element name [p:a] is not an XML name"},
        {"attribute with a blank",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteAttributeNsString(BV_T("x y"), BV_T(""), BV_T("1"));
         },
         "The attribute name [x y] is not an XML name"},
        {"alias that is no prefix",
         [](CXmlTextWriter& w) {
             w.AddNamespace(BV_T("1p"), BV_T("urn:p"));
             w.WriteStartElement(BV_T("a"), BV_T("urn:p"));
         },
         "The prefix name [1p] is not an XML name"},
    };
    for (const Case& c : cases) {
        Flat w;
        EXPECT_EQ(FailureOf([&] { c.write(w); }), c.message) << c.what;
    }
    Flat whole;
    // With namespace processing off, the name is written as given and the namespace argument is
    // ignored, so no declaration appears in the output.
    whole.SetNamespaceProcessing(false);
    whole.WriteStartElement(BV_T("p:a"), BV_T("urn:ignored"));
    whole.WriteAttributeNsString(BV_T("q:b"), BV_T(""), BV_T("1"));
    whole.WriteEndElement();
    EXPECT_EQ(Xml(whole), "<p:a q:b=\"1\"/>");
    Flat markup;
    // Turning namespaces off relaxes the rule on colons only; markup in a name is still refused.
    markup.SetNamespaceProcessing(false);
    EXPECT_EQ(FailureOf([&] { markup.WriteStartElement(BV_T("a>b"), BV_T("")); }),
              "The element name [a>b] is not an XML name");
}

TEST(XmlTextWriter, DirectivesInstructionsAndRawBlocks) {
    CXmlTextWriter w;
    w.WriteStartDocument(XmlEncoding_UTF8);
    // Directives and instructions have to come before the root element; a directive after its
    // start is refused, as the ordering test shows.
    w.WriteHeaderDirective(BV_T("<!DOCTYPE r>"));
    w.WriteProcessingInstruction(BV_T("<?pi data?>"));
    w.WriteStartElement(BV_T("r"), BV_T(""));
    w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
    // A raw block goes out unescaped and does not close the start tag, so it can carry
    // declarations. It lands between the attribute and the ">", with a line end on either side.
    w.WriteRawBlock(BV_T("xmlns:s=\"urn:s\""));
    // The first text closes the start tag, which is why ">" follows the raw block in the expected
    // output.
    w.WriteString(BV_T("t"));
    w.WriteEndElement();
    EXPECT_EQ(Xml(w),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE r>\n<?pi data?>\n\n<r a=\"1\" \nxmlns:s=\"urn:s\"\n>t</r>\n");
}

TEST(XmlTextWriter, InventedPrefixesPerScope) {
    Flat w;
    // Given before the root, the default namespace is declared on the root element. It takes up no
    // invented prefix, so the first one invented below is still AA.
    w.SetDefaultNamespace(BV_T("urn:r"));
    w.WriteStartElement(BV_T("r"), BV_T("urn:r"));
    for (int i = 0; i < 2; ++i) {  // siblings invent the same prefix: it ended with its scope
        w.WriteStartElement(BV_T("c"), BV_T("urn:x"));
        w.WriteStartElement(BV_T("d"), BV_T("urn:x"));  // inherits AA
        w.WriteEndElement();
        w.WriteEndElement();
    }
    w.WriteEndElement();
    EXPECT_EQ(Xml(w), "<r xmlns=\"urn:r\"><AA:c xmlns:AA=\"urn:x\"><AA:d/></AA:c>"
                      "<AA:c xmlns:AA=\"urn:x\"><AA:d/></AA:c></r>");
}

TEST(XmlTextWriter, InventedPrefixesSkipRegisteredOnes) {
    Flat w;
    // Namespaces added before the root are declared on it, and AA comes out before AC although it
    // was added second.
    w.AddNamespace(BV_T("AC"), BV_T("urn:c"));
    w.AddNamespace(BV_T("AA"), BV_T("urn:a"));
    w.WriteStartElement(BV_T("r"), BV_T(""));
    // AA is registered, so the first free prefix is AB. For e2, AB is in use by the open e1 and AC
    // is registered, which leaves AD.
    w.WriteStartElement(BV_T("e1"), BV_T("urn:b"));
    w.WriteStartElement(BV_T("e2"), BV_T("urn:d"));
    w.WriteEndElement();
    // The namespace urn:a already has the registered prefix AA, so nothing new is declared.
    w.WriteStartElement(BV_T("e3"), BV_T("urn:a"));
    w.WriteEndElement();
    w.WriteEndElement();
    w.WriteEndElement();
    EXPECT_EQ(Xml(w), "<r xmlns:AA=\"urn:a\" xmlns:AC=\"urn:c\"><AB:e1 xmlns:AB=\"urn:b\">"
                      "<AD:e2 xmlns:AD=\"urn:d\"/><AA:e3/></AB:e1></r>");
}

TEST(XmlTextWriter, PrefixSequence) {
    struct Case {
        int n;
        const char* prefix;
    };
    // Prefixes have at least two letters. The 26 * 26 = 676 pairs cover 0 to 675, so 676 starts
    // the three-letter names at AAA. Those number 26 * 26 * 26 = 17576, so the last is 676 + 17575
    // and the next number gives AAAA.
    const Case cases[] = {{0, "AA"}, {1, "AB"}, {25, "AZ"}, {26, "BA"}, {27, "BB"}, {675, "ZZ"},
                          {676, "AAA"}, {677, "AAB"}, {676 + 17575, "ZZZ"}, {676 + 17576, "AAAA"}};
    for (const Case& c : cases) EXPECT_EQ(U8(PrefixWriter::NsIntToString(c.n)), c.prefix) << c.n;

    // The map goes from namespace name to prefix, so the search for a free prefix has to look at
    // the values, not at the keys.
    CXmlWriter::NamespaceMap map;
    map[BV_T("urn:a")] = BV_T("AA");
    map[BV_T("urn:c")] = BV_T("AC");
    // The search fills gaps: with AA and AC taken it returns AB, and once AB is taken too it goes
    // on to AD.
    EXPECT_EQ(U8(PrefixWriter::GetUniquePrefix(map)), "AB");
    map[BV_T("urn:b")] = BV_T("AB");
    EXPECT_EQ(U8(PrefixWriter::GetUniquePrefix(map)), "AD");
    // Takes up the 676 two-letter prefixes, under namespace names of their own, to force the step
    // to three letters.
    for (int n = 0; n < 676; ++n) map[BV_T("urn:") + PrefixWriter::NsIntToString(n)] = PrefixWriter::NsIntToString(n);
    EXPECT_EQ(U8(PrefixWriter::GetUniquePrefix(map)), "AAA");
}

TEST(XmlTextWriter, ScopesSetInsideAnElementReachOnlyItsDescendants) {
    Flat w;
    w.WriteStartElement(BV_T("r"), BV_T(""));
    w.WriteStartElement(BV_T("a"), BV_T(""));
    w.AddNamespace(BV_T("p"), BV_T("urn:p"));  // recorded in a's scope only; nothing written
    w.WriteStartElement(BV_T("b"), BV_T("urn:p"));
    w.WriteEndElement();
    w.WriteEndElement();
    // The scope of a has ended and p with it, so the same namespace gets an invented prefix and a
    // declaration here, while b above used p without one.
    w.WriteStartElement(BV_T("c"), BV_T("urn:p"));
    w.WriteEndElement();
    w.WriteEndElement();
    EXPECT_EQ(Xml(w), "<r><a><p:b/></a><AA:c xmlns:AA=\"urn:p\"/></r>");
}

TEST(XmlTextWriter, NoNamespaceUnderADefaultNamespaceIsUndeclared) {
    Flat w;
    w.SetDefaultNamespace(BV_T("urn:d"));
    w.WriteStartElement(BV_T("r"), BV_T("urn:d"));
    // Written plainly, c would fall into urn:d, so the writer adds xmlns="". That ends with c, and
    // c2 is back in the default namespace without a new declaration.
    w.WriteStartElement(BV_T("c"), BV_T(""));
    w.WriteStartElement(BV_T("g"), BV_T(""));  // already in no namespace: nothing to undo
    w.WriteEndElement();
    w.WriteEndElement();
    w.WriteStartElement(BV_T("c2"), BV_T("urn:d"));
    w.WriteEndElement();
    w.WriteEndElement();
    EXPECT_EQ(Xml(w), "<r xmlns=\"urn:d\"><c xmlns=\"\"><g/></c><c2/></r>");
}

TEST(XmlTextWriter, AttributesAndTypes) {
    {
        Flat w;
        w.WriteStartElement(BV_T("r"), BV_T(""));
        // The first attribute in urn:x invents AA and declares it on the open start tag; the
        // second finds it in scope. The prefix xml needs no declaration.
        w.WriteAttributeNsString(BV_T("a"), BV_T("urn:x"), BV_T("1"));
        w.WriteAttributeNsString(BV_T("b"), BV_T("urn:x"), BV_T("2"));
        w.WriteAttributeNsString(BV_T("lang"), BV_T("http://www.w3.org/XML/1998/namespace"), BV_T("en"));
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), "<r xmlns:AA=\"urn:x\" AA:a=\"1\" AA:b=\"2\" xml:lang=\"en\"/>");
    }
    {
        // An element in the XML namespace too: xml is bound by definition, and declaring it
        // under another prefix is not allowed.
        Flat w;
        w.WriteStartElement(BV_T("r"), BV_T(""));
        // Written with empty text and with real text: the first gives "<xml:a/>", as empty text
        // does not close the start tag, and the second a pair of tags.
        for (const BvChar* text : {BV_T(""), BV_T("t")}) {
            w.WriteStartElement(BV_T("a"), BV_T("http://www.w3.org/XML/1998/namespace"));
            w.WriteString(text);
            w.WriteEndElement();
        }
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), "<r><xml:a/><xml:a>t</xml:a></r>");
    }
    {
        Flat w;
        w.WriteStartElement(BV_T("r"), BV_T(""));
        // The namespace of the type is given its prefix before that of the attribute, hence AA for
        // urn:t and AB for the other one. Both declarations must stand in the tag, since AA is
        // used inside a value.
        w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), std::string("<r xmlns:AA=\"urn:t\" xmlns:AB=\"") + kXsi + "\" AB:type=\"AA:T\"/>");
    }
    {
        Flat w;
        w.SetDefaultNamespace(BV_T("urn:t"));
        w.AddNamespace(BV_T("xsi"), T(kXsi));
        w.WriteStartElement(BV_T("r"), BV_T("urn:t"));
        // A type in the default namespace is written without a prefix, because a reader resolves
        // an unprefixed type name with the default namespace. The registered xsi is used instead
        // of an invented prefix.
        w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
        w.WriteEndElement();
        EXPECT_EQ(Xml(w), std::string("<r xmlns=\"urn:t\" xmlns:xsi=\"") + kXsi + "\" xsi:type=\"T\"/>");
    }
}

TEST(XmlTextWriter, OrderingErrors) {
    struct Case {
        const char* name;
        void (*steps)(CXmlTextWriter&);
        const char* message;
    };
    // In each row the last call is the one expected to throw. Attributes are accepted only until
    // the start tag closes, which text and a child element both cause, even a child that has
    // already ended. Calls that need an open element say so when there is none, and a root that
    // has ended cannot be followed by another.
    const Case cases[] = {
        {"attribute after text",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteString(BV_T("x"));
             w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
         },
         "Attributes must be added before elements"},
        {"attribute after a child",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteStartElement(BV_T("c"), BV_T(""));
             w.WriteEndElement();
             w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
         },
         "Attributes must be added before elements"},
        {"type after text",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteString(BV_T("x"));
             w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
         },
         "Attributes must be added before elements"},
        {"end of document with the root open",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteEndDocument();
         },
         "An Element has not been closed."},
        {"directive after the root started",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteHeaderDirective(BV_T("<!DOCTYPE r>"));
         },
         "Headed directives must appear before an Element has been added."},
        {"end with nothing open", [](CXmlTextWriter& w) { w.WriteEndElement(); }, "No Element is open."},
        {"text with nothing open", [](CXmlTextWriter& w) { w.WriteString(BV_T("x")); }, "No Element is open."},
        {"attribute with nothing open",
         [](CXmlTextWriter& w) { w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1")); }, "No Element is open."},
        {"second root",
         [](CXmlTextWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteEndElement();
             w.WriteStartElement(BV_T("r"), BV_T(""));
         },
         "The document element has already been written."},
        {"unknown line end", [](CXmlTextWriter& w) { w.SetEOL(static_cast<EOLType>(2)); }, "Invalid EOL type."},
        {"no encoding", [](CXmlTextWriter& w) { (void)w.GetXmlBinary(XmlEncoding_NONE); },
         "Unknown Encoding, select UTF-8"},
        {"unknown encoding", [](CXmlTextWriter& w) { (void)w.GetXmlBinary(static_cast<XmlEncoding>(7)); },
         "Unknown Encoding, select UTF-8"},
    };
    for (const Case& c : cases) {
        CXmlTextWriter w;
        EXPECT_EQ(FailureOf([&] { c.steps(w); }), c.message) << c.name;
    }
}

TEST(XmlTextWriter, EmptyTextKeepsTheStartTagOpen) {
    Flat w;
    w.WriteStartElement(BV_T("r"), BV_T(""));
    // Empty text must write nothing. If it closed the start tag, the next call would be refused,
    // and the result could not be the short form "<r a=\"1\"/>".
    w.WriteString(BV_T(""));
    w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
    w.WriteEndElement();
    w.WriteEndDocument();
    EXPECT_EQ(Xml(w), "<r a=\"1\"/>");
}

TEST(XmlTextWriter, LineEndUnchangedAfterARefusedType) {
    CXmlTextWriter w;
    w.SetEOL(EOLType_CRLF);
    // The value is checked before it is stored, so CRLF from the call above stays in force, as the
    // end of the output shows.
    EXPECT_EQ(FailureOf([&] { w.SetEOL(static_cast<EOLType>(2)); }), "Invalid EOL type.");
    w.WriteStartElement(BV_T("r"), BV_T(""));
    w.WriteEndElement();
    EXPECT_EQ(Xml(w), "<r/>\r\n");
}

TEST(XmlTextWriter, BinaryOutput) {
    Flat w;
    w.WriteStartElement(BV_T("r"), BV_T(""));
    w.WriteString(T("\xC3\xA9"));
    w.WriteEndElement();
    const CBinaryData utf8 = w.GetXmlBinary(XmlEncoding_UTF8);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(utf8.GetData()), utf8.GetLength()), "<r>\xC3\xA9</r>");
    const CBinaryData utf16 = w.GetXmlBinary(XmlEncoding_UNICODE);
    // Eight characters of two bytes, low byte first, make 16. There is no byte-order mark, and the
    // length is explicit because of the zero bytes.
    const std::string expected("<\0r\0>\0\xE9\0<\0/\0r\0>\0", 16);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(utf16.GetData()), utf16.GetLength()), expected);
    // The two UTF-16 values give the same bytes here; they differ in the declaration, which this
    // test does not write.
    EXPECT_EQ(w.GetXmlBinary(XmlEncoding_UTF16), utf16);
}

TEST(XmlTextWriter, DeepNestingIsWrittenAndFreedWithoutRecursion) {
    constexpr int kDepth = 100000;
    {
        Flat w;
        for (int i = 0; i < kDepth; ++i) w.WriteStartElement(BV_T("e"), BV_T(""));
        // Destroyed with every element open: the scope chain goes one by one.
    }
    Flat w;
    // The namespace is declared on the outermost element and inherited by the rest, so the lookup
    // has to stay quick at great depth.
    for (int i = 0; i < kDepth; ++i) w.WriteStartElement(BV_T("e"), BV_T("urn:x"));
    for (int i = 0; i < kDepth; ++i) w.WriteEndElement();
    const std::string xml = Xml(w);
    EXPECT_EQ(xml.substr(0, 26), "<AA:e xmlns:AA=\"urn:x\"><AA");
    // One declaration adds 17 characters, a full pair of tags takes 13, and the innermost element
    // saves 6 by its short form: 17 + 1,300,000 - 6 = 1,300,011.
    EXPECT_EQ(xml.size(), 17u + kDepth * std::string("<AA:e></AA:e>").size() - 6);  // the innermost is <AA:e/>
}

TEST(StringBuffer, BlocksAndJoining) {
    {
        CStringBuffer b(65536);
        // One character short of the size given above, so the next one appended reaches it
        // exactly.
        b.Append(BvString(65535, BvChar('x')));
        EXPECT_EQ(b.GetString(), BvString(65535, BvChar('x')));
        b.AppendChar('y');
        BvString joined = b.GetString();
        EXPECT_EQ(joined.size(), 65536u);
        EXPECT_EQ(joined.back(), BvChar('y'));
        EXPECT_EQ(b.GetString(), joined);  // now a single block
        // Appending has to keep working after GetString has joined the blocks.
        b.Append(BV_T("z"));
        EXPECT_EQ(b.GetString(), joined + BV_T("z"));
    }
    CStringBuffer b;  // 4095 a block
    BvString expected;
    // Each round adds 8 characters, 40000 in total, which spreads over several blocks. As 8 does
    // not divide 4095, block ends fall at different places, inside "&amp;" too.
    for (int i = 0; i < 5000; ++i) {
        b.AppendEscaped(BV_T("a&b"), EOLType_LF);
        expected += BV_T("a&amp;b");
        b.AppendChar('\n');
        expected += BV_T("\n");
    }
    EXPECT_EQ(b.GetLength(), expected.size());
    EXPECT_EQ(b.GetString(), expected);
    // Assigning replaces the old content, however many blocks it filled, and the buffer stays
    // usable after that and after Clear.
    b = BV_T("fresh");
    EXPECT_EQ(b.GetString(), BV_T("fresh"));
    b.Clear();
    EXPECT_EQ(b.GetString(), BV_T(""));
    // The line-end type is checked even though the text contains no line feed that would need it.
    EXPECT_EQ(FailureOf([&] { b.AppendEscaped(BV_T("x"), static_cast<EOLType>(3)); }), "Invalid EOL type.");
}

}  // namespace
}  // namespace BvXmlLib5
