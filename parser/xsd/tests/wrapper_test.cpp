// The wrapper lists and pass 3's renames and lookups.
#include "parser/xsd/schema_item_wrapper.h"

#include <gtest/gtest.h>

#include "parser/naming/duplicate_suffix.h"
#include "parser/xsd/xsd_global.h"
#include "platform/com/com_error.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {
namespace {

using com::Ptr;
using namespace bv::schema;

// Builds classes, attributes and namespaces by hand, without reading a schema, and checks how the
// reader finds and renames them. The first tests work on wrapper lists alone; the later ones fill
// the AllClasses list of an XSDGlobal and call its renaming and lookup methods directly. Since
// nothing is parsed, each test must itself set up what the method uses: namespaces first, then
// classes in them, then base links and members. The order of adding matters, as lookups and short
// names favour the class that comes first.
Ptr<INamespace> Ns(const Ptr<ISchema>& model, const std::string& uri) {
    auto ns = model->Namespaces()->Add();
    ns->SetSchemaNamespace(uri);
    return ns;
}

TEST(WrapperCol, LookupsMatchNameAndNamespaceExactlyAndFindTheFirst) {
    Ptr<ISchema> model = com::MakePtr<CSchema>();
    const auto a = Ns(model, "urn:a"), b = Ns(model, "urn:b");
    XSDSchemaItemWrapperCol col;
    // The list takes duplicates: first and again agree in name and namespace, while other differs
    // only in its namespace and its flag. The lookups below must tell them apart by URI and prefer
    // the earlier one.
    const auto first = col.Add("Order_item", "item", a, false);
    const auto other = col.Add("Order_item", "item", b, true);
    const auto again = col.Add("Order_item", "item", a, false);
    EXPECT_EQ(first->ClassDef()->LongName().str(), "Order_item");
    EXPECT_EQ(first->ClassDef()->ElementName().str(), "item");
    EXPECT_TRUE(other->HoldsBaseClassTypeData());
    EXPECT_EQ(col.FindByClassName("Order_item", "urn:b").get(), other.get());
    EXPECT_EQ(col.FindByClassName("Order_item", "urn:a").get(), first.get());
    // The comparison is case-sensitive.
    EXPECT_FALSE(col.DoesClassExist("order_item", "urn:a"));
    try {
        col.FindByClassName("Missing", "urn:a");
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "Failed to find the item urn:a:Missing");
    }
    // Removal by name takes out the first match only, so the equal wrapper added later becomes the
    // one found.
    col.RemoveByClassName("Order_item", "urn:a");
    EXPECT_EQ(col.FindByClassName("Order_item", "urn:a").get(), again.get());
    // Positions run from 1. Two wrappers are left after the removal, so 0 and 3 lie just outside
    // either end.
    EXPECT_THROW(col.Item(0), com::ComError);
    EXPECT_THROW(col.Remove(3), com::ComError);

    // One wrapper in two lists is one object.
    XSDSchemaItemWrapperCol heads;
    heads.AddItem(first);
    heads.Item(1)->SetProcessed(true);
    EXPECT_TRUE(first->Processed());
}

TEST(WrapperCol, RenamedClassIsFoundUnderItsNewNameInEveryListHoldingIt) {
    Ptr<ISchema> model = com::MakePtr<CSchema>();
    const auto a = Ns(model, "urn:a");
    XSDSchemaItemWrapperCol all, bases;
    const auto early = all.Add("x", "x", a, false);
    const auto w = all.Add("Long_x", "x", a, false);
    bases.AddItem(w);
    // early has to give up the name before w takes it; as it stands first in the list, it would
    // otherwise be the one found.
    early->Rename("gone");
    w->Rename("x");
    for (const auto* col : {&all, &bases}) {
        // The rename is made on the wrapper, yet both lists that hold it must answer to the new
        // name and forget the old.
        EXPECT_EQ(col->FindByClassName("x", "urn:a").get(), w.get());
        EXPECT_FALSE(col->DoesClassExist("Long_x", "urn:a"));
    }
    // A later class of an earlier-renamed name does not jump ahead of the list order.
    early->Rename("x");
    EXPECT_EQ(all.FindByClassName("x", "urn:a").get(), early.get());
    // With early gone from the first position, w is the only wrapper in this list still named x.
    all.Remove(1);
    EXPECT_EQ(all.FindByClassName("x", "urn:a").get(), w.get());
}

