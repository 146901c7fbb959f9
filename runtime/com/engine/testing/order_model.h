// A fixture model of an order, built as generated code would register it: a Sequence root
// with a wildcard attribute, an element child (customer), a pseudo-element child (address),
// an enumeration with its converter (status), an abstract payment made by a creator method
// from the type attribute (Card or Cash, each written with the type statement), a typed collection from the class factory (tags), a
// class collection of All-group lines, an optional Choice (delivery) made by the factory,
// and a wildcard element collection of other namespaces. Nodes: a self-nesting class.
#pragma once

#include <memory>
#include <string>

#include "runtime/com/engine/global.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/untyped_tree.h"

namespace BvXmlComLib5::testing {

inline constexpr const char* kOrderNs = "urn:order";

// The constructor declares the types, ties them together through the one factory, and leaves
// Sample and Chain to build objects from them. Several initialisers and the payment creator
// capture this, so the model must stay in place and alive for as long as its types or its factory
// are used.
struct OrderModel {
    // Class ids shared by two sides: AddClass files a type under the number, and AddElmSeqClsOpt
    // names the same number for the child it may have to make. Change them together.
    enum : int32_t { kDelivery = 1, kNode = 2 };

    // Set by a default member initialiser, so it exists before the constructor body runs and
    // Common can hand it to the types.
    bv::com::Ptr<FixtureFactory> factory =
        bv::com::MakePtr<FixtureFactory>(std::vector<std::string>{"open", "shipped", "closed"});
    std::shared_ptr<FixtureType> customer, address, card, cash, line, delivery, order, node;

    // A Variant holding a null object reference, which is not the same as an empty Variant.
    // Payment, Delivery and Child start this way, as members of object type with no object yet.
    static bv::com::Variant Nothing() { return bv::com::Variant(bv::com::Ptr<bv::com::Dispatch>()); }
    // Goes through CallMethod by member name, so a wrong name or argument list shows up when the
    // call runs and not when it is compiled.
    static bv::com::Variant FactoryCall(const char* member, std::vector<bv::com::Variant> args) {
        return bv::com::CallMethod(bv::com::Variant(Global::Current().ClassFactory()), member, args);
    }
    // The thirteen arguments are positional and maxLength is the seventh; keep it there when the
    // list is edited, since its neighbours are of types that would accept a shifted value.
    static bv::com::Variant StringCol(const char* name, int32_t maxLength = -1) {
        return FactoryCall("Create_stringCol",
                           {bv::com::Variant(name), bv::com::Variant(kOrderNs), bv::com::Variant(int32_t{0}),
                            bv::com::Variant(int32_t{-1}), bv::com::Variant(""), bv::com::Variant(int32_t{-1}),
                            bv::com::Variant(maxLength), bv::com::Variant(""), bv::com::Variant(""),
                            bv::com::Variant(""), bv::com::Variant(""), bv::com::Variant(int32_t{-1}),
                            bv::com::Variant(int32_t{WhitespaceRule_Preserve})});
    }
    // A mandatory string in a Sequence with no facet set: empty texts and -1 leave the
    // restrictions open. Whitespace is preserved, which matters for values such as the street in
    // Sample that begin and end with a space.
    static void Text(ClassInfo& c, const char* name, const char* property) {
        c.AddElmSeqPrimMnd(name, kOrderNs, property, type_string, "", WhitespaceRule_Preserve, "", -1, -1, "", "", "",
                           "", -1);
    }
    static FixtureType::Property Str(const char* name) { return FixtureType::Value(name, std::string()); }
    // Optional values record their presence when set, as generated properties do.
    static FixtureType::Property Flag(const char* name) { return FixtureType::Value(name, false); }

    // The defaults suit a plain Sequence element. Address overrides the element type, Line and
    // Delivery the group.
    void Common(ClassInfo& c, const char* element, XmlGroupType group = XmlGroupType::Sequence,
                XmlElementType type = XmlElementType::Element) {
        c.SetElementName(element);
        c.SetElementNamespaceURI(kOrderNs);
        c.SetGroupType(group);
        c.SetElementType(type);
        // The types share this factory because the class ids and CreatePayment are registered on
        // it.
        c.SetClassFactory(factory);
    }

