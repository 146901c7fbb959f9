#include "parser/naming/duplicate_suffix.h"

#include <mutex>

#include "parser/naming/name_offset_setting.h"
#include "parser/naming/vb_round.h"

namespace bv::parser {

std::string DuplicateSuffix(int32_t n, bool alwaysUseNameOffset) {
    if (n < 0) return {};
    int32_t k = n;
    if (!alwaysUseNameOffset) {
        if (n == 0) return {};
        k = n - 1;
    }
    // One letter covers 27 values ("A" to "Z" and "["), not 26.
    if (k <= 26) return std::string(1, static_cast<char>(65 + k));
    if (k > 676) return {};
    // The first letter rounds the real sum, ties to even; the values this gives (and the
    // repeats among them) are part of every generated name, so they must not change.
    const double first = RoundHalfEven(65.0 + static_cast<double>(k) / 26.0);
    std::string s;
    s += static_cast<char>(static_cast<int>(first));
    s += static_cast<char>(65 + k % 26);
    return s;
}

bool LoadAlwaysUseNameOffset() {
    static std::once_flag once;
    static bool flag = false;
    std::call_once(once, [] { flag = ReadAlwaysUseNameOffset(); });
    return flag;
}

std::string GetDuplicateSuffix(int32_t n) {
    return DuplicateSuffix(n, LoadAlwaysUseNameOffset());
}

std::string DuplicateSuffixOrNumber(int32_t n) {
    std::string s = GetDuplicateSuffix(n);
    if (s.empty() && n > 677) s = std::to_string(n);
    return s;
}

}  // namespace bv::parser
