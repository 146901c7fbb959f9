// The generated-class driver: what it writes around and into the document element, how it
// reads groups, attributes and choices with the context's leniency, how failures are wrapped
// per level, the binding depth bound, and round trips of every fixture class.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/cpp/core/tests/driver_test_util.h"

namespace BvXmlLib5 {
namespace {

using namespace BvFixtures;
using namespace BvXmlLib5Data;

// Fills just the members a record needs and leaves optional ones such as m_hasShade off, so its
// written text is short enough to compare as a literal. Tests spell out the values 7, n, green, 1
// and f in expected strings, so changing one here breaks them. m_origin and m_pair are used
// without being assigned because a new record already holds them.
CSmartPtr<CRecord> SmallRecord() {
    CSmartPtr<CRecord> record(new CRecord());
    record->m_id = 7;
    record->m_name = BV_T("n");
    record->m_tone = Shade_green;
    record->m_origin->m_x = 1;
    record->m_pair->m_first = BV_T("f");
    return record;
}

// Sets the optional members and puts several items in the collections, so a round trip covers far
// more than SmallRecord does. The id is a parameter so that several records in one set can be told
// apart.
CSmartPtr<CRecord> FullRecord(int id) {
    CSmartPtr<CRecord> record(new CRecord());
    record->m_id = id;
    // An optional value goes out only when its flag is set: SmallRecord leaves this flag off and
    // no shade appears in its text. Set the flag and the value together.
    record->m_hasShade = true;
    record->m_shade = Shade_blue;
    // The markup characters and the quotes make the round trip depend on escaping when writing and
    // unescaping when reading.
    record->m_name = BV_T("name <&> \"quoted\"");
    record->m_tone = Shade_red;
    record->m_origin->m_x = -3;
    record->m_origin->m_hasY = true;
    record->m_origin->m_y = 4;
    // Unlike m_origin, this child has to be created first. The point class serves under several
    // element names, so the name is handed to the constructor.
    record->m_extra = new CPoint(BV_T("extra"));
    record->m_extra->m_x = 9;
    record->m_hasNote = true;
    record->m_note = BV_T("a note");
    record->m_names->Add(BV_T("one"));
    record->m_names->Add(BV_T("two"));
    record->m_tones->Add(Shade_green);
    record->m_tones->Add(Shade_blue);
    // The points get x = 0, 1 and 2, so a lost or reordered item changes the text that the round
    // trip compares.
    for (int i = 0; i < 3; ++i) {
        CSmartPtr<CPoint> point(new CPoint());
        point->m_x = i;
        record->m_points->Add(point);
    }
    record->m_pair->m_first = BV_T("first");
    record->m_pair->m_hasSecond = true;
    record->m_pair->m_second = 2;
    record->m_pair->m_hasKind = true;
    record->m_pair->m_kind = BV_T("k");
    return record;
}

// --- writing ---------------------------------------------------------------------------

TEST(GeneratedClassWrite, DocumentElementTakesTheContextAdditionsInOrder) {
    CXmlSerializationContext context;
    // The instructions come out in the order they were pushed, each followed by an empty line,
    // ahead of the document element.
    context.GetProcessingInstructions().push_back(BV_T("<?first one?>"));
    context.GetProcessingInstructions().push_back(BV_T("<?second two?>"));
    // The alias b is added before a, yet the expected tag declares a first: declarations do not
    // follow insertion order, unlike the instructions above.
    context.GetNamespaceAliases().Add(BV_T("b"), BV_T("urn:b"));
    context.GetNamespaceAliases().Add(BV_T("a"), BV_T("urn:a"));
    // The record's own namespace becomes the default one, so its elements are expected without a
    // prefix. Without this setting they carry the generated prefix AA, as the next test shows.
    context.SetDefaultNamespaceURI(BV_T("urn:fx"));
    context.GetAdditionalRootAttributes()->Add(BV_T("added"), BV_T("1"), BV_T(""));
    // This text lands unescaped inside the start tag, on a line of its own before the closing
    // bracket, so it must already be well-formed attribute text.
    context.SetInLineSchema(BV_T("inline=\"schema\""));
    CSmartPtr<CRecord> record = SmallRecord();
    record->m_pair->m_hasKind = true;
    record->m_pair->m_kind = BV_T("k");
    // The origin child, a generated object too, gets none of the additions; the pseudo
    // element's attribute is written on its holder.
    EXPECT_EQ(Driver::Write(record, context),
              "<?first one?>\n\n<?second two?>\n\n"
              "<record xmlns=\"urn:fx\" xmlns:a=\"urn:a\" xmlns:b=\"urn:b\" added=\"1\" id=\"7\" kind=\"k\" \n"
              "inline=\"schema\"\n>"
              "<name>n</name><tone>green</tone><origin x=\"1\"/><first>f</first></record>");
}

// With no alias or default namespace the writer makes up the prefix AA, declares it once on the
// document element and reuses it for the children. Attributes stay unprefixed.
TEST(GeneratedClassWrite, WithoutAdditionsAndThroughADescriptor) {
    EXPECT_EQ(Driver::Write(SmallRecord()),
              "<AA:record xmlns:AA=\"urn:fx\" id=\"7\"><AA:name>n</AA:name><AA:tone>green</AA:tone><AA:origin x=\"1\"/>"
              "<AA:first>f</AA:first></AA:record>");
}

TEST(GeneratedClassWrite, TypeAttributeOnlyUnderAnotherElementName) {
    CSmartPtr<CDrawing> drawing(new CDrawing());
    CSmartPtr<CCircle> circle(new CCircle());
    circle->m_r = 2;
    // Held by this property the circle is written as main, so the element name no longer tells a
    // reader which class to create. The type attribute carries that, with one prefix for the shape
    // namespace and one for the schema instance namespace, while main itself stays in urn:fx.
    drawing->SetMain(circle);
    const std::string written = Driver::Write(drawing);
    EXPECT_EQ(written,
              "<AA:drawing xmlns:AA=\"urn:fx\"><AA:main xmlns:AB=\"urn:shape\" "
              "xmlns:AC=\"http://www.w3.org/2001/XMLSchema-instance\" AC:type=\"AB:circle\" r=\"2\"/></AA:drawing>");
    // Under its own name the class needs no type attribute.
    CSmartPtr<CCircle> alone(new CCircle());
    alone->m_r = 5;
    EXPECT_EQ(Driver::Write(alone), "<AA:circle xmlns:AA=\"urn:fx\" r=\"5\"/>");
    // A class without base classes never names its type (origin is a point).
    EXPECT_EQ(Driver::Write(SmallRecord()).find("type="), std::string::npos);
}

// The text property becomes the direct content of the element, with no child element around it,
// and its ampersand is escaped.
TEST(GeneratedClassWrite, TextProperty) {
    CSmartPtr<CLabel> label(new CLabel());
    label->m_hasLang = true;
    label->m_lang = BV_T("en");
    label->m_text = BV_T("a & b");
    EXPECT_EQ(Driver::Write(label), "<AA:label xmlns:AA=\"urn:fx\" lang=\"en\">a &amp; b</AA:label>");
}

TEST(GeneratedClassWrite, FailuresAreWrappedPerLevel) {
    CSmartPtr<CRecordSet> set(new CRecordSet());
    CSmartPtr<CRecord> record = SmallRecord();
    // No Shade has the value 9. The tone is written as a child element, so the cause is wrapped by
    // the record and then by the set, one line each, outermost first.
    record->m_tone = 9;
    // The set shares this record instead of copying it, so the changes made further down reach the
    // set without adding the record again.
    set->m_records->Add(record);
    EXPECT_EQ(FailureOf([&] { Driver::Write(set); }),
              "Failed to convert the element [records] to XML\n"
              "Failed to convert the element [record] to XML\n"
              "Invalid Shade value [9]");
    // The tone becomes valid again so that the shade is the one bad value left. The shade is an
    // attribute, and the attribute step adds a line of its own between the record's line and the
    // cause.
    record->m_tone = 0;
    record->m_hasShade = true;
    record->m_shade = 5;
    EXPECT_EQ(FailureOf([&] { Driver::Write(set); }),
              "Failed to convert the element [records] to XML\n"
              "Failed to convert the element [record] to XML\n"
              "Failed to convert attributes to XML\n"
              "Invalid Shade value [5]");
}

// A class with a group type the driver does not know.
class CStrangeGroup : public CXmlGeneratedClass {
public:
    // The cast yields a group type outside the known ones, while the rest of the descriptor is
    // ordinary, so a failure can be traced to the group type alone.
    CStrangeGroup() : m_info(static_cast<XmlElementGroupType>(3), Element, BV_T("odd"), BV_T(""), -1, false, false) {
        SetElementName(BV_T("odd"));
    }
    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BvString(); }
    // Does nothing, since the class describes no properties that a descriptor could ask for.
    void AccessProperty(std::int32_t, bool, BvVariant&) override {}
    const CParentElementInfo* GetClassInfo() const override { return &m_info; }
    CElementInfo* const* GetClassElementInfo() const override { return m_elements; }
    CAttributeInfo* const* GetClassAttributeInfo() const override { return m_attributes; }
    void OnBeforeFromXml() override {}

protected:
    BvString GetTargetNamespace() const override { return BvString(); }

private:
    CParentElementInfo m_info;
    // Both tables hold a single null entry. The getters return a bare pointer without a size, so
    // the null marks the end and the driver sees an empty table.
    CElementInfo* m_elements[1] = {nullptr};
    CAttributeInfo* m_attributes[1] = {nullptr};
};

// Writing and reading each reject the group type with their own text, and each is compared
// character by character, including the line that names the element.
TEST(GeneratedClassDriver, UnknownGroupType) {
    CSmartPtr<CStrangeGroup> odd(new CStrangeGroup());
    EXPECT_EQ(FailureOf([&] { Driver::Write(odd); }), "Failed to convert the element [odd] to XML\nUnknown XML Group Type");
    EXPECT_EQ(FailureOf([&] { Driver::Read(odd, "<odd/>"); }), "Failed to process the element [odd]\nUnknow Group Type");
}

// --- reading ---------------------------------------------------------------------------

enum class Leniency { None, UnknownElements, UnknownAttributes, MissingChoice };

// Turns on at most one kind of leniency, so a row shows the effect of that setting alone. None
// leaves the context as constructed.
CXmlSerializationContext ContextWith(Leniency leniency) {
    CXmlSerializationContext context;
    if (leniency == Leniency::UnknownElements) context.SetIgnoreUnknownElements(true);
    if (leniency == Leniency::UnknownAttributes) context.SetIgnoreUnknownAttributes(true);
    if (leniency == Leniency::MissingChoice) context.SetIgnoreMissingChoice(true);
    return context;
}

// One row of the reading table. The object comes from a function, so it is created fresh when the
// row runs. The xml pointer is only borrowed, so any string behind it has to outlive the table.
struct ReadCase {
    const char* what;
    std::function<CSmartPtr<CXmlObjectBase>()> make;
    const char* xml;
    Leniency leniency;
    const char* failure;  // null: the read succeeds
};

// These makers return the common base pointer so that objects of different classes fit the one
// function type in ReadCase.
CSmartPtr<CXmlObjectBase> NewPoint() { return CSmartPtr<CXmlObjectBase>(new CPoint()); }
CSmartPtr<CXmlObjectBase> NewRecord() { return CSmartPtr<CXmlObjectBase>(new CRecord()); }
CSmartPtr<CXmlObjectBase> NewBag() { return CSmartPtr<CXmlObjectBase>(new CBag()); }
CSmartPtr<CXmlObjectBase> NewPick() { return CSmartPtr<CXmlObjectBase>(new CPick()); }
CSmartPtr<CXmlObjectBase> NewMaybe() { return CSmartPtr<CXmlObjectBase>(new CMaybe()); }

// The children of a minimal record, in sequence order and without the enclosing tags. They declare
// no namespace, so the start tag put in front must make urn:fx the default one.
const char* const kRecordBody = "<name>n</name><tone>red</tone><origin x=\"1\"/><first>f</first>";

TEST(GeneratedClassRead, GroupsAttributesAndLeniency) {
    // Left without an end tag so that the next line can put a stray element after the last
    // expected child.
    const std::string record = std::string("<record xmlns=\"urn:fx\" id=\"1\">") + kRecordBody;
    const std::string extraAtEnd = record + "<zz/></record>";
    // Here the stray element sits where tone is due, so the reader must step over it and still
    // match the remaining children.
    const std::string extraInside =
        "<record xmlns=\"urn:fx\" id=\"1\"><name>n</name><zz/><tone>red</tone><origin x=\"1\"/><first>f</first></record>";
    // A record accepts the stray attribute q under the strict context, while a point with the same
    // attribute fails in the table below. The outcome thus depends on the class as well as on the
    // context.
    const std::string unclaimed = std::string("<record xmlns=\"urn:fx\" id=\"1\" q=\"2\">") + kRecordBody + "</record>";
    // Several rows give the same input two leniency settings, so the pair isolates the setting. In
    // the row with two alternatives, label is taken and reading ends there, so spot is reported as
    // a leftover element and not by a message about choices.
    const ReadCase cases[] = {
        {"extra child at the end of a sequence", NewRecord, extraAtEnd.c_str(), Leniency::None,
         "Failed to process the element [record]\nFailed read all the elements held within the element [record]. The "
         "unexpected element [zz] remains un processed"},
        {"extra child at the end, unknown elements ignored", NewRecord, extraAtEnd.c_str(), Leniency::UnknownElements,
         nullptr},
        {"extra child inside, unknown elements ignored", NewRecord, extraInside.c_str(), Leniency::UnknownElements,
         nullptr},
        {"unclaimed attribute, class fails on it", NewPoint, "<point xmlns=\"urn:fx\" x=\"1\" q=\"2\"/>", Leniency::None,
         "Failed to process the element [point]\nUnexpected Attribute [q] found."},
        {"unclaimed attribute, unknown attributes ignored", NewPoint, "<point xmlns=\"urn:fx\" x=\"1\" q=\"2\"/>",
         Leniency::UnknownAttributes, nullptr},
        {"unclaimed attribute, class takes no notice", NewRecord,
         unclaimed.c_str(), Leniency::None,
         nullptr},
        {"namespace declarations and instance attributes never count", NewPoint,
         "<point xmlns=\"urn:fx\" xmlns:p=\"urn:p\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
         "xsi:schemaLocation=\"urn:fx fx.xsd\" xsi:noNamespaceSchemaLocation=\"a.xsd\" xsi:type=\"point\" x=\"1\"/>",
         Leniency::None, nullptr},
        {"all group in reverse order", NewBag,
         "<bag xmlns=\"urn:fx\"><tone>blue</tone><c x=\"3\"/><b>2</b><a>x</a></bag>", Leniency::None, nullptr},
        {"all group with an element no descriptor takes", NewBag, "<bag xmlns=\"urn:fx\"><a>x</a><zz/><b>2</b></bag>",
         Leniency::None,
         "Failed to process the element [bag]\nFailed read all the elements held within the element [bag]. The "
         "unexpected element [zz] remains un processed"},
        {"empty choice", NewPick, "<pick xmlns=\"urn:fx\"/>", Leniency::None,
         "Failed to process the element [pick]\nNo child elements within the element [pick] were populated. The "
         "element represents a choice, so one and only one element should be populated. The element contained no "
         "sutable child elements"},
        {"empty choice, missing choice ignored", NewPick, "<pick xmlns=\"urn:fx\"/>", Leniency::MissingChoice, nullptr},
        {"empty choice with a minimum-0 choice collection", NewMaybe, "<maybe xmlns=\"urn:fx\"/>", Leniency::None,
         nullptr},
        {"empty choice as an optional alternative", NewMaybe, "<maybe xmlns=\"urn:fx\"><pick/></maybe>", Leniency::None,
         nullptr},
        {"choice skips unknown elements before its alternative", NewPick,
         "<pick xmlns=\"urn:fx\"><zz/><label>l</label></pick>", Leniency::UnknownElements, nullptr},
        {"choice with two alternatives", NewPick, "<pick xmlns=\"urn:fx\"><label>l</label><spot x=\"1\"/></pick>",
         Leniency::None,
         "Failed to process the element [pick]\nFailed read all the elements held within the element [pick]. The "
         "unexpected element [spot] remains un processed"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        CSmartPtr<CXmlObjectBase> object = c.make();
        const CXmlSerializationContext context = ContextWith(c.leniency);
        // A succeeding row checks only that nothing is thrown; the stored values are checked in
        // WhatWasReadIsStored.
        if (c.failure == nullptr)
            EXPECT_NO_THROW(Driver::Read(object, c.xml, context));
        else
            EXPECT_EQ(FailureOf([&] { Driver::Read(object, c.xml, context); }), c.failure);
    }
}

TEST(GeneratedClassRead, WhatWasReadIsStored) {
    CSmartPtr<CBag> bag(new CBag());
    // The elements come in the reverse of the order a, b, c, tone, so correct values show that an
    // all group is matched by name and not by position.
    Driver::Read(bag, "<bag xmlns=\"urn:fx\"><tone>blue</tone><c x=\"3\"/><b>2</b><a>x</a></bag>");
    EXPECT_EQ(U8(bag->m_a), "x");
    EXPECT_TRUE(bag->m_hasB);
    EXPECT_EQ(bag->m_b, 2);
    ASSERT_NE(bag->m_c, nullptr);
    EXPECT_EQ(bag->m_c->m_x, 3);
    EXPECT_EQ(bag->m_tone, Shade_blue);

    // The object takes the name under which it was found; the pseudo element keeps its own.
    CSmartPtr<CRecord> record(new CRecord());
    // The document element is called entry, not record, and kind belongs to the pseudo element
    // m_pair, whose attributes and children sit directly on its holder.
    Driver::Read(record, std::string("<entry xmlns=\"urn:fx\" id=\"4\" kind=\"k\">") + kRecordBody + "</entry>");
    EXPECT_EQ(record->m_id, 4);
    EXPECT_EQ(U8(record->m_pair->m_kind), "k");
    EXPECT_EQ(U8(record->m_pair->m_first), "f");
    // A reverse search from position 0 can match only at the very start, so this checks the prefix
    // of the text and ignores the rest.
    EXPECT_EQ(Driver::Write(record).rfind("<AA:entry ", 0), 0u);
    EXPECT_EQ(Driver::Write(record->m_pair).find("pair"), std::string::npos);

    // A second read starts from the fresh state.
    Driver::Read(bag, "<bag xmlns=\"urn:fx\"><a>y</a></bag>");
    EXPECT_EQ(U8(bag->m_a), "y");
    // The second document has only a, so b, c and tone must lose what the first read stored: the
    // flags drop and the child pointer becomes null.
    EXPECT_FALSE(bag->m_hasB);
    EXPECT_EQ(bag->m_c, nullptr);
    EXPECT_FALSE(bag->m_hasTone);
}

TEST(GeneratedClassRead, ChoiceTracksTheAlternativeRead) {
    CSmartPtr<CPick> pick(new CPick());
    // Two code elements are fine because they fill the collection of a single alternative. A label
    // followed by a spot would be two alternatives, which fails.
    Driver::Read(pick, "<pick xmlns=\"urn:fx\"><code>1</code><code>2</code></pick>");
    EXPECT_EQ(U8(pick->m_selected), "code");
    EXPECT_EQ(pick->m_codes->GetCount(), 2);
    Driver::Read(pick, "<pick xmlns=\"urn:fx\"><spot x=\"5\"/></pick>");
    EXPECT_EQ(U8(pick->m_selected), "spot");
    // Reading spot into the same object must also drop the two codes from before, or the choice
    // would hold two alternatives at once.
    EXPECT_EQ(pick->m_codes->GetCount(), 0);
    ASSERT_NE(pick->m_spot, nullptr);
    EXPECT_EQ(pick->m_spot->m_x, 5);
}

TEST(GeneratedClassRead, FailureThreeLevelsDown) {
    CSmartPtr<CRecordSet> set(new CRecordSet());
    // The stray attribute sits on origin, whose class rejects it, so the failure passes through
    // origin, record and records on its way out.
    const std::string xml = std::string("<records xmlns=\"urn:fx\"><record id=\"1\">") +
                            "<name>n</name><tone>red</tone><origin x=\"1\" q=\"2\"/><first>f</first></record></records>";
    // Catches the exception itself, because the test walks its chain of inner exceptions and not
    // just the joined message.
    try {
        Driver::Read(set, xml);
        ADD_FAILURE() << "nothing was thrown";
    } catch (const CBvException& e) {
        EXPECT_EQ(U8(e.GetFullMessage()),
                  "Failed to process the element [records]\nFailed to process the element [record]\n"
                  "Failed to process the element [origin]\nUnexpected Attribute [q] found.");
        int depth = 0;
        // The walk starts at the outermost exception: records, record, origin and then the cause,
        // which makes 4. Each link must still be a validation exception, so wrapping may not
        // change the type.
        for (const CBvException* inner = &e; inner != nullptr; inner = inner->GetInnerException()) {
            EXPECT_NE(dynamic_cast<const CBvValidationException*>(inner), nullptr);
            ++depth;
        }
        EXPECT_EQ(depth, 4);
    }
    // Everything stored before the failure stays.
    ASSERT_EQ(set->m_records->GetCount(), 0);  // the record is added once it is read
}

// --- empty choices on writing ----------------------------------------------------------

TEST(GeneratedClassWrite, EmptyChoice) {
    CSmartPtr<CPick> pick(new CPick());
    EXPECT_EQ(FailureOf([&] { Driver::Write(pick); }),
              "Failed to convert the element [pick] to XML\nThis element is a choice, and as such must have at one (and "
              "only one) valid item, currently there are none set");
    // The setting that excuses an empty choice when reading does the same when writing, and the
    // element is then written empty.
    CXmlSerializationContext lenient;
    lenient.SetIgnoreMissingChoice(true);
    EXPECT_EQ(Driver::Write(pick, lenient), "<AA:pick xmlns:AA=\"urn:fx\"/>");

    CSmartPtr<CMaybe> maybe(new CMaybe());
    EXPECT_EQ(Driver::Write(maybe), "<AA:maybe xmlns:AA=\"urn:fx\"/>");  // its tags may be empty
    // This is the same empty pick that failed above as the document element. Here it passes under
    // a default context.
    maybe->SetPick(pick);  // an optional alternative may be an empty choice
    EXPECT_EQ(Driver::Write(maybe), "<AA:maybe xmlns:AA=\"urn:fx\"><AA:pick/></AA:maybe>");

    // Once an alternative is set, the pick is written under the strict default context as well.
    pick->SetLabel(BV_T("l"));
    EXPECT_EQ(Driver::Write(pick), "<AA:pick xmlns:AA=\"urn:fx\"><AA:label>l</AA:label></AA:pick>");
}

// --- binding depth ---------------------------------------------------------------------

std::string NestDocument(int levels) {
    // Opens all levels and then closes them. Only the outermost tag declares the namespace, which
    // the inner ones inherit: 2 levels give <nest xmlns="urn:fx"><nest></nest></nest>.
    std::string xml;
    for (int i = 0; i < levels; ++i) xml += i == 0 ? "<nest xmlns=\"urn:fx\">" : "<nest>";
    for (int i = 0; i < levels; ++i) xml += "</nest>";
    return xml;
}

// Counts matches that do not overlap, since each search resumes behind the last match: "aa" is
// found twice in "aaaa". The part must not be empty, or the search would stay in one place and
// never end.
int CountOf(const std::string& text, const std::string& part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(GeneratedClassDepth, SettingDefaultsAndCopies) {
    CXmlSerializationContext context;
    EXPECT_EQ(context.GetMaxBindingDepth(), 1000);
    context.SetMaxBindingDepth(12);
    const CXmlSerializationContext copy = context;
    EXPECT_EQ(copy.GetMaxBindingDepth(), 12);
    // A bound of 0 is refused, and the check after it shows that the earlier value 12 survives the
    // refused call.
    EXPECT_THROW(context.SetMaxBindingDepth(0), CBvInvalidParamException);
    EXPECT_EQ(context.GetMaxBindingDepth(), 12);
}

TEST(GeneratedClassDepth, BoundHoldsForWritingAndReading) {
    struct Row {
        int bound;  // 0: the default
    };
    for (const Row row : {Row{0}, Row{5}}) {
        CXmlSerializationContext context;
        if (row.bound != 0) context.SetMaxBindingDepth(row.bound);
        // Read back from the context, so the row with 0 takes whatever the default is and the
        // chains below follow it.
        const int bound = context.GetMaxBindingDepth();
        SCOPED_TRACE(bound);
        const std::string message = "The element [nest] is nested deeper than " + std::to_string(bound) + " levels";

        // A chain exactly as deep as the bound must still pass in both directions. Each nest
        // writes one level attribute, so counting them counts the levels.
        CSmartPtr<CNest> deepest = MakeNestChain(bound);
        const std::string written = Driver::Write(deepest, context);
        EXPECT_EQ(CountOf(written, "level="), bound);
        CSmartPtr<CNest> back(new CNest());
        Driver::Read(back, written, context);
        EXPECT_TRUE(back->Equals(*deepest));

        CSmartPtr<CNest> tooDeep = MakeNestChain(bound + 1);
        const std::string writeFailure = FailureOf([&] { Driver::Write(tooDeep, context); });
        // The element that exceeds the bound is refused before it gets a wrapper line of its own.
        // With a bound of 5 and a chain of 6 there are 5 wrapper lines, and the message about the
        // depth follows as the cause.
        EXPECT_EQ(CountOf(writeFailure, "Failed to convert the element [nest] to XML\n"), bound);
        // The innermost cause comes last, so the end of the text is compared. A failure text
        // shorter than the message would make the subtraction wrap around and substr throw.
        EXPECT_EQ(writeFailure.substr(writeFailure.size() - message.size()), message);

        // The document is built by hand because the writer, under the same bound, refuses to
        // produce one this deep.
        const std::string readFailure = FailureOf([&] { Driver::Read(back, NestDocument(bound + 1), context); });
        EXPECT_EQ(CountOf(readFailure, "Failed to process the element [nest]\n"), bound);
        EXPECT_EQ(readFailure.substr(readFailure.size() - message.size()), message);

        // The counter is back at zero after the failures.
        EXPECT_NO_THROW(Driver::Write(deepest, context));
    }
}

TEST(GeneratedClassDepth, ACyclicGraphFailsInsteadOfOverflowing) {
    CSmartPtr<CNest> a(new CNest());
    CSmartPtr<CNest> b(new CNest());
    // The two objects point at each other, so writing never meets a last child and only the depth
    // bound can stop it.
    a->m_nest = b;
    b->m_nest = a;
    CXmlSerializationContext context;
    context.SetMaxBindingDepth(50);
    const std::string failure = FailureOf([&] { Driver::Write(a, context); });
    // Only a fragment is searched for, as the full text also carries the wrapper lines of the
    // levels above.
    EXPECT_NE(failure.find("nested deeper than 50 levels"), std::string::npos);
    b->m_nest = nullptr;  // break the cycle so both are freed
}

// --- meta-data -------------------------------------------------------------------------

struct MetaDataCleaner : CXmlGeneratedClass {
    using CXmlGeneratedClass::CleanMetaData;
};

TEST(GeneratedClassMetaData, CleanMetaData) {
    // Null stands for tables that are not built, and cleaning them must do nothing. The second
    // FreeMetaData call further down meets the same state.
    CParentElementInfo* info = nullptr;
    CElementInfo** elements = nullptr;
    CAttributeInfo** attributes = nullptr;
    MetaDataCleaner::CleanMetaData(info, elements, attributes);
    EXPECT_EQ(info, nullptr);
    EXPECT_EQ(elements, nullptr);
    EXPECT_EQ(attributes, nullptr);

    // A fixture's tables, freed twice (the sanitizer build sees every descriptor go), then
    // built again on the next use.
    CMetaData& meta = CRecord::MetaDataForTest();
    CSmartPtr<CRecord> record = SmallRecord();
    // The tables are built on use, so this write makes sure they exist. It also gives the text
    // against which the rebuilt tables are compared.
    const std::string before = Driver::Write(record);
    ASSERT_NE(meta.info, nullptr);
    // The tables belong to the class and not to the object, so the record outlives them and can be
    // written again afterwards.
    CRecord::FreeMetaData();
    EXPECT_EQ(meta.info, nullptr);
    EXPECT_EQ(meta.elements, nullptr);
    EXPECT_EQ(meta.attributes, nullptr);
    CRecord::FreeMetaData();
    EXPECT_EQ(meta.info, nullptr);
    EXPECT_EQ(Driver::Write(record), before);
}

// Makes two inherited methods callable from the tests. Deriving from a fixture class keeps that
// fixture's own tables in use.
template <class Base>
struct Opened : Base {
    using CXmlGeneratedClass::DoesElementContainOptionalElementCollections;
    using CXmlGeneratedClass::IsElementInList;
};

TEST(GeneratedClassMetaData, ElementListAndOptionalChoiceCollections) {
    CXmlDocument document;
    // The three children are a known name, an unknown name, and the known name in another
    // namespace, which is known only when namespaces are ignored.
    document.LoadXml("<r xmlns=\"urn:fx\"><tone/><x/><tone xmlns=\"urn:other\"/></r>");
    CXmlElement* tone = document.GetDocumentElement()->GetFirstElement();
    CXmlElement* unknown = tone->GetNextSiblingElement();
    CXmlElement* foreign = unknown->GetNextSiblingElement();
    CSmartPtr<Opened<CRecord>> record(new Opened<CRecord>());
    const CXmlSerializationContext strict;
    CXmlSerializationContext lenient;
    lenient.SetIgnoreNamespaces(true);
    EXPECT_TRUE(record->IsElementInList(strict, tone));
    EXPECT_FALSE(record->IsElementInList(strict, unknown));
    EXPECT_FALSE(record->IsElementInList(strict, foreign));
    EXPECT_TRUE(record->IsElementInList(lenient, foreign));
    // A null element counts as not in the list, so a cursor that has run past the last child can
    // be passed.
    EXPECT_FALSE(record->IsElementInList(strict, nullptr));

    EXPECT_FALSE(record->DoesElementContainOptionalElementCollections());  // no choice collections
    // A pick has a collection among its alternatives and still answers false, whereas a maybe,
    // whose tags may be empty, answers true. This matches EmptyChoice, where an empty pick fails
    // and an empty maybe is written.
    EXPECT_FALSE(CSmartPtr<Opened<CPick>>(new Opened<CPick>())->DoesElementContainOptionalElementCollections());
    EXPECT_TRUE(CSmartPtr<Opened<CMaybe>>(new Opened<CMaybe>())->DoesElementContainOptionalElementCollections());
}

// --- round trips -----------------------------------------------------------------------

template <class T>
void ExpectRoundTrip(const CSmartPtr<T>& written, const CXmlSerializationContext& context = CXmlSerializationContext()) {
    const std::string text = Driver::Write(written, context);
    // Starts from a default-constructed object, so whatever it holds afterwards came from the
    // text. T therefore needs a default constructor as well as Equals.
    CSmartPtr<T> back(new T());
    Driver::Read(back, text, context);
    EXPECT_TRUE(back->Equals(*written)) << text;
    // Writing the copy again catches differences that Equals might not look at, such as the
    // element name or the order of the output.
    EXPECT_EQ(Driver::Write(back, context), text);
}

TEST(GeneratedClassRoundTrip, EveryFixture) {
    ExpectRoundTrip(SmallRecord());
    {
        // The trace lasts until the end of its block, which is why each fixture has its own
        // braces.
        SCOPED_TRACE("record");
        ExpectRoundTrip(FullRecord(1));
    }
    {
        SCOPED_TRACE("records");
        CSmartPtr<CRecordSet> set(new CRecordSet());
        for (int i = 0; i < 3; ++i) set->m_records->Add(FullRecord(i));
        ExpectRoundTrip(set);
    }
    {
        SCOPED_TRACE("picks");
        // A choice holds one alternative at a time, so each alternative gets a pick of its own.
        CSmartPtr<CPick> label(new CPick());
        label->SetLabel(BV_T("l"));
        ExpectRoundTrip(label);
        CSmartPtr<CPick> spot(new CPick());
        CSmartPtr<CPoint> point(new CPoint());
        point->m_x = 8;
        spot->SetSpot(point);
        ExpectRoundTrip(spot);
        CSmartPtr<CPick> codes(new CPick());
        codes->m_codes->Add(3);
        codes->m_codes->Add(4);
        ExpectRoundTrip(codes);
        // No setter was called for the codes; filling the collection is enough to make it the
        // selected alternative.
        EXPECT_EQ(U8(codes->m_selected), "code");
    }
    {
        SCOPED_TRACE("maybes");
        CSmartPtr<CMaybe> word(new CMaybe());
        word->SetWord(BV_T("w"));
        ExpectRoundTrip(word);
        CSmartPtr<CMaybe> tags(new CMaybe());
        tags->m_tags->Add(BV_T("t1"));
        tags->m_tags->Add(BV_T("t2"));
        ExpectRoundTrip(tags);
        CSmartPtr<CMaybe> pick(new CMaybe());
        CSmartPtr<CPick> inner(new CPick());
        inner->SetLabel(BV_T("inner"));
        pick->SetPick(inner);
        ExpectRoundTrip(pick);
        ExpectRoundTrip(CSmartPtr<CMaybe>(new CMaybe()));
    }
    {
        SCOPED_TRACE("bag");
        CSmartPtr<CBag> bag(new CBag());
        bag->m_a = BV_T("a");
        bag->m_hasB = true;
        bag->m_b = -2;
        bag->m_c = new CPoint(BV_T("c"));
        bag->m_hasTone = true;
        bag->m_tone = Shade_green;
        ExpectRoundTrip(bag);
    }
    {
        SCOPED_TRACE("drawing");
        CSmartPtr<CDrawing> drawing(new CDrawing());
        CSmartPtr<CSquare> square(new CSquare());
        square->m_side = 3;
        square->m_hasLabel = true;
        square->m_label = BV_T("sq");
        drawing->SetMain(square);
        CSmartPtr<CCircle> circle(new CCircle());
        circle->m_r = 1;
        // The collection mixes a circle and a square, so the reader has to find the class for each
        // item and cannot settle it once for the whole collection.
        drawing->m_more->Add(circle);
        CSmartPtr<CSquare> second(new CSquare());
        second->m_side = 4;
        drawing->m_more->Add(second);
        ExpectRoundTrip(drawing);
        // The shapes' namespace as the default one: the type names are written unprefixed
        // and still resolve to it, while the elements stay in theirs.
        CXmlSerializationContext context;
        context.SetDefaultNamespaceURI(kShapeNs);
        // The default namespace is taken by the shapes, so the elements of the fixture namespace
        // get a declared prefix.
        context.GetNamespaceAliases().Add(BV_T("fx"), kNs);
        const std::string text = Driver::Write(drawing, context);
        // The quote directly before square shows that the type name has no prefix. The colon
        // belongs to the attribute, which keeps one.
        EXPECT_NE(text.find(":type=\"square\""), std::string::npos) << text;
        ExpectRoundTrip(drawing, context);
    }
    {
        SCOPED_TRACE("wild");
        CSmartPtr<CWild> wild(new CWild());
        wild->m_hasTitle = true;
        wild->m_title = BV_T("t");
        // Add returns the element it created, which is then filled in place with text, an
        // attribute and a child.
        CSmartPtr<CElement> any = wild->m_any->Add(BV_T("thing"), BV_T("urn:any"));
        any->SetText(BV_T("text"));
        any->GetAttributes()->Add(BV_T("at"), BV_T("v"), BV_T(""));
        any->GetChildElements()->Add(BV_T("child"), BV_T("urn:any"))->SetText(BV_T("c"));
        // Wildcard content may also come from the fixture's own namespace, and the round trip must
        // keep it beside the foreign element.
        wild->m_any->Add(BV_T("other"), kNs);
        // One free attribute has a namespace and one has none, so both forms must survive.
        wild->m_anyAttributes->Add(BV_T("free"), BV_T("1"), BV_T("urn:attr"));
        wild->m_anyAttributes->Add(BV_T("plain"), BV_T("2"), BV_T(""));
        ExpectRoundTrip(wild);
    }
    {
        SCOPED_TRACE("label");
        CSmartPtr<CLabel> label(new CLabel());
        label->m_hasLang = true;
        label->m_lang = BV_T("fr");
        label->m_text = BV_T("texte");
        ExpectRoundTrip(label);
    }
    {
        SCOPED_TRACE("nest");
        ExpectRoundTrip(MakeNestChain(5));
    }
}

}  // namespace
}  // namespace BvXmlLib5
