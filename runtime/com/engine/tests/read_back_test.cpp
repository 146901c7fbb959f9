// What the runtime writes, it reads back as the same value; where it cannot, writing fails
// and names the element and the value. One fixture class per row holds a single value as a
// mandatory element "v" and, for text, an attribute "a".
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/com/testing/error_of.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/tests/dom_fixture.h"
#include "runtime/com/engine/untyped_tree.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/binary_data.h"
#include "runtime/com/values/conversions.h"
#include "runtime/com/values/date_time.h"
#include "runtime/com/values/date_time_span.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using testing::FixtureType;
using testing::Helper;

// Declares a class for element <p> with attribute "a" on property A and element "v" on property V.
// Type, whitespace rule and length are passed on to "v" alone. A starts as an empty text and is
// still written, which is why the expected texts begin with <p a="">. The lambda reads the
// arguments by reference, so Declare has to run it before this function returns.
std::shared_ptr<FixtureType> Holder(XmlDataType type, WhitespaceRule rule, int32_t length, Variant initial) {
    return FixtureType::Declare("Holder", {FixtureType::Value("V", initial), FixtureType::Value("A", std::string())},
                                [&](ClassInfo& c) {
                                    c.SetElementName("p");
                                    c.AddAttrPrimitive("a", "", "A", "", false, "22", "", "1", "", -1, -1, "", "", "",
                                                       "", -1);
                                    c.AddElmSeqPrimMnd("v", "", "V", type, "", rule, "", -1, -1, "", "", "", "",
                                                       length);
                                });
}

// Starts from a null context each time, so no alias or option of one write can affect the next.
// Without formatting the result is one line that can be compared as a whole.
std::string Write(testing::FixtureObject& obj) {
    ContextPtr context;
    return Helper().ToXml(obj, false, XmlFormatting_None, EOLType_LF, context);
}

// Turns a pointer to a concrete value class into a pointer to the base object first, so that the
// Variant is built from an object pointer whatever T is. The pointer is taken over by moving.
template <class T>
Variant Object(bv::com::Ptr<T> p) {
    return Variant(bv::com::Ptr<bv::com::Object>(std::move(p)));
}

// The value is given as a function, so it is made inside the loop, under the trace of its own row.
struct Row {
    const char* name;
    XmlDataType type;
    WhitespaceRule rule;
    int32_t length;  // a length facet (-1: none)
    std::function<Variant()> value;
    const char* written;  // the element "v" as written
};

