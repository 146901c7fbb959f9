// Input values shared by the facet benchmarks of both runtimes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bv::bench {

// The pattern every product code matches.
inline const char* const kProductCodePattern = "[A-Z]{2}-\\d{4}(-[a-z]+)?";

// `count` product codes such as "AB-1234" and "CD-2345-ab"; refusing breaks every seventh.
inline std::vector<std::string> ProductCodes(std::size_t count, bool refusing = false) {
    std::vector<std::string> v;
    v.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string code;
        code += static_cast<char>('A' + i % 26);
        code += static_cast<char>('A' + (i / 26) % 26);
        code += '-' + std::to_string(1000 + i % 9000);
        if (i % 3 == 0) code += "-ab";
        if (refusing && i % 7 == 0) code += "!";
        v.push_back(code);
    }
    return v;
}

}  // namespace bv::bench
