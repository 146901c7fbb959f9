// Compaction, post-processing, the class sort and the consistency checks on small models
// built by hand, with the log lines and warnings they report.
#include "parser/xsd/model_stages.h"

#include <gtest/gtest.h>

#include "parser/naming/tests/model_builder.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/tests/recording_sink.h"
#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"

namespace bv::parser {
namespace {

using com::Ptr;
using namespace bv::schema;
using testing::ModelBuilder;
using testing::RecordingSink;

// Strips the whole run of line-end characters at the back, so "text\r\n" becomes "text" and a
// string of nothing but line ends becomes empty. Expected texts can then be written without the
// line end that the recorded lines carry.
std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// Each test builds classes in `m` under the one namespace `ns`, runs a stage on `m.schema`, and
// then reads the result from the model itself and from the lines `sink` recorded. GoogleTest makes
// a new fixture per test, so no classes or recorded lines carry over.
class ModelStages : public ::testing::Test {
protected:
    // `sink`, `m` and `ns` are declared after the members initialised here, but all of them are
    // constructed before this body runs, so attaching the sink and filling `ns` is possible only
    // from the body.
    ModelStages() : log(events), active(log) {
        events.Attach(&sink);
        log.SetEnableLog(true);
        ns = m.Namespace("urn:t", "t");
    }
    // Members are destroyed in reverse order, so `sink` goes before `events`. Detaching first
    // keeps `events` from holding a pointer to a sink that is already gone.
    ~ModelStages() override { events.Detach(&sink); }

    // Adds a class to the model; ClassNames() later shows classes in the order of these calls
    // unless a stage reorders them. With `element` set, the element name equals the class name, so
    // ElementKey("urn:t", "Root") selects Cls("Root", ..., true). Without it the class stands for
    // an anonymous group or a plain type, which compaction treats differently.
    Ptr<IDefClass> Cls(const std::string& name, TypeEnum type = Type_SEQUENCE, bool element = false) {
        auto c = m.Class(ns, name);
        c->SetType(type);
        c->SetIsElement(element ? VARIANT_TRUE : VARIANT_FALSE);
        if (element) c->SetElementName(name);
        return c;
    }
    // Cardinality and the occurrence strings are stored as given; neither is derived from the
    // other. A caller that wants an optional member has to pass a matching pair, such as
    // Cardinality_OPTIONAL with "0". No namespace or whitespace setting is made here.
    static Ptr<IAttribute> Elem(const Ptr<IDefClass>& owner, const std::string& name, CardinalityEnum card = Cardinality_MANDATORY,
                                const char* minOccurs = "1", const char* maxOccurs = "1") {
        Ptr<IAttributePrimitive> a(new CAttributePrimitive());
        a->SetName(name);
        a->SetAttributeType(AttributeType_ELEMENT);
        a->SetDataType(DataType_string);
        a->SetCardinality(card);
        a->SetMinOccurs(minOccurs);
        a->SetMaxOccurs(maxOccurs);
        owner->Attributes()->Add(a);
        return a;
    }
    // The class-reference counterpart of Elem(), with the same need for cardinality and
    // occurrences to agree. The target may be the owner itself or a class that is in no model;
    // several tests depend on that.
    static Ptr<IAttribute> Ref(const Ptr<IDefClass>& owner, const std::string& name, const Ptr<IDefClass>& target,
                               CardinalityEnum card = Cardinality_MANDATORY, const char* minOccurs = "1",
                               const char* maxOccurs = "1") {
        Ptr<IAttributeClass> a(new CAttributeClass());
        a->SetName(name);
        a->SetAttributeType(AttributeType_ELEMENT);
        a->SetClassDefinition(target);
        a->SetCardinality(card);
        a->SetMinOccurs(minOccurs);
        a->SetMaxOccurs(maxOccurs);
        owner->Attributes()->Add(a);
        return a;
    }
    // Every name is followed by a space, the last one too, so two members give "a b " and an empty
    // class gives "". The order is that of the attribute collection, which lets one comparison
    // check both content and position.
    static std::string Names(const Ptr<IDefClass>& c) {
        std::string out;
        for (const auto& a : c->Attributes()->Items()) out += a->Name().str() + " ";
        return out;
    }
    // Lists classes in collection order, in the same format as Names(), so it shows removals and
    // sorting alike.
    std::string ClassNames() const {
        std::string out;
        for (const Ptr<IDefClass> c : m.schema->Classes()->Items()) out += c->Name().str() + " ";
        return out;
    }
    // Returns lines in order of arrival. Both "Warning : " and "Error : " lines land in this list,
    // so comparing it whole also proves that nothing else was reported.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> out;
        for (const auto& w : sink.warnings) out.push_back(Trimmed(w));
        return out;
    }
    // Without keys the filter is empty and classes that nothing refers to are kept. With keys,
    // only classes reached from a matching element stay, so a test that expects an unreferenced
    // class to vanish has to pass one.
    void Compact(std::initializer_list<std::string> keys = {}) {
        ElementFilter filter;
        for (const auto& k : keys) filter.Add(k);
        CompactClasses(m.schema, filter, 1);
    }