// Goes from value to text, to a new object and to text again, and compares the two texts.
// Comparing text lets different spellings of one value meet: P0D and -PT0S are both written as
// PT0S and must stay PT0S from then on.
TEST(ReadBack, WrittenValuesReadBackTheSame) {
    ConversionsCls& conv = SharedConversions();
    // In the last two rows "0aFF" is two bytes, fits the length of 2 and comes out in capitals. Of
    // "a\rb\r\n" each CR becomes a character reference while the LF stays as it is.
    const Row rows[] = {
        {"a duration never set", type_duration, WhitespaceRule_Collapse, -1,
         [] { return Object(bv::com::MakePtr<DateTimeSpan>()); }, "<v>PT0S</v>"},
        {"a zero duration read as P0D", type_duration, WhitespaceRule_Collapse, -1,
         [&] { return Object(conv.durationFromString("P0D", WhitespaceRule_Collapse)); }, "<v>PT0S</v>"},
        {"a zero duration with a sign", type_duration, WhitespaceRule_Collapse, -1,
         [&] { return Object(conv.durationFromString("-PT0S", WhitespaceRule_Collapse)); }, "<v>PT0S</v>"},
        {"empty hexBinary under a length 0", type_hexBinary, WhitespaceRule_Collapse, 0,
         [&] { return Object(conv.hexBinaryFromString("", WhitespaceRule_Collapse)); }, "<v/>"},
        {"hexBinary", type_hexBinary, WhitespaceRule_Collapse, 2,
         [&] { return Object(conv.hexBinaryFromString("0aFF", WhitespaceRule_Collapse)); }, "<v>0AFF</v>"},
        {"a CR under Preserve", type_string, WhitespaceRule_Preserve, -1, [] { return Variant("a\rb\r\n"); },
         "<v>a&#13;b&#13;\n</v>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto type = Holder(row.type, row.rule, row.length, Variant());
        auto obj = type->New();
        (*obj)["V"] = row.value();
        const std::string text = Write(*obj);
        EXPECT_EQ(text, std::string("<p a=\"\">") + row.written + "</p>");
        auto back = type->New();
        auto e = ErrorOf([&] { Helper().FromXml(*back, text, ContextPtr()); });
        // Stops the test here, since writing an object that was read only in part would add a
        // misleading second failure.
        ASSERT_EQ(e.number(), 0) << e.description();
        EXPECT_EQ(Write(*back), text);
    }
    // The same read from a document: empty hexBinary text is no bytes.
    auto type = Holder(type_hexBinary, WhitespaceRule_Collapse, 0, Variant());
    auto obj = type->New();
    Helper().FromXml(*obj, "<p a=''><v></v></p>", ContextPtr());
    // With no bytes length() answers -1, and reading still accepted the value under a length facet
    // of 0. The cast to a reference throws if V holds anything but BinaryData.
    EXPECT_EQ(dynamic_cast<BinaryData&>(*(*obj)["V"].objVal()).length(), -1);
}

// An XML parser turns a literal CR into LF in text, and into a blank in an attribute. Only the
// character reference &#13; brings the CR back, so the writer has to use it in both places.
TEST(ReadBack, ACarriageReturnSurvivesInTextAndAttributes) {
    auto type = Holder(type_string, WhitespaceRule_Preserve, -1, Variant(""));
    auto obj = type->New();
    (*obj)["V"] = Variant("x\ry");
    (*obj)["A"] = Variant("\r");
    const std::string text = Write(*obj);
    EXPECT_EQ(text, "<p a=\"&#13;\"><v>x&#13;y</v></p>");
    auto back = type->New();
    Helper().FromXml(*back, text, ContextPtr());
    EXPECT_EQ(bv::com::CStr((*back)["V"]), "x\ry");
    EXPECT_EQ(bv::com::CStr((*back)["A"]), "\r");
    // A literal CR is a line end, which the parser turns into LF.
    Helper().FromXml(*back, "<p a='1'><v>x\r\ny\rz</v></p>", ContextPtr());
    // CR LF counts as one line end and a lone CR as another, so "x\r\ny\rz" arrives with two LFs.
    // The object is reused: reading replaces the values from the first document.
    EXPECT_EQ(bv::com::CStr((*back)["V"]), "x\ny\nz");
}

// Writing must raise instead of producing text that reading would refuse or understand
// differently. The cases are a date never set, one with only its kind set, a date in a time
// element, and a duration with fields of mixed sign.
TEST(ReadBack, ValuesWhoseTextWouldNotReadBackAreNotWritten) {
    struct Case {
        const char* name;
        XmlDataType type;
        std::function<Variant()> value;
        const char* error;
    };
    ConversionsCls& conv = SharedConversions();
    const Case cases[] = {
        {"never given a value", type_datetime, [] { return Object(bv::com::MakePtr<DateTime>()); },
         "The dateTime of [v] was never given a value"},
        {"only a kind", type_date,
         [] {
             auto d = bv::com::MakePtr<DateTime>();
             // Sets the kind and leaves the fields at zero, so the text would be 0000-00-00; the
             // month is the first part reported as invalid.
             d->Init(DTType_date);
             return Object(d);
         },
         "The value [0000-00-00] of [v] is not a valid date: Invalid Month [0] (1 <= month <= 12)"},
        {"another kind", type_time,
         [&] { return Object(conv.dateFromString("2001-02-03", WhitespaceRule_Collapse)); },
         "The value [2001-02-03] of [v] is a date, not a time"},
        {"a duration with a negative field", type_duration,
         [] {
             auto d = bv::com::MakePtr<DateTimeSpan>();
             d->SetDays(2);
             // XML Schema allows a single minus in front of the whole duration. Two days with
             // minus three hours therefore has no text of its own.
             d->SetHours(-3);
             return Object(d);
         },
         "The duration of [v] has a negative field (-3): its sign is given by IsNegative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto obj = Holder(c.type, WhitespaceRule_Collapse, -1, Variant())->New();
        (*obj)["V"] = c.value();
        auto e = ErrorOf([&] { Write(*obj); });
        // The duration reports 108 and the three date and time cases report 104.
        EXPECT_EQ(e.number(), c.type == type_duration ? 108 : 104);
        // The error raised for "v" is wrapped once on its way out: a line naming the element being
        // written comes first, then the original text.
        EXPECT_EQ(e.description(), std::string("Failed to convert the element [p] to XML\r\n") + c.error);
    }
}

// In a DTD a colon is just part of a name, yet the written document must still be well-formed with
// namespaces. The test reads such names, fails to write them while the prefix is unbound, and
// succeeds once an alias binds it.
TEST(ReadBack, DtdNamesWithAColonAreWritten) {
    auto type = FixtureType::Declare("Dtd", {FixtureType::Value("Lang", ""), FixtureType::Value("Full", "")},
                                     [](ClassInfo& c) {
                                         c.SetElementName("p");
                                         c.AddAttrPrimitive("xml:lang", "", "Lang", "", false, "22", "", "1", "", -1,
                                                            -1, "", "", "", "", -1);
                                         // The whole of "x:full" is registered as the name, with
                                         // an empty namespace, so the writer has to find the
                                         // binding of x by itself.
                                         c.AddAttrPrimitive("x:full", "", "Full", "", false, "22", "", "1", "", -1,
                                                            -1, "", "", "", "", -1);
                                     });
    auto dtd = bv::com::MakePtr<XmlSerializationContext>();
    dtd->SetSchemaType(SchemaType_DTD);
    auto obj = type->New();
    // Both pointers refer to one context: the typed one stays at hand so that the alias can be
    // added below, and this one is what the calls take.
    ContextPtr context = dtd;
    Helper().FromXml(*obj, "<x:p xmlns:x='urn:x' xml:lang='en' x:full='F'/>", context);
    // The declaration of x is not part of the object: without it the prefix has no namespace.
    auto e = ErrorOf([&] { Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, context); });
    EXPECT_EQ(e.number(), 5);
    // Searches for the sentence because more text may surround it.
    EXPECT_NE(e.description().find("The prefix [x] of the attribute [x:full] is not bound to a namespace"),
              std::string::npos)
        << e.description();
    // The binding alone makes the same object writable. "xml:lang" needs none, as the prefix xml
    // is bound by the XML namespace rules.
    dtd->NamespaceAliases()->Add("urn:x", "x");
    const std::string text = Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, context);
    EXPECT_EQ(text, "<x:p xmlns:x=\"urn:x\" xml:lang=\"en\" x:full=\"F\"/>");
    auto back = type->New();
    Helper().FromXml(*back, text, context);
    EXPECT_EQ(bv::com::CStr((*back)["Lang"]), "en");
    EXPECT_EQ(bv::com::CStr((*back)["Full"]), "F");
}

