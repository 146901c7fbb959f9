// The model's cycles are freed once nothing outside the model holds them, and an item a
// caller holds keeps everything it reaches.
#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_enum.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "platform/com/model_node.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"
#include "schema/model/tests/foreign_objects.h"

namespace bv::schema {
namespace {

// A schema with every kind of cycle: base and derived classes, a class whose attribute
// refers to itself, a local enumeration whose Scope is its class and an attribute of it.
Ptr<CSchema> CyclicSchema(Ptr<IAttribute>* heldAttribute = nullptr) {
    Ptr<CSchema> s(new CSchema());
    Ptr<INamespace> ns = s->Namespaces()->Add();
    s->Namespaces()->SetDefault(ns);
    Ptr<IDefClass> base = s->Classes()->Add();
    base->SetName("Base");
    base->SetNamespace(ns);
    Ptr<IDefClass> derived = s->Classes()->Add();
    derived->SetName("Derived");
    derived->BaseClasses()->AddItem(base);
    base->DerivedClasses()->AddItem(derived);
    base->BaseClasses()->AddItem(base);  // a class in its own base classes

    Ptr<CAttributeClass> self(new CAttributeClass());
    self->SetName("next");
    self->SetClassDefinition(base);
    base->Attributes()->Add(self);

    Ptr<IDefEnum> local = base->LocalEnumerations()->Add();
    local->SetScope(base);
    Ptr<CAttributeEnum> ofEnum(new CAttributeEnum());
    ofEnum->SetEnumDefinition(local);
    base->Attributes()->Add(ofEnum);
    s->GlobalEnumerations()->AddItem(local);
    if (heldAttribute) *heldAttribute = self;
    return s;
}

TEST(ModelCycles, DroppingTheSchemaFreesEverything) {
    const std::size_t before = com::LiveModelObjectCount();
    Ptr<CSchema> s = CyclicSchema();
    EXPECT_GT(com::LiveModelObjectCount(), before);
    s.reset();
    EXPECT_EQ(com::LiveModelObjectCount(), before);
}

TEST(ModelCycles, AHeldItemStaysValidAndIsFreedLater) {
    const std::size_t before = com::LiveModelObjectCount();
    Ptr<IAttribute> held;
    CyclicSchema(&held).reset();
    // The schema is gone; the attribute and what it reaches are intact.
    auto attr = com::ptr_cast<CAttributeClass>(held);
    ASSERT_TRUE(attr);
    Ptr<IDefClass> base = attr->ClassDefinition();
    ASSERT_TRUE(base);
    EXPECT_EQ(base->Name(), NullableString("Base"));
    EXPECT_EQ(base->Attributes()->Item(1), held);
    EXPECT_EQ(base->DerivedClasses()->Item(1)->Name(), NullableString("Derived"));
    EXPECT_EQ(base->LocalEnumerations()->Item(1)->Scope(), base);
    EXPECT_EQ(base->Namespace()->SchemaNamespace(), NullableString(std::string()));
    base.reset();
    attr.reset();
    held.reset();
    EXPECT_GT(com::CollectModelCycles(), 0u);
    EXPECT_EQ(com::LiveModelObjectCount(), before);
}

TEST(ModelCycles, ItemsRemovedFromALiveModelAreFreedWithIt) {
    const std::size_t before = com::LiveModelObjectCount();
    Ptr<CSchema> s = CyclicSchema();
    s->Classes()->Remove(1);  // Base: still in cycles with Derived and itself
    s->GlobalEnumerations()->Remove(1);
    EXPECT_EQ(com::CollectModelCycles(), 0u);  // Derived (in the schema) still reaches Base
    s->Classes()->Remove(1);
    EXPECT_GT(com::CollectModelCycles(), 0u);
    EXPECT_EQ(s->Classes()->Count(), 0);
    EXPECT_EQ(s->Namespaces()->Count(), 1);  // the live schema is untouched
    s.reset();
    EXPECT_EQ(com::LiveModelObjectCount(), before);
}

TEST(ModelCycles, CyclesBuiltWithoutASchema) {
    const std::size_t before = com::LiveModelObjectCount();
    {
        Ptr<CDefClass> a(new CDefClass());
        Ptr<CDefClass> b(new CDefClass());
        a->DerivedClasses()->AddItem(b);
        b->BaseClasses()->AddItem(a);
        EXPECT_EQ(com::CollectModelCycles(), 0u);  // both held here
    }
    EXPECT_GT(com::CollectModelCycles(), 0u);
    EXPECT_EQ(com::LiveModelObjectCount(), before);
}

// Tells when it goes: what a garbage cycle holds is released with it.
class WatchedAttribute final : public testing::ForeignAttribute {
public:
    explicit WatchedAttribute(std::atomic<bool>& gone) : ForeignAttribute("watched"), gone_(gone) {}
    ~WatchedAttribute() override { gone_ = true; }

private:
    std::atomic<bool>& gone_;
};

TEST(ModelCycles, WhatAThreadLeavesInCyclesGoesWhenItEnds) {
    std::atomic<bool> gone{false};
    std::thread([&] {
        Ptr<CDefClass> c(new CDefClass());
        c->BaseClasses()->AddItem(c);
        c->Attributes()->Add(Ptr<IAttribute>(new WatchedAttribute(gone)));
    }).join();
    EXPECT_TRUE(gone);
}

}  // namespace
}  // namespace bv::schema
