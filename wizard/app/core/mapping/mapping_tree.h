// The tree of the mapping editor: the schema, its namespaces, its global enumerations with
// their values, and its classes with their attributes and local enumerations.
#pragma once

#include "platform/ui/tree_view.h"
#include "schema/model/interfaces.h"

namespace bv::wizard::mapping {

// Clears `tree` and fills it from `schema`; the root is the single top-level node. Each
// node's tag is its model object and its image (selected too) its kind.
void BuildMappingTree(ui::TreeView& tree, const com::Ptr<schema::ISchema>& schema);

}  // namespace bv::wizard::mapping
