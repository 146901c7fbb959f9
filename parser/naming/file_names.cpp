// Generated file names: unique per run without regard to case.
#include <cctype>

#include "parser/naming/duplicate_suffix.h"
#include "parser/naming/remap_names.h"
#include "parser/naming/remap_names_common.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"
#include "platform/text/utf8.h"
#include "schema/model/attribute_col.h"
#include "schema/model/def_class.h"

namespace bv::parser {

namespace {
constexpr int32_t kFileNameLimit = 50;

// Upper-cases `k` from `from` on.
void UpperCase(std::string& k, size_t from = 0) {
    for (size_t i = from; i < k.size(); ++i) k[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(k[i])));
}

std::string Key(std::string_view s) {
    std::string k(s);
    UpperCase(k);
    return k;
}

std::string Candidate(std::string_view prefix, std::string_view name, std::string_view suffix) {
    return ReplaceNonAlphanumerics(AbbreviateName(prefix, name, suffix, kFileNameLimit));
}

// The most characters a duplicate suffix or number has (the number kMaxDuplicateTries).
constexpr size_t kMaxDuplicateLength = 6;

// What decides the names a request tries: Candidate(prefix, name, d & suffix) for each
// duplicate suffix d in turn. While d & suffix fits the suffix's share of the limit, it is
// kept whole at the end and the part before it depends only on how long d is; so requests
// that agree in the suffix and in that part for every length of d try the same names, and
// share where their searches resume. Names that shorten alike (long names differing in the
// middle), or differ only in case or punctuation, would otherwise each try every letter again.
std::string Resumes(std::string_view prefix, std::string_view name, std::string_view suffix) {
    const size_t ls = text::Utf8Length(suffix);
    if (ls + kMaxDuplicateLength > kFileNameLimit / 5) {
        // Unshared: the request itself.
        std::string key("R");
        key += prefix;
        key += '\0';
        key += name;
        key += '\0';
        key += suffix;
        return key;
    }
    const std::string tail = Key(ReplaceNonAlphanumerics(suffix));
    if (text::Utf8Length(prefix) + text::Utf8Length(name) + ls + kMaxDuplicateLength < kFileNameLimit) {
        std::string joined;  // never shortened
        joined.reserve(prefix.size() + name.size());
        joined += prefix;
        joined += name;
        std::string key = "W";
        key += tail;
        key += '\0';
        const size_t at = key.size();
        key += ReplaceNonAlphanumerics(joined);
        UpperCase(key, at);
        return key;
    }
    std::string key = "S" + tail;
    for (size_t n = 0; n <= kMaxDuplicateLength; ++n) {
        key += '\0';
        key += Key(Candidate(prefix, name, std::string(n, 'A') + std::string(suffix)));
    }
    return key;
}
}  // namespace

// Namesakes try the duplicate letters in order. File names are only ever added in a run,
// so a candidate found taken stays taken: each kind of request resumes where its last
// search ended instead of trying every letter again (N namesakes cost N tries, not N^2).
// A request whose first candidate was free resumes at the start, so only those that went
// past it are remembered.
std::string MakeUniqueFileName(NamingRun& run, std::string_view name, std::string_view prefix,
                               std::string_view suffix) {
    std::string request = Resumes(prefix, name, suffix);
    const auto resume = run.fileNameRetries.find(request);
    const int32_t from = resume == run.fileNameRetries.end() ? 0 : resume->second;
    int32_t i = from;
    // The last answer to this request (taken now), or the plain name on the first.
    std::string candidate = i == 0 ? Candidate(prefix, name, suffix)
                                   : Candidate(prefix, name, DuplicateSuffixOrNumber(i - 1) + std::string(suffix));
    while (!run.fileNames.insert(Key(candidate)).second) {  // filed as given when free
        if (i >= kMaxDuplicateTries)
            throw com::ComError(com::E_FAIL, "MakeUniqueFileName",
                                "Could not make a unique file name for \"" + std::string(name) + "\"");
        candidate = Candidate(prefix, name, DuplicateSuffixOrNumber(i) + std::string(suffix));
        ++i;
    }
    if (i != from) {
        if (resume != run.fileNameRetries.end()) resume->second = i;
        else run.fileNameRetries.emplace(std::move(request), i);
    }
    return candidate;
}

void MapAttributeHelpFileNames(NamingRun& run, const IDefClass& cls) {
    const std::string prefix = "Attr_" + cls.MappedClassFileName().str() + "_";
    for (const auto& a : cls.Attributes()->Items())
        a->SetMappedHelpFileName(MakeUniqueFileName(run, a->MappedDisplayName().view(), prefix, {}));
}

}  // namespace bv::parser