    OrderModel() {
        // Email and EmailIsValid work as a pair: the optional element names the flag as its
        // presence property, so both must be declared here under the names used in the
        // registration.
        customer = FixtureType::Declare("Customer", {Str("Name"), Str("Email"), Flag("EmailIsValid")}, [&](ClassInfo& c) {
            Common(c, "customer");
            Text(c, "name", "Name");
            c.AddElmSeqPrimOpt("email", kOrderNs, "Email", "EmailIsValid", type_string, "", WhitespaceRule_Collapse, "",
                               -1, -1, "", "", "", "", -1);
        });
        address = FixtureType::Declare("Address", {Str("Street"), Str("City")}, [&](ClassInfo& c) {
            // The pseudo-element type is stated here and again where Order registers Address; keep
            // the two the same.
            Common(c, "address", XmlGroupType::Sequence, XmlElementType::PseudoElement);
            Text(c, "street", "Street");
            Text(c, "city", "City");
        });
        card = FixtureType::Declare("Card", {Str("Number")}, [&](ClassInfo& c) {
            // Card and Cash are also the texts CreatePayment compares with, so a rename has to
            // reach both places.
            Common(c, "Card");
            c.SetIsClassDerived(true);
            Text(c, "number", "Number");
        });
        cash = FixtureType::Declare("Cash", {Str("Currency")}, [&](ClassInfo& c) {
            Common(c, "Cash");
            c.SetIsClassDerived(true);
            Text(c, "currency", "Currency");
        });
        line = FixtureType::Declare(
            "Line", {Str("Sku"), FixtureType::Value("Qty", int32_t{0}), Str("Note"), Flag("NoteIsValid")},
            [&](ClassInfo& c) {
                // The group set here must agree with the AddElmAll methods used below it.
                Common(c, "line", XmlGroupType::All);
                c.AddElmAllPrimMnd("sku", kOrderNs, "Sku", type_string, "", WhitespaceRule_Preserve, "", -1, -1, "", "",
                                   "", "", -1);
                // The "1" is the inclusive minimum, so 1 is the smallest quantity accepted. A new
                // Line starts with Qty 0, which is below it; Sample sets 3 and 6.
                c.AddElmAllPrimMnd("qty", kOrderNs, "Qty", type_i4, "", WhitespaceRule_Collapse, "", -1, -1, "1", "",
                                   "", "", -1);
                c.AddElmAllPrimOpt("note", kOrderNs, "Note", "NoteIsValid", type_string, "", WhitespaceRule_Preserve,
                                   "", -1, -1, "", "", "", "", -1);
            });
        delivery = FixtureType::Declare(
            "Delivery", {Str("Pickup"), Flag("PickupIsValid"), FixtureType::Value("Speed", int32_t{0}), Flag("SpeedIsValid")},
            [&](ClassInfo& c) {
                // Both branches are optional and carry their own presence flag, which is how a
                // Choice tells the branch taken. Sample sets Speed and leaves PickupIsValid false.
                Common(c, "delivery", XmlGroupType::Choice);
                c.AddElmChoicePrimOpt("pickup", kOrderNs, "Pickup", "PickupIsValid", type_string, "",
                                      WhitespaceRule_Preserve, "", -1, -1, "", "", "", "", -1);
                // Speed uses the same pair of converters as the order's status, so its property is
                // an integer and its XML text comes from the same enumeration.
                c.AddElmChoiceEnumOpt("speed", kOrderNs, "Speed", "SpeedIsValid", "StatusToString", "StatusFromString");
            });
        // A local copy of the pointer, so that the collection initialiser below can capture it by
        // value and keep the Line type alive without going through this.
        auto lineType = line;
        // The object members are given as functions and not as values: each run makes a fresh
        // child or collection, where one ready-made Variant would hold a single object for several
        // orders to share.
        order = FixtureType::Declare(
            "Order",
            {FixtureType::Value("Id", int32_t{0}),
             {"Extras", [] { return FactoryCall("Create_AttributeCol", {bv::com::Variant(""), bv::com::Variant("##any"),
                                                                         bv::com::Variant(kOrderNs)}); }},
             {"Customer", [this] { return bv::com::Variant(customer->New()); }},
             {"Address", [this] { return bv::com::Variant(address->New()); }},
             FixtureType::Value("Status", int32_t{0}),
             {"Payment", [] { return Nothing(); }},
             {"Tags", [] { return StringCol("tag"); }},
             {"Lines",
              [lineType] {
                  // The creator ignores the node it is given, since a line has just one class.
                  // Payment differs: there the node decides the class.
                  return bv::com::Variant(bv::com::MakePtr<FixtureClassCol>(
                      [lineType](const bv::xml::Node&) { return lineType->New(); }, "line", kOrderNs, 1, -1));
              }},
             {"Delivery", [] { return Nothing(); }},
             {"Others",
              [] {
                  // With ##other measured against the order namespace, elements of urn:order do
                  // not belong here; Sample adds one from urn:other.
                  return FactoryCall("Create_ElementCol", {bv::com::Variant("urn:other"), bv::com::Variant("##other"),
                                                           bv::com::Variant(kOrderNs), bv::com::Variant(int32_t{0}),
                                                           bv::com::Variant(int32_t{-1})});
              }}},
            [&](ClassInfo& c) {
                Common(c, "order");
                // Data type and whitespace rule are passed as numeric text here, while the element
                // methods take enumeration values. Text that is not a number raises error 13.
                c.AddAttrPrimitive("id", "", "Id", "", false, "4", "", "0", "", -1, -1, "", "", "", "", -1);
                c.AddAttrAny("AnyAttribute", "", "Extras", "##any", kOrderNs);
                // From here the calls follow the Sequence, so their order is the element order and
                // must not be shuffled. The closing true says that the class has mandatory
                // elements of its own, as Customer has with name and Address with street and city.
                c.AddElmSeqClsMnd("customer", kOrderNs, "Customer", XmlElementType::Element, true);
                c.AddElmSeqClsMnd("address", kOrderNs, "Address", XmlElementType::PseudoElement, true);
                c.AddElmSeqEnumMnd("status", kOrderNs, "Status", "StatusToString", "StatusFromString");
                // The method name must match the one given to AddCreator below, or no creator is
                // found for the payment.
                c.AddElmSeqAbsClsMnd("payment", kOrderNs, "Payment", XmlElementType::Element, "CreatePayment");
                c.AddElmSeqPrimCol("tag", kOrderNs, "Tags");
                c.AddElmSeqClsCol("line", kOrderNs, "Lines", XmlElementType::Element);
                c.AddElmSeqClsOpt("delivery", kOrderNs, "Delivery", XmlElementType::Element, kDelivery);
                c.AddElmSeqUntpdCol("AnyElement", kOrderNs, "Others");
            });
        // Child starts as null because a node that made its child at once would recurse without
        // end.
        node = FixtureType::Declare("Node", {{"Child", [] { return Nothing(); }}}, [&](ClassInfo& c) {
            Common(c, "n");
            c.AddElmSeqClsOpt("n", kOrderNs, "Child", XmlElementType::Element, kNode);
        });
        // Needs the declarations above to have run, since it dereferences each pointer. A type
        // added to the model must be added to this list as well.
        for (auto* t : {&customer, &address, &card, &cash, &line, &delivery, &order, &node}) (*t)->recordsPresence = true;
        factory->AddClass(kDelivery, delivery);
        factory->AddClass(kNode, node);
        // As generated creators do: the type attribute names the concrete class.
        factory->AddCreator("CreatePayment", [this](const bv::xml::Node& e) -> bv::com::Ptr<bv::com::Dispatch> {
            // Looked up by namespace, so a plain type attribute without the schema instance
            // namespace does not count. A missing attribute gives null, as does a name other than
            // Card or Cash.
            const bv::xml::Node type = e.attributes().getQualifiedItem("type", "http://www.w3.org/2001/XMLSchema-instance");
            if (!type) return nullptr;
            std::string name = type.nodeValue();
            // Drops a prefix if there is one: in "o:Card" the colon is at 1, so the name starts at
            // 2 and gives "Card". Without a colon it starts at 0 and stays whole.
            name = name.substr(name.find(':') == std::string::npos ? 0 : name.find(':') + 1);
            if (name == "Card") return card->New();
            if (name == "Cash") return cash->New();
            return nullptr;
        });
    }

