/*
 * Checks how CXmlDocument turns XML into a tree of elements and attributes, and how it reports
 * input it refuses. A test typically loads a short document from text, bytes or a temporary file,
 * then compares what the element getters return with UTF-8 literals. Loads that are expected to
 * fail run inside FailureOf, so the wording of the error is part of the tested behaviour. The last
 * test feeds the output of CXmlTextWriter back into the document, which ties the rules of both
 * classes on escapes, line ends, encodings and prefixes together.
 */
#include "bvxmllib5/xml_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bvxmllib5/binary_data.h"
#include "bvxmllib5/bv_zip.h"
#include "bvxmllib5/encoding.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {
namespace {

const char kXsi[] = "http://www.w3.org/2001/XMLSchema-instance";

// A document loaded from UTF-8 text, failing the test when the load fails.
struct Loaded {
    // The schema type has to be given here, before the load, because it decides whether prefixes
    // are resolved. A failed load is recorded without ending the test, so Root() can be null
    // afterwards; tests that go on to use the root guard it with ASSERT_NE where that matters.
    explicit Loaded(const std::string& xml, SchemaType type = SchemaType_XSD) : doc(type) {
        try {
            doc.LoadXml(xml.c_str());
        } catch (const CBvException& e) {
            ADD_FAILURE() << U8(e.GetFullMessage());
        }
    }
    // The element belongs to doc, so the pointer must not outlive this Loaded.
    const CXmlElement* Root() const { return doc.GetDocumentElement(); }
    CXmlDocument doc;
};

// Collects the direct child elements in document order, leaving out text and deeper levels, so
// that tests can index them. The element must not be null; one without child elements gives an
// empty vector.
std::vector<const CXmlElement*> Children(const CXmlElement* e) {
    std::vector<const CXmlElement*> out;
    for (const CXmlElement* c = e->GetFirstElement(); c != nullptr; c = c->GetNextSiblingElement()) out.push_back(c);
    return out;
}

// A file in the temporary folder, removed at the end of the test.
struct TempFile {
    // The process id keeps test processes running side by side apart, and the counter keeps the
    // files of one process apart, so two TempFiles with the same name argument get different
    // paths. Binary mode matters: the tests write UTF-16 and compressed bytes that must reach the
    // disk unchanged. The stream closes when the constructor ends, so the file is complete before
    // a test opens it.
    explicit TempFile(const std::string& bytes, const std::string& name = "doc.xml")
        : path(std::filesystem::temp_directory_path() /
               ("bvxml_doc_" + std::to_string(getpid()) + "_" + std::to_string(++counter) + "_" + name)) {
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // The file lives as long as this object, so a document must be loaded before the object goes
    // out of scope. Use it in place: a copy would remove the same path a second time.
    ~TempFile() { std::filesystem::remove(path); }
    BvString Path() const { return T(path.string()); }
    std::filesystem::path path;
    static inline int counter = 0;
};

// The length is passed on explicitly because UTF-16 output contains zero bytes, at which a C
// string would end.
std::string Bytes(const CBinaryData& data) {
    return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetLength());
}

// Compress takes the buffer and the length by address and changes both, so the result is read
// through the same two variables after the call. The buffer comes from new[] and whatever the
// pointer holds afterwards is released with delete[], so the two forms must stay matched.
std::string Compressed(const std::string& bytes, CompressionType type) {
    auto* buffer = new std::uint8_t[bytes.size()];
    std::memcpy(buffer, bytes.data(), bytes.size());
    std::uint32_t length = static_cast<std::uint32_t>(bytes.size());
    CBvZip::Compress(&buffer, &length, type);
    std::string out(reinterpret_cast<const char*>(buffer), length);
    delete[] buffer;
    return out;
}

// Hands over bytes with their count, so zero bytes inside UTF-16 or compressed input do not end
// it, unlike LoadXml, which gets a terminated string.
void LoadBytes(CXmlDocument& doc, const std::string& bytes) {
    doc.LoadXmlStream(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// --- the tree ------------------------------------------------------------------------

TEST(ReadingTree, TextIsConcatenatedKeepingReferencedCarriageReturns) {
    struct Case {
        const char* xml;
        const char* rootText;
    };
    // Text is that of the element itself: the pieces before, between and after its children are
    // joined and the children's own text is left out. In the second row " " before b and " t "
    // after it give "  t ", and in the last row the x inside b is missing from the result.
    const Case cases[] = {
        {"<a>x&#13;y</a>", "x\ry"},  // only a reference brings a carriage return
        {"<a> <b/> t </a>", "  t "},
        {"<a>one\r\ntwo\rthree</a>", "one\ntwo\nthree"},  // line ends are normalised by XML itself
        {"<a>a&amp;b&lt;c&gt;<![CDATA[<d>]]>&#x1F600;</a>", "a&b<c><d>\xF0\x9F\x98\x80"},
        {"<a>\xC3\xA9<b>x</b>\xE2\x82\xAC</a>", "\xC3\xA9\xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        Loaded l(c.xml);
        ASSERT_NE(l.Root(), nullptr) << c.xml;
        EXPECT_EQ(U8(l.Root()->GetText()), c.rootText) << c.xml;
    }
    // The other side of the same rule: blanks around b belong to its parent, so b itself has empty
    // text.
    Loaded l("<a> <b/> t </a>");
    EXPECT_EQ(U8(l.Root()->GetFirstElement()->GetText()), "");
}

TEST(ReadingTree, WalkAndAttributes) {
    // Tab, line feed and carriage return are given as character references here because XML turns
    // the literal characters in an attribute value into spaces. The references must come through
    // as the real characters.
    Loaded l("<r a=\"1\" b=\"&quot;x&#9;y&#10;z&#13;\"><c1/><c2 k=\"v\">t</c2><c3/></r>");
    const CXmlElement* r = l.Root();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetDocument(), &l.doc);
    std::vector<std::string> names;
    for (const CXmlElement* c : Children(r)) {
        names.push_back(U8(c->GetLocalName()));
        EXPECT_EQ(c->GetDocument(), &l.doc);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"c1", "c2", "c3"}));
    std::vector<std::string> attributes;
    // Attributes are listed in the order of the document, which the index access below relies on
    // as well.
    for (const CXmlAttribute* a : r->GetAttributes()) attributes.push_back(U8(a->GetLocalName() + BV_T("=") + a->GetValue()));
    EXPECT_EQ(attributes, (std::vector<std::string>{"a=1", "b=\"x\ty\nz\r"}));
    EXPECT_EQ(r->GetAttributes().size(), 2u);
    EXPECT_EQ(U8(r->GetAttributes()[1]->GetLocalName()), "b");
    EXPECT_EQ(U8(r->GetAttribute(BV_T("a"), BV_T(""))), "1");
    // The namespace is part of the key: a is in no namespace, so asking for it in urn:x finds
    // nothing. A missing attribute gives an empty string and no error, so this getter cannot tell
    // a missing attribute from an empty one.
    EXPECT_EQ(U8(r->GetAttribute(BV_T("a"), BV_T("urn:x"))), "");
    EXPECT_EQ(U8(r->GetAttribute(BV_T("zz"), BV_T(""))), "");
    EXPECT_TRUE(Children(r)[0]->GetAttributes().empty());
}

TEST(ReadingTree, NamespacesAreResolved) {
    Loaded l("<p:a xmlns:p=\"urn:x\" p:b=\"1\" c=\"2\"/>");
    const CXmlElement* a = l.Root();
    EXPECT_EQ(U8(a->GetNamespaceURI()), "urn:x");
    EXPECT_EQ(U8(a->GetLocalName()), "a");
    ASSERT_EQ(a->GetAttributes().size(), 2u);  // the declaration is no attribute
    EXPECT_EQ(U8(a->GetAttributes()[0]->GetNamespaceURI()), "urn:x");
    // An attribute without a prefix is in no namespace, even on an element that has one.
    EXPECT_EQ(U8(a->GetAttributes()[1]->GetNamespaceURI()), "");
    EXPECT_EQ(U8(a->GetAttribute(BV_T("b"), BV_T("urn:x"))), "1");
    // Two lookups with different reach: the document answers from one map for the whole text, the
    // element from the declarations in scope at its own place. They agree here because p is
    // declared once.
    EXPECT_EQ(U8(l.doc.LookupNamespaceFromAlias(BV_T("p"))), "urn:x");
    EXPECT_EQ(U8(a->LookupNamespace(BV_T("p"))), "urn:x");
    EXPECT_EQ(U8(l.doc.LookupNamespaceFromAlias(BV_T("q"))), "");

    // The default namespace reaches r and c, but not the attribute a, and xmlns="" switches it off
    // for n and, by inheritance, for m.
    Loaded d("<r xmlns=\"urn:d\" a=\"1\"><c/><n xmlns=\"\"><m/></n></r>");
    const CXmlElement* r = d.Root();
    EXPECT_EQ(U8(r->GetNamespaceURI()), "urn:d");
    EXPECT_EQ(U8(r->GetAttributes()[0]->GetNamespaceURI()), "");
    auto kids = Children(r);
    EXPECT_EQ(U8(kids[0]->GetNamespaceURI()), "urn:d");
    EXPECT_EQ(U8(kids[1]->GetNamespaceURI()), "");
    EXPECT_EQ(U8(kids[1]->GetFirstElement()->GetNamespaceURI()), "");
    EXPECT_EQ(U8(kids[1]->GetFirstElement()->GetDefaultNamespace()), "");
    // The sibling c still sees urn:d, although the document-wide map, checked next, has already
    // lost it to the later xmlns="".
    EXPECT_EQ(U8(kids[0]->GetDefaultNamespace()), "urn:d");
    EXPECT_EQ(U8(d.doc.LookupNamespaceFromAlias(BV_T(""))), "");  // the last declaration undeclared it
}

// A namespace name may hold any character, "|" and ":" too: names are still split into URI
// and local name where the document splits them.
TEST(ReadingTree, NamespaceNamesWithAnyCharacter) {
    // The child's default namespace is the same name with one more "|", so a split at the wrong
    // separator shows up on either element. For "|" the child must report "||", and for "urn:a|b"
    // a split at the first bar would wrongly leave "urn:a".
    for (const char* uri : {"urn:a|b", "|", "urn:x:y", "urn:a b", "urn:\xC3\xA9|\xC3\xBF"}) {
        Loaded l(std::string("<p:a xmlns:p=\"") + uri + "\" p:b=\"1\"><c xmlns=\"" + uri + "|\"/></p:a>");
        const CXmlElement* a = l.Root();
        ASSERT_NE(a, nullptr) << uri;
        EXPECT_EQ(U8(a->GetNamespaceURI()), uri);
        EXPECT_EQ(U8(a->GetLocalName()), "a");
        EXPECT_EQ(U8(a->GetAttributes()[0]->GetNamespaceURI()), uri);
        EXPECT_EQ(U8(a->GetAttributes()[0]->GetLocalName()), "b");
        EXPECT_EQ(U8(a->GetFirstElement()->GetNamespaceURI()), std::string(uri) + "|");
        EXPECT_EQ(U8(a->GetFirstElement()->GetLocalName()), "c");
    }
}

TEST(ReadingTree, PrefixesResolveWithTheBindingsInScope) {
    // A document-wide map would answer urn:2 for both: the last declaration of p.
    Loaded l(std::string("<r xmlns:xsi=\"") + kXsi +
             "\"><a xmlns:p=\"urn:1\" xsi:type=\"p:T\"><in/></a><b xmlns:p=\"urn:2\" xsi:type=\"p:T\"/></r>");
    const CXmlElement* r = l.Root();
    // The first child binds p to urn:1 for itself and its child in; the second binds it to urn:2.
    // A value such as "p:T" in xsi:type can therefore be resolved correctly just from the element
    // that carries it.
    auto kids = Children(r);
    EXPECT_EQ(U8(kids[0]->LookupNamespace(BV_T("p"))), "urn:1");
    EXPECT_EQ(U8(kids[0]->GetFirstElement()->LookupNamespace(BV_T("p"))), "urn:1");
    EXPECT_EQ(U8(kids[1]->LookupNamespace(BV_T("p"))), "urn:2");
    // The root lies outside both declarations of p. FindNamespace reports that as a null pointer,
    // which tells an unbound prefix from one bound to the empty name.
    EXPECT_EQ(r->FindNamespace(BV_T("p")), nullptr);
    EXPECT_EQ(U8(kids[1]->LookupNamespace(BV_T("xsi"))), kXsi);
    // The prefix xml is bound by the XML namespaces standard, so it resolves without a declaration
    // in the document.
    EXPECT_EQ(U8(r->LookupNamespace(BV_T("xml"))), "http://www.w3.org/XML/1998/namespace");
    EXPECT_EQ(U8(l.doc.LookupNamespaceFromAlias(BV_T("p"))), "urn:2");  // the document-wide map
    // Index 0 is xsi:type, although xmlns:p is written before it, because declarations are not
    // listed as attributes.
    EXPECT_TRUE(kids[0]->GetAttributes()[0]->IsNamespaceAttribute());
}

TEST(ReadingTree, NamespaceAttributes) {
    Loaded l(std::string("<r xmlns:xsi=\"") + kXsi +
             "\" xsi:type=\"T\" xsi:schemaLocation=\"x\" xsi:noNamespaceSchemaLocation=\"y\" xsi:nil=\"true\" "
             "type=\"u\"/>");
    // Both the namespace and the name count: xsi:type and the two schema location attributes are
    // flagged, xsi:nil is not although it shares their namespace, and the plain type is not
    // because it has none.
    std::vector<bool> flags;
    for (const CXmlAttribute* a : l.Root()->GetAttributes()) flags.push_back(a->IsNamespaceAttribute());
    EXPECT_EQ(flags, (std::vector<bool>{true, true, true, false, false}));
}

TEST(ReadingTree, DtdKindKeepsPrefixedNamesWhole) {
    // The DTD kind loads without namespace processing. The prefix stays in the local name, the
    // namespace is empty, and xmlns:p turns into an ordinary attribute, which is why two
    // attributes are expected here.
    Loaded l("<p:a xmlns:p=\"urn:x\" p:b=\"1\"><c/></p:a>", SchemaType_DTD);
    const CXmlElement* a = l.Root();
    EXPECT_EQ(U8(a->GetLocalName()), "p:a");
    EXPECT_EQ(U8(a->GetNamespaceURI()), "");
    ASSERT_EQ(a->GetAttributes().size(), 2u);
    EXPECT_EQ(U8(a->GetAttribute(BV_T("xmlns:p"), BV_T(""))), "urn:x");
    EXPECT_EQ(U8(a->GetAttribute(BV_T("p:b"), BV_T(""))), "1");
    // With declarations treated as plain attributes, nothing enters the prefix map.
    EXPECT_EQ(U8(l.doc.LookupNamespaceFromAlias(BV_T("p"))), "");
    EXPECT_EQ(l.doc.GetSchemaType(), SchemaType_DTD);
    // Undeclared prefixes are no error without namespace processing.
    Loaded u("<q:a/>", SchemaType_DTD);
    EXPECT_EQ(U8(u.Root()->GetLocalName()), "q:a");
}

TEST(ReadingTree, NonAsciiNames) {
    Loaded l("<\xC3\xA9l\xC3\xA9ment \xC3\xBC=\"\xE2\x82\xAC\"/>");
    EXPECT_EQ(U8(l.Root()->GetLocalName()), "\xC3\xA9l\xC3\xA9ment");
    EXPECT_EQ(U8(l.Root()->GetAttribute(T("\xC3\xBC"), BV_T(""))), "\xE2\x82\xAC");
}

#if !defined(BVXML_UNICODE)
TEST(ReadingTree, NarrowTextInAnotherLocalCharacterSet) {
    // The setting has to be in place before the load, because the names and text are converted to
    // the local character set while the document is read.
    SetLocalCharEncoding(28591);  // ISO-8859-1
    CXmlDocument doc;
    doc.LoadXml("<\xC3\xA9 a=\"\xC3\xBC\">\xC3\xA9&#13;\xE2\x82\xAC</\xC3\xA9>");
    // Changed back before the checks, which still see ISO-8859-1 bytes: the tree holds text
    // converted at load time. The checks compare raw bytes and avoid U8, which would convert by
    // the setting in force now.
    SetLocalCharEncoding(3);
    EXPECT_EQ(doc.GetDocumentElement()->GetLocalName(), "\xE9");
    EXPECT_EQ(doc.GetDocumentElement()->GetAttribute("a", ""), "\xFC");
    EXPECT_EQ(doc.GetDocumentElement()->GetText(), "\xE9\r?");  // no euro sign in ISO-8859-1
}
#endif

// --- well-formedness and hostile input -----------------------------------------------

TEST(XmlTextReading, ErrorsNameTheLine) {
    struct Case {
        const char* name;
        const char* xml;
        const char* message;
    };
    const Case cases[] = {
        {"truncated", "<a>\n<b>text", "no element found at line 2"},
        {"truncated in a tag", "<a>\n\n<b", "unclosed token at line 3"},
        {"mismatched", "<a>\n<b>\n</a>", "mismatched tag at line 3"},
        {"bad character", "<a>\n\x01</a>", "not well-formed (invalid token) at line 2"},
        {"bad UTF-8", "<a>\xC3\x28</a>", "not well-formed (invalid token) at line 1"},
        {"undeclared prefix", "<a>\n<p:b/></a>", "unbound prefix at line 2"},
        {"undeclared attribute prefix", "<a\n q:x=\"1\"/>", "unbound prefix at line 1"},
        {"two roots", "<a/>\n<b/>", "junk after document element at line 2"},
        {"duplicate attribute", "<a x=\"1\" x=\"2\"/>", "duplicate attribute at line 1"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-nothing\"?><a/>", "unknown encoding at line 1"},
        {"undefined entity", "<a>&nope;</a>", "undefined entity at line 1"},
        {"no root", "<?xml version=\"1.0\"?>\n<!-- only a comment -->", "Invalid or empty XML document"},
        {"whitespace only", "   \n ", "Invalid or empty XML document"},
    };
    for (const Case& c : cases) {
        // A new document for each case, so no tree or state of an earlier failure can influence
        // the message.
        CXmlDocument doc;
        EXPECT_EQ(FailureOf([&] { doc.LoadXml(c.xml); }), c.message) << c.name;
    }
}

// The second load fails, yet the root of the first one is gone: a load discards the old tree
// before it knows whether the new text is any good. Callers cannot fall back on the earlier
// content after an exception.
TEST(XmlTextReading, AFailedLoadLeavesNoRootForAnEmptyDocument) {
    CXmlDocument doc;
    doc.LoadXml("<a/>");
    EXPECT_EQ(FailureOf([&] { doc.LoadXml("<!-- none -->"); }), "Invalid or empty XML document");
    EXPECT_EQ(doc.GetDocumentElement(), nullptr);
}

TEST(XmlTextReading, NestingDepthIsBounded) {
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "<e>";
        for (int i = 0; i < depth; ++i) s += "</e>";
        return s;
    };
    {
        CXmlDocument doc;
        // The limit is inclusive: exactly 10000 levels load with the default setting, and 10001
        // are refused below.
        doc.LoadXml(nested(10000).c_str());
        int depth = 0;
        for (const CXmlElement* e = doc.GetDocumentElement(); e != nullptr; e = e->GetFirstElement()) ++depth;
        EXPECT_EQ(depth, 10000);
    }
    CXmlDocument doc;
    EXPECT_EQ(FailureOf([&] { doc.LoadXml(nested(10001).c_str()); }),
              "Elements are nested deeper than [10000] levels at line 1");
    doc.SetMaxDepth(3);
    EXPECT_EQ(FailureOf([&] { doc.LoadXml("<a>\n<b>\n<c>\n<d/></c></b></a>"); }),
              "Elements are nested deeper than [3] levels at line 4");
    // The limit can be changed between loads, also after a failed one, and applies from the next
    // load on.
    doc.SetMaxDepth(1000000);
    doc.LoadXml(nested(200000).c_str());  // built and freed without recursion
    EXPECT_NE(doc.GetDocumentElement(), nullptr);
}

