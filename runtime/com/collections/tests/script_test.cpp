// The runtime as a script sees it: fixture classes registered by ProgID, driven from JScript
// through the script control (build an order, write it, read it back, walk a typed collection,
// index it, catch a count error with its description).
#include <gtest/gtest.h>

#include "platform/com/class_registry.h"
#include "platform/com/conversions.h"
#include "platform/script/script_control.h"
#include "runtime/com/engine/testing/order_model.h"

namespace BvXmlComLib5 {
namespace {

using bv::com::Variant;

// The class factories registered below are plain functions without arguments, so they reach the
// model through this pointer. They dereference it unchecked: it has to be set before a script
// creates a fixture.
testing::OrderModel* gModel = nullptr;

bv::com::Ptr<bv::com::Dispatch> NewOrder() { return gModel->order->New(); }
bv::com::Ptr<bv::com::Dispatch> NewLine() { return gModel->line->New(); }
bv::com::Ptr<bv::com::Dispatch> NewCard() { return gModel->card->New(); }

// build() leaves Lines empty on purpose: roundTrip() adds the one line that reading requires, and
// countError() relies on its absence. Both functions return one string joined with bars, so that a
// single comparison checks the whole run.
const char* const kScript = R"js(
var g = new ActiveXObject('BvXmlComLib5.Global');
function build() {
    var o = new ActiveXObject('BvFixtures.Order');
    o.Id = 7;
    o.Customer.Name = 'Zoe';
    o.Address.Street = 'Main';
    o.Address.City = 'York';
    o.Status = 2;
    var p = new ActiveXObject('BvFixtures.Card');
    p.Number = '5500';
    p.PrivateSetElementName('payment');
    o.Payment = p;
    o.Tags.Add('red');
    o.Tags.Add('blue');
    return o;
}
function roundTrip() {
    var o = build();
    var l = new ActiveXObject('BvFixtures.Line');
    l.Sku = 'X1';
    l.Qty = 2;
    o.Lines.Add(l);
    var xml = g.XmlObjectBaseHelper.ToXml(o, false, 1);
    var back = new ActiveXObject('BvFixtures.Order');
    g.XmlObjectBaseHelper.FromXml(back, xml, undefined);  // no context: the default
    var tags = '';
    for (var e = new Enumerator(back.Tags); !e.atEnd(); e.moveNext()) tags += e.item() + ';';
    return [back.Id, back.Customer.Name, back.Status, back.Payment.Number, tags, back.Tags(1),
            back.Lines(1).Qty, g.XmlObjectBaseHelper.ToXml(back, false, 1) == xml].join('|');
}
function countError() {
    // Written without a line (an empty collection writes nothing); reading needs one.
    var xml = g.XmlObjectBaseHelper.ToXml(build(), false, 1);
    try {
        g.XmlObjectBaseHelper.FromXml(new ActiveXObject('BvFixtures.Order'), xml, undefined);
        return 'read';
    } catch (e) {
        return e.number + '|' + e.description;
    }
}
)js";

TEST(ScriptHost, JScriptDrivesTheFixtures) {
    testing::OrderModel model;
    gModel = &model;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
    // The names are registered with their version suffix while the script asks for them without
    // it, so the run also depends on the registry resolving the shorter form.
    r.Register("BvFixtures.Order.1", &NewOrder);
    r.Register("BvFixtures.Line.1", &NewLine);
    r.Register("BvFixtures.Card.1", &NewCard);

    auto control = bv::com::MakePtr<bv::script::ScriptControl>();
    control->SetLanguage("JScript");
    control->SetTimeout(10000);
    control->AddCode(kScript);
    // The seventh field is the quantity of the first line, and the final true says that writing
    // the object read back gives the same XML as the first write. Tags(1) gives red because
    // collections count from 1.
    EXPECT_EQ(bv::com::CStr(control->Run("roundTrip")), "7|Zoe|2|5500|red;blue;|red|2|true");
    // The number 107 of the count check survives the wrapping: the outer text names the element
    // being processed, and the original message follows on its own line.
    EXPECT_EQ(bv::com::CStr(control->Run("countError")),
              "107|Failed to process the element [AA:order]\r\nThe Minimum number of [line] elements allowed in "
              "this collection is 1");
    // The control is reset while the model still lives, ahead of clearing the pointer that the
    // factories read.
    control->Reset();
    gModel = nullptr;
}

}  // namespace
}  // namespace BvXmlComLib5