    // A sample order: every member set.
    bv::com::Ptr<FixtureObject> Sample(bool byCard = true) const {
        // The new order already holds its customer, address and collections from the initialisers,
        // so these are filled in place below. Payment and Delivery start null and have to be
        // assigned.
        auto o = order->New();
        (*o)["Id"] = bv::com::Variant(int32_t{42});
        // Casting to a reference throws if the member is of another class, so a wrong declaration
        // fails here. The order holds the object, which keeps the reference valid.
        auto& extras = dynamic_cast<AttributeCol&>(*(*o)["Extras"].objVal());
        extras.AddNewEx("channel", "urn:meta", "web");
        auto& c = dynamic_cast<FixtureObject&>(*(*o)["Customer"].objVal());
        // Mixes characters that XML must escape with a two-byte UTF-8 letter, so that a round trip
        // tests both escaping and encoding.
        c["Name"] = bv::com::Variant("Ann <&> \xC3\xA9");
        c["Email"] = bv::com::Variant("ann@example.org");
        c["EmailIsValid"] = bv::com::Variant(true);
        auto& a = dynamic_cast<FixtureObject&>(*(*o)["Address"].objVal());
        // The outer spaces are deliberate data: they survive only if the preserve rule is
        // followed.
        a["Street"] = bv::com::Variant(" 1 High St ");
        a["City"] = bv::com::Variant("Leeds");
        (*o)["Status"] = bv::com::Variant(int32_t{1});
        auto payment = byCard ? card->New() : cash->New();
        (*payment)[byCard ? "Number" : "Currency"] = bv::com::Variant(byCard ? "4111" : "EUR");
        // The class calls its element Card or Cash, but the order registers this child as payment,
        // so the object's own name is overridden before it is stored.
        payment->PrivateSetElementName("payment");
        (*o)["Payment"] = bv::com::Variant(payment);
        auto tags = bv::com::ptr_cast<bv::com::Dispatch>((*o)["Tags"].objVal());
        for (const char* t : {"gift", "express"}) {
            std::vector<bv::com::Variant> args = {bv::com::Variant(t)};
            bv::com::CallMethod(bv::com::Variant(tags), "Add", args);
        }
        auto& lines = dynamic_cast<FixtureClassCol&>(*(*o)["Lines"].objVal());
        for (int i = 1; i <= 2; ++i) {
            auto l = line->New();
            (*l)["Sku"] = bv::com::Variant("SKU-" + std::to_string(i));
            (*l)["Qty"] = bv::com::Variant(int32_t{i * 3});
            // The first line (SKU-1, 3) has no note and the second (SKU-2, 6) has one, so a single
            // order covers the optional element both absent and present.
            if (i == 2) {
                (*l)["Note"] = bv::com::Variant("fragile");
                (*l)["NoteIsValid"] = bv::com::Variant(true);
            }
            lines.Add(l);
        }
        auto d = delivery->New();
        (*d)["Speed"] = bv::com::Variant(int32_t{2});
        (*d)["SpeedIsValid"] = bv::com::Variant(true);
        (*o)["Delivery"] = bv::com::Variant(d);
        auto& others = dynamic_cast<ElementCol&>(*(*o)["Others"].objVal());
        bv::com::Variant ns("urn:other");
        Element::Ptr extra = others.AddNew("remark", ns);
        extra->SetElementValue("left at door");
        return o;
    }

    // A chain of `depth` nested nodes.
    bv::com::Ptr<FixtureObject> Chain(int depth) const {
        // The root counts towards the depth: 3 gives the root and two descendants, while 1 or less
        // gives the root alone. The innermost Child stays null.
        auto root = node->New();
        FixtureObject* at = root.get();
        for (int i = 1; i < depth; ++i) {
            auto next = node->New();
            (*at)["Child"] = bv::com::Variant(next);
            // The raw pointer stays valid after next goes out of scope, because the parent's Child
            // now holds the node.
            at = next.get();
        }
        return root;
    }
};

}  // namespace BvXmlComLib5::testing
