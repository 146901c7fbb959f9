// Late-bound calls through a dispatch table: names, kinds, arguments, default member,
// enumeration, errors and tables extended by derived classes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/com/testing/error_of.h"

namespace bv::com {
namespace {

using com::testing::ErrorNumberOf;

// A small list with a name, an indexed default member, optional and ByRef arguments.
class Bag : public DispatchImpl<Bag> {
public:
    // The table is built on the first call and then shared by all bags. It ties names to member
    // functions, and a name may have separate get and put entries, as Item and Name do. Count has
    // no put, so assigning to it fails.
    static const DispatchTable<Bag>& Table() {
        // Optional(1) lets the last argument of Add be left out, and it then arrives as Missing.
        // Defaults supplies the value for the trailing argument of Scale: Scale(1.5) gives 1.5 * 2
        // = 3.
        static const DispatchTable<Bag> t = DispatchTable<Bag>("Bag")
            .Method("Add", &Bag::Add, Optional(1))
            .Method("Scale", &Bag::Scale, Defaults{Variant(int32_t(2))})
            .Method("TryGet", &Bag::TryGet)
            .Method("Clear", &Bag::Clear)
            .Get("Count", &Bag::Count)
            .Get("Item", &Bag::Item)
            .Put("Item", &Bag::SetItem)
            .Get("Name", &Bag::Name)
            .Put("Name", &Bag::SetName)
            .Get("Parent", &Bag::Parent)
            .PutRef("Parent", &Bag::SetParent)
            .Default("Item")
            .Enum(&Bag::NewEnumerator);
        return t;
    }

    // Answers the new count, which is also the 1-based index of the added item. The tag is kept so
    // that a test can see what arrived for an omitted argument.
    int32_t Add(const Variant& v, const Variant& tag) {
        items_.push_back(v);
        lastTag_ = tag;
        return static_cast<int32_t>(items_.size());
    }
    double Scale(double x, int32_t factor) const { return x * factor; }
    // The non-const reference makes the second argument ByRef. An index outside 1 to Count()
    // answers false and leaves it untouched, where Item would raise an error.
    bool TryGet(int32_t index, Variant& out) const {
        if (index < 1 || index > Count()) return false;
        out = items_[index - 1];
        return true;
    }
    void Clear() { items_.clear(); }
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    // Indexes start at 1, so Item(1) reads items_[0]; 0 and Count() + 1 both raise the subscript
    // error.
    Variant Item(int32_t index) const {
        if (index < 1 || index > Count()) ThrowVbError(vb::SubscriptOutOfRange);
        return items_[index - 1];
    }
    // Replaces an existing item and never appends: an index of Count() + 1 is out of range here
    // too. In a late-bound put the index is the first argument and the value the last.
    void SetItem(int32_t index, const Variant& v) {
        if (index < 1 || index > Count()) ThrowVbError(vb::SubscriptOutOfRange);
        items_[index - 1] = v;
    }
    std::string Name() const { return name_; }
    void SetName(std::string s) { name_ = std::move(s); }
    // Null until a parent is set. As it takes no parameters, arguments given in a late-bound read
    // are applied to the bag it returns.
    Ptr<Bag> Parent() const { return parent_; }
    void SetParent(Ptr<Bag> p) { parent_ = std::move(p); }
    // Registered through Enum, this serves both NewEnum() and the member name "_NewEnum".
    Ptr<Enumerator> NewEnumerator() { return MakeArrayEnumerator(items_); }

    // Public because the tests read it directly, without a late-bound call.
    Variant lastTag_;

private:
    std::vector<Variant> items_;
    std::string name_;
    Ptr<Bag> parent_;
};

// A derived class: adds a member, replaces one, and keeps the rest of Bag's table.
class LabeledBag : public DispatchImpl<LabeledBag, Bag> {
public:
    // Inherit brings in the members of Bag along with its default member and enumerator. The later
    // Get for "Name" replaces the inherited get alone, so a put to "Name" still reaches
    // Bag::SetName.
    static const DispatchTable<LabeledBag>& Table() {
        static const DispatchTable<LabeledBag> t = DispatchTable<LabeledBag>("LabeledBag")
            .Inherit(Bag::Table())
            .Get("Label", &LabeledBag::Label)
            .Get("Name", &LabeledBag::UpperName);
        return t;
    }
    // Name() is the plain C++ method of Bag. Replacing the table entry does not affect it, so the
    // label of "x" is "L:x" and not "L:NAME=x".
    std::string Label() const { return "L:" + Name(); }
    std::string UpperName() const { return "NAME=" + Name(); }
};

// Members of its own making (one per stored field) beside the table's.
class Record : public DispatchImpl<Record> {
public:
    static const DispatchTable<Record>& Table() {
        static const DispatchTable<Record> t = DispatchTable<Record>("Record").Get("FieldCount", &Record::FieldCount);
        return t;
    }
    int32_t FieldCount() const { return static_cast<int32_t>(fields_.size()); }

