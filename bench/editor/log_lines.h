// The log the editor benchmarks open and append: one line of a generator run per number,
// the same for the editor and for the widget beside its Qt counterpart.
#pragma once

#include <cstdio>
#include <string>

namespace bv::bench {

inline std::string LogLine(int i) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "2026-12-31 05:%02d:%02d.%03d INFO generator: wrote class Item%06d to out/item%06d.cpp",
                  (i / 60) % 60, i % 60, i % 1000, i, i);
    return buf;
}

}  // namespace bv::bench
