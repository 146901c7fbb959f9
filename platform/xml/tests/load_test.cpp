// Loading: parse errors, missing files, whitespace, encodings and hostile input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::Parse;
using testing::TempDir;

// One faulty document and the error it must give. line and linepos count from 1, and srcText is
// the faulty line without its line end.
struct BadInput {
    const char* name;
    const char* text;
    long line, linepos;
    const char* srcText;
    // Looked for anywhere in the reason; an empty string is found in any text, so it asks for
    // nothing.
    const char* reasonPart;
};

// Lets gtest show the case's name in place of the struct's raw bytes.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.name; }

class ParseErrorTest : public ::testing::TestWithParam<BadInput> {};

// Goes through loadXML, so there is no file and url has to stay empty. It also checks that the
// failed parse left no half-built tree behind.
TEST_P(ParseErrorTest, ReportsWhereAndWhy) {
    const BadInput& c = GetParam();
    auto d = Document::Create();
    EXPECT_FALSE(d->loadXML(c.text));
    const ParseError& e = d->parseError();
    EXPECT_NE(e.errorCode, 0);
    EXPECT_EQ(e.line, c.line);
    EXPECT_EQ(e.linepos, c.linepos);
    EXPECT_EQ(e.srcText, c.srcText);
    EXPECT_NE(e.reason.find(c.reasonPart), std::string::npos) << e.reason;
    EXPECT_TRUE(e.url.empty());
    // A failed load leaves the document empty.
    EXPECT_FALSE(d->documentElement());
    EXPECT_EQ(d->xml(), "");
}

// Positions follow the kind of fault. In "  <b></a>" the closing name is the eighth character, and
// the message names the open element b. An unclosed root is reported just past the end: "<b/>" is
// four characters, so column 5. An undeclared prefix is reported at the "<" of its tag, even when
// an attribute carries it.
INSTANTIATE_TEST_SUITE_P(
    Malformed, ParseErrorTest,
    ::testing::Values(
        BadInput{"MismatchedTag", "<a>\n  <b></a>", 2, 8, "  <b></a>", "'b'"},
        BadInput{"UnclosedRoot", "<a>\n<b/>", 2, 5, "<b/>", ""},
        BadInput{"BadToken", "<a>\n<1/></a>", 2, 2, "<1/></a>", "well-formed (invalid token) near '1/></a>'"},
        BadInput{"Empty", "", 1, 1, "", "top level element"},
        BadInput{"TwoRoots", "<a/><b/>", 1, 5, "<a/><b/>", "after document element"},
        BadInput{"UndeclaredPrefix", "<a>\n <p:b/></a>", 2, 2, " <p:b/></a>", "'p'"},
        BadInput{"UndeclaredAttributePrefix", "<a q:x='1'/>", 1, 1, "<a q:x='1'/>", "'q'"}),
    [](const auto& info) { return std::string(info.param.name); });

