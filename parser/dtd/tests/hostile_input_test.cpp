// Hostile and unusual input: entity expansion bombs, recursion, deep nesting, external
// entities that point elsewhere, unterminated constructs and the encodings of names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "parser/dtd/dtd_config.h"
#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/tests/dtd_dump.h"
#include "platform/xml/catalog.h"

#include <libxml/catalog.h>

namespace bv::dtd {
namespace {

using testing::DumpTables;
using testing::ParseAndDump;
using testing::TempDir;

std::string Message(const std::string& result) {
    auto bar = result.find(" | ");
    return result.rfind("error: ", 0) == 0 ? result.substr(7, bar - 7) : "no error: " + result;
}

// Parses main.dtd of `dir`; the dump, or "error: ..." as ParseAndDump answers.
std::string ParseIn(const TempDir& dir, const std::string& mainText) {
    std::string path = dir.Write("main.dtd", mainText);
    CParser parser;
    try {
        parser.ParseFile(path, nullptr);
    } catch (const CDTDParserException& e) {
        return "error: " + e.Message() + " | " + e.TokenText() + " @" + e.InputName() + ":" +
               std::to_string(e.Line()) + ":" + std::to_string(e.Column());
    }
    return DumpTables(parser);
}

TEST(HostileInput, ParameterEntityBillionLaughs) {
    // Mostly white space, so that reading up to the limit stays quick.
    std::string dtd = "<!ENTITY % l0 'lol" + std::string(60, ' ') + "'>\n";
    for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY % l" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j) dtd += "%l" + std::to_string(i - 1) + ";";
        dtd += "'>\n";
    }
    dtd += "<!SKIPPED %l9; >\n";
    EXPECT_EQ(Message(ParseAndDump(dtd)), "Parameter entity expansion limit exceeded");
}

TEST(HostileInput, ExpansionIsBoundedAgainstTheTextRead) {
    TempDir dir;
    // A module larger than the floor of the limit is text read, not expansion.
    std::string big = "<!ELEMENT big ANY>\n<!--" + std::string(8'500'000, ' ') + "-->\n";
    dir.Write("big.mod", big);
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % big SYSTEM 'big.mod'>%big;").rfind("ELEMENT big ANY\n", 0), 0u);
    // Reading one module again and again is expansion.
    dir.Write("small.mod", "<!--" + std::string(50'000, ' ') + "-->");
    std::string again = "<!ENTITY % small SYSTEM 'small.mod'>";
    for (int i = 0; i < 200; ++i) again += "%small;";
    EXPECT_EQ(Message(ParseIn(dir, again)), "Parameter entity expansion limit exceeded");
}

TEST(HostileInput, RecursiveEntities) {
    // A literal's references are expanded where it is declared: one to itself, or to an
    // entity declared later, names nothing yet and is dropped.
    EXPECT_EQ(ParseAndDump("<!ENTITY % a '(x%a;)'><!ELEMENT e %a;>"), "ELEMENT e (x)\nENTITY % a value=\"(x)\"\n");
    // A reference that a character reference makes ("&#37;a;") is read where the text is used.
    EXPECT_EQ(Message(ParseAndDump("<!ENTITY % a '(&#37;a;)'><!ELEMENT x %a;>")),
              "Recursive parameter entity reference '%a;'");
    EXPECT_EQ(Message(ParseAndDump("<!ENTITY % a '&#37;b;'><!ENTITY % b 'x &#37;a;'><!SKIP %a; >")),
              "Recursive parameter entity reference '%a;'");

    TempDir dir;
    dir.Write("self.ent", "<!-- again -->\n%self;\n");
    EXPECT_EQ(Message(ParseIn(dir, "<!ENTITY % self SYSTEM 'self.ent'>%self;")),
              "Recursive parameter entity reference '%self;'");
    dir.Write("a.ent", "%b;");
    dir.Write("b.ent", "<!ELEMENT x ANY>%a;");
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % a SYSTEM 'a.ent'><!ENTITY % b SYSTEM 'b.ent'>\n%a;"),
              "error: Recursive parameter entity reference '%a;' |  @b.ent:1:19");
    // An external file included in a literal that includes itself.
    dir.Write("lit.ent", "x %lit;");
    EXPECT_EQ(Message(ParseIn(dir, "<!ENTITY % lit SYSTEM 'lit.ent'><!ENTITY % v '%lit;'>")),
              "Recursive parameter entity reference '%lit;'");
}

TEST(HostileInput, RepeatedReferencesAreNotRecursion) {
    EXPECT_EQ(ParseAndDump("<!ENTITY % n 'b'><!ENTITY % two '%n;,%n;'><!ELEMENT a (%two;,%n;)>"),
              "ELEMENT a (b,b,b)\nENTITY % n value=\"b\"\nENTITY % two value=\"b,b\"\n");
}

TEST(HostileInput, ChainsOfReferences) {
    // Each text refers to the next through a character reference, so the chain is
    // followed where it is used, one open expansion per link.
    auto chain = [](int length) {
        std::string dtd;
        for (int i = 0; i < length; ++i)
            dtd += "<!ENTITY % e" + std::to_string(i) + " '&#37;e" + std::to_string(i + 1) + ";'>\n";
        dtd += "<!ENTITY % e" + std::to_string(length) + " 'ANY'>\n<!ELEMENT a %e0;>\n";
        return dtd;
    };
    EXPECT_EQ(ParseAndDump(chain(config::kMaxEntityDepth - 1)).substr(0, 14), "ELEMENT a ANY\n");
    EXPECT_EQ(Message(ParseAndDump(chain(config::kMaxEntityDepth + 5))), "Parameter entities nested too deeply");
}

TEST(HostileInput, DeepGroups) {
    auto nested = [](int depth) {
        return "<!ELEMENT a " + std::string(depth, '(') + "b" + std::string(depth, ')') + ">";
    };
    std::string ok = ParseAndDump(nested(config::kMaxGroupDepth));
    EXPECT_EQ(ok.rfind("ELEMENT a ((((", 0), 0u) << ok.substr(0, 200);
    EXPECT_EQ(Message(ParseAndDump(nested(2000))), "Content model nested too deeply");
}

TEST(HostileInput, ExternalEntitiesThatAreNotLocalFiles) {
    TempDir dir;
    std::filesystem::create_directories(dir.Path() + "/folder");
    ASSERT_EQ(::mkfifo((dir.Path() + "/fifo.ent").c_str(), 0600), 0);  // opening it would wait for a writer
    std::string mod = dir.Write("mod.ent", "<!ELEMENT fromFile ANY>");
    std::string dots;
    for (char c : dir.Path())
        if (c == '/') dots += "../";
    struct {
        const char* what;
        std::string literal;
    } cases[] = {
        {"a folder", "folder"},
        {"a FIFO", "fifo.ent"},
        {"no system literal", ""},
        {"/dev/zero through ..", dots + "dev/zero"},
        {"a file: URL to an existing file", "file://" + mod},
        {"a relative file: URL", "file:mod.ent"},
        {"an http URL", "http://example.invalid/mod.ent"},
        {"a missing file", "missing.ent"},
    };
    for (const auto& c : cases) {
        std::string dtd = "<!ENTITY % x SYSTEM '" + c.literal + "'>%x;<!ELEMENT a ANY>";
        std::string dump = ParseIn(dir, dtd);
        EXPECT_EQ(dump.rfind("ELEMENT a ANY\nENTITY % x", 0), 0u) << c.what << ": " << dump;
    }
    // The same file by a plain relative name is read.
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % x SYSTEM 'mod.ent'>%x;").rfind("ELEMENT fromFile ANY\n", 0), 0u);
}

TEST(HostileInput, ModulesAreFoundFromTheMainDtdsFolder) {
    TempDir dir;
    dir.Write("sub/first.ent", "<!ENTITY % second SYSTEM 'second.ent'>%second;");
    dir.Write("second.ent", "<!ELEMENT fromTop ANY>");
    dir.Write("sub/second.ent", "<!ELEMENT fromSub ANY>");
    // A backslash in the literal is a Windows folder separator.
    std::string dump = ParseIn(dir, "<!ENTITY % first SYSTEM 'sub\\first.ent'>%first;");
    EXPECT_EQ(dump.rfind("ELEMENT fromTop ANY\n", 0), 0u) << dump;
    // Symbolic links are followed.
    std::filesystem::create_symlink(dir.Path() + "/second.ent", dir.Path() + "/link.ent");
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % l SYSTEM 'link.ent'>%l;").rfind("ELEMENT fromTop ANY\n", 0), 0u);
}

TEST(HostileInput, ModulesByPublicIdentifierComeFromTheCatalogs) {
    TempDir dir;
    // A module in a folder of its own, with a module of its own beside it.
    const std::string mod = dir.Write("elsewhere/mod.ent", "<!ENTITY % sub SYSTEM 'sub.ent'>%sub;<!ELEMENT fromCatalog ANY>");
    dir.Write("elsewhere/sub.ent", "<!ELEMENT besideTheModule EMPTY>");
    xml::InitCatalogs();
    ASSERT_EQ(xmlCatalogAdd(reinterpret_cast<const xmlChar*>("public"),
                            reinterpret_cast<const xmlChar*>("-//Test//ENTITIES Catalogued Module//EN"),
                            reinterpret_cast<const xmlChar*>(("file://" + mod).c_str())),
              0);
    const std::string path = dir.Write("main.dtd",
                                       "<!ENTITY % mod PUBLIC '-//Test//ENTITIES Catalogued Module//EN' "
                                       "'http://example.invalid/mod.ent'>%mod;\n"
                                       "<!ENTITY % gone PUBLIC '-//Test//ENTITIES Nowhere//EN' "
                                       "'http://example.invalid/gone.ent'>\n%gone; %gone;");
    CParser parser;
    ASSERT_NO_THROW(parser.ParseFile(path, nullptr));
    EXPECT_EQ(parser.Elements().count("fromCatalog"), 1u);
    EXPECT_EQ(parser.Elements().count("besideTheModule"), 1u);
    // What cannot be had locally is named once, with where it was referred to.
    ASSERT_EQ(parser.Warnings().size(), 1u);
    EXPECT_EQ(parser.Warnings()[0],
              "Parameter entity '%gone;' PUBLIC \"-//Test//ENTITIES Nowhere//EN\" \"http://example.invalid/gone.ent\" "
              "is not available locally (no such file and no XML catalog entry); its declarations are left out. "
              "Referred to in " + path + ", line 3");
}

TEST(HostileInput, BareFileNameUsesTheCurrentFolder) {
    TempDir dir;
    dir.Write("main.dtd", "<!ENTITY % m SYSTEM 'm.ent'>%m;");
    dir.Write("m.ent", "<!ELEMENT here EMPTY>");
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    CParser parser;
    EXPECT_NO_THROW(parser.ParseFile("main.dtd", nullptr));
    std::filesystem::current_path(old);
    EXPECT_EQ(parser.Elements().count("here"), 1u);
}

TEST(HostileInput, ExpansionOrderFollowsTheText) {
    // The external file named inside a replacement text is read before the rest of it.
    TempDir dir;
    dir.Write("ext.ent", "<!ENTITY % v 'from-file'>");
    std::string dump = ParseIn(dir,
                               "<!ENTITY % ext SYSTEM 'ext.ent'>"
                               "<!ENTITY % both \"%ext; <!ENTITY &#37; v 'from-text'>\">%both;");
    EXPECT_NE(dump.find("ENTITY % v value=\"from-file\""), std::string::npos) << dump;
}

TEST(HostileInput, FaultInsideAnInternalEntityNamesTheFilePosition) {
    TempDir dir;
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % bad 'a | ['>\n  <!ELEMENT x (%bad;)>"),
              "error: Invalid DTD: Unexpected value: [ |  @" + dir.Path() + "/main.dtd:2:20");
}

TEST(HostileInput, UnterminatedConstructs) {
    const struct {
        const char* dtd;
        const char* message;
    } cases[] = {
        {"<!ENTITY x 'open", "Unexpected EOF in literal"},
        {"<![IGNORE[ <![ x ]]> ", "Unexpected EOF in ignored section"},
        {"<![INCLUDE <!ELEMENT a ANY>", "Unexpected EOF in conditional section (expected '[')"},
        {"<?pi never ends ? >", "Unexpected EOF in processing instruction"},
        {"<!-- open", "Unexpected EOF in comment block"},
        {"<!ELEMENT a (b", "Invalid item in DTD ELEMENT contentspec"},
        {"<!ATTLIST a x CDATA", "Invalid item in DTD ATTLIST AttDef"},
        {"<!UNKNOWN a b", "Invalid DTD: Read past EOF"},
    };
    for (const auto& c : cases) EXPECT_EQ(Message(ParseAndDump(c.dtd)), c.message) << c.dtd;
}

TEST(HostileInput, NonAsciiNamesInEachEncoding) {
    const std::string expected = "ELEMENT \xC3\xA9l\xC3\xA9ment (\xC3\xBC)\n";
    const std::string utf8 = "<!ELEMENT \xC3\xA9l\xC3\xA9ment (\xC3\xBC)>";
    std::string latin1 = "<!ELEMENT \xE9l\xE9ment (\xFC)>";
    std::u16string u16 = u"<!ELEMENT \u00E9l\u00E9ment (\u00FC)>";
    std::string le = "\xFF\xFE", be = "\xFE\xFF";
    for (char16_t c : u16) {
        le += static_cast<char>(c & 0xFF);
        le += static_cast<char>(c >> 8);
        be += static_cast<char>(c >> 8);
        be += static_cast<char>(c & 0xFF);
    }
    for (const std::string& text : {utf8, "\xEF\xBB\xBF" + utf8, latin1, le, be,
                                    "<?xml version='1.0' encoding='ISO-8859-1'?>" + latin1})
        EXPECT_EQ(ParseAndDump(text), expected);
    // An external module in UTF-16 keeps its text declaration out of the declarations.
    TempDir dir;
    std::string mod = "\xFF\xFE";
    for (char16_t c : std::u16string(u"<?xml version='1.0' encoding='UTF-16'?>\n<!ELEMENT \u00E9 EMPTY>")) {
        mod += static_cast<char>(c & 0xFF);
        mod += static_cast<char>(c >> 8);
    }
    dir.Write("m.ent", mod);
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % m SYSTEM 'm.ent'><!ELEMENT a (%m;)>"),
              "error: Invalid item in DTD elementdecl (expected '>') | <! @m.ent:2:3");
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % m SYSTEM 'm.ent'>%m;").rfind("ELEMENT \xC3\xA9 EMPTY\n", 0), 0u);
}

TEST(HostileInput, UnknownEncodingOfAModuleNamesTheModule) {
    TempDir dir;
    dir.Write("m.ent", "<?xml version='1.0' encoding='x-unknown'?><!ELEMENT a ANY>");
    EXPECT_EQ(ParseIn(dir, "<!ENTITY % m SYSTEM 'm.ent'>%m;"), "error: Unsupported encoding 'x-unknown' |  @m.ent:1:0");
}

TEST(HostileInput, OneHugeLine) {
    std::string dtd = "<!ELEMENT a (b0";
    for (int i = 1; i < 50000; ++i) dtd += "|b" + std::to_string(i);
    dtd += ")>";
    std::string dump = ParseAndDump(dtd);
    EXPECT_EQ(dump.rfind("ELEMENT a (b0|b1|", 0), 0u);
}

}  // namespace
}  // namespace bv::dtd