TEST(XmlTextReading, NoExternalEntityIsFetched) {
    // A real, readable file with markup in it, so that fetching the entity would visibly change
    // the tree rather than fail for lack of a file.
    TempFile secret("<secret>do not read</secret>", "secret.xml");
    const std::string uri = "file://" + secret.path.string();
    {
        CXmlDocument doc;
        doc.LoadXml(("<!DOCTYPE a [<!ENTITY e SYSTEM \"" + uri + "\">]><a>[&e;]</a>").c_str());
        // The reference is dropped without an error: the brackets around it meet, and no secret
        // element appears as a child.
        EXPECT_EQ(U8(doc.GetDocumentElement()->GetText()), "[]");
        EXPECT_EQ(doc.GetDocumentElement()->GetFirstElement(), nullptr);
    }
    {
        // This external subset would give a an attribute by default. An empty attribute list
        // therefore shows that the subset was not read, while the document itself still loads.
        TempFile dtd("<!ATTLIST a injected CDATA \"yes\">", "ext.dtd");
        CXmlDocument doc;
        doc.LoadXml(("<!DOCTYPE a SYSTEM \"file://" + dtd.path.string() + "\"><a/>").c_str());
        EXPECT_TRUE(doc.GetDocumentElement()->GetAttributes().empty());
    }
}

