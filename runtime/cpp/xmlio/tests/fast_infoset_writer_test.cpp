// The Fast Infoset writer's octets, pinned as goldens, and its ordering errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bvxmllib5/fast_infoset_writer.h"
#include "runtime/cpp/xmlio/tests/fast_infoset_test_util.h"

namespace BvXmlLib5 {
namespace {

// E0 00 identifies a Fast Infoset document, 00 01 is the version, and the last 00 says that no
// optional parts precede the content.
const std::string kHeader = "E0 00 00 01 00 ";

// One case. The calls in write must close each element they open, or WriteEndDocument fails;
// octets therefore runs through to the terminator of the document.
struct Golden {
    const char* name;
    std::function<void(CFastInfosetWriter&)> write;  // between start and end of document
    std::string octets;                              // after the header
};

// How to read the octets: an element with a literal name starts with 3C, or 7C when attributes
// follow (bit 40). Short lengths are stored less one, so 00 61 is the one-octet name "a". A
// terminator is the half octet F: two in a row share one FF, and a single one is padded to F0 when
// the next item must start on a whole octet.
TEST(FastInfosetWriter, Goldens) {
    const Golden cases[] = {
        {"root with text",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // 91 is a text chunk with a literal of two octets that is also entered in the table
             // of text chunks. The FF after it ends both the element and the document.
             w.WriteString(BV_T("hi"));
             w.WriteEndElement();
         },
         "3C 00 61 91 68 69 FF"},
        {"empty root", [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteEndElement();
         },
         "3C 00 61 FF"},
        {"one attribute, no content",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // 78 starts an attribute with a literal name, and 40 31 is the value "1", entered in
             // the table of values. F0 ends the attribute list, then FF ends element and document.
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T("1"));
             w.WriteEndElement();
         },
         "7C 00 61 78 00 78 40 31 F0 FF"},
        {"siblings ended by F0, then FF, then the document's F0",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // The end of "a" is padded to F0 because "b" starts on a new octet. The ends of "b"
             // and "r" share FF, which leaves the end of the document alone in F0.
             w.WriteEndElement();
             w.WriteStartElement(BV_T("b"), BV_T(""));
             w.WriteEndElement();
             w.WriteEndElement();
         },
         "3C 00 72 3C 00 61 F0 3C 00 62 FF F0"},
        {"a repeated element name is an index",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteEndElement();
             // Names are numbered from 1 in order of first use: "r" is 1, "a" is 2. The index is
             // stored less one, hence 01, and it replaces the whole literal name.
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteEndElement();
             w.WriteEndElement();
         },
         "3C 00 72 3C 00 61 F0 01 FF F0"},
        {"text after a child",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteEndElement();
             w.WriteString(BV_T("t"));
             w.WriteEndElement();
         },
         "3C 00 72 3C 00 61 F0 90 74 FF"},
        {"empty attribute value",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // The first FF is a value, not two terminators: it is the index reserved for the
             // empty string, so no table entry is made. The F0 after it ends the attribute list.
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T(""));
             w.WriteEndElement();
         },
         "7C 00 61 78 00 78 FF F0 FF"},
        {"five characters: literal added, then index",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // 44 is the add bit 40 plus length 5 - 1. The second attribute then writes only 80,
             // index 1 in the table of values.
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T("abcde"));
             w.WriteAttributeNsString(BV_T("y"), BV_T(""), BV_T("abcde"));
             w.WriteEndElement();
         },
         "7C 00 61 78 00 78 44 61 62 63 64 65 78 00 79 80 F0 FF"},
        {"six characters: literal not added, both times",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // 05 is length 6 - 1 without the add bit 40, so there is no entry for the second
             // attribute to refer to and the literal is repeated.
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T("abcdef"));
             w.WriteAttributeNsString(BV_T("y"), BV_T(""), BV_T("abcdef"));
             w.WriteEndElement();
         },
         "7C 00 61 78 00 78 05 61 62 63 64 65 66 78 00 79 05 61 62 63 64 65 66 F0 FF"},
        {"short text chunks are added and referred to; long ones are not",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("r"), BV_T(""));
             w.WriteString(BV_T("ab"));
             // A0 is index 1 among the text chunks. For "abcdef" 82 lacks the add bit 10, and the
             // length follows in its own octet as 6 - 3 = 03.
             w.WriteString(BV_T("ab"));
             w.WriteString(BV_T("abcdef"));
             w.WriteEndElement();
         },
         "3C 00 72 91 61 62 A0 82 03 61 62 63 64 65 66 FF"},
        {"five code points in more octets count as short (both builds)",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // The limit counts characters, not octets: five characters take ten octets here and
             // are still added. 48 has the add bit, and lengths from 9 go on in the next octet, 10
             // - 9 = 01.
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), T("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"));
             w.WriteEndElement();
         },
         "7C 00 61 78 00 78 48 01 C3 A9 C3 A9 C3 A9 C3 A9 C3 A9 F0 FF"},
        {"default namespace and an alias on the root; the element in the default namespace has no prefix",
         [](CFastInfosetWriter& w) {
             // Both declarations are made before the root starts and are written on it. 38
             // announces them ahead of the name: CD has a namespace only, CF a prefix and a
             // namespace, and F0 ends the list. 3D is a name with a namespace but no prefix; 81 is
             // namespace 2, as the XML namespace holds entry 1.
             w.SetDefaultNamespace(BV_T("urn:d"));
             w.AddNamespace(BV_T("p"), BV_T("urn:p"));
             w.WriteStartElement(BV_T("a"), BV_T("urn:d"));
             w.WriteEndElement();
         },
         "38 CD 04 75 72 6E 3A 64 CF 00 70 04 75 72 6E 3A 70 F0 3D 81 00 61 FF"},
        {"a namespace both default and alias: a literal, then its index",
         [](CFastInfosetWriter& w) {
             w.SetDefaultNamespace(BV_T("urn:d"));
             // The second declaration finds "urn:d" already in the table and writes 81, its index,
             // in place of the literal.
             w.AddNamespace(BV_T("p"), BV_T("urn:d"));
             w.WriteStartElement(BV_T("a"), BV_T("urn:d"));
             w.WriteEndElement();
         },
         "38 CD 04 75 72 6E 3A 64 CF 00 70 81 F0 3D 81 00 61 FF"},
        {"root namespace attributes with an attribute",
         [](CFastInfosetWriter& w) {
             w.SetDefaultNamespace(BV_T("urn:d"));
             // The first 78 is 38 plus the attribute bit 40; the later 78 starts the attribute
             // name. After the declarations the name of the element follows as 3C.
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T("1"));
             w.WriteEndElement();
         },
         "78 CD 04 75 72 6E 3A 64 F0 3C 00 61 78 00 78 40 31 F0 FF"},
        {"attribute in the XML namespace uses the prefix xml and index 1",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T(""));
             // 7B is a literal name with prefix and namespace, and 80 80 are entry 1 of each
             // table, which the format predefines. No declaration is needed, so the element starts
             // with 7C and not 78.
             w.WriteAttributeNsString(BV_T("lang"), BV_T("http://www.w3.org/XML/1998/namespace"), BV_T("en"));
             w.WriteEndElement();
         },
         "7C 00 61 7B 80 80 03 6C 61 6E 67 41 65 6E F0 FF"},
        {"element in the XML namespace uses the prefix xml, undeclared",
         [](CFastInfosetWriter& w) {
             w.WriteStartElement(BV_T("a"), BV_T("http://www.w3.org/XML/1998/namespace"));
             w.WriteEndElement();
         },
         "3F 80 80 00 61 FF"},
        {"comments, processing instructions and raw blocks write nothing",
         [](CFastInfosetWriter& w) {
             w.WriteComment(BV_T("c"));
             // The attribute comes after the processing instruction and is still accepted, so a
             // skipped item must not end the phase in which attributes may be added.
             w.WriteStartElement(BV_T("a"), BV_T(""));
             w.WriteProcessingInstruction(BV_T("pi"));
             w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T("1"));
             w.WriteComment(BV_T("c"));
             w.WriteRawBlock(BV_T("<raw/>"));
             w.WriteEndElement();
         },
         "7C 00 61 78 00 78 40 31 F0 FF"},
    };
    for (const Golden& c : cases) {
        // A new writer for each case, so that no table entry of one case turns a literal of the
        // next into an index.
        CFastInfosetWriter w;
        w.WriteStartDocument(FInfoDecl_None);
        c.write(w);
        w.WriteEndDocument();
        // Both sides go through Hex to make a failure readable; passing the expected text through
        // Octets first evens out its blanks.
        EXPECT_EQ(Hex(OctetsOf(w)), Hex(Octets(kHeader + c.octets))) << c.name;
    }
}

