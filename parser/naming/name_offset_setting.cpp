#include "parser/naming/name_offset_setting.h"

#include "common/registry.h"
#include "platform/com/ptr.h"

namespace bv::parser {

bool ReadAlwaysUseNameOffset() noexcept {
    try {
        com::Ptr<Registry> reg(new Registry());
        reg->SetClassKey(Registry::HKEY_LOCAL_MACHINE);
        reg->SetSectionKey(kNameOffsetSection);
        reg->SetValueKey(kNameOffsetValue);
        return reg->ValueExists();
    } catch (...) {
        // Any failure of the read leaves the setting off.
        return false;
    }
}

}  // namespace bv::parser
