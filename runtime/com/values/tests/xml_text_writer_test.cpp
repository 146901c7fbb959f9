// XmlTextWriter through Dispatch by name (as generated code calls it) and directly; every
// golden is loaded back through the DOM to show that it reads as it was meant.
#include "runtime/com/values/xml_text_writer.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/testing/error_of.h"
#include "platform/xml/dom.h"
#include "runtime/com/com_config.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;

// The writer as a script sees it: every call goes through Dispatch by member name.
struct Script {
    // w and v hold the same writer. w serves the calls a test makes directly, such as Depth; v is
    // the target for Dispatch. w must stay declared first, since v is initialised from it.
    XmlTextWriter::Ptr w = XmlTextWriter::Create();
    Variant v{bv::com::Ptr<bv::com::Object>(w)};

    // Sets the line break explicitly because a new writer's is empty until EOL is first assigned.
    // With Format off the expected texts have no indentation.
    Script(bool format = false) {
        bv::com::LetProperty(v, "Format", format);
        bv::com::LetProperty(v, "EOL", int32_t{EOLType_LF});
    }
    void Call(std::string_view name, std::vector<Variant> args = {}) { bv::com::CallMethod(v, name, args); }
    void Start(const std::string& n, const std::string& ns = "") { Call("WriteStartElement", {n, ns}); }
    void End() { Call("WriteEndElement"); }
    void Text(const std::string& t) { Call("WriteString", {t}); }
    // An empty ns means that n stands as given and may bring its own prefix, as in "xml:lang".
    // With a namespace the writer chooses the prefix.
    void Attr(const std::string& n, const std::string& ns, const std::string& val) {
        Call("WriteAttributeNsString", {n, ns, val});
    }
    // May be read while elements are still open; the refusal tests compare such partial texts
    // before and after a call.
    std::string Xml() { return bv::com::GetProperty(v, "Xml", {}).strVal(); }
};

// Parses text and fails the test with the parser's reason if it is not well formed, so some tests
// call it for that check alone. White space is kept, and must be set so before loading: positions
// in childNodes count the line breaks and tabs between elements.
bv::com::Ptr<bv::xml::Document> Load(const std::string& text) {
    auto doc = bv::xml::Document::Create();
    doc->setPreserveWhiteSpace(true);
    EXPECT_TRUE(doc->loadXML(text)) << doc->parseError().reason << "\n" << text;
    return doc;
}

TEST(XmlTextWriter, GeneratedPrefixIsReusedByChildAndCarriedByEndTags) {
    Script s;
    s.Start("a", "urn:x");
    s.Start("b", "urn:x");
    s.Text("t");
    s.End();
    s.End();
    // The first new namespace takes the prefix AA and is declared on a. b finds that binding in
    // scope and does not declare it again.
    EXPECT_EQ(s.Xml(), "<AA:a xmlns:AA=\"urn:x\"><AA:b>t</AA:b></AA:a>");
    auto doc = Load(s.Xml());
    auto b = doc->documentElement().firstChild();
    EXPECT_EQ(b.namespaceURI(), "urn:x");
    EXPECT_EQ(b.baseName(), "b");
}

// The second letter is n modulo 26 and the first is (n + 13) / 26, so the first letter changes in
// the middle of the alphabet: 12 gives AM, 13 gives BN. Counter 39 would give CN by this rule but
// is expected as BN, the same as 13, so the sequence alone does not make prefixes distinct. Three
// letters start at 664 and count plainly from AAA; 17576 (26 cubed) later come four.
TEST(XmlTextWriter, PrefixSequence) {
    const struct {
        uint64_t n;
        const char* prefix;
    } cases[] = {{0, "AA"},   {12, "AM"},  {13, "BN"},  {25, "BZ"},  {26, "BA"},   {38, "BM"},
                 {39, "BN"},  {40, "CO"},  {52, "CA"},  {64, "CM"},  {65, "DN"},   {650, "ZA"},
                 {662, "ZM"}, {663, "ZN"}, {664, "AAA"}, {665, "AAB"}, {664 + 26, "ABA"},
                 {664 + 17575, "ZZZ"}, {664 + 17576, "AAAA"}};
    for (const auto& c : cases) EXPECT_EQ(XmlTextWriter::PrefixFromNumber(c.n), c.prefix) << c.n;
    // Goes through the whole two-letter range, 0 to 663, to show that none leaves A to Z. The last
    // one matters: (663 + 13) / 26 is 26, one past Z, and the table expects ZN there.
    for (uint64_t n = 0; n < 664; ++n) {
        const std::string p = XmlTextWriter::PrefixFromNumber(n);
        ASSERT_EQ(p.size(), 2u);
        EXPECT_NE(p, "CN");
        EXPECT_TRUE(p[0] >= 'A' && p[0] <= 'Z' && p[1] >= 'A' && p[1] <= 'Z') << n;
    }
}