    // The order of these three declarations matters: `log` is built on `events` and `active` on
    // `log`, and members are initialised in declaration order whatever the constructor's list
    // says.
    com::EventSource<ParserEvents> events;
    ParseLog log;
    ActiveParseLog active;
    RecordingSink sink;
    ModelBuilder m;
    Ptr<INamespace> ns;
};

// A group referenced exactly once and mandatorily gives its members to the parent at the place of
// the reference: "first Seq last" becomes "first g1 g2 last".
TEST_F(ModelStages, MandatorySequenceGroupIsReplacedInPlaceAndRemovedWhenUnreached) {
    auto root = Cls("Root", Type_SEQUENCE, true);
    auto group = Cls("Root_Seq");
    Elem(root, "first");
    Ref(root, "Seq", group);
    Elem(root, "last");
    Elem(group, "g1");
    Elem(group, "g2");
    ModelBuilder::LocalEnum(group, "Colour");
    // The filter is what makes Root_Seq disappear. Once its members have moved, nothing reachable
    // from Root refers to it; an empty filter would have left it in the model.
    Compact({ElementKey("urn:t", "Root")});
    EXPECT_EQ(Names(root), "first g1 g2 last ");
    // An assertion rather than an expectation, because the next line reads the item. These
    // collections count from 1.
    ASSERT_EQ(root->LocalEnumerations()->Count(), 1);
    // Moving the enumeration is not enough: its scope has to point at the new owner as well, or it
    // would still name the group class that has been removed.
    EXPECT_EQ(root->LocalEnumerations()->Item(1)->Scope().get(), root.get());
    EXPECT_EQ(ClassNames(), "Root ");
    bool logged = false;
    // The log line names the reference, Seq, and not the class behind it, Root_Seq.
    for (const auto& l : sink.logs) logged |= l.find("Colapsing Seq into Root") != std::string::npos;
    EXPECT_TRUE(logged);
}

// A choice can be merged into its parent only if the parent has no other child element. Alone then
// simply becomes the choice. Pair also holds "d", and pulling "c" up beside it would turn an
// alternative into a member of the sequence.
TEST_F(ModelStages, ChoiceGroupCollapsesOnlyWhenItIsTheOnlyChildElement) {
    auto alone = Cls("Alone", Type_SEQUENCE, true);
    auto choice = Cls("Alone_Choice", Type_CHOICE);
    Elem(choice, "a");
    Elem(choice, "b");
    Ref(alone, "Choice", choice);
    auto pair = Cls("Pair", Type_SEQUENCE, true);
    auto choice2 = Cls("Pair_Choice", Type_CHOICE);
    Elem(choice2, "c");
    Ref(pair, "Choice", choice2);
    Elem(pair, "d");
    Compact();
    EXPECT_EQ(Names(alone), "a b ");
    // The parent takes over the group's type along with its members; otherwise "a" and "b" would
    // read as a sequence.
    EXPECT_EQ(alone->Type(), Type_CHOICE);
    EXPECT_EQ(Names(pair), "Choice d ");
    EXPECT_EQ(pair->Type(), Type_SEQUENCE);
    EXPECT_EQ(ClassNames(), "Alone Alone_Choice Pair Pair_Choice ");  // an empty filter removes nothing
}

// A repeated group with a single member is replaced by that member, which takes on the repetition.
// Here "item" (mandatory, 1 to 1) under a reference of 1 to unbounded ends as a collection of 0 to
// unbounded.
TEST_F(ModelStages, RepeatedGroupOfOneElementBecomesThatElement) {
    auto root = Cls("Root", Type_SEQUENCE, true);
    auto choice = Cls("Root_Choice", Type_CHOICE);
    Elem(choice, "item");
    Ref(root, "Choice", choice, Cardinality_COLLECTION, "1", "unbounded");
    auto optional = Cls("Opt", Type_SEQUENCE, true);
    auto seq = Cls("Opt_Seq");
    Elem(seq, "x");
    Ref(optional, "Seq", seq, Cardinality_OPTIONAL, "0");  // an optional reference stays
    Compact();
    ASSERT_EQ(root->Attributes()->Count(), 1);
    const auto item = root->Attributes()->Item(1);
    EXPECT_EQ(item->Name().str(), "item");
    EXPECT_EQ(item->Cardinality(), Cardinality_COLLECTION);
    // The minimum comes out as "0" although the reference and the element both said "1"; the
    // maximum is the reference's.
    EXPECT_EQ(item->MinOccurs().str(), "0");
    EXPECT_EQ(item->MaxOccurs().str(), "unbounded");
    EXPECT_EQ(Names(optional), "Seq ");
}

// Note allows text and has no members, so the reference to it is replaced by a string primitive.
// Name, cardinality, maximum and description come from the reference, and whitespace is set to
// preserve so that the text is kept as written.
TEST_F(ModelStages, TextOnlyElementClassBecomesAStringProperty) {
    auto root = Cls("Root", Type_SEQUENCE, true);
    auto text = Cls("Note", Type_SEQUENCE, true);
    text->SetAllowText(VARIANT_TRUE);
    auto ref = Ref(root, "Note", text, Cardinality_COLLECTION, "0", "5");
    ref->SetDescription("d");
    Compact({ElementKey("urn:t", "Root")});
    ASSERT_EQ(root->Attributes()->Count(), 1);
    // The cast tells the kinds of attribute apart: it gives null if the member is still a class
    // reference, and the assertion below then stops the test before the pointer is used.
    auto* p = dynamic_cast<IAttributePrimitive*>(root->Attributes()->Item(1).get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Name().str(), "Note");
    EXPECT_EQ(p->DataType(), DataType_string);
    EXPECT_EQ(p->Whitespace(), Whitespace_preserve);
    EXPECT_EQ(p->Cardinality(), Cardinality_COLLECTION);
    EXPECT_EQ(p->MaxOccurs().str(), "5");
    EXPECT_EQ(p->Description().str(), "d");
    EXPECT_EQ(ClassNames(), "Root ");  // Note is no longer referenced and not wanted
}

// Class B carries the element name "bee", so the key "bee" keeps it while A, also an element,
// goes. C is no element and nothing refers to it, so it goes too.
TEST_F(ModelStages, FilterIsMatchedAgainstElementNames) {
    auto a = Cls("A", Type_SEQUENCE, true);
    auto b = Cls("B", Type_SEQUENCE, true);
    b->SetElementName("bee");
    auto noElement = Cls("C");
    Compact({ElementKey("urn:t", "bee")});
    EXPECT_EQ(ClassNames(), "B ");
    // A filter that matches nothing is not the same as an empty one: this removes every class that
    // is left, while an empty filter removes none.
    Compact({ElementKey("urn:t", "nothing")});
    EXPECT_EQ(ClassNames(), "");
}

// The path is Root to Base by reference, Base to Derived by derivation, and Derived to Leaf by
// reference. Derived must be kept because a value declared as Base may be of the derived type.
TEST_F(ModelStages, ReachabilityFollowsReferencesBasesAndDerivedClasses) {
    auto root = Cls("Root", Type_SEQUENCE, true);
    auto base = Cls("Base");
    auto derived = Cls("Derived");
    auto other = Cls("Other");
    auto leaf = Cls("Leaf");
    Cls("Unused");
    ModelBuilder::Derive(base, derived);
    Ref(root, "b", base);
    Ref(derived, "l", leaf);
    Elem(leaf, "x");
    // References count in one direction only: Other points at a class that is kept, but nothing
    // kept points at Other, so it is removed with Unused.
    Ref(other, "l", leaf);
    Compact({ElementKey("urn:t", "Root")});
    EXPECT_EQ(ClassNames(), "Root Base Derived Leaf ");
}

TEST_F(ModelStages, ReferenceToAClassOutsideTheModelIsReportedAndNotFollowed) {
    auto root = Cls("Root", Type_SEQUENCE, true);
    // The class exists but was never added to the schema's collection, so looking it up there
    // fails. It is given the namespace because the message prints it as [urn:t:Stranger].
    auto stranger = ModelBuilder::LooseClass("Stranger");
    stranger->SetNamespace(ns);
    stranger->SetIsElement(VARIANT_TRUE);  // not a group: it is not collapsed
    Ref(root, "s", stranger);
    Compact();
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Warning : Failed to find the class [urn:t:Stranger] when removing redundant classes"});
}

// A and B refer to each other and A also to itself. Both are element classes, so the references
// stay as they are; the point is that the walk comes to an end on the cycle and on the
// self-reference.
TEST_F(ModelStages, CyclicGroupsAreFlattenedOnce) {
    auto a = Cls("A", Type_SEQUENCE, true);
    auto b = Cls("B", Type_SEQUENCE, true);
    Ref(a, "b", b);
    Ref(b, "a", a);
    Ref(a, "self", a, Cardinality_OPTIONAL, "0");
    Compact();
    EXPECT_EQ(Names(a), "b self ");
    EXPECT_EQ(Names(b), "a ");
}

TEST_F(ModelStages, ClassesAWalkChangedAreWalkedAgainFromTheirOwnRoots) {
    // X and G refer to each other. X's walk collapses X into G (G's reference to X) and then
    // G into X; G's own walk then finds G referring to itself and collapses it once more.
    // A walk that changed something settles none of the classes it reached.
    auto x = Cls("X");
    auto g = Cls("G");
    Ref(x, "g", g);
    Ref(g, "x", x);
    // A cycle of element classes, reached from two roots, changes nothing and is walked once.
    auto e1 = Cls("E1", Type_SEQUENCE, true);
    auto e2 = Cls("E2", Type_SEQUENCE, true);
    Ref(e1, "e2", e2);
    Ref(e2, "e1", e1);
    Ref(Cls("Q", Type_SEQUENCE, true), "e1", e1);
    Compact();
    std::vector<std::string> collapses;
    // Each recorded line is cut from the phrase searched for, so whatever stands before it in the
    // log line plays no part in the comparison, while the order of the steps does.
    for (const auto& l : sink.logs)
        for (const char* what : {"Colapsing ", "Removing attribute "})
            if (const auto at = l.find(what); at != std::string::npos) collapses.push_back(Trimmed(l.substr(at)));
    // The whole list is compared, which also shows that the cycle of E1 and E2 logged no collapse.
    // A "Colapsing" line comes before the removal of the reference it replaces.
    EXPECT_EQ(collapses, (std::vector<std::string>{"Colapsing x into G", "Removing attribute x from G",
                                                   "Colapsing g into X", "Removing attribute g from X",
                                                   "Colapsing g into G", "Removing attribute g from G"}));
    // Traced through: G takes X's only member, g, in place of x and so refers to itself; X then
    // takes that g in place of its own; finally G replaces its g with a g of the same target. Both
    // end with one member named g that points at G.
    EXPECT_EQ(Names(x), "g ");
    EXPECT_EQ(Names(g), "g ");
    EXPECT_EQ(Names(e1), "e2 ");
    EXPECT_EQ(Names(e2), "e1 ");
}

// For a class in a derivation, the member that refers to its data holder is replaced by the
// holder's members, on the base and on the derived class alike. Unlike an ordinary group, the
// holder also leaves the model when the filter is empty.
TEST_F(ModelStages, DataHolderOfABaseClassIsDissolvedIntoItAndItsDerivedClasses) {
    auto base = Cls("Base", Type_SEQUENCE, true);
    auto holder = Cls("BaseData");
    Elem(holder, "h1");
    Elem(holder, "h2");
    ModelBuilder::LocalEnum(holder, "E");
    Ref(base, "BaseData", holder);
    auto derived = Cls("Derived", Type_SEQUENCE, true);
    ModelBuilder::Derive(base, derived);
    auto derivedHolder = Cls("DerivedData");
    Elem(derivedHolder, "d1");
    Ref(derived, "DerivedData", derivedHolder, Cardinality_OPTIONAL, "0");
    Elem(derived, "plain");  // not a class reference: reported, kept
    Compact();
    EXPECT_EQ(Names(base), "h1 h2 ");
    EXPECT_EQ(Names(derived), "d1 plain ");
    // "d1" was built as mandatory. It becomes optional because the reference to its holder was, so
    // the members may be absent whenever the holder could be.
    EXPECT_EQ(derived->Attributes()->Item(1)->Cardinality(), Cardinality_OPTIONAL);
    EXPECT_EQ(base->LocalEnumerations()->Count(), 1);
    EXPECT_EQ(ClassNames(), "Base Derived ");
    // Only Derived is reported, for "plain"; the sole member of Base is a class reference. The
    // member stays in place despite the report.
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Error : There should be no items in the base class that are not XXXData types - One was "
                              "found in [urn:t : Derived]"});
}

