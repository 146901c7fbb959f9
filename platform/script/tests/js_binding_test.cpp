// Host objects in JScript: members, the default member, Enumerator, ActiveXObject, errors
// and the values that cross between Variant and the script.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/com/testing/error_of.h"
#include "platform/script/script_control.h"
#include "platform/script/tests/test_objects.h"

namespace bv::script {
namespace {

using com::Variant;
using com::testing::ErrorOf;
using testing::Item;
using testing::ItemCol;

// Runs JScript through ScriptControl and checks what crosses between the script and host objects
// in both directions: member access, enumeration, errors and values. The tests share this fixture,
// which gives each one a fresh control and a two-item collection published to the script as Model.
// The fixture keeps its own pointer to that collection, so a test can change an item from script
// and then read it in C++ with no script conversion in between. Eval serves single expressions,
// ExecuteStatement serves side effects, and AddCode followed by Run serves functions that take
// arguments.
class JsBinding : public ::testing::Test {
protected:
    void SetUp() override {
        control = com::MakePtr<ScriptControl>();
        control->SetLanguage("JScript");
        // In milliseconds: a script that fails to end is stopped after five seconds instead of
        // hanging the test run.
        control->SetTimeout(5000);
        col = com::MakePtr<ItemCol>();
        auto a = col->Add("alpha");
        a->SetSize(3);
        // Only beta gets a parent and only alpha a size, so the two items can be told apart by
        // either property.
        col->Add("beta")->SetParent(a);
        control->AddObject("Model", col);
    }
    Variant Eval(const std::string& e) { return control->Eval(e); }

