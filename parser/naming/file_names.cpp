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

// Namesakes try the duplicate letters in order. File names are only ever added in a run,
// so a candidate found taken stays taken: each (prefix, name, suffix) resumes where its last
// search ended instead of trying every letter again (N namesakes cost N tries, not N^2).
std::string MakeUniqueFileName(NamingRun& run, std::string_view name, std::string_view prefix,
                               std::string_view suffix) {
    std::string request(prefix);
    request += '\0';
    request += name;
    request += '\0';
    request += suffix;
    auto resume = run.fileNameRetries.try_emplace(std::move(request), 0).first;
    int32_t i = resume->second;
    // The last answer to this request (taken now), or the plain name on the first.
    std::string candidate = i == 0 ? Candidate(prefix, name, suffix)
                                   : Candidate(prefix, name, DuplicateSuffixOrNumber(i - 1) + std::string(suffix));
    while (run.fileNames.count(Key(candidate))) {
        if (i >= kMaxDuplicateTries)
            throw com::ComError(com::E_FAIL, "MakeUniqueFileName",
                                "Could not make a unique file name for \"" + std::string(name) + "\"");
        candidate = Candidate(prefix, name, DuplicateSuffixOrNumber(i) + std::string(suffix));
        ++i;
    }
    resume->second = i;
    run.fileNames.insert(Key(candidate));
    return candidate;
}

void MapAttributeHelpFileNames(NamingRun& run, const IDefClass& cls) {
    const std::string prefix = "Attr_" + cls.MappedClassFileName().str() + "_";
    for (const auto& a : cls.Attributes()->Items())
        a->SetMappedHelpFileName(MakeUniqueFileName(run, a->MappedDisplayName().view(), prefix, {}));
}

}  // namespace bv::parser