TEST(FastInfosetWriter, TypeAttributes) {
    const std::string xsi = "http://www.w3.org/2001/XMLSchema-instance";  // 41 octets
    {
        // The type's namespace is declared on the root: only the prefix of the type
        // attribute's own name is declared, on the element.
        CFastInfosetWriter w;
        w.WriteStartDocument(FInfoDecl_None);
        w.AddNamespace(BV_T("t"), BV_T("urn:t"));
        w.WriteStartElement(BV_T("a"), BV_T(""));
        w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
        w.WriteEndElement();
        w.WriteEndDocument();
        // The URI is joined on outside Octets, which would take its digits and letters such as "c"
        // and "e" for hexadecimal. 28 is its length, 41 - 1 = 40. 82 82 are prefix 3 and namespace
        // 3, after those of xml and "t", and 42 is the length of "t:T", 3 - 1, with the add bit.
        EXPECT_EQ(Hex(OctetsOf(w)), Hex(Octets(kHeader + "78 CF 00 74 04 75 72 6E 3A 74 CF 01 41 41 28") + xsi +
                                        Octets("F0 3C 00 61 7B 82 82 03 74 79 70 65 42 74 3A 54 F0 FF")));
    }
    {
        // Invented prefixes are declared on the element that uses them.
        CFastInfosetWriter w;
        w.WriteStartDocument(FInfoDecl_None);
        w.WriteStartElement(BV_T("a"), BV_T(""));
        w.WriteAttributeType(BV_T("urn:t"), BV_T("T"));
        w.WriteEndElement();
        w.WriteEndDocument();
        // AA goes to the namespace of the type and AB to that of the attribute name, which is
        // third in both tables again, hence 82 82. The value is now "AA:T", so its length octet is
        // 43.
        EXPECT_EQ(Hex(OctetsOf(w)), Hex(Octets(kHeader + "78 CF 01 41 41 04 75 72 6E 3A 74 CF 01 41 42 28") + xsi +
                                        Octets("F0 3C 00 61 7B 82 82 03 74 79 70 65 43 41 41 3A 54 F0 FF")));
    }
}

