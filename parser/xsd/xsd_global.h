// XSDGlobal: the XSD reader, one object per read. ParseXSD loads the schema into the
// schema cache and walks its schema object model in three passes that create and fill the
// model's classes, then hands the model to the naming stage and the checks. Stages this
// build lacks are skipped behind the switches of xsd_stages.h.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "parser/xsd/element_filter.h"
#include "parser/xsd/schema_item_wrapper.h"
#include "parser/xsd/xsd_stages.h"
#include "platform/com/ptr.h"
#include "platform/com/vb_collection.h"
#include "platform/xsd/schema_cache.h"
#include "platform/xsd/schema_items.h"
#include "schema/model/enums.h"
#include "schema/model/interfaces.h"
#include "schema/model/schema.h"

namespace bv::parser {

struct XsdReadOptions {
    // The stage after which the read ends and the model is returned; a model returned
    // before compaction already holds every class made so far in its Classes.
    XsdStop stopAfter = XsdStop::Checks;
};

class XSDGlobal {
public:
    // A reader with an empty model, so that its procedures can also be used on their own.
    XSDGlobal();

    com::Ptr<schema::ISchema> ParseXSD(const std::string& XsdFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping, const XsdReadOptions& options = {});

    // Pass 1 (namespaces, root elements, root complex types, global enumerations).
    void FindNamespaces(const com::Ptr<xsd::SchemaItem>& item, const std::string& ProjectName);
    void AddNamespace(const std::string& uri);
    std::string MakeUniqueNamespaceAlias() const;
    bool NamespaceAliasExists(const std::string& alias) const;
    void FindRootElements(const com::Ptr<xsd::Schema>& schema, int32_t level);
    void FindRootComplexTypes(const com::Ptr<xsd::Schema>& schema, int32_t level);
    void FindGlobalEnumerations(const com::Ptr<xsd::Schema>& schema, int32_t level);
    // Null when the enumeration existed already.
    com::Ptr<schema::IDefEnum> CreateEnumeration(const com::Ptr<schema::IDefEnumCol>& enumerations,
                                                 const com::Ptr<xsd::SchemaType>& type,
                                                 const com::Ptr<schema::IDefClass>& scope,
                                                 const std::string& fallbackName, const std::string& fallbackNamespace,
                                                 int32_t level);
    bool GlobalEnumerationExists(const std::string& name, const std::string& uri) const;
    com::Ptr<schema::IDefEnum> FindGlobalEnumeration(const std::string& name, const std::string& uri) const;

    // Pass 1, base classes and substitution groups (the next stage of the reader).
    void FindBaseClasses(const com::Ptr<xsd::Schema>& schema, int32_t level);
    void FindSubstitutionGroups(const com::Ptr<xsd::Schema>& schema, int32_t level);
    // Pass 2: fill every class from its schema item; classes made meanwhile are filled by
    // a later walk. True when the first walk found nothing to fill.
    bool ProcessClasses(int32_t level);
    // Refuses a model in which a class reaches itself through its base classes.
    void CheckBaseClassLinks();
    // Pass 3: the attribute uses a restriction restates (use, default, fixed, prohibited,
    // a narrower simple type) replace what its classes inherited from the base.
    void ApplyRestrictedAttributeUses();
    void ProcessClass(const com::Ptr<XSDSchemaItemWrapper>& wrapper, int32_t level);
    void ProcessSchemaItem(const com::Ptr<XSDSchemaItemWrapper>& wrapper, const com::Ptr<xsd::SchemaItem>& item,
                           int32_t level);
    void ProcessModelGroup(const com::Ptr<XSDSchemaItemWrapper>& wrapper, const com::Ptr<xsd::SchemaModelGroup>& group,
                           int32_t level);
    void ProcessAnyTypeClass(const com::Ptr<XSDSchemaItemWrapper>& wrapper, const com::Ptr<xsd::SchemaType>& type,
                             int32_t level);
    void ProcessDataTypeClass(const com::Ptr<XSDSchemaItemWrapper>& wrapper, const com::Ptr<xsd::SchemaType>& type);
    void ProcessElementClass(const com::Ptr<XSDSchemaItemWrapper>& wrapper, const com::Ptr<xsd::SchemaElement>& element,
                             int32_t level);
    void ProcessComplexType(const com::Ptr<XSDSchemaItemWrapper>& wrapper, com::Ptr<xsd::SchemaComplexType> type,
                            int32_t level);
    // One particle of the owner's content becomes one member; nGroupCount counts the model
    // groups met so far in this owner.
    void ProcessElement(const com::Ptr<XSDSchemaItemWrapper>& wrapper, com::Ptr<xsd::SchemaItem>& particle,
                        int32_t& nGroupCount, bool bTypeHolder, int32_t level);

    // Pass 3: short names where they are free; attributes restricted away marked prohibited.
    void RationalizeNames(int32_t level);
    void InheritProhibitedAttribute(const com::Ptr<schema::IDefClass>& cls, const com::Ptr<schema::IAttribute>& attr);