// The rules of XML namespaces, each reported where the markup that breaks it starts.
INSTANTIATE_TEST_SUITE_P(
    Namespaces, ParseErrorTest,
    ::testing::Values(
        BadInput{"EmptyLocalPart", "<a>\n <foo: /></a>", 2, 2, " <foo: /></a>", "'foo:'"},
        BadInput{"EmptyPrefix", "<a>\n <:b/></a>", 2, 2, " <:b/></a>", "':b'"},
        BadInput{"TwoColons", "<a xmlns:p='u'>\n <p:b:c/></a>", 2, 2, " <p:b:c/></a>", "'p:b:c'"},
        BadInput{"AttributeTwoColons", "<a xmlns:p='u' p:b:c='1'/>", 1, 1, "<a xmlns:p='u' p:b:c='1'/>", "'p:b:c'"},
        BadInput{"SameExpandedAttribute", "<a xmlns:p='u' xmlns:q='u'>\n <b p:x='1' q:x='2'/></a>", 2, 2,
                 " <b p:x='1' q:x='2'/></a>", "'q:x'"},
        BadInput{"PrefixUnboundToEmpty", "<a xmlns:p=''/>", 1, 1, "<a xmlns:p=''/>", "'p'"},
        BadInput{"XmlPrefixRebound", "<a xmlns:xml='urn:other'/>", 1, 1, "<a xmlns:xml='urn:other'/>", "'xml'"},
        BadInput{"XmlUriOnAnotherPrefix", "<a xmlns:x='http://www.w3.org/XML/1998/namespace'/>", 1, 1,
                 "<a xmlns:x='http://www.w3.org/XML/1998/namespace'/>", "'xml'"},
        BadInput{"XmlUriAsDefault", "<a xmlns='http://www.w3.org/XML/1998/namespace'/>", 1, 1,
                 "<a xmlns='http://www.w3.org/XML/1998/namespace'/>", "'xml'"},
        BadInput{"XmlnsDeclared", "<a xmlns:xmlns='urn:x'/>", 1, 1, "<a xmlns:xmlns='urn:x'/>", "'xmlns'"},
        BadInput{"XmlnsUriBound", "<a xmlns:x='http://www.w3.org/2000/xmlns/'/>", 1, 1,
                 "<a xmlns:x='http://www.w3.org/2000/xmlns/'/>", "xmlns"},
        BadInput{"ColonInPiTarget", "<a>\n <?p:i x?></a>", 2, 2, " <?p:i x?></a>", "'p:i'"},
        BadInput{"ColonInEntityName", "<!DOCTYPE a [\n<!ENTITY e:x 'v'>]><a/>", 2, 1, "<!ENTITY e:x 'v'>]><a/>", "'e:x'"},
        BadInput{"ColonInNotationName", "<!DOCTYPE a [<!NOTATION n:x SYSTEM 'y'>]><a/>", 1, 1,
                 "<!DOCTYPE a [<!NOTATION n:x SYSTEM 'y'>]><a/>", "'n:x'"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadTest, LegalNamespaceUsesLoad) {
    // Near neighbours of the cases refused above: xml bound to its own URI, the local name x twice
    // but in two namespaces, a default namespace switched off by xmlns='', and entity and notation
    // names without a colon.
    for (const char* text : {"<a xmlns:xml='http://www.w3.org/XML/1998/namespace' xml:lang='en'/>",
                             "<a xmlns:p='u' xmlns:q='v' p:x='1' q:x='2'/>", "<a xmlns='u'><b xmlns=''/></a>",
                             "<!DOCTYPE a [<!ENTITY e 'v'><!NOTATION n SYSTEM 'y'>]><a>&e;</a>"}) {
        auto d = Document::Create();
        // Validation is off because the last text has a DTD that declares no element.
        d->setValidateOnParse(false);
        EXPECT_TRUE(d->loadXML(text)) << text << ": " << d->parseError().reason;
    }
}

TEST(LoadTest, ManyPrefixedAttributesLoadInLinearTime) {
    // Each attribute with its own declared prefix: a lookup per attribute over all of them
    // in scope would be quadratic.
    std::string text = "<a";
    constexpr int kCount = 20000;
    // The declarations come first, so they take the attribute positions 0 to 19999 and the
    // prefixed attributes follow.
    for (int i = 0; i < kCount; ++i) text += " xmlns:p" + std::to_string(i) + "='u" + std::to_string(i) + "'";
    for (int i = 0; i < kCount; ++i) text += " p" + std::to_string(i) + ":x='1'";
    text += "/>";
    auto d = Parse(text);
    // Declarations count as attributes, which makes 40000.
    EXPECT_EQ(d->documentElement().attributes().length(), 2 * kCount);
    // Item 20007 is p7:x, the eighth attribute after the declarations, so its namespace must be
    // "u7". This shows that each prefix found its own declaration.
    EXPECT_EQ(d->documentElement().attributes().item(kCount + 7).namespaceURI(), "u7");
}

TEST(LoadTest, XmlSpacePreserveKeepsWhitespaceBelowIt) {
    auto d = Parse("<a>\n <b xml:space='preserve'>\n <c> </c><d xml:space='default'> </d></b>\n <e> </e></a>");
    Node b = d->documentElement().firstChild();
    // The line break before b is gone because a itself does not ask for whitespace to be kept;
    // without that, firstChild would be a text node.
    ASSERT_EQ(b.nodeName(), "b");
    EXPECT_EQ(b.childNodes().length(), 3);  // "\n ", c, d
    EXPECT_EQ(b.firstChild().nodeValue(), "\n ");
    EXPECT_TRUE(b.childNodes().item(1).hasChildNodes());   // c's " " kept
    EXPECT_FALSE(b.childNodes().item(2).hasChildNodes());  // d says default again
    EXPECT_FALSE(b.nextSibling().hasChildNodes());          // e is outside
}

TEST(LoadTest, FileErrorsNameTheFileAndFilepos) {
    TempDir dir;
    std::string path = dir.Write("bad.xml", "<a>\r\n<b>\r\n</a>");
    auto d = Document::Create();
    EXPECT_FALSE(d->load(path));
    EXPECT_EQ(d->parseError().url, path);
    EXPECT_EQ(d->parseError().line, 3);
    // The column points at the name, after "</".
    EXPECT_EQ(d->parseError().linepos, 3);
    // The lines end in CRLF, and neither character may show up in srcText.
    EXPECT_EQ(d->parseError().srcText, "</a>");
    // An offset in bytes from 0: "<a>\r\n" and "<b>\r\n" take five each, and "</" two more, which
    // makes 12.
    EXPECT_EQ(d->parseError().filepos, 12);
}

TEST(LoadTest, MissingFileHasItsOwnCode) {
    auto d = Document::Create();
    EXPECT_FALSE(d->load("/nonexistent/dir/x.xml"));
    // A missing file has a code of its own, so callers can tell it from a malformed document.
    EXPECT_EQ(d->parseError().errorCode, kErrorResourceNotFound);
    EXPECT_NE(d->parseError().reason.find("/nonexistent/dir/x.xml"), std::string::npos);
    TempDir dir;
    // Only failure is asked for here; the code for a folder is left open.
    EXPECT_FALSE(d->load(dir.path()));  // a folder is not a document
    EXPECT_NE(d->parseError().errorCode, 0);
}

// Declared ahead because the tests before its definition need it too.
std::string Utf16Le(const std::u16string& s, bool bom);

// Only files are documents: a device that never ends, or a FIFO no one writes to, is
// refused, not read (nor waited for).
TEST(LoadTest, WhatIsNoRegularFileIsRefused) {
    auto d = Document::Create();
    TempDir dir;
    // Opening a FIFO for reading normally waits until someone opens it for writing, so a loader
    // that opened it that way would hang here instead of failing.
    const std::string fifo = dir.path() + "/fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/null would end at once and /dev/zero would not end, yet both get the same answer: the
    // kind of file decides, not what could be read from it.
    for (const std::string& path : {std::string("/dev/zero"), std::string("/dev/null"), fifo}) {
        EXPECT_FALSE(d->load(path)) << path;
        EXPECT_EQ(d->parseError().errorCode, kErrorAccessDenied) << path;
        EXPECT_NE(d->parseError().reason.find(path), std::string::npos) << d->parseError().reason;
    }
}

// The faulty line is quoted from what the parse read, also far into a file, in the file's
// encoding; a line longer than that is quoted by the part around the fault.
TEST(LoadTest, FaultyLineIsQuotedFromWhatWasRead) {
    std::string many;
    // 100000 lines of five bytes put the fault about 500000 bytes into the file, and twice as far
    // in UTF-16.
    for (int i = 0; i < 100000; ++i) many += "<b/>\n";
    struct Case {
        const char* name;
        std::string bytes;
        long line;
        std::string srcText;
    };
    const Case cases[] = {
        {"UTF-8, past the first chunk", "<a>\n" + many + "<c>\xC3\xA9</a>\n", 100002, "<c>\xC3\xA9</a>"},
        {"Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>\n" + many + "\xE9<c></a>", 100003, "\xC3\xA9<c></a>"},
        {"UTF-16", Utf16Le(u"<a>\n" + std::u16string(many.begin(), many.end()) + u"\u00E9<c></a>", true), 100002,
         "\xC3\xA9<c></a>"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = Document::Create();
        EXPECT_FALSE(d->load(dir.Write("e.xml", c.bytes)));
        EXPECT_EQ(d->parseError().line, c.line);
        EXPECT_EQ(d->parseError().srcText, c.srcText);
    }
    auto d = Document::Create();
    // One line of about three million characters, far more than should be quoted.
    EXPECT_FALSE(d->load(dir.Write("long.xml", "<a>" + std::string(3000000, 'x') + "<c></a>")));
    const std::string& text = d->parseError().srcText;
    // The quote must stay short and still contain the fault with some of the text before it.
    EXPECT_LT(text.size(), 200u);
    EXPECT_NE(text.find("xx<c></a>"), std::string::npos) << text.substr(0, 100);
    // The text named as near the fault is the fault's, though the column is far past the
    // piece of the line that was held.
    EXPECT_NE(d->parseError().reason.find("near 'a>'"), std::string::npos) << d->parseError().reason;
}

TEST(LoadTest, SuccessClearsTheErrorAndSetsUrl) {
    TempDir dir;
    auto d = Document::Create();
    // Leaves an error behind for the next load to clear.
    EXPECT_FALSE(d->loadXML("<a>"));
    ASSERT_TRUE(d->load(dir.Write("ok.xml", "<r/>")));
    EXPECT_EQ(d->parseError().errorCode, 0);
    // url is the path as it was given to load.
    EXPECT_EQ(d->url(), dir.File("ok.xml"));
    EXPECT_EQ(d->documentElement().nodeName(), "r");
}

TEST(LoadTest, WhitespaceOnlyTextIsDroppedUnlessPreserved) {
    const char* text = "<a>\n  <b> x </b>\n  <c>  </c>\n</a>";
    auto dropped = Parse(text);
    // " x " stays whole, since only text made up entirely of whitespace is dropped. The two blanks
    // in c are such text, so c is written as an empty element.
    EXPECT_EQ(dropped->xml(), "<a><b> x </b><c/></a>");
    EXPECT_EQ(dropped->documentElement().childNodes().length(), 2);
    auto kept = Parse(text, true);
    // With whitespace kept, the text comes back exactly as it went in.
    EXPECT_EQ(kept->xml(), text);
    // Five children: b and c, and the three runs of whitespace before, between and after them.
    EXPECT_EQ(kept->documentElement().childNodes().length(), 5);
    // CDATA is never whitespace to drop.
    EXPECT_EQ(Parse("<a><![CDATA[ ]]></a>")->documentElement().firstChild().nodeType(), NODE_CDATA_SECTION);
}

TEST(LoadTest, ReloadKeepsOldHandlesValid) {
    auto d = Parse("<a><b/></a>");
    // b is a handle into the first tree, which the document gives up on the next load.
    Node b = d->documentElement().firstChild();
    ASSERT_TRUE(d->loadXML("<z/>"));
    EXPECT_EQ(b.nodeName(), "b");  // the old tree lives while a handle holds it
    EXPECT_EQ(d->documentElement().nodeName(), "z");
}

TEST(LoadTest, ReloadThroughANodeKeepsTheHandlesOfTheOldTree) {
    // Only Node handles hold the document: a reload through one of them must not free the
    // records the others point at.
    Node b, c;
    NodeList kids;
    {
        // d goes out of scope at the end of this block, so from there on the handles alone keep
        // the document alive.
        auto d = Parse("<a><b x='1'/><c/></a>");
        b = d->documentElement().firstChild();
        c = b.nextSibling();
        kids = d->documentElement().childNodes();
    }
    ASSERT_TRUE(b.document()->loadXML("<z><y/></z>"));
    EXPECT_EQ(b.nodeName(), "b");
    EXPECT_EQ(b.getAttribute("x"), "1");
    EXPECT_EQ(c.nodeName(), "c");
    // The list belongs to b's old parent, so it still has b and c.
    EXPECT_EQ(kids.length(), 2);
    // Old nodes keep their tree but share the document: their ownerDocument shows the newly loaded
    // z.
    EXPECT_EQ(b.ownerDocument()->documentElement().nodeName(), "z");
    // With no handle left into the old tree, a reload may free it.
    b = Node();
    c = Node();
    kids = NodeList();
    // Once this statement ends, z alone holds the document, and the load through z must not free
    // the node it points at.
    Node z = Parse("<q/>")->documentElement();
    ASSERT_TRUE(z.document()->loadXML("<w/>"));
    EXPECT_EQ(z.nodeName(), "q");
}

struct EncodedInput {
    const char* name;
    // A std::string because UTF-16 bytes contain zeros, where a C string would end.
    std::string bytes;
    const char* expectedText;
};

void PrintTo(const EncodedInput& c, std::ostream* os) { *os << c.name; }

class EncodingTest : public ::testing::TestWithParam<EncodedInput> {};

TEST_P(EncodingTest, ReadsAsUtf8) {
    TempDir dir;
    auto d = Document::Create();
    // Read from a file because loadXML ignores the declared encoding, which is what these cases
    // are about.
    ASSERT_TRUE(d->load(dir.Write("e.xml", GetParam().bytes))) << d->parseError().reason;
    EXPECT_EQ(d->documentElement().text(), GetParam().expectedText);
}

// Low byte first: U+00E9 becomes E9 00. Without the BOM the reader has only the byte pattern of
// "<?" to go by.
std::string Utf16Le(const std::u16string& s, bool bom) {
    std::string out = bom ? "\xFF\xFE" : "";
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}
// High byte first: U+20AC becomes 20 AC. The BOM is part of each result.
std::string Utf16Be(const std::u16string& s) {
    std::string out = "\xFE\xFF";
    for (char16_t c : s) {
        out.push_back(static_cast<char>(c >> 8));
        out.push_back(static_cast<char>(c & 0xFF));
    }
    return out;
}

// The bytes are chosen to tell the charsets apart. 0x80 and 0x93 are the euro sign and a quotation
// mark in windows-1252 but control characters in ISO-8859-1; 0xA3 is U+0141 in ISO-8859-2 but the
// pound sign in ISO-8859-1. A reader that fell back to Latin-1 would fail these cases.
INSTANTIATE_TEST_SUITE_P(
    Encodings, EncodingTest,
    ::testing::Values(
        EncodedInput{"Utf8", "<a>\xE2\x82\xAC</a>", "\xE2\x82\xAC"},
        EncodedInput{"Utf8Bom", "\xEF\xBB\xBF<a>\xC3\xA9</a>", "\xC3\xA9"},
        EncodedInput{"Utf16LeBom", Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u20AC\u00E9</a>", true), "\xE2\x82\xAC\xC3\xA9"},
        EncodedInput{"Utf16BeBom", Utf16Be(u"<a>\u20AC</a>"), "\xE2\x82\xAC"},
        EncodedInput{"Utf16LeNoBom", Utf16Le(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\u00E9</a>", false), "\xC3\xA9"},
        EncodedInput{"Latin1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>", "\xC3\xA9"},
        EncodedInput{"Ascii", "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><a>x</a>", "x"},
        EncodedInput{"Windows1252Euro", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80\x93</a>", "\xE2\x82\xAC\xE2\x80\x9C"},
        EncodedInput{"Windows1251", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><a>\xC0</a>", "\xD0\x90"},
        EncodedInput{"Iso8859_2", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><a>\xA3</a>", "\xC5\x81"},
        // A processing instruction whose target starts with "xml" is no declaration.
        EncodedInput{"PiTargetStartingWithXml", "<?xml-stylesheet encoding=\"utf-16le\"?><a>\xC3\xA9</a>", "\xC3\xA9"},
        EncodedInput{"PiTargetXmlAfterBom", "\xEF\xBB\xBF<?xmlfoo encoding='ISO-8859-5'?><a>\xC3\xA9</a>", "\xC3\xA9"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoadTest, UnknownEncodingIsAClearError) {
    for (const char* enc : {"no-such-charset"}) {
        auto d = Document::Create();
        EXPECT_FALSE(d->loadXML(std::string()));  // reset
        TempDir dir;
        // The name is unknown to iconv as well, so SniffEncoding leaves the bytes to expat, and
        // the error has to name the encoding.
        std::string path = dir.Write("e.xml", std::string("<?xml version=\"1.0\" encoding=\"") + enc + "\"?><a/>");
        EXPECT_FALSE(d->load(path)) << enc;
        EXPECT_NE(d->parseError().reason.find(enc), std::string::npos) << d->parseError().reason;
    }
}

TEST(LoadTest, BytesNotInAConvertedEncodingNameTheirLine) {
    TempDir dir;
    auto d = Document::Create();
    // 0x82 0xA0 is a Shift_JIS character; 0x85 0x20 is no character.
    EXPECT_TRUE(d->load(dir.Write("ok.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a>\x82\xA0</a>")))
        << d->parseError().reason;
    EXPECT_EQ(d->documentElement().text(), "\xE3\x81\x82");
    EXPECT_FALSE(d->load(dir.Write("bad.xml", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<a>\n\x85 </a>")));
    EXPECT_EQ(d->parseError().line, 3);
    EXPECT_NE(d->parseError().reason.find("Shift_JIS"), std::string::npos) << d->parseError().reason;
    // The fault is found while converting, and the document still has to end up empty.
    EXPECT_FALSE(d->documentElement());
}

TEST(LoadTest, LoadXmlIgnoresTheDeclaredEncoding) {
    // The text is UTF-8 already, whatever it declares. Obeying "UTF-16" would pair up its bytes
    // and ruin it.
    auto d = Parse("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a>\xC3\xA9</a>");
    EXPECT_EQ(d->documentElement().text(), "\xC3\xA9");
}

TEST(LoadTest, ErrorLineTextOfAUtf16FileIsUtf8) {
    TempDir dir;
    auto d = Document::Create();
    EXPECT_FALSE(d->load(dir.Write("e.xml", Utf16Le(u"<a>\n\u00E9<b></a>", true))));
    EXPECT_EQ(d->parseError().line, 2);
    // The quoted line is converted: two bytes of UTF-16 for U+00E9 become C3 A9.
    EXPECT_EQ(d->parseError().srcText, "\xC3\xA9<b></a>");
}

// Seven bytes for each level: Nested(2) is "<a><a></a></a>".
std::string Nested(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<a>";
    for (int i = 0; i < depth; ++i) s += "</a>";
    return s;
}

TEST(LoadTest, DepthLimitTurnsDeepInputIntoAParseError) {
    auto d = Document::Create();
    EXPECT_EQ(d->maxElementDepth(), 10000);
    // The limit itself is still allowed; one level more is not.
    EXPECT_TRUE(d->loadXML(Nested(10000)));
    EXPECT_FALSE(d->loadXML(Nested(10001)));
    EXPECT_EQ(d->parseError().errorCode, kErrorTooDeep);
    EXPECT_NE(d->parseError().reason.find("10000"), std::string::npos);
    // 10000 tags of three characters fill columns 1 to 30000, so the tag that goes too deep starts
    // at 30001.
    EXPECT_EQ(d->parseError().linepos, 30001);
    // A changed limit applies from the next load.
    d->setMaxElementDepth(3);
    EXPECT_TRUE(d->loadXML(Nested(3)));
    EXPECT_FALSE(d->loadXML(Nested(4)));
    // A deep tree that was accepted can still be written and copied.
    d->setMaxElementDepth(10000);
    ASSERT_TRUE(d->loadXML(Nested(10000)));
    // The innermost element is empty and written "<a/>": 9999 levels of seven bytes and one of
    // four make 69997.
    EXPECT_EQ(d->xml().size(), 69997u);
    EXPECT_EQ(d->documentElement().cloneNode(true).xml().size(), 69997u);
}

// Expat's amplification limit stops the expansion early: the reason says so.
TEST(LoadTest, BillionLaughsIsStoppedByTheAmplificationLimit) {
    // Each entity holds the one before it ten times over, so lol9 stands for 10^9 copies of "lol",
    // about three billion bytes from a text of less than a thousand.
    std::string dtd = "<!DOCTYPE lolz [<!ENTITY lol \"lol\">";
    dtd += "<!ENTITY lol1 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">";
    for (int i = 2; i <= 9; ++i) {
        std::string prev = "&lol" + std::to_string(i - 1) + ";";
        std::string body;
        for (int k = 0; k < 10; ++k) body += prev;
        dtd += "<!ENTITY lol" + std::to_string(i) + " \"" + body + "\">";
    }
    dtd += "]><lolz>&lol9;</lolz>";
    auto d = Document::Create();
    // With validation off, the failure has to come from the parse itself.
    d->setValidateOnParse(false);
    EXPECT_FALSE(d->loadXML(dtd));
    EXPECT_NE(d->parseError().errorCode, 0);
    EXPECT_NE(d->parseError().reason.find("amplification"), std::string::npos) << d->parseError().reason;
}

TEST(LoadTest, ExternalEntitiesAreNeverRead) {
    TempDir dir;
    // The file really exists beside the document, so a reader that followed the SYSTEM name would
    // find it.
    dir.Write("secret.txt", "SECRET");
    std::string path = dir.Write("x.xml", "<!DOCTYPE a [<!ENTITY e SYSTEM \"secret.txt\">]><a>&e;</a>");
    auto d = Document::Create();
    d->setValidateOnParse(false);
    // Loading may succeed or fail; what counts is that the file's text does not get into the tree.
    if (d->load(path)) {
        EXPECT_EQ(d->documentElement().text().find("SECRET"), std::string::npos);
    }
}

TEST(LoadTest, InternalEntitiesExpand) {
    auto d = Document::Create();
    d->setValidateOnParse(false);
    // "&amp;" inside the entity's value is resolved when &e; is expanded, giving "x&y", and the
    // character reference becomes the three UTF-8 bytes of U+20AC.
    ASSERT_TRUE(d->loadXML("<!DOCTYPE a [<!ENTITY e \"x&amp;y\">]><a>&e;&#x20AC;</a>"));
    EXPECT_EQ(d->documentElement().text(), "x&y\xE2\x82\xAC");
}

}  // namespace
}  // namespace bv::xml
