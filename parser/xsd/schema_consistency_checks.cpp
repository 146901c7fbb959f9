/*
 * Walks the classes of a schema model and their attributes, logs what is missing and fills two
 * gaps in place. Two tables of getter pointers tell RunConsistencyChecks which mapped names of a
 * class and of an attribute must not be empty. Findings go to SchemaLogging as warnings and do not
 * stop the walk. The model itself is changed only by the switch from choice to sequence and by the
 * whitespace default.
 */
#include "parser/xsd/model_stages.h"
#include "parser/xsd/schema_helpers.h"
#include "parser/xsd/schema_logging.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum.h"

namespace bv::parser {

namespace {
using schema::IAttribute;
using schema::IDefClass;

const char kTail[] = ". The Error occurred during consistency checks.";

struct ClassMember {
    const char* name;
    com::NullableString (IDefClass::*get)() const;
};
// A row added here adds a check: the loop calls the getter through the pointer and prints the name
// column when the result is empty, so both columns must name the same member.
const ClassMember kClassMembers[] = {
    {"MappedClassColDir", &IDefClass::MappedClassColDir},
    {"MappedClassColFileName", &IDefClass::MappedClassColFileName},
    {"MappedClassColFullName", &IDefClass::MappedClassColFullName},
    {"MappedClassColName", &IDefClass::MappedClassColName},
    {"MappedClassDir", &IDefClass::MappedClassDir},
    {"MappedClassFileName", &IDefClass::MappedClassFileName},
    {"MappedClassFullName", &IDefClass::MappedClassFullName},
    {"MappedClassName", &IDefClass::MappedClassName},
};

struct AttributeMember {
    const char* name;
    com::NullableString (IAttribute::*get)() const;
};
const AttributeMember kAttributeMembers[] = {
    {"MappedDisplayName", &IAttribute::MappedDisplayName},
    {"MappedGetterName", &IAttribute::MappedGetterName},
    {"MappedIsValidMember", &IAttribute::MappedIsValidMember},
    {"MappedIsValidName", &IAttribute::MappedIsValidName},
    {"MappedMemberName", &IAttribute::MappedMemberName},
    {"MappedSetterName", &IAttribute::MappedSetterName},
    {"MappedSetValidName", &IAttribute::MappedSetValidName},
};
}  // namespace

void RunConsistencyChecks(const com::Ptr<schema::ISchema>& model) {
    const auto classes = model->Classes();
    // The total is given in classes, so the position must advance once per class, at the end of
    // the outer loop, and not per attribute.
    SchemaLogging::StartPercentageStage("Running Consistency Checks", classes->Count());
    for (const com::Ptr<IDefClass> c : classes->Items()) {
        const std::string name = c->Name().str();
        // Only elements are counted, so a choice whose members are all of other attribute types
        // also becomes a sequence. This switch leaves no log entry.
        if (c->Type() == schema::Type_CHOICE && Schema_Helpers::CountChildElements(c) == 0)
            c->SetType(schema::Type_SEQUENCE);
        const auto ns = c->Namespace();
        if (!ns) SchemaLogging::LogWarning("Error : The class [" + name + "], has no namespace" + kTail);
        for (const auto& m : kClassMembers)
            if (((*c).*m.get)().empty())
                SchemaLogging::LogWarning("Error : The Class [" + name + "], Has no " + m.name + kTail);
        // A class without namespace is named with an empty namespace part.
        const std::string x = (ns ? ns->SchemaNamespace().str() : std::string()) + ":" + name;
        for (const auto& a : c->Attributes()->Items()) {
            // Example: attribute Qty of class Order in namespace urn:a gives "[Qty] in class
            // [urn:a:Order]"; without a namespace the class part is "[:Order]".
            const std::string where = "[" + a->Name().str() + "] in class [" + x + "]";
            if (!a->Namespace()) SchemaLogging::LogWarning("Error : The Attribute " + where + ", has no namespace" + kTail);
            auto* prim = a->ClassType() == schema::ClassType_PRIMITIVE
                             ? dynamic_cast<schema::IAttributePrimitive*>(a.get())
                             : nullptr;
            // A string attribute without a setting gets preserve, a decimal one collapse. The
            // value is written back, so code that reads the model afterwards finds a setting.
            if (prim && prim->Whitespace() == schema::Whitespace_none) {
                const bool isString = prim->DataType() == schema::DataType_string;
                SchemaLogging::LogWarning("Error : The Primitive Attribute " + where +
                                          ", has no whitespace setting, it has been defaulted to " +
                                          (isString ? "preserve" : "collapse") + kTail);
                prim->SetWhitespace(isString ? schema::Whitespace_preserve : schema::Whitespace_collapse);
            } else if (a->ClassType() == schema::ClassType_CLASS) {
                // The cast or the definition may come back null; the check is then skipped. One
                // derived class is enough for the warning.
                auto* ac = dynamic_cast<schema::IAttributeClass*>(a.get());
                const auto def = ac ? ac->ClassDefinition() : nullptr;
                if (def && def->DerivedClasses()->Count() > 0)
                    SchemaLogging::LogWarning(
                        "Warning : The Concrete class is actually abstract - may not be able to correctly populate "
                        "it " +
                        where + kTail);
            }
            for (const auto& m : kAttributeMembers)
                if (((*a).*m.get)().empty())
                    SchemaLogging::LogWarning("Error : The Attribute " + where + ", Has no " + m.name + kTail);
        }
        SchemaLogging::SetPercentagePosition(SchemaLogging::GetPercentagePosition() + 1);
    }
}

}  // namespace bv::parser
