// The type tables, the schema object model walks and XsdMisc, on small inline schemas.
#include "parser/xsd/schema_helpers.h"

#include <gtest/gtest.h>

#include "parser/xsd/tests/scratch_dir.h"

#include <fstream>

#include "parser/xsd/xsd_misc.h"
#include "parser/xsd/xsd_namespace_helper.h"
#include "platform/com/com_error.h"
#include "platform/xsd/schema_cache.h"

namespace bv::parser {
namespace {

using com::Ptr;
using namespace bv::schema;

// One schema in no namespace, loaded into a schema cache; items found by name.
class Som {
public:
    // Each Som writes the same file name in the scratch directory, so a later one replaces the
    // file of an earlier one. The stream is a temporary and is closed before the cache reads the
    // path. The schema has no target namespace, which is why bodies can write base='S' without a
    // prefix and why the cache is asked for "".
    explicit Som(const std::string& body) {
        const std::string path = bv::parser::testing::ScratchDir() + "/helpers.xsd";
        std::ofstream(path, std::ios::binary)
            << "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>" << body << "</xs:schema>";
        cache_ = com::MakePtr<xsd::XMLSchemaCache>();
        cache_->add("", com::Variant(path));
        schema_ = cache_->getSchema("");
    }
    // Finds a global type by its exact name. The cast to T is not checked at run time, so the
    // caller must ask for a class that fits the declaration, such as SchemaComplexType for an
    // xs:complexType. ADD_FAILURE records an unknown name but does not end the test, hence the
    // null return.
    template <class T = xsd::SchemaType>
    Ptr<T> Type(const std::string& name) const {
        const auto types = schema_->types();
        // These schema collections count from 0, unlike the model's collections, which count from
        // 1.
        for (int32_t i = 0; i < types->length(); ++i)
            if (types->item(i)->name() == name) return Ptr<T>(static_cast<T*>(types->item(i).get()));
        ADD_FAILURE() << "no type " << name;
        return nullptr;
    }
    // Gives the content of a complex type as a model group. The name must belong to a type whose
    // content is a choice, sequence or all, since this cast is unchecked as well.
    Ptr<xsd::SchemaModelGroup> Content(const std::string& complexType) const {
        return Ptr<xsd::SchemaModelGroup>(
            static_cast<xsd::SchemaModelGroup*>(Type<xsd::SchemaComplexType>(complexType)->contentModel().get()));
    }

private:
    Ptr<xsd::XMLSchemaCache> cache_;
    Ptr<xsd::Schema> schema_;
};

TEST(TypeTables, BuiltInNamesMapToModelDataTypes) {
    // Several XSD types share one model type: anySimpleType, anyType, QName and ID all become
    // DataType_string.
    const std::pair<const char*, DataTypeEnum> cases[] = {
        {"anySimpleType", DataType_string}, {"anyType", DataType_string},   {"QName", DataType_string},
        {"boolean", DataType_boolean},      {"gMonthYear", DataType_monthYear}, {"gMonthDay", DataType_monthDay},
        {"ID", DataType_string},            {"int", DataType_i4},           {"unsignedLong", DataType_ui8},
        {"positiveInteger", DataType_integer}, {"decimal", DataType_decimal}, {"dateTime", DataType_datetime},
    };
    for (const auto& [name, type] : cases) EXPECT_EQ(MapXsdDataType(name), type) << name;
    // Being mapped and being built in are separate questions: anySimpleType has a data type in the
    // table above, yet does not count as built in.
    EXPECT_FALSE(Schema_Helpers::IsBuiltInType("anySimpleType"));
    EXPECT_TRUE(Schema_Helpers::IsBuiltInType("ID"));
    EXPECT_TRUE(Schema_Helpers::IsBuiltInType("int"));
    EXPECT_FALSE(Schema_Helpers::IsBuiltInType("String"));  // names compare exactly
    try {
        // A name outside the table raises a ComError that quotes it, rather than falling back to a
        // default type.
        MapXsdDataType("dayTime");
        ADD_FAILURE();
    } catch (const com::ComError& e) {
        EXPECT_EQ(e.number(), 1);
        EXPECT_EQ(e.description(), "The data type [dayTime] is not supported");
    }
    EXPECT_EQ(Schema_Helpers::ContentModelType(xsd::SOMITEM_CHOICE), Type_CHOICE);
    // An empty particle is treated as a sequence, so a type without content still gets a class
    // type. An element is no group at all and makes the function throw.
    EXPECT_EQ(Schema_Helpers::ContentModelType(xsd::SOMITEM_EMPTYPARTICLE), Type_SEQUENCE);
    EXPECT_EQ(Schema_Helpers::ContentModelType(xsd::SOMITEM_ALL), Type_ALL);
    EXPECT_THROW(Schema_Helpers::ContentModelType(xsd::SOMITEM_ELEMENT), com::ComError);
}

TEST(TypeWalks, WhitespaceUltimateBaseAndBuiltInDerivation) {
    const Som som(
        "<xs:simpleType name='S'><xs:restriction base='xs:string'><xs:maxLength value='3'/></xs:restriction></xs:simpleType>"
        "<xs:simpleType name='S2'><xs:restriction base='S'/></xs:simpleType>"
        "<xs:simpleType name='I'><xs:restriction base='xs:int'/></xs:simpleType>"
        "<xs:simpleType name='R'><xs:restriction base='xs:string'><xs:whiteSpace value='replace'/></xs:restriction></xs:simpleType>"
        "<xs:simpleType name='U'><xs:union memberTypes='S I'/></xs:simpleType>"
        "<xs:complexType name='B'><xs:sequence/></xs:complexType>"
        "<xs:complexType name='D'><xs:complexContent><xs:extension base='B'/></xs:complexContent></xs:complexType>");
    EXPECT_EQ(MsXmlToBvWhitespace(som.Type("S2")), Whitespace_preserve);
    EXPECT_EQ(MsXmlToBvWhitespace(som.Type("I")), Whitespace_collapse);
    EXPECT_EQ(MsXmlToBvWhitespace(som.Type("R")), Whitespace_replace);
    // The walk goes from S2 over S to string, past the first base.
    EXPECT_EQ(MSXML_Helpers::UltimateBaseType(som.Type("S2"))->name(), "string");
    EXPECT_TRUE(MSXML_Helpers::DerivesFromBuiltInType(som.Type("S2")));
    EXPECT_TRUE(MSXML_Helpers::DerivesFromBuiltInType(som.Type("U")));
    EXPECT_FALSE(MSXML_Helpers::DerivesFromBuiltInType(som.Type("D")));
    // The two checks differ only for the type itself: D passes the first with its own name and
    // fails the second, which needs a real base such as B.
    EXPECT_TRUE(XsdTools::IsTypeOrDerivedFrom(som.Type<xsd::SchemaComplexType>("D"), "D"));
    EXPECT_FALSE(XsdTools::IsDerivedFromType(som.Type<xsd::SchemaComplexType>("D"), "D"));
    EXPECT_TRUE(XsdTools::IsDerivedFromType(som.Type<xsd::SchemaComplexType>("D"), "B"));
}

TEST(ParticleWalks, OptionalElementsBelowGroups) {
    const Som som(
        "<xs:complexType name='NestedOptional'><xs:choice>"
        "<xs:element name='a' type='xs:string'/>"
        "<xs:sequence minOccurs='0'><xs:element name='b' type='xs:string' minOccurs='0'/></xs:sequence>"
        "</xs:choice></xs:complexType>"
        "<xs:complexType name='DirectOptional'><xs:choice>"
        "<xs:element name='a' type='xs:string'/><xs:element name='b' type='xs:string' minOccurs='0'/>"
        "</xs:choice></xs:complexType>"
        "<xs:complexType name='AllOptional'><xs:choice>"
        "<xs:element name='a' type='xs:string' minOccurs='0'/>"
        "<xs:sequence><xs:element name='b' type='xs:string' minOccurs='0'/></xs:sequence>"
        "</xs:choice></xs:complexType>");
    // Nesting alone does not hide an optional element, as the next test expects one to be found
    // below 200 sequences. Here b sits in an optional sequence inside a choice beside the required
    // a, and the answer is false.
    EXPECT_FALSE(AreAnyElementsOptional(som.Content("NestedOptional")));
    EXPECT_TRUE(AreAnyElementsOptional(som.Content("DirectOptional")));
    // The required a is enough to make this false. In AllOptional both elements have minOccurs 0,
    // and b counts even though the sequence around it is required.
    EXPECT_FALSE(AreAllElementsUltimalteyOptional(som.Content("DirectOptional")));
    EXPECT_TRUE(AreAllElementsUltimalteyOptional(som.Content("AllOptional")));
}

TEST(ParticleWalks, DeeplyNestedGroupsNeedNoCallDepth) {
    std::string body = "<xs:complexType name='Deep'>";
    for (int i = 0; i < 200; ++i) body += "<xs:sequence>";
    body += "<xs:element name='leaf' type='xs:string' minOccurs='0'/>";
    for (int i = 0; i < 200; ++i) body += "</xs:sequence>";
    body += "</xs:complexType>";
    const Som som(body);
    // The leaf is the only element, so both walks have to get through all 200 groups before they
    // can answer.
    EXPECT_TRUE(AreAllElementsUltimalteyOptional(som.Content("Deep")));
    EXPECT_TRUE(AreAnyElementsOptional(som.Content("Deep")));
}

TEST(XsdMisc, AttributeWildcardOwnerStringsAndIdentity) {
    const Som som(
        "<xs:complexType name='Open'><xs:sequence><xs:any namespace='urn:a urn:b ##local'/></xs:sequence>"
        "<xs:anyAttribute/></xs:complexType>"
        "<xs:complexType name='Ext'><xs:complexContent><xs:extension base='Open'/></xs:complexContent></xs:complexType>"
        "<xs:complexType name='Res'><xs:complexContent><xs:restriction base='Open'>"
        "<xs:sequence><xs:any namespace='urn:a'/></xs:sequence><xs:anyAttribute/>"
        "</xs:restriction></xs:complexContent></xs:complexType>"
        "<xs:simpleType name='P'><xs:restriction base='xs:string'><xs:pattern value='a+'/><xs:pattern value='b+'/>"
        "</xs:restriction></xs:simpleType>");
    // Kept in a variable for the whole test, because the identity checks below hold only while the
    // object is held.
    const auto open = som.Type<xsd::SchemaItem>("Open");
    // Ext declares no wildcard of its own and extends Open, so the owner found is the base type
    // Open.
    EXPECT_EQ(XsdMisc::FindAnyAttributeOwner(som.Type<xsd::SchemaItem>("Ext")).get(), open.get());
    // Res derives by restriction and repeats anyAttribute itself, and the answer is null, not
    // Open. A simple type such as P gives null too.
    EXPECT_EQ(XsdMisc::FindAnyAttributeOwner(som.Type<xsd::SchemaItem>("Res")), nullptr);
    EXPECT_EQ(XsdMisc::FindAnyAttributeOwner(som.Type<xsd::SchemaItem>("P")), nullptr);

    // The cast relies on xs:any being the first particle in the sequence of Open, and likewise in
    // Res below.
    const auto any = Ptr<xsd::SchemaAny>(static_cast<xsd::SchemaAny*>(som.Content("Open")->particles()->item(0).get()));
    // The namespaces are joined with single blanks in the order they were declared, and ##local
    // stays as written.
    EXPECT_EQ(XsdMisc::JoinStringCollection(any->namespaces()), "urn:a urn:b ##local");
    const auto res = Ptr<xsd::SchemaAny>(static_cast<xsd::SchemaAny*>(som.Content("Res")->particles()->item(0).get()));
    EXPECT_EQ(XsdMisc::JoinStringCollection(res->namespaces()), "urn:a");
    // P has two patterns and the first declared one wins; a type without patterns gives an empty
    // string instead of an error.
    EXPECT_EQ(XsdMisc::FirstString(som.Type("P")->patterns()), "a+");
    EXPECT_EQ(XsdMisc::FirstString(som.Type("Open")->patterns()), "");

    // The same component asked twice is the same object while held.
    const std::vector<Ptr<xsd::SchemaItem>> held{open};
    EXPECT_TRUE(XsdMisc::ContainsObject(held, som.Type<xsd::SchemaItem>("Open").get()));
    EXPECT_FALSE(XsdMisc::ContainsObject(held, som.Type<xsd::SchemaItem>("Ext").get()));
}

}  // namespace
}  // namespace bv::parser
