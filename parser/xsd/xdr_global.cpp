/*
 * Builds the class model from the tree of an XDR schema file and then runs the model stages on it.
 * The read goes over the element types twice: one round makes empty classes and files them by name
 * in classes_, the next fills them with attributes and child elements and finds child targets
 * through that map. The tree is then taken apart, and the stages work on model_ alone in a fixed
 * order, with a log heading and a cancel poll before each.
 */
#include "parser/xsd/xdr_global.h"

#include <cctype>

#include "parser/naming/remap_names.h"
#include "parser/xdr/xdr_helpers.h"
#include "parser/xdr/xdr_schema.h"
#include "parser/xsd/element_filter.h"
#include "parser/xsd/model_stages.h"
#include "parser/xsd/schema_logging.h"
#include "parser/xsd/xsd_global.h"
#include "platform/com/com_error.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_enum.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"

namespace bv::parser {

using com::Ptr;
using namespace bv::schema;

namespace {

constexpr const char* kSource = "ParseXDR";

// 80 "*", the heading padded with blanks to column 79 and closed by "*", 80 "*".
void Heading(const std::string& text) {
    // The 33 characters of "*   Step 3 - Post processing Step" get 46 blanks, so the closing "*"
    // lands in column 80. A text longer than 79 is not cut; its "*" falls further right.
    std::string line = text;
    if (line.size() < 79) line.append(79 - line.size(), ' ');
    SchemaLogging::Log(std::string(80, '*'), 0);
    SchemaLogging::Log(line + "*", 0);
    SchemaLogging::Log(std::string(80, '*'), 0);
}

void Step(const std::string& heading) {
    Heading(heading);
    PollCancelled(kSource);
}

// The data type plays no part: an element type with typed text but no attributes is as simple as
// an empty one.
bool IsSimple(const xdr::XdrElementType& t) {
    return t.Elements()->Count() == 0 && t.Attributes()->Count() == 0;
}

Ptr<CAttributePrimitive> NewPrimitive(DataTypeEnum type) {
    auto p = com::MakePtr<CAttributePrimitive>();
    p->SetDataType(type);
    p->SetMaxLength(-1);
    p->SetMinLength(0);
    p->SetPattern(NullableString(""));
    p->SetReadOnly(VARIANT_FALSE);
    p->SetWhitespace(Whitespace_collapse);
    return p;
}

}  // namespace

DataTypeEnum XDRGlobal::MapXdrDataType(const std::string& name) {
    // A name can be in the table and still have no model type; it then fails like an unknown name.
    for (const xdr::XdrDataType& t : xdr::kXdrDataTypes)
        if (t.name == name && t.modelType) return *t.modelType;
    throw com::ComError(1, "XDR Parser 2", "The primative type " + name + " is not supported");
}

// A null result tells ProcessElementType that the target got no class and has to become a plain
// value.
Ptr<IDefClass> XDRGlobal::ClassOf(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? Ptr<IDefClass>() : it->second;
}

Ptr<ISchema> XDRGlobal::ParseXDR(const std::string& XdrFilename, const std::string& ProjectName,
                                 const std::string& BaseClassNamespace, LanguageType eConversionType,
                                 const std::string& MappingFilename, bool EnableLog,
                                 const Ptr<com::VbCollection>& oElementsToInclude, ColMappingType eCollectionMapping,
                                 bool AllowUserElements, bool IgnoreSimpleElements, const XdrReadOptions& options) {
    // As the XSD driver does: the caller's log switch and collection naming hold.
    SchemaLogging::SetEnableLog(EnableLog);

    // 1
    auto xdrSchema = com::MakePtr<xdr::XdrSchema>();
    xdrSchema->ParseSchema(XdrFilename, AllowUserElements);

    // 2
    model_ = com::MakePtr<CSchema>();
    model_->SetCollectionMapping(eCollectionMapping);
    // Entries of an earlier read must go: emplace below keeps an existing entry, so a repeated
    // name would otherwise lead to a class of the old model.
    classes_.clear();
    namespace_ = model_->Namespaces()->Add();
    model_->Namespaces()->SetDefault(namespace_);
    namespace_->SetSchemaNamespace(NullableString(""));
    namespace_->SetSchemaAlias(NullableString(""));
    namespace_->SetClassNamespace(NullableString(ProjectName));

    // 3-4: every class exists before any is filled, so references resolve in either order.
    const auto& types = xdrSchema->ElementTypes()->Items();
    // `types` belongs to the schema tree and may not be used after Dismantle below.
    for (const auto& t : types) {
        if (IgnoreSimpleElements && IsSimple(*t)) continue;
        const auto cls = model_->Classes()->Add();
        const NullableString name(t->ElementName());
        cls->SetName(name);
        cls->SetElementName(name);
        cls->SetLongName(name);
        cls->SetNamespace(namespace_);
        classes_.emplace(t->ElementName(), cls);
    }
    for (const auto& t : types) {
        // Must match the test of the first loop: a type skipped there has no class to pass to
        // ProcessElementType.
        if (IgnoreSimpleElements && IsSimple(*t)) continue;
        ProcessElementType(ClassOf(t->ElementName()), *t);
    }
    // The tree was given to no one: it goes now, by its counts.
    xdrSchema->Dismantle();
    xdrSchema.reset();
    if (options.stopAfterRead) return model_;

    // 5
    Step("*   Step 2 - Compacting classes, colapse unneeded groups");
    ElementFilter filter;
    if (!oElementsToInclude || oElementsToInclude->Count() == 0) {
        // With no list from the caller, all classes that are elements go into the filter. Group
        // classes have IsElement false and are not named here.
        for (const auto& cls : model_->Classes()->Items())
            if (cls->IsElement()) filter.Add(ElementKey(cls->Namespace()->SchemaNamespace().str(), cls->Name().str()));
    } else {
        for (int32_t i = 0; i < oElementsToInclude->Count(); ++i)
            filter.Add(com::CStr(oElementsToInclude->At(static_cast<std::size_t>(i))));
    }
    CompactClasses(model_, filter, 1);
    // 6
    Step("*   Step 3 - Post processing Step");
    PostProcess(model_);
    // 7
    Step("*   Step 4 - Re-Map names used to generated Code");
    switch (eConversionType) {
        case LanguageType_CPP:
        case LanguageType_CS:
        case LanguageType_JAVA:
        case LanguageType_VB6: ReMapNames(eConversionType, *model_, MappingFilename, BaseClassNamespace); break;
        default: break;  // no output language: nothing is named
    }
    // 8
    Step("*   Step 5 - Run Consistency Checks");
    RunConsistencyChecks(model_);
    // 9
    Step("*   Step 6 - Sorting Classes");
    SortClasses(model_->Classes());
    return model_;
}

// Fills one class: flags and group type first, then attributes, then child elements, so attribute
// members come before element members. `cls` must not be null. The classes it refers to may still
// be empty.
void XDRGlobal::ProcessElementType(const Ptr<IDefClass>& cls, const xdr::XdrElementType& type) {
    // 1: "##any" is the token the runtimes know for any namespace.
    if (type.Model() == "open") {
        cls->SetAllowAnyAttribute(VARIANT_TRUE);
        cls->SetAnyAttributeNamespace(NullableString("##any"));
    } else {
        cls->SetAllowAnyAttribute(VARIANT_FALSE);
    }
    // 2: a synthetic group type is content of the types that use it, not an element.
    const bool isGroup = type.ElementType() == "group";
    // A typed element's text is its value, also when it has attributes and so a class.
    const bool typedText = !type.ElementType().empty() && !isGroup;
    // The result is dropped; the call is there for its error. A typed element with attributes
    // becomes a class, so its data type is not mapped at the references to it, and an unsupported
    // name would pass unnoticed.
    if (typedText) MapXdrDataType(type.ElementType());
    cls->SetAllowText(type.Content() == "textOnly" || type.Content() == "mixed" || typedText ? VARIANT_TRUE
                                                                                              : VARIANT_FALSE);
    cls->SetIsAbstract(VARIANT_FALSE);
    cls->SetIsElement(isGroup ? VARIANT_FALSE : VARIANT_TRUE);
    cls->SetNamespace(namespace_);

    // 3: "one" is a choice of exactly one child: every child becomes optional there, as in
    // a DTD choice group. "many" repeats any child any number of times.
    std::string order = type.Order();
    // Order is compared without regard to case, so "ONE" is a choice too. The cast to unsigned
    // char is needed because tolower is undefined for negative char values.
    for (char& ch : order) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    bool groupOccurs = false, choice = false;
    int groupMin = 0, groupMax = 0;
    if (order == "one") {
        cls->SetType(Type_CHOICE);
        choice = true;
    } else if (order == "many") {
        cls->SetType(Type_ALL);
        groupOccurs = true;
        groupMin = 0;
        // -1 is the unbounded mark, the same that "*" is turned into for a single child below.
        groupMax = -1;
    } else {
        cls->SetType(Type_SEQUENCE);
    }

    // 4
    for (const auto& ref : type.Attributes()->Items()) {
        const auto& decl = ref->AttributeType();
        Ptr<IAttribute> member;
        // Enumeration values win over the data type, which is then not mapped at all, so its name
        // need not be one that MapXdrDataType knows.
        if (decl->EnumerationValues()->Count() > 0) {
            const auto e = cls->LocalEnumerations()->Add();
            e->SetName(NullableString(decl->AttributeName() + "Enum"));
            e->SetNamespace(namespace_);
            e->SetScope(cls);
            for (const std::string& v : decl->EnumerationValues()->Values())
                e->Values()->Add()->SetValue(NullableString(v));
            auto a = com::MakePtr<CAttributeEnum>();
            a->SetEnumDefinition(e);
            member = a;
        } else {
            member = NewPrimitive(MapXdrDataType(decl->AttributeType()));
        }
        const CardinalityEnum cardinality = GetXdrCardinality(*ref);
        member->SetAttributeType(AttributeType_ATTRIBUTE);
        member->SetCardinality(cardinality);
        member->SetDefaultValue(NullableString(GetXdrDefaultValue(*ref)));
        member->SetMaxOccurs(NullableString("1"));
        // Derived from the cardinality so that the two agree: required "yes" gives MANDATORY with
        // 1..1, anything else OPTIONAL with 0..1.
        member->SetMinOccurs(NullableString(cardinality == Cardinality_MANDATORY ? "1" : "0"));
        member->SetName(NullableString(decl->AttributeName()));
        member->SetNamespace(namespace_);
        cls->Attributes()->Add(member);
    }

    // 5
    for (const auto& ref : type.Elements()->Items()) {
        const auto& target = ref->ElementType();
        const std::string dataType = target->ElementType();
        const Ptr<IDefClass> targetClass = ClassOf(target->ElementName());
        Ptr<IAttribute> member;
        // A typed element with attributes stays a class, or its attributes would be lost.
        const bool classContent = dataType.empty() || dataType == "group" || target->Attributes()->Count() > 0;
        // A target of type "int" without attributes becomes a primitive even if it has a class;
        // "int" with an attribute becomes a class reference; no type and no class gives a string.
        if (classContent && targetClass) {
            auto a = com::MakePtr<CAttributeClass>();
            a->SetClassDefinition(targetClass);
            member = a;
        } else {
            // A typed element, or one that got no class (IgnoreSimpleElements): a value of
            // its data type, string when it names none.
            member = NewPrimitive(dataType.empty() || dataType == "group" ? DataType_string : MapXdrDataType(dataType));
        }
        member->SetDefaultValue(NullableString(""));
        member->SetAttributeType(AttributeType_ELEMENT);
        member->SetName(NullableString(target->ElementName()));
        member->SetNamespace(namespace_);
        const std::string maxText = ref->MaxOccurs();
        std::string minText = ref->MinOccurs();
        if (groupOccurs) {
            // Under "many" the child's own bounds are ignored. A child declared 1..1 gets 0 and
            // -1, matches neither of the first two cases and becomes a collection.
            member->SetCardinality(groupMin == 0 && groupMax == 1   ? Cardinality_OPTIONAL
                                   : groupMin == 1 && groupMax == 1 ? Cardinality_MANDATORY
                                                                    : Cardinality_COLLECTION);
            member->SetMaxOccurs(NullableString(std::to_string(groupMax)));
            member->SetMinOccurs(NullableString(std::to_string(groupMin)));
        } else {
            // Must come before the cardinality is chosen. A child of 1..1 in a choice then becomes
            // 0..1 and OPTIONAL; 1..* stays a collection, with bounds 0 and -1.
            if (choice) minText = "0";
            member->SetCardinality(maxText == "1" && minText == "0"   ? Cardinality_OPTIONAL
                                   : maxText == "1" && minText == "1" ? Cardinality_MANDATORY
                                                                      : Cardinality_COLLECTION);
            member->SetMaxOccurs(NullableString(maxText == "*" ? "-1" : maxText));
            member->SetMinOccurs(NullableString(minText));
        }
        cls->Attributes()->Add(member);
    }
}

std::string XDRGlobal::GetXdrDefaultValue(const xdr::XdrAttribute& ref) { return ref.DefaultValue(); }

// The match is exact, so an empty value, "no" or "Yes" gives OPTIONAL.
CardinalityEnum XDRGlobal::GetXdrCardinality(const xdr::XdrAttribute& ref) {
    return ref.Required() == "yes" ? Cardinality_MANDATORY : Cardinality_OPTIONAL;
}

}  // namespace bv::parser
