// Registers the classes of BVSchemaLib5 with the class registry under their versioned
// ProgIDs ("BVSchemaLib5.Schema.1"; "BVSchemaLib5.Schema" answers too). Runs by itself when
// the library is loaded; calling it again is harmless.
#pragma once

namespace bv::schema {

void RegisterSchemaModelClasses();

}  // namespace bv::schema