// The members of a derived class around and between its data holders keep their places;
// a holder member that stands twice and one that refers to its own class come out as they
// always did (each occurrence inlined before the first, the class read as it grows).
TEST_F(ModelStages, DataHoldersAreReplacedWhereTheyStand) {
    struct Case {
        const char* members;  // x y z: plain elements; A, B: holders; =: the last holder again; S: itself
        const char* expected;
    };
    // In "xAyBz" each holder gives way to its members on the spot. In "Ax=" both copies of a1 a2
    // land before x, though the second reference stood after it. In "xSy" the class's own members
    // x, SData, y replace the S between x and y. In "ASy" the second group is a1 a2 AData SData y:
    // the reference A is still in the list when the class is read for S.
    const Case cases[] = {
        {"xAyBz", "x a1 a2 y b1 z "},
        {"AB", "a1 a2 b1 "},
        {"BxA", "b1 x a1 a2 "},
        {"A=x", "a1 a2 a1 a2 x "},
        {"Ax=", "a1 a2 a1 a2 x "},
        {"xSy", "x x SData y y "},
        {"ASy", "a1 a2 a1 a2 AData SData y y "},
    };
    int k = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.members);
        // The cases share the fixture's model, so the number keeps their class names apart.
        // Classes of earlier cases are compacted again on each round, but only those of the
        // current case are checked.
        const std::string n = std::to_string(k++);
        auto base = Cls("Base" + n, Type_SEQUENCE, true);
        Ref(base, "BaseData", [&] {
            auto h = Cls("BaseData" + n);
            Elem(h, "h");
            return h;
        }());
        auto derived = Cls("Derived" + n);
        ModelBuilder::Derive(base, derived);
        auto ha = Cls("HA" + n);
        Elem(ha, "a1");
        Elem(ha, "a2");
        auto hb = Cls("HB" + n);
        Elem(hb, "b1");
        Ptr<IAttribute> last;
        for (const char* p = c.members; *p; ++p) {
            switch (*p) {
                case 'A': last = Ref(derived, "AData", ha); break;
                case 'B': last = Ref(derived, "BData", hb, Cardinality_OPTIONAL, "0"); break;
                // Adds the same attribute object a second time, not a copy of it. It needs an
                // earlier A, B or S in the string to have set `last`.
                case '=': derived->Attributes()->Add(last); break;
                case 'S': last = Ref(derived, "SData", derived); break;
                default: Elem(derived, std::string(1, *p));
            }
        }
        Compact();
        // The base must come out the same whatever the derived class holds.
        EXPECT_EQ(Names(base), "h ");
        EXPECT_EQ(Names(derived), c.expected);
    }
}