    // Fields are searched before the table, so a field named like a table member would hide it.
    // Names that match no field go on to the base class, which also raises the error for unknown
    // ones.
    Variant Invoke(std::string_view name, int kind, std::span<Variant> args) override {
        for (auto& [field, value] : fields_) {
            if (!MemberNamesEqual(field, name)) continue;
            // The new value is the last argument, so a put must bring at least one. The comma
            // expression assigns to the field in place and then answers Empty.
            if (kind & DISPATCH_PROPERTYPUT) return value = args.back(), Variant();
            return value;
        }
        return DispatchImpl<Record>::Invoke(name, kind, args);
    }
    // Searches the same two places as Invoke, so a name reported here is one that Invoke can find.
    bool HasMember(std::string_view name) const override {
        for (const auto& f : fields_)
            if (MemberNamesEqual(f.first, name)) return true;
        return DispatchImpl<Record>::HasMember(name);
    }

    // The fields start out Empty. The second literal is split because a hex escape takes in all
    // hex digits that follow: without the break, the "be" of "ber" would become part of it.
    std::vector<std::pair<std::string, Variant>> fields_{{"Title", Variant()}, {"\xC3\x9C" "ber", Variant()}};
};

// An interface with its own table, shared by the classes that implement it.
class IShape : public Dispatch {
public:
    virtual double Area() const = 0;
    // The table holds a pointer to a virtual function, so a call through it runs the Area of the
    // actual class. Implementing classes inherit these entries instead of registering Area again.
    static const DispatchTable<IShape>& ShapeTable() {
        static const DispatchTable<IShape> t = DispatchTable<IShape>("IShape").Get("Area", &IShape::Area);
        return t;
    }
};
// Deriving through DispatchImpl<Square, IShape> makes the class an IShape, which is what lets it
// take over that interface's table.
class Square : public DispatchImpl<Square, IShape> {
public:
    static const DispatchTable<Square>& Table() {
        static const DispatchTable<Square> t = DispatchTable<Square>("Square")
            .Inherit(IShape::ShapeTable())
            .Put("Side", &Square::SetSide);
        return t;
    }
    double Area() const override { return side_ * side_; }
    void SetSide(double s) { side_ = s; }

private:
    double side_ = 0;
};

// An object with no members, no default member and no enumerator. It serves for the errors about
// those, and as an object of the wrong type for Bag's Parent.
class Other : public DispatchImpl<Other> {
public:
    static const DispatchTable<Other>& Table() {
        static const DispatchTable<Other> t("Other");
        return t;
    }
};

// Its default member is a property without parameters that answers the object itself.
class Loop : public DispatchImpl<Loop> {
public:
    static const DispatchTable<Loop>& Table() {
        static const DispatchTable<Loop> t = DispatchTable<Loop>("Loop").Get("Self", &Loop::Self).Default("Self");
        return t;
    }
    Ptr<Loop> Self() { return Ptr<Loop>(this); }
};

// Taking the arguments by value allows braced lists in the tests, but whatever a member writes to
// a ByRef argument ends up in this copy. A test that needs the written value calls Invoke with its
// own vector.
Variant Call(Dispatch& d, std::string_view name, int kind, std::vector<Variant> args = {}) {
    return d.Invoke(name, kind, args);
}

TEST(DispatchTable, NamesAreFoundWithoutRegardToCase) {
    auto bag = MakePtr<Bag>();
    // Each spelling adds one item, so the count of 4 below proves that all four reached the same
    // member.
    for (const char* name : {"Add", "add", "ADD", "aDd"}) Call(*bag, name, DISPATCH_METHOD, {Variant(1)});
    EXPECT_EQ(CLng(Call(*bag, "COUNT", DISPATCH_PROPERTYGET)), 4);
    EXPECT_TRUE(bag->HasMember("count"));
    // No Method or Get entry bears this name; it comes from the Enum entry of the table.
    EXPECT_TRUE(bag->HasMember("_newenum"));
    // Names must match whole: the known "Count" is not accepted for "Counts".
    EXPECT_FALSE(bag->HasMember("Counts"));
    EXPECT_EQ(bag->TypeName(), "Bag");
}

TEST(DispatchTable, ErrorsForUnknownMembersAndWrongArguments) {
    auto bag = MakePtr<Bag>();
    // A known name used in a way it was not registered for gives the same error as an unknown
    // name. Add takes one or two arguments, so none is too few and three are too many.
    struct Case {
        const char* name;
        int kind;
        // Values are checked on conversion to the parameter types. Missing in a required place
        // counts as not given, "x" is no number, and 1e12 is beyond the int32_t maximum of
        // 2147483647.
        std::vector<Variant> args;
        int error;
    } cases[] = {
        {"Nope", DISPATCH_METHOD, {}, vb::NoSuchMember},
        {"Count", DISPATCH_PROPERTYPUT, {Variant(1)}, vb::NoSuchMember},  // read-only
        {"Clear", DISPATCH_PROPERTYPUT, {Variant(1)}, vb::NoSuchMember},
        {"Add", DISPATCH_METHOD, {}, vb::ArgumentNotOptional},
        {"Add", DISPATCH_METHOD, {Variant(1), Variant(2), Variant(3)}, vb::WrongNumberOfArguments},
        {"Count", DISPATCH_PROPERTYGET, {Variant(1)}, vb::WrongNumberOfArguments},
        {"Scale", DISPATCH_METHOD, {Variant::Missing()}, vb::ArgumentNotOptional},
        {"Scale", DISPATCH_METHOD, {Variant("x")}, vb::TypeMismatch},
        {"Scale", DISPATCH_METHOD, {Variant(1.0), Variant(1e12)}, vb::Overflow},
        {"Parent", DISPATCH_PROPERTYPUTREF, {Variant(MakePtr<Other>())}, vb::TypeMismatch},
        {"Parent", DISPATCH_PROPERTYPUTREF, {Variant("text")}, vb::TypeMismatch},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorNumberOf([&] { Call(*bag, c.name, c.kind, c.args); }), c.error);
    }
}

TEST(DispatchTable, UnknownMemberErrorNamesTheMember) {
    auto bag = MakePtr<Bag>();
    try {
        Call(*bag, "Frobnicate", DISPATCH_METHOD);
        FAIL();
    } catch (const ComError& e) {
        EXPECT_EQ(e.description(), "Object doesn't support this property or method: 'Frobnicate'");
        // The source is the class name given to the table's constructor.
        EXPECT_EQ(e.source(), "Bag");
    }
}

TEST(DispatchTable, OptionalArgumentsTakeMissingOrTheirDefault) {
    auto bag = MakePtr<Bag>();
    Call(*bag, "Add", DISPATCH_METHOD, {Variant(1)});
    // The member can tell an omitted argument from one passed as Empty.
    EXPECT_TRUE(bag->lastTag_.IsMissing());
    Call(*bag, "Add", DISPATCH_METHOD, {Variant(1), Variant("t")});
    EXPECT_EQ(CStr(bag->lastTag_), "t");
    EXPECT_EQ(CDbl(Call(*bag, "Scale", DISPATCH_METHOD, {Variant(1.5)})), 3.0);
    // An explicit Missing takes the default too, just as if the argument had been left out: 1.5 *
    // 2 = 3.
    EXPECT_EQ(CDbl(Call(*bag, "Scale", DISPATCH_METHOD, {Variant(1.5), Variant::Missing()})), 3.0);
    // The text "4" is converted to the int32_t parameter, giving 1.5 * 4 = 6.
    EXPECT_EQ(CDbl(Call(*bag, "Scale", DISPATCH_METHOD, {Variant(1.5), Variant("4")})), 6.0);
}

TEST(DispatchTable, ByRefArgumentIsWrittenBack) {
    auto bag = MakePtr<Bag>();
    Call(*bag, "Add", DISPATCH_METHOD, {Variant("first")});
    // These arguments are kept in a local vector because the result comes back in its second
    // element.
    std::vector<Variant> args{Variant(1), Variant()};
    EXPECT_TRUE(CBool(bag->Invoke("TryGet", DISPATCH_METHOD, args)));
    EXPECT_EQ(CStr(args[1]), "first");
}

TEST(DispatchTable, DefaultMemberAndIndexedProperties) {
    auto bag = MakePtr<Bag>();
    Call(*bag, "Add", DISPATCH_METHOD, {Variant("a")});
    Call(*bag, "Add", DISPATCH_METHOD, {Variant("b")});
    EXPECT_EQ(CStr(Call(*bag, "", DISPATCH_PROPERTYGET, {Variant(2)})), "b");
    // Index first, new value last: this puts "B" in place of the second item.
    Call(*bag, "", DISPATCH_PROPERTYPUT, {Variant(2), Variant("B")});
    // Both flags together stand for a call that may be a method or a property read. The get of
    // Item satisfies it.
    EXPECT_EQ(CStr(Call(*bag, "item", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(2)})), "B");
    // The error thrown inside Bag::Item reaches the caller with its number unchanged.
    EXPECT_EQ(ErrorNumberOf([&] { Call(*bag, "", DISPATCH_PROPERTYGET, {Variant(3)}); }), vb::SubscriptOutOfRange);
    auto other = MakePtr<Other>();
    EXPECT_EQ(ErrorNumberOf([&] { Call(*other, "", DISPATCH_PROPERTYGET); }), vb::NoSuchMember);
}

