// The DOM through Dispatch, as scripts and late-bound callers reach it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/xml/dom_dispatch.h"

namespace bv::xml {
namespace {

using com::Variant;

// Goes by member name alone, with no static interface, so a member missing from the dispatch table
// shows up here and not at compile time.
Variant Call(const Variant& obj, std::string_view name, std::vector<Variant> args = {}) {
    return com::CallMethod(obj, name, args);
}
Variant Get(const Variant& obj, std::string_view name, std::vector<Variant> args = {}) {
    return com::GetProperty(obj, name, args);
}

// The object comes from the class registry by its ProgID, the way a script's CreateObject gets it.
Variant NewDocument(std::string_view progId = "MSXML2.DOMDocument") {
    return Variant(com::Ptr<com::Object>(com::CreateObject(progId)));
}

TEST(DispatchTest, CreatableByEveryProgId) {
    // The last id differs from the second only in the case of its letters, so the lookup must
    // accept both spellings.
    for (const char* id : {"MSXML2.DOMDocument", "MSXML2.DOMDocument.4.0", "MSXML2.DOMDocument.6.0", "Msxml2.DOMDocument.4.0"}) {
        Variant d = NewDocument(id);
        ASSERT_TRUE(d.IsObject()) << id;
        EXPECT_EQ(com::TypeName(d), "DOMDocument");
        EXPECT_TRUE(com::CBool(Call(d, "loadXML", {Variant("<a/>")})));
    }
}

TEST(DispatchTest, LoadNavigateAndRead) {
    Variant d = NewDocument();
    // async starts out true; setting it to false must be accepted, and loadXML gives its result at
    // once.
    EXPECT_TRUE(com::CBool(Get(d, "async")));
    com::LetProperty(d, "async", Variant(false));
    ASSERT_TRUE(com::CBool(Call(d, "loadXML", {Variant("<?xml version=\"1.0\"?><r a='1' xmlns:p='urn:p'><c>t</c><p:e/></r>")})));
    Variant root = Get(d, "documentElement");
    EXPECT_EQ(com::TypeName(root), "IXMLDOMElement");
    EXPECT_EQ(com::CLng(Get(root, "nodeType")), 1);
    EXPECT_EQ(com::CStr(Get(root, "nodeName")), "r");
    // An element has no value of its own: the result is Null, not an empty string.
    EXPECT_TRUE(Get(root, "nodeValue").IsNull());
    // An element's text is gathered from below it: "t" sits inside c.
    EXPECT_EQ(com::CStr(Get(root, "text")), "t");
    Variant kids = Get(root, "childNodes");
    EXPECT_EQ(com::CLng(Get(kids, "length")), 2);
    // The empty name picks the default member, as kids(1) does in a script. Items count from 0, so
    // this is p:e.
    Variant e = Get(kids, "", {Variant(int32_t{1})});  // default member: item
    EXPECT_EQ(com::CStr(Get(e, "baseName")), "e");
    EXPECT_EQ(com::CStr(Get(e, "prefix")), "p");
    EXPECT_EQ(com::CStr(Get(e, "namespaceURI")), "urn:p");
    // getAttribute is reached here as a property read with an argument and on the next line as a
    // method call; both forms have to work.
    EXPECT_EQ(com::CStr(Get(root, "getAttribute", {Variant("a")})), "1");
    // An absent attribute gives Null, which a caller can tell from one that is empty.
    EXPECT_TRUE(Call(root, "getAttribute", {Variant("zz")}).IsNull());
    Variant attrs = Get(root, "attributes");
    // The declaration xmlns:p counts as an attribute beside a.
    EXPECT_EQ(com::CLng(Get(attrs, "length")), 2);
    EXPECT_EQ(com::CStr(Get(Call(attrs, "getNamedItem", {Variant("xmlns:p")}), "nodeTypedValue")), "urn:p");
    // Single quotes come back as double ones, and CRLF is put after the declaration though the
    // source had no line end there.
    EXPECT_EQ(com::CStr(Get(d, "xml")), "<?xml version=\"1.0\"?>\r\n<r a=\"1\" xmlns:p=\"urn:p\"><c>t</c><p:e/></r>");
    EXPECT_TRUE(Get(Get(Get(root, "firstChild"), "firstChild"), "attributes").objVal() == nullptr);  // text: Nothing
    // Enumeration walks the children.
    auto en = com::ptr_cast<com::Dispatch>(kids.objVal())->NewEnum();
    Variant item;
    int n = 0;
    while (en->Next(item)) ++n;
    EXPECT_EQ(n, 2);
}

// Scripts compare nodes by object identity, so two routes to one node, through firstChild and
// through the list, must lead to the same object. The same holds on the way back up to the parent
// and the document.
TEST(DispatchTest, SameNodeSameObject) {
    Variant d = NewDocument();
    Call(d, "loadXML", {Variant("<r><c/></r>")});
    Variant root = Get(d, "documentElement");
    Variant c1 = Get(root, "firstChild");
    Variant c2 = Get(Get(root, "childNodes"), "item", {Variant(int32_t{0})});
    EXPECT_TRUE(com::SameObject(c1.objVal().get(), c2.objVal().get()));
    EXPECT_TRUE(com::SameObject(Get(c1, "ownerDocument").objVal().get(), d.objVal().get()));
    EXPECT_TRUE(com::SameObject(Get(c1, "parentNode").objVal().get(), root.objVal().get()));
}

TEST(DispatchTest, ReloadKeepsHeldNodesValid) {
    Variant d = NewDocument();
    Call(d, "loadXML", {Variant("<r><c/></r>")});
    // c points into the tree that the next load replaces; it must go on reading its old node.
    Variant c = Get(Get(d, "documentElement"), "firstChild");
    Variant kids = Get(d, "childNodes");
    ASSERT_TRUE(com::CBool(Call(d, "loadXML", {Variant("<z/>")})));
    EXPECT_EQ(com::CStr(Get(c, "nodeName")), "c");
    EXPECT_EQ(com::CStr(Get(Get(kids, "item", {Variant(int32_t{0})}), "nodeName")), "z");  // the document's list is live
    // With c released, no element of the first tree is held any more, and a further load must
    // still work.
    c = Variant();
    ASSERT_TRUE(com::CBool(Call(d, "loadXML", {Variant("<y/>")})));
    EXPECT_EQ(com::CStr(Get(Get(d, "documentElement"), "nodeName")), "y");
}

TEST(DispatchTest, BuildAndSaveLikeTheMappingWriter) {
    Variant d = NewDocument("Msxml2.DOMDocument.4.0");
    ASSERT_TRUE(com::CBool(Call(d, "loadXML", {Variant("<?xml version=\"1.0\"?>\n<MappingSchema/>")})));
    Variant root = Get(d, "documentElement");
    Call(root, "setAttribute", {Variant("Language"), Variant("CPP")});
    Variant cls = Call(d, "createElement", {Variant("Class")});
    Call(root, "appendChild", {cls});
    Variant desc = Call(d, "createElement", {Variant("Description")});
    // Setting text gives the element a text child. The "<" is kept as a plain character and
    // escaped only in the output.
    com::LetProperty(desc, "text", Variant("a < b"));
    Call(cls, "appendChild", {desc});
    Variant at = Call(d, "createAttribute", {Variant("UseOptionExplicit")});
    // A Boolean is stored as its string form, which is "True" in the output below.
    com::LetProperty(at, "nodeTypedValue", Variant(true));
    Call(Get(root, "attributes"), "setNamedItem", {at});
    // Type 8 is a comment. With an empty name and value it is written as "<!---->", ahead of Class
    // because it goes before the first child.
    Call(root, "insertBefore", {Call(d, "createNode", {Variant(int32_t{8}), Variant(""), Variant("")}), Get(root, "firstChild")});
    Call(root, "appendChild", {Call(d, "createProcessingInstruction", {Variant("pi"), Variant("x")})});
    // The expected text also pins the order: the attribute set last follows Language, and the
    // processing instruction comes after Class.
    EXPECT_EQ(com::CStr(Get(d, "xml")),
              "<?xml version=\"1.0\"?>\r\n<MappingSchema Language=\"CPP\" UseOptionExplicit=\"True\"><!----><Class>"
              "<Description>a &lt; b</Description></Class><?pi x?></MappingSchema>");
    // A relative path starts at the node it is called on, so root's own name is not part of it;
    // the absolute path below starts at the document.
    Variant sel = Call(root, "selectSingleNode", {Variant("Class/Description")});
    EXPECT_EQ(com::CStr(Get(sel, "text")), "a < b");
    EXPECT_EQ(com::CLng(Get(Call(d, "selectNodes", {Variant("/MappingSchema/Class")}), "length")), 1);
    // This path is refused with an exception rather than answered with an empty list.
    EXPECT_THROW(Call(root, "selectNodes", {Variant("//Class")}), com::ComError);
}

TEST(DispatchTest, MembersOfAttributesElementsAndTheDocument) {
    Variant d = NewDocument();
    ASSERT_TRUE(com::CBool(Call(d, "loadXML", {Variant("<r a='1'/>")})));
    Variant root = Get(d, "documentElement");
    EXPECT_EQ(com::CStr(Get(root, "tagName")), "r");
    Variant a = Call(Get(root, "attributes"), "getNamedItem", {Variant("a")});
    EXPECT_EQ(com::CStr(Get(a, "name")), "a");
    EXPECT_EQ(com::CStr(Get(a, "value")), "1");
    // Writing through the attribute object changes the element itself, as the getAttribute that
    // follows shows.
    com::LetProperty(a, "value", Variant("2"));
    EXPECT_EQ(com::CStr(Call(root, "getAttribute", {Variant("a")})), "2");
    Call(root, "appendChild", {Call(d, "createComment", {Variant("note")})});
    Call(root, "appendChild", {Call(d, "createCDATASection", {Variant("<x>")})});
    // Text in a CDATA section is written as it is, so "<x>" is not escaped.
    EXPECT_EQ(com::CStr(Get(d, "xml")), "<r a=\"2\"><!--note--><![CDATA[<x>]]></r>");
}

TEST(DispatchTest, ParseErrorObject) {
    Variant d = NewDocument();
    com::LetProperty(d, "preserveWhiteSpace", Variant(true));
    EXPECT_TRUE(com::CBool(Get(d, "preserveWhiteSpace")));
    EXPECT_FALSE(com::CBool(Call(d, "loadXML", {Variant("<a>\n<b></a>")})));
    Variant pe = Get(d, "parseError");
    EXPECT_NE(com::CLng(Get(pe, "errorCode")), 0);
    EXPECT_EQ(com::CLng(Get(pe, "line")), 2);
    EXPECT_EQ(com::CLng(Get(pe, "linepos")), 6);
    EXPECT_EQ(com::CStr(Get(pe, "srcText")), "<b></a>");
    EXPECT_FALSE(com::CStr(Get(pe, "reason")).empty());
    // A file that is not there makes load return false and fill parseError; it does not throw.
    EXPECT_FALSE(com::CBool(Call(d, "load", {Variant("/no/such/file.xml")})));
    // CLng gives a signed 32-bit number, so the constant is cast to compare alike.
    EXPECT_EQ(com::CLng(Get(Get(d, "parseError"), "errorCode")), static_cast<int32_t>(kErrorResourceNotFound));
    EXPECT_EQ(com::CStr(Get(Get(d, "parseError"), "url")), "/no/such/file.xml");
    com::LetProperty(d, "validateOnParse", Variant(false));
    EXPECT_FALSE(com::CBool(Get(d, "validateOnParse")));
    Call(d, "loadXML", {Variant("<a/>")});
    // validate returns its own error object.
    EXPECT_NE(com::CLng(Get(Call(d, "validate"), "errorCode")), 0);  // no DTD
}

TEST(DispatchTest, TreeChangesAndErrors) {
    Variant d = NewDocument();
    Call(d, "loadXML", {Variant("<r><a/><b/></r>")});
    Variant root = Get(d, "documentElement");
    Variant a = Get(root, "firstChild"), b = Get(root, "lastChild");
    // A removed node can be used again: a is taken out, leaving b, and then put in b's place. The
    // clone appended after it makes two a elements.
    Call(root, "removeChild", {a});
    Call(root, "replaceChild", {a, b});
    Variant copy = Call(a, "cloneNode", {Variant(true)});
    Call(root, "appendChild", {copy});
    EXPECT_TRUE(com::CBool(Call(root, "hasChildNodes")));
    EXPECT_EQ(com::CLng(Get(Call(d, "getElementsByTagName", {Variant("a")}), "length")), 2);
    // Removing an attribute that is not there is no error.
    Call(root, "removeAttribute", {Variant("none")});
    EXPECT_EQ(com::CStr(Get(d, "xml")), "<r><a/><a/></r>");
    // root contains a, so this append would close a cycle and has to be refused.
    EXPECT_THROW(Call(a, "appendChild", {root}), com::ComError);
    // A Variant holding a null object is refused with a ComError too.
    EXPECT_THROW(Call(root, "appendChild", {Variant(com::Ptr<com::Object>())}), com::ComError);
}

}  // namespace
}  // namespace bv::xml
