#include "platform/os/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>

#include "platform/os/os_error.h"

namespace bv::os {

Guid NewGuid() {
    Guid g{};
    size_t got = 0;
    while (got < g.size()) {
        ssize_t n = getrandom(g.data() + got, g.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            ThrowErrno(errno, "Failed to read random bytes");
        }
        got += static_cast<size_t>(n);
    }
    // Field data3 (bytes 6-7, little-endian) carries the version; byte 8 the variant.
    g[7] = static_cast<uint8_t>((g[7] & 0x0F) | 0x40);
    g[8] = static_cast<uint8_t>((g[8] & 0x3F) | 0x80);
    return g;
}

std::string GuidToString(const Guid& g) {
    char buf[39];
    std::snprintf(buf, sizeof buf, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  g[3], g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13],
                  g[14], g[15]);
    return buf;
}

std::string NewGuidString() { return GuidToString(NewGuid()); }

}  // namespace bv::os