TEST(DispatchTable, ArgumentsOfAPropertyWithoutParametersIndexItsResult) {
    // `bag.Parent(2)` is `bag.Parent.Item(2)`, as `Sys.Properties("Key")` in a template.
    auto bag = MakePtr<Bag>();
    auto parent = MakePtr<Bag>();
    // Items go into the parent alone. The outer bag stays empty, so "b" and "a" below can only
    // have come through the parent.
    Call(*parent, "Add", DISPATCH_METHOD, {Variant("a")});
    Call(*parent, "Add", DISPATCH_METHOD, {Variant("b")});
    Call(*bag, "Parent", DISPATCH_PROPERTYPUTREF, {Variant(parent)});
    EXPECT_EQ(CStr(Call(*bag, "Parent", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {Variant(2)})), "b");
    EXPECT_EQ(CStr(Call(*bag, "parent", DISPATCH_PROPERTYGET, {Variant(1)})), "a");

    // All rows pass the index 3. The parent has two items, so 3 is past its end; the parent has no
    // parent of its own, so there is no object to index; and Count answers a number, for which an
    // argument is simply one too many.
    struct Case {
        const char* what;
        Ptr<Bag> on;
        const char* name;
        int error;
    } cases[] = {
        {"index past the end", bag, "Parent", vb::SubscriptOutOfRange},
        {"result is Nothing", parent, "Parent", vb::ObjectVariableNotSet},
        {"result is no object", bag, "Count", vb::WrongNumberOfArguments},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorNumberOf([&] { Call(*c.on, c.name, DISPATCH_PROPERTYGET, {Variant(3)}); }), c.error);
    }
    // A default member answering its own object does not index itself without end.
    auto loop = MakePtr<Loop>();
    // Self returns the same object, whose default member is Self again. Passing the argument along
    // would never use it up, so it is reported as surplus.
    EXPECT_EQ(ErrorNumberOf([&] { Call(*loop, "Self", DISPATCH_PROPERTYGET, {Variant(1)}); }), vb::WrongNumberOfArguments);
}

