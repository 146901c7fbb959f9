// DTD validation: validateOnParse with a DOCTYPE, and validate().
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/xml/dom.h"
#include "platform/xml/tests/test_util.h"

namespace bv::xml {
namespace {

using testing::TempDir;

constexpr const char* kSubset =
    "<!DOCTYPE CodeGenWorkspace [\n"
    "<!ELEMENT CodeGenWorkspace (TemplateFile*)>\n"
    "<!ATTLIST CodeGenWorkspace WorkspaceName CDATA #REQUIRED>\n"
    "<!ELEMENT TemplateFile EMPTY>\n"
    "<!ATTLIST TemplateFile FileName CDATA #REQUIRED>\n"
    "]>\n";

// One Document is loaded three times, with valid text, invalid text, and the same invalid text
// unvalidated, so each load has to replace the outcome of the one before.
TEST(ValidateTest, InternalSubsetOnParse) {
    auto d = Document::Create();
    EXPECT_TRUE(d->validateOnParse());
    EXPECT_TRUE(d->loadXML(std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'><TemplateFile FileName='t'/></CodeGenWorkspace>"))
        << d->parseError().reason;
    const std::string invalid = std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'>\n  <Stray/>\n</CodeGenWorkspace>";
    EXPECT_FALSE(d->loadXML(invalid));
    const ParseError& e = d->parseError();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    // The content of the element whose model it breaks: reported at that element's start tag.
    EXPECT_EQ(e.line, 7);
    EXPECT_EQ(e.linepos, 1);
    EXPECT_EQ(e.srcText, "<CodeGenWorkspace WorkspaceName='w'>");
    EXPECT_NE(e.reason.find("Stray"), std::string::npos) << e.reason;
    // A failed load leaves no root, not even the one from the valid load before it.
    EXPECT_FALSE(d->documentElement());
    // The text is well-formed and breaks only the DTD's rules, so it loads once validation is off.
    d->setValidateOnParse(false);
    EXPECT_TRUE(d->loadXML(invalid));
}

// Prefixed names in the DTD match the document's prefixed names; the declarations' own
// constraints are checked.
TEST(ValidateTest, PrefixedNamesAndDeclarationConstraints) {
    struct Case {
        const char* what;
        std::string text;
        bool valid;
        const char* reasonHas;
    };
    // In the last three rows the document is a bare r; it is the declarations themselves that are
    // invalid, and that alone must fail the load.
    const Case cases[] = {
        {"xml:lang required", "<!DOCTYPE book [<!ELEMENT book (#PCDATA)><!ATTLIST book xml:lang CDATA #REQUIRED>]>"
                              "<book xml:lang=\"en-US\">x</book>", true, ""},
        {"xml:lang missing", "<!DOCTYPE book [<!ELEMENT book (#PCDATA)><!ATTLIST book xml:lang CDATA #REQUIRED>]><book/>",
         false, "xml:lang"},
        {"prefixed element and attribute",
         "<!DOCTYPE p:r [<!ELEMENT p:r (p:c)><!ATTLIST p:r xmlns:p CDATA #FIXED 'urn:p'>"
         "<!ELEMENT p:c EMPTY><!ATTLIST p:c p:n CDATA #REQUIRED>]><p:r xmlns:p='urn:p'><p:c p:n='1'/></p:r>", true, ""},
        {"prefixed attribute missing",
         "<!DOCTYPE p:r [<!ELEMENT p:r (p:c)><!ATTLIST p:r xmlns:p CDATA #FIXED 'urn:p'>"
         "<!ELEMENT p:c EMPTY><!ATTLIST p:c p:n CDATA #REQUIRED>]><p:r xmlns:p='urn:p'><p:c/></p:r>", false, "p:n"},
        {"namespace declaration required",
         "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r xmlns:q CDATA #REQUIRED>]><r/>", false, "xmlns:q"},
        {"duplicate name in mixed content",
         "<!DOCTYPE r [<!ELEMENT r (#PCDATA|a|a)*><!ELEMENT a EMPTY>]><r/>", false, "a"},
        {"ID attribute with #FIXED",
         "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r i ID #FIXED 'x'>]><r/>", false, "i"},
        {"default outside its enumeration",
         "<!DOCTYPE r [<!ELEMENT r EMPTY><!ATTLIST r e (a|b) 'c'>]><r/>", false, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto d = Document::Create();
        EXPECT_EQ(d->loadXML(c.text), c.valid) << d->parseError().reason;
        if (!c.valid) {
            EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
            EXPECT_NE(d->parseError().reason.find(c.reasonHas), std::string::npos) << d->parseError().reason;
        }
    }
}

// A UTF-16 byte order mark (or byte pattern) with a declaration of a one-byte encoding is
// not well-formed.
TEST(ValidateTest, ByteOrderMarkAndDeclaredEncodingMustAgree) {
    // Widens each char to two bytes, low byte first, so '<' becomes 3C 00. This works for ASCII
    // only: the bytes of a longer UTF-8 sequence would each become a character of their own.
    auto utf16 = [](std::string_view s, bool bom) {
        std::string out = bom ? "\xFF\xFE" : "";
        for (char c : s) out += std::string(1, c) + '\0';
        return out;
    };
    TempDir dir;
    for (const char* enc : {"utf-8", "ISO-8859-1", "windows-1252"}) {
        // Without the mark, the zero bytes between the ASCII characters are the only sign of
        // UTF-16, and the clash with the declaration must still be found.
        for (bool bom : {true, false}) {
            SCOPED_TRACE(std::string(enc) + (bom ? " with BOM" : " without"));
            auto d = Document::Create();
            EXPECT_FALSE(d->load(dir.Write("c.xml", utf16(std::string("<?xml version='1.0' encoding='") + enc + "'?><a/>", bom))));
            EXPECT_NE(d->parseError().reason.find(enc), std::string::npos) << d->parseError().reason;
            EXPECT_EQ(d->parseError().line, 1);
        }
    }
    // The control case: mark and declaration agree, so the failures above come from the mismatch
    // and not from UTF-16 input as such.
    auto d = Document::Create();
    EXPECT_TRUE(d->load(dir.Write("ok.xml", utf16("<?xml version='1.0' encoding='UTF-16'?><a/>", true))))
        << d->parseError().reason;
}

TEST(ValidateTest, LocalDtdFileBesideTheDocument) {
    TempDir dir;
    // The system identifier is relative and resolves against the loaded file's folder, so the DTD
    // has to be in the same TempDir as the documents.
    dir.Write("ws.dtd", "<!ELEMENT ws (f*)><!ELEMENT f EMPTY><!ATTLIST f n CDATA #REQUIRED>");
    auto d = Document::Create();
    EXPECT_TRUE(d->load(dir.Write("good.xml", "<!DOCTYPE ws SYSTEM \"ws.dtd\"><ws><f n='1'/></ws>"))) << d->parseError().reason;
    EXPECT_FALSE(d->load(dir.Write("bad.xml", "<!DOCTYPE ws SYSTEM \"ws.dtd\">\n<ws><f/></ws>")));
    EXPECT_EQ(d->parseError().line, 2);
    EXPECT_NE(d->parseError().reason.find("n"), std::string::npos);
    EXPECT_EQ(d->parseError().url, dir.File("bad.xml"));
    // A DTD that cannot be had is no fault of the document: it loads unvalidated, and only
    // validate() says why.
    EXPECT_TRUE(d->load(dir.Write("nodtd.xml", "<!DOCTYPE ws SYSTEM \"absent.dtd\"><ws><undeclared/></ws>")))
        << d->parseError().reason;
    ParseError e = d->validate();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    EXPECT_NE(e.reason.find("absent.dtd"), std::string::npos) << e.reason;
}

TEST(ValidateTest, EncodedFilesValidateAsRead) {
    TempDir dir;
    auto d = Document::Create();
    const std::string cp1252 = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
                               "<!DOCTYPE a [<!ELEMENT a (#PCDATA)>]>\n<a>\x80</a>";
    // Byte 80 is the euro sign in windows-1252; the tree returns it as UTF-8, E2 82 AC.
    ASSERT_TRUE(d->load(dir.Write("w.xml", cp1252))) << d->parseError().reason;
    EXPECT_EQ(d->documentElement().text(), "\xE2\x82\xAC");
    // There is no XML declaration here, so the byte order mark alone tells the encoding.
    std::u16string u = u"<!DOCTYPE a [<!ELEMENT a EMPTY>]>\n<a>\u00E9</a>";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : u) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_FALSE(d->load(dir.Write("u.xml", bytes)));  // EMPTY, yet it has text
    EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
    EXPECT_EQ(d->parseError().line, 2);
    // srcText is UTF-8 whatever the file's encoding: E9 00 in the file comes back as C3 A9.
    EXPECT_EQ(d->parseError().srcText, "<a>\xC3\xA9</a>");
}

TEST(ValidateTest, UrlDtdIsNeverFetched) {
    auto d = Document::Create();
    // The undeclared b does not matter to the load, because without the DTD there is nothing to
    // check it against.
    EXPECT_TRUE(d->loadXML("<!DOCTYPE a SYSTEM \"http://192.0.2.1/a.dtd\"><a><b/></a>")) << d->parseError().reason;
    ParseError e = d->validate();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    EXPECT_NE(e.reason.find("http://192.0.2.1/a.dtd"), std::string::npos) << e.reason;
    EXPECT_NE(e.reason.find("catalog"), std::string::npos) << e.reason;
}

// The catalogs are read once per process: this one is in place before any test runs.
struct CatalogFixture {
    // Holds the catalog and the DTD it points to, and deletes both when destroyed, so it must
    // outlive every test that loads through the catalog.
    TempDir dir;
    // The catalog ties the URL to mapped.dtd through a file URI. The last argument of setenv
    // replaces a value inherited from the environment, so the machine's own setting does not
    // affect the tests.
    CatalogFixture() {
        dir.Write("mapped.dtd", "<!ELEMENT a EMPTY>");
        const std::string catalog = dir.Write("catalog.xml",
            "<catalog xmlns='urn:oasis:names:tc:entity:xmlns:xml:catalog'>"
            "<system systemId='http://example.invalid/a.dtd' uri='file://" + dir.File("mapped.dtd") + "'/></catalog>");
        ::setenv("XML_CATALOG_FILES", catalog.c_str(), 1);
    }
};
// Constructed during static initialization, before main starts the tests, and destroyed at exit.
// Creating it inside a test would be too late if an earlier test had already caused the catalogs
// to be read.
const CatalogFixture kCatalog;

// Names under .invalid never resolve, so the rule that a is EMPTY can only come from mapped.dtd.
// Text in a then fails the load, and an empty a passes.
TEST(ValidateTest, CatalogMapsAUrlToALocalDtd) {
    TempDir dir;
    auto d = Document::Create();
    EXPECT_FALSE(d->load(dir.Write("a.xml", "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\">\n<a>text</a>")));
    EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
    EXPECT_EQ(d->parseError().line, 2);
    EXPECT_TRUE(d->load(dir.Write("b.xml", "<!DOCTYPE a SYSTEM \"http://example.invalid/a.dtd\"><a/>"))) << d->parseError().reason;
}

// Only the DOCTYPE's own external subset is read: other external entities, general or
// parameter, resolve to nothing, so a local file's text never reaches the tree or an error.
TEST(ValidateTest, OtherExternalEntitiesAreNeverRead) {
    TempDir dir;
    // Reading this file would show either way: as element content its text would appear in the
    // tree, and inside a DTD the loose words are not legal markup and would break the parse.
    const std::string secret = dir.Write("secret.txt", "SECRET-TEXT <!ELEMENT a ANY>");
    struct Case {
        const char* name;
        std::string doc;
    };
    // With the entities resolving to nothing, &x; leaves a empty as its model demands, and %p;
    // adds no declaration.
    const Case cases[] = {
        {"general entity in content", "<!DOCTYPE a [<!ELEMENT a EMPTY><!ENTITY x SYSTEM '" + secret + "'>]>\n<a>&x;</a>"},
        {"parameter entity in the subset", "<!DOCTYPE a [<!ENTITY % p SYSTEM '" + secret + "'>%p;<!ELEMENT a EMPTY>]>\n<a/>"},
        {"parameter entity in the external subset", "<!DOCTYPE a SYSTEM 'outer.dtd'>\n<a/>"},
    };
    // outer.dtd itself is read, being the DOCTYPE's external subset; only the parameter entity it
    // declares is not. It must exist before the loop reaches the third case.
    dir.Write("outer.dtd", "<!ENTITY % p SYSTEM 'secret.txt'>%p;<!ELEMENT a EMPTY>");
    for (const Case& c : cases) {
        auto d = Document::Create();
        bool ok = d->load(dir.Write("doc.xml", c.doc));
        EXPECT_TRUE(ok) << c.name << ": " << d->parseError().reason;
        EXPECT_EQ(d->parseError().reason.find("SECRET"), std::string::npos) << c.name;
        if (ok) {
            EXPECT_EQ(d->documentElement().text(), "") << c.name;
        }
        EXPECT_EQ(d->validate().errorCode, 0) << c.name << ": " << d->validate().reason;
    }
}

TEST(ValidateTest, DeepDocumentsValidate) {
    constexpr int kDepth = 9000;
    std::string text = "<!DOCTYPE a [<!ELEMENT a (a?)>]>";
    for (int i = 0; i < kDepth; ++i) text += "<a>";
    for (int i = 0; i < kDepth; ++i) text += "</a>";
    auto d = Document::Create();
    EXPECT_TRUE(d->loadXML(text)) << d->parseError().reason;
    // A closing tag is 4 bytes, so 4 * 9000 / 2 = 18000 bytes from the end is exactly where the
    // last 4500 closing tags begin. The b lands between two tags, inside the a at depth 4500, and
    // breaks the content model while the text stays well-formed.
    text.insert(text.size() - 4 * kDepth / 2, "<b/>");
    EXPECT_FALSE(d->loadXML(text));
    EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
    // Deeper than validation can go (its recursion would exhaust the stack): a clear error.
    std::string deeper = "<!DOCTYPE a [<!ELEMENT a (a?)>]>";
    for (int i = 0; i < 30000; ++i) deeper += "<a>";
    for (int i = 0; i < 30000; ++i) deeper += "</a>";
    // Lifts the element depth limit above the 30000 levels, so that the refusal comes from
    // validation. The last load, with validation off, confirms that parsing alone accepts the
    // text.
    d->setMaxElementDepth(40000);
    EXPECT_FALSE(d->loadXML(deeper));
    EXPECT_EQ(d->parseError().errorCode, kErrorValidation);
    EXPECT_NE(d->parseError().reason.find("deeper than"), std::string::npos) << d->parseError().reason;
    d->setValidateOnParse(false);
    EXPECT_TRUE(d->loadXML(deeper));
}

TEST(ValidateTest, ValidateTheCurrentTree) {
    auto d = Document::Create();
    ASSERT_TRUE(d->loadXML(std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'/>"));
    EXPECT_EQ(d->validate().errorCode, 0);
    d->documentElement().appendChild(d->createElement("TemplateFile"));  // lacks FileName
    ParseError e = d->validate();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    EXPECT_NE(e.reason.find("FileName"), std::string::npos) << e.reason;
    EXPECT_EQ(e.line, 7);  // the element holding the new one, where loadXML read it
    EXPECT_EQ(e.srcText, "<CodeGenWorkspace WorkspaceName='w'/>");
    EXPECT_EQ(d->parseError().errorCode, 0);  // the load's result is untouched
    // A loaded file: the position and line text are where the node was read, not in the
    // text the tree would write.
    TempDir dir;
    ASSERT_TRUE(d->load(dir.Write("w.xml", std::string(kSubset) + "<CodeGenWorkspace WorkspaceName='w'>\n"
                                                                 "  <TemplateFile FileName='a'/>\n"
                                                                 "    <TemplateFile FileName='b'/>\n"
                                                                 "</CodeGenWorkspace>")));
    // lastChild() is the second TemplateFile and not the line end after it, because blank text
    // between elements is not kept by default.
    d->documentElement().lastChild().attributes().removeNamedItem("FileName");
    e = d->validate();
    EXPECT_EQ(e.errorCode, kErrorValidation);
    // Six subset lines, the workspace on 7 and the first TemplateFile on 8 put the second on 9;
    // its four leading blanks make the column 5.
    EXPECT_EQ(e.line, 9);
    EXPECT_EQ(e.linepos, 5);
    // The line is quoted as the file had it, FileName included, although the tree no longer has
    // that attribute.
    EXPECT_EQ(e.srcText, "    <TemplateFile FileName='b'/>");
    auto plain = Document::Create();
    ASSERT_TRUE(plain->loadXML("<a/>"));
    // Having no DOCTYPE gives a code of its own, unlike a DTD that is named but cannot be had,
    // which gives kErrorValidation.
    EXPECT_EQ(plain->validate().errorCode, kErrorNoDtd);
}

}  // namespace
}  // namespace bv::xml
