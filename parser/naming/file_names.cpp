// Generated file names: unique per run without regard to case.
#include <cctype>

#include "parser/naming/duplicate_suffix.h"
#include "parser/naming/remap_names.h"
#include "parser/naming/remap_names_common.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"

namespace bv::parser {

namespace {
constexpr int32_t kFileNameLimit = 50;

std::string Key(std::string_view s) {
    std::string k(s);
    for (char& c : k) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return k;
}

std::string Candidate(std::string_view prefix, std::string_view name, std::string_view suffix) {
    return ReplaceNonAlphanumerics(AbbreviateName(prefix, name, suffix, kFileNameLimit));
}
}  // namespace

std::string MakeUniqueFileName(NamingRun& run, std::string_view name, std::string_view prefix,
                               std::string_view suffix) {
    std::string candidate = Candidate(prefix, name, suffix);
    for (int32_t i = 0; run.fileNames.count(Key(candidate)); ++i) {
        if (i >= kMaxDuplicateTries)
            throw com::ComError(com::E_FAIL, "MakeUniqueFileName",
                                "Could not make a unique file name for \"" + std::string(name) + "\"");
        candidate = Candidate(prefix, name, DuplicateSuffixOrNumber(i) + std::string(suffix));
    }
    run.fileNames.insert(Key(candidate));
    return candidate;
}

void MapAttributeHelpFileNames(NamingRun& run, const IDefClass& cls) {
    const std::string prefix = "Attr_" + cls.MappedClassFileName().str() + "_";
    for (const auto& a : cls.Attributes()->Items())
        a->SetMappedHelpFileName(MakeUniqueFileName(run, a->MappedDisplayName().view(), prefix, {}));
}

}  // namespace bv::parser