TEST(FastInfosetWriter, Declarations) {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_V10_StandaloneYes);
    EXPECT_EQ(OctetsOf(w), "<?xml version='1.0' encoding='finf' standalone='yes'?>" + Octets(kHeader));
    // Starting again on the same writer, without ending the document, discards the earlier output:
    // the declaration is gone from the result.
    w.WriteStartDocument(FInfoDecl_None);
    EXPECT_EQ(OctetsOf(w), Octets(kHeader));
    w.WriteStartDocument(FInfoDecl_V11_StandaloneNo);
    EXPECT_EQ(OctetsOf(w), "<?xml version='1.1' encoding='finf' standalone='no'?>" + Octets(kHeader));
    for (int bad : {-1, 10}) {
        try {
            w.WriteStartDocument(static_cast<FInfoDecl>(bad));
            // Reached only if the bad value is accepted without an exception.
            ADD_FAILURE() << bad;
        } catch (const CBvInvalidParamException& e) {
            EXPECT_EQ(U8(e.GetFullMessage()), "Invalid FInfoDecl [" + std::to_string(bad) + "]");
        }
    }
}

// One writer runs through the whole sequence, so each refused call must also leave the state as it
// was for the next step.
TEST(FastInfosetWriter, OrderingErrors) {
    CFastInfosetWriter w;
    w.WriteStartDocument(FInfoDecl_None);
    w.WriteStartElement(BV_T("a"), BV_T(""));
    w.WriteString(BV_T("t"));
    // The text has ended the phase for attributes of "a", for plain and type attributes alike.
    EXPECT_EQ(FailureOf([&] { w.WriteAttributeNsString(BV_T("x"), BV_T(""), BV_T("1")); }),
              "Attributes must be added before elements");
    EXPECT_EQ(FailureOf([&] { w.WriteAttributeType(BV_T("urn:t"), BV_T("T")); }),
              "Attributes must be added before elements");
    w.WriteStartElement(BV_T("b"), BV_T(""));
    EXPECT_EQ(FailureOf([&] { w.WriteEndDocument(); }), "An Element has not been closed.");
    w.WriteEndElement();
    // Closing "b" is not enough, as "a" is still open.
    EXPECT_EQ(FailureOf([&] { w.WriteEndDocument(); }), "An Element has not been closed.");
    w.WriteEndElement();
    // With the root closed, there is nothing left to end, and a second root is refused.
    EXPECT_EQ(FailureOf([&] { w.WriteEndElement(); }), "No Element is open.");
    EXPECT_EQ(FailureOf([&] { w.WriteStartElement(BV_T("c"), BV_T("")); }),
              "The document element has already been written.");
}