// The additional root attribute "a" has no namespace, just like the attribute of the class, and an
// element may not carry one name twice. Writing raises an error instead of returning such a
// document.
TEST(ReadBack, ARootAttributeLikeTheRootsOwnIsRefused) {
    auto type = Holder(type_string, WhitespaceRule_Preserve, -1, Variant("v"));
    auto obj = type->New();
    auto context = bv::com::MakePtr<XmlSerializationContext>();
    context->AdditionalRootAttributes()->AddNewEx("a", "", "extra");
    ContextPtr c = context;
    auto e = ErrorOf([&] { Helper().ToXml(*obj, false, XmlFormatting_None, EOLType_LF, c); });
    EXPECT_EQ(e.number(), 5);
    EXPECT_EQ(e.description(),
              "Failed to convert the element [p] to XML\r\nThe attribute [a] is written twice on the element [p]");
}

// A failed conversion is wrapped twice: the inner line names the attribute or element with the
// text that was read, the outer one names the element being processed.
TEST(ReadBack, AValueThatDoesNotConvertNamesItsItemAndValue) {
    auto type = FixtureType::Declare(
        "Rec", {FixtureType::Value("N", int32_t{0}), FixtureType::Value("K", int32_t{0}), FixtureType::Value("A", 0)},
        [](ClassInfo& c) {
            c.SetElementName("rec");
            // The factory is given the single name "red", so <k>red</k> converts and <k>blue</k>
            // raises 5.
            c.SetClassFactory(bv::com::MakePtr<testing::FixtureFactory>(std::vector<std::string>{"red"}));
            c.AddAttrPrimitive("a", "", "A", "", false, "4", "", "0", "", -1, -1, "", "", "", "", -1);
            c.AddElmSeqPrimMnd("n", "", "N", type_i4, "", WhitespaceRule_Collapse, "", -1, -1, "", "", "", "", -1);
            c.AddElmSeqEnumMnd("k", "", "K", "KToString", "KFromString");
        });
    // Each document has exactly one bad value, and the error of that item is expected. The last
    // one holds a letter of two UTF-8 bytes, which must appear in the message unchanged.
    const struct {
        const char* doc;
        int number;
        std::string description;
    } cases[] = {
        {"<rec a='x1'><n>1</n><k>red</k></rec>", 13, "Failed to read the attribute [a] value [x1]\r\nType mismatch"},
        {"<rec a='1'><n>abc</n><k>red</k></rec>", 13, "Failed to read the element [n] value [abc]\r\nType mismatch"},
        {"<rec a='1'><n>1</n><k>blue</k></rec>", 5, "Failed to read the element [k] value [blue]\r\n"},
        {"<rec a='1'><n>\xC3\xA9</n><k>red</k></rec>", 13, "Failed to read the element [n] value [\xC3\xA9]\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doc);
        auto e = ErrorOf([&] { Helper().FromXml(*type->New(), c.doc, ContextPtr()); });
        EXPECT_EQ(e.number(), c.number);
        // rfind from position 0 that answers 0 means "starts with". Two of the rows give only the
        // beginning of the message and leave the rest open.
        EXPECT_EQ(e.description().rfind("Failed to process the element [rec]\r\n" + c.description, 0), 0u)
            << e.description();
    }
    // A long value is cut, at a character.
    const std::string longText(300, 'x');
    // The value has 300 characters; the message keeps the first 200 and adds three dots. The
    // missing <k> does not matter, because <n> fails first.
    auto e = ErrorOf([&] { Helper().FromXml(*type->New(), "<rec a='1'><n>" + longText + "</n></rec>", ContextPtr()); });
    EXPECT_NE(e.description().find("value [" + std::string(200, 'x') + "...]"), std::string::npos) << e.description();
}

// The two texts have 40 and 34 fraction digits, both beyond the 28 that the COM Decimal can hold.
// A detour through that type would change them.
TEST(ReadBack, DecimalsKeepEveryFractionDigit) {
    // The digits are kept by the value class below Decimal.
    const std::string tiny = "0." + std::string(39, '0') + "1";
    const std::string wide = "12345678901234567890." + std::string(34, '7');
    auto type = Holder(type_decimal, WhitespaceRule_Collapse, -1, Variant());
    for (const std::string& text : {tiny, wide}) {
        SCOPED_TRACE(text);
        auto obj = type->New();
        Helper().FromXml(*obj, "<p a=''><v>" + text + "</v></p>", ContextPtr());
        // Compares the text exactly, so a lost digit, a rounded one or an exponent would show.
        EXPECT_EQ(Write(*obj), "<p a=\"\"><v>" + text + "</v></p>");
    }
}

}  // namespace
}  // namespace BvXmlComLib5