TEST(XmlTextWriter, FourteenthNamespaceGetsBNAndTwentySeventhBA) {
    Script s;
    const int kLevels = 30;
    // Each level brings a namespace of its own, so level i takes counter i - 1: urn:n14 gets
    // counter 13, BN, and urn:n27 gets counter 26, BA.
    for (int i = 1; i <= kLevels; ++i) s.Start("e", "urn:n" + std::to_string(i));
    for (int i = 0; i < kLevels; ++i) s.End();
    const std::string xml = s.Xml();
    EXPECT_NE(xml.find("<BN:e xmlns:BN=\"urn:n14\">"), std::string::npos);
    EXPECT_NE(xml.find("<BA:e xmlns:BA=\"urn:n27\">"), std::string::npos);
    EXPECT_EQ(xml.find("CN:"), std::string::npos);
    auto doc = Load(xml);
    auto e = doc->documentElement();
    // Walks down one level per step. The assertion stops the test if the chain of first children
    // ends too early.
    for (int i = 1; i <= kLevels; ++i, e = e.firstChild()) {
        ASSERT_TRUE(e);
        EXPECT_EQ(e.namespaceURI(), "urn:n" + std::to_string(i));
    }
}

TEST(XmlTextWriter, DefaultNamespaceOnRootAndAttributeStringGetsAA) {
    Script s;
    bv::com::LetProperty(s.v, "defaultNamespace", std::string("urn:d"));
    s.Start("r", "urn:d");
    s.Call("WriteAttributeString", {std::string("at"), std::string("v")});
    s.End();
    // The element can use the default declaration, but an attribute without a prefix is in no
    // namespace whatever the default is. WriteAttributeString puts the attribute in the default
    // namespace, so the same URI is declared a second time with a prefix.
    EXPECT_EQ(s.Xml(), "<r xmlns=\"urn:d\" xmlns:AA=\"urn:d\" AA:at=\"v\"/>");
    auto root = Load(s.Xml())->documentElement();
    EXPECT_EQ(root.namespaceURI(), "urn:d");
    EXPECT_EQ(root.attributes().getQualifiedItem("at", "urn:d").text(), "v");
    EXPECT_EQ(bv::com::GetProperty(s.v, "defaultNamespace", {}).strVal(), "urn:d");
}

TEST(XmlTextWriter, NoNamespaceElementUnderDefaultNamespaceUndeclaresIt) {
    Script s;
    bv::com::LetProperty(s.v, "defaultNamespace", std::string("urn:d"));
    s.Start("r", "urn:d");
    s.Start("c", "");
    s.Start("g", "");
    s.End();
    s.Start("h", "urn:d");  // the default no longer applies inside c: prefixed
    s.End();
    s.End();
    s.End();
    // c needs xmlns="" to leave the default, and g inherits that without repeating it.
    EXPECT_EQ(s.Xml(), "<r xmlns=\"urn:d\"><c xmlns=\"\"><g/><AA:h xmlns:AA=\"urn:d\"/></c></r>");
    auto c = Load(s.Xml())->documentElement().firstChild();
    EXPECT_EQ(c.namespaceURI(), "");
    EXPECT_EQ(c.firstChild().namespaceURI(), "");
    EXPECT_EQ(c.lastChild().namespaceURI(), "urn:d");

    // A root outside every namespace does not carry the default declaration.
    Script t;
    bv::com::LetProperty(t.v, "defaultNamespace", std::string("urn:d"));
    t.Start("r", "");
    t.Start("c", "urn:d");
    t.End();
    t.End();
    EXPECT_EQ(t.Xml(), "<r><AA:c xmlns:AA=\"urn:d\"/></r>");
    auto r = Load(t.Xml())->documentElement();
    EXPECT_EQ(r.namespaceURI(), "");
    EXPECT_EQ(r.firstChild().namespaceURI(), "urn:d");
}