TEST(XmlTextReading, EntityExpansionIsLimited) {
    // Entity e0 is a short run of x, and each later one is ten references to the one before. So e1
    // stands for 10 copies, e2 for 100 and e9 for 10 to the power of 9, although the text loaded
    // stays tiny.
    std::string xml = "<!DOCTYPE a [<!ENTITY e0 \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\">";
    for (int i = 1; i < 10; ++i) {
        xml += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) xml += "&e" + std::to_string(i - 1) + ";";
        xml += "\">";
    }
    xml += "]><a>&e9;</a>";
    CXmlDocument doc;
    const std::string message = FailureOf([&] { doc.LoadXml(xml.c_str()); });
    // Just one word of the message is checked, as its full wording comes from the parser.
    EXPECT_NE(message.find("amplification"), std::string::npos) << message;
}

TEST(XmlTextReading, HugeLineAndLongText) {
    std::string xml = "<a>";
    // 8 MiB of text, which is 8,388,608 characters, and an attribute value of 1,048,576, on one
    // line without a break. The sizes are compared exactly, so a piece lost or doubled where the
    // parser delivers text in parts would show.
    xml.append(8u << 20, 'x');
    xml += "<b v=\"" + std::string(1u << 20, 'y') + "\"/></a>";
    CXmlDocument doc;
    doc.LoadXml(xml.c_str());
    EXPECT_EQ(doc.GetDocumentElement()->GetText().size(), 8u << 20);
    EXPECT_EQ(doc.GetDocumentElement()->GetFirstElement()->GetAttribute(BV_T("v"), BV_T("")).size(), 1u << 20);
}

