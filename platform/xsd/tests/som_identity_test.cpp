// One object per component: asking twice gives the same object, shared components are
// the same object wherever they are reached, and views outlive the cache.
#include <gtest/gtest.h>

#include "platform/xsd/tests/test_support.h"

namespace bv::xsd {
namespace {

using com::Ptr;
using testing::At;
using testing::Load;
using testing::Named;

// Each test gets a fixture of its own, because gtest runs SetUp before every TEST_F, so no view
// made by one test can satisfy an identity check in another.
class DerivationSchema : public ::testing::Test {
protected:
    void SetUp() override {
        cache = Load("urn:derivation", "tests/schemas/derivation.xsd");
        schema = cache->getSchema("urn:derivation");
    }
    // Named looks the type up afresh on each call and returns null for a name the schema lacks, so
    // the names passed here must match those in derivation.xsd.
    Ptr<SchemaComplexType> Type(const std::string& name) { return Named<SchemaComplexType>(schema->types(), name); }

    // The cache is kept beside the schema taken from it, so that a test can ask for the schema
    // again and compare the two answers.
    Ptr<XMLSchemaCache> cache;
    Ptr<Schema> schema;
};

TEST_F(DerivationSchema, AskingTwiceGivesTheSameObject) {
    EXPECT_EQ(cache->getSchema("urn:derivation"), schema);
    EXPECT_EQ(schema->types()->item(0), schema->types()->item(0));
    auto base = Type("Base");
    EXPECT_EQ(base->contentModel(), base->contentModel());
    // This goes one level below the list: the component behind an attribute must be shared too,
    // not only the item that shows it.
    EXPECT_EQ(base->attributes()->item(0)->component(), base->attributes()->item(0)->component());
    auto shape = Named<SchemaElement>(schema->elements(), "shape");
    // The type reached through an element's declaration must be the very object that the schema's
    // type list gives for "Base".
    EXPECT_EQ(shape->type(), base);
}

TEST_F(DerivationSchema, AttributeOfAGroupIsTheGroupsObject) {
    auto audit = Named<SchemaAttributeGroup>(schema->attributeGroups(), "audit");
    auto base = Type("Base");
    // Base: version, comment, then the group's createdBy and state.
    EXPECT_EQ(base->attributes()->item(2), audit->attributes()->item(0));
    EXPECT_EQ(base->attributes()->item(3), audit->attributes()->item(1));
    // The scope stays the group even though Base lists the same object: one object can have only
    // one scope, so code must not take an attribute's scope to be the type it was reached through.
    EXPECT_EQ(At<SchemaAttribute>(audit->attributes(), 0)->scope(), audit);
}

TEST_F(DerivationSchema, InheritedAttributesAreTheBasesObjectsAfterOwnOnes) {
    auto base = Type("Base");
    auto derived = Type("Derived");
    // An assertion rather than an expectation, since the loop below reads index i + 1 of the
    // derived list. With Base's four attributes the derived type has five: its own at 0, then
    // Base's 0 to 3 at 1 to 4.
    ASSERT_EQ(derived->attributes()->length(), base->attributes()->length() + 1);
    auto lang = At<SchemaAttribute>(derived->attributes(), 0);
    EXPECT_EQ(lang->name(), "lang");
    EXPECT_TRUE(lang->isReference());
    EXPECT_NE(lang, schema->attributes()->item(0));  // a reference is its own object
    // Although the reference is a separate object, it answers with the type object of the global
    // declaration it points to.
    EXPECT_EQ(lang->type(), At<SchemaAttribute>(schema->attributes(), 0)->type());
    for (int32_t i = 0; i < base->attributes()->length(); ++i)
        EXPECT_EQ(derived->attributes()->item(i + 1), base->attributes()->item(i)) << i;
}

TEST_F(DerivationSchema, RestrictionKeepsProhibitedUseAndDropsWhatItRedeclares) {
    auto restricted = Type("Restricted");
    auto base = Type("Base");
    auto comment = At<SchemaAttribute>(restricted->attributes(), 0);
    EXPECT_EQ(comment->name(), "comment");
    // A prohibited attribute stays in the list, so a caller that wants the permitted attributes
    // has to look at use() and not just at presence.
    EXPECT_EQ(comment->use(), SCHEMAUSE_PROHIBITED);
    // The lengths match because the redeclared attribute takes the place of the inherited one: one
    // own entry plus Base's remaining three makes four again. The loop then starts at 1 to show
    // that Base's "comment" does not appear a second time.
    EXPECT_EQ(restricted->attributes()->length(), base->attributes()->length());
    for (int32_t i = 1; i < restricted->attributes()->length(); ++i)
        EXPECT_NE(restricted->attributes()->item(i)->name(), "comment");
    EXPECT_EQ(restricted->derivedBy(), SCHEMADERIVATION_RESTRICTION);
    EXPECT_EQ(restricted->baseTypes()->item(0), base);
}

TEST_F(DerivationSchema, RestrictionListsNewUsesThenRestatedThenInherited) {
    auto open = Type("Open");
    auto restricted = Type("OpenRestricted");
    std::vector<std::string> names;
    for (int32_t i = 0; i < restricted->attributes()->length(); ++i) names.push_back(restricted->attributes()->item(i)->name());
    // The order is part of the contract: "c" is new in the restriction, "b" is restated from the
    // base, and "a" is inherited untouched.
    EXPECT_EQ(names, (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(restricted->attributes()->item(2), open->attributes()->item(0));
    // Restating an attribute makes a new object that belongs to the restricting type, whereas the
    // inherited "a" above is still Open's own object.
    EXPECT_EQ(At<SchemaAttribute>(restricted->attributes(), 1)->scope(), restricted);
    // XSD lets a restriction introduce a new attribute only where the base has a wildcard
    // admitting it. That wildcard is not passed on: the restricted type reports none.
    EXPECT_FALSE(restricted->anyAttribute());
}

TEST_F(DerivationSchema, ExtensionContentStartsWithTheBasesContentObject) {
    auto base = Type("Base");
    auto derived = ptr_cast<SchemaModelGroup>(Type("Derived")->contentModel());
    ASSERT_TRUE(derived);
    EXPECT_EQ(derived->itemType(), SOMITEM_SEQUENCE);
    // An extension wraps two parts in a sequence: the base's whole content model as a single
    // nested particle at 0, then its own addition at 1. The base's particles are not copied into
    // the outer sequence.
    EXPECT_EQ(derived->particles()->item(0), base->contentModel());
    EXPECT_EQ(derived->particles()->item(1)->name(), "label");
    // Nothing added: the base's content object itself.
    EXPECT_EQ(Type("Same")->contentModel(), base->contentModel());
    // An empty base: the extension's own particle.
    auto plus = Type("AttrsPlusContent")->contentModel();
    // With no base content to put first there is no wrapping sequence, so the choice written in
    // the extension is itself the content model.
    EXPECT_EQ(plus->itemType(), SOMITEM_CHOICE);
}

TEST_F(DerivationSchema, AnyAttributeComesFromOwnerNotInherited) {
    auto base = Type("Base");
    ASSERT_TRUE(base->anyAttribute());
    EXPECT_EQ(base->anyAttribute()->namespaces()->item(0), "##other");
    // Unlike attributes, the wildcard is reported only by the type that declares it. Code that
    // needs an inherited one has to go up through baseTypes().
    EXPECT_FALSE(Type("Derived")->anyAttribute());
}

TEST_F(DerivationSchema, EmptyAndSimpleContentGiveTheEmptyParticle) {
    // Covers types with no content, with attributes only and with simple content. For these
    // contentModel() gives a group with no particles instead of null, so a caller can loop over it
    // without a special case.
    for (const char* name : {"Empty", "Attrs", "Price", "SmallPrice"}) {
        auto m = ptr_cast<SchemaModelGroup>(Type(name)->contentModel());
        ASSERT_TRUE(m) << name;
        EXPECT_EQ(m->itemType(), SOMITEM_EMPTYPARTICLE) << name;
        EXPECT_EQ(m->particles()->length(), 0) << name;
    }
}

TEST_F(DerivationSchema, AnyTypeAnswersAsOneComplexType) {
    auto anything = Named<SchemaElement>(schema->elements(), "anything");
    auto any = ptr_cast<SchemaComplexType>(anything->type());
    ASSERT_TRUE(any);
    EXPECT_EQ(any->itemType(), SOMITEM_ANYTYPE);
    EXPECT_EQ(any->name(), "anyType");
    // The empty list is what ends a walk up the base types.
    EXPECT_EQ(any->baseTypes()->length(), 0);
    auto content = ptr_cast<SchemaAny>(any->contentModel());
    ASSERT_TRUE(content);
    // The two wildcards of anyType answer differently: the one for elements lists no namespaces at
    // all, while the one for attributes lists the single entry "##any".
    EXPECT_EQ(content->namespaces()->length(), 0);
    ASSERT_EQ(any->anyAttribute()->namespaces()->length(), 1);
    EXPECT_EQ(any->anyAttribute()->namespaces()->item(0), "##any");
}

TEST_F(DerivationSchema, SubstitutionGroupAndInheritedType) {
    auto shape = Named<SchemaElement>(schema->elements(), "shape");
    auto crate = Named<SchemaElement>(schema->elements(), "crate");
    EXPECT_TRUE(shape->isAbstract());
    EXPECT_FALSE(shape->substitutionGroup());
    // The head is returned as the declaration object itself, and an element that is no member of a
    // group, such as "shape", gives null.
    EXPECT_EQ(crate->substitutionGroup(), shape);
    EXPECT_EQ(crate->type(), shape->type());  // no type of its own: the head's
    EXPECT_TRUE(Type("Base")->isAbstract());
}

TEST(SomIdentity, GroupReferencesAndElementReferences) {
    auto cache = Load("urn:particles", "tests/schemas/particles.xsd");
    auto schema = cache->getSchema("urn:particles");
    auto person = Named<SchemaComplexType>(schema->types(), "Person");
    auto seq = ptr_cast<SchemaModelGroup>(person->contentModel());
    // Particles 1 and 2 refer to the same named group. Each reference is a group object with its
    // own occurrence bounds, but the particles inside are shared between them.
    auto once = At<SchemaModelGroup>(seq->particles(), 1);
    auto repeated = At<SchemaModelGroup>(seq->particles(), 2);
    EXPECT_EQ(once->itemType(), SOMITEM_CHOICE);
    EXPECT_NE(once, repeated);  // occurrences of its own
    EXPECT_EQ(repeated->maxOccurs(), 3);
    EXPECT_EQ(repeated->particles()->item(0), once->particles()->item(0));

    auto choice = At<SchemaModelGroup>(seq->particles(), 3);
    // A reference to a global element keeps its own identity, yet takes its name, namespace and
    // type from the global declaration. Only isReference() tells the two apart here.
    auto ref = At<SchemaElement>(choice->particles(), 0);
    auto global = Named<SchemaElement>(schema->elements(), "note");
    EXPECT_TRUE(ref->isReference());
    EXPECT_FALSE(global->isReference());
    EXPECT_NE(ref, global);
    EXPECT_EQ(ref->type(), global->type());
    EXPECT_EQ(ref->name(), "note");
    EXPECT_EQ(ref->namespaceURI(), "urn:particles");
    EXPECT_EQ(choice->maxOccurs(), kUnbounded);
}

TEST(SomIdentity, RecursiveDeclarationsAndChameleonPerNamespace) {
    auto cache = Load("urn:recursion", "tests/schemas/recursion.xsd");
    auto schema = cache->getSchema("urn:recursion");
    auto node = Named<SchemaElement>(schema->elements(), "node");
    auto type = ptr_cast<SchemaComplexType>(node->type());
    // The path runs from the element to its anonymous type, to the first particle of the content,
    // which refers back to the element. Following it must end at the object it began with, not at
    // a fresh copy for each level.
    auto inner = At<SchemaElement>(ptr_cast<SchemaModelGroup>(type->contentModel())->particles(), 0);
    EXPECT_TRUE(inner->isReference());
    EXPECT_EQ(inner->type(), type);  // the anonymous type, referred to from inside itself

    auto tree = Named<SchemaComplexType>(schema->types(), "Tree");
    auto child = At<SchemaElement>(ptr_cast<SchemaModelGroup>(tree->contentModel())->particles(), 0);
    EXPECT_EQ(child->type(), tree);

    // A document without a target namespace takes on that of the schema including it, so its types
    // exist once per including namespace. The two "Tag" types share a name but must be distinct
    // objects, each reporting its own namespace.
    auto tagHere = Named<SchemaType>(schema->types(), "Tag");
    auto tagThere = Named<SchemaType>(cache->getSchema("urn:twice")->types(), "Tag");
    ASSERT_TRUE(tagHere && tagThere);
    EXPECT_NE(tagHere, tagThere);
    EXPECT_EQ(tagThere->namespaceURI(), "urn:twice");
}

// The inner block destroys the cache and the schema view, leaving the element as the only view
// held. Its type and that type's base must still be reachable from it.
TEST(SomIdentity, ViewsOutliveTheCacheAndComeBackAfterRelease) {
    Ptr<SchemaElement> element;
    {
        auto cache = Load("urn:derivation", "tests/schemas/derivation.xsd");
        element = Named<SchemaElement>(cache->getSchema("urn:derivation")->elements(), "box");
    }
    auto type = ptr_cast<SchemaComplexType>(element->type());
    ASSERT_TRUE(type);
    EXPECT_EQ(type->name(), "Derived");
    EXPECT_EQ(type->baseTypes()->item(0)->name(), "Base");
    // Drops the test's own hold on the type view. The next request is checked by name, not against
    // the old pointer, which may no longer refer to a live object; identity is checked again only
    // while "again" is held.
    type.reset();
    // Released and asked again: a live view of the same component.
    auto again = element->type();
    EXPECT_EQ(again->name(), "Derived");
    EXPECT_EQ(element->type(), again);
}

}  // namespace
}  // namespace bv::xsd
