#include "parser/dtd/dtd_model_builder.h"

#include <utility>

#include "parser/dtd/dtd_exception.h"
#include "platform/com/class_registry.h"
#include "platform/com/com_error.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class_col.h"
#include "schema/model/def_enum_col.h"
#include "schema/model/def_enum_value_col.h"
#include "schema/model/namespace_col.h"

namespace bv::dtd {

using com::Ptr;
using namespace bv::schema;

namespace {

// A new model object of the class `progId`; `failure` names what could not be made.
template <class I>
Ptr<I> Create(const char* progId, const char* failure) {
    Ptr<com::Dispatch> object;
    try {
        object = com::CreateObject(progId);
    } catch (const com::ComError&) {
        throw CDTDException(failure);
    }
    Ptr<I> typed = com::ptr_cast<I>(object);
    if (!typed) throw CDTDException(failure);
    return typed;
}

}  // namespace

CardinalityEnum CardinalityOf(Occurrence occurrence) {
    switch (occurrence) {
        case Occurrence::One: return Cardinality_MANDATORY;
        case Occurrence::Optional: return Cardinality_OPTIONAL;
        case Occurrence::ZeroOrMore:
        case Occurrence::OneOrMore: return Cardinality_COLLECTION;
    }
    throw CDTDException("Unknown Cardinality");
}

std::string MinOccursOf(Occurrence occurrence) {
    switch (occurrence) {
        case Occurrence::One:
        case Occurrence::OneOrMore: return "1";
        case Occurrence::Optional:
        case Occurrence::ZeroOrMore: return "0";
    }
    throw CDTDException("Unknown Cardinality");
}

std::string MaxOccursOf(Occurrence occurrence) {
    switch (occurrence) {
        case Occurrence::One:
        case Occurrence::Optional: return "1";
        case Occurrence::ZeroOrMore:
        case Occurrence::OneOrMore: return "-1";
    }
    throw CDTDException("Unknown Cardinality");
}

DtdModelBuilder::DtdModelBuilder(Ptr<ISchema> schema, std::string projectName)
    : m_schema(std::move(schema)), m_projectName(std::move(projectName)) {}

void DtdModelBuilder::MakeDefaultNamespace() {
    const auto namespaces = m_schema->Namespaces();
    m_namespace = namespaces->Add();
    namespaces->SetDefault(m_namespace);
    m_namespace->SetClassNamespace(m_projectName);
}

void DtdModelBuilder::CreateClass(const CElement& element) {
    Ptr<IDefClass> cls = m_schema->Classes()->Add();
    cls->SetName(element.name);
    cls->SetElementName(element.name);
    cls->SetNamespace(m_namespace);
    m_elementClasses.emplace(element.name, cls);
}

Ptr<IDefClass> DtdModelBuilder::FindClass(const std::string& name) const {
    const auto it = m_elementClasses.find(name);
    if (it == m_elementClasses.end()) throw CDTDException("Failed to find class: " + name);
    return it->second;
}

void DtdModelBuilder::FillClass(const CElement& element) {
    const Ptr<IDefClass> cls = FindClass(element.name);
    AddAttributes(element, cls);
    cls->SetIsElement(VARIANT_TRUE);
    if (element.content) AddContent(*element.content, cls);
}

void DtdModelBuilder::AddAttributes(const CElement& element, const Ptr<IDefClass>& cls) {
    for (const auto& [name, definition] : element.attributes) {
        Ptr<IAttribute> attribute;
        if (definition->kind == AttributeKind::Enumerated) {
            auto e = Create<IAttributeEnum>("BVSchemaLib5.AttributeEnum", "Failed to create IAttributeEnum");
            e->SetAttributeType(AttributeType_ATTRIBUTE);
            e->SetEnumDefinition(FindOrCreateEnum(*definition));
            attribute = e;
        } else {
            auto p = Create<IAttributePrimitive>("BVSchemaLib5.AttributePrimitive",
                                                 "Failed to create IAttributePrimitive");
            p->SetDataType(DataType_string);
            p->SetFormatOverride(std::string());
            // A model boolean: true is -1, so a template's "= True" holds.
            p->SetReadOnly(definition->defaultKind == DefaultKind::Fixed ? VARIANT_TRUE : VARIANT_FALSE);
            p->SetWhitespace(Whitespace_preserve);
            attribute = p;
        }
        const bool required = definition->defaultKind == DefaultKind::Required;
        cls->Attributes()->Add(attribute);
        attribute->SetAttributeType(AttributeType_ATTRIBUTE);
        attribute->SetCardinality(required ? Cardinality_MANDATORY : Cardinality_OPTIONAL);
        attribute->SetDefaultValue(definition->defaultValue);
        attribute->SetDescription(std::string());
        attribute->SetMinOccurs(std::string(required ? "1" : "0"));
        attribute->SetMaxOccurs(std::string("1"));
        attribute->SetName(definition->name);
        attribute->SetNamespace(m_namespace);
        attribute->SetRemarks(std::string());
    }
}

Ptr<IDefEnum> DtdModelBuilder::FindOrCreateEnum(const CAttribute& attribute) {
    const std::vector<std::string>& values = attribute.values.values;
    // The first enumeration holding every value: only those holding the first value can.
    if (values.empty()) {
        if (!m_enums.empty()) return m_enums.front().definition;
    } else if (const auto it = m_enumsByValue.find(values.front()); it != m_enumsByValue.end()) {
        for (std::size_t index : it->second) {
            const EnumEntry& entry = m_enums[index];
            bool all = true;
            for (const auto& v : values)
                if (!entry.values.count(v)) {
                    all = false;
                    break;
                }
            if (all) return entry.definition;
        }
    }
    const std::string name = UniqueEnumName(attribute.name);
    Ptr<IDefEnum> e = m_schema->GlobalEnumerations()->Add();
    e->SetNamespace(m_namespace);
    e->SetName(name);
    const auto target = e->Values();
    EnumEntry entry{e, {}};
    for (const auto& v : values) {
        target->Add()->SetValue(v);
        if (entry.values.insert(v).second) m_enumsByValue[v].push_back(m_enums.size());
    }
    m_enums.push_back(std::move(entry));
    m_enumNames.insert(name);
    return e;
}

std::string DtdModelBuilder::UniqueEnumName(const std::string& name) const {
    if (!m_enumNames.count(name)) return name;
    for (int& n = m_nextSuffix[name];; ++n) {
        std::string candidate = name;
        if (n < 26 * 26) {
            candidate += static_cast<char>('A' + n / 26);
            candidate += static_cast<char>('A' + n % 26);
        } else {
            candidate += std::to_string(n);
        }
        if (!m_enumNames.count(candidate)) return candidate;
    }
}

void DtdModelBuilder::AddContent(const CItem& content, const Ptr<IDefClass>& cls) {
    // Groups nest as deep as the grammar allows: walked with a stack of open groups, each
    // finished once its last member is in, as a recursive walk would.
    struct Open {
        const CContainer* group;
        Ptr<IDefClass> cls;
        std::size_t next;
    };
    std::vector<Open> open;
    Ptr<IDefClass> groupClass;
    if (const CContainer* g = AddItem(content, cls, groupClass)) open.push_back({g, groupClass, 0});
    while (!open.empty()) {
        Open& top = open.back();
        if (top.next < top.group->members.size()) {
            const CItem& member = *top.group->members[top.next++];
            const Ptr<IDefClass> owner = top.cls;
            if (const CContainer* g = AddItem(member, owner, groupClass)) open.push_back({g, groupClass, 0});
            continue;
        }
        FinishGroup(top.group->Kind(), top.cls);
        open.pop_back();
    }
}

const CContainer* DtdModelBuilder::AddItem(const CItem& item, const Ptr<IDefClass>& cls, Ptr<IDefClass>& groupClass) {
    switch (item.Kind()) {
        case ItemKind::Choice:
        case ItemKind::Sequence:
        case ItemKind::Mixed: {
            const auto* group = dynamic_cast<const CContainer*>(&item);
            if (!group) throw CDTDException("Unknown Item Content");
            groupClass = MakeGroupClass(cls);
            AddReference(cls, item.occurrence, groupClass, groupClass->Name());
            return group;
        }
        case ItemKind::ElementName: AddElementReference(item, cls); return nullptr;
        case ItemKind::PCData:
        case ItemKind::Empty: return nullptr;
        case ItemKind::Any:
            cls->SetAllowAnyAttribute(VARIANT_TRUE);
            cls->SetAllowText(VARIANT_TRUE);
            return nullptr;
    }
    throw CDTDException("Unknown Item Content");
}

Ptr<IDefClass> DtdModelBuilder::MakeGroupClass(const Ptr<IDefClass>& owner) {
    Ptr<IDefClass> g = m_schema->Classes()->Add();
    const std::string name = owner->Name().str() + "_Group";
    g->SetName(name);
    g->SetElementName(name);
    g->SetNamespace(m_namespace);
    g->SetAllowAnyAttribute(VARIANT_FALSE);
    g->SetAllowText(VARIANT_FALSE);
    g->SetIsAbstract(VARIANT_FALSE);
    g->SetIsBaseAggregate(VARIANT_FALSE);
    g->SetIsComplexType(VARIANT_FALSE);
    g->SetIsElement(VARIANT_FALSE);
    g->SetAnyAttributeNamespace(std::string());
    g->SetDescription(std::string());
    g->SetRemarks(std::string());
    return g;
}

void DtdModelBuilder::AddElementReference(const CItem& item, const Ptr<IDefClass>& cls) {
    AddReference(cls, item.occurrence, FindClass(item.Name()), item.Name());
}

void DtdModelBuilder::AddReference(const Ptr<IDefClass>& cls, Occurrence occurrence, const Ptr<IDefClass>& target,
                                   const com::NullableString& name) {
    auto reference = Create<IAttributeClass>("BVSchemaLib5.AttributeClass", "Failed to create IAttribute");
    cls->Attributes()->Add(reference);
    reference->SetAttributeType(AttributeType_ELEMENT);
    reference->SetCardinality(CardinalityOf(occurrence));
    reference->SetClassDefinition(target);
    reference->SetDefaultValue(std::string());
    reference->SetDescription(std::string());
    reference->SetMaxOccurs(MaxOccursOf(occurrence));
    reference->SetMinOccurs(MinOccursOf(occurrence));
    reference->SetName(name);
    reference->SetNamespace(m_namespace);
    reference->SetProhibited(VARIANT_FALSE);
    reference->SetRemarks(std::string());
}

void DtdModelBuilder::FinishGroup(ItemKind kind, const Ptr<IDefClass>& group) {
    switch (kind) {
        case ItemKind::Sequence: group->SetType(Type_SEQUENCE); return;
        case ItemKind::Choice:
        case ItemKind::Mixed: {
            group->SetType(Type_CHOICE);
            // Any one member may be the one present: none is required.
            const auto attributes = group->Attributes();
            for (int32_t i = 1; i <= attributes->Count(); ++i) {
                const Ptr<IAttribute> a = attributes->Item(i);
                if (a->AttributeType() != AttributeType_ELEMENT) continue;
                a->SetMinOccurs(std::string("0"));
                if (a->Cardinality() == Cardinality_MANDATORY) a->SetCardinality(Cardinality_OPTIONAL);
            }
            if (kind == ItemKind::Mixed) group->SetAllowText(VARIANT_TRUE);
            return;
        }
        default: break;
    }
    throw CDTDException("Unknown Item Content");
}

}  // namespace bv::dtd