// BaseData is dissolved into Base and removed, but User still points at it. The dangling reference
// has to show up twice: when the walk fails to find the class, and again with the attribute and
// class that hold it.
TEST_F(ModelStages, RemovedHolderStillReferencedElsewhereIsReportedNotLeftSilently) {
    auto base = Cls("Base", Type_SEQUENCE, true);
    auto holder = Cls("BaseData");
    Elem(holder, "h1");
    Ref(base, "BaseData", holder);
    ModelBuilder::Derive(base, Cls("Derived"));
    auto user = Cls("User", Type_SEQUENCE, true);
    // The reference is optional so that it is not collapsed as an ordinary group would be; it has
    // to survive to be left pointing at the removed class.
    Ref(user, "x", holder, Cardinality_OPTIONAL, "0");
    Elem(user, "y");
    Compact();
    const auto w = Warnings();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], "Warning : Failed to find the class [urn:t:BaseData] when removing redundant classes");
    EXPECT_EQ(w[1], "Error : The attribute [x] in class [urn:t:User] refers to the class [urn:t:BaseData], which "
                    "compaction removed from the model");
}

// Walks that called themselves once per link could exhaust the stack on chains of this length, so
// the test passes simply by finishing with the right count.
TEST_F(ModelStages, LongChainsOfGroupsAndDerivedClassesDoNotRecursePerLink) {
    // Every class starts a walk of its own over what it references, so a chain of groups
    // costs its length squared: the group chain is kept shorter than the derivation chain.
    constexpr int kDepth = 20000, kGroups = 1000;
    auto root = Cls("Root", Type_SEQUENCE, true);
    Ptr<IDefClass> prev = root;
    for (int i = 0; i < kGroups; ++i) {
        auto g = Cls("G" + std::to_string(i), Type_SEQUENCE, true);
        Ref(prev, "next", g);
        Elem(g, "v");
        prev = g;
    }
    Ptr<IDefClass> base = Cls("B0");
    Ref(root, "b", base, Cardinality_OPTIONAL, "0");
    for (int i = 1; i < kDepth; ++i) {
        auto d = Cls("B" + std::to_string(i));
        ModelBuilder::Derive(base, d);
        base = d;
    }
    // Keeps the recording sink from collecting log lines for thousands of classes.
    log.SetEnableLog(false);
    Compact({ElementKey("urn:t", "Root")});
    // Nothing is collapsed or dropped: Root, 1000 chained element classes and 20000 classes in the
    // derivation chain give 21001.
    EXPECT_EQ(m.schema->Classes()->Count(), kGroups + kDepth + 1);
}

