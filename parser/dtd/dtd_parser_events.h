// The events of a DTDParser: the percentage read so far, raised synchronously inside Parse.
#pragma once

#include <cstdint>

namespace bv::dtd {

class DTDParserEvents {
public:
    virtual ~DTDParserEvents() = default;
    // 0 to 100; a run starts at 0, ends at 100 and never goes back.
    virtual void UpdateProgress(int32_t Progress) { (void)Progress; }
};

}  // namespace bv::dtd
