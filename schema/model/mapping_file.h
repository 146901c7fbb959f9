// The name-mapping file: the names the naming stage gave to a schema's items, written by
// SaveMappingXML and applied again by LoadMappingXML.
#pragma once

#include <string>

namespace bv::schema {

class CSchema;

// Writes the file (through a temporary file renamed into place: a failed save leaves the
// previous file as it was).
void SaveMappingFile(const CSchema& schema, const std::string& fileName);

// Checks the file's structure, then overwrites the names of every item the file mentions.
// A rejected file changes nothing in the model.
void LoadMappingFile(CSchema& schema, const std::string& fileName);

// The file that documents the format, installed beside the library.
inline constexpr const char* kMappingSchemaFileName = "BvMappingSchema.xdr";

}  // namespace bv::schema