TEST_F(ModelStages, PostProcessMakesWildcardElementsOptional) {
    auto c = Cls("C");
    struct Case {
        AttributeTypeEnum type;
        CardinalityEnum card;
        const char* min;
        CardinalityEnum wantCard;
        const char* wantMin;
    };
    // A wildcard element with a minimum other than "0" gets "0", and mandatory becomes optional,
    // while a collection stays a collection. The third row shows that the minimum decides: at "0"
    // already, the member is left alone, mandatory cardinality included. The last row is an
    // attribute wildcard, which is not touched.
    const Case cases[] = {
        {AttributeType_ELEMENT, Cardinality_MANDATORY, "1", Cardinality_OPTIONAL, "0"},
        {AttributeType_ELEMENT, Cardinality_COLLECTION, "2", Cardinality_COLLECTION, "0"},
        {AttributeType_ELEMENT, Cardinality_MANDATORY, "0", Cardinality_MANDATORY, "0"},
        {AttributeType_ATTRIBUTE, Cardinality_MANDATORY, "1", Cardinality_MANDATORY, "1"},
    };
    for (const auto& k : cases) {
        Ptr<IAttribute> a(new CAttributeAny());
        a->SetAttributeType(k.type);
        a->SetCardinality(k.card);
        a->SetMinOccurs(k.min);
        // A value that differs from every minimum in the table, so a change to the maximum would
        // be noticed.
        a->SetMaxOccurs("7");
        c->Attributes()->Add(a);
    }
    // Starts with the same cardinality and minimum as the first row but is a string primitive,
    // which shows that the change is tied to the wildcard kind.
    auto plain = Elem(c, "p");
    PostProcess(m.schema);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The table counts from 0 and the collection from 1. The rows were added first, so row i
        // is item i + 1 and "p" comes after them all.
        const auto a = c->Attributes()->Item(static_cast<int32_t>(i + 1));
        EXPECT_EQ(a->Cardinality(), cases[i].wantCard) << i;
        EXPECT_EQ(a->MinOccurs().str(), cases[i].wantMin) << i;
        EXPECT_EQ(a->MaxOccurs().str(), "7") << i;
    }
    EXPECT_EQ(plain->Cardinality(), Cardinality_MANDATORY);
    EXPECT_EQ(plain->MinOccurs().str(), "1");
}

