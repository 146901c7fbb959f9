// The stages every reader runs over the model it has built: compaction (groups folded into
// their users, text-only element classes as strings, "Data" holders dissolved, classes no
// kept element reaches removed), post-processing (wildcard elements optional), the class
// sort by name, and the consistency checks on the named model.
#pragma once

#include <cstdint>
#include <vector>

#include "parser/xsd/element_filter.h"
#include "platform/com/ptr.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

// Schema_Compact. The filter holds element keys; an empty one keeps every element.
void CompactClasses(const com::Ptr<schema::ISchema>& model, const ElementFilter& filter, int32_t level);

// Schema_PostProcess.
void PostProcess(const com::Ptr<schema::ISchema>& model);

// Schema_ClassSort: the classes in ascending (ordinal) order of Name.
void SortClasses(const com::Ptr<schema::IDefClassCol>& classes);
// The sort itself over a list, in place; equal names keep the order the partition gives.
void QuickSortByName(std::vector<com::Ptr<schema::IDefClass>>& items);

// Schema_ConstistencyChecks.
void RunConsistencyChecks(const com::Ptr<schema::ISchema>& model);

namespace CollectionHelpers {
// Removes this very object from the attributes; false when it is not there.
bool RemoveObject(const com::Ptr<schema::IAttributeCol>& attributes, const schema::IAttribute* object);
bool RemoveObject(const com::Ptr<schema::IDefClassCol>& classes, const schema::IDefClass* object);
}  // namespace CollectionHelpers

}  // namespace bv::parser
