// Defaults, stored values, the identity rule, ClassType and Clone of the model objects.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_enum.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"
#include "schema/model/tests/foreign_objects.h"
#include "schema/model/tests/model_test_util.h"

namespace bv::schema {
namespace {

using testing::ExpectComError;
using testing::ForeignDefClass;
using testing::ForeignDefEnum;
using testing::ForeignNamespace;

// An assigned empty text. It differs from a default-constructed NullableString, which is null, and
// the tests below treat the two as separate states.
const NullableString kEmpty{std::string()};

TEST(ModelDefaults, NewSchema) {
    Ptr<CSchema> s(new CSchema());
    EXPECT_EQ(s->TargetLanguage(), LanguageType_None);
    EXPECT_EQ(s->CollectionMapping(), ColMappingType_Original);
    EXPECT_EQ(s->NamespacePrefix(), kEmpty);
    EXPECT_EQ(s->Classes()->Count(), 0);
    EXPECT_EQ(s->GlobalEnumerations()->Count(), 0);
    EXPECT_EQ(s->Namespaces()->Count(), 0);
    // The collection has no default namespace until SetDefault() is called, so the getter hands
    // back a null pointer here.
    EXPECT_FALSE(s->Namespaces()->Default());
    // The expected text is one fixed sentence, so this check fails as soon as the getter returns
    // real allocation data.
    EXPECT_EQ(s->AllocationState(), NullableString("This functionality only exists in the debug build"));
    // The same collection every time.
    EXPECT_EQ(s->Classes(), s->Classes());
}

TEST(ModelDefaults, NewDefClass) {
    Ptr<CDefClass> c(new CDefClass());
    EXPECT_EQ(c->Type(), Type_CHOICE);
    // The braced list of member pointers compiles because these getters share one signature. A
    // getter with another return type needs its own check rather than a place in this list.
    for (auto get : {&CDefClass::IsElement, &CDefClass::AllowText, &CDefClass::AllowAnyAttribute,
                     &CDefClass::IsAbstract, &CDefClass::IsBaseAggregate, &CDefClass::IsComplexType})
        EXPECT_EQ(((*c).*get)(), VARIANT_FALSE);
    // The text getters form a second list because their pointer type differs from that of the flag
    // getters above.
    for (auto get : {&CDefClass::Name, &CDefClass::ElementName, &CDefClass::AnyAttributeNamespace,
                     &CDefClass::Description, &CDefClass::Remarks, &CDefClass::MappedClassName,
                     &CDefClass::MappedClassFileName, &CDefClass::MappedClassDir, &CDefClass::MappedClassColName,
                     &CDefClass::MappedClassColFullName, &CDefClass::MappedClassColFileName,
                     &CDefClass::MappedClassFullName, &CDefClass::MappedClassColDir, &CDefClass::LongName})
        EXPECT_EQ(((*c).*get)(), kEmpty);  // assigned empty, not null
    EXPECT_FALSE(c->Namespace());
    // Raw base pointers let collections of different types be compared with each other. They hold
    // no reference, so they rely on c keeping its collections alive until the comparison is done.
    std::vector<const com::Object*> cols{c->LocalEnumerations().get(), c->Attributes().get(),
                                         c->BaseClasses().get(), c->DerivedClasses().get()};
    // Compares each pair once: four collections give six pairs. Two getters wired to the same
    // collection would pass the count check below but fail here.
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) EXPECT_NE(cols[i], cols[j]);
    EXPECT_EQ(c->Attributes(), c->Attributes());
    // One sum stands for four separate checks. A failure shows the total but not which collection
    // holds an item.
    EXPECT_EQ(c->BaseClasses()->Count() + c->DerivedClasses()->Count() + c->Attributes()->Count() +
                  c->LocalEnumerations()->Count(),
              0);
}

TEST(ModelDefaults, NewEnumerationValueAndNamespace) {
    Ptr<CDefEnum> e(new CDefEnum());
    EXPECT_EQ(e->Name(), kEmpty);
    // A new enumeration belongs to no class and to no namespace. Both references start as null
    // pointers, while its texts start as assigned empty.
    EXPECT_FALSE(e->Scope());
    EXPECT_FALSE(e->Namespace());
    EXPECT_EQ(e->Values()->Count(), 0);
    EXPECT_EQ(e->MappedEnumColFileName(), kEmpty);
    Ptr<CDefEnumValue> v(new CDefEnumValue());
    EXPECT_EQ(v->Value(), kEmpty);
    EXPECT_EQ(v->MappedFullValue(), kEmpty);
    Ptr<CNamespace> n(new CNamespace());
    EXPECT_EQ(n->SchemaNamespace(), kEmpty);
    EXPECT_EQ(n->SchemaAlias(), kEmpty);
    EXPECT_EQ(n->ClassNamespace(), kEmpty);
}

TEST(ModelDefaults, NewAttributeOfEachKind) {
    // Holding the attribute through IAttribute lets one loop body check the defaults that the four
    // kinds have in common. Defaults of a single kind are checked after the loop on the concrete
    // class.
    struct Case {
        Ptr<IAttribute> attr;
        ClassTypeEnum classType;
    };
    // The temporary list lives as long as the loop does, so binding k by reference is valid and
    // the objects are released once the loop ends.
    for (const Case& k : {Case{Ptr<IAttribute>(new CAttributePrimitive()), ClassType_PRIMITIVE},
                          Case{Ptr<IAttribute>(new CAttributeClass()), ClassType_CLASS},
                          Case{Ptr<IAttribute>(new CAttributeEnum()), ClassType_ENUMERATION},
                          Case{Ptr<IAttribute>(new CAttributeAny()), ClassType_ANY}}) {
        // The body is the same for each kind, so without this trace a failure would not tell which
        // one broke.
        SCOPED_TRACE(k.classType);
        EXPECT_EQ(k.attr->ClassType(), k.classType);
        EXPECT_TRUE(k.attr->Name().IsNull());  // unset, unlike the other strings
        // str() gives "" for a null text as well, so it cannot tell null from assigned empty. That
        // is why IsNull() is checked first.
        EXPECT_EQ(k.attr->Name().str(), "");
        // The occurrence bounds are stored as text, so the default is the string "1" and not a
        // number.
        EXPECT_EQ(k.attr->MinOccurs(), NullableString("1"));
        EXPECT_EQ(k.attr->MaxOccurs(), NullableString("1"));
        EXPECT_EQ(k.attr->Cardinality(), Cardinality_COLLECTION);
        EXPECT_EQ(k.attr->AttributeType(), AttributeType_ATTRIBUTE);
        EXPECT_EQ(k.attr->Prohibited(), VARIANT_FALSE);
        EXPECT_EQ(k.attr->Description(), kEmpty);
        EXPECT_EQ(k.attr->MappedHelpFileName(), kEmpty);
        EXPECT_FALSE(k.attr->Namespace());
    }
    // These facets are reached through the concrete class, so a typed pointer is needed instead of
    // the IAttribute used in the loop.
    Ptr<CAttributePrimitive> p(new CAttributePrimitive());
    EXPECT_EQ(p->DataType(), DataType_i1);
    EXPECT_EQ(p->Whitespace(), Whitespace_none);
    // The three length facets start at -1, which keeps a facet that was never set distinct from
    // one set to 0.
    EXPECT_EQ(p->MaxLength(), -1);
    EXPECT_EQ(p->MinLength(), -1);
    EXPECT_EQ(p->Length(), -1);
    EXPECT_EQ(p->Pattern(), kEmpty);
    // The value bounds and the format override start as null, whereas Pattern just above starts as
    // assigned empty. Code that tests for "not set" therefore has to use the right check for each
    // property.
    EXPECT_TRUE(p->MinInclusive().IsNull());
    EXPECT_TRUE(p->MaxExclusive().IsNull());
    EXPECT_TRUE(p->FormatOverride().IsNull());
    // The temporary Ptr lives until the end of the full expression, so the object still exists
    // while its getter runs and the result is compared.
    EXPECT_EQ(Ptr<CAttributeAny>(new CAttributeAny())->NamespaceRestriction(), kEmpty);
}

TEST(ModelValues, ObjectReferencesAreShared) {
    Ptr<CNamespace> ns(new CNamespace());
    Ptr<CDefClass> c(new CDefClass());
    c->SetNamespace(ns);
    // The text is set after the namespace was handed to the class. A setter that copied the object
    // would still show the old empty text below, so this order is what proves sharing.
    ns->SetSchemaNamespace("urn:a");
    EXPECT_EQ(c->Namespace().get(), ns.get());
    EXPECT_EQ(c->Namespace()->SchemaNamespace(), NullableString("urn:a"));

    Ptr<CDefEnum> e(new CDefEnum());
    e->SetScope(c);
    EXPECT_EQ(e->Scope().get(), c.get());
    e->SetScope(nullptr);  // nothing clears the scope
    EXPECT_FALSE(e->Scope());
}

// Every setter that keeps a model object refuses other implementations and keeps its value.
TEST(IdentityRule, ForeignObjectsAreRefused) {
    // Shared by the eight cases that pass a foreign namespace. The text stays the same whichever
    // object refuses it; the error source tells them apart.
    const std::string nsMsg = "Failed to resolve the class CNamespace from the interface INamespace";
    // These objects implement the model interfaces without being the model's own classes. The
    // calls below therefore compile, and the refusal has to happen at run time.
    Ptr<INamespace> foreignNs(new ForeignNamespace());
    Ptr<IDefClass> foreignClass(new ForeignDefClass());
    Ptr<IDefEnum> foreignEnum(new ForeignDefEnum());
    Ptr<CNamespace> ownNs(new CNamespace());

    Ptr<CDefClass> cls(new CDefClass());
    Ptr<CDefEnum> en(new CDefEnum());
    Ptr<CAttributeClass> ac(new CAttributeClass());
    Ptr<CAttributeEnum> ae(new CAttributeEnum());
    Ptr<CAttributePrimitive> ap(new CAttributePrimitive());
    Ptr<CAttributeAny> any(new CAttributeAny());
    Ptr<CNamespaceCol> nsCol(new CNamespaceCol());
    // Fills some of the slots before the refused calls, so that "keeps its value" is tested
    // against a real object. The slots left empty, such as the namespace of en, test that a
    // refused call leaves null in place.
    cls->SetNamespace(ownNs);
    ac->SetClassDefinition(cls);
    ae->SetEnumDefinition(en);
    en->SetScope(cls);
    nsCol->SetDefault(ownNs);

    // One refused call: op performs it, the next three fields describe the expected ComError, and
    // unchanged runs afterwards and returns true if the target still holds what it held before.
    struct Case {
        std::string what;
        std::function<void()> op;
        com::HRESULT code;
        std::string source;
        std::string message;
        std::function<bool()> unchanged;
    };
    // The lambdas capture the locals above by reference and work on the same objects from row to
    // row. A call that wrongly stored its argument could therefore also upset later rows, for
    // example the two that count BaseClasses(). Null is refused in two ways: the definition
    // setters raise DISP_E_EXCEPTION with a text naming the property, while AddItem raises
    // E_POINTER with an empty description.
    const std::vector<Case> cases = {
        {"DefClass.Namespace", [&] { cls->SetNamespace(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.DefClass.1", nsMsg, [&] { return cls->Namespace() == ownNs; }},
        {"DefEnum.Namespace", [&] { en->SetNamespace(foreignNs); }, com::E_NOINTERFACE, "BVSchemaLib5.DefEnum.1",
         nsMsg, [&] { return !en->Namespace(); }},
        {"AttributeClass.Namespace", [&] { ac->SetNamespace(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.AttributeClass.1", nsMsg, [&] { return !ac->Namespace(); }},
        {"AttributePrimitive.Namespace", [&] { ap->SetNamespace(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.AttributePrimitive.1", nsMsg, [&] { return !ap->Namespace(); }},
        {"AttributeEnum.Namespace", [&] { ae->SetNamespace(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.AttributeEnum.1", nsMsg, [&] { return !ae->Namespace(); }},
        {"AttributeAny.Namespace", [&] { any->SetNamespace(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.AttributeAny.1", nsMsg, [&] { return !any->Namespace(); }},
        {"NamespaceCol.Default", [&] { nsCol->SetDefault(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.NamespaceCol.1", nsMsg, [&] { return nsCol->Default() == ownNs; }},
        {"NamespaceCol.AddItem", [&] { nsCol->AddItem(foreignNs); }, com::E_NOINTERFACE,
         "BVSchemaLib5.NamespaceCol.1", nsMsg, [&] { return nsCol->Count() == 0; }},
        {"DefEnum.Scope", [&] { en->SetScope(foreignClass); }, com::E_NOINTERFACE, "BVSchemaLib5.DefEnum.1",
         "Failed to resolve the class CDefEnum from the interface IDefEnum", [&] { return en->Scope() == cls; }},
        {"AttributeClass.ClassDefinition", [&] { ac->SetClassDefinition(foreignClass); }, com::E_NOINTERFACE,
         "BVSchemaLib5.AttributeClass.1",
         "Failed to resolve the class CAttributeClass from the interface IAttributeClass",
         [&] { return ac->ClassDefinition() == cls; }},
        {"AttributeClass.ClassDefinition nothing", [&] { ac->SetClassDefinition(nullptr); },
         com::DISP_E_EXCEPTION, "BVSchemaLib5.AttributeClass.1", "The Property ClassDefinition may not be null",
         [&] { return ac->ClassDefinition() == cls; }},
        {"AttributeEnum.EnumDefinition", [&] { ae->SetEnumDefinition(foreignEnum); }, com::E_NOINTERFACE,
         "BVSchemaLib5.AttributeEnum.1", "Failed to resolve the class CAttributeEnum from the interface IAttributeEnum",
         [&] { return ae->EnumDefinition() == en; }},
        {"AttributeEnum.EnumDefinition nothing", [&] { ae->SetEnumDefinition(nullptr); }, com::DISP_E_EXCEPTION,
         "BVSchemaLib5.AttributeEnum.1", "The Property EnumDefinition may not be null",
         [&] { return ae->EnumDefinition() == en; }},
        {"DefClassCol.AddItem", [&] { cls->BaseClasses()->AddItem(foreignClass); }, com::E_NOINTERFACE,
         "BVSchemaLib5.DefClassCol.1", "Failed to resolve the class CDefClass from the interface IDefClass",
         [&] { return cls->BaseClasses()->Count() == 0; }},
        {"DefEnumCol.AddItem", [&] { cls->LocalEnumerations()->AddItem(foreignEnum); }, com::E_NOINTERFACE,
         "BVSchemaLib5.DefEnumCol.1", "Failed to resolve the class CDefEnum from the interface IDefEnum",
         [&] { return cls->LocalEnumerations()->Count() == 0; }},
        {"DefClassCol.AddItem nothing", [&] { cls->BaseClasses()->AddItem(nullptr); }, com::E_POINTER,
         "BVSchemaLib5.DefClassCol.1", "", [&] { return cls->BaseClasses()->Count() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Checks number, source and description exactly. The helper catches ComError and nothing
        // else, so an exception of another type escapes the loop and the remaining rows do not
        // run.
        ExpectComError(c.op, c.code, c.source, c.message);
        // Has to come after the call, since it looks at the state the refused call left behind. A
        // failed expectation does not stop the loop, so later rows still report.
        EXPECT_TRUE(c.unchanged());
    }
}

TEST(AttributeClassType, FollowsTheClassIsAbstractExactly) {
    Ptr<CAttributeClass> a(new CAttributeClass());
    // Without a class definition the type falls back to ClassType_CLASS instead of raising an
    // error.
    EXPECT_EQ(a->ClassType(), ClassType_CLASS);  // no class
    Ptr<CDefClass> c(new CDefClass());
    // The class is attached once, before its flag changes. A type worked out and stored at this
    // point would fail the first row below.
    a->SetClassDefinition(c);
    // VARIANT_TRUE is -1 in COM, and that exact value is what makes the class abstract. The rows
    // with 1 and -2 are nonzero yet expect ClassType_CLASS, so a plain truth test in ClassType()
    // would fail them. Starting with the abstract row also shows that the type goes back when the
    // flag does.
    for (auto [isAbstract, expected] : std::vector<std::pair<VARIANT_BOOL, ClassTypeEnum>>{
             {VARIANT_TRUE, ClassType_ABSTRACT_CLASS}, {0, ClassType_CLASS}, {1, ClassType_CLASS},
             {-2, ClassType_CLASS}}) {
        c->SetIsAbstract(isAbstract);  // read at every get
        EXPECT_EQ(a->ClassType(), expected) << isAbstract;
    }
}

TEST(AttributeClone, CopiesValuesAndSharesReferences) {
    Ptr<CNamespace> ns(new CNamespace());
    Ptr<CDefClass> target(new CDefClass());
    Ptr<CAttributeClass> src(new CAttributeClass());
    src->SetName("member");
    src->SetNamespace(ns);
    src->SetClassDefinition(target);
    // Differs from the default Cardinality_COLLECTION, so a clone that merely kept its constructor
    // defaults would be caught.
    src->SetCardinality(Cardinality_OPTIONAL);
    src->SetMappedHelpFileName("help");
    // The value 1 is neither VARIANT_TRUE nor VARIANT_FALSE. The clone must carry the raw number,
    // so turning it into a clean boolean on the way would fail the check below.
    src->SetProhibited(1);

    Ptr<IAttribute> copy = src->Clone();
    // Clone() returns the interface, so the concrete type has to be recovered before
    // ClassDefinition() can be read. The assertion stops the test here if the clone is of another
    // kind, before the pointer is used.
    auto clone = com::ptr_cast<CAttributeClass>(copy);
    ASSERT_TRUE(clone);
    EXPECT_NE(clone.get(), src.get());
    EXPECT_EQ(clone->Name(), NullableString("member"));
    EXPECT_EQ(clone->Cardinality(), Cardinality_OPTIONAL);
    EXPECT_EQ(clone->MappedHelpFileName(), NullableString("help"));
    EXPECT_EQ(clone->Prohibited(), 1);
    // Compares addresses, not contents: source and clone must point to the very same namespace and
    // class.
    EXPECT_EQ(clone->Namespace().get(), ns.get());
    EXPECT_EQ(clone->ClassDefinition().get(), target.get());
    target->SetName("Renamed");  // seen through both
    EXPECT_EQ(clone->ClassDefinition()->Name(), NullableString("Renamed"));
    clone->SetName("other");  // strings are copies
    EXPECT_EQ(src->Name(), NullableString("member"));
}

// Clones hold the same texts until one side sets a property; null and assigned-empty
// stay apart, and a text outlives the member it was first set on.
TEST(AttributeClone, TextsStayApartAfterEitherSideChanges) {
    // Covers null, assigned empty, short and long texts. 15 and 16 characters lie on either side
    // of what libstdc++ keeps inside a std::string without allocating. The text with a NUL needs
    // its explicit length of 3, or it would end after "a". The last one is non-ASCII UTF-8, five
    // bytes long.
    const NullableString values[] = {NullableString(), NullableString(std::string()), NullableString("v"),
                                     NullableString(std::string(15, 'f')), NullableString(std::string(16, 's')),
                                     NullableString(std::string(300, 'x')), NullableString(std::string("a\0b", 3)),
                                     NullableString("\xC3\xA9t\xC3\xA9")};
    for (const auto& value : values) {
        // Null and assigned empty both print as an empty trace, so a failure in the first two
        // rounds looks alike here.
        SCOPED_TRACE(value.str());
        Ptr<CAttributePrimitive> src(new CAttributePrimitive());
        // The same value goes into two properties so that one can later be changed on the clone
        // and the other on the source, testing both directions in one round.
        src->SetRemarks(value);
        src->SetPattern(value);
        src->SetName("n");
        src->SetMaxInclusive("9");
        auto clone = com::ptr_cast<CAttributePrimitive>(src->Clone());
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->Remarks(), value);
        // Checked separately so that the round with null and the round with assigned empty cannot
        // be mistaken for each other.
        EXPECT_EQ(clone->Remarks().IsNull(), value.IsNull());
        EXPECT_EQ(clone->Pattern(), value);

        // Changes the clone first: the source must keep its Remarks, and the clone must keep the
        // texts it did not touch.
        clone->SetRemarks("changed");
        EXPECT_EQ(src->Remarks(), value);
        EXPECT_EQ(clone->Name(), NullableString("n"));  // the rest of what it shared stays
        // Now the other direction: setting the source to null must not take the text away from the
        // clone.
        src->SetPattern(NullableString());
        EXPECT_EQ(clone->Pattern(), value);
        EXPECT_EQ(src->MaxInclusive(), NullableString("9"));

        // Cloned from the clone after its change, so it should carry the original Pattern together
        // with the new Remarks.
        auto second = com::ptr_cast<CAttributePrimitive>(clone->Clone());
        // Drops both earlier objects before the texts are read again. Pattern was first set on src
        // and reached second through clone, so it must not depend on either of them still
        // existing.
        clone = nullptr;
        src = nullptr;
        EXPECT_EQ(second->Pattern(), value);
        EXPECT_EQ(second->Remarks(), NullableString("changed"));
    }
}

TEST(AttributeClone, PrimitiveFacetsButNoFormatOverride) {
    Ptr<CAttributePrimitive> src(new CAttributePrimitive());
    // This and the following setters use values other than the defaults, for example 4, 8 and 2
    // where a new attribute has -1, so a facet that Clone() skipped would show up.
    src->SetDataType(DataType_decimal);
    src->SetWhitespace(Whitespace_collapse);
    src->SetLength(4);
    src->SetMaxLength(8);
    src->SetMinLength(2);
    src->SetPattern("[a-z]+");
    src->SetMinExclusive("0");
    src->SetMaxInclusive("9");
    src->SetReadOnly(VARIANT_TRUE);
    // Set on purpose: the null expected on the clone then shows that Clone() leaves this property
    // out, not that it was never given.
    src->SetFormatOverride("%d");
    auto clone = com::ptr_cast<CAttributePrimitive>(src->Clone());
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->DataType(), DataType_decimal);
    EXPECT_EQ(clone->Whitespace(), Whitespace_collapse);
    EXPECT_EQ(clone->Length(), 4);
    EXPECT_EQ(clone->MaxLength(), 8);
    EXPECT_EQ(clone->MinLength(), 2);
    EXPECT_EQ(clone->Pattern(), NullableString("[a-z]+"));
    EXPECT_EQ(clone->MinExclusive(), NullableString("0"));
    EXPECT_EQ(clone->MaxInclusive(), NullableString("9"));
    // Never set on the source, so null has to arrive as null and not as an assigned empty text.
    EXPECT_TRUE(clone->MinInclusive().IsNull());
    EXPECT_EQ(clone->ReadOnly(), VARIANT_TRUE);
    EXPECT_TRUE(clone->FormatOverride().IsNull());
}

TEST(AttributeClone, EnumAndAnyKinds) {
    Ptr<CDefEnum> e(new CDefEnum());
    Ptr<CAttributeEnum> ae(new CAttributeEnum());
    ae->SetEnumDefinition(e);
    auto ce = com::ptr_cast<CAttributeEnum>(ae->Clone());
    ASSERT_TRUE(ce);
    // The clone refers to the same enumeration object, just as a cloned class attribute shares its
    // class.
    EXPECT_EQ(ce->EnumDefinition().get(), e.get());
    Ptr<CAttributeAny> any(new CAttributeAny());
    any->SetNamespaceRestriction("##other");
    auto ca = com::ptr_cast<CAttributeAny>(any->Clone());
    ASSERT_TRUE(ca);
    EXPECT_EQ(ca->NamespaceRestriction(), NullableString("##other"));
}

}  // namespace
}  // namespace bv::schema
