// Small schema models for the mapping editor's tests, made with the model classes.
#pragma once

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

namespace bv::wizard::mapping::testing {

using namespace bv::schema;

// The mapped names are the prefix joined to the name with its case unchanged: "id" gives "Getid",
// "Setid" and "m_id". The tests compare against these exact spellings.
inline Ptr<CAttributePrimitive> Primitive(const char* name, DataTypeEnum type, CardinalityEnum card) {
    Ptr<CAttributePrimitive> a(new CAttributePrimitive());
    a->SetName(name);
    a->SetDataType(type);
    a->SetCardinality(card);
    a->SetMappedGetterName(std::string("Get") + name);
    a->SetMappedSetterName(std::string("Set") + name);
    a->SetMappedMemberName(std::string("m_") + name);
    return a;
}

// Two namespaces; global enumeration Colour (red, green); class Order with attributes id
// (optional i4), price (decimal), colour (enumeration), lines (collection of Line), any,
// and a local enumeration Status (open); class Line with attribute qty.
struct SampleModel {
    // Created by its member initializer, so it already exists when the constructor body starts to
    // fill it.
    Ptr<CSchema> schema{new CSchema()};
    // The tests use these pointers to reach the model's objects directly. They refer to the same
    // objects as the schema's collections, so a change made through one is seen through the other.
    Ptr<IDefClass> order, line;
    Ptr<IDefEnum> colour, status;
    Ptr<CAttributePrimitive> id, price, qty;
    Ptr<CAttributeEnum> colourAttr;
    Ptr<CAttributeClass> lines;
    Ptr<CAttributeAny> any;

    explicit SampleModel(LanguageType language = LanguageType_CPP) {
        // The target language decides which boxes the attribute editor shows, so it is the one
        // thing a test can choose.
        schema->SetTargetLanguage(language);
        schema->SetNamespacePrefix("pfx");
        Ptr<INamespace> ns = schema->Namespaces()->Add();
        ns->SetSchemaNamespace("urn:shop");
        ns->SetSchemaAlias("s");
        ns->SetClassNamespace("Shop");
        // The second namespace gets nothing but its schema name. Its class namespace stays empty,
        // which the namespace editor's test relies on.
        schema->Namespaces()->Add()->SetSchemaNamespace("urn:other");

        // Add creates the object inside the collection and returns it, so setting its values
        // afterwards is enough and nothing has to be put back.
        colour = schema->GlobalEnumerations()->Add();
        colour->SetName("Colour");
        colour->SetMappedEnumName("EColour");
        colour->Values()->Add()->SetValue("red");
        colour->Values()->Add()->SetValue("green");
        // Items count from 1 in the order they were added: 1 is "red" and 2 is "green".
        colour->Values()->Item(1)->SetMappedValue("Colour_red");
        colour->Values()->Item(2)->SetMappedValue("Colour_green");

        // The order of creation fixes the keys in the tree: Order becomes C0 and Line C1. Line
        // also has to exist before the attribute "line" below can refer to it.
        order = schema->Classes()->Add();
        order->SetName("Order");
        order->SetLongName("urn:shop Order");
        order->SetMappedClassName("COrder");
        order->SetMappedClassColName("COrderCol");
        order->SetDescription("An order");
        line = schema->Classes()->Add();
        line->SetName("Line");
        line->SetMappedClassName("CLine");

        id = Primitive("id", DataType_i4, Cardinality_OPTIONAL);
        price = Primitive("price", DataType_decimal, Cardinality_MANDATORY);
        // Only price has a format, and its decimal type is one of those for which the Format box
        // is shown.
        price->SetFormatOverride("%.2f");
        colourAttr = Ptr<CAttributeEnum>(new CAttributeEnum());
        colourAttr->SetName("colour");
        // Refers to the global enumeration itself, so its values "red" and "green" are what the
        // editor lists for this attribute.
        colourAttr->SetEnumDefinition(colour);
        colourAttr->SetMappedGetterName("GetColour");
        lines = Ptr<CAttributeClass>(new CAttributeClass());
        // The attribute is called "line" although the member here is "lines"; the tree shows
        // "line".
        lines->SetName("line");
        lines->SetAttributeType(AttributeType_ELEMENT);
        lines->SetCardinality(Cardinality_COLLECTION);
        // Line has no attributes yet at this point. The attribute added to it at the end is still
        // seen here, because this is a reference to the same class object.
        lines->SetClassDefinition(line);
        lines->SetMappedGetterName("GetLines");
        any = Ptr<CAttributeAny>(new CAttributeAny());
        any->SetName("any");
        any->SetNamespaceRestriction("##other");
        // The pointers have different types, so each is converted to the common interface to fit
        // in one list. The order of the list gives the keys A0 to A4.
        for (Ptr<IAttribute> a : {Ptr<IAttribute>(id), Ptr<IAttribute>(price), Ptr<IAttribute>(colourAttr),
                                  Ptr<IAttribute>(lines), Ptr<IAttribute>(any)})
            order->Attributes()->Add(a);
        // Belongs to Order and not to the schema, so the tree shows it below the class, after the
        // attributes.
        status = order->LocalEnumerations()->Add();
        status->SetName("Status");
        status->SetMappedEnumName("EStatus");
        status->Values()->Add()->SetValue("open");
        status->Values()->Item(1)->SetMappedValue("Status_open");

        // Added to Line, the last class, so it comes last in the tree, with the key A5.
        qty = Primitive("qty", DataType_integer, Cardinality_MANDATORY);
        line->Attributes()->Add(qty);
    }
};

}  // namespace bv::wizard::mapping::testing
