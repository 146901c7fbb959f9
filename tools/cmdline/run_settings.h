// The settings of one generation run, filled from the switches.
#pragma once

#include <cstdint>
#include <string>

#include "schema/model/enums.h"

namespace bv::bsw {

enum SchemaKind : int32_t { kSchemaXsd = 0, kSchemaXdr = 1, kSchemaDtd = 2 };

struct RunSettings {
    std::string schemaFileName;
    int32_t schemaType = kSchemaXsd;
    schema::LanguageType language = schema::LanguageType_None;
    bool xdrIgnoreSimpleElements = false;
    bool xdrAllowAdditionalAttributes = false;
    std::string outputDir;
    bool makeDocs = false;
    bool makeSample = false;
    schema::ColMappingType collectionMapping = schema::ColMappingType_Original;
    bool detailedLogging = false;
    bool outputDateInHeaderBlocks = false;
    bool outputProjectFiles = true;
    std::string libraryName;
    std::string baseNamespace;
    std::string mappingSchemaFile;
    std::string sampleFiles;
};

}  // namespace bv::bsw
