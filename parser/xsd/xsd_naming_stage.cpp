// The naming stage of an XSD read: the naming driver of the output language.
#include "parser/naming/remap_names.h"
#include "parser/xsd/xsd_global.h"

namespace bv::parser {

void XSDGlobal::RunNaming(const std::string& MappingFilename, const std::string& BaseClassNamespace) {
    switch (targetLanguage_) {
        case schema::LanguageType_CPP:
        case schema::LanguageType_CS:
        case schema::LanguageType_JAVA:
        case schema::LanguageType_VB6: ReMapNames(targetLanguage_, *model_, MappingFilename, BaseClassNamespace); break;
        default: break;  // no output language: nothing is named
    }
}

}  // namespace bv::parser