TEST(XmlTextWriter, EmptyTextKeepsTheEmptyElementForm) {
    Script s;
    s.Start("a");
    // Empty text must leave the start tag open; if it wrote the ">", End could no longer produce
    // the short form.
    s.Text("");
    s.End();
    EXPECT_EQ(s.Xml(), "<a/>");
    Script none;
    none.Text("");  // nothing to write, so no element is needed
    EXPECT_EQ(none.Xml(), "");
}

TEST(XmlTextWriter, EscapesReadBack) {
    Script s;
    bv::com::LetProperty(s.v, "EOL", int32_t{EOLType_CRLF});
    s.Start("r", "urn:a&b\"c");
    // In an attribute, tab, line feed and carriage return are written as character references,
    // because a parser turns the literal characters into spaces. The apostrophe can stay, as the
    // value stands in double quotes.
    s.Attr("v", "", "t\tl\nc\r<&>\"'");
    // In text a line feed becomes the writer's line break and a carriage return becomes &#13;. So
    // "\r\n" is written as "&#13;\r\n"; the parser reduces the literal CRLF to a line feed, and
    // the original two characters come back.
    s.Text("a<b&c\"d>e'f\r\ng\nh");
    // A comment is written unescaped, since references have no meaning inside one. The line break
    // after it comes even with Format off.
    s.Call("WriteComment", {std::string("a & b <c>")});
    s.End();
    EXPECT_EQ(s.Xml(),
              "<AA:r xmlns:AA=\"urn:a&amp;b&quot;c\" v=\"t&#9;l&#10;c&#13;&lt;&amp;&gt;&quot;'\">"
              "a&lt;b&amp;c&quot;d&gt;e'f&#13;\r\ng\r\nh<!--a & b <c>-->\r\n</AA:r>");
    auto root = Load(s.Xml())->documentElement();
    EXPECT_EQ(root.namespaceURI(), "urn:a&b\"c");
    EXPECT_EQ(*root.getAttribute("v"), "t\tl\nc\r<&>\"'");
    EXPECT_EQ(root.firstChild().text(), "a<b&c\"d>e'f\r\ng\nh");
    // Item 0 is the text before the comment, so the comment is item 1.
    EXPECT_EQ(root.childNodes().item(1).nodeValue(), "a & b <c>");
}

TEST(XmlTextWriter, IndentedOutput) {
    Script s(true);
    s.Start("r");
    s.Start("c");
    s.Text("T");
    s.End();
    s.Start("e");
    s.End();
    s.End();
    // An element holding just text stays on one line, so indentation adds nothing to its value;
    // white space goes between elements.
    EXPECT_EQ(s.Xml(), "<r>\n\t<c>T</c>\n\t<e/>\n</r>\n");
    auto root = Load(s.Xml())->documentElement();
    // Item 0 is the "\n\t" before c, because Load keeps white space.
    EXPECT_EQ(root.childNodes().item(1).text(), "T");
}

TEST(XmlTextWriter, EolOtherValueReadsBackAndKeepsTheLineBreak) {
    Script s;
    bv::com::LetProperty(s.v, "EOL", int32_t{EOLType_CRLF});
    // 5 stands for a number that selects no line break. It is stored and read back, while the CRLF
    // chosen just before remains in use, so the order of these two assignments is the point.
    bv::com::LetProperty(s.v, "EOL", int32_t{5});
    EXPECT_EQ(bv::com::GetProperty(s.v, "EOL", {}).intVal(), 5);
    s.Call("WriteEOL");
    EXPECT_EQ(s.Xml(), "\r\n");
    // Before the first assignment the line break is empty.
    auto w = XmlTextWriter::Create();
    // EOL already reports LF here although no line break text has been set, so the property's
    // value does not tell what WriteEOL will write.
    EXPECT_EQ(w->EOL(), EOLType_LF);
    w->WriteEOL();
    EXPECT_EQ(w->Xml(), "");
}

