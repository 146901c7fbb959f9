// A model of several fixture classes round-trips through string, file and stream, in UTF-8
// and UTF-16, under each context option; nesting at the depth bound reads and writes, one
// level more fails cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/com/testing/error_of.h"
#include "platform/os/testing/temp_dir.h"
#include "runtime/com/com_config.h"
#include "runtime/com/engine/testing/order_model.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;
using bv::com::testing::ErrorOf;
using testing::FixtureClassCol;
using testing::FixtureObject;
using testing::OrderModel;

// Writes a sample order through the helper, reads it into a fresh object and demands the same text
// back, for both payment kinds and under each context option. The reads are first collected as
// closures, one for the string and two per encoding, then run through one set of checks. The
// second test approaches the depth limit from both sides with a chain of nested nodes.
XmlObjectBaseHelperCls& Helper() { return *Global::Current().XmlObjectBaseHelper(); }

std::string Text(FixtureObject& obj, ContextPtr context) {
    return Helper().ToXml(obj, true, XmlFormatting_Indented, EOLType_LF, context);
}

FixtureObject& Member(FixtureObject& obj, const char* name) { return dynamic_cast<FixtureObject&>(*obj[name].objVal()); }

TEST(EndToEnd, TheOrderModelRoundTrips) {
    OrderModel model;
    bv::os::testing::TempDir dir;
    using Option = std::function<void(XmlSerializationContext&)>;
    const std::pair<const char*, Option> options[] = {
        {"defaults", [](XmlSerializationContext&) {}},
        {"IgnoreUnknownElements", [](XmlSerializationContext& c) { c.SetIgnoreUnknownElements(true); }},
        {"IgnoreUnknownAttributes", [](XmlSerializationContext& c) { c.SetIgnoreUnknownAttributes(true); }},
        {"IgnoreMissingMandatoryElements", [](XmlSerializationContext& c) { c.SetIgnoreMissingMandatoryElements(true); }},
        {"IgnoreInvalidCollectionCounts", [](XmlSerializationContext& c) { c.SetIgnoreInvalidCollectionCounts(true); }},
        {"IgnoreMissingChoice", [](XmlSerializationContext& c) { c.SetIgnoreMissingChoice(true); }},
        {"IgnoreNamespaces", [](XmlSerializationContext& c) { c.SetIgnoreNamespaces(true); }},
    };
    for (bool byCard : {true, false}) {
        auto original = model.Sample(byCard);
        for (const auto& [name, option] : options) {
            // A fresh context per option, so that each setting is tried alone on top of the
            // defaults.
            auto context = bv::com::MakePtr<XmlSerializationContext>();
            option(*context);
            const std::string text = Text(*original, context);
            std::vector<std::function<void(FixtureObject&)>> reads = {
                [&](FixtureObject& o) { Helper().FromXml(o, text, context); }};
            for (int32_t encoding : {int32_t{XmlEncoding_UTF8}, int32_t{XmlEncoding_UTF16}}) {
                const std::string file = dir.File(std::string(name) + std::to_string(encoding) + ".xml");
                Helper().ToXmlFile(*original, file, true, XmlFormatting_Indented, encoding, EOLType_CRLF, context);
                // The file name is copied into the closure because it goes out of scope with this
                // pass of the loop, before the closure runs. The text and the context are declared
                // outside the loop and can be captured by reference.
                reads.push_back([&, file](FixtureObject& o) { Helper().FromXmlFile(o, file, context); });
                const Variant stream = Helper().ToXmlStream(*original, true, XmlFormatting_None, encoding, EOLType_LF, context);
                const std::string streamed = dir.File(std::string(name) + std::to_string(encoding) + ".bin");
                // Binary mode keeps the bytes as they are, which UTF-16 needs, and the temporary
                // stream closes the file at the end of the statement, before it is read.
                std::ofstream(streamed, std::ios::binary)
                    .write(reinterpret_cast<const char*>(stream.bytesVal().data()),
                           static_cast<std::streamsize>(stream.bytesVal().size()));
                reads.push_back([&, streamed](FixtureObject& o) { Helper().FromXmlFile(o, streamed, context); });
            }
            // The index in a failure message tells the route: 0 is the string, 1 and 2 are the
            // UTF-8 file and stream, 3 and 4 the UTF-16 ones.
            for (std::size_t i = 0; i < reads.size(); ++i) {
                auto back = model.order->New();
                auto e = ErrorOf([&] { reads[i](*back); });
                // Ends the test here, since the members looked up below may not be there after a
                // failed read.
                ASSERT_EQ(e.number(), 0) << name << " read " << i << ": " << e.description();
                // The sources differ in layout (indented with CRLF in the file, unformatted in the
                // stream); writing each object again in one form makes them comparable.
                EXPECT_EQ(Text(*back, context), text) << name << " read " << i;
                EXPECT_EQ(Member(*back, "Payment").TypeName(), byCard ? "Card" : "Cash") << name;
                // The name holds characters that XML must escape and one outside ASCII, given as
                // its two UTF-8 bytes, so it covers escaping as well as both encodings.
                EXPECT_EQ(bv::com::CStr(Member(*back, "Customer")["Name"]), "Ann <&> \xC3\xA9");
                EXPECT_EQ(bv::com::CStr(Member(*back, "Address")["Street"]), " 1 High St ");
                EXPECT_EQ(bv::com::CLng((*back)["Status"]), 1);
                EXPECT_EQ(dynamic_cast<FixtureClassCol&>(*(*back)["Lines"].objVal()).Count(), 2);
                EXPECT_EQ(bv::com::CLng(Member(*back, "Delivery")["Speed"]), 2);
            }
        }
    }
    // The abstract child is written with the type statement.
    ContextPtr none;
    const std::string text = Text(*model.Sample(), none);
    EXPECT_NE(text.find(":type=\"AA:Card\""), std::string::npos) << text;
}

TEST(EndToEnd, NestingAtTheDepthBound) {
    OrderModel model;
    ContextPtr context;
    auto deepest = model.Chain(kMaxElementDepth);
    const std::string text = Helper().ToXml(*deepest, false, XmlFormatting_None, EOLType_LF, context);
    auto back = model.node->New();
    Helper().FromXml(*back, text, context);
    EXPECT_EQ(Helper().ToXml(*back, false, XmlFormatting_None, EOLType_LF, context), text);

    auto tooDeep = model.Chain(kMaxElementDepth + 1);
    auto e = ErrorOf([&] { Helper().ToXml(*tooDeep, false, XmlFormatting_None, EOLType_LF, context); });
    EXPECT_EQ(e.number(), 5);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix; the
    // depth message may come anywhere after it.
    EXPECT_EQ(e.description().rfind("Failed to convert the element [n] to XML\r\n", 0), 0u);
    EXPECT_NE(e.description().find("Element [n] is nested deeper than"), std::string::npos);

    // The writer refuses to make such a document, so it is built by hand: one element around the
    // deepest accepted text gives kMaxElementDepth + 1 levels. This needs a text without an XML
    // declaration, which may stand only at the start of a document.
    const std::string deeper = "<n xmlns=\"urn:order\">" + text + "</n>";
    e = ErrorOf([&] { Helper().FromXml(*model.node->New(), deeper, context); });
    EXPECT_EQ(e.number(), 103);
    EXPECT_NE(e.description().find("n"), std::string::npos) << e.description();
}

}  // namespace
}  // namespace BvXmlComLib5