TEST(XmlTextReading, ManyNamespaceScopes) {
    // Every element declares a prefix: lookups walk the declaring ancestors, not the text.
    std::string xml;
    // Stays below the default depth limit of 10000, so the load needs no SetMaxDepth.
    constexpr int kDepth = 2000;
    for (int i = 0; i < kDepth; ++i) xml += "<p" + std::to_string(i) + ":e xmlns:p" + std::to_string(i) + "=\"urn:" + std::to_string(i) + "\">";
    // Counts down from 1999 to 0, so that end tags close the innermost element first. The
    // decrement happens in the condition, and the body already sees the lowered value.
    for (int i = kDepth; i-- > 0;) xml += "</p" + std::to_string(i) + ":e>";
    CXmlDocument doc;
    doc.LoadXml(xml.c_str());
    const CXmlElement* e = doc.GetDocumentElement();
    while (e->GetFirstElement() != nullptr) e = e->GetFirstElement();
    EXPECT_EQ(U8(e->GetNamespaceURI()), "urn:1999");
    // The longest way up: p0 is declared on the root, so the search from the innermost element
    // passes the other 1999 scopes.
    EXPECT_EQ(U8(e->LookupNamespace(BV_T("p0"))), "urn:0");
}

// --- loading -------------------------------------------------------------------------