    // Lookups shared by the passes.
    com::Ptr<schema::INamespace> GetNamespace(const std::string& uri) const;  // null when unknown
    com::Ptr<schema::IDefEnum> FindEnumerationInClass(const std::string& name, const std::string& uri,
                                                      const com::Ptr<schema::IDefClass>& cls) const;
    com::Ptr<schema::IDefClass> FindLocalClass(const std::string& name, const com::Ptr<schema::IDefClass>& cls) const;
    std::string MakeUniqueAttributeName(const com::Ptr<schema::IAttributeCol>& attributes, const std::string& base,
                                        const std::string& suffix) const;
    std::string MakeUniqueClassName(const XSDSchemaItemWrapperCol& collection, const std::string& base,
                                    const std::string& suffix, const std::string& uri) const;
    bool IsAbstractBaseElement(const com::Ptr<xsd::SchemaElement>& element) const;

    // The reader's state, for the passes and for tests.
    const com::Ptr<schema::CSchema>& Model() const { return model_; }
    XSDSchemaItemWrapperCol& AllClasses();
    XSDSchemaItemWrapperCol& SubstitutionHeads() { return *substitutionHeads_; }
    XSDSchemaItemWrapperCol& BaseClasses() { return *baseClasses_; }
    // Keys written while restricted types are filled (namespace URI ":" class name member name).
    std::unordered_set<std::string>& ProhibitedAttributes() { return prohibitedAttributes_; }
    std::unordered_set<std::string>& RemovedElements() { return removedElements_; }
    schema::LanguageType TargetLanguage() const { return targetLanguage_; }

private:
    void AddSubstitutionGroupClass(const com::Ptr<xsd::SchemaItem>& item,
                                   std::unordered_set<const xsd::som::Component*>& visited, int32_t level);
    void MakeSubstitutionGroupClass(const com::Ptr<xsd::SchemaElement>& head, int32_t level);
    void ProcessComplexTypeAttribute(const com::Ptr<XSDSchemaItemWrapper>& wrapper,
                                     const com::Ptr<xsd::SchemaComplexType>& type,
                                     const com::Ptr<xsd::SchemaAttribute>& attribute, int32_t level);
    void ProcessContentModel(const com::Ptr<XSDSchemaItemWrapper>& wrapper, const com::Ptr<xsd::SchemaComplexType>& type,
                             int32_t level);
    // Inside a choice every mandatory element member becomes optional.
    static void MakeElementsOptional(const com::Ptr<schema::IDefClass>& cls);
    // A new schema cache for the file, from `document`, the file as PopulateTargetNamespace
    // read it; a refusal is logged as the fall back to the older reader and thrown.
    void LoadSchema(const std::string& XsdFilename, com::Ptr<xml::Document> document);
    // Runs `step` over the schema of every namespace the cache holds, in the cache's order.
    template <class F>
    void ForEachSchema(F&& step);
    void BuildFilter(const com::Ptr<com::VbCollection>& oElementsToInclude);
    void FillModelClasses();
    // Hooks of the stages that live outside the reader (see xsd_stages.h).
    void RunCompaction();
    void RunPostProcess();
    void RunSort();
    void RunNaming(const std::string& MappingFilename, const std::string& BaseClassNamespace);
    void RunChecks();

    com::Ptr<xsd::XMLSchemaCache> cache_;
    com::Ptr<schema::CSchema> model_;
    com::Ptr<XSDSchemaItemWrapperCol> allClasses_;
    com::Ptr<XSDSchemaItemWrapperCol> substitutionHeads_;
    com::Ptr<XSDSchemaItemWrapperCol> baseClasses_;
    schema::LanguageType targetLanguage_ = schema::LanguageType_None;
    ElementFilter filter_;
    std::unordered_set<std::string> prohibitedAttributes_;
    std::unordered_set<std::string> removedElements_;
    // The global enumerations by namespace URI and name: the model's own lookup walks its
    // list, and only this reader adds to it while it reads.
    std::unordered_map<std::string, com::Ptr<schema::IDefEnum>> globalEnums_;
    bool modelClassesFilled_ = false;
    // The wrappers being filled right now (against a class reached again through itself).
    std::unordered_set<const XSDSchemaItemWrapper*> inProgress_;
    // Each model group to the last class made for it in pass 2, so that finding the class
    // of a group costs the same however many classes there are.
    std::unordered_map<const xsd::som::Component*, com::Ptr<XSDSchemaItemWrapper>> groupClasses_;
    // Each anonymous complex type to the local class made for it: the type is met again
    // under an owner whose name grows at each level when a group reaches itself through
    // it, so its class is found by the type, never by a name.
    std::unordered_map<const xsd::som::Component*, com::Ptr<XSDSchemaItemWrapper>> localTypeClasses_;
    // Each class filled from a complex type, with that type, in the order pass 2 filled
    // them: pass 3 gives each class the attribute uses that the restrictions among the
    // type and its bases restate.
    std::vector<std::pair<com::Ptr<schema::IDefClass>, com::Ptr<xsd::SchemaComplexType>>> filledFromType_;
};

// Poll for cancellation: error 21002 "Build Cancelled" with `source` when the caller asks.
void PollCancelled(const char* source);

}  // namespace bv::parser