// Its reader refuses characters XML does not allow, so the writer never writes them: a
// refused text writes nothing and the document goes on.
TEST(FastInfosetWriter, RefusesCharactersXmlDoesNotAllow) {
    // The first literal is split because "\x01b" would be read as the single character 1B. The
    // others hold U+001F, U+FFFE and U+FFFF, the last two as UTF-8.
    const char* bad[] = {"a\x01" "b", "\x1F", "x\xEF\xBF\xBE", "\xEF\xBF\xBFy"};
    for (const char* text : bad) {
        CFastInfosetWriter w;
        w.WriteStartDocument(FInfoDecl_None);
        w.WriteStartElement(BV_T("e"), BV_T(""));
        EXPECT_NE(FailureOf([&] { w.WriteString(T(text)); }).find("is not allowed in XML"), std::string::npos) << text;
        EXPECT_NE(FailureOf([&] { w.WriteAttributeNsString(BV_T("a"), BV_T(""), T(text)); }).find("U+"),
                  std::string::npos);
        // The bad text is tried in the namespace too, and below in the namespaces of a type and of
        // a child element, since each is a separate way into the output.
        EXPECT_NE(FailureOf([&] { w.WriteAttributeNsString(BV_T("a"), T(text), BV_T("1")); }).find("U+"),
                  std::string::npos);
        EXPECT_NE(FailureOf([&] { w.WriteAttributeType(T(text), BV_T("T")); }).find("U+"), std::string::npos);
        EXPECT_NE(FailureOf([&] { w.WriteStartElement(BV_T("c"), T(text)); }).find("U+"), std::string::npos);
        // Succeeds only if the refused text did not end the attribute phase of "e" and the refused
        // child "c" was not left open.
        w.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
        w.WriteEndElement();
        w.WriteEndDocument();
        CFastInfosetWriter expected;
        expected.WriteStartDocument(FInfoDecl_None);
        expected.WriteStartElement(BV_T("e"), BV_T(""));
        expected.WriteAttributeNsString(BV_T("a"), BV_T(""), BV_T("1"));
        expected.WriteEndElement();
        expected.WriteEndDocument();
        // The second writer gets only the accepted calls, so even one octet left over from a
        // refused call would show as a difference.
        EXPECT_EQ(Hex(OctetsOf(w)), Hex(OctetsOf(expected))) << text;
    }
}

}  // namespace
}  // namespace BvXmlLib5