TEST(DispatchTable, GetIsCallableAsMethodAndMethodAsGet) {
    auto bag = MakePtr<Bag>();
    // The call really runs: the item added through a property read is the one counted on the next
    // line.
    Call(*bag, "Add", DISPATCH_PROPERTYGET, {Variant(1)});
    EXPECT_EQ(CLng(Call(*bag, "Count", DISPATCH_METHOD)), 1);
}

TEST(DispatchTable, LetAndSetAssignments) {
    auto bag = MakePtr<Bag>();
    auto parent = MakePtr<Bag>();
    // SetName takes a string, so the number 42 is converted to "42" on the way in.
    Call(*bag, "Name", DISPATCH_PROPERTYPUT, {Variant(42)});
    EXPECT_EQ(bag->Name(), "42");
    Call(*bag, "Parent", DISPATCH_PROPERTYPUTREF, {Variant(parent)});
    EXPECT_EQ(bag->Parent(), parent);
    // A put of an object reaches a set-only property (callers that do not tell them apart).
    Call(*bag, "Parent", DISPATCH_PROPERTYPUT, {Variant(Ptr<Bag>())});
    EXPECT_FALSE(bag->Parent());
    Variant got = Call(*bag, "Parent", DISPATCH_PROPERTYGET);
    // A null parent comes back as an object Variant that holds nothing, which differs from Empty.
    EXPECT_TRUE(got.IsObject());
    EXPECT_FALSE(got.objVal());
}