    com::Ptr<ScriptControl> control;
    com::Ptr<ItemCol> col;
};

TEST_F(JsBinding, MembersWithoutRegardToCaseAndTheDefaultMember) {
    EXPECT_EQ(Eval("Model.Count"), Variant(2));
    EXPECT_EQ(Eval("Model.count"), Variant(2));  // member names ignore case
    EXPECT_EQ(Eval("Model.Item(1).Name"), Variant("alpha"));
    EXPECT_EQ(Eval("Model(2).Name"), Variant("beta"));          // callable default member
    EXPECT_EQ(Eval("Model(2).Parent.Name"), Variant("alpha"));
    EXPECT_EQ(Eval("'' + Model(1)"), Variant("alpha"));          // toString: the default member
    EXPECT_EQ(Eval("Model(1) == 'alpha'"), Variant(true));        // valueOf
    EXPECT_EQ(Eval("Model(1).Describe()"), Variant("alpha-3"));   // optional argument
    EXPECT_EQ(Eval("Model(1).Describe(':')"), Variant("alpha:3"));
    // Between two objects === compares identity and converts nothing to text, so this would be
    // false if each lookup wrapped the item afresh.
    EXPECT_EQ(Eval("Model(1) === Model.Item(1)"), Variant(true)); // one proxy per object
}

TEST_F(JsBinding, PropertyLetAndSet) {
    // JScript has no Set statement, so a plain assignment of an object has to reach Parent, which
    // Item registers with PutRef only.
    control->ExecuteStatement("var b = Model(2); b.Name = 'gamma'; b.Size = 7; b.Parent = Model(2);");
    EXPECT_EQ(col->ItemAt(2)->Name(), "gamma");
    EXPECT_EQ(col->ItemAt(2)->Size(), 7);
    EXPECT_EQ(col->ItemAt(2)->Parent().get(), col->ItemAt(2).get());
    // Item 2 holds a counted pointer to itself here, so its count could not fall to zero until
    // Parent is cleared.
    col->ItemAt(2)->SetParent(nullptr);  // the test's own cycle
    // A whole number reaches the host as a 32-bit integer, a fraction as a double.
    control->ExecuteStatement("Model(1).Value = 4;");
    EXPECT_EQ(col->ItemAt(1)->Value().vt(), com::VT_I4);
    control->ExecuteStatement("Model(1).Value = 4.5;");
    EXPECT_EQ(col->ItemAt(1)->Value().vt(), com::VT_R8);
    // Whole, but above 2147483647, the largest 32-bit signed integer, so it has to cross as a
    // double.
    control->ExecuteStatement("Model(1).Value = 3000000000;");
    EXPECT_EQ(col->ItemAt(1)->Value().vt(), com::VT_R8);
}

TEST_F(JsBinding, EnumeratorWalksACollection) {
    // again() steps past both items, so atEnd() is true, then moveFirst() rewinds to alpha. Its
    // last part shows that an Enumerator also takes a script array and starts on the first
    // element, 7.
    control->AddCode(
        "function names(c) { var out = []; for (var e = new Enumerator(c); !e.atEnd(); e.moveNext()) "
        "out.push(e.item().Name); return out.join(','); }\n"
        "function again(c) { var e = new Enumerator(c); e.moveNext(); e.moveNext(); var end = e.atEnd(); "
        "e.moveFirst(); return end + ':' + e.item().Name + ':' + (new Enumerator([7, 8])).item(); }");
    Variant args[] = {Variant(col)};
    EXPECT_EQ(control->Run("names", args), Variant("alpha,beta"));
    EXPECT_EQ(control->Run("again", args), Variant("true:alpha:7"));
}

TEST_F(JsBinding, HostErrorsAreCatchableAndLeaveRunWithTheirNumber) {
    control->AddCode(
        "function caught() { try { Model(1).Fail(21005); } catch (e) { return e.number + '|' + e.description; } }\n"
        "function uncaught() {\n  Model(1).Fail(21005);\n}\n"
        "function missing() { return Model.NoSuchMember; }\n"
        "function range() { return Model(9).Name; }");
    EXPECT_EQ(control->Run("caught"), Variant("21005|Item failed with 21005"));
    const auto e = ErrorOf([&] { control->Run("uncaught"); });
    EXPECT_EQ(e.number(), 21005);
    EXPECT_EQ(e.description(), "Item failed with 21005");
    EXPECT_EQ(control->Error()->Line(), 3);  // the statement that made the host call
    EXPECT_EQ(control->Error()->Text(), "  Model(1).Fail(21005);");
    // Reading an unknown member of a host object is an error, whereas a plain script object would
    // give undefined.
    EXPECT_EQ(ErrorOf([&] { control->Run("missing"); }).number(), com::vb::NoSuchMember);
    EXPECT_EQ(ErrorOf([&] { control->Run("range"); }).number(), com::vb::SubscriptOutOfRange);
}

TEST_F(JsBinding, ValuesBothWays) {
    // kind() tests for null first because typeof null is 'object' in JScript.
    control->AddCode("function echo(v) { return v; }\nfunction kind(v) { return v === null ? 'null' : typeof v; }");
    auto roundTrip = [&](const Variant& v) {
        Variant a[] = {v};
        return control->Run("echo", a);
    };
    auto kind = [&](const Variant& v) {
        Variant a[] = {v};
        return com::CStr(control->Run("kind", a));
    };
    EXPECT_EQ(kind(Variant()), "undefined");
    EXPECT_EQ(kind(Variant::Null()), "null");
    // Empty and Missing look the same to the script: both arrive as undefined, and undefined goes
    // back as Empty.
    EXPECT_EQ(kind(Variant::Missing()), "undefined");
    EXPECT_TRUE(roundTrip(Variant()).IsEmpty());
    EXPECT_TRUE(roundTrip(Variant::Null()).IsNull());
    EXPECT_EQ(roundTrip(Variant(true)), Variant(true));
    // The script has a single number type, so the 16-bit width is not expected back, only the
    // value 12.
    EXPECT_EQ(roundTrip(Variant(int16_t{12})), Variant(12));
    EXPECT_EQ(roundTrip(Variant(2.25)), Variant(2.25));
    // Currency counts ten-thousandths, so 12345 stands for 1.2345, which comes back as an ordinary
    // number.
    EXPECT_EQ(roundTrip(Variant(com::Currency{12345})), Variant(1.2345));
    // Strings with characters above the BMP keep them, and the script counts UTF-16 units.
    EXPECT_EQ(roundTrip(Variant("a\xF0\x9F\x98\x80")), Variant("a\xF0\x9F\x98\x80"));
    Variant s[] = {Variant("\xF0\x9F\x98\x80")};
    control->AddCode("function len(s) { return s.length; }");
    EXPECT_EQ(control->Run("len", s), Variant(2));
    // Dates: the clock of the OLE date is the clock the script sees.
    const Variant when(com::Date{45000.75});  // 2023-03-15 18:00
    EXPECT_EQ(roundTrip(when), when);
    Variant d[] = {when};
    control->AddCode("function hours(d) { return d.getHours() + ':' + d.getFullYear(); }");
    // The fraction .75 of a day is 18 hours, and getHours() must show just that, with no time zone
    // shift.
    EXPECT_EQ(control->Run("hours", d), Variant("18:2023"));
    // Before day zero the fraction of an OLE date still counts forward from midnight: -1.25 is
    // 06:00 on 29 December 1899.
    EXPECT_EQ(roundTrip(Variant(com::Date{-1.25})), Variant(com::Date{-1.25}));
    // JScript months count from 0, so this is noon on 2 January 2001.
    EXPECT_EQ(Eval("new Date(2001, 0, 2, 12, 0, 0)").vt(), com::VT_DATE);
    // Arrays both ways, nested ones included; bytes as Uint8Array.
    const Variant arr(com::VariantArray{Variant(1), Variant("two"), Variant(com::VariantArray{Variant(3.5)})});
    EXPECT_EQ(roundTrip(arr), arr);
    EXPECT_EQ(Eval("[1, 'x', [true]]"), Variant(com::VariantArray{Variant(1), Variant("x"),
                                                                   Variant(com::VariantArray{Variant(true)})}));
    // Dimensions and lower bounds come back as they went; the script sees the elements in
    // storage order.
    Variant grid = Variant::MakeArray({com::ArrayBound{1, 2}, com::ArrayBound{-1, 3}});
    // Each element encodes its own subscripts: (1, -1) holds 9, (2, -1) holds 19 and (2, 1) holds
    // 21.
    for (int32_t j = -1; j <= 1; ++j)
        for (int32_t i = 1; i <= 2; ++i) grid.SetElement({i, j}, Variant(i * 10 + j));
    const Variant gridBack = roundTrip(grid);
    EXPECT_EQ(gridBack.ArrayBounds(), grid.ArrayBounds());
    EXPECT_EQ(gridBack.GetElement({2, 1}), Variant(21));
    Variant g[] = {grid};
    control->AddCode("function flat(a) { return a.join(','); }");
    // In storage order the first subscript varies fastest, so both rows of column -1 (9, 19) come
    // before column 0 (10, 20).
    EXPECT_EQ(control->Run("flat", g), Variant("9,19,10,20,11,21"));
    const Variant fromOne = Variant::MakeArray({Variant("a"), Variant("b")}, 1);
    EXPECT_EQ(roundTrip(fromOne).LBound(), 1);
    const Variant bytes(com::ByteArray{1, 2, 255});
    EXPECT_EQ(roundTrip(bytes), bytes);
    // Host objects come back as themselves; script objects too.
    EXPECT_EQ(roundTrip(Variant(col)).objVal().get(), col.get());
    // The parentheses make the braces an object literal; without them they would open a block.
    const Variant obj = Eval("({a: 1, f: function (x) { return x + 1; }})");
    ASSERT_TRUE(obj.IsObject());
    EXPECT_EQ(com::GetProperty(obj, "a"), Variant(1));
    Variant one[] = {Variant(41)};
    EXPECT_EQ(com::CallMethod(obj, "f", one), Variant(42));
    Variant back[] = {obj};
    control->AddCode("function getA(o) { return o.a; }");
    EXPECT_EQ(control->Run("getA", back), Variant(1));
}

TEST_F(JsBinding, ScriptObjectsReadAsTextByTheHost) {
    // A host that reads a script object's value gets its primitive value (toString), and
    // an error thrown there comes back with its own number and description.
    control->ExecuteStatement("Model(1).Name = {toString: function () { return 'from script'; }};");
    EXPECT_EQ(col->ItemAt(1)->Name(), "from script");
    // The throw happens while the host assignment is converting its value, so the error passes
    // from script through the host call and back into the script's own catch.
    control->AddCode(
        "function bad() { try { Model(1).Name = {toString: function () { var e = new Error('no text'); "
        "e.number = 77; throw e; }}; } catch (e) { return e.number + ':' + e.description; } }");
    EXPECT_EQ(control->Run("bad"), Variant("77:no text"));
}

TEST_F(JsBinding, AnArrayThatHoldsItselfIsAnErrorNotACrash) {
    // Arrays cross with their nested arrays, and one that contains itself has no finite copy, so
    // the conversion has to give up with an error.
    const auto e = ErrorOf([&] { Eval("var a = []; a.push(a); a"); });
    EXPECT_EQ(e.number(), 28);
}

TEST_F(JsBinding, ActiveXObjectCreatesRegisteredClasses) {
    com::RegisterComClasses();
    // The value is that of the last statement: Count is 2 and c(2) reaches the second element,
    // 'y', through the default member, which joins to "2y".
    EXPECT_EQ(Eval("var c = new ActiveXObject('VBA.Collection'); c.Add('x'); c.Add('y'); c.Count + c(2)"),
              Variant("2y"));
    EXPECT_EQ(ErrorOf([&] { Eval("new ActiveXObject('No.Such.Class')"); }).number(), com::vb::CannotCreateObject);
}

TEST_F(JsBinding, MembersAddedToTheGlobalNameSpace) {
    auto item = com::MakePtr<Item>("solo");
    control->AddObject("Solo", item, true);
    EXPECT_EQ(Eval("Name + ':' + Describe('/')"), Variant("solo:solo/0"));
    // The bare name must resolve to the host property; had the assignment made a script global
    // instead, item would still have size 0.
    control->ExecuteStatement("Size = 5");
    EXPECT_EQ(item->Size(), 5);
}

TEST_F(JsBinding, HostObjectsOutliveNothing) {
    // The engine holds the objects it was given only while it lives.
    auto item = com::MakePtr<Item>("held");
    control->AddObject("Held", item);
    EXPECT_GT(item->RefCount(), 1);
    control = nullptr;
    // Only the test's own pointer is left, so a reference leaked by the control or its engine
    // would show here as a higher count.
    EXPECT_EQ(item->RefCount(), 1);
}

}  // namespace
}  // namespace bv::script