TEST(DocumentLoading, EmptyInputs) {
    CXmlDocument doc;
    // Empty text, an empty stream and an empty file are told apart by message. The first two are
    // refused before parsing, while the empty file gets the message that a text without a root
    // gets too.
    EXPECT_EQ(FailureOf([&] { doc.LoadXml(""); }), "XML String is empty!");
    EXPECT_EQ(FailureOf([&] { doc.LoadXml(u""); }), "XML String is empty!");
    // The pointer is valid and the length is zero, so the length alone makes the stream empty.
    EXPECT_EQ(FailureOf([&] { doc.LoadXmlStream(reinterpret_cast<const unsigned char*>("x"), 0); }),
              "XML Stream is empty!");
    TempFile empty("");
    EXPECT_EQ(FailureOf([&] { doc.Load(empty.Path().c_str()); }), "Invalid or empty XML document");
}

TEST(DocumentLoading, FromTextInEachEncoding) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*load)(CXmlDocument&);
    };
    // The document is the same in the three rows and holds a character outside the Basic
    // Multilingual Plane, which takes two units in UTF-16 and four bytes in UTF-8. The results
    // must not depend on the form of the source.
    const Case cases[] = {
        {"UTF-8 text", [](CXmlDocument& d) { d.LoadXml("<a b=\"\xC3\xBC\">\xC3\xA9\xF0\x9F\x98\x80</a>"); }},
        {"UTF-16 text", [](CXmlDocument& d) { d.LoadXml(u"<a b=\"\u00FC\">\u00E9\U0001F600</a>"); }},
        {"UTF-16 text with its own declaration",
         [](CXmlDocument& d) { d.LoadXml(u"<?xml version=\"1.0\" encoding=\"UTF-16\"?><a b=\"\u00FC\">\u00E9\U0001F600</a>"); }},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        c.load(doc);
        EXPECT_EQ(U8(doc.GetDocumentElement()->GetText()), "\xC3\xA9\xF0\x9F\x98\x80") << c.name;
        EXPECT_EQ(U8(doc.GetDocumentElement()->GetAttribute(BV_T("b"), BV_T(""))), "\xC3\xBC") << c.name;
    }
    CXmlDocument latin;
    // A declaration in narrow text is obeyed: the single byte E9 is read as ISO-8859-1. Without
    // the declaration it would have to be UTF-8 and would be malformed.
    latin.LoadXml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
    EXPECT_EQ(U8(latin.GetDocumentElement()->GetText()), "\xC3\xA9");
}