TEST(DispatchTable, EnumerationThroughNewEnumAndName) {
    auto bag = MakePtr<Bag>();
    for (int i = 1; i <= 3; ++i) Call(*bag, "Add", DISPATCH_METHOD, {Variant(int32_t(i * 10))});
    // The first enumerator comes from the C++ method and the second from the member name. Each has
    // its own position, so the second also starts at 10 after the first has been used up.
    for (Ptr<Enumerator> e : {bag->NewEnum(),
                              ptr_cast<Enumerator>(Call(*bag, "_NewEnum", DISPATCH_PROPERTYGET).objVal())}) {
        ASSERT_TRUE(e);
        std::vector<int32_t> seen;
        Variant v;
        while (e->Next(v)) seen.push_back(CLng(v));
        EXPECT_EQ(seen, (std::vector<int32_t>{10, 20, 30}));
    }
    EXPECT_EQ(ErrorNumberOf([] { MakePtr<Other>()->NewEnum(); }), vb::NoSuchMember);
}

TEST(DispatchTable, DerivedClassExtendsTheBaseTable) {
    auto bag = MakePtr<LabeledBag>();
    // Name has no put of its own in LabeledBag, so this goes through the inherited entry.
    Call(*bag, "Name", DISPATCH_PROPERTYPUT, {Variant("x")});
    Call(*bag, "Add", DISPATCH_METHOD, {Variant("a")});
    EXPECT_EQ(CStr(Call(*bag, "label", DISPATCH_PROPERTYGET)), "L:x");
    EXPECT_EQ(CStr(Call(*bag, "Name", DISPATCH_PROPERTYGET)), "NAME=x");  // replaced get
    EXPECT_EQ(CStr(Call(*bag, "", DISPATCH_PROPERTYGET, {Variant(1)})), "a");  // inherited default
    EXPECT_EQ(bag->TypeName(), "LabeledBag");
    EXPECT_TRUE(bag->NewEnum());
    // Extending the table for the derived class must leave the table of Bag as it was.
    EXPECT_FALSE(MakePtr<Bag>()->HasMember("Label"));
}

TEST(DispatchTable, ClassWithDynamicMembersFallsBackToItsTable) {
    auto rec = MakePtr<Record>();
    Call(*rec, "TITLE", DISPATCH_PROPERTYPUT, {Variant("t")});
    // Case folding has to cover letters beyond ASCII: the bytes C3 BC are the small form of the
    // stored C3 9C.
    Call(*rec, "\xC3\xBC" "BER", DISPATCH_PROPERTYPUT, {Variant("u")});  // "üBER" for "Über"
    EXPECT_EQ(CStr(Call(*rec, "title", DISPATCH_PROPERTYGET)), "t");
    EXPECT_EQ(CStr(rec->fields_[1].second), "u");
    // No field has this name, so the search falls through to the table, whose method counts the
    // two fields.
    EXPECT_EQ(CLng(Call(*rec, "fieldcount", DISPATCH_PROPERTYGET)), 2);
    EXPECT_TRUE(rec->HasMember("FIELDCOUNT"));
    EXPECT_EQ(ErrorNumberOf([&] { Call(*rec, "Missing", DISPATCH_PROPERTYGET); }), vb::NoSuchMember);
    EXPECT_TRUE(MemberNamesEqual("\xC3\x84nderung", "\xC3\xA4NDERUNG"));  // "Änderung"
    // Equal names must have equal hashes; otherwise a hashed lookup would miss a name that differs
    // only in case.
    EXPECT_EQ(MemberNameHash("\xC3\x84nderung"), MemberNameHash("\xC3\xA4NDERUNG"));
}

