/*
 * Reads small documents into elements and attributes that have no typed class, writes them back
 * and compares the result as text. Three subclasses open the protected reading methods, so a test
 * can pass a node of a parsed CXmlDocument and check the cursor handed back. Other tests go
 * through the public constructors, Add and FromXml to see which namespaces a restriction admits.
 * The last ones cover the attribute collection that copied serialization contexts share, and the
 * freeing of deep trees. Failures are compared by their full message text.
 */
#include "bvxmllib5/xml_element.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "bvxmllib5/instance_monitor.h"
#include "runtime/cpp/core/tests/collection_test_util.h"

namespace BvXmlLib5 {
namespace {

// The protected members of the untyped classes, opened for the tests.
class OpenElement : public CElement {
public:
    using CElement::CElement;
    using CElement::CopyXmlElement;
    using CElement::FromXml_Int;
};

class OpenElementCol : public CElementCol {
public:
    using CElementCol::CElementCol;
    using CElementCol::FromXml_Int;
    using CElementCol::FromXmlLockElementName_Int;
};

class OpenAttributeCol : public CAttributeCol {
public:
    using CAttributeCol::CAttributeCol;
    using CAttributeCol::FromXml_Int;
};

// Joins the names with no separator, so the expected strings work only with one-letter names: "cd"
// means c followed by d.
std::string Names(const CElementCol& col) {
    std::string names;
    for (auto it = col.begin(); it != col.end(); it++) names += U8(it->GetName());
    return names;
}

TEST(UntypedContent, ElementIsWrittenBackWithAttributesThenChildrenThenText) {
    CXmlDocument doc;
    doc.LoadXml("<a xmlns='urn:x' b='1'>t<c/><d/></a>");
    CSmartPtr<OpenElement> e(new OpenElement(BV_T("e")));
    CXmlElement* root = doc.GetDocumentElement();
    // The reading returns the element to go on with. Nothing follows the document element, so the
    // result is null.
    EXPECT_EQ(e->FromXml_Int(root, root, CXmlSerializationContext(), false), nullptr);
    // The name "e" given at construction is replaced by the name that was read.
    EXPECT_EQ(U8(e->GetName()), "a");
    EXPECT_EQ(U8(e->GetNamespace()), "urn:x");
    EXPECT_EQ(U8(e->GetText()), "t");
    // The document has two attributes in its source, but the xmlns declaration is not kept as one,
    // so the count is 1.
    ASSERT_EQ(e->GetAttributes()->GetCount(), 1);
    EXPECT_EQ(U8(e->GetAttributes()->Item(0)->GetValue()), "1");
    EXPECT_EQ(Names(*e->GetChildElements()), "cd");
    // d declares no namespace itself; it takes urn:x from the default declaration on its parent.
    EXPECT_EQ(U8(e->GetChildElements()->Item(1)->GetNamespace()), "urn:x");
    // The source has t in front of c, while the output has it after d: the position of text among
    // the children is not kept. The default namespace comes back under a prefix that the writer
    // makes up.
    EXPECT_EQ(WrittenInRoot(e), "<root><AA:a xmlns:AA=\"urn:x\" b=\"1\"><AA:c/><AA:d/>t</AA:a></root>");

    // A copy of the reading tree holds the same.
    CSmartPtr<OpenElement> copy(new OpenElement(BV_T("z")));
    // A child that is there beforehand shows that copying replaces the old content. If it were
    // merged, "old" would appear in the output below.
    copy->GetChildElements()->Add(BV_T("old"), BV_T(""));
    copy->CopyXmlElement(root);
    EXPECT_EQ(WrittenInRoot(copy), "<root><AA:a xmlns:AA=\"urn:x\" b=\"1\"><AA:c/><AA:d/>t</AA:a></root>");
}

// The constructor takes the name, the namespace, the namespace restriction and the target
// namespace, in that order. Keywords such as ##any are valid in a restriction but refused as the
// namespace of an element. Each row constructs inside its lambda, so the exception is thrown while
// FailureOf is running and its message can be compared.
TEST(UntypedContent, ElementConstructionChecks) {
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* failure;
    };
    const Case cases[] = {
        {"##other", [] { CSmartPtr<CElement> e(new CElement(BV_T("n"), BV_T("##other"))); },
         "Invalid Namespace [##other]"},
        {"##any", [] { CSmartPtr<CElement> e(new CElement(BV_T("n"), BV_T("##any"))); }, "Invalid Namespace [##any]"},
        {"null name", [] { CSmartPtr<CElement> e(new CElement(static_cast<const BvChar*>(nullptr))); }, "Element Name must have a value"},
        {"null restriction", [] { CSmartPtr<CElement> e(new CElement(BV_T("n"), BV_T(""), nullptr, BV_T(""))); },
         "Namespace Restriction must have a value"},
        {"null target", [] { CSmartPtr<CElement> e(new CElement(BV_T("n"), BV_T(""), BV_T("##any"), nullptr)); },
         "Target Namespace must have a value"},
        {"namespace outside the restriction",
         [] { CSmartPtr<CElement> e(new CElement(BV_T("n"), BV_T("urn:c"), BV_T("urn:a"), BV_T("urn:t"))); },
         "Invalid namespace [urn:c]. The namespace must be one of [urn:a] where the target namespace is [urn:t]"},
    };
    for (const Case& c : cases) EXPECT_EQ(FailureOf(c.make), c.failure) << c.name;
    // Without a restriction argument a plain namespace is accepted as it is.
    CSmartPtr<CElement> own(new CElement(BV_T("n"), BV_T("urn:x")));
    EXPECT_EQ(U8(own->GetNamespace()), "urn:x");
}

TEST(UntypedContent, AttributeCollectionNamespaceList) {
    CSmartPtr<CAttributeCol> listed(new CAttributeCol(BV_T(""), BV_T("urn:a urn:b"), BV_T("urn:t")));
    // With no namespace of its own, the collection gives a new attribute the first entry of its
    // list, here urn:a out of "urn:a urn:b".
    EXPECT_EQ(U8(listed->Add(BV_T("n"))->GetNamespace()), "urn:a");
    CSmartPtr<CAttributeCol> any(new CAttributeCol(BV_T(""), BV_T("##any"), BV_T("")));
    EXPECT_EQ(U8(any->Add(BV_T("n"))->GetNamespace()), "");
    // The list starts with a keyword, so no default is taken from it, although urn:a follows.
    CSmartPtr<CAttributeCol> keyword(new CAttributeCol(BV_T(""), BV_T("##other urn:a"), BV_T("")));
    EXPECT_EQ(U8(keyword->GetNamespace()), "");

    CSmartPtr<CAttributeCol> onlyA(new CAttributeCol(BV_T(""), BV_T("urn:a"), BV_T("")));
    CountingListener listener;
    onlyA->AddEventListener(&listener);
    // The refused Add must leave no trace: the count stays 0, and the single event expected
    // further down comes from the accepted attribute.
    EXPECT_EQ(FailureOf([&] { onlyA->Add(BV_T("n"), BV_T("v"), BV_T("urn:c")); }),
              "Invalid namespace [urn:c]. The namespace must be one of [urn:a] where the target namespace is []");
    EXPECT_EQ(onlyA->GetCount(), 0);
    // This attribute is made in the collection that admits urn:c and is then put into the other
    // one as well, so both hold the same object.
    CSmartPtr<CAttribute> inC = any->Add(BV_T("m"), BV_T("w"), BV_T("urn:c"));
    onlyA->Add(inC);  // an existing attribute is not checked
    EXPECT_EQ(onlyA->GetCount(), 1);
    EXPECT_EQ(listener.events, 1);

    // Reading refuses an attribute the list does not admit.
    CXmlDocument doc;
    doc.LoadXml("<e xmlns:z='urn:z' z:b='1'/>");
    CSmartPtr<OpenAttributeCol> reader(new OpenAttributeCol(BV_T(""), BV_T("urn:a"), BV_T("")));
    CXmlElement* root = doc.GetDocumentElement();
    // The exception ends the reading, so the null cursor passed here is not handed back.
    EXPECT_EQ(FailureOf([&] { reader->FromXml_Int(root, nullptr, CXmlSerializationContext(), false); }),
              "Invalid Attribute [b]. The attributes namespace is Inappropriate.");
    CSmartPtr<OpenAttributeCol> all(new OpenAttributeCol(BV_T(""), BV_T("##any"), BV_T("")));
    // Attributes use up no elements, so the cursor comes back unchanged. The count of 1 is z:b
    // alone; the xmlns:z declaration is left out.
    EXPECT_EQ(all->FromXml_Int(root, root, CXmlSerializationContext(), false), root);
    EXPECT_EQ(all->GetCount(), 1);
}

TEST(UntypedContent, ElementCollectionRules) {
    // The last two arguments are the minimum and maximum count, with -1 for no maximum. Neither
    // the namespace nor the list "##any" offers a namespace for the new element, so adding by name
    // alone fails.
    CSmartPtr<CElementCol> none(new CElementCol(BV_T(""), BV_T("##any"), BV_T(""), 0, -1));
    EXPECT_EQ(FailureOf([&] { none->Add(BV_T("n")); }), "A Namespace has not been set for this Collection");
    CSmartPtr<CElementCol> listed(new CElementCol(BV_T(""), BV_T("urn:a ##local"), BV_T(""), 0, -1));
    EXPECT_EQ(U8(listed->Add(BV_T("n"))->GetNamespace()), "urn:a");

    CSmartPtr<CElementCol> one(new CElementCol(BV_T("urn:x"), BV_T("##any"), BV_T(""), 0, 1));
    CountingListener listener;
    one->AddEventListener(&listener);
    one->Add(BV_T("p"));
    EXPECT_EQ(listener.events, 1);
    // Exceeding the maximum of 1 is allowed while the collection is being built, and the listener
    // is told. The count is checked on writing, which fails below unless the context ignores
    // invalid counts.
    one->Add(BV_T("q"), BV_T("urn:y"));
    EXPECT_EQ(listener.events, 2);
    EXPECT_EQ(FailureOf([&] { (void)WrittenInRoot(one); }),
              "The Maximum number of [] elements allowed in this collection is 1");
    CXmlSerializationContext lenient;
    lenient.SetIgnoreInvalidCollectionCounts(true);
    EXPECT_EQ(WrittenInRoot(one, lenient), "<root><AA:p xmlns:AA=\"urn:x\"/><AA:q xmlns:AA=\"urn:y\"/></root>");
    EXPECT_EQ(FailureOf([&] { (void)one->Item(2); }), "Index 2 is out of range, use 0 - 1");
}

TEST(UntypedContent, ReadingSiblings) {
    CXmlDocument doc;
    doc.LoadXml("<r><a>1</a><a>2</a><b/><c/></r>");
    CXmlElement* first = doc.GetDocumentElement()->GetFirstElement();
    CXmlSerializationContext context;

    CSmartPtr<OpenElementCol> all(new OpenElementCol(BV_T(""), BV_T("##any"), BV_T(""), 0, -1));
    // Reading begins at the cursor and takes each following sibling, whatever its name, until none
    // is left. That gives "aabc" and a null cursor.
    EXPECT_EQ(all->FromXml_Int(nullptr, first, context, false), nullptr);
    EXPECT_EQ(Names(*all), "aabc");

    CSmartPtr<OpenElementCol> locked(new OpenElementCol(BV_T(""), BV_T("##any"), BV_T(""), 0, -1));
    // With the name locked to a, reading stops at the first sibling with another name. That
    // element, b, is returned unread so that the caller can go on from it.
    CXmlElement* rest = locked->FromXmlLockElementName_Int(BV_T("a"), BV_T(""), nullptr, first, context);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(U8(rest->GetLocalName()), "b");
    EXPECT_EQ(Names(*locked), "aa");
    EXPECT_EQ(U8(locked->Item(1)->GetText()), "2");
}

TEST(UntypedContent, FromXmlAndRestrictions) {
    // No restriction is given, yet the element then refuses urn:y and accepts urn:x, the namespace
    // it was built with.
    CSmartPtr<CElement> e(new CElement(BV_T("e"), BV_T("urn:x")));
    e->FromXml(BV_T("<r xmlns='urn:y'>text</r>"));  // refused by the restriction: unchanged
    EXPECT_EQ(U8(e->GetName()), "e");
    EXPECT_EQ(U8(e->GetText()), "");
    // The child s is in urn:y and is still read: the restriction of the element does not apply to
    // its children at this point.
    e->FromXml(BV_T("<r xmlns='urn:x' k='v'>text<s xmlns='urn:y'/></r>"));
    EXPECT_EQ(U8(e->GetName()), "r");
    EXPECT_EQ(U8(e->GetText()), "text");
    EXPECT_EQ(Names(*e->GetChildElements()), "s");

    // Setting restrictions later does look at the children. The list must cover urn:x for r and
    // urn:y for s; without urn:y the call below fails because of s.
    EXPECT_NO_THROW(e->SetNamespaceRestrictions(BV_T("urn:x urn:y ##local"), BV_T("")));
    EXPECT_EQ(FailureOf([&] { e->SetNamespaceRestrictions(BV_T("urn:x ##local"), BV_T("")); }),
              "Invalid namespace [urn:y]. The namespace must be one of [urn:x ##local] where the target namespace is "
              "[]");
}

#if defined(BVXML_UNICODE)
// The wide text is loaded as UTF-8, whatever its declaration names.
TEST(UntypedContent, WideTextIsReadAsUnicode) {
    CSmartPtr<CElement> e(new CElement(BV_T("e")));
    // The last character lies outside the 16-bit range, so it takes two units where wchar_t has 16
    // bits and one where it has 32. The expected literal is built the same way, so the comparison
    // holds on both.
    e->FromXml(L"<?xml version='1.0' encoding='UTF-8'?><r a='\u20ac'>\u00e9\U0001F600</r>");
    EXPECT_EQ(e->GetText(), BvString(L"\u00e9\U0001F600"));
    EXPECT_EQ(e->GetAttributes()->Item(0)->GetValue(), BvString(L"\u20ac"));
}
#endif

TEST(UntypedContent, AdditionalRootAttributesAreShared) {
    CXmlSerializationContext context;
    CSmartPtr<CAttributeCol> first = context.GetAdditionalRootAttributes();
    first->Add(BV_T("x"), BV_T("1"), BV_T("urn:any"));  // any namespace is admitted
    CSmartPtr<CAttributeCol> second = context.GetAdditionalRootAttributes();
    EXPECT_EQ(static_cast<CAttributeCol*>(first), static_cast<CAttributeCol*>(second));
    EXPECT_EQ(second->GetCount(), 1);
    // Copying a context copies the reference to the collection and not its content. An attribute
    // added through the copy therefore shows up in the original, which makes 2, while a newly
    // built context starts with an empty collection.
    const CXmlSerializationContext copy(context);
    EXPECT_EQ(static_cast<CAttributeCol*>(copy.GetAdditionalRootAttributes()), static_cast<CAttributeCol*>(first));
    copy.GetAdditionalRootAttributes()->Add(BV_T("y"));
    EXPECT_EQ(first->GetCount(), 2);
    CXmlSerializationContext other;
    EXPECT_EQ(other.GetAdditionalRootAttributes()->GetCount(), 0);
}

#if defined(BVXML_DEBUG)
// The default context's collection is gone before the library reports what is alive.
TEST(UntypedContentUnload, DefaultContextAttributesAreNotReportedAlive) {
    // The statement runs in a child process, and the pattern is matched against what that process
    // writes to standard error. std::exit is needed because it runs the destructors of static
    // objects before the process ends.
    EXPECT_EXIT(
        {
            CInstanceMonitor::Cleanup();
            CXmlSerializationContext::GetDefaultContext().GetAdditionalRootAttributes()->Add(BV_T("a"));
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "\n    CAttributeCol = 0/1\n    CAttribute = 0/1\n");
}
#endif

// A document nested to the reading tree's depth limit through untyped content is read,
// written, copied and freed without recursion per level.
TEST(UntypedContent, DeepNesting) {
    const int depth = 10000;
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<n a='1'>";
    xml += "x";
    for (int i = 0; i < depth; ++i) xml += "</n>";

    CXmlDocument doc;
    doc.LoadXml(xml.c_str());
    CXmlElement* root = doc.GetDocumentElement();
    {
        CSmartPtr<OpenElement> e(new OpenElement(BV_T("e")));
        e->FromXml_Int(root, root, CXmlSerializationContext(), false);
        CSmartPtr<CElement> deepest(static_cast<CElement*>(e));
        // One step per level below the root, 9999 in all, reaches the innermost element. Each
        // assignment releases the level above, which stays alive because e holds the whole tree.
        for (int i = 1; i < depth; ++i) deepest = deepest->GetChildElements()->Item(0);
        EXPECT_EQ(U8(deepest->GetText()), "x");
        EXPECT_EQ(deepest->GetChildElements()->GetCount(), 0);

        const std::string written = WrittenInRoot(e);
        std::string expected = "<root>";
        for (int i = 0; i < depth; ++i) expected += "<n a=\"1\">";
        expected += "x";
        for (int i = 0; i < depth; ++i) expected += "</n>";
        expected += "</root>";
        EXPECT_EQ(written, expected);

        CSmartPtr<OpenElement> copy(new OpenElement(BV_T("c")));
        copy->CopyXmlElement(root);
        EXPECT_EQ(WrittenInRoot(copy), expected);
        // The restriction check also has to get through all the levels. The elements have no
        // namespace, so ##local admits them.
        EXPECT_NO_THROW(copy->SetNamespaceRestrictions(BV_T("##local"), BV_T("")));
        copy->GetChildElements()->Clear();  // a deep subtree freed through Clear
        EXPECT_EQ(copy->GetChildElements()->GetCount(), 0);
    }
    // A subtree still held elsewhere survives its parent.
    CSmartPtr<CElement> kept;
    {
        CSmartPtr<CElement> parent(new CElement(BV_T("p")));
        parent->FromXml(BV_T("<p><q><r/></q></p>"));
        // After the block, kept holds the one remaining reference to q. The end of p must release
        // q without emptying it, so r is still there.
        kept = parent->GetChildElements()->Item(0);
    }
    EXPECT_EQ(U8(kept->GetName()), "q");
    EXPECT_EQ(Names(*kept->GetChildElements()), "r");
}

}  // namespace
}  // namespace BvXmlLib5