// Comparison by character code puts capitals first: A (65), B (66), a (97), b (98). A comparison
// that ignored case would mix the two.
TEST_F(ModelStages, SortOrdersByCharacterCodeAndKeepsThePartitionsTieOrder) {
    for (const char* n : {"b", "B", "a", "A"}) Cls(n);
    SortClasses(m.schema->Classes());
    EXPECT_EQ(ClassNames(), "A B a b ");

    std::vector<Ptr<IDefClass>> items;
    for (const char* d : {"1", "2", "3", "4"}) {
        // Gives the names X, X, A, X, with the description recording where each one started.
        auto c = ModelBuilder::LooseClass(d[0] == '3' ? "A" : "X");
        c->SetDescription(d);
        items.push_back(c);
    }
    QuickSortByName(items);
    std::string order;
    for (const auto& c : items) order += c->Name().str() + c->Description().str() + " ";
    // The sort is not stable: the three equal names started as 1, 2, 4 and come out as 4, 2, 1.
    // That tie order is part of the result, so replacing the algorithm with a stable sort would
    // fail here.
    EXPECT_EQ(order, "A3 X4 X2 X1 ");
}

// Distinct names, ties and names with a shared prefix, in the orders that matter to a
// partition sort (in order, reversed, interleaved): the collection comes out as the
// quicksort orders the same list.
TEST_F(ModelStages, SortGivesTheQuicksortsOrderOnAnyInput) {
    const std::vector<std::vector<std::string>> cases = {
        {"a", "b", "c", "d", "e", "f"},
        {"f", "e", "d", "c", "b", "a"},
        {"T1", "T10", "T100", "T2", "T20", "T3"},
        {"d", "a", "e", "b", "f", "c"},
        {"a", "a", "b", "b", "c", "c"},
        {"c", "a", "c", "b", "a", "c"},
        {"", "Z", "_", "z", "0"},
    };
    for (const auto& names : cases) {
        // A new model for each case, so the collection holds that case's names and nothing from
        // the round before.
        ModelBuilder fresh;
        const auto ns2 = fresh.Namespace("urn:t", "t");
        std::vector<Ptr<IDefClass>> expected;
        for (std::size_t i = 0; i < names.size(); ++i) {
            auto c = fresh.Class(ns2, names[i]);
            // The starting position tells equal names apart, so the comparison below also covers
            // the order of ties.
            c->SetDescription(std::to_string(i));
            expected.push_back(c);
        }
        // `expected` is a separate list of the same class objects. Sorting it leaves the schema's
        // collection as it was, and the two sorts start from the same order.
        QuickSortByName(expected);
        SortClasses(fresh.schema->Classes());
        std::string want, got;
        for (const auto& c : expected) want += c->Name().str() + c->Description().str() + " ";
        for (const Ptr<IDefClass> c : fresh.schema->Classes()->Items()) got += c->Name().str() + c->Description().str() + " ";
        EXPECT_EQ(got, want);
    }
}