TEST(XmlTextWriter, StartDocumentDiscardsWhatCameBefore) {
    const struct {
        int32_t encoding;
        const char* declaration;
    } cases[] = {{XmlEncoding_UTF8, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"},
                 {XmlEncoding_UTF16, "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"},
                 {XmlEncoding_NONE, "<?xml version=\"1.0\"?>\n"},
                 {XmlEncoding_UNICODE, "<?xml version=\"1.0\"?>\n"}};
    for (const auto& c : cases) {
        Script s;
        s.Call("WriteRaw", {std::string("junk")});
        s.Call("WriteStartDocument", {c.encoding});
        // The exact match shows that "junk" is gone. The last two encodings leave the encoding
        // attribute out and still write the declaration.
        EXPECT_EQ(s.Xml(), c.declaration);
    }
    Script s;
    s.Call("WriteStartDocument", {int32_t{XmlEncoding_UTF8}});
    s.Call("WriteHeaderDirective", {std::string("<?pi data?>")});
    s.Start("r");
    s.End();
    // With the root closed this succeeds and adds nothing: the text ends at "<r/>". With an
    // element open it raises error 101, as OrderingErrors shows.
    s.Call("WriteEndDocument");
    EXPECT_EQ(s.Xml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?pi data?>\n<r/>");
    Load(s.Xml());
}

// Three error numbers stand for three kinds of wrong order: 101 for a document step while an
// element is open, 102 for an attribute or declaration after the start tag has closed, 91 for a
// call that needs an open element when there is none.
TEST(XmlTextWriter, OrderingErrors) {
    Script s;
    s.Start("r");
    auto e = ErrorOf([&] { s.Call("WriteHeaderDirective", {std::string("<?pi?>")}); });
    EXPECT_EQ(e.number(), 101);
    EXPECT_EQ(e.source(), "XmlTextWriter");
    EXPECT_EQ(e.description(), "Headed directives must appear before an Element has been added.");
    e = ErrorOf([&] { s.Call("WriteEndDocument"); });
    EXPECT_EQ(e.number(), 101);
    EXPECT_EQ(e.description(), "An Element has not been closed.");

    // Text closes the start tag of r, while r itself stays open. That makes the following calls a
    // 102 and not a 91.
    s.Text("x");
    for (const char* member : {"WriteAttributeString", "WriteAttributeNsString", "WriteAttributeType"}) {
        std::vector<Variant> args{std::string("urn:t"), std::string("a")};
        // WriteAttributeNsString takes a third argument, the value; the other two members take
        // two.
        if (std::string(member) == "WriteAttributeNsString") args.push_back(std::string("v"));
        e = ErrorOf([&] { s.Call(member, args); });
        EXPECT_EQ(e.number(), 102) << member;
        EXPECT_EQ(e.description(), "Attributes must be added before elements");
    }
    EXPECT_EQ(ErrorOf([&] { s.Call("AddNamespace", {std::string("p"), std::string("urn:p")}); }).number(), 102);
    s.Start("c");
    s.End();
    // Ending c returns to r, whose start tag was closed long before, so attributes stay refused.
    EXPECT_EQ(ErrorOf([&] { s.Attr("a", "", "v"); }).number(), 102);  // after a child
    s.End();
    s.Call("WriteHeaderDirective", {std::string("<?pi?>")});  // accepted again after the root
    EXPECT_EQ(s.Xml(), "<r>x<c/></r><?pi?>\n");

    Script none;
    // Here the writer has no element at all, so each of these calls gives 91. Text is not empty on
    // purpose: empty text succeeds without an element.
    for (auto call : std::vector<std::function<void()>>{
             [&] { none.Text("t"); }, [&] { none.End(); }, [&] { none.Attr("a", "", "v"); },
             [&] { none.Call("WriteAttributeString", {std::string("a"), std::string("v")}); },
             [&] { none.Call("WriteAttributeType", {std::string(""), std::string("T")}); }}) {
        e = ErrorOf(call);
        EXPECT_EQ(e.number(), 91);
        EXPECT_EQ(e.source(), "XmlTextWriter");
    }
}

// Each case makes one bad call and expects error 5, a description that names the offending part,
// and an unchanged text. Duplicates are judged by namespace and local name, not by spelling: with
// p bound to urn:1, "p:a" repeats an attribute "a" written in urn:1.
TEST(XmlTextWriter, RefusalsNameTheCulpritAndWriteNothing) {
    const struct {
        const char* what;
        std::function<void(Script&)> call;
        // A part of the description and not the whole, so a case can name just the character, name
        // or URI at fault.
        const char* culprit;
        // Used where the refusal depends on an earlier call, such as the first of two equal
        // attributes. Most cases leave it out, and an empty function tests as false in the loop.
        std::function<void(Script&)> before = nullptr;  // calls that succeed first
    } cases[] = {
        {"control character in text", [](Script& s) { s.Text("a\x01z"); }, "U+0001"},
        {"malformed UTF-8 in text", [](Script& s) { s.Text("a\xFFz"); }, "not UTF-8"},
        {"U+FFFE in an attribute", [](Script& s) { s.Attr("a", "", "x\xEF\xBF\xBE"); }, "U+FFFE"},
        {"vertical tab in a namespace", [](Script& s) { s.Start("e", "urn:\x0B"); }, "U+000B"},
        {"element name with a digit first", [](Script& s) { s.Start("1a"); }, "[1a] is not an XML name"},
        {"element name with two colons", [](Script& s) { s.Start("p:a:b"); }, "[p:a:b] is not an XML name"},
        {"element name with a colon first", [](Script& s) { s.Start(":a"); }, "[:a] is not an XML name"},
        {"prefixed element name in a namespace", [](Script& s) { s.Start("p:a", "urn:1"); },
         "[p:a] is not an XML name"},
        {"attribute prefix not bound", [](Script& s) { s.Attr("q:a", "", "v"); },
         "The prefix [q] of the attribute [q:a] is not bound to a namespace"},
        {"attribute written twice", [](Script& s) { s.Attr("a", "", "2"); },
         "The attribute [a] is written twice on the element [r]", [](Script& s) { s.Attr("a", "", "1"); }},
        {"attribute in a namespace written twice", [](Script& s) { s.Attr("a", "urn:1", "2"); },
         "The attribute [a] of the namespace [urn:1] is written twice on the element [r]",
         [](Script& s) { s.Attr("a", "urn:1", "1"); }},
        {"the same attribute by prefix and by namespace", [](Script& s) { s.Attr("p:a", "", "2"); },
         "The attribute [p:a] is written twice on the element [r]", [](Script& s) { s.Attr("a", "urn:1", "1"); }},
        {"xml:lang twice", [](Script& s) { s.Attr("lang", "http://www.w3.org/XML/1998/namespace", "de"); },
         "The attribute [lang] of the namespace [http://www.w3.org/XML/1998/namespace] is written twice",
         [](Script& s) { s.Attr("xml:lang", "", "en"); }},
        {"a declaration twice", [](Script& s) { s.Attr("xmlns:q", "", "urn:q"); },
         "The namespace declaration [xmlns:q] is written twice on the element [r]",
         [](Script& s) { s.Attr("xmlns:q", "", "urn:q"); }},
        {"a declaration of the root's own prefix", [](Script& s) { s.Attr("xmlns:p", "", "urn:1"); },
         "The namespace declaration [xmlns:p] is written twice on the element [r]"},
        {"a declaration of a generated prefix", [](Script& s) { s.Attr("xmlns:AA", "", "urn:h"); },
         "The namespace declaration [xmlns:AA] is written twice on the element [r]",
         [](Script& s) { s.Attr("a", "urn:g", "1"); }},
        {"empty element name", [](Script& s) { s.Start(""); }, "[] is not an XML name"},
        {"attribute name with a space", [](Script& s) { s.Attr("a b", "", "v"); }, "[a b] is not an XML name"},
        {"attribute named xmlns", [](Script& s) { s.Attr("xmlns", "", "urn:x"); }, "[xmlns]"},
        {"type name", [](Script& s) { s.Call("WriteAttributeType", {std::string("urn:t"), std::string("a:b")}); },
         "[a:b] is not an XML name"},
        {"double hyphen in a comment", [](Script& s) { s.Call("WriteComment", {std::string("a--b")}); }, "[a--b]"},
        {"final hyphen in a comment", [](Script& s) { s.Call("WriteComment", {std::string("a-")}); }, "[a-]"},
        {"prefix bound to another URI",
         [](Script& s) { s.Call("AddNamespace", {std::string("p"), std::string("urn:2")}); },
         "[p] is already bound to [urn:1]"},
        {"prefix xmlns", [](Script& s) { s.Call("AddNamespace", {std::string("xmlns"), std::string("urn:x")}); },
         "[xmlns]"},
        {"prefix xml for another URI",
         [](Script& s) { s.Call("AddNamespace", {std::string("xml"), std::string("urn:x")}); }, "[urn:x]"},
        {"the xmlns namespace", [](Script& s) { s.Attr("a", "http://www.w3.org/2000/xmlns/", "v"); },
         "[http://www.w3.org/2000/xmlns/]"},
    };
    for (const auto& c : cases) {
        Script s;
        // Registered before the first element, so r's start tag declares p. The cases with p rely
        // on this: "p:a" resolves to urn:1, and a further xmlns:p on r is a repeat.
        s.w->AddNamespace("p", "urn:1");
        s.Start("r");
        if (c.before) c.before(s);
        // Taken after the preparing call, so that what it wrote is not mistaken for output of the
        // refused one.
        const std::string before = s.Xml();
        auto e = ErrorOf([&] { c.call(s); });
        EXPECT_EQ(e.number(), 5) << c.what;
        EXPECT_EQ(e.source(), "XmlTextWriter") << c.what;
        EXPECT_NE(e.description().find(c.culprit), std::string::npos) << c.what << ": " << e.description();
        EXPECT_EQ(s.Xml(), before) << c.what;
        // The writer goes on as if the call had not been made.
        s.Attr("ok", "urn:ok", "v");
        s.End();
        // Reading the finished document shows that the refused call left no half-written state
        // that would spoil later output.
        Load(s.Xml());
    }
}

// urn:A and urn:a differ by case alone and must be two namespaces, each with its own prefix. A
// second prefix for a URI already registered raises 457, and the expected text shows no trace of
// it.
TEST(XmlTextWriter, NamespaceKeysCompareExactly) {
    Script s;
    s.Call("AddNamespace", {std::string("p"), std::string("urn:A")});
    s.Call("AddNamespace", {std::string("q"), std::string("urn:a")});
    EXPECT_EQ(ErrorOf([&] { s.Call("AddNamespace", {std::string("r"), std::string("urn:a")}); }).number(), 457);
    s.Start("e", "urn:a");
    s.Start("f", "urn:A");
    s.End();
    s.End();
    // Both prefixes were registered before the root, so both are declared there in order of
    // registration, including p, which the root itself does not use.
    EXPECT_EQ(s.Xml(), "<q:e xmlns:p=\"urn:A\" xmlns:q=\"urn:a\"><p:f/></q:e>");
    auto root = Load(s.Xml())->documentElement();
    EXPECT_EQ(root.namespaceURI(), "urn:a");
    EXPECT_EQ(root.firstChild().namespaceURI(), "urn:A");
}

TEST(XmlTextWriter, AddNamespaceOnAnOpenStartTagDeclaresThere) {
    Script s;
    s.Start("r");
    s.Call("AddNamespace", {std::string("p"), std::string("urn:p")});
    s.Start("c", "urn:p");
    s.End();
    s.End();
    // The declaration goes straight into the start tag that is still open, so the child can use p
    // without declaring it.
    EXPECT_EQ(s.Xml(), "<r xmlns:p=\"urn:p\"><p:c/></r>");
    EXPECT_EQ(Load(s.Xml())->documentElement().firstChild().namespaceURI(), "urn:p");
}

TEST(XmlTextWriter, RegisteredPrefixIsSkippedAndXmlNamespaceNeedsNoDeclaration) {
    Script s;
    s.Call("AddNamespace", {std::string("AA"), std::string("urn:mine")});
    s.Call("AddNamespace", {std::string("xml"), std::string("http://www.w3.org/XML/1998/namespace")});
    s.Start("r", "urn:x");
    s.Attr("lang", "http://www.w3.org/XML/1998/namespace", "en");
    s.End();
    // The caller has taken AA, so the generated prefix moves on to AB. The xml prefix is bound by
    // the XML standard itself, so registering it adds no declaration.
    EXPECT_EQ(s.Xml(), "<AB:r xmlns:AB=\"urn:x\" xmlns:AA=\"urn:mine\" xml:lang=\"en\"/>");
    Load(s.Xml());
}

TEST(XmlTextWriter, SchemaInstanceType) {
    Script s;
    s.Start("r");
    s.Call("WriteAttributeType", {std::string("urn:t"), std::string("T")});
    s.End();
    // The value "AA:T" is a qualified name, so its namespace must be declared even though no
    // element or attribute name uses AA. The two spaces before xmlns:AB belong to the exact
    // output; XML allows them.
    EXPECT_EQ(s.Xml(), "<r xmlns:AA=\"urn:t\"  xmlns:AB=\"http://www.w3.org/2001/XMLSchema-instance\" AB:type=\"AA:T\"/>");
    auto root = Load(s.Xml())->documentElement();
    EXPECT_EQ(root.attributes().getQualifiedItem("type", XmlTextWriter::kXsiNamespace).text(), "AA:T");

    Script d;
    bv::com::LetProperty(d.v, "defaultNamespace", std::string("urn:t"));
    d.Start("r", "urn:t");
    d.Call("WriteAttributeType", {std::string("urn:t"), std::string("T")});
    d.End();
    // A qualified name without a prefix in xsi:type takes the default namespace, so "T" is enough
    // here. The first generated prefix is then left for the schema instance namespace.
    EXPECT_EQ(d.Xml(), "<r xmlns=\"urn:t\" xmlns:AA=\"http://www.w3.org/2001/XMLSchema-instance\" AA:type=\"T\"/>");
    Load(d.Xml());
}

TEST(XmlTextWriter, PrefixesAroundTheOldLimitStayDistinct) {
    Script s;
    s.Start("r");
    // Enough to run past the 664 two-letter counters well into three letters. All attributes share
    // the name "a" and sit on one element, so each needs its own namespace and prefix.
    const int kAttributes = 3000;
    for (int i = 0; i < kAttributes; ++i) s.Attr("a", "urn:n" + std::to_string(i), std::to_string(i));
    s.End();
    const std::string xml = s.Xml();
    auto root = Load(xml)->documentElement();
    auto attributes = root.attributes();
    std::set<std::string> prefixes;
    int values = 0;
    for (long i = 0; i < attributes.length(); ++i) {
        auto a = attributes.item(i);
        // Declarations appear among the attributes too; they are passed over so that values counts
        // just the 3000 written ones.
        if (a.prefix() == "xmlns") continue;
        // "urn:n" is five characters, so for urn:n17 the rest is "17", the value written with it.
        // A prefix bound to the wrong URI would break this match.
        ASSERT_EQ(a.text(), a.namespaceURI().substr(5));
        for (char ch : a.prefix()) ASSERT_TRUE(ch >= 'A' && ch <= 'Z') << a.prefix();
        // PrefixFromNumber gives BN for both 13 and 39, so distinct prefixes here show that the
        // writer passes over one already in use.
        EXPECT_TRUE(prefixes.insert(a.prefix()).second) << a.prefix();
        ++values;
    }
    EXPECT_EQ(values, kAttributes);
    // Counter 663 (ZN) is the last of two letters and 664 (AAA) the first of three.
    EXPECT_NE(xml.find(" xmlns:ZN="), std::string::npos);
    EXPECT_NE(xml.find(" xmlns:AAA="), std::string::npos);
    EXPECT_EQ(xml.find("xmlns:XML"), std::string::npos);
}

TEST(XmlTextWriter, DepthBound) {
    Script s;
    for (int i = 1; i <= kMaxElementDepth; ++i) s.Start("e" + std::to_string(i));
    EXPECT_EQ(s.w->Depth(), kMaxElementDepth);
    const std::string before = s.Xml();
    // One level more than allowed. It must fail before anything is written or counted: the text
    // stays the same, and exactly 1000 End calls close the document afterwards.
    auto e = ErrorOf([&] { s.Start("e1001", "urn:x"); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.source(), "XmlTextWriter");
    EXPECT_EQ(e.description(), "Element [e1001] is nested deeper than 1000 levels");
    EXPECT_EQ(s.Xml(), before);
    // The deepest permitted element is still open and usable after the refusal.
    s.Text("leaf");
    for (int i = 0; i < kMaxElementDepth; ++i) s.End();
    auto leaf = Load(s.Xml())->documentElement();
    // Starts at e1 and takes 999 steps down, which ends at e1000.
    for (int i = 1; i < kMaxElementDepth; ++i) leaf = leaf.firstChild();
    EXPECT_EQ(leaf.nodeName(), "e1000");
    EXPECT_EQ(leaf.text(), "leaf");
}

TEST(XmlTextWriter, OutputReadsBackAfterDefaultChangesAndComments) {
    // A default namespace set on an open element is only nominal: nothing declares it, so
    // its children in that namespace are prefixed, and WriteAttributeString takes it.
    Script s;
    s.Start("r");
    bv::com::LetProperty(s.v, "defaultNamespace", std::string("urn:e"));
    // Reads back empty although it was just set: the property reports what is in effect at the
    // open element, and r carries no such declaration.
    EXPECT_EQ(bv::com::GetProperty(s.v, "defaultNamespace", {}).strVal(), "");
    s.Call("WriteAttributeString", {std::string("a"), std::string("1")});
    s.Start("c", "urn:e");
    s.End();
    // A comment closes an open start tag first.
    s.Start("d");
    s.Call("WriteComment", {std::string("note")});
    s.End();
    s.End();
    EXPECT_EQ(s.Xml(), "<r xmlns:AA=\"urn:e\" AA:a=\"1\"><AA:c/><d><!--note-->\n</d></r>");
    auto root = Load(s.Xml())->documentElement();
    EXPECT_EQ(root.firstChild().namespaceURI(), "urn:e");
    EXPECT_EQ(root.attributes().getQualifiedItem("a", "urn:e").text(), "1");
}

// Makes the same kind of document without Dispatch. The setters for format and line break are
// called here because Script's constructor, which does it elsewhere, is not involved.
TEST(XmlTextWriter, DirectCallsMatchDispatch) {
    auto w = XmlTextWriter::Create();
    w->SetFormat(false);
    w->SetEOL(EOLType_LF);
    w->WriteStartElement("a", "urn:x");
    w->WriteAttributeNsString("b", "urn:y", "1");
    w->WriteEndElement();
    EXPECT_EQ(w->Xml(), "<AA:a xmlns:AA=\"urn:x\" xmlns:AB=\"urn:y\" AB:b=\"1\"/>");
    // Depth counts open elements, so it is back to 0 once the root is closed.
    EXPECT_EQ(w->Depth(), 0);
}

TEST(XmlTextWriter, NamesWithoutANamespaceMayCarryABoundPrefix) {
    // As a DTD names things: xml:lang, a prefix declared by an attribute of the element itself
    // (before or after the name that uses it), one bound by an enclosing element.
    Script s;
    // x is bound nowhere yet. The start is accepted because a declaration may still follow while
    // the start tag is open, as it does two calls later.
    s.Start("x:r");
    s.Attr("xml:lang", "", "en");
    s.Attr("xmlns:x", "", "urn:x");
    // An attribute's prefix must be bound by the time the attribute is written, so this has to
    // come after xmlns:x.
    s.Attr("x:a", "", "1");
    s.Start("x:c");
    // Bound by the declaration on r, since c has none of its own at this point.
    s.Attr("x:b", "", "2");
    s.Attr("xmlns:x", "", "urn:x");  // declared again, as given
    s.End();
    s.End();
    EXPECT_EQ(s.Xml(), "<x:r xml:lang=\"en\" xmlns:x=\"urn:x\" x:a=\"1\"><x:c x:b=\"2\" xmlns:x=\"urn:x\"/></x:r>");
    auto doc = Load(s.Xml());
    auto root = doc->documentElement();
    EXPECT_EQ(root.nodeName(), "x:r");
    EXPECT_EQ(root.attributes().getQualifiedItem("a", "urn:x").text(), "1");
}

TEST(XmlTextWriter, AnUnboundElementPrefixIsRefusedWhenTheStartTagCloses) {
    // The four calls that close a start tag in different ways: ending the element, text, a child
    // and a comment. Each has to check the element's prefix, because until then a declaration
    // could still have arrived.
    for (const auto& close : std::vector<std::function<void(Script&)>>{
             [](Script& s) { s.End(); }, [](Script& s) { s.Text("t"); }, [](Script& s) { s.Start("c"); },
             [](Script& s) { s.Call("WriteComment", {std::string("c")}); }}) {
        Script s;
        // Succeeds although q is unbound. An attribute with an unbound prefix is refused at once;
        // for the element the check waits.
        s.Start("q:r");
        s.Attr("a", "", "1");
        const std::string before = s.Xml();
        auto e = ErrorOf([&] { close(s); });
        EXPECT_EQ(e.number(), 5);
        EXPECT_EQ(e.description(), "The prefix [q] of the element [q:r] is not bound to a namespace");
        // Not even the ">" of the start tag may have been written when the error is raised.
        EXPECT_EQ(s.Xml(), before);
    }
}

}  // namespace
}  // namespace BvXmlComLib5
