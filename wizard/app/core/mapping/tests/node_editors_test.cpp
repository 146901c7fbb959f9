// The node editors: what they show, and the copy rule per kind of box.
#include <gtest/gtest.h>

#include "platform/com/com_error.h"
#include "wizard/app/core/mapping/tests/editor_fixture.h"

namespace bv::wizard::mapping {
namespace {

using namespace testing;

TEST(NodeEditorsTest, CopyRulePerKindOfBox) {
    EditorFixture f;
    auto& cls = f.Editor<ClassEditor>(kKindClass);
    f.Select(kOrder);
    EXPECT_EQ(cls.className.box.Text(), "COrder");

    // A name box emptied is refilled, the model keeps its name.
    f.Type(cls.className.box, "");
    // The box is refilled from the model, which still holds the sample's "COrder".
    EXPECT_EQ(cls.className.box.Text(), "COrder");
    EXPECT_EQ(f.model.order->MappedClassName().str(), "COrder");
    // A name box typed is stored when left.
    f.Type(cls.className.box, "TheOrder", false);
    // Typing alone stores nothing in this editor; the focus has to leave the box first, as the
    // next step does by giving the focus to no field.
    EXPECT_EQ(f.model.order->MappedClassName().str(), "COrder");
    f.editor.FocusField(nullptr);
    EXPECT_EQ(f.model.order->MappedClassName().str(), "TheOrder");
    // A free box emptied is stored empty.
    f.Type(cls.description.box, "");
    EXPECT_EQ(f.model.order->Description().str(), "");
    // An emptied free box gives an empty string that is not null, and the two are told apart here.
    EXPECT_FALSE(f.model.order->Description().IsNull());

    // Format, a name box, cannot be emptied.
    auto& attr = f.Editor<AttributeEditor>(kKindAttribute);
    f.Select(kPrice);
    EXPECT_EQ(attr.format.box.Text(), "%.2f");
    f.Type(attr.format.box, "");
    EXPECT_EQ(attr.format.box.Text(), "%.2f");
    EXPECT_EQ(f.model.price->FormatOverride().str(), "%.2f");
    // Read-only boxes take no part.
    EXPECT_TRUE(cls.name.box.ReadOnly());
    // The class has both sorts of box: its schema name is only shown, while the mapped class name
    // can be edited.
    EXPECT_FALSE(cls.className.box.ReadOnly());
    EXPECT_TRUE(attr.dataType.box.ReadOnly());
}

TEST(NodeEditorsTest, SingleNameForCSharpAndVb6AgainstCppAndJava) {
    struct Case {
        LanguageType language;
        bool single;
    };
    // C# and VB6 have one name for reading and writing a property, so the getter box is hidden and
    // the setter box carries the caption for the shared name. C++ and Java keep two boxes.
    for (const Case c : {Case{LanguageType_CS, true}, Case{LanguageType_VB6, true}, Case{LanguageType_CPP, false},
                         Case{LanguageType_JAVA, false}}) {
        SCOPED_TRACE(c.language);
        EditorFixture f(c.language);
        auto& attr = f.Editor<AttributeEditor>(kKindAttribute);
        f.Select(kId);
        EXPECT_EQ(attr.SingleName(), c.single);
        EXPECT_EQ(attr.getter.box.Visible(), !c.single);
        EXPECT_EQ(attr.setter.label.Text(), c.single ? "Prop. Name" : "Setter ");
        // The helper has to agree with the visible boxes, so the getter property is disabled
        // exactly where its box is hidden.
        EXPECT_EQ(attr.SchemaItemHelper().IsPropertyEnabled("MappedGetterName"), !c.single);
        f.Type(attr.setter.box, "Ident");
        EXPECT_EQ(f.model.id->MappedSetterName().str(), "Ident");
        // With a single name the text typed in the setter box is stored as the getter too. With
        // two names the getter keeps the sample's value, "Get" joined to "id".
        EXPECT_EQ(f.model.id->MappedGetterName().str(), c.single ? "Ident" : "Getid");
    }
}

TEST(NodeEditorsTest, AttributeTypeTextOverCardinalityAndClassType) {
    struct Case {
        CardinalityEnum card;
        ClassTypeEnum type;
        const char* text;
    };
    // The cardinality chooses the beginning and the number, the class type chooses the noun.
    // Optional and mandatory give the singular, a collection gives the plural. A class, an
    // abstract class and the "any" type share the noun "generated class".
    for (const Case c : {
             Case{Cardinality_OPTIONAL, ClassType_PRIMITIVE, "An Optional primitive type"},
             Case{Cardinality_MANDATORY, ClassType_PRIMITIVE, "A required primitive type"},
             Case{Cardinality_COLLECTION, ClassType_PRIMITIVE, "A collection of primitive types"},
             Case{Cardinality_OPTIONAL, ClassType_ENUMERATION, "An Optional enumerated type"},
             Case{Cardinality_COLLECTION, ClassType_ENUMERATION, "A collection of enumerated types"},
             Case{Cardinality_MANDATORY, ClassType_CLASS, "A required generated class"},
             Case{Cardinality_COLLECTION, ClassType_CLASS, "A collection of generated classes"},
             Case{Cardinality_COLLECTION, ClassType_ABSTRACT_CLASS, "A collection of generated classes"},
             Case{Cardinality_OPTIONAL, ClassType_ANY, "An Optional generated class"},
         })
        EXPECT_EQ(AttributeTypeText(c.card, c.type), c.text);
}

TEST(NodeEditorsTest, DataTypeNamesAndTheUnknownOne) {
    const std::vector<std::string> names = {
        "hexBinary", "base64Binary", "i1",   "i2",       "i4",        "i8",        "ui1",  "ui2",   "ui4",
        "ui8",       "r4",           "r8",   "duration", "yearMonth", "monthYear", "year", "month", "day",
        "date",      "datetime",     "time", "char",     "string",    "boolean",   "monthDay", "decimal",
        "integer"};
    // The codes run without gaps from 11 to 37: 11 is names[0], "hexBinary", and 37 is names[26],
    // "integer".
    for (int i = 0; i < 27; ++i) EXPECT_EQ(DataTypeName(11 + i), names[static_cast<size_t>(i)]);
    // 10 and 38 lie just outside the two ends of the range, and 0 is far below it.
    for (int bad : {10, 38, 0}) {
        // Caught by hand because the number, description and source of the error are checked, not
        // just its type. The failure after the call reports a code that did not throw.
        try {
            DataTypeName(bad);
            ADD_FAILURE() << bad;
        } catch (const com::ComError& e) {
            EXPECT_EQ(e.number(), 1);
            EXPECT_EQ(e.description(), "Unknown data type");
            EXPECT_EQ(e.source(), "");
        }
    }
}

TEST(NodeEditorsTest, UnknownDataTypeInInitEndsInTheFatalReport) {
    EditorFixture f;
    // 99 lies outside 11 to 37, so filling the data type box raises the error that the test above
    // checks directly.
    f.model.qty->SetDataType(static_cast<DataTypeEnum>(99));
    EXPECT_THROW(f.Select(kQty), Terminated);
    ASSERT_FALSE(f.ctx.boxes.empty());
    // The error raised while filling does not reach the caller as it is. It is first shown in a
    // box with its number in brackets, and the selection then ends in Terminated.
    EXPECT_NE(f.ctx.boxes.back().text.find("(1) Unknown data type"), std::string::npos);
}

TEST(NodeEditorsTest, FormatBoxOnlyForR4R8AndDecimal) {
    EditorFixture f;
    auto& attr = f.Editor<AttributeEditor>(kKindAttribute);
    // Runs through every known code. 21, 22 and 36 are r4, r8 and decimal, the three types for
    // which the Format box shows.
    for (int dt = 11; dt <= 37; ++dt) {
        f.model.qty->SetDataType(static_cast<DataTypeEnum>(dt));
        f.editor.SelectNode(f.Node(kId));  // another node, so that Init runs again
        f.Select(kQty);
        EXPECT_EQ(attr.format.box.Visible(), dt == 21 || dt == 22 || dt == 36) << dt;
        EXPECT_EQ(attr.dataType.box.Text(), DataTypeName(dt));
    }
    // A hidden Format box is not copied.
    f.model.qty->SetFormatOverride("kept");
    f.model.qty->SetDataType(DataType_i4);
    f.editor.SelectNode(f.Node(kId));
    f.Select(kQty);
    attr.CopyScreenToObject();
    EXPECT_EQ(f.model.qty->FormatOverride().str(), "kept");
}

TEST(NodeEditorsTest, KindGroupsAndTheirContents) {
    EditorFixture f;
    auto& attr = f.Editor<AttributeEditor>(kKindAttribute);
    // Gives one digit per group in the order primitive, enumeration, class, any. "0100" thus means
    // that the enumeration group alone is visible.
    auto shown = [&] {
        std::string s;
        for (EditorGroup* g : {&attr.primitiveGroup, &attr.enumGroup, &attr.classGroup, &attr.anyGroup})
            s += g->frame.Visible() ? "1" : "0";
        return s;
    };
    f.Select(kId);
    EXPECT_EQ(shown(), "1000");
    // The caption follows the attribute type: the sample marks only its "line" attribute as an
    // element, so that one shows "Element Name" below.
    EXPECT_EQ(attr.name.label.Text(), "Attribute Name");
    EXPECT_EQ(attr.type.box.Text(), "An Optional primitive type");
    EXPECT_FALSE(attr.format.box.Visible());
    f.Select(kColourAttr);
    EXPECT_EQ(shown(), "0100");
    EXPECT_EQ(attr.enumName.box.Text(), "Colour");
    // The list shows the values as they stand in the schema, not their mapped names such as
    // "Colour_red".
    EXPECT_EQ(attr.enumValues.list.Choices(), (std::vector<std::string>{"red", "green"}));
    f.Select(kLines);
    EXPECT_EQ(shown(), "0010");
    EXPECT_EQ(attr.name.label.Text(), "Element Name");
    EXPECT_EQ(attr.type.box.Text(), "A collection of generated classes");
    EXPECT_EQ(attr.relatedClass.box.Text(), "Line");
    // These are the attributes of the related class Line, not those of Order, to which the
    // selected attribute belongs.
    EXPECT_EQ(attr.classAttributes.list.Choices(), std::vector<std::string>{"qty"});
    f.Select(kAny);
    EXPECT_EQ(shown(), "0001");
    EXPECT_EQ(attr.namespaceRestrictions.box.Text(), "##other");
    // The captions as the window shows them.
    EXPECT_EQ(attr.primitiveGroup.frame.Text(), "Primative Details");
    EXPECT_EQ(attr.comments.frame.Text(), "Code && Documentation Comments");
    EXPECT_EQ(attr.setter.label.Text(), "Setter ");
    EXPECT_EQ(attr.classGroup.tooltip, "Information about the class that this attribute referes to.");
    EXPECT_EQ(f.Editor<SchemaEditor>(kKindSchema).Groups().front()->frame.Text(), "Schema Properies");
}

TEST(NodeEditorsTest, NamespaceEditorCopiesAtEachKeystroke) {
    EditorFixture f;
    auto& ns = f.Editor<NamespaceEditor>(kKindNamespace);
    f.Select(kShop);
    // The focus stays in this box for the edits that follow, so what reaches the model is stored
    // by the change of text and not by a focus-out.
    f.editor.FocusField(&ns.classNamespace.box);
    ns.classNamespace.box.SetText("Sho");
    EXPECT_EQ(f.model.schema->Namespaces()->Item(1)->ClassNamespace().str(), "Sho");
    ns.classNamespace.box.SetText("S");
    EXPECT_EQ(f.model.schema->Namespaces()->Item(1)->ClassNamespace().str(), "S");
    // Deleting the last character puts the old value back at once.
    ns.classNamespace.box.SetText("");
    // The value put back is the last one stored, "S", and not the "Shop" that the box held when
    // the namespace was selected.
    EXPECT_EQ(ns.classNamespace.box.Text(), "S");
    EXPECT_EQ(f.model.schema->Namespaces()->Item(1)->ClassNamespace().str(), "S");
    // Filling from another namespace writes nothing.
    f.Select(kOther);
    // The second namespace has no class namespace, so filling empties the box. That must not count
    // as the user deleting the text, which would bring the old value back or write to a namespace.
    EXPECT_EQ(f.model.schema->Namespaces()->Item(2)->ClassNamespace().str(), "");
    EXPECT_EQ(f.model.schema->Namespaces()->Item(1)->ClassNamespace().str(), "S");
}

TEST(NodeEditorsTest, SchemaEditorNeverWrites) {
    EditorFixture f(LanguageType_JAVA);
    auto& s = f.Editor<SchemaEditor>(kKindSchema);
    EXPECT_EQ(s.language.box.Text(), "Java");
    EXPECT_EQ(s.namespacePrefix.box.Text(), "pfx");
    f.Type(s.namespacePrefix.box, "other");
    // Asks for the copy directly, so the prefix stays "pfx" because the schema editor copies
    // nothing, not because no copy was asked for.
    s.CopyScreenToObject();
    EXPECT_EQ(f.model.schema->NamespacePrefix().str(), "pfx");
    // A language outside 51..54 leaves the box as it was.
    f.model.schema->SetTargetLanguage(LanguageType_None);
    // Leaving the root and coming back is needed because a node that is already selected is not
    // filled again.
    f.Select(kOrder);
    f.Select(kRoot);
    EXPECT_EQ(s.language.box.Text(), "Java");
}

TEST(NodeEditorsTest, HelperRegistryFocusAndSelection) {
    EditorFixture f;
    auto& cls = f.Editor<ClassEditor>(kKindClass);
    f.Select(kOrder);
    SchemaItemCtrlHelper& h = cls.SchemaItemHelper();
    // The registry finds a box by property name and a property by box. An unknown name gives a
    // null pointer and an unregistered box an empty name, without an error.
    EXPECT_EQ(h.GetContolByPropertyName("Remarks"), &cls.remarks.box);
    EXPECT_EQ(h.GetContolByPropertyName("Name"), nullptr);  // read-only boxes are not registered
    EXPECT_EQ(h.GetPropertyNameFromControl(&cls.name.box), "");
    EXPECT_EQ(h.PropertyInFocus(), "");
    EXPECT_EQ(h.SelectedText(), "");
    h.SetPropertyInFocus("MappedClassColName");
    EXPECT_EQ(h.PropertyInFocus(), "MappedClassColName");
    // Setting the property in focus has to ask the toolkit for the focus, once, and not merely
    // remember the name.
    EXPECT_EQ(cls.collectionName.box.FocusRequests(), 1);
    // Takes a start counted from 0 and a length: in "COrderCol" start 1 and length 5 cover
    // "Order". Replacing that with "Item" gives "CItemCol".
    h.SetSelectedText(1, 5);
    EXPECT_EQ(h.SelectedText(), "Order");
    h.LetSelectedText("Item");
    EXPECT_EQ(cls.collectionName.box.Text(), "CItemCol");
    // Positions count code points.
    cls.collectionName.box.SetText("Ä€xyz");
    // The first two characters take five bytes in UTF-8, two and three. Start 2 therefore means
    // "x" only when code points are counted; as a byte offset it would fall on the start of the
    // second character.
    h.SetSelectedText(2, 2);
    EXPECT_EQ(h.SelectedText(), "xy");
    // A disabled box does not take the focus.
    cls.remarks.box.SetEnabled(false);
    h.SetPropertyInFocus("Remarks");
    // The request for the disabled box is dropped and the focus stays with the property that had
    // it.
    EXPECT_EQ(h.PropertyInFocus(), "MappedClassColName");
    // ShowSelectedText clears the others' selections unless a find runs (then only forced).
    cls.description.box.SetSelection(0, 2);
    h.SetInFindMethod(true);
    // While a find runs, an unforced call leaves the selections of other boxes alone, so the two
    // characters selected in the description stay.
    h.ShowSelectedText("", false);
    EXPECT_EQ(cls.description.box.SelectionLength(), 2);
    h.ShowSelectedText("MappedClassColName", true);
    EXPECT_EQ(cls.description.box.SelectionLength(), 0);
    // The forced call clears the other boxes but spares the named one, which still has the two
    // characters "xy" selected.
    EXPECT_EQ(cls.collectionName.box.SelectionLength(), 2);
}

}  // namespace
}  // namespace bv::wizard::mapping