TEST(RationalizeNames, ShortNamesWhereFreeDuplicateSuffixWhereTaken) {
    XSDGlobal reader;
    const auto a = Ns(reader.Model(), "urn:a"), b = Ns(reader.Model(), "urn:b");
    auto& all = reader.AllClasses();
    all.Add("item", "item", b, false);  // taken in another namespace only
    // Both classes want the short name item in urn:a. The first in the list gets it and the second
    // needs a suffix.
    const auto w1 = all.Add("Order_item", "item", a, false);
    const auto w2 = all.Add("Invoice_item", "item", a, false);
    const auto same = all.Add("Plain", "Plain", a, false);
    reader.RationalizeNames(1);
    EXPECT_EQ(w1->ClassDef()->Name().str(), "item");
    // The first duplicate suffix that makes the name free (that of n = 0 may be empty).
    int n = 0;
    while (GetDuplicateSuffix(n).empty()) ++n;
    EXPECT_EQ(w2->ClassDef()->Name().str(), "item" + GetDuplicateSuffix(n));
    // Only the name changes; the long name stays as it was given.
    EXPECT_EQ(w2->ClassDef()->LongName().str(), "Invoice_item");
    EXPECT_EQ(same->ClassDef()->Name().str(), "Plain");
    // item is taken in urn:a and the suffix is empty, so a number is appended, starting at 0. In
    // the next call the suffix is part of the result although Order itself is free.
    EXPECT_EQ(reader.MakeUniqueClassName(all, "item", "", "urn:a"), "item0");
    EXPECT_EQ(reader.MakeUniqueClassName(all, "Order", "_Type", "urn:a"), "Order_Type");
}

TEST(RationalizeNames, ProhibitedPrimitiveTakesItsBaseShapeAndListsMarkMembers) {
    XSDGlobal reader;
    const auto ns = Ns(reader.Model(), "urn:a");
    auto& all = reader.AllClasses();
    const auto base = all.Add("Base", "Base", ns, false)->ClassDef();
    const auto derived = all.Add("D", "D", ns, false)->ClassDef();
    derived->BaseClasses()->AddItem(base);
    // The base's x carries the shape, i4 and a collection of 2 to 5, while the derived x below has
    // only its name and the prohibited flag. After the renaming pass the derived x must show all
    // four values.
    Ptr<IAttributePrimitive> from(new CAttributePrimitive());
    from->SetName("x");
    from->SetDataType(DataType_i4);
    from->SetCardinality(Cardinality_COLLECTION);
    from->SetMinOccurs("2");
    from->SetMaxOccurs("5");
    base->Attributes()->Add(from);
    Ptr<IAttributePrimitive> x(new CAttributePrimitive());
    x->SetName("x");
    x->SetProhibited(VARIANT_TRUE);
    derived->Attributes()->Add(x);
    Ptr<IAttributePrimitive> y(new CAttributePrimitive());
    y->SetName("y");
    derived->Attributes()->Add(y);
    Ptr<IAttributePrimitive> z(new CAttributePrimitive());
    z->SetName("z");
    derived->Attributes()->Add(z);
    reader.Model()->Classes()->AddItem(base);
    reader.Model()->Classes()->AddItem(derived);
    // The key is the namespace, a colon, the class name with _Type, and the member name with no
    // separator: urn:a, D_Type and y.
    reader.RemovedElements().insert("urn:a:D_Typey");
    reader.ProhibitedAttributes().insert("urn:a:Dz");  // written under the class's own name: no match
    reader.RationalizeNames(1);
    EXPECT_EQ(x->DataType(), DataType_i4);
    EXPECT_EQ(x->Cardinality(), Cardinality_COLLECTION);
    EXPECT_EQ(x->MinOccurs().str(), "2");
    EXPECT_EQ(x->MaxOccurs().str(), "5");
    EXPECT_TRUE(y->Prohibited());
    EXPECT_FALSE(z->Prohibited());
}

TEST(Lookups, LocalClassesAndEnumerationsAreFoundThroughBaseClasses) {
    XSDGlobal reader;
    const auto ns = Ns(reader.Model(), "urn:a");
    auto& all = reader.AllClasses();
    const auto base = all.Add("Base", "Base", ns, false)->ClassDef();
    const auto local = all.Add("Base_part", "part", ns, false)->ClassDef();
    const auto derived = all.Add("D", "D", ns, false)->ClassDef();
    derived->BaseClasses()->AddItem(base);
    // The class found is Base_part, named after the base and not after D, so the search has to go
    // on from D to its base class.
    EXPECT_EQ(reader.FindLocalClass("part", derived).get(), local.get());
    EXPECT_EQ(reader.FindLocalClass("none", derived), nullptr);
    auto e = base->LocalEnumerations()->Add();
    e->SetName("Colour");
    e->SetNamespace(ns);
    EXPECT_EQ(reader.FindEnumerationInClass("Colour", "urn:a", derived).get(), e.get());
    // The name alone is not enough: the enumeration was given urn:a, so asking under urn:b finds
    // nothing.
    EXPECT_EQ(reader.FindEnumerationInClass("Colour", "urn:b", derived), nullptr);
    // D has no attributes, so the name is free and comes back unchanged.
    EXPECT_EQ(reader.MakeUniqueAttributeName(derived->Attributes(), "OrderData", ""), "OrderData");
}

}  // namespace
}  // namespace bv::parser
