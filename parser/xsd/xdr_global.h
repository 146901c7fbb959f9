// XDRGlobal: the XDR front end, one object per read. The XDR schema tree (BVXDRSchemaLib5)
// reads the file; this makes one class per element type, fills its members, then runs the
// model stages: compaction, post-processing, naming, checks and the sort.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/com/ptr.h"
#include "platform/com/vb_collection.h"
#include "schema/model/enums.h"
#include "schema/model/interfaces.h"
#include "schema/model/schema.h"

namespace bv::xdr {
class XdrAttribute;
class XdrElementType;
}  // namespace bv::xdr

namespace bv::parser {

struct XdrReadOptions {
    // Return the model as the front end made it, before compaction (for inspection).
    bool stopAfterRead = false;
};

class XDRGlobal {
public:
    com::Ptr<schema::ISchema> ParseXDR(const std::string& XdrFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping, bool AllowUserElements,
                                       bool IgnoreSimpleElements, const XdrReadOptions& options = {});

    // The model data type of an XDR data type name; error 1 "XDR Parser 2" for any other.
    static schema::DataTypeEnum MapXdrDataType(const std::string& name);

private:
    void ProcessElementType(const com::Ptr<schema::IDefClass>& cls, const xdr::XdrElementType& type);
    static std::string GetXdrDefaultValue(const xdr::XdrAttribute& ref);
    static schema::CardinalityEnum GetXdrCardinality(const xdr::XdrAttribute& ref);
    // The class made for the element type of that name; null when it got none.
    com::Ptr<schema::IDefClass> ClassOf(const std::string& name) const;

    com::Ptr<schema::CSchema> model_;
    com::Ptr<schema::INamespace> namespace_;
    std::unordered_map<std::string, com::Ptr<schema::IDefClass>> classes_;
};

}  // namespace bv::parser
