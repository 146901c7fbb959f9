// The events of a DTDParser: the percentage read so far and warnings, raised synchronously
// inside Parse.
#pragma once

#include <cstdint>
#include <string>

namespace bv::dtd {

class DTDParserEvents {
public:
    virtual ~DTDParserEvents() = default;
    // 0 to 100; a run starts at 0, ends at 100 and never goes back.
    virtual void UpdateProgress(int32_t Progress) { (void)Progress; }
    // Something the DTD names that is read otherwise than it says: a module that cannot be
    // had locally, an element named in a content model and never declared.
    virtual void Warning(const std::string& text) { (void)text; }
};

}  // namespace bv::dtd