TEST_F(ModelStages, SortReportsItsFixedPositionsForAnyCollection) {
    std::vector<double> values;
    log.SetClock([n = 0u]() mutable { return n += 1000; });  // every step is due
    // The collection is empty here, and the five positions are still reported: they mark steps of
    // the sort and do not depend on the number of classes.
    SortClasses(m.schema->Classes());
    for (const auto& p : sink.progress) values.push_back(p.value);
    EXPECT_EQ(values, (std::vector<double>{0.0, 0.2, 0.6, 0.8, 1.0}));
}

// The model is built to hold one example of each finding: members without a whitespace setting,
// one without a namespace, a choice without child elements, a reference to a class that others
// derive from, and missing mapped names. The checks change the model as well as report on it, so
// both are examined.
TEST_F(ModelStages, ConsistencyChecksRepairAndReportEachFinding) {
    auto c = Cls("C", Type_CHOICE);
    Ptr<IAttributePrimitive> s(new CAttributePrimitive());
    s->SetName("s");
    s->SetNamespace(ns);
    s->SetDataType(DataType_string);
    c->Attributes()->Add(s);
    Ptr<IAttributePrimitive> n(new CAttributePrimitive());
    n->SetName("n");
    n->SetDataType(DataType_i4);
    c->Attributes()->Add(n);
    auto base = Cls("Base");
    // Having a derived class is what makes Base count as abstract for the warning about r below.
    ModelBuilder::Derive(base, Cls("D"));
    // With both members turned into attributes, the choice has no child element left, which is the
    // condition for changing it to a sequence.
    s->SetAttributeType(AttributeType_ATTRIBUTE);
    n->SetAttributeType(AttributeType_ATTRIBUTE);
    auto holder = Cls("Holder");
    auto r = Ref(holder, "r", base);
    r->SetNamespace(ns);
    RunConsistencyChecks(m.schema);
    EXPECT_EQ(c->Type(), Type_SEQUENCE);  // a choice of no child elements
    EXPECT_EQ(s->Whitespace(), Whitespace_preserve);
    // The default depends on the data type: preserve for the string, collapse for the integer.
    EXPECT_EQ(n->Whitespace(), Whitespace_collapse);
    const auto w = Warnings();
    const std::string tail = ". The Error occurred during consistency checks.";
    std::vector<std::string> want;
    for (const char* member : {"MappedClassColDir", "MappedClassColFileName", "MappedClassColFullName",
                               "MappedClassColName", "MappedClassDir", "MappedClassFileName", "MappedClassFullName",
                               "MappedClassName"})
        want.push_back(std::string("Error : The Class [C], Has no ") + member + tail);
    // Guards the next line, which takes the first eight entries and would run past the end of a
    // shorter list.
    ASSERT_GE(w.size(), want.size());
    // The eight missing names of class C must open the list, in the order given above. The later
    // findings are only looked up, so their position is not pinned.
    EXPECT_EQ(std::vector<std::string>(w.begin(), w.begin() + 8), want);
    auto has = [&](const std::string& text) { return std::find(w.begin(), w.end(), text) != w.end(); };
    EXPECT_TRUE(has("Error : The Primitive Attribute [s] in class [urn:t:C], has no whitespace setting, it has been "
                    "defaulted to preserve" + tail));
    EXPECT_TRUE(has("Error : The Primitive Attribute [n] in class [urn:t:C], has no whitespace setting, it has been "
                    "defaulted to collapse" + tail));
    EXPECT_TRUE(has("Error : The Attribute [n] in class [urn:t:C], has no namespace" + tail));
    // `s` was given a namespace and `n` was not, so the pair shows that the check looks at each
    // attribute by itself.
    EXPECT_FALSE(has("Error : The Attribute [s] in class [urn:t:C], has no namespace" + tail));
    EXPECT_TRUE(has("Warning : The Concrete class is actually abstract - may not be able to correctly populate it [r] "
                    "in class [urn:t:Holder]" + tail));
    EXPECT_TRUE(has("Error : The Attribute [r] in class [urn:t:Holder], Has no MappedSetValidName" + tail));

    // The first run has stored whitespace settings in s and n. With the old lines cleared, any
    // line about whitespace in the next list would have to come from the second run.
    sink.warnings.clear();
    // Added straight to the collection, so it gets no namespace. The message can therefore print
    // only [Loose], without the prefix other classes have.
    Ptr<IDefClass> loose = m.schema->Classes()->Add();
    loose->SetName("Loose");
    RunConsistencyChecks(m.schema);  // already repaired whitespace is not reported again
    EXPECT_FALSE(has("x"));
    const auto again = Warnings();
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const std::string& t) { return t.find("whitespace") != std::string::npos; }),
              0);
    EXPECT_NE(std::find(again.begin(), again.end(), "Error : The class [Loose], has no namespace" + tail), again.end());
}

}  // namespace
}  // namespace bv::parser
