// DtdModelBuilder: turns the declaration tables of a DTD into a schema model: one class per
// element, one member per attribute definition, a global enumeration per distinct list of
// values (reused by every later list it covers), and a group class per parenthesised group.
// Every object comes from the schema model library (by ProgID); the builder keeps only
// lookups over what it made, since nothing else adds to the model while it builds.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parser/dtd/dtd_model.h"
#include "platform/com/ptr.h"
#include "schema/model/interfaces.h"

namespace bv::dtd {

// The occurrence table of a reference member; other values throw "Unknown Cardinality".
schema::CardinalityEnum CardinalityOf(Occurrence occurrence);
std::string MinOccursOf(Occurrence occurrence);
std::string MaxOccursOf(Occurrence occurrence);

class DtdModelBuilder {
public:
    DtdModelBuilder(com::Ptr<schema::ISchema> schema, std::string projectName);

    // The default namespace, with the project name as its class namespace.
    void MakeDefaultNamespace();
    // First pass: the element's class (name, element name, namespace).
    void CreateClass(const CElement& element);
    // Second pass: its attributes, then its content. Throws CDTDException.
    void FillClass(const CElement& element);

    // Unique against the names of the global enumerations: the name, then the name with
    // AA, AB, ... ZZ, then with 676, 677, ...
    std::string UniqueEnumName(const std::string& name) const;

private:
    struct EnumEntry {
        com::Ptr<schema::IDefEnum> definition;
        std::unordered_set<std::string> values;
    };

    com::Ptr<schema::IDefClass> FindClass(const std::string& name) const;
    void AddAttributes(const CElement& element, const com::Ptr<schema::IDefClass>& cls);
    com::Ptr<schema::IDefEnum> FindOrCreateEnum(const CAttribute& attribute);
    void AddContent(const CItem& content, const com::Ptr<schema::IDefClass>& cls);
    // One item into `cls`; a group is made and returned (its members still to add).
    const CContainer* AddItem(const CItem& item, const com::Ptr<schema::IDefClass>& cls,
                              com::Ptr<schema::IDefClass>& groupClass);
    com::Ptr<schema::IDefClass> MakeGroupClass(const com::Ptr<schema::IDefClass>& owner);
    void AddElementReference(const CItem& item, const com::Ptr<schema::IDefClass>& cls);
    void AddReference(const com::Ptr<schema::IDefClass>& cls, Occurrence occurrence,
                      const com::Ptr<schema::IDefClass>& target, const com::NullableString& name);
    static void FinishGroup(ItemKind kind, const com::Ptr<schema::IDefClass>& group);

    com::Ptr<schema::ISchema> m_schema;
    std::string m_projectName;
    com::Ptr<schema::INamespace> m_namespace;
    // Element classes by name (they all exist before any group class, so a lookup by name
    // among the model's classes would find these first).
    std::unordered_map<std::string, com::Ptr<schema::IDefClass>> m_elementClasses;
    // The global enumerations in model order, the positions of the ones holding each value,
    // and their names.
    std::vector<EnumEntry> m_enums;
    std::unordered_map<std::string, std::vector<std::size_t>> m_enumsByValue;
    std::unordered_set<std::string> m_enumNames;
    // For each name: the first suffix number not yet known to be taken (names are never
    // given back, so the search for the next free one starts there).
    mutable std::unordered_map<std::string, int> m_nextSuffix;
};

}  // namespace bv::dtd