TEST(DocumentLoading, FromFilesAndStreams) {
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<a>\xC3\xA9</a>\n";
    // The length is given because the literal contains zero bytes: a two-byte mark and eight
    // characters of two bytes make 18.
    const std::string utf16le("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18);
    const std::string utf16be("\xFE\xFF\0<\0a\0>\0\xE9\0<\0/\0a\0>", 18);
    const std::string utf8bom = "\xEF\xBB\xBF<a>\xC3\xA9</a>";
    // The encoding is found from the byte-order mark or the declaration, and compression is undone
    // first. The last entry needs both steps: it inflates to UTF-16 text with a mark.
    for (const std::string& bytes :
         {utf8, utf16le, utf16be, utf8bom, Compressed(utf8, CompressionType_GZIP), Compressed(utf16le, CompressionType_ZLIB)}) {
        TempFile file(bytes);
        CXmlDocument fromFile;
        fromFile.Load(file.Path().c_str());
        EXPECT_EQ(U8(fromFile.GetDocumentElement()->GetText()), "\xC3\xA9");
        CXmlDocument fromStream;
        LoadBytes(fromStream, bytes);
        EXPECT_EQ(U8(fromStream.GetDocumentElement()->GetText()), "\xC3\xA9");
    }
}

TEST(DocumentLoading, CompressedTextIsNotInflated) {
    // The content is well-formed, so if LoadXml inflated it the load would succeed and FailureOf
    // would report that nothing was thrown. The compressed bytes must instead fail as markup, with
    // a line number in the message.
    const std::string gz = Compressed("<a>x</a>", CompressionType_GZIP);
    CXmlDocument doc;
    EXPECT_NE(FailureOf([&] { doc.LoadXml(gz.c_str()); }).find("at line"), std::string::npos);
}

// A stream that starts like gzip or zlib but does not inflate says so, from bytes and from
// a file (naming it), instead of reporting markup that is not well-formed.
TEST(DocumentLoading, BrokenCompressedStreamsSayWhatIsWrong) {
    std::string xml = "<r>";
    // Two hundred items make the compressed streams long enough to be cut in half or altered in
    // the middle with their start intact.
    for (int i = 0; i < 200; ++i) xml += "<item n='" + std::to_string(i) + "'>text</item>";
    xml += "</r>";
    const std::string gz = Compressed(xml, CompressionType_GZIP);
    const std::string zl = Compressed(xml, CompressionType_ZLIB);
    auto corrupt = [](std::string bytes) {
        // Leaves the first 10 bytes alone, the size of a plain gzip header, so the format is still
        // recognised, and the last 8, the size of the gzip trailer. The input must have at least 8
        // bytes, as the subtraction is unsigned.
        for (std::size_t i = 10; i < bytes.size() - 8; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
        return bytes;
    };
    struct Case {
        std::string bytes;
        const char* message;
    };
    // Cutting 4 bytes off the gzip stream removes part of its trailer only, and that already
    // counts as truncated although the content is complete. Replacing the last zlib byte spoils
    // the checksum, so the data inflates fully and then fails the comparison. Messages ending in
    // "[" are followed by a detail that the test leaves open.
    const Case cases[] = {
        {gz.substr(0, gz.size() / 2), "The gzip compressed data is truncated"},
        {gz.substr(0, gz.size() - 4), "The gzip compressed data is truncated"},
        {zl.substr(0, zl.size() / 2), "The zlib compressed data is truncated"},
        {corrupt(gz), "The gzip compressed data is corrupt ["},
        {corrupt(zl), "The zlib compressed data is corrupt ["},
        {zl.substr(0, zl.size() - 1) + "x", "The zlib compressed data is corrupt [incorrect data check]"},
    };
    for (const Case& c : cases) {
        CXmlDocument doc;
        // Searching backwards from position 0 can match at the start only, so this checks a
        // prefix.
        EXPECT_EQ(FailureOf([&] { LoadBytes(doc, c.bytes); }).rfind(c.message, 0), 0u)
            << FailureOf([&] { LoadBytes(doc, c.bytes); });
        TempFile file(c.bytes);
        const std::string fromFile = FailureOf([&] { doc.Load(file.Path().c_str()); });
        // Loading from a file puts the path in front and keeps the reason found in the bytes
        // behind it.
        EXPECT_EQ(fromFile.rfind("Failed to read the file [" + U8(file.Path()) + "]", 0), 0u) << fromFile;
        EXPECT_NE(fromFile.find(c.message), std::string::npos) << fromFile;
        EXPECT_EQ(doc.GetDocumentElement(), nullptr);
    }
}

TEST(DocumentLoading, FastInfosetBytesGoToTheFastInfosetReader) {
    // The lengths are explicit because of the zero bytes. One input starts directly with the
    // binary header, the other has a text declaration of 23 characters before it.
    for (const std::string& bytes : {std::string("\xE0\0\0\x01\0\0", 6), std::string("<?xml encoding='finf'?>\xE0\0\0\x01", 27)}) {
        CXmlDocument doc;
        // Neither input is a complete document, so the load must fail. The start of the message
        // shows which reader was chosen.
        EXPECT_EQ(FailureOf([&] { LoadBytes(doc, bytes); }).rfind("Failed to parse FastInfoset.", 0), 0u);
    }
}

TEST(DocumentLoading, FileErrorsNameThePath) {
    CXmlDocument doc;
    const std::string missing = (std::filesystem::temp_directory_path() / "bvxml_no_such_file.xml").string();
    EXPECT_EQ(FailureOf([&] { doc.Load(T(missing).c_str()); }),
              "Failed to open the file [" + missing + "] Error [0x00000002]");
    // A folder passes the opening step and fails on reading, which gives another message and code
    // than the missing file above.
    const std::string dir = std::filesystem::temp_directory_path().string();
    EXPECT_EQ(FailureOf([&] { doc.Load(T(dir).c_str()); }),
              "Failed to read the contents of the file [" + dir + "] Error [0x00000015]");
    EXPECT_EQ(doc.GetDocumentElement(), nullptr);
}

TEST(DocumentLoading, ASecondLoadReplacesTheFirst) {
    CXmlDocument doc;
    doc.LoadXml("<first xmlns:p=\"urn:1\"/>");
    doc.LoadXml("<second/>");
    EXPECT_EQ(U8(doc.GetDocumentElement()->GetLocalName()), "second");
    // The prefix map is replaced together with the tree, so p from the first document is unknown
    // now.
    EXPECT_EQ(U8(doc.LookupNamespaceFromAlias(BV_T("p"))), "");
}

// Whatever the writer produces reads back: every encoding, the escapes, the namespaces.
TEST(DocumentLoading, WrittenDocumentsReadBack) {
    // Carriage returns stand alone, before a line feed and at the very end, where plain output
    // would lose them to line-end normalisation. They survive because the writer turns them into
    // references.
    const BvString text = T("line1\nline2 <&> \"q\" '\xC3\xA9\xF0\x9F\x98\x80\t\r\n\rx\r");
    const BvString value = T("a\tb\nc\rd \"e\" <&>");
    for (XmlEncoding encoding : {XmlEncoding_UTF8, XmlEncoding_UTF16, XmlEncoding_UNICODE}) {
        // The line end used for writing must not show after reading: with CRLF each line feed of
        // the text becomes two characters in the output, and XML reduces them to one line feed
        // again.
        for (EOLType eol : {EOLType_LF, EOLType_CRLF}) {
            CXmlTextWriter w;
            w.SetEOL(eol);
            w.SetDefaultNamespace(BV_T("urn:d"));
            w.WriteStartDocument(encoding);
            w.WriteComment(BV_T("a - comment"));
            w.WriteStartElement(BV_T("r"), BV_T("urn:d"));
            w.WriteAttributeNsString(BV_T("v"), BV_T(""), value);
            w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
            w.WriteStartElement(BV_T("plain"), BV_T(""));
            w.WriteString(text);
            w.WriteEndElement();
            w.WriteStartElement(BV_T("other"), BV_T("urn:o"));
            w.WriteEndElement();
            w.WriteEndElement();
            w.WriteEndDocument();
            const CBinaryData bytes = w.GetXmlBinary(encoding);
            for (int via = 0; via < 2; ++via) {
                CXmlDocument doc;
                // Created in both rounds but filled in the second only, where ToFile writes over
                // the empty file. The destructor removes it in either case.
                TempFile file("");
                if (via == 0) {
                    // GetXmlBinary adds no byte-order mark, and XmlEncoding_UNICODE names no
                    // encoding in the declaration, so here the document has to recognise UTF-16
                    // from the bytes of the markup itself.
                    LoadBytes(doc, Bytes(bytes));
                } else {
                    bytes.ToFile(file.Path().c_str(), encoding);  // with a byte-order mark for UTF-16
                    doc.Load(file.Path().c_str());
                }
                const CXmlElement* r = doc.GetDocumentElement();
                ASSERT_NE(r, nullptr);
                EXPECT_EQ(U8(r->GetNamespaceURI()), "urn:d");
                EXPECT_EQ(r->GetAttribute(BV_T("v"), BV_T("")), value) << encoding << eol << via;
                const BvString& type = r->GetAttribute(BV_T("type"), T(kXsi));
                // The writer invents the prefix of the type, so the test takes it from the value
                // instead of assuming one: "AA:T" gives "AA". Resolving it on the element shows
                // that the declaration was written in scope.
                const BvString prefix = type.substr(0, type.find(':'));
                EXPECT_EQ(U8(r->LookupNamespace(prefix.c_str())), "urn:t");
                auto kids = Children(r);
                ASSERT_EQ(kids.size(), 2u);
                EXPECT_EQ(U8(kids[0]->GetNamespaceURI()), "") << "written with xmlns=\"\"";
                EXPECT_EQ(kids[0]->GetText(), text);
                EXPECT_EQ(U8(kids[1]->GetNamespaceURI()), "urn:o");
            }
        }
    }
}

}  // namespace
}  // namespace BvXmlLib5
