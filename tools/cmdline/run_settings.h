// The settings of one generation run, filled from the switches.
#pragma once

#include <cstdint>
#include <string>

#include "schema/model/enums.h"

namespace bv::bsw {

struct RunSettings {
    std::string schemaFileName;
    schema::SchemaKind schemaType = schema::SchemaKind_Xsd;
    // None until a language is chosen; /L is mandatory for a run.
    schema::LanguageType language = schema::LanguageType_None;
    bool xdrIgnoreSimpleElements = false;
    bool xdrAllowAdditionalAttributes = false;
    std::string outputDir;
    bool makeDocs = false;
    bool makeSample = false;
    schema::ColMappingType collectionMapping = schema::ColMappingType_Original;
    bool detailedLogging = false;
    bool outputDateInHeaderBlocks = false;
    // The one flag that starts true; /Np turns it off.
    bool outputProjectFiles = true;
    std::string libraryName;
    std::string baseNamespace;
    std::string mappingSchemaFile;
    // One string with names parted by bars, as in a.xml|b.xml; the run passes it on unsplit.
    std::string sampleFiles;
};

}  // namespace bv::bsw
