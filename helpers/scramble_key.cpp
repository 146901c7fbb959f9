/*
 * Supplies the key for scrambled templates and applies it to a buffer in place. CurrentScrambleKey
 * starts from a copy of the built-in key and lays the registry's values over it, and Scramble then
 * uses whichever key its caller passes.
 */
#include "helpers/scramble_key.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "platform/registry/registry_store.h"

namespace bv::helpers {

const ScrambleKey& BuiltInScrambleKey() noexcept {
    static const ScrambleKey key{
        {
            0x8C, 0x71, 0x1B, 0x34, 0x5E, 0xD5, 0x22, 0x76, 0xD1, 0xF2, 0x1F, 0x40, 0x65, 0xA8, 0xFC, 0x6C,
            0xB1, 0x9A, 0x6D, 0x81, 0x5C, 0x96, 0x7C, 0x9F, 0x55, 0xE7, 0x65, 0x74, 0x58, 0x60, 0xB9, 0xCB,
            0x9B, 0x18, 0x01, 0x02, 0x7A, 0xC1, 0x46, 0xB5, 0xCE, 0x1D, 0xA1, 0x3B, 0x2B, 0xBA, 0xC9, 0xA0,
            0x25, 0xA0, 0x0E, 0xAB, 0xB8, 0xDA, 0x62, 0x1C, 0xEB, 0xB2, 0x38, 0x44, 0x8F, 0x92, 0x1A, 0x37,
            0x6D, 0xB0, 0xC3, 0xED, 0x3B, 0x59, 0x2F, 0xB3, 0xBF, 0xED, 0x90, 0xE0, 0xBF, 0x30, 0xE5, 0xEA,
        },
        0x93,
    };
    return key;
}

// Table and mask are replaced independently: if only the table is set in the registry, the
// built-in mask stays in force.
ScrambleKey CurrentScrambleKey() {
    ScrambleKey key = BuiltInScrambleKey();
    const std::string where = std::string("HKEY_LOCAL_MACHINE\\") + kProductMachineKey + "\\";
    auto fail = [&](const char* name, const std::string& why) {
        throw com::ComError(com::E_INVALIDARG, "BVHelperLib5.XFile.1", "The registry value " + where + name + " " + why);
    };
    try {
        if (auto table = registry::QueryValue(registry::HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleTableValue)) {
            // The size must be checked before the copy below, which writes as many bytes as the
            // value holds into a fixed array of 80.
            if (table->type != registry::REG_BINARY || table->data.size() != key.table.size())
                fail(kScrambleTableValue, "must be REG_BINARY of exactly 80 bytes (it holds " +
                                              std::to_string(table->data.size()) + " bytes of type " +
                                              std::to_string(table->type) + ")");
            std::copy(table->data.begin(), table->data.end(), key.table.begin());
        }
        if (auto mask = registry::QueryValue(registry::HKEY_LOCAL_MACHINE, kProductMachineKey, kScrambleMaskValue)) {
            const auto& d = mask->data;
            // The lowest byte comes first: 255 is stored as FF 00 00 00 and passes, while 256 is
            // 00 01 00 00 and fails on `d[1]`. Testing the size first ensures that those bytes
            // exist.
            if (mask->type != registry::REG_DWORD || d.size() != 4 || d[1] || d[2] || d[3])
                fail(kScrambleMaskValue, "must be a REG_DWORD from 0 to 255");
            key.mask = static_cast<uint8_t>(d[0]);
        }
    } catch (const registry::HiveError& e) {
        throw com::ComError(com::E_FAIL, "BVHelperLib5.XFile.1", e.what());
    }
    return key;
}

// The buffer length sets the starting place in the table: with 100 bytes, byte 0 uses entry 100
// mod 80 = 20 and byte 60 uses entry 0. A buffer must therefore be passed whole, since handling it
// in pieces changes n and selects other entries. An empty buffer is left alone.
void Scramble(std::span<uint8_t> bytes, const ScrambleKey& key) noexcept {
    const std::size_t n = bytes.size();
    const std::size_t period = key.table.size();
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<uint8_t>(bytes[i] ^ key.table[(n + i) % period] ^ key.mask);
}

}  // namespace bv::helpers
