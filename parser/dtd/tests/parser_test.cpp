// The grammar: declarations read into the tables (as canonical dumps) and its messages.
#include <gtest/gtest.h>

#include "parser/dtd/dtd_exception.h"
#include "parser/dtd/tests/dtd_dump.h"

namespace bv::dtd {
namespace {

using testing::ParseAndDump;

// One row of a table-driven test. The field dump holds the complete expected answer of
// ParseAndDump, which is a table dump in Declarations and an "error: ..." line in Messages.
struct Case {
    const char* name;
    const char* dtd;
    const char* dump;
};

// Repeated declarations are covered for attributes, parameter entities and notations: the first
// one stays and later ones are dropped without a fault. A second ELEMENT for the same name is
// different and is refused, as the table in Messages shows.
TEST(Parser, Declarations) {
    // Expected texts list names in code-unit order, so B comes before a, and general and parameter
    // entities share one sorted list (g, % p, u). In the ignored-section row the first ]]> closes
    // the inner INCLUDE and only the second ends the IGNORE, so y is hidden along with x. In the
    // row of normalised defaults a literal tab or line break becomes a space, giving "x y  z" for
    // CDATA, whereas &#10; stays a real line break, dumped as \n. NMTOKENS is also trimmed and its
    // runs of spaces are collapsed, giving "x y".
    const Case cases[] = {
        {"mixed #PCDATA alone", "<!ELEMENT a (#PCDATA)><!ELEMENT b (#PCDATA)*>",
         "ELEMENT a (#PCDATA)\nELEMENT b (#PCDATA)*\n"},
        {"mixed with names", "<!ELEMENT a (#PCDATA|b|c)*>", "ELEMENT a (#PCDATA|b|c)*\n"},
        {"group of one name", "<!ELEMENT a (b)>", "ELEMENT a (b)\n"},
        {"nested indicators", "<!ELEMENT a ((b|c)?,d+)*>", "ELEMENT a ((b|c)?,d+)*\n"},
        {"EMPTY and ANY", "<!ELEMENT a EMPTY><!ELEMENT b ANY>", "ELEMENT a EMPTY\nELEMENT b ANY\n"},
        {"attlist before element",
         "<!ATTLIST a id ID #REQUIRED><!ELEMENT a EMPTY>",
         "ELEMENT a EMPTY\n  ATTRIBUTE id ID #REQUIRED\n"},
        {"attlist alone", "<!ATTLIST a x CDATA #IMPLIED>", "ELEMENT a -\n  ATTRIBUTE x CDATA #IMPLIED\n"},
        {"first attribute definition stays",
         "<!ATTLIST a x CDATA 'one' x NMTOKEN #REQUIRED><!ATTLIST a x ID #IMPLIED>",
         "ELEMENT a -\n  ATTRIBUTE x CDATA \"one\"\n"},
        {"attribute kinds and defaults",
         "<!ATTLIST a e (x|y|1z) 'x' f CDATA #FIXED 'v' n NOTATION (gif|png) #IMPLIED w whatever>",
         "ELEMENT a -\n  ATTRIBUTE e (x|y|1z) \"x\"\n  ATTRIBUTE f CDATA #FIXED \"v\"\n"
         "  ATTRIBUTE n NOTATION (gif|png) #IMPLIED\n  ATTRIBUTE w whatever #IMPLIED\n"},
        {"code-unit order", "<!ELEMENT a EMPTY><!ELEMENT B EMPTY><!ATTLIST a b CDATA #IMPLIED A CDATA #IMPLIED>",
         "ELEMENT B EMPTY\nELEMENT a EMPTY\n  ATTRIBUTE A CDATA #IMPLIED\n  ATTRIBUTE b CDATA #IMPLIED\n"},
        {"ignored sections leave nothing",
         "<![IGNORE[ <!ELEMENT x ANY> <![INCLUDE[ <!ELEMENT y ANY> ]]> ]]><![INCLUDE[<!ELEMENT z ANY>]]>",
         "ELEMENT z ANY\n"},
        {"other declarations, PIs and comments skipped",
         "<?pi a ? b?><!-- c --><!DOCTYPE x y '[z]' ><!ELEMENT a ANY>", "ELEMENT a ANY\n"},
        {"keyword from a parameter entity",
         "<!ENTITY % on 'INCLUDE'><!ENTITY % off 'IGNORE'><![%on;[<!ELEMENT a ANY>]]><![%off;[<!ELEMENT b ANY>]]>",
         "ELEMENT a ANY\nENTITY % off value=\"IGNORE\"\nENTITY % on value=\"INCLUDE\"\n"},
        {"first parameter text stays",
         "<!ENTITY % m '(a)'><!ENTITY % m '(b)'><!ELEMENT e %m;>", "ELEMENT e (a)\nENTITY % m value=\"(a)\"\n"},
        {"entities and notations",
         "<!ENTITY g 'text'><!ENTITY u SYSTEM 'u.gif' NDATA gif><!ENTITY % p PUBLIC '-//X//EN' 'p.ent'>"
         "<!NOTATION gif PUBLIC 'GIF'><!NOTATION png SYSTEM 'png.exe'><!NOTATION gif SYSTEM 'other'>"
         "<!NOTATION jpg PUBLIC 'J' 'j.exe'>",
         "ENTITY g value=\"text\"\nENTITY % p public=\"-//X//EN\" system=\"p.ent\"\n"
         "ENTITY u system=\"u.gif\" ndata=gif\nNOTATION gif public=\"GIF\"\nNOTATION jpg public=\"J\" system=\"j.exe\"\n"
         "NOTATION png system=\"png.exe\"\n"},
        {"general entity references are names", "<!ELEMENT a (&x;)>", "ELEMENT a (&x;)\n"},
        {"non-ASCII names", "<!ELEMENT \xC3\xA9t\xC3\xA9 (\xCE\xB1|b)>", "ELEMENT \xC3\xA9t\xC3\xA9 (\xCE\xB1|b)\n"},
        // An entity literal's references are replaced where it is declared.
        {"parameter entity inside an entity literal",
         "<!ENTITY % p \"xlink\"> <!ENTITY % att \"xmlns:%p; CDATA #IMPLIED\"> <!ATTLIST a %att;>",
         "ELEMENT a -\n  ATTRIBUTE xmlns:xlink CDATA #IMPLIED\n"
         "ENTITY % att value=\"xmlns:xlink CDATA #IMPLIED\"\nENTITY % p value=\"xlink\"\n"},
        {"parameter entity inside a quoted default inside an entity literal",
         "<!ENTITY % ns 'urn:x'><!ENTITY % att \"xmlns CDATA #FIXED '%ns;'\"><!ATTLIST a %att;>",
         "ELEMENT a -\n  ATTRIBUTE xmlns CDATA #FIXED \"urn:x\"\n"
         "ENTITY % att value=\"xmlns CDATA #FIXED 'urn:x'\"\nENTITY % ns value=\"urn:x\"\n"},
        {"character references in an entity literal", "<!ENTITY % pct '&#37;&#x41;'><!ENTITY g 'a&#38;b &amp;'>",
         "ENTITY g value=\"a&b &amp;\"\nENTITY % pct value=\"%A\"\n"},
        {"defaults normalised",
         "<!ATTLIST a p CDATA '100%' q CDATA '100&#37;' r CDATA 'a&amp;b&lt;&gt;&apos;&quot;' s CDATA 'C:\\dir\\'"
         " t CDATA 'x\ty\n z' u NMTOKENS '  x   y ' v CDATA '&e;&#10;' w CDATA #FIXED '&#x41;'>",
         "ELEMENT a -\n  ATTRIBUTE p CDATA \"100%\"\n  ATTRIBUTE q CDATA \"100%\"\n"
         "  ATTRIBUTE r CDATA \"a&b<>'\\\"\"\n  ATTRIBUTE s CDATA \"C:\\\\dir\\\\\"\n  ATTRIBUTE t CDATA \"x y  z\"\n"
         "  ATTRIBUTE u NMTOKENS \"x y\"\n  ATTRIBUTE v CDATA \"&e;\\n\"\n  ATTRIBUTE w CDATA #FIXED \"A\"\n"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports all failing rows, each by
    // its name.
    for (const Case& c : cases) EXPECT_EQ(ParseAndDump(c.dtd), c.dump) << c.name;
}

// The comparison covers message, token and position, so changing the spacing of an input also
// moves the expected column. Keywords are matched with their case: both empty and ignore are
// refused.
TEST(Parser, Messages) {
    // Columns count from 1 and name the last character read to recognise the token. For a mark
    // that is its own end: the > in <!ELEMENT a (#PCDATA|b)> is character 24. A name ends only
    // when the character after it is seen, so in <!ELEMENT a empty> the word fills 13 to 17 and
    // column 18 is reported. A quoted literal reports its closing quote, which is column 5 in
    // <!'x'>. At the end of the input there is no further character, so the stray b stays at 18.
    const Case cases[] = {
        {"mixed names need *", "<!ELEMENT a (#PCDATA|b)>",
         "error: Invalid item in DTD ELEMENT contentspec Mixed (expected '*') | > @1:24"},
        {"mixed separator", "<!ELEMENT a (#PCDATA,b)*>",
         "error: Invalid item in DTD ELEMENT contentspec Mixed (expected '(' or '|') | , @1:21"},
        {"different separators", "<!ELEMENT a (b,c|d)>",
         "error: Invalid item in DTD. Different separators (expected ',') | | @1:17"},
        {"duplicate element", "<!ELEMENT a ANY>\n<!ELEMENT a EMPTY>",
         "error: Invalid item in DTD elementdecl. Duplicate definition of DTD ELEMENT | a @2:12"},
        {"contentspec word", "<!ELEMENT a empty>",
         "error: Invalid contentspec in DTD ELEMENT (expected 'EMPTY' or 'ANY') | empty @1:18"},
        {"element without >", "<!ELEMENT a ANY b>", "error: Invalid item in DTD elementdecl (expected '>') | b @1:18"},
        {"element name", "<!ELEMENT (a) ANY>", "error: Invalid item in DTD elementdecl | ( @1:11"},
        {"particle", "<!ELEMENT a (b,)>",
         "error: Invalid item in DTD ELEMENT contentspec cp (expected Name or choice or seq) | ) @1:16"},
        {"group end", "<!ELEMENT a (b c)>", "error: Invalid item in DTD ELEMENT contentspec | c @1:17"},
        {"markup keyword", "<!'x'>",
         "error: Invalid item in DTD markupdecl (expected 'ELEMENT' or 'ATTLIST' or 'ENTITY' or 'NOTATION') | x @1:5"},
        {"stray token", "<!ELEMENT a ANY> b",
         "error: Invalid item in DTD: ' | b' @1:18"},
        {"section keyword", "<![ignore[", "error: Invalid item in DTD conditionalSect (expected 'IGNORE' or 'INCLUDE') | ignore @1:10"},
        {"attlist name", "<!ATTLIST 'a'>", "error: Invalid AttlistDecl in DTD | a @1:13"},
        {"attdef name", "<!ATTLIST a 'x'>", "error: Invalid item in DTD ATTLIST AttDef | x @1:15"},
        {"attribute type", "<!ATTLIST a x 'v'>",
         "error: Invalid item in DTD ATTLIST AttDef (expected attribute type) | v @1:17"},
        {"default keyword", "<!ATTLIST a x CDATA #DEFAULT>",
         "error: Invalid item in DTD ATTLIST AttDef (expected '#REQUIRED' or '#IMPLIED' or '#FIXED') | #DEFAULT @1:29"},
        {"notation (", "<!ATTLIST a x NOTATION gif>",
         "error: Invalid item in DTD ATTLIST NotationType (expected '(') | gif @1:27"},
        {"notation separator", "<!ATTLIST a x NOTATION (gif,png)>",
         "error: Invalid item in DTD ATTLIST NotationType (expected '|' or ')') | , @1:28"},
        {"notation name", "<!ATTLIST a x NOTATION (gif|)>", "error: Invalid item in DTD ATTLIST NotationType | ) @1:29"},
        {"enumeration value", "<!ATTLIST a x ('v')>", "error: Invalid item in DTD ATTLIST Enumeration | v @1:18"},
        {"enumeration separator", "<!ATTLIST a x (v,w)>",
         "error: Invalid item in DTD ATTLIST Enumeration (expected '|' or ')') | , @1:17"},
        {"entity name", "<!ENTITY 'x'>", "error: Invalid item in DTD ENTITY | x @1:12"},
        {"entity definition", "<!ENTITY x (y)>", "error: Invalid item in DTD ENTITY | ( @1:12"},
        {"external id word", "<!ENTITY x EXTERNAL 'y'>",
         "error: Invalid item in DTD ENTITY ExternalID (expected 'SYSTEM' or 'PUBLIC') | EXTERNAL @1:20"},
        {"system literal", "<!ENTITY x SYSTEM y>", "error: Invalid item in DTD ENTITY ExternalID | y @1:20"},
        {"public system literal", "<!ENTITY x PUBLIC 'p'>", "error: Invalid item in DTD ENTITY ExternalID | > @1:22"},
        {"ndata keyword", "<!ENTITY x SYSTEM 'y' DATA gif>",
         "error: Invalid item in DTD ENTITY NDataDecl (expected 'NDATA') | DATA @1:27"},
        {"ndata name", "<!ENTITY x SYSTEM 'y' NDATA 'gif'>", "error: Invalid item in DTD ENTITY NDataDecl | gif @1:33"},
        {"entity end", "<!ENTITY x 'y' 'z'>", "error: Invalid item in DTD ENTITY EntityDecl (expected '>') | z @1:18"},
        {"notation decl name", "<!NOTATION 'x'>", "error: Invalid item in DTD NotationDecl | x @1:14"},
        {"notation decl keyword", "<!NOTATION x 'y'>",
         "error: Invalid item in DTD NotationDecl (expected 'SYSTEM' or 'PUBLIC') | y @1:16"},
        {"notation decl literal", "<!NOTATION x SYSTEM>", "error: Invalid item in DTD NotationDecl | > @1:20"},
        {"#PCDATA in a children group", "<!ELEMENT a (b,#PCDATA)>",
         "error: Invalid item in DTD ELEMENT contentspec cp (#PCDATA only starts a mixed group) | #PCDATA @1:23"},
        {"included section not closed", "<!ELEMENT a ANY>\n <![INCLUDE[ <!ELEMENT b ANY>",
         "error: Unexpected EOF in conditional section (expected ']]>') | <![ @2:4"},
        {"stray section end", "<!ELEMENT a ANY>\n]]>",
         "error: Invalid item in DTD: ']]>' closes no conditional section | ]]> @2:3"},
        {"bad character reference in a default", "<!ATTLIST a x CDATA 'a&#0;'>",
         "error: Invalid character reference in attribute default '&#0;' | a&#0; @1:27"},
        {"bad character reference in an entity literal", "<!ENTITY % x '&#xZZ;'>",
         "error: Invalid character reference in entity value | &#xZ @1:21"},
        {"unterminated parameter reference in an entity literal", "<!ENTITY % x '%y'>",
         "error: Invalid DTD after PEReference '%y' (expected ';') |  @1:17"},
        {"notation decl end", "<!NOTATION x SYSTEM 's' 't'>",
         "error: Invalid item in DTD NotationDecl (expected '>') | t @1:27"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseAndDump(c.dtd), c.dump) << c.name;
}

// The folder keeps its trailing slash, so a relative module name can be appended directly. A path
// without a slash gives "./", the current folder, and not an empty string; a file directly under
// the root gives "/".
TEST(Model, FolderOfTheMainDtd) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {
        {"/usr/share/dtd/a.dtd", "/usr/share/dtd/"}, {"dtd/a.dtd", "dtd/"}, {"a.dtd", "./"}, {"/a.dtd", "/"},
        // A backslash in the main path is part of a Linux file name.
        {"C:\\dtd\\a.dtd", "./"},
    };
    for (const auto& c : cases) EXPECT_EQ(DtdFolder(c.path), c.folder) << c.path;
}

// A scheme is a letter followed by letters, digits, +, - or . up to a colon, and no // is needed
// after it, so file:a.ent counts.
TEST(Model, UrlSchemes) {
    for (const char* url : {"http://x/y.dtd", "file:///etc/passwd", "file:a.ent", "urn:x", "a+b-c.d:rest"})
        EXPECT_TRUE(HasUrlScheme(url)) << url;
    for (const char* path : {"a.ent", "../a.ent", "/abs/a.ent", "sub/x:y.ent", "1http://x", ":x", ""})
        EXPECT_FALSE(HasUrlScheme(path)) << path;
}

// Checks both constructors. The one with a token adds it in quotes after the message, the shorter
// one leaves that part out. The position follows in the order line, column.
TEST(Parser, ExceptionDescription) {
    CDTDParserException e("d.dtd", "M", "T", 4, 9);
    EXPECT_EQ(e.Description(), "DTD Parser Error: \nM': 'T'\nIn file: d.dtd\nLine: 4, Column: 9");
    CDTDParserException bare("d.dtd", "M", 1, 2);
    EXPECT_EQ(bare.Description(), "DTD Parser Error: \nM\nIn file: d.dtd\nLine: 1, Column: 2");
}

// Keeps the reported values in the order of arrival, so the test can check how many there were as
// well as their sequence. The parser gets a plain pointer to it, so it must live until ParseFile
// returns.
struct Recorder : IProgressReporter {
    std::vector<int> values;
    void Report(int v) override { values.push_back(v); }
};

// The expected numbers fit one report for each twentieth item while the count is below 1000. With
// 19 items there is none, with 25 only the one at item 20, and with 1100 the reports at 20, 40 and
// so on up to 980 make 49, with nothing for item 1000 or later.
TEST(Parser, ProgressEveryTwentyItemsBelowAThousand) {
    const struct {
        int items;
        std::size_t reports;
        int last;
    } cases[] = {{19, 0, 0}, {25, 1, 1}, {1100, 49, 49}};
    for (const auto& c : cases) {
        testing::TempDir dir;
        std::string text;
        // Each comment is one item at the top level of the DTD and declares nothing, so the number
        // of items is exactly the loop count.
        for (int i = 0; i < c.items; ++i) text += "<!-- c -->\n";
        CParser parser;
        Recorder rec;
        parser.ParseFile(dir.Write("p.dtd", text), &rec);
        // A wrong count leaves the test here, before back() could be called on an empty vector.
        ASSERT_EQ(rec.values.size(), c.reports) << c.items;
        if (c.reports) {
            EXPECT_EQ(rec.values.back(), c.last);
        }
        // The values must run 1, 2, 3 without a gap or a repeat, so the value is the number of the
        // report and not the number of items read.
        for (std::size_t i = 0; i < rec.values.size(); ++i) EXPECT_EQ(rec.values[i], static_cast<int>(i) + 1);
    }
}

// A main file that cannot be read is told apart from a faulty DTD: it has to arrive as a
// CDTDException carrying the path, not as a CDTDParserException with a position.
TEST(Parser, MainFileThatCannotBeOpened) {
    testing::TempDir dir;
    // The three paths are a file that does not exist, a folder, and a device whose data never
    // ends, which must be turned down before any attempt to read it whole. The explicit
    // std::string gives the list a single element type, which the loop needs to deduce it.
    for (std::string path : {dir.Path() + "/missing.dtd", dir.Path(), std::string("/dev/zero")}) {
        CParser parser;
        try {
            parser.ParseFile(path, nullptr);
            // Reached only when ParseFile returns normally, which is a failure for each of these
            // paths.
            ADD_FAILURE() << path;
        } catch (const CDTDParserException&) {
            // Handlers are tried in the order written, so this one stands first: a parser fault
            // must fail the test even where it would also match the handler below.
            ADD_FAILURE() << path;
        } catch (const CDTDException& e) {
            EXPECT_EQ(e.Message(), "Failed to open file: '" + path + "'");
        }
    }
}

}  // namespace
}  // namespace bv::dtd