TEST(DispatchTable, InterfaceTableSharedByImplementations) {
    auto sq = MakePtr<Square>();
    Call(*sq, "side", DISPATCH_PROPERTYPUT, {Variant(3)});
    // The inherited entry calls Square::Area: 3 * 3 = 9.
    EXPECT_EQ(CDbl(Call(*sq, "AREA", DISPATCH_PROPERTYGET)), 9.0);
    // Inheriting the table of IShape does not bring its name along.
    EXPECT_EQ(sq->TypeName(), "Square");
}

TEST(DispatchTable, MemberIdReachesTheNamedMemberOfEveryObjectOfTheClass) {
    auto a = MakePtr<LabeledBag>(), b = MakePtr<LabeledBag>();
    const int name = a->MemberId("NAME");
    // Stops the test here if there is no number, since the calls below depend on it.
    ASSERT_GE(name, 0);
    // The number belongs to the class and not to one object, so one obtained from a can be used on
    // b.
    EXPECT_EQ(b->MemberId("name"), name);
    Variant x("x");
    b->InvokeMember(name, DISPATCH_PROPERTYPUT, std::span<Variant>(&x, 1));
    EXPECT_EQ(CStr(b->InvokeMember(name, DISPATCH_PROPERTYGET, {})), "NAME=x");  // the derived get
    // The number picks the member, not the data: a was never named, so just the prefix comes back.
    EXPECT_EQ(CStr(a->InvokeMember(name, DISPATCH_PROPERTYGET, {})), "NAME=");
    // No number for an unknown name or the default member; a number from nowhere is 438.
    EXPECT_EQ(a->MemberId("Missing"), -1);
    EXPECT_EQ(a->MemberId(""), -1);
    EXPECT_EQ(ErrorNumberOf([&] { a->InvokeMember(1000, DISPATCH_PROPERTYGET, {}); }), vb::NoSuchMember);
    EXPECT_EQ(ErrorNumberOf([&] { a->InvokeMember(-1, DISPATCH_PROPERTYGET, {}); }), vb::NoSuchMember);
    // Members of its own making could hide the table's: such a class gives no numbers.
    auto rec = MakePtr<Record>();
    EXPECT_EQ(rec->MemberId("FieldCount"), -1);
    // Even 0 is refused, although the table of Record has a member, so the table cannot be reached
    // past the fields.
    EXPECT_EQ(ErrorNumberOf([&] { rec->InvokeMember(0, DISPATCH_PROPERTYGET, {}); }), vb::NoSuchMember);
}

TEST(DispatchHelpers, CallsThroughVariants) {
    auto bag = MakePtr<Bag>();
    Variant obj(bag);
    std::vector<Variant> args{Variant("a")};
    CallMethod(obj, "Add", args);
    LetProperty(obj, "Name", Variant("n"));
    // The new bag has no other lasting owner, so it is the stored parent pointer that keeps it
    // alive for the check below.
    SetProperty(obj, "Parent", Variant(MakePtr<Bag>()));
    EXPECT_EQ(CLng(GetProperty(obj, "Count")), 1);
    EXPECT_EQ(CStr(GetProperty(obj, "Name")), "n");
    EXPECT_TRUE(bag->Parent());

    // A null object and a value that is no object give different errors. Empty counts as the
    // second kind, like the number 5.
    EXPECT_EQ(ErrorNumberOf([] { GetProperty(Variant(Ptr<Bag>()), "Count"); }), vb::ObjectVariableNotSet);
    EXPECT_EQ(ErrorNumberOf([] { GetProperty(Variant(5), "Count"); }), vb::ObjectRequired);
    EXPECT_EQ(ErrorNumberOf([] { GetProperty(Variant(), "Count"); }), vb::ObjectRequired);
}

}  // namespace
}  // namespace bv::com
