// DTDGlobal: the DTD front end, one object per read. The DTD reader component builds the
// model; this class forwards its progress, folds the classes that only hold text into
// string members of their users, and runs the stages every reader runs: compaction,
// post-processing, naming, consistency checks and the sort.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "parser/dtd/dtd_component.h"
#include "parser/xsd/element_filter.h"
#include "platform/com/ptr.h"
#include "platform/com/vb_collection.h"
#include "schema/model/enums.h"
#include "schema/model/interfaces.h"

namespace bv::parser {

// Where a DTD read may stop, in driver order: the model as the reader returns it, after
// the folding of text-only classes, after compaction, post-processing, naming, checks,
// and after the sort (the whole read).
enum class DtdStop { Read, Fold, Compaction, PostProcess, Naming, Checks, Sort };

// "read", "fold", "compaction", "postprocess", "naming", "checks", "sort".
std::optional<DtdStop> ParseDtdStop(std::string_view name);

struct DtdReadOptions {
    DtdStop stopAfter = DtdStop::Sort;
};

class DTDGlobal : private dtd::DTDParserEvents {
public:
    // The reader's model, unchanged.
    com::Ptr<schema::ISchema> ParseDTDSimple(const std::string& DtdFilename, const std::string& ProjectName);
    // The whole read. EnableLog is not used: logging stays as the last XSD read set it.
    com::Ptr<schema::ISchema> ParseDTD(const std::string& DtdFilename, const std::string& ProjectName,
                                       const std::string& BaseClassNamespace, schema::LanguageType eConversionType,
                                       const std::string& MappingFilename, bool EnableLog,
                                       const com::Ptr<com::VbCollection>& oElementsToInclude,
                                       schema::ColMappingType eCollectionMapping, const DtdReadOptions& options = {});

    // Classes without members that allow text and no other attributes: an element class
    // becomes a string member of each user, any other class makes its user allow text.
    // Whether a class holds only text is judged when a member reaches it. The classes that
    // hold only text afterwards leave the model, except element classes nothing used.
    static void FoldTextOnlyClasses(const com::Ptr<schema::ISchema>& model);
    // The compaction's roots: the keys given, or (none given) every element class's key.
    static ElementFilter BuildFilter(const com::Ptr<schema::ISchema>& model,
                                     const com::Ptr<com::VbCollection>& oElementsToInclude);

private:
    com::Ptr<schema::ISchema> Read(const std::string& DtdFilename, const std::string& ProjectName);
    // The reader's percentages are absolute: each one is the stage position.
    void UpdateProgress(int32_t Progress) override;
    // The reader's warnings go to the log's warnings.
    void Warning(const std::string& text) override;
};

}  // namespace bv::parser
